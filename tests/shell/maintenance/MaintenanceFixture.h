/*
 * Stands in for the main window so that the maintenance commands can run against real meet files
 * without any screen. A command asks the host for rights, files and folders, and gets its answers
 * from plain fields and queues the test filled beforehand; what it asks for is counted or listed
 * for the test to check afterwards. Closing and reopening act on a real database, so dbPath has to
 * name an existing meet before openMeet() is called. The fixture owns one host, points it at the
 * test's prompt, and has helpers that build a small meet and read files back for comparison.
 */
#pragma once

#include "platform/db/Database.h"
#include "shell/maintenance/MaintenanceHost.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QQueue>

#include <functional>

namespace velmora::shell::test {

// The main window and meet session as the maintenance commands see them: plain values, a real
// meet file held open exclusively while "open", and a record of what the commands asked for.
class FakeHost : public MaintenanceHost {
public:
    QString dbPath;       // the open meet; empty for none
    bool open = false;    // the meet file is held open
    bool multiUser = false;
    int userClass = 1;
    bool busy = false;
    QString passwordInUse;
    QStringList passwords;
    QString restore;
    qint64 freeBytes = -2; // -2: ask the system
    // Answers are handed out in the order queued, and an empty queue gives an empty string. An
    // answer no command took stays for the next one, so clear the queue between commands.
    QQueue<QString> fileAnswers;
    QQueue<QString> folderAnswers;
    RestoreChoices choices;

    int closeOtherFormsCalls = 0;
    int closeMeetCalls = 0;
    int reopenCalls = 0;
    int reopenAfterBackupCalls = 0;
    QStringList openedFromRecent;
    QList<OpenFileRequest> fileRequests;
    int folderRequests = 0;
    db::Database meet;
    // Where the commands speak: the test's scripted prompt, or one of the host's own.
    mutable ui::ScriptedPrompt ownPrompt;
    // Not owned. A test may point it at a prompt of its own, which must live as long as the host
    // speaks through it.
    ui::Prompt* shown = &ownPrompt;

    void openMeet()
    {
        // The mode and password are read at each opening, so a change to multiUser or
        // passwordInUse takes effect at the next one.
        meet = db::Database::open(dbPath, multiUser ? db::OpenMode::Shared : db::OpenMode::Exclusive, passwordInUse);
        open = true;
    }

    ui::Prompt& prompt() const override { return *shown; }
    QString currentDbPath() const override { return dbPath; }
    bool multiUserMode() const override { return multiUser; }
    QStringList databasePasswords() const override { return passwords; }
    QString dbPasswordInUse() const override { return passwordInUse; }
    QString noMeetMessage() const override { return QStringLiteral("Please click on File and click on Open/New."); }
    QString openDialogFolder() const override { return QString(); }
    QString restoreFolder() const override { return restore; }
    void setRestoreFolder(const QString& folder) override { restore = folder; }

    // The rows of the shell's rights table these commands ask for.
    Refusal checkRights(const QString& command) const override
    {
        // Decided before busy is looked at, so a busy host never answers Busy for this command.
        if (command == QLatin1String("mnuRepairOpenMeet"))
            return multiUser || userClass != 1 ? Refusal::AdminSingleUser : Refusal::None;
        if (busy)
            return Refusal::Busy;
        if (command == QLatin1String("mnuBackupdb")) {
            // The missing meet is reported ahead of the user's class: class 4 with no meet open
            // gets NoMeet, and Report only once dbPath is set.
            if (dbPath.isEmpty())
                return Refusal::NoMeet;
            return userClass == 4 ? Refusal::Report : Refusal::None;
        }
        // An empty dbPath is no obstacle here, so a restore can be tried with no meet open.
        if (command == QLatin1String("mnuRestoredb"))
            return multiUser || userClass != 1 ? Refusal::AdminSingleUser : Refusal::None;
        return Refusal::None;
    }

