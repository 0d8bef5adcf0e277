#include "reports/ReportTextFiles.h"

#include "reports/FlatHtmlPage.h"

#include "common/ListHelpers.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/files/SaveFile.h"
#include "platform/files/TextFile.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

struct KindWords {
    QString word;
    QString title;
};

KindWords kindWords(const QString& kind)
{
    if (kind == u"H"_s)
        return {u"HTML"_s, u"Save HTML file as"_s};
    if (kind == u"A"_s)
        return {u"AP News"_s, u"Save AP News file as"_s};
    if (kind == u"U"_s)
        return {u"US Masters News"_s, u"Save US Masters News file as"_s};
    return {u"Text"_s, u"Save file as"_s};
}

// A name stem as part of a file name: separators and other characters a name should not hold
// become "-".
QString plainStem(const QString& stem)
{
    QString plain;
    for (const QChar c : stem.trimmed())
        plain += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u' ') ? c : u'-';
    return plain;
}

bool writeAll(const QString& path, const QByteArray& bytes, QString* error)
{
    files::SaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.refusal() ? file.failureText(path) : file.errorString();
    return false;
}

} // namespace

QString HtmlText(const QString& text)
{
    // Most lines hold nothing to escape: they are kept as they are, without a copy.
    const auto plain = [](char16_t u) {
        return (u < 0x80 && u != '&' && u != '<' && u != '>' && u != '"') || (u >= 0xA0 && u <= 0xFF);
    };
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [&](QChar c) { return plain(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the basic plane is one reference, not two of its halves.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += u"&#%1;"_s.arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            out += u"&#65533;"_s;
            continue;
        }
        switch (c.unicode()) {
        case '&': out += u"&amp;"_s; break;
        case '<': out += u"&lt;"_s; break;
        case '>': out += u"&gt;"_s; break;
        case '"': out += u"&quot;"_s; break;
        default: {
            // ASCII and the Latin-1 letters are the same in Windows-1252: only the rest needs
            // the code page asked, which costs far more per character.
            const char16_t u = c.unicode();
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
                out += c;
                break;
            }
            bool ok = true;
            files::toWindows1252(QString(c), &ok);
            if (ok)
                out += c;
            else
                out += u"&#%1;"_s.arg(c.unicode());
        }
        }
    }
    return out;
}

QString PlainFileText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += c;
            continue;
        }
        // A character beyond the basic plane is one character, not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += u'?';
            ++i;
            continue;
        }
        bool ok = !c.isSurrogate();
        if (ok)
            files::toWindows1252(QString(c), &ok);
        out += ok ? c : QChar(u'?');
    }
    return out;
}

qint64 FolderFreeBytes(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

bool SaveReportTextAs(QString& folder, const QString& fileName, const QString& source, const QString& fileType,
                      const QString& kind, const SaveFileChooser& chooser, ui::Prompt& prompt,
                      const FreeSpaceCheck& freeSpace)
{
    const KindWords words = kindWords(kind);
    const QString filter = fileType == u"H"_s ? u"HTML (*.htm)"_s : u"Text (*.txt)"_s;
    const QString target = chooser ? chooser(words.title, folder, fileName, filter) : QString();
    if (target.isEmpty())
        return false;

    bool append = false;
    if (QFileInfo::exists(target)) {
        const ui::Answer answer = prompt.yesNoCancel(u"File "_s + target + u" already exists !\r\r"_s
                                                     + u"Yes = Overwrite the file\r"_s + u" No = Append the file"_s);
        if (answer == ui::Answer::Cancel)
            return false;
        append = answer == ui::Answer::No;
    }

    // A file that cannot be read or written is said, never passed over.
    const auto failed = [&](const QString& path, const QString& reason) {
        // A refused write names the file itself, after what was being done.
        const QString why = errors::saysRefusedWrite(reason)
                                ? errors::failureOfCommand(u"Saving the "_s + words.word + u" file"_s, reason)
                                : path + u": "_s + reason;
        prompt.message(u"Error: "_s + why + u"\r\r"_s + u"The "_s + words.word + u" file was not copied !"_s);
        return false;
    };
    QFile sourceFile(source);
    if (!sourceFile.open(QIODevice::ReadOnly))
        return failed(source, sourceFile.errorString());
    const QByteArray sourceBytes = sourceFile.readAll();
    sourceFile.close();

    const QString targetFolder = QFileInfo(target).absolutePath();
    QByteArray existing;
    if (append) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly))
            return failed(target, old.errorString());
        existing = old.readAll();
    }
    const qint64 needed = sourceBytes.size() + existing.size();
    const qint64 freeBytes = freeSpace ? freeSpace(targetFolder) : FolderFreeBytes(targetFolder);
    if (freeBytes >= 0 && needed > freeBytes) {
        // What to do is said once, by the refused write's words.
        prompt.message(u"Problem: File is larger than the space available on the target drive !\r\r"_s + u"The "_s
                       + words.word + u" file will not be copied !\r\r"_s
                       + errors::refusedWriteText(target, errors::Refusal::NoRoom));
        return false;
    }

    // An append keeps the old text, a blank line and then the new text; either way the target is
    // replaced only once the whole new file is written.
    QByteArray bytes = sourceBytes;
    if (append) {
        if (!existing.isEmpty() && !existing.endsWith('\n'))
            existing += "\r\n";
        bytes = existing + " \r\n" + sourceBytes;
    }
    QString error;
    if (!writeAll(target, bytes, &error))
        return failed(target, error);
    folder = targetFolder;
    prompt.message(words.word + (append ? u" File successfully appended to:"_s : u" File successfully copied to:"_s)
                   + u"\r\r"_s + target);
    return true;
}

namespace {

// The single-event results page in the flat HTML frame: its width is that of its widest line.
std::optional<FlatHtmlPage> resultsPage(db::Database& reports)
{
    const std::vector<db::Row> rows =
        reports.select(u"SELECT text_line, event_name FROM resultsplain ORDER BY event_change, heat_seq"_s);
    if (rows.empty())
        return std::nullopt;
    int width = 0;
    for (const db::Row& row : rows) {
        const QString text = row.text(u"text_line"_s);
        if (text.left(10) == QString(10, u'='))
            continue;
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        width = std::max(width, int(end));
    }

    const QString title = rows.front().text(u"event_name"_s).trimmed();
    FlatHtmlPage page(title);
    if (page.addHeadings(reports, QString(), {u"Last Completed Event"_s}, width))
        page.add(u" "_s);
    page.add(title);
    for (const db::Row& row : rows)
        page.add((row.text(u"text_line"_s) + QString(width, u' ')).left(width));
    return page;
}

} // namespace

QStringList ResultsHtmlLines(db::Database& reports)
{
    const std::optional<FlatHtmlPage> page = resultsPage(reports);
    return page ? page->lines() : QStringList();
}

bool WriteResultsHtml(db::Database& reports, const QString& stem, const SaveFileChooser& chooser, ui::Prompt& prompt)
{
    std::optional<FlatHtmlPage> page;
    try {
        page = resultsPage(reports);
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Writing the results' web page"_s, e));
        return false;
    }
    if (!page) {
        prompt.message(u"No data for HTML file."_s);
        return false;
    }
    QString folder;
    return page->save(folder, u"Results-"_s + plainStem(stem) + u".htm"_s, chooser, prompt);
}

} // namespace velmora::reports
