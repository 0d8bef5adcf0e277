/*
 * Turns an Event row, and for a sub-event its Eventmulti row, into the flat description of one
 * round. ReadEventRow resets the description, reads what an event and its sub-events share, lets
 * either readEvent or readSubEvent fill in the rest, and converts the distance last. The small
 * field helpers settle what a Null means: the required ones throw, numeric gives 0 and equals
 * gives false. Steps depend on their order, because several values are worked out from ones stored
 * just before them.
 */
#include "common/EventRowReader.h"

#include "common/Decimal.h"
#include "common/EventCodes.h"
#include "common/InLanes.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"

namespace velmora::common {

namespace {

constexpr int InvalidUseOfNull = 94;

// Refuses Null only. Text that is no number gets through, and requiredInt then returns 0 for it
// without an error.
QVariant required(const db::Row& row, const char* field)
{
    const QVariant v = row.value(QLatin1String(field));
    if (v.isNull())
        throw db::Error(InvalidUseOfNull, QStringLiteral("Invalid use of Null (%1)").arg(QLatin1String(field)));
    return v;
}

QString requiredText(const db::Row& row, const char* field)
{
    return required(row, field).toString();
}

int requiredInt(const db::Row& row, const char* field)
{
    return required(row, field).toInt();
}

// A count or number field by its numeric value: Null is 0, a text is read from its leading
// digits ("2" in a one-letter code field is 2).
int numeric(const db::Row& row, const char* field)
{
    const QVariant v = row.value(QLatin1String(field));
    if (v.isNull())
        return 0;
    if (v.typeId() != QMetaType::QString)
        return v.toInt();
    // " 12b" is trimmed, read up to the first non-digit and gives 12. A lone sign or text without
    // leading digits leaves nothing toInt can convert, which gives 0.
    const QString text = v.toString().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return text.left(end).toInt();
}

QString textOrEmpty(const db::Row& row, const char* field)
{
    return row.text(QLatin1String(field));
}

// The result is exactly one character: empty text becomes a blank and "AB" becomes "A".
QString firstCharOrBlank(const db::Row& row, const char* field)
{
    const QString text = textOrEmpty(row, field);
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

bool isTrue(const db::Row& row, const char* field)
{
    return row.toBool(QLatin1String(field));
}

// Null matches nothing, and the comparison is exact, so "d" or "D " does not count as "D".
bool equals(const db::Row& row, const char* field, const char* value)
{
    const QVariant v = row.value(QLatin1String(field));
    return !v.isNull() && v.toString() == QLatin1String(value);
}

void setDefaults(EventRoundDescription& round, const MeetSettingsRecord& settings)
{
    // The assignment of a fresh description overwrites every member, so the caller's runInLanes is
    // saved before it and put back after.
    const bool runInLanes = round.runInLanes;
    round = EventRoundDescription();
    round.runInLanes = runInLanes;
    round.finalLanes = settings.meet_numlanes;
    round.windReadings.redim(1);
}

void readDivisionAbbr(EventRoundDescription& round, const MeetServices& services)
{
    if (services.settings().Meet_meettype != 2 || round.divisionNo <= 0)
        return;
    // Pads or cuts to exactly three characters: "AB" becomes "AB " and "ABCD" becomes "ABC". A
    // division that is not found leaves the three default blanks.
    if (const std::optional<DivisionEntry> division = services.findDivision(round.divisionNo))
        round.divisionAbbr = division->abbr.leftJustified(3, QLatin1Char(' '), true);
}

// The alleys of a round are kept per round of the event: the first round, then the second,
// third and fourth as the event's rounds count them.
const char* alleysField(const QString& r, int rounds)
{
    // The letter alone does not tell which round it is: "S" is the second round of three but the
    // third of four, so it reads Rnd2_alleys or Rnd3_alleys. "P" and the final of a one-round
    // event fall through to Rnd1_alleys.
    if (r == QLatin1String("Q") || (r == QLatin1String("S") && rounds == 3) || (r == QLatin1String("F") && rounds == 2))
        return "Rnd2_alleys";
    if ((r == QLatin1String("S") && rounds == 4) || (r == QLatin1String("F") && rounds == 3))
        return "Rnd3_alleys";
    if (r == QLatin1String("F") && rounds == 4)
        return "Rnd4_alleys";
    return "Rnd1_alleys";
}

void readEvent(const db::Row& event, const QString& r, EventRoundDescription& round, const MeetSettingsRecord& settings)
{
    round.distance = float(required(event, "event_dist").toDouble());
    round.kindCode = requiredText(event, "event_stroke");
    round.resultMeasure = requiredText(event, "res_meas");
    round.seedMeasure = requiredText(event, "seed_meas");
    round.eventNote = textOrEmpty(event, "event_note");
    round.relaySize = numeric(event, "relay_size");
    round.trackOrField = textOrEmpty(event, "Trk_Field");
    round.rounds = numeric(event, "event_rounds");

    // Null and 0 both mean rule 1. Rules 1 to 7 become "A" to "G", so 3 gives "C"; any other
    // number gives an empty rule.
    int position = numeric(event, "std_lanes");
    if (position == 0)
        position = 1;
    round.laneRule = position >= 1 && position <= 7 ? QString(QLatin1Char(char('A' + position - 1))) : QString();

    // Needs round.rounds, read above, to pick the field. A Null or 0 count becomes 4.
    round.alleys = numeric(event, alleysField(r, round.rounds));
    if (round.alleys == 0)
        round.alleys = 4;

    round.finalLanes = numeric(event, "num_finlanes");
    round.heatsInSemis = numeric(event, "heats_insemi");
    round.heatsInQuarters = numeric(event, "heats_inqtr");
    round.heatsInFinal = numeric(event, "Heats_infinal");
    round.finalsScoredWithPrelims = equals(event, "finals_setup", "D");
    round.finalHeatOrderB = equals(event, "finheat_order", "B");
    round.prelimHeatOrderB = equals(event, "preheat_order", "B");
    if (numeric(event, "adv_how") == 2)
        round.advanceKind = QStringLiteral("P");

    // The advance fields are numbered by round, not by letter, so a semifinal takes the second
    // pair with 3 rounds and the third with 4. When advancing is not by place, or in a final, both
    // numbers stay 0.
    int nextBest = 0;
    if (round.advanceKind == QLatin1String("P")) {
        if (r == QLatin1String("P")) {
            round.qualifiersPerHeat = numeric(event, "top_no1");
            nextBest = numeric(event, "next_best1");
        } else if (r == QLatin1String("Q") || (r == QLatin1String("S") && round.rounds == 3)) {
            round.qualifiersPerHeat = numeric(event, "top_no2");
            nextBest = numeric(event, "next_best2");
        } else if (r == QLatin1String("S") && round.rounds == 4) {
            round.qualifiersPerHeat = numeric(event, "top_no3");
            nextBest = numeric(event, "next_best3");
        }
    }

    // The size is heats of the following round times lanes. With 8 preliminary lanes, 3
    // quarterfinal heats and 2 semifinal heats, "P" of four rounds gives 24 and "Q" gives 16.
    // Where the final comes next, the final's own heats and lanes count instead.
    const int prelimLanes = numeric(event, "num_prelanes");
    if (r == QLatin1String("P") && round.rounds == 4)
        round.nextRoundSize = prelimLanes * round.heatsInQuarters;
    else if ((r == QLatin1String("P") && round.rounds == 3) || r == QLatin1String("Q"))
        round.nextRoundSize = prelimLanes * round.heatsInSemis;
    else
        round.nextRoundSize = round.heatsInFinal * round.finalLanes;

    // Nobody advances from a final, so its text stays the default blank.
    if (r != QLatin1String("F")) {
        round.advanceText = FormatAdvanceText(round.advanceKind, round.nextRoundSize, round.qualifiersPerHeat,
                                              round.trackOrField, nextBest);
    }

    // InLanes takes a whole distance. The call has to follow the reading of kindCode, laneRule and
    // trackOrField, which it is given.
    const qint64 wholeDistance = Decimal::fromSingle(round.distance).roundedToInt();
    round.runInLanes = InLanes(qint32(wholeDistance), round.kindCode, textOrEmpty(event, "ind_rel"), round.laneRule,
                               round.trackOrField, settings);
}

// Fills only what a sub-event row holds. Rounds, lanes, alleys and advancement keep the defaults
// from setDefaults, so a sub-event counts as one round.
void readSubEvent(const db::Row& subEvent, EventRoundDescription& round)
{
    round.subEventNo = requiredInt(subEvent, "multievent_no");
    round.distance = float(required(subEvent, "event_dist").toDouble());
    round.kindCode = requiredText(subEvent, "event_stroke");
    round.resultMeasure = requiredText(subEvent, "res_meas");
    round.seedMeasure = round.resultMeasure;
    round.eventNote = textOrEmpty(subEvent, "event_note");
    round.trackOrField = textOrEmpty(subEvent, "Trk_Field");
    round.scoringTable = textOrEmpty(subEvent, "multi_table");
    round.relaySize = 0;
    // No lane rule is consulted for a sub-event: on the track, 400 runs in lanes and 600 or 800
    // does not.
    round.runInLanes = round.trackOrField == QLatin1String("T") && round.distance < 600;
}

} // namespace

void ReadEventRow(db::Database& meet, qint32 eventPtr, qint32 subEventPtr, const QString& roundLetter,
                  EventRoundDescription& round, const MeetServices& services)
{
    setDefaults(round, services.settings());
    const std::optional<db::Row> event =
        meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {eventPtr});
    // Returning here also skips the distance conversion at the end, so the default distance stays
    // as it is.
    if (!event)
        return;

