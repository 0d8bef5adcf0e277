/*
 * Lists the sessions in a grid and answers with the one picked. showSessions reads the list again
 * at each showing and selects the row of StartSession; ok copies the chosen row into the public
 * fields. Grid rows count from 0 while the array has its own first row, so both methods convert
 * between them.
 */
#include "run/screens/frmRunSession.h"

#include "run/screens/NumberPrompt.h"

#include "common/SessionList.h"
#include "platform/db/Database.h"
#include "setup/screens/GridArrayModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::run {

frmRunSession::frmRunSession(db::Database& meet, bool militaryTime, QWidget* parent)
    : QDialog(parent)
    , m_meet(meet)
    , m_militaryTime(militaryTime)
{
    setObjectName(QStringLiteral("frmRunSession"));
    setWindowTitle(QStringLiteral("Select Session"));
    setModal(true);
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);
    m_model = new setup::GridArrayModel(m_sessions, this);
    m_model->setHeadings({QStringLiteral("Day"), QStringLiteral("Start"), QStringLiteral("Sess #"),
                          QStringLiteral("Session Name"), QString(), QString()});
    m_grid = setup::makeRowPickGrid(QStringLiteral("TDBGridSession"), m_model);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_grid);
    // Only OK sets Changed, and OK closes the dialog; Cancel just rejects it.
    connect(AddPromptButtons(*this, layout), &QPushButton::clicked, this, &frmRunSession::ok);
    connect(m_grid, &QTableView::doubleClicked, this, &frmRunSession::ok);
}

void frmRunSession::showSessions()
{
    common::FillSessionList(m_meet, m_sessions, m_militaryTime);
    // The model works on m_sessions itself, so it has to be reloaded once the array is refilled.
    m_model->reload();
    m_grid->setColumnHidden(4, true);
    m_grid->setColumnHidden(5, true);
    setup::setColumnWidthTwips(m_grid, 0, 700);
    setup::setColumnWidthTwips(m_grid, 1, 1100);
    setup::setColumnWidthTwips(m_grid, 2, 900);
    setup::setColumnWidthTwips(m_grid, 3, 4000);
    int current = 0;
    // Column 4, hidden from the user, holds the session number that is compared. With a first row
    // of 1, a match in array row 3 selects grid row 2; without a match the first row stays
    // selected.
    for (int r = m_sessions.firstRow(); r <= m_sessions.lastRow() && m_sessions.rowCount() > 0; ++r)
        if (m_sessions.text(r, 4).toLongLong() == StartSession)
            current = r - m_sessions.firstRow();
    m_grid->selectRow(current);
    m_grid->setFocus();
    // Only Changed is reset. The other answers keep their values from the last OK, so read Changed
    // first.
    Changed = false;
    exec();
}

void frmRunSession::ok()
{
    // With no current cell the row is -1, which is raised to the first row.
    const int row = m_model->arrayRow(qMax(0, m_grid->currentIndex().row()));
    // With nothing to pick, OK does nothing and the dialog stays open.
    if (m_sessions.rowCount() == 0 || row > m_sessions.lastRow())
        return;
    CurrSession = qint32(m_sessions.text(row, 4).toLongLong());
    CurSessName = m_sessions.text(row, 3).trimmed();
    CurSessNo = m_sessions.text(row, 2).trimmed();
    const int day = m_sessions.text(row, 0).trimmed().toInt();
    // A blank day reads as 0 and is answered as 1.
    SessDay = QString::number(day == 0 ? 1 : day);
    Changed = true;
    accept();
}

} // namespace velmora::run
