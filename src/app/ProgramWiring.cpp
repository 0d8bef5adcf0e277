#include "app/ProgramWiring.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "reports/LanguageLabels.h"

#include <QPrinterInfo>

namespace velmora::app {

namespace {

QHash<QString, QString> labelsOf(const std::optional<db::Row>& row)
{
    QHash<QString, QString> labels;
    if (!row)
        return labels;
    for (int i = 0; i < row->count(); ++i)
        labels.insert(row->name(i), row->value(i).toString());
    return labels;
}

} // namespace

void wireProgram()
{
    // The reports print the words of the main language as the translation tables hold them.
    database::MeetSession::current().hooks().sideDatabasesOpened.append([](database::MeetSession& session) {
        reports::setMainLanguageLabels(labelsOf(session.MainLanguageLabels()), labelsOf(session.MainLanguagePhrases()));
    });

    // The default printer's names go into a new program settings file.
    database::setDefaultPrinterSource([] {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        return database::PrinterNames{printer.printerName(), QString(), printer.makeAndModel()};
    });
}

} // namespace velmora::app
