/*
 * Puts an export file into a folder the user picks, as a plain copy or packed in a zip, and tells
 * the user how it went. CopyExportFileToDestination asks for the folder, gets a numbered name from
 * FirstFreeExportSlot and hands the work to copyWhole or the zip writer. Failures below it travel
 * as exceptions, Refused when the disk would not take the write and plain errors::Error otherwise,
 * and its two handlers turn them into a message and a return value. Dialogs, free space and
 * progress are reached through the host, and no state is kept between calls.
 */
#include "interchange/ExportCopy.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/files/SaveFile.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"
#include "platform/zip/Zip.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::interchange {

namespace {

const QChar CR(u'\r');

bool emailList(const QString& kind, const QString& caption)
{
    return kind == QLatin1String("CSV") && caption == QLatin1String("Email Export");
}

// Zero-padded slot number: 7 in three digits gives "007".
QString numbered(int number, int digits)
{
    return common::PadLeft(QString::number(number), digits, QStringLiteral("0"));
}

// The name of the file an "EV1" zip is named after, without its last four characters.
QString zipStem(const QString& sourceName)
{
    // The clamp matters for names shorter than four characters: QString::left with a negative
    // count returns the whole string, while 0 gives an empty stem. "Meet.ev1" gives "Meet".
    return sourceName.left(std::max<qsizetype>(0, sourceName.size() - 4));
}

[[noreturn]] void fail(const QString& text)
{
    throw errors::Error(errors::err::FileAccess, text);
}

// A copy the disk refused (no room, a read-only disk, no right to write there): said by the copy
// step alone, as too little room is, and no failure for the export to say again.
class Refused : public errors::Error {
public:
    explicit Refused(const QString& text) : errors::Error(errors::err::FileAccess, text) {}
};

// Sorts a failed write by its cause. The type thrown decides what the caller returns: Refused ends
// in true, a plain Error in false.
[[noreturn]] void failWriting(const files::SaveFile& out, const QString& to)
{
    if (out.refusal())
        throw Refused(out.failureText(to));
    fail(out.failureText(to));
}

// Copies the file to the target through a temporary file that replaces the target when whole.
void copyWhole(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("File not found: ") + QDir::toNativeSeparators(from));
    // The source is opened before the target, so a missing source fails before anything is
    // written.
    files::SaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        if (out.refusal())
            failWriting(out, to);
        fail(QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(to));
    }
    // Copies in blocks of 65536 bytes, so memory use does not grow with the file.
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        // An empty block alone does not prove a failure; only together with the file's error state
        // does it stop the copy.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            fail(in.errorString());
        // A short write counts as a failure too, otherwise a truncated file could go on to the
        // commit.
        if (out.write(block) != block.size())
            failWriting(out, to);
    }
    // The commit comes after the last block. Every failure above throws first, so a partial copy
    // never gets this far.
    if (!out.commit())
        failWriting(out, to);
}

} // namespace

QString FirstFreeExportSlot(const QString& folder, const QString& kind, const QString& caption, bool zip,
                            const QString& sourceName)
{
    const auto free = [&folder](const QString& name) { return files::findFileNoCase(folder, name).isEmpty(); };
    if (kind == QLatin1String("TCL") && !zip) {
        // Counting from 1 fills gaps: with tcl01-01.tcl and tcl03-01.tcl present, the answer is
        // tcl02-01.tcl. Only this unzipped form has two digits, hence 99 slots.
        for (int n = 1; n <= 99; ++n) {
            const QString name = QStringLiteral("tcl") + numbered(n, 2) + QStringLiteral("-01.tcl");
            if (free(name))
                return name;
        }
        return QString();
    }
    // The other kinds share one pattern, head, three digits and tail. An "EV1" source "Meet.ev1"
    // gives "Meet-001.zip".
    QString head;
    QString tail = QStringLiteral(".zip");
    if (kind == QLatin1String("TCL")) {
        head = QStringLiteral("zTCL");
    } else if (kind == QLatin1String("EV1")) {
        head = zipStem(sourceName) + QLatin1Char('-');
    } else {
        head = emailList(kind, caption) ? QStringLiteral("ZorvEmailExport") : QStringLiteral("reslt");
        tail = QStringLiteral(".csv");
    }
    for (int n = 1; n <= 999; ++n) {
        const QString name = head + numbered(n, 3) + tail;
        if (free(name))
            return name;
    }
    return QString();
}

