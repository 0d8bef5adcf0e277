// The text order in the file: under a name of its own, with the version that built the indexes,
// and files made while it was registered as NOCASE brought to it.
#include "DbFixture.h"

#include "platform/db/TextOrder.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <sqlite3.h>

namespace velmora::db::test {
namespace {

// Names that differ only in case (Émile and émile, Müller and MÜLLER) stand among names that
// differ by an accent or in spelling. The first kind compare equal, so their place in a sorted
// list depends on the order in which they are stored, which is the order here.
const QStringList accentedNames = {
    QStringLiteral("Émile"),  QStringLiteral("Zola"),  QStringLiteral("émile"),    QStringLiteral("Ørsted"),
    QStringLiteral("Orr"),    QStringLiteral("Ängström"), QStringLiteral("Anders"), QStringLiteral("Ñúñez"),
    QStringLiteral("Nunez"),  QStringLiteral("Müller"), QStringLiteral("MÜLLER"),   QStringLiteral("Mueller"),
};

// Checks a file from two sides: through the layer, which brings its own text order, and through
// plain SQLite connections or the command-line tool, which do not have it. The helpers take a path
// or an open Database and keep no state between calls.
class DbTextOrderTest : public DbTest {
protected:
    // Runs on the layer's own connection, because checking an index needs the collation it was
    // built with. The result is "ok" or one line for each problem found; a statement that cannot
    // be prepared gives an empty text, which fails a comparison with "ok" as well.
    static QString integrity(Database& db)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(static_cast<sqlite3*>(db.nativeHandle()), "PRAGMA integrity_check", -1, &st, nullptr);
        QStringList lines;
        while (sqlite3_step(st) == SQLITE_ROW)
            lines.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        return lines.join(u'\n');
    }

    // What the sqlite3 command-line tool says of the file, or nothing when it is not installed.
    static std::optional<QString> sqliteToolCheck(const QString& path)
    {
        // A machine without the tool gives no value, and the caller then skips its check instead
        // of failing.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (tool.isEmpty())
            return std::nullopt;
        QProcess p;
        p.start(tool, {path, QStringLiteral("PRAGMA integrity_check;")});
        p.waitForFinished(30000);
        // Standard error is added because the tool may report a failure there and leave standard
        // output empty.
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // The tool must stop at the unknown collation. "missing from index" would mean that it had
    // read the index by some other order and taken a good file for a damaged one.
    static void expectToolRefusesLoudly(const QString& path)
    {
        const auto said = sqliteToolCheck(path);
        if (!said)
            return;
        EXPECT_TRUE(said->contains(QLatin1String("no such collation sequence"))) << said->toStdString();
        EXPECT_FALSE(said->contains(QLatin1String("missing from index"))) << said->toStdString();
    }

    // Reads through the Name index without sorting, so a wrongly built index shows up as a wrong
    // list.
    static QStringList namesInIndexOrder(Database& db)
    {
        QStringList names;
        Query q = db.tableInIndexOrder(QStringLiteral("Athlete"), QStringLiteral("Name"));
        while (q.next())
            names.append(q.row().text(QStringLiteral("Last_name")));
        return names;
    }

    // The expected index order. The sort must be stable: names that differ only in case compare
    // equal and have to stay in the order given, as rows with equal keys stay in the order of
    // their row numbers in the index.
    static QStringList sorted(QStringList names)
    {
        std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
        return names;
    }

    static QString meta(const QString& path, const char* key)
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT value FROM __vl_meta WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        // The text belongs to the statement and is copied into the QString before the statement is
        // finalized.
        QString value = sqlite3_step(st) == SQLITE_ROW
                            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                            : QStringLiteral("<none>");
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return value;
    }

