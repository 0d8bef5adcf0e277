/*
 * Gathers what the exports need to know of events and teams. BuildExportEventTable walks the Event
 * table, drops events that do not belong in the export and turns each remaining row into an
 * ExportEvent through ExportEventOf, which builds its fixed-width texts once so that line writers
 * can reuse them. The table keeps the events in reading order, with a hash from event pointer to
 * list position for lookup. Division texts come from the division cache, through one row search
 * shared by the age part and the abbreviation.
 */
#include "interchange/ExportEventTable.h"

#include "common/DecimalSeparator.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace velmora::interchange {

namespace {

const QChar CR(u'\r');

// An empty value becomes a blank, so the field still takes up its one column.
QString firstLetter(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

// Clamping keeps the text at two characters: 5 gives "05", 109 gives "99" and a negative age "00".
QString twoDigitAge(int age)
{
    return QString::number(std::clamp(age, 0, 99)).rightJustified(2, QLatin1Char('0'));
}

// The division-cache row of the event's division in a meet of divisions by event; 0 for none.
int divisionRow(const db::Row& event, const common::MeetSettingsRecord& settings, const common::GridArray& divisions)
{
    const int divNo = event.toInt(QStringLiteral("Div_no"));
    if (settings.Meet_meettype != 2 || divNo <= 0 || divisions.rowCount() == 0)
        return 0;
    // The search never starts below row 1, which leaves 0 free to mean that no row was found.
    for (int row = std::max(1, divisions.firstRow()); row <= divisions.lastRow(); ++row) {
        if (divisions.text(row, 0).trimmed().toInt() == divNo)
            return row;
    }
    return 0;
}

} // namespace

// The position is taken from the list size before the event is added, so the hash entry must be
// made first. A repeated pointer still enters the list, but find() keeps returning the earlier
// event.
void ExportEventTable::append(const ExportEvent& event)
{
    // The first row of a pointer is the one found, as a scan from the top finds it.
    if (!m_byPointer.contains(event.eventPtr))
        m_byPointer.insert(event.eventPtr, m_events.size());
    m_events.append(event);
}

// The result points into the list itself. A later append can move the elements, so fill the table
// before holding on to such pointers.
const ExportEvent* ExportEventTable::find(qint32 eventPtr) const
{
    const auto it = m_byPointer.constFind(eventPtr);
    return it == m_byPointer.constEnd() ? nullptr : &m_events.at(it.value());
}

QString DivisionAgeText(const db::Row& event, const common::MeetSettingsRecord& settings,
                        const common::GridArray& divisions)
{
    const int row = divisionRow(event, settings, divisions);
    if (row == 0 || !settings.usedivision_birthdateranges)
        return QStringLiteral(" 099YY");
    // Low 9, high 109 and the letters "Y" and "Y" give " 9", "99" and "YY", together " 999YY".
    // Text that is no number counts as 0.
    const int low = divisions.text(row, 5).trimmed().toInt();
    const int high = std::min(divisions.text(row, 6).trimmed().toInt(), 99);
    const QString text = common::PadLeft(QString::number(low), 2, QStringLiteral(" "))
                         + common::PadLeft(QString::number(high), 2, QStringLiteral(" ")) + divisions.text(row, 7)
                         + divisions.text(row, 8);
    // Pads or cuts to six characters, because the descriptor's later fields depend on this width.
    return text.leftJustified(6, QLatin1Char(' '), true);
}

QString ExportDivisionAbbr(const db::Row& event, const common::MeetSettingsRecord& settings,
                           const common::GridArray& divisions)
{
    const int row = divisionRow(event, settings, divisions);
    return row == 0 ? QStringLiteral(" ") : divisions.text(row, 1);
}

QString EventDescriptor(const db::Row& event, const QString& divisionAgeText, const common::SystemFormats& formats)
{
    // The parts are 1 + 1 + 6 + 1 + 2 + 2 + 6 + 1 + 1 = 21 characters, one less for a relay. Track
    // letter, sex and stroke go in as stored, so the total holds when each is one character. "T",
    // "M", distance text "100", "A", ages 9 and 109, " 099YY" and status "S" give "TM   100A0999
    // 099YYSU".
    QString d;
    if (event.text(QStringLiteral("Ind_rel")) != QLatin1String("R"))
        d += event.text(QStringLiteral("Trk_Field"));
    d += event.text(QStringLiteral("Event_sex"));
    const float distance = event.value(QStringLiteral("Event_dist")).toFloat();
    d += common::PadLeft(common::numberText(distance, formats), 6, QStringLiteral(" "));
    d += event.text(QStringLiteral("Event_stroke"));
    d += twoDigitAge(event.toInt(QStringLiteral("Low_age")));
    d += twoDigitAge(event.toInt(QStringLiteral("High_Age")));
    d += divisionAgeText;
    d += firstLetter(event.text(QStringLiteral("Event_stat")));
    d += QLatin1Char('U');
    return d;
}

// Numbers are right-aligned here, so event 7 becomes "  7" and division 3 becomes " 3", and
// letters fall back to a blank. The division abbreviation and trackField are passed on at whatever
// length they have.
ExportEvent ExportEventOf(const db::Row& event, const common::MeetSettingsRecord& settings,
                          const common::GridArray& divisions, const common::SystemFormats& formats)
{
    ExportEvent e;
    e.eventPtr = qint32(event.toLong(QStringLiteral("Event_ptr")));
    e.relay = event.text(QStringLiteral("Ind_rel")) == QLatin1String("R");
    e.descriptor = EventDescriptor(event, DivisionAgeText(event, settings, divisions), formats);
    e.roundCount = event.toInt(QStringLiteral("Event_rounds"));
    e.statusLetter = firstLetter(event.text(QStringLiteral("Event_stat")));
    e.divisionNumberText = common::PadLeft(QString::number(event.toInt(QStringLiteral("Div_no"))), 2, QStringLiteral(" "));
    e.eventNumberText = common::PadLeft(QString::number(event.toInt(QStringLiteral("Event_no"))), 3, QStringLiteral(" "));
    e.eventLetter = firstLetter(event.text(QStringLiteral("Event_ltr")));
    e.eventTypeLetter = firstLetter(event.text(QStringLiteral("Event_Type")));
    e.eventGender = firstLetter(event.text(QStringLiteral("Event_gender")));
    e.seedMeasure = firstLetter(event.text(QStringLiteral("Seed_Meas")));
    e.noteText = event.text(QStringLiteral("Event_note")).leftJustified(12, QLatin1Char(' '), true);
    e.divisionAbbr = ExportDivisionAbbr(event, settings, divisions);
    e.relaySize = event.toInt(QStringLiteral("Relay_size"));
    e.trackField = event.text(QStringLiteral("Trk_Field"));
    return e;
}

ExportEventTable BuildExportEventTable(db::Database& meet, const common::MeetSettingsRecord& settings,
                                       const common::GridArray& divisions, const common::SystemFormats& formats,
                                       bool results, int divNo)
{
    ExportEventTable table;
    // The query names no order, so the table's order is whatever the database returns.
    db::Query events = meet.query(QStringLiteral("SELECT * FROM Event"));
    while (events.next()) {
        const db::Row& event = events.row();
        // A divNo below 1 lets every division through.
        if (results && settings.Meet_meettype == 2 && divNo >= 1 && event.toInt(QStringLiteral("Div_no")) != divNo)
            continue;
        const QVariantList pointer{event.value(QStringLiteral("Event_ptr"))};
        const bool relay = event.text(QStringLiteral("Ind_rel")) == QLatin1String("R");
        // One matching row is enough to show that somebody is entered. Relay events are looked up
        // in Relay, the others in Entry.
        const bool entered =
            meet.selectFirst(relay ? QStringLiteral("SELECT Event_ptr FROM Relay WHERE Event_ptr = ?")
                                   : QStringLiteral("SELECT Event_ptr FROM Entry WHERE Event_ptr = ?"),
                             pointer)
                .has_value();
        if (!entered)
            continue;
        const QString status = event.text(QStringLiteral("Event_stat"));
        // This test comes after the division and entry tests, so notDone counts only events that
        // would otherwise have been exported. The entries export takes events of any status.
        if (results && (status == QLatin1String("U") || status == QLatin1String("1"))) {
            ++table.notDone;
            continue;
        }
        table.append(ExportEventOf(event, settings, divisions, formats));
    }
    return table;
}

QString NotDoneWarning(int notDone)
{
    const QString advice = QStringLiteral("After the export is completed, you may want to go back to the Run Menu "
                                          "and make sure all events say Done or Scored.");
    if (notDone == 1)
        return QStringLiteral("Warning. There is one event that is not Done !") + CR + CR
               + QStringLiteral("Results for this event will not be exported !!") + CR + advice;
    if (notDone >= 2)
        return QStringLiteral("Warning. There are ") + QString::number(notDone)
               + QStringLiteral(" events that are not Done !") + CR + CR
               + QStringLiteral("Results for these events will not be exported !!") + CR + advice;
    return QString();
}

// Each condition is added together with its parameter, which keeps the placeholders and values in
// the same order. Team 0, region 4, division 2 and meet type 3 give "WHERE Team_region = ? AND
// Team_div = ?" with 4 and 2; in another meet type the division is ignored.
TeamQuery BuildTeamQuery(qint32 teamNo, int regionNo, int divNo, int meetType)
{
    TeamQuery q{QStringLiteral("SELECT * FROM Team"), {}};
    QStringList conditions;
    if (teamNo != 0) {
        conditions << QStringLiteral("Team_no = ?");
        q.params << teamNo;
    }
    if (regionNo > 0) {
        conditions << QStringLiteral("Team_region = ?");
        q.params << regionNo;
    }
    if (divNo > 0 && meetType == 3) {
        conditions << QStringLiteral("Team_div = ?");
        q.params << divNo;
    }
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" ORDER BY Team_name");
    return q;
}

// " AB" gives "AB  ", "ABCDE" gives "ABCD" and an empty abbreviation four blanks.
QString TeamCode(const QString& teamAbbr)
{
    return teamAbbr.trimmed().leftJustified(4, QLatin1Char(' '), true);
}

} // namespace velmora::interchange
