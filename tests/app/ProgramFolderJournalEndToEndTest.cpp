// The databases of the program folder (the look-up, report, translation and web databases) found
// with a journal beside them as the program starts: their own, after the program was killed in the
// middle of a write to them, is rolled back in silence and each opens whole with the rows it had;
// another file's is kept aside, the file opens as it was found, and the start says which file holds
// what. A meet so damaged that it does not begin as a database is repaired with its journal kept
// beside the damaged copy, and the repair says so; File, Backup and File, Save As of an open meet
// with a journal put beside it keep it aside, say so, and copy every save.
#include "EndToEndSupport.h"

#include "support/LeftJournals.h"
#include "support/NewMeet.h"

#include <QElapsedTimer>

namespace velmora::test {
namespace {

// What a message that names a file kept as `kept`, damaged, says of the journal kept with it.
QString keptWithTheDamagedFileText(const QString& kept)
{
    return u"The file is too damaged to tell whether what lay beside it is its own, so nothing of it was undone: it "
           u"is kept with the damaged file, as '"_s
           + kept + u"-journal' (the journal of a save that was cut short)."_s;
}

QStringList said(const QString& variable)
{
    const QString text = env(variable.toLatin1().constData());
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

const WalkRegistration programFolderJournalWalks{
    // The start opens the last meet and says E2E_SAID (texts one a line), nothing else.
    {u"programfolderstart"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(prompt.texts() == said(u"E2E_SAID"_s),
               u"the start said: "_s + prompt.texts().join(u'|') + u"\ninstead of: "_s + env("E2E_SAID"));
     }},
    // The meet open at the start, E2E_JOURNAL_FILE put beside it meanwhile (a folder copied back):
    // File, Backup says what it kept aside (E2E_SAID), then that it is done, and the meet is open
    // again; a second backup says only that it is done.
    {u"backupjournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(writeBytes(meetFile() + u"-journal"_s, fileBytes(env("E2E_JOURNAL_FILE"))), u"the journal put back"_s);
         const QString zip = backUpMeet(window, prompt);
         check(prompt.texts() == QStringList{env("E2E_SAID"), u"Backup completed to "_s + zip},
               u"the backup says what it kept aside: "_s + prompt.texts().join(u'|'));
         check(window.windowTitle().contains(meetFile()), u"the meet is open again: "_s + window.windowTitle());
         prompt.clear();
         backUpMeet(window, prompt);
         check(prompt.texts().size() == 1, u"the second backup said only that it was done: "_s + prompt.texts().join(u'|'));
     }},
    // The same with File, Save As to E2E_COPY: it says what it kept aside (E2E_SAID), and the copy
    // is open.
    {u"saveasjournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(writeBytes(meetFile() + u"-journal"_s, fileBytes(env("E2E_JOURNAL_FILE"))), u"the journal put back"_s);
         chooseFile(env("E2E_COPY"));
         logIn();
         menu(window, u"mnuSaveAs"_s);
         check(prompt.texts() == QStringList{env("E2E_SAID")}, u"the copy says what it kept aside: "_s + prompt.texts().join(u'|'));
         check(window.windowTitle().contains(env("E2E_COPY")), u"the copy is open: "_s + window.windowTitle());
     }},
    // The start names the meet damaged; File, Repair Database of it, not open, says what it kept
    // (E2E_SAID ends its salvage message) and that it is done.
    {u"salvagejournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expected().clear();
         check(!window.windowTitle().contains(meetFile()), u"a damaged meet is not open: "_s + window.windowTitle());
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"Problem opening database: Error #: 3343: "_s),
               u"the start names the damage: "_s + prompt.texts().join(u'|'));
         prompt.clear();
         prompt.queueAnswer(ui::Answer::Yes); // "Repair an unopened database ?"
         chooseFile(meetFile());
         menu(window, u"mnuRepair"_s);
         const QStringList texts = prompt.texts();
         check(texts.size() == 3 && texts.at(1).startsWith(u"The repair of "_s + meetFile() + u" kept these rows:"_s)
                   && texts.at(1).endsWith(env("E2E_SAID"))
                   && texts.at(2) == u"Repair completed on database at : "_s + meetFile(),
               u"the repair names the damaged file and its journal: "_s + texts.join(u'|'));
     }},
};

class ProgramFolderJournal : public EndToEnd {
protected:
    QString file(const char* name) const { return QDir(programFolder()).filePath(QString::fromLatin1(name)); }

