// The age column of the people lists, as officials print them from the Reports menu: the athlete
// rosters, the check-in sheets, the meet summary and the exceptions reports head it "Age" while
// the meet enters ages, "Year" while it enters school years, and leave the heading off over an
// empty column in a meet without either.
#include "EndToEndSupport.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace velmora::test {
namespace {

// Presses the dialog's button from the dialog's own loop (so that the preview it opens is
// watched too): the printout goes from the preview into `pdf`; then `after` runs.
void printFrom(QWidget* form, const QString& button, ui::ScriptedPrompt& prompt, const QString& pdf,
               std::function<void()> after = {})
{
    printPreviewTo(outPath(pdf));
    QTimer::singleShot(0, form, [form, button, &prompt, pdf, after = std::move(after)] {
        prompt.clear();
        click(form, button);
        check(prompt.texts().isEmpty(), pdf + u" said: "_s + prompt.texts().join(u'|'));
        if (after)
            after();
    });
}

const WalkRegistration ageColumnWalks{
    // Run, the List of the first event; then Reports, Results of every round in each layout that
    // prints the age column: Single Courier, Single (with Records ticked and without), Double.
    {u"mastersages"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [](QWidget* run) {
             printPreviewTo(outPath(u"ages-runlist.pdf"_s));
             chooseEventRow(run, 1);
             click(run, u"cmdList"_s);
             settle();
         });
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optColumn0"_s);
             printFrom(form, u"cmdCreateReport"_s, prompt, u"ages-courier.pdf"_s, [form, &prompt] {
                 click(form, u"optColumn6"_s);
                 printFrom(form, u"cmdCreateReport"_s, prompt, u"ages-single.pdf"_s, [form, &prompt] {
                     click(form, u"chkPref1"_s);
                     printFrom(form, u"cmdCreateReport"_s, prompt, u"ages-single-records.pdf"_s, [form, &prompt] {
                         click(form, u"chkPref1"_s);
                         click(form, u"optColumn1"_s);
                         printFrom(form, u"cmdCreateReport"_s, prompt, u"ages-double.pdf"_s,
                                   [form] { click(form, u"cmdClose"_s); });
                     });
                 });
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
    // Reports, Meet Program of both events in each layout: Single, Single with Competitor #
    // ticked (with Line For Results and without), Double, Triple and Flat HTML; then Performance
    // Lists with their notes.
    {u"mastersprogram"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optColumn0"_s);
             printFrom(form, u"cmdCreateReport"_s, prompt, u"program-single.pdf"_s, [form, &prompt] {
                 click(form, u"chkPref6"_s);
                 printFrom(form, u"cmdCreateReport"_s, prompt, u"program-compno.pdf"_s, [form, &prompt] {
                     // Without the line for results: the home towns' form where the meet shows them.
                     click(form, u"chkPref5"_s);
                     printFrom(form, u"cmdCreateReport"_s, prompt, u"program-noline.pdf"_s, [form, &prompt] {
                         click(form, u"chkPref5"_s);
                         click(form, u"chkPref6"_s);
                         click(form, u"optColumn1"_s);
                         printFrom(form, u"cmdCreateReport"_s, prompt, u"program-double.pdf"_s, [form, &prompt] {
                             click(form, u"optColumn2"_s);
                             printFrom(form, u"cmdCreateReport"_s, prompt, u"program-triple.pdf"_s, [form] {
                                 click(form, u"optColumn0"_s);
                                 click(form, u"cmdClose"_s);
                             });
                         });
                     });
                 });
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optColumn3"_s);
             chooseFile(outPath(u"program.htm"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 prompt.clear();
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().size() == 1
                           && prompt.texts().first().startsWith(u"HTML File successfully copied to:"_s),
                       u"the flat page said: "_s + prompt.texts().join(u'|'));
                 click(form, u"optColumn0"_s);
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optStdorUnConv2"_s);
             printFrom(form, u"cmdCreateReport"_s, prompt, u"perflist-notes.pdf"_s, [form] { click(form, u"cmdClose"_s); });
         });
         menu(window, u"mnuRptPsychSheet"_s);
     }},
    {u"agecolumns"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptAth"_s, [&prompt](QWidget* form) {
             printFrom(form, u"cmdOk"_s, prompt, u"roster.pdf"_s, [form] { click(form, u"cmdCancel"_s); });
         });
         menu(window, u"mnuRptAthlete"_s);
         expect(u"frmRptAth"_s, [&prompt](QWidget* form) {
             if (auto* byTeam = child<QCheckBox>(form, u"chkRost4"_s); byTeam && !byTeam->isChecked())
                 byTeam->click();
             click(form, u"optBasic3"_s);
             printFrom(form, u"cmdOk"_s, prompt, u"rosterdetailed.pdf"_s, [form] { click(form, u"cmdCancel"_s); });
         });
         menu(window, u"mnuRptAthlete"_s);
         expect(u"frmRptCheckin"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             printFrom(form, u"cmdCreateReport"_s, prompt, u"checkin.pdf"_s, [form] { click(form, u"cmdClose"_s); });
         });
         menu(window, u"mnuRptMeetCheckin"_s);
         expect(u"frmRptMeetSummary"_s, [&prompt](QWidget* form) {
             click(form, u"optTeamorAth1"_s);
             printFrom(form, u"cmdOk"_s, prompt, u"meetsummary.pdf"_s, [form] { click(form, u"cmdCancel"_s); });
         });
         menu(window, u"mnuRptMeetSummary"_s);
         expect(u"frmRptExceptions"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             type(form, u"txtMaxEntry1"_s, u"1"_s);
             printFrom(form, u"cmdOk"_s, prompt, u"maxentries.pdf"_s, [form, &prompt] {
                 click(form, u"optReportType7"_s);
                 printFrom(form, u"cmdOk"_s, prompt, u"mismatch.pdf"_s, [form, &prompt] {
                     click(form, u"optReportType8"_s);
                     printFrom(form, u"cmdOk"_s, prompt, u"noentries.pdf"_s, [form] { click(form, u"cmdCancel"_s); });
                 });
             });
         });
         menu(window, u"mnuRptExceptions"_s);
     }},
};

