/*
 * Turns the short codes stored with an event into text and numbers: captions, heading codes,
 * age-grading codes, the gender code, the working distance and the printed advancement rule. The
 * functions share no state and read no database, so each result depends on the arguments alone.
 * Kind codes are compared as exact capitals. The heading code and the age-grading code each test
 * the running kinds first and leave the rest to one shared look-up for jumps and throws, whose
 * empty answer each turns into its own "not listed" text.
 */
#include "common/EventCodes.h"

#include "common/TextHelpers.h"

namespace velmora::common {

namespace {

// The codes of the jumps and throws, for kind codes K to S.
QString fieldEventCode(const QString& kindCode)
{
    // The order is the mapping: K is the first entry and S the ninth, so "M" gives index 2, "LJ".
    // The range test below has to change together with this list, or the index runs past its end.
    static const char* const codes[] = {"HJ", "PV", "LJ", "TJ", "DT", "HT", "JT", "SP", "WT"};
    if (kindCode.size() == 1) {
        const char16_t c = kindCode.at(0).unicode();
        if (c >= u'K' && c <= u'S')
            return QString::fromLatin1(codes[c - u'K']);
    }
    return QString();
}

bool isCapitalLetter(QChar c)
{
    // Only the plain letters A to Z count, so an accented capital is not taken as an event letter.
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QStringList captions(std::initializer_list<const char*> entries)
{
    // The leading "Unknown" shifts every caption up by one, so the first entry passed in belongs
    // to stored code 1. Reordering the entries of a list would change what stored settings mean.
    QStringList list{QStringLiteral("Unknown")};
    for (const char* entry : entries)
        list << QString::fromLatin1(entry);
    return list;
}

} // namespace

QString FormatAdvanceText(const QString& kind, int nextRoundSize, int qualifiersPerHeat,
                          const QString& trackOrField, int nextBest)
{
    // Both conditions are needed: a place rule with 0 qualifiers per heat falls through to the
    // plain "Top" text, and nextBest is then not used.
    if (kind != QLatin1String("T") && qualifiersPerHeat != 0) {
        return QString::number(nextRoundSize) + QStringLiteral(" Advance:  ") + QStringLiteral("Top ")
               + QString::number(qualifiersPerHeat) + QStringLiteral(" Each Heat plus Next ")
               + QString::number(nextBest) + QStringLiteral(" Best Times");
    }
    return QStringLiteral("Top ") + QString::number(nextRoundSize)
           + (trackOrField == QLatin1String("F") ? QStringLiteral(" Advance by Mark")
                                                 : QStringLiteral(" Advance by Time"));
}

QString EventGenderCode(const QString& eventGender, const QString& eventSex)
{
    // The first letter of a filled-in code is returned as it is, in upper case, without checking
    // that it is M, F or X. The gender word is read only when the code is blank.
    const QString code = eventGender.trimmed().left(1).toUpper();
    if (!code.isEmpty())
        return code;
    const QString word = eventSex.trimmed().left(1).toUpper();
    if (word == QLatin1String("G") || word == QLatin1String("W") || word == QLatin1String("F"))
        return QStringLiteral("F");
    if (word == QLatin1String("X"))
        return QStringLiteral("X");
    return QStringLiteral("M");
}

double WorkingDistance(const QString& kindCode, double storedDistance)
{
    if (kindCode == QLatin1String("J"))
        return 50000;
    if (kindCode == QLatin1String("I"))
        return 25000;
    return storedDistance;
}

bool SplitEventNumber(const QString& text, float& number, QString& letter)
{
    // Both outputs are set before anything can fail. For "12" the letter stays one blank; on a
    // false result the letter may still have been filled, so callers must go by the return value.
    number = 0;
    letter = QStringLiteral(" ");
    const QString trimmed = TrimText(text);
    QString rest = trimmed;
    if (trimmed.isEmpty()) {
        // Nothing typed: no letter at all, and nothing to read a number from.
        letter = QString();
        rest = QStringLiteral(" ");
    } else if (isCapitalLetter(trimmed.back())) {
        letter = trimmed.right(1);
        // A capital on its own, such as "A", leaves a blank here. The digit test below rejects
        // that blank, so a letter without a number is not an event number.
        rest = trimmed.size() < 2 ? QStringLiteral(" ") : trimmed.left(trimmed.size() - 1);
    }
    // Only the last capital was taken off: "12AB" gives letter "B" and rest "12A", which fails at
    // the "A". Signs and decimal points fail as well.
    for (QChar c : rest) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    number = rest.toFloat();
    return true;
}

void FillSeedingOptionLists(QStringList& trackAdvance, QStringList& fieldAdvance,
                            QStringList& trackHeats, QStringList& fieldHeats,
                            QStringList& trackLanes, QStringList& fieldPositions)
{
    trackAdvance = captions({"Time Only", "Place and Time"});
    fieldAdvance = captions({"Mark"});
    trackHeats = captions({"Seed Time", "Random", "Seed Prelims as Timed Finals", "Seed Timed Finals as Prelims"});
    fieldHeats = captions({"Seed Mark", "Random", "Seed Rnd 1 of 2 as Finals", "Seed Rnd 1 of 1 as Prelims"});
    trackLanes = captions({"Standard Lanes", "Custom Lanes", "All Random", "Standard Alleys", "Custom Alleys",
                           "Waterfall Start"});
    fieldPositions = captions({"Best to Worst", "Worst to Best", "Random", "Alphabetical", "Comptetitor #"});
}

void FillCombinedTableLists(QStringList& pointsTables, QStringList& heatAssignment,
                            QStringList& positionAssignment, QStringList& heatOrder)
{
    pointsTables = captions({"IAAF FAT", "IAAF Hand", "Manual", "Alberta Youth", "Alberta Hand"});
    heatAssignment = captions({"Random", "Previous Event", "Best Points"});
    positionAssignment = captions({"Random"});
    heatOrder = captions({"Random", "High to Low Points", "Low to High Points"});
}

QString GetEventShortCode(const QString& kindCode, qint32 distance)
{
    const QString d = QString::number(distance);
    if (kindCode == QLatin1String("A") || kindCode == QLatin1String("B"))
        return d;
    if (kindCode == QLatin1String("C"))
        return d + QStringLiteral("Mile");
    if (kindCode == QLatin1String("D"))
        return d + QStringLiteral("W");
    if (kindCode == QLatin1String("E"))
        return d + QStringLiteral("H");
    if (kindCode == QLatin1String("H"))
        return d + QStringLiteral("S");
    const QString field = fieldEventCode(kindCode);
    return field.isEmpty() ? QStringLiteral("UNK") : field;
}

QString GetRecordEventCode(const QString& kindCode, qint32 distance, const QString& sex,
                           const QString& measure, const QString& eventType)
{
    const bool mileOrWalk = kindCode == QLatin1String("C") || kindCode == QLatin1String("D");
    // This test comes before all the others, so a jump, throw or marathon not measured in metres
    // also gets the blank.
    if (!mileOrWalk && measure != QLatin1String("M"))
        return QStringLiteral(" ");
    const QString d = QString::number(distance);
    const bool roadOrCountry = eventType == QLatin1String("C") || eventType == QLatin1String("R");
    // The road suffix starts at 5000: a road race of 10000 gives "10000R", one of 3000 plain
    // "3000".
    if (kindCode == QLatin1String("A") || kindCode == QLatin1String("B"))
        return roadOrCountry && distance >= 5000 ? d + QStringLiteral("R") : d;
    if (kindCode == QLatin1String("C"))
        return d + QStringLiteral("MILE") + (roadOrCountry ? QStringLiteral("R") : QString());
    if (kindCode == QLatin1String("D"))
        return distance == 1760 || distance == 1 ? QStringLiteral("1MILEW") : d + QStringLiteral("W");
    if (kindCode == QLatin1String("E")) {
        // The tables list the standard hurdle races only; shorter youth races are graded
        // against the sprint hurdles and the 200 and 300 against the 400.
        qint32 hurdles = distance;
        // Any sex code other than "F" is handled as men's. A distance of 80 thus becomes "110H"
        // for M but "100H" for F, 300 becomes "400H" for both, and 60 stays "60H".
        if (sex != QLatin1String("F")) {
            if (hurdles == 80 || hurdles == 100)
                hurdles = 110;
        } else if (hurdles == 80) {
            hurdles = 100;
        }
        if (hurdles == 200 || hurdles == 300)
            hurdles = 400;
        return QString::number(hurdles) + QStringLiteral("H");
    }
    if (kindCode == QLatin1String("H"))
        return d + QStringLiteral("SC");
    if (kindCode == QLatin1String("I"))
        return QStringLiteral("HMAR");
    if (kindCode == QLatin1String("J"))
        return QStringLiteral("MAR");
    const QString field = fieldEventCode(kindCode);
    return field.isEmpty() ? QStringLiteral(" ") : field;
}

} // namespace velmora::common