bool CopyExportFileToDestination(const QString& source, bool zip, const QString& kind, const QString& caption,
                                 const ExportCopyHost& host, const ExportCopyTexts& texts)
{
    const auto say = [&host](const QString& text) { host.prompt.message(text, host.messageTitle); };
    // The progress callback may be unset, so it is tested before each use. Both handlers call this
    // as well, since a throw skips the normal hide.
    const auto hide = [&host] {
        if (host.showProgress)
            host.showProgress(QString());
    };
    QString title = QStringLiteral("Copy .TCL File To:");
    if (kind == QLatin1String("CSV"))
        title = QStringLiteral("Copy .CSV File To:");
    else if (kind == QLatin1String("EV1"))
        title = QStringLiteral("Copy .EV1 File To:");
    const QString folder = host.chooseFolder(title, caption);
    // A cancelled chooser returns true, because false is kept for errors.
    if (folder.isEmpty()) {
        say(texts.cancelled);
        return true;
    }
    // The folder as the user reads it, with its separator, as the messages name it.
    const QString prefix = QDir::toNativeSeparators(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    try {
        if (!zip) {
            if (!QFileInfo::exists(source))
                fail(QStringLiteral("File not found: ") + QDir::toNativeSeparators(source));
            const qint64 size = QFileInfo(source).size();
            // Without a freeBytes callback the room is -1, the same as unknown, and the copy is
            // not started. A file exactly as large as the room goes through.
            const qint64 room = host.freeBytes ? host.freeBytes(folder) : -1;
            if (room < 0 || size > room) {
                // What refused, as every refused write is said, after the words of old; what to do
                // is said once, by the refused write's words.
                say(QStringLiteral("Problem: File is larger than the space available on the target drive !") + CR + CR
                    + QStringLiteral("The export file will not be copied !") + CR + CR
                    + errors::refusedWriteText(folder, errors::Refusal::NoRoom));
                return true;
            }
            QString slot = FirstFreeExportSlot(folder, kind, caption, false);
            // An empty slot means all numbers are taken. The user may then overwrite number 1 of
            // the series; any answer but Yes ends the step without an error.
            if (slot.isEmpty()) {
                QString question;
                if (kind == QLatin1String("TCL")) {
                    slot = QStringLiteral("TCL01-01.TCL");
                    question = QStringLiteral("All 99 .TCL slots are filled !");
                } else {
                    slot = emailList(kind, caption) ? QStringLiteral("ZorvEmailExport001.CSV") : QStringLiteral("RESLT001.CSV");
                    question = QStringLiteral("All 999 .CSV slots are filled !");
                }
                if (host.prompt.yesNo(question + CR + QStringLiteral("Overwrite ") + slot + QStringLiteral(" ?"),
                                      host.messageTitle)
                    != ui::Answer::Yes)
                    return true;
                // The file of that name in whatever letter case it has.
                const QString existing = files::findFileNoCase(folder, slot);
                // Taking over the spelling found on disk makes the copy replace that file. With
                // "reslt001.csv" present, writing "RESLT001.CSV" on a case-sensitive file system
                // would create a second file beside it.
                if (!existing.isEmpty())
                    slot = QFileInfo(existing).fileName();
            }
            if (host.showProgress)
                host.showProgress(QStringLiteral("Now copying ") + slot + QStringLiteral(" to ") + prefix + QStringLiteral(" ..."));
            copyWhole(source, QDir(folder).filePath(slot));
            hide();
            if (emailList(kind, caption))
                say(QStringLiteral("Export successful !") + CR + CR + slot + QStringLiteral(" exported to ") + prefix + CR + CR
                    + QStringLiteral("In Outlook, use 'File/Import/Other Address Book/Text File' to import."));
            else
                say(QStringLiteral("Export successful !") + CR + CR + slot + QStringLiteral(" copied to ") + prefix);
            return true;
        }

        QString zipName;
        QString itemPath;
        QString itemName;
        if (kind == QLatin1String("EV1")) {
            // For "EV1" the zipped file is the one in the program folder: any path in `source` is
            // dropped and only its name is used, both for the item and for the stem of the zip
            // name.
            itemName = QFileInfo(source).fileName();
            itemPath = QDir(host.programFolder).filePath(itemName);
            zipName = FirstFreeExportSlot(folder, kind, caption, true, itemName);
            if (zipName.isEmpty())
                zipName = QStringLiteral("MeetEvents.zip");
        } else {
            zipName = FirstFreeExportSlot(folder, kind, caption, true);
            if (zipName.isEmpty())
                zipName = QStringLiteral("zTCL001.zip");
            // The item in the zip has this fixed name whatever number the zip gets, so zTCL004.zip
            // also holds TCL01-01.tcl. The export is first copied under that name into the program
            // folder, and the zip is made from that copy.
            itemName = QStringLiteral("TCL01-01.tcl");
            itemPath = QDir(host.programFolder).filePath(itemName);
            copyWhole(source, itemPath);
        }
        // Needed above all for "EV1", whose item has not been through copyWhole and so has not yet
        // been found to exist.
        if (!QFileInfo::exists(itemPath))
            fail(QStringLiteral("File not found: ") + QDir::toNativeSeparators(itemPath));
        if (host.showProgress)
            host.showProgress(QStringLiteral("Now zipping ") + itemName + QStringLiteral(" into ") + zipName + QStringLiteral(" ..."));
        QString error;
        // The zip writer reports failure only through its result and the error text, so the text
        // is what tells a refused write from other failures.
        if (!zip::createZip(QDir(folder).filePath(zipName), {zip::ZipSource{itemName, itemPath}}, &error)) {
            // A zip the disk refused is said as every refused write is, once, naming the zip.
            if (errors::saysRefusedWrite(error))
                throw Refused(error);
            fail(QStringLiteral("the zip file ") + zipName + QStringLiteral(" could not be written: ") + error);
        }
        hide();
        if (kind == QLatin1String("EV1"))
            say(QStringLiteral("Zipped Meet Events file successful !") + CR + CR + zipName + QStringLiteral(" contains:") + CR
                + itemName + QStringLiteral(" and was copied to ") + prefix);
        else
            say(QStringLiteral("Zipped export file successful !") + CR + CR + zipName + QStringLiteral(" contains: ") + CR
                + QStringLiteral("TCL01-01.tcl and was copied to ") + prefix);
        // Refused derives from errors::Error, so its handler must stand first; after the general
        // one it would never be reached. Both show the same kind of message and differ in the
        // result, true here and false below.
        return true;
    } catch (const Refused& e) {
        hide();
        host.prompt.error(QStringLiteral("Error in copying file: ") + e.text(), host.messageTitle);
        return true;
    } catch (const errors::Error& e) {
        hide();
        host.prompt.error(QStringLiteral("Error in copying file: ") + e.text(), host.messageTitle);
        return false;
    }
}

} // namespace velmora::interchange
