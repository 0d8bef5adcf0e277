/*
 * Builds the records grid from the meet's events and tags, fills in the stored records and writes
 * edited cells back. LoadTagList comes first, BuildEventRecordRows then makes one row per event,
 * sex, age group and tag, and FillEventRecordRows adds the marks and holders. CheckRecordCell and
 * ToggleRecordHide store single edits and keep grid and database in step. A row and its record
 * find each other by a slot key whose ages and division count only if the meet's settings say so;
 * keyOf applies this in memory and RecordKeyCondition in SQL, and the two must agree.
 */
#include "records/RecordsGrid.h"

#include "common/DivisionKeys.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/EventAgeGroups.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::records {

namespace Col = RecordColumn;
namespace TagCol = TagListColumn;

namespace {

using KeyFields = common::DivisionKeyFields;

// Division abbreviations compare without the blanks around them: a slot without a division
// holds two blanks, an imported record may hold one.
QString divisionKey(const QString& abbreviation)
{
    // Folds case as well, to match the UPPER and TRIM in RecordKeyCondition: an abbreviation of
    // "jv " and one of "JV" both give JV.
    return abbreviation.trimmed().toUpper();
}

// A record's slot as the grid finds it: the ages and the division only where the meet's records
// are kept by them.
RecordSlotKey keyOf(const KeyFields& key, qint64 tagPtr, const QString& gender, qint64 eventPtr, int lowAge, int highAge,
              const QString& division)
{
    // Parts that do not count stay 0 or empty for records and grid rows alike, so they compare
    // equal. In a meet that keeps no records by age, stored records for 11-12 and 13-14 with the
    // same tag, gender and event fall on one key.
    RecordSlotKey k{tagPtr, gender.toUpper(), eventPtr, 0, 0, QString()};
    if (key.ages) {
        k.lowAge = lowAge;
        k.highAge = highAge;
    }
    if (key.division)
        k.division = divisionKey(division);
    return k;
}

// The condition and values that find a grid row's record.
QString keyCondition(const KeyFields& key, const common::GridArray& records, int row, QVariantList& values)
{
    // Reads only the row's key cells, so it gives the same condition before and after an edit of a
    // mark, date or holder. The earlier content of values is replaced.
    const RecordSlotKey slot{records.text(row, Col::TagPtr).toLongLong(), records.text(row, Col::Gender),
                             records.text(row, Col::EventPtr).toLongLong(), WholeNumberOf(records.text(row, Col::LowAge)),
                             WholeNumberOf(records.text(row, Col::HighAge)), records.text(row, Col::Division)};
    return RecordKeyCondition(key, slot, values);
}

QString markText(float value, const QString& trackOrField, const QString& course, const QString& kind, bool hand,
                 const common::MeetServices& services)
{
    QString shown = common::FormatMark(value, trackOrField, course, kind, QStringLiteral(" "), false, hand, false, false,
                                       services);
    // A hand-timed mark gets its h here, after the text that FormatMark returns.
    if (hand)
        shown += QLatin1Char('h');
    return shown;
}

QString valueText(float value)
{
    // Seven significant digits hide the error that shows when a float is widened to double: a
    // stored 10.54 is written as 10.54 and not with a tail of stray digits. Value cells and
    // StoredSlotValueText both use this form, so their texts can be compared.
    return QString::number(double(value), 'g', 7);
}

// The key fields of a new record: those of the grid row's slot.
void setSlotKey(db::NewRow& added, const common::GridArray& records, int row)
{
    // Writes the ages and division even when the meet's key leaves them out. The division goes in
    // as the grid shows it; lookups trim it and ignore its case, so the new record is still found.
    added.set(QStringLiteral("tag_ptr"), records.text(row, Col::TagPtr).toLongLong());
    added.set(QStringLiteral("tag_gender"), records.text(row, Col::Gender));
    added.set(QStringLiteral("event_ptr"), records.text(row, Col::EventPtr).toLongLong());
    added.set(QStringLiteral("low_age"), WholeNumberOf(records.text(row, Col::LowAge)));
    added.set(QStringLiteral("high_Age"), WholeNumberOf(records.text(row, Col::HighAge)));
    added.set(QStringLiteral("Div_abbr"), records.text(row, Col::Division));
}

// A row's values read by their place in the statement, with the conventions of the named
// reads: Null reads as an empty text, 0 or false.
class Values {
public:
    // Holds a reference into the row, not a copy, so the row must outlive this object and must not
    // be moved from while it is in use.
    explicit Values(const db::Row& row) : m_values(row.values()) {}
    bool isNull(int i) const { return m_values.at(i).isNull(); }
    QString text(int i) const { return isNull(i) ? QString(QLatin1String("")) : m_values.at(i).toString(); }
    int toInt(int i) const { return isNull(i) ? 0 : m_values.at(i).toInt(); }
    qint64 toLong(int i) const { return isNull(i) ? 0 : m_values.at(i).toLongLong(); }
    double toDouble(int i) const { return isNull(i) ? 0.0 : m_values.at(i).toDouble(); }
    bool toBool(int i) const { return !isNull(i) && m_values.at(i).toBool(); }

private:
    const QVariantList& m_values;
};

// An age of the age groups' array, which holds them as whole-number texts.
int wholeAge(const QVariant& cell)
{
    bool whole = false;
    // A text that is a whole number is read directly. Any other cell, including a text such as
    // 12.5, falls through to the rounding below, where a half goes to the even neighbour and 12.5
    // gives 12.
    const int age = cell.typeId() == QMetaType::QString ? static_cast<const QString*>(cell.constData())->toInt(&whole) : 0;
    return whole ? age : int(std::nearbyint(cell.toDouble()));
}

// The number a cell's text stands for, read once for the rows that follow with the same text
// (the rows of one event share their event's, tag's and ages' cells).
// The text a grid cell holds, read where it is when the cell holds a text (`spare` holds any
// other cell's text).
const QString& cellText(const QVariant& cell, QString& spare)
{
    // The result refers either into the cell or into spare, so it lasts no longer than these do.
    // Two results needed at the same time take two different spares, or the second call could
    // overwrite the first one's text.
    if (cell.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(cell.constData());
    spare = cell.toString();
    return spare;
}

// Remembers just the last text and its number, which pays off because equal cells follow one
// another in the grid. Each column needs an object of its own, or the columns would keep pushing
// out each other's text.
template <class Number>
class NumberCell {
public:
    explicit NumberCell(Number (*read)(const QString&)) : m_read(read) {}
    Number operator()(const QVariant& cell)
    {
        const QString& text = cellText(cell, m_spare);
        // m_known forces the first call to read its text even if that text is empty and so equals
        // the initial m_text.
        if (!m_known || text != m_text) {
            m_value = m_read(text);
            m_text = text;
            m_known = true;
        }
        return m_value;
    }

private:
    Number (*m_read)(const QString&);
    QString m_spare;
    QString m_text;
    Number m_value{};
    bool m_known = false;
};

// A plain function, so that it can be handed to NumberCell. A text that is no number gives 0, and
// FillEventRecordRows skips a row whose tag reads as 0.
qint64 pointerOf(const QString& text)
{
    return text.toLongLong();
}

// A text cell as stored: trimmed, one blank when nothing is left.
QString storedText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral(" ") : trimmed;
}

} // namespace

