/*
 * Builds the text lines of entry cards and tags, either filled from one entry's values or blank
 * for handwriting. The stock index selects a form of 14, 8 or 5 lines, and each piece of text has
 * a fixed index in the returned list. A filled card is made in two steps: first the texts that
 * depend only on the round, the settings and the translated labels, then the lines that join them
 * with the entry. Blank forms take a separate path, measured against a line width, and can fail
 * when labels leave no room. The sort key for seed marks stands apart from both, and no state is
 * kept between calls.
 */
#include "labels/EntryCards.h"

#include "common/Decimal.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "reports/LanguageLabels.h"

namespace velmora::labels {

using namespace Qt::StringLiterals;

namespace {

const QString HandTimes = u"T1 ___:___.___  T2 ___:___.___  T3 ___:___.___  "_s;
const QString OfficialBlank = u"  ___:___.___"_s;

// A negative count gives an empty string here, so callers may pass a plain difference of lengths.
// fill() throws on the same input instead.
QString spaces(qsizetype n) { return QString(std::max<qsizetype>(n, 0), u' '); }
// Runs of fill that translated labels may push below nothing: the card cannot be made then.
QString fill(qsizetype n, QChar c)
{
    // Zero is accepted and yields an empty string; only labels that overrun the line stop the
    // card.
    if (n < 0)
        throw errors::Error(5, u"The label texts are too long for the card."_s);
    return QString(n, c);
}

bool schoolWord(const common::MeetSettingsRecord& s) { return s.Meet_class == 1 || s.Meet_class == 2; }

// Places right so that it ends at column end, two blanks before it when left is too long.
QString rightAligned(const QString& left, const QString& right, int end, int cut)
{
    if (right.isEmpty())
        return left;
    // An exact fit is not too long: 55 and 20 characters at end 75 are joined with no blank
    // between. With 60 and 20 and cut 73, left is cut to 53, and two blanks plus right again end
    // at 75. Cut must therefore be end minus 2. A right longer than cut drops left entirely.
    if (left.size() + right.size() > end)
        return left.left(std::max<qsizetype>(cut - right.size(), 0)) + u"  "_s + right;
    return left + spaces(end - left.size() - right.size()) + right;
}

} // namespace

// An index not named here falls through to the tag layout. The line builder relies on this choice
// for its list size, so a new stock must be placed here before its lines are laid out.
CardLayout EntryCardLayout(int stock)
{
    if (stock == 3 || stock == 7 || stock == 9)
        return CardLayout::Card14;
    if (stock == 6 || stock == 8)
        return CardLayout::Card8;
    return CardLayout::Tag;
}

// The cut comes before the trimming, since cutting can leave a blank at the new end: "AB  CD" at
// width 4 becomes "AB". Text that is empty or all blanks comes back as one blank, never as an
// empty string.
QString FitLabelLine(const QString& text, int width)
{
    QString line = text.left(width);
    while (line.endsWith(u' '))
        line.chop(1);
    return line.isEmpty() ? u" "_s : line;
}

// The keys are meant for ascending order. Where the larger mark must come first, the key is 10000
// minus the mark: field marks 6.5 and 6 give 9993.5 and 9994, so 6.5 leads. Worst-first order
// reverses the roles, so track marks are subtracted and field marks are used as they are.
QString EntryMarkKey(const QString& seedMark, bool track, bool worstFirst, const common::SystemFormats& formats)
{
    const QChar sep = formats.separatorInUse();
    const auto complete = [&](const QString& text) { return text + common::FormatTwoDecimals(text, formats); };
    const std::optional<common::Decimal> parsed = common::Decimal::parse(seedMark.trimmed(), sep);
    const common::Decimal value = parsed.value_or(common::Decimal());
    // A mark that cannot be parsed counts as zero, the same as a typed 0.
    const bool zero = !parsed || value == common::Decimal();
    const QString fromTenThousand = (common::Decimal::fromInt(10000) - value).toText(sep);
    if (worstFirst)
        return track && !zero ? complete(fromTenThousand) : complete(seedMark.trimmed());
    // A track entry without a mark gets 99999, which puts it behind real times instead of ahead of
    // them as 0 would.
    if (track)
        return zero ? complete(u"99999"_s) : seedMark.trimmed();
    return complete(fromTenThousand);
}

// Nothing here depends on a single entry, so a caller printing a whole round can build these texts
// once and pass them to the overload that takes them.
EntryCardTexts EntryCardTextsOf(const EntryCardRound& r, const common::MeetServices& services,
                                const reports::MainLanguageLabels& labels)
{
    const common::MeetSettingsRecord& s = services.settings();
    const auto L = [&](const char* key) { return labels.label(QString::fromLatin1(key)); };
    const CardLayout layout = EntryCardLayout(r.stock);
    EntryCardTexts t;
    t.heatWord = L("l_heat") + u":  "_s;
    t.laneWord = u"   "_s + L("l_lane") + u":  "_s;
    t.noHeatLane = L("l_heat") + u":____  "_s + L("l_lane") + u":____"_s;
    t.seedWord = (layout == CardLayout::Card14 ? L("l_seed") : L("l_seedmark")) + u":  "_s;
    t.classLabel = schoolWord(s) ? L("l_school") : L("l_team");
    t.idWord = L("l_id") + u": "_s;
    t.eventLine = L("l_event") + u" "_s + r.eventNumber + u"  "_s + r.eventTitle.trimmed() + u" - "_s + r.roundWord;
    if (layout == CardLayout::Card14) {
        t.firstLine = s.Meet_name1.trimmed() + u" - "_s + r.sessionDate;
        t.lastLine = L("l_officialtime") + OfficialBlank;
    } else if (layout == CardLayout::Card8) {
        t.firstLine = s.Meet_name1 + u" - "_s + r.sessionDate;
        t.lastLine = HandTimes + u" "_s + L("l_officialtime") + OfficialBlank;
    } else {
        // These two stocks use tighter spacing, which saves three characters: "#12 Title-Final"
        // instead of "#12  Title - Final".
        const bool inch = r.stock == 4 || r.stock == 10;
        t.firstLine = inch ? u"#"_s + r.eventNumber + u" "_s + r.eventTitle.trimmed() + u"-"_s + r.roundWord
                           : u"#"_s + r.eventNumber + u"  "_s + r.eventTitle.trimmed() + u" - "_s + r.roundWord;
    }
    return t;
}

// Rebuilds the round texts on each call; for many cards of one round the overload below avoids
// that.
QStringList BuildEntryCardLines(const EntryCardRound& r, const EntryCardValues& c,
                                const common::MeetServices& services, const reports::MainLanguageLabels& labels)
{
    return BuildEntryCardLines(r, EntryCardTextsOf(r, services, labels), c, services);
}

// The lines are returned without a final cut to a width, so long names can make them longer than
// the label.
QStringList BuildEntryCardLines(const EntryCardRound& r, const EntryCardTexts& t, const EntryCardValues& c,
                                const common::MeetServices& services)
{
    const common::MeetSettingsRecord& s = services.settings();
    const CardLayout layout = EntryCardLayout(r.stock);
    const bool tag = layout == CardLayout::Tag;
    // Heat 0 means no heat is assigned; the card then shows underscores to be filled in by hand.
    const QString heatLane = c.heat != 0 ? t.heatWord + QString::number(c.heat) + t.laneWord + QString::number(c.lane)
                                         : t.noHeatLane;
    // Stays empty when marks are not wanted, and rightAligned() then returns its left text
    // unchanged.
    QString seed;
    if (r.includeMark) {
        const float value = float(common::LeadingNumber(c.seedMark, services.formats().separatorInUse()));
        seed = t.seedWord
               + common::FormatMark(value, r.trkField, c.seedCourse, r.kindCode, u"Y"_s, false, false, false, false,
                                    services);
    }
    // With suppress_Arelay set, team "Central" with letter A stays "Central", while letter B gives
    // "Central - B". In a multi-age event, sex F and age 40 add "F40" after it.
    const auto relayTeam = [&] {
        QString team = c.team.trimmed();
        if (!(c.relayLetter == u"A"_s && s.suppress_Arelay))
            team += u" - "_s + c.relayLetter;
        if (r.multiAge) {
            // Tags need only meet class 6 for the plus sign; the larger cards also need course
            // letter Y.
            const bool plus = tag ? s.Meet_class == 6 : s.MeetCourseLetter == u"Y"_s && s.Meet_class == 6;
            team += (r.stock == 7 ? u" "_s : u"  "_s) + c.relaySex + QString::number(c.relayAge) + (plus ? u"+"_s : QString());
        }
        return team;
    };
    // n counts from 1. The limit of 4 keeps the index inside the four-entry tables, so legs 5 to 8
    // of kind "E" get plain numbers.
    const auto legPrefix = [&](int n) {
        if (r.kindCode == u"E"_s && n <= 4) {
            static const char* cards[] = {"BK  ", "BR  ", "FL  ", "FR  "};
            static const char* tags[] = {"Bk) ", "Br) ", "Fl) ", "Fr) "};
            return QString::fromLatin1(tag ? tags[n - 1] : cards[n - 1]);
        }
        return QString::number(n) + u") "_s;
    };
    const QString& classLabel = t.classLabel;
    // The upper limit of 8 protects the fixed lines: on the 14-line card leg 8 lands on index 11,
    // just above the hand times at 12.
    const int legs = std::clamp(r.relayNames, 0, 8);

    QStringList lines;
    if (layout == CardLayout::Card14) {
        // Starting from single blanks means that lines not set below are still non-empty.
        lines = QStringList(14, u" "_s);
        lines[0] = t.firstLine;
        lines[1] = t.eventLine;
        lines[2] = heatLane + (r.includeMark ? u"    "_s + seed : QString());
        if (r.relay) {
            lines[3] = relayTeam();
            for (int n = 1; n <= legs; ++n)
                lines[3 + n] = legPrefix(n) + u"  "_s + c.legs[std::size_t(n - 1)];
        } else {
            lines[3] = c.athlete;
            lines[4] = classLabel + u": "_s + c.team.trimmed() + (r.stock == 7 ? u" "_s : u"    "_s) + t.idWord + c.regNo;
        }
        lines[12] = HandTimes;
        lines[13] = t.lastLine;
    } else if (layout == CardLayout::Card8) {
        lines = QStringList(8, u" "_s);
        lines[0] = t.firstLine;
        lines[1] = rightAligned(t.eventLine, heatLane, 75, 73);
        if (r.relay) {
            lines[2] = rightAligned(relayTeam(), seed, 75, 73);
            // Indexes 3 to 6 are free for names, because 7 holds the official time. Up to four
            // legs get a line each, and only this form shows competitor numbers, ending at column
            // 70.
            if (legs <= 4) {
                for (int n = 1; n <= legs; ++n) {
                    const QString left = legPrefix(n) + u"  "_s + c.legs[std::size_t(n - 1)];
                    lines[2 + n] = s.use_compnumbers ? rightAligned(left, c.legNumbers[std::size_t(n - 1)], 70, 68) : left;
                }
            } else {
                int line = 3;
                for (int n = 1; n <= legs; n += 2, ++line) {
                    // Two legs share a line, so eight legs fill indexes 3 to 6. The left one is
                    // padded or cut to 35 characters, four of them its number, so that the second
                    // column starts at the same place on each line.
                    QString text = (QString::number(n) + u")  "_s + c.legs[std::size_t(n - 1)] + spaces(35)).left(35);
                    if (n + 1 <= legs)
                        text += QString::number(n + 1) + u")  "_s + c.legs[std::size_t(n)];
                    lines[line] = text;
                }
            }
        } else {
            lines[3] = rightAligned(c.athlete, seed, 75, 73);
            lines[4] = classLabel + u": "_s + c.team.trimmed() + u"    "_s + t.idWord + c.regNo;
        }
        lines[7] = t.lastLine;
    } else {
        lines = QStringList(5, u" "_s);
        lines[0] = t.firstLine;
        if (r.relay) {
            lines[1] = heatLane + (r.includeMark ? u"   "_s + seed : QString());
            lines[2] = relayTeam();
            // A tag has two lines for names, two legs on each, so legs after the fourth are not
            // shown.
            const int shown = std::min(legs, 4);
            if (shown > 0) {
                // The legs are appended below, so the preset blank must be removed first. Index 4
                // keeps its blank when only one or two legs are shown.
                lines[3] = QString();
                lines[4] = shown >= 3 ? QString() : u" "_s;
            } else {
                lines[3] = classLabel;
            }
            for (int n = 1; n <= shown; ++n) {
                QString& line = lines[n <= 2 ? 3 : 4];
                line += legPrefix(n) + u" "_s + c.legs[std::size_t(n - 1)].trimmed() + (n % 2 == 1 ? u", "_s : QString());
            }
        } else {
            lines[1] = heatLane;
            lines[2] = c.athlete;
            lines[3] = classLabel + u": "_s + c.team.trimmed();
            lines[4] = r.includeMark ? seed : u" "_s;
        }
    }
    return lines;
}

// Chooses by stock on its own, not through EntryCardLayout(): only 0, 1, 3, 7 and 8 have a form,
// and another index returns an empty list. Any indRel other than "I" is treated as a relay.
// includeMark matters only for stocks 0 and 1; the larger cards carry the seed mark regardless.
QStringList BuildBlankEntryCardLines(int stock, const QString& indRel, int relayNames, int width, bool includeMark,
                                     const common::MeetServices& services, const reports::MainLanguageLabels& labels)
{
    const common::MeetSettingsRecord& s = services.settings();
    const auto L = [&](const char* key) { return labels.label(QString::fromLatin1(key)); };
    const bool relay = indRel != u"I"_s;
    const QString ageCode = common::GetAgeColumnCode(s);
    const QString classLabel = schoolWord(s) ? L("l_school") : L("l_team");
    const int legs = std::clamp(relayNames, 0, 8);
    const auto legText = [](int n) { return QString::number(n) + u")  "_s + QString(30, u'_'); };
    // Age code "A" asks for the age and "Y" for the year; with another code the piece is empty and
    // takes no room.
    const auto agePiece = [&](bool card14) {
        const QString blank = card14 ? u": ___ "_s : u":___ "_s;
        return ageCode == u"A"_s ? L("l_age") + blank : ageCode == u"Y"_s ? L("l_year") + blank : QString();
    };
    const auto numberPiece = [&](bool card14) {
        if (!s.use_compnumbers)
            return QString();
        return card14 ? u" "_s + L("l_compnum") + u": _______"_s : L("l_compnum") + u":______"_s;
    };

    QStringList lines;
    if (stock == 3 || stock == 7) {
        lines = QStringList(14);
        lines[0] = s.Meet_name1;
        lines[1] = L("l_event") + u": "_s + QString(49, u'_');
        lines[2] = L("l_rank") + u": ______   "_s + L("l_heat") + u": ______   "_s + L("l_lane") + u": ______   "_s
                   + L("l_seedmark") + u": "_s + QString(17, u'_');
        if (relay) {
            lines[3] = L("l_team") + u": "_s + QString(44, u'_');
            for (int n = 1; n <= legs; ++n)
                lines[3 + n] = legText(n);
        } else {
            lines[3] = L("l_name") + u": "_s + QString(32, u'_') + u" "_s + agePiece(true) + numberPiece(true);
            lines[4] = classLabel + u": "_s + QString(30, u'_') + u"  "_s + L("l_id") + u": "_s + QString(18, u'_');
        }
        lines[12] = HandTimes;
        lines[13] = L("l_officialtime") + OfficialBlank;
    } else if (stock == 8) {
        lines = QStringList(8);
        const QString e = L("l_event") + u": "_s + QString(33, u'_') + u" "_s;
        const QString rk = L("l_rank") + u": _____ "_s + L("l_heat") + u": _____ "_s + L("l_lane") + u": _____ "_s;
        lines[0] = s.Meet_name1;
        // The event blank gives way so that rank, heat and lane stay whole. With e of 41
        // characters, rk of 45 and width 80, 86 exceeds 70, so e is cut to 35 and the line is
        // exactly 80. In the other branch at least ten blanks remain, so fill() cannot throw
        // there.
        lines[1] = e.size() + rk.size() > width - 10 ? e.left(std::max<qsizetype>(width - rk.size(), 0)) + rk
                                                     : e + fill(width - e.size() - rk.size(), u' ') + rk;
        const QString seed = L("l_seedmark") + u":"_s + QString(13, u'_');
        if (relay) {
            const QString t = L("l_team") + u": "_s + QString(44, u'_');
            // The seed mark ends ten columns before the width: at width 90, with 50 and 24
            // characters, six blanks go between. Longer labels make the count negative and fill()
            // throws.
            lines[2] = t + fill(width - t.size() - seed.size() - 10, u' ') + seed;
            if (legs <= 4) {
                for (int n = 1; n <= legs; ++n)
                    lines[2 + n] = legText(n);
            } else {
                int line = 3;
                // A leg text is 34 characters up to leg 8, so padding to 35 leaves one blank
                // before the second column.
                for (int n = 1; n <= legs; n += 2, ++line)
                    lines[line] = (legText(n) + spaces(35)).left(35) + (n + 1 <= legs ? legText(n + 1) : QString());
            }
        } else {
            const QString p = L("l_name") + u":"_s;
            const QString a = agePiece(false) + numberPiece(false);
            // The name blank takes whatever room the labels leave, so longer translations shorten
            // it and, once nothing is left, fill() throws.
            lines[3] = p + fill(width - p.size() - a.size() - seed.size() - 10, u'_') + u" "_s + a + u" "_s + seed;
            lines[4] = classLabel + u":"_s + QString(38, u'_') + u"  "_s + L("l_id") + u":"_s + QString(19, u'_');
        }
        lines[7] = HandTimes + u" "_s + L("l_officialtime") + OfficialBlank;
    } else if (stock == 0 || stock == 1) {
        lines = QStringList(5);
        lines[0] = L("l_event") + u": "_s + QString(33, u'_') + u" "_s;
        lines[1] = L("l_rank") + u": _____ "_s + L("l_heat") + u": _____ "_s + L("l_lane") + u": _____ "_s;
        if (relay) {
            lines[2] = classLabel + u":"_s + QString(38, u'_') + u"  "_s;
            lines[3] = classLabel + u":"_s + QString(14, u'_') + u"  ____"_s;
        } else {
            const QString p = L("l_name") + u":"_s;
            const QString a = agePiece(false) + numberPiece(false);
            lines[2] = p + fill(width - p.size() - a.size() - (stock == 0 ? 7 : 0), u'_') + u" "_s + a;
            lines[3] = classLabel + u":"_s + QString(38, u'_') + u"  "_s;
        }
        // Without the mark this line stays null and the loop below turns it into a blank.
        if (includeMark)
            lines[4] = L("l_seedmark") + u":"_s + QString(13, u'_');
    }
    // Brings the lines to their final form: text past the width is cut, trailing blanks go, and
    // unset lines become a single blank, so a caller gets no empty line.
    for (QString& line : lines)
        line = FitLabelLine((line + spaces(width)).left(width), width);
    return lines;
}

} // namespace velmora::labels
