/*
 * Checks the label texts shipped for two languages, a keyword and a phrase family each, by loading
 * them into a fresh database table. Both tests run once per entry of presets: presetTable()
 * creates an empty table with the family's fields, the entry's fill function reads its text file
 * and adds one row, and the test reads that row back. The failing test first writes a spoiled copy
 * into the program folder, which is read before the shipped file, and expects one message and no
 * row.
 */
#include "reports/LanguageLabels.h"
#include "support/TestFolders.h"

#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

using Fill = bool (*)(db::Database&, const QString&, ui::Prompt&);

struct Preset {
    const char* table;
    const char* file; // under resources/language
    Fill fill;
    reports::LabelFamily family;
    // A word the officials of that language know.
    const char* key;
    // Held as UTF-8, since a text may have letters beyond ASCII such as é; it is therefore
    // compared through fromUtf8, while the other strings here go through fromLatin1.
    const char* text;
};

const Preset presets[] = {
    {"spanish", "spanish-keywords.txt", reports::FillSpanishLabels, reports::LabelFamily::Keyword, "l_Heat", "Serie"},
    {"french", "french-keywords.txt", reports::FillFrenchLabels, reports::LabelFamily::Keyword, "l_Lane", "Coul."},
    {"spanishphrase", "spanish-phrases.txt", reports::FillSpanishTitleLabels, reports::LabelFamily::Phrase,
     "l_HeatSheet", "Hoja de series"},
    {"frenchphrase", "french-phrases.txt", reports::FillFrenchTitleLabels, reports::LabelFamily::Phrase,
     "l_TeamRankings", "Classement par équipes"},
};

// GoogleTest finds this by argument-dependent lookup and shows the table name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const Preset& preset, std::ostream* os) { *os << preset.table; }

const QList<reports::LabelDef>& labelsOf(reports::LabelFamily family)
{
    return family == reports::LabelFamily::Keyword ? reports::keywordLabels() : reports::phraseLabels();
}

class LanguagePresetsTest : public test::FolderTest, public testing::WithParamInterface<Preset> {
protected:
    // The preset table as the translation screen builds it: the family's fields, no row yet.
    db::Database presetTable()
    {
        db::Database database = db::Database::create(QDir(programDir()).filePath(u"tftranslation.mdb"_s));
        db::TableDef table;
        table.name = QString::fromLatin1(GetParam().table);
        const bool made = GetParam().family == reports::LabelFamily::Keyword ? reports::AddLabelFields(table, prompt())
                                                                             : reports::AddTitleLabelFields(table, prompt());
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that has to return one.
        EXPECT_TRUE(made);
        database.createTable(table);
        return database;
    }

    QString table() const { return QString::fromLatin1(GetParam().table); }

    // The shipped file's lines.
    static QStringList shippedLines()
    {
        QFile file(QDir(files::resourcesFolder()).filePath(u"language/"_s + QString::fromLatin1(GetParam().file)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // A file of the program folder, which is read before the shipped one.
    void replaceFile(const QStringList& lines)
    {
        // QFile::open creates the file but not the folder it lies in.
        QDir(programDir()).mkpath(u"language"_s);
        QFile file(QDir(programDir()).filePath(u"language/"_s + QString::fromLatin1(GetParam().file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(u'\n').toUtf8());
    }
};

TEST_P(LanguagePresetsTest, EveryLabelHasATextThatFitsItsFieldAndWindows1252Holds)
{
    db::Database database = presetTable();
    ASSERT_TRUE(GetParam().fill(database, table(), prompt())) << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty());
    const std::vector<db::Row> rows = database.select(u"SELECT * FROM "_s + table());
    ASSERT_EQ(rows.size(), 1u);
    const db::Row& row = rows.front();

    const QList<reports::LabelDef>& labels = labelsOf(GetParam().family);
    // The limit further down is integer arithmetic: with 50 labels it is 50 * 4 / 5 = 40, so at
    // least 41 would have to differ from the English.
    int translated = 0;
    for (const reports::LabelDef& label : labels) {
        const QString text = row.text(label.key);
        EXPECT_FALSE(text.trimmed().isEmpty()) << label.key.toStdString();
        EXPECT_LE(text.size(), label.size) << label.key.toStdString();
        bool encodable = false;
        files::toWindows1252(text, &encodable);
        EXPECT_TRUE(encodable) << label.key.toStdString();
        translated += text != label.english ? 1 : 0;
    }
    // Not English under another name; a few words (Total, Fax, LC) are the same in both.
    EXPECT_GT(translated, labels.size() * 4 / 5);
    EXPECT_EQ(row.text(QString::fromLatin1(GetParam().key)), QString::fromUtf8(GetParam().text));

    // The file names each label of its family once and nothing else.
    QSet<QString> keys;
    for (const QString& line : shippedLines()) {
        if (line.startsWith(u'#'))
            continue;
        // Takes what stands before the first '='; a line without one comes back whole as the key.
        const QString key = line.section(u'=', 0, 0);
        EXPECT_TRUE(reports::labelFamily(key) == GetParam().family) << key.toStdString();
        // Keys are held in lower case, so two lines that differ just in capitals count as a
        // repeat.
        EXPECT_FALSE(keys.contains(key.toLower())) << key.toStdString();
        keys.insert(key.toLower());
    }
    // No key repeats and each belongs to the family, so equal counts mean that no label is left
    // out.
    EXPECT_EQ(keys.size(), labels.size());
}

TEST_P(LanguagePresetsTest, AFileThatLacksALabelOrOverfillsAFieldAddsNoRow)
{
    const reports::LabelDef& last = labelsOf(GetParam().family).last();
    // The '=' ends the match at this key; a longer key that begins with the same letters stays in
    // the file.
    const QString lastLine = last.key + u'=';
    struct Case {
        const char* what;
        std::function<void(QStringList&)> spoil;
        QString named; // what the message names
    };
    // The long text is one character over the field's size and comes as a second line for the same
    // key. The line without a key goes in at index 2, and the message has to quote it.
    const Case cases[] = {
        {"a label missing", [&](QStringList& lines) { lines.removeIf([&](const QString& l) { return l.startsWith(lastLine); }); },
         last.key},
        {"a text too long",
         [&](QStringList& lines) { lines.append(lastLine + QString(last.size + 1, u'x')); }, last.key},
        {"a line without a key", [](QStringList& lines) { lines.insert(2, u"Heat"_s); }, u"Heat"_s},
    };
    // One table serves all the cases, so a row added by a wrongly accepted file would show up in
    // the later cases too.
    db::Database database = presetTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again from the shipped file, so that the damage of one case does not carry over
        // into the next.
        QStringList lines = shippedLines();
        c.spoil(lines);
        replaceFile(lines);
        prompt().clear();
        EXPECT_FALSE(GetParam().fill(database, table(), prompt()));
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().lastText().startsWith(u"Problem: "_s)) << prompt().lastText().toStdString();
        EXPECT_TRUE(prompt().lastText().contains(c.named)) << prompt().lastText().toStdString();
        EXPECT_TRUE(database.select(u"SELECT * FROM "_s + table()).empty());
    }
}

// The table names become the ends of the test names, so they have to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LanguagePresetsTest, testing::ValuesIn(presets),
                         [](const testing::TestParamInfo<Preset>& info) { return std::string(info.param.table); });

} // namespace