// Gives a whole number that fits 16 bits. A leading number of 12.5 becomes 12, 13.5 becomes 14 and
// 40000 becomes 32767.
int WholeNumberOf(const QString& text)
{
    // Halves go to the even neighbour, as the rest of the program rounds.
    const double value = std::nearbyint(common::LeadingNumber(text.trimmed()));
    // Infinity and not-a-number are settled before the conversion to int, which is undefined for
    // them. Not-a-number fails the comparison and ends at -32768.
    if (!std::isfinite(value))
        return value > 0 ? 32767 : -32768;
    return int(std::clamp(value, -32768.0, 32767.0));
}

// QHash finds this overload through the key's type. It mixes the fields that keyOf fills; a field
// added to the key's comparison may be left out here, but one that the comparison ignores must not
// be hashed.
size_t qHash(const RecordSlotKey& k, size_t seed)
{
    return qHashMulti(seed, k.tagPtr, k.gender, k.eventPtr, k.lowAge, k.highAge, k.division);
}

// Returns the text after WHERE and sets values to match its question marks in order. With ages
// counted and division not, that is event, gender, tag, low age and high age. Because values is
// assigned and not extended, a caller with SET values keeps these in a separate list and appends
// them after its own.
QString RecordKeyCondition(const common::DivisionKeyFields& key, const RecordSlotKey& slot, QVariantList& values)
{
    QString where = QStringLiteral("event_ptr = ? AND tag_gender = ? AND tag_ptr = ?");
    values = {slot.eventPtr, slot.gender, slot.tagPtr};
    if (key.ages) {
        where += QStringLiteral(" AND low_age = ? AND high_Age = ?");
        values << slot.lowAge << slot.highAge;
    }
    if (key.division) {
        where += QStringLiteral(" AND UPPER(TRIM(COALESCE(Div_abbr, ''))) = ?");
        // COALESCE in the condition makes a Null division equal to an empty one, and the trimmed
        // key does the same for a slot of two blanks.
        values << divisionKey(slot.division);
    }
    return where;
}

void LoadTagList(db::Database& meet, common::GridArray& tags)
{
    const QString query = QStringLiteral("SELECT * FROM RecordTags ORDER BY tag_order");
    // The usual case needs only this read; a transaction is opened just when the table turns out
    // to be empty.
    std::vector<db::Row> rows = meet.select(query);
    if (rows.empty()) {
        db::Transaction transaction(meet);
        // Another computer may have given the meet its first tag meanwhile.
        rows = meet.select(query);
        if (rows.empty()) {
            db::NewRow tag = meet.addNew(QStringLiteral("RecordTags"));
            tag.set(QStringLiteral("tag_order"), 1);
            tag.set(QStringLiteral("tag_name"), QString::fromLatin1(PlaceholderTagName));
            tag.set(QStringLiteral("tag_flag"), QStringLiteral(" "));
            tag.update();
            // Read once more to get the new row as stored, with the tag_ptr that was not set
            // above.
            rows = meet.select(query);
        }
        transaction.commit();
    }
    tags = common::GridArray();
    tags.redim(1, int(rows.size()), 0, TagCol::Last);
    int row = 0;
    for (const db::Row& r : rows) {
        ++row;
        const QString order = r.isNull(QStringLiteral("tag_order")) ? QString() : QString::number(r.toInt(QStringLiteral("tag_order")));
        // The leading zero lets the order sort correctly as text: 2 becomes 02 and comes before
        // 10.
        tags.set(row, TagCol::Order, common::PadLeft(order, 2, QStringLiteral("0")));
        tags.set(row, TagCol::Ptr, QString::number(r.toLong(QStringLiteral("tag_ptr"))));
        tags.set(row, TagCol::Name, r.text(QStringLiteral("tag_name")));
        tags.set(row, TagCol::Flag, r.text(QStringLiteral("tag_flag")));
    }
    common::XArraySort().Sort(tags, TagCol::Order);
}

