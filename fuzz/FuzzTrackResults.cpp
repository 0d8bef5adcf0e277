// Photo-finish result files: any text is read or refused without a crash, every row read keeps
// its seven columns, and every time field gives a finite, non-negative number of seconds.
#include "FuzzSupport.h"

#include "common/HeatArray.h"
#include "devices/TrackResults.h"

#include <cmath>

using namespace velmora;
using namespace Qt::StringLiterals;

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
    for (int r = 1; r <= 8; ++r) {
        facts.heatRows.set(r, common::HeatColumn::Lane, QString::number(r));
        facts.heatRows.set(r, common::HeatColumn::CompNo, QString::number(r * 11));
        facts.heatRows.set(r, common::HeatColumn::Name, r == 5 ? u" "_s : u"Runner"_s);
    }
    const QStringList lines = in.text.split(u'\n');
    devices::TrackFileRead read = devices::ReadTrackResultLines(lines, facts);
    if (!read.refusal.isEmpty())
        return 0;
    fuzz::check(read.rows.lastColumn() == devices::TimerResColumn::Place, in.text, "a row has seven columns");
    if (in.option(5))
        devices::UsePlacesAsPositions(read.rows);
    for (int r = read.rows.firstRow(); r <= read.rows.lastRow() && read.rows.rowCount() > 0; ++r) {
        QString place = read.rows.text(r, devices::TimerResColumn::Place);
        float seconds = 0;
        if (devices::TimerTimeValue(read.rows.text(r, devices::TimerResColumn::Time), facts.photoFinishCode, 100,
                                    u"A"_s, place, seconds, services, fuzz::prompt()))
            fuzz::check(std::isfinite(seconds) && seconds >= 0, in.text, "a time is a number of seconds");
    }
    return 0;
}