    // A copy of a meet file made while the layer registered its text order as NOCASE: an
    // athlete table holding accented names, with counter triggers and the older value rules.
    QString olderFile()
    {
        const QString path = dbPath(QStringLiteral("older.mdb"));
        QFile::copy(fixturesDir() + QStringLiteral("/db/nocase-override.mdb"), path);
        // QFile::copy() carries the permissions over, and a fixture may be read-only; the tests
        // need to write to the copy.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

// The order of the stored bytes is the order of their text, for every text and every pair of
// them: well-formed or not, ASCII or accented, in Latin letters or beyond.
TEST(DbTextOrderBytes, StoredBytesCompareAsTheirTextDoes)
{
    // Kept as UTF-8 bytes, the form in which the collation meets them, so that malformed sequences
    // can be listed next to proper text.
    QList<QByteArray> texts;
    for (const QString& name : accentedNames)
        texts.append(name.toUtf8());
    for (const char16_t* s : {u"", u"a", u"A", u"ab", u"Ab", u"Ébert", u"ebert", u"EBERTS", u"straße", u"STRASSE",
                              u"Œuvre", u"œuvre", u"Ωmega", u"ωmega", u"Жук", u"жук", u"Ǖber", u"über", u"Łódź",
                              u"Lodz", u"Ĳssel", u"ijssel", u"e\u0301mile", u"émile", u"\U0001F600a", u"\U0001F600b",
                              u"a\U0001F600", u"a\uFFFD", u"\u00FFz", u"\u0100", u"\u024F", u"\u0250", u"A\u0000B",
                              // neighbours in an index: the same accented start, then a difference
                              u"Müller12", u"Müller13", u"MÜLLER12", u"Müllerb", u"Müller", u"Ødegaard1", u"ødegaard2",
                              u"Nuñez", u"NUÑEZa", u"Ünter\U0001F600x", u"ünter\U0001F600X", u"\uFEFFabc", u"é\uFEFFx"})
        texts.append(QString::fromUtf16(s).toUtf8());
    // The length is given because the constructor would otherwise stop at the zero byte and store
    // only "A".
    texts.append(QByteArray("A\0b", 3));
    // Not well formed: stray, missing and overlong continuations, surrogates, past U+10FFFF, a BOM.
    for (const char* s : {"\x80", "a\xC3", "a\xC3z", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xF5\x80\x80\x80", "\xFF", "\xE2\x82", "\xEF\xBB\xBF" "abc", "\xEF\xBB\xBF", "\xC3\xA9\xFF",
                          "M\xC3\xBCller\xFF", "M\xC3\xBCller\xC3", "M\xC3\xBC\xBCller", "\xC3\xA9\xC3"})
        texts.append(QByteArray(s));
    // And texts made at random of all of them.
    QRandomGenerator random(55);
    // A copy of the fixed texts, taken before the loop starts adding to the list, so that the
    // random texts are built from these and not from one another.
    const QList<QByteArray> pieces = texts;
    for (int i = 0; i < 400; ++i) {
        QByteArray t;
        // bounded(4) gives 0 to 3 and the loop runs down to 0, so one to four pieces are joined.
        // Each is cut to its first one to four bytes, which can split a character: "é" cut to one
        // byte leaves a lone 0xC3. The fixed seed above makes a failure repeatable.
        for (int k = int(random.bounded(4)); k >= 0; --k)
            t += pieces.at(int(random.bounded(int(pieces.size())))).left(int(random.bounded(4)) + 1);
        texts.append(t);
    }
    // The two comparisons need to agree on less, equal or greater, not on the size of the number
    // they return.
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    // Goes through the full square, so a pair is compared in both directions and each text with
    // itself. A comparison that gives the same answer both ways round is caught here.
    for (const QByteArray& a : texts) {
        for (const QByteArray& b : texts) {
            // Decoding by Qt sets the rule: malformed bytes become replacement characters and a
            // leading byte order mark is dropped. The byte comparison must reach the same result
            // from the raw bytes.
            const int expected = sign(compareText(QString::fromUtf8(a), QString::fromUtf8(b)));
            // Lengths are passed because a text may hold a zero byte. The bytes are shown in hex
            // on a failure, since many of these texts cannot be printed.
            ASSERT_EQ(sign(detail::compareTextUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()))), expected)
                << a.toHex().toStdString() << " vs " << b.toHex().toStdString();
        }
    }
}

TEST_F(DbTextOrderTest, AccentedNamesPassTheLayersCheckAndOtherToolsRefuseLoudly)
{
    {
        Database db = Database::create(dbPath());
        db.createTable(athleteTable());
        Transaction t(db);
        // With the same first name throughout, the Name index is ordered by the last name, and
        // equal last names stay in the order stored.
        for (const QString& name : accentedNames)
            addAthlete(db, name, QStringLiteral("Åsa"));
        t.commit();
        EXPECT_EQ(integrity(db), QStringLiteral("ok"));
        EXPECT_EQ(namesInIndexOrder(db), sorted(accentedNames));
    }
    // The block above has closed the database, so the tool looks at a finished file that nothing
    // else holds open.
    expectToolRefusesLoudly(dbPath());
    Database again = Database::open(dbPath(), OpenMode::Shared);
    // The version written when the file was created is the one in use now, so there is nothing to
    // rebuild.
    EXPECT_FALSE(again.textOrderOutdated());
    // The accent counts in a search: EMILE finds nobody, while ÉMILE below finds both Émile and
    // émile.
    EXPECT_EQ(again.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("EMILE")}).size(), 0u);
    EXPECT_EQ(again.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("ÉMILE")}).size(), 2u);
}

