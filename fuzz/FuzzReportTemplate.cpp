// Report templates (JSON) as a user may put them in the program folder: loading refuses what it
// cannot use with a report error and never fails otherwise.
#include "platform/report/ReportErrors.h"
#include "platform/report/ReportTemplate.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace velmora;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts need the application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto t = report::ReportTemplate::parse(json, u"fuzz.rpt"_s);
        if (!t)
            std::abort();
    } catch (const report::ReportError&) {
        // refused with a numbered error: fine
    }
    return 0;
}
