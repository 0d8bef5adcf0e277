// Typed fields of the seeding menu's pads: the competitor numbers of late entries and the
// declaration codes.
#include "FuzzSupport.h"

#include "seeding/AddEntries.h"
#include "seeding/DeclarationsByTeam.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    const qint64 number = seeding::ReadCompetitorNumber(in.text);
    fuzz::check(number >= -Q_INT64_C(2147483647) && number <= Q_INT64_C(2147483647), in.text,
                "a competitor number fits 32 bits");
    for (const QChar c : in.text) {
        const QChar kept = seeding::FilterDeclarationKey(c);
        fuzz::check(kept.isNull() || QStringLiteral("DSA ").contains(kept), in.text, "a declaration is D, S, A or a blank");
    }
    return 0;
}