// Hawks' Ames (16, a junior) runs the dash and the mile; Best (17, a senior), a woman, is entered
// in the men's dash; Cole (15, a sophomore) is entered in nothing.
void addAgesMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}});
    const qint64 mile = addEvent(file, {{"Event_no", 5}, {"Event_dist", 1600.0}});
    const qint64 ames = addEntrant(file, dash, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}},
                                   {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Ath_age", 16}, {"Schl_yr", "11"}});
    addMeetRow(file, u"Entry"_s, {{"Event_ptr", mile}, {"Ath_no", ames}});
    addEntrant(file, dash, u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}},
               {{"Ath_Sex", "F"}, {"Team_no", hawks}, {"Ath_age", 17}, {"Schl_yr", "12"}});
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Cole"}, {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", hawks},
                                    {"Ath_age", 15}, {"Schl_yr", "10"}});
    // Enough dash runners that the lists go on to a second page.
    for (int i = 1; i <= 70; ++i)
        addEntrant(file, dash, u"Runner%1"_s.arg(i, 2, 10, QLatin1Char('0')), {{"Fin_heat", 2 + i / 8}, {"Fin_lane", 1 + i % 8}},
                   {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Ath_age", 14}, {"Schl_yr", "9"}});
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"}});
    int order = 0;
    for (qint64 event : {dash, mile})
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", event}, {"Sess_rnd", "F"}, {"Sess_order", ++order}});
}

// A masters meet that enters ages: the women's 100 m of the women of 30 and over, 36 to 81 and
// three of 100 to 109, and the men's of 45, 62 and 100 to 109, all of the Harbour club, seeded
// in one heat, placed and timed.
struct MastersRunner {
    const char* name;
    const char* sex;
    int age;
    const char* shown; // the age column
};
const MastersRunner mastersRunners[] = {{"Abbot", "F", 36, "W36"},   {"Baker", "F", 47, "W47"},  {"Cruz", "F", 58, "W58"},
                                        {"Dole", "F", 69, "W69"},    {"Egan", "F", 81, "W81"},   {"Fay", "F", 100, "W100"},
                                        {"Jones", "F", 104, "W104"}, {"Kerr", "F", 109, "W109"}, {"Gray", "M", 45, "M45"},
                                        {"Hale", "M", 62, "M62"},    {"Irwin", "M", 100, "M100"}, {"Lamb", "M", 101, "M101"},
                                        {"Moss", "M", 109, "M109"}};
void mastersSprints(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET Meet_class = 6, Enter_ages = 1, Enter_schoolyr = 0"_s);
    const qint64 club = addMeetRow(file, u"Team"_s, {{"Team_name", "Harbour"}, {"Team_short", "Harbour"}, {"Team_abbr", "HARB"}});
    const qint64 women = addEvent(file, {{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Low_age", 30},
                                         {"Event_stat", "A"}, {"Num_prelanes", 8}});
    const qint64 men = addEvent(file, {{"Event_no", 2}, {"Event_stat", "A"}, {"Low_age", 30}, {"Num_prelanes", 8}});
    int place[2] = {0, 0};
    for (const MastersRunner& r : mastersRunners) {
        const bool woman = QByteArrayView(r.sex) == "F";
        const int p = ++place[woman ? 0 : 1];
        addEntrant(file, woman ? women : men, QString::fromLatin1(r.name),
                   {{"Fin_heat", 1}, {"Fin_lane", p}, {"Fin_place", p}, {"Fin_Time", 12.0 + p}, {"ConvSeed_time", 12.5 + p}},
                   {{"Ath_Sex", r.sex}, {"Ath_age", r.age}, {"Team_no", club}});
    }
}

// The meet's age settings: what its athletes are entered with.
void enterAthletesWith(const QString& path, bool ages, bool schoolYears)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET Enter_ages = ?, Enter_schoolyr = ?, Meet_class = 1"_s, {ages, schoolYears});
}

// The printout's lines that head its columns: those holding the athlete's name heading.
QStringList headingLines(const QString& text)
{
    static const QRegularExpression nameHeading(u"\\b(Name|Athlete)\\b"_s);
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (line.contains(nameHeading))
            lines << line;
    return lines;
}

TEST_F(EndToEnd, ThePeopleListsHeadTheAgeColumnOnlyWhenItHoldsAgesOrYears)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addAgesMeet(meet());
    const struct {
        const char* meet;
        bool ages, schoolYears;
        const char* heading; // over the age column; none in a meet without ages
        const char* value;   // Ames's column
    } meets[] = {{"without ages", false, false, nullptr, nullptr},
                 {"with ages", true, false, "Age", "16"},
                 {"with school years", false, true, "Year", "11"}};
    const char* const printouts[] = {"roster", "rosterdetailed", "checkin", "meetsummary", "maxentries", "mismatch"};
    for (const auto& m : meets) {
        SCOPED_TRACE(m.meet);
        enterAthletesWith(meet(), m.ages, m.schoolYears);
        ASSERT_TRUE(run(u"agecolumns"_s, monthFirst));
        for (const char* printout : printouts) {
            const QString pdf = QDir(out()).filePath(QString::fromLatin1(printout) + u".pdf"_s);
            const QString text = pdfText(pdf);
            // Every page heads its columns alike, the continued ones as the first.
            const bool continued = QByteArrayView(printout) == "roster" || QByteArrayView(printout) == "checkin"
                                   || QByteArrayView(printout) == "meetsummary";
            for (int page = 1; page <= (continued ? 2 : 1); ++page) {
                const QString pageText = pdfText(pdf, page);
                const QStringList headings = headingLines(pageText);
                EXPECT_FALSE(headings.isEmpty()) << printout << " page " << page << '\n' << pageText.toStdString();
                for (const QString& word : {u"Age"_s, u"Year"_s}) {
                    const bool headed = headings.join(u'\n').contains(QRegularExpression(u"\\b"_s + word + u"\\b"_s));
                    EXPECT_EQ(headed, m.heading && word == QLatin1String(m.heading))
                        << printout << " page " << page << " headed " << word.toStdString() << '\n'
                        << pageText.toStdString();
                }
            }
            // Ames's age or year is printed, and no age or year where the meet enters neither
            // (the mismatch lists Best alone).
            if (QLatin1String(printout) != QLatin1String("mismatch")) {
                EXPECT_TRUE(text.contains(u"Ames, Pat"_s)) << printout << '\n' << text.toStdString();
                for (const char* value : {"16", "11"})
                    EXPECT_EQ(text.contains(QRegularExpression(u"\\b"_s + QLatin1String(value) + u"\\b"_s)),
                              m.value && QLatin1String(value) == QLatin1String(m.value))
                        << printout << " prints " << value << '\n' << text.toStdString();
            }
        }
        // The athletes without entries are listed with the age stored for them, under "Age" in
        // every meet.
        const QString noEntries = pdfText(QDir(out()).filePath(u"noentries.pdf"_s));
        EXPECT_TRUE(headingLines(noEntries).join(u'\n').contains(QRegularExpression(u"\\bAge\\b"_s))) << noEntries.toStdString();
        EXPECT_TRUE(noEntries.contains(QRegularExpression(u"Cole, Pat.*\\b15\\b"_s))) << noEntries.toStdString();
    }
}

