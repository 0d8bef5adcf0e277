// A scored meet of long team names and points shared by ties, as its officials print it: Reports,
// Results, Select All, in every layout the results screen offers. Four high jumpers tied for
// first share 7.25 points each, two relays tied for first 100.25, three long jumpers tied for
// second 6.33; every line prints its points whole under the points heading and names its team by
// a name that fits whole (the team's name, else its short name, else its abbreviation).
#include "EndToEndSupport.h"

#include <QRegularExpression>

#include <span>

namespace velmora::test {
namespace {

// A printed layout of the results screen: its option and the file it is printed into.
struct Layout {
    const char* option;
    const char* file;
    bool records = false; // Records ticked (the Single layout's other template)
};

const Layout printedLayouts[] = {{"optColumn6", "single.pdf"},  {"optColumn6", "single-records.pdf", true},
                                 {"optColumn0", "courier.pdf"}, {"optColumn1", "double.pdf"},
                                 {"optColumn2", "triple.pdf"}};

// Reports, Results of every event with their team points, in each printed layout, then the masters
// news lines printed, the flat HTML page and the AP News text saved.
void printEveryLayout(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
        if (auto* points = child<QAbstractButton>(form, u"chkPref10"_s); points && !points->isChecked())
            points->click();
        click(form, u"cmdSelectAll"_s);
        QTimer::singleShot(0, form, [form, &prompt] {
            auto* records = child<QAbstractButton>(form, u"chkPref1"_s);
            for (const Layout& layout : printedLayouts) {
                if (records && records->isChecked() != layout.records)
                    records->click();
                click(form, QString::fromLatin1(layout.option));
                printPreviewTo(outPath(QString::fromLatin1(layout.file)));
                click(form, u"cmdCreateReport"_s);
            }
            printMastersAndSaveResultsFiles(form, prompt, u"masters.pdf"_s, true);
        });
    });
    menu(window, u"mnuRptResults"_s);
}

const WalkRegistration tiedPointsWalks{{u"tiedpointslayouts"_s, printEveryLayout}};

struct Team {
    const char* name;
    const char* shortName;
    const char* abbr;
};
// Names too long for a narrow column, short names that fit some, and one name that fits every one.
const Team teams[] = {{"Hawthorne Valley Track Club", "Hawthorne Valley", "HVTC"},
                      {"Oak Hollow Athletic Assoc.", "Oak Hollow AA", "OHAA"},
                      {"Cedar Ridge Striders", "Cedar Ridge", "CRS"},
                      {"Westbrook-Maplewood Harriers", "Westbrook Harr.", "WMH"},
                      {"Pine Bluff", "Pine Bluff", "PB"}};

// A competitor of a scored final: who (a relay: its mark, by which its line is found), for which
// team (index into `teams`), place, mark, points and the points as printed.
struct Scored {
    const char* name;
    int team;
    int place;
    double mark;
    double points;
    const char* shown;
};

const Scored highJumpers[] = {{"Abbot", 0, 1, 2.05, 7.25, "7.25"}, {"Baker", 1, 1, 2.05, 7.25, "7.25"},
                              {"Cruz", 2, 1, 2.05, 7.25, "7.25"},  {"Dole", 3, 1, 2.05, 7.25, "7.25"},
                              {"Egan", 4, 5, 1.95, 4, "4"}};
const Scored longJumpers[] = {{"Fox", 4, 1, 7.40, 10, "10"},
                              {"Gray", 0, 2, 7.10, 19.0 / 3, "6.33"},
                              {"Hart", 1, 2, 7.10, 19.0 / 3, "6.33"},
                              {"Irwin", 2, 2, 7.10, 19.0 / 3, "6.33"}};
const Scored relays[] = {{"41.50", 0, 1, 41.50, 100.25, "100.25"}, {"41.50", 1, 1, 41.50, 100.25, "100.25"},
                         {"42.10", 2, 3, 42.10, 6, "6"}, {"42.50", 3, 4, 42.50, 5, "5"}};

