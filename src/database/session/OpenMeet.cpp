/*
 * Opens and closes the databases of a session, whose object holds the state shared by the steps:
 * connections, names, last error and mode. Opening takes the side databases first, then the meet
 * file, its checks and upgrade, and its settings last. A step that returns false or throws ends
 * the opening and drops the meet connection, while side databases already open are left as they
 * are. Closing instead runs every step whatever fails and shows the collected messages at the end.
 */
#include "database/session/OpenMeet.h"

#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "database/session/MeetConnection.h"
#include "database/session/MeetSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "platform/errors/WriteRefusal.h"

#include <functional>
#include <stdexcept>

namespace velmora::database {

namespace {

// Number 0 stands for a failure without a number of its own; unless reported is set, its
// description goes into the general message.
struct Failure {
    int number = 0;
    QString description;
    bool reported = false; // the step showed its own message already
};

// Closes a meet connection this open made. A shared open may have given the file the main
// password; the close takes it off again when no other computer has the file.
void dropMeetConnection(MeetSession& session)
{
    if (!session.MeetDatabase().isOpen())
        return;
    if (session.OpenedShared())
        CloseMeetDatabaseFile(session);
    session.MeetDatabase().close();
    // Reset so that the shared mark does not outlive the connection it describes.
    session.setOpenedShared(false);
}

void failOpen(MeetSession& session, const QString& titlePrefix, const Failure& failure, bool exclusive)
{
    dropMeetConnection(session);
    session.setMainTitle(titlePrefix + noDatabaseOpenText());
    if (!failure.reported) {
        const QString path = session.MeetDatabasePath();
        QString text;
        // The mode matters for one number only: FileInUse gives the in-use text after an exclusive
        // open, but after a shared open it falls through to the general text with the description.
        if (failure.number == ProgramFolderInUse)
            text = failure.description;
        else if (failure.number == db::err::FileInUse && exclusive)
            text = inUseMessage(path);
        else if (failure.number == db::err::OpenedExclusivelyElsewhere)
            text = heldExclusivelyMessage(path);
        else
            text = QStringLiteral("Error opening selected file ! ") + failure.description;
        session.prompt().message(text);
    }
    // Comes last because the messages above are built from the path.
    session.clearMeetDatabaseNames();
}

void requireOpen(bool open)
{
    // Makes closing something that is not open an error, which CloseMeetDatabase collects like any
    // other failed step.
    if (!open)
        throw db::Error(db::err::InvalidOperation, QStringLiteral("Object invalid or no longer set."));
}

} // namespace

QString noDatabaseOpenText()
{
    return QStringLiteral("'No Database Open'");
}

void OpenMeetDatabase(const QString& titlePrefix, MeetSession& session)
{
    const bool exclusive = !session.MultiUserMode();
    try {
        session.DefaultWorkspace().take();
        OpenReportDatabase(session);
        OpenSystemDatabase(session);
        OpenTranslationDatabase(session);
        for (const auto& hook : session.hooks().sideDatabasesOpened)
            hook(session);

        // Wiped after the side databases, so that an error they left is not taken below for the
        // reason of a failed check or upgrade.
        session.clearLastError();
        if (!OpenMeetDatabaseFile(exclusive, session)) {
            // Passing true for reported makes failOpen clean up and set the title without a second
            // message.
            failOpen(session, titlePrefix, Failure{0, QString(), true}, exclusive);
            return;
        }
        session.setNewMeetCreated(false);
        if (!IsMeetDatabase(session)) {
            dropMeetConnection(session);
            session.setMainTitle(titlePrefix + noDatabaseOpenText());
            session.prompt().message(session.MeetDatabasePath() + QStringLiteral(" is not a Velmora Database !"));
            session.clearMeetDatabaseNames();
            return;
        }
        // The upgrade runs only when the table check succeeds; a false from either takes its
        // reason from the session's last error.
        if (!CheckMeetTables(session) || !UpgradeMeetDatabase(session)) {
            failOpen(session, titlePrefix, Failure{session.lastErrorNumber(), session.lastErrorDescription()},
                     exclusive);
            return;
        }
        LoadMeetSettings(false, session);
        session.setMainTitle(titlePrefix + QLatin1Char('\'') + session.MeetDatabasePath() + QLatin1Char('\''));
    } catch (const errors::Error& error) {
        failOpen(session, titlePrefix, Failure{error.number(), error.text()}, exclusive);
    } catch (const std::exception& error) {
        failOpen(session, titlePrefix, Failure{0, QString::fromUtf8(error.what())}, exclusive);
    }
}

bool CloseMeetDatabase(MeetSession& session)
{
    // A step that fails does not stop the others; its message waits until every step has run.
    ui::Messages messages;
    // The order counts: the labels and phrases are let go before the translation database closes,
    // and the workspace goes last.
    const std::function<void()> steps[] = {
        [&] {
            requireOpen(session.ReportDatabase().isOpen());
            session.ReportDatabase().close();
        },
        [&] {
            requireOpen(session.MainLanguageLabels().has_value());
            session.MainLanguageLabels().reset();
        },
        [&] {
            requireOpen(session.MainLanguagePhrases().has_value());
            session.MainLanguagePhrases().reset();
        },
        [&] {
            requireOpen(session.TranslationDatabase().isOpen());
            session.TranslationDatabase().close();
        },
        [&] {
            requireOpen(session.SystemDatabase().isOpen());
            session.SystemDatabase().close();
        },
        [&] { CloseMeetDatabaseFile(session, messages); },
        [&] {
            if (!session.MultiUserMode())
                session.DefaultWorkspace().close();
        },
    };
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception& error) {
            // With the report database not open, for example, the first step queues one error here
            // and the other six still run.
            messages.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Closing the meet"), error));
        }
    }
    // What the closes of the side databases found beside them.
    for (const QString& text : session.takeFileNotices())
        messages.message(text);
    messages.show(session.prompt());
    session.processEvents();
    return true;
}

} // namespace velmora::database
