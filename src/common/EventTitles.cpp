/*
 * Builds the wording shown for events: names, age groups, full titles, round formats, statuses,
 * finals setups and combined-event kinds. FormatEventTitle is the centre and joins the results of
 * FormatAgeGroup, GetGenderWord and GetEventName with the distance, unit, note and division. Part
 * of the wording comes from the labels, event names and divisions of the services, while
 * abbreviations, status words and round formats are fixed English text. Nothing is kept between
 * calls; the meet's settings are read anew through the services where they are needed.
 */
#include "common/EventTitles.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/MeetServices.h"
#include "common/TextHelpers.h"

#include <tuple>

namespace velmora::common {

namespace {

// The order is part of the lookup: a code's place, counted from 1, is the number of its event name
// entry. "A" is 1, "Z" is 26, "1" is 27 and "9" is 35, so inserting or moving a code would shift
// the names of those after it.
const char KindCodes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";


QString label(const char* key, const MeetServices& services)
{
    return services.keywordLabel(QLatin1String(key));
}

// "4x100": the legs and the exact leg distance; without legs, the distance alone.
QString legsTimesDistance(int legs, float distance, const MeetServices& services)
{
    // Also keeps a leg count of 0 from reaching the division below. With 4 legs, a distance of 400
    // gives "4x100".
    if (legs <= 0)
        return numberText(distance, services.formats());
    const Decimal leg = Decimal::fromSingle(distance).dividedBy(Decimal::fromInt(legs), 7);
    return QString::number(legs) + QLatin1Char('x') + numberText(leg, services.formats());
}

} // namespace

// Counts from 1 so that 0 can mean an unknown code. Case matters: "a" is not found.
int eventKindIndex(QChar code)
{
    for (int i = 0; KindCodes[i]; ++i) {
        if (code == QLatin1Char(KindCodes[i]))
            return i + 1;
    }
    return 0;
}

// Gives a single blank, not an empty string, when the code is not exactly one known character or
// its entry is blank.
QString GetEventName(const QString& kindCode, const MeetServices& services)
{
    const int index = kindCode.size() == 1 ? eventKindIndex(kindCode.at(0)) : 0;
    if (index > 0) {
        const QString name = services.eventNameEntry(index);
        if (!isBlank(name))
            return name;
    }
    return QStringLiteral(" ");
}

// An unknown code gives an empty string, and the title then starts without a gender word.
QString GetGenderWord(const QString& genderCode, const MeetServices& services)
{
    if (genderCode == QLatin1String("B"))
        return label("l_boys", services);
    if (genderCode == QLatin1String("G"))
        return label("l_girls", services);
    if (genderCode == QLatin1String("M"))
        return label("l_men", services);
    if (genderCode == QLatin1String("W"))
        return label("l_women", services);
    if (genderCode == QLatin1String("X"))
        return label("l_mixed", services);
    return QString();
}

// Age 0 stands for no lower limit and 109 for no upper one. The tests run from the narrowest case
// to the open ones, and later tests rely on earlier ones having returned. In the short form 10 to
// 10 gives "10", 11 to 12 gives "11-12", 0 to 10 gives "10&U" or "U11", and 40 to 109 gives "40+".
QString FormatAgeGroup(int lowAge, int highAge, bool shortForm, const MeetServices& services)
{
    const MeetSettingsRecord& s = services.settings();
    const QString low = QString::number(lowAge);
    const QString high = QString::number(highAge);
    if (lowAge == highAge && lowAge > 0)
        return shortForm ? low : low + QLatin1Char(' ') + label("l_yearolds", services);
    if (lowAge > 0 && highAge < 109 && lowAge != highAge) {
        // In a meet of class 6 a five-year group from 30 up is named by its lower age alone: 35 to
        // 39 gives "35", while 25 to 29 stays "25-29".
        if (s.Meet_class == 6 && lowAge >= 30 && highAge - lowAge == 4)
            return low;
        return low + QLatin1Char('-') + high;
    }
    // Must come before the two one-sided cases below, since an unlimited range would match either
    // of them.
    if (lowAge == 0 && highAge == 109) {
        if (s.open_senior_none == QLatin1String("S"))
            return label("l_senior", services);
        if (s.open_senior_none == QLatin1String("O"))
            return label("l_open", services);
        return QString();
    }
    if (lowAge == 0) {
        // The "under" wording names the first age that is too old, hence the added 1: up to 10 is
        // under 11.
        const QString next = QString::number(highAge + 1);
        if (s.under_eventname)
            return shortForm ? QLatin1Char('U') + next : label("l_under", services) + QLatin1Char(' ') + next;
        return shortForm ? high + QStringLiteral("&U") : high + QLatin1Char(' ') + label("l_andunder", services);
    }
    if (highAge == 109)
        return low + QLatin1Char('+');
    // Reached only by ages outside the usual range, such as a high age above 109 with a different
    // low age.
    return QString();
}

// Appends the parts in a fixed order, nearly all bringing their own leading blank, so a title can
// begin with a blank if no note or division step trims it. A short title for gender "B", ages 11
// to 12, distance 100, kind "A" and measure "M" is the boys' label followed by " 11-12 100m".
QString FormatEventTitle(const QString& genderCode, float distance, const QString& givenKind,
                         int lowAge, int highAge, int divisionNo, const QString& measure,
                         const QString& note, const QString& eventType, const QString& indRel, int relayLegs,
                         bool shortAgeGroup, bool shortTitle, bool leaveOutGenderAndAge,
                         const MeetServices& services)
{
    // The legs and the relay word belong to every relay, whatever running kind it was given.
    const QString kindCode = indRel.trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0
            && codeIn(givenKind, "ABCDEH")
        ? QStringLiteral("W")
        : givenKind;
    const MeetSettingsRecord& s = services.settings();
    const bool masters = s.Meet_class == 6;
    // In such a meet the title opens without gender and age group, and the gender word follows the
    // division at the end. The condition includes meet type 2, so the division step is sure to
    // run.
    const bool byEventWithBirthDates =
        s.Meet_class == 3 && s.Meet_meettype == 2 && s.usedivision_birthdateranges;
    const Decimal dist = Decimal::fromSingle(distance);
    const auto distIs = [&](int v) { return dist == Decimal::fromInt(v); };
    QString title;
    // Set by each distance form that already carries its unit or replaces the figure with a word,
    // so that step 3 adds no second unit.
    bool unitDone = false;

    // 1. Gender and age group.
    if (!leaveOutGenderAndAge) {
        const QString ageGroup = FormatAgeGroup(lowAge, highAge, shortAgeGroup, services);
        if (masters && !isBlank(ageGroup)) {
            // Masters titles shorten the gender to one letter set directly before the age group,
            // as in " M35". Without an age group they use the gender word like other meets.
            const QChar letter = (genderCode == QLatin1String("M") || genderCode == QLatin1String("B"))
                ? QLatin1Char('M')
                : (genderCode == QLatin1String("W") || genderCode == QLatin1String("G"))
                    ? QLatin1Char('W')
                    : QLatin1Char('X');
            title = QLatin1Char(' ') + letter + ageGroup;
        } else if (!byEventWithBirthDates) {
            title = GetGenderWord(genderCode, services);
            if (!isBlank(ageGroup)) {
                title += QLatin1Char(' ');
                title += ageGroup;
            }
        }
    }

    // Room for the whole title: the parts below are appended in place.
    title.reserve(title.size() + 48);

    // 2. Distance.
    if (dist > Decimal() && codeIn(kindCode, "ABCDEHX")) {
        const bool hurdles = kindCode == QLatin1String("E");
        const bool maleGender = genderCode == QLatin1String("B") || genderCode == QLatin1String("M");
        const bool femaleGender = genderCode == QLatin1String("G") || genderCode == QLatin1String("W");
        // A kind "D" distance up to 100 is read as miles, so 20 gives " 20 Mile", while 3000 is
        // printed as a plain figure and gets its unit in step 3.
        if (kindCode == QLatin1String("D") && dist <= Decimal::fromInt(100)) {
            title += QLatin1Char(' ') + numberText(dist, services.formats()) + QStringLiteral(" Mile");
            unitDone = true;
        } else if (masters && hurdles
                   && ((maleGender && (distIs(80) || distIs(100) || distIs(110)))
                       || (femaleGender && (distIs(80) || distIs(100))))) {
            // The word takes the place of the figure. 110 counts as short for the male codes only;
            // 80 and 100 count for both.
            title += QStringLiteral(" Short");
            unitDone = true;
        } else if (masters && hurdles && (distIs(200) || distIs(300) || distIs(400))) {
            title += QStringLiteral(" Long");
            unitDone = true;
        } else if ((eventType == QLatin1String("R") || eventType == QLatin1String("C"))
                   && dist > Decimal::fromInt(2999)
                   && Decimal::fromInt(dist.floorToInt() / 1000 * 1000) == dist) {
            // Only whole thousands from 3000 up get here, because the integer division drops the
            // remainder: 5000 gives " 5k", but 3200 falls back to 3000, differs and is printed in
            // full.
            title += QLatin1Char(' ') + QString::number(dist.floorToInt() / 1000) + QLatin1Char('k');
            unitDone = true;
        } else {
            title += QLatin1Char(' ');
            title += numberText(dist, services.formats());
        }
    } else {
        // Reached by relays, by kinds that show no distance and by a distance of 0 or less.
        const bool wheelchairMeet = s.MeetKindLetter == QLatin1String("W");
        if (codeIn(kindCode, "WZ") && (dist > Decimal::fromInt(159) || wheelchairMeet)) {
            title += QLatin1Char(' ') + legsTimesDistance(relayLegs, distance, services);
        } else if (kindCode == QLatin1String("W") && !wheelchairMeet) {
            // Outside a wheelchair meet, a kind "W" distance of 159 or less is taken as the total
            // in miles: 4 legs over 4 give " 4x1 Mile". Kind "Z" gets no figure here.
            title += QLatin1Char(' ') + legsTimesDistance(relayLegs, distance, services) + QStringLiteral(" Mile");
            unitDone = true;
        }
    }

    // 3. Unit.
    if (!unitDone && codeIn(kindCode, "ABDEHWZ")) {
        // Only "E" means yards; any other measure is shown as metres.
        const bool yards = measure == QLatin1String("E");
        if (shortTitle) {
            title += yards ? QLatin1Char('y') : QLatin1Char('m');
        } else {
            title += QLatin1Char(' ');
            title += label(yards ? "l_yard" : "l_meter", services);
        }
    }

    // 4. Event name.
    if (!shortTitle) {
        title += QLatin1Char(' ');
        title += GetEventName(kindCode, services);
    } else if (!codeIn(kindCode, "AB")) {
        // Short titles leave out the name for kinds "A" and "B", use these abbreviations where one
        // exists and fall back to the full event name otherwise, which includes relays.
        static const std::pair<char, const char*> abbreviations[] = {
            {'D', " Walk"}, {'H', " SC"}, {'K', " HJ"}, {'L', " PV"}, {'M', " LJ"}, {'N', " TJ"},
            {'O', " DT"},   {'P', " HT"}, {'Q', " JT"}, {'R', " SP"}, {'S', " WT"},
        };
        const char* abbreviation = nullptr;
        for (const auto& [code, text] : abbreviations) {
            if (kindCode.size() == 1 && kindCode.at(0) == QLatin1Char(code))
                abbreviation = text;
        }
        title += abbreviation ? QString::fromLatin1(abbreviation)
                              : QLatin1Char(' ') + GetEventName(kindCode, services);
    }

    // 5. Event type.
    if (eventType == QLatin1String("C"))
        title += QStringLiteral(" CC");
    else if (eventType == QLatin1String("R"))
        title += QStringLiteral(" RR");
    else if (eventType == QLatin1String("F"))
        title += QLatin1Char(' ') + label("l_relay", services);
    else if (eventType == QLatin1String("J"))
        title += QStringLiteral(" Jump Off");

    // 6. Note.
    if (!note.isEmpty())
        title = TrimText(title + QLatin1Char(' ') + note);

    // 7. Division.
    if (s.Meet_meettype == 2 || ((s.Meet_meettype == 3 || s.Meet_meettype == 4) && divisionNo >= 1)) {
        // Meet type 2 looks the division up whatever its number, types 3 and 4 only from 1 up. A
        // division that is not found adds nothing, yet the title is still trimmed.
        if (const auto division = services.findDivision(divisionNo))
            title += QLatin1Char(' ') + (shortTitle ? division->abbr : division->name);
        title = TrimText(title);
        if (byEventWithBirthDates)
            title += QLatin1Char(' ') + GetGenderWord(genderCode, services);
    }
    return title;
}

QString GetRoundsFormatText(int rounds, bool shortForm)
{
    switch (rounds) {
    case 1:
        return shortForm ? QStringLiteral("F") : QStringLiteral("Timed Finals");
    case 2:
        return shortForm ? QStringLiteral("P/F") : QStringLiteral("Prelims/Finals");
    case 3:
        return shortForm ? QStringLiteral("P/S/F") : QStringLiteral("Prelims/Semis/Finals");
    case 4:
        return shortForm ? QStringLiteral("P/Q/S/F") : QStringLiteral("Prelims/Qtrs/Semis/Finals");
    default:
        return QStringLiteral("Unknown");
    }
}

// "U" and "S" speak of the whole event. Otherwise a digit means that round is seeded and the
// letters "A" to "D" that round 1 to 4 is done. With 3 rounds, "B" is round 2 done, one before the
// last, so it gives "Semis Done" or, in short, "S - Done".
QString GetEventStatusText(const QString& statusCode, int rounds, bool shortForm, bool plain)
{
    if (statusCode == QLatin1String("U"))
        return QStringLiteral("Unseeded");
    if (statusCode == QLatin1String("S"))
        return QStringLiteral("Scored");
    if (statusCode.size() != 1)
        return QStringLiteral("Unknown");

    // The round a status code speaks of, counted from the first, and whether it is done.
    int round = 0;
    bool done = false;
    switch (statusCode.at(0).unicode()) {
    case u'1': round = 1; break;
    case u'A': round = 1; done = true; break;
    case u'2': round = 2; break;
    case u'B': round = 2; done = true; break;
    case u'3': round = 3; break;
    case u'C': round = 3; done = true; break;
    case u'4': round = 4; break;
    case u'D': round = 4; done = true; break;
    default: return QStringLiteral("Unknown");
    }
    const char* state = done ? "Done" : "Seeded";

    // Rounds are named by their place from the end: the last is the final.
    char letter = 0;
    const char* name = nullptr;
    // A fourth round is named the final without looking at the round count.
    if (round == 4) {
        letter = 'F';
        name = "Finals";
    } else if (round == 1) {
        // With a single round there is nothing to tell apart, so the plain long form gives just
        // "Seeded" or "Done".
        if (rounds == 1) {
            if (plain && !shortForm)
                return QString::fromLatin1(state);
            letter = 'F';
            name = "Finals";
        } else if (rounds >= 2) {
            letter = 'P';
            name = "Prelims";
        }
    } else if (rounds >= round && rounds <= 4) {
        // Round 2 is the final of 2 rounds, the semifinal of 3 and the quarterfinal of 4. A status
        // beyond the event's rounds, such as "3" with 2 rounds, does not enter this branch and
        // ends as "Unknown".
        const int fromEnd = rounds - round;
        if (fromEnd == 0) {
            letter = 'F';
            name = "Finals";
        } else if (fromEnd == 1) {
            letter = 'S';
            name = "Semis";
        } else if (fromEnd == 2) {
            letter = 'Q';
            name = "Qtrs";
        }
    }
    if (!name)
        return QStringLiteral("Unknown");
    if (shortForm)
        return QLatin1Char(letter) + QStringLiteral(" - ") + QLatin1String(state);
    return QLatin1String(name) + QLatin1Char(' ') + QLatin1String(state);
}

// The kind of event and a single round are tested before the setup code, so the code counts only
// when neither has decided. numberOfFinals is used for code "C" alone.
QString GetFinalsSetupText(const QString& finalsSetupCode, int rounds, const QString& trackOrField,
                           int numberOfFinals)
{
    if (trackOrField == QLatin1String("M"))
        return QStringLiteral("Not Applicable");
    if (trackOrField == QLatin1String("T") && rounds == 1)
        return QStringLiteral("Timed Finals");
    if (trackOrField == QLatin1String("F") && rounds == 1)
        return QStringLiteral("Finals Only");
    if (finalsSetupCode == QLatin1String("A"))
        return QStringLiteral("1 Final");
    if (finalsSetupCode == QLatin1String("B"))
        return QStringLiteral("2 Finals");
    if (finalsSetupCode == QLatin1String("C"))
        return QString::number(numberOfFinals) + QStringLiteral(" Finals");
    if (finalsSetupCode == QLatin1String("D"))
        return QStringLiteral("1 Final, Score Prelims");
    return QStringLiteral("Unknown");
}

// Answers through count and name. useEventName replaces the name only; the count still comes from
// the table or its default.
bool GetMultiEventKind(const QString& kindCode, int& count, QString& name, bool useEventName,
                       const MeetServices& services)
{
    static const std::tuple<char, int, const char*> kinds[] = {
        {'1', 10, "Dec"}, {'2', 7, "Hept"}, {'5', 3, "Tri"}, {'6', 5, "WtPent"},
        {'7', 2, "Bi"},   {'8', 4, "Tet"},  {'9', 8, "Oct"},
    };
    // These values stand for every code the table does not list, an empty one included.
    count = 5;
    name = QStringLiteral("Pent");
    for (const auto& [code, n, text] : kinds) {
        // The code is a single char without a terminating zero, so its length of 1 has to be
        // given.
        if (kindCode == QLatin1String(&code, 1)) {
            count = n;
            name = QLatin1String(text);
        }
    }
    if (useEventName) {
        // An empty code is found at the first position, as a search for it always was.
        const int index = kindCode.isEmpty() ? 1 : (kindCode.size() == 1 ? eventKindIndex(kindCode.at(0)) : 0);
        // An unknown code has no entry and keeps the abbreviation. An entry that is found is taken
        // as it stands, without the blank check GetEventName makes.
        if (index > 0)
            name = services.eventNameEntry(index);
    }
    return false;
}

} // namespace velmora::common
