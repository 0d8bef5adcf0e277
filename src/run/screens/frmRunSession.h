#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QTableView;

namespace velmora::db {
class Database;
}

namespace velmora::setup {
class GridArrayModel;
}

namespace velmora::run {

// "Select Session": the sessions by day, start time and number after a first row for all
// events. OK gives the chosen session; the answers stay readable after it closes.
class frmRunSession : public QDialog {
    Q_OBJECT
public:
    frmRunSession(db::Database& meet, bool militaryTime, QWidget* parent = nullptr);

    qint32 StartSession = 0;
    bool Changed = false;
    qint32 CurrSession = 0;
    QString CurSessName;
    QString CurSessNo;
    QString SessDay;

    void showSessions();

private:
    void ok();
    db::Database& m_meet;
    bool m_militaryTime = false;
    common::GridArray m_sessions;
    QTableView* m_grid = nullptr;
    setup::GridArrayModel* m_model = nullptr;
};

} // namespace velmora::run