    // The file as the program's write `write` cut short left it, its first page then destroyed (a
    // bad sector, say), with the write's journal beside it; the journal's bytes.
    static QByteArray noDatabaseWithAJournal(const QString& path, const QString& write, QByteArray* spoilt)
    {
        const UnfinishedWrite cut = unfinishedWrite(path, write, CutIn::Commit);
        *spoilt = cut.file;
        spoilt->replace(0, 4096, QByteArray(4096, '\x5a'));
        if (cut.journal.isEmpty() || cut.journal.at(0) == '\0' || !writeBytes(path, *spoilt)
            || !writeBytes(path + u"-journal"_s, cut.journal))
            return {};
        return cut.journal;
    }

    // What lies beside the program folder's databases that an open kept aside or made.
    QStringList madeBeside() const
    {
        QStringList names;
        for (const QString& folder : {programFolder(), QDir(programFolder()).filePath(u"reports"_s)})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (name.contains(u".kept"_s) || name.contains(u".damaged"_s) || name.contains(u".found"_s))
                    names << name;
        return names;
    }
};

// A database of the program folder, a write of the program to it (as large as writes to it come:
// every page of a table), and what shows it.
struct ProgramDatabase {
    const char* name;
    const char* file;
    const char* write;
    const char* rows;
};

const ProgramDatabase Databases[] = {
    {"LookUp", "zorv-sys.mdb", "UPDATE agegrade06 SET age_factor = age_factor / 2",
     "SELECT evt_code, age, age_factor FROM agegrade06 ORDER BY evt_code, age"},
    {"Report", "reports/vlreport.mdb",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
     "INSERT INTO labelaward (Order_no, line_1) SELECT i, 'Label ' || i FROM n",
     "SELECT Order_no, line_1 FROM labelaward ORDER BY Order_no"},
    {"Translation", "tftranslation.mdb", "DROP TABLE english",
     "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"},
    {"Web", "TRACKVLWEB.MDB",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
     "INSERT INTO tblWebPages (URL, Comment) SELECT 'http://pages.example/' || i, 'Page ' || i FROM n",
     "SELECT URL, Comment FROM tblWebPages ORDER BY URL"},
};

struct JournalCase {
    ProgramDatabase database;
    bool ownJournal;
};

class ProgramDatabaseWithAJournal : public ProgramFolderJournal, public ::testing::WithParamInterface<JournalCase> {};

// The program's own write cut short (the file as its commit left it, the journal holding the pages
// as they were), or the journal of another of the program folder's databases put beside it.
TEST_P(ProgramDatabaseWithAJournal, IsRolledBackInSilenceWhenItsOwnElseKeptAsideAndSaid)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const ProgramDatabase& d = GetParam().database;
    const QString path = file(d.file);
    const std::string before = rowsOf(path, QString::fromLatin1(d.rows));
    const ProgramDatabase& other = QLatin1String(d.name) == QLatin1String(Databases[0].name) ? Databases[3] : Databases[0];
    const UnfinishedWrite cut = GetParam().ownJournal
                                    ? unfinishedWrite(path, QString::fromLatin1(d.write), CutIn::Commit)
                                    : UnfinishedWrite{fileBytes(path),
                                                      unfinishedWrite(file(other.file), QString::fromLatin1(other.write),
                                                                      CutIn::Commit)
                                                          .journal};
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0') << "the journal holds a save";
    ASSERT_TRUE(writeBytes(path, cut.file));
    ASSERT_TRUE(writeBytes(path + u"-journal"_s, cut.journal));

    environment.insert(u"E2E_SAID"_s, GetParam().ownJournal ? QString() : journalKeptText(path));
    ASSERT_TRUE(run(u"programfolderstart"_s, monthFirst));
    EXPECT_EQ(rowsOf(path, QString::fromLatin1(d.rows)), before);
    EXPECT_TRUE(db::Database::check(path).sound());
    if (GetParam().ownJournal) {
        EXPECT_EQ(madeBeside(), QStringList());
    } else {
        EXPECT_EQ(madeBeside(), QStringList{QFileInfo(path).fileName() + u"-journal.kept"_s});
        EXPECT_TRUE(fileBytes(path + u"-journal.kept"_s) == cut.journal) << "the journal is kept whole";
    }
    // The next start finds nothing to say.
    environment.insert(u"E2E_SAID"_s, QString());
    ASSERT_TRUE(run(u"programfolderstart"_s, monthFirst));
}

