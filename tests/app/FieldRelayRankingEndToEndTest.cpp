// A field-event relay scored on the run screen: the girls' shot put with Field/Run Relay ticked
// and two members a team. Score Event's results list ends with the teams' ranking, each team's
// rank, name, total of its members' marks and points in their columns under the ranking's
// heading, in the printout and in the lines it is printed from.
#include "EndToEndSupport.h"

#include <QRegularExpression>

#include <iterator>
#include <tuple>

namespace velmora::test {
namespace {

const WalkRegistration fieldRelayWalks{
    // Run: the four throws typed in flight order, then Score Event, its list printed from the
    // preview.
    {u"fieldrelay"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 typeResult(run, 1, decimal("9.10"));
                 typeResult(run, 2, decimal("9.50"));
                 typeResult(run, 3, decimal("10.20"));
                 typeResult(run, 4, decimal("11.30"));
                 printPreviewTo(outPath(u"fieldrelay.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(prompt.texts().isEmpty(), u"Score Event said: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// The girls' shot put, a Field/Run Relay of two members a team: the Eagles' Ames and Bell, the
// Lions' Cole and Dunn, in that order in the flight.
void fieldRelayMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 shot = addEvent(file, {{"Event_gender", "F"}, {"Event_sex", "G"}, {"Event_stroke", "R"},
                                        {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Event_Type", "F"},
                                        {"Relay_size", 2}, {"Num_prelanes", 8}, {"Score_event", true}});
    int position = 0;
    for (const auto& [teamName, abbr, members] :
         {std::tuple{"Eagles", "EAG", std::pair{"Ames", "Bell"}}, {"Lions", "LIO", std::pair{"Cole", "Dunn"}}}) {
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", teamName}, {"Team_abbr", abbr}});
        for (const char* name : {members.first, members.second})
            addEntrant(file, shot, QString::fromLatin1(name), {{"Fin_heat", 1}, {"Fin_lane", ++position}},
                       {{"Ath_Sex", "F"}, {"Team_no", team}});
    }
}

// The ranking as it is laid out: rank, team, total mark and points under their headings.
const char* const rankingBlock[] = {
    "Team Rankings - Field Event Relay",
    "Members Per Team - 2",
    "",
    "Rank  Team                            Total Mark  Points",
    "========================================================",
    "   1  Lions                                21.50      10",
    "   2  Eagles                               18.60       8",
};

TEST_F(EndToEnd, ScoreEventRanksAFieldRelaysTeamsByTheirMembersTotalMarks)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    fieldRelayMeet(meet());
    ASSERT_TRUE(run(u"fieldrelay"_s, monthFirst));

    // The lines the printout is made of: the block closes the list, each line centred.
    db::Database reports =
        db::Database::open(QDir(programFolder()).filePath(u"reports/vlreport.mdb"_s), db::OpenMode::ReadOnly);
    QStringList lines;
    for (const db::Row& row : reports.select(u"SELECT text_line FROM resultsplain ORDER BY heat_seq"_s))
        lines << row.text(u"text_line"_s);
    const qsizetype title = lines.indexOf(QRegularExpression(u"^\\s*Team Rankings - Field Event Relay\\s*$"_s));
    ASSERT_GE(title, 1) << lines.join(u'\n').toStdString();
    ASSERT_EQ(lines.size(), title + qsizetype(std::size(rankingBlock))) << lines.join(u'\n').toStdString();
    for (size_t i = 0; i < std::size(rankingBlock); ++i) {
        const QString line = lines.at(title + qsizetype(i));
        const QString expected = QString::fromLatin1(rankingBlock[i]);
        if (expected.isEmpty()) {
            EXPECT_TRUE(line.trimmed().isEmpty()) << line.toStdString();
            continue;
        }
        const qsizetype at = line.indexOf(expected.trimmed());
        EXPECT_GE(at, 0) << line.toStdString();
        // Centred in the list's width, each column where its heading is.
        if (expected.size() == 56) {
            EXPECT_EQ(line.mid(16, 56), expected) << line.toStdString();
        }
    }
    // The ranking is headed by the event's title, its gender word first.
    EXPECT_TRUE(lines.at(title - 1).contains(u"Event 1  Girls Shot Put Relay"_s)) << lines.at(title - 1).toStdString();

    // The printout reads the same.
    const QString printed = pdfText(QDir(out()).filePath(u"fieldrelay.pdf"_s));
    QStringList printedLines;
    for (const QString& line : printed.split(u'\n'))
        printedLines << line.simplified();
    EXPECT_TRUE(printedLines.contains(u"Event 1 Girls Shot Put Relay"_s)) << printed.toStdString();
    for (const char* line : rankingBlock) {
        if (*line) {
            EXPECT_TRUE(printedLines.contains(QString::fromLatin1(line).simplified())) << line << '\n'
                                                                                        << printed.toStdString();
        }
    }
}

} // namespace
} // namespace velmora::test
