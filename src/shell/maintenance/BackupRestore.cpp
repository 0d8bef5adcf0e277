#include "shell/maintenance/BackupRestore.h"

#include "database/schema/MeetSchema.h"
#include "database/session/MeetConnection.h"
#include "platform/db/Database.h"
#include "platform/db/FileSteps.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "platform/zip/Zip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace velmora::shell {

using namespace Qt::StringLiterals;

namespace {

const QString DescriptorMarker = u"VELMORA Backup"_s;

void say(ui::Prompt& prompt, const QString& text) { prompt.message(text, prompt.caption()); }

QString descriptorName() { return QString::fromLatin1(BackupDescriptorName); }

QString withoutMdb(const QString& fileName)
{
    return fileName.endsWith(u".mdb"_s, Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
}

// `text`, which names a working file that a command made in the system's temporary folder, said
// of that folder instead: the working file's name is nobody's choice, and it is gone. `what`
// says what the file was for ("the copy of ... in "), when the text is to say it.
QString inTheTemporaryFolder(QString text, const QString& workingFile, const QString& what = QString())
{
    const QString file = QDir::toNativeSeparators(workingFile);
    const QString folder = what + u"the temporary folder "_s + QDir::toNativeSeparators(QDir::tempPath());
    return text.replace(u'\'' + file + u'\'', folder).replace(file, folder);
}

// A backup whose temporary copy of the meet the disk refused: `text` names the copy.
QString copyRefusedText(const QString& text, const QString& copy, const QString& databasePath)
{
    return inTheTemporaryFolder(text, copy, u"the copy of "_s + QDir::toNativeSeparators(databasePath) + u" in "_s)
        + u" The meet is unchanged."_s;
}

bool samePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

// The database entry a backup's descriptor names (and the size the archive declares for it),
// after checking the whole archive; empty after a message when the file is no backup of this
// program.
QString checkBackup(const QString& zipPath, ui::Prompt& prompt, qint64* declaredSize)
{
    const QString notBackup = zipPath + u" is not a VELMORA backup file."_s;
    QString error;
    QList<zip::ZipEntry> entries;
    if (!zip::listZip(zipPath, &entries, &error)) {
        say(prompt, notBackup + u"\r"_s + error);
        return QString();
    }
    for (const zip::ZipEntry& e : entries) {
        if (!zip::isSafeEntryName(e.name, zip::EntryNames::Flat)) {
            say(prompt, notBackup + u"\r"_s + u"It holds the name \"%1\", which is not a plain file name."_s.arg(e.name));
            return QString();
        }
    }
    QByteArray descriptor;
    if (!zip::readEntry(zipPath, descriptorName(), &descriptor, 4096, &error)) {
        say(prompt, notBackup + u"\r"_s + error);
        return QString();
    }
    const QStringList lines = QString::fromUtf8(descriptor).split(u'\n');
    const QString marker = lines.value(0).trimmed();
    const QString database = lines.value(1).trimmed();
    const bool named = std::any_of(entries.cbegin(), entries.cend(),
                                   [&](const zip::ZipEntry& e) { return e.name == database; });
    if (marker != DescriptorMarker || !named || database == descriptorName() ||
        !database.endsWith(u".mdb"_s, Qt::CaseInsensitive)) {
        say(prompt, notBackup);
        return QString();
    }
    for (const zip::ZipEntry& e : entries) {
        if (e.name == database)
            *declaredSize = e.size;
    }
    return database;
}

// Whether the folders a restore writes to have room for the database at the size the zip
// declares: the unpacked file in the scratch folder, its checked copy beside the target (both
// on one disk when they share it). Says why not, before anything is written, as a refused write
// is said: of the target, or of the system's temporary folder that holds the scratch folder.
bool roomForRestore(const MaintenanceHost& host, const QString& zipPath, qint64 size, const QString& scratch,
                    const QString& target)
{
    const QString targetFolder = QFileInfo(target).absolutePath();
    const bool oneDisk = QStorageInfo(scratch).rootPath() == QStorageInfo(targetFolder).rootPath();
    struct Need {
        QString folder;
        qint64 bytes;
        QString shown;
    };
    const QList<Need> needs = oneDisk ? QList<Need>{{targetFolder, 2 * size, target}}
                                      : QList<Need>{{scratch, size, QString()}, {targetFolder, size, target}};
    for (const Need& need : needs) {
        const qint64 free = host.diskFreeBytes(need.folder);
        if (free >= 0 && free < need.bytes) {
            const QString refused =
                need.shown.isEmpty()
                    ? u"the temporary folder "_s + errors::refusedWriteText(QDir::tempPath(), errors::Refusal::NoRoom)
                    : errors::refusedWriteText(need.shown, errors::Refusal::NoRoom);
            say(host.prompt(), u"Restore failed: "_s + refused + u" The database in "_s + zipPath + u" unpacks to "_s
                                   + QLocale().toString(size) + u" bytes, and the disk has "_s + QLocale().toString(free)
                                   + u" bytes free for the "_s + QLocale().toString(need.bytes)
                                   + u" the restore writes there. Nothing was restored."_s);
            return false;
        }
    }
    return true;
}

// Refuses, with the reason, a restored file that is damaged or is no meet of this program.
bool isSoundMeet(const QString& path, const QString& zipPath, const QString& entry, ui::Prompt& prompt)
{
    try {
        const db::Database::FileCheck check = db::Database::check(path);
        if (!check.sound()) {
            say(prompt, u"Restore failed: the database in "_s + zipPath + u" is damaged."_s + u"\r"_s
                            + inTheTemporaryFolder(check.problem, path));
            return false;
        }
        if (!check.hasField(QString::fromLatin1(database::MeetMarkerTable), QString::fromLatin1(database::MeetMarkerField))) {
            say(prompt, u"Restore failed: "_s + entry + u" in "_s + zipPath + u" is not a Velmora Database !"_s);
            return false;
        }
        return true;
    } catch (const db::Error& e) {
        // A disk that failed to read it back is no damage of the backup's.
        const QString why = inTheTemporaryFolder(e.description(), path);
        say(prompt, u"Restore failed: "_s
                        + (e.number() == db::err::DiskIO ? why : u"the database in "_s + zipPath + u" is damaged."_s + u"\r"_s + why));
        return false;
    }
}

} // namespace

QString BackupZipName(const QString& databasePath)
{
    return u"zorv"_s + withoutMdb(QFileInfo(databasePath).fileName()) + u".zip"_s;
}

bool WriteBackupZip(const QString& databasePath, const QString& folder, QString* zipPath, QString* error)
{
    const QFileInfo database(databasePath);
    if (!database.isFile()) {
        if (error)
            *error = databasePath + u" cannot be found."_s;
        return false;
    }
    db::ScratchFolder scratch;
    if (!scratch.isValid()) {
        if (error)
            *error = u"No temporary folder can be made: "_s + scratch.errorString();
        return false;
    }
    const QString descriptor = scratch.filePath(descriptorName());
    {
        QFile f(descriptor);
        const QByteArray text = (DescriptorMarker + u"\r\n"_s + database.fileName() + u"\r\n"_s +
                                 QDateTime::currentDateTime().toString(Qt::ISODate) + u"\r\n"_s)
                                    .toUtf8();
        // Written through to the file here: a descriptor cut short by a full disk would make a
        // backup that no restore takes.
        errno = 0;
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.flush()) {
            const std::optional<errors::Refusal> why = errors::refusalOf(descriptor, errno);
            if (error)
                *error = why ? copyRefusedText(errors::refusedWriteText(descriptor, *why), descriptor,
                                               database.absoluteFilePath())
                             : u"The backup descriptor cannot be written: "_s + f.errorString();
            return false;
        }
    }
    // The meet may be open on other computers: the zip gets a checked copy of one committed
    // state, never the live file. A damaged meet is refused here.
    const QString copy = scratch.filePath(database.fileName());
    try {
        db::Database::snapshot(database.absoluteFilePath(), copy);
    } catch (const db::Error& e) {
        // The copy's failure (a read of the meet that failed is the meet's own).
        if (error)
            *error = e.description().contains(QDir::toNativeSeparators(copy))
                         ? copyRefusedText(e.description(), copy, database.absoluteFilePath())
                         : e.description();
        return false;
    }
    const QString target = QDir(folder).filePath(BackupZipName(databasePath));
    if (!zip::createZip(target, {{database.fileName(), copy}, {descriptorName(), descriptor}}, error))
        return false;
    if (zipPath)
        *zipPath = target;
    return true;
}