// Makes the rows without their records: Mark, Value, Course, dates and holder cells are not set
// here, and FillEventRecordRows has to follow. The old content of records is dropped first, so a
// false result, given when the meet has no events, leaves an empty grid. With selectedOnly set,
// only rows of selectedTag are made.
bool BuildEventRecordRows(db::Database& meet, common::GridArray& records, const common::GridArray& tags,
                          bool selectedOnly, qint64 selectedTag, const common::MeetServices& services,
                          ui::Prompt& prompt)
{
    // Only the fields the rows show, by their place: the event table is wide.
    enum EventField : int { Ptr, No, Ltr, IndRel, Sex, Gender, Dist, Kind, LowAge, HighAge, MultiAge, TrkField, ResMeas,
                            DivNo, RelaySize, Type, Note };
    // The field list must keep the order of EventField, because Values reads by position. A field
    // put into only one of the two shifts every later one.
    const std::vector<db::Row> events = meet.select(QStringLiteral(
        "SELECT Event_ptr, Event_no, Event_ltr, Ind_rel, Event_sex, Event_gender, Event_dist, Event_stroke, Low_age, "
        "High_Age, Multi_age, Trk_Field, Res_Meas, Div_no, Relay_size, Event_Type, event_note FROM Event "
        "ORDER BY Event_no, Event_ltr"));
    records = common::GridArray();
    if (events.empty()) {
        prompt.message(QStringLiteral("No events set-up"));
        return false;
    }
    // What every row of an event shows alike, read and written out once for all its rows.
    struct EventCells {
        // Points into events, which stays unchanged until the function ends.
        const db::Row* event;
        float distance;
        int divisionNo;
        QString ptr, number, distanceText, kind, measure, trackOrField, indRel, division, divisionNoText;
    };
    struct Line {
        int event; // in `cells`
        QString gender;
        QString word;
        int low;
        int high;
        // A row of the tags grid, counted from 1.
        int tagRow;
    };
    // The cells as the grid holds them, made once and shared by the rows that show them.
    struct SharedCells {
        QVariant ptr, number, indRel, distance, kind, division, measure, trackOrField, divisionNo;
    };
    std::vector<EventCells> cells;
    cells.reserve(events.size());
    QList<Line> lines;
    // The stored age groups are read once for the whole meet and passed along for each multi-age
    // event.
    const reports::StoredAgeGroups storedGroups = reports::StoredAgeGroups::read(meet);
    for (const db::Row& row : events) {
        const Values e(row);
        // An event starts with one age group and one sex, its own. Only a multi-age event replaces
        // them.
        QList<QPair<int, int>> groups{{e.toInt(LowAge), e.toInt(HighAge)}};
        const QString eventGender = e.text(Gender);
        QList<QPair<QString, QString>> sexes{{eventGender, e.text(Sex)}};
        if (e.toBool(MultiAge)) {
            // The event's own ages give way to its age groups. If LoadEventAgeGroups returns
            // false, the list stays empty and the event gets no rows.
            groups.clear();
            common::GridArray ages;
            if (reports::LoadEventAgeGroups(meet, ages, e.toLong(Ptr), services.settings(), prompt,
                                            &storedGroups)) {
                for (int g = ages.firstRow(); g <= ages.lastRow(); ++g)
                    groups.append({wholeAge(ages.value(g, 0)), wholeAge(ages.value(g, 1))});
            }
            // A multi-age mixed event keeps separate records for each sex. A mixed event without
            // age groups stays one row with gender X.
            if (eventGender == QLatin1String("X"))
                sexes = {{QStringLiteral("F"), QStringLiteral("W")}, {QStringLiteral("M"), QStringLiteral("M")}};
        }
        // The place this event's cells will take if it gets any line.
        const int at = int(cells.size());
        bool any = false;
        for (const auto& [gender, word] : sexes) {
            for (const auto& [low, high] : groups) {
                QString rowWord = word;
                // In a mixed event, groups that end below 15 are worded as girls and boys. With
                // the groups 11-12 and 15-16 the rows read G 11-12, W 15-16, B 11-12 and M 15-16.
                // Only the word changes; the gender that goes into the record's key stays F or M.
                if (eventGender == QLatin1String("X") && high < 15) {
                    if (rowWord == QLatin1String("W"))
                        rowWord = QStringLiteral("G");
                    else if (rowWord == QLatin1String("M"))
                        rowWord = QStringLiteral("B");
                }
                // Tags form the innermost loop, so the rows of one group stand together and differ
                // only in their tag. The reuse of titles below and the NumberCell objects in
                // FillEventRecordRows profit from this order. Two sexes, two groups and three tags
                // give 12 rows.
                for (int t = 1; t <= tags.lastRow(); ++t) {
                    if (selectedOnly && tags.text(t, TagCol::Ptr).toLongLong() != selectedTag)
                        continue;
                    lines.append({at, gender, rowWord, low, high, t});
                    any = true;
                }
            }
        }
        // An event without lines adds no cells, so the next event takes the same index and the
        // lines already made still point to the right cells.
        if (!any)
            continue;
        // The division starts as two blanks and keeps them when the event has no division number
        // or the number is not found.
        EventCells c{&row, float(e.toDouble(Dist)), e.toInt(DivNo), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("  "), {}};
        if (c.divisionNo > 0) {
            if (const auto found = services.findDivision(c.divisionNo))
                c.division = found->abbr;
        }
        c.ptr = QString::number(e.toLong(Ptr));
        // The letter follows the number directly: event 12 with the letter A shows as 12A.
        c.number = QString::number(e.toInt(No)) + e.text(Ltr).trimmed();
        c.distanceText = QString::number(double(c.distance));
        c.kind = e.text(Kind);
        c.measure = e.text(ResMeas);
        c.trackOrField = e.text(TrkField);
        c.indRel = e.text(IndRel).toUpper();
        // Padded to three digits, so division 7 is held as 007.
        c.divisionNoText = common::PadLeft(QString::number(c.divisionNo), 3, QStringLiteral("0"));
        cells.push_back(std::move(c));
    }
    // The tags' cells, shared by their rows.
    QVariantList tagPtrs;
    QVariantList tagNames;
    for (int t = 1; t <= tags.lastRow(); ++t) {
        // These lists count from 0 while the tags grid counts from 1, hence the tagRow - 1 when
        // the rows are written.
        tagPtrs << tags.text(t, TagCol::Ptr);
        tagNames << tags.text(t, TagCol::Name);
    }
    const QVariant no(false);
    records.redim(1, int(lines.size()), 0, Col::Last);
    int row = 0;
    const Line* titled = nullptr; // the line whose title is `title`: the tags of one group share it
    QVariant title;
    QVariant lowText;
    QVariant highText;
    QString genderText;
    QVariant gender;
    QString wordText;
    QVariant word;
    int shared = -1; // the event of `event`
    SharedCells event;
    for (const Line& line : lines) {
        const EventCells& c = cells[size_t(line.event)];
        // The lines of an event are consecutive, so its cells are made anew only when the event
        // index changes.
        if (shared != line.event) {
            event = {c.ptr, c.number, c.indRel, c.distanceText, c.kind, c.division, c.measure, c.trackOrField,
                     c.divisionNoText};
            shared = line.event;
        }
        ++row;
        records.set(row, Col::EventPtr, event.ptr);
        records.set(row, Col::Number, event.number);
        // A new title is needed when the event, word or ages change; a change of tag alone keeps
        // it. The gender is not compared because the title is built from the word.
        if (!titled || titled->event != line.event || titled->word != line.word || titled->low != line.low
            || titled->high != line.high) {
            // Note, type, relay size and the like are needed only for the title, so they are read
            // from the event's row here and not kept in EventCells.
            const Values e(*c.event);
            title = common::FormatEventTitle(line.word, c.distance, c.kind, line.low, line.high, c.divisionNo, c.measure,
                                             e.text(Note), e.text(Type), e.text(IndRel), e.toInt(RelaySize),
                                             false, false, false, services);
            lowText = QString::number(line.low);
            highText = QString::number(line.high);
            titled = &line;
        }
        // An invalid QVariant means that no line has set the cell yet. Without this test an empty
        // gender on the first line would equal the empty genderText and the cell would get the
        // invalid value.
        if (!gender.isValid() || genderText != line.gender) {
            genderText = line.gender;
            gender = genderText;
        }
        if (!word.isValid() || wordText != line.word) {
            wordText = line.word;
            word = wordText;
        }
        records.set(row, Col::Title, title);
        records.set(row, Col::IndRel, event.indRel);
        records.set(row, Col::Gender, gender);
        records.set(row, Col::Distance, event.distance);
        records.set(row, Col::Kind, event.kind);
        records.set(row, Col::LowAge, lowText);
        records.set(row, Col::HighAge, highText);
        records.set(row, Col::Division, event.division);
        records.set(row, Col::Measure, event.measure);
        records.set(row, Col::TrackOrField, event.trackOrField);
        records.set(row, Col::TagPtr, tagPtrs.at(line.tagRow - 1));
        records.set(row, Col::Hide, no);
        records.set(row, Col::TagName, tagNames.at(line.tagRow - 1));
        records.set(row, Col::DivisionNo, event.divisionNo);
        records.set(row, Col::GenderWord, word);
    }
    return true;
}

