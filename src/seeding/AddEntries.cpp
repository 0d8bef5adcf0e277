/*
 * Turns a competitor number typed for a late entry into a row of the added-entries grid, with or
 * without a seed mark. The event is loaded first; the number is then read, looked up, and checked
 * for duplicates and birth date before a row is appended. A seed answer later fills in the mark
 * cells of that row. Nothing is kept between calls: the caller carries the event and the grid, and
 * must run the checks itself, as appending repeats none of them.
 */
#include "seeding/AddEntries.h"

#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "platform/db/Database.h"

#include <cmath>
#include <limits>

namespace velmora::seeding {

namespace Col = AddedEntryColumn;

// An event that is not in the database comes back with `found` false and the other fields at their
// defaults, so callers must test `found` first.
AddEntryEvent LoadAddEntryEvent(database::MeetSession& session, qint64 eventPtr, const QDate& today)
{
    AddEntryEvent event;
    const auto row = session.MeetDatabase().selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {eventPtr});
    if (!row)
        return event;
    event.found = true;
    event.trackOrField = row->text(QStringLiteral("Trk_Field"));
    event.seedMeasure = row->text(QStringLiteral("Seed_Meas"));
    event.gender = row->text(QStringLiteral("Event_gender"));
    // Rounds to the nearest whole number, where a plain cast would cut the fraction: 109.7 becomes
    // 110, not 109.
    event.distance = int(std::lround(row->toDouble(QStringLiteral("Event_dist"))));
    event.kindCode = row->text(QStringLiteral("Event_stroke"));
    // The wide range is set before the division is asked, because the call below receives these
    // two dates to work on. With a today in 2024 it starts on 1 January 1915.
    event.firstBirthDate = QDate(today.year() - 109, 1, 1);
    event.lastBirthDate = today;
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    // The range is filled in either case; this flag tells whether it matters. BirthDateFits does
    // not look at the flag, so the caller has to.
    event.checkBirthDates = settings.Meet_meettype == 2 && settings.usedivision_birthdateranges;
    if (event.checkBirthDates)
        database::GetDivisionDateRange(row->toInt(QStringLiteral("Div_no")), event.firstBirthDate, event.lastBirthDate,
                                       session);
    return event;
}

// Works in two passes: other characters are dropped first, then the digits are read up to the
// first minus sign after the start. "1a2" therefore gives 12, while an empty text, "-" and "--5"
// give 0.
qint64 ReadCompetitorNumber(const QString& text)
{
    QString kept;
    for (const QChar c : text.trimmed()) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            kept += c;
    }
    qsizetype i = 0;
    const bool negative = kept.startsWith(QLatin1Char('-'));
    if (negative)
        i = 1;
    qint64 number = 0;
    for (; i < kept.size() && kept.at(i).isDigit(); ++i) {
        number = number * 10 + kept.at(i).digitValue();
        // Tested after each digit, so the 64-bit total cannot overflow however long the input is.
        // 2147483647 passes and 2147483648 gives 0; the sign is applied later, so -2147483648
        // gives 0 as well.
        if (number > std::numeric_limits<qint32>::max())
            return 0;
    }
    return negative ? -number : number;
}

std::optional<db::Row> FindCompetitor(db::Database& meet, const AddEntryEvent& event, qint64 number)
{
    // A gender other than X is used unchanged as the sex part of the index key.
    const QStringList sexes = event.gender == QLatin1String("X") ? QStringList{QStringLiteral("M"), QStringLiteral("F")}
                                                                  : QStringList{event.gender};
    for (const QString& sex : sexes) {
        if (auto athlete = meet.seek(QStringLiteral("Athlete"), QStringLiteral("athsexcompno"), {sex, number}))
            return athlete;
    }
    return std::nullopt;
}

bool IsDuplicateCompetitor(qint64 number, const common::GridArray& added, const common::GridArray& oldList)
{
    for (const common::GridArray* list : {&added, &oldList}) {
        // Starts at row 1 even when the grid's lower bound is 0, so a row 0 is not compared.
        for (int r = std::max(1, list->firstRow()); r <= list->lastRow(); ++r) {
            // Compared as numbers, not as text. A number that fits in 32 bits is exact as a
            // double, so the equality test is reliable.
            if (common::LeadingNumber(list->text(r, 0).trimmed()) == double(number))
                return true;
        }
    }
    return false;
}

bool BirthDateFits(const db::Row& athlete, const AddEntryEvent& event, const QDate& today)
{
    // Both ends of the range count as inside. The date used for a missing one lies after today, so
    // it fails a range that ends today and fits only one that reaches a year ahead.
    QDate born = athlete.date(QStringLiteral("Birth_date"));
    if (!born.isValid())
        born = today.addDays(365);
    return born >= event.firstBirthDate && born <= event.lastBirthDate;
}

