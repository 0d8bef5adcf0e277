// File, Import as users reach it with a file another meet wrote through the program's own
// export: entries of another meet, taken after "Continue with merge of entries ?" is answered
// Yes with a click, end on the Import File Progress window with its totals, in front, from
// Entries and from Merge Entries alike; a rosters file whose team line has no name stores that
// team's athletes under Unattached, and the totals and the Exceptions Report say so by line.
#include "EndToEndSupport.h"

#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportWork.h"
#include "shell/screens/ProgressWindows.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

QString otherMeetFile(const QString& name) { return QDir::home().filePath(u"other/"_s + name); }

// The Import File Progress window left up once the import has ended; null when there is none.
QWidget* totalsWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"frmCLImpCnt"_s && w->isVisible())
            return w;
    }
    return nullptr;
}

QString label(QWidget* window, int n)
{
    auto* l = child<QLabel>(window, u"lblCLCnt_%1"_s.arg(n));
    return l ? l->text() : QString();
}

// The finished totals over the main window (the active window when nothing showed after them):
// teams, athletes, entries, relays, relay names, exceptions as shown; OK closes them.
void expectTotals(shell::frmVelmora& window, const QStringList& counts, const QString& after, bool lastShown = true)
{
    settle();
    QWidget* totals = totalsWindow();
    check(totals != nullptr, u"the Import File Progress window shows once "_s + after);
    if (!totals)
        return;
    check(totals->parentWidget() == &window, u"the totals belong to the main window, over it"_s);
    check(!lastShown || QApplication::activeWindow() == totals,
          u"the totals are the active window, not "_s
              + (QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : u"none"_s));
    auto* finished = child<QLabel>(totals, u"lblFinished"_s);
    check(finished && finished->isVisible() && finished->text() == u"Import Finished"_s, u"Import Finished shows"_s);
    QStringList shown;
    for (int n = 7; n <= 12; ++n)
        shown << label(totals, n);
    check(shown == counts, u"the totals after "_s + after + u": "_s + shown.join(u'|'));
    auto* ok = child<QAbstractButton>(totals, u"cmdOk"_s);
    check(ok && ok->isVisible(), u"the totals have their OK"_s);
    if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    check(!totalsWindow(), u"OK closes the totals"_s);
}

// The meet question, answered by a click on its button a moment after it showed.
void answerMeetQuestion(QMessageBox::StandardButton answer)
{
    expectA<QMessageBox>(u"the meet question"_s, [answer](QMessageBox* box) {
        check(box->text() == u"Meet name and date do not match !\nIf you continue, entries will be matched by event number "
                             "only.\n\nContinue with merge of entries ?"_s,
              u"the question: "_s + box->text());
        QPointer<QMessageBox> shown(box);
        QTimer::singleShot(150, box, [shown, answer] {
            if (auto* button = shown ? shown->button(answer) : nullptr)
                QTest::mouseClick(button, Qt::LeftButton);
        });
    });
}

