/*
 * Turns stored names of athletes, teams and relay legs into display texts according to the meet's
 * settings. CaseName holds the casing rules and the other formatters build on it, directly or
 * through casedBy(). The relay function combines an athlete's name with the text of
 * FormatAgeColumn, and its database version only supplies lookups to the general one. Nothing is
 * kept between calls; the settings, rows and lookups come in as arguments.
 */
#include "common/Names.h"

#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace velmora::common {

namespace {

// A limit of at least 2 is a precondition: shorter words return before the second letter is read.
// Empty words, which double blanks produce when the text is split, return here too, so inner
// blanks survive.
bool keepsAsTyped(const QString& word, int limit)
{
    const QString start = word.left(3).toUpper();
    if (start == QLatin1String("MAC") || start == QLatin1String("III") || word.size() <= limit
        || word.toUpper() == QLatin1String("YMCA"))
        return true;
    // A lower-case second letter: the word is taken to be cased already.
    const char16_t second = word.at(1).unicode();
    // "McDonald" is kept because of its c, while "SMITH" and "O'BRIEN" go on to be cased.
    return second >= u'a' && second <= u'z';
}

// The separators inside a word after which a new capital starts, as in Smith-Jones or O'Brien.
bool raisesNextLetter(QChar c)
{
    switch (c.unicode()) {
    case u'.':
    case u'\'':
    case u'-':
    case u'/':
    case u',':
    case u'&':
    case u'*':
    case u'(':
    case u'+':
    case u'\\':
        return true;
    default:
        return false;
    }
}

// Lowers all but the first letter, then raises single letters again from left to right. The order
// matters: in "SMITH-MCDONALD" the hyphen first raises the M, and only then does the Mc test match
// and raise the D.
QString caseWord(const QString& typed, int limit)
{
    if (keepsAsTyped(typed, limit))
        return typed;
    QString w = typed.left(1).toUpper() + typed.mid(1).toLower();
    // Positions p are counted from 1 as the rules are written; w[p - 1] is character p.
    const qsizetype len = w.size();
    // Stopping at len - 1 keeps w[p], the letter after the one looked at, inside the word.
    for (qsizetype p = 2; p <= len - 1; ++p) {
        if (w.at(p - 2) == QLatin1Char('M') && w.at(p - 1) == QLatin1Char('c'))
            w[p] = w.at(p).toUpper();
        else if (raisesNextLetter(w.at(p - 1)))
            w[p] = w.at(p).toUpper();
        else if (p == 2 && w.at(0) == QLatin1Char('('))
            w[p - 1] = w.at(p - 1).toUpper();
    }
    // The apostrophe rule above has just raised this S, giving "King'S"; a possessive ending is
    // put back to "King's".
    if (w.endsWith(QLatin1String("'S"), Qt::CaseInsensitive))
        w.replace(w.size() - 2, 2, QStringLiteral("'s"));
    else if (w.endsWith(QLatin1String("'S)"), Qt::CaseInsensitive))
        w.replace(w.size() - 3, 3, QStringLiteral("'s)"));
    return w;
}

// Whether every word of `trimmed` is one that caseWord() gives back as it is: one that
// keepsAsTyped() keeps for its length or its lower-case second letter, as most names typed in
// mixed case are, or a number. The text is then its own casing; false leaves it to the rules
// word by word.
bool keptWhole(QStringView trimmed, int limit)
{
    const auto number = [](QStringView word) {
        return std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    qsizetype start = 0;
    for (;;) {
        qsizetype end = trimmed.indexOf(u' ', start);
        if (end < 0)
            end = trimmed.size();
        // This repeats the length and second-letter tests of keepsAsTyped(), so the two must
        // change together. MAC, III and YMCA words in capitals answer false here, which is
        // harmless because caseWord() then keeps them.
        if (end - start > limit) {
            const char16_t second = trimmed.at(start + 1).unicode();
            if ((second < u'a' || second > u'z') && !number(trimmed.sliced(start, end - start)))
                return false;
        }
        if (end == trimmed.size())
            return true;
        start = end + 1;
    }
}

// Mixed casing wins when both preferences are on.
QString casedBy(const QString& text, bool punctuate, bool upper)
{
    if (punctuate)
        return CaseName(text, true, false);
    if (upper)
        return text.toUpper();
    return text;
}

} // namespace

QString CaseName(const QString& text, bool casing, bool threeLetter)
{
    if (!casing || isBlank(text))
        return text;
    const qsizetype length = text.size();
    // The longest word kept as typed: "USA" stays with a limit of 3 and becomes "Usa" with 2.
    const int limit = threeLetter ? 3 : 2;
    QString result = TrimText(text);
    if (!keptWhole(result, limit)) {
        const QStringList words = result.split(QLatin1Char(' '));
        QStringList cased;
        cased.reserve(words.size());
        for (const QString& word : words)
            cased.append(caseWord(word, limit));
        result = TrimText(cased.join(QLatin1Char(' ')));
    }
    // Padding goes at the end even for blanks removed from the front: " SMITH" gives "Smith ",
    // still six characters. FormatLastFirst() relies on this.
    if (result.size() < length)
        result += QString(length - result.size(), QLatin1Char(' '));
    return result;
}

QString CaseAthleteName(const QString& text, const MeetSettingsRecord& settings)
{
    const MeetSettingsRecord& s = settings;
    return casedBy(text, s.Punct_names, s.ucase_names);
}

QString CaseTeamName(const QString& text, const MeetSettingsRecord& settings)
{
    const MeetSettingsRecord& s = settings;
    return casedBy(text, s.Punct_teams, s.ucase_teams);
}

QString CaseTeamText(const QString& text, const MeetSettingsRecord& settings)
{
    return CaseTeamName(text, settings);
}

QString GetTeamNameCased(const db::Row& team, const MeetSettingsRecord& settings)
{
    const QString name = team.text(QStringLiteral("Team_name"));
    if (name.isEmpty())
        return QString();
    return CaseTeamName(name, settings);
}

QString FormatAthleteName(const QString& lastName, const QString& firstName,
                          const QString& initial, const QString& preferredName,
                          bool lastNameFirst, const QString& status, const MeetSettingsRecord& settings)
{
    const MeetSettingsRecord& s = settings;
    QString first = isBlank(preferredName) ? firstName : preferredName;
    QString last = lastName;
    // Casing comes before the cut to one letter below, so a first name shown as an initial is
    // already cased. The middle initial itself is used as given.
    if (s.Punct_names) {
        last = CaseName(last, true, false);
        first = CaseName(first, true, false);
    } else if (s.ucase_names) {
        last = last.toUpper();
        first = first.toUpper();
    }
    if (s.firstname_asinitial)
        first = first.left(1);
    QString name;
    if (lastNameFirst) {
        name = TrimText(last) + QStringLiteral(", ") + TrimText(first);
        if (s.show_initial)
            name += QLatin1Char(' ') + initial;
    } else {
        name = TrimText(first);
        if (s.show_initial)
            name += QLatin1Char(' ') + initial;
        // Trimming before the last name is added removes the blank left by an empty initial, so
        // "John" and "Smith" stay one blank apart.
        name = TrimText(name) + QLatin1Char(' ') + TrimText(last);
    }
    name = TrimText(name);
    // The status goes directly in front of the name, with no blank between, and after the last
    // trim.
    if (s.showathlete_status && !isBlank(status))
        name = status + name;
    return name;
}

QString FormatLastFirst(const QString& first, const QString& second, const MeetSettingsRecord& settings)
{
    // CaseName() keeps the length, so the blank added here survives casing and is what the last
    // return gives back: "AUSTIN" alone becomes "Austin ". The second part is not cased.
    QString part = first + QLatin1Char(' ');
    if (settings.Punct_teams)
        part = CaseName(part, true, false);
    if (isBlank(part))
        return TrimText(second);
    if (!isBlank(second))
        return TrimText(part) + QStringLiteral(", ") + second;
    return part;
}

bool FormatTeamName(const db::Row* team, TeamNameTexts& texts, bool showCountry,
                    const QString& countryText, const MeetSettingsRecord& settings)
{
    // Set before the null test, so a missing team still leaves texts that can be shown.
    texts.name = QStringLiteral("Unknown");
    texts.shortName = QStringLiteral("Unknown");
    texts.abbr = QStringLiteral(" ");
    if (!team)
        return false;

    texts.name = GetTeamNameCased(*team, settings);
    texts.shortName = CaseTeamName(team->text(QStringLiteral("Team_short")), settings);
    texts.abbr = team->text(QStringLiteral("Team_abbr"));
    texts.altAbbr = team->text(QStringLiteral("Team_altabbr"));
    // The order of the two fallbacks matters: a blank short name takes the alternate abbreviation,
    // which by then has itself been filled from the abbreviation if it was blank.
    if (isBlank(texts.altAbbr))
        texts.altAbbr = texts.abbr;
    if (isBlank(texts.shortName))
        texts.shortName = texts.altAbbr;

    if (showCountry) {
        QString country;
        if (countryText == QLatin1String("X"))
            country = team->text(QStringLiteral("Team_cntry"));
        else
            country = countryText;
        // The country is added after the fallbacks. Added earlier, it would turn a blank short
        // name into something like "-USA", which no longer counts as blank.
        if (!isBlank(country)) {
            for (QString* t : {&texts.name, &texts.shortName, &texts.abbr, &texts.altAbbr})
                *t = TrimText(*t) + QLatin1Char('-') + country;
        }
    }
    for (QString* t : {&texts.name, &texts.shortName, &texts.abbr, &texts.altAbbr}) {
        if (isBlank(*t))
            *t = QStringLiteral(" ");
    }
    texts.cityState = FormatLastFirst(team->text(QStringLiteral("Team_city")),
                                      team->text(QStringLiteral("Team_state")), settings);
    return true;
}

bool FormatTeamName(db::Database& meet, qint64 teamNo, TeamNameTexts& texts, bool showCountry,
                    const QString& countryText, const MeetSettingsRecord& settings)
{
    const std::optional<db::Row> team =
        meet.selectFirst(QStringLiteral("SELECT * FROM Team WHERE team_no = ?"), {teamNo});
    return FormatTeamName(team ? &*team : nullptr, texts, showCountry, countryText, settings);
}

// Legs that find no athlete keep the single blank set at the start. On failure, legs already
// written stay in the array, so the return value has to be checked.
bool GetRelayLegName(std::array<QString, 8>& legs, int numberOfLegs, const RelayLegAthlete& legAthlete,
                     const SelectedAthlete& athleteOf, bool showCompetitorNumber, bool lastNameOnly,
                     const MeetSettingsRecord& settings)
{
    legs.fill(QStringLiteral(" "));
    try {
        for (int leg = 1; leg <= numberOfLegs; ++leg) {
            const qint64 athleteNo = legAthlete(leg);
            // Zero is tested before the range, so more than eight legs are accepted as long as
            // those beyond the eighth have no athlete.
            if (athleteNo == 0)
                continue;
            if (leg > int(legs.size()))
                return false; // a leg the array has no room for
            const db::Row* athlete = athleteOf(athleteNo);
            if (!athlete)
                continue;
            QString text;
            if (lastNameOnly) {
                // This branch cases the last name whatever the meet's name preferences say; the
                // other branch follows them.
                text = TrimText(CaseName(athlete->text(QStringLiteral("Last_name")), true, false));
            } else {
                text = FormatAthleteName(athlete->text(QStringLiteral("Last_name")),
                                         athlete->text(QStringLiteral("First_name")),
                                         athlete->text(QStringLiteral("Initial")),
                                         athlete->text(QStringLiteral("Pref_name")),
                                         settings.Lastname_first, athlete->text(QStringLiteral("Ath_stat")), settings)
                    + QLatin1Char(' ')
                    + TrimText(FormatAgeColumn(athlete->text(QStringLiteral("Schl_yr")),
                                               athlete->toInt(QStringLiteral("Ath_age")),
                                               athlete->date(QStringLiteral("Birth_date")), false, settings));
            }
            const qint64 competitorNo = athlete->toLong(QStringLiteral("Comp_no"));
            if (showCompetitorNumber && competitorNo > 0)
                text = QString::number(competitorNo) + QLatin1Char(' ') + text;
            legs[std::size_t(leg - 1)] = text;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool GetRelayLegName(std::array<QString, 8>& legs, db::Database& meet, int numberOfLegs,
                     const QString& roundLetter, qint64 relayNo, bool showCompetitorNumber,
                     bool lastNameOnly, const MeetSettingsRecord& settings)
{
    // Holds the row whose address the second lookup returns. Each lookup replaces it, so the
    // pointer is good until the next leg is read.
    std::optional<db::Row> athlete;
    return GetRelayLegName(
        legs, numberOfLegs,
        [&](int position) -> qint64 {
            const auto relayName = meet.selectFirst(QStringLiteral("SELECT ath_no FROM RelayNames "
                                                                   "WHERE relay_no = ? AND event_round = ? AND pos_no = ?"),
                                                    {relayNo, roundLetter, position});
            if (!relayName)
                return 0;
            // A row without an athlete number still names the leg: it finds no athlete.
            const qint64 athleteNo = relayName->toLong(QStringLiteral("Ath_no"));
            // Unlike 0, the -1 passes the zero test in the other overload, so such a row beyond
            // the eighth leg makes the call return false.
            return athleteNo == 0 ? -1 : athleteNo;
        },
        [&](qint64 athleteNo) -> const db::Row* {
            athlete = meet.selectFirst(QStringLiteral("SELECT * FROM Athlete WHERE ath_no = ?"), {athleteNo});
            return athlete ? &*athlete : nullptr;
        },
        showCompetitorNumber, lastNameOnly, settings);
}

// Most texts are built with three leading blanks and cut to the last three characters, which
// aligns them right: age 9 gives "  9" and 102 gives "102".
QString FormatAgeColumn(const QString& schoolYear, int age, const QDate& birthDate, bool apostrophe,
                        const MeetSettingsRecord& settings)
{
    const MeetSettingsRecord& s = settings;
    const QString blanks = QStringLiteral("   ");
    const auto birthYear = [&]() {
        // The year is padded to four digits before its last two are taken, so 2009 gives "09". A
        // valid date gives two characters, an invalid one three blanks.
        return birthDate.isValid() ? QString::number(birthDate.year()).rightJustified(4, QLatin1Char('0')).mid(2, 2)
                                   : blanks;
    };
    QString text;
    // The school year comes first but applies just to meet classes 1 and 2; other classes fall
    // through to age or birth year. With the apostrophe, "SR" gives "'SR".
    if (s.Enter_schoolyr && (s.Meet_class == 1 || s.Meet_class == 2)) {
        text = (apostrophe && !isBlank(schoolYear)) ? blanks + QLatin1Char('\'') + schoolYear
                                                    : blanks + schoolYear;
    } else if (s.Enter_ages) {
        if (s.showbirthyear_insteadofage)
            text = birthYear();
        else
            text = age == 0 ? blanks : blanks + QString::number(age);
    } else if (s.showbirthyear_insteadofage) {
        text = birthYear();
    } else {
        text = blanks;
    }
    return text.right(3);
}

// Must follow the choices of FormatAgeColumn(). Birth year is tested before age because there it
// replaces the age even when ages are entered; "Y" stands for school year and birth year alike.
QString GetAgeColumnCode(const MeetSettingsRecord& settings)
{
    const MeetSettingsRecord& s = settings;
    if (s.Enter_schoolyr && (s.Meet_class == 1 || s.Meet_class == 2))
        return QStringLiteral("Y");
    if (s.showbirthyear_insteadofage)
        return QStringLiteral("Y");
    if (s.Enter_ages)
        return QStringLiteral("A");
    return QStringLiteral("N");
}

} // namespace velmora::common
