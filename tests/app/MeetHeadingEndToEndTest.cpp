// The meet's heading of the printouts officials take from the Reports menu, the events screen and
// the generic forms, for a meet of two days under a long name: the name and both its dates head
// each printout whole, as the results print them, never cut.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// On a records or standards screen once it has read its rows: prints (the preview is expected
// in its turn), then `then` runs.
void printOnceSettled(QWidget* screen, ui::ScriptedPrompt& prompt, const QString& pdf, std::function<void()> then)
{
    actOnceSettled(screen, [screen, &prompt, pdf, then = std::move(then)] {
        QTimer::singleShot(0, screen, [screen, &prompt, pdf, then] {
            prompt.clear();
            click(screen, u"cmdCreateReport"_s);
            check(prompt.texts().isEmpty(), pdf + u" said: "_s + prompt.texts().join(u'|'));
            then();
        });
    });
}

const WalkRegistration meetHeadingWalks{
    // Reports, Scores: the team scores in one column and in two, and the individual scores.
    {u"headingscores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const char* type : {"OptTeamIndiv0", "OptTeamIndiv2", "OptTeamIndiv1"}) {
             const QString option = QString::fromLatin1(type);
             printFromPreview(window, prompt, u"mnuRptTeamScores"_s, u"frmRptScores"_s, option + u".pdf"_s, u"cmdCreateReport"_s,
                       u"cmdClose"_s, [option](QWidget* form) {
                           click(form, u"cmdSelectAll"_s);
                           click(form, option);
                       });
         }
     }},
    // Reports, Scores of a double dual meet.
    {u"headingdual"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printFromPreview(window, prompt, u"mnuRptTeamScores"_s, u"frmRptScores"_s, u"dualscores.pdf"_s, u"cmdCreateReport"_s,
                   u"cmdClose"_s, [](QWidget* form) { click(form, u"cmdSelectAll"_s); });
     }},
    // Events, Records: the records of the selected tag, then of every tag; Events, Time/Mark
    // Standards: the standards report.
    {u"headingevents"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); });
         });
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             printOnceSettled(screen, prompt, u"recordsonetag.pdf"_s, [screen, &prompt] {
                 click(screen, u"chkSelectedTag"_s);
                 printOnceSettled(screen, prompt, u"records.pdf"_s, [screen] { click(screen, u"cmdClose"_s); });
             });
         });
         printPreviewTo(outPath(u"recordsonetag.pdf"_s));
         printPreviewTo(outPath(u"records.pdf"_s));
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdTimeStds"_s); });
         });
         expect(u"frmTimeStd"_s, [&prompt](QWidget* screen) {
             printOnceSettled(screen, prompt, u"timestds.pdf"_s, [screen] { click(screen, u"cmdClose"_s); });
         });
         printPreviewTo(outPath(u"timestds.pdf"_s));
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    // Reports, Generic Forms: the entry form, the finish-line sheet and the field sheets of
    // vertical events and of jumps; Reports, About.
    {u"headinggeneric"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printFromPreview(window, prompt, u"mnuRptGenericFormsEntry"_s, u"frmGenericEntryQuestions"_s, u"entryform.pdf"_s,
                   u"cmdOk"_s, u"cmdCancel"_s);
         expect(u"frmGenericFormQuestions"_s, [](QWidget* questions) {
             click(questions, u"optIndRel0"_s);
             type(questions, u"txtLanes"_s, u"8"_s);
             click(questions, u"cmdOk"_s);
         });
         printPreviewTo(outPath(u"finishline.pdf"_s));
         menu(window, u"mnuRptGenericFormsHeatSheet"_s);
         for (const char* command : {"mnuRptGenericFormsVertical", "mnuRptGenericFormsHorizJumps", "mnuRptAboutZorv"}) {
             printPreviewTo(outPath(QString::fromLatin1(command) + u".pdf"_s));
             menu(window, QString::fromLatin1(command));
         }
     }},
};

