// The advancers files: who advances (places, ties, the standard, Advance All, hand selection),
// the event part of the entry lines, the candidates shown for hand selection, the track and
// cross-country files byte for byte, and the file imported back as entries.
#include "interchange/AdvancersFile.h"

#include "ImportFixture.h"
#include "InterchangeTest.h"
#include "interchange/EntriesImport.h"
#include "interchange/ImportFile.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::interchange;

namespace velmora::test {
namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Zero, a missing value and a negative number all count as no place: a place of -1 with a judged 0
// gives 0, while a place of 4 with a judged 0 stays 4. A judged place wins even when it is the
// worse one, as 6 over 1 shows.
TEST(AdvancerPlaceTest, TheJudgesPlaceWinsWhenAboveZero)
{
    const struct {
        const char* round;
        QVariant place;
        QVariant judged;
        int expected;
    } cases[] = {
        {"F", 4, 2, 2}, {"F", 4, 0, 4}, {"F", QVariant(), QVariant(), 0}, {"F", 0, 3, 3},
        {"P", 5, QVariant(), 5}, {"S", 1, 6, 6}, {"Q", QVariant(), 2, 2}, {"F", -1, 0, 0},
    };
    for (const auto& c : cases) {
        // The column prefix follows the round letter, and the row gets values in that round's
        // columns alone, so reading another round's place would fail the case.
        const QString prefix = s(c.round) == s("P") ? s("Pre_") : s(c.round) == s("S") ? s("Sem_")
                               : s(c.round) == s("Q") ? s("Qtr_") : s("Fin_");
        const db::Row row = tableRow(s("Entry"), {{prefix + s("place"), c.place}, {prefix + s("jdplace"), c.judged}});
        EXPECT_EQ(AdvancerPlace(row, s(c.round)), c.expected) << c.round << " " << c.place.toString().toStdString();
    }
}

TEST(AdvancerTest, PlacesStandardAdvanceAllAndHandSelection)
{
    // One athlete or relay against one set of options. The row holds just the columns the case is
    // about.
    struct Case {
        const char* what;
        int topMany;
        int maxQual;
        bool tag;
        bool advanceAll;
        bool custom;
        const char* trackField;
        const char* kind;
        int rounds;
        QVariantMap row;
        bool expected;
    };
    // The standard is 12.5 with course M. Track marks and relays must be at or below it, field
    // marks and points at or above it. A field mark from another course passes whatever its size,
    // so 1.0 with course E advances. A place in the final is needed even with a good mark, and a
    // highest place of 0 sets no limit, so place 40 can still pass.
    const Case cases[] = {
        {"top place", 8, 0, false, false, false, "T", "I", 1, {{"Fin_place", 8}}, true},
        {"tied at the limit", 8, 0, false, false, false, "T", "I", 1, {{"Fin_place", 8}, {"Fin_Time", 99.0}}, true},
        {"below the top, no standard", 8, 0, false, false, false, "T", "I", 1, {{"Fin_place", 9}}, false},
        {"no final place", 8, 0, true, false, false, "T", "I", 1, {{"Fin_Time", 10.0}}, false},
        {"judges' place in the top", 2, 0, false, false, false, "T", "I", 1, {{"Fin_place", 4}, {"Fin_jdplace", 2}}, true},
        {"TopMany 0 and no tag", 0, 0, false, false, false, "T", "I", 1, {{"Fin_place", 1}}, false},
        {"track within the standard", 8, 12, true, false, false, "T", "I", 1, {{"Fin_place", 10}, {"Fin_Time", 12.0}}, true},
        {"track equal to the standard", 8, 12, true, false, false, "T", "I", 1, {{"Fin_place", 10}, {"Fin_Time", 12.5}}, true},
        {"track slower", 8, 12, true, false, false, "T", "I", 1, {{"Fin_place", 10}, {"Fin_Time", 12.6}}, false},
        {"past the highest place", 8, 12, true, false, false, "T", "I", 1, {{"Fin_place", 13}, {"Fin_Time", 11.0}}, false},
        {"no highest place", 8, 0, true, false, false, "T", "I", 1, {{"Fin_place", 40}, {"Fin_Time", 11.0}}, true},
        {"field equal, same course", 0, 0, true, false, false, "F", "I", 1,
         {{"Fin_place", 5}, {"Fin_Time", 12.5}, {"Fin_course", "M"}}, true},
        {"field short, same course", 0, 0, true, false, false, "F", "I", 1,
         {{"Fin_place", 5}, {"Fin_Time", 12.0}, {"Fin_course", "M"}}, false},
        {"field short, other course", 0, 0, true, false, false, "F", "I", 1,
         {{"Fin_place", 5}, {"Fin_Time", 1.0}, {"Fin_course", "E"}}, true},
        {"points at least the standard", 0, 0, true, false, false, "M", "I", 1, {{"Fin_place", 5}, {"Fin_Time", 13.0}}, true},
        {"relay as track, course ignored", 0, 0, true, false, false, "F", "R", 1,
         {{"Fin_place", 5}, {"Fin_Time", 12.0}, {"Fin_course", "E"}}, true},
        {"relay slower", 0, 0, true, false, false, "F", "R", 1, {{"Fin_place", 5}, {"Fin_Time", 13.0}}, false},
        {"Advance All, placed in the prelims only", 1, 0, false, true, false, "T", "I", 2, {{"Pre_place", 7}}, true},
        {"Advance All, a quarter-final of three rounds", 1, 0, false, true, false, "T", "I", 3, {{"Qtr_place", 7}}, false},
        {"Advance All, semi-final", 1, 0, false, true, false, "T", "I", 3, {{"Sem_jdplace", 7}}, true},
        {"Advance All, placed nowhere", 1, 0, false, true, false, "T", "I", 4, {{"Fin_Time", 10.0}}, false},
        {"Advance All passes hand selection", 0, 0, false, true, true, "T", "I", 1, {{"Fin_place", 30}}, true},
        {"hand selection ticked", 0, 0, false, false, true, "T", "I", 1, {{"Fin_place", 30}, {"Ath_no", 7}}, true},
        {"hand selection not ticked, top place", 8, 0, false, false, true, "T", "I", 1, {{"Fin_place", 1}, {"Ath_no", 8}}, false},
        {"hand selection, no final place", 0, 0, false, false, true, "T", "I", 1, {{"Ath_no", 7}}, false},
    };
    // Key 7 is ticked and key 8 is not. The hand selection cases point at these two rows through
    // Ath_no.
    common::GridArray candidates(1, 2, 0, advcand::LastColumn);
    candidates.set(1, advcand::Tick, true);
    candidates.set(1, advcand::Key, 7);
    candidates.set(2, advcand::Tick, false);
    candidates.set(2, advcand::Key, 8);
    for (const Case& c : cases) {
        AdvancersOptions o;
        o.TopMany = std::int16_t(c.topMany);
        o.MaxQual = std::int16_t(c.maxQual);
        // The number just has to be other than 0 to switch the standard on; the standard itself is
        // passed in below.
        o.TagPtr = c.tag ? 3 : 0;
        o.AdvanceAll = c.advanceAll;
        o.CustomSelect = c.custom;
        AdvancerEvent e;
        e.trackField = s(c.trackField);
        e.kind = s(c.kind);
        e.roundCount = c.rounds;
        // 12.5 has an exact float value, so the cases for a mark equal to the standard do not
        // depend on rounding.
        const AdvancerStandard standard{12.5f, s("M")};
        const db::Row row = tableRow(s(c.kind) == s("R") ? s("Relay") : s("Entry"), c.row);
        // A row without Ath_no gives key 0, which matches no candidate.
        const qint32 key = qint32(c.row.value(s("Ath_no")).toInt());
        EXPECT_EQ(IsTrackAdvancer(row, key, e, o, standard, candidates), c.expected) << c.what;
        // Runs the case again without a tag while still passing the standard, which must then be
        // ignored: place 10 with 12.0 advanced before and now fails, because 10 is beyond the top
        // 8. Advance All and hand selection are left out, as they do not go by the top places.
        if (c.tag && !c.custom && !c.advanceAll) {
            o.TagPtr = 0;
            const int place = AdvancerPlace(row, s("F"));
            EXPECT_EQ(IsTrackAdvancer(row, key, e, o, standard, candidates), place > 0 && place <= c.topMany)
                << c.what << ", without a tag";
        }
    }
}

// Meet type 1 looks standards up by age and ignores the division and the setting. Type 2 adds the
// division, and with birth date ranges the division takes the place of the ages. The parameters
// must follow the order of the question marks, with the tag last.
TEST(AdvancerStandardQueryTest, ConditionsByMeetTypeAndBirthDateRanges)
{
    AdvancerEvent e;
    e.gender = s("F");
    e.eventPtr = 41;
    e.lowAge = 9;
    e.highAge = 120;
    // The apostrophe shows that the abbreviation travels as a bound parameter: it comes out
    // unchanged in the list and never appears in the SQL text.
    e.divisionAbbr = s("O'B");
    const struct {
        int meetType;
        bool ranges;
        const char* conditions;
        QVariantList params;
    } cases[] = {
        {1, false, " AND low_age = ? AND high_age = ? AND tag_ptr = ?", {s("F"), 41, 9, 120, 5}},
        {1, true, " AND low_age = ? AND high_age = ? AND tag_ptr = ?", {s("F"), 41, 9, 120, 5}},
        {2, false, " AND low_age = ? AND high_age = ? AND div_abbr = ? AND tag_ptr = ?", {s("F"), 41, 9, 120, s("O'B"), 5}},
        {2, true, " AND div_abbr = ? AND tag_ptr = ?", {s("F"), 41, s("O'B"), 5}},
    };
    for (const auto& c : cases) {
        common::MeetSettingsRecord settings;
        settings.Meet_meettype = c.meetType;
        settings.usedivision_birthdateranges = c.ranges;
        const AdvancerStandardQuery q = BuildAdvancerStandardQuery(e, 5, settings);
        EXPECT_EQ(q.sql, s("SELECT * FROM TimeStd WHERE tag_gender = ? AND event_ptr = ?") + s(c.conditions)
                             + s(" ORDER BY rowid"))
            << c.meetType << c.ranges;
        EXPECT_EQ(q.params, c.params) << c.meetType << c.ranges;
    }
}

// Eastfield's Ann, Cy, Eve and Fay and West Side's Bea and Di; a 100 m of two rounds, a long
// jump, a relay with its final's legs, an event not done and one not ticked; the standard tag 1.
class AdvancersFileTest : public ExportFileTest {
protected:
    // The rows are chosen so that each rule for advancing decides at least one of them under
    // trackOptions: top 2, then place 3 with the standard, nothing below.
    void SetUp() override
    {
        // The base class goes first, because the rows below need its meet.
        ExportFileTest::SetUp();
        setMeet({{"Meet_end", QDate(2026, 5, 2)}});
        east = addMeetRow(meet(), s("Team"), {{"Team_abbr", "EAST"}, {"Team_name", "EASTFIELD"}});
        west = addMeetRow(meet(), s("Team"), {{"Team_abbr", "WS"}, {"Team_name", "West Side"}});
        // Has no athletes here; the cross-country tests add one.
        north = addMeetRow(meet(), s("Team"), {{"Team_abbr", "NH"}, {"Team_name", "NORTH HILL"}});
        // The e-mail address is what gives Ann a D9 line after her D1 when addresses are included.
        athlete(1, "F", "Runner", "Ann", east, {{"Home_email", "ann@example.org"}});
        athlete(2, "F", "Dash", "Bea", west);
        athlete(3, "F", "Pace", "Cy", east);
        athlete(4, "F", "Slow", "Di", west);
        athlete(5, "F", "Jumper", "Eve", east);
        athlete(6, "F", "Legger", "Fay", east);
        sprint = addEvent({{"Event_no", 1}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_rounds", 2},
                           {"Event_stat", "S"}, {"Event_note", "Wind aided?"}});
        // The ages 5 to 120 serve two checks: the standard is matched on them exactly, and the
        // written high age is cut to two digits.
        jump = addEvent({{"Event_no", 2}, {"Event_ltr", "B"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                         {"Trk_Field", "F"}, {"Event_dist", 0.0}, {"Event_stroke", "M"}, {"Low_age", 5},
                         {"High_Age", 120}, {"Event_stat", "A"}});
        relay = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                          {"Event_dist", 400.0}, {"Event_stroke", "W"}, {"Relay_size", 4}, {"Event_stat", "S"}});
        // Ticked in trackEvents but merely seeded, so its placed entry must stay out of the file.
        seeded = addEvent({{"Event_no", 4}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_dist", 200.0},
                           {"Event_stat", "1"}});
        unticked = addEvent({{"Event_no", 5}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_dist", 400.0},
                             {"Event_stat", "A"}});
        // First place, and a prelim time better than the final's, which shows when the best mark
        // is asked for.
        entry(sprint, 1, {{"Fin_place", 1}, {"Fin_Time", 12.1}, {"Fin_course", "M"}, {"Pre_Time", 11.95}});
        // Third by time but second by the judges, so Bea is inside the top 2.
        entry(sprint, 2, {{"Fin_place", 3}, {"Fin_jdplace", 2}, {"Fin_Time", 12.3}, {"Fin_hand", true}});
        // Place 3 is outside the top 2, but 12.45 is within the standard of 12.5.
        entry(sprint, 3, {{"Fin_place", 3}, {"Fin_Time", 12.45}});
        // 12.4 is within the standard too, yet place 4 is past the highest place of 3.
        entry(sprint, 4, {{"Fin_place", 4}, {"Fin_Time", 12.4}});
        entry(sprint, 99, {{"Fin_place", 5}, {"Fin_Time", 12.0}}); // an athlete who is gone
        // Placed in the prelims and not in the final, so Fay advances from this race under Advance
        // All alone.
        entry(sprint, 6, {{"Pre_place", 6}, {"Pre_Time", 13.0}});
        entry(jump, 5, {{"Fin_place", 1}, {"Fin_Time", 5.2}, {"Fin_course", "M"}});
        // 5.0 is short of the standard of 5.1, but the mark is on course E and the standard on M,
        // so the third place advances.
        entry(jump, 1, {{"Fin_place", 3}, {"Fin_Time", 5.0}, {"Fin_course", "E"}});
        // 5.05 on the standard's own course is short, and place 4 is past the limit as well.
        entry(jump, 3, {{"Fin_place", 4}, {"Fin_Time", 5.05}, {"Fin_course", "M"}});
        entry(seeded, 1, {{"Fin_place", 1}});
        entry(unticked, 1, {{"Fin_place", 1}});
        const qint64 a = addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", east}, {"Team_ltr", "A"},
                                                         {"Rel_age", 18}, {"Fin_place", 1}, {"Fin_Time", 48.0}});
        // Third place with 49.5, slower than the standard of 48.5, so this relay stays behind
        // while the B relay goes through on place 2.
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", west}, {"Team_ltr", "A"},
                                        {"Fin_place", 3}, {"Fin_Time", 49.5}});
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", west}, {"Team_ltr", "B"},
                                        {"Fin_place", 2}, {"Fin_Time", 48.9}});
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", 777}, {"Team_ltr", "A"},
                                        {"Fin_place", 4}, {"Fin_Time", 40.0}}); // a team that is gone
        // The four legs of the final take positions 1 to 4 in this order, which is the order
        // expected in the F3 line.
        int position = 0;
        for (const qint64 athNo : {1, 3, 5, 6})
            leg(a, athNo, ++position, "F");
        leg(a, 4, 1, "P"); // prelim legs are not exported
        leg(a, 55, 6, "F"); // an athlete who is gone
        // The lookup compares ages for equality, so the jump's standard must carry 5 and 120 like
        // its event, and the other two carry 0 and 109.
        for (const auto& [event, time, course] : {std::tuple{sprint, 12.5, "M"}, std::tuple{jump, 5.1, "M"},
                                                  std::tuple{relay, 48.5, "M"}})
            addMeetRow(meet(), s("TimeStd"), {{"tag_ptr", 1}, {"tag_gender", "F"}, {"event_ptr", event},
                                              {"low_age", event == jump ? 5 : 0}, {"high_age", event == jump ? 120 : 109},
                                              {"tag_time", time}, {"tag_course", course}});
        // A slower standard for the same race under another tag, so the lookup has to tell tags
        // apart.
        addMeetRow(meet(), s("TimeStd"), {{"tag_ptr", 2}, {"tag_gender", "F"}, {"event_ptr", sprint}, {"low_age", 0},
                                          {"high_age", 109}, {"tag_time", 20.0}});
    }

    // The named arguments are inserted last and so replace any column of the same name in more.
    // The same holds for entry().
    void athlete(qint64 number, const char* sex, const char* last, const char* first, qint64 team,
                 QVariantMap more = {})
    {
        more.insert(s("Ath_no"), number);
        more.insert(s("Ath_Sex"), sex);
        more.insert(s("Last_name"), last);
        more.insert(s("First_name"), first);
        more.insert(s("Team_no"), team);
        addMeetRow(meet(), s("Athlete"), more);
    }
    void entry(qint64 event, qint64 athNo, QVariantMap values)
    {
        values.insert(s("Event_ptr"), event);
        values.insert(s("Ath_no"), athNo);
        addMeetRow(meet(), s("Entry"), values);
    }
    // Uses the relay member for the event, so it can be called only after SetUp has created that
    // event.
    void leg(qint64 relayNo, qint64 athNo, int position, const char* round)
    {
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", relayNo}, {"Event_ptr", relay}, {"Ath_no", athNo},
                                             {"Pos_no", position}, {"Event_round", round}});
    }

    // One row of the events grid as the dialog would hand it over; ticked unless said otherwise.
    struct Listed {
        qint64 eventPtr;
        const char* shown;
        int rounds;
        const char* kind;
        const char* status;
        bool ticked = true;
    };
    static common::GridArray eventList(const QList<Listed>& listed)
    {
        common::GridArray list(1, int(listed.size()), 0, 29);
        int r = 0;
        for (const Listed& l : listed) {
            // Grid rows count from 1, so the index is raised before the first cell is set.
            ++r;
            list.set(r, advevent::Selected, l.ticked);
            list.set(r, advevent::Shown, s(l.shown));
            list.set(r, advevent::EventPtr, QString::number(l.eventPtr));
            list.set(r, advevent::Rounds, QString::number(l.rounds));
            list.set(r, advevent::Kind, s(l.kind));
            list.set(r, advevent::Status, s(l.status));
        }
        return list;
    }
    QList<Listed> trackEvents() const
    {
        // The shown number, the rounds and the status are given by hand, not read from the meet. A
        // change to an event in SetUp has to be repeated here.
        return {{sprint, "1", 2, "I", "D"}, {jump, "2B", 1, "I", "D"}, {relay, "3", 1, "R", "D"},
                {seeded, "4", 1, "I", "S"}, {unticked, "5", 1, "I", "D", false}};
    }
    // Places 1 and 2 advance by themselves, place 3 needs standard 1, and places from 4 on are
    // out. Tests change single options from this base.
    AdvancersOptions trackOptions() const
    {
        AdvancersOptions o;
        o.TopMany = 2;
        o.MaxQual = 3;
        o.TagPtr = 1;
        o.InclRelNames = true;
        o.IncludeAddresses = true;
        o.Evt_ = eventList(trackEvents());
        return o;
    }

    // Runs one export to the work path, so a later call replaces what an earlier one wrote, while
    // requests, shown and questions go on adding up until a test clears them.
    AdvancersExportResult write(const QString& kind, const AdvancersOptions& options, bool point = true)
    {
        common::SystemFormats f;
        f.decimalPoint = point;
        session.services().setFormats(f);
        // The producer and the time are constants, as the golden files are compared byte for byte.
        const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
        ExportWorkFile work(workPath());
        AdvancersRun r;
        // Stands in for the selection window. The candidates are stored before ticks changes them,
        // so shown holds what the user would have been offered. Returning false plays the Cancel
        // button, and ticks made before that stay in the grid.
        r.dialogs.select = [this](const AdvancerSelectRequest& request, common::GridArray& candidates) {
            requests.append(request);
            shown.append(candidates);
            // Without a function the offered ticks are left as they are, as if the user had just
            // confirmed.
            if (ticks)
                ticks(candidates);
            return !cancelDialog;
        };
        // Stands in for the question that follows Cancel: true ends the export, false goes on with
        // the ticks as they stand.
        r.cancelExport = [this] {
            ++questions;
            return endExport;
        };
        return WriteAdvancersExport(session, kind, options, producer, work, r);
    }

    QStringList linesOf(const char* code) const
    {
        QStringList found;
        for (const QString& l : lines()) {
            if (l.startsWith(QLatin1String(code)))
                found << l;
        }
        return found;
    }
    void checkGolden(const char* name)
    {
        // With the variable set, the new output is also copied out, ready to become a golden file.
        // The comparison below still runs against the stored one.
        if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN"))
            QFile::copy(workPath(), s("/tmp/") + s(name));
        const QByteArray golden = expected(name);
        // Catches a golden file that is missing or blank, which an empty output would otherwise
        // match.
        EXPECT_FALSE(golden.isEmpty()) << name;
        EXPECT_EQ(written(), golden) << name;
        // Width and checksum are tested line by line as well, so a golden file taken from bad
        // output would still fail here.
        for (const QString& l : lines()) {
            EXPECT_EQ(l.size(), LineWidth) << l.toStdString();
            EXPECT_TRUE(VerifyInterchangeLineChecksum(l, filetype::Advancers)) << l.toStdString();
        }
    }
    // The athlete number and name columns of each D1 line.
    QString athletesWritten() const
    {
        QStringList names;
        // From column 3 come five columns of number and five of name, so Runner with number 1
        // reads 1Runne after trimming.
        for (const QString& l : linesOf("D1"))
            names << l.mid(3, 10).trimmed();
        return names.join(QLatin1Char('|'));
    }

    qint64 east = 0, west = 0, north = 0, sprint = 0, jump = 0, relay = 0, seeded = 0, unticked = 0;
    QList<AdvancerSelectRequest> requests;
    QList<common::GridArray> shown;
    // The test's hand on the selection window; empty means the ticks stay as offered.
    std::function<void(common::GridArray&)> ticks;
    bool cancelDialog = false;
    bool endExport = false;
    int questions = 0;
};

