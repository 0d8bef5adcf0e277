// An indoor masters pentathlon scored in English units: its high jump, a sub-event measured in
// metres as every sub-event is, takes its bar heights on the heights screen opened with Ctrl+F
// from the run screen, and the jumpers' codes under them. A pentathlon whose jumps and throw are
// measured in feet and inches scores them from the metres they convert to, in an open meet and,
// from the age-graded marks, in a masters meet.
#include "EndToEndSupport.h"

#include <cmath>

namespace velmora::test {
namespace {

const WalkRegistration pentathlonWalks{
    {u"pentathlonheights"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunFieldVertSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     settle();
                     auto* heights = child<QTableView>(dialog, u"TDBGridHts"_s);
                     auto* attempts = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     if (!heights || !attempts)
                         return;
                     clickGridCell(heights, 0, 0);
                     settle();
                     check(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"txtHeightEdit"_s,
                           u"the click opens the first bar height"_s);
                     typeAt(Pace::FortyASecond, dialog, typed(decimal("1.50") + u"\r"_s), [dialog, heights, attempts] {
                         check(heights->model()->index(0, 0).data().toString().trimmed() == decimal("1.50"),
                               u"the first bar height shows 1.50: "_s + heights->model()->index(0, 0).data().toString());
                         clickGridCell(attempts, 0, 4);
                         settle();
                         typeAt(Pace::FortyASecond, dialog, typed(u"xo\rxxx\r"_s), [dialog, attempts] {
                             check(attempts->model()->index(0, 4).data().toString().trimmed() == u"XO"_s,
                                   u"Ames's code at 1.50"_s);
                             workingIn() = nullptr;
                             click(dialog, u"cmdClose"_s);
                         });
                     });
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 2);
                 check(heatCaption(run).contains(u"Pentathlon"_s), u"the pentathlon's high jump opens: "_s + heatCaption(run));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
                 check(prompt.texts().isEmpty(), u"the high jump takes its heights without a word: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run: the marks of the hurdles, the high jump, the shot put (one put read with a trailing M)
    // and the long jump typed into each sub-event, then Score Event's standings from the preview.
    {u"englishpentathlon"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 const struct {
                     const char* title;
                     const char* ames;
                     const char* best;
                 } subs[] = {{"Hurdles", "8.95", "9.40"},
                             {"High Jump", "6-00", "5-06"},
                             {"Shot Put", "40-00", "13.50M"},
                             {"Long Jump", "21-04.75", "19-08"}};
                 int row = 0;
                 for (const auto& sub : subs) {
                     chooseEventRow(run, ++row);
                     check(heatCaption(run).contains(QString::fromLatin1(sub.title)),
                           u"the pentathlon's "_s + QString::fromLatin1(sub.title) + u" opens: "_s + heatCaption(run));
                     typeResult(run, 1, decimal(sub.ames));
                     typeResult(run, 2, decimal(sub.best));
                 }
                 printPreviewTo(outPath(u"pentathlon.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(prompt.texts().isEmpty(), u"the run screen said: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(EndToEnd, APentathlonInEnglishUnitsTakesItsHighJumpsBarHeightsInMetres)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 highJump = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 pentathlon = addEvent(file, {{"Event_stroke", "3"}, {"Event_dist", 0.0}, {"Trk_Field", "M"},
                                                  {"Seed_Meas", "E"}, {"Res_Meas", "E"}, {"Low_age", 40}, {"High_Age", 109}});
        const struct {
            const char* trkField;
            const char* kind;
            double distance;
        } subs[] = {{"T", "E", 60}, {"F", "K", 0}, {"F", "R", 0}, {"F", "M", 0}, {"T", "A", 800}};
        QList<qint64> subPtrs;
        int number = 0;
        for (const auto& sub : subs)
            subPtrs << addMeetRow(file, u"Eventmulti"_s,
                                  {{"MultiEvent_no", ++number}, {"Event_ptr", pentathlon}, {"Trk_Field", sub.trkField},
                                   {"Event_stroke", sub.kind}, {"Event_dist", sub.distance}, {"Res_Meas", "M"},
                                   {"Event_stat", "1"}, {"Multi_table", "1"}, {"Num_finlanes", 8}});
        highJump = subPtrs.at(1);
        int lane = 0;
        for (const char* last : {"Ames", "Best"}) {
            ++lane;
            const qint64 athNo = addEntrant(file, pentathlon, QString::fromLatin1(last), {}, {{"Ath_Sex", "M"}, {"Ath_age", 45}});
            for (const qint64 sub : subPtrs)
                addMeetRow(file, u"Entrymulti"_s, {{"Mult_ptr", sub}, {"Event_ptr", pentathlon}, {"Ath_no", athNo},
                                                    {"Fin_heat", 1}, {"Fin_lane", lane}});
        }
    }
    ASSERT_TRUE(run(u"pentathlonheights"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto heights = file.selectFirst(u"SELECT h1_dist FROM SeriesVertColumns WHERE Mult_ptr = ?"_s, {highJump});
    ASSERT_TRUE(heights.has_value());
    EXPECT_EQ(heights->toInt(u"h1_dist"_s), 150);
    QStringList codes;
    for (const db::Row& row : file.select(u"SELECT a.Last_name, s.Res_xx FROM SeriesVertical s JOIN Athlete a "
                                          u"ON a.Ath_no = s.Ath_no WHERE s.Mult_ptr = ? ORDER BY a.Last_name"_s,
                                          {highJump}))
        codes << row.text(u"Last_name"_s).trimmed() + u" "_s + row.text(u"Res_xx"_s).trimmed();
    EXPECT_EQ(codes.join(u", "_s), u"Ames XO, Best XXX"_s);
}

// The men's pentathlon of Ames (45) and Best (62): the 60 m hurdles and 800 m run, the high
// jump, shot put and long jump measured in feet and inches. Gives the sub-events' pointers.
QList<qint64> englishPentathlon(const QString& path, bool masters)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    if (masters)
        file.execute(u"UPDATE Meet SET Meet_class = 6, show_AgeGrade = 1, Enter_ages = 1"_s);
    const qint64 pentathlon = addEvent(file, {{"Event_stroke", "3"}, {"Event_dist", 0.0}, {"Trk_Field", "M"},
                                              {"Seed_Meas", "E"}, {"Res_Meas", "E"}, {"Score_event", true}});
    const struct {
        const char* trkField;
        const char* kind;
        double distance;
        const char* measure;
    } subs[] = {{"T", "E", 60, "M"}, {"F", "K", 0, "E"}, {"F", "R", 0, "E"}, {"F", "M", 0, "E"}, {"T", "A", 800, "M"}};
    QList<qint64> subPtrs;
    int number = 0;
    for (const auto& sub : subs)
        subPtrs << addMeetRow(file, u"Eventmulti"_s,
                              {{"MultiEvent_no", ++number}, {"Event_ptr", pentathlon}, {"Trk_Field", sub.trkField},
                               {"Event_stroke", sub.kind}, {"Event_dist", sub.distance}, {"Res_Meas", sub.measure},
                               {"Event_stat", "1"}, {"Multi_table", "1"}, {"Num_finlanes", 8}});
    int lane = 0;
    for (const auto& [last, age] : {std::pair{"Ames", 45}, {"Best", 62}}) {
        ++lane;
        const qint64 athNo = addEntrant(file, pentathlon, QString::fromLatin1(last), {}, {{"Ath_Sex", "M"}, {"Ath_age", age}});
        for (const qint64 sub : subPtrs)
            addMeetRow(file, u"Entrymulti"_s, {{"Mult_ptr", sub}, {"Event_ptr", pentathlon}, {"Ath_no", athNo},
                                                {"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    return subPtrs;
}

// A typed mark as the program keeps it, worked out here: feet and inches in hundredths of an
// inch; a metric mark (trailing M) is kept in inches by the program's rule, with the half
// centimetre a put takes, cut to the hundredth of an inch.
qint64 hundredthsOfAnInch(const char* typed)
{
    const QString text = QString::fromLatin1(typed);
    if (text.endsWith(u'M'))
        return (qRound64(text.chopped(1).toDouble() * 100) * 10 + 5) * 10000 / 2540;
    const qsizetype dash = text.indexOf(u'-');
    return text.left(dash).toInt() * 1200 + qRound64(text.mid(dash + 1).toDouble() * 100);
}

// The metres of a mark in inches as the program converts them: cut to the centimetre.
qint64 centimetresOf(qint64 hundredthsOfAnInch) { return hundredthsOfAnInch * 254 / 10000; }

// IAAF points worked out here from A, B and C: a jump from its centimetres, a throw from its
// metres, a race from its seconds (given in hundredths).
qint64 iaafPoints(double a, double b, double c, qint64 hundredths, bool jump, bool race = false)
{
    const double base = race ? b - hundredths / 100.0 : jump ? double(hundredths) - b : hundredths / 100.0 - b;
    return base > 0 ? qint64(std::floor(a * std::pow(base, c))) : 0;
}

struct Field {
    const char* code; // the age-grading code of the look-up tables
    double a, b, c;
    bool jump;
    const char* marks[2]; // Ames's and Best's, as the walk types them
};
// The men's IAAF parameters of the high jump, shot put and long jump.
const Field fields[] = {{"MHJ", 0.8465, 75, 1.42, true, {"6-00", "5-06"}},
                        {"MSP", 51.39, 1.5, 1.05, false, {"40-00", "13.50M"}},
                        {"MLJ", 0.14354, 220, 1.4, true, {"21-04.75", "19-08"}}};

qint64 subEventPoints(db::Database& file, qint64 subPtr, const char* last)
{
    const auto row = file.selectFirst(u"SELECT m.Fin_points FROM Entrymulti m JOIN Athlete a ON a.Ath_no = m.Ath_no "
                                      u"WHERE m.Mult_ptr = ? AND a.Last_name = ?"_s,
                                      {subPtr, QString::fromLatin1(last)});
    return row ? row->toLong(u"Fin_points"_s) : -1;
}

class EnglishPentathlon : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

TEST_P(EnglishPentathlon, ScoresItsJumpsAndPutFromTheMetresOfTheirFeetAndInches)
{
    const Locale& locale = GetParam();
    ASSERT_TRUE(run(u"first"_s, locale));
    const QList<qint64> subs = englishPentathlon(meet(), false);
    ASSERT_TRUE(run(u"englishpentathlon"_s, locale));

    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const char* const names[] = {"Ames", "Best"};
    QHash<QString, QList<qint64>> scored; // each athlete's points, sub-event by sub-event
    // The hurdles' times score as timed: 8.95 and 9.40 s.
    for (int i = 0; i < 2; ++i) {
        const qint64 expected = iaafPoints(20.5173, 15.5, 1.92, i == 0 ? 895 : 940, false, true);
        EXPECT_EQ(subEventPoints(file, subs.at(0), names[i]), expected) << names[i];
        scored[QString::fromLatin1(names[i])] << expected;
    }
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < 2; ++i) {
            const qint64 inches = hundredthsOfAnInch(fields[f].marks[i]);
            const qint64 expected =
                iaafPoints(fields[f].a, fields[f].b, fields[f].c, centimetresOf(inches), fields[f].jump);
            const std::string what = std::string(fields[f].code) + " " + names[i] + " " + fields[f].marks[i];
            // Each mark is kept in inches and scores between 400 and 900 points.
            const auto mark = file.selectFirst(u"SELECT m.Fin_Time FROM Entrymulti m JOIN Athlete a ON "
                                               u"a.Ath_no = m.Ath_no WHERE m.Mult_ptr = ? AND a.Last_name = ?"_s,
                                               {subs.at(f + 1), QString::fromLatin1(names[i])});
            ASSERT_TRUE(mark.has_value()) << what;
            EXPECT_EQ(qRound64(mark->toDouble(u"Fin_Time"_s) * 100), inches) << what;
            EXPECT_TRUE(expected > 400 && expected < 900) << what << ": " << expected;
            EXPECT_EQ(subEventPoints(file, subs.at(f + 1), names[i]), expected) << what;
            scored[QString::fromLatin1(names[i])] << expected;
        }
    }
    // The standings: under each athlete's marks his points of every sub-event, and below them the
    // total in the points column and the running total after each sub-event.
    const QString standings = pdfText(QDir(out()).filePath(u"pentathlon.pdf"_s));
    for (const char* name : names) {
        const QList<qint64> points = scored.value(QString::fromLatin1(name));
        qint64 total = 0;
        QStringList each;
        QStringList running;
        for (const qint64 p : points) {
            each << QString::number(p);
            running << u"("_s + QString::number(total += p) + u")"_s;
        }
        const auto stored = file.selectFirst(u"SELECT e.Fin_Time FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                                             u"WHERE a.Last_name = ?"_s,
                                             {QString::fromLatin1(name)});
        ASSERT_TRUE(stored.has_value()) << name;
        EXPECT_EQ(qRound64(stored->toDouble(u"Fin_Time"_s)), total) << name;
        const QStringList block = standings.section(QString::fromLatin1(name) + u", Pat"_s, 1, 1)
                                      .section(u"-----"_s, 0, 0)
                                      .split(u'\n');
        ASSERT_GE(block.size(), 3) << name << "\n" << standings.toStdString();
        EXPECT_EQ(block.at(1).simplified(), u"Unknown "_s + each.join(u' ')) << standings.toStdString();
        EXPECT_EQ(block.at(2).simplified(), QString::number(total) + u" "_s + running.join(u' '))
            << standings.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Decimals, EnglishPentathlon, ::testing::Values(monthFirst, dayFirstComma),
                         [](const auto& info) { return info.param.decimalPoint ? "point" : "comma"; });

// In a masters meet each field sub-event scores from its age-graded mark: the metres of the mark
// graded by the factor of the athlete's five-year age group (as a new meet grades combined
// events) of the look-up tables, cut to the centimetre.
TEST_F(EndToEnd, AMastersPentathlonInFeetAndInchesScoresTheGradedMetresOfItsMarks)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const QList<qint64> subs = englishPentathlon(meet(), true);
    ASSERT_TRUE(run(u"englishpentathlon"_s, monthFirst));

    db::Database tables = db::Database::open(QDir(programFolder()).filePath(u"zorv-sys.mdb"_s), db::OpenMode::ReadOnly);
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const struct {
        const char* name;
        int age;
    } athletes[] = {{"Ames", 45}, {"Best", 62}};
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < 2; ++i) {
            const std::string what = std::string(fields[f].code) + " " + athletes[i].name;
            const auto factor = tables.selectFirst(u"SELECT age_factor FROM agegrade06 WHERE evt_code = ? AND age = ?"_s,
                                                   {QString::fromLatin1(fields[f].code), athletes[i].age / 5 * 5});
            ASSERT_TRUE(factor.has_value()) << what;
            const qint64 tenThousandths = qRound64(factor->toDouble(u"age_factor"_s) * 10000);
            const qint64 graded = centimetresOf(hundredthsOfAnInch(fields[f].marks[i])) * tenThousandths / 10000;
            const qint64 expected = iaafPoints(fields[f].a, fields[f].b, fields[f].c, graded, fields[f].jump);
            EXPECT_TRUE(expected > 400 && expected < 1500) << what << ": " << expected;
            EXPECT_EQ(subEventPoints(file, subs.at(f + 1), athletes[i].name), expected) << what;
        }
    }
}

} // namespace
} // namespace velmora::test