RestoreResult RestoreBackup(MaintenanceHost& host, const RestoreRequest& request)
{
    ui::Prompt& prompt = host.prompt();
    RestoreResult result;
    qint64 declaredSize = 0;
    const QString entry = checkBackup(request.zipFname, prompt, &declaredSize);
    if (entry.isEmpty())
        return result;

    QString target;
    if (request.replaceDb) {
        if (request.currentDbPath.isEmpty()) {
            say(prompt, host.noMeetMessage());
            return result;
        }
        target = QFileInfo(request.currentDbPath).absoluteFilePath();
    } else {
        QString name = entry;
        if (request.renameTheDb) {
            name = request.dbReName.trimmed() + u".mdb"_s;
            // A typed name is outside text as much as a name from the zip: a plain name or nothing.
            if (!zip::isSafeEntryName(name, zip::EntryNames::Flat)) {
                say(prompt, u"\""_s + request.dbReName + u"\" cannot be used as a database name."_s);
                return result;
            }
        }
        const QDir destination(request.destinationDir);
        if (!destination.exists()) {
            say(prompt, u"The folder "_s + QDir::toNativeSeparators(request.destinationDir) + u" does not exist."_s);
            return result;
        }
        target = destination.absoluteFilePath(name);
        if (QFileInfo(target).absolutePath() != destination.absolutePath())
            return result;
        if (samePath(target, request.currentDbPath)) {
            say(prompt, target + u" is an open database."_s);
            return result;
        }
        if (QFileInfo::exists(target) &&
            prompt.yesNo(target + u" already exists."_s + u"\r"_s + u"Do you want to replace it ?"_s,
                                        prompt.caption())
                != ui::Answer::Yes)
            return result;
    }

    // The database is unzipped into a scratch folder and checked there; only then is a copy of
    // it put in the target's place (and, for a replacement, is the open meet closed).
    db::ScratchFolder scratch;
    const QString temporary = scratch.filePath(u"restored.mdb"_s);
    if (scratch.isValid()
        && !roomForRestore(host, request.zipFname, declaredSize, scratch.path(), target))
        return result;
    QString error;
    {
        ui::Hourglass busy;
        zip::ExtractLimits limits;
        limits.freeSpace = [&host](const QString& folder) { return host.diskFreeBytes(folder); };
        if (!scratch.isValid() || !zip::extractEntry(request.zipFname, entry, temporary, &error, limits)) {
            say(prompt, u"Restore failed: "_s + (scratch.isValid() ? inTheTemporaryFolder(error, temporary) : scratch.errorString()));
            return result;
        }
        if (!isSoundMeet(temporary, request.zipFname, entry, prompt))
            return result;
    }
    // Staged beside the target (same file system), checked and synced, before anything is closed.
    const db::TemporaryName held(target, "tmp");
    const QString staged = held.path();
    try {
        db::Database::snapshot(temporary, staged);
    } catch (const db::Error& e) {
        // Said of the target, not of its working name beside it.
        const QString why = QString(e.description()).replace(QDir::toNativeSeparators(staged), QDir::toNativeSeparators(target));
        say(prompt, u"Restore failed: "_s
                        + (errors::saysRefusedWrite(why) ? why
                                                          : u"the database cannot be written to "_s + target + u"."_s + u"\r"_s + why));
        return result;
    }
    struct Unstage {
        const QString& path;
        ~Unstage() { QFile::remove(path); }
    } unstage{staged};
    // A meet another computer has open is never pulled from under it; one that is free is held
    // alone until the new file has taken its place. That open judges a journal beside it as every
    // open of a meet does, and what it did is said with the restore's end.
    db::Database holding;
    ui::Messages told;
    if (!request.replaceDb && QFileInfo::exists(target)) {
        try {
            const QString caption = prompt.caption();
            holding = database::OpenMeetFileAlone(target, QString(),
                                                  [&told, caption](const QString& text) { told.message(text, caption); });
        } catch (const db::Error& e) {
            if (e.number() == db::err::FileInUse || e.number() == db::err::OpenedExclusivelyElsewhere) {
                say(prompt, u"Restore failed: "_s + e.description());
                return result;
            }
        }
    }
    if (request.replaceDb) {
        host.closeOtherForms(false);
        if (!host.closeMeetDatabase())
            return result;
    }
    // A journal left beside the old file belongs to it and would be played into the new one.
    QFile::remove(target + u"-journal"_s);
    if (!db::renameIntoPlace(staged, target, true)) {
        told.show(prompt);
        say(prompt, u"Restore failed: the database cannot be written to "_s + target + u"."_s);
        // The open meet was closed for nothing: it is still the old one, so it is opened again.
        if (request.replaceDb)
            host.reopenOnItsOwn(&MaintenanceHost::reopenMeetDatabase);
        return result;
    }
    holding.close();
    result.unZipSuccessful = true;
    result.newDbName = QFileInfo(target).fileName();
    told.show(prompt);
    say(prompt, u"Database restored to "_s + target);
    return result;
}