// The men's high jump, long jump and 4x100 m relay, scored as above.
void scoredTies(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    QList<qint64> teamNo;
    for (const Team& t : teams)
        teamNo << addMeetRow(file, u"Team"_s, {{"Team_name", t.name}, {"Team_short", t.shortName}, {"Team_abbr", t.abbr}});
    const QVariantMap field{{"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Event_stat", "S"}, {"Score_event", true},
                            {"Num_prelanes", 8}};
    QVariantMap highJump = field;
    highJump.insert({{"Event_no", 1}, {"Event_stroke", "K"}});
    QVariantMap longJump = field;
    longJump.insert({{"Event_no", 2}, {"Event_stroke", "M"}});
    using Field = std::pair<qint64, std::span<const Scored>>;
    for (const auto& [event, athletes] : {Field{addEvent(file, highJump), highJumpers},
                                          Field{addEvent(file, longJump), longJumpers}}) {
        int position = 0;
        for (const Scored& a : athletes)
            addEntrant(file, event, QString::fromLatin1(a.name),
                       {{"Fin_heat", 1}, {"Fin_lane", ++position}, {"Fin_place", a.place}, {"Fin_Time", a.mark},
                        {"Ev_score", a.points}},
                       {{"Ath_Sex", "M"}, {"Team_no", teamNo.at(a.team)}});
    }
    const qint64 relay = addEvent(file, {{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0},
                                         {"Relay_size", 4}, {"Event_stat", "S"}, {"Score_event", true},
                                         {"Num_prelanes", 8}});
    int lane = 0;
    for (const Scored& r : relays)
        addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", teamNo.at(r.team)}, {"Team_ltr", "A"},
                                       {"Fin_heat", 1}, {"Fin_lane", ++lane}, {"Fin_place", r.place},
                                       {"Fin_Time", r.mark}, {"Ev_score", r.points}});
    transaction.commit();
}

// Whether the line names the team whole by one of its names.
bool namesTeam(const QString& line, const Team& team)
{
    for (const char* name : {team.name, team.shortName, team.abbr})
        if (line.contains(QRegularExpression(u"(^|\\s)"_s + QRegularExpression::escape(QString::fromLatin1(name))
                                             + u"(\\s|$)"_s)))
            return true;
    return false;
}

class TiedPoints : public EndToEnd, public ::testing::WithParamInterface<Locale> {
protected:
    // Every line of a printed layout names its competitor's team whole and ends in its points, all
    // in one column under the points heading; nothing on the page is cut.
    void expectWholePointsAndTeams(const char* file) const
    {
        const Locale& locale = GetParam();
        const QString pdf = QDir(out()).filePath(QString::fromLatin1(file));
        const QString text = pdfText(pdf);
        const std::string where = std::string(file) + ":\n" + text.toStdString();
        EXPECT_FALSE(text.contains(u'…')) << where;
        // Where the points end: the fixed-pitch layout stands whole points by the units of the
        // others (in characters), the others stand them by their right edges (in points).
        const bool fixedPitch = std::string(file) == "courier.pdf";
        std::vector<PdfLine> lines;
        if (fixedPitch) {
            for (QString line : text.split(u'\n')) {
                while (line.endsWith(u' '))
                    line.chop(1);
                lines.push_back({line.simplified(), QRectF(0, 0, double(line.size()), 1)});
            }
        } else {
            lines = pdfLines(pdf, 1, QRectF(0, 0, 1000, 1000));
        }
        QList<double> ends;
        const auto expectLine = [&](const std::function<bool(const QString&)>& isLine, const Scored& s,
                                    const char* who) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const PdfLine& l) { return isLine(l.text); });
            ASSERT_NE(line, lines.end()) << who << " is not listed in " << where;
            EXPECT_TRUE(namesTeam(line->text, teams[s.team])) << line->text.toStdString() << "\n" << where;
            const QString shown = decimal(s.shown, locale);
            EXPECT_TRUE(line->text.endsWith(u' ' + shown)) << line->text.toStdString() << "\n" << where;
            const bool whole = !shown.contains(locale.decimalPoint ? u'.' : u',');
            ends << line->box.right() + (fixedPitch && whole ? 3 : 0);
        };
        std::vector<Scored> athletes(std::begin(highJumpers), std::end(highJumpers));
        athletes.insert(athletes.end(), std::begin(longJumpers), std::end(longJumpers));
        for (const Scored& a : athletes) {
            const QString name = QString::fromLatin1(a.name) + u", Pat"_s;
            expectLine([&](const QString& l) { return l.contains(name); }, a, a.name);
        }
        for (const Scored& r : relays) {
            const QString mark = decimal(r.name, locale);
            expectLine([&](const QString& l) { return l.contains(mark) && namesTeam(l, teams[r.team]); }, r,
                       teams[r.team].name);
        }
        for (const PdfLine& heading : lines)
            if (heading.text.endsWith(u" Pts"_s) || heading.text.endsWith(u" Points"_s))
                ends << heading.box.right();
        ASSERT_GT(ends.size(), 13) << "no points heading\n" << where;
        for (const double end : ends)
            EXPECT_NEAR(end, ends.first(), fixedPitch ? 0 : 1) << "points out of line\n" << where;
    }
};

