/*
 * Extracts titles, marked-up mentions and page links from help files with regular expressions
 * rather than an HTML parser. Each page is read whole; titles and the text of spans and keys are
 * reduced to plain text, while picture sources and link targets stay as written. Key names have
 * their own normaliser, so that they can be compared as strings.
 */
#include "HelpPages.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace velmora::test {
namespace {

// A file that cannot be opened gives a null string, so callers find nothing in it and report no
// error.
QString readPage(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The plain text of an HTML fragment: entities read, tags and extra white space dropped.
QString plain(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

} // namespace

QString helpPageTitle(const QString& file)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return plain(title.match(readPage(file)).captured(1));
}

QList<HelpMention> helpMentions(const QString& helpFolder, const QStringList& pages)
{
    static const QRegularExpression span(QStringLiteral("<span class=\"(menu|window)\">(.*?)</span>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kbd(QStringLiteral("<kbd>(.*?)</kbd>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    QList<HelpMention> found;
    for (const QString& page : pages) {
        static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
        // Comments go first, so markup inside them yields no mention.
        const QString html = readPage(QDir(helpFolder).filePath(page)).remove(comment);
        for (auto m = span.globalMatch(html); m.hasNext();) {
            const auto match = m.next();
            found.append({page, match.captured(1), plain(match.captured(2))});
        }
        for (auto m = kbd.globalMatch(html); m.hasNext();)
            found.append({page, QStringLiteral("key"), plain(m.next().captured(1))});
        for (auto m = img.globalMatch(html); m.hasNext();)
            found.append({page, QStringLiteral("picture"), m.next().captured(1)});
    }
    return found;
}

QStringList reachableHelpPages(const QString& helpFolder, const QString& contents)
{
    // Excluding # and : skips addresses with a scheme and links within the page; "a.html#top"
    // yields a.html.
    static const QRegularExpression link(QStringLiteral("<a [^>]*href=\"([^\"#:]+\\.html)(#[^\"]*)?\""));
    QStringList reached{contents};
    // The list is also the work queue: pages appended below are visited in turn, and the contains
    // test ends link cycles.
    for (qsizetype i = 0; i < reached.size(); ++i) {
        const QString html = readPage(QDir(helpFolder).filePath(reached.at(i)));
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (!reached.contains(target))
                reached << target;
        }
    }
    return reached;
}

QString normalKey(const QString& key)
{
    QString text = key.trimmed();
    // Only a separator right after a modifier becomes a plus, so "Ctrl-F5" turns into "Ctrl+F5"
    // while "Ctrl+-" keeps its minus.
    text.replace(QRegularExpression(QStringLiteral("(?i)\\b(ctrl|shift|alt)\\s*[-+]\\s*")), QStringLiteral("\\1+"));
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Empty text counts 0 and "Ctrl+K, Ctrl+C" counts 2; both give a null string.
    if (sequence.count() != 1)
        return QString();
    return sequence.toString(QKeySequence::PortableText);
}

} // namespace velmora::test
