#include "common/WindReadings.h"

#include "common/DecimalSeparator.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace velmora::common {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The point, and on a system that writes decimal commas the comma as well: operators type
// the comma there, timing-system files still write the point.
bool isDecimalMark(QChar c, const SystemFormats& formats)
{
    return c == QLatin1Char('.') || (!formats.decimalPoint && c == QLatin1Char(','));
}

bool refuse(QString& reading, bool showMessage, ui::Prompt& prompt)
{
    reading.clear();
    if (showMessage) {
        prompt.message(
            QStringLiteral("Invalid entry for wind reading. Examples: 0.3, -1.1. Maximum is 9.9 or -9.9"),
            prompt.caption(), ui::Icon::None);
    }
    return false;
}

QString fitted(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

const QString& roundCondition()
{
    static const QString condition = QStringLiteral(
        " WHERE event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND Heat_no = ?");
    return condition;
}

} // namespace

void WindReadingArray::redim(int heatCount)
{
    m_readings = QStringList(qsizetype(std::max(heatCount, 0)), QString::fromUtf16(NoWindReading));
}

QString WindReadingArray::at(int heat) const
{
    if (heat < 1 || heat > upperBound())
        throw std::out_of_range("wind readings: heat out of range");
    return m_readings.at(heat - 1);
}

void WindReadingArray::set(int heat, const QString& reading)
{
    if (heat < 1 || heat > upperBound())
        throw std::out_of_range("wind readings: heat out of range");
    m_readings[heat - 1] = reading;
}

bool ParseWindEntry(const QString& entry, QString& reading, bool showMessage, const SystemFormats& formats,
                    ui::Prompt& prompt)
{
    const QString trimmed = TrimText(entry);
    const bool negative = trimmed.startsWith(QLatin1Char('-'));

    // Digits and the first decimal mark; signs, blanks, letters and further marks go.
    QString kept;
    qsizetype point = -1;
    for (QChar c : trimmed) {
        if (isDigit(c)) {
            kept += c;
        } else if (point < 0 && isDecimalMark(c, formats)) {
            point = kept.size();
            kept += QLatin1Char('.');
        }
    }
    if (kept.isEmpty()) {
        reading = QStringLiteral(" ");
        return true;
    }
    bool zero = true;
    for (QChar c : kept)
        zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
    if (zero) {
        // "-0" is how an operator clears a reading: the box shows "-0.0" for none.
        reading = negative ? QString::fromUtf16(NoWindReading) : QStringLiteral("+0.0");
        return true;
    }
    if (kept.size() == 1)
        return refuse(reading, showMessage, prompt);
    if (point < 0) {
        // Without a point the entry is in tenths: 12 is 1.2.
        point = kept.size() - 1;
        kept.insert(point, QLatin1Char('.'));
    }

    QString whole = kept.left(point);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() >= 2)
        return refuse(reading, showMessage, prompt);
    int units = whole.isEmpty() ? 0 : whole.at(0).digitValue();

    const QString decimals = kept.mid(point + 1);
    int tenths = decimals.isEmpty() ? 0 : decimals.at(0).digitValue();
    bool furtherDigits = false;
    for (QChar c : decimals.mid(1))
        furtherDigits = furtherDigits || c != QLatin1Char('0');
    // Further decimals round to the next higher tenth: up for a following wind, towards
    // zero for a head wind.
    if (furtherDigits && !negative) {
        if (++tenths == 10) {
            tenths = 0;
            ++units;
        }
    }
    // The maximum holds for the rounded reading too: a stored 10.0 could not be typed back.
    if (units >= 10)
        return refuse(reading, showMessage, prompt);
    if (negative && units == 0 && tenths == 0) {
        // A head wind below a tenth is a calm reading, not a missing one.
        reading = QStringLiteral("+0.0");
        return true;
    }
    reading = (negative ? QStringLiteral("-") : QString()) + QString::number(units) + QLatin1Char('.')
              + QString::number(tenths);
    return true;
}

bool LoadWindReadings(WindReadingArray& readings, const std::vector<db::Row>& rows, int heatCount)
{
    if (heatCount <= 0)
        return true;
    readings.redim(heatCount);
    for (const db::Row& row : rows) {
        const int heat = row.toInt(QStringLiteral("Heat_no"));
        if (heat < 1 || heat > heatCount)
            continue;
        const QString reading = fitted(row.text(QStringLiteral("wind_reading")), 4);
        readings.set(heat, isBlank(reading) ? QString::fromUtf16(NoWindReading) : reading);
    }
    return true;
}

