/*
 * Builds the note, title, relay leg, record and advancement lines of the interchange files, each
 * by handing fields to a LineBuilder in column order. The order and widths of those calls are the
 * file layout, so a field dropped or widened shifts the ones after it. The note, G2 and H1
 * builders give an empty text when there is nothing to write, which the caller has to take as no
 * line. Relay legs pass through two steps: one reads them in their final order, the other packs
 * that list into lines without sorting it again.
 */
#include "interchange/OtherRecords.h"

#include "common/Decimal.h"
#include "common/TextHelpers.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

namespace velmora::interchange {

namespace {

QString whole(const db::Row& row, const char* name)
{
    return QString::number(row.toLong(QLatin1String(name)));
}

} // namespace

QString BuildEntryNoteRecord(const db::Row& row, const QString& kind)
{
    const QString note = row.text(QStringLiteral("entry_note"));
    if (common::isBlank(note))
        return QString();
    // Only "R" selects the relay code; any other kind is written as an athlete's line.
    LineBuilder b(kind == QLatin1String("R") ? QStringLiteral("F4") : QStringLiteral("E4"));
    b.text("entry note", note, 60);
    return b.finish();
}

QString BuildEventTitleRecord(const QString& kind, int eventNo, const QString& eventLetter, const QString& title)
{
    LineBuilder b(kind == QLatin1String("R") ? QStringLiteral("F6") : QStringLiteral("E6"));
    // The code takes columns 1-2, the number 3-5 and the letter 6, which is why the title starts
    // in column 7.
    b.right("event number", QString::number(eventNo), 3).letter("event letter", eventLetter).text("title", title, 112);
    return b.finish();
}

QList<RelayLeg> LoadRelayLegs(db::Database& meet, qint32 relayNo)
{
    QList<RelayLeg> legs;
    // The CASE puts "P" before every other round, whatever the letters' own order. The inner join
    // is what drops a leg without an Athlete row.
    const std::vector<db::Row> rows = meet.select(
        QStringLiteral("SELECT a.Ath_Sex, a.Ath_no, a.Last_name, r.Event_round, r.Pos_no FROM RelayNames r "
                       "INNER JOIN Athlete a ON a.Ath_no = r.Ath_no WHERE r.Relay_no = ? "
                       "ORDER BY CASE WHEN r.Event_round = 'P' THEN 0 ELSE 1 END, r.Pos_no"),
        {relayNo});
    for (const db::Row& row : rows) {
        RelayLeg leg;
        leg.sex = row.text(QStringLiteral("Ath_Sex"));
        leg.athNo = qint32(row.toLong(QStringLiteral("Ath_no")));
        leg.lastName = row.text(QStringLiteral("Last_name"));
        leg.round = row.text(QStringLiteral("Event_round"));
        leg.position = row.toInt(QStringLiteral("Pos_no"));
        legs.append(leg);
    }
    return legs;
}

QStringList BuildRelayLegRecords(const QList<RelayLeg>& legs)
{
    // A group is 1 + 5 + 5 + 1 + 1 = 13 characters, so eight of them fill 104 columns after the
    // two of the code.
    constexpr int GroupsPerLine = 8;
    QStringList lines;
    // Ten legs give two lines: legs 0 to 7 on the first, 8 and 9 on the second. An empty list
    // never enters the loop.
    for (int first = 0; first < legs.size(); first += GroupsPerLine) {
        LineBuilder b(QStringLiteral("F3"));
        for (int i = first; i < legs.size() && i < first + GroupsPerLine; ++i) {
            const RelayLeg& leg = legs.at(i);
            b.letter("sex", leg.sex)
                .rightCut("athlete number", QString::number(leg.athNo), 5)
                .text("last name", leg.lastName, 5)
                .letter("round", leg.round)
                .right("leg position", QString::number(leg.position), 1);
        }
        lines.append(b.finish());
    }
    return lines;
}

QString BuildRecordRecordG1(const RecordLineValues& record, const RecordLineDivision* division,
                            const common::MeetSettingsRecord& settings)
{
    // Divisions take precedence over ages for the group kind. Otherwise the range 0 to 109 counts
    // as open: 0-109 gives "O", 13-14 gives "A".
    const bool byDivision = settings.Meet_meettype == 2;
    QString groupKind = QStringLiteral("O");
    if (byDivision)
        groupKind = QStringLiteral("D");
    else if (record.lowAge != 0 || record.highAge != 109)
        groupKind = QStringLiteral("A");
    // Holding the age within 0 to 99 keeps it at two digits, so 7 becomes "07" and 109 becomes
    // "99".
    const auto twoDigits = [](int age) { return common::PadLeft(QString::number(qBound(0, age, 99)), 2, QStringLiteral("0")); };
    QString block(6, QLatin1Char(' '));
    QString divisionNo(2, QLatin1Char(' '));
    // A divisions meet whose record has no matching division keeps the blanks set above but still
    // carries group kind "D".
    if (byDivision && division) {
        // The blank added to each letter stands in when it is empty, so the block is six
        // characters long: ages 9 to 12 with "Y" and no high letter give "0912Y ".
        block = twoDigits(division->lowAge) + twoDigits(division->highAge) + (division->lowLetter + QLatin1Char(' ')).left(1)
            + (division->highLetter + QLatin1Char(' ')).left(1);
        if (division->number > 0)
            divisionNo = QString::number(division->number);
    }
    const QString year = record.year.trimmed();
    // "1998" is split into "98" in the year field and "19" in the century field, which stands
    // after the division number.
    const bool fullYear = year.size() == 4;
    // The event number in 100-102 and its letter in 103; a number alone leaves 103 blank.
    const QString number = record.eventNumber.trimmed();
    // The empty test has to come first, because back() may not be called on an empty text.
    const bool noLetter = number.isEmpty() || number.back().isDigit();
    // A point whatever the system's separator: the file goes to other computers.
    const QString mark = common::Decimal::fromSingle(record.mark).toText(QLatin1Char('.'));

    LineBuilder b(QStringLiteral("G1"));
    b.letter("track or field", record.trackOrField)
        .letter("gender", record.genderWord)
        .rightCut("distance", record.distance.trimmed(), 6)
        .letter("event kind", record.kind)
        .exact("group kind", groupKind, 1)
        .rightCut("low age", QString::number(qMin(record.lowAge, 99)), 2)
        .rightCut("high age", QString::number(qMin(record.highAge, 99)), 2)
        .exact("division block", block, 6)
        .letter("measure", record.measure)
        .rightCut("tag order", QString::number(record.tagOrder), 2)
        .text("tag name", record.tagName, 15)
        .rightCut("record mark", mark, 8)
        .exact("hand-timed flag", record.hand ? QStringLiteral("H") : QStringLiteral("A"), 1)
        .letter("course", record.course)
        .text("record holder", record.holder, 39)
        .rightCut("month", record.month.trimmed(), 2)
        .rightCut("day", record.day.trimmed(), 2)
        .exact("year", fullYear ? year.right(2) : QStringLiteral("  "), 2)
        .rightCut("division", divisionNo.trimmed(), 2)
        .exact("century", fullYear ? year.left(2) : QStringLiteral("  "), 2);
    // "12" fills the three number columns and a blank follows; "12A" goes into all four columns so
    // that its letter lands in the last. Both ways take four columns, and the fields after them do
    // not move.
    if (noLetter)
        b.rightCut("event number", number, 3).blanks(1);
    else
        b.rightCut("event number", number, 4);
    b.rightCut("division abbreviation", byDivision ? record.division.trimmed() : QString(), 3)
        .letter("indoor or outdoor", settings.meet_arena.right(1));
    return b.finish();
}

QString BuildRecordRecordG2(const RecordLineValues& record)
{
    // Only a truly empty text suppresses the line; a team text of blanks still gets its G2.
    if (record.team.isEmpty())
        return QString();
    LineBuilder b(QStringLiteral("G2"));
    b.text("holder's team", record.team, 24).text("relay names", record.relayNames, 50);
    return b.finish();
}

QString BuildAdvancementRecordH1(const db::Row& event)
{
    // All three conditions must hold: a track event, at least two rounds, and Adv_How equal to the
    // text "2".
    if (event.text(QStringLiteral("Trk_Field")) != QLatin1String("T") || event.toInt(QStringLiteral("Event_rounds")) <= 1 ||
        event.text(QStringLiteral("Adv_How")) != QLatin1String("2")) {
        return QString();
    }
    LineBuilder b(QStringLiteral("H1"));
    // The heats of rounds 2 and 3 are written twice: once right after the event number, and again
    // in the groups of top number, next best and heats that follow for each round. Both places
    // belong to the layout.
    b.rightCut("event number", whole(event, "Event_no"), 3)
        .rightCut("Heatsin_Rnd2", whole(event, "Heatsin_Rnd2"), 3)
        .rightCut("Heatsin_Rnd3", whole(event, "Heatsin_Rnd3"), 3)
        .rightCut("Top_no1", whole(event, "Top_no1"), 2)
        .rightCut("Next_Best1", whole(event, "Next_Best1"), 4)
        .rightCut("Heatsin_Rnd1", whole(event, "Heatsin_Rnd1"), 3)
        .rightCut("Top_no2", whole(event, "Top_no2"), 2)
        .rightCut("Next_Best2", whole(event, "Next_Best2"), 4)
        .rightCut("Heatsin_Rnd2", whole(event, "Heatsin_Rnd2"), 3)
        .rightCut("Top_no3", whole(event, "Top_no3"), 2)
        .rightCut("Next_Best3", whole(event, "Next_Best3"), 4)
        .rightCut("Heatsin_Rnd3", whole(event, "Heatsin_Rnd3"), 3);
    return b.finish();
}

} // namespace velmora::interchange
