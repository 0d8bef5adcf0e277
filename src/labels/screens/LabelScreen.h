#pragma once

// The frame of the label screens (award labels and entry cards, bar-code labels, competitor /
// mailing / registration labels): made once over the meet and the printing context, shown by
// showForm, and only hidden by Close, Esc where the screen lets it and the close box. A label
// screen derives from it, gives its Form_Activate and its Close and names its event list, if any.

#include "platform/report/ReportEngine.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <functional>

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::labels {

class LabelScreen : public QDialog {
    Q_OBJECT
public:
    // What the screen's Preferences opens (the report preferences).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }
    // When set, the labels are written to this PDF file.
    QString pdfFile;

    // Catches up with the meet, then shows the screen modally.
    void showForm();
    virtual void Form_Activate() = 0;
    // Hides the screen; its next showing starts afresh where the screen says so.
    virtual void cmdClose_Click() = 0;

protected:
    LabelScreen(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent);

    // A screen with an event list: Esc does nothing, and on release Alt+C closes and Page Up, Page
    // Down, Home and End move the list whichever control has the focus.
    void setEventList(common::TickGrid* list) { m_eventList = list; }

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The Preferences button: opens the preferences, when the program gave them.
    void openPreferences();

    database::MeetSession& m_session;
    reports::ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    // The screen's boxes: each readied as the keyboard comes to it, the checked ones checked as
    // they are left.
    ui::TypedForm* m_typing = nullptr;

private:
    std::function<void()> m_openPreferences;
    common::TickGrid* m_eventList = nullptr;
};

} // namespace velmora::labels
