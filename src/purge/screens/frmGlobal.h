#pragma once

#include "purge/GlobalChanges.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace velmora::database {
class MeetSession;
}

namespace velmora::purge {

class EventTickList;

// Set-up, Options, Global Changes: one value set on every ticked event at once, the entry fee,
// the lanes before or in the final, or the running events' lane order. Made afresh for each
// showing; the list shows the new values after each change.
class frmGlobal : public QDialog {
    Q_OBJECT
public:
    explicit frmGlobal(database::MeetSession& session, QWidget* parent = nullptr);

    void showGlobal();
    void cmdOk_Click();
    GlobalChange change() const;
    EventTickList* eventList() const { return m_list; }
    int lastChanged() const { return m_lastChanged; }

private:
    void fieldChosen();

    database::MeetSession& m_session;
    EventTickList* m_list = nullptr;
    QButtonGroup* m_field = nullptr;
    QLineEdit* m_value = nullptr;
    QComboBox* m_laneRule = nullptr;
    int m_lastChanged = -1;
};

} // namespace velmora::purge