// The same export with a decimal point and with a comma, each against its own golden file. The
// five athletes are Ann, Bea, Cy, Eve and Fay, the five entries three in the race and two in the
// jump, and the two relays one of each team.
TEST_F(AdvancersFileTest, TheTrackAdvancersFileIsWrittenAsExpected)
{
    for (const bool point : {true, false}) {
        const AdvancersExportResult r = write(s("T"), trackOptions(), point);
        EXPECT_FALSE(r.cancelled);
        checkGolden(point ? "advancers-point.tcl" : "advancers-comma.tcl");
        EXPECT_EQ(r.counts.teams, 2);
        EXPECT_EQ(r.counts.athletes, 5) << "Ann advances twice and counts once; Fay runs on the relay";
        EXPECT_EQ(r.counts.entries, 5);
        EXPECT_EQ(r.counts.relays, 2);
        EXPECT_EQ(r.counts.relayNames, 4);
    }
    EXPECT_TRUE(lines().value(0).startsWith(s("A106Merge Advancer Entries")));
}

// C1 and D1 before every entry; a relay's C1, the D1 of its legs met first, F1 and F3.
TEST_F(AdvancersFileTest, LinesOfEachAdvancer)
{
    write(s("T"), trackOptions());
    // Ann's C1, D1 and D9 come again with her jump, since an entry repeats them. Before the first
    // F1 stands a single D1, Fay's, as the other three legs were written with their own entries.
    // The second relay has no legs and so no F3.
    EXPECT_EQ(codes().toStdString(), "A1 B1 B2 C1 D1 D9 E1 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 D1 D9 E1 C1 D1 F1 F3 C1 F1");
    EXPECT_EQ(athletesWritten().toStdString(), "1Runne|2Dash|3Pace|5Jumpe|1Runne|6Legge");
    const QStringList e1 = linesOf("E1");
    // The sex, the number in five columns and the name cut to five letters come first, then the
    // event part from PrepareAdvancerEvent.
    EXPECT_EQ(e1[0].left(34).toStdString(), "E1F    1RunneTW   100A0099 099YYUU");
    // Eight columns of mark, one for the course, blank here, and then H for a hand time.
    EXPECT_EQ(e1[1].mid(34, 10).toStdString(), "   12.30 H") << "Bea's hand time";
    EXPECT_EQ(e1[1].mid(80, 3).toStdString(), "  2") << "the judges' place";
    EXPECT_EQ(e1[2].mid(80, 3).toStdString(), "  3") << "Cy by the standard";
    // The note Wind aided? is split after eight characters: its last three, ed?, fill columns 106
    // to 109 with a blank behind, and Wind aid follows from column 110.
    EXPECT_EQ(e1[0].mid(106, 12).toStdString(), "ed? Wind aid") << "the note's tail first";
    // The event allows ages 5 to 120, and the line holds 05 and 99, as the high age has just two
    // digits.
    EXPECT_EQ(e1[3].left(34).toStdString(), "E1F    5JumpeFW     0M0599 099YYUU") << "ages capped";
    EXPECT_EQ(e1[3].mid(83, 1).toStdString(), "B");
    EXPECT_EQ(e1[4].mid(42, 1).toStdString(), "E") << "Ann by the course rule";
    EXPECT_EQ(linesOf("C1")[1].mid(2, 4).toStdString(), "WS  ");
    const QStringList f1 = linesOf("F1");
    EXPECT_EQ(f1[0].left(34).toStdString(), "F1EASTA18     W   400W0099 099YYUU");
    EXPECT_EQ(f1[0].mid(34, 8).toStdString(), "   48.00");
    // A relay without an age gets 0, set to the right in its two columns.
    EXPECT_EQ(f1[1].left(9).toStdString(), "F1WS  B 0");
    // Each leg takes 13 columns: sex, number, name, round letter and position. With the code F3 in
    // front, four legs end at column 54.
    EXPECT_EQ(linesOf("F3").value(0).left(54).toStdString(), "F3F    1RunneF1F    3Pace F2F    5JumpeF3F    6LeggeF4");
    // The rest must be blank, which shows that neither the prelim leg nor the leg of the missing
    // athlete took a slot.
    EXPECT_EQ(linesOf("F3").value(0).mid(54, 64).trimmed().toStdString(), "");
}

