#include "interchange/OtherRecords.h"

#include "common/DecimalSeparator.h"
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
    LineBuilder b(kind == QLatin1String("R") ? QStringLiteral("F4") : QStringLiteral("E4"));
    b.text("entry note", note, 60);
    return b.finish();
}

QString BuildEventTitleRecord(const QString& kind, int eventNo, const QString& eventLetter, const QString& title)
{
    LineBuilder b(kind == QLatin1String("R") ? QStringLiteral("F6") : QStringLiteral("E6"));
    b.right("event number", QString::number(eventNo), 3).letter("event letter", eventLetter).text("title", title, 112);
    return b.finish();
}

QList<RelayLeg> LoadRelayLegs(db::Database& meet, qint32 relayNo)
{
    QList<RelayLeg> legs;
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
    constexpr int GroupsPerLine = 8;
    QStringList lines;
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

QString BuildRecordRecordG1(const db::Row& record, const db::Row& event, int divisionNo,
                            const common::MeetSettingsRecord& settings, const common::SystemFormats& formats)
{
    const int lowAge = record.toInt(QStringLiteral("low_age"));
    const int highAge = record.toInt(QStringLiteral("high_Age"));
    QString ageLetter = QStringLiteral("O");
    if (settings.Meet_meettype == 2)
        ageLetter = QStringLiteral("D");
    else if (lowAge != 0 || highAge != 109)
        ageLetter = QStringLiteral("A");
    const int year = record.toInt(QStringLiteral("Record_year"));
    // Unknown years stay blank; the import reads a blank century as 19.
    const QString yearText = year > 0 ? QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) : QStringLiteral("    ");
    const float mark = record.value(QStringLiteral("Record_Time")).toFloat();

    LineBuilder b(QStringLiteral("G1"));
    b.blanks(1)
        .letter("gender", event.text(QStringLiteral("Event_sex")))
        .right("distance", common::numberText(event.value(QStringLiteral("Event_dist")).toFloat(), formats), 6)
        .letter("event kind", event.text(QStringLiteral("Event_stroke")))
        .exact("age letter", ageLetter, 1)
        .right("low age", QString::number(qMin(lowAge, 99)), 2)
        .right("high age", QString::number(qMin(highAge, 99)), 2)
        .blanks(24)
        .rightCut("record mark", common::numberText(mark, formats), 8)
        .exact("hand-timed flag", record.toBool(QStringLiteral("Record_handtime")) ? QStringLiteral("H") : QStringLiteral("A"), 1)
        .letter("course", record.text(QStringLiteral("Record_course")))
        .text("record holder", record.text(QStringLiteral("Record_Holder")), 39)
        .right("month", whole(record, "Record_month"), 2)
        .right("day", whole(record, "Record_day"), 2)
        .exact("year", yearText.right(2), 2)
        .right("division", QString::number(divisionNo), 2)
        .exact("century", yearText.left(2), 2)
        .right("event number", whole(event, "Event_no"), 3)
        .letter("event letter", event.text(QStringLiteral("Event_ltr")))
        .text("division abbreviation", record.text(QStringLiteral("Div_abbr")), 3)
        .letter("indoor or outdoor", settings.meet_arena);
    return b.finish();
}

QString BuildRecordRecordG2(const db::Row& record)
{
    const QString team = record.text(QStringLiteral("Record_Holderteam"));
    if (common::isBlank(team))
        return QString();
    LineBuilder b(QStringLiteral("G2"));
    b.text("holder's team", team, 24).text("relay names", record.text(QStringLiteral("Relay_Names")), 50);
    return b.finish();
}

QString BuildAdvancementRecordH1(const db::Row& event)
{
    if (event.text(QStringLiteral("Trk_Field")) != QLatin1String("T") || event.toInt(QStringLiteral("Event_rounds")) <= 1 ||
        event.text(QStringLiteral("Adv_How")) != QLatin1String("2")) {
        return QString();
    }
    LineBuilder b(QStringLiteral("H1"));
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
