#include "interchange/OnlineEntriesImport.h"

#include "ImportFixture.h"
#include "platform/errors/Error.h"

#include <QThread>

using namespace velmora;
using namespace velmora::interchange;
using test::E1;
using test::tclLine;

namespace {

// A line of a download: the record's fields and the check value of type-12 lines.
QString signedLine(const QString& line)
{
    // The text is cut or filled to the body width before the check value is made, so the value
    // covers the trailing blanks and stands at a fixed column.
    const QString body = line.left(BodyWidth).leftJustified(BodyWidth, QLatin1Char(' '));
    return body + OnlineEntryLineChecksum(body);
}

// Fields are pairs of column and text. Columns count from 1, so 3 is the first one after the
// two-letter code.
QString line12(const QString& code, const QList<QPair<int, QString>>& fields)
{
    return signedLine(tclLine(code, fields));
}

// The abbreviation is filled to four characters, which brings the name to column 7. Further fields
// of the team line go in through more.
QString c1(const QString& abbr, const QString& name, const QList<QPair<int, QString>>& more = {})
{
    QList<QPair<int, QString>> f{{3, abbr.leftJustified(4, QLatin1Char(' '))}, {7, name}};
    f.append(more);
    return line12(QStringLiteral("C1"), f);
}

// Birth date, age and initial default to blanks of their full width, so that leaving them out does
// not shift a column. The competitor number is fixed at 999 to show whether the import takes it
// over.
QString d1(const QString& sex, int fileNo, const QString& last, const QString& first,
           const QString& birth = QStringLiteral("        "), const QString& age = QStringLiteral("  "),
           const QString& initial = QStringLiteral(" "))
{
    return signedLine(test::d1(sex, fileNo, last, first, initial, birth, age, QStringLiteral("  999")));
}

QString e1(const E1& e)
{
    return signedLine(e.text());
}

// Applies the change to a default E1, so a test spells out only the fields that matter to it.
QString e1(const std::function<void(E1&)>& change)
{
    E1 e;
    change(e);
    return e1(e);
}

// Serves E2 and F2 alike, since the heat stands at columns 42-43 and the lane at 44-46 in both.
// Numbers are right-aligned: heat 2 and lane 5 become " 2" and "  5".
QString heatLane(const QString& code, int heat, int lane, const QString& round = QStringLiteral("F"))
{
    return line12(code, {{3, round}, {42, QStringLiteral("%1").arg(heat, 2)}, {44, QStringLiteral("%1").arg(lane, 3)}});
}

// A relay line, by default a men's 400 with ages 00 to 99 and a mark of 45.10. The distance is
// that of the whole relay, so 800 is later reported as a 4x200.
struct F1 {
    QString letter = QStringLiteral("A");
    QString age = QStringLiteral("  ");
    QString gender = QStringLiteral("M");
    QString distance = QStringLiteral("   400");
    QString kind = QStringLiteral("A");
    QString lowAge = QStringLiteral("00");
    QString highAge = QStringLiteral("99");
    QString mark = QStringLiteral("   45.10");
    QString hand = QStringLiteral("A");
    QString division = QStringLiteral("  ");
    QString text() const
    {
        // Fields begin at column 7 and no team code is written before them; the relay belongs to
        // the team line that came earlier.
        return line12(QStringLiteral("F1"), {{7, letter}, {8, age}, {14, "T"}, {15, gender}, {16, distance}, {22, kind},
                                             {23, lowAge}, {25, highAge}, {44, hand}, {45, mark}, {53, "M"},
                                             {64, division}});
    }
};

// Leg slots: (athlete number of the file, round letter, position).
QString f3(const QList<std::tuple<int, QString, QString>>& legSlots)
{
    QList<QPair<int, QString>> f;
    // A slot takes 13 columns. The first has athlete, round and position at 4, 14 and 15, the
    // second at 17, 27 and 28.
    for (int k = 0; k < legSlots.size(); ++k) {
        const auto& [athlete, round, position] = legSlots.at(k);
        f.append({4 + 13 * k, QStringLiteral("%1").arg(athlete, 5)});
        f.append({14 + 13 * k, round});
        f.append({15 + 13 * k, position});
    }
    return line12(QStringLiteral("F3"), f);
}

class OnlineEntriesImportTest : public test::ImportTest {
protected:
    // The header carries no check value and gives type 12. The meet line names another meet and an
    // old date, and the imports still run into the open meet.
    QStringList lines(const QStringList& body) const
    {
        return QStringList{QStringLiteral("A112Entries From the online service"),
                           signedLine(test::b1(QStringLiteral("Another Meet"), QDate(2020, 1, 1)))}
               + body;
    }

    // Starts a fresh clock for each run, so no elapsed time carries over from an earlier download.
    EntriesImportResult download(const QStringList& body, bool divisionMatch = false)
    {
        OnlineImportClock clock;
        clock.started.start();
        return ImportOnlineEntries(lines(body), divisionMatch, session, clock);
    }

    // The same lines as a type-12 file, with the options a download is imported with.
    EntriesImportResult asFile(const QStringList& body, bool divisionMatch = false)
    {
        // Options are the download's own with just OnlineDownload turned off, so differences
        // between the two imports come from that switch and not from other settings.
        ImportInputs in;
        for (const QString& line : lines(body))
            in.lines.append(PadInterchangeLine(line));
        in.fileType = filetype::OnlineEntries;
        in.options = OnlineImportOptions(divisionMatch);
        in.options.OnlineDownload = false;
        return ImportInterchangeEntries(in, session);
    }