TEST_F(DbTextOrderTest, OlderFilesStillOpenSharedAndAreBroughtToTheOwnNameOnAnExclusiveOpen)
{
    const QString path = olderFile();
    // Taken before the layer first opens the file, to compare with after the shared open.
    const QByteArray before = bytes(path);
    // The sixteen names in the older file, in the order needed for the stable sort: the twelve of
    // accentedNames and four more. Their count also explains the number 17 expected for the next
    // athlete.
    const QStringList stored = sorted({QStringLiteral("Émile"), QStringLiteral("Zola"), QStringLiteral("émile"),
                                       QStringLiteral("Ørsted"), QStringLiteral("Orr"), QStringLiteral("Ängström"),
                                       QStringLiteral("Anders"), QStringLiteral("Ñúñez"), QStringLiteral("Nunez"),
                                       QStringLiteral("Müller"), QStringLiteral("MÜLLER"), QStringLiteral("Mueller"),
                                       QStringLiteral("Çelik"), QStringLiteral("Celik"), QStringLiteral("Łukasz"),
                                       QStringLiteral("Lucas")});
    {
        // Shared: read as it was made, and left as it is.
        Database shared = Database::open(path, OpenMode::Shared);
        EXPECT_EQ(integrity(shared), QStringLiteral("ok"));
        EXPECT_EQ(namesInIndexOrder(shared), stored);
        EXPECT_EQ(shared.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("MÜLLER")}).size(), 2u);
    }
    // Not a byte has changed: a shared open may read the older order but must not convert a file
    // that others could have open.
    EXPECT_EQ(bytes(path), before);

    {
        // Opening the file alone is what converts it. The same index order and searches are
        // checked again, now under the layer's own name.
        Database db = Database::open(path, OpenMode::Exclusive);
        EXPECT_FALSE(db.textOrderOutdated());
        EXPECT_EQ(integrity(db), QStringLiteral("ok"));
        EXPECT_EQ(namesInIndexOrder(db), stored);
        EXPECT_EQ(db.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("émile")}).size(), 2u);
        // The table keeps its nine fields through the conversion.
        EXPECT_EQ(db.table(QStringLiteral("Athlete")).fields.size(), 9);
        // The counter carries on; the rules still refuse what they refused.
        NewRow row = db.addNew(QStringLiteral("Athlete"));
        row.set(QStringLiteral("Last_name"), QStringLiteral("Øst"));
        row.update();
        // Sixteen athletes are stored, so the counter goes on at 17 and does not start again.
        EXPECT_EQ(row.counter(), 17);
        // Numbered 18 although no triggers are left to do it, as the query on sqlite_master below
        // shows. It is then looked up as ærø, which finds the stored Ærø.
        db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES (?)"), {QStringLiteral("Ærø")});
        EXPECT_EQ(db.selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete WHERE Last_name = ?"), {QStringLiteral("ærø")})
                      ->toLong(QStringLiteral("Ath_no")),
                  18);
        // The conversion must not loosen the rules for values: a text of 21 characters, an age of
        // 40000 and a yes/no value of 2 are still refused, each with its own error.
        EXPECT_DB_ERROR(db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES (?)"), {QString(21, u'x')}),
                        err::FieldTooSmall);
        EXPECT_DB_ERROR(db.execute(QStringLiteral("UPDATE Athlete SET Ath_age = 40000")), err::NumericOverflow);
        EXPECT_DB_ERROR(db.execute(QStringLiteral("UPDATE Athlete SET Eligible = 2")), err::DataTypeMismatch);
        // Counts what the conversion should have removed: any trigger, and an Athlete table still
        // declared with plain NOCASE. The second LIKE is needed because '%NOCASE%' also matches
        // the new name VELMORA_NOCASE.
        const auto leftovers = db.selectFirst(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = 'trigger' "
                                                             "OR (name = 'Athlete' AND sql LIKE '%NOCASE%' "
                                                             "AND sql NOT LIKE '%VELMORA_NOCASE%')"));
        EXPECT_EQ(leftovers->toInt(QStringLiteral("n")), 0);
    }
    EXPECT_EQ(meta(path, "textorder"), detail::textOrderVersion());
    // Under the new name the older file too is now refused by the tool instead of being misread.
    expectToolRefusesLoudly(path);
    Database shared = Database::open(path, OpenMode::Shared);
    EXPECT_EQ(integrity(shared), QStringLiteral("ok"));
}