TEST_F(AdvancersFileTest, WhatTheOptionsChange)
{
    struct Case {
        const char* what;
        std::function<void(AdvancersOptions&)> change;
        const char* codes;
        const char* athletes;
    };
    // Without a tag Cy loses the race and Ann the jump, both third places that needed the
    // standard. Tag 9 has no standards stored and gives the same result. Advance All takes all
    // placed athletes and relays of known teams, so Di, Fay, Cy's jump and the third relay come
    // in, even with TopMany at 0.
    const Case cases[] = {
        {"no standard tag", [](AdvancersOptions& o) { o.TagPtr = 0; },
         "A1 B1 B2 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 F1 C1 F1", "1Runne|2Dash|5Jumpe"},
        {"a tag without the events' standards", [](AdvancersOptions& o) { o.TagPtr = 9; },
         "A1 B1 B2 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 F1 C1 F1", "1Runne|2Dash|5Jumpe"},
        {"Advance All, no legs, no addresses",
         [](AdvancersOptions& o) {
             o.AdvanceAll = true;
             o.InclRelNames = false;
             o.IncludeAddresses = false;
             o.TopMany = 0;
         },
         "A1 B1 B2 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 D1 E1 C1 F1 C1 F1 C1 F1",
         "1Runne|2Dash|3Pace|4Slow|6Legge|5Jumpe|1Runne|3Pace"},
    };
    for (const Case& c : cases) {
        AdvancersOptions o = trackOptions();
        // Legs and addresses are off for all cases, so the codes differ just by who advances.
        o.IncludeAddresses = false;
        o.InclRelNames = false;
        c.change(o);
        write(s("T"), o);
        EXPECT_EQ(codes().toStdString(), c.codes) << c.what;
        EXPECT_EQ(athletesWritten().toStdString(), c.athletes) << c.what;
    }
    AdvancersOptions o = trackOptions();
    o.UseBestMark = true;
    write(s("T"), o);
    EXPECT_EQ(linesOf("E1")[0].mid(34, 8).toStdString(), "   11.95") << "the better prelim time";
    // Bea has no prelim time, so her final time stands.
    EXPECT_EQ(linesOf("E1")[1].mid(34, 8).toStdString(), "   12.30");
}