// Looks up a stored record for each row and copies its fields into the grid. A row without a
// record is left untouched, so this works on rows fresh from BuildEventRecordRows; it would not
// clear a mark whose record has since gone.
void FillEventRecordRows(db::Database& meet, common::GridArray& records, const common::MeetServices& services)
{
    if (records.rowCount() == 0)
        return;
    const KeyFields key = common::DivisionKeyFieldsOf(services.settings());
    // Every record once; the first stored of a key is the one the grid shows and edits. Every
    // field of the table, read by its place.
    enum RecordField : int { TagPtr, Gender, EventPtr, LowAge, HighAge, Division, Time, Hand, Course, Year, Month, Day,
                             Holder, Team, RelayNames, Hide };
    // The whole table is read with one query and each row is then found by its key, which avoids a
    // query per grid row.
    QHash<RecordSlotKey, db::Row> stored;
    for (db::Row& r : meet.select(QStringLiteral(
             "SELECT tag_ptr, tag_gender, event_ptr, low_age, high_Age, Div_abbr, Record_Time, Record_handtime, "
             "Record_course, Record_year, Record_month, Record_day, Record_Holder, Record_Holderteam, Relay_Names, "
             "hide_me FROM RecordsbyEvent"))) {
        const Values v(r);
        // The key is complete before the row is moved into the hash below, because v refers to the
        // row's values.
        const RecordSlotKey k = keyOf(key, v.toLong(TagPtr), v.text(Gender), v.toLong(EventPtr), v.toInt(LowAge),
                                      v.toInt(HighAge), v.text(Division));
        if (!stored.contains(k))
            stored.insert(k, std::move(r));
    }
    const QVariant no(false);
    const QString blank = QStringLiteral(" ");
    NumberCell<qint64> tagOf(pointerOf);
    NumberCell<qint64> eventOf(pointerOf);
    NumberCell<int> lowOf(WholeNumberOf);
    NumberCell<int> highOf(WholeNumberOf);
    QString spare;
    QString spareDivision;
    for (int row = 1; row <= records.lastRow(); ++row) {
        const qint64 tagPtr = tagOf(records.value(row, Col::TagPtr));
        if (tagPtr == 0)
            continue;
        // Gender and division need separate spares, as both references are in use within this one
        // call.
        const auto found = stored.constFind(keyOf(key, tagPtr, cellText(records.value(row, Col::Gender), spare),
                                                  eventOf(records.value(row, Col::EventPtr)),
                                                  lowOf(records.value(row, Col::LowAge)),
                                                  highOf(records.value(row, Col::HighAge)),
                                                  cellText(records.value(row, Col::Division), spareDivision)));
        if (found == stored.constEnd())
            continue;
        const Values r(*found);
        // A record without a time shows a blank mark and the value 0, while a row without a record
        // keeps an empty Mark. PlaceholderHoldsRecords tells the two apart by this one blank.
        records.set(row, Col::Mark, blank);
        records.set(row, Col::Value, QStringLiteral("0"));
        records.set(row, Col::Hand, no);
        if (!r.isNull(Time)) {
            const float value = float(r.toDouble(Time));
            const bool hand = r.toBool(Hand);
            const QString course = r.text(Course);
            // spareDivision only lends its storage here for the kind's text, since the
            // track-or-field text may already occupy spare.
            records.set(row, Col::Mark, markText(value, cellText(records.value(row, Col::TrackOrField), spare), course,
                                                 cellText(records.value(row, Col::Kind), spareDivision), hand,
                                                 services));
            records.set(row, Col::Value, valueText(value));
            records.set(row, Col::Course, course);
            records.set(row, Col::Hand, hand);
        }
        // Null, 0 and negative date parts are shown as a blank, so an unknown day does not appear
        // as 0.
        for (const auto& [column, field] : {std::pair{Col::Year, Year}, {Col::Month, Month}, {Col::Day, Day}}) {
            const int part = r.toInt(field);
            records.set(row, column, part > 0 ? QString::number(part) : blank);
        }
        for (const auto& [column, field] : {std::pair{Col::Holder, Holder}, {Col::Team, Team}, {Col::RelayNames, RelayNames}})
            records.set(row, column, r.isNull(field) ? blank : r.text(field));
        records.set(row, Col::Hide, r.toBool(Hide));
    }
}