// Every results layout prints each masters athlete's age whole beside the name, the women's
// "W36" to "W100" as the men's "M45" to "M100".
TEST_F(EndToEnd, TheResultsPrintEveryMastersAgeWholeInEveryLayout)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    mastersSprints(meet());
    // The run screen lists in the Single layout.
    files::writeLines(QDir(programFolder()).filePath(u"runrptpref.mem"_s), {u"3"_s});
    ASSERT_TRUE(run(u"mastersages"_s, monthFirst));
    // A masters meet's results head their columns in the fixed-pitch layout and the run screen's
    // lists only.
    const struct {
        const char* pdf;
        bool headed;
    } printouts[] = {{"ages-courier", true},  {"ages-single", false}, {"ages-single-records", false},
                     {"ages-double", false},  {"ages-runlist", true}};
    for (const auto& [printout, headed] : printouts) {
        SCOPED_TRACE(printout);
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(printout) + u".pdf"_s));
        EXPECT_FALSE(text.contains(u"\u2026"_s)) << text.toStdString();
        EXPECT_EQ(headingLines(text).join(u'\n').contains(QRegularExpression(u"\\bAge\\b"_s)), headed)
            << text.toStdString();
        const bool runList = QByteArrayView(printout) == "ages-runlist"; // the women's event alone
        for (const MastersRunner& r : mastersRunners) {
            if (runList && QByteArrayView(r.sex) != "F")
                continue;
            const QRegularExpression line(QString::fromLatin1(r.name) + u", Pat +"_s + QString::fromLatin1(r.shown)
                                          + u" +Harbour\\b"_s);
            EXPECT_TRUE(line.match(text).hasMatch()) << r.name << " " << r.shown << '\n' << text.toStdString();
        }
    }
}

