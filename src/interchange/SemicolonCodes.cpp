/*
 * Translates between the event codes of semicolon-delimited files and the one-letter event kinds,
 * with a table for reading individual events and a switch for writing. EventKindFromCode picks a
 * letter from the distance or the table and then derives the class from the letter's range, while
 * RelayKindFromCode covers relays with a short chain of comparisons. Nothing is shared or kept
 * between calls. A new kind has to be added separately to the reading and the writing side.
 */
#include "interchange/SemicolonCodes.h"

#include <cmath>
#include <limits>

namespace velmora::interchange {

qint64 WholeDistance(double distance)
{
    // A file's event code can carry a distance beyond any whole number: it stops at the largest,
    // which no event has, and one that is not a number counts as none.
    constexpr double beyond = 9223372036854775808.0; // 2^63
    if (std::isnan(distance))
        return 0;
    // The largest qint64, 2^63 - 1, has no exact double, so the test is against 2^63 itself with
    // >=. Without these bounds the cast at the end would be undefined for such values.
    if (distance >= beyond)
        return std::numeric_limits<qint64>::max();
    if (distance <= -beyond)
        return std::numeric_limits<qint64>::min();
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return qint64(std::nearbyint(distance));
}

namespace {

struct CodeKind {
    const char* code;
    char kind;
};

// Exact codes of individual events, after the blank code of running events.
constexpr CodeKind kIndividualCodes[] = {
    {"MILE", 'C'}, {"W", 'D'},     {"H", 'E'},     {"S", 'H'},     {"HMAR", 'I'},  {"MAR", 'J'},  {"HJ", 'K'},
    {"PV", 'L'},   {"LJ", 'M'},    {"TJ", 'N'},    {"DT", 'O'},    {"HT", 'P'},    {"JT", 'Q'},   {"SP", 'R'},
    {"WT", 'S'},   {"DEC", '1'},   {"HEP", '2'},   {"IPENT", '3'}, {"PENT", '3'},  {"OPENT", '4'}, {"TRI", '5'},
    {"WPENT", '6'}, {"BI", '7'},   {"TET", '8'},
};

// The class follows from the letter's range alone, so a table row with a letter outside the three
// ranges would get an empty class.
QString classOf(char kind)
{
    if (kind >= 'A' && kind <= 'J')
        return QStringLiteral("T");
    if (kind >= 'K' && kind <= 'S')
        return QStringLiteral("F");
    if (kind >= '1' && kind <= '8')
        return QStringLiteral("M");
    return QString();
}

} // namespace

// Only the test for a blank code trims. The table lookup compares the code as given, so "HJ" gives
// K and F, but " HJ" matches no row. With a blank code, 599 gives A and 600 gives B.
bool EventKindFromCode(const QString& code, qint64 distance, QString& kind, QString& eventClass)
{
    kind.clear();
    eventClass.clear();
    char letter = 0;
    if (code.trimmed().isEmpty()) {
        letter = distance < 600 ? 'A' : 'B';
    } else {
        for (const CodeKind& row : kIndividualCodes) {
            if (code == QLatin1String(row.code)) {
                letter = row.kind;
                break;
            }
        }
    }
    // A letter still at 0 means that no row matched; both outputs were cleared on entry, so
    // nothing from an earlier call survives.
    if (!letter)
        return false;
    kind = QString(QLatin1Char(letter));
    eventClass = classOf(letter);
    return true;
}

bool RelayKindFromCode(const QString& code, QString& kind)
{
    kind.clear();
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        kind = QStringLiteral("W");
    else if (trimmed == QLatin1String("S"))
        kind = QStringLiteral("X");
    else if (code == QLatin1String("D"))
        kind = QStringLiteral("Y");
    else if (code == QLatin1String("H"))
        kind = QStringLiteral("Z");
    return !kind.isEmpty();
}

QString EventCodeFromKind(const QString& kind, qint64 distance)
{
    const QString d = QString::number(distance);
    if (kind.isEmpty())
        return d;
    // A longer kind is refused here because the switch looks at the first character only.
    if (kind.size() != 1)
        return QString();
    // Track and relay kinds carry the distance, so E with 110 gives "110H" and C with 1 gives
    // "1MILE". Field and combined kinds ignore it.
    switch (kind.at(0).unicode()) {
    case 'A': case 'B': case 'I': case 'J': case 'W': return d;
    case 'C': return d + QStringLiteral("MILE");
    case 'D': return d + QStringLiteral("W");
    case 'E': case 'Z': return d + QStringLiteral("H");
    case 'H': case 'X': return d + QStringLiteral("S");
    case 'Y': return d + QStringLiteral("D");
    case 'K': return QStringLiteral("HJ");
    case 'L': return QStringLiteral("PV");
    case 'M': return QStringLiteral("LJ");
    case 'N': return QStringLiteral("TJ");
    case 'O': return QStringLiteral("DT");
    case 'P': return QStringLiteral("HT");
    case 'Q': return QStringLiteral("JT");
    case 'R': return QStringLiteral("SP");
    case 'S': return QStringLiteral("WT");
    case 'T': return QStringLiteral("UN");
    case '1': return QStringLiteral("DEC");
    case '2': return QStringLiteral("HEP");
    case '3': case '4': return QStringLiteral("PENT");
    case '5': return QStringLiteral("TRI");
    case '6': return QStringLiteral("WPENT");
    case '7': return QStringLiteral("BI");
    case '8': return QStringLiteral("TET");
    default: return QString();
    }
}

} // namespace velmora::interchange