// File, Import, `command` (Entries with its options as they come) of the other meet's entries
// file, the meet question answered by a click on `answer`.
void importOtherMeetEntries(shell::frmVelmora& window, const QString& command, QMessageBox::StandardButton answer)
{
    chooseFile(otherMeetFile(u"autumn.tcl"_s));
    expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
    if (command == u"mnuImpEntries"_s)
        expect(u"frmImportQuestions"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
    answerMeetQuestion(answer);
    menu(window, command);
    check(!window.state().ImportExportBusy, command + u" ended"_s);
}

const QStringList OtherMeetTotals{u"2"_s, u"5"_s, u"6"_s, u"1"_s, u"4"_s, u"0"_s};

const WalkRegistration importTotalsWalks{
    {u"othermeetentries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         importOtherMeetEntries(window, u"mnuImpEntries"_s, QMessageBox::Yes);
         expectTotals(window, OtherMeetTotals, u"Entries"_s);
         // Merge Entries of the same file, the same question: the same athletes, entries and relay.
         importOtherMeetEntries(window, u"mnuImpMergeEntries"_s, QMessageBox::Yes);
         expectTotals(window, OtherMeetTotals, u"Merge Entries"_s);
         // No: nothing more is taken and no totals show.
         importOtherMeetEntries(window, u"mnuImpMergeEntries"_s, QMessageBox::No);
         settle();
         check(!totalsWindow(), u"No leaves no totals"_s);
         check(prompt.texts().size() == 3, u"only the three questions: "_s + prompt.texts().join(u'|'));
     }},
    {u"namelessteamroster"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(otherMeetFile(u"roster.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         prompt.queueAnswer(ui::Answer::No); // the competitor numbers not copied
         printPreviewTo(outPath(u"exceptions.pdf"_s));
         menu(window, u"mnuImpRosters"_s);
         check(prompt.texts().size() == 2 && prompt.texts().at(0).startsWith(u"Copy competitor numbers"_s)
                   && prompt.texts().at(1)
                          == u"There were exceptions during the import.\rThe Exceptions Report will be created now."_s,
               u"the question and the exceptions said: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the import ended"_s);
         expectTotals(window, {u"1"_s, u"3 (2 under Unattached)"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s}, u"Athlete Rosters"_s,
                      false); // the report's preview came after them
     }},
};

// A meet of its own beside this one, made from it: "Autumn Open" of 4 October 2025, with this
// meet's events (the men's 100 m, 200 m and 4x100 m relay); its interchange file written by the
// program's entries export.
class ImportTotalsEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        QDir(home.path()).mkpath(u"other"_s);
    }

    QString otherMeet() const { return inOther(u"Autumn.mdb"_s); }
    QString inOther(const QString& name) const { return QDir(home.path()).filePath(u"other/"_s + name); }

    static void addEvents(db::Database& file)
    {
        addEvent(file, {{"Event_no", 3}});
        addEvent(file, {{"Event_no", 5}, {"Event_dist", 200.0}});
        addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    }

    void makeOtherMeet(const std::function<void(db::Database&)>& fill)
    {
        ASSERT_TRUE(QFile::copy(meet(), otherMeet()));
        db::Database file = db::Database::open(otherMeet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Meet_name1 = 'Autumn Open', Meet_start = ?, Meet_end = ?"_s,
                     {QDate(2025, 10, 4), QDate(2025, 10, 4)});
        addEvents(file);
        fill(file);
    }

    // The other meet's file of `kind`, as File, Export writes it there.
    QStringList exportOtherMeet(interchange::EntriesFileKind kind, const QString& name)
    {
        ui::ScriptedPrompt quiet;
        database::MeetSession other(quiet);
        other.setMeetDatabase(db::Database::open(otherMeet(), db::OpenMode::Exclusive));
        other.setMeetDatabasePath(otherMeet());
        database::LoadMeetSettings(false, other);
        database::LoadDivisionCache(other);
        const common::SystemFormats formats;
        const interchange::ExportMeet from{other.MeetDatabase(), other.MeetSettings(), other.DivisionCache(), formats};
        interchange::EntriesExportOptions options;
        options.kind = kind;
        const interchange::ExportProducer producer{u"VELMORA"_s, u"1.0"_s, QDateTime(QDate(2025, 10, 5), QTime(9, 0))};
        interchange::ExportWorkFile work(inOther(name));
        interchange::WriteEntriesExport(from, options, producer, work);
        other.MeetDatabase().close();
        // The file as it lies on the disk: Windows-1252 lines ended by CR LF, each with its check value.
        QFile f(inOther(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n") && bytes.count('\n') == bytes.count("\r\n"));
        const QStringList lines = fileLines(inOther(name));
        const int type = kind == interchange::EntriesFileKind::MergeEntries ? interchange::filetype::MergeEntries
                                                                             : interchange::filetype::Rosters;
        for (const QString& line : lines.mid(1))
            EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, type)) << line.toStdString();
        return lines;
    }

    // Every athlete's team is a team of the meet.
    void expectNoAthleteOfNoTeam()
    {
        EXPECT_EQ(rows(u"SELECT Last_name, Team_no FROM Athlete WHERE Team_no IS NULL OR Team_no NOT IN "
                       "(SELECT Team_no FROM Team)"_s),
                  "");
    }
};

