// Relays of a team with a long name, as the Meet Summary's journals and the Athlete Rosters print
// them: each relay line names the team by the first of its name, short name and abbreviation that
// fits whole, so that its letter always prints and relay A is told from relay B.
#include "EndToEndSupport.h"

#include <QCheckBox>

#include <algorithm>

namespace velmora::test {
namespace {

// Reports, Meet Summary, Detailed Journal by team and by athlete; Reports, Athlete Rosters,
// athletes and relays by team, Detailed and Basic; each printed from its preview.
void printRelayJournalsAndRosters(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    expect(u"frmRptMeetSummary"_s, [&prompt](QWidget* form) {
        printPreviewTo(outPath(u"summary-team.pdf"_s));
        QTimer::singleShot(0, form, [form, &prompt] {
            click(form, u"cmdOk"_s);
            click(form, u"optTeamorAth1"_s);
            printPreviewTo(outPath(u"summary-athlete.pdf"_s));
            click(form, u"cmdOk"_s);
            check(prompt.texts().isEmpty(), u"the journals said nothing: "_s + prompt.texts().join(u'|'));
            click(form, u"cmdCancel"_s);
        });
    });
    menu(window, u"mnuRptMeetSummary"_s);
    expect(u"frmRptAth"_s, [&prompt](QWidget* form) {
        click(form, u"optSwimRel3"_s);
        if (auto* byTeam = child<QCheckBox>(form, u"chkRost4"_s); byTeam && !byTeam->isChecked())
            byTeam->click();
        QTimer::singleShot(0, form, [form, &prompt] {
            for (const auto& [layout, pdf] : {std::pair{u"optBasic3"_s, u"roster-detailed.pdf"_s},
                                              std::pair{u"optBasic1"_s, u"roster-basic.pdf"_s}}) {
                click(form, layout);
                printPreviewTo(outPath(pdf));
                click(form, u"cmdOk"_s);
            }
            check(prompt.texts().isEmpty(), u"the rosters said nothing: "_s + prompt.texts().join(u'|'));
            click(form, u"cmdCancel"_s);
        });
    });
    menu(window, u"mnuRptAthlete"_s);
}

const WalkRegistration relayLetterWalks{{u"relayletters"_s, printRelayJournalsAndRosters}};

struct Team {
    const char* name;
    const char* shortName; // none when empty
    const char* abbr;
};
// Two names of the full 30 characters, one with a short name and one without (its abbreviation
// stands in), and a name that fits whole.
const Team teams[] = {{"Hawthorne Harriers Track Field", "Hawthorne TF", "HHTF"},
                      {"Westbrook Maplewood Track Club", "", "WMTC"},
                      {"Owls", "Owls", "OWL"}};

// The men's 4x100 m relay with relays A and B of each team, a final time and a runner on each.
void addRelays(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    int runner = 0;
    for (const Team& t : teams) {
        QVariantMap names{{"Team_name", t.name}, {"Team_abbr", t.abbr}};
        if (*t.shortName)
            names.insert(u"Team_short"_s, t.shortName);
        const qint64 team = addMeetRow(file, u"Team"_s, names);
        for (const char* letter : {"A", "B"}) {
            ++runner;
            const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", letter},
                                                                 {"ConvSeed_time", 45.0}, {"Fin_Time", 44.0 + runner},
                                                                 {"Fin_place", runner}, {"Fin_heat", 1}});
            const qint64 athlete = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner%1"_s.arg(runner)},
                                                                   {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", team}});
            addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athlete},
                                                {"Pos_no", 1}, {"Event_round", "F"}});
        }
    }
    transaction.commit();
}

TEST_F(EndToEnd, EveryRelayLineOfTheJournalsAndRostersPrintsItsLetter)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRelays(meet());
    ASSERT_TRUE(run(u"relayletters"_s, monthFirst));
    // Each relay as its line names it: the long names give way to the short name, else to the
    // abbreviation.
    const char* const named[] = {"Hawthorne TF", "WMTC", "Owls"};
    for (const char* pdf : {"summary-team.pdf", "summary-athlete.pdf", "roster-detailed.pdf", "roster-basic.pdf"}) {
        SCOPED_TRACE(pdf);
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(pdf)));
        EXPECT_FALSE(text.contains(u'…')) << text.toStdString();
        const QStringList lines = text.split(u'\n');
        for (const char* team : named) {
            for (const char* letter : {"A", "B"}) {
                const QString relay = QString::fromLatin1(team) + u" - '"_s + QString::fromLatin1(letter) + u"'"_s;
                const auto heads = std::count_if(lines.begin(), lines.end(), [&relay](const QString& line) {
                    return line.simplified().startsWith(relay);
                });
                EXPECT_EQ(heads, 1) << relay.toStdString() << '\n' << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace velmora::test
