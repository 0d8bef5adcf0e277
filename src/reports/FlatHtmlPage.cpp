/*
 * Gathers report lines that are already laid out in fixed columns and turns them into one web
 * page. Lines stand on the page in the order they were added, so headings have to be added before
 * the text below them. Body lines are escaped on the way in, while the title is kept plain and
 * escaped when the page is put together. Saving writes a work file first and then offers that file
 * for saving.
 */
#include "reports/FlatHtmlPage.h"

#include "common/ListHelpers.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>

namespace velmora::reports {

using namespace Qt::StringLiterals;

QString FlatHtmlStamp(FlatHtmlTimeStamp choice, const QDateTime& now, const QLocale& locale)
{
    QString stamp = u"Korvex's Velmora"_s;
    if (choice == FlatHtmlTimeStamp::None)
        return stamp;
    stamp += u' ' + locale.toString(now.date(), QLocale::ShortFormat);
    if (choice == FlatHtmlTimeStamp::DateTime)
        stamp += u' ' + now.time().toString(u"hh:mm AP"_s);
    return stamp;
}

FlatHtmlPage::FlatHtmlPage(const QString& title) : m_title(title.trimmed()) {}

void FlatHtmlPage::add(const QString& plainLine)
{
    m_body << HtmlText(plainLine);
}

void FlatHtmlPage::addCentred(const QString& text, int width)
{
    QString trimmed = text.trimmed();
    add(common::CenterText(trimmed, width));
}

bool FlatHtmlPage::addHeadings(db::Database& reports, const QString& stamp, const QStringList& titles, int width)
{
    const std::optional<db::Row> parameters =
        reports.selectFirst(u"SELECT header_1, header_2, header_3 FROM parameters"_s);
    // Without the parameters row nothing is added, neither the stamp nor the titles.
    if (!parameters)
        return false;
    if (!stamp.isEmpty())
        add(stamp.size() >= width ? stamp.left(width) : stamp.rightJustified(width));
    for (const QString& field : {u"header_1"_s, u"header_2"_s, u"header_3"_s}) {
        const QString header = parameters->text(field).trimmed();
        if (!header.isEmpty())
            addCentred(header, width);
    }
    for (const QString& title : titles)
        addCentred(title, width);
    return true;
}

QStringList FlatHtmlPage::lines() const
{
    QStringList page{u"<!DOCTYPE html>"_s, u"<html>"_s, u"<head>"_s,
                     u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"_s,
                     u"<title>"_s + HtmlText(m_title) + u"</title>"_s, u"</head>"_s, u"<body>"_s, u"<pre>"_s};
    // The body goes in as it is, since a second escaping would make the browser show the entities
    // themselves.
    page << m_body;
    page << u"</pre>"_s << u"</body>"_s << u"</html>"_s;
    return page;
}

bool FlatHtmlPage::save(QString& folder, const QString& fileName, const SaveFileChooser& chooser,
                        ui::Prompt& prompt) const
{
    const QString work = QDir(files::programFolder()).filePath(u"temphtml.htm"_s);
    QString error;
    if (!files::writeLines(work, lines(), &error)) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Writing the web page"_s, error));
        return false;
    }
    // A folder that cannot be made is no reason to stop: the save dialog lets the operator
    // choose another.
    const QString htmlFolder = QDir(files::programFolder()).filePath(u"html"_s);
    QDir().mkpath(htmlFolder);
    // The caller's folder is changed before the dialog opens, so a blank one holds the html folder
    // even when nothing gets saved.
    if (folder.trimmed().isEmpty())
        folder = htmlFolder;
    else
        QDir().mkpath(folder);
    return SaveReportTextAs(folder, fileName, work, u"H"_s, u"H"_s, chooser, prompt);
}

} // namespace velmora::reports