// The candidates of hand selection: placed athletes (or relays) of known teams, sorted by
// place, those in the top places ticked; the window's caption, kind and mark heading.
TEST_F(AdvancersFileTest, HandSelectionCandidatesAndTheirTicks)
{
    AdvancersOptions o = trackOptions();
    o.CustomSelect = true;
    o.UseBestMark = true;
    // Sets each row anew, so the offered ticks do not survive: Ann in first place loses hers,
    // while Di is added by her number and Bea by her place. In the jump nobody fits, and of the
    // relays the one in place 2.
    ticks = [](common::GridArray& c) {
        for (int r = 1; r <= c.lastRow(); ++r)
            c.set(r, advcand::Tick, c.value(r, advcand::Key).toInt() == 4 || c.text(r, advcand::Place) == s("2"));
    };
    write(s("T"), o);
    // One window for each finished and ticked event: race, jump, relay. The checks below index
    // into these three, so a different count ends the test.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].EventName.toStdString(), "1 Women 100 Meter Dash Wind aided?");
    EXPECT_EQ(requests[0].AdvType, s("T"));
    EXPECT_EQ(requests[0].IndRel, s("I"));
    EXPECT_TRUE(requests[0].UseBestMark);
    EXPECT_EQ(requests[2].IndRel, s("R"));
    const common::GridArray& sprintRows = shown[0];
    // Fay, with a prelim place alone, and the athlete without a record are missing, leaving Ann,
    // Bea, Cy and Di.
    ASSERT_EQ(sprintRows.lastRow(), 4) << "placed athletes of known teams";
    // The place is filled with zeros to four digits for sorting, so 10 would follow 9. The team
    // name is shown in mixed case although EASTFIELD is stored, and Ann's mark is her prelim time
    // because the best mark was asked for.
    const QString table[][6] = {
        {s("1"), s("Runner, Ann"), s("Eastfield"), s("11.95"), s("1"), s("0001")},
        {s("2"), s("Dash, Bea"), s("West Side"), s("12.3"), s("2"), s("0002")},
    };
    for (int r = 1; r <= 2; ++r) {
        EXPECT_TRUE(sprintRows.boolean(r, advcand::Tick)) << r;
        EXPECT_EQ(sprintRows.text(r, advcand::Place), table[r - 1][0]);
        EXPECT_EQ(sprintRows.text(r, advcand::Name), table[r - 1][1]);
        EXPECT_EQ(sprintRows.text(r, advcand::Team), table[r - 1][2]);
        // Compares the start of the text alone, so further decimals in the shown mark would not
        // fail the test.
        EXPECT_TRUE(sprintRows.text(r, advcand::Mark).startsWith(table[r - 1][3])) << sprintRows.text(r, advcand::Mark).toStdString();
        EXPECT_EQ(sprintRows.text(r, advcand::Key), table[r - 1][4]);
        EXPECT_EQ(sprintRows.text(r, advcand::SortKey), table[r - 1][5]);
    }
    for (int r = 3; r <= 4; ++r)
        EXPECT_FALSE(sprintRows.boolean(r, advcand::Tick)) << "places 3 and 4 come unticked";
    EXPECT_EQ(shown[2].text(1, advcand::Name), s("EAST  A"));
    EXPECT_EQ(shown[2].lastRow(), 3) << "the relay of a team that is gone is no candidate";
    EXPECT_EQ(athletesWritten().toStdString(), "2Dash|4Slow") << "the ticks decide alone";
    EXPECT_EQ(codes().count(s("F1")), 1);
    EXPECT_EQ(questions, 0);

    // shown is not cleared along with the requests, which is why the loop below skips the first
    // three grids.
    requests.clear();
    o.TopMany = 0;
    ticks = {};
    write(s("T"), o);
    for (const common::GridArray& c : shown.mid(3)) {
        for (int r = 1; r <= c.lastRow(); ++r)
            EXPECT_FALSE(c.boolean(r, advcand::Tick)) << "TopMany 0 ticks none";
    }
    // With nothing ticked the file still has its header lines.
    EXPECT_EQ(codes().toStdString(), "A1 B1 B2");
}

