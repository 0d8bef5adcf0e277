// A championship divided into divisions by team, run as its officials run it: the men's 100 m
// prelims typed heat by heat on the run screen and listed, the final seeded from the run
// screen's Seeding menu, typed and listed, then the Results report of both rounds. Each
// division goes on to the final apart, so its eight finalists run a section of their own, and
// Q and q name exactly those who went on.
#include "EndToEndSupport.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

struct Runner {
    const char* name;
    bool varsity; // the division of the runner's team: Varsity, else Junior Varsity
    int heat;
    int lane;
    const char* time;
};

// Three prelim heats of eight. Varsity takes the first two places of heat 1, Junior Varsity
// those of heats 2 and 3. Heat 3 was the slow one: its two qualifiers go on ahead of faster
// runners of their division, so only four more of it go on, and Shaw and Vale, 7th and 8th
// fastest of it, stay out.
const Runner runners[] = {
    {"Abbot", true, 1, 1, "10.50"},  {"Baird", true, 1, 2, "10.60"},  {"Caine", true, 1, 3, "10.70"},
    {"Marsh", false, 1, 4, "10.72"}, {"Drake", true, 1, 5, "10.80"},  {"Reyes", false, 1, 6, "10.82"},
    {"Egan", true, 1, 7, "10.90"},   {"Shaw", false, 1, 8, "10.92"},  {"Nolan", false, 2, 1, "10.55"},
    {"Oakes", false, 2, 2, "10.65"}, {"Frost", true, 2, 3, "10.75"},  {"Tate", false, 2, 4, "10.78"},
    {"Grant", true, 2, 5, "10.85"},  {"Upton", false, 2, 6, "10.88"}, {"Hale", true, 2, 7, "10.95"},
    {"Vale", false, 2, 8, "10.98"},  {"Pryce", false, 3, 1, "11.40"}, {"Quinn", false, 3, 2, "11.45"},
    {"Irwin", true, 3, 3, "11.50"},  {"Jones", true, 3, 4, "11.55"},  {"Keane", true, 3, 5, "11.60"},
    {"Lowe", true, 3, 6, "11.65"},   {"Wells", false, 3, 7, "11.70"}, {"Young", false, 3, 8, "11.75"},
};

// Who goes on: in each division its heat-place qualifiers, then its best others by their place
// in the division, eight in all.
const char* const varsityFinal[] = {"Abbot", "Baird", "Caine", "Frost", "Drake", "Grant", "Egan", "Hale"};
const char* const juniorFinal[] = {"Nolan", "Oakes", "Pryce", "Quinn", "Marsh", "Tate", "Reyes", "Upton"};

// The prelims' marks: Q for the first two of each heat, q for the others who go on.
const QString prelimMarks = u"Abbot:Q Baird:Q Caine:q Marsh:q Drake:q Reyes:q Egan:q Shaw:- Nolan:Q Oakes:Q "
                            u"Frost:q Tate:q Grant:q Upton:q Hale:q Vale:- Pryce:Q Quinn:Q Irwin:- Jones:- Keane:- "
                            u"Lowe:- Wells:- Young:-"_s;

