#pragma once

#include "reports/MastersNews.h"
#include "reports/ResultsReportForm.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;

namespace velmora::ui {
class Prompt;
}

namespace velmora::reports {

// "U.S. Masters News Format": the layout (WMA or U.S. Masters), the destination (disk file or
// report for printing) and the columns of a masters news report. Each showing reads the answers
// remembered in resultsmasterspref.mem; OK writes them back. The answers stay readable after the
// dialog closes. A preference file that can be neither read nor written is told once, and the
// dialog works on with what it has.
class frmRptResultsMasters : public QDialog {
    Q_OBJECT
public:
    explicit frmRptResultsMasters(ui::Prompt& prompt, QWidget* parent = nullptr);

    // Reads the preference file, shows the dialog modally and gives its answers.
    MastersNewsAnswers ask();
    const MastersNewsAnswers& answers() const { return m_answers; }

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void report(const QString& error);

    ui::Prompt& m_prompt;
    MastersNewsPreferences m_prefs;
    MastersNewsAnswers m_answers;
    bool m_reported = false;
    bool m_loading = false;
    std::array<QCheckBox*, 5> m_boxes{};
    QButtonGroup* m_type = nullptr;
    QButtonGroup* m_output = nullptr;
};

} // namespace velmora::reports
