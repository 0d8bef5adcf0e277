// Photo-finish and FieldLynx result files: any text is read or refused without a crash, every
// row read keeps its columns, every time field gives a finite, non-negative number of seconds,
// and every field line gives attempts, clearance codes and a best height within its bounds.
#include "FuzzSupport.h"

#include "common/HeatArray.h"
#include "common/MarkEntry.h"
#include "common/TextHelpers.h"
#include "devices/FieldResults.h"
#include "devices/TrackResults.h"

#include <cmath>

using namespace velmora;
using namespace Qt::StringLiterals;

namespace {

// Reads the text as a field result file and takes each row back to the line it came from, to split
// that line and run the clearance and attempt readers on it. The flight is the same heat of eight
// the track branch uses. Bit 7 picks kind K or M, bit 1 measure E or M.
void fieldFile(const fuzz::Input& in, const common::MeetServices& services, const common::HeatArray& flight)
{
    devices::FieldFileFacts facts;
    facts.designation = u"7"_s;
    facts.kind = in.option(7) ? u"K"_s : u"M"_s;
    facts.resultMeasure = in.option(1) ? u"E"_s : u"M"_s;
    facts.heatRows = flight;
    const devices::FieldFileRead read = devices::ReadFieldResultLines(in.text.split(u'\n'), facts, services,
                                                                      fuzz::prompt());
    if (!read.refusal.isEmpty())
        return;
    fuzz::check(read.heights.size() <= devices::MaxFieldLynxHeights, in.text, "at most 19 bar heights");
    for (const devices::BarHeight& height : read.heights)
        fuzz::check(std::isfinite(height.mark) && height.mark >= 0, in.text, "a bar height is a mark");
    fuzz::check(read.rows.lastColumn() == devices::FieldResColumn::Line, in.text, "a row has eight columns");
    // The row count is tested too, so that an empty array gives no pass whatever its bounds say.
    for (int r = read.rows.firstRow(); r <= read.rows.lastRow() && read.rows.rowCount() > 0; ++r) {
        const int line = int(common::leadingNumber(read.rows.value(r, devices::FieldResColumn::Line)));
        if (line == 0)
            continue;
        fuzz::check(line == r + 1 && line <= read.lines.size(), in.text, "a row names its own line");
        QStringList fields;
        int count = 0;
        if (!common::SplitDelimitedLine(read.lines.at(line - 1), fields, count, u","_s, false))
            continue;
        const QStringList codes = devices::ClearanceCodes(fields, count, int(read.heights.size()));
        for (const QString& code : codes)
            fuzz::check(code.size() == 3, in.text, "a clearance code has three characters");
        QString status;
        const int best = devices::BestClearance(codes, status);
        // The result is an index into the codes, with -1 allowed besides; with no codes, only -1
        // passes.
        fuzz::check(best >= -1 && best < codes.size(), in.text, "the best height is one of the heights");
        for (const devices::FieldAttempt& attempt : devices::HorizontalAttempts(fields, count)) {
            bool valid = true;
            // Set anew for each attempt, so that nothing done to it carries over to the next.
            QString measure = facts.resultMeasure;
            const float mark = common::ParseMarkEntry(attempt.mark, valid, measure, 0, status, facts.kind, true,
                                                      false, false, services, fuzz::prompt());
            fuzz::check(std::isfinite(mark) && mark >= 0, in.text, "an attempt is a mark");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    auto& services = fuzz::resetServices(true);
    fuzz::useComma(in.option(0));
    devices::TrackFileFacts facts;
    const char* codes[] = {"LYNXF", "LYNXS", "HAWK", "MACF"};
    facts.photoFinishCode = QString::fromLatin1(codes[(in.options >> 1) & 3]);
    facts.designation = u"7"_s;
    facts.indRel = in.option(3) ? u"R"_s : u"I"_s;
    facts.multPtr = in.option(4) ? 5 : 0;
    facts.heatRows.redim(1, 8, 0, common::HeatArrayLastColumn);
    // Lane r holds competitor number r * 11, so lane 3 has 33. Lane 5 gets a blank name, which
    // puts one nameless lane among the named ones.
    for (int r = 1; r <= 8; ++r) {
        facts.heatRows.set(r, common::HeatColumn::Lane, QString::number(r));
        facts.heatRows.set(r, common::HeatColumn::CompNo, QString::number(r * 11));
        facts.heatRows.set(r, common::HeatColumn::Name, r == 5 ? u" "_s : u"Runner"_s);
    }
    if (in.option(6)) {
        fieldFile(in, services, facts.heatRows);
        return 0;
    }
    const QStringList lines = in.text.split(u'\n');
    devices::TrackFileRead read = devices::ReadTrackResultLines(lines, facts);
    if (!read.refusal.isEmpty())
        return 0;
    fuzz::check(read.rows.lastColumn() == devices::TimerResColumn::Place, in.text, "a row has seven columns");
    // Done before the loop, so that the times are read with the rows as this step leaves them.
    if (in.option(5))
        devices::UsePlacesAsPositions(read.rows);
    for (int r = read.rows.firstRow(); r <= read.rows.lastRow() && read.rows.rowCount() > 0; ++r) {
        QString place = read.rows.text(r, devices::TimerResColumn::Place);
        float seconds = 0;
        // Only a time the reader accepts is checked; after a false result seconds is not looked
        // at.
        if (devices::TimerTimeValue(read.rows.text(r, devices::TimerResColumn::Time), facts.photoFinishCode, 100,
                                    u"A"_s, place, seconds, services, fuzz::prompt()))
            fuzz::check(std::isfinite(seconds) && seconds >= 0, in.text, "a time is a number of seconds");
    }
    return 0;
}