    // Values given by the test replace the defaults of event 30, relay, 400, because insert()
    // overwrites a key that is already there.
    qint64 relayEvent(const QVariantMap& values)
    {
        QVariantMap row{{"Event_no", 30}, {"Ind_rel", "R"}, {"Event_dist", 400.0}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        return addEvent(row);
    }

    // One sum over the five tables an import adds to. Compared before and after, it shows that a
    // repeated download added nothing or that a refused one left nothing behind.
    int meetRows()
    {
        return count("team") + count("athlete") + count("entry") + count("relay") + count("relaynames");
    }
};

} // namespace

TEST_F(OnlineEntriesImportTest, ADownloadOfEveryRecordCodeAndItsReimport)
{
    // With automatic numbering the first athlete is expected to get competitor number 1 instead of
    // the 999 in the line.
    setMeet({{"autoinc_compno", true}});
    const qint64 hundred = addEvent({{"Event_no", 1}});
    // Two rounds, so that the E2 line of this entry is seen to go to the preliminary fields and
    // not to the final ones.
    const qint64 hurdles = addEvent({{"Event_no", 2}, {"Event_dist", 110.0}, {"Event_stroke", "B"}, {"Event_rounds", 2}});
    const qint64 relay = relayEvent({});
    // The C2 to C6 lines complete the team above them, D2 to D9 the athlete, E2 and E4 the entry
    // and F2 to F4 the relay. Roe must precede the F3 line, which refers to number 12.
    const QStringList body{
        c1("CEN", "Central", {{32, "Coach Carter"}, {57, "Assistant Ann"}, {82, "Central HS"}, {94, "SE"}, {96, "CENTRL"},
                              {111, "Y"}}),
        line12("C2", {{3, "1 School Road"}, {53, "Springfield"}, {73, "IL"}, {75, "62701"}, {100, "USA"}, {103, " 7"},
                      {106, " 3"}}),
        line12("C3", {{3, "555-0100"}, {69, "coach@central.example"}}),
        line12("C4", {{3, "custom three"}}),
        line12("C5", {{33, "custom seven"}}),
        line12("C6", {{3, "custom nine"}, {63, "Apt 4"}}),
        d1("M", 11, "Doe", "John", "03/04-10", "16"),
        line12("D2", {{3, "2 Home Street"}, {53, "62702"}}),
        line12("D3", {{3, "USA"}}),
        line12("D6", {{3, "Sangamon"}}),
        line12("D7", {{73, "Flat1"}}),
        line12("D9", {{43, "john@home.example"}}),
        e1(E1()),
        heatLane("E2", 2, 5),
        line12("E4", {{3, "Bring spikes"}}),
        e1([](E1& e) {
            e.distance = "   110";
            e.kind = "B";
            e.mark = "   15.20";
        }),
        heatLane("E2", 1, 3),
        d1("M", 12, "Roe", "Rick"),
        F1().text(),
        heatLane("F2", 1, 4),
        f3({{11, "F", "1"}, {12, "F", "2"}}),
        line12("F4", {{3, "Anchor fast"}}),
    };
    const EntriesImportResult r = download(body);
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions) << r.exceptions.text(1, 2).toStdString();
    EXPECT_EQ(r.counts.teams, 1);
    EXPECT_EQ(r.counts.athletes, 2);
    EXPECT_EQ(r.counts.entries, 2);
    EXPECT_EQ(r.counts.relays, 1);
    EXPECT_EQ(r.counts.relayNames, 2);

    const db::Row team = first("SELECT * FROM team WHERE team_abbr = 'CEN'");
    EXPECT_EQ(team.text("Team_name"), "Central");
    EXPECT_EQ(team.text("Team_head"), "Coach Carter");
    EXPECT_EQ(team.text("Team_asst"), "Assistant Ann");
    EXPECT_EQ(team.text("Team_short"), "Central HS");
    EXPECT_EQ(team.text("Team_altabbr"), "CENTRL");
    // A download's team line fills nothing else.
    EXPECT_TRUE(team.text("Team_lsc").isEmpty());
    EXPECT_TRUE(team.text("Team_stat").isEmpty());
    EXPECT_EQ(team.text("Team_city"), "Springfield");
    EXPECT_EQ(team.text("Team_state"), "IL");
    EXPECT_EQ(team.text("Team_cntry"), "USA");
    EXPECT_EQ(team.toInt("Team_region"), 7);
    EXPECT_EQ(team.toInt("Team_div"), 3);
    EXPECT_EQ(team.text("Team_daytele"), "555-0100");
    EXPECT_EQ(team.text("Team_email"), "coach@central.example");
    EXPECT_EQ(team.text("Team_c3"), "custom three");
    EXPECT_EQ(team.text("Team_c7"), "custom seven");
    EXPECT_EQ(team.text("Team_c9"), "custom nine");
    // The second address line, from the C6 record, shares one field with the first: the first is
    // filled to 25 characters and the second follows at position 26.
    EXPECT_EQ(team.text("Team_addr1"), QStringLiteral("1 School Road").leftJustified(25) + "Apt 4");

    const db::Row john = first("SELECT * FROM athlete WHERE last_name = 'Doe'");
    // "03/04-10" is read month first, and the dash puts the two-digit year in the 2000s.
    EXPECT_EQ(john.date("Birth_date"), QDate(2010, 3, 4));
    EXPECT_EQ(john.toInt("Ath_age"), 16);
    EXPECT_EQ(john.toLong("Team_no"), team.toLong("Team_no"));
    EXPECT_EQ(john.toLong("Comp_no"), 1); // the file's 999 is not kept
    EXPECT_EQ(john.text("Home_addr1"), QStringLiteral("2 Home Street").leftJustified(25) + "Flat1");
    EXPECT_EQ(john.text("Home_zip"), "62702");
    EXPECT_EQ(john.text("Citizen_of"), "USA");
    EXPECT_EQ(john.text("Home_prov"), "Sangamon");
    EXPECT_EQ(john.text("Home_email"), "john@home.example");

    const db::Row sprint = first("SELECT * FROM entry WHERE event_ptr = ?", {hundred});
    EXPECT_EQ(sprint.toLong("Ath_no"), john.toLong("Ath_no"));
    EXPECT_FLOAT_EQ(sprint.value("ActualSeed_time").toFloat(), 11.5f);
    EXPECT_EQ(sprint.toInt("Fin_heat"), 2);
    EXPECT_EQ(sprint.toInt("Fin_lane"), 5);
    // The note is stored at its full 60 columns, trailing blanks included.
    EXPECT_EQ(sprint.text("entry_note"), QStringLiteral("Bring spikes").leftJustified(60));
    // Two rounds: the first round's heat and lane.
    const db::Row hurdle = first("SELECT * FROM entry WHERE event_ptr = ?", {hurdles});
    EXPECT_EQ(hurdle.toInt("Pre_heat"), 1);
    EXPECT_EQ(hurdle.toInt("Pre_lane"), 3);
    EXPECT_EQ(hurdle.toInt("Fin_heat"), 0);

    const db::Row rel = first("SELECT * FROM relay WHERE event_ptr = ?", {relay});
    EXPECT_EQ(rel.text("Team_ltr"), "A");
    EXPECT_EQ(rel.text("Rel_sex"), "M");
    EXPECT_EQ(rel.toInt("Fin_heat"), 1);
    EXPECT_EQ(rel.toInt("Fin_lane"), 4);
    EXPECT_EQ(rel.text("entry_note"), QStringLiteral("Anchor fast").leftJustified(60));
    // A one-round relay keeps its legs under F. The first slot names file number 11, which has to
    // lead to Doe's number in the meet.
    EXPECT_EQ(count("relaynames", "relay_no = ? AND event_round = 'F'", {rel.toLong("Relay_no")}), 2);
    EXPECT_EQ(count("relaynames", "pos_no = 1 AND ath_no = ?", {john.toLong("Ath_no")}), 1);

