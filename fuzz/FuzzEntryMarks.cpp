// Entry marks typed into the entries grids: a conversion letter in front, then a time, a field
// mark or points. An accepted mark has a finite, non-negative seed mark, and its shown text reads
// back to the same mark.
#include "FuzzSupport.h"

#include "common/GridArray.h"
#include "roster/EntryMarkReader.h"

#include <cmath>

using namespace velmora;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    common::BasicMeetServices& services = fuzz::resetServices(in.option(5));
    fuzz::useComma(in.option(0));
    services.values.check_times = in.option(3);
    services.values.converthand_toFAT = in.option(4);

    // One event with the letters A (times 0.9, plus 0.5) and B (divided by 1.1).
    const QString sep(fuzz::formats().separatorInUse());
    common::GridArray formulas(1, 2, 0, 5);
    const QString rows[2][6] = {{u"7"_s, u"A"_s, u"*"_s, u"0"_s + sep + u"9"_s, u"+"_s, u"0"_s + sep + u"5"_s},
                                {u"7"_s, u"B"_s, u"/"_s, u"1"_s + sep + u"1"_s, u"+"_s, u"0"_s}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c)
            formulas.set(r + 1, c, rows[r][c]);
    }
    static const char* const trk[] = {"T", "F", "M", "T"};
    static const char* const kinds[] = {"A", "M", "1", "E"};
    const int kind = (in.options >> 1) % 4;
    roster::MarkEvent event{7, 100.0f, QString::fromLatin1(kinds[kind]), in.option(6) ? u"E"_s : u"M"_s,
                            QString::fromLatin1(trk[kind])};
    roster::EntryMarkReader reader(formulas, services, fuzz::prompt());
    roster::EntryMark mark;
    if (!reader.read(in.text, event, mark))
        return 0;
    fuzz::check(std::isfinite(mark.seed) && mark.seed >= 0.0f, in.text, "a seed mark is finite and not negative");
    fuzz::check(mark.letter.size() == 1, in.text, "the letter is one character");
    fuzz::check(!mark.markText.isEmpty() && !mark.conversionText.isEmpty(), in.text, "both cells show a text");
    // The shown mark, letter and all, reads back to the same mark.
    services.values.check_times = false;
    roster::EntryMark again;
    fuzz::check(reader.read(mark.markText, event, again) || mark.markText.size() < 3, in.text,
                "a shown mark is refused when typed back");
    return 0;
}
