/*
 * Works out what a competitor brings into a round and where the round's fields are found in an
 * Entry or Relay row. GetSeedMark asks sourceFor whether the mark comes from the seed fields or
 * from an earlier round's result, reads that set of fields, and normalises the mark at the end
 * whichever way it was found. GetHeatLaneFields and the two prefix functions turn a round letter
 * into field names on their own, with different answers for a letter they do not know.
 */
#include "common/SeedMarks.h"

#include "common/Decimal.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <exception>

namespace velmora::common {

namespace {

// Where the seed mark of a round comes from: the entry's seed group (first round) or the
// results of the round before, and which round's exhibition mark applies.
struct SeedSource {
    // None is the default, so the empty braces that sourceFor returns for an unmatched pairing
    // mean that nothing is read.
    enum Kind { None, SeedGroup, EarlierRound } kind = None;
    QString earlierPrefix; // "Pre_", "Qtr_" or "Sem_" for an earlier round
    QString exhibitionField;
};

// A one-round event is settled first, whatever its letter. After that the round before depends on
// the count as well: F reads Pre_ with 2 rounds and Sem_ with 3 or more, S reads Pre_ with 3 and
// Qtr_ with 4. S with 2 rounds matches nothing.
SeedSource sourceFor(const QString& roundLetter, int roundCount)
{
    const auto is = [&](const char* letter) { return roundLetter == QLatin1String(letter); };
    if (roundCount == 1)
        return {SeedSource::SeedGroup, QString(), QStringLiteral("Fin_exh")};
    if (is("P"))
        return {SeedSource::SeedGroup, QString(), QStringLiteral("Pre_exh")};
    if (is("F") && roundCount == 2)
        return {SeedSource::EarlierRound, QStringLiteral("Pre_"), QStringLiteral("Fin_exh")};
    if (is("S") && roundCount == 3)
        return {SeedSource::EarlierRound, QStringLiteral("Pre_"), QStringLiteral("Sem_exh")};
    if (is("Q") && roundCount == 4)
        return {SeedSource::EarlierRound, QStringLiteral("Pre_"), QStringLiteral("Qtr_exh")};
    if (is("F") && roundCount >= 3)
        return {SeedSource::EarlierRound, QStringLiteral("Sem_"), QStringLiteral("Fin_exh")};
    if (is("S") && roundCount == 4)
        return {SeedSource::EarlierRound, QStringLiteral("Qtr_"), QStringLiteral("Sem_exh")};
    return {};
}

QString firstCharOrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

// A stored Single as the program writes one: at most seven significant digits, so a stored
// 10.23 reads 10.23 and not a longer binary expansion that the cut to two decimals would spoil.
QString singleText(double stored, QChar separator)
{
    // Narrowing to float comes first: a Single of 10.23 is held as about 10.2299995, which read as
    // a double and cut to two decimals would show 10.22.
    return Decimal::fromSingle(float(stored)).toText(separator);
}

} // namespace

bool GetSeedMark(const db::Row& row, const QString& roundLetter, int roundCount, SeedMark& answer,
                 const MeetServices& services, ui::Messages& messages)
{
    const SystemFormats& formats = services.formats();
    const QChar separator = formats.separatorInUse();
    try {
        answer.hand = QStringLiteral("A");
        answer.declaration = QStringLiteral(" ");
        answer.seedPlace = QStringLiteral(" ");
        const SeedSource source = sourceFor(roundLetter, roundCount);
        if (source.kind == SeedSource::SeedGroup) {
            answer.exhibition = row.text(source.exhibitionField);
            answer.scratched = row.toBool(QStringLiteral("Scr_stat"));
            answer.alternate = row.toBool(QStringLiteral("Alt_stat"));
            const float entered = float(row.toDouble(QStringLiteral("ActualSeed_time")));
            const float converted = float(row.toDouble(QStringLiteral("ConvSeed_time")));
            // A mark counts as converted on either sign: the two times differ as floats, or a
            // conversion letter is stored although they are equal.
            const bool convertedMark =
                entered != converted || !row.text(QStringLiteral("Conv_ltr")).trimmed().isEmpty();
            answer.conversion = convertedMark ? QStringLiteral("C") : QStringLiteral(" ");
            answer.declaration = firstCharOrBlank(row.text(QStringLiteral("Dec_stat")));
            answer.mark = row.isNull(QStringLiteral("ConvSeed_time"))
                              ? QString()
                              : singleText(row.toDouble(QStringLiteral("ConvSeed_time")), separator);
            answer.course = row.text(QStringLiteral("ConvSeed_course"));
            const qint64 place = qRound64(row.toDouble(QStringLiteral("Seed_place")));
            if (services.settings().showfinishplace_withentry && place > 0)
                answer.seedPlace = QString::number(place);
        } else if (source.kind == SeedSource::EarlierRound) {
            const QString& r = source.earlierPrefix;
            const double time = row.toDouble(r + QStringLiteral("Time"));
            if (time == 0.0) {
                answer.mark = QStringLiteral("0");
            } else {
                // 0.0091 rather than 0.01: a time a thousandth or more above a hundredth goes up
                // to the next hundredth once cut, an exact hundredth stays as it is.
                const Decimal raised = Decimal::fromSingle(float(time)) + Decimal(91, 4);
                // 10.231 becomes 10.2401 and is cut to 10.24; 10.23 becomes 10.2391 and is cut
                // back to 10.23.
                answer.mark = raised.toText(separator);
            }
            answer.course = firstCharOrBlank(row.text(r + QStringLiteral("course")));
            if (row.toBool(r + QStringLiteral("hand")))
                answer.hand = QStringLiteral("H");
            // The exhibition mark belongs to the round being entered, but the scratch comes from
            // the round before: a status of Z there.
            answer.exhibition = row.text(source.exhibitionField);
            answer.scratched = row.text(r + QStringLiteral("stat")) == QLatin1String("Z");
            answer.alternate = false;
            answer.conversion = QStringLiteral(" ");
        }
    } catch (const std::exception&) {
        messages.message(QStringLiteral("Problem getting seed times "));
        return false;
    }
    // Reached for an unmatched pairing as well, where it is the caller's own mark that gets
    // normalised. A failed read has already returned by now, so its mark does not pass through
    // here.
    if (!NormalizeDecimal(answer.mark, formats))
        answer.mark = QStringLiteral("0") + separator + QStringLiteral("00");
    return true;
}

bool GetHeatLaneFields(const db::Row& row, qint32& heat, qint32& lane, int roundCount,
                       const QString& roundLetter)
{
    // Zeroed before the letter is looked at, so that an unknown letter leaves no old values
    // behind.
    heat = 0;
    lane = 0;
    // Each round's two field names as they stand, not built again for every row read.
    static const QString fields[4][2] = {{QStringLiteral("Fin_heat"), QStringLiteral("Fin_lane")},
                                         {QStringLiteral("Pre_heat"), QStringLiteral("Pre_lane")},
                                         {QStringLiteral("Sem_heat"), QStringLiteral("Sem_lane")},
                                         {QStringLiteral("Qtr_heat"), QStringLiteral("Qtr_lane")}};
    // Index 0 is the Fin_ pair, which a one-round event uses whatever its letter; the numbers set
    // below must follow the order of the table above.
    int round = 0;
    if (roundCount != 1) {
        if (roundLetter == QLatin1String("F"))
            round = 0;
        else if (roundLetter == QLatin1String("P"))
            round = 1;
        else if (roundLetter == QLatin1String("S"))
            round = 2;
        else if (roundLetter == QLatin1String("Q"))
            round = 3;
        else
            return true;
    }
    heat = qint32(qRound64(row.toDouble(fields[round][0])));
    lane = qint32(qRound64(row.toDouble(fields[round][1])));
    return true;
}

QString RoundFieldPrefix(const QString& roundLetter)
{
    // An empty prefix means an unknown letter; here it falls back, so "X" gives "fin_" while
    // RoundColumnPrefix answers it with an empty text.
    const QString prefix = RoundColumnPrefix(roundLetter);
    return prefix.isEmpty() ? QStringLiteral("fin_") : prefix.toLower();
}

QString RoundColumnPrefix(const QString& roundLetter)
{
    if (roundLetter == QLatin1String("F"))
        return QStringLiteral("Fin_");
    if (roundLetter == QLatin1String("P"))
        return QStringLiteral("Pre_");
    if (roundLetter == QLatin1String("S"))
        return QStringLiteral("Sem_");
    if (roundLetter == QLatin1String("Q"))
        return QStringLiteral("Qtr_");
    return QString();
}

} // namespace velmora::common
