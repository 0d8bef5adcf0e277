// Typed fields of the scoring set-up: points per place, the number of default places, the
// preference numbers and the factors of an entry conversion formula.
#include "FuzzSupport.h"

#include "common/SystemFormats.h"
#include "setup/ConversionFormulas.h"
#include "setup/ScoringPreferences.h"
#include "setup/ScoringSetup.h"

using namespace velmora;

// Bit 0 of the options turns on the decimal comma and bit 1 picks * as the first sign of the
// conversion, so a first byte of 3 gives both. The same text goes through every reader below.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    const QString& text = in.text;
    common::SystemFormats formats;
    formats.decimalPoint = !in.option(0);

    // A stored point is 0 to 999, and reads back as itself.
    if (const std::optional<QString> points = setup::ReadPointsEntry(text, formats)) {
        const std::optional<QString> again = setup::ReadPointsEntry(*points, formats);
        fuzz::check(again && *again == *points, text, "a stored point reads back as itself");
    }

    if (const std::optional<int> places = setup::ReadPlacesEntry(text))
        fuzz::check((*places >= 1 && *places <= 10) || *places == 12 || *places == 14 || *places == 16
                        || *places == 18 || *places == 20,
                    text, "accepted places are 1 to 10 or 12 to 20 even");

    const qint64 number = setup::PreferenceNumber(text);
    // 32768, one more than the 16-bit field holds, is allowed at this point; the check of the
    // whole preferences below must then refuse it.
    fuzz::check(number >= 0 && number <= 32768, text, "a preference number is never negative or unbounded");
    setup::ScoringPreferences prefs;
    prefs.txtIndRel[0] = prefs.txtMaxEntry[0] = text;
    prefs.txtCCRR[4] = prefs.txtCCRR[5] = prefs.txtCCRR[6] = QStringLiteral("3");
    if (!setup::CheckScoringPreferences(prefs))
        fuzz::check(number <= 32767, text, "an accepted preference fits the Meet row's 16-bit field");

    const QString sign = in.option(1) ? QStringLiteral("*") : QStringLiteral("+");
    // As with the preferences above, a result that tests false means accepted. The text stands in
    // both factor boxes and is read back with the same formats, so a comma means the same to the
    // check and to the value.
    if (!setup::CheckConversionFields(QStringLiteral("Feet"), sign, text, QStringLiteral("+"), text, formats)) {
        const double factor = setup::FactorValue(text, formats);
        fuzz::check(factor != 0 && factor < 1000, text, "an accepted factor is above 0 and below 1000");
    }
    return 0;
}
