#include "shell/Startup.h"

#include "database/MeetSession.h"
#include "database/schema/WebPagesDatabase.h"
#include "database/session/MeetConnection.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SideDatabases.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <future>
#include <utility>

namespace velmora::shell {

void SwapLookupDatabase(const QString& programFolder)
{
    files::recoverUpdateFolder();
    const QDir dir(programFolder);
    const QString fresh = dir.filePath(QStringLiteral("zorv-sysnew.mdb"));
    if (!QFile::exists(fresh))
        return;
    const QString target = dir.filePath(files::SystemDatabaseFileName);
    const QString copy = dir.filePath(files::SystemDatabaseFileName + QLatin1String(".new"));
    QFile::remove(copy);
    if (!QFile::copy(fresh, copy))
        return;
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(copy);
        return;
    }
    if (QFile::rename(copy, target))
        QFile::remove(fresh);
}

void LoadDatabasePasswords(SessionServices& services)
{
    const database::DatabasePasswords stored = database::ReadDatabasePasswords();
    services.setDatabasePasswords(stored.main, stored.second);
}

namespace {

// The translation tables hold every printed word: the report labels and the few words the
// event titles use that no report names (a key is the same field whatever its letter case).
QList<database::LabelText> translationKeywords()
{
    QList<database::LabelText> keywords = reports::keywordLabels();
    QSet<QString> known;
    for (const database::LabelText& label : keywords)
        known.insert(label.key.toLower());
    for (const database::LabelText& label : database::commonKeywordLabels()) {
        if (!known.contains(label.key.toLower()))
            keywords.append(label);
    }
    return keywords;
}

void InitializeSupportDatabases(ShellWindow& window, const StartupHooks& hooks)
{
    window.showWaitMessage(QStringLiteral("Initializing Reports..."), 3405);
    // The report database says what went wrong in its own message first.
    QList<reports::KeywordLabelRow> keywordLabels;
    QList<reports::KeywordLabelRow>& reportLabels = hooks.reportKeywordLabels ? *hooks.reportKeywordLabels : keywordLabels;
    // Opened once: the session keeps the connection the check made.
    db::Database reportDatabase;
    if (reports::CreateReportDatabase(RevisionDate(), reportLabels, window.session().prompt(), &reportDatabase))
        window.session().ReportDatabase() = std::move(reportDatabase);
    else
        window.session().prompt().error(QStringLiteral("Cannot create the vlreport.mdb file.\r\r"
                                                     "Reports will not work...Exit the program and re-start again.\r"
                                                     "If no success, then call technical support."));
    window.showWaitMessage(QStringLiteral("Checking Translation Tables..."), 3800);
    QStringList added;
    if (database::CheckTranslationDatabase(translationKeywords(), reports::phraseLabels(), window.session().prompt(),
                                           &added)) {
        // The report's keyword rows say which labels are new in the main language this run.
        for (reports::KeywordLabelRow& row : reportLabels) {
            if (added.contains(row.name, Qt::CaseInsensitive))
                row.mark = QStringLiteral("X");
        }
    } else {
        window.session().prompt().error(QStringLiteral("Unable to create or access the language translation tables !"));
    }
    window.showWaitMessage(QStringLiteral("Initializing Reports..."), 3405);
    if (!database::CreateWebPagesDatabase(files::programFolder()))
        window.session().prompt().error(QStringLiteral("Error building Web Database."));
    window.hideWaitMessage();
}

void UpdateReportLanguageTable(ShellWindow& window, const StartupHooks& hooks)
{
    window.showWaitMessage(QStringLiteral("Updating Language Tables..."), 3800);
    if (hooks.copyMainLanguageLabels && !hooks.copyMainLanguageLabels())
        window.session().prompt().message(QStringLiteral("Language table for reports not updated !"));
    window.hideWaitMessage();
}

} // namespace

OpenResult RunStartupSequence(ShellWindow& window, const StartupHooks& hooks, bool* failed)
{
    ShellState& state = window.state();
    *failed = false;
    window.setTitleLabels();
    window.showWaitMessage(QStringLiteral("One Moment Please..."), 3405);

    SwapLookupDatabase(files::programFolder());
    files::prepareFolders();
    database::SweepLeftoversOfKilledRuns();

    try {
        state.ThisComputerName = window.services().GetComputerNameText();
        window.session().setComputerName(state.ThisComputerName);
        if (window.widthTwips() >= 10000 && !state.TitlePrefix.endsWith(QLatin1String("Database: ")))
            state.TitlePrefix += QStringLiteral("Database: ");
        state.OpenDialogFolder = files::meetFolder();
        window.services().LoadSystemSettings();
        // A second copy of the program on the same program folder: said once, and nothing of the
        // folder's databases is touched.
        if (database::ProgramFolderInUseElsewhere()) {
            window.hideWaitMessage();
            // The start is over: the File menu opens the databases once the other copy has gone.
            state.StartupPending = false;
            window.setCaption(noMeetCaption(state));
            window.session().prompt().error(database::programFolderInUseMessage(), ProgramMessageTitle());
            window.setMenuState();
            *failed = true;
            return OpenResult::FailedReported;
        }
        // The look-up database is built from the system's country data on first start: in a thread
        // of its own while the report, translation and web databases are made, as it uses no file
        // of theirs and asks nothing. It is opened only once built.
        std::future<std::pair<bool, QString>> lookUp =
            std::async(std::launch::async, [isoFolder = database::isoCodesFolder(),
                                            ageGradingData = database::ageGradingFolder()] {
                QString error;
                const bool built = database::CreateSystemDatabase(isoFolder, &error, ageGradingData);
                return std::make_pair(built, error);
            });
        InitializeSupportDatabases(window, hooks);
        if (const auto [built, lookupError] = lookUp.get(); !built)
            window.session().prompt().error(QStringLiteral("Error: ") + lookupError);
        window.services().OpenSideDatabases();
        UpdateReportLanguageTable(window, hooks);
        LoadDatabasePasswords(window.services());

        const OpenResult result = OpenLastDatabase(window);
        state.StartupPending = false;
        window.hideWaitMessage();
        window.setMenuState();
        return result;
    } catch (const db::Error& e) {
        window.hideWaitMessage();
        window.session().prompt().error(e.number() == database::ProgramFolderInUse
                                            ? e.description()
                                            : QStringLiteral("Error loading: ") + e.description(),
                                        ProgramMessageTitle());
        window.setMenuState();
        *failed = true;
        return OpenResult::FailedReported;
    }
}

} // namespace velmora::shell
