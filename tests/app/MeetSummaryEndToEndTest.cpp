// Reports, Meet Summary and Medal Count, as users reach them: the meet summary screen from the
// menu with its first choices, the journal by athlete with a relay and its legs printed from the
// preview, then the Summary Totals page from the same screen; the medal count of the same meet.
#include "EndToEndSupport.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>

namespace velmora::test {
namespace {

const WalkRegistration meetSummaryWalks{
    {u"meetsummary"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetSummary"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Meet Summary"_s, u"meet summary caption "_s + form->windowTitle());
             auto* journal = child<QRadioButton>(form, u"optReportType0"_s);
             check(journal && journal->isChecked() && journal->styleSheet().contains(u"255, 0, 0"_s),
                   u"Detailed Journal is chosen, in red"_s);
             auto* byTeam = child<QRadioButton>(form, u"optTeamorAth0"_s);
             check(byTeam && byTeam->isChecked(), u"By Team is chosen at first"_s);
             auto* standards = child<QCheckBox>(form, u"chkRost1"_s);
             check(standards && standards->isChecked(), u"Show Mark Standards is on at first"_s);
             click(form, u"optTeamorAth1"_s);
             printPreviewTo(outPath(u"meetsummary.pdf"_s));
             // Pressed from the screen's own loop, so that the previews it opens are watched too.
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the journal said nothing: "_s + prompt.texts().join(u'|'));
                 printPreviewTo(outPath(u"meetsummarytotals.pdf"_s));
                 click(form, u"optReportType1"_s);
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the totals page said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
                 check(!form->isVisible(), u"Close hides the meet summary screen"_s);
             });
         });
         menu(window, u"mnuRptMeetSummary"_s);
     }},
    // The journal by team, as the screen first offers it.
    {u"meetsummaryteam"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetSummary"_s, [&prompt](QWidget* form) {
             printPreviewTo(outPath(u"meetsummaryteam.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the journal said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptMeetSummary"_s);
     }},
    // The journal by athlete of the kind, layout and option the environment names (E2E_SUMMARY:
    // "onepage" one athlete a page, "records" the record breakers), into meetsummary-<name>.pdf.
    {u"meetsummarykind"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetSummary"_s, [&prompt](QWidget* form) {
             const QString kind = env("E2E_SUMMARY");
             click(form, u"optTeamorAth1"_s);
             if (kind == u"onepage"_s)
                 click(form, u"chkRost0"_s);
             else if (kind == u"records"_s)
                 click(form, u"optReportType3"_s);
             printPreviewTo(outPath(u"meetsummary-"_s + kind + u".pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the journal said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptMeetSummary"_s);
     }},
    {u"medalcount"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMedalCount"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Medal Count"_s, u"medal count caption "_s + form->windowTitle());
             auto* combined = child<QCheckBox>(form, u"chkGender0"_s);
             check(combined && combined->isChecked(), u"Combined is ticked at first"_s);
             if (auto* men = child<QCheckBox>(form, u"chkGender2"_s))
                 men->click();
             printPreviewTo(outPath(u"medalcount.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 const QRect before = form->geometry();
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the medal count said nothing: "_s + prompt.texts().join(u'|'));
                 QCoreApplication::processEvents();
                 check(form->geometry() == before, u"the printout leaves the medal count's size and Close in place"_s);
                 click(form, u"cmdCancel"_s);
                 check(!form->isVisible(), u"Close hides the medal count"_s);
             });
         });
         menu(window, u"mnuRptMedalCount"_s);
     }},
};

// Two teams, a dash with final marks (both better than the meet record) and a relay with its final
// legs: Ames and Cole, who runs no event of his own.
void addResults(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const struct {
        const char* last;
        qint64 team;
        double seed, mark;
        int place;
    } runners[] = {{"Ames", hawks, 11.5, 11.32, 2}, {"Best", owls, 11.1, 11.05, 1}};
    QList<qint64> athletes;
    for (const auto& r : runners)
        athletes << addEntrant(file, dash, QString::fromLatin1(r.last),
                               {{"ConvSeed_time", r.seed}, {"Fin_Time", r.mark}, {"Fin_place", r.place}, {"Fin_heat", 1}},
                               {{"Ath_Sex", "M"}, {"Team_no", r.team}});
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"},
                                                         {"ConvSeed_time", 45.0}, {"Fin_Time", 44.61}, {"Fin_place", 1},
                                                         {"Fin_heat", 1}});
    addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athletes.at(0)},
                                        {"Pos_no", 1}, {"Event_round", "F"}});
    const qint64 cole = addMeetRow(file, u"Athlete"_s, {{"Last_name", "Cole"}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                                        {"Team_no", hawks}});
    addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", cole}, {"Pos_no", 2},
                                        {"Event_round", "F"}});
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", dash}, {"low_age", 0}, {"high_Age", 109},
                                           {"tag_gender", "M"}, {"Record_Time", 11.40}, {"Record_course", "M"},
                                           {"Record_Holder", "Quick Quinn"}});
}

// Where a printout's lines name the athlete "<last>, Pat" (or "Pat <last>", first name first)
// before anything else; -1 when none does.
qsizetype athleteAt(const QStringList& lines, const QString& last)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).simplified();
        if (line.startsWith(last + u", Pat"_s) || line.startsWith(u"Pat "_s + last))
            return i;
    }
    return -1;
}
QString athleteLine(const QString& text, const QString& last)
{
    const QStringList lines = text.split(u'\n');
    const qsizetype at = athleteAt(lines, last);
    return at < 0 ? QString() : lines.at(at).simplified();
}

