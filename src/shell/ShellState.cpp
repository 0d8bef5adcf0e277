/*
 * Supplies the fixed texts, window captions and formatted figures that the shell shows, plus a few
 * small helpers for its commands. The text builders keep nothing between calls, and the captions
 * take their prefix from the ShellState handed in. Only runGuarded, which turns an exception into
 * an error prompt, and setCurrentUser, which writes to the session, act on something outside.
 */
#include "shell/ShellState.h"

#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"


#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace velmora::shell {

namespace {
// Joins with a single carriage return, the line break these message texts use; nothing follows the
// last line.
QString lines(const QStringList& l)
{
    return l.join(QLatin1Char('\r'));
}
} // namespace

QString TitlePrefixBase()
{
    return QStringLiteral("Velmora - ");
}

QString NoDatabaseOpenTitle()
{
    return QStringLiteral("'No Database Open'");
}

QString NoMeetMessage()
{
    return lines({QStringLiteral("Please click on File and click on Open/New."),
                  QStringLiteral("Then enter a File Name for your meet database and click Open."),
                  QStringLiteral("The default name is MyFirstTrackMeet. Rename it to the name of your meet."
                                 "The File Name can be a long name with upper and lowercase."),
                  QStringLiteral("Each meet will have its own name and can be stored to any directory or folder."),
                  QStringLiteral("The default folder for storing all meet databases is c:\\zorvs.")});
}

QString ReportDeniedMessage()
{
    return QStringLiteral("Access denied to Report Only Users.");
}

QString ClerkDeniedMessage()
{
    return QStringLiteral("Access denied to Clerk Only Users.");
}

QString RunDeniedMessage()
{
    return QStringLiteral("Access denied to Run Users.");
}

QString AdminSingleUserMessage()
{
    return lines({QStringLiteral("Purge database can only be performed when database is in Single-User mode and "),
                  QStringLiteral("when Database User is logged-on as Admin.")});
}

QString ReleaseLabel()
{
    // One version for the program and its package.
    return files::programVersion();
}

QDate RevisionDate()
{
    return QDate(2007, 2, 8);
}

QString ProgramMessageTitle()
{
    return QStringLiteral("Velmora");
}

void runGuarded(ui::Prompt& prompt, const std::function<void()>& step, const QString& command)
{
    try {
        step();
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception end here; anything else thrown still reaches
        // the caller.
        prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(command, e), ProgramMessageTitle());
    }
}

void setCurrentUser(database::MeetSession& session, const QString& name, int row)
{
    session.setLoggedInUserName(name);
    session.setLoggedInUserRow(row);
    // Must come last: SetUserClass is given only the session, so the name and row have to be
    // stored there first.
    database::SetUserClass(session);
}

QString noMeetCaption(const ShellState& state)
{
    return state.TitlePrefix + NoDatabaseOpenTitle();
}

QString meetCaption(const ShellState& state, const QString& path)
{
    // The quotes are added here, whereas NoDatabaseOpenTitle already carries its own.
    return state.TitlePrefix + QLatin1Char('\'') + path + QLatin1Char('\'');
}

// Works in whole thousandths of a megabyte; adding 524288, half the divisor, rounds to the
// nearest. 1610612736 bytes give 1536000 thousandths, shown as "1,536.000  Megabytes".
QString megabytesText(qint64 bytes)
{
    // Thousands grouped with commas, three decimals, whatever the system's own number format.
    const qint64 thousandths = (bytes * 1000 + 524288) / 1048576;
    QString whole = QString::number(thousandths / 1000);
    // Goes from the right so that earlier insertions don't shift later positions: 1234567 gets
    // commas at 4, then at 1.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return whole + QLatin1Char('.') + QStringLiteral("%1").arg(thousandths % 1000, 3, 10, QLatin1Char('0'))
        + QStringLiteral("  Megabytes");
}

QString revisionDateText()
{
    // The C locale keeps the month name English on any system.
    return QStringLiteral("Revision Date :  ") + QLocale::c().toString(RevisionDate(), QStringLiteral("d MMM yyyy"));
}

QString checkPictureChoice(const QString& path)
{
    if (!path.endsWith(QLatin1String("bmp")))
        return QStringLiteral("Must select a .bmp file");
    // Refuses a folder as well as a missing file.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Cannot open ") + path;
    return QString();
}

} // namespace velmora::shell
