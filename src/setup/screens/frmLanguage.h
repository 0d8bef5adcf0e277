#pragma once

#include "setup/LanguageTables.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;

namespace velmora::database {
class MeetSession;
}
namespace velmora::reports {
struct ReportPrintContext;
}
namespace velmora::ui {
class TypedGridDelegate;
}

namespace velmora::setup {

// The translation screen. Kind "K" (keywords) and "P" (phrases): a grid of every label with its
// key, English text and the text reports print, and the list of report languages to start from;
// OK stores the texts as the main language. Kind "E": the shown names of the event kinds of one
// meet kind at a time, saved to the event-names file.
class frmLanguage : public QDialog {
    Q_OBJECT
public:
    frmLanguage(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent = nullptr);

    // Set before showLanguage: "K", "P" or "E".
    QString LangType = QStringLiteral("K");
    // Shows the screen modally for LangType; nothing shows when its tables or file cannot be read.
    void showLanguage();
    // True once OK has stored the texts.
    bool Saved = false;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool loadTranslations();
    bool loadEventNames();
    void languageChosen(int index);
    void showMeetKind(int index);
    void takeShownNames();
    void commitOpenEditor();
    void selectCell(int row);
    TranslationKind kind() const;

    database::MeetSession& m_session;
    reports::ReportPrintContext& m_printing;
    QLabel* m_listCaption = nullptr;
    QComboBox* m_list = nullptr;
    QTableWidget* m_grid = nullptr;
    ui::TypedGridDelegate* m_delegate = nullptr;
    QLabel* m_help = nullptr;
    QList<TranslationRow> m_rows;
    QList<database::EventNameRow> m_names;
    QList<int> m_shownNames; // the rows of m_names in the grid, in grid order
};

} // namespace velmora::setup
