/*
 * Tests what the meet program form works from: the preference file and the list of events to
 * choose from. The preference tests write text lines, have them read into an options struct, and
 * check both the struct and what goes back to disk. The event list tests insert rows into a new
 * meet database, fill the grid for a one-letter kind plus filters, and compare it as short
 * strings. Both fixtures build on FolderTest for their folders, and the second one keeps the meet
 * open from SetUp to TearDown.
 */
#include "reports/MeetProgramEventList.h"
#include "reports/MeetProgramPreferences.h"

#include "common/EventList.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
namespace pref = reports::pref;
namespace col = common::EventListColumn;

namespace {

// write() and read() go through the plain text file functions and not through the reports code, so
// the tests see the raw lines on disk rather than the values the reader makes of them.
class MeetProgramPreferencesTest : public test::FolderTest {
protected:
    QString path() const { return QDir(programDir()).filePath(u"zorvprogpref.mem"_s); }
    void write(const QStringList& lines)
    {
        // ASSERT_TRUE leaves only this helper; after a failed write the calling test runs on.
        ASSERT_TRUE(files::writeLines(path(), lines));
    }
    QStringList read()
    {
        QStringList lines;
        // EXPECT and not ASSERT, because a fatal check needs a function that returns void. A
        // failed read is recorded and the lines gathered so far are returned.
        EXPECT_TRUE(files::readLines(path(), &lines));
        return lines;
    }
    // The 33 lines of a default file, where the position alone gives a line its meaning. A ticked
    // box is stored as -1 and a clear one as 0. The two 4s are the relay names at index 6 and the
    // athletes per lap sheet at index 30. The cases below edit lines by these indexes, so a value
    // inserted here would shift them all.
    static QStringList defaults()
    {
        return {u"0"_s,  u"0"_s,  u"0"_s,  u"0"_s,  u"0"_s, u"0"_s, u"4"_s, u"0"_s,  u"0"_s,  u"0"_s, u"0"_s,
                u"-1"_s, u"-1"_s, u"-1"_s, u"0"_s,  u"0"_s, u"0"_s, u"0"_s, u"0"_s,  u"0"_s,  u"0"_s, u"0"_s,
                u"0"_s,  u"0"_s,  u"0"_s,  u"0"_s,  u"0"_s, u"0"_s, u"-1"_s, u"0"_s, u"4"_s,  u"0"_s, u"0"_s};
    }
};

TEST_F(MeetProgramPreferencesTest, AFirstRunWritesTheDefaults)
{
    reports::MeetProgramOptions options;
    // No test line has been written yet, so the reader has to return true and create the file
    // itself.
    ASSERT_TRUE(reports::ReadMeetProgramPreferences(path(), options));
    EXPECT_EQ(read(), defaults());
    EXPECT_EQ(options.column, 0);
    EXPECT_TRUE(options.pref[pref::EntryMarks]);
    EXPECT_TRUE(options.pref[pref::SignatureLine]);
    EXPECT_FALSE(options.pref[pref::Records]);
    EXPECT_EQ(options.relayNames, u"4"_s);
    EXPECT_EQ(options.athletesPerLapSheet, 4);
    // The file holds 0 for this box but the option arrives empty; the write below has to turn it
    // back into 0.
    EXPECT_TRUE(options.topHowMany.isEmpty());
    // Written back unchanged.
    ASSERT_TRUE(reports::WriteMeetProgramPreferences(path(), options));
    EXPECT_EQ(read(), defaults());
}

TEST_F(MeetProgramPreferencesTest, FileCases)
{
    // Each case edits a copy of the default lines and checks the options read from it. The flag
    // applied is the expected return value of the reader and also tells whether the file must
    // still exist afterwards.
    const struct {
        const char* what;
        std::function<void(QStringList&)> change;
        std::function<void(const reports::MeetProgramOptions&)> check;
        bool applied;
    } cases[] = {
        {"an older file of 25 lines", [](QStringList& l) { l = l.mid(0, 25); l[28 - 28] = u"1"_s; },
         [](const reports::MeetProgramOptions& o) {
             // The cut removes indexes 25 to 32, among them the 4 at index 30, so the value 4
             // below shows a missing line falling back to its default. The index 28 - 28 is simply
             // 0, the column choice.
             EXPECT_EQ(o.column, 1);
             EXPECT_TRUE(o.pref[pref::SignatureLine]);
             EXPECT_EQ(o.athletesPerLapSheet, 4);
         },
         true},
        {"line 26 of an older file", [](QStringList& l) { l[25] = u"-1"_s; },
         [](const reports::MeetProgramOptions& o) { EXPECT_EQ(o.column, 3); }, true},
        {"an empty line ticks", [](QStringList& l) { l[7] = QString(); },
         [](const reports::MeetProgramOptions& o) { EXPECT_TRUE(o.pref[pref::Records]); }, true},
        {"three splits", [](QStringList& l) { l[23] = u"-1"_s; l[31] = u"-1"_s; l[32] = u"-1"_s; },
         [](const reports::MeetProgramOptions& o) {
             // With all three splits ticked in the file the reader keeps a single one: team wins
             // over region, and region wins over multi-age, as the next case shows. With
             // SetMeetProgramPref the latest tick wins instead.
             EXPECT_TRUE(o.pref[pref::TeamSplit]);
             EXPECT_FALSE(o.pref[pref::RegionSplit]);
             EXPECT_FALSE(o.pref[pref::MultiAgeSplit]);
         },
         true},
        {"multi-age and region", [](QStringList& l) { l[23] = u"-1"_s; l[31] = u"-1"_s; },
         [](const reports::MeetProgramOptions& o) {
             EXPECT_TRUE(o.pref[pref::RegionSplit]);
             EXPECT_FALSE(o.pref[pref::MultiAgeSplit]);
         },
         true},
        {"0 and blank boxes", [](QStringList& l) { l[5] = u"0"_s; l[6] = u"0"_s; l[30] = QString(); },
         [](const reports::MeetProgramOptions& o) {
             // A 0 at index 5 or 6 becomes an empty text, while a blank at index 30 falls back to
             // 4.
             EXPECT_TRUE(o.topHowMany.isEmpty());
             EXPECT_TRUE(o.relayNames.isEmpty());
             EXPECT_EQ(o.athletesPerLapSheet, 4);
         },
         true},
        {"line 1 of 7", [](QStringList& l) { l[0] = u"7"_s; l[1] = u"2"_s; },
         [](const reports::MeetProgramOptions& o) {
             // A 7 in the first line rejects the whole file, so the 2 at index 1 is not taken over
             // either and sortOrder stays 0.
             EXPECT_EQ(o.column, 0);
             EXPECT_EQ(o.sortOrder, 0);
             EXPECT_TRUE(o.pref[pref::EntryMarks]);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = defaults();
        c.change(lines);
        write(lines);
        reports::MeetProgramOptions options;
        EXPECT_EQ(reports::ReadMeetProgramPreferences(path(), options), c.applied);
        c.check(options);
        // A rejected file is removed from disk, not just ignored.
        EXPECT_EQ(QFile::exists(path()), c.applied);
        if (!c.applied)
            continue;
        // What Close writes: normalised values, line 26 always 0.
        ASSERT_TRUE(reports::WriteMeetProgramPreferences(path(), options));
        const QStringList saved = read();
        // Even the case that starts from 25 lines is saved with all 33. ASSERT ends the test here
        // on a wrong size, before at(25) could run out of range.
        ASSERT_EQ(saved.size(), 33);
        // A -1 at index 25 reads as column 3. After saving, index 0 holds 3 and index 25 holds 0,
        // so the choice survives in one place only.
        EXPECT_EQ(saved.at(25), u"0"_s);
        EXPECT_EQ(saved.at(0), QString::number(options.column));
    }
}

TEST(MeetProgramPrefs, SplitsExcludeEachOther)
{
    reports::MeetProgramOptions o = reports::DefaultMeetProgramOptions();
    // Ticking a split clears the one that was on before, so the order of these calls decides which
    // one remains.
    reports::SetMeetProgramPref(o, pref::RegionSplit, true);
    reports::SetMeetProgramPref(o, pref::MultiAgeSplit, true);
    EXPECT_TRUE(o.pref[pref::MultiAgeSplit]);
    EXPECT_FALSE(o.pref[pref::RegionSplit]);
    reports::SetMeetProgramPref(o, pref::TeamSplit, true);
    EXPECT_FALSE(o.pref[pref::MultiAgeSplit]);
    reports::SetMeetProgramPref(o, pref::TeamSplit, false);
    EXPECT_FALSE(o.pref[pref::TeamSplit]);
    EXPECT_FALSE(o.pref[pref::MultiAgeSplit]); // clearing restores nothing
    reports::SetMeetProgramPref(o, pref::Records, true);
    EXPECT_TRUE(o.pref[pref::Records]);
}

class MeetProgramEventListTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        // The copy has to exist before open(); if it fails, ASSERT leaves SetUp and the meet stays
        // unopened.
        ASSERT_TRUE(test::copyNewMeet(meetPath(u"meet.mdb"_s)));
        meet = db::Database::open(meetPath(u"meet.mdb"_s), db::OpenMode::Exclusive);
    }
    void TearDown() override
    {
        // Closed first, because the meet is open exclusively and lies in a folder that the base
        // fixture manages.
        meet.close();
        FolderTest::TearDown();
    }
    qint64 add(const QString& table, const QVariantMap& values) { return test::addMeetRow(meet, table, values); }
    // Adds a one-round, unseeded 100 m track event for ages 0 to 109 and returns its key, which
    // schedule and sub-event rows store as Event_ptr. Entries in fields replace the defaults of
    // the same column name.
    qint64 event(int number, const QVariantMap& fields)
    {
        QVariantMap e{{"Event_no", number},  {"Ind_rel", "I"},     {"Event_gender", "M"}, {"Event_sex", "M"},
                      {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                      {"Trk_Field", "T"},    {"Seed_Meas", "M"},   {"Res_Meas", "M"},    {"Event_rounds", 1},
                      {"Event_stat", "U"},   {"Std_lanes", "1"}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            e[it.key()] = it.value();
        return add(u"Event"_s, e);
    }
    // The list as "number round status", or "-" for the placeholder.
    QStringList rows(const QString& kind, const reports::MeetProgramListFilters& filters = {})
    {
        common::GridArray list;
        reports::FillMeetProgEventList(meet, services, kind, filters, list);
        if (common::IsEventListPlaceholder(list))
            return {u"-"_s};
        QStringList out;
        // Grid rows count from 1, so lastRow() itself is included. A freshly filled list must have
        // no row ticked.
        for (int row = 1; row <= list.lastRow(); ++row) {
            EXPECT_FALSE(list.boolean(row, col::Tick));
            out << u"%1 %2 %3"_s.arg(list.text(row, col::ShownNumber), list.text(row, col::Round),
                                     list.text(row, col::StatusWord));
        }
        return out;
    }
    db::Database meet;
    common::BasicMeetServices services;
};

TEST_F(MeetProgramEventListTest, KindsFiltersAndRounds)
{
    EXPECT_EQ(rows(u"M"_s), QStringList{u"-"_s});
    // The distances lie on both sides of a limit: kind T lists event 3 at 801 m but not event 2 at
    // 800 m.
    event(1, {{"Event_dist", 100.0}});
    event(2, {{"Event_dist", 800.0}, {"Event_gender", "F"}, {"Low_age", 12}, {"High_Age", 14}});
    event(3, {{"Event_dist", 801.0}, {"Event_gender", "X"}, {"Low_age", 13}, {"High_Age", 18}});
    event(4, {{"Event_dist", 1609.0}, {"Event_stroke", "C"}});
    event(5, {{"Trk_Field", "F"}, {"Event_stroke", "M"}});
    // A final is listed only when the round before it is done. Event 6 with status 1 gives just a
    // P row, event 7 with status A gives P and F, and event 8 with three rounds gives P, S and F.
    // That makes 11 rows in all.
    event(6, {{"Event_rounds", 2}, {"Event_stat", "1"}});
    event(7, {{"Event_rounds", 2}, {"Event_stat", "A"}});
    event(8, {{"Event_rounds", 3}, {"Event_stat", "S"}});

    EXPECT_EQ(rows(u"M"_s), (QStringList{u"1 F Un-Seeded"_s, u"2 F Un-Seeded"_s, u"3 F Un-Seeded"_s,
                                         u"4 F Un-Seeded"_s, u"5 F Un-Seeded"_s, u"6 P Seeded"_s, u"7 P Done"_s,
                                         u"7 F Un-Seeded"_s, u"8 P Done"_s, u"8 S Done"_s, u"8 F Scored"_s}));
    EXPECT_EQ(rows(u"F"_s), QStringList{u"5 F Un-Seeded"_s});
    EXPECT_EQ(rows(u"T"_s), (QStringList{u"3 F Un-Seeded"_s, u"4 F Un-Seeded"_s}));
    // The 11 rows of kind M without field event 5.
    EXPECT_EQ(rows(u"L"_s).size(), 10);

    reports::MeetProgramListFilters filters;
    // event() leaves Event_sex at M for event 2 as well, so the filter has to find it through
    // Event_gender.
    filters.gender = reports::MeetProgramListFilters::Female;
    EXPECT_EQ(rows(u"M"_s, filters), QStringList{u"2 F Un-Seeded"_s});
    filters.gender = reports::MeetProgramListFilters::Both;
    // The whole age range of an event must lie inside the filter: 12 to 14 fits into 10 to 14, but
    // 13 to 18 and 0 to 109 do not.
    filters.lowAge = u"10"_s;
    filters.highAge = u"14"_s;
    EXPECT_EQ(rows(u"M"_s, filters), QStringList{u"2 F Un-Seeded"_s});
    filters.lowAge = u"15"_s;
    filters.highAge = u"12"_s; // makes no sense: every age
    EXPECT_EQ(rows(u"M"_s, filters).size(), 11);
    filters = {};
    filters.rounds = reports::MeetProgramListFilters::PrelimsOnly;
    EXPECT_EQ(rows(u"M"_s, filters), (QStringList{u"6 P Seeded"_s, u"7 P Done"_s, u"8 P Done"_s}));
    filters.rounds = reports::MeetProgramListFilters::FinalsOnly;
    // Events 1 to 5, 7 and 8; event 6 has no final in the list yet.
    EXPECT_EQ(rows(u"M"_s, filters).size(), 7);
    filters.gender = reports::MeetProgramListFilters::Male;
    filters.rounds = reports::MeetProgramListFilters::AllRounds;
    EXPECT_FALSE(rows(u"M"_s, filters).contains(u"3 F Un-Seeded"_s)); // mixed only with Both
}

TEST_F(MeetProgramEventListTest, ASessionListsItsScheduleInOrder)
{
    // The schedule runs 2, 3, 1, so sorting by event number would fail the test. Event 2 has two
    // rounds, but only its scheduled final may show.
    const qint64 a = event(1, {});
    const qint64 b = event(2, {{"Event_rounds", 2}, {"Event_stat", "A"}});
    const qint64 field = event(3, {{"Trk_Field", "F"}, {"Event_stroke", "M"}});
    const qint64 session = add(u"Session"_s, {{"Sess_no", 1}, {"Sess_day", 1}, {"Sess_name", "Evening"}});
    add(u"Sessitem"_s, {{"Sess_order", 1}, {"Sess_ptr", session}, {"Event_ptr", b}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});
    add(u"Sessitem"_s, {{"Sess_order", 2}, {"Sess_ptr", session}, {"Event_ptr", field}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});
    add(u"Sessitem"_s, {{"Sess_order", 3}, {"Sess_ptr", session}, {"Event_ptr", a}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});
    reports::MeetProgramListFilters filters;
    filters.sessionPtr = session;
    EXPECT_EQ(rows(u"M"_s, filters), (QStringList{u"2 F Un-Seeded"_s, u"3 F Un-Seeded"_s, u"1 F Un-Seeded"_s}));
    EXPECT_EQ(rows(u"L"_s, filters), (QStringList{u"2 F Un-Seeded"_s, u"1 F Un-Seeded"_s}));
    filters.sessionPtr = session + 100; // a session without items
    EXPECT_EQ(rows(u"M"_s, filters), QStringList{u"-"_s});
}

TEST_F(MeetProgramEventListTest, CombinedEventsAndAlternateNumbers)
{
    event(1, {});
    const qint64 deca = event(2, {{"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_dist", 0.0}});
    // More sub-events than the event's rounds plus nine: every one is listed.
    QList<qint64> subs;
    for (int n = 1; n <= 12; ++n)
        subs << add(u"Eventmulti"_s, {{"Event_ptr", deca}, {"MultiEvent_no", n}, {"Event_dist", n % 2 ? 100.0 : 0.0},
                                      {"Event_stroke", n % 2 ? "A" : "M"}, {"Event_stat", "U"},
                                      {"Trk_Field", n % 2 ? "T" : "F"}, {"Res_Meas", "M"}, {"Std_lanes", "1"}});
    const QStringList all = rows(u"M"_s);
    // Event 1 plus twelve sub-events; for this kind the combined event has no row of its own.
    ASSERT_EQ(all.size(), 13);
    EXPECT_EQ(rows(u"F"_s).size(), 6); // the field sub-events only
    EXPECT_EQ(rows(u"P"_s), (QStringList{u"1 F Un-Seeded"_s, u"2 F Un-Seeded"_s})); // the combined event whole
    EXPECT_EQ(rows(u"L"_s), QStringList{u"1 F Un-Seeded"_s});

    common::GridArray list;
    reports::FillMeetProgEventList(meet, services, u"M"_s, {}, list);
    EXPECT_TRUE(list.text(2, col::Title).contains(u": #1 "_s)) << list.text(2, col::Title).toStdString();
    // Row 1 is event 1, so row 2 is the first sub-event, and this column has to carry that
    // sub-event's key.
    EXPECT_EQ(list.text(2, col::MeasureOrSubEvent), QString::number(subs.first()));

    // One session: the performance list shows the combined event once, at sub-event 1's slot.
    const qint64 session = add(u"Session"_s, {{"Sess_no", 1}, {"Sess_day", 1}, {"Sess_name", "Day 1"}});
    // The counter runs on after the loop: the sub-events take places 1 to 3 and event 3 below
    // takes place 4 in the same session.
    int order = 0;
    for (int n : {2, 1, 3})
        add(u"Sessitem"_s, {{"Sess_order", ++order}, {"Sess_ptr", session}, {"Event_ptr", deca},
                            {"Multi_ptr", subs.at(n - 1)}, {"Sess_rnd", "F"}});
    reports::MeetProgramListFilters filters;
    filters.sessionPtr = session;
    EXPECT_EQ(rows(u"P"_s, filters), QStringList{u"2 F Un-Seeded"_s});
    EXPECT_EQ(rows(u"M"_s, filters).size(), 3);
    EXPECT_EQ(rows(u"T"_s, filters), QStringList{u"-"_s}); // 100 m sub-events are too short

    // Alternate numbers: a round scheduled as 105 shows and sorts as 105.
    const qint64 later = event(3, {});
    add(u"Sessitem"_s, {{"Sess_order", ++order}, {"Sess_ptr", session}, {"Event_ptr", later}, {"Multi_ptr", 0},
                        {"Sess_rnd", "F"}, {"AltEvent_no", 105}});
    services.values.showAlternate_EventNumbers = true;
    // No session filter is passed here, yet the number 105 has to be picked up from the schedule
    // row of event 3.
    const QStringList numbered = rows(u"L"_s);
    ASSERT_EQ(numbered.size(), 2);
    EXPECT_EQ(numbered.last(), u"105 F Un-Seeded"_s);
}

} // namespace
