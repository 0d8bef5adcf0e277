#include "app/ProgramWiring.h"

#include "database/session/ProgramSettings.h"

#include <QPrinterInfo>

namespace velmora::app {

void wireProgram()
{
    // The default printer's names go into a new program settings file.
    database::setDefaultPrinterSource([] {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        return database::PrinterNames{printer.printerName(), QString(), printer.makeAndModel()};
    });
}

} // namespace velmora::app