    // The same download again finds every row; the counts count them again.
    const int rows = meetRows();
    const EntriesImportResult again = download(body);
    EXPECT_EQ(meetRows(), rows);
    EXPECT_FALSE(again.hadExceptions);
    EXPECT_EQ(again.counts.entries, 2);
    EXPECT_EQ(again.counts.relays, 1);
    EXPECT_EQ(again.counts.relayNames, 2);
    // An athlete who is found again keeps the number given the first time, although automatic
    // numbering is still on.
    EXPECT_EQ(first("SELECT comp_no FROM athlete WHERE last_name = 'Doe'").toLong("Comp_no"), 1);
}

TEST_F(OnlineEntriesImportTest, OnlyAHeaderCountsNothing)
{
    OnlineImportClock clock;
    // Nothing but a header and an empty last piece, with a clock that was not started: the import
    // still reports that it ran, with every count at 0.
    const EntriesImportResult r = ImportOnlineEntries({QStringLiteral("A112Entries"), QString()}, false, session, clock);
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    EXPECT_EQ(r.counts.teams + r.counts.athletes + r.counts.entries + r.counts.relays + r.counts.relayNames
                  + r.counts.exceptions,
              0);
}

TEST_F(OnlineEntriesImportTest, IndividualEventMatching)
{
    const qint64 men100 = addEvent({{"Event_no", 1}});
    const qint64 women100 = addEvent({{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "F"}});
    // Two age groups at one distance, so the choice between them has to come from the athlete's
    // age or, where that is 0, from the ages on the line.
    const qint64 boys9to14 = addEvent({{"Event_no", 3}, {"Event_dist", 200.0}, {"Low_age", 9}, {"High_Age", 14}});
    const qint64 boys15to16 = addEvent({{"Event_no", 4}, {"Event_dist", 200.0}, {"Low_age", 15}, {"High_Age", 16}});
    const qint64 jumpE = addEvent({{"Event_no", 5}, {"Event_stroke", "E"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
    const qint64 mixed = addEvent({{"Event_no", 6}, {"Event_gender", "X"}, {"Event_sex", "X"}, {"Event_dist", 1500.0}});
    // Added before event 7 although its upper age is higher. If insertion order decided, a
    // 15-year-old would land here; the case below expects the group up to 16 instead.
    addEvent({{"Event_no", 8}, {"Event_dist", 800.0}, {"Low_age", 15}, {"High_Age", 18}});
    const qint64 men800to16 = addEvent({{"Event_no", 7}, {"Event_dist", 800.0}, {"Low_age", 13}, {"High_Age", 16}});
    // The ages 12 to 13 differ from the 11 to 14 on the matching line, so the event can be found
    // only through the athlete's age of 13.
    const qint64 women3000 = addEvent({{"Event_no", 9}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Event_dist", 3000.0},
                                       {"Low_age", 12}, {"High_Age", 13}});
    // Fits the control-character line below in distance, ages and the athlete's sex, so a refusal
    // there can rest only on the sex code.
    const qint64 women5000 = addEvent({{"Event_no", 10}, {"Event_gender", "F"}, {"Event_sex", "F"},
                                       {"Event_dist", 5000.0}, {"Low_age", 0}, {"High_Age", 109}});

    // A case with event 0 expects one listed exception with the given reason; any other expects
    // one entry in that event and no exception.
    struct Case {
        const char* name;
        QString sex; // the athlete's
        QString age; // the athlete's, as the D1 line gives it
        std::function<void(E1&)> line;
        qint64 event; // 0: listed
        QString reason;
    };
    const auto same = [](E1&) {};
    const QList<Case> cases = {
        {"high age 99 is 109", "M", "  ", same, men100, {}},
        {"high age 00 is 109", "M", "  ", [](E1& e) { e.highAge = "00"; }, men100, {}},
        {"B matches men", "M", "  ", [](E1& e) { e.gender = "B"; }, men100, {}},
        {"W matches women", "F", "  ", [](E1& e) { e.gender = "W"; }, women100, {}},
        {"G matches women", "F", "  ", [](E1& e) { e.gender = "G"; }, women100, {}},
        {"kind F as E", "M", "  ", [](E1& e) { e.kind = "F"; e.distance = "     0"; e.trkField = "F"; }, jumpE, {}},
        {"kind G as E", "M", "  ", [](E1& e) { e.kind = "G"; e.distance = "     0"; e.trkField = "F"; }, jumpE, {}},
        {"X line, athlete's sex, same ages (pass 4)", "F", "  ", [](E1& e) { e.gender = "X"; }, women100, {}},
        {"X line, athlete's sex and age (pass 5)", "F", "13",
         [](E1& e) { e.gender = "X"; e.distance = "  3000"; e.lowAge = "11"; e.highAge = "14"; }, women3000, {}},
        {"X event takes either sex", "F", "  ", [](E1& e) { e.gender = "X"; e.distance = "  1500"; }, mixed, {}},
        {"age group by the athlete's age (pass 6)", "M", "15",
         [](E1& e) { e.distance = "   200"; e.lowAge = "15"; e.highAge = "18"; }, boys15to16, {}},
        {"age 0: the group that holds the line's (pass 7)", "M", "  ",
         [](E1& e) { e.distance = "   200"; e.lowAge = "11"; e.highAge = "12"; }, boys9to14, {}},
        {"two fit: the first in table order, the lower upper age", "M", "15",
         [](E1& e) { e.distance = "   800"; e.lowAge = "15"; e.highAge = "19"; }, men800to16, {}},
        {"F line of a man", "M", "  ", [](E1& e) { e.gender = "F"; }, 0, "Athlete sex does not match event sex"},
        {"no such distance", "M", "  ", [](E1& e) { e.distance = "   300"; }, 0,
         "Event sex/dist/evt-type/age match not found"},
        {"a sex code outside the table's", "M", "15", [](E1& e) { e.gender = "Q"; }, 0,
         "Event sex/dist/evt-type/age match not found"},
        {"a control character in the sex code", "F", "  ", [](E1& e) { e.gender = "\x01"; e.distance = "  5000"; }, 0,
         "Event sex/dist/evt-type/age match not found"},
    };
    Q_UNUSED(women5000);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the entries of the case before, so the count belongs to this case alone. Events
        // and athletes stay.
        meet().execute("DELETE FROM entry");
        ++n;
        // The name changes from Doe1 to Doe2 and so on, so a new athlete is added each time and
        // the case's sex and age apply, not those of one already stored.
        const EntriesImportResult r =
            download({c1("CEN", "Central"), d1(c.sex, n, QStringLiteral("Doe%1").arg(n), "Pat", "        ", c.age),
                      e1(c.line)});
        ASSERT_TRUE(r.ran);
        if (c.event != 0) {
            EXPECT_EQ(r.counts.exceptions, 0) << r.exceptions.text(1, 2).toStdString();
            EXPECT_EQ(count("entry", "event_ptr = ?", {c.event}), 1);
        } else {
            EXPECT_EQ(count("entry"), 0);
            ASSERT_EQ(r.counts.exceptions, 1);
            // Row 1 is the first exception. Column 2 holds the reason, column 0 the name and
            // column 1 the event.
            EXPECT_EQ(r.exceptions.text(1, 2), c.reason);
        }
    }
}

TEST_F(OnlineEntriesImportTest, DivisionsOfAMeetByEventRefuseAnEntryWhereARelayGoesOn)
{
    setMeet({{"Meet_meettype", 2}});
    const qint64 open100 = addEvent({{"Event_no", 1}, {"Div_no", 1}});
    const qint64 open400 = relayEvent({{"Div_no", 1}});
    // The event number is blanked, which leaves the entry's event to be found by its other fields.
    // The relay line asks for division 2 while the only relay event is in division 1.
    const QStringList body{c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1([](E1& e) { e.eventNo = "   "; }),
                           [] {
                               F1 f;
                               f.division = " 2";
                               return f.text();
                           }()};
    // Division 0 of the E1 line (columns 68-69 blank) is none of the meet's: with the service's
    // division flag the entry is listed, the relay found without its division.
    const EntriesImportResult strict = download(body, true);
    // One exception for two lines: the entry is refused for its division and the relay goes
    // through in spite of its own.
    ASSERT_EQ(strict.counts.exceptions, 1);
    EXPECT_EQ(strict.exceptions.text(1, 2), "Event div/sex/dist/evt-type/age match not found");
    EXPECT_EQ(count("entry"), 0);
    EXPECT_EQ(count("relay", "event_ptr = ?", {open400}), 1);
    // Without the flag the entry is found by sex, distance, kind and ages.
    const EntriesImportResult loose = download(body, false);
    // The strict run stored no entry, so the one counted here comes from this run.
    EXPECT_EQ(loose.counts.exceptions, 0);
    EXPECT_EQ(count("entry", "event_ptr = ?", {open100}), 1);
}

TEST_F(OnlineEntriesImportTest, RelayEventMatching)
{
    const qint64 women4x100 = relayEvent({{"Event_no", 31}, {"Event_gender", "F"}, {"Event_sex", "F"},
                                          {"Event_dist", 400.0}, {"Low_age", 11}, {"High_Age", 14}});
    const qint64 mixedMulti = relayEvent({{"Event_no", 32}, {"Event_gender", "X"}, {"Event_sex", "X"},
                                          {"Event_dist", 1600.0}, {"Multi_age", true}});
    // sex is what the relay row stores, which is not the event's own sex when that is mixed.
    struct Case {
        const char* name;
        std::function<void(F1&)> line;
        qint64 event;
        QString sex; // stored
    };
    // The W line gives ages 12 to 13, which lie inside the event's 11 to 14. On the mixed event, M
    // and B lines are both stored as M, not as the event's X.
    const QList<Case> cases = {
        {"W inside a women's age group (pass 4)", [](F1& f) { f.gender = "W"; f.lowAge = "12"; f.highAge = "13"; },
         women4x100, "F"},
        {"G as F", [](F1& f) { f.gender = "G"; f.lowAge = "11"; f.highAge = "14"; }, women4x100, "F"},
        {"M on a mixed event of several age groups", [](F1& f) { f.distance = "  1600"; }, mixedMulti, "M"},
        {"B on the same", [](F1& f) { f.gender = "B"; f.distance = "  1600"; }, mixedMulti, "M"},
        {"nothing like it", [](F1& f) { f.distance = "   800"; }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Relays are cleared between cases, so the count and the unfiltered query for rel_sex see
        // this case's relay only.
        meet().execute("DELETE FROM relay");
        F1 f;
        c.line(f);
        const EntriesImportResult r = download({c1("CEN", "Central"), f.text()});
        if (c.event != 0) {
            EXPECT_EQ(r.counts.exceptions, 0) << r.exceptions.text(1, 2).toStdString();
            ASSERT_EQ(count("relay", "event_ptr = ?", {c.event}), 1);
            EXPECT_EQ(first("SELECT rel_sex FROM relay").text("Rel_sex"), c.sex);
        } else {
            EXPECT_EQ(count("relay"), 0);
            ASSERT_EQ(r.counts.exceptions, 1);
            // A refused relay is listed under its team name and letter, where an entry has the
            // athlete's name.
            EXPECT_EQ(r.exceptions.text(1, 0), "Central A");
            EXPECT_EQ(r.exceptions.text(1, 2), "Event sex/dist/evt-type/age match not found");
        }
    }
}

TEST_F(OnlineEntriesImportTest, TheFileImportDiffersOnlyWhereADownloadIsTakenItsOwnWay)
{
    relayEvent({{"Event_gender", "F"}, {"Event_sex", "F"}, {"Low_age", 11}, {"High_Age", 14}});
    // Seeded in yards, which lets the wording of the later exception show whether the measure of a
    // found event was carried on.
    addEvent({{"Event_no", 1}, {"Seed_Meas", "E"}});
    F1 women;
    women.gender = "W";
    women.lowAge = "12";
    women.highAge = "13";
    // The entry that finds the 100 m stands before the one for 300, so an event has already been
    // found when the second is refused.
    const QStringList body{c1("CEN", "Central", {{94, "SE"}, {111, "Y"}}), women.text(), d1("M", 1, "Doe", "John"),
                           e1(E1()), e1([](E1& e) { e.distance = "   300"; })};

    const EntriesImportResult file = asFile(body);
    const db::Row fileTeam = first("SELECT * FROM team WHERE team_abbr = 'CEN'");
    EXPECT_EQ(fileTeam.text("Team_lsc"), "SE");
    EXPECT_EQ(fileTeam.text("Team_stat"), "Y");
    // The file's relay step compares the sex as written: W finds no women's event.
    EXPECT_EQ(count("relay"), 0);
    // The relay comes first in the list and the 300 entry second, which is why row 2 is looked at.
    ASSERT_EQ(file.counts.exceptions, 2);
    EXPECT_EQ(file.exceptions.text(2, 1), "Men 300 Meter Dash 11.50");

    // The imported rows are removed, dependent ones first, so the download starts from the same
    // meet as the file did. The events stay.
    meet().execute("DELETE FROM relay");
    meet().execute("DELETE FROM entry");
    meet().execute("DELETE FROM athlete");
    meet().execute("DELETE FROM team WHERE team_abbr = 'CEN'");
    const EntriesImportResult online = download(body);
    const db::Row team = first("SELECT * FROM team WHERE team_abbr = 'CEN'");
    EXPECT_TRUE(team.text("Team_lsc").isEmpty());
    EXPECT_TRUE(team.text("Team_stat").isEmpty());
    EXPECT_EQ(count("relay"), 1);
    ASSERT_EQ(online.counts.exceptions, 1);
    // Named in the measure of the last event found: yards.
    EXPECT_EQ(online.exceptions.text(1, 1), "Men 300 Yard Dash 11.50");
    // The entries table was emptied in between, so its rows are the download's own and must number
    // as many as the file import counted.
    EXPECT_EQ(count("entry"), file.counts.entries);
}

TEST_F(OnlineEntriesImportTest, EntryHeatAndLaneFromTheLineThatFollows)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    // Roe holds heat 1, lane 4 of the 100 m, the place that the last case asks for.
    const qint64 other = test::addMeetRow(meet(), "Athlete", {{"Last_name", "Roe"}, {"First_name", "Rick"}});
    test::addMeetRow(meet(), "Entry", {{"Event_ptr", hundred}, {"Ath_no", other}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    const QString head = c1("CEN", "Central");
    const QString john = d1("M", 1, "Doe", "John");
    // Reads the place of the entry that is not Roe's. It works because no other athlete is entered
    // in the event.
    const auto place = [this, hundred] {
        const db::Row e = first("SELECT fin_heat, fin_lane FROM entry WHERE event_ptr = ? AND ath_no <> ?",
                                {hundred, first("SELECT ath_no FROM athlete WHERE last_name = 'Roe'").toLong("Ath_no")});
        return qMakePair(e.toInt("Fin_heat"), e.toInt("Fin_lane"));
    };

    struct Case {
        const char* name;
        QStringList after; // the lines after the E1 line
        QPair<int, int> place;
        QString reason;
    };
    const QString note = line12("E4", {{3, "x"}});
    // The cases run in order on one and the same entry, so the order is part of the test. The
    // third puts it in heat 2, lane 2, and the later ones, which must change nothing, expect to
    // find it still there. Only the line directly after the E1 line can give a place.
    const QList<Case> cases = {
        {"E2 next", {heatLane("E2", 3, 6)}, {3, 6}, {}},
        {"its round letter plays no part", {heatLane("E2", 3, 7, "P")}, {3, 7}, {}},
        {"F2 after an E1 counts as well", {heatLane("F2", 2, 2)}, {2, 2}, {}},
        {"E4 first, then E2", {note, heatLane("E2", 5, 5)}, {2, 2}, {}},
        {"lane 0 writes nothing", {heatLane("E2", 5, 0)}, {2, 2}, {}},
        {"the last line", {}, {2, 2}, {}},
        {"another athlete's place", {heatLane("E2", 1, 4)}, {2, 2}, "Entered, but H1/L4 already occupied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EntriesImportResult r = download(QStringList{head, john, e1(E1())} + c.after);
        EXPECT_EQ(place(), c.place);
        // The entry counts as imported even when its place is refused; the exception concerns the
        // heat and lane only.
        EXPECT_EQ(r.counts.entries, 1);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(r.counts.exceptions, 0);
        } else {
            ASSERT_EQ(r.counts.exceptions, 1);
            EXPECT_EQ(r.exceptions.text(1, 0), "Doe, John");
            EXPECT_EQ(r.exceptions.text(1, 1), "Men 100 Meter Dash");
            EXPECT_EQ(r.exceptions.text(1, 2), c.reason);
        }
    }
    // Seven runs have updated one entry: there are still only Roe's and Doe's.
    EXPECT_EQ(count("entry"), 2);
}

TEST_F(OnlineEntriesImportTest, AnEntryIsOverwrittenAndItsNoteKeepsItsSixty)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    // This run only creates the entry; the flags that the next one has to clear are then set by
    // hand.
    download({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1([](E1& e) {
                  // scratched, alternate, exhibition
                  Q_UNUSED(e);
              })});
    meet().execute("UPDATE entry SET scr_stat = 1, alt_stat = 1, fin_exh = 'X'");
    const QString sixty = QStringLiteral("Note of sixty characters, the whole field, with blanks   ").leftJustified(60);
    // Two lines for the same athlete and event in one download. The second, with 0.00 and no note
    // line, overwrites the mark 10.90 but leaves the note that followed the first. Both are
    // counted, while one row exists.
    const EntriesImportResult r =
        download({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1([](E1& e) { e.mark = "   10.90"; }),
                  line12("E4", {{3, sixty}}), e1([](E1& e) { e.mark = "    0.00"; })});
    EXPECT_EQ(r.counts.entries, 2);
    EXPECT_EQ(count("entry"), 1);
    const db::Row e = first("SELECT * FROM entry WHERE event_ptr = ?", {hundred});
    EXPECT_FALSE(e.value("Scr_stat").toBool());
    EXPECT_FALSE(e.value("Alt_stat").toBool());
    EXPECT_EQ(e.text("Fin_exh").trimmed(), "");
    EXPECT_FLOAT_EQ(e.value("ActualSeed_time").toFloat(), 0.0f); // a mark of 0 is taken
    EXPECT_EQ(e.text("entry_note"), sixty);
    EXPECT_EQ(e.text("entry_note").size(), 60);

    // A note after a line whose event was not found does nothing.
    download({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1([](E1& e) { e.distance = "   300"; }),
              line12("E4", {{3, "other"}})});
    EXPECT_EQ(first("SELECT entry_note FROM entry").text("entry_note"), sixty);
}

TEST_F(OnlineEntriesImportTest, MarksWithPointOrComma)
{
    addEvent({{"Event_no", 1}});
    // Four combinations: either mark in the text on a system that uses either mark. Each has to
    // give 11.37, so the text does not depend on the computer's setting.
    for (const bool point : {true, false}) {
        for (const QString& written : {QStringLiteral("   11.37"), QStringLiteral("   11,37")}) {
            SCOPED_TRACE((point ? "point " : "comma ") + written.toStdString());
            // The entry is removed each time, so the mark read back cannot be one left by the
            // combination before.
            meet().execute("DELETE FROM entry");
            common::SystemFormats formats;
            formats.decimalPoint = point;
            session.services().setFormats(formats);
            download({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1([&written](E1& e) { e.mark = written; })});
            EXPECT_FLOAT_EQ(first("SELECT actualseed_time FROM entry").value("ActualSeed_time").toFloat(), 11.37f);
        }
    }
}

TEST_F(OnlineEntriesImportTest, TeamLines)
{
    // Has a region and a coach but no division, assistant or short name, so kept and filled fields
    // can be told apart.
    test::addMeetRow(meet(), "Team", {{"Team_abbr", "CENT"}, {"Team_name", "Central High"}, {"Team_region", 3},
                                      {"Team_head", "Stored Coach"}});
    // Same name in other case and blanks: that team, only its blank fields filled.
    download({c1("cent", "  central high", {{32, "New Coach"}, {57, "New Assistant"}, {82, "CHS"}}),
              line12("C2", {{103, " 7"}, {106, " 5"}})});
    EXPECT_TRUE(prompt().texts().isEmpty());
    db::Row team = first("SELECT * FROM team WHERE team_abbr = 'CENT'");
    EXPECT_EQ(team.text("Team_name"), "Central High");
    EXPECT_EQ(team.text("Team_head"), "Stored Coach");
    EXPECT_EQ(team.text("Team_asst"), "New Assistant");
    EXPECT_EQ(team.text("Team_short"), "CHS");
    // The line gives no alternate abbreviation, so the team's own is used, in capitals although
    // the line has "cent".
    EXPECT_EQ(team.text("Team_altabbr"), "CENT");
    EXPECT_EQ(team.toInt("Team_region"), 3);
    EXPECT_EQ(team.toInt("Team_div"), 5);

    // Another name: the nine-line question; No makes a team of the changed abbreviation.
    prompt().queueAnswer(ui::Answer::No);
    // The C3 and D1 lines follow the team in question, so they show where the answer leads:
    // telephone number and athlete both go to the new team.
    const EntriesImportResult r = download({c1("CENT", "Centreville"), line12("C3", {{3, "555-0199"}}),
                                            d1("M", 1, "Doe", "John")});
    ASSERT_EQ(prompt().texts().size(), 1);
    // The proposed abbreviation puts $ in the fourth place: CENT becomes CEN$. Lines are separated
    // by carriage returns alone.
    EXPECT_EQ(prompt().texts().first(),
              "Warning:  Team Abbreviation matches, but Team Name does not !\r\r"
              "The Team Abbreviation in the import file is CENT with a team name of Centreville.\r"
              "The database already has a Team Abbreviation of CENT, but the team name is Central High.\r\r"
              "Yes = Use the team already in the database.\r"
              "No = Create a new team with the abbreviation of CEN$.\r\r"
              "Note: After import, if a new team was created, you can change the team abbreviation.");
    EXPECT_EQ(r.counts.teams, 1);
    const db::Row added = first("SELECT * FROM team WHERE team_abbr = 'CEN$'");
    EXPECT_EQ(added.text("Team_name"), "Centreville");
    EXPECT_EQ(added.text("Team_altabbr"), "CENT"); // the line's abbreviation, its own being blank
    EXPECT_EQ(added.text("Team_daytele"), "555-0199");
    EXPECT_EQ(first("SELECT team_no FROM athlete").toLong("Team_no"), added.toLong("Team_no"));

    // Yes: the stored team.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    download({c1("CENT", "Centreville"), d1("M", 2, "Roe", "Rick")});
    EXPECT_EQ(first("SELECT team_no FROM athlete WHERE last_name = 'Roe'").toLong("Team_no"),
              first("SELECT team_no FROM team WHERE team_abbr = 'CENT'").toLong("Team_no"));

    // Short abbreviations, an apostrophe, and every marked candidate taken.
    struct Candidate {
        QString abbr, proposed;
    };
    // An abbreviation of fewer than four characters keeps its letters and gets the $ appended, as
    // AB becomes AB$. An apostrophe is treated like any other character.
    for (const Candidate& c : {Candidate{"AB", "AB$"}, Candidate{"O'K", "O'K$"}}) {
        test::addMeetRow(meet(), "Team", {{"Team_abbr", c.abbr}, {"Team_name", "Stored"}});
        prompt().queueAnswer(ui::Answer::No);
        download({c1(c.abbr, "Other Name")});
        EXPECT_EQ(count("team", "team_abbr = ? AND team_name = 'Other Name'", {c.proposed}), 1) << c.abbr.toStdString();
    }
    // CEN$ exists from the question above, so with these six every CEN abbreviation ending in one
    // of the marks is in use.
    for (const QChar mark : QStringLiteral("#@!%&*"))
        test::addMeetRow(meet(), "Team", {{"Team_abbr", QStringLiteral("CEN") + mark}, {"Team_name", "x"}});
    prompt().queueAnswer(ui::Answer::No);
    // Counted after the six were added, so the rise by one is the team the download makes. Its
    // abbreviation is left open here.
    const int teams = count("team");
    download({c1("CENT", "Yet Another")});
    EXPECT_EQ(count("team"), teams + 1);
    EXPECT_EQ(count("team", "team_name = 'Yet Another'"), 1);
    EXPECT_EQ(count("team", "team_name = 'x'"), 6); // no team that was there took it

    // Team lines before any team line of the download belong to nobody.
    const int before = count("team", "team_email IS NOT NULL");
    // Teams already in the meet are not picked up from earlier runs: the C3 line stands alone in
    // this download and changes none of them.
    download({line12("C3", {{69, "nobody@example.org"}})});
    EXPECT_EQ(count("team", "team_email IS NOT NULL"), before);
}

TEST_F(OnlineEntriesImportTest, AthleteLines)
{
    // Ages are worked out for this date, which the cases below place just before a birthday.
    setMeet({{"autoinc_compno", true}, {"Calc_date", QDate(2026, 5, 1)}});
    const qint64 cen = test::addMeetRow(meet(), "Team", {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
    // 250 is the highest number in use, so the first athlete added gets 251.
    test::addMeetRow(meet(), "Athlete", {{"Last_name", "Doe"}, {"First_name", "John"}, {"Team_no", cen}, {"Ath_age", 17},
                                         {"Comp_no", 250}, {"Reg_no", "OLD"}});
    test::addMeetRow(meet(), "Athlete", {{"Last_name", "Low"}, {"First_name", "Lia"}, {"Initial", "q"}, {"Team_no", cen},
                                         {"Comp_no", 0}});

    struct Case {
        const char* name;
        QString line;
        QString last;
        int age;
        QDate birth;
        bool added;
    };
    // Ages of 99 and 0 are replaced by one worked out from the birth date, if there is one. Born
    // on 06/15/2010 or 05/02/2010, an athlete is still 15 on 1 May 2026. Any other age stands as
    // written: 20 is kept beside a birth year of 1905, which the slash in place of the dash gives.
    const QList<Case> cases = {
        {"found by names in other case and blanks", d1("M", 1, "DOE", " john", "01/01 10", "12"), "Doe", 17, {}, false},
        {"age 99 and a birth date", d1("F", 2, "Ames", "Ann", "06/15-10", "99"), "Ames", 15, QDate(2010, 6, 15), true},
        {"age 99 without one", d1("F", 3, "Bell", "Bea", "        ", "99"), "Bell", 99, {}, true},
        {"age 0 and a birth date", d1("F", 4, "Cole", "Cat", "05/02-10", " 0"), "Cole", 15, QDate(2010, 5, 2), true},
        {"age 0 without one", d1("F", 5, "Dunn", "Dee", "        ", "  "), "Dunn", 0, {}, true},
        {"year 05 without the dash", d1("M", 6, "Edge", "Eli", "02/03/05", "20"), "Edge", 20, QDate(1905, 2, 3), true},
        {"a lower-case initial stored is another athlete", d1("F", 7, "Low", "Lia", "        ", "  ", "q"), "Low", 0, {},
         true},
    };
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int athletes = count("athlete");
        const EntriesImportResult r = download({c1("CEN", "Central"), c.line});
        // An athlete who was found counts just like one who was added.
        EXPECT_EQ(r.counts.athletes, 1);
        EXPECT_EQ(count("athlete"), athletes + (c.added ? 1 : 0));
        // The newest row of that name is taken, because two athletes called Low exist after the
        // last case.
        const db::Row a = first("SELECT * FROM athlete WHERE last_name = ? ORDER BY ath_no DESC", {c.last});
        EXPECT_EQ(a.toInt("Ath_age"), c.age);
        EXPECT_EQ(a.date("Birth_date"), c.birth);
        if (c.added) {
            // The counter moves only for added athletes, so the numbers run on without a gap past
            // the one who was found.
            EXPECT_EQ(a.toLong("Comp_no"), 251 + added++); // after the highest, in download order
        }
    }
    // The athlete found keeps birth date, age, number and, the line giving none, the
    // registration number.
    const db::Row john = first("SELECT * FROM athlete WHERE last_name = 'Doe'");
    EXPECT_FALSE(john.date("Birth_date").isValid());
    EXPECT_EQ(john.toLong("Comp_no"), 250);
    EXPECT_EQ(john.text("Reg_no"), "OLD");
    // The same names on another team: another athlete.
    download({c1("NOR", "North"), d1("M", 1, "Doe", "John")});
    EXPECT_EQ(count("athlete", "last_name = 'Doe'"), 2);
}

TEST_F(OnlineEntriesImportTest, ABirthDateOrMarkThatIsNoNumberRefusesTheDownload)
{
    addEvent({{"Event_no", 1}});
    // Switched on beforehand, so the check after the refusal can tell whether the setting was put
    // back.
    setMeet({{"check_times", true}});
    struct Case {
        const char* name;
        QString line;
        QString error;
    };
    const QList<Case> cases = {
        {"month of a digit and a letter", d1("M", 2, "Roe", "Rick", "1A/04-10", "15"),
         "line 6, record D1, columns 54-58: \"1A/04\" is not a month and day"},
        {"day of a digit and a letter", d1("M", 2, "Roe", "Rick", "10/4x-10", "15"),
         "line 6, record D1, columns 54-58: \"10/4x\" is not a month and day"},
        {"seed mark", e1([](E1& e) { e.mark = "  11.x0 "; }), "columns 45-52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = meetRows();
        try {
            download({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1(E1()), c.line});
            ADD_FAILURE() << "not refused";
        } catch (const errors::Error& e) {
            EXPECT_TRUE(e.text().contains(c.error)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains("line 6")) << e.text().toStdString();
        }
        // The count is back where it was, so the rows of the good lines were undone with the rest.
        EXPECT_EQ(meetRows(), rows);
        EXPECT_TRUE(session.MeetSettings().check_times);
    }
}

TEST_F(OnlineEntriesImportTest, RelaysAndTheirLegs)
{
    const qint64 oneRound = relayEvent({{"Event_no", 30}});
    // Two rounds, so its heat, lane and legs are expected under P although its lines say F.
    const qint64 twoRounds = relayEvent({{"Event_no", 31}, {"Event_dist", 1600.0}, {"Event_rounds", 2}});
    F1 mile;
    mile.distance = "  1600";
    F1 unmatched;
    unmatched.distance = "   800";
    // The F3 lines cover the awkward slots: an empty fifth one, a position used twice, a blank
    // one, a 9 and an unknown number 77. The last F3 and F4 follow a relay that finds no event and
    // must not fall to the relay before it.
    const QStringList body{
        c1("CEN", "CENTRAL HIGH"),
        d1("M", 1, "Aa", "Al"),
        d1("M", 2, "Bb", "Bo"),
        d1("M", 3, "Cc", "Cy"),
        d1("M", 4, "Dd", "Di"),
        d1("M", 1, "Ee", "Ed"), // a number given twice: the first athlete keeps it
        F1().text(),
        f3({{1, "P", "1"}, {2, "P", "2"}, {3, "P", "3"}, {4, "P", "4"}, {0, " ", "5"}}),
        mile.text(),
        heatLane("F2", 2, 6),
        f3({{1, "F", "1"}, {2, "F", "1"}, {3, "F", " "}, {4, "F", "9"}, {77, "F", "2"}}),
        unmatched.text(),
        f3({{4, "F", "4"}}),
        line12("F4", {{3, "not for any relay"}}),
    };
    const EntriesImportResult r = download(body);
    ASSERT_EQ(r.counts.exceptions, 1);
    // The team line is all in capitals, yet the exception list shows the name as Central High.
    EXPECT_EQ(r.exceptions.text(1, 0), "Central High A");
    EXPECT_EQ(r.exceptions.text(1, 1), "Men 4x200 Meter Relay 45.10");
    const qint64 a = first("SELECT relay_no FROM relay WHERE event_ptr = ?", {oneRound}).toLong("Relay_no");
    const qint64 b = first("SELECT relay_no FROM relay WHERE event_ptr = ?", {twoRounds}).toLong("Relay_no");
    // One round: legs in F, whatever the slots say; four filled slots, four legs.
    EXPECT_EQ(count("relaynames", "relay_no = ? AND event_round = 'F'", {a}), 4);
    // Two rounds: P and the first round's heat and lane. Two slots of position 1 write one leg,
    // the later athlete; a blank position, 9, and a number no athlete line carried write none.
    EXPECT_EQ(count("relaynames", "relay_no = ?", {b}), 1);
    EXPECT_EQ(first("SELECT event_round, ath_no FROM relaynames WHERE relay_no = ?", {b}).toLong("Ath_no"),
              first("SELECT ath_no FROM athlete WHERE last_name = 'Bb'").toLong("Ath_no"));
    EXPECT_EQ(first("SELECT event_round FROM relaynames WHERE relay_no = ?", {b}).text("Event_round"), "P");
    const db::Row mileRelay = first("SELECT * FROM relay WHERE relay_no = ?", {b});
    EXPECT_EQ(mileRelay.toInt("Pre_heat"), 2);
    EXPECT_EQ(mileRelay.toInt("Pre_lane"), 6);
    EXPECT_EQ(mileRelay.toInt("Fin_heat"), 0);
    // Ee came with number 1 after Aa already had it, so no slot can lead to this athlete.
    EXPECT_EQ(count("relaynames", "ath_no = ?", {first("SELECT ath_no FROM athlete WHERE last_name = 'Ee'").toLong("Ath_no")}),
              0);
    // The F4 line after the refused relay was not written to the mile relay that was stored before
    // it.
    EXPECT_EQ(count("relay", "COALESCE(entry_note, '') <> ''"), 0);
    // Slots are counted, not rows: four for the first relay and two for the second, whose two
    // slots of position 1 leave a single row. Five rows stand against a count of 6.
    EXPECT_EQ(r.counts.relayNames, 6);

    // Again: the relays found by event, team, letter, blank age (0) and sex; legs replaced.
    const int rows = meetRows();
    const EntriesImportResult again = download(body);
    EXPECT_EQ(meetRows(), rows);
    EXPECT_EQ(again.counts.relays, 2);
    EXPECT_EQ(again.counts.relayNames, 6);
    // Its own place again is no exception.
    EXPECT_EQ(again.counts.exceptions, 1);
}

TEST_F(OnlineEntriesImportTest, LinesBeforeTheirTeamOrAthleteAreListedAndStoreNothing)
{
    addEvent({{"Event_no", 1}});
    relayEvent({});
    // The team line comes last, so nothing before it has an owner. The entry and the relay are
    // listed as exceptions, while the D2 and F3 lines are passed over without one.
    const EntriesImportResult r = download({line12("D2", {{3, "1 Nowhere"}}), e1(E1()), F1().text(),
                                            f3({{1, "F", "1"}}), c1("CEN", "Central")});
    EXPECT_EQ(count("entry") + count("relay") + count("relaynames"), 0);
    ASSERT_EQ(r.counts.exceptions, 2);
    EXPECT_EQ(r.exceptions.text(1, 2), "No athlete line before this entry");
    EXPECT_EQ(r.exceptions.text(2, 2), "No team line before this relay");
}

TEST_F(OnlineEntriesImportTest, CheckValuesAndLineEnds)
{
    addEvent({{"Event_no", 1}});
    const QStringList good = lines({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1(E1())});
    // Split at line feeds: carriage returns at the ends, an empty last line.
    QStringList fromService;
    for (const QString& line : good)
        fromService.append(line + QLatin1Char('\r'));
    fromService.append(QString());
    // 0 means that no line fails; otherwise the result is the line's number counted from 1. The
    // carriage returns and the empty last piece must not count as errors.
    EXPECT_EQ(FirstFailingDownloadLine(fromService), 0);
    OnlineImportClock clock;
    EXPECT_EQ(ImportOnlineEntries(fromService, false, session, clock).counts.entries, 1);

    // A line changed after its check value was made: refused, nothing stored.
    meet().execute("DELETE FROM entry");
    // The earlier entry is deleted first, so one found after the refused run could only have come
    // from it.
    QStringList changed = fromService;
    // Index 44 is column 45, where the eight columns of the seed mark begin. The check value at
    // the end of the line stays as it was and no longer fits.
    changed[4].replace(44, 8, QStringLiteral("    9.99"));
    EXPECT_EQ(FirstFailingDownloadLine(changed), 5);
    // A line checked the way of other interchange files fails as well.
    EXPECT_EQ(FirstFailingDownloadLine({QStringLiteral("A112x"), test::c1("CEN", "Central")}), 2);
    const EntriesImportResult r = ImportOnlineEntries(changed, false, session, clock);
    // A failed check is reported through ran and a prompt, without an exception being thrown.
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(count("entry"), 0);
    EXPECT_EQ(prompt().texts().last(), "The download fails its integrity check in line 5; nothing was imported.");
}

TEST_F(OnlineEntriesImportTest, CheckTimesElapsedSecondsAndTheScreensClosedBeforeTheFirstLine)
{
    addEvent({{"Event_no", 1}});
    setMeet({{"check_times", true}});
    OnlineImportClock clock;
    clock.started.start();
    // Far more than this short run can take, so the elapsed time reported has to hold at 40
    // instead of starting again near 0.
    clock.lastShownSeconds = 40; // what the screen showed already
    QList<float> seconds;
    bool finished = false;
    bool checkTimesWhileRunning = true;
    // -1 would mean that the callback was not called at all. It records how many progress reports
    // had come before it, and 0 shows that it ran ahead of the first.
    int shownWhenClosed = -1;
    ImportCounts last;
    const ImportProgress progress = [&](const ImportCounts& counts, float elapsed, bool done) {
        seconds.append(elapsed);
        finished = finished || done;
        // Once a report sees the setting off, this stays false, so the check below proves that
        // check_times was off at some point during the run.
        checkTimesWhileRunning = checkTimesWhileRunning && session.MeetSettings().check_times;
        last = counts;
    };
    const EntriesImportResult r =
        ImportOnlineEntries(lines({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1(E1())}), false, session, clock,
                            progress, [&] { shownWhenClosed = int(seconds.size()); });
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(shownWhenClosed, 0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(checkTimesWhileRunning);
    EXPECT_TRUE(session.MeetSettings().check_times);
    ASSERT_FALSE(seconds.isEmpty());
    // Never fewer than the screen showed.
    for (const float s : seconds)
        EXPECT_GE(s, 40.0f);
    EXPECT_EQ(clock.lastShownSeconds, 40);
    EXPECT_EQ(last.entries, 1);

    // A clock started two seconds ago counts on.
    OnlineImportClock fresh;
    fresh.started.start();
    // 1.6 seconds and a short import are expected to show as 2, so the fraction is not simply cut
    // off.
    QThread::msleep(1600);
    // A header and a meet line are enough to get a report. The same progress callback is used, so
    // seconds.last() belongs to this run.
    ImportOnlineEntries(lines({}), false, session, fresh, progress);
    EXPECT_EQ(fresh.lastShownSeconds, 2);
    EXPECT_FLOAT_EQ(seconds.last(), 2.0f);
    EXPECT_EQ(ElapsedTimeCaption(2), "Elapsed Time : 2 seconds");
}

TEST_F(OnlineEntriesImportTest, AFailureMidRunLeavesTheMeetAndCheckTimesAsBefore)
{
    addEvent({{"Event_no", 1}});
    setMeet({{"check_times", true}});
    // A complete first download gives a team and an athlete that must survive the failed run, and
    // the count to compare with.
    download({c1("CEN", "Central"), d1("M", 1, "Doe", "John")});
    const int rows = meetRows();
    // The meet refuses every new entry: the download's athlete and team writes go back too.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON entry BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    try {
        download({c1("NEW", "Newtown"), d1("M", 1, "New", "Nick"), e1(E1())});
        ADD_FAILURE() << "not refused";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith("line 5, record E1")) << e.text().toStdString();
    }
    // Newtown and Nick were handled before the failure, so an unchanged count shows that they were
    // taken back together with the entry.
    EXPECT_EQ(meetRows(), rows);
    EXPECT_TRUE(session.MeetSettings().check_times);
}
