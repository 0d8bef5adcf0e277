// Reports, Results in the "Results by heat" style, as an official prints it after a two-round
// 100 m: in a standard meet each heat whole under the event's title; in a meet divided by team
// or by entry each division's heats under the division's title, every runner of the event in
// the heat he ran, with his team, mark and place. The keys go to whatever has the keyboard, all
// queued before the program takes the first, a refused age and a click among them.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// A click on `name` of `form` made where a hand makes it, in the middle of the button.
void clickAt(QWidget* form, const QString& name)
{
    if (auto* button = child<QAbstractButton>(form, name))
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

const WalkRegistration resultsByHeatWalks{
    // Reports, Results: the Single layout in event number order chosen; then, queued ahead, a low
    // age of 150 typed and left with Tab (refused), 0 over it and Tab, a click on "Results by
    // heat", Alt+A (Select All) and Alt+R (Create Report), printed from the preview into
    // results-by-heat.pdf; Alt+C.
    {u"resultsbyheat"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onReportScreen(window, u"mnuRptResults"_s, u"frmRptResults"_s, u"the results report"_s, [&prompt](QWidget* form) {
             clickAt(form, u"optColumn6"_s);
             clickAt(form, u"optFormat1"_s);
             auto* low = child<QLineEdit>(form, u"txtLowage"_s);
             if (!low)
                 return;
             QTest::mouseClick(low, Qt::LeftButton, Qt::NoModifier, low->rect().center());
             printPreviewTo(outPath(u"results-by-heat.pdf"_s));
             workingIn() = form;
             const auto post = [form](std::function<void()> act) { sendInTurn(form, std::move(act)); };
             // Refused, the low age has the keyboard back with 150 selected: 0 typed over it.
             for (const Stroke& stroke : typed(u"150\t0\t"_s))
                 post([stroke] { strike(stroke); });
             post([form] { clickAt(form, u"optStyle1"_s); });
             post([] { strike(Stroke{'a', Qt::Key_unknown, Qt::AltModifier}); });
             post([form, &prompt] {
                 strike(Stroke{'r', Qt::Key_unknown, Qt::AltModifier});
                 // A button's letter presses it as a click does, a moment later: the report is
                 // printed once the preview has come and gone.
                 printedFromItsPreview(form, u"the report"_s);
                 check(prompt.texts() == QStringList{u"Low age limited to 0 - 109"_s},
                       u"only the refused age was said, once: "_s + prompt.texts().join(u'|'));
                 closedWithAltC(form, u"the results report"_s);
             });
         });
     }},
};

struct Runner {
    const char* name;
    bool varsity; // runs for Riverside, of the Varsity division; else for Northfield, Junior Varsity
    int heat, heatPlace, place;
    double prelim;
    int finalPlace; // 0: not in the final
    double final;
};

// Two prelim heats of four, each of both divisions; the best two of each division run the final.
const Runner runners[] = {
    {"Abbot", true, 1, 1, 1, 10.50, 1, 10.41}, {"Marsh", false, 1, 2, 3, 10.62, 3, 10.58},
    {"Caine", true, 1, 3, 5, 10.70, 0, 0},     {"Reyes", false, 1, 4, 7, 10.88, 0, 0},
    {"Nolan", false, 2, 1, 2, 10.55, 2, 10.49}, {"Baird", true, 2, 2, 4, 10.65, 4, 10.60},
    {"Tate", false, 2, 3, 6, 10.78, 0, 0},      {"Drake", true, 2, 4, 8, 10.90, 0, 0},
};

// The meet of type `meetType` (1 standard, 3 divisions by team, 4 by entry) with the men's 100 m
// of `runners`, both rounds run: the teams in the new meet's Varsity and Junior Varsity, each
// entry in its team's division.
void twoRoundDash(const QString& path, int meetType)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    const auto [riverside, northfield] = riversideAndNorthfield(file, meetType);
    const qint64 dash = addEvent(file, {{"Event_rounds", 2}, {"Event_stat", "B"}, {"Num_prelanes", 4},
                                        {"Num_finlanes", 4}, {"Heats_infinal", 1}});
    int finalLane = 0;
    for (const Runner& r : runners) {
        QVariantMap entry{{"Div_no", r.varsity ? 1 : 2}, {"Pre_heat", r.heat}, {"Pre_lane", r.heatPlace},
                          {"Pre_Time", r.prelim}, {"Pre_heatplace", r.heatPlace}, {"Pre_place", r.place}};
        if (r.finalPlace > 0)
            entry.insert({{"Fin_heat", 1}, {"Fin_lane", ++finalLane}, {"Fin_Time", r.final},
                          {"Fin_heatplace", r.finalPlace}, {"Fin_place", r.finalPlace}});
        addEntrant(file, dash, QString::fromLatin1(r.name), entry,
                   {{"Ath_Sex", "M"}, {"Team_no", r.varsity ? riverside : northfield}});
    }
    transaction.commit();
}