// Copying, compacting and repairing rewrite a file without the conversion of an exclusive open
// having come first, so they must cope with indexes under the older name.
TEST_F(DbTextOrderTest, OlderFilesAreCopiedRepairedAndCompactedInTheirOwnOrder)
{
    const QString path = olderFile();
    const QString copy = dbPath(QStringLiteral("copy.mdb"));
    Database::snapshot(path, copy);
    Database::compact(copy);
    // A damaged name index: the repair builds the file anew from what it can read.
    const QString damaged = dbPath(QStringLiteral("damaged.mdb"));
    // A plain copy of the bytes, made before the original is repaired, so that the damage is done
    // to an untouched older file.
    QFile::copy(path, damaged);
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(damaged).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // Only the page number and page size are read, from the schema; the index itself is not
        // touched, so this connection needs no collation.
        sqlite3_prepare_v2(raw, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                "WHERE name = 'Athlete.Name'", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // Pages are numbered from 1, so root page 5 with pages of 4096 bytes would start at 4 *
        // 4096 = 16384. The 8 bytes added step over the header of a leaf page, giving 16392, so
        // the damage falls on what follows it.
        const qint64 offset = (sqlite3_column_int64(st, 0) - 1) * sqlite3_column_int64(st, 1) + 8;
        sqlite3_finalize(st);
        // Closed before the bytes are changed, so that SQLite holds no lock or cached page of the
        // file meanwhile.
        sqlite3_close(raw);
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        // The file closes at the end of this block, which puts the bytes in place before the
        // repair reads them.
        f.write(QByteArray(64, '\x5a'));
    }
    // The sound file is repaired as well: a repair with nothing to mend must leave it readable
    // too.
    Database::repair(path);
    Database::repair(damaged);
    for (const QString& file : {path, copy, damaged}) {
        SCOPED_TRACE(file.toStdString());
        // Opened shared, because an exclusive open could rebuild the indexes and hide a bad result
        // of the copy or the repair.
        Database db = Database::open(file, OpenMode::Shared);
        EXPECT_EQ(integrity(db), QStringLiteral("ok"));
        EXPECT_EQ(db.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("ørsted")}).size(), 1u);
    }
}

// Another SQLite program writing into the name index with an order of its own, under the
// layer's name: what a new Qt version with other case folding would do to the stored order.
int reversed(void*, int na, const void* a, int nb, const void* b)
{
    // Turning the sign round gives an order that is consistent in itself but the opposite of the
    // layer's. Names that compare equal stay equal.
    return -detail::compareTextUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

TEST_F(DbTextOrderTest, IndexesBuiltByAnotherVersionAreRebuiltWhenExclusiveAndReportedWhenShared)
{
    {
        Database db = Database::create(dbPath());
        db.createTable(athleteTable());
        for (const QString& name : accentedNames)
            addAthlete(db, name, QStringLiteral("Åsa"));
    }
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(dbPath()).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // Registered under the layer's name and before the REINDEX, which needs a collation of
        // that name and would fail without one.
        sqlite3_create_collation(raw, detail::TextOrderName, SQLITE_UTF8, nullptr, reversed);
        // REINDEX rebuilds the indexes in the reversed order, and the changed version text is what
        // tells the layer that they were built by another version. Without the second step the
        // wrong order would go unannounced.
        ASSERT_EQ(sqlite3_exec(raw, "REINDEX; UPDATE __vl_meta SET value = '0; Qt 5.0.0' WHERE key = 'textorder'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    {
        Database shared = Database::open(dbPath(), OpenMode::Shared);
        // The shared connection reports the old order but leaves it in place, so the integrity
        // check below still finds the index out of order.
        EXPECT_TRUE(shared.textOrderOutdated());
        EXPECT_NE(integrity(shared), QStringLiteral("ok"));
    }
    // The version must stay as it was. Had the shared open written the new one, a later exclusive
    // open would see no reason to rebuild.
    EXPECT_EQ(meta(dbPath(), "textorder"), QStringLiteral("0; Qt 5.0.0"));

    // Alone with the file, the layer rebuilds the indexes, after which the check, the order and
    // the searches are right again.
    Database db = Database::open(dbPath(), OpenMode::Exclusive);
    EXPECT_FALSE(db.textOrderOutdated());
    EXPECT_EQ(integrity(db), QStringLiteral("ok"));
    EXPECT_EQ(namesInIndexOrder(db), sorted(accentedNames));
    // A search halves its way through the index and can miss a row in one sorted otherwise, so
    // every name is looked up.
    for (const QString& name : accentedNames)
        EXPECT_FALSE(db.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {name}).empty()) << name.toStdString();
    // Closed first, since meta() reads the file over a connection of its own.
    db.close();
    EXPECT_EQ(meta(dbPath(), "textorder"), detail::textOrderVersion());
}

} // namespace
} // namespace velmora::db::test
