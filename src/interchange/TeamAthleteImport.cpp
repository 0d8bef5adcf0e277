/*
 * Stores the team records (C1 to C6) and athlete records (D1 to D9) of a fixed-column import file
 * in the meet's Team and Athlete tables. A C1 or D1 line finds or adds its row and keeps the row's
 * number in a member; the lines that follow carry no key of their own and update the row of that
 * number, so the lines must arrive in file order. Changes to a stored row are gathered in a list
 * and written with one update per line. Athletes added to a meet that had none are also kept in
 * memory, so that later D1 lines can be matched by name without a query over the table.
 */
#include "interchange/TeamAthleteImport.h"

#include "common/DatesAndTimes.h"
#include "common/Names.h"
#include "database/MeetSession.h"
#include "interchange/AthleteRecords.h"
#include "interchange/ImportLine.h"
#include "interchange/ImportRowWrites.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <optional>

namespace velmora::interchange {

namespace {
const QChar CR(u'\r');

// Whether the month (columns 54-55) and the day (57-58) of a D1 line's birth date are numbers.
bool DateFieldsAreNumbers(const ImportLine& line)
{
    // Both fields are two columns wide and must hold at least one digit once trimmed. The empty
    // check is needed because all_of is true for an empty text. The comparison with '0' to '9'
    // keeps out digits of other scripts, which QChar::isDigit would accept.
    for (const auto& [from, to] : {std::pair{54, 55}, std::pair{57, 58}}) {
        const QString field = line.columns(from, to).trimmed();
        if (field.isEmpty() || !std::all_of(field.cbegin(), field.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
    }
    return true;
}
} // namespace

using namespace rowwrites;

// The file type matters for athletes already stored: it decides in the D1 branch whether their
// birth date and age may be rewritten.
TeamAthleteImport::TeamAthleteImport(database::MeetSession& session, const ImportOptions& options, int fileType)
    : m_session(session)
    , m_meet(session.MeetDatabase())
    , m_settings(session.MeetSettings())
    , m_opt(options)
    , m_fileType(fileType)
{
}

// ------------------------------------------------------------------ teams

namespace {

// Blanks and punctuation alone, such as " - ", are no name; one letter or digit is enough. An
// empty text gives false.
bool holdsAName(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

// Looks at both pieces of the team name, the 25 columns at 7 and the 5 at 102, as the C1 branch
// joins them.
bool TeamAthleteImport::NamesATeam(const ImportLine& line)
{
    return holdsAName(line.columns(7, 31) + line.columns(102, 106));
}

// A last name or a first name alone is enough. The middle initial does not count, so a line that
// has only an initial names nobody.
bool TeamAthleteImport::NamesAnAthlete(const ImportLine& line)
{
    return holdsAName(line.columns(9, 23) + line.columns(99, 103) + line.columns(24, 35) + line.columns(104, 111));
}

// Zeroing m_curImportTeamNo as well keeps following C2 to C6 lines from being written to the team
// before. The set of newly added teams stays as it is.
void TeamAthleteImport::ClearCurrentTeam()
{
    currentTeamNo = 0;
    currentTeamName.clear();
    m_curImportTeamNo = 0;
}

// Returns the team's number for a C1 line and 0 for every other code, whether or not that line
// changed something, so 0 does not tell of a failure.
qint64 TeamAthleteImport::ImportTeamRecords(const ImportLine& line, const QString& code)
{
    if (code == QLatin1String("C1")) {
        const QString abbr = line.columns(3, 6).toUpper();
        // Longer fields are split over the line: 25 columns here and 5 near its end make a name of
        // 30. The short name is joined the same way from 12 and 4 columns, 16 in all.
        const QString name = line.columns(7, 31) + line.columns(102, 106);
        const QString head = line.columns(32, 56);
        const QString asst = line.columns(57, 81);
        const QString shortName = line.columns(82, 93) + line.columns(107, 110);
        const QString region = line.columns(94, 95);
        QString altAbbr = line.columns(96, 101);
        const QString status = line.letter(111);
        // Done before the team is looked up, so the fallback serves a new team and a stored one
        // alike.
        if (isBlank(altAbbr))
            altAbbr = abbr;
        // The name is the line's, even when the stored team that gets used has another one.
        currentTeamName = name;

        // When several teams share an abbreviation, the one with the lowest number is taken.
        const auto findByAbbr = [this](const QString& value) {
            return m_meet.selectFirst(QStringLiteral("SELECT * FROM team WHERE team_abbr = ? ORDER BY team_no"),
                                      {storedText(value)});
        };
        // Sets just the fields that identify the team. The row is written by the update() call
        // further down, after the remaining fields are set.
        const auto addTeam = [this, &name, &altAbbr](const QString& teamAbbr) {
            db::NewRow row = m_meet.addNew(QStringLiteral("Team"));
            row.set(QStringLiteral("Team_abbr"), storedText(teamAbbr));
            row.set(QStringLiteral("Team_name"), storedText(name));
            row.set(QStringLiteral("Team_altabbr"), storedText(altAbbr));
            return row;
        };

        std::optional<db::Row> found = findByAbbr(abbr);
        // After the matching below exactly one of `found` and `added` holds a value; the rest of
        // the branch relies on that.
        std::optional<db::NewRow> added;
        if (!found) {
            // Without the option the abbreviation alone decides. With it the names are compared
            // too, ignoring letter case and outer blanks, so "Dolphins " and "DOLPHINS" agree and
            // no question is asked.
            added = addTeam(abbr);
        } else if (m_opt.MatchTeamAbbrandTeamName
                   && found->text(QStringLiteral("Team_name")).trimmed().toUpper() != name.trimmed().toUpper()) {
            // Worked out before asking, because the question shows it to the user.
            const QString proposed = ProposeTeamAbbreviation(abbr, m_session);
            const QString question =
                QStringLiteral("Warning:  Team Abbreviation matches, but Team Name does not !") + CR + CR
                + QStringLiteral("The Team Abbreviation in the import file is ") + abbr.trimmed()
                + QStringLiteral(" with a team name of ") + name.trimmed() + QStringLiteral(".") + CR
                + QStringLiteral("The database already has a Team Abbreviation of ") + abbr.trimmed()
                + QStringLiteral(", but the team name is ") + found->text(QStringLiteral("Team_name")).trimmed()
                + QStringLiteral(".") + CR + CR + QStringLiteral("Yes = Use the team already in the database.") + CR
                + QStringLiteral("No = Create a new team with the abbreviation of ") + proposed.trimmed()
                + QStringLiteral(".") + CR + CR
                + QStringLiteral("Note: After import, if a new team was created, you can change the team abbreviation.");
            // An answer other than Yes counts as No. A team already stored under the proposed
            // abbreviation is then used rather than added a second time.
            if (m_session.prompt().yesNo(question) != ui::Answer::Yes) {
                found = findByAbbr(proposed);
                if (!found)
                    added = addTeam(proposed);
            }
        }

        qint64 teamNo = 0;
        if (added) {
            // The number is known before the row is written, so it can be noted for the lines that
            // follow.
            teamNo = added->counter();
            const auto set = [&added](const char* field, const QString& value) {
                if (!isBlank(value))
                    added->set(QString::fromLatin1(field), storedText(value));
            };
            set("Team_short", shortName.left(16));
            set("Team_head", head);
            set("Team_asst", asst);
            // An online download does not bring region and status, neither here nor for a stored
            // team below.
            if (!m_opt.OnlineDownload) {
                set("Team_lsc", region);
                set("Team_stat", status);
            }
            added->update();
            newTeams.insert(teamNo);
        } else {
            teamNo = found->toLong(QStringLiteral("Team_no"));
            // The found row is handed to fill along with each value, and the resulting writes go
            // out together in a single update.
            Writes writes;
            fill(writes, *found, QStringLiteral("Team_short"), shortName.left(16));
            fill(writes, *found, QStringLiteral("Team_head"), head);
            fill(writes, *found, QStringLiteral("Team_asst"), asst);
            fill(writes, *found, QStringLiteral("Team_altabbr"), altAbbr);
            if (!m_opt.OnlineDownload) {
                fill(writes, *found, QStringLiteral("Team_lsc"), region);
                fill(writes, *found, QStringLiteral("Team_stat"), status);
            }
            updateRow(m_meet, QStringLiteral("Team"), writes, QStringLiteral("team_no = ?"), {teamNo});
        }
        // This is the number by which C2 to C6 lines find their team.
        m_curImportTeamNo = teamNo;
        currentTeamNo = teamNo;
        return teamNo;
    }

    // Read again for each line, so that the helpers see what earlier lines of the same team have
    // written. Without a current team the line is dropped.
    const std::optional<db::Row> team =
        m_meet.selectFirst(QStringLiteral("SELECT * FROM team WHERE team_no = ?"), {m_curImportTeamNo});
    if (!team)
        return 0;
    Writes w;
    const db::Row& t = *team;
    if (code == QLatin1String("C2")) {
        fill(w, t, QStringLiteral("Team_addr1"), line.columns(3, 27));
        fill(w, t, QStringLiteral("Team_addr2"), line.columns(28, 52));
        fill(w, t, QStringLiteral("Team_city"), line.columns(53, 72));
        fill(w, t, QStringLiteral("Team_state"), line.columns(73, 74) + line.columns(108, 108));
        fill(w, t, QStringLiteral("Team_zip"), line.columns(75, 84));
        fill(w, t, QStringLiteral("Team_cntry"), line.columns(100, 102));
        // Division and region are taken only while the stored value is 0; a number already there
        // stays.
        if (t.toInt(QStringLiteral("Team_div")) == 0)
            w.append({QStringLiteral("Team_div"), line.leadingWhole(106, 107)});
        if (t.toInt(QStringLiteral("Team_region")) == 0)
            w.append({QStringLiteral("Team_region"), line.leadingWhole(103, 104)});
    } else if (code == QLatin1String("C3")) {
        fill(w, t, QStringLiteral("Team_daytele"), line.columns(3, 14));
        fill(w, t, QStringLiteral("Team_evetele"), line.columns(15, 26));
        fill(w, t, QStringLiteral("Team_faxtele"), line.columns(27, 38));
        fill(w, t, QStringLiteral("Team_prov"), line.columns(39, 68));
        fill(w, t, QStringLiteral("Team_email"), line.columns(69, 118));
    } else if (code == QLatin1String("C4") || code == QLatin1String("C5")) {
        // Each line carries three fields of 30 columns. C4 fills Team_c3 to Team_c5 and C5 fills
        // Team_c6 to Team_c8: for C5 and k = 2 the field is Team_c8, from columns 63 to 92.
        const int first = code == QLatin1String("C4") ? 3 : 6;
        for (int k = 0; k < 3; ++k)
            fill(w, t, QStringLiteral("Team_c%1").arg(first + k), line.columns(3 + 30 * k, 32 + 30 * k));
    } else if (code == QLatin1String("C6")) {
        fill(w, t, QStringLiteral("Team_c9"), line.columns(3, 32));
        fill(w, t, QStringLiteral("Team_c10"), line.columns(33, 62));
        // These are the ends of fields whose beginnings stand in C2 and C3. The two numbers are
        // the width of the beginning and of the whole: 25 address columns and 5 here make 30, 20
        // city columns and 10 make 30, 12 phone columns and 8 make 20.
        fillTail(w, t, QStringLiteral("Team_addr1"), 25, 30, line.columns(63, 67));
        fillTail(w, t, QStringLiteral("Team_addr2"), 25, 30, line.columns(68, 72));
        fillTail(w, t, QStringLiteral("Team_city"), 20, 30, line.columns(73, 82));
        fillTail(w, t, QStringLiteral("Team_evetele"), 12, 20, line.columns(83, 90));
        fillTail(w, t, QStringLiteral("Team_daytele"), 12, 20, line.columns(91, 98));
        fillTail(w, t, QStringLiteral("Team_faxtele"), 12, 20, line.columns(99, 106));
    }
    updateRow(m_meet, QStringLiteral("Team"), w, QStringLiteral("team_no = ?"), {m_curImportTeamNo});
    return 0;
}

// ------------------------------------------------------------------ athletes

namespace {

// An empty text counts as ASCII.
bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

// The meet's text order on ASCII texts: letter case does not count.
QString asciiLower(const QString& text)
{
    QString out = text;
    // Only A to Z are moved, by 32, as 'A' (65) to 'a' (97). Other characters stay, so callers
    // check isAscii first.
    for (QChar& c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}

} // namespace

// Tells whether the athletes in memory can answer a search for this last name. The table is looked
// at once, on the first call, which must come before the first athlete is added: only if it was
// empty then does the memory hold everybody. A name outside ASCII goes to the meet, whose text
// comparison asciiLower does not reproduce.
bool TeamAthleteImport::athletesKnownHere(const QString& lastName)
{
    if (m_athletesKnown == AthletesKnown::NotYet) {
        const bool none = !m_meet.selectFirst(QStringLiteral("SELECT ath_no FROM athlete LIMIT 1")).has_value();
        m_athletesKnown = none ? AthletesKnown::Here : AthletesKnown::AskTheMeet;
    }
    return m_athletesKnown == AthletesKnown::Here && isAscii(lastName);
}

// Takes the last name as stored, not as read, because the search by memory has to find what a
// query would. An athlete without a last name is left out, since a query by last name would not
// find a missing value either.
void TeamAthleteImport::rememberAthlete(const AddedAthlete& athlete, const QString& storedLastName)
{
    if (m_athletesKnown != AthletesKnown::Here || storedLastName.isEmpty())
        return;
    // One stored name outside ASCII ends the use of the memory for the rest of the import: its
    // list would no longer be complete, and an athlete left out of it could be added twice.
    if (!isAscii(storedLastName)) {
        m_athletesKnown = AthletesKnown::AskTheMeet;
        m_addedAthletes.clear();
        return;
    }
    // Athletes are appended as they are added, and the search takes the first match in that order.
    m_addedAthletes[asciiLower(storedLastName)].append(athlete);
}

// Returns the athlete's number for a D1 line, or -1 when the athlete is not stored and new ones
// are not wanted. Other codes update the athlete of the last D1 line and return 0.
qint64 TeamAthleteImport::ImportAthleteRecords(const ImportLine& line, const QString& code, qint64 teamNo,
                                                bool noNewAthletes)
{
    if (code == QLatin1String("D1")) {
        // Taken from the line even for an athlete already stored, whose Ath_Sex is not changed;
        // the team number handed on for such an athlete is the stored one.
        athleteSex = line.letter(3);
        const QString lastName = line.columns(9, 23) + line.columns(99, 103);
        const QString firstName = line.columns(24, 35) + line.columns(104, 111);
        const QString initial = line.letter(36).toUpper();
        const QString regNo = line.columns(37, 48) + line.columns(116, 118);
        const int compNo = line.leadingWhole(49, 53);
        const QString schoolYear = line.columns(64, 65);
        const QString city = line.columns(70, 89);
        const QString state = line.columns(90, 91) + line.columns(98, 98);
        const QString shirt = line.columns(92, 95);
        const QString status = line.letter(97);

        // A date that names no real day is no date.
        QDate birth;
        // A month or day of 0 means that no birth date was given, so it is neither parsed nor
        // reported.
        if (line.leadingWhole(54, 55) != 0 && line.leadingWhole(57, 58) != 0 && 1900 + line.leadingWhole(60, 61) >= 1900) {
            birth = ParseInterchangeDate(line.columns(54, 61));
            // Only an online download stops here, and only when month or day is not made of
            // digits. Month 02 with day 30 passes as numbers, and the athlete just gets no birth
            // date from the line.
            if (m_opt.OnlineDownload && !birth.isValid() && !DateFieldsAreNumbers(line))
                throw errors::Error(err::BadField,
                                    QStringLiteral("line %1, record D1, columns 54-58: \"%2\" is not a month and day")
                                        .arg(line.lineNumber())
                                        .arg(line.columns(54, 58)));
        }
        // Ages are counted on the meet's age date, or on its first day when no such date is set.
        QDate calcDate = m_settings.Calc_date.isValid() ? m_settings.Calc_date : m_settings.Meet_start;
        int lineAge = line.leadingWhole(62, 63);
        // An age of 99 gives way to the one worked out from the birth date; without a valid birth
        // date it stays 99.
        if (lineAge == 99 && birth.isValid())
            lineAge = common::AgeOnDate(birth, calcDate);

        // The athlete of these names (and team, when asked); the first one in name order.
        std::optional<db::Row> found;
        const QString wantedLast = lastName.trimmed();
        const QString wantedFirst = firstName.trimmed().toUpper();
        // Shared by both searches below, so that memory and table apply the same rule. The last
        // name has already been matched by then. Unless the option asks for the team as well, an
        // athlete of the same names in another team is taken as the same person.
        const auto same = [&](const QString& storedFirst, const QString& storedInitial, qint64 storedTeam) {
            if (storedFirst.trimmed().toUpper() != wantedFirst)
                return false;
            // An initial left blank matches an athlete stored without one.
            const bool sameInitial = isBlank(initial) ? isBlank(storedInitial) : storedInitial == initial;
            if (!sameInitial)
                return false;
            return !(m_opt.MatchAthNameAndTeam && storedTeam != teamNo);
        };
        if (athletesKnownHere(wantedLast)) {
            // In the order of their numbers, as the meet would give them.
            const auto named = m_addedAthletes.constFind(asciiLower(wantedLast));
            if (named != m_addedAthletes.constEnd()) {
                for (const AddedAthlete& added : *named) {
                    if (!same(added.firstName, added.initial, added.teamNo))
                        continue;
                    // Memory holds only the names and the team. The full row comes from the meet,
                    // since later lines may have changed it after it was added.
                    found = m_meet.selectFirst(QStringLiteral("SELECT * FROM athlete WHERE ath_no = ?"), {added.athNo});
                    break;
                }
            }
        } else {
            for (const db::Row& row : m_meet.select(
                     QStringLiteral("SELECT * FROM athlete WHERE last_name = ? ORDER BY last_name, ath_no"),
                     {wantedLast})) {
                if (!same(row.text(QStringLiteral("First_name")), row.text(QStringLiteral("Initial")),
                          row.toLong(QStringLiteral("Team_no"))))
                    continue;
                found = row;
                break;
            }
        }

        // Leaves before anything is written. The value differs from the 0 that the other record
        // codes return.
        if (!found && noNewAthletes)
            return -1;
        const int type = m_fileType;
        if (!found) {
            db::NewRow row = m_meet.addNew(QStringLiteral("Athlete"));
            const qint64 athNo = row.counter();
            // A new row's fields are empty: a blank text need not be written.
            const auto setText = [&row](const QString& field, const QString& text) {
                // Returns what the row will hold, not what the line said, so that the remembered
                // names equal the stored ones. An empty text also ends here, as all_of is true for
                // it.
                if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
                    return QString(); // stored as no value
                const QVariant value = storedText(text);
                if (!value.isNull())
                    row.set(field, value);
                return value.toString();
            };
            const QString storedLast = setText(QStringLiteral("Last_name"), lastName);
            const QString storedFirst = setText(QStringLiteral("First_name"), firstName);
            const QString storedInitial = setText(QStringLiteral("Initial"), initial);
            setText(QStringLiteral("Ath_Sex"), athleteSex);
            if (birth.isValid())
                row.set(QStringLiteral("Birth_date"), birth);
            int age = lineAge;
            // For a new athlete an age on the line wins over the birth date: a line with age 12
            // stores 12 even if the date gives 13. The date is used only when the age is below 1.
            if (birth.isValid() && lineAge < 1)
                age = common::AgeOnDate(birth, calcDate);
            row.set(QStringLiteral("Ath_age"), age);
            athleteAge = age;
            row.set(QStringLiteral("Team_no"), teamNo);
            athleteTeamNo = teamNo;
            setText(QStringLiteral("Reg_no"), regNo);
            setText(QStringLiteral("Schl_yr"), schoolYear);
            setText(QStringLiteral("Home_city"), city);
            setText(QStringLiteral("Home_state"), state);
            setText(QStringLiteral("Shirt_size"), shirt);
            setText(QStringLiteral("Ath_stat"), status);
            qint64 comp = 0;
            // With ReplaceCompNo the line's number is taken even when it is 0. Otherwise the
            // counter is raised first and then used, so 120 gives 121; with neither setting the
            // number is 0.
            if (m_opt.ReplaceCompNo)
                comp = compNo;
            else if (m_settings.autoinc_compno)
                comp = ++maxCompNo;
            row.set(QStringLiteral("Comp_no"), comp);
            row.update();
            newAthletes.insert(athNo);
            // Remembered only after the row is written, with the stored forms of the names, so
            // that a later D1 line for the same person finds it.
            rememberAthlete({athNo, storedFirst, storedInitial, teamNo}, storedLast);
            m_curImportAthNo = athNo;
            return athNo;
        }

        const db::Row& a = *found;
        const qint64 athNo = a.toLong(QStringLiteral("Ath_no"));
        athleteTeamNo = a.toLong(QStringLiteral("Team_no"));
        athleteAge = a.toInt(QStringLiteral("Ath_age"));
        Writes w;
        // Club entries and rosters may rewrite birth date and age. Merged entries and advancers
        // may do so only while no birth date is stored, and other file types leave both alone.
        const bool birthRule = type == filetype::ClubEntries || type == filetype::Rosters
                               || ((type == filetype::MergeEntries || type == filetype::Advancers)
                                   && a.isNull(QStringLiteral("Birth_date")));
        if (birthRule) {
            const QDate storedBirth = a.date(QStringLiteral("Birth_date"));
            // Here, unlike for a new athlete, a valid birth date decides the age whatever the line
            // says: age 12 on the line and a date that gives 13 store 13.
            if (birth.isValid()) {
                athleteAge = common::AgeOnDate(birth, calcDate);
                w.append({QStringLiteral("Birth_date"), birth});
            } else if (lineAge < 1 && storedBirth.isValid()) {
                // A line without a birth date or an age leaves the age the stored birth date gives.
                athleteAge = common::AgeOnDate(storedBirth, calcDate);
            } else {
                // The line's age is taken as it is, so it becomes 0 when neither the line nor the
                // stored row offers anything better.
                athleteAge = lineAge;
            }
            w.append({QStringLiteral("Ath_age"), athleteAge});
        }
        const qint64 storedComp = a.toLong(QStringLiteral("Comp_no"));
        if (a.isNull(QStringLiteral("Comp_no")))
            w.append({QStringLiteral("Comp_no"), 0});
        // A stored number other than 0 is kept, even with ReplaceCompNo.
        if (storedComp == 0) {
            if (m_opt.ReplaceCompNo)
                w.append({QStringLiteral("Comp_no"), compNo});
            else if (m_settings.autoinc_compno)
                w.append({QStringLiteral("Comp_no"), ++maxCompNo});
        }
        // A registration number on the line replaces the stored one; a blank one does not erase
        // it.
        if (!isBlank(regNo))
            w.append({QStringLiteral("Reg_no"), storedText(regNo)});
        fill(w, a, QStringLiteral("Schl_yr"), schoolYear);
        fill(w, a, QStringLiteral("Home_city"), city);
        fill(w, a, QStringLiteral("Home_state"), state);
        fill(w, a, QStringLiteral("Shirt_size"), shirt);
        fill(w, a, QStringLiteral("Ath_stat"), status);
        updateRow(m_meet, QStringLiteral("Athlete"), w, QStringLiteral("ath_no = ?"), {athNo});
        m_curImportAthNo = athNo;
        return athNo;
    }

    // As with teams, the row is read anew for each line, so that tails and fills work on what the
    // lines before have stored. Without such an athlete nothing is written.
    const std::optional<db::Row> athlete =
        m_meet.selectFirst(QStringLiteral("SELECT * FROM athlete WHERE ath_no = ?"), {m_curImportAthNo});
    if (!athlete)
        return 0;
    const db::Row& a = *athlete;
    Writes w;
    if (code == QLatin1String("D2")) {
        fill(w, a, QStringLiteral("Home_addr1"), line.columns(3, 27));
        fill(w, a, QStringLiteral("Home_addr2"), line.columns(28, 52));
        fill(w, a, QStringLiteral("Home_zip"), line.columns(53, 62));
        fill(w, a, QStringLiteral("Home_cntry"), line.columns(63, 65));
        fill(w, a, QStringLiteral("Home_evetele"), line.columns(78, 89));
        fill(w, a, QStringLiteral("Home_daytele"), line.columns(90, 101));
        fill(w, a, QStringLiteral("Home_faxtele"), line.columns(102, 113));
    } else if (code == QLatin1String("D3")) {
        fill(w, a, QStringLiteral("Citizen_of"), line.columns(3, 5));
    } else if (code == QLatin1String("D6")) {
        fill(w, a, QStringLiteral("Home_prov"), line.columns(3, 32));
        // D1 carries the first 20 columns of the city; this is the rest, up to 30.
        fillTail(w, a, QStringLiteral("Home_city"), 20, 30,
                 line.columns(D6CityTailColumn, D6CityTailColumn + D6CityTailWidth - 1));
    } else if (code == QLatin1String("D7")) {
        // Continues the fields of D2: 25 address columns and 5 here make 30, 12 phone columns and
        // 8 here make 20.
        fillTail(w, a, QStringLiteral("Home_addr1"), 25, 30, line.columns(73, 77));
        fillTail(w, a, QStringLiteral("Home_addr2"), 25, 30, line.columns(78, 82));
        fillTail(w, a, QStringLiteral("Home_evetele"), 12, 20, line.columns(83, 90));
        fillTail(w, a, QStringLiteral("Home_daytele"), 12, 20, line.columns(91, 98));
        fillTail(w, a, QStringLiteral("Home_faxtele"), 12, 20, line.columns(99, 106));
    } else if (code == QLatin1String("D9")) {
        // Joined from 36 and 4 columns, 40 in all.
        fill(w, a, QStringLiteral("Home_email"), line.columns(43, 78) + line.columns(115, 118));
    }
    updateRow(m_meet, QStringLiteral("Athlete"), w, QStringLiteral("ath_no = ?"), {m_curImportAthNo});
    return 0;
}

} // namespace velmora::interchange
