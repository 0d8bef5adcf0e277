/*
 * Keeps a meet's time and mark standards in step between two database tables and two in-memory
 * grids, and prints them. Loading runs in a fixed order: tags first, because their sorted order
 * decides the mark columns, then a row per event and age group, then the marks. The grids are tied
 * by position: row k of the tags grid owns column TrackOrField + k of the standards grid, so both
 * must come from the same load. A typed cell goes to the database before the grid, and the report
 * is filled from the grids alone.
 */
#include "setup/TimeStandards.h"

#include "common/DivisionKeys.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/ScoringTags.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"


#include <QHash>

namespace velmora::setup {

namespace Col = StandardColumn;
namespace Tag = TagColumn;

namespace {

using KeyFields = common::DivisionKeyFields;

// Builds the text under which a standard is looked up in memory. Ages and division take part only
// when the meet's key fields say so, and letters go to upper case so that case does not part equal
// keys. With both parts on, gender f, event 12, ages 9 to 10 and division a give F|12|9|10|A; with
// both off, F|12. The bars keep numbers apart: without them event 1 with low age 19 would read
// like event 11 with low age 9.
QString keyOf(const KeyFields& key, const QString& gender, qint64 eventPtr, int lowAge, int highAge,
              const QString& division)
{
    QString k = gender.toUpper() + QLatin1Char('|') + QString::number(eventPtr);
    if (key.ages)
        k += QLatin1Char('|') + QString::number(lowAge) + QLatin1Char('|') + QString::number(highAge);
    if (key.division)
        k += QLatin1Char('|') + division.toUpper();
    return k;
}

// Must feed keyOf the same fields as LoadStandardMarks does for a TimeStd record, or a mark would
// not find its row.
QString rowKey(const KeyFields& key, const common::GridArray& standards, int row)
{
    return keyOf(key, standards.text(row, Col::Gender), standards.text(row, Col::EventPtr).toLongLong(),
                 standards.text(row, Col::LowAge).toInt(), standards.text(row, Col::HighAge).toInt(),
                 standards.text(row, Col::Division));
}

// The condition and values that find a row's standards of one tag.
QString keyCondition(const KeyFields& key, const common::GridArray& standards, int row, qint64 tagPtr,
                     QVariantList& values)
{
    // The values stand in the order of the question marks, and the assignment below replaces
    // whatever the caller's list held. The same two switches as in keyOf decide whether ages and
    // division take part.
    QString where = QStringLiteral("tag_ptr = ? AND tag_gender = ? AND event_ptr = ?");
    values = {tagPtr, standards.text(row, Col::Gender), standards.text(row, Col::EventPtr).toLongLong()};
    if (key.ages) {
        where += QStringLiteral(" AND low_age = ? AND high_Age = ?");
        values << standards.text(row, Col::LowAge).toInt() << standards.text(row, Col::HighAge).toInt();
    }
    if (key.division) {
        where += QStringLiteral(" AND Div_abbr = ?");
        values << standards.text(row, Col::Division);
    }
    return where;
}

QString displayText(float value, const QString& trackOrField, const QString& course, const QString& kind,
                    const common::MeetServices& services)
{
    return common::FormatMark(value, trackOrField, course, kind, QStringLiteral(" "), false, false, false, false,
                              services);
}

} // namespace

int LoadTagsArray(db::Database& meet, common::GridArray& tags)
{
    const std::vector<db::Row> rows = meet.select(QStringLiteral("SELECT * FROM TagNames ORDER BY tag_name"));
    if (rows.empty()) {
        // The placeholder keeps the grid at one row, so the standards still get one mark column.
        // Its pointer 0 marks it as no real tag: mark loading skips it and cell writes refuse it.
        tags.redim(1, 1, 0, Tag::Last);
        tags.set(1, Tag::Name, QStringLiteral(" "));
        tags.set(1, Tag::Ptr, QStringLiteral("0"));
        tags.set(1, Tag::Key, QStringLiteral("zz"));
        for (int c : {int(Tag::ForTimeStd), int(Tag::ForEntryQual), int(Tag::ForScoring)})
            tags.set(1, c, false);
        return 0;
    }
    tags.redim(1, int(rows.size()), 0, Tag::Last);
    int row = 0;
    for (const db::Row& r : rows) {
        ++row;
        const QString name = r.text(QStringLiteral("tag_name"));
        tags.set(row, Tag::Name, name);
        tags.set(row, Tag::Ptr, QString::number(r.toLong(QStringLiteral("tag_ptr"))));
        tags.set(row, Tag::Key, common::ScoringTagKey(name));
        tags.set(row, Tag::ForTimeStd, r.toBool(QStringLiteral("for_timestd")));
        tags.set(row, Tag::ForEntryQual, r.toBool(QStringLiteral("for_entryqual")));
        tags.set(row, Tag::ForScoring, r.toBool(QStringLiteral("for_scoring")));
    }
    // This order, by the key derived from the name, replaces the one the query gave. A tag's row
    // can therefore move after a rename or an addition, and with it the standards column it owns.
    common::XArraySort().Sort(tags, Tag::Key);
    int entryQual = 0;
    for (int r = 1; r <= tags.lastRow(); ++r)
        entryQual += tags.boolean(r, Tag::ForEntryQual) ? 1 : 0;
    return entryQual;
}

// Works in two passes: the first lists the rows to make, because redim needs their number, and the
// second fills them.
bool LoadStandardRows(db::Database& meet, common::GridArray& standards, const common::GridArray& tags,
                      const common::GridArray& divisionCache, const common::MeetServices& services)
{
    const std::vector<db::Row> events = meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_no, Event_ltr"));
    // The mark columns follow TrackOrField, one per tag row: four tags give columns 12 to 15.
    const int lastColumn = tags.rowCount() + Col::TrackOrField;
    if (events.empty()) {
        standards = common::GridArray();
        return false;
    }
    // Every event's age groups at once.
    QHash<qint64, QList<QPair<int, int>>> groups;
    // One query serves all events. Its ORDER BY also settles the order of an event's age groups in
    // the grid, since they are appended as read.
    for (const db::Row& m : meet.select(QStringLiteral("SELECT event_ptr, low_age, high_age FROM Multiage "
                                                       "ORDER BY event_ptr, low_age, high_age")))
        groups[m.toLong(QStringLiteral("event_ptr"))].append(
            {m.toInt(QStringLiteral("low_age")), m.toInt(QStringLiteral("high_age"))});

    struct Group {
        int low;
        int high;
        QString gender;
    };
    int total = 0;
    // The pointers refer into events, which stays alive and unchanged until the second pass is
    // done.
    QList<QPair<const db::Row*, Group>> lines;
    for (const db::Row& e : events) {
        const qint64 ptr = e.toLong(QStringLiteral("Event_ptr"));
        const QString gender = e.text(QStringLiteral("Event_gender"));
        const auto multi = groups.constFind(ptr);
        // An event flagged as multi-age but without a Multiage record takes the else branch, so it
        // still gets a row from its own age limits.
        if (e.toBool(QStringLiteral("Multi_age")) && multi != groups.constEnd() && !multi->isEmpty()) {
            for (const auto& [low, high] : *multi) {
                // A mixed event with age groups 9 to 10 and 11 to 12 gives four rows: F and M for
                // the first group, then F and M for the second.
                if (gender == QLatin1String("X")) {
                    lines.append({&e, {low, high, QStringLiteral("F")}});
                    lines.append({&e, {low, high, QStringLiteral("M")}});
                } else {
                    lines.append({&e, {low, high, gender}});
                }
            }
        } else {
            // The event's own gender is kept here, so a mixed event that is not split stands as
            // one row with gender X.
            lines.append({&e, {e.toInt(QStringLiteral("Low_age")), e.toInt(QStringLiteral("High_Age")), gender}});
        }
    }
    total = int(lines.size());
    standards.redim(1, total, 0, lastColumn);
    int row = 0;
    for (const auto& [event, group] : lines) {
        const db::Row& e = *event;
        ++row;
        const float distance = float(e.toDouble(QStringLiteral("Event_dist")));
        const QString kind = e.text(QStringLiteral("Event_stroke"));
        const QString measure = e.text(QStringLiteral("Res_Meas"));
        const int divisionNo = e.toInt(QStringLiteral("div_no"));
        QString genderWord = e.text(QStringLiteral("Event_sex"));
        // A split row's title needs the gender of the row, not of the event: F is passed on as W,
        // M stays M, and an unsplit X stays X.
        if (e.text(QStringLiteral("Event_gender")) == QLatin1String("X"))
            genderWord = group.gender == QLatin1String("F") ? QStringLiteral("W") : group.gender;
        // The two blanks remain when the event has no division or its number is not in the cache.
        QString division = QStringLiteral("  ");
        if (divisionNo > 0) {
            for (int d = divisionCache.firstRow(); d <= divisionCache.lastRow() && divisionCache.rowCount() > 0; ++d) {
                // Column 0 of the cache is matched against the division number and column 1 gives
                // the text to show; the first match wins.
                if (divisionCache.text(d, 0).toInt() == divisionNo) {
                    division = divisionCache.text(d, 1);
                    break;
                }
            }
        }
        standards.set(row, Col::EventPtr, QString::number(e.toLong(QStringLiteral("Event_ptr"))));
        standards.set(row, Col::Number,
                      QString::number(e.toInt(QStringLiteral("Event_no"))) + e.text(QStringLiteral("Event_ltr")).trimmed());
        standards.set(row, Col::Title,
                      common::FormatEventTitle(genderWord, distance, kind, group.low, group.high, divisionNo, measure,
                                               e.text(QStringLiteral("event_note")), e.text(QStringLiteral("Event_Type")), e.text(QStringLiteral("Ind_rel")),
                                               e.toInt(QStringLiteral("Relay_size")), true, false, false, services));
        standards.set(row, Col::IndRel, e.text(QStringLiteral("Ind_rel")).toUpper());
        // The row's gender, not the event's, goes into the grid because it is part of the key by
        // which standards are stored and found.
        standards.set(row, Col::Gender, group.gender);
        standards.set(row, Col::Distance, QString::number(double(distance)));
        standards.set(row, Col::Kind, kind);
        standards.set(row, Col::LowAge, QString::number(group.low));
        standards.set(row, Col::HighAge, QString::number(group.high));
        standards.set(row, Col::Division, division);
        standards.set(row, Col::Measure, measure);
        standards.set(row, Col::TrackOrField, e.text(QStringLiteral("Trk_Field")));
    }
    return true;
}

// Writes only the cells that have a standard and leaves the others as they stand. The rows should
// therefore come fresh from LoadStandardRows, built with these same tags.
void LoadStandardMarks(db::Database& meet, common::GridArray& standards, const common::GridArray& tags,
                       const common::MeetServices& services)
{
    if (standards.rowCount() == 0)
        return;
    const KeyFields key = common::DivisionKeyFieldsOf(services.settings());
    for (int k = 1; k <= tags.lastRow(); ++k) {
        const qint64 tagPtr = tags.text(k, Tag::Ptr).toLongLong();
        if (tagPtr == 0)
            continue;
        // The first standard of each key counts, as the cell writes find it.
        QHash<QString, QPair<float, QString>> marks;
        for (const db::Row& s : meet.select(QStringLiteral("SELECT * FROM TimeStd WHERE tag_ptr = ?"), {tagPtr})) {
            const QString k2 = keyOf(key, s.text(QStringLiteral("tag_gender")), s.toLong(QStringLiteral("event_ptr")),
                                     s.toInt(QStringLiteral("low_age")), s.toInt(QStringLiteral("high_Age")),
                                     s.text(QStringLiteral("Div_abbr")));
            if (!marks.contains(k2))
                marks.insert(k2, {float(s.toDouble(QStringLiteral("tag_time"))), s.text(QStringLiteral("tag_course"))});
        }
        // A tag without standards needs no walk over the rows.
        if (marks.isEmpty())
            continue;
        for (int r = 1; r <= standards.lastRow(); ++r) {
            const auto found = marks.constFind(rowKey(key, standards, r));
            if (found == marks.constEnd())
                continue;
            // Tag row 1 lands on column 12, which is FirstTag, and tag row 3 on column 14.
            standards.set(r, Col::TrackOrField + k,
                          displayText(found->first, standards.text(r, Col::TrackOrField), found->second,
                                      standards.text(r, Col::Kind), services));
        }
    }
}

// The steps depend on each other: the rows take their width from the tags, and the marks need both
// grids. Without events the standards grid has no rows and the last step returns at once.
int LoadTimeStandards(db::Database& meet, common::GridArray& tags, common::GridArray& standards,
                      const common::GridArray& divisionCache, const common::MeetServices& services, bool& hasEvents)
{
    const int entryQual = LoadTagsArray(meet, tags);
    hasEvents = LoadStandardRows(meet, standards, tags, divisionCache, services);
    LoadStandardMarks(meet, standards, tags, services);
    return entryQual;
}

// Works in three stages: turn away what is not a tag's cell, read the text by the kind of event,
// then change the database and, last, the grid. A refusal in the first two stages leaves table and
// cell as they were.
CellOutcome StoreStandardCell(db::Database& meet, common::GridArray& standards, int row, int column,
                              const QString& typed, const common::GridArray& tags,
                              const common::MeetServices& services, ui::Prompt& prompt)
{
    // Reverses the column layout: column 14 belongs to tag row 3. The test after it keeps row and
    // tag row inside their grids before any cell is read.
    const int tagRow = column - Col::TrackOrField;
    if (column < Col::FirstTag || tagRow > tags.lastRow() || row < 1 || row > standards.lastRow())
        return CellOutcome::Refused;
    const qint64 tagPtr = tags.text(tagRow, Tag::Ptr).toLongLong();
    if (tagPtr == 0)
        return CellOutcome::Refused; // no standard without a tag

    const QString text = typed.trimmed();
    const int distance = int(standards.text(row, Col::Distance).toDouble());
    const QString kind = standards.text(row, Col::Kind);
    const QString trackOrField = standards.text(row, Col::TrackOrField);
    // The event's own measure is the starting value. Only the F branch hands it to its parser; in
    // the other two it is stored as it stands.
    QString course = standards.text(row, Col::Measure);
    bool valid = false;
    QString status;
    float value = 0;
    // The event's code picks the parser: F reads a mark, M reads points, and anything else is read
    // as a time.
    if (trackOrField == QLatin1String("F")) {
        value = common::ParseMarkEntry(text, valid, course, distance, status, kind, false, true, false, services, prompt);
    } else if (trackOrField == QLatin1String("M")) {
        value = float(common::ParsePointsEntry(text, valid, status, kind, false, true, services.formats(), prompt));
    } else {
        bool hand = false; // a hand time is kept as typed
        value = common::ParseTimeEntry(text, valid, hand, distance, status, kind, false, true, false, services, prompt);
    }
    if (!valid)
        return CellOutcome::Refused;

    const KeyFields key = common::DivisionKeyFieldsOf(services.settings());
    QVariantList values;
    const QString where = keyCondition(key, standards, row, tagPtr, values);
    // Opened only once the text has been accepted, so a message shown by a parser does not hold a
    // transaction open.
    db::Transaction transaction(meet);
    CellOutcome outcome = CellOutcome::Cleared;
    // An accepted entry that parses to 0 asks for removal and goes to the DELETE below; one that
    // parses to 58.5 is written.
    if (value > 0) {
        // The key is not unique in the table: every row of it takes the mark.
        QVariantList update{double(value), course.isEmpty() ? QVariant() : QVariant(course)};
        // The key's values come after mark and course because the WHERE part follows the SET part,
        // and question marks are filled in order.
        update.append(values);
        // No row touched means that the key has no standard yet, so one is added.
        if (meet.execute(QStringLiteral("UPDATE TimeStd SET tag_time = ?, tag_course = ? WHERE ") + where, update) == 0) {
            db::NewRow added = meet.addNew(QStringLiteral("TimeStd"));
            added.set(QStringLiteral("tag_ptr"), tagPtr);
            added.set(QStringLiteral("tag_gender"), standards.text(row, Col::Gender));
            added.set(QStringLiteral("event_ptr"), standards.text(row, Col::EventPtr).toLongLong());
            // The ages are stored even when the meet's key leaves them out of the search.
            added.set(QStringLiteral("low_age"), standards.text(row, Col::LowAge).toInt());
            added.set(QStringLiteral("high_Age"), standards.text(row, Col::HighAge).toInt());
            added.set(QStringLiteral("Div_abbr"), services.settings().Meet_meettype == 2
                                                      ? standards.text(row, Col::Division)
                                                      : QStringLiteral(" "));
            added.set(QStringLiteral("tag_time"), value);
            if (!course.isEmpty())
                added.set(QStringLiteral("tag_course"), course);
            added.update();
        }
        outcome = CellOutcome::Stored;
    } else {
        meet.execute(QStringLiteral("DELETE FROM TimeStd WHERE ") + where, values);
    }
    transaction.commit();
    // Comes after the commit, so a failed write leaves the old text in the cell.
    standards.set(row, column, displayText(value, trackOrField, course, kind, services));
    return outcome;
}

qint64 AddTagName(db::Database& meet, const QString& name)
{
    // Blanks around a name are not kept: " AB" would stand beside "AB".
    const QString trimmed = name.trimmed();
    db::Transaction transaction(meet);
    // Names are compared here rather than in SQL, so that stored names are trimmed as well and
    // letter case counts whatever the database's own collation: AB matches a stored name with
    // blanks around it, but not ab.
    for (const db::Row& r : meet.select(QStringLiteral("SELECT tag_ptr, tag_name FROM TagNames"))) {
        if (r.text(QStringLiteral("tag_name")).trimmed().compare(trimmed, Qt::CaseSensitive) == 0)
            return r.toLong(QStringLiteral("tag_ptr"));
    }
    db::NewRow row = meet.addNew(QStringLiteral("TagNames"));
    row.set(QStringLiteral("tag_name"), trimmed);
    row.set(QStringLiteral("for_timestd"), true);
    row.set(QStringLiteral("for_entryqual"), false);
    row.set(QStringLiteral("for_scoring"), false);
    // Read while the new row is open and handed back only after the commit, so the caller does not
    // receive the pointer of a tag that failed to be stored.
    const qint64 ptr = row.counter();
    row.update();
    transaction.commit();
    return ptr;
}

// Standards refer to their tag by pointer, so they stay with it under the new name. Tag rows are
// ordered by a key made from the name, so grids loaded earlier may be out of order until
// LoadTimeStandards runs again.
bool RenameTag(db::Database& meet, qint64 tagPtr, const QString& name)
{
    return meet.execute(QStringLiteral("UPDATE TagNames SET tag_name = ? WHERE tag_ptr = ?"), {name.trimmed(), tagPtr})
        > 0;
}

void DeleteTag(db::Database& meet, qint64 tagPtr)
{
    // Standards hang on the tag only through tag_ptr, so removing both together leaves none behind
    // for a tag that is gone.
    db::Transaction transaction(meet);
    meet.execute(QStringLiteral("DELETE FROM TagNames WHERE tag_ptr = ?"), {tagPtr});
    meet.execute(QStringLiteral("DELETE FROM TimeStd WHERE tag_ptr = ?"), {tagPtr});
    transaction.commit();
}

bool SetTagFlag(db::Database& meet, qint64 tagPtr, int column, bool value)
{
    // A column name cannot be bound as a parameter, so it is put into the statement text, and it
    // comes only from these two literals. Any column other than ForEntryQual is taken as the
    // time-standard flag.
    const QString field = column == Tag::ForEntryQual ? QStringLiteral("for_entryqual") : QStringLiteral("for_timestd");
    // Opened before the check so that check and update form one unit. The check skips the tag
    // itself, so ticking a tag that already holds the flag passes, and clearing a flag needs no
    // check.
    db::Transaction transaction(meet);
    // Another computer may have ticked a tag since this screen was filled: the stored flags decide.
    if (column == Tag::ForEntryQual && value
        && meet.selectFirst(QStringLiteral("SELECT tag_ptr FROM TagNames WHERE for_entryqual = ? AND tag_ptr <> ?"),
                            {true, tagPtr}))
        return false;
    const bool changed =
        meet.execute(QStringLiteral("UPDATE TagNames SET %1 = ? WHERE tag_ptr = ?").arg(field), {value, tagPtr}) > 0;
    transaction.commit();
    return changed;
}

QString OneEntryQualTagMessage()
{
    return QStringLiteral("Only one tag can be used for entry qualification marks ! \r\r"
                          "Checking one means use the mark as a limit of either:\r"
                          " 1) equal to or better than the tag mark as an entry qualification mark.\r"
                          "     or\r"
                          " 2) worse than the tag mark as an entry qualification time.");
}

QString TimeStandardsHelpText()
{
    return QStringLiteral(
        "1)   TIME/MARK STANDARDS are used to flag marks on Heat Sheets, Performance Lists, and Results.\r"
        "2)   ENTRY QUALIFICATION marks are used to help with data entry. Only one tag can be selected for Entry "
        "Qualification marks. One Qual tag means the entry mark must be either 1) equal to or better than the tag "
        "mark OR 2) worse than the tag mark.");
}

// The keys are meant to be compared as text, so numbers are padded with zeros: 9 becomes 009 and
// comes before 010. The upper age stands ahead of the lower, so groups run by their top age first.
// Nothing is sorted here: the entry at index r - 1 belongs to grid row r.
QStringList StandardsReportSortKeys(const common::GridArray& standards, StandardsReportSort sort)
{
    QStringList keys;
    int group = 0;
    QString lastEvent;
    for (int r = 1; r <= standards.lastRow() && standards.rowCount() > 0; ++r) {
        const QString high = common::PadLeft(QString::number(standards.text(r, Col::HighAge).toInt()), 3, QStringLiteral("0"));
        const QString low = common::PadLeft(QString::number(standards.text(r, Col::LowAge).toInt()), 3, QStringLiteral("0"));
        const QString gender = standards.text(r, Col::Gender);
        // Orders the lines within one age group by IndRel, then kind, then distance; 50 becomes
        // 00050 and so comes before 00100.
        const QString rest = standards.text(r, Col::IndRel) + standards.text(r, Col::Kind)
            + common::PadLeft(standards.text(r, Col::Distance), 5, QStringLiteral("0"));
        switch (sort) {
        case StandardsReportSort::ByEvent:
            // Events keep their grid order through a running number that rises whenever the event
            // pointer changes, since pointers need not follow that order. Rows of one event stand
            // together and share the number: the third event's row for F, ages 9 to 10, gets
            // 0003F010009.
            if (r == 1 || standards.text(r, Col::EventPtr) != lastEvent)
                ++group;
            lastEvent = standards.text(r, Col::EventPtr);
            keys << common::PadLeft(QString::number(group), 4, QStringLiteral("0")) + gender + high + low;
            break;
        case StandardsReportSort::ByDivision: {
            // PadLeft trims: an abbreviation is right-aligned to two places with blanks.
            const QString division = standards.text(r, Col::Division).trimmed().rightJustified(2, QLatin1Char(' '));
            // Gender F, division A, ages 11 to 12 and a rest of IA00100 give the key F
            // A012011IA00100.
            keys << gender + division + high + low + rest;
            break;
        }
        case StandardsReportSort::ByAgeGroup:
            keys << gender + high + low + rest;
            break;
        }
    }
    return keys;
}

int FillTimeStandardsReport(db::Database& report, const common::GridArray& standards, const common::GridArray& tags,
                            StandardsReportSort sort, const QString& eventLabel)
{
    // The tags flagged for time standards, the first twelve, each with its tags-array row.
    QList<QPair<int, QString>> shown;
    // The tag row k is kept beside the name because report slots are numbered without gaps while
    // mark columns follow the tag rows. With only tags 2 and 5 flagged, slot 1 reads column 13 and
    // slot 2 reads column 16.
    for (int k = 1; k <= tags.lastRow() && shown.size() < 12; ++k) {
        if (tags.boolean(k, Tag::ForTimeStd))
            shown.append({k, tags.text(k, Tag::Name)});
    }
    const QStringList keys = StandardsReportSortKeys(standards, sort);
    db::Transaction transaction(report);
    // Lines of an earlier report go first, in the same transaction that writes the new ones.
    report.execute(QStringLiteral("DELETE FROM timestdsrept"));
    int written = 0;
    for (int r = 1; r <= standards.lastRow() && standards.rowCount() > 0; ++r) {
        db::NewRow line = report.addNew(QStringLiteral("timestdsrept"));
        // Cut to the report table's widths rather than refused by them.
        line.set(QStringLiteral("event_name"),
                 (eventLabel + QLatin1Char(' ') + standards.text(r, Col::Number) + QStringLiteral("  ")
                  + standards.text(r, Col::Title))
                     .left(65));
        // Grid rows count from 1 and the key list from 0.
        line.set(QStringLiteral("sort_field"), keys.value(r - 1).left(89));
        for (int n = 1; n <= shown.size(); ++n) {
            const auto& [k, name] = shown.at(n - 1);
            // Empty labels and marks are not set at all, so those fields keep what a new row holds
            // by default.
            if (!name.isEmpty())
                line.set(QStringLiteral("tstdlabel_%1").arg(n), name.left(13));
            const QString mark = standards.text(r, Col::TrackOrField + k);
            if (!mark.isEmpty())
                line.set(QStringLiteral("tstdtime_%1").arg(n), mark.left(11));
        }
        line.update();
        ++written;
    }
    transaction.commit();
    return written;
}

bool PrintTimeStandardsReport(report::ReportEngine& control, reports::ReportPrintContext& printing,
                              const reports::ReportHeaderSettings& header, const common::GridArray& standards,
                              const common::GridArray& tags, StandardsReportSort sort, const QString& pdfFile,
                              ui::Prompt& prompt)
{
    reports::ListingReport listing;
    listing.run.templateName = QStringLiteral("zorvtimestds");
    listing.run.windowTitle = QStringLiteral("Time Standards Report");
    // Must name the table that FillTimeStandardsReport fills, as its sort_field carries the chosen
    // order.
    listing.run.sortTable = QStringLiteral("timestdsrept");
    listing.run.pdfFile = pdfFile;
    listing.title = printing.Labels.label(QStringLiteral("l_timestandardsreport"));
    listing.missingDatabaseIsError = true;
    listing.numberedErrors = true;
    // PrintListingReport passes the report database to the lambda, which fills the table. The
    // lambda holds references to this call's arguments, so it may be used only while this function
    // is running.
    return reports::PrintListingReport(
        control, printing, header, listing,
        [&](db::Database& report) {
            return FillTimeStandardsReport(report, standards, tags, sort, printing.Labels.label(QStringLiteral("l_event")));
        },
        prompt);
}

} // namespace velmora::setup