// Inserts a record for the row's slot. Course, hand, value and hide come as arguments because
// checkMark calls this before it updates those cells; the dates, holder, team and relay names are
// taken from the grid. A standard exception is caught and shown through the prompt, and the result
// is then false.
bool AddRecordRow(db::Database& meet, const common::GridArray& records, int row, const QString& course, bool hand,
                  float value, bool hide, ui::Prompt& prompt)
{
    try {
        db::NewRow added = meet.addNew(QStringLiteral("RecordsbyEvent"));
        setSlotKey(added, records, row);
        // An empty course is stored as Null, as in checkMark and StoreSlotRecord.
        added.set(QStringLiteral("Record_course"), course.isEmpty() ? QVariant() : QVariant(course));
        added.set(QStringLiteral("Record_Time"), value);
        added.set(QStringLiteral("Record_handtime"), hand);
        const std::pair<int, const char*> dates[] = {
            {Col::Year, "Record_year"}, {Col::Month, "Record_month"}, {Col::Day, "Record_day"}};
        // A negative number in a date cell is stored as 0.
        for (const auto& [column, field] : dates)
            added.set(QString::fromLatin1(field), std::max(0, WholeNumberOf(records.text(row, column))));
        added.set(QStringLiteral("Record_Holder"), storedText(records.text(row, Col::Holder)));
        added.set(QStringLiteral("Record_Holderteam"), storedText(records.text(row, Col::Team)));
        added.set(QStringLiteral("Relay_Names"), storedText(records.text(row, Col::RelayNames)));
        added.set(QStringLiteral("hide_me"), hide);
        added.update();
        return true;
    } catch (const std::exception& failure) {
        // An errors::Error is shown with its own text(); any other exception only has what(),
        // which is read in the local 8-bit encoding.
        const auto* numbered = dynamic_cast<const errors::Error*>(&failure);
        prompt.error(QStringLiteral("Error adding record: ")
                     + (numbered ? numbered->text() : QString::fromLocal8Bit(failure.what())));
        return false;
    }
}

