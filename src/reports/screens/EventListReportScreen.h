#pragma once

#include <QDialog>

class QKeyEvent;
class QResizeEvent;
class QTableView;

namespace velmora::common {
class TickGrid;
class TickGridModel;
} // namespace velmora::common

namespace velmora::reports {

// A report screen with a session list and an event list that Close only hides. A screen of that
// kind derives from it for its keys and its close box: Esc does nothing; on release Alt+C closes
// and Page Up, Page Down, Home and End move the event list whichever control has the focus; the
// close box closes as Close does.
class EventListReportScreen : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    virtual void cmdClose_Click() = 0;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Each size lays the panels out anew once the top panel is made.
    void resizeEvent(QResizeEvent* event) override;
    virtual void layOutPanels() {}

    // The top panel, the session list and the event list, which the page keys move; the screen makes them with
    // its controls.
    QWidget* m_top = nullptr;
    common::TickGridModel* m_sessionModel = nullptr;
    QTableView* m_sessionGrid = nullptr;
    common::TickGrid* m_eventGrid = nullptr;
};

} // namespace velmora::reports