// Reports, Meet Program in every layout, and the performance lists with their notes, print each
// masters athlete's age whole beside the name, "W36" to "W109" as "M45" to "M109": the Single
// layout in its every form (plain, with competitor numbers, with home towns, seeded at random).
TEST_F(EndToEnd, TheMeetProgramPrintsEveryMastersAgeWholeInEveryLayout)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    mastersSprints(meet());
    const struct {
        const char* setting; // of the meet, for the Single layout's form
        const char* printouts[7];
    } runs[] = {{nullptr,
                 {"program-single", "program-compno", "program-noline", "program-double", "program-triple",
                  "perflist-notes", "program.htm"}},
                {"show_hometownandteam", {"program-noline"}},
                {"random_select", {"program-single"}}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.setting ? r.setting : "as it is");
        if (r.setting) {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            file.execute(u"UPDATE Meet SET show_hometownandteam = 0, random_select = 0"_s);
            file.execute(u"UPDATE Meet SET "_s + QString::fromLatin1(r.setting) + u" = 1"_s);
        }
        QFile::remove(QDir(out()).filePath(u"program.htm"_s)); // the page is saved afresh, not over
        ASSERT_TRUE(run(u"mastersprogram"_s, monthFirst));
        for (const char* printout : r.printouts) {
            if (!printout)
                continue;
            SCOPED_TRACE(printout);
            const QString file = QDir(out()).filePath(QString::fromLatin1(printout));
            const bool page = file.endsWith(u".htm"_s);
            const QString text = page ? QString::fromUtf8(fileLines(file).join(u'\n').toUtf8())
                                      : pdfText(file + u".pdf"_s);
            ASSERT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(u"\u2026"_s)) << text.toStdString();
            // Double and Triple print no age column; the performance lists' notes print the
            // team's abbreviation.
            const bool ages = QByteArrayView(printout) != "program-double" && QByteArrayView(printout) != "program-triple";
            // The page's fixed columns: every team under the Team heading above it, the age of a
            // hundred and more too.
            if (page) {
                qsizetype team = -1;
                for (const QString& line : text.split(u'\n')) {
                    if (line.contains(u"Name"_s) && line.contains(u"Age"_s))
                        team = line.indexOf(u"Team"_s);
                    else if (line.contains(u", Pat"_s)) {
                        EXPECT_EQ(line.indexOf(u"Harbour"_s), team) << line.toStdString() << '\n' << text.toStdString();
                    }
                }
            }
            for (const MastersRunner& runner : mastersRunners) {
                const QString name = QString::fromLatin1(runner.name) + u", Pat"_s;
                const QRegularExpression line(QRegularExpression::escape(name) + u" +"_s
                                              + QString::fromLatin1(runner.shown) + u" +(Harbour|HARB)\\b"_s);
                EXPECT_TRUE(ages ? line.match(text).hasMatch() : text.contains(name))
                    << runner.name << " " << runner.shown << '\n' << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace velmora::test
