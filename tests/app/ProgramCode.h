// The program's code as the tests read it: the tables that walk a class of commands (every one
// that closes and opens the meet, every one that locks a round, every move of the run screen)
// find its members in the code, so that a new one fails a check until it joins its table.
#pragma once

#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace velmora::test {

// The program's code, read for what it says of its commands.
class ProgramCode : public FolderTest {
protected:
    // Every source file under src/ (of the names `filters` allows) with its text, by its path under src/.
    static QHash<QString, QString> sources(const QStringList& filters = {u"*.cpp"_s})
    {
        const QDir src(QDir(fixturesDir()).filePath(u"../../src"_s));
        QHash<QString, QString> texts;
        QDirIterator it(src.path(), filters, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                texts.insert(src.relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
        return texts;
    }
    // The functions a source file defines, each with its body, by name: each definition begins at
    // the start of a line with its name, its body between a "{" and a "}" at the start of lines.
    static QHash<QString, QString> definitionsIn(const QString& text)
    {
        QHash<QString, QString> bodies;
        const QRegularExpression definition(uR"(^(?:[\w:<>&*]+[ \t]+)*([\w:~]+)\([^;{]*\)[^;{]*\n\{)"_s,
                                            QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& d : definition.globalMatch(text)) {
            const qsizetype end = text.indexOf(u"\n}"_s, d.capturedEnd());
            bodies[d.captured(1).section(u"::"_s, -1)] += text.mid(d.capturedEnd(), end < 0 ? -1 : end - d.capturedEnd());
        }
        return bodies;
    }
    // The functions of the program whose code calls `called` (a pattern).
    static QSet<QString> functionsCalling(const QRegularExpression& called)
    {
        QSet<QString> callers;
        for (const QString& text : sources()) {
            const QHash<QString, QString> bodies = definitionsIn(text);
            for (auto body = bodies.cbegin(); body != bodies.cend(); ++body)
                if (called.match(body.value()).hasMatch())
                    callers.insert(body.key());
        }
        return callers;
    }
    // What the code has of a kind (its functions, its grids' files) is what a table lists (`what`
    // names the kind).
    static void expectListed(const QSet<QString>& found, const QSet<QString>& listed, const std::string& what)
    {
        EXPECT_FALSE(found.isEmpty());
        QStringList missing = QStringList(found.cbegin(), found.cend());
        missing.removeIf([&listed](const QString& f) { return listed.contains(f); });
        QStringList stale = QStringList(listed.cbegin(), listed.cend());
        stale.removeIf([&found](const QString& f) { return found.contains(f); });
        missing.sort();
        stale.sort();
        EXPECT_TRUE(missing.isEmpty()) << what << " the table lacks: " << missing.join(u", "_s).toStdString();
        EXPECT_TRUE(stale.isEmpty()) << "rows of the table that are no longer " << what << ": "
                                     << stale.join(u", "_s).toStdString();
    }
};

} // namespace velmora::test