// Reads the mark from the database and not from the grid. A missing record and a record without a
// time both give 0, so the caller cannot tell them apart by this text.
QString StoredSlotValueText(db::Database& meet, const common::GridArray& records, int row,
                            const common::MeetServices& services)
{
    QVariantList key;
    const QString where = keyCondition(common::DivisionKeyFieldsOf(services.settings()), records, row, key);
    const auto stored = meet.selectFirst(QStringLiteral("SELECT Record_Time FROM RecordsbyEvent WHERE ") + where, key);
    if (!stored || stored->isNull(QStringLiteral("Record_Time")))
        return QStringLiteral("0");
    return valueText(float(stored->toDouble(QStringLiteral("Record_Time"))));
}

// Writes a complete record for the row's slot: it updates what the key finds and inserts only if
// nothing was changed. The grid serves only to supply the key and is not altered, so its cells
// have to be refreshed separately. No transaction is opened here.
void StoreSlotRecord(db::Database& meet, const common::GridArray& records, int row, const SlotRecord& record,
                     const common::MeetServices& services)
{
    QVariantList key;
    const QString where = keyCondition(common::DivisionKeyFieldsOf(services.settings()), records, row, key);
    const QVariant course = record.course.isEmpty() ? QVariant() : QVariant(record.course);
    // The order follows the SET list of the statement below, and the key values come last for its
    // WHERE part. The record is always stored as not hand-timed.
    QVariantList values{record.value,
                        course,
                        false,
                        record.year,
                        record.month,
                        record.day,
                        storedText(record.holder),
                        storedText(record.team),
                        storedText(record.relayNames)};
    values.append(key);
    // hide_me is not in the SET list, so an existing record keeps its hidden state, while a new
    // one below starts as shown.
    if (meet.execute(QStringLiteral("UPDATE RecordsbyEvent SET Record_Time = ?, Record_course = ?, Record_handtime = ?, "
                                    "Record_year = ?, Record_month = ?, Record_day = ?, Record_Holder = ?, "
                                    "Record_Holderteam = ?, Relay_Names = ? WHERE ")
                         + where,
                     values)
        > 0)
        return;
    db::NewRow added = meet.addNew(QStringLiteral("RecordsbyEvent"));
    setSlotKey(added, records, row);
    added.set(QStringLiteral("Record_Time"), record.value);
    added.set(QStringLiteral("Record_course"), course);
    added.set(QStringLiteral("Record_handtime"), false);
    added.set(QStringLiteral("Record_year"), record.year);
    added.set(QStringLiteral("Record_month"), record.month);
    added.set(QStringLiteral("Record_day"), record.day);
    added.set(QStringLiteral("Record_Holder"), storedText(record.holder));
    added.set(QStringLiteral("Record_Holderteam"), storedText(record.team));
    added.set(QStringLiteral("Relay_Names"), storedText(record.relayNames));
    added.set(QStringLiteral("hide_me"), false);
    added.update();
}

