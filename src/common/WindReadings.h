#pragma once

#include "common/StoredElsewhere.h"
#include "common/SystemFormats.h"
#include "platform/ui/Prompt.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

// The stored form of a wind reading (metres per second, one decimal, at most four
// characters): "1.3" a following wind, "-1.2" a head wind, "+0.0" a calm reading, "-0.0"
// no reading, " " nothing entered.
inline constexpr char16_t NoWindReading[] = u"-0.0";

// The wind readings of the heats of one round, heat 1 to the number of heats; "-0.0" marks
// a heat without reading.
class WindReadingArray {
public:
    // Heats 1 to heatCount, each "-0.0".
    void redim(int heatCount);
    int upperBound() const { return int(m_readings.size()); }
    QString at(int heat) const;          // throws std::out_of_range outside 1 .. upperBound()
    void set(int heat, const QString& reading);

private:
    QStringList m_readings;
};

// Turns a typed (or timing-system) wind entry into its stored reading: digits without a
// point are tenths ("12" is 1.2), further decimals round to the next higher tenth unless
// they are zeros or the wind is a head wind. The decimal separator of the formats counts as
// the point. Refuses a lone digit and 10 or more (also once rounded), with a message when
// showMessage is set.
bool ParseWindEntry(const QString& entry, QString& reading, bool showMessage, const SystemFormats& formats,
                    ui::Prompt& prompt);

// Fills the array with the readings of the round's Windreading rows (selected by the
// caller): heats 1 to heatCount, "-0.0" where no row gives one. Does nothing when
// heatCount is 0 or less. Always true.
bool LoadWindReadings(WindReadingArray& readings, const std::vector<db::Row>& rows, int heatCount);

// A reading as Windreading keeps it, however it came (typed or from a timing system): padded
// with blanks to four characters ("1.3 "; a blank reading four blanks). A longer text stays
// whole, for the field to refuse.
QString StoredWindReading(const QString& reading);

// A reading as every printout and page shows it: always with its sign and one decimal, in the
// decimal separator in use ("+1.2", "-0.4", "+0.0"), the way officials read wind. A blank
// reading or "-0.0" (none) gives an empty text, for the caller's own word ("NWI"); a text
// that is no reading comes back trimmed.
QString ShownWindReading(const QString& reading, const SystemFormats& formats);

// A following wind above the 2.0 m/s that records and best marks allow: the mark it helped
// is wind-aided.
bool WindAided(const QString& reading);

// Writes the array back to Windreading for one round, in one transaction: adds, changes or
// deletes each heat's row, and deletes the rows of heats above the array up to highestHeat.
// With `shown` (the readings as the round showed them) each heat's goes in only over that one,
// as the meet holds it inside the write: where another computer stored another reading
// meanwhile, theirs stands and takes the heat's place in `readings`, and, when the heat's reading
// was changed here too, goes into `refused`. Always true; database errors are thrown to the
// caller and leave nothing half written.
bool SaveWindReadings(WindReadingArray& readings, db::Database& meet, int highestHeat, qint32 eventPtr,
                      qint32 subEventPtr, const QString& roundLetter, const WindReadingArray* shown = nullptr,
                      QList<StoredElsewhere>* refused = nullptr);

// Writes the reading of one heat as a timing system gives it, leaving the other heats alone:
// every row of the heat takes it, or a row is added. A blank reading (a header wind without
// digits) is stored as four blanks over the former one; the row stays. Runs in the caller's
// transaction; database errors are thrown.
void SaveHeatWindReading(db::Database& meet, qint32 eventPtr, qint32 subEventPtr, const QString& roundLetter, int heat,
                         const QString& reading);

} // namespace velmora::common
