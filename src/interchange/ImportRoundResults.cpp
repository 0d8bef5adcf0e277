/*
 * Turns the fixed-column result lines of a merge file into field writes and heat winds, and reads
 * and writes the meet tables that go with them. The leading digit of the event status names the
 * round being seeded; with the event's number of rounds it decides which round blocks a type 09 or
 * 10 file may fill, and which notes a type 09 file may. The functions that take a line touch no
 * database: they collect their writes and return them at the end, so a number refused halfway
 * throws before the caller gets a partial result. StoreHeatWind then stores one collected wind at
 * a time.
 */
#include "interchange/ImportRoundResults.h"

#include "common/GridArray.h"
#include "common/SeedMarks.h"
#include "interchange/ImportLine.h"
#include "platform/db/Database.h"

namespace velmora::interchange {

using namespace rowwrites;

namespace {

// Heat readings are four characters wide.
constexpr int HeatWindWidth = 4;

// Single-precision fields get their values through float, as they are stored.
QVariant single(float value)
{
    return QVariant(double(value));
}

// The wind as read: trimmed, a blank field one blank.
// A wind as the meet stores it: with a point, also where the pass gave the line this
// computer's decimal comma.
QString windOf(const ImportLine& line, int from, int to)
{
    // Trimming comes first so that the callers' width test counts only the reading itself: " +1,2"
    // becomes "+1.2" and fits a heat's four characters, while "-10.5" does not.
    const QString wind = line.columns(from, to).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    return wind.isEmpty() ? QStringLiteral(" ") : wind;
}

bool isRoundLetter(const QString& letter)
{
    return letter == QLatin1String("F") || letter == QLatin1String("P") || letter == QLatin1String("S")
           || letter == QLatin1String("Q");
}

// The columns of one round block, counted from the line's column 1.
struct Block {
    int start = 3;
    bool relay = false;
    int at(int offset) const { return start + offset; }
    int mark() const { return at(1); }
    int course() const { return at(9); }
    int status() const { return at(10); }
    int hand() const { return at(11); }
    // Relay blocks carry no wind, age grade or percentage, so from here on their fields lie closer
    // to the start of the block.
    int exh() const { return relay ? at(12) : at(17); }
    int heat() const { return relay ? at(20) : at(39); }
    int lane() const { return relay ? at(22) : at(41); }
    int heatPlace() const { return relay ? at(25) : at(44); }
    int place() const { return relay ? at(28) : at(47); }
    int jdPlace() const { return relay ? at(33) : at(52); }
};

} // namespace

int SeededRoundNumber(const QString& sourceStatus)
{
    // Only the first character counts: "3F" gives 3, while "5", "A" and an empty status give 0,
    // which matches no round in the two tests below.
    const QChar c = sourceStatus.isEmpty() ? QChar(u' ') : sourceStatus.at(0);
    return c >= QLatin1Char('1') && c <= QLatin1Char('4') ? c.digitValue() : 0;
}

// The rounds run P, F with two rounds, P, S, F with three and P, Q, S, F with four, so the same n
// means different letters: n = 2 is F, S or Q. An event of one round has only F, at n = 1.
bool IsSeededRound(const QString& round, int n, int rounds)
{
    if (round == QLatin1String("P"))
        return n == 1 && rounds > 1;
    if (round == QLatin1String("Q"))
        return n == 2 && rounds == 4;
    if (round == QLatin1String("S"))
        return (n == 2 && rounds == 3) || (n == 3 && rounds == 4);
    if (round == QLatin1String("F"))
        return n > 0 && n == rounds;
    return false;
}

// With four rounds and n = 3, P and Q are earlier and S is the one being seeded. F is the last
// round and so is never earlier than another.
bool IsEarlierRound(const QString& round, int n, int rounds)
{
    if (round == QLatin1String("P"))
        return n > 1 && rounds > 1;
    if (round == QLatin1String("Q"))
        return n > 2 && rounds == 4;
    if (round == QLatin1String("S"))
        return (n == 3 && rounds == 3) || (n == 4 && rounds == 4);
    return false;
}

// Walks the two round blocks of the line, decides for each from file type and round whether to
// take all of it, part of it or nothing, and collects the writes in column order. `current` is
// copied, so the caller's row stays as it was.
ImportedResultWrites StoreImportedRoundResults(const ImportLine& line, const db::Row& current, const QString& kind,
                                               int rounds, const QString& sourceStatus, int fileType, bool windFlag,
                                               QChar separator)
{
    ImportedResultWrites out;
    const bool relay = kind == QLatin1String("R");
    const int width = relay ? 35 : 54;
    const int n = SeededRoundNumber(sourceStatus);
    // The row as this line leaves it, so the second block sees what the first wrote.
    db::Row row = current;
    // Collects the write and mirrors it in the local row, but only for fields the row has. If both
    // blocks name the same round in a type 10 file, the second then finds the first one's time and
    // is left out.
    const auto write = [&](const QString& field, const QVariant& value) {
        out.row.append({field, value});
        if (row.has(field))
            row.set(field, value);
    };

    for (int b = 0; b < 2; ++b) {
        Block block;
        // The second individual block starts at 3 + 54 = 57, so its mark is in columns 58 to 65
        // and its heat in 96 to 97; the second relay block starts at 3 + 35 = 38, with its mark in
        // 39 to 46.
        block.start = 3 + b * width;
        block.relay = relay;
        const QString round = line.letter(block.start);
        // A block without a round letter is empty; the loop goes on because the other block may
        // still be filled.
        if (!isRoundLetter(round))
            continue;
        const QString p = common::RoundFieldPrefix(round);

        bool full = false;
        bool partial = false;
        if (fileType == 4 || (fileType == 9 && IsEarlierRound(round, n, rounds))) {
            full = true;
        } else if (fileType == 9) {
            if (IsSeededRound(round, n, rounds)) {
                // The round being seeded has its heat and lane but no results to take yet, so the
                // rest of the block is passed over.
                write(p + QStringLiteral("heat"), line.leadingInteger(block.heat(), block.heat() + 1));
                write(p + QStringLiteral("lane"), line.leadingInteger(block.lane(), block.lane() + 2));
            }
            continue;
        } else if (fileType == 10 && IsSeededRound(round, n, rounds)) {
            const QString stat = row.text(p + QStringLiteral("stat"));
            const QChar first = stat.isEmpty() ? QChar(u' ') : stat.at(0).toUpper();
            // A time of 0 alone does not mean the round is open: a status other than R, S or blank
            // counts as a result and keeps the meet's row from being overwritten.
            const bool noResult = row.value(p + QStringLiteral("time")).toFloat() == 0.0f
                                  && (first == QLatin1Char('R') || first == QLatin1Char('S') || first == QLatin1Char(' '));
            const float mark = line.decimal(block.mark(), block.mark() + 7, separator);
            // The line must bring something itself, a mark above 0 or a status, or an empty block
            // would write its blanks and zeros over the row.
            partial = noResult && (mark > 0.0f || line.letter(block.status()) != QLatin1String(" "));
        }
        if (!full && !partial)
            continue;

        write(p + QStringLiteral("time"), single(line.decimal(block.mark(), block.mark() + 7, separator)));
        write(p + QStringLiteral("course"), line.letter(block.course()));
        write(p + QStringLiteral("stat"), line.letter(block.status()));
        write(p + QStringLiteral("hand"), line.letter(block.hand()) == QLatin1String("H"));
        if (!relay) {
            const int heat = line.leadingInteger(block.heat(), block.heat() + 1);
            const QString wind = windOf(line, block.at(12), block.at(16));
            // The reading goes either to the heat or to the athlete's round, never to both.
            // Without a heat number there is no Windreading row to name, so it stays with the
            // round.
            if (windFlag && heat > 0 && wind.size() <= HeatWindWidth)
                out.heatWinds.append({heat, round, wind, 0});
            else
                write(p + QStringLiteral("wind"), wind);
            write(p + QStringLiteral("agegrade"), single(line.decimal(block.at(18), block.at(25), separator)));
            write(p + QStringLiteral("percent"), single(line.decimal(block.at(26), block.at(31), separator)));
        }
        const QString exh = line.letter(block.exh());
        // A blank is not written, so an exhibition mark already in the row survives a line that
        // has none.
        if (exh != QLatin1String(" "))
            write(p + QStringLiteral("exh"), exh);
        if (full) {
            // Only a full block brings heat and lane; a type 10 file leaves the ones the meet has
            // already given.
            write(p + QStringLiteral("heat"), line.leadingInteger(block.heat(), block.heat() + 1));
            write(p + QStringLiteral("lane"), line.leadingInteger(block.lane(), block.lane() + 2));
        }
        write(p + QStringLiteral("heatplace"), line.leadingInteger(block.heatPlace(), block.heatPlace() + 2));
        if (round == QLatin1String("F")) {
            // These two fields occur once per line, behind both blocks, so their columns are
            // fixed: the blocks end at 3 + 2 * 35 - 1 = 72 for relays and 3 + 2 * 54 - 1 = 110 for
            // individuals.
            write(QStringLiteral("fin_jdheatplace"), relay ? line.leadingInteger(76, 77) : line.leadingInteger(116, 117));
            write(QStringLiteral("fin_award"), relay ? line.leadingInteger(73, 75) : line.leadingInteger(111, 115));
        }
        // Five columns can hold more than the 16-bit field: 32767 is accepted, 40000 throws and
        // the whole line is refused.
        write(p + QStringLiteral("place"), line.leadingInteger(block.place(), block.place() + 4));
        // A partial block sets this place to 0 instead of reading the line's.
        write(p + QStringLiteral("jdplace"), full ? line.leadingInteger(block.jdPlace(), block.jdPlace() + 1) : 0);
    }
    return out;
}

Writes StoreImportedRoundNote(const ImportLine& line, int rounds, const QString& sourceStatus, int fileType)
{
    Writes w;
    if (line.columns(3, 82).trimmed().isEmpty())
        return w;
    const int n = SeededRoundNumber(sourceStatus);
    const QStringList order{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("Q")};
    for (int k = 0; k < order.size(); ++k) {
        // Each note is 20 columns wide: F in 3 to 22, P in 23 to 42, S in 43 to 62 and Q in 63 to
        // 82. A blank one is skipped, which keeps a note already stored.
        const QString note = line.columns(3 + 20 * k, 22 + 20 * k).trimmed();
        if (note.isEmpty())
            continue;
        const QString& round = order.at(k);
        if (fileType == 4 || (fileType == 9 && IsEarlierRound(round, n, rounds)))
            w.append({common::RoundFieldPrefix(round) + QStringLiteral("note"), note});
    }
    return w;
}

ImportedResultWrites StoreImportedFinalResults(const ImportLine& line, int fileType, bool windFlag, qint64 multPtr,
                                               QChar separator)
{
    ImportedResultWrites out;
    if (fileType != 4)
        return out;
    Writes& w = out.row;
    w.append({QStringLiteral("fin_time"), single(line.decimal(4, 11, separator))});
    w.append({QStringLiteral("fin_course"), line.letter(12)});
    w.append({QStringLiteral("fin_stat"), line.letter(13)});
    w.append({QStringLiteral("fin_hand"), line.letter(14) == QLatin1String("H")});
    // Read ahead of its write below because the heat also decides where the wind goes.
    const int heat = line.leadingInteger(39, 40);
    const QString wind = windOf(line, 15, 19);
    if (windFlag && heat > 0 && wind.size() <= HeatWindWidth)
        out.heatWinds.append({heat, QStringLiteral("F"), wind, multPtr});
    else
        w.append({QStringLiteral("fin_wind"), wind});
    w.append({QStringLiteral("fin_agegrade"), single(line.decimal(21, 28, separator))});
    w.append({QStringLiteral("fin_percent"), single(line.decimal(29, 34, separator))});
    const QString exh = line.letter(20);
    if (exh != QLatin1String(" "))
        w.append({QStringLiteral("fin_exh"), exh});
    w.append({QStringLiteral("fin_heat"), heat});
    w.append({QStringLiteral("fin_lane"), line.leadingInteger(41, 43)});
    w.append({QStringLiteral("fin_heatplace"), line.leadingInteger(44, 45)});
    w.append({QStringLiteral("fin_award"), line.leadingInteger(70, 72)});
    w.append({QStringLiteral("fin_place"), line.leadingInteger(46, 50)});
    w.append({QStringLiteral("fin_jdplace"), line.leadingInteger(51, 52)});
    w.append({QStringLiteral("fin_points"), line.leadingInteger(63, 67)});
    const QString note = line.columns(73, 92).trimmed();
    // Unlike the round notes, a blank note here is written as one blank and so replaces what the
    // row held.
    w.append({QStringLiteral("fin_note"), note.isEmpty() ? QStringLiteral(" ") : note});
    return out;
}

void StoreHeatWind(db::Database& meet, qint64 eventPtr, const HeatWind& wind)
{
    // The values are bound by position and must keep the order of the question marks in `where`.
    // COALESCE lets a row whose mult_ptr is null match a multPtr of 0; without it such a row would
    // be missed and a second one inserted.
    const QVariantList keys{eventPtr, wind.heat, wind.round, wind.multPtr};
    const QString where = QStringLiteral("event_ptr = ? AND heat_no = ? AND rnd_ltr = ? AND COALESCE(mult_ptr, 0) = ?");
    if (updateRow(meet, QStringLiteral("Windreading"), {{QStringLiteral("wind_reading"), wind.wind}}, where, keys) > 0)
        return;
    insertRow(meet, QStringLiteral("Windreading"),
              {{QStringLiteral("event_ptr"), eventPtr},
               {QStringLiteral("mult_ptr"), wind.multPtr},
               {QStringLiteral("heat_no"), wind.heat},
               {QStringLiteral("rnd_ltr"), wind.round},
               {QStringLiteral("wind_reading"), wind.wind}});
}

void LoadSubEventTable(common::GridArray& table, db::Database& meet, QString& statuses, qint64 eventPtr)
{
    table = common::GridArray(1, 10, 0, 4);
    for (int r = 1; r <= 10; ++r) {
        for (int c = 0; c <= 4; ++c)
            table.set(r, c, QStringLiteral(" "));
    }
    // Cuts or pads to exactly ten characters so that the index n - 1 below is always inside the
    // text. Characters of sub-events without a row keep what the caller passed in.
    statuses = statuses.leftJustified(10, QLatin1Char(' '), true);
    for (const db::Row& sub : meet.seekAll(QStringLiteral("Eventmulti"), QStringLiteral("multptrevtptr"), {eventPtr})) {
        const int n = sub.toInt(QStringLiteral("MultiEvent_no"));
        if (n < 1 || n > 10)
            continue;
        const QString stat = sub.text(QStringLiteral("Event_stat"));
        const QString letter = stat.isEmpty() ? QStringLiteral(" ") : stat.left(1);
        statuses[n - 1] = letter.at(0);
        table.set(n, 0, sub.text(QStringLiteral("Trk_Field")));
        // Goes through float, the precision of the stored field, and is written without trailing
        // zeros: 100.0 becomes "100".
        table.set(n, 1, QString::number(double(float(sub.toDouble(QStringLiteral("Event_dist"))))));
        table.set(n, 2, sub.text(QStringLiteral("Event_stroke")));
        table.set(n, 3, letter);
        table.set(n, 4, QString::number(sub.toLong(QStringLiteral("Mult_ptr"))));
    }
}

} // namespace velmora::interchange
