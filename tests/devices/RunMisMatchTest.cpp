/*
 * Drives the mismatch alert as an operator would and checks its height rule, its answers and its
 * columns. Rows from rowsOf go in through setTimerRes, and answerWith then shows the dialog.
 * Because showAlert holds its caller until the dialog closes, the operator's action is queued
 * first and runs inside the dialog's event loop. The value showAlert returns is the answer under
 * test.
 */
#include "devices/screens/frmRunMisMatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using devices::frmRunMisMatch;

common::GridArray rowsOf(int count)
{
    common::GridArray rows(1, count, 0, 6);
    for (int r = 1; r <= count; ++r) {
        rows.set(r, 0, u"00"_s + QString::number(r));
        rows.set(r, 1, QString::number(r));
        rows.set(r, 2, QString::number(100 + r));
        rows.set(r, 3, u"Last, First"_s);
        rows.set(r, 4, u"Team "_s);
        rows.set(r, 5, u"10.1 "_s);
        rows.set(r, 6, QString::number(r) + u' ');
    }
    return rows;
}

// Shows the dialog and, once it is up, does what the operator does.
bool answerWith(frmRunMisMatch& alert, const std::function<void(frmRunMisMatch&)>& act)
{
    // Queued before showAlert because that call does not return while the dialog is open. An
    // action must therefore close the dialog itself, or the test hangs.
    QTimer::singleShot(0, &alert, [&alert, act] { act(alert); });
    return alert.showAlert();
}

TEST(RunMisMatchTest, HeightGrowsWithTheRowsWithinTheScreen)
{
    // The height stays at 5000 up to ten rows and then gains 240 a row: 30 rows give 5000 + 20 *
    // 240 = 9800. Forty rows would need 12200, but a screen of 9000 holds them to 8500.
    const struct {
        int rows;
        int screen;
        int height;
    } cases[] = {{0, 20000, 5000}, {10, 20000, 5000}, {11, 20000, 5240}, {30, 20000, 9800}, {40, 9000, 8500}};
    for (const auto& c : cases)
        EXPECT_EQ(devices::DownloadAlertHeightTwips(c.rows, c.screen), c.height) << c.rows;
}

TEST(RunMisMatchTest, ButtonsKeysAndTheTitleBar)
{
    // One dialog serves the whole test with accepting and refusing answers mixed, so an answer
    // left over from an earlier showing would be noticed.
    frmRunMisMatch alert;
    alert.setTimerRes(rowsOf(3));
    EXPECT_TRUE(answerWith(alert, [](frmRunMisMatch& a) { a.findChild<QPushButton*>(u"cmdOk"_s)->click(); }));
    EXPECT_FALSE(answerWith(alert, [](frmRunMisMatch& a) { a.findChild<QPushButton*>(u"cmdCancel"_s)->click(); }));
    EXPECT_TRUE(answerWith(alert, [](frmRunMisMatch& a) { QTest::keyClick(&a, Qt::Key_A, Qt::ShiftModifier, 0); }));
    EXPECT_FALSE(answerWith(alert, [](frmRunMisMatch& a) { QTest::keyClick(&a, Qt::Key_R); }));
    EXPECT_FALSE(answerWith(alert, [](frmRunMisMatch& a) { QTest::keyClick(&a, Qt::Key_Escape); }));
    EXPECT_FALSE(answerWith(alert, [](frmRunMisMatch& a) { a.close(); }));
    EXPECT_FALSE(alert.Accept());

    alert.DisplayOnly = true;
    QString captions;
    EXPECT_TRUE(answerWith(alert, [&captions](frmRunMisMatch& a) {
        captions = a.findChild<QPushButton*>(u"cmdOk"_s)->text() + u'|' + a.findChild<QPushButton*>(u"cmdCancel"_s)->text();
        QTest::keyClick(&a, Qt::Key_A);
    }));
    EXPECT_EQ(captions.toStdString(), "&Ok|&Close");
}

TEST(RunMisMatchTest, ColumnsOfIndividualAndRelayEvents)
{
    for (const bool relay : {false, true}) {
        frmRunMisMatch alert;
        alert.setTimerRes(rowsOf(12));
        alert.IndRel = relay ? u"R"_s : u"I"_s;
        QStringList headings;
        QList<bool> hidden;
        answerWith(alert, [&](frmRunMisMatch& a) {
            auto* grid = a.findChild<QTableView*>(u"TDBGridTimerRes"_s);
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                headings << grid->model()->headerData(c, Qt::Horizontal).toString();
                hidden << grid->isColumnHidden(c);
            }
            EXPECT_EQ(grid->model()->rowCount(), 12);
            // Nothing else closes the dialog here, so without this the call would not return.
            a.reject();
        });
        ASSERT_EQ(headings.size(), 7);
        if (relay) {
            EXPECT_EQ(headings.mid(1).join(u'|').toStdString(), "Pos|Abbr|Relay Name|Team Name|Time|Place");
            // Column 0 is hidden for both kinds of event; relays hide column 4, the team name, as
            // well.
            EXPECT_EQ(hidden, (QList<bool>{true, false, false, false, true, false, false}));
        } else {
            EXPECT_EQ(headings.mid(1).join(u'|').toStdString(), "Pos|Comp#|Athlete Name|Team Name|Mark|Place");
            EXPECT_EQ(hidden, (QList<bool>{true, false, false, false, false, false, false}));
        }
    }
}

} // namespace
} // namespace velmora::test