TEST_F(EndToEnd, TheMeetSummaryIsPrintedFromTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addResults(meet());
    ASSERT_TRUE(run(u"meetsummary"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"meetsummary.pdf"_s));
    for (const char* expected : {"Meet Summary - All Events", "Ames", "Best", "Hawks", "Owls", "#3 Men 100 Meter Dash",
                                 "11,32", "(2)", "11,05", "#9 Men 4x100 Meter Relay", "Hawks - 'A'", "44,61",
                                 "Finals: Ames, Pat"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Best"_s)) << text.toStdString();
    const QString totals = pdfText(QDir(out()).filePath(u"meetsummarytotals.pdf"_s));
    // By athlete the totals page is one page for the whole meet.
    for (const char* expected : {"All Teams", "Teams :", "1st Round Starts", "Athletes"})
        EXPECT_TRUE(totals.contains(QString::fromLatin1(expected))) << expected << '\n' << totals.toStdString();
}

// By team: each athlete named once, on a line that fills the heading's columns, the events
// beneath with their whole names.
TEST_F(EndToEnd, TheMeetSummaryByTeamNamesEachAthleteOnceAndFillsItsColumns)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addResults(meet());
    ASSERT_TRUE(run(u"meetsummaryteam"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"meetsummaryteam.pdf"_s));
    EXPECT_EQ(text.count(u"Ames, Pat"_s), 1 + text.count(u"Finals: Ames, Pat"_s)) << text.toStdString();
    EXPECT_EQ(text.count(u"Best, Pat"_s), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(u"#3 Men 100 Meter Dash"_s)) << text.toStdString();
    // Ames's one entry and the relay he runs a leg of.
    const QString amesLine = athleteLine(text, u"Ames"_s);
    EXPECT_TRUE(amesLine.contains(u"Hawks"_s) && amesLine.contains(QRegularExpression(u" 1\\s*/\\s*1$"_s)))
        << amesLine.toStdString();
}

// Every journal's Ent/Legs counts the relays each athlete runs a leg of; one who runs a leg and
// no event of his own is listed with the relay named, never as an athlete without entries.
TEST_F(EndToEnd, TheMeetSummaryCountsTheRelayLegsOfEveryRunner)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addResults(meet());
    ASSERT_TRUE(run(u"meetsummary"_s, dayFirstComma));
    ASSERT_TRUE(run(u"meetsummaryteam"_s, dayFirstComma));
    for (const char* kind : {"onepage", "records"}) {
        environment.insert(u"E2E_SUMMARY"_s, QString::fromLatin1(kind));
        ASSERT_TRUE(run(u"meetsummarykind"_s, dayFirstComma));
    }
    // Ent/Legs as the page gives it, with or without blanks around the stroke.
    const auto counts = [](int entries, int legs) {
        return QRegularExpression(u" %1\\s*/\\s*%2$"_s.arg(entries).arg(legs));
    };
    const struct {
        const char* pdf;
        int amesLegs;
        bool cole; // Cole is listed
    } journals[] = {{"meetsummary.pdf", 1, true},
                    {"meetsummaryteam.pdf", 1, true},
                    {"meetsummary-onepage.pdf", 1, true},
                    // Only the meet records are listed, and no relay broke one.
                    {"meetsummary-records.pdf", 0, false}};
    for (const auto& j : journals) {
        SCOPED_TRACE(j.pdf);
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(j.pdf)));
        const QString ames = athleteLine(text, u"Ames"_s);
        EXPECT_TRUE(ames.contains(counts(1, j.amesLegs))) << ames.toStdString() << "\n" << text.toStdString();
        // Best heads his own line, the record he broke too.
        EXPECT_TRUE(athleteLine(text, u"Best"_s).contains(counts(1, 0))) << text.toStdString();
        if (!j.cole)
            continue;
        const QString cole = athleteLine(text, u"Cole"_s);
        EXPECT_TRUE(cole.contains(u"Hawks"_s) && cole.contains(counts(0, 1))) << cole.toStdString() << "\n"
                                                                               << text.toStdString();
        // Under him the relay he runs in, as its own block names him among its legs.
        const QStringList lines = text.split(u'\n');
        const qsizetype at = athleteAt(lines, u"Cole"_s);
        ASSERT_GE(at, 0) << text.toStdString();
        QString under;
        for (qsizetype i = at + 1; i < lines.size() && under.isEmpty(); ++i)
            if (lines.at(i).simplified().startsWith(u'#'))
                under = lines.at(i).simplified();
        EXPECT_EQ(under.toStdString(), "#9 Men 4x100 Meter Relay - 'A'") << text.toStdString();
        EXPECT_FALSE(text.contains(u"No entries for this athlete"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Finals: Ames, Pat; Cole, Pat"_s) || QByteArrayView(j.pdf) == "meetsummary-onepage.pdf")
            << text.toStdString();
    }
}

TEST_F(EndToEnd, TheMedalCountIsPrintedFromTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addResults(meet());
    ASSERT_TRUE(run(u"medalcount"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"medalcount.pdf"_s));
    for (const char* expected : {"Medal Count", "Combined: Men + Women", "Men", "Hawks", "Owls", "Gold", "Total"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // Hawks: a silver and the relay's gold; Owls: a gold.
    EXPECT_LT(text.indexOf(u"Hawks"_s), text.indexOf(u"Owls"_s)) << text.toStdString();
}

} // namespace
} // namespace velmora::test