TEST_F(AdvancersFileTest, CancelThenNoKeepsTheTicksAndYesWritesNothing)
{
    write(s("T"), trackOptions());
    const QByteArray before = written();
    AdvancersOptions o = trackOptions();
    o.CustomSelect = true;
    // No row is offered ticked, so the one tick that ticks sets before Cancel is all that can lead
    // to a written line.
    o.TopMany = 0;
    cancelDialog = true;
    ticks = [](common::GridArray& c) { c.set(c.lastRow(), advcand::Tick, true); };
    const AdvancersExportResult no = write(s("T"), o);
    EXPECT_FALSE(no.cancelled);
    // The answer No lets the walk go on, so the question returns for each of the three events.
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(athletesWritten().toStdString(), "4Slow|3Pace") << "the last candidate of each event as ticked";
    EXPECT_EQ(codes().count(s("F1")), 1);

    // Restores the content held in before, as the run just checked has replaced it.
    write(s("T"), trackOptions());
    questions = 0;
    endExport = true;
    const AdvancersExportResult yes = write(s("T"), o);
    EXPECT_TRUE(yes.cancelled);
    EXPECT_EQ(questions, 1) << "the walk ends at the first";
    // Holds only if a cancelled run leaves the finished file alone.
    EXPECT_EQ(written(), before) << "the last complete file stays";
}

