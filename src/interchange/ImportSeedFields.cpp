/*
 * Reads the seed mark, its course, the entry flags and, for some files, the scores from a
 * fixed-column line and appends them as field writes. The file type decides which fields are taken
 * and whether the converted mark is worked out or read from the line. One overload returns a new
 * list; the other adds to the caller's, behind whatever is already in it.
 */
#include "interchange/ImportSeedFields.h"

#include "common/MarkConversion.h"
#include "interchange/ImportLine.h"

namespace velmora::interchange {

QList<QPair<QString, QVariant>> StoreImportedSeedFields(const ImportLine& line, const QString& kind, int rounds,
                                                       const QString& importKind, int fileType,
                                                       const QString& seedMeasure, QChar separator,
                                                       const common::MeetSettingsRecord& settings)
{
    QList<QPair<QString, QVariant>> w;
    StoreImportedSeedFields(w, line, kind, rounds, importKind, fileType, seedMeasure, separator, settings);
    return w;
}

// The writes go straight into the caller's list, so when a number is refused and throws, those
// appended before it remain in `w`.
void StoreImportedSeedFields(QList<QPair<QString, QVariant>>& w, const ImportLine& line, const QString& kind, int rounds,
                             const QString& importKind, int fileType, const QString& seedMeasure, QChar separator,
                             const common::MeetSettingsRecord& settings)
{
    const bool relay = kind == QLatin1String("R");
    // The most a line writes, with room for the row's keys and the heat and lane the caller adds.
    w.reserve(w.size() + 16);
    // Single-precision fields get their values through float, as they are stored.
    const auto single = [](float value) { return QVariant(double(value)); };

    // The mark as entered.
    const float entered = line.leadingNumber(45, 52) > 0 ? line.decimal(45, 52, separator) : 0.0f;
    const QString enteredCourse = line.letter(53);
    const bool hand = line.letter(44).toUpper() == QLatin1String("H");
    w.append({QStringLiteral("ActualSeed_time"), single(entered)});
    w.append({QStringLiteral("ActSeed_course"), enteredCourse});
    w.append({QStringLiteral("Hand_time"), hand});

    // The converted mark: worked out here for files whose writers leave it to the reader.
    if (fileType == 12 || fileType == 6 || fileType == 2) {
        w.append({QStringLiteral("ConvSeed_course"), seedMeasure});
        // F selects ConvertMark, which goes from the entered course to seedMeasure; T, or a relay
        // with any letter but F, selects ConvertHandToFat. With anything else the entered mark is
        // stored unchanged.
        const QString trkField = line.letter(14);
        const QString kindCode = line.letter(22);
        float converted = entered;
        if (trkField == QLatin1String("F"))
            converted = common::ConvertMark(entered, enteredCourse, seedMeasure, kindCode);
        else if (trkField == QLatin1String("T") || relay)
            converted = common::ConvertHandToFat(entered, float(line.leadingNumber(16, 21)), kindCode, hand, settings);
        w.append({QStringLiteral("ConvSeed_time"), single(converted)});
    } else {
        // As with the entered mark, text without a leading number above 0, such as "NT", gives 0
        // and never reaches decimal, which would refuse it.
        const float converted = line.leadingNumber(35, 42) > 0 ? line.decimal(35, 42, separator) : 0.0f;
        w.append({QStringLiteral("ConvSeed_time"), single(converted)});
        w.append({QStringLiteral("ConvSeed_course"), line.letter(43)});
    }

    if (importKind == QLatin1String("R") && fileType == 4) {
        // These go to decimal without that test: blanks give 0, but any other text that is not a
        // number refuses the line.
        w.append({QStringLiteral("Ev_score"), single(relay ? line.decimal(55, 60, separator) : line.decimal(55, 62, separator))});
        w.append({QStringLiteral("JDEv_score"), single(relay ? line.decimal(71, 78, separator) : line.decimal(85, 92, separator))});
    }
    if (fileType != 6 && fileType != 2)
        w.append({QStringLiteral("Dec_stat"), line.letter(relay ? 66 : 80)});
    // Type 2 is not in this list and type 6 is not in the next, so each writes fields the other
    // leaves alone.
    if (fileType == 12 || fileType == 4 || fileType == 1 || fileType == 6 || fileType == 9 || fileType == 10)
        w.append({QStringLiteral("Seed_place"), relay ? line.leadingWhole(67, 69) : line.leadingWhole(81, 83)});
    if (fileType == 4 || fileType == 1 || fileType == 9 || fileType == 10 || fileType == 12 || fileType == 2) {
        w.append({QStringLiteral("Conv_ltr"), line.letter(54)});
        w.append({QStringLiteral("Scr_stat"), line.letter(relay ? 79 : 93) == QLatin1String("Y")});
        w.append({QStringLiteral("Alt_stat"), line.letter(relay ? 80 : 94) == QLatin1String("Y")});
        const bool exhibition = line.letter(relay ? 81 : 95) == QLatin1String("X");
        if (rounds >= 1) {
            // Texts of their own that the database layer binds as they are (a literal it would copy).
            static const QString marked(QLatin1Char('X'));
            static const QString unmarked(QLatin1Char(' '));
            // One round uses Fin_exh, two or more use Pre_exh, and a count below 1 writes neither.
            // The blank is written too, so that a line without X clears an earlier mark.
            w.append({rounds == 1 ? QStringLiteral("Fin_exh") : QStringLiteral("Pre_exh"), exhibition ? marked : unmarked});
        }
    }
}

} // namespace velmora::interchange