const WalkRegistration divisionWalks{
    {u"division-meet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] { runPrelimsAndFinal(run, prompt, runners, {"10.4", "10.6"}); });
         });
         menu(window, u"mnuRun"_s);

         // Reports, Results: both rounds, each division apart, in the Single Courier layout (its
         // lines are the results text the live pages and flat HTML print too).
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             check(grid && grid->model()->rowCount() == 2, u"both rounds are offered"_s);
             for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
                 clickGridCell(grid, r, 4);
             click(form, u"optColumn0"_s);
             click(form, u"optFormat1"_s); // each event under its number
             printPreviewTo(outPath(u"results.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
};

class DivisionMeet : public EndToEnd {
protected:
    // The meet divided by team into a new meet's Varsity (V) and Junior Varsity (JV), a team in
    // each, and the men's 100 m with its prelims seeded in three heats of eight: the first two of
    // each heat go on by place, eight of each division to a final of eight lanes.
    void meetOfTwoDivisions()
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Meet_meettype = 3"_s);
        const qint64 varsity =
            addMeetRow(file, u"Team"_s, {{"Team_abbr", "RIV"}, {"Team_name", "Riverside"}, {"Team_div", 1}});
        const qint64 junior =
            addMeetRow(file, u"Team"_s, {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_div", 2}});
        const qint64 dash = addEvent(file, {{"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 2},
                                            {"Num_prelanes", 8}, {"Num_finlanes", 8}, {"Heats_infinal", 1},
                                            {"Auto_seed", true}});
        for (const Runner& r : runners)
            addEntrant(file, dash, QString::fromLatin1(r.name), {{"Pre_heat", r.heat}, {"Pre_lane", r.lane}},
                       {{"Ath_Sex", "M"}, {"Team_no", r.varsity ? varsity : junior}});
    }
    QString printout(const char* name) const { return pdfText(QDir(out()).filePath(QString::fromLatin1(name))); }
};

TEST_F(DivisionMeet, EachDivisionGoesOnToASectionOfItsOwnAndItsQualifiersAreMarked)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    meetOfTwoDivisions();
    ASSERT_TRUE(run(u"division-meet"_s, dayFirstComma));

    // The final: two sections of eight, each of one division, heat winners in the best lanes.
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QHash<QString, int> section;
    QHash<QString, int> lane;
    for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_heat, e.Fin_lane FROM Entry e "
                                          "JOIN Athlete a ON a.Ath_no = e.Ath_no WHERE e.Fin_heat > 0"_s)) {
        section.insert(row.text(u"Last_name"_s).trimmed(), row.toInt(u"Fin_heat"_s));
        lane.insert(row.text(u"Last_name"_s).trimmed(), row.toInt(u"Fin_lane"_s));
    }
    EXPECT_EQ(lane.value(u"Abbot"_s), 4);
    EXPECT_EQ(lane.value(u"Nolan"_s), 4);
    EXPECT_EQ(section.size(), 16);
    for (const char* name : varsityFinal)
        EXPECT_EQ(section.value(QString::fromLatin1(name)), 1) << name;
    for (const char* name : juniorFinal)
        EXPECT_EQ(section.value(QString::fromLatin1(name)), 2) << name;

    // Q and q on exactly the finalists: on the prelims' list, beside the finalists' prelim marks
    // on the final's list, and in the Results report.
    QSet<QString> marked;
    for (const QString& item : prelimMarks.split(u' '))
        if (!item.endsWith(u":-"_s))
            marked << item.section(u':', 0, 0);
    EXPECT_EQ(marked, QSet<QString>(section.keyBegin(), section.keyEnd()));
    for (const char* pdf : {"list-prelims.pdf", "list-final.pdf", "results.pdf"}) {
        const QString text = printout(pdf);
        EXPECT_EQ(qualifierMarksOf(text, runners).toStdString(), prelimMarks.toStdString()) << pdf << ":\n" << text.toStdString();
    }

    // The Results report: each division's final under its own heading, the Junior Varsity's
    // section numbered 1 as the division's first (Varsity's one section needs no number).
    const QString results = printout("results.pdf");
    const qsizetype juniorBlock = results.indexOf(QRegularExpression(
        u"^Event 1 +Men 100 Meter Dash Junior Varsity\\s+=+\\s+Name.*Prelims +Finals H#\\s+=+\\s+Finals$"_s,
        QRegularExpression::MultilineOption));
    ASSERT_GE(juniorBlock, 0) << results.toStdString();
    for (const char* name : juniorFinal) {
        const QRegularExpression line(
            QString::fromLatin1(name) + u", Pat +Northfield +\\d+[.,]\\d\\d +10[.,]6\\d +(\\d+)$"_s,
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(results, juniorBlock);
        EXPECT_TRUE(m.hasMatch() && m.captured(1) == u"1"_s) << name << " runs section " << m.captured(1).toStdString()
                                                             << ":\n" << results.toStdString();
    }
    EXPECT_TRUE(results.contains(QRegularExpression(
        u"^Event 1 +Men 100 Meter Dash Varsity\\s+=+\\s+Name.*Prelims +Finals\\s+=+\\s+Finals\\s+"
        u"1 Egan, Pat +Riverside +10[.,]90 +10[.,]41$"_s,
        QRegularExpression::MultilineOption)))
        << results.toStdString();
}

} // namespace
} // namespace velmora::test