// Division ages enter the event part just for meet type 2 with birth date ranges, where U11 turns
// the ages into 9 and 10. Type 2 without ranges keeps the event's ages but still names the
// division, and type 1 writes division 0 and a blank. Division 7 does not exist, so its number
// stays and its abbreviation is blank. Relays have no leading T.
TEST_F(AdvancersFileTest, EventPartAndDivisionAgeGroup)
{
    // The two year-date flags differ on purpose: N and Y must arrive in this order behind the
    // ages, as in 910NYUU.
    addMeetRow(meet(), s("Divisions"), {{"Div_no", 3}, {"Div_abbr", "U11"}, {"Div_name", "Under 11"}, {"low_age", 9},
                                        {"high_age", 10}, {"low_yeardate", "N"}, {"high_yeardate", "Y"}});
    addMeetRow(meet(), s("Divisions"), {{"Div_no", 4}, {"Div_abbr", "OPN"}, {"Div_name", "Open"}, {"low_age", 0},
                                        {"high_age", 120}});
    const struct {
        int meetType;
        bool ranges;
        int division;
        const char* kind;
        const char* part;
        const char* divisionText;
        const char* groupAbbr;
    } cases[] = {
        {2, true, 3, "I", "TW   100A0099 910NYUU", " 3", "U11"},
        {2, false, 3, "I", "TW   100A0099 099YYUU", " 3", "U11"},
        {1, true, 3, "I", "TW   100A0099 099YYUU", " 0", " "},
        {2, true, 4, "I", "TW   100A0099 099YYUU", " 4", "OPN"},
        {2, true, 7, "I", "TW   100A0099 099YYUU", " 7", " "},
        {2, true, 3, "R", "W   100A0099 910NYUU", " 3", "U11"},
    };
    for (const auto& c : cases) {
        setMeet({{"Meet_meettype", c.meetType}, {"usedivision_birthdateranges", c.ranges}});
        db::Row event = *meet().selectFirst(s("SELECT * FROM Event WHERE Event_ptr = ?"), {sprint});
        // Changes the fetched row alone; the event in the meet keeps its division, so the cases do
        // not affect each other.
        event.set(s("Div_no"), c.division);
        const AdvancerEvent e = PrepareAdvancerEvent(event, s(c.kind), 2, s("1"), session);
        EXPECT_EQ(e.eventPart.toStdString(), c.part) << c.meetType << c.ranges << c.division << c.kind;
        EXPECT_EQ(e.divisionNumberText.toStdString(), c.divisionText);
        EXPECT_EQ(e.groupAbbr.toStdString(), c.groupAbbr);
    }
    // The "OPN" division ages 0 to 120 give " 099" too: the high age is capped.
}

TEST_F(AdvancersFileTest, AValueTooWideStopsTheExportAndKeepsTheLastFile)
{
    write(s("T"), trackOptions());
    const QByteArray before = written();
    // A relay age has two columns, so 150 does not fit. Relays come after the race and the jump,
    // which means the export stops when entries have already been handled.
    meet().execute(s("UPDATE Relay SET Rel_age = 150 WHERE Team_no = ?"), {east});
    try {
        write(s("T"), trackOptions());
        ADD_FAILURE() << "a relay age of 150 was written";
    } catch (const errors::Error& e) {
        // The message must name the line type that could not be written.
        EXPECT_TRUE(e.text().contains(s("F1"))) << e.text().toStdString();
    }
    EXPECT_EQ(written(), before);
}