    round.lowAge = requiredInt(*event, "low_age");
    round.highAge = requiredInt(*event, "high_age");
    round.gender = requiredText(*event, "event_gender");
    round.multiAge = isTrue(*event, "multi_age");
    round.scored = isTrue(*event, "score_event");
    round.divisionNo = numeric(*event, "div_no");
    round.eventNo = numeric(*event, "event_no");
    round.eventLetter = firstCharOrBlank(*event, "Event_Ltr");
    round.eventType = firstCharOrBlank(*event, "event_type");
    round.eventKindCode = requiredText(*event, "event_stroke");
    // Uses round.divisionNo, so it must come after that field is read.
    readDivisionAbbr(round, services);

    // If the sub-event row is not found, the shared event values above stay and the rest keeps its
    // defaults.
    if (subEventPtr <= 0) {
        readEvent(*event, roundLetter, round, services.settings());
    } else if (const std::optional<db::Row> subEvent =
                   meet.seek(QStringLiteral("Eventmulti"), QStringLiteral("multptrevtptr"), {eventPtr, subEventPtr})) {
        readSubEvent(*subEvent, round);
    }

    // Done last so that the lane decisions above are made on the distance as stored in the row.
    round.distance = float(WorkingDistance(round.kindCode, round.distance));
}

} // namespace velmora::common
