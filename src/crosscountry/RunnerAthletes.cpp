/*
 * Builds the pieces of SQL that bring a runner's athlete and team along with another query's rows,
 * and turns such a row back into one record. The column lists and the reader share one fixed
 * order, and the caller tells the reader where those columns start. The cell functions then make
 * display text from the record, with team cells kept so that a team's name is cased once per load.
 */
#include "crosscountry/RunnerAthletes.h"

#include "common/Names.h"
#include "crosscountry/ChuteRanks.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

namespace {

// The athlete's fields in the order of the columns, then the team's.
const char* const AthleteFields[] = {"Ath_no",    "Comp_no",  "Team_no", "Ath_Sex", "Ath_stat",   "Last_name", "First_name",
                                     "Initial",   "Pref_name", "Schl_yr", "Ath_age", "Birth_date", "Home_city", "Home_state"};
// The reader goes by position, so a field added, removed or moved here or in the athlete list
// needs the same change in the enum below.
const char* const TeamFields[] = {"Team_no", "Team_name", "Team_abbr", "Team_stat"};

// Offsets from the first runner column: the athlete takes 0 to 13, and TeamFound, at 14, is the
// Team_no of the joined team row.
enum : int {
    AthNo, CompNo, TeamNo, Sex, Status, LastName, FirstName, Initial, PrefName, SchoolYear, Age, BirthDate, HomeCity,
    HomeState, TeamFound, TeamName, TeamAbbr, TeamStatus
};

} // namespace

QString RunnerAthleteColumns()
{
    // Built at the first call and kept. The two alias prefixes keep the athlete's Team_no apart
    // from the team's.
    static const QString columns = [] {
        QStringList list;
        for (const char* field : AthleteFields)
            list << u"runner_athlete."_s + QLatin1String(field) + u" AS runner_a_"_s + QLatin1String(field);
        for (const char* field : TeamFields)
            list << u"runner_team."_s + QLatin1String(field) + u" AS runner_t_"_s + QLatin1String(field);
        return list.join(u", "_s);
    }();
    return columns;
}

QString RunnerAthleteFields(const QString& athlete, const QString& team)
{
    QStringList list;
    for (const char* field : AthleteFields)
        list << athlete + u'.' + QLatin1String(field);
    for (const char* field : TeamFields)
        list << team + u'.' + QLatin1String(field);
    return list.join(u", "_s);
}

// Left joins keep a rank or time row whose runner is not found, with Null in the athlete columns.
// The test for 1 or more stands in the join condition for the same reason: in a WHERE it would
// drop the rows of unknown runners.
QString RunnerAthleteJoins(const QString& rows)
{
    // A team number left Null is team 0, as a runner's team is looked up.
    return u" LEFT JOIN Athlete runner_athlete ON runner_athlete.Ath_no = "_s + rows + u".Ath_no AND "_s + rows
           + u".Ath_no >= 1 LEFT JOIN Team runner_team ON runner_team.Team_no = COALESCE(runner_athlete.Team_no, 0)"_s;
}

qint64 WholeNumberAt(const db::Row& row, int column)
{
    // A whole number reads back from its text as itself: ReadWholeNumber() takes 18 digits.
    constexpr qint64 Readable = 999'999'999'999'999'999;
    const QVariant v = row.value(column);
    // Integers within 18 digits skip the text conversion; larger ones and values of other types go
    // through ReadWholeNumber().
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (const qint64 n = v.toLongLong(); n >= -Readable && n <= Readable)
            return n;
        break;
    default:
        break;
    }
    return ReadWholeNumber(row.textAt(column));
}

RunnerAthlete ReadRunnerAthlete(const db::Row& row, int first)
{
    RunnerAthlete a;
    // A Null number here means the join found no athlete, and the record goes back with its
    // defaults. For a query with three columns of its own `first` is 3, so the team's name is read
    // at 3 + 15 = 18.
    a.found = !row.value(first + AthNo).isNull();
    if (!a.found)
        return a;
    const auto text = [&row, first](int column) { return row.textAt(first + column); };
    a.athNo = WholeNumberAt(row, first + AthNo);
    a.compNo = WholeNumberAt(row, first + CompNo);
    a.teamNo = WholeNumberAt(row, first + TeamNo);
    a.sex = text(Sex);
    a.status = text(Status);
    a.lastName = text(LastName);
    a.firstName = text(FirstName);
    a.initial = text(Initial);
    a.prefName = text(PrefName);
    a.schoolYear = text(SchoolYear);
    a.age = int(WholeNumberAt(row, first + Age));
    a.birthDate = row.dateAt(first + BirthDate);
    a.homeCity = text(HomeCity);
    a.homeState = text(HomeState);
    // The joined team row decides, not the athlete's own team number, which may name a team that
    // is not there.
    a.teamFound = !row.value(first + TeamFound).isNull();
    if (a.teamFound) {
        a.teamName = text(TeamName);
        a.teamAbbr = text(TeamAbbr);
        a.teamStatus = text(TeamStatus);
    }
    return a;
}

RunnerAthlete RunnerAthleteOf(const db::Row& athlete)
{
    RunnerAthlete a;
    // The caller already holds the athlete's row, so he counts as found. `teamFound` stays false,
    // so TeamCells gives this record a blank cell even when it has a team number.
    a.found = true;
    a.athNo = ReadWholeNumber(athlete.text(u"Ath_no"_s));
    a.compNo = ReadWholeNumber(athlete.text(u"Comp_no"_s));
    a.teamNo = ReadWholeNumber(athlete.text(u"Team_no"_s));
    a.sex = athlete.text(u"Ath_Sex"_s);
    a.status = athlete.text(u"Ath_stat"_s);
    a.lastName = athlete.text(u"Last_name"_s);
    a.firstName = athlete.text(u"First_name"_s);
    a.initial = athlete.text(u"Initial"_s);
    a.prefName = athlete.text(u"Pref_name"_s);
    a.schoolYear = athlete.text(u"Schl_yr"_s);
    a.age = int(ReadWholeNumber(athlete.text(u"Ath_age"_s)));
    a.birthDate = athlete.date(u"Birth_date"_s);
    a.homeCity = athlete.text(u"Home_city"_s);
    a.homeState = athlete.text(u"Home_state"_s);
    return a;
}

QString RunnerNameCell(const RunnerAthlete& athlete, const common::MeetSettingsRecord& settings)
{
    const QString name = common::FormatAthleteName(athlete.lastName, athlete.firstName, athlete.initial,
                                                   athlete.prefName, settings.Lastname_first, athlete.status, settings);
    const QString age = common::FormatAgeColumn(athlete.schoolYear, athlete.age, athlete.birthDate, false, settings);
    // The blank is added even when the age text trims to nothing; the cell then ends in a blank.
    return name + u' ' + age.trimmed();
}

QString TeamCellOf(const QString& teamName)
{
    return common::CaseName(teamName + u' ', true, false).trimmed();
}

const QString& TeamCells::of(const RunnerAthlete& athlete)
{
    // Static because a reference to it is returned.
    static const QString blank = u" "_s;
    if (!athlete.teamFound)
        return blank;
    // The team number is the key, so the first name met for a team serves all its later runners.
    auto cell = m_cells.constFind(athlete.teamNo);
    if (cell == m_cells.constEnd())
        cell = m_cells.insert(athlete.teamNo, TeamCellOf(athlete.teamName));
    // The reference points into the hash and may not outlast the next insertion: copy the text
    // before asking for another runner's cell.
    return *cell;
}

} // namespace velmora::crosscountry
