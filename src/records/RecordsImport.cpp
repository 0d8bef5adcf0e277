/*
 * Turns the fixed-column lines of a records file into stored records of one tag, each tied to an
 * event of the meet. The file is first loaded, checked for its type and padded, and a TCL file can
 * also have its integrity checked; the import then works on those lines. For each G1 line it reads
 * the fields, settles the division number, seeks an event row and writes the record, taking relay
 * names and team from a G2 line right after it. A record without a matching event goes to the
 * exceptions grid with a reason instead of stopping the import. The writes share one transaction,
 * committed after the last line.
 */
#include "records/RecordsImport.h"

#include "common/DivisionKeys.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "interchange/ImportFile.h"
#include "interchange/ImportLine.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "records/RecordsGrid.h"

namespace velmora::records {

namespace icol = interchange::importcol;

namespace {

// Whole numbers of the fixed columns, as the numeric value of their text.
int whole(const interchange::ImportLine& line, int from, int to)
{
    return line.leadingWhole(from, to);
}

// The first row of the record's gender group that passes `fits`, 0 when none does.
template <class Fits>
int firstRow(const std::pair<int, int>& group, Fits fits)
{
    // A group whose last row lies before its first, such as {1, 0}, runs no pass and gives 0.
    // Since 0 means "none" to the callers, usable rows must start from 1.
    for (int row = group.first; row <= group.second; ++row) {
        if (fits(row))
            return row;
    }
    return 0;
}

// Looks the event up by its number text, letter included, so "12" does not match "12A". Ages and
// division are not compared here.
RecordEventMatch byEventNumber(const RecordEventRows& events, const ImportedRecord& r, const QString& gender)
{
    // The first row bearing the number decides: if its sex, distance or kind differs, the search
    // ends with that reason and later rows are not tried.
    for (int row = 1; row <= events.lastRow(); ++row) {
        const RecordEventRows::Row& e = events.row(row);
        if (e.number != r.eventNumberText)
            continue;
        if (e.ownGender == gender && e.distance == r.distance && e.kind == r.kind)
            return {row, QString()};
        return {0, QStringLiteral("Event number matches; sex,dist,event type does not")};
    }
    return {0, QStringLiteral("Matching event number not found")};
}

QString exceptionMark(const ImportedRecord& r, const common::MeetServices& services)
{
    return common::FormatMark(r.mark, r.trackOrField, r.course, r.kind, QStringLiteral("Y"), false, r.hand, false, false,
                              services);
}

// The title takes the record's own letter, not the one used for matching, so a girls' record stays
// "G" in the exceptions while "F" is shown as "W".
QString exceptionTitle(const ImportedRecord& r, int divisionNo, const common::MeetServices& services)
{
    // Only "E" is kept; a blank or other letter is titled as "M".
    const QString measure = r.measure == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("M");
    return common::FormatEventTitle(RecordTitleGender(r.gender), r.distance, r.kind, r.lowAge, r.highAge, divisionNo,
                                    measure, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), 4, true, false,
                                    false, services);
}

// Writes the record over every stored record of its slot, or adds it; every field is written,
// so a replaced record is no longer hidden.
void storeRecord(db::Database& meet, const common::MeetSettingsRecord& settings, const RecordSlotKey& slot,
                 const ImportedRecord& r)
{
    // These values and the names below pair up by position, for the UPDATE and for the added row
    // alike. A field put into one list must go into the other at the same place.
    const QVariantList fields{slot.tagPtr,     slot.gender,      slot.eventPtr, slot.lowAge, slot.highAge,
                              slot.division,   r.course,         r.mark,        r.hand,      r.year,
                              r.month,         r.day,            r.holder,      r.team,      r.relayNames,
                              false};
    static const char* const names[] = {"tag_ptr",     "tag_gender",      "event_ptr",     "low_age",
                                        "high_Age",    "Div_abbr",        "Record_course", "Record_Time",
                                        "Record_handtime", "Record_year", "Record_month",  "Record_day",
                                        "Record_Holder", "Record_Holderteam", "Relay_Names", "hide_me"};
    QVariantList key;
    const QString where = RecordKeyCondition(common::DivisionKeyFieldsOf(settings), slot, key);
    QString set;
    for (const char* name : names)
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(name) + QStringLiteral(" = ?");
    // The SET placeholders come before those of the condition, so the field values must precede
    // the key values. A count above 0 means the slot was already held and nothing is added;
    // several stored records of one slot all receive the new values.
    if (meet.execute(QStringLiteral("UPDATE RecordsbyEvent SET ") + set + QStringLiteral(" WHERE ") + where, fields + key) > 0)
        return;
    db::NewRow added = meet.addNew(QStringLiteral("RecordsbyEvent"));
    for (int i = 0; i < fields.size(); ++i)
        added.set(QString::fromLatin1(names[i]), fields.at(i));
    added.update();
}

} // namespace

