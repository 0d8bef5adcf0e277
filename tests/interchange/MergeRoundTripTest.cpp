// Two computers run one meet: results entered on a copy of the meet are written into a merge
// file by the interchange record writers and merged into the original, which then holds what the
// copy holds (whole results), the copy's heats and lanes (seeding) or the results it lacked
// (partial results). The two computers may write decimals differently.
#include "interchange/AthleteRecords.h"
#include "interchange/EntrySeedFields.h"
#include "interchange/ImportRoundResults.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetTeamRecords.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"
#include "interchange/ResultsMerge.h"

#include "ImportFixture.h"
#include "common/TextHelpers.h"

#include <QDateTime>
#include <QSet>

using namespace velmora;
using namespace velmora::interchange;

namespace {

// Text literals are decoded as UTF-8, so the tables, columns and record codes below can be written
// as plain quoted strings.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Yields exactly one character, so a fixed-width record keeps its columns: an empty text becomes a
// blank and a longer one is cut to its first letter.
QString firstLetter(const QString& text)
{
    return text.isEmpty() ? s(" ") : text.left(1);
}

// The rounds whose results go into the file for the round chosen of an event.
QStringList roundList(const QString& chosen, int rounds)
{
    // A choice of P takes that round alone, whatever the event's round count.
    if (chosen == QLatin1String("P"))
        return {s("P")};
    if (chosen == QLatin1String("Q"))
        return {s("P"), s("Q")};
    // A four-round event has a quarterfinal before the semifinal, so S gives P, Q, S; with any
    // other count it gives P, S.
    if (chosen == QLatin1String("S"))
        return rounds == 4 ? QStringList{s("P"), s("Q"), s("S")} : QStringList{s("P"), s("S")};
    // Any other choice counts as the final, which comes first, followed by the earlier rounds the
    // event has: one round gives F, two F, P, three F, P, S and four F, P, Q, S. The order
    // matters, because the result lines pair the rounds as they stand in this list.
    QStringList list{s("F")};
    if (rounds >= 2)
        list << s("P");
    if (rounds == 4)
        list << s("Q");
    if (rounds >= 3)
        list << s("S");
    return list;
}

// A merge file of the chosen event rounds of `meet`, record by record as the merge-results
// export lays them out: header and meet lines, then per entry its team, athlete, entry, round
// results and notes, per relay its team, leg athletes, relay, round results and legs.
QStringList writeMergeFile(db::Database& meet, int fileType, const QList<QPair<qint64, QString>>& chosen,
                           const common::MeetSettingsRecord& settings, const common::SystemFormats& formats)
{
    // The date and time in the header are fixed, so runs with the same formats do not differ by
    // the clock.
    QString header = InterchangeHeaderStart(fileType);
    QStringList lines{FinishInterchangeHeader(header, s("Riverside TC"), s("1.0"), QDateTime(QDate(2026, 5, 1), QTime(9, 0)))};
    // The optional is dereferenced without a test, so the database must hold a Meet row.
    const db::Row meetRow = *meet.selectFirst(s("SELECT * FROM Meet"));
    lines << BuildMeetRecordB1(meetRow, settings) << BuildMeetRecordB2(meetRow, settings, formats);
    const WindReadingLookup winds = meetWindReadings(meet);
    // Athletes whose D1 line is already in the file. The set lives across all chosen events, so a
    // relay leg runner who was written for an earlier event gets no second line.
    QSet<qint64> written;

    for (const auto& [eventPtr, round] : chosen) {
        const db::Row event = *meet.selectFirst(s("SELECT * FROM Event WHERE Event_ptr = ?"), {eventPtr});
        const bool relay = event.text(s("Ind_rel")) == QLatin1String("R");
        // Filled once per event and then handed unchanged to the seed-field writer for its entries
        // or relays.
        EntryEventFields fields;
        fields.kind = relay ? s("R") : s("I");
        fields.eventNumber = common::PadLeft(event.text(s("Event_no")), 3, s(" "));
        fields.eventLetter = firstLetter(event.text(s("Event_ltr")));
        fields.eventDivision = common::PadLeft(QString::number(event.toLong(s("Div_no"))), 2, s(" "));
        fields.roundCount = event.toInt(s("Event_rounds"));
        fields.defaultCourse = event.text(s("Seed_Meas"));
        fields.fileType = fileType;
        fields.relaySize = 4;
        const QString stroke = event.text(s("Event_stroke"));
        const float distance = event.value(s("Event_dist")).toFloat();
        // The event as the E1 and F1 lines both carry it, from column 15 on. The distance takes
        // six columns, so 100 becomes "   100". The ages take two digits each and are capped at
        // 99, so a range of 0 to 109 is written 0099.
        const QString descriptor =
            event.text(s("Event_sex")) + common::PadLeft(QString::number(distance), 6, s(" ")) + stroke
            + common::PadLeft(QString::number(qMin(99, event.toInt(s("Low_age")))), 2, s("0"))
            + common::PadLeft(QString::number(qMin(99, event.toInt(s("High_Age")))), 2, s("0")) + s(" 099YY")
            + firstLetter(event.text(s("Event_stat"))) + s("U");
        const QStringList rounds = roundList(round, fields.roundCount);
        // A combined event carries its sub-events' statuses, and each athlete's sub-event results.
        const bool combined = event.text(s("Trk_Field")) == QLatin1String("M");
        // Stays empty for an event that is not combined; the sub-event loop further down then does
        // not run, so it is not read.
        common::GridArray subEvents;
        if (combined) {
            // Ten blanks, one for each of the ten sub-event slots that the E3 loop below visits.
            QString statuses(10, u' ');
            LoadSubEventTable(subEvents, meet, statuses, eventPtr);
            fields.combinedBlock = statuses;
            fields.subEventMarker = s("A");
        }
        // Writes the C1 line on each call, even when the team repeats, and returns the code at
        // exactly four characters: CEN becomes "CEN ", and a longer abbreviation is cut. Relays
        // put that code in their F1 line; individual entries ignore it.
        const auto teamLine = [&](qint64 teamNo) {
            const db::Row team = *meet.selectFirst(s("SELECT * FROM Team WHERE Team_no = ?"), {teamNo});
            const QString code = team.text(s("Team_abbr")).trimmed().leftJustified(4, u' ', true);
            lines << BuildTeamRecordC1(team, code, s(" "), settings);
            return code;
        };
        // The D1 text is returned even when the line itself is not written again, because the E1
        // line copies the athlete's columns out of it.
        const auto athleteLine = [&](qint64 athNo) {
            const QString d1 = BuildAthleteRecordD1(*meet.selectFirst(s("SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo}));
            if (!written.contains(athNo))
                lines << d1;
            written.insert(athNo);
            return d1;
        };
        // Packs two rounds to a line. A line starts at the first and third round and is finished
        // after the second, the fourth or the last one. F, P, S therefore gives one line with F
        // and P and another with S alone; a single round gives one line.
        const auto resultLines = [&](const db::Row& row, const QString& code) {
            QString line;
            for (int m = 0; m < rounds.size(); ++m) {
                if (m == 0 || m == 2)
                    line = code;
                AppendRoundResultFields(row, line, rounds[m], fields.kind, stroke, distance, winds, formats);
                if (m == 1 || m == 3 || m == rounds.size() - 1)
                    lines << FinishRoundResultsLine(row, line);
            }
        };

        if (!relay) {
            for (const db::Row& entry : meet.select(s("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no"), {eventPtr})) {
                const qint64 athNo = entry.toLong(s("Ath_no"));
                // The team line comes first, so the athlete's line that follows stands under the
                // athlete's own team.
                teamLine(meet.selectFirst(s("SELECT Team_no FROM Athlete WHERE Ath_no = ?"), {athNo})->toLong(s("Team_no")));
                written.remove(athNo); // every entry has its athlete's line
                const QString d1 = athleteLine(athNo);
                // Characters 3 to 13 of the D1 line, after its two-letter code, tie the entry to
                // its athlete. With the code E1 and the track-or-field letter they fill 14
                // columns, which puts the descriptor at column 15.
                lines << AppendEntrySeedFields(entry, s("E1") + d1.mid(2, 11) + event.text(s("Trk_Field")) + descriptor,
                                               fields, formats);
                resultLines(entry, s("E2"));
                // An entry whose notes are all blank gets no E5 line.
                const QString notes = AppendRoundNotes(entry, rounds);
                if (!notes.trimmed().isEmpty())
                    lines << FinishInterchangeLine(s("E5") + notes);
                // Having combined in the condition skips the loop for ordinary events. Slots count
                // from 1 to 10; an unused one reads as pointer 0 and is passed over, and so is a
                // sub-event for which the athlete has no Entrymulti row.
                for (int k = 1; combined && k <= 10; ++k) {
                    const qint64 multPtr = subEvents.text(k, 4).trimmed().toLongLong();
                    const std::optional<db::Row> result =
                        meet.selectFirst(s("SELECT * FROM Entrymulti WHERE Ath_no = ? AND Mult_ptr = ?"), {athNo, multPtr});
                    if (multPtr <= 0 || !result)
                        continue;
                    // Columns 0 to 4 of the sub-event grid hold the track-or-field letter,
                    // distance, kind, status and Mult_ptr, in that order.
                    SubEventFields sub;
                    sub.trackOrField = subEvents.text(k, 0);
                    sub.distance = subEvents.text(k, 1).toFloat();
                    sub.eventKindCode = subEvents.text(k, 2);
                    sub.statusLetter = subEvents.text(k, 3);
                    sub.multPtr = qint32(multPtr);
                    sub.number = k;
                    QString line = s("E3");
                    lines << AppendFinalResultFields(*result, line, sub, winds, formats);
                }
            }
            continue;
        }
        // The order of a relay's lines is team, leg athletes, F1, F2, legs. The athletes have to
        // come before the leg records that refer to them.
        for (const db::Row& relayRow : meet.select(s("SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY Relay_no"), {eventPtr})) {
            const QString code = teamLine(relayRow.toLong(s("Team_no")));
            const QList<RelayLeg> legs = LoadRelayLegs(meet, qint32(relayRow.toLong(s("Relay_no"))));
            for (const RelayLeg& leg : legs)
                athleteLine(leg.athNo);
            // Code, team, letter, age and competitor number take 2 + 4 + 1 + 2 + 5 = 14 columns,
            // so the shared descriptor starts at column 15 here too.
            const QString prefix = s("F1") + code + firstLetter(relayRow.text(s("Team_ltr")))
                                   + common::PadLeft(relayRow.text(s("Rel_age")), 2, s(" "))
                                   + common::PadLeft(relayRow.text(s("Relay_Compno")), 5, s(" ")) + descriptor;
            lines << AppendEntrySeedFields(relayRow, prefix, fields, formats);
            resultLines(relayRow, s("F2"));
            lines << BuildRelayLegRecords(legs);
        }
    }
    // The header at index 0 is left at its own length. The checksum test in exportAndMerge skips
    // the same line.
    for (int i = 1; i < lines.size(); ++i)
        lines[i] = PadInterchangeLine(lines[i]);
    return lines;
}

// The decimal mark of each computer: true stands for a point, false for a comma.
struct Systems {
    bool copyWritesPoint;
    bool originalReadsPoint;
};

// meet() is the original and copy is a snapshot of it. Both start with the same rows under the
// same keys, so the numbers kept in the fixture address the same athlete, event or relay in either
// database.
class MergeRoundTrip : public test::ImportTest, public ::testing::WithParamInterface<Systems> {
protected:
    // Every row both sides must share has to be added before the snapshot at the end. What a test
    // changes afterwards reaches only the database it names.
    void SetUp() override
    {
        ImportTest::SetUp();
        central = test::addMeetRow(meet(), s("Team"), {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
        west = test::addMeetRow(meet(), s("Team"), {{"Team_abbr", "WES"}, {"Team_name", "West"}});
        // The third letter picks the team, C for Central and W for West. athletes[0] and [1] are
        // therefore Central's and [2] and [3] West's, which the relay legs rely on.
        const char* names[][3] = {{"Doe", "John", "C"}, {"Roe", "Rick", "C"}, {"Lee", "Sam", "W"}, {"Kim", "Tom", "W"}};
        for (const auto& n : names) {
            athletes << test::addMeetRow(meet(), s("Athlete"),
                                         {{"Last_name", s(n[0])}, {"First_name", s(n[1])}, {"Initial", s(" ")},
                                          {"Ath_Sex", "M"}, {"Ath_age", 17},
                                          {"Team_no", QLatin1String(n[2]) == QLatin1String("C") ? central : west}});
        }
        hundred = addEvent({{"Event_no", 1}, {"Event_stat", "1"}});
        // The event with two rounds, needed for results of a preliminary and a final and for
        // seeding the one after the other.
        fourHundred = addEvent({{"Event_no", 2}, {"Event_dist", 400.0}, {"Event_rounds", 2}, {"Event_stat", "1"}});
        relay = addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_stat", "1"}});
        combined = addEvent({{"Event_no", 5}, {"Event_stroke", "1"}, {"Event_dist", 0.0}, {"Trk_Field", "M"}, {"Event_stat", "1"}});
        // subEvents[0] is a track event and subEvents[1] a field event, so sub-event times and
        // field marks both pass through the file.
        subEvents << test::addMeetRow(meet(), s("Eventmulti"),
                                      {{"MultiEvent_no", 1}, {"Event_ptr", combined}, {"Event_dist", 100.0},
                                       {"Event_stroke", "A"}, {"Trk_Field", "T"}, {"Event_stat", "1"}})
                  << test::addMeetRow(meet(), s("Eventmulti"),
                                      {{"MultiEvent_no", 2}, {"Event_ptr", combined}, {"Event_dist", 0.0},
                                       {"Event_stroke", "F"}, {"Trk_Field", "F"}, {"Event_stat", "1"}});
        // Two of the four athletes enter the combined event, with one Entry row each and one
        // Entrymulti row per sub-event.
        for (int i = 0; i < 2; ++i) {
            test::addMeetRow(meet(), s("Entry"), {{"Event_ptr", combined}, {"Ath_no", athletes[i]}});
            for (qint64 sub : subEvents)
                test::addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", combined}, {"Mult_ptr", sub}, {"Ath_no", athletes[i]}});
        }
        for (int i = 0; i < athletes.size(); ++i) {
            // Seeds run 10.8, 10.9, 11.0, 11.1 in final lanes 3 to 6. For the 400 m the
            // preliminary heats alternate 1, 2, 1, 2 with lanes 4, 4, 5, 5.
            const float seed = 10.8f + 0.1f * float(i);
            test::addMeetRow(meet(), s("Entry"),
                             {{"Event_ptr", hundred}, {"Ath_no", athletes[i]}, {"ActualSeed_time", seed},
                              {"ActSeed_course", "M"}, {"ConvSeed_time", seed}, {"ConvSeed_course", "M"},
                              {"Fin_heat", 1}, {"Fin_lane", 3 + i}});
            test::addMeetRow(meet(), s("Entry"),
                             {{"Event_ptr", fourHundred}, {"Ath_no", athletes[i]}, {"ActualSeed_time", 49.5f + float(i)},
                              {"ActSeed_course", "M"}, {"ConvSeed_time", 49.5f + float(i)}, {"ConvSeed_course", "M"},
                              {"Pre_heat", 1 + i % 2}, {"Pre_lane", 4 + i / 2}});
        }
        for (qint64 team : {central, west}) {
            const qint64 relayNo = test::addMeetRow(
                meet(), s("Relay"),
                {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "A"}, {"Rel_age", 0}, {"Rel_sex", "M"},
                 {"ActualSeed_time", 44.0f}, {"ConvSeed_time", 44.0f}, {"Fin_heat", 1}, {"Fin_lane", team == central ? 4 : 5}});
            relays << relayNo;
        }
        // Taken last, so the copy contains everything added above. Exclusive opening gives the
        // test its own handle on the copied database.
        copyPath = meetPath(s("copy.mdb"));
        meet().snapshot(copyPath);
        copy = db::Database::open(copyPath, db::OpenMode::Exclusive);
    }
    // The copy is closed before the base fixture is taken down, so its handle does not outlast the
    // meet it was made from.
    void TearDown() override
    {
        copy.close();
        ImportTest::TearDown();
    }

    // Sets the mark on the session's services, where both the record writers and the merge get
    // their formats. It must be called again before the other computer's step, as the setting
    // stays until replaced.
    void useSystem(bool point)
    {
        common::SystemFormats formats;
        formats.decimalPoint = point;
        session.services().setFormats(formats);
    }

    // The copy's file, written on its system, merged into the original on the original's.
    EntriesImportResult exportAndMerge(int fileType, const QList<QPair<qint64, QString>>& chosen)
    {
        // The copy's mark has to be in force before the next line reads formats(). The rows come
        // from the copy, while the meet settings are the session's.
        useSystem(GetParam().copyWritesPoint);
        const QStringList file = writeMergeFile(copy, fileType, chosen, session.MeetSettings(), session.services().formats());
        // Every line but the header must carry a valid checksum over its first 120 characters
        // before the merge is tried.
        for (const QString& line : file.mid(1))
            EXPECT_TRUE(VerifyInterchangeLineChecksum(line.left(120), fileType)) << line.toStdString();
        // Switched only after the file is complete, so in the CommaToPoint case a text such as
        // 10,71 is read on a system that uses the point.
        useSystem(GetParam().originalReadsPoint);
        return MergeInterchangeResults(file, fileType, session);
    }

    // Runs one UPDATE per column. keyValue is the event pointer, and athOrTeam is matched against
    // the column that key names, Ath_no or Team_no. Table and column names go in by arg(), since
    // placeholders bind values only.
    void update(const QString& table, const QString& key, qint64 keyValue, qint64 athOrTeam, const QVariantMap& values)
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            copy.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Event_ptr = ? AND %3 = ?").arg(table, it.key(), key),
                         {it.value(), keyValue, athOrTeam});
        }
    }

    // The rows of a query, each cell as text: marks in single precision, and an empty field, a
    // blank and a 0 alike, as the file writes them alike.
    static QStringList rowsOf(db::Database& db, const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        for (const db::Row& row : db.select(sql, values)) {
            QStringList cells;
            for (int c = 0; c < row.count(); ++c) {
                const QVariant v = row.value(c);
                // A double that was stored from 10.71f is not exactly 10.71. Going back through
                // float and printing six significant digits gives 10.71 on both sides.
                const bool mark = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
                const QString text = mark ? QString::number(v.toFloat()) : v.toString().trimmed();
                cells << (text == QLatin1String("0") ? QString() : text);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    // Rows are compared by position, so the query needs an ORDER BY that puts both databases in
    // the same order.
    void expectSame(const QString& sql, const QVariantList& values = {})
    {
        EXPECT_EQ(rowsOf(meet(), sql, values), rowsOf(copy, sql, values)) << sql.toStdString();
    }

    qint64 central = 0;
    qint64 west = 0;
    QList<qint64> athletes;
    QList<qint64> relays;
    qint64 hundred = 0;
    qint64 fourHundred = 0;
    qint64 relay = 0;
    qint64 combined = 0;
    QList<qint64> subEvents;
    QString copyPath;
    db::Database copy;
};

// The column order counts: the partial-results test picks Fin_Time as section 4, after Event_ptr,
// Ath_no and the two seeds.
const QString EntryResults = s(
    "SELECT Event_ptr, Ath_no, ActualSeed_time, ConvSeed_time, Fin_Time, Fin_stat, Fin_heat, Fin_lane, Fin_heatplace, "
    "Fin_place, Fin_note, Pre_Time, Pre_stat, Pre_heat, Pre_lane, Pre_heatplace, Pre_place, Pre_note "
    "FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no");

} // namespace

// Whole results: the copy's entries with their results of every round, the round notes, the
// heat winds of the sprints, the relays with their legs, the combined event's sub-event results
// and statuses, and the events' statuses.
TEST_P(MergeRoundTrip, MergeResultsGiveTheCopysRows)
{
    const float hundredTimes[] = {10.5f, 10.71f, 10.93f, 11.2f};
    for (int i = 0; i < 4; ++i) {
        update(s("Entry"), s("Ath_no"), hundred, athletes[i],
               {{"Fin_Time", hundredTimes[i]}, {"Fin_place", i + 1}, {"Fin_heatplace", i + 1}, {"Fin_course", "M"}});
        // The preliminary heats alternate, so 1 + i / 2 gives heat places 1, 1, 2, 2: athletes 0
        // and 2 share heat 1, and 1 and 3 share heat 2. Only the last athlete has a preliminary
        // status, so blank and filled ones are both carried.
        update(s("Entry"), s("Ath_no"), fourHundred, athletes[i],
               {{"Pre_Time", 48.25f + float(i)}, {"Pre_place", i + 1}, {"Pre_heatplace", 1 + i / 2}, {"Pre_stat", i == 3 ? QVariant(s("Q")) : QVariant()},
                {"Fin_Time", 47.9f + float(i)}, {"Fin_heat", 1}, {"Fin_lane", 3 + i}, {"Fin_place", i + 1},
                {"Fin_heatplace", i + 1}});
    }
    update(s("Entry"), s("Ath_no"), hundred, athletes[0], {{"Fin_note", "Meet record"}});
    update(s("Entry"), s("Ath_no"), fourHundred, athletes[1], {{"Pre_note", "Lane 1 protest"}});
    test::addMeetRow(copy, s("Windreading"), {{"event_ptr", hundred}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "+1.2"}});
    update(s("Relay"), s("Team_no"), relay, central, {{"Fin_Time", 42.37f}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
    update(s("Relay"), s("Team_no"), relay, west, {{"Fin_Time", 43.05f}, {"Fin_place", 2}, {"Fin_heatplace", 2}});
    // The legs exist only in the copy, and only for Central's relay, so the merge has to create
    // both rows.
    for (int leg = 0; leg < 2; ++leg) {
        test::addMeetRow(copy, s("RelayNames"),
                         {{"Event_ptr", relay}, {"Relay_no", relays[0]}, {"Team_no", central}, {"Team_ltr", "A"},
                          {"Ath_no", athletes[leg]}, {"Pos_no", leg + 1}, {"Event_round", "F"}});
    }
    // Fin_time holds the mark of either kind: 13.21 and 13.61 for the track sub-event, 12.45 and
    // 11.95 for the field one, which gets no heat or lane.
    for (int i = 0; i < 2; ++i) {
        copy.execute(s("UPDATE Entrymulti SET Fin_time = ?, Fin_heat = 1, Fin_lane = ?, Fin_place = ?, Fin_heatplace = ?, "
                       "Fin_points = ? WHERE Ath_no = ? AND Mult_ptr = ?"),
                     {13.21f + 0.4f * float(i), 4 + i, i + 1, i + 1, 950 - 40 * i, athletes[i], subEvents[0]});
        copy.execute(s("UPDATE Entrymulti SET Fin_time = ?, Fin_place = ?, Fin_points = ? WHERE Ath_no = ? AND Mult_ptr = ?"),
                     {12.45f - 0.5f * float(i), i + 1, 700 - 30 * i, athletes[i], subEvents[1]});
    }
    copy.execute(s("UPDATE Entrymulti SET Fin_note = 'Seasons best' WHERE Ath_no = ? AND Mult_ptr = ?"),
                 {athletes[1], subEvents[1]});
    copy.execute(s("UPDATE Eventmulti SET Event_stat = 'A' WHERE Event_ptr = ?"), {combined});
    // A sub-event's wind is stored with mult_ptr as well as event_ptr, unlike the wind of the 100
    // m above.
    test::addMeetRow(copy, s("Windreading"), {{"event_ptr", combined}, {"mult_ptr", subEvents[0]}, {"Heat_no", 1},
                                              {"Rnd_ltr", "F"}, {"wind_reading", "-0.4"}});
    copy.execute(s("UPDATE Event SET Event_stat = 'A' WHERE Event_ptr IN (?, ?, ?)"), {hundred, relay, combined});
    copy.execute(s("UPDATE Event SET Event_stat = 'B' WHERE Event_ptr = ?"), {fourHundred});

    // Choosing F for the two-round 400 m puts its preliminaries in the file as well.
    const EntriesImportResult r =
        exportAndMerge(4, {{hundred, s("F")}, {fourHundred, s("F")}, {relay, s("F")}, {combined, s("F")}});
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    // Four entries in the 100 m, four in the 400 m and two in the combined event.
    EXPECT_EQ(r.counts.entries, 10);
    EXPECT_EQ(r.counts.relays, 2);
    EXPECT_EQ(r.counts.relayNames, 2);

    expectSame(EntryResults, {hundred});
    expectSame(EntryResults, {fourHundred});
    expectSame(s("SELECT Event_ptr, Event_stat FROM Event ORDER BY Event_ptr"));
    expectSame(s("SELECT event_ptr, mult_ptr, Heat_no, Rnd_ltr, wind_reading FROM Windreading "
                 "ORDER BY event_ptr, mult_ptr, Heat_no"));
    expectSame(s("SELECT Ath_no, Mult_ptr, Fin_time, Fin_stat, Fin_heat, Fin_lane, Fin_heatplace, Fin_place, Fin_points, "
                 "Fin_note FROM Entrymulti ORDER BY Ath_no, Mult_ptr"));
    expectSame(s("SELECT Mult_ptr, Event_stat FROM Eventmulti ORDER BY Mult_ptr"));
    expectSame(EntryResults, {combined});
    expectSame(s("SELECT Team_no, Team_ltr, ActualSeed_time, Fin_Time, Fin_heat, Fin_lane, Fin_place, Fin_heatplace "
                 "FROM Relay WHERE Event_ptr = ? ORDER BY Team_no"),
               {relay});
    expectSame(s("SELECT Team_no, Team_ltr, Ath_no, Pos_no, Event_round FROM RelayNames ORDER BY Team_no, Pos_no"));
    // Teams and athletes were found, none added.
    expectSame(s("SELECT Team_no, Team_abbr FROM Team ORDER BY Team_no"));
    expectSame(s("SELECT Ath_no, Last_name, Team_no FROM Athlete ORDER BY Ath_no"));
}

// Seeding: the copy seeded the final of the 400 m after its preliminaries; the original gets
// the final's heats and lanes and keeps the preliminaries as they were.
TEST_P(MergeRoundTrip, MergeSeedingGivesTheCopysHeatsAndLanes)
{
    // Both databases get the same preliminaries, so only the final's seeding and the event status
    // differ when the file is written.
    for (auto* db : {&meet(), &copy}) {
        for (int i = 0; i < 4; ++i) {
            db->execute(s("UPDATE Entry SET Pre_Time = ?, Pre_place = ? WHERE Event_ptr = ? AND Ath_no = ?"),
                        {48.25f + float(i), i + 1, fourHundred, athletes[i]});
        }
        db->execute(s("UPDATE Event SET Event_stat = 'A' WHERE Event_ptr = ?"), {fourHundred});
    }
    // Lanes 3 to 6 in the copy; the original has a stale lane from an earlier draw.
    for (int i = 0; i < 4; ++i)
        update(s("Entry"), s("Ath_no"), fourHundred, athletes[i], {{"Fin_heat", 1}, {"Fin_lane", 6 - i}});
    meet().execute(s("UPDATE Entry SET Fin_heat = 2, Fin_lane = 8 WHERE Event_ptr = ? AND Ath_no = ?"),
                   {fourHundred, athletes[0]});
    // The original stands at A here, so finding 2 there after the merge shows that the status
    // travelled with the seeding.
    copy.execute(s("UPDATE Event SET Event_stat = '2' WHERE Event_ptr = ?"), {fourHundred});

    const EntriesImportResult r = exportAndMerge(9, {{fourHundred, s("F")}});
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    expectSame(EntryResults, {fourHundred});
    EXPECT_EQ(first(s("SELECT Event_stat FROM Event WHERE Event_ptr = ?"), {fourHundred}).text(s("Event_stat")), s("2"));
}

// Partial results: the original keeps the result it already has and takes the copy's for the
// others.
TEST_P(MergeRoundTrip, PartialResultsBringTheResultsTheMeetLacks)
{
    const float copyTimes[] = {10.5f, 10.71f, 10.93f, 11.2f};
    for (int i = 0; i < 4; ++i) {
        update(s("Entry"), s("Ath_no"), hundred, athletes[i],
               {{"Fin_Time", copyTimes[i]}, {"Fin_place", i + 1}, {"Fin_heatplace", i + 1}});
    }
    // The original has 10.6 where the copy has 10.5 for the same athlete, so the two results can
    // be told apart afterwards.
    meet().execute(s("UPDATE Entry SET Fin_Time = 10.6, Fin_place = 1 WHERE Event_ptr = ? AND Ath_no = ?"),
                   {hundred, athletes[0]});

    const EntriesImportResult r = exportAndMerge(10, {{hundred, s("F")}});
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    const QStringList merged = rowsOf(meet(), EntryResults, {hundred});
    const QStringList copied = rowsOf(copy, EntryResults, {hundred});
    ASSERT_EQ(merged.size(), 4);
    EXPECT_EQ(merged[0].section(u'|', 4, 4), s("10.6")) << "the meet's own result stays";
    // For the other three athletes the whole row must match, places included, not just the time.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(merged[i], copied[i]);
    // The copy still has status 1 too, because only results were entered there, so the merge has
    // nothing to raise it to.
    EXPECT_EQ(first(s("SELECT Event_stat FROM Event WHERE Event_ptr = ?"), {hundred}).text(s("Event_stat")), s("1"));
}

// Three pairings run: the same mark on both sides, once point and once comma, and a comma file
// read on a point system.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, MergeRoundTrip,
                         ::testing::Values(Systems{true, true}, Systems{false, false}, Systems{false, true}),
                         [](const ::testing::TestParamInfo<Systems>& info) {
                             // Names come out as PointToPoint, CommaToComma and CommaToPoint; the
                             // test framework accepts only letters, digits and underscores there.
                             return std::string(info.param.copyWritesPoint ? "Point" : "Comma") + "To"
                                    + (info.param.originalReadsPoint ? "Point" : "Comma");
                         });