namespace {

// Parses a typed mark, stores it and then renews the row's mark cells. A mark above 0 updates the
// record or adds one. A mark of 0 deletes the record if the row has no holder, and otherwise only
// empties its time. The cells change after the commit, so an exception on the way leaves the grid
// as it was.
CellCheck checkMark(db::Database& meet, common::GridArray& records, int row, const QString& text,
                    const common::MeetServices& services, ui::Prompt& prompt)
{
    const int distance = int(std::nearbyint(records.text(row, Col::Distance).toDouble()));
    const QString kind = records.text(row, Col::Kind);
    const QString trackOrField = records.text(row, Col::TrackOrField);
    // Starts from the event's own measure. Of the three parsers only the one for field marks is
    // given the course.
    QString course = records.text(row, Col::Measure);
    bool valid = false;
    bool hand = false;
    QString status;
    float value = 0;
    // F is read as a field mark, M as points and anything else as a time. Only the time parser is
    // given hand, so the other two store false.
    if (trackOrField == QLatin1String("F"))
        value = common::ParseMarkEntry(text, valid, course, distance, status, kind, false, true, false, services, prompt);
    else if (trackOrField == QLatin1String("M"))
        value = float(common::ParsePointsEntry(text, valid, status, kind, false, true, services.formats(), prompt));
    else
        value = common::ParseTimeEntry(text, valid, hand, distance, status, kind, false, true, false, services, prompt);
    // A refused text returns before anything is written to the database or the grid.
    if (!valid)
        return {FollowUp::ReEditCell, false};

    const KeyFields key = common::DivisionKeyFieldsOf(services.settings());
    QVariantList values;
    const QString where = keyCondition(key, records, row, values);
    db::Transaction transaction(meet);
    bool recordStored = true;
    if (value > 0) {
        // Only course, time and hand are set, so the dates, holder and hidden state of an existing
        // record survive a new mark.
        QVariantList update{course.isEmpty() ? QVariant() : QVariant(course), value, hand};
        update.append(values);
        if (meet.execute(QStringLiteral("UPDATE RecordsbyEvent SET Record_course = ?, Record_Time = ?, "
                                        "Record_handtime = ? WHERE ")
                             + where,
                         update)
            == 0)
            AddRecordRow(meet, records, row, course, hand, value, false, prompt);
    } else if (records.text(row, Col::Holder).trimmed().isEmpty()) {
        meet.execute(QStringLiteral("DELETE FROM RecordsbyEvent WHERE ") + where, values);
        recordStored = false;
    } else {
        // The holder stays; the record keeps no mark, as the grid now shows it.
        QVariantList update{QVariant(), false};
        update.append(values);
        // The count matters: a holder may stand in the grid before any record exists, and then
        // there is no record to show.
        recordStored = meet.execute(QStringLiteral("UPDATE RecordsbyEvent SET Record_Time = ?, Record_handtime = ? WHERE ")
                                        + where,
                                    update)
                       > 0;
    }
    transaction.commit();
    // A row left with no record shows none, as one never given a record does: the screen's close
    // takes a mark shown to mean a record held under its tag.
    records.set(row, Col::Mark, recordStored ? markText(value, trackOrField, course, kind, hand, services) : QString());
    records.set(row, Col::Value, recordStored ? valueText(value) : QString());
    records.set(row, Col::Hand, hand);
    records.set(row, Col::Course, course);
    return {FollowUp::MoveAfterEdit, true};
}

// Stores a date part, holder, team or relay names. The text goes into the grid first and then into
// the record, if there is one. If there is none, the text stays in the cell and the user is sent
// to the mark; AddRecordRow later picks these cells up when the mark creates the record.
CellCheck checkText(db::Database& meet, common::GridArray& records, int row, int column, const QString& typed,
                    const common::MeetServices& services, ui::Prompt& prompt)
{
    int number = 0;
    if (column == Col::Year || column == Col::Month || column == Col::Day) {
        number = WholeNumberOf(typed);
        QString refusal;
        if (column == Col::Month && (number < 0 || number > 12))
            refusal = QStringLiteral("Please enter a number from 0 to 12 for month !");
        else if (column == Col::Day && (number < 0 || number > 31))
            refusal = QStringLiteral("Please enter a number from 0 to 31 for day !");
        else if (column == Col::Year && (number < 0 || (number >= 1 && number <= 1900)))
            refusal = QStringLiteral("Please enter blank, 0, or a year greater than 1900 !");
        if (!refusal.isEmpty()) {
            prompt.message(refusal);
            return {FollowUp::ReEditCell, false};
        }
    }
    const bool relay = records.text(row, Col::IndRel) == QLatin1String("R");
    QString text = storedText(typed);
    // An individual event has no relay names, so whatever was typed is replaced by a blank.
    if (column == Col::RelayNames && records.text(row, Col::IndRel) == QLatin1String("I"))
        text = QStringLiteral(" ");
    // Kept so that the cell can be put back if the database write throws.
    const QVariant before = records.value(row, column);
    records.set(row, column, text);

    // Links a grid column to its database field. The column handed to checkText must be listed
    // here, because the UPDATE takes its field name from this table and would otherwise get an
    // empty one.
    static const QHash<int, QString> fields{
        {Col::Year, QStringLiteral("Record_year")},        {Col::Month, QStringLiteral("Record_month")},
        {Col::Day, QStringLiteral("Record_day")},          {Col::Holder, QStringLiteral("Record_Holder")},
        {Col::Team, QStringLiteral("Record_Holderteam")}, {Col::RelayNames, QStringLiteral("Relay_Names")}};
    const KeyFields key = common::DivisionKeyFieldsOf(services.settings());
    QVariantList values;
    const QString where = keyCondition(key, records, row, values);
    int found = 0;
    try {
        db::Transaction transaction(meet);
        // Relay names of an event that is no relay are not written; the query only finds out
        // whether a record exists, which decides the follow-up below.
        if (column == Col::RelayNames && !relay) {
            found = meet.selectFirst(QStringLiteral("SELECT event_ptr FROM RecordsbyEvent WHERE ") + where, values) ? 1 : 0;
        } else {
            // Date parts are stored as numbers and the rest as text. The test relies on Year,
            // Month and Day standing no later than Day in RecordColumn and the text columns
            // standing after it.
            QVariantList update{column <= Col::Day ? QVariant(number) : QVariant(text)};
            update.append(values);
            found = meet.execute(QStringLiteral("UPDATE RecordsbyEvent SET %1 = ? WHERE ").arg(fields.value(column)) + where,
                                 update);
        }
        transaction.commit();
    } catch (...) {
        // Undoes the early change of the cell, then passes the exception on to the caller.
        records.set(row, column, before);
        throw;
    }
    if (found > 0)
        return {FollowUp::MoveAfterEdit, true};
    prompt.message(QStringLiteral("Please enter a mark first !"));
    return {FollowUp::GoToMark, true};
}

} // namespace

// Entry point for an edited cell; it picks the check by column. Rows outside the grid, columns up
// to Title and columns beyond Team get a default CellCheck and change nothing.
CellCheck CheckRecordCell(db::Database& meet, common::GridArray& records, int row, int column, const QString& typed,
                          const common::MeetServices& services, ui::Prompt& prompt)
{
    if (row < records.firstRow() || row > records.lastRow() || column <= Col::Title || column > Col::Team)
        return {};
    // A cell opened and left as it was (or with blanks added at its ends) writes nothing.
    const QString text = typed.trimmed();
    if (text == records.text(row, column).trimmed())
        return {FollowUp::MoveAfterEdit, true};
    // Columns between Title and Mark are changed in the grid only, without any database write.
    if (column < Col::Mark) {
        records.set(row, column, text);
        return {};
    }
    if (column == Col::Mark)
        return checkMark(meet, records, row, text, services, prompt);
    return checkText(meet, records, row, column, text, services, prompt);
}