std::vector<JournalCase> journalCases()
{
    std::vector<JournalCase> all;
    for (const ProgramDatabase& d : Databases)
        for (bool own : {true, false})
            all.push_back({d, own});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Databases, ProgramDatabaseWithAJournal, ::testing::ValuesIn(journalCases()),
                         [](const ::testing::TestParamInfo<JournalCase>& info) {
                             return std::string(info.param.database.name)
                                    + (info.param.ownJournal ? "ItsOwnJournal" : "AnotherFilesJournal");
                         });

// The look-up database of an earlier version, which the start completes with the age-grading
// tables, the program killed in the middle of that write: the next start rolls the write back in
// silence and completes the file, which keeps its own rows; nothing is set aside.
TEST_F(ProgramFolderJournal, TheLookUpDatabaseCompletedWhenTheProgramWasKilledOpensWhole)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const QString lookUp = file("zorv-sys.mdb");
    const QString countries = u"SELECT Cntry_code, Cntry_name FROM Country ORDER BY Cntry_code"_s;
    const std::string before = rowsOf(lookUp, countries);
    const std::string factors = rowsOf(lookUp, u"SELECT count(*), sum(age_factor) FROM agegrade06"_s);
    bool caught = false;
    for (int attempt = 1; attempt <= 20 && !caught; ++attempt) {
        {
            db::Database earlier = db::Database::open(lookUp, db::OpenMode::Exclusive);
            for (const QString& table : {u"agegrade06"_s, u"occode06"_s})
                if (earlier.hasTable(table))
                    earlier.dropTable(table);
        }
        QProcess program;
        start(program, u"programfolderstart"_s, monthFirst);
        ASSERT_TRUE(program.waitForStarted(30000));
        QElapsedTimer waited;
        waited.start();
        while (!caught && program.state() == QProcess::Running && waited.elapsed() < 60000) {
            QFile journal(lookUp + u"-journal"_s);
            char first = 0;
            caught = journal.open(QIODevice::ReadOnly) && journal.read(&first, 1) == 1 && first != 0;
        }
        program.kill();
        program.waitForFinished(30000);
        caught = caught && fileBytes(lookUp + u"-journal"_s).startsWith('\xd9');
    }
    ASSERT_TRUE(caught) << "no kill caught the write";
    ASSERT_TRUE(run(u"programfolderstart"_s, monthFirst));
    EXPECT_EQ(madeBeside(), QStringList());
    EXPECT_TRUE(db::Database::check(lookUp).sound());
    EXPECT_EQ(rowsOf(lookUp, countries), before);
    EXPECT_EQ(rowsOf(lookUp, u"SELECT count(*), sum(age_factor) FROM agegrade06"_s), factors);
}

// A look-up database that does not begin as a database (its first page overwritten), with a
// journal beside it: the start builds it again and says where the file and its journal are kept.
TEST_F(ProgramFolderJournal, ALookUpDatabaseThatIsNoDatabaseIsKeptWithItsJournalAndSaid)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const QString lookUp = file("zorv-sys.mdb");
    QByteArray spoilt;
    const QByteArray journal = noDatabaseWithAJournal(lookUp, QString::fromLatin1(Databases[0].write), &spoilt);
    ASSERT_FALSE(journal.isEmpty());
    const QString kept = file("zorv-sys.damaged.mdb");
    environment.insert(u"E2E_SAID"_s, u"The zorv-sys.mdb data look-up file was damaged and has been rebuilt.\r\rThe file "
                                      u"found there is kept as "_s
                                          + kept + u". "_s + keptWithTheDamagedFileText(kept));
    ASSERT_TRUE(run(u"programfolderstart"_s, monthFirst));
    EXPECT_TRUE(fileBytes(kept) == spoilt);
    EXPECT_TRUE(fileBytes(kept + u"-journal"_s) == journal);
    EXPECT_FALSE(QFileInfo::exists(lookUp + u"-journal"_s) && fileBytes(lookUp + u"-journal"_s).at(0) != '\0');
    EXPECT_TRUE(db::Database::check(lookUp).sound());
}