int AppendAddedEntry(db::Database& meet, common::GridArray& added, const db::Row& athlete, qint64 number,
                     const AddEntryEvent& event, const database::MeetSession& session, QString& name)
{
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const qint64 teamNo = athlete.toLong(QStringLiteral("Team_no"));
    QString team = QStringLiteral(" ");
    if (const auto row = meet.seek(QStringLiteral("Team"), QStringLiteral("tmteamno"), {teamNo}))
        team = (common::CaseName(row->text(QStringLiteral("Team_name")), true, false) + QLatin1Char(' ')).trimmed();
    name = common::FormatAthleteName(athlete.text(QStringLiteral("Last_name")), athlete.text(QStringLiteral("First_name")),
                                     athlete.text(QStringLiteral("Initial")), athlete.text(QStringLiteral("Pref_name")),
                                     settings.Lastname_first, athlete.text(QStringLiteral("Ath_stat")), settings);
    const QString age = common::FormatAgeColumn(athlete.text(QStringLiteral("Schl_yr")), athlete.toInt(QStringLiteral("Ath_age")),
                                                athlete.date(QStringLiteral("Birth_date")), false, settings)
                            .trimmed();
    // Taken before the grid grows: an empty grid gives row 1, a grid with one row gives row 2. The
    // first entry dimensions the grid afresh; later ones must use redimPreserve, or the entries
    // already added would be lost.
    const int row = added.rowCount() + 1;
    if (added.rowCount() == 0)
        added.redim(1, 1, 0, Col::Last);
    else
        added.redimPreserve(row, Col::Last);
    added.set(row, Col::CompNo, QString::number(number));
    added.set(row, Col::AthNo, QString::number(athlete.toLong(QStringLiteral("Ath_no"))));
    added.set(row, Col::Name, name + QLatin1Char(' ') + age);
    added.set(row, Col::Team, team);
    added.set(row, Col::TeamNo, QString::number(teamNo));
    // From here on the cells describe an entry without a seed. TakeSeedAnswer replaces these four,
    // and a refused answer leaves them as they are.
    added.set(row, Col::Shown, QStringLiteral("  "));
    added.set(row, Col::Measure, event.seedMeasure);
    added.set(row, Col::Hand, false);
    added.set(row, Col::Value, QStringLiteral("0"));
    return row;
}

// "F" and "M" have their own wording and any other letter asks for a time. TakeSeedAnswer picks
// its parser by the same split, so the two must change together.
QString SeedPrompt(const AddEntryEvent& event, const QString& name)
{
    if (event.trackOrField == QLatin1String("F"))
        return QStringLiteral("Enter mark for ") + name + QStringLiteral(" :");
    if (event.trackOrField == QLatin1String("M"))
        return QStringLiteral("Enter points for ") + name + QStringLiteral(" :");
    return QStringLiteral("Enter time for ") + name + QStringLiteral(" :");
}

bool TakeSeedAnswer(common::GridArray& added, int row, const QString& answer, const AddEntryEvent& event,
                    database::MeetSession& session, ui::Prompt& prompt)
{
    const common::MeetServices& services = session.services();
    bool valid = false;
    bool hand = false;
    QString status;
    QString measure = event.seedMeasure;
    float value = 0;
    if (event.trackOrField == QLatin1String("F")) {
        value = common::ParseMarkEntry(answer, valid, measure, event.distance, status, event.kindCode, false, true, false,
                                       services, prompt);
    } else if (event.trackOrField == QLatin1String("M")) {
        value = float(common::ParsePointsEntry(answer, valid, status, event.kindCode, false, true, services.formats(), prompt));
    } else {
        value = common::ParseTimeEntry(answer, valid, hand, event.distance, status, event.kindCode, false, true, false,
                                       services, prompt);
    }
    // Nothing has been written to the grid yet, so a refused answer leaves the row untouched and
    // the question can be asked again.
    if (!valid)
        return false;
    QString shown = common::FormatMark(value, event.trackOrField, measure, event.kindCode, QStringLiteral("Y"), false, false,
                                       false, false, services);
    // Of the three parsers only the time parser is given `hand`, so marks and points do not get
    // the "h".
    if (hand)
        shown += QLatin1Char('h');
    // Seven significant digits hide the noise of widening a float: 12.34 stays "12.34" instead of
    // showing further digits. QString::number writes a point, which is then swapped for the
    // separator in use, giving "12,34" with a comma.
    QString text = QString::number(double(value), 'g', 7);
    text.replace(QLatin1Char('.'), services.formats().separatorInUse());
    added.set(row, Col::Shown, shown);
    added.set(row, Col::Measure, event.trackOrField == QLatin1String("F") ? measure : event.seedMeasure);
    added.set(row, Col::Hand, hand);
    added.set(row, Col::Value, text);
    return true;
}

QString AddedEntryLogLine(const common::GridArray& added, int row)
{
    // The number takes exactly five places: 42 gets three blanks in front, and 123456 keeps its
    // last five digits, 23456.
    return common::PadLeft(added.text(row, Col::CompNo), 5, QStringLiteral(" ")).right(5) + QLatin1Char(' ')
        + added.text(row, Col::Name) + QStringLiteral(" - ") + added.text(row, Col::Team) + QLatin1Char(' ')
        + added.text(row, Col::Shown);
}

} // namespace velmora::seeding