TEST_P(TiedPoints, PrintWholeWithTheirTeamsInEveryLayout)
{
    const Locale& locale = GetParam();
    ASSERT_TRUE(run(u"first"_s, locale));
    scoredTies(meet());
    // On letter paper, then on A4 (the Triple layout's own template, every column narrower).
    for (const int paper : {0, 2}) {
        SCOPED_TRACE(paper == 0 ? "letter" : "A4");
        usePaper(paper);
        for (const char* saved : {"Results.htm", "APResults.txt"})
            QFile::remove(QDir(out()).filePath(QString::fromLatin1(saved)));
        ASSERT_TRUE(run(u"tiedpointslayouts"_s, locale));
        for (const Layout& layout : printedLayouts)
            expectWholePointsAndTeams(layout.file);
        // The team rankings of every layout that prints them name each team whole.
        for (const char* file : {"single.pdf", "single-records.pdf", "courier.pdf", "double.pdf"}) {
            const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(file)));
            for (const Team& t : teams)
                EXPECT_TRUE(text.contains(u") "_s + QString::fromLatin1(t.name))) << t.name << " in " << file << "\n"
                                                                                 << text.toStdString();
        }
        // The masters news names each team by its abbreviation, whole.
        const QString masters = pdfText(QDir(out()).filePath(u"masters.pdf"_s));
        EXPECT_FALSE(masters.contains(u'…')) << masters.toStdString();
        for (const Scored& a : highJumpers)
            EXPECT_TRUE(masters.contains(QRegularExpression(QString::fromLatin1(a.name) + u", Pat\\s+"_s
                                                            + QString::fromLatin1(teams[a.team].abbr) + u"\\s"_s)))
                << a.name << "\n" << masters.toStdString();
        // The web page: every share of points whole, every team of the rankings whole.
        const QString page = fileLines(QDir(out()).filePath(u"Results.htm"_s)).join(u'\n');
        for (const Scored& a : highJumpers)
            EXPECT_TRUE(page.contains(QRegularExpression(QString::fromLatin1(a.name) + u", Pat .* "_s
                                                             + QRegularExpression::escape(decimal(a.shown, locale))
                                                             + u" *$"_s,
                                                         QRegularExpression::MultilineOption)))
                << a.name << "\n" << page.toStdString();
        for (const char* shown : {"100.25", "6.33"})
            EXPECT_TRUE(page.contains(u' ' + decimal(shown, locale) + u'\n')) << shown << "\n" << page.toStdString();
        for (const Team& t : teams)
            EXPECT_TRUE(page.contains(u") "_s + QString::fromLatin1(t.name))) << t.name << "\n" << page.toStdString();
        const QString news = fileLines(QDir(out()).filePath(u"APResults.txt"_s)).join(u' ').simplified();
        for (const Scored& r : relays)
            EXPECT_TRUE(news.contains(QString::fromLatin1(teams[r.team].name) + u" 'A' "_s + decimal(r.name, locale)))
                << teams[r.team].name << "\n" << news.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(PointAndComma, TiedPoints, ::testing::Values(monthFirst, dayFirstComma),
                         [](const auto& info) { return info.param.decimalPoint ? std::string("DecimalPoint")
                                                                               : std::string("DecimalComma"); });

} // namespace
} // namespace velmora::test
