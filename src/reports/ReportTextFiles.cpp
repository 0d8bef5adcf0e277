#include "reports/ReportTextFiles.h"

#include "common/ListHelpers.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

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

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace

QString HtmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += u"&amp;"_s; break;
        case '<': out += u"&lt;"_s; break;
        case '>': out += u"&gt;"_s; break;
        case '"': out += u"&quot;"_s; break;
        default: {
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

bool SaveReportTextAs(QString& folder, const QString& fileName, const QString& source, const QString& fileType,
                      const QString& kind, const SaveFileChooser& chooser, ui::Prompt& prompt)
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

    QFile sourceFile(source);
    if (!sourceFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray sourceBytes = sourceFile.readAll();
    sourceFile.close();

    const QString targetFolder = QFileInfo(target).absolutePath();
    QByteArray existing;
    if (append) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly))
            return false;
        existing = old.readAll();
    }
    const qint64 needed = sourceBytes.size() + existing.size();
    QStorageInfo storage(targetFolder);
    const qint64 freeBytes = storage.isValid() ? storage.bytesAvailable() : -1;
    if (freeBytes >= 0 && needed > freeBytes) {
        prompt.message(u"Problem: File is larger than the space available on the target drive !\r\r"_s + u"The "_s
                       + words.word + u" file will not be copied !\r\r"_s + u"After making space, you can create the "_s
                       + words.word + u" File again."_s);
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
    if (!writeAll(target, bytes))
        return false;
    folder = targetFolder;
    prompt.message(words.word + (append ? u" File successfully appended to:"_s : u" File successfully copied to:"_s)
                   + u"\r\r"_s + target);
    return true;
}

QStringList ResultsHtmlLines(db::Database& reports)
{
    const std::vector<db::Row> rows =
        reports.select(u"SELECT text_line, event_name FROM resultsplain ORDER BY event_change, heat_seq"_s);
    if (rows.empty())
        return {};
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

    QStringList lines{u"<!DOCTYPE html>"_s, u"<html>"_s, u"<head>"_s,
                      u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"_s};
    QString title = rows.front().text(u"event_name"_s).trimmed();
    lines << u"<title>"_s + HtmlText(title) + u"</title>"_s << u"</head>"_s << u"<body>"_s << u"<pre>"_s;
    if (const std::optional<db::Row> parameters = reports.selectFirst(u"SELECT header_1, header_2, header_3 FROM parameters"_s)) {
        for (const QString& field : {u"header_1"_s, u"header_2"_s, u"header_3"_s}) {
            QString header = parameters->text(field).trimmed();
            if (!header.isEmpty())
                lines << HtmlText(common::CenterText(header, width));
        }
        QString last = u"Last Completed Event"_s;
        lines << HtmlText(common::CenterText(last, width)) << u" "_s;
    }
    lines << HtmlText(title);
    for (const db::Row& row : rows)
        lines << HtmlText((row.text(u"text_line"_s) + QString(width, u' ')).left(width));
    lines << u"</pre>"_s << u"</body>"_s << u"</html>"_s;
    return lines;
}

bool WriteResultsHtml(db::Database& reports, const QString& stem, const SaveFileChooser& chooser, ui::Prompt& prompt)
{
    QStringList lines;
    try {
        lines = ResultsHtmlLines(reports);
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + e.text());
        return false;
    }
    if (lines.isEmpty()) {
        prompt.message(u"No data for HTML file."_s);
        return false;
    }
    const QString work = QDir(files::programFolder()).filePath(u"temphtml.htm"_s);
    QString error;
    if (!files::writeLines(work, lines, &error)) {
        prompt.message(u"Error: "_s + error);
        return false;
    }
    QString folder = QDir(files::programFolder()).filePath(u"html"_s);
    QDir().mkpath(folder);
    return SaveReportTextAs(folder, u"Results-"_s + plainStem(stem) + u".htm"_s, work, u"H"_s, u"H"_s, chooser, prompt);
}

} // namespace velmora::reports
