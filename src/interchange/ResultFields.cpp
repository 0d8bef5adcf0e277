/*
 * Turns the per-round columns of entry and relay rows into the fixed-width blocks of the
 * interchange result lines. A round letter selects a set of fields, which are read either by name
 * (RoundFields) or by column number through a RowColumns reader (RoundAt). The overloads taking a
 * QString line wrap the LineBuilder ones, so both write the same block. A caller appends one block
 * per round to a started line and then has FinishRoundResultsLine pad it and add the award fields.
 * Wind readings arrive through a lookup function, which either queries the meet on each call or
 * answers from a snapshot.
 */
#include "interchange/ResultFields.h"

#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "interchange/ExportWriter.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

namespace velmora::interchange {

namespace {

// The fields of one round that the lines read.
enum class Field { Time, Course, Stat, Hand, Heat, Wind, Exh, AgeGrade, Percent, Lane, HeatPlace, JdHeatPlace, Place,
                   JdPlace, Points, Award, Note, Count };
// The names stand in the order of Field, since each enumerator is used as an index here. A new
// field needs its name at the same position; a missing name would still compile and leave a null
// pointer at the end.
constexpr std::array<const char*, std::size_t(Field::Count)> FieldNames{
    "time", "course", "stat", "hand", "heat", "wind", "exh", "agegrade", "percent", "lane", "heatplace", "jdheatplace",
    "place", "jdplace", "points", "award", "note"};
using RoundNames = std::array<QString, std::size_t(Field::Count)>;

// The final, the prelims, the semi-finals and the quarter-finals as 0 to 3; -1 for any other letter.
int roundSlot(const QString& roundLetter)
{
    // These numbers are also positions: they select the name set, the first column of a round in
    // RoundResultReader and the place of a round's note. Changing one moves all three.
    if (roundLetter == QLatin1String("F"))
        return 0;
    if (roundLetter == QLatin1String("P"))
        return 1;
    if (roundLetter == QLatin1String("S"))
        return 2;
    if (roundLetter == QLatin1String("Q"))
        return 3;
    return -1;
}

// Each round's field names, made once: the rows of an export ask for them thousands of times.
const RoundNames& roundNames(const QString& roundLetter)
{
    // The static is filled on the first call and only read afterwards, so the references handed
    // out stay valid for the whole run. The fifth set, made from an empty letter, serves the
    // letters without a slot.
    static const std::array<RoundNames, 5> names = [] {
        std::array<RoundNames, 5> all;
        const std::array<QString, 5> letters{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("S"),
                                             QStringLiteral("Q"), QString()};
        for (std::size_t r = 0; r < all.size(); ++r) {
            const QString prefix = common::RoundFieldPrefix(letters[r]);
            for (std::size_t f = 0; f < FieldNames.size(); ++f)
                all[r][f] = prefix + QLatin1String(FieldNames[f]);
        }
        return all;
    }();
    // Any other letter names the fields its prefix names (the final's).
    const int slot = roundSlot(roundLetter);
    // An index of -1 would run off the array, so it is turned into the fifth set.
    return names[slot < 0 ? 4 : std::size_t(slot)];
}

// One round's fields of an Entry, Entrymulti or Relay row.
class RoundFields {
public:
    // Only references are kept: the row must outlive this object, while the names are static.
    RoundFields(const db::Row& row, const QString& roundLetter) : m_row(row), m_names(roundNames(roundLetter)) {}
    QVariant value(Field f) const { return m_row.value(field(f)); }
    QString text(Field f) const { return m_row.text(field(f)); }
    qint64 whole(Field f) const { return m_row.toLong(field(f)); }
    bool flag(Field f) const { return m_row.toBool(field(f)); }
    float mark() const
    {
        // A time that is null, negative or no number comes out as 0, which the callers read as no
        // mark.
        const float time = value(Field::Time).toFloat();
        return time > 0.0f ? time : 0.0f;
    }

private:
    const QString& field(Field f) const { return m_names[std::size_t(f)]; }
    const db::Row& m_row;
    const RoundNames& m_names;
};

QString firstLetter(const QString& value)
{
    // Gives exactly one character, as the one-column fields need; an empty value becomes a blank.
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

QString courseOrMetric(const QString& course)
{
    // Only an empty course becomes "M"; a stored blank is kept as a blank.
    return course.isEmpty() ? QStringLiteral("M") : course.left(1);
}

// An age grade or percent: "0.00" for zero, else its number text completed to two decimals.
QString gradeText(const QVariant& value, const common::SystemFormats& formats)
{
    const float v = value.toFloat();
    // A null or non-numeric value also converts to 0 and is written as "0.00".
    if (v == 0.0f)
        return QStringLiteral("0.00");
    const QString text = common::numberText(v, formats);
    // FormatTwoDecimals supplies what the number text still lacks, so its result is added to the
    // text and does not replace it.
    return text + common::FormatTwoDecimals(text, formats);
}

bool sprintWind(const QString& kindCode, float distance)
{
    // Tells whether the wind is taken from the heat's reading instead of the row's own field. Kind
    // "A" over 200 qualifies, the same kind over 400 does not, and 220 itself is still included.
    return (kindCode == QLatin1String("A") || kindCode == QLatin1String("B") || kindCode == QLatin1String("E")) &&
           distance <= 220.0f;
}

QString windText(const QString& stored, bool fromHeat, qint32 eventPtr, int heat, const QString& roundLetter,
                 std::optional<qint32> multPtr, const WindReadingLookup& winds)
{
    // The added blank uses one of the five wind columns, so a reading of "1.2" is passed on as
    // "1.2 ".
    QString wind = stored.trimmed() + QLatin1Char(' ');
    if (fromHeat) {
        // An empty lookup function is allowed and counts as no reading. In both cases "-0.0 " is
        // written, even if the row holds a wind of its own.
        const std::optional<QString> reading = winds ? winds(eventPtr, heat, roundLetter, multPtr) : std::nullopt;
        wind = reading ? reading->trimmed() + QLatin1Char(' ') : QStringLiteral("-0.0 ");
    }
    return wind;
}

// The round columns by number: the fields of the final, the prelims, the semi-finals and the
// quarter-finals, then Event_ptr.
constexpr int RoundSlots = 4;
// 17 fields for each of four rounds take columns 0 to 67, and Event_ptr is column 68. The heat of
// the semi-finals, field 4 of slot 2, is column 2 * 17 + 4 = 38.
constexpr int FieldCount = int(Field::Count);
constexpr int EventPtrColumn = RoundSlots * FieldCount;
const std::array<QString, EventPtrColumn + 1>& roundColumnNames()
{
    static const std::array<QString, EventPtrColumn + 1> names = [] {
        std::array<QString, EventPtrColumn + 1> all;
        const std::array<QString, RoundSlots> letters{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("S"),
                                                      QStringLiteral("Q")};
        for (int r = 0; r < RoundSlots; ++r) {
            // The names come from roundNames, so reading by number and reading by name refer to
            // the same columns.
            for (int f = 0; f < FieldCount; ++f)
                all[std::size_t(r * FieldCount + f)] = roundNames(letters[std::size_t(r)])[std::size_t(f)];
        }
        all[EventPtrColumn] = QStringLiteral("Event_ptr");
        return all;
    }();
    return names;
}

// One round's fields of a row read by a RoundResultReader().
class RoundAt {
public:
    // A letter without a slot is read as the final, because max turns -1 into 0. The row and the
    // reader are held by reference and must both outlive this object.
    RoundAt(const db::Row& row, const RowColumns& at, const QString& roundLetter)
        : m_row(row), m_at(at), m_first(std::max(roundSlot(roundLetter), 0) * FieldCount)
    {
    }
    const QVariant& value(Field f) const { return m_at.value(m_row, column(f)); }
    QString text(Field f) const { return m_at.text(m_row, column(f)); }
    qint64 whole(Field f) const { return m_at.whole(m_row, column(f)); }
    bool flag(Field f) const { return m_at.flag(m_row, column(f)); }
    float mark() const
    {
        // Keeps the rule of RoundFields::mark: whatever is not above zero is no mark.
        const float time = RowColumns::singleOf(value(Field::Time));
        return time > 0.0f ? time : 0.0f;
    }

private:
    // For the prelims m_first is 17, so their status, field 2, is column 19.
    int column(Field f) const { return m_first + int(f); }
    const db::Row& m_row;
    const RowColumns& m_at;
    int m_first;
};

QStringView firstLetterOf(QStringView value)
{
    // The result points into the caller's text or at a literal; nothing is copied, so that text
    // has to live as long as the view is used.
    return value.isEmpty() ? QStringView(u" ") : value.first(1);
}

QStringView courseOrMetricOf(QStringView course)
{
    return course.isEmpty() ? QStringView(u"M") : course.first(1);
}

// gradeText, written into a field text.
void appendGrade(FieldText& out, const QVariant& value, const common::SystemFormats& formats)
{
    const float v = RowColumns::singleOf(value);
    // Zero is handled on its own with a fixed text; other values get two decimals and the
    // separator in use.
    if (v == 0.0f)
        out += QStringView(u"0.00");
    else
        AppendDecimalText(out, common::Decimal::fromSingle(v), 2, formats.separatorInUse());
}

// windText, written into a field text.
void appendWind(FieldText& out, const QString& stored, bool fromHeat, qint32 eventPtr, int heat,
                const QString& roundLetter, std::optional<qint32> multPtr, const WindReadingLookup& winds)
{
    // Here the row's own wind is enough, so the lookup is not called at all.
    if (!fromHeat) {
        out += QStringView(stored).trimmed();
        out += QLatin1Char(' ');
        return;
    }
    // The optional has to stay in a local variable, since the view taken below points into its
    // text.
    const std::optional<QString> reading = winds ? winds(eventPtr, heat, roundLetter, multPtr) : std::nullopt;
    if (reading) {
        out += QStringView(*reading).trimmed();
        out += QLatin1Char(' ');
    } else {
        out += QStringView(u"-0.0 ");
    }
}

// The record code of an entry's result line: F2 for a relay, E2 for an athlete.
QString resultLineCode(const QString& kind)
{
    return kind == QLatin1String("R") ? QStringLiteral("F2") : QStringLiteral("E2");
}

// Appends a round block to the caller's result line through `append`, and gives the line back.
QString appendToResultLine(QString& line, const QString& kind, const std::function<void(LineBuilder&)>& append)
{
    // The builder picks up the line where it ends, so the new block starts in the next free
    // column.
    LineBuilder b = LineBuilder::continuing(resultLineCode(kind), line);
    append(b);
    // Taken with text() and not with finish(), because further round blocks may follow;
    // FinishRoundResultsLine closes the line.
    line = b.text();
    return line;
}

} // namespace

RowColumns RoundResultReader()
{
    // The reader is made over a static array of 69 names, whose order is the one RoundAt and
    // EventPtrColumn count on.
    return RowColumns(roundColumnNames().data(), EventPtrColumn + 1);
}

bool RoundHasResult(const db::Row& row, const RowColumns& at, const QString& roundLetter)
{
    const RoundAt round(row, at, roundLetter);
    const QString status = round.text(Field::Stat);
    // An empty status is treated like a blank, which also keeps at(0) from being called on an
    // empty text.
    const QChar letter = status.isEmpty() ? QLatin1Char(' ') : status.at(0);
    // Any letter other than blank, S, Z or R is a result in itself, even without a time. With one
    // of those four, the time decides.
    if (!QStringView(u" SZR").contains(letter))
        return true;
    return round.value(Field::Time).toDouble() > 0.0;
}

WindReadingLookup meetWindReadings(db::Database& meet)
{
    // The function returned keeps a reference to the database, which must therefore outlive it,
    // and runs a query on every call.
    return [&meet](qint32 eventPtr, int heat, const QString& roundLetter,
                   std::optional<qint32> multPtr) -> std::optional<QString> {
        std::optional<db::Row> row;
        if (multPtr) {
            row = meet.selectFirst(QStringLiteral("SELECT wind_reading FROM Windreading WHERE event_ptr = ? AND "
                                                  "heat_no = ? AND rnd_ltr = ? AND mult_ptr = ?"),
                                   {eventPtr, heat, roundLetter, *multPtr});
        } else {
            // Without a sub-event the mult_ptr column is not tested, so a row belonging to any
            // sub-event can answer.
            row = meet.selectFirst(
                QStringLiteral("SELECT wind_reading FROM Windreading WHERE event_ptr = ? AND heat_no = ? AND rnd_ltr = ?"),
                {eventPtr, heat, roundLetter});
        }
        if (!row)
            return std::nullopt;
        // A row with an empty reading still counts as found: the wind field is then left blank and
        // does not become "-0.0".
        return row->text(QStringLiteral("wind_reading"));
    };
}

// Reads the whole table once, after which lookups need no query. Changes made to Windreading later
// are not seen until a new snapshot is taken.
WindReadingLookup windReadingsSnapshot(db::Database& meet)
{
    struct Readings {
        QHash<QString, QString> byHeat;        // the first row of an event, heat and round
        QHash<QString, QString> bySubEvent;    // ... and combined-event sub-event
    };
    // Shared ownership keeps the tables alive after this function returns and lets copies of the
    // lookup use the same ones.
    auto readings = std::make_shared<Readings>();
    // Event 12, heat 3, round F gives "12/3/F". Without the slashes, event 1 with heat 23 and
    // event 12 with heat 3 would share a key.
    const auto key = [](qint64 eventPtr, qint64 heat, const QString& round) {
        return QString::number(eventPtr) + QLatin1Char('/') + QString::number(heat) + QLatin1Char('/') + round;
    };
    // The order by rowid fixes which row is the first when several have the same key.
    db::Query rows = meet.query(QStringLiteral("SELECT event_ptr, heat_no, rnd_ltr, mult_ptr, wind_reading "
                                               "FROM Windreading ORDER BY rowid"));
    while (rows.next()) {
        const db::Row& r = rows.row();
        const QString k = key(r.toLong(QStringLiteral("event_ptr")), r.toLong(QStringLiteral("heat_no")),
                              r.text(QStringLiteral("rnd_ltr")));
        const QString reading = r.text(QStringLiteral("wind_reading"));
        // The first row wins; a plain insert would let a later duplicate replace it.
        if (!readings->byHeat.contains(k))
            readings->byHeat.insert(k, reading);
        // Each row goes into both tables: sub-event 4 of the heat above is also found under
        // "12/3/F/4", while byHeat ignores the sub-event as the query without mult_ptr does.
        const QString m = k + QLatin1Char('/') + QString::number(r.toLong(QStringLiteral("mult_ptr")));
        if (!readings->bySubEvent.contains(m))
            readings->bySubEvent.insert(m, reading);
    }
    return [readings, key](qint32 eventPtr, int heat, const QString& roundLetter,
                           std::optional<qint32> multPtr) -> std::optional<QString> {
        const QString k = key(eventPtr, heat, roundLetter);
        const QHash<QString, QString>& table = multPtr ? readings->bySubEvent : readings->byHeat;
        const auto found = table.constFind(multPtr ? k + QLatin1Char('/') + QString::number(*multPtr) : k);
        if (found == table.constEnd())
            return std::nullopt;
        return found.value();
    };
}

// The reference parameters are both start and result: the caller sets the mark to beat, and all of
// them stay as they were if no earlier round beats it.
void PickBestEarlierRoundResult(const db::Row& row, int roundCount, float& bestMark, bool& handTimed,
                                QString& statusLetter, const QString& trackOrField, QString& roundLetter)
{
    // Two rounds look at the prelims, three add the semi-finals and four the quarter-finals.
    QStringList rounds{QStringLiteral("P")};
    if (roundCount > 2)
        rounds << QStringLiteral("S");
    if (roundCount == 4)
        rounds << QStringLiteral("Q");
    const bool timed = trackOrField == QLatin1String("T");
    for (const QString& letter : rounds) {
        const RoundFields round(row, letter);
        const float mark = round.value(Field::Time).toFloat();
        // A missing time reads as 0 and would beat every track time, so it is passed over first.
        if (!(mark > 0.0f))
            continue;
        // Track marks improve downwards, all others upwards. The comparison is strict, so on a tie
        // the mark found first stays: 11.05 in the prelims is not replaced by 11.05 in the
        // semi-finals.
        if (timed ? mark < bestMark : mark > bestMark) {
            bestMark = mark;
            handTimed = round.flag(Field::Hand);
            statusLetter = firstLetter(round.text(Field::Stat));
            roundLetter = letter;
        }
    }
}

QString AppendAdvancerResultFields(const db::Row& row, const QString& prefix, const EntryEventFields& event,
                                   const QString& trackOrField, bool useBestMark, bool advanceAll,
                                   const common::SystemFormats& formats)
{
    const bool relay = event.kind == QLatin1String("R");
    const RoundFields final(row, QStringLiteral("F"));
    float mark = final.mark();
    // Kept apart because mark may be raised or replaced below, while the choice of round still
    // depends on whether there was a final mark.
    const float finalMark = mark;
    bool hand = final.flag(Field::Hand);
    QString status = QStringLiteral(" ");
    QString roundLetter = QStringLiteral("F");
    // With useBestMark alone, a track entry without a final time stays at zero, since no time lies
    // below it; in other events any positive earlier mark beats zero.
    if (event.roundCount > 1 && (useBestMark || advanceAll)) {
        // Without a final time every earlier time must count as better.
        if (advanceAll && trackOrField == QLatin1String("T") && mark == 0.0f)
            mark = 99999.0f;
        PickBestEarlierRoundResult(row, event.roundCount, mark, hand, status, trackOrField, roundLetter);
    }
    // Course and place follow the earlier round only when advanceAll is set and there is no final
    // mark. Otherwise they are the final's, even if the best mark comes from an earlier round.
    const RoundFields chosen(row, (!(finalMark > 0.0f) && advanceAll) ? roundLetter : QStringLiteral("F"));
    const QString markText = FormatMarkForInterchange(mark, true, formats);
    const QString course = firstLetter(chosen.text(Field::Course));
    const qint64 judgedPlace = chosen.whole(Field::JdPlace);
    // A judged place above zero takes precedence over the place from the marks.
    const qint64 place = judgedPlace > 0 ? judgedPlace : chosen.whole(Field::Place);

    // The builder starts from an empty text because the caller's prefix already fills the first 34
    // columns.
    LineBuilder b = LineBuilder::continuing(relay ? QStringLiteral("F1") : QStringLiteral("E1"), QString());
    b.exact("line prefix", prefix, 34)
        .exact("best result", markText, 8)
        .exact("course", course, 1)
        .exact("hand-timed flag", hand ? QStringLiteral("H") : QStringLiteral("A"), 1)
        .exact("best result", markText, 8)
        .exact("course", course, 1)
        .blanks(1)
        .right("event score", QStringLiteral("0.00"), relay ? 6 : 8);
    if (!relay)
        b.blanks(2);
    // The wider score and the blanks above put an athlete's event number in column 65; on a relay
    // line it starts in column 61.
    b.exact("event number", event.eventNumber, 3).exact("event division", event.eventDivision, 2);
    if (!relay)
        b.blanks(10);
    b.blanks(1)
        .right("place", QString::number(place), 3)
        .exact("event letter", event.eventLetter, 1)
        .right("judges' score", QStringLiteral("0.00"), 8)
        .exact("flags", QStringLiteral("NN "), 3)
        .right("entry division", QString::number(row.toLong(QStringLiteral("Div_no"))), 2);
    if (!relay)
        b.exact("event type", event.eventType, 1);
    b.text("division abbreviation", event.divisionAbbr, 3).blanks(relay ? 20 : 5);
    // The note is brought to exactly 12 characters and its last four are moved to the front:
    // "ABCDEFGHIJKL" is written as "IJKLABCDEFGH".
    const QString note = event.eventNote.leftJustified(12, QLatin1Char(' '), true);
    b.exact("event note", note.mid(8, 4) + note.left(8), 12);
    return b.finish();
}

QString BuildHeatLaneRecord(const db::Row& row, int roundCount, const QString& kind)
{
    // An event of one round has only its final to seed; with more rounds the heat and lane are
    // those of the prelims.
    const QString letter = roundCount == 1 ? QStringLiteral("F") : QStringLiteral("P");
    const RoundFields round(row, letter);
    const qint64 heat = round.whole(Field::Heat);
    const qint64 lane = round.whole(Field::Lane);
    // An entry without a heat or lane gives a single blank, not an empty text, so the caller
    // cannot tell it by isEmpty().
    if (heat <= 0 || lane <= 0)
        return QStringLiteral(" ");
    LineBuilder b(resultLineCode(kind));
    // The 38 blanks cover the fields from mark to filler in an athlete's round block,
    // 8+1+1+1+5+1+8+6+7, so heat and lane fall in the same columns as there.
    b.exact("round letter", letter, 1).blanks(38).right("heat", QString::number(heat), 2).right("lane",
                                                                                                QString::number(lane), 3);
    return b.finish();
}

QString AppendRoundResultFields(const db::Row& row, QString& line, const QString& roundLetter, const QString& kind,
                                const QString& eventKindCode, float distance, const WindReadingLookup& winds,
                                const common::SystemFormats& formats)
{
    return appendToResultLine(line, kind, [&](LineBuilder& b) {
        // The temporary reader lives until the call ends, which is long enough for the references
        // held inside. A new one is made for each call here, whereas the overload below takes the
        // caller's.
        AppendRoundResultFields(b, row, RoundResultReader(), roundLetter, kind, eventKindCode, distance, winds, formats);
    });
}

// Writes one round block: 54 columns for an athlete, 35 for a relay, which has no wind, age grade
// or percent (5 + 8 + 6 = 19 fewer).
void AppendRoundResultFields(LineBuilder& b, const db::Row& row, const RowColumns& at, const QString& roundLetter,
                             const QString& kind, const QString& eventKindCode, float distance,
                             const WindReadingLookup& winds, const common::SystemFormats& formats)
{
    const bool relay = kind == QLatin1String("R");
    const RoundAt round(row, at, roundLetter);
    FieldText mark;
    AppendMarkForInterchange(mark, round.mark(), false, formats);
    b.exact("round letter", firstLetterOf(roundLetter), 1)
        .exact("mark", mark.view(), 8)
        .exact("course", courseOrMetricOf(round.text(Field::Course)), 1)
        .letter("status", round.text(Field::Stat))
        .exact("hand-timed flag", round.flag(Field::Hand) ? u"H" : u"A", 1);
    if (!relay) {
        const int heat = int(round.whole(Field::Heat));
        FieldText wind;
        // No sub-event is passed: these lines belong to whole events, so the reading is looked up
        // by event, heat and round alone.
        appendWind(wind, round.text(Field::Wind), sprintWind(eventKindCode, distance),
                   qint32(at.whole(row, EventPtrColumn)), heat, roundLetter, std::nullopt, winds);
        b.rightCut("wind", wind.view(), 5);
    }
    b.letter("exhibition flag", round.text(Field::Exh));
    if (!relay) {
        FieldText grade;
        appendGrade(grade, round.value(Field::AgeGrade), formats);
        FieldText percent;
        appendGrade(percent, round.value(Field::Percent), formats);
        b.rightCut("age grade", grade.view(), 8).rightCut("percent", percent.view(), 6);
    }
    // Both places are written here, the athlete's or relay's own and the judges', each in its own
    // field.
    b.blanks(7)
        .rightCutNumber("heat", round.whole(Field::Heat), 2)
        .rightCutNumber("lane", round.whole(Field::Lane), 3)
        .rightCutNumber("heat place", round.whole(Field::HeatPlace), 3)
        .rightCutNumber("place", round.whole(Field::Place), 5)
        .rightCutNumber("judges' place", round.whole(Field::JdPlace), 2);
}

QString AppendClubRoundResultFields(const db::Row& row, QString& line, const QString& roundLetter, const QString& kind,
                                    const QString& eventKindCode, int distance, const WindReadingLookup& winds,
                                    const common::SystemFormats& formats)
{
    // The line is changed in place and also returned, so the result may be ignored.
    return appendToResultLine(line, kind, [&](LineBuilder& b) {
        AppendClubRoundResultFields(b, row, RoundResultReader(), roundLetter, kind, eventKindCode, distance, winds,
                                    formats);
    });
}

void AppendClubRoundResultFields(LineBuilder& b, const db::Row& row, const RowColumns& at, const QString& roundLetter,
                                 const QString& kind, const QString& eventKindCode, int distance,
                                 const WindReadingLookup& winds, const common::SystemFormats& formats)
{
    const bool relay = kind == QLatin1String("R");
    const RoundAt round(row, at, roundLetter);
    // Held in a named variable because the status view below points into it.
    const QString stat = round.text(Field::Stat);
    const QStringView status = firstLetterOf(stat);
    // For a disqualified athlete the mark, age grade and percent are written as zero while the
    // status letter still goes out. A relay with status "Q" keeps its mark.
    const bool disqualified = !relay && status == u"Q";
    // A judged value above zero replaces the own one: judged 2 with own 3 gives 2, judged 0 with
    // own 3 gives 3.
    const auto whole = [&round](Field judged, Field own) {
        const qint64 j = round.whole(judged);
        return j > 0 ? j : round.whole(own);
    };
    FieldText mark;
    AppendMarkForInterchange(mark, disqualified ? 0.0f : round.mark(), true, formats);
    b.exact("round letter", firstLetterOf(roundLetter), 1)
        .exact("mark", mark.view(), 8)
        .exact("course", courseOrMetricOf(round.text(Field::Course)), 1)
        .exact("status", status, 1)
        .exact("hand-timed flag", round.flag(Field::Hand) ? u"H" : u"A", 1);
    if (!relay) {
        const int heat = int(round.whole(Field::Heat));
        FieldText wind;
        appendWind(wind, round.text(Field::Wind), sprintWind(eventKindCode, float(distance)),
                   qint32(at.whole(row, EventPtrColumn)), heat, roundLetter, std::nullopt, winds);
        b.rightCut("wind", wind.view(), 5);
    }
    b.letter("exhibition flag", round.text(Field::Exh));
    if (!relay) {
        FieldText grade;
        FieldText percent;
        if (disqualified) {
            grade += QStringView(u"0.00");
            percent += QStringView(u"0.00");
        } else {
            appendGrade(grade, round.value(Field::AgeGrade), formats);
            appendGrade(percent, round.value(Field::Percent), formats);
        }
        b.rightCut("age grade", grade.view(), 8).rightCut("percent", percent.view(), 6);
    }
    // The two closing blanks stand where the other block has the judges' place, so both kinds of
    // block are equally wide.
    b.blanks(7)
        .rightCutNumber("heat", round.whole(Field::Heat), 2)
        .rightCutNumber("lane", round.whole(Field::Lane), 3)
        .rightCutNumber("heat place", whole(Field::JdHeatPlace, Field::HeatPlace), 3)
        .rightCutNumber("place", whole(Field::JdPlace, Field::Place), 5)
        .blanks(2);
}

namespace {

QStringList roundColumns(const QString& roundLetter, std::initializer_list<const char*> names)
{
    const QString prefix = common::RoundColumnPrefix(roundLetter);
    QStringList columns;
    for (const char* name : names)
        columns << prefix + QLatin1String(name);
    return columns;
}

} // namespace

QStringList ClubRoundResultColumns(const QString& roundLetter, bool relay)
{
    // These have to keep step with the fields AppendClubRoundResultFields reads. Event_ptr, needed
    // to look up a heat's wind, is not among them and must be selected separately.
    QStringList columns = roundColumns(roundLetter, {"stat", "time", "course", "hand", "heat", "exh", "lane", "heatplace",
                                                     "jdheatplace", "place", "jdplace"});
    if (!relay)
        columns << roundColumns(roundLetter, {"wind", "agegrade", "percent"});
    return columns;
}

QStringList RoundResultColumns(const QString& roundLetter, bool relay)
{
    // Unlike the club list this one has the note, for AppendRoundNotes, and no judged heat place,
    // which this block does not write.
    QStringList columns = roundColumns(roundLetter, {"stat", "time", "course", "hand", "heat", "exh", "lane", "heatplace",
                                                     "place", "jdplace", "note"});
    if (!relay)
        columns << roundColumns(roundLetter, {"wind", "agegrade", "percent"});
    return columns;
}

QStringList RoundResultsLineColumns()
{
    // The two extra columns FinishRoundResultsLine reads, always from the final.
    return {QStringLiteral("Fin_award"), QStringLiteral("Fin_jdheatplace")};
}

QStringList HeatLaneColumns()
{
    // Both rounds are named because BuildHeatLaneRecord chooses between them by the event's round
    // count.
    return roundColumns(QStringLiteral("F"), {"heat", "lane"}) + roundColumns(QStringLiteral("P"), {"heat", "lane"});
}

QString FinishRoundResultsLine(const db::Row& row, const QString& line)
{
    // The record code is taken from the line itself, so the same call serves E2 and F2 lines.
    LineBuilder b = LineBuilder::continuing(line.left(2), line);
    FinishRoundResultsLine(b, row, RoundResultReader());
    return b.finish();
}

void FinishRoundResultsLine(LineBuilder& b, const db::Row& row, const RowColumns& at)
{
    // The code and two athlete blocks end here: 2 + 2 * 54 = 110.
    constexpr int BlocksEnd = 110;
    const RoundAt final(row, at, QStringLiteral("F"));
    // Shorter lines are filled up so that the award starts in column 111. Three relay blocks end
    // in column 107 and get three blanks; a line already past 110 gets none.
    if (b.column() <= BlocksEnd)
        b.blanks(BlocksEnd + 1 - b.column());
    b.rightNumber("award", final.whole(Field::Award), 5);
    const qint64 judgedHeatPlace = final.whole(Field::JdHeatPlace);
    // The field has two columns, so a larger place is written as 99 instead of losing a digit.
    b.rightCutNumber("judges' heat place", judgedHeatPlace > 99 ? 99 : judgedHeatPlace, 2);
}

QString AppendFinalResultFields(const db::Row& entryMulti, QString& line, const SubEventFields& subEvent,
                                const WindReadingLookup& winds, const common::SystemFormats& formats)
{
    const RoundFields final(entryMulti, QStringLiteral("F"));
    const int heat = int(final.whole(Field::Heat));
    // Resumes the E3 line the caller has begun. This block has its own widths, such as four filler
    // blanks and two columns for the heat place, so it cannot be swapped with the round blocks
    // above.
    LineBuilder b = LineBuilder::continuing(QStringLiteral("E3"), line);
    b.exact("round letter", QStringLiteral("F"), 1)
        .exact("mark", FormatMarkForInterchange(final.mark(), false, formats), 8)
        .exact("course", courseOrMetric(final.text(Field::Course)), 1)
        .letter("status", final.text(Field::Stat))
        .exact("hand-timed flag", final.flag(Field::Hand) ? QStringLiteral("H") : QStringLiteral("A"), 1)
        .rightCut("wind",
                  windText(final.text(Field::Wind), sprintWind(subEvent.eventKindCode, subEvent.distance),
                           qint32(entryMulti.toLong(QStringLiteral("Event_ptr"))), heat, QStringLiteral("F"),
                           subEvent.multPtr, winds),
                  5)
        .letter("exhibition flag", final.text(Field::Exh))
        .rightCut("age grade", gradeText(final.value(Field::AgeGrade), formats), 8)
        .rightCut("percent", gradeText(final.value(Field::Percent), formats), 6)
        .blanks(4)
        .rightCut("heat", QString::number(heat), 2)
        .rightCut("lane", QString::number(final.whole(Field::Lane)), 3)
        .rightCut("heat place", QString::number(final.whole(Field::HeatPlace)), 2)
        .rightCut("place", QString::number(final.whole(Field::Place)), 5)
        .rightCut("judges' place", QString::number(final.whole(Field::JdPlace)), 2)
        .letter("track or field", subEvent.trackOrField)
        .rightCut("distance", common::numberText(subEvent.distance, formats), 6)
        .letter("event kind", subEvent.eventKindCode)
        .letter("sub-event status", subEvent.statusLetter)
        .blanks(1)
        .rightCut("points", QString::number(final.whole(Field::Points)), 5)
        .rightCut("sub-event number", QString::number(subEvent.number), 2)
        .rightCut("award", QString::number(final.whole(Field::Award)), 3)
        .text("note", final.text(Field::Note).trimmed().left(20), 20);
    // The line is closed here with finish(), so this block has to be the last thing appended to
    // it.
    line = b.finish();
    return line;
}

QString AppendRoundNotes(const db::Row& row, const QStringList& roundLetters)
{
    const QString notes = AppendRoundNotes(row, RoundResultReader(), roundLetters);
    // This overload gives 80 blanks when no round has a note, while the one below gives an empty
    // text; callers must not mix up the two.
    return notes.isEmpty() ? QString(80, QLatin1Char(' ')) : notes;
}

QString AppendRoundNotes(const db::Row& row, const RowColumns& at, const QStringList& roundLetters)
{
    QString notes;
    for (const QString& letter : roundLetters) {
        const int slot = roundSlot(letter);
        // A letter without a slot has no place among the notes and is left out; RoundAt would
        // otherwise read the final's note for it.
        if (slot < 0)
            continue;
        // The cut to 20 characters keeps a note from running into the next round's place.
        const QString note = RoundAt(row, at, letter).text(Field::Note).trimmed().left(20);
        if (note.isEmpty())
            continue;
        // The blanks are made only once a note turns up, so an empty result means that no round
        // had one.
        if (notes.isEmpty())
            notes = QString(80, QLatin1Char(' '));
        // The place depends on the round and not on the order of the letters: the final's note
        // starts at 0, the prelims' at 20, the semi-finals' at 40 and the quarter-finals' at 60.
        // As many characters are replaced as put in, so the text stays 80 long.
        notes.replace(slot * 20, note.size(), note);
    }
    return notes;
}

} // namespace velmora::interchange
