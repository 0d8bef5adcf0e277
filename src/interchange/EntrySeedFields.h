#pragma once

#include "common/Decimal.h"
#include "common/SystemFormats.h"
#include "interchange/ExportEventTable.h"
#include "interchange/ExportWriter.h"
#include "interchange/LineBuilder.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// What the exports know about an entry's event when they finish its E1 or F1 line.
struct EntryEventFields {
    QString kind = QStringLiteral("I");      // "I" individual (E1), "R" relay (F1)
    QString eventNumber = QStringLiteral("   "); // Event_no right-aligned in 3
    QString eventLetter = QStringLiteral(" ");   // Event_ltr
    QString eventDivision = QStringLiteral("  "); // the event's Div_no right-aligned in 2
    int roundCount = 1;                      // Event_rounds
    QString eventType = QStringLiteral(" "); // first letter of Event_Type (E1)
    QString defaultCourse = QStringLiteral("M"); // the event's Seed_Meas
    QString eventNote;                       // event_note, cut or padded to 12
    QString divisionAbbr = QStringLiteral(" "); // Div_abbr in a meet of divisions by event, else a blank
    int fileType = 1;                        // 1, 4, 5, 9 or 10
    QString combinedBlock = QString(10, QLatin1Char(' ')); // the ten sub-event status letters (E1)
    int relaySize = 4;                       // Relay_size (F1)
    QString subEventMarker = QStringLiteral(" "); // "A", "1".."9", "0" or a blank (E1)
};

// The fields of an event's E1 (`relay` false) or F1 lines in a file of `fileType`, from what the
// exports read of the event; a combined event's block and marker are left blank.
EntryEventFields EventLineFieldsOf(const ExportEvent& event, bool relay, int fileType);

// The fields of each event's E1 or F1 lines in a file of `fileType` (filetype::...), made once
// for all the event's entries or relays: what an export keeps while it writes them.
class EventLineFields {
public:
    explicit EventLineFields(int fileType) : m_fileType(fileType) {}
    const EntryEventFields& of(const ExportEvent& event, bool relay);

private:
    int m_fileType;
    QHash<qint64, EntryEventFields> m_fields; // by event and kind
};

// Appends columns 35-118 of an E1 or F1 line (seed marks, courses, scores, numbers, flags,
// division, event note) and the check value to the 34-character line prefix, from the Entry or
// Relay row. Throws errors::Error for a value that does not fit its columns.
QString AppendEntrySeedFields(const db::Row& row, const QString& prefix, const EntryEventFields& event,
                              const common::SystemFormats& formats);
// The same columns appended to a line that holds its 34-character prefix, the row read by an
// EntrySeedReader() kept for the rows of its statement.
void AppendEntrySeedFields(LineBuilder& line, const db::Row& row, const RowColumns& at, const EntryEventFields& event,
                           const common::SystemFormats& formats);
RowColumns EntrySeedReader();
// The Entry (or, for a relay, Relay) columns AppendEntrySeedFields reads: an export that reads
// thousands of rows names these instead of every column of the table.
QStringList EntrySeedColumns(bool relay);

// The eight-character seed-mark field of a number text: "0" for zero, "99999" above 99999,
// completed to two decimals and right-aligned; eight blanks when the text is no number.
QString FormatSeedMarkField(const QString& numberText, const common::SystemFormats& formats);

// A stored mark as the eight characters of an interchange mark field: two decimals (a third
// decimal rounds up) or, with twoDecimals false, up to three decimals.
QString FormatMarkForInterchange(float mark, bool twoDecimals, const common::SystemFormats& formats);
// The same eight characters appended to a field text, without the texts between.
void AppendMarkForInterchange(FieldText& out, float mark, bool twoDecimals, const common::SystemFormats& formats);
// The digits of a decimal completed to `decimals` decimals, as its number text completed by
// FormatTwoDecimals or FormatThreeDecimals reads.
void AppendDecimalText(FieldText& out, const common::Decimal& value, int decimals, QChar separator);

} // namespace velmora::interchange