bool BackupDatabaseCommand(MaintenanceHost& host)
{
    ui::Prompt& prompt = host.prompt();
    const Refusal backupRefusal = host.checkRights(u"mnuBackupdb"_s);
    switch (backupRefusal) {
    case Refusal::None:
        break;
    case Refusal::Busy:
        return false;
    case Refusal::NoMeet:
        say(prompt, host.noMeetMessage());
        return false;
    default:
        say(prompt, refusalText(u"mnuBackupdb"_s, backupRefusal, host.multiUserMode()));
        return false;
    }
    // A meet that could not be opened again is not let go of: its folder out of reach for a while
    // (a share that dropped) is said before a folder is asked for, and again before anything
    // closes should it go while the folder is chosen; the meet stays open as it was.
    const auto refusedWhileAway = [&host, &prompt] {
        const std::optional<db::Error> away = host.meetAwayFromItsName();
        if (away)
            say(prompt, u"Backup failed: "_s + away->description());
        return away.has_value();
    };
    if (refusedWhileAway())
        return false;
    if (host.multiUserMode())
        say(prompt, u"Warning !"_s + u"\r\r"_s + u"The backup is not guaranteed to be perfect if other users are"_s + u"\r"_s +
            u"adding or editing data at the same moment the backup is performed."_s);

    const QString folder = host.chooseFolder(u"Copy Backup To:"_s, u"Backup Current Database"_s);
    if (folder.isEmpty())
        return false;
    const QString path = host.currentDbPath();
    if (refusedWhileAway())
        return false;
    host.closeOtherForms(false);
    if (!host.closeMeetDatabase())
        return false;
    QString zipPath;
    QString error;
    bool written = false;
    {
        ui::Hourglass busy;
        written = WriteBackupZip(path, folder, &zipPath, &error);
    }
    if (written)
        say(prompt, u"Backup completed to "_s + zipPath);
    else
        say(prompt, u"Backup failed: "_s + error);
    const bool reopened = host.reopenOnItsOwn(&MaintenanceHost::reopenMeetAfterBackup);
    return written && reopened;
}

