// Results typed at the pace of a meet, through the program's own wiring: a shot-put flight's
// six attempts typed with Tab and Enter only; a long jump's marks and winds, a high jump's codes
// and a heat's times typed as fast as keys come (forty a second, or all waiting before the
// program takes the first); a long finish order typed with Enter only, a match of more ranks
// than times, and a high jump's score sheet printed with its bar heights.
#include "EndToEndSupport.h"

#include "support/PdfText.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace velmora::test {
namespace {

QString paceName(Pace pace) { return pace == Pace::QueuedAhead ? u"queued"_s : u"forty"_s; }

// The editor that has the keyboard, as the official's keys reach it.
QLineEdit* typingInto()
{
    settle();
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The mark of athlete a (1 to 8) at attempt k: a foul for the third athlete's second attempt,
// else a mark that grows with the attempt, so the sixth is each athlete's best.
QString shotMark(int a, int k)
{
    if (a == 3 && k == 2)
        return u"f"_s;
    const QByteArray mark = QByteArray::number(10 + a) + "." + QByteArray::number(10 * k + a);
    return decimal(mark.constData());
}

// The competitor number of the k-th finisher of the road race: every number 1 to 1000 once.
int finisher(int k) { return (k * 7) % 1000 + 1; }
// Competitor n's age.
int ageOf(int n) { return 20 + n % 50; }

const WalkRegistration typingWalks{
    // Field Series on a shot put of eight: every athlete's six attempts typed in one go, Tab
    // between them, Enter (or Tab) after the sixth; a key typed on a name cell is refused where
    // the official sees it.
    {u"shotputpace"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunFieldHorizSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     for (int a = 1; a <= 8; ++a) {
                         for (int k = 1; k <= 6; ++k) {
                             QLineEdit* editor = typingInto();
                             check(editor && editor->objectName() == u"txtAttemptEdit"_s,
                                   u"an attempt cell is open for athlete "_s + QString::number(a) + u" attempt "_s
                                       + QString::number(k));
                             check(grid && grid->currentIndex().row() == a - 1 && grid->currentIndex().column() == 3 + k,
                                   u"the cursor is on athlete "_s + QString::number(a) + u" attempt "_s
                                       + QString::number(k));
                             if (!editor)
                                 return;
                             QTest::keyClicks(editor, shotMark(a, k));
                             QTest::keyClick(editor, k < 6 || a % 2 == 0 ? Qt::Key_Tab : Qt::Key_Return);
                         }
                     }
                     // A key typed on a name is not taken, and says so.
                     if (grid) {
                         grid->setCurrentIndex(grid->model()->index(0, 2));
                         QTest::keyClick(grid, Qt::Key_5);
                         auto* refused = child<QLabel>(dialog, u"lblRefused"_s);
                         check(refused && refused->text().contains(u"not taken"_s),
                               u"the refused key is shown: "_s + (refused ? refused->text() : QString()));
                         check(grid->model()->index(0, 2).data().toString().startsWith(u"Abel"_s),
                               u"the name stays"_s);
                     }
                     click(dialog, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 click(run, u"cmdFieldSeries"_s);
                 check(prompt.texts().isEmpty(), u"the series says nothing: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Reports, Field Event Score Sheets: the high jump's flight printed from the preview.
    {u"hjscoresheet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             check(grid && grid->model()->rowCount() == 1, u"the high jump is listed"_s);
             if (grid) {
                 const QRect cell = grid->visualRect(grid->model()->index(0, 0));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             printPreviewTo(outPath(u"hj-scoresheet.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the score sheet said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptFieldScoreSheets"_s);
     }},
    // Enter Ranks of a road race of a thousand: every finisher's number typed with Enter, past
    // the list's first 160 rows; the names carry their ages; Save.
    {u"thousandranks"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 expect(u"frmCCRanks"_s, [&prompt](QWidget* ranks) {
                     auto* grid = child<QTableView>(ranks, u"TDBGridRanks"_s);
                     if (!grid)
                         return;
                     grid->setFocus();
                     grid->setCurrentIndex(grid->model()->index(0, 1));
                     for (int k = 1; k <= 1000; ++k) {
                         QLineEdit* editor = typingInto();
                         check(editor && editor->objectName() == u"gridEditor"_s,
                               u"the Comp# cell of rank "_s + QString::number(k) + u" is open"_s);
                         if (!editor)
                             return;
                         QTest::keyClicks(editor, QString::number(finisher(k)));
                         QTest::keyClick(editor, Qt::Key_Return);
                     }
                     settle();
                     check(grid->model()->rowCount() > 1000, u"the list grew past the last finisher: "_s
                                                                 + QString::number(grid->model()->rowCount()));
                     check(grid->currentIndex().row() == 1000, u"the cursor waits on rank 1001"_s);
                     const QString first = grid->model()->index(0, 2).data().toString();
                     check(first == u"Run"_s + QString::number(finisher(1)) + u", Pat "_s + QString::number(ageOf(finisher(1))),
                           u"the first finisher's name and age: "_s + first);
                     click(ranks, u"cmdSave"_s);
                     click(ranks, u"cmdClose"_s);
                     check(prompt.texts().isEmpty(), u"the ranks say nothing: "_s + prompt.texts().join(u'|'));
                 });
                 QTimer::singleShot(0, module, [module] {
                     trigger(module, u"mnuRanks"_s);
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 trigger(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Match of a thousand ranks with the thirty times taken: the note says how many have none,
    // the untimed keep their places with a blank time; Save; then List and Team Scores.
    {u"thousandmatch"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inModule(window, [&prompt](QWidget* module) {
             expect(u"frmCCTime"_s, [&prompt](QWidget* times) {
                 QTimer::singleShot(0, times, [times, &prompt] {
                     check(prompt.texts().size() == 1
                               && prompt.texts().first().endsWith(u"\r970 competitors have no time."_s),
                           u"the note counts the untimed: "_s + prompt.texts().join(u'|'));
                     prompt.clear();
                     auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
                     if (grid) {
                         auto cell = [grid](int row, int column) {
                             return grid->model()->index(row - 1, column).data().toString().trimmed();
                         };
                         check(cell(30, 3) == u"35:00.00"_s && cell(31, 3).isEmpty() && cell(1000, 3).isEmpty(),
                               u"the thirtieth time, then none: "_s + cell(30, 3) + u"|"_s + cell(31, 3));
                         check(cell(31, 2) == QString::number(finisher(31)) && cell(1000, 0) == u"1000"_s,
                               u"the untimed keep their places: "_s + cell(31, 2));
                         check(cell(1, 4).endsWith(u" "_s + QString::number(ageOf(finisher(1)))),
                               u"the match shows the age after the name: "_s + cell(1, 4));
                     }
                     click(times, u"cmdSave"_s);
                     click(times, u"cmdClose"_s);
                 });
             });
             trigger(module, u"mnuMatch"_s);
             printPreviewTo(outPath(u"thousand-scores.pdf"_s));
             trigger(module, u"mnuListandScore"_s);
             trigger(module, u"mnuClose"_s);
         });
     }},
};

// ---------------------------------------------------------------- keys as fast as they come

constexpr int Jumpers = 12;

QString jumperName(int a) { return u"Leaper"_s + QChar(u'A' + a - 1); }

// Jumper a's (1 to 12) mark at attempt k: a foul for the third jumper's second attempt and a pass
// for the fifth's fourth, else 6.xx growing with the attempt, so the sixth is each jumper's best.
QString jumpMark(int a, int k)
{
    if (a == 3 && k == 2)
        return u"f"_s;
    if (a == 5 && k == 4)
        return u"p"_s;
    return u"6."_s + QString::number(10 * k + a);
}
bool jumpHasWind(int a, int k) { return !jumpMark(a, k).at(0).isLetter(); }
// The wind of that attempt in tenths of a metre a second, from -2.0 to +2.0, calm ones included.
int windTenths(int a, int k) { return (a * 7 + k * 3) % 41 - 20; }
// As typed (a head wind with its minus only) or as shown (always signed).
QString windReading(int tenths, bool signedAlways)
{
    const QString value = QString::number(std::abs(tenths) / 10.0, 'f', 1);
    return (tenths < 0 ? u"-"_s : signedAlways ? u"+"_s : QString()) + value;
}
QString local(const QString& text) { return decimal(text.toLatin1().constData()); }

// The codes of the high jump's two athletes at its three heights, typed one after the other
// with Enter.
const char* const highJumpCodes[2][3] = {{"o", "xo", "xxo"}, {"xo", "o", "xxx"}};

// Field Series of a long jump of twelve: each jumper's six marks and their winds typed in one go,
// Tab between them, Enter or Tab after the sixth wind; every cell then shows what was typed
// for it, the winds signed.
Walk longJumpWalk(Pace pace)
{
    return fieldSeriesWalk(u"frmRunFieldHorizSeries"_s, u"the series"_s, [pace](QWidget* dialog) {
        auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
        if (!grid)
            return;
        check(grid->currentIndex() == grid->model()->index(0, 4),
              u"the series opens on the first jumper's first attempt"_s);
        QString keys;
        for (int a = 1; a <= Jumpers; ++a) {
            for (int k = 1; k <= 6; ++k) {
                keys += local(jumpMark(a, k)) + u'\t';
                if (jumpHasWind(a, k))
                    keys += local(windReading(windTenths(a, k), false));
                keys += k < 6 || a % 2 == 0 ? u'\t' : u'\r';
            }
        }
        typeAt(pace, dialog, typed(keys), [dialog, grid] {
            for (int a = 1; a <= Jumpers; ++a) {
                for (int k = 1; k <= 6; ++k) {
                    const QString wind = grid->model()->index(a - 1, 5 + 2 * (k - 1)).data().toString();
                    const QString expected =
                        jumpHasWind(a, k) ? local(windReading(windTenths(a, k), true)) : QString();
                    check(wind.trimmed() == expected, jumperName(a) + u" attempt "_s + QString::number(k)
                                                          + u" shows the wind "_s + expected + u", not "_s + wind);
                }
            }
            click(dialog, u"cmdClose"_s);
        });
    });
}

// High Jump Heights: the official clicks the first athlete's first height and types the six
// codes with Enter, which goes on to the next height and, after the last, to the next athlete.
Walk highJumpWalk(Pace pace)
{
    return fieldSeriesWalk(u"frmRunFieldVertSeries"_s, u"the heights"_s, [pace](QWidget* dialog) {
        auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
        if (!grid)
            return;
        clickGridCell(grid, 0, 4);
        settle();
        QWidget* focus = QApplication::focusWidget();
        check(focus && focus->objectName() == u"txtCodeEdit"_s, u"the click opens the code cell"_s);
        QString keys;
        for (const auto& athlete : highJumpCodes)
            for (const char* code : athlete)
                keys += QString::fromLatin1(code) + u'\r';
        typeAt(pace, dialog, typed(keys), [dialog, grid] {
            for (int a = 0; a < 2; ++a) {
                for (int h = 0; h < 3; ++h) {
                    const QString shown = grid->model()->index(a, 4 + h).data().toString().trimmed();
                    const QString code = QString::fromLatin1(highJumpCodes[a][h]).toUpper();
                    check(shown == code, u"athlete "_s + QString::number(a + 1) + u" height "_s
                                             + QString::number(h + 1) + u" shows "_s + code + u", not "_s + shown);
                }
            }
            click(dialog, u"cmdClose"_s);
        });
    });
}

// The run screen with the event list clicked: F6, then the heat's two times with Enter, and a
// third time that runs on into the empty lane after them.
Walk heatTimesWalk(Pace pace)
{
    return [pace](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        expect(u"frmRun"_s, [pace, &prompt](QWidget* run) {
            QTimer::singleShot(0, run, [pace, run, &prompt] {
                chooseEventRow(run, 1);
                auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                check(QApplication::focusWidget() != heat, u"the keyboard is on the event list, not the heat"_s);
                QList<Stroke> keys{Stroke{0, Qt::Key_F6}};
                keys << typed(local(u"10.55"_s) + u'\r' + local(u"10.61"_s) + u'\r' + local(u"11.2"_s) + u'\r');
                typeAt(pace, run, keys, [run, &prompt] {
                    const QStringList said{u"Lane 4 is empty: \""_s + local(u"11.2"_s) + u"\" was not stored."_s};
                    check(prompt.texts() == said, u"the time in the empty lane says why it is not stored: "_s
                                                      + prompt.texts().join(u'|'));
                    closeRun(run);
                });
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

const WalkRegistration fastWalks{
    {u"longjump-forty"_s, longJumpWalk(Pace::FortyASecond)},
    {u"longjump-queued"_s, longJumpWalk(Pace::QueuedAhead)},
    {u"highjump-forty"_s, highJumpWalk(Pace::FortyASecond)},
    {u"highjump-queued"_s, highJumpWalk(Pace::QueuedAhead)},
    {u"heattimes-forty"_s, heatTimesWalk(Pace::FortyASecond)},
    {u"heattimes-queued"_s, heatTimesWalk(Pace::QueuedAhead)},
};

class FastTyping : public EndToEnd, public ::testing::WithParamInterface<Pace> {
protected:
    QString walk(const QString& name) const { return name + u"-"_s + paceName(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Paces, FastTyping, ::testing::Values(Pace::FortyASecond, Pace::QueuedAhead),
                         [](const ::testing::TestParamInfo<Pace>& info) { return paceName(info.param).toStdString(); });

TEST_P(FastTyping, SeventyTwoLongJumpMarksAndTheirWindsLandInTheirJumpersCells)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 jumpers[Jumpers] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = 1, check_times = 0"_s);
        const qint64 event = addEvent(file, {{"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"},
                                             {"Num_prelanes", Jumpers}});
        for (int a = 1; a <= Jumpers; ++a)
            jumpers[a - 1] = addEntrant(file, event, jumperName(a), {{"Fin_heat", 1}, {"Fin_lane", a}});
    }
    ASSERT_TRUE(run(walk(u"longjump"_s), dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    for (int a = 1; a <= Jumpers; ++a) {
        QStringList attempts;
        QStringList expected;
        for (const db::Row& row : file.select(u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no"_s,
                                              {jumpers[a - 1]})) {
            const QString status = row.text(u"Res_stat"_s).trimmed();
            const QString wind = row.text(u"Res_wind"_s).trimmed();
            attempts << (status.isEmpty() ? QString::number(row.value(u"Res_dist"_s).toFloat(), 'f', 2) : status) + u" "_s
                            + (wind.isEmpty() ? u"-"_s : windReading(qRound(wind.toDouble() * 10), true));
        }
        for (int k = 1; k <= 6; ++k)
            expected << (jumpHasWind(a, k) ? jumpMark(a, k) + u" "_s + windReading(windTenths(a, k), true)
                                           : jumpMark(a, k).toUpper() + u" -"_s);
        EXPECT_EQ(attempts.join(u" | "_s), expected.join(u" | "_s)) << jumperName(a).toStdString();
    }
    // Each best is the sixth attempt, with its wind; the twelfth jumper's is the longest.
    const auto best = file.selectFirst(u"SELECT Fin_Time, Fin_wind, Fin_place FROM Entry WHERE Ath_no = ?"_s,
                                       {jumpers[Jumpers - 1]});
    ASSERT_TRUE(best.has_value());
    EXPECT_FLOAT_EQ(best->value(u"Fin_Time"_s).toFloat(), 6.72f);
    EXPECT_EQ(windReading(qRound(best->text(u"Fin_wind"_s).trimmed().toDouble() * 10), true),
              windReading(windTenths(Jumpers, 6), true));
    EXPECT_EQ(best->toInt(u"Fin_place"_s), 1);
}

TEST_P(FastTyping, SixHighJumpCodesTypedWithEnterLandAtTheirHeights)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 athletes[2] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        std::tie(athletes[0], athletes[1]) = addHighJumpOfTwo(file, jumperName(1), jumperName(2));
    }
    ASSERT_TRUE(run(walk(u"highjump"_s), dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    for (int a = 0; a < 2; ++a) {
        const QStringList codes = heightCodes(file, athletes[a]);
        QStringList expected;
        for (int h = 0; h < 3; ++h)
            expected << QString::number(180 + 5 * h) + u" "_s + QString::fromLatin1(highJumpCodes[a][h]).toUpper();
        EXPECT_EQ(codes.join(u" | "_s), expected.join(u" | "_s)) << jumperName(a + 1).toStdString();
    }
}

TEST_P(FastTyping, F6PutsTheFirstCompetitorsTimeCellUnderTheKeysAndAnEmptyLaneRefusesWithAMessage)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 ames = 0;
    qint64 best = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file);
        ames = addEntrant(file, event, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}});
        best = addEntrant(file, event, u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", 3}});
    }
    ASSERT_TRUE(run(walk(u"heattimes"_s), monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto timeOf = [&](qint64 athlete) {
        return file.selectFirst(u"SELECT Fin_Time, Fin_place FROM Entry WHERE Ath_no = ?"_s, {athlete});
    };
    EXPECT_FLOAT_EQ(timeOf(ames)->value(u"Fin_Time"_s).toFloat(), 10.55f);
    EXPECT_EQ(timeOf(ames)->toInt(u"Fin_place"_s), 1);
    EXPECT_FLOAT_EQ(timeOf(best)->value(u"Fin_Time"_s).toFloat(), 10.61f);
    EXPECT_EQ(timeOf(best)->toInt(u"Fin_place"_s), 2);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Entry"_s)->toInt(u"n"_s), 2);
}

const char* const shotPutters[] = {"Abel", "Bond", "Cruz", "Diaz", "Egan", "Fox", "Gray", "Hart"};

TEST_F(EndToEnd, AShotPutFlightsSixAttemptsTypedWithTabAndEnterLandInTheirAthletesRows)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 athletes[8] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stroke", "O"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        for (int i = 0; i < 8; ++i)
            athletes[i] = addEntrant(file, event, QString::fromLatin1(shotPutters[i]),
                                     {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
    }
    ASSERT_TRUE(run(u"shotputpace"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    for (int a = 1; a <= 8; ++a) {
        QStringList marks;
        QStringList expected;
        for (const db::Row& row : file.select(u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no"_s,
                                              {athletes[a - 1]}))
            marks << (row.text(u"Res_stat"_s).trimmed().isEmpty()
                          ? QString::number(row.value(u"Res_dist"_s).toFloat())
                          : row.text(u"Res_stat"_s).trimmed());
        for (int k = 1; k <= 6; ++k)
            expected << (a == 3 && k == 2 ? u"F"_s : QString::number(10 + a) + u"."_s + QString::number(10 * k + a));
        EXPECT_EQ(marks.join(u' '), expected.join(u' ')) << shotPutters[a - 1];
    }
    // Each best is the sixth attempt; Hart's is the longest.
    const auto best = file.selectFirst(u"SELECT Fin_Time, Fin_place FROM Entry WHERE Ath_no = ?"_s, {athletes[7]});
    ASSERT_TRUE(best.has_value());
    EXPECT_FLOAT_EQ(best->value(u"Fin_Time"_s).toFloat(), 18.68f);
    EXPECT_EQ(best->toInt(u"Fin_place"_s), 1);
}

TEST_F(EndToEnd, AHighJumpsScoreSheetHeadsItsAttemptBoxesWithTheFlightsBarHeights)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stroke", "K"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        for (int i = 0; i < 4; ++i)
            addEntrant(file, event, QString::fromLatin1(shotPutters[i]), {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
        // The bar's progression, set beforehand in High Jump Heights.
        addMeetRow(file, u"SeriesVertColumns"_s, {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Rnd_ltr", "F"},
                                                 {"flight_no", 1}, {"h1_dist", 180}, {"h2_dist", 185},
                                                 {"h3_dist", 190}, {"h4_dist", 194}, {"h5_dist", 198}});
    }
    ASSERT_TRUE(run(u"hjscoresheet"_s, dayFirstComma));
    const QString sheet = pdfText(QDir(out()).filePath(u"hj-scoresheet.pdf"_s));
    // The judge's heading line: the columns, each height over its three attempt boxes, Best.
    QString heading;
    for (const QString& line : sheet.split(u'\n'))
        if (line.contains(u"Pos"_s) && line.contains(u"Best"_s))
            heading = line.simplified();
    EXPECT_EQ(heading, u"Pos Comp# Name Team 1,80 1,85 1,90 1,94 1,98 Best"_s) << sheet.toStdString();
    for (const char* seen : {"Abel, Pat", "Diaz, Pat", "Flight 1 of 1", "O-Make", "X-Miss"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(seen))) << seen << "\n" << sheet.toStdString();
    // Not the throws' six trials.
    EXPECT_FALSE(heading.contains(u" 1 2 3 4 5 6 "_s));
}

// The men's 10 km road race, event 4, of a thousand runners numbered 1 to 1000 in ten teams,
// their ages shown; `ranked` of them already in chute 1's finish order, and `timed` times.
qint64 addRoadRace(const QString& path, int ranked, int timed)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    file.execute(u"UPDATE Meet SET Enter_ages = 1, check_times = 0"_s);
    qint64 teams[10] = {};
    for (int t = 0; t < 10; ++t)
        teams[t] = addMeetRow(file, u"Team"_s, {{"Team_name", u"Club "_s + QChar(u'A' + t)},
                                               {"Team_abbr", u"CL"_s + QChar(u'A' + t)}});
    const qint64 race = addEvent(file, {{"Event_no", 4}, {"Event_stroke", "C"}, {"Event_dist", 10000.0},
                                        {"Event_Type", "C"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
    QHash<int, qint64> athleteOf;
    for (int n = 1; n <= 1000; ++n)
        athleteOf[n] = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Run"_s + QString::number(n)}, {"First_name", "Pat"},
                                                      {"Ath_Sex", "M"}, {"Comp_no", n}, {"Ath_age", ageOf(n)},
                                                      {"Team_no", teams[n % 10]}});
    for (int k = 1; k <= ranked; ++k)
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athleteOf[finisher(k)]}, {"Ath_sex", "M"},
                                      {"Team_no", teams[finisher(k) % 10]}, {"Chute_no", 1}, {"Chute_rank", k},
                                      {"Fin_place", k}});
    for (int k = 1; k <= timed; ++k)
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", k},
                                      {"Fin_Time", 1800 + 10 * k}});
    // Three runners make a team here, so the thirty timed runners score.
    file.execute(u"UPDATE Meet SET xccminimum_onteam = 3, xccmaxscorers_perteam = 3, xccnumberdisplacers_perteam = 0"_s);
    transaction.commit();
    return race;
}

TEST_F(EndToEnd, AThousandFinishersTypedWithEnterOnlyAreAThousandStoredRanks)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const qint64 race = addRoadRace(meet(), 0, 0);
    ASSERT_TRUE(run(u"thousandranks"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> ranks = file.select(
        u"SELECT a.Comp_no, c.Chute_rank, c.Fin_place FROM CCrank c JOIN Athlete a ON a.Ath_no = c.Ath_no "
        u"WHERE c.Event_ptr = ? ORDER BY c.Chute_rank"_s,
        {race});
    ASSERT_EQ(ranks.size(), 1000u);
    for (int k = 1; k <= 1000; ++k) {
        const db::Row& row = ranks[size_t(k - 1)];
        ASSERT_EQ(row.toInt(u"Comp_no"_s), finisher(k)) << k;
        ASSERT_EQ(row.toInt(u"Fin_place"_s), k);
    }
}

TEST_F(EndToEnd, AMatchOfAThousandRanksWithThirtyTimesLeavesTheRestUntimedAndInventsNoTime)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const qint64 race = addRoadRace(meet(), 1000, 30);
    ASSERT_TRUE(run(u"thousandmatch"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto count = [&](const QString& where) {
        return file.selectFirst(u"SELECT COUNT(*) AS n FROM CCrank WHERE Event_ptr = ? AND "_s + where, {race})->toInt(u"n"_s);
    };
    EXPECT_EQ(count(u"1 = 1"_s), 1000);
    EXPECT_EQ(count(u"Fin_Time > 0"_s), 30);
    EXPECT_EQ(count(u"Fin_Time = 0 AND Chute_rank > 30"_s), 970);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM CCtime"_s)->toInt(u"n"_s), 30);
    // The thirtieth time is printed once, for the thirtieth runner; no untimed runner is listed.
    const QString list = pdfText(QDir(out()).filePath(u"thousand-scores.pdf"_s));
    EXPECT_EQ(list.count(u"35:00.00"_s), 1) << list.toStdString();
    EXPECT_TRUE(list.contains(u"Run"_s + QString::number(finisher(30)) + u", Pat"_s)) << list.toStdString();
    EXPECT_FALSE(list.contains(u"Run"_s + QString::number(finisher(31)) + u", Pat"_s)) << list.toStdString();
    EXPECT_TRUE(list.contains(u"Team Scores"_s)) << list.toStdString();
}

} // namespace
} // namespace velmora::test