// A block of the printout: its title, then each heat's heading with its lines, "place name team
// mark" as the page shows them.
struct Block {
    QString title;
    QStringList lines;
};

struct HeatsCase {
    const char* name;
    int meetType;
    std::vector<Block> blocks;
};
void PrintTo(const HeatsCase& c, std::ostream* os) { *os << c.name; }

const QStringList varsityHeats{u"Heat 1 Preliminaries"_s, u"1 Abbot, Pat Riverside 10.50"_s,
                               u"3 Caine, Pat Riverside 10.70"_s, u"Heat 2 Preliminaries"_s,
                               u"2 Baird, Pat Riverside 10.65"_s, u"4 Drake, Pat Riverside 10.90"_s};
const QStringList juniorHeats{u"Heat 1 Preliminaries"_s, u"2 Marsh, Pat Northfield 10.62"_s,
                              u"4 Reyes, Pat Northfield 10.88"_s, u"Heat 2 Preliminaries"_s,
                              u"1 Nolan, Pat Northfield 10.55"_s, u"3 Tate, Pat Northfield 10.78"_s};
const QStringList varsityFinal{u"Section 1 Finals"_s, u"1 Abbot, Pat Riverside 10.50 10.41"_s,
                               u"4 Baird, Pat Riverside 10.65 10.60"_s};
const QStringList juniorFinal{u"Section 1 Finals"_s, u"2 Nolan, Pat Northfield 10.55 10.49"_s,
                              u"3 Marsh, Pat Northfield 10.62 10.58"_s};

std::vector<Block> divisionBlocks()
{
    return {{u"Men 100 Meter Dash Varsity"_s, varsityHeats + varsityFinal},
            {u"Men 100 Meter Dash Junior Varsity"_s, juniorHeats + juniorFinal}};
}

class ResultsByHeat : public EndToEnd, public ::testing::WithParamInterface<HeatsCase> {};

TEST_P(ResultsByHeat, PrintsEveryRunnerInTheHeatHeRanUnderHisBlock)
{
    const HeatsCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoRoundDash(meet(), c.meetType);
    ASSERT_TRUE(run(u"resultsbyheat"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"results-by-heat.pdf"_s));
    // The lines as read, without the qualifier marks of the prelims (the advancement's own
    // matter, which the division meet's walk reads).
    static const QRegularExpression qualifier(u" [Qq]$"_s);
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified().remove(qualifier);
    // Each block from its title on, its heats and their lines in order, nothing of another block
    // among them; the blocks one after the other.
    qsizetype at = 0;
    int listed = 0;
    for (const Block& block : c.blocks) {
        const qsizetype title = lines.indexOf(block.title, at);
        ASSERT_GE(title, at) << block.title.toStdString() << "\n" << text.toStdString();
        QStringList found;
        for (qsizetype i = title + 1; i < lines.size() && found.size() < block.lines.size(); ++i)
            if (block.lines.contains(lines.at(i)) || lines.at(i).contains(u", Pat"_s))
                found << lines.at(i);
        EXPECT_EQ(found.join(u'\n').toStdString(), block.lines.join(u'\n').toStdString()) << block.title.toStdString() << "\n" << text.toStdString();
        at = title + 1;
        for (const QString& line : block.lines)
            listed += line.contains(u", Pat"_s) ? 1 : 0;
    }
    // Every prelim runner and every finalist, each line once.
    EXPECT_EQ(listed, 12);
    EXPECT_EQ(int(text.count(u", Pat"_s)), 12) << text.toStdString();
    EXPECT_FALSE(text.contains(u"No data for report"_s)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    MeetTypes, ResultsByHeat,
    ::testing::Values(
        HeatsCase{"Standard", 1,
                  {{u"Men 100 Meter Dash"_s,
                    {u"Heat 1 Preliminaries"_s, u"1 Abbot, Pat Riverside 10.50"_s, u"2 Marsh, Pat Northfield 10.62"_s,
                     u"3 Caine, Pat Riverside 10.70"_s, u"4 Reyes, Pat Northfield 10.88"_s, u"Heat 2 Preliminaries"_s,
                     u"1 Nolan, Pat Northfield 10.55"_s, u"2 Baird, Pat Riverside 10.65"_s,
                     u"3 Tate, Pat Northfield 10.78"_s, u"4 Drake, Pat Riverside 10.90"_s, u"Section 1 Finals"_s,
                     u"1 Abbot, Pat Riverside 10.50 10.41"_s, u"2 Nolan, Pat Northfield 10.55 10.49"_s,
                     u"3 Marsh, Pat Northfield 10.62 10.58"_s, u"4 Baird, Pat Riverside 10.65 10.60"_s}}}},
        HeatsCase{"DivisionsByTeam", 3, divisionBlocks()}, HeatsCase{"DivisionsByEntry", 4, divisionBlocks()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::test