// Flips the hidden state of a row's record, in the database first and then in the grid. A row
// whose value is 0 or missing has nothing to hide and gives false without a write.
bool ToggleRecordHide(db::Database& meet, common::GridArray& records, int row, const common::MeetServices& services)
{
    if (row < records.firstRow() || row > records.lastRow())
        return false;
    if (common::LeadingNumber(records.text(row, Col::Value)) == 0)
        return false;
    // The new state is the opposite of what the grid shows, not of what the database holds.
    const bool hidden = !records.boolean(row, Col::Hide);
    const KeyFields key = common::DivisionKeyFieldsOf(services.settings());
    QVariantList values;
    const QString where = keyCondition(key, records, row, values);
    QVariantList update{hidden};
    update.append(values);
    meet.execute(QStringLiteral("UPDATE RecordsbyEvent SET hide_me = ? WHERE ") + where, update);
    records.set(row, Col::Hide, hidden);
    return true;
}

namespace {

int orderNumber(const QString& order)
{
    return WholeNumberOf(order);
}

QString flagText(const QString& flag)
{
    // Cuts the flag to one character and makes an empty flag a blank: ** becomes * and an empty
    // text becomes one blank.
    return (flag + QLatin1Char(' ')).left(1);
}

} // namespace

// Returns the new tag's pointer, or 0 when another tag already has that order number. The test and
// the insert share one transaction. The order is compared as a number, so 02 and 2 are the same
// order.
qint64 AddRecordTag(db::Database& meet, const QString& name, const QString& order, const QString& flag)
{
    db::Transaction transaction(meet);
    if (meet.selectFirst(QStringLiteral("SELECT tag_ptr FROM RecordTags WHERE tag_order = ?"), {orderNumber(order)}))
        return 0;
    db::NewRow tag = meet.addNew(QStringLiteral("RecordTags"));
    tag.set(QStringLiteral("tag_name"), name);
    tag.set(QStringLiteral("tag_order"), orderNumber(order));
    tag.set(QStringLiteral("tag_flag"), flagText(flag));
    // The pointer is taken while the new row is still open, before update() writes it.
    const qint64 ptr = tag.counter();
    tag.update();
    transaction.commit();
    return ptr;
}

// False means that no tag with this pointer was found.
bool EditRecordTag(db::Database& meet, qint64 tagPtr, const QString& name, const QString& order, const QString& flag)
{
    return meet.execute(QStringLiteral("UPDATE RecordTags SET tag_name = ?, tag_order = ?, tag_flag = ? WHERE tag_ptr = ?"),
                        {name.trimmed(), orderNumber(order), flagText(flag), tagPtr})
        > 0;
}

void DeleteRecordTag(db::Database& meet, qint64 tagPtr)
{
    // Both deletes share a transaction, so a tag does not vanish while its records stay behind.
    db::Transaction transaction(meet);
    meet.execute(QStringLiteral("DELETE FROM RecordTags WHERE tag_ptr = ?"), {tagPtr});
    meet.execute(QStringLiteral("DELETE FROM RecordsbyEvent WHERE tag_ptr = ?"), {tagPtr});
    transaction.commit();
}

QString RecordsHelpText()
{
    return QStringLiteral("- To show all records, un-check the 'Show Records for Selected Tag Only'.\r"
                          "- Use the 'Order' to control the sequence the records will be listed on reports.\r"
                          "- The flag is the symbol used to show when a record is broken.\r"
                          "- To hide all records of a particular tag, make the flag an 'x' or 'X' and "
                          "the record will be ignored on reports and not listed.\r"
                          "- To hide a single record, check the 'Hide' check box next to the record.");
}

QString MissingFlagWarning(const common::GridArray& tags)
{
    // The row count in the loop condition keeps an empty grid from being read. An x flag is not
    // blank, so a deliberately hidden tag raises no warning, and neither does the placeholder. An
    // empty result means that there is nothing to warn about.
    for (int t = tags.firstRow(); t <= tags.lastRow() && tags.rowCount() > 0; ++t) {
        if (tags.text(t, TagCol::Flag).trimmed().isEmpty()
            && tags.text(t, TagCol::Name) != QLatin1String(PlaceholderTagName))
            return QStringLiteral("WARNING\r\r"
                                  "One or more record tags does not have a symbol for flagging results that are record "
                                  "breakers.\r"
                                  "If you want results flagged, please enter a symbol for each record tag that you desire "
                                  "to have flagged.\r"
                                  "Note that you can use any symbol such as # or * and that x or X means hide the record.");
    }
    return {};
}

// Needs both a tag that still has the placeholder name and a grid row that shows a record.
bool PlaceholderHoldsRecords(const common::GridArray& tags, const common::GridArray& records)
{
    bool placeholder = false;
    for (int t = tags.firstRow(); t <= tags.lastRow() && tags.rowCount() > 0; ++t)
        placeholder = placeholder || tags.text(t, TagCol::Name) == QLatin1String(PlaceholderTagName);
    if (!placeholder)
        return false;
    for (int r = records.firstRow(); r <= records.lastRow() && records.rowCount() > 0; ++r) {
        // Tested without trimming, because a record without a time shows one blank and still
        // counts as a record.
        if (!records.text(r, Col::Mark).isEmpty())
            return true;
    }
    return false;
}

QString PlaceholderWarning()
{
    return QStringLiteral("WARNING\r\rPlease click 'Edit Tag' and change the 'Edit Me' tag to a valid name such as "
                          "'National'.");
}

} // namespace velmora::records
