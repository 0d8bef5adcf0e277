// Import files that an official prepares by hand, laid out as the help lays them out: a rosters
// file of fixed columns whose lines carry the check value the help tells how to work out (and the
// same file without it, refused), and a semicolon file of athlete, entry and relay lines.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

QString handMadeFolder() { return QDir::home().filePath(u"hand"_s); }

// One line of a rosters file: `fields` put at their columns (from 1) over blanks up to column
// 118, in Windows-1252, then the check value as the help works it out: the codes of columns 1 to
// 116 added up, 47 added, the last digit of the sum in column 119 and the one before it in 120.
QByteArray rosterLine(const QList<std::pair<int, QString>>& fields, bool checked = true)
{
    QByteArray line(118, ' ');
    for (const auto& [column, text] : fields) {
        const QByteArray bytes = files::toWindows1252(text);
        line.replace(column - 1, bytes.size(), bytes);
    }
    line.truncate(118);
    int sum = 47;
    for (int i = 0; i < 116; ++i)
        sum += uchar(line.at(i));
    if (checked)
        line.append(char('0' + sum % 10)).append(char('0' + sum / 10 % 10));
    return line;
}

QByteArray rosterFile(bool checked)
{
    const QList<QByteArray> lines{
        // The header: type 03, a title, who made it and when; it needs no check value.
        rosterLine({{1, u"A1"_s}, {3, u"03"_s}, {5, u"Rosters Only"_s}, {30, u"Hawthorne Harriers"_s},
                    {55, u"by hand"_s}, {63, u"02/20-26"_s}},
                   false),
        rosterLine({{1, u"C1"_s}, {3, u"HAWK"_s}, {7, u"Hawthorne Harriers"_s}, {32, u"Dana Reyes"_s}, {82, u"Hawthorne"_s}},
                   checked),
        rosterLine({{1, u"C2"_s}, {3, u"12 Oak Lane"_s}, {53, u"Springfield"_s}, {73, u"IL"_s}, {75, u"62701"_s}}, checked),
        // Born 5 March 2009, the age left to the birth date (99); a competitor number.
        rosterLine({{1, u"D1"_s}, {3, u"M"_s}, {4, u"1"_s}, {9, u"N\u00fa\u00f1ez"_s}, {24, u"Pat"_s}, {49, u"  101"_s},
                    {54, u"03/05-09"_s}, {62, u"99"_s}},
                   checked),
        rosterLine({{1, u"D9"_s}, {43, u"pat@example.org"_s}}, checked),
        // Born 30 November 1998, an age of its own, a school year.
        rosterLine({{1, u"D1"_s}, {3, u"F"_s}, {4, u"2"_s}, {9, u"Smith"_s}, {24, u"Jo"_s}, {36, u"K"_s},
                    {49, u"  102"_s}, {54, u"11/30/98"_s}, {62, u"27"_s}, {64, u"12"_s}},
                   checked),
    };
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A semicolon file of the help's example lines: an athlete line (I), an athlete with two entries
// (E) and a relay with its legs (R), in UTF-8 after a byte-order mark.
QByteArray semicolonFile()
{
    const QStringList lines{
        u"Made by hand for the Spring Relays"_s,
        u"I;N\u00fa\u00f1ez;Pat;;M;03/05/2009;HAWK;Hawthorne Harriers;;10;;;Springfield;;;;;;;;;;101"_s,
        u"E;Smith;Jo;K;F;;HAWK;Hawthorne Harriers;16;11;100;12.85;M;0;LJ;5.10;M;0"_s,
        u"R;HAWK;Hawthorne Harriers;A;M;0;1600;3:30.5;M;0;N\u00fa\u00f1ez;Pat;;M;03/05/2009;;10;Best;Lee;;M;;17;11"_s,
    };
    return "\xEF\xBB\xBF" + lines.join(u"\r\n"_s).toUtf8() + "\r\n";
}

const WalkRegistration handMadeWalks{
    {u"handmaderoster"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(QDir(handMadeFolder()).filePath(u"roster.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         prompt.queueAnswer(ui::Answer::Yes); // the competitor numbers copied
         menu(window, u"mnuImpRosters"_s);
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"Copy competitor numbers"_s),
               u"only the question: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the import ended"_s);
     }},
    {u"uncheckedroster"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(QDir(handMadeFolder()).filePath(u"unchecked.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         menu(window, u"mnuImpRosters"_s);
         check(prompt.texts() == QStringList{u"File fails integrity check in line 2"_s},
               u"the first line without its check value is named: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the import ended"_s);
     }},
    {u"handmadesemicolon"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(QDir(handMadeFolder()).filePath(u"entries.txt"_s));
         prompt.queueAnswer(ui::Answer::Yes); // the division slot holds a division
         prompt.queueAnswer(ui::Answer::Yes); // the age slot holds an age
         menu(window, u"mnuImpSemiColon"_s);
         check(prompt.texts().size() == 2, u"only the two questions: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the import ended"_s);
     }},
};

class HandMadeFilesEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        QDir(home.path()).mkpath(u"hand"_s);
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(home.path()).filePath(u"hand/"_s + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(HandMadeFilesEndToEnd, ARostersFileLaidOutAsTheHelpSaysImportsItsTeamAndAthletes)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    write(u"roster.tcl"_s, rosterFile(true));
    ASSERT_TRUE(run(u"handmaderoster"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT Team_name, Team_head, Team_short, Team_city, Team_state, Team_zip FROM Team WHERE "
                   "Team_abbr = 'HAWK'"_s),
              "Hawthorne Harriers|Dana Reyes|Hawthorne|Springfield|IL|62701");
    // Ages on the meet's age date, 5 March 2026.
    EXPECT_EQ(rows(u"SELECT a.Last_name, a.First_name, a.Initial, a.Ath_Sex, a.Comp_no, a.Birth_date, a.Ath_age, "
                   "a.Schl_yr, a.Home_email FROM Athlete a JOIN Team t ON t.Team_no = a.Team_no WHERE t.Team_abbr = "
                   "'HAWK' ORDER BY a.Comp_no"_s),
              "N\u00fa\u00f1ez|Pat||M|101|2009-03-05|17||pat@example.org\n"
              "Smith|Jo|K|F|102|1998-11-30|27|12|");
}

TEST_F(HandMadeFilesEndToEnd, ARostersFileWithoutItsCheckValuesIsRefusedAndNothingImported)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    write(u"unchecked.tcl"_s, rosterFile(false));
    const std::string teams = rows(u"SELECT Team_no FROM Team"_s);
    ASSERT_TRUE(run(u"uncheckedroster"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT Team_no FROM Team"_s), teams);
    EXPECT_EQ(rows(u"SELECT Ath_no FROM Athlete"_s), "");
}

TEST_F(HandMadeFilesEndToEnd, ASemicolonFileLaidOutAsTheHelpSaysImportsItsAthletesEntriesAndRelay)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file, {{"Event_gender", "F"}, {"Event_sex", "F"}});
        addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Event_stroke", "M"},
                        {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 1600.0}});
    }
    write(u"entries.txt"_s, semicolonFile());
    ASSERT_TRUE(run(u"handmadesemicolon"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT Team_name FROM Team WHERE Team_abbr = 'HAWK'"_s), "Hawthorne Harriers");
    EXPECT_EQ(rows(u"SELECT Last_name, First_name, Initial, Ath_Sex, Birth_date, Ath_age, Schl_yr, Home_city, Comp_no, "
                   "Home_email FROM Athlete ORDER BY Last_name"_s),
              "Best|Lee||M||17|11|||\n"
              "N\u00fa\u00f1ez|Pat||M|2009-03-05|17|10|Springfield|101|\n"
              "Smith|Jo|K|F||16|11|||");
    EXPECT_EQ(rows(u"SELECT e.Event_no, ROUND(n.ActualSeed_time, 2) FROM Entry n JOIN Event e ON e.Event_ptr = "
                   "n.Event_ptr ORDER BY e.Event_no"_s),
              "1|12.85\n2|5.1");
    EXPECT_EQ(rows(u"SELECT r.Team_ltr, ROUND(r.ActualSeed_time, 2), a.Last_name FROM Relay r JOIN RelayNames n ON "
                   "n.Relay_no = r.Relay_no JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Pos_no"_s),
              "A|210.5|N\u00fa\u00f1ez\nA|210.5|Best");
}

} // namespace
} // namespace velmora::test
