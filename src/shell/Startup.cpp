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
#include "platform/db/FileSteps.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <future>
#include <iterator>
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

LookupSetAside SetAsideUnusableLookupDatabase(const QString& path, const db::OpenNotice& told)
{
    LookupSetAside result;
    if (!QFileInfo::exists(path))
        return result;
    // The check reads the file without opening it for writing, and so can undo no save.
    database::SettleProgramDatabaseJournal(path, told);
    try {
        const db::Database::FileCheck check = db::Database::check(path);
        // An empty file is an empty database to the engine: to the user it is a damaged one.
        result.damaged = !check.sound() || check.fields.isEmpty();
        if (!result.damaged) {
            // The tables the team and athlete screens read; the age-grading tables are added to a
            // file of an earlier version that lacks them.
            static const std::pair<const char*, const char*> needed[] = {{"Country", "Cntry_code"},
                                                                         {"Country", "Cntry_name"},
                                                                         {"State", "State_code"},
                                                                         {"State", "State_name"},
                                                                         {"StateCanada", "State_code"},
                                                                         {"StateCanada", "State_name"},
                                                                         {"StateAustralia", "State_code"},
                                                                         {"StateAustralia", "State_name"}};
            const bool ours = std::all_of(std::begin(needed), std::end(needed), [&check](const auto& n) {
                return check.hasField(QLatin1String(n.first), QLatin1String(n.second));
            });
            if (ours)
                return result;
        }
    } catch (const db::Error& e) {
        if (e.number() != db::err::UnrecognizedDatabase)
            throw;
        result.damaged = true;
    }
    const db::SetAside aside = db::setAsideDamaged(path);
    result.keptAs = aside.file;
    result.keptBeside = aside.beside;
    return result;
}

QString LookupDatabaseRebuiltText(const LookupSetAside& aside)
{
    const QString name = files::SystemDatabaseFileName;
    return (aside.damaged ? QStringLiteral("The %1 data look-up file was damaged and has been rebuilt.").arg(name)
                          : QStringLiteral("The %1 data look-up file was not Velmora's own (it lacked the country "
                                           "and state tables) and has been rebuilt.")
                                .arg(name))
        + QStringLiteral("\r\r") + QStringLiteral("The file found there is kept as ")
        + QDir::toNativeSeparators(aside.keptAs) + QStringLiteral(".")
        + (aside.keptBeside.isEmpty() ? QString() : QStringLiteral(" ") + db::besideDamagedText(aside.keptBeside));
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
    if (!database::CreateWebPagesDatabase(files::programFolder(), [&window](const QString& text) {
            window.session().prompt().message(text);
        }))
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
        // A file it cannot use is set aside first and built again, rather than failing at every start.
        // What its opens did with a journal beside the file is said once the thread is done.
        struct LookUpOutcome {
            bool built = false;
            QString error;
            LookupSetAside aside;
            QStringList told;
        };
        std::future<LookUpOutcome> lookUp =
            std::async(std::launch::async, [path = files::systemDatabaseFile(), isoFolder = database::isoCodesFolder(),
                                            ageGradingData = database::ageGradingFolder()] {
                LookUpOutcome outcome;
                const db::OpenNotice told = [&outcome](const QString& text) { outcome.told.append(text); };
                try {
                    outcome.aside = SetAsideUnusableLookupDatabase(path, told);
                } catch (const db::Error& e) {
                    outcome.error = e.description();
                    return outcome;
                }
                outcome.built = database::CreateSystemDatabase(isoFolder, &outcome.error, ageGradingData, told);
                return outcome;
            });
        InitializeSupportDatabases(window, hooks);
        const LookUpOutcome outcome = lookUp.get();
        for (const QString& text : outcome.told)
            window.session().prompt().message(text);
        if (!outcome.built)
            window.session().prompt().error(QStringLiteral("Error: ") + outcome.error);
        else if (!outcome.aside.keptAs.isEmpty())
            window.session().prompt().message(LookupDatabaseRebuiltText(outcome.aside));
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