TEST_F(ImportTotalsEndToEnd, AnotherMeetsEntriesEndOnTheirTotalsAfterTheMeetQuestionIsAnsweredYes)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    makeOtherMeet([](db::Database& file) {
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
        const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}});
        const qint64 dash = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 3"_s)->toLong(u"Event_ptr"_s);
        const qint64 furlong = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 5"_s)->toLong(u"Event_ptr"_s);
        const qint64 relay = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 9"_s)->toLong(u"Event_ptr"_s);
        QList<qint64> legs;
        int n = 0;
        for (const char* name : {"Ames", "Best", "Cole", "Dunn", "Ford"}) {
            ++n;
            const qint64 athlete = addEntrant(file, dash, QString::fromLatin1(name), {{"ActualSeed_time", 11.0 + n}},
                                              {{"Ath_Sex", "M"}, {"Team_no", n == 5 ? owls : hawks}, {"Ath_age", 16}});
            if (n == 1)
                addMeetRow(file, u"Entry"_s, {{"Event_ptr", furlong}, {"Ath_no", athlete}, {"ActualSeed_time", 23.5}});
            if (n <= 4)
                legs << athlete;
        }
        const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}});
        int position = 0;
        for (qint64 athlete : legs)
            addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athlete},
                                               {"Pos_no", ++position}, {"Event_round", "F"}});
    });
    const QStringList lines = exportOtherMeet(interchange::EntriesFileKind::MergeEntries, u"autumn.tcl"_s);
    ASSERT_TRUE(lines.value(0).startsWith(u"A101Merge Meet Entries"_s)) << lines.value(0).toStdString();
    ASSERT_TRUE(lines.value(1).startsWith(u"B1Autumn Open"_s)) << lines.value(1).toStdString();
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvents(file);
    }
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    ASSERT_TRUE(run(u"othermeetentries"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM Entry"_s), "6");
    EXPECT_EQ(rows(u"SELECT t.Team_abbr, COUNT(*) FROM RelayNames n JOIN Relay r ON r.Relay_no = n.Relay_no JOIN Team t "
                   "ON t.Team_no = r.Team_no GROUP BY t.Team_abbr"_s),
              "HAWK|4");
    expectNoAthleteOfNoTeam();
}

TEST_F(ImportTotalsEndToEnd, ARostersFileWhoseTeamLineHasNoNameStoresThatTeamsAthletesUnderUnattached)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    makeOtherMeet([](db::Database& file) {
        // A team of no name (its abbreviation BLNK) and one of neither abbreviation nor name.
        const qint64 blank = addMeetRow(file, u"Team"_s, {{"Team_abbr", "BLNK"}});
        const qint64 none = addMeetRow(file, u"Team"_s, {{"Team_short", "x"}});
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
        addMeetRow(file, u"Athlete"_s, {{"Last_name", "Ames"}, {"First_name", "Pat"}, {"Ath_Sex", "F"}, {"Team_no", blank}});
        addMeetRow(file, u"Athlete"_s, {{"Last_name", "Best"}, {"First_name", "Lee"}, {"Ath_Sex", "M"}, {"Team_no", none}});
        addMeetRow(file, u"Athlete"_s, {{"Last_name", "Cole"}, {"First_name", "Kim"}, {"Ath_Sex", "M"}, {"Team_no", hawks}});
    });
    const QStringList lines = exportOtherMeet(interchange::EntriesFileKind::Rosters, u"roster.tcl"_s);
    ASSERT_EQ(codes(lines).toStdString(), "A1 B1 B2 C1 D1 C1 D1 C1 D1");
    const QString unattached = QString::fromStdString(rows(u"SELECT Team_no FROM Team WHERE TRIM(Team_abbr) = 'UNA'"_s));
    ASSERT_FALSE(unattached.isEmpty());
    ASSERT_TRUE(run(u"namelessteamroster"_s, monthFirst));

    // Which lines the nameless team lines are, in the order the export wrote them.
    QList<int> nameless;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(u"C1"_s) && lines.at(i).mid(6, 25).trimmed().isEmpty())
            nameless << i + 1;
    }
    ASSERT_EQ(nameless.size(), 2);
    EXPECT_EQ(rows(u"SELECT a.Last_name, t.Team_name FROM Athlete a JOIN Team t ON t.Team_no = a.Team_no "
                   "ORDER BY a.Last_name"_s),
              "Ames|Unattached\nBest|Unattached\nCole|Hawks");
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM Team WHERE Team_name IS NULL OR TRIM(Team_name) = ''"_s), "0");
    expectNoAthleteOfNoTeam();

    const QString report = pdfText(QDir(out()).filePath(u"exceptions.pdf"_s)).simplified();
    for (int line : nameless) {
        EXPECT_TRUE(report.contains(u"Line %1"_s.arg(line))) << line << '\n' << report.toStdString();
        EXPECT_TRUE(report.contains(u"No team name on line %1: stored under Unattached"_s.arg(line)))
            << line << '\n' << report.toStdString();
        EXPECT_TRUE(report.contains(u"Line %1:"_s.arg(line + 1))) << line + 1 << '\n' << report.toStdString();
    }
    EXPECT_TRUE(report.contains(u"Exception Report"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"No team name"_s));
}

} // namespace
} // namespace velmora::test