// Brings the file's sex letters to those the event rows and stored records are keyed by: "W" and
// "G" become "F", "B" becomes "M". Other letters pass unchanged, and one that is not "M", "F" or
// "X" finds an empty group later.
QString RecordMatchGender(const QString& letter)
{
    if (letter == QLatin1String("W") || letter == QLatin1String("G"))
        return QStringLiteral("F");
    if (letter == QLatin1String("B"))
        return QStringLiteral("M");
    return letter;
}

QString RecordTitleGender(const QString& letter)
{
    return letter == QLatin1String("F") ? QStringLiteral("W") : letter;
}

ImportedRecord ReadRecordLine(const QString& text, int lineNumber)
{
    const interchange::ImportLine line(text, lineNumber);
    ImportedRecord r;
    r.line = lineNumber;
    r.trackOrField = line.letter(3);
    r.gender = line.letter(4);
    // Narrowed to float just as the event rows' distance is, because matching compares the two
    // with ==.
    r.distance = float(line.leadingNumber(5, 10));
    r.kind = line.letter(11);
    // Three kind letters are folded into "E" before matching, so a record with "F" or "G" can only
    // meet an event whose kind is "E".
    if (r.kind == QLatin1String("F") || r.kind == QLatin1String("G"))
        r.kind = QStringLiteral("E");
    r.lowAge = whole(line, 13, 14);
    r.highAge = whole(line, 15, 16);
    // The field has two columns and cannot hold 109. Ages are matched exactly, so 15-99 in the
    // file must become 15-109 to meet an event with that upper age.
    if (r.highAge == 99)
        r.highAge = 109;
    r.measure = line.letter(23);
    // Written with a point; a comma computer of an older release wrote its own separator.
    const QString markField = line.columns(41, 48);
    const float mark = line.decimal(41, 48, markField.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.'));
    // A negative mark is taken as 0.
    r.mark = mark > 0 ? mark : 0;
    r.hand = line.letter(49).toUpper() == QLatin1String("H");
    r.course = line.letter(50);
    r.holder = line.columns(51, 89);
    r.month = whole(line, 90, 91);
    r.day = whole(line, 92, 93);
    // The century stands apart from the two-digit year: 20 and 24 give 2024, and a blank century
    // with 87 gives 1987.
    int century = whole(line, 98, 99);
    if (century == 0)
        century = 19;
    r.year = century * 100 + whole(line, 94, 95);
    // With century and year both blank the sum is 1900, which is turned back into 0 for no year. A
    // written 1900 ends the same way.
    if (r.year == 1900)
        r.year = 0;
    r.divisionNo = whole(line, 96, 97);
    r.eventNumber = whole(line, 100, 102);
    // Takes one column more than the number above, for the event letter. The number only tells
    // whether an event was given; this text is what gets compared.
    r.eventNumberText = line.columns(100, 103).trimmed();
    r.divisionAbbr = line.columns(104, 106).trimmed().toUpper();
    return r;
}

// Later choices override earlier ones: the number in the file, then the one looked up from the
// abbreviation, then the fixed division of the options. With 3 in the file, allSameDivision set
// and divNo 5, a meet of type 2 gives 5, while another meet type keeps 3 or the looked-up number.
int RecordDivisionNumber(const ImportedRecord& record, const RecordsImportOptions& options,
                         const common::MeetSettingsRecord& settings,
                         const std::function<int(const QString&)>& numberOfAbbr)
{
    int number = record.divisionNo;
    if (!record.divisionAbbr.isEmpty() && options.clubFile)
        number = numberOfAbbr(record.divisionAbbr);
    if (!record.divisionAbbr.isEmpty() && options.matchDivNumber && options.ownFile)
        number = numberOfAbbr(record.divisionAbbr);
    if (settings.Meet_meettype == 2 && options.allSameDivision)
        number = options.divNo;
    return number;
}

// Copies the cells that matching needs into typed rows once, so that they are not parsed again for
// each record. The vector has one element more than the last row number, letting grid row numbers
// index it directly.
RecordEventRows::RecordEventRows(const common::GridArray& events, const interchange::ImportEventBlocks& blocks)
    : m_rows(std::size_t(std::max(0, events.lastRow()) + 1)), m_blocks(blocks)
{
    for (int n = events.firstRow(); n <= events.lastRow() && events.rowCount() > 0; ++n) {
        Row& r = m_rows[std::size_t(n)];
        r.eventPtr = events.text(n, icol::EventPtr).toLongLong();
        r.number = events.text(n, icol::EventNumber);
        r.ownGender = events.text(n, icol::OwnGender);
        r.kind = events.text(n, icol::KindCode);
        r.distance = float(events.text(n, icol::Distance).toDouble());
        r.lowAge = events.text(n, icol::LowAge).toDouble();
        r.highAge = events.text(n, icol::HighAge).toDouble();
        r.division = events.text(n, icol::Division).toDouble();
    }
}

std::pair<int, int> RecordEventRows::group(const QString& gender) const
{
    if (gender == QLatin1String("M"))
        return {m_blocks.firstM, m_blocks.lastM};
    if (gender == QLatin1String("F"))
        return {m_blocks.firstF, m_blocks.lastF};
    if (gender == QLatin1String("X"))
        return {m_blocks.firstX, m_blocks.lastX};
    // An empty range, so that an unknown sex matches nothing.
    return {1, 0};
}

RecordEventMatch FindRecordEvent(const RecordEventRows& events, const ImportedRecord& r, int divisionNo,
                                 const RecordsImportOptions& options, const common::MeetSettingsRecord& settings)
{
    const QString gender = RecordMatchGender(r.gender);
    // A given event number is final: when it fails there is no second attempt by sex, distance and
    // ages.
    if (options.matchEventNumbers && r.eventNumber != 0)
        return byEventNumber(events, r, gender);

    const std::pair<int, int> group = events.group(gender);
    const auto sexDistanceKind = [&](int row) {
        const RecordEventRows::Row& e = events.row(row);
        return e.ownGender == gender && e.distance == r.distance && e.kind == r.kind;
    };
    const auto ages = [&](int row) {
        const RecordEventRows::Row& e = events.row(row);
        return e.lowAge == r.lowAge && e.highAge == r.highAge;
    };
    const auto division = [&](int row) { return events.row(row).division == divisionNo; };

    if (settings.Meet_meettype == 2) {
        const QString reason = QStringLiteral("Event div/sex/dist/evt-type/age match not found");
        // With birthdate ranges the division stands in for the ages, which are then not compared.
        // Otherwise both must agree.
        const int row = settings.usedivision_birthdateranges
            ? firstRow(group, [&](int n) { return division(n) && sexDistanceKind(n); })
            : firstRow(group, [&](int n) { return sexDistanceKind(n) && ages(n) && division(n); });
        if (row > 0)
            return {row, QString()};
        // When the options insist on the division the search ends here. Without them it goes on
        // below and accepts an event of the right sex, distance, kind and ages in whatever
        // division.
        if (options.allSameDivision || options.matchDivNumber)
            return {0, reason};
    }
    const int row = firstRow(group, [&](int n) { return sexDistanceKind(n) && ages(n); });
    if (row > 0)
        return {row, QString()};
    return {0, QStringLiteral("Event sex/dist/evt-type/age match not found")};
}

bool LoadRecordsFile(const QString& path, QStringList& lines, int importKind, const QString& extension,
                     ui::Prompt& prompt, const RecordsPanel& panel)
{
    QString error;
    lines.clear();
    if (!interchange::ReadInterchangeFile(path, &lines, &error) || lines.isEmpty()) {
        prompt.message(QStringLiteral("Error reading file; ") + error);
        return false;
    }
    // Trimmed before the type check, which reads this first line.
    lines[0] = lines.first().trimmed();
    if (!interchange::CheckInterchangeFileType(lines.first(), importKind, false, extension, prompt))
        return false;
    panel(QStringLiteral("Loading File: 0"));
    interchange::PadInterchangeLines(lines, [&panel](int read) { panel(QStringLiteral("Loading File: %1").arg(read)); });
    return true;
}

bool CheckRecordsFileIntegrity(const QStringList& lines, const QString& fileKind, ui::Prompt& prompt,
                               const RecordsPanel& panel)
{
    // Other kinds pass unchecked, without touching the panel.
    if (fileKind != QLatin1String("TCL"))
        return true;
    panel(QStringLiteral("Checking Integrity of File: 0"));
    return interchange::CheckInterchangeFileIntegrity(
        lines, prompt, [&panel](int checked) { panel(QStringLiteral("Checking Integrity of File: %1").arg(checked)); });
}

QString RecordsFileTitle(const QStringList& lines)
{
    if (lines.size() < 2)
        return QString();
    // The title stands on the second line of the file; a shorter file gives an empty one.
    return interchange::ImportLine(lines.at(1), 2).columns(26, 40).trimmed();
}

RecordsImportResult ImportRecordLines(db::Database& meet, const common::MeetServices& services, const QStringList& lines,
                                      qint64 tagPtr, const RecordsImportOptions& options, const common::GridArray& events,
                                      const interchange::ImportEventBlocks& blocks)
{
    const common::MeetSettingsRecord& settings = services.settings();
    const auto numberOfAbbr = [&services](const QString& abbr) {
        return common::DivisionNoByAbbr(services.divisionCache(), abbr);
    };
    RecordsImportResult result;
    // Starts without rows. The columns are 0 for the mark, 1 for the title and 2 for the reason.
    result.exceptions.redim(1, 0, 0, 2);
    const RecordEventRows rows(events, blocks);
    db::Transaction transaction(meet);
    // Starts at 1 because the first line is the file's heading, already used for the type check.
    // Messages count lines from 1, hence i + 1.
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith(QLatin1String("G1")))
            continue;
        ImportedRecord r = ReadRecordLine(lines.at(i), i + 1);
        const int divisionNo = RecordDivisionNumber(r, options, settings, numberOfAbbr);
        const RecordEventMatch match = FindRecordEvent(rows, r, divisionNo, options, settings);
        // The G2 line of an unmatched record is not consumed here; the G1 test passes over it on
        // the next turn.
        if (match.row == 0) {
            const int row = result.exceptions.rowCount() + 1;
            result.exceptions.redimPreserve(row);
            result.exceptions.set(row, 0, exceptionMark(r, services));
            result.exceptions.set(row, 1, exceptionTitle(r, divisionNo, services));
            result.exceptions.set(row, 2, match.reason);
            continue;
        }
        // The relay line belongs to the record just before it, so it is read only when it follows
        // directly, and the extra step keeps the loop from visiting it again.
        if (i + 1 < lines.size() && lines.at(i + 1).startsWith(QLatin1String("G2"))) {
            const interchange::ImportLine g2(lines.at(i + 1), i + 2);
            r.team = g2.columns(3, 26);
            r.relayNames = g2.columns(27, 76);
            ++i;
        }
        // A single blank stands for no division. It equals the grid's two blanks because the slot
        // condition compares divisions trimmed.
        QString abbr = QStringLiteral(" ");
        if (settings.Meet_meettype == 2) {
            const std::optional<common::DivisionEntry> division = services.findDivision(divisionNo);
            if (division && !division->abbr.trimmed().isEmpty())
                abbr = division->abbr;
        }
        // The ages are those of the record, not of the event, which matters after a match by
        // number or by division, where they may differ.
        const RecordSlotKey slot{tagPtr, RecordMatchGender(r.gender), rows.row(match.row).eventPtr,
                                 r.lowAge, r.highAge, abbr};
        try {
            storeRecord(meet, settings, slot, r);
        } catch (const std::exception& e) {
            // Rethrown with the file's line put in front so the user can find the record. A
            // numbered error keeps its number; other exceptions get the file access one. Either
            // way the commit below is not reached.
            const auto* numbered = dynamic_cast<const errors::Error*>(&e);
            throw errors::Error(numbered ? numbered->number() : errors::err::FileAccess,
                                QStringLiteral("line %1: ").arg(r.line)
                                    + (numbered ? numbered->text() : QString::fromLocal8Bit(e.what())));
        }
        ++result.stored;
    }
    transaction.commit();
    return result;
}

} // namespace velmora::records