QString StoredWindReading(const QString& reading)
{
    return reading.leftJustified(4, QLatin1Char(' '));
}

namespace {

// The value of a stored reading, which is written with a point whatever the system uses.
std::optional<double> windValue(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString ShownWindReading(const QString& reading, const SystemFormats& formats)
{
    const QString text = reading.trimmed();
    if (text.isEmpty() || text == QString::fromUtf16(NoWindReading))
        return {};
    const std::optional<double> value = windValue(text);
    if (!value)
        return text;
    QString shown = QString::number(std::abs(*value), 'f', 1);
    shown.replace(QLatin1Char('.'), formats.separatorInUse());
    return (text.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+')) + shown;
}

bool WindAided(const QString& reading)
{
    const QString text = reading.trimmed();
    if (text == QString::fromUtf16(NoWindReading))
        return false;
    const std::optional<double> value = windValue(text);
    return value && *value > 2.0 + 1e-9;
}

namespace {

// Every row of the heat takes the reading, so a stray second row cannot bring an old reading
// back at the next load; the heat gets a row when it has none.
void writeHeatReading(db::Database& meet, const QVariantList& key, const QString& reading)
{
    const QString stored = StoredWindReading(reading);
    const int changed = meet.execute(QStringLiteral("UPDATE Windreading SET wind_reading = ?") + roundCondition(),
                                     QVariantList{stored} + key);
    if (changed == 0) {
        meet.execute(QStringLiteral("INSERT INTO Windreading (event_ptr, Mult_ptr, Rnd_ltr, Heat_no, wind_reading) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     key + QVariantList{stored});
    }
}

} // namespace

bool SaveWindReadings(WindReadingArray& readings, db::Database& meet, int highestHeat, qint32 eventPtr,
                      qint32 subEventPtr, const QString& roundLetter, const WindReadingArray* shown,
                      QList<StoredElsewhere>* refused)
{
    db::Transaction transaction(meet);
    const QString noReading = QString::fromUtf16(NoWindReading);
    // The readings as the meet holds them now: each heat's goes in only over what it showed.
    WindReadingArray now;
    if (shown) {
        const auto rows = meet.select(QStringLiteral("SELECT * FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? "
                                                     "AND Rnd_ltr = ?"),
                                      {eventPtr, subEventPtr, roundLetter});
        LoadWindReadings(now, rows, readings.upperBound());
    }
    const auto shownText = [&noReading](const QString& reading) {
        return reading.trimmed() == noReading ? QString() : reading.trimmed();
    };
    QList<std::pair<int, QString>> kept;
    for (int heat = 1; heat <= readings.upperBound(); ++heat) {
        const QVariantList key{eventPtr, subEventPtr, roundLetter, heat};
        const QString reading = readings.at(heat);
        if (shown) {
            const QString mine = shownText(reading);
            const QString showed = shownText(heat <= shown->upperBound() ? shown->at(heat) : noReading);
            const QString there = shownText(now.at(heat));
            if (there != showed && there != mine) {
                // Another computer's reading since the round showed stands.
                if (mine != showed && refused)
                    *refused << StoredElsewhere{QStringLiteral("The wind of heat ") + QString::number(heat),
                                                QStringLiteral("reading"), there, mine};
                kept.append({heat, now.at(heat)});
                continue;
            }
        }
        if (reading == noReading)
            meet.execute(QStringLiteral("DELETE FROM Windreading") + roundCondition(), key);
        else
            writeHeatReading(meet, key, reading);
    }
    // Heats that the round no longer has lose their readings.
    meet.execute(QStringLiteral("DELETE FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? "
                                "AND Heat_no > ? AND Heat_no <= ?"),
                 {eventPtr, subEventPtr, roundLetter, readings.upperBound(), highestHeat});
    transaction.commit();
    for (const auto& [heat, reading] : kept)
        readings.set(heat, reading);
    return true;
}

void SaveHeatWindReading(db::Database& meet, qint32 eventPtr, qint32 subEventPtr, const QString& roundLetter, int heat,
                         const QString& reading)
{
    writeHeatReading(meet, {eventPtr, subEventPtr, roundLetter, heat}, reading);
}

} // namespace velmora::common