// The advancers file read back by the entries import into the meet emptied of its entries.
TEST_F(AdvancersFileTest, TheFileImportsBackAsEntries)
{
    write(s("T"), trackOptions());
    for (const char* table : {"RelayNames", "Relay", "Entry"})
        meet().execute(s("DELETE FROM ") + s(table));
    interchange::ImportInputs in;
    ASSERT_TRUE(ReadInterchangeFile(workPath(), &in.lines, nullptr));
    for (QString& line : in.lines)
        line = PadInterchangeLine(line);
    in.fileType = filetype::Advancers;
    const EntriesImportResult result = interchange::ImportInterchangeEntries(in, session);
    ASSERT_TRUE(result.ran);
    // The exceptions are read just when the import reports some, and each becomes a failure with
    // its text, which says more than a wrong count further down.
    for (int r = 1; result.hadExceptions && r <= result.exceptions.lastRow(); ++r)
        ADD_FAILURE() << result.exceptions.text(r, 0).toStdString() << " " << result.exceptions.text(r, 1).toStdString()
                      << " " << result.exceptions.text(r, 2).toStdString();
    EXPECT_EQ(count(s("Entry")), 5);
    EXPECT_EQ(count(s("Entry"), s("Event_ptr = ?"), {sprint}), 3);
    EXPECT_EQ(count(s("Entry"), s("Event_ptr = ?"), {jump}), 2);
    EXPECT_EQ(count(s("Relay"), s("Event_ptr = ?"), {relay}), 2);
    EXPECT_EQ(count(s("RelayNames")), 4);
    // The meet had six athletes before the import, so a badly matched name or number would raise
    // the count.
    EXPECT_EQ(count(s("Athlete")), 6) << "the athletes were found, not added";
    const db::Row bea = first(s("SELECT * FROM Entry WHERE Ath_no = 2"));
    // Bea's final time comes back as her seed time. It passed through text with two decimals, so a
    // small difference is allowed.
    EXPECT_NEAR(bea.toDouble(s("ActualSeed_time")), 12.3, 1e-3);
}

// ---- cross-country

class CrossCountryAdvancersTest : public AdvancersFileTest {
protected:
    // Adds to the track fixture, whose SetUp must run first because the teams and runners 1 to 5
    // come from it.
    void SetUp() override
    {
        AdvancersFileTest::SetUp();
        athlete(7, "F", "Hill", "Gia", north);
        // A man of West Side, who must not show up when the roster of a women's race is written.
        athlete(8, "M", "Brother", "Hal", west);
        // Ivy, Jo and Kay have no entry in the race, so they can come in just through the roster.
        // Their birth dates, 2012, 2008 and none, cover in range, out of range and unknown.
        athlete(9, "F", "Ivory", "Ivy", west, {{"Birth_date", QDate(2012, 3, 1)}});
        athlete(10, "F", "Early", "Jo", west, {{"Birth_date", QDate(2008, 3, 1)}});
        athlete(11, "F", "Nobirth", "Kay", west);
        race = addEvent({{"Event_no", 10}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_dist", 5000.0},
                         {"Event_stroke", "B"}, {"Event_Type", "C"}, {"Event_stat", "A"}, {"Event_note", "Hilly"}});
        // Entered out of place order on purpose: the file follows the entries, so Bea is written
        // before Ann, while the runner candidates are sorted by place.
        entry(race, 2, {{"Fin_place", 2}, {"Fin_Time", 1201.5}});
        entry(race, 1, {{"Fin_place", 1}, {"Fin_Time", 1190.0}});
        entry(race, 4, {{"Fin_place", 3}, {"Fin_Time", 1210.0}});
        entry(race, 3, {{"Fin_place", 0}, {"Fin_Time", 1300.0}}); // not placed
        entry(race, 7, {{"Fin_place", 4}, {"Fin_Time", 1220.0}});
        entry(race, 5, {{"Fin_place", 5}, {"Fin_Time", 1230.0}});
    }
    AdvancersOptions crossCountryOptions() const
    {
        AdvancersOptions o;
        // First place advances by itself; all others need a ticked team or a tick of their own.
        o.TopMany = 1;
        o.CustomSelect = true;
        o.SelectEntireRoster = true;
        o.IncludeAddresses = true;
        o.Evt_ = eventList({{race, "10", 1, "I", "D"}, {sprint, "1", 2, "I", "S"}});
        return o;
    }
    // In the team window the place column holds the team's abbreviation. The pointer is stored in
    // ticks and used later, so it must outlive the call, as a string literal does.
    void tickTeam(const char* abbr)
    {
        ticks = [abbr](common::GridArray& c) {
            for (int r = 1; r <= c.lastRow(); ++r) {
                if (c.text(r, advcand::Place) == s(abbr))
                    c.set(r, advcand::Tick, true);
            }
        };
    }
    qint64 race = 0;
};

// Ann advances as first, Bea and Di because West Side is ticked; Gia and Eve have neither. Then
// come West Side's women not yet written, with a D1 and no E1, which gives six athletes but three
// entries. C1 is repeated whenever the team changes, yet the teams count as 2.
TEST_F(CrossCountryAdvancersTest, TheCrossCountryFileIsWrittenAsExpected)
{
    tickTeam("WS");
    const AdvancersExportResult r = write(s("C"), crossCountryOptions());
    checkGolden("advancers-crosscountry.tcl");
    EXPECT_EQ(codes().toStdString(), "A1 B1 B2 C1 D1 E1 C1 D1 D9 E1 C1 D1 E1 D1 D1 D1");
    EXPECT_EQ(athletesWritten().toStdString(), "2Dash|1Runne|4Slow|9Ivory|10Early|11Nobir")
        << "a team again after another; the rest of West Side's women with no entry line";
    EXPECT_EQ(r.counts.teams, 2);
    EXPECT_EQ(r.counts.athletes, 6);
    EXPECT_EQ(r.counts.entries, 3);
    const QString e1 = linesOf("E1").value(0);
    EXPECT_EQ(e1.left(34).toStdString(), "E1F    2Dash TW  5000B0099 099YYUU");
    EXPECT_EQ(e1.mid(106, 12).toStdString(), QString(12, QLatin1Char(' ')).toStdString()) << "no note";
    EXPECT_EQ(e1.mid(97, 1).toStdString(), "C");

    // One window for the teams and none for the runners. The race on the track is not ready and
    // asks nothing.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].EventName.toStdString(), "10 Women 5k Run CC Hilly");
    EXPECT_EQ(requests[0].AdvType, s("C"));
    EXPECT_FALSE(requests[0].UseBestMark);
    const common::GridArray& teams = shown[0];
    // Ann and Eve are both from Eastfield and share a row.
    ASSERT_EQ(teams.lastRow(), 3) << "one row a team";
    const char* order[][3] = {{"EAST", "Eastfield", "EASTFIELD"}, {"NH", "North Hill", "NORTH HILL"},
                              {"WS", "West Side", "WEST SIDE"}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_FALSE(teams.boolean(r, advcand::Tick));
        EXPECT_EQ(teams.text(r, advcand::Place), s(order[r - 1][0]));
        EXPECT_EQ(teams.text(r, advcand::Name), s(order[r - 1][1]));
        // Teams are sorted by their stored full name, filled with blanks to 30 characters, not by
        // the abbreviation or the shown name.
        EXPECT_EQ(teams.text(r, advcand::SortKey), s(order[r - 1][2]).leftJustified(30));
    }
}