void RestoreDatabaseCommand(MaintenanceHost& host)
{
    ui::Prompt& prompt = host.prompt();
    const Refusal restoreRefusal = host.checkRights(u"mnuRestoredb"_s);
    switch (restoreRefusal) {
    case Refusal::None:
        break;
    case Refusal::Busy:
        return;
    default:
        say(prompt, refusalText(u"mnuRestoredb"_s, restoreRefusal, host.multiUserMode()));
        return;
    }
    const RestoreChoices choices = host.askRestoreChoices();
    if (choices.cancelled)
        return;
    // Replacing the open meet or copying beside it needs an open meet, where it is: with its
    // folder out of reach for a while that is said before a backup is asked for, and again before
    // anything closes should it go meanwhile; nothing is closed or written, and the meet stays open.
    const bool ofTheOpenMeet = choices.choice != 2 && choices.choice != 3;
    const auto refusedWhereItIs = [&host, &prompt] {
        if (host.currentDbPath().isEmpty()) {
            say(prompt, host.noMeetMessage());
            return true;
        }
        const std::optional<db::Error> away = host.meetAwayFromItsName();
        if (away)
            say(prompt, u"Restore failed: "_s + away->description());
        return away.has_value();
    };
    if (ofTheOpenMeet && refusedWhereItIs())
        return;

    QString folder = host.restoreFolder();
    if (folder.trimmed().isEmpty())
        folder = files::meetFolder();
    const QString zipPath = host.chooseFileToOpen(
        {u"Locate the zipped Backup file and Open it"_s, u"VELMORA Backups (zorv*.zip)"_s, folder, u"zip"_s});
    if (zipPath.isEmpty())
        return;
    host.setRestoreFolder(QFileInfo(zipPath).absolutePath());
    if (zipPath.right(3).toUpper() != u"ZIP"_s) {
        say(prompt, u"Selected file for restore must be a .zip file !"_s);
        return;
    }

    const QString currentDbPath = host.currentDbPath();
    QString destination;
    if (choices.choice == 2 || choices.choice == 3) {
        destination = host.chooseFolder(u"Copy To Folder Selected"_s, u"Select Restore To Folder"_s);
        if (destination.isEmpty())
            return;
    } else {
        if (refusedWhereItIs())
            return;
        destination = QFileInfo(currentDbPath).absolutePath();
    }

    RestoreRequest request;
    request.zipFname = zipPath;
    request.replaceDb = choices.choice == 0;
    request.destinationDir = destination;
    request.renameTheDb = choices.renameTheDb && choices.choice != 0;
    request.dbReName = choices.dbReName;
    request.currentDbPath = currentDbPath;
    const RestoreResult result = RestoreBackup(host, request);
    if (!result.unZipSuccessful)
        return;
    if (choices.choice == 0)
        host.reopenOnItsOwn(&MaintenanceHost::reopenMeetDatabase);
    else if (choices.choice == 3)
        host.openMeetFromRecentList(QDir(destination).filePath(result.newDbName));
}

} // namespace velmora::shell
