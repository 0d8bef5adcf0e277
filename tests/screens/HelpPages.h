#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::test {

// What a help page names of the program, marked up as the pages mark it:
// <span class="menu">File &gt; Open / New</span>, <kbd>Ctrl+L</kbd>, <span class="window">Title</span>
// and pictures <img src="pictures/NAME.png">.
struct HelpMention {
    QString page;
    QString kind; // menu, key, window, picture
    QString text;
};

QList<HelpMention> helpMentions(const QString& helpFolder, const QStringList& pages);

// The pages reached by following links from the contents page, the contents first.
QStringList reachableHelpPages(const QString& helpFolder, const QString& contents);

// The text of a page's <title>.
QString helpPageTitle(const QString& file);

// A key as the pages and the program write it, in one spelling: "Ctrl-F5", "ctrl+f5" and
// "Ctrl+F5" are all "Ctrl+F5".
QString normalKey(const QString& key);

} // namespace velmora::test