// A meet of two days at Riverside Stadium under a name as long as a meet's name may be: two teams
// scored in a men's and a women's dash, a record and a time standard of the men's.
constexpr const char* MeetName = "Valley Schools Outdoor Track and Field Champs";
void addLongNamedMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET Meet_name1 = ?, Meet_location = ?, Meet_start = ?, Meet_end = ?"_s,
                 {QString::fromLatin1(MeetName), u"Riverside Stadium"_s, QDate(2027, 6, 10), QDate(2027, 6, 11)});
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 men = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}, {"Score_event", true}});
    const qint64 women = addEvent(file, {{"Event_no", 4}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Event_stat", "S"},
                                         {"Score_event", true}});
    addEntrant(file, men, u"Ames"_s, {{"Ev_score", 10.0}, {"Fin_place", 1}}, {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    addEntrant(file, men, u"Best"_s, {{"Ev_score", 8.0}, {"Fin_place", 2}}, {{"Ath_Sex", "M"}, {"Team_no", owls}});
    addEntrant(file, women, u"Dunn"_s, {{"Ev_score", 10.0}, {"Fin_place", 1}}, {{"Ath_Sex", "F"}, {"Team_no", owls}});
    addMeetRow(file, u"Dualteams"_s, {{"team_gender", "M"}, {"ateam_no", hawks}, {"bteam_no", owls}});
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", men}, {"low_age", 0}, {"high_Age", 109},
                                           {"tag_gender", "M"}, {"Record_Time", 10.12}, {"Record_Holder", "Quick Quinn"}});
    const qint64 standard = addMeetRow(file, u"TagNames"_s, {{"tag_name", "Q"}, {"for_timestd", true}});
    addMeetRow(file, u"TimeStd"_s, {{"tag_ptr", standard}, {"tag_gender", "M"}, {"event_ptr", men}, {"low_age", 0},
                                    {"high_Age", 109}, {"tag_time", 11.5}});
}

// Days first, the heading holds on one line of a portrait page in the results' type; years first,
// its dates are longer and it takes two.
class MeetHeading : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

TEST_P(MeetHeading, EveryPrintoutHeadsItsPagesWithTheMeetsLongNameAndBothDatesWhole)
{
    const Locale& locale = GetParam();
    ASSERT_TRUE(run(u"first"_s, locale));
    addLongNamedMeet(meet());
    ASSERT_TRUE(run(u"headingscores"_s, locale));
    ASSERT_TRUE(run(u"headingevents"_s, locale));
    ASSERT_TRUE(run(u"headinggeneric"_s, locale));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET meet_meetstyle = 3"_s);
    }
    ASSERT_TRUE(run(u"headingdual"_s, locale));

    const QLocale system(QString::fromLatin1(locale.name).section(u'.', 0, 0));
    const QString heading = QString::fromLatin1(MeetName) + u" - "_s + system.toString(QDate(2027, 6, 10), QLocale::ShortFormat)
                            + u" to "_s + system.toString(QDate(2027, 6, 11), QLocale::ShortFormat);
    // Each printout with a text of its own that follows the heading block.
    const struct {
        const char* pdf;
        const char* title;
    } printouts[] = {
        {"OptTeamIndiv0", "Team Rankings - Through Event 4"},
        {"OptTeamIndiv2", "Team Rankings - Through Event 4"},
        {"OptTeamIndiv1", "Individual Rankings - Through Event 4"},
        {"dualscores", "Dual Meet Scores"},
        {"recordsonetag", "Quick Quinn"},
        {"records", "Quick Quinn"},
        {"timestds", "Time Standards Report"},
        {"entryform", "Meet Entry Form"},
        {"finishline", "Finish Line Sheet"},
        {"mnuRptGenericFormsVertical", "High Jump / Pole Vault"},
        {"mnuRptGenericFormsHorizJumps", "Long Jump / Triple Jump"},
        {"mnuRptAboutZorv", "Velmora Options"},
    };
    for (const auto& printout : printouts) {
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(printout.pdf) + u".pdf"_s), 1);
        const QString words = text.simplified();
        EXPECT_TRUE(words.startsWith(heading + u" Riverside Stadium "_s)
                    && words.indexOf(QString::fromLatin1(printout.title)) > heading.size() && !text.contains(u"\u2026"_s))
            << printout.pdf << ": " << heading.toStdString() << '\n' << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DateOrders, MeetHeading, ::testing::Values(dayFirstComma, yearFirstComma),
                         [](const auto& info) { return info.param.name[0] == 'd' ? "dayfirst" : "yearfirst"; });

} // namespace
} // namespace velmora::test