    QString chooseFileToOpen(const OpenFileRequest& request) override
    {
        // Noted before the answer is looked up, so a request counts even when nothing was queued
        // for it.
        fileRequests.append(request);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
    QString chooseFolder(const QString&, const QString&) override
    {
        ++folderRequests;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
    }
    RestoreChoices askRestoreChoices() override { return choices; }

    void closeOtherForms(bool) override { ++closeOtherFormsCalls; }
    // dbPath is kept, which is what lets a later reopening find the same file. It never refuses.
    bool closeMeetDatabase() override
    {
        ++closeMeetCalls;
        meet.close();
        open = false;
        return true;
    }
    // Asked of the real database, so a test has to move the file or its folder to get an error
    // here.
    std::optional<db::Error> meetAwayFromItsName() const override { return meet.awayFromItsName(); }
    void reopenMeetDatabase() override
    {
        ++reopenCalls;
        openMeet();
    }
    // Does the same as the other reopening but has its own counter, so a test can tell which of
    // the two a command chose.
    void reopenMeetAfterBackup() override
    {
        ++reopenAfterBackupCalls;
        openMeet();
    }
    // Only notes the path; the meet held open and dbPath stay as they were.
    void openMeetFromRecentList(const QString& path) override { openedFromRecent.append(path); }

    qint64 diskFreeBytes(const QString& folder) const override
    {
        // Every value but -2 is returned as it is, so a test can play a full disk with 0.
        return freeBytes == -2 ? MaintenanceHost::diskFreeBytes(folder) : freeBytes;
    }

    // The main window's zip status bars as the commands set them.
    struct ZipStatus {
        int major = 0;
        QString majorText;
        int minor = 0;
        QString minorText;
    };
    QList<ZipStatus> zipStatus;
    int zipMajorClears = 0;
    int zipMinorClears = 0;
    std::function<void()> onZipStatus; // called as each status is shown
    void showZipStatus(int major, const QString& majorText, int minor, const QString& minorText) override
    {
        zipStatus.append({major, majorText, minor, minorText});
        // Runs after the status is added, so the callback finds it last in zipStatus. An empty
        // std::function would throw if called, hence the check.
        if (onZipStatus)
            onZipStatus();
    }
    void clearZipMajorStatus() override { ++zipMajorClears; }
    void clearZipMinorStatus() override { ++zipMinorClears; }
};

class MaintenanceTest : public velmora::test::FolderTest {
protected:
    // The commands then speak through the prompt the test itself reads and queues answers on.
    MaintenanceTest() { host.shown = &prompt(); }

    void TearDown() override
    {
        // Closed before the base class clears up, so that the meet file is no longer held by then.
        host.meet.close();
        FolderTest::TearDown();
    }

    // A small meet: the four tables the administrative report counts, with an index, and rows.
    static void makeMeet(const QString& path, const QString& password = QString(), int athletes = 120)
    {
        // With the default count this gives 120 athletes, 7 teams and 300 entries, and leaves
        // Relay and Meet without rows. The administrative report test expects exactly these
        // numbers.
        db::Database d = db::Database::create(path);
        auto table = [&](const QString& name, const QString& textField) {
            db::TableDef t;
            t.name = name;
            // Every table needs this column, because the row readers sort by it.
            t.fields.append(db::FieldDef{QStringLiteral("No"), db::FieldType::Long});
            t.fields.append(db::FieldDef{textField, db::FieldType::Text, 40});
            t.indexes.append(db::IndexDef{name + QStringLiteral("No"), {QStringLiteral("No")}, true, true});
            t.indexes.append(db::IndexDef{name + QStringLiteral("Name"), {textField}});
            d.createTable(t);
        };
        table(QStringLiteral("Athlete"), QStringLiteral("Last_name"));
        table(QStringLiteral("Team"), QStringLiteral("Team_name"));
        table(QStringLiteral("Entry"), QStringLiteral("Note"));
        table(QStringLiteral("Relay"), QStringLiteral("Relay_ltr"));
        table(QStringLiteral("Meet"), QStringLiteral("zorv")); // the meet marker a restore looks for
        db::Transaction t(d);
        for (int i = 1; i <= athletes; ++i)
            d.execute(QStringLiteral("INSERT INTO Athlete (No, Last_name) VALUES (?, ?)"),
                      {i, QStringLiteral("Runner %1").arg(i)});
        for (int i = 1; i <= 7; ++i)
            d.execute(QStringLiteral("INSERT INTO Team (No, Team_name) VALUES (?, ?)"), {i, QStringLiteral("Team %1").arg(i)});
        for (int i = 1; i <= 300; ++i)
            d.execute(QStringLiteral("INSERT INTO Entry (No, Note) VALUES (?, ?)"), {i, QStringLiteral("e%1").arg(i)});
        t.commit();
        // Set only after the rows are committed.
        if (!password.isEmpty())
            d.setPassword(QString(), password);
    }

    // Every row of the meet's tables, as text, for before/after comparisons.
    static QStringList everything(const QString& path, const QString& password = QString())
    {
        // Opens the file by its path and not through the host. A row comes out as "Team:1|Team 1",
        // sorted by No within its table, so two lists are equal only when tables, rows and values
        // all agree.
        db::Database d = db::Database::open(path, db::OpenMode::ReadOnly, password);
        QStringList out;
        for (const QString& table : d.tableNames()) {
            for (const db::Row& r : d.select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY No"))) {
                QStringList values;
                for (int i = 0; i < r.count(); ++i)
                    values.append(r.value(i).toString());
                out.append(table + QLatin1Char(':') + values.join(QLatin1Char('|')));
            }
        }
        return out;
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one, which gives no
        // bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QStringList files(const QString& folder) const
    {
        // Hidden files are listed too, so one left behind by a command shows up in a comparison.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    FakeHost host;
};

} // namespace velmora::shell::test