// A meet whose first page was destroyed, with the journal of a save cut short beside it: File,
// Repair Database mends it, keeps the damaged file as Spring.damaged.mdb and the journal, which
// nothing could judge against it, beside it as Spring.damaged.mdb-journal, and says both.
TEST_F(ProgramFolderJournal, ARepairOfAMeetThatIsNoDatabaseNamesTheJournalKeptWithTheDamagedFile)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database meetFile = db::Database::open(meet(), db::OpenMode::Exclusive);
        fillMeet(meetFile, 12, 60);
    }
    const std::string entries = rows(u"SELECT count(*) FROM Entry"_s);
    QByteArray spoilt;
    const QByteArray journal = noDatabaseWithAJournal(meet(), u"UPDATE Entry SET Fin_Time = NULL"_s, &spoilt);
    ASSERT_FALSE(journal.isEmpty());
    const QString kept = QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s);
    environment.insert(u"E2E_SAID"_s, u"\rThe damaged file was kept as "_s + kept + u"\r"_s + keptWithTheDamagedFileText(kept));
    ASSERT_TRUE(run(u"salvagejournal"_s, monthFirst));
    EXPECT_TRUE(fileBytes(kept) == spoilt);
    EXPECT_TRUE(fileBytes(kept + u"-journal"_s) == journal);
    EXPECT_FALSE(QFileInfo::exists(meet() + u"-journal"_s));
    EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
    EXPECT_EQ(rows(u"SELECT count(*) FROM Entry"_s), entries);
}

// File, Backup and File, Save As of the open meet with an older journal of its own put beside it
// (a folder copied back, results having been typed since): the close each begins with keeps the
// journal aside and says so, and the backup or the copy holds every result typed.
class CopyOfAMeetWithAJournal : public ProgramFolderJournal, public ::testing::WithParamInterface<const char*> {};

TEST_P(CopyOfAMeetWithAJournal, KeepsTheJournalAsideSaysSoAndCopiesEverySave)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database meetFile = db::Database::open(meet(), db::OpenMode::Exclusive);
        fillMeet(meetFile, 12, 60);
    }
    // Opened once since: the open completes the rows the filling left without their defaults.
    ASSERT_TRUE(run(u"programfolderstart"_s, monthFirst));
    const QByteArray journal = unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = NULL"_s, CutIn::Commit).journal;
    ASSERT_NE(journal.at(0), '\0');
    // Results typed since, each stored on its own.
    {
        db::Database meetFile = db::Database::open(meet(), db::OpenMode::Exclusive);
        for (int row = 1; row <= 8; ++row)
            meetFile.execute(u"UPDATE Entry SET Fin_Time = ?, Fin_place = ? WHERE rowid = ?"_s, {20.0 + row, row, row});
    }
    const std::string typed = rows(u"SELECT Ath_no, Fin_Time, Fin_place FROM Entry ORDER BY Ath_no"_s);
    const QString copied = QDir(home.path()).filePath(u"copied-back.mdb-journal"_s);
    ASSERT_TRUE(writeBytes(copied, journal));
    const QString copy = QDir(home.path()).filePath(u"zorvs/Copy.mdb"_s);
    environment.insert(u"E2E_JOURNAL_FILE"_s, copied);
    environment.insert(u"E2E_COPY"_s, copy);
    environment.insert(u"E2E_SAID"_s, journalKeptText(meet()));
    ASSERT_TRUE(run(QString::fromLatin1(GetParam()), monthFirst));
    EXPECT_EQ(rows(u"SELECT Ath_no, Fin_Time, Fin_place FROM Entry ORDER BY Ath_no"_s), typed);
    EXPECT_TRUE(fileBytes(meet() + u"-journal.kept"_s) == journal) << "the journal is kept whole";
    if (QLatin1String(GetParam()) == "backupjournal"_L1) {
        const QString unpacked = QDir(home.path()).filePath(u"unpacked"_s);
        ASSERT_EQ(QProcess::execute(u"unzip"_s, {u"-q"_s, u"-o"_s, QDir(home.path()).filePath(u"backups/zorvSpring.zip"_s),
                                                u"Spring.mdb"_s, u"-d"_s, unpacked}),
                  0);
        ASSERT_TRUE(QFile::rename(QDir(unpacked).filePath(u"Spring.mdb"_s), copy));
    }
    db::Database copyFile = db::Database::open(copy, db::OpenMode::ReadOnly);
    EXPECT_EQ(copyFile.selectFirst(u"SELECT count(*) FROM Entry WHERE Fin_place = rowid AND rowid <= 8"_s)->value(0).toInt(), 8)
        << "the copy holds every result typed";
}

INSTANTIATE_TEST_SUITE_P(Commands, CopyOfAMeetWithAJournal, ::testing::Values("backupjournal", "saveasjournal"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param == 'b' ? "Backup" : "SaveAs");
                         });

} // namespace
} // namespace velmora::test