// First without the team window, where places alone decide and the roster option adds nobody, then
// with runners picked by hand.
TEST_F(CrossCountryAdvancersTest, RunnersPickedByHandAndTheRoster)
{
    struct Case {
        const char* what;
        std::function<void(AdvancersOptions&)> change;
        const char* athletes;
    };
    const Case cases[] = {
        {"no team stage, top place only", [](AdvancersOptions& o) { o.CustomSelect = false; }, "1Runne"},
        {"TopMany 0, no team stage", [](AdvancersOptions& o) { o.CustomSelect = false; o.TopMany = 0; }, ""},
        {"ties at the limit", [this](AdvancersOptions& o) {
             // Judging Di second puts her level with Bea at the limit of 2, and both go through,
             // making three runners.
             o.CustomSelect = false;
             o.TopMany = 2;
             meet().execute(s("UPDATE Entry SET Fin_jdplace = 2 WHERE Ath_no = 4 AND Event_ptr = ?"), {race});
         }, "2Dash|1Runne|4Slow"},
    };
    for (const Case& c : cases) {
        AdvancersOptions o = crossCountryOptions();
        c.change(o);
        write(s("C"), o);
        EXPECT_EQ(athletesWritten().toStdString(), c.athletes) << c.what;
    }
    // Takes the tie back, since the change was made in the meet and would upset the order of the
    // runners below.
    meet().execute(s("UPDATE Entry SET Fin_jdplace = 0"));

    // Runner hand selection: ticked by place and by ticked team, the ticks then decide.
    shown.clear();
    requests.clear();
    AdvancersOptions o = crossCountryOptions();
    o.SelectEntireRoster = false;
    o.CustomSelectCCAth = true;
    // One function serves both windows: the abbreviation matches in the team grid, and number 5 is
    // Eve in the runner grid.
    ticks = [](common::GridArray& c) {
        for (int r = 1; r <= c.lastRow(); ++r) {
            if (c.text(r, advcand::Place) == s("NH"))
                c.set(r, advcand::Tick, true);
            if (c.value(r, advcand::Key).toInt() == 5)
                c.set(r, advcand::Tick, true);
        }
    };
    write(s("C"), o);
    ASSERT_EQ(shown.size(), 2);
    const common::GridArray& runners = shown[1];
    // The runner window is asked for as type T although the export is of kind C.
    EXPECT_EQ(requests[1].AdvType, s("T"));
    ASSERT_EQ(runners.lastRow(), 5) << "placed runners";
    const char* keys[] = {"1", "2", "4", "7", "5"};
    // Ann is ticked for first place and Gia because her team NH was ticked in the window before.
    // These are the offered ticks, so Eve's later one does not show yet.
    const bool preTicked[] = {true, false, false, true, false};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(runners.text(r, advcand::Key), s(keys[r - 1])) << r;
        EXPECT_EQ(runners.text(r, advcand::SortKey), s("000") + QString::number(r));
        EXPECT_EQ(runners.boolean(r, advcand::Tick), preTicked[r - 1]) << r;
    }
    EXPECT_EQ(runners.text(1, advcand::Name), s("Runner, Ann"));
    // Ann and Gia keep the ticks they were offered and Eve adds hers. Bea and Di, without a tick,
    // are left out.
    EXPECT_EQ(athletesWritten().toStdString(), "1Runne|7Hill|5Jumpe");
}

TEST_F(CrossCountryAdvancersTest, TheRosterByBirthDateRange)
{
    // The range takes in Ivy's 2012 and leaves out Jo's 2008.
    addMeetRow(meet(), s("Divisions"), {{"Div_no", 6}, {"Div_abbr", "U15"}, {"low_age", 12}, {"high_age", 14},
                                        {"beg_date", QDate(2011, 1, 1)}, {"end_date", QDate(2013, 12, 31)}});
    addMeetRow(meet(), s("Divisions"), {{"Div_no", 5}, {"Div_abbr", "ANY"}, {"low_age", 0}, {"high_age", 99}});
    const struct {
        int meetType;
        bool ranges;
        int division;
        const char* roster;
    } cases[] = {
        {2, true, 6, "9Ivory"},                  // in the range; no birth date is left out
        {2, false, 6, "9Ivory|10Early|11Nobir"}, // no date test without the setting
        {1, true, 6, "9Ivory|10Early|11Nobir"},  // nor outside a meet of divisions by event
        {2, true, 5, "9Ivory|10Early|11Nobir"},  // a division without a range tests no date
        {2, true, 8, "9Ivory|10Early|11Nobir"},  // nor one that is not there
    };
    tickTeam("WS");
    for (const auto& c : cases) {
        setMeet({{"Meet_meettype", c.meetType}, {"usedivision_birthdateranges", c.ranges}});
        // Written to the meet and not to a copy, because the export reads the event from there.
        meet().execute(s("UPDATE Event SET Div_no = ? WHERE Event_ptr = ?"), {c.division, race});
        write(s("C"), crossCountryOptions());
        // Di is the last placed runner to be written, so what follows 4Slow is the roster and
        // nothing else.
        EXPECT_TRUE(athletesWritten().endsWith(s("4Slow|") + s(c.roster)))
            << c.meetType << c.ranges << c.division << " " << athletesWritten().toStdString();
    }
}

TEST_F(CrossCountryAdvancersTest, CancelThenNoAndYes)
{
    // Without ticks Ann alone advances, which makes this file differ from the one that follows.
    write(s("C"), crossCountryOptions());
    const QByteArray before = written();
    cancelDialog = true;
    tickTeam("NH");
    write(s("C"), crossCountryOptions());
    // The team window is the one window shown, so there is one question.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(athletesWritten().toStdString(), "1Runne|7Hill") << "No keeps the tick given before Cancel";
    // Repeats the run to hold its bytes for the comparison after the answer Yes.
    write(s("C"), crossCountryOptions());
    const QByteArray second = written();
    endExport = true;
    EXPECT_TRUE(write(s("C"), crossCountryOptions()).cancelled);
    EXPECT_EQ(written(), second);
    // Shows that the run answered with No did write a new file, so the equality above is not just
    // a file that never changed.
    EXPECT_NE(second, before);
}

} // namespace
} // namespace velmora::test
