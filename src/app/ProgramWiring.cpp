#include "app/ProgramWiring.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/FormRegistry.h"
#include "reports/LanguageLabels.h"
#include "shell/CommandRegistry.h"

#ifdef VELMORA_SETUP_SCREENS
#include "setup/screens/frmEvents.h"
#include "setup/screens/EventsScreenLink.h"
#include "setup/screens/frmMeetDesc.h"
#endif

#include "database/session/RecentDatabases.h"
#include "shell/UserRights.h"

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

#ifdef VELMORA_SETUP_SCREENS
    shell::registerCommand(QStringLiteral("frmEvents"), [] { ui::form<setup::frmEvents>().showEvents(); });
    shell::registerCommand(QStringLiteral("frmMeetDesc"), [] { ui::form<setup::frmMeetDesc>().showMeetSetup(); });
    // The set-up screens' buttons that lead to menu commands pass the same rights table.
    setup::setupScreenOpener() = [](const QString& screen, const QVariantMap&) -> std::optional<QVariantMap> {
        if (screen == QLatin1String("ShowHelpFile")) {
            database::ShowHelpFile();
            return QVariantMap();
        }
        const QString command = screen == QLatin1String("frmRptEvt") ? QStringLiteral("mnuRptEvent") : screen;
        if (!shell::hasCommand(command))
            return std::nullopt;
        if (shell::isKnownCommand(command) && !shell::mayRun(command))
            return QVariantMap();
        shell::runCommand(command);
        return QVariantMap();
    };
#endif

    // The default printer's names go into a new program settings file.
    database::setDefaultPrinterSource([] {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        return database::PrinterNames{printer.printerName(), QString(), printer.makeAndModel()};
    });
}

} // namespace velmora::app
