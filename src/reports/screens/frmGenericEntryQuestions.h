#pragma once

#include "platform/report/ReportEngine.h"
#include "reports/GenericEntryForm.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

namespace velmora::database {
class MeetSession;
}

namespace velmora::reports {

struct DialogBottomBar;
struct ReportPrintContext;

// "Generic Entry Form": blank meet entry forms for women, men or both, for one division or age
// group or all of them, with or without the list of their events. It stays open after printing;
// Cancel only hides it, so the gender and the list box keep their state.
class frmGenericEntryQuestions : public QDialog {
    Q_OBJECT
public:
    frmGenericEntryQuestions(database::MeetSession& session, ReportPrintContext& printing,
                             QWidget* parent = nullptr);
    ~frmGenericEntryQuestions() override;

    // Whether Enter on the list box moves on (the program's Enter-as-Tab preference).
    void setEnterAsTab(std::function<bool()> enterAsTab) { m_enterAsTab = std::move(enterAsTab); }

    // Activation, then modal until Cancel hides it.
    void showForm();
    // Fills the division or age-group list afresh.
    void Form_Activate();

    void cmdOk_Click();
    void cmdCancel_Click();
    void EnterKeyAction();

    const EntryFormGroups& divisionList() const { return m_divisionList; }
    bool divisionFilter() const { return m_divisionFilter; }
    // When set, OK writes the forms to this PDF file instead of the preview.
    QString pdfFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    std::function<bool()> m_enterAsTab;
    EntryFormGroups m_divisionList;
    bool m_divisionFilter = false;

    QButtonGroup* m_optSex = nullptr;
    QComboBox* m_cboDivision = nullptr;
    QLabel* m_lblDivision = nullptr;
    QCheckBox* m_chkInclEventList = nullptr;
    std::unique_ptr<DialogBottomBar> m_bar;
};

} // namespace velmora::reports
