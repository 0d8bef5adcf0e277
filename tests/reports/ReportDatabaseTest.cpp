/*
 * Runs reports::CreateReportDatabase in a test program folder and compares the file it leaves with
 * the layouts and labels written out here. Between two starts the tests change the file through a
 * handle of their own to see what survives: work rows stay under the same revision date, the
 * language row turns English again, and another date, a damaged file or a work table of an older
 * layout brings a full rebuild. Copying translated labels, the row writer, the exclusive hand-over
 * and the file's permissions are checked on the same database; the label families need none.
 */
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportRowWriter.h"
#include "reports/ReportTables.h"
#include "support/TestFolders.h"

#include "platform/db/Database.h"
#include "platform/db/TableLayout.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// The report database as the table descriptions give it, one table a line, in creation order, in
// the database layer's layout notation (platform/db/TableLayout.h). A "*" after the table name:
// Text fields accept "".
const char* const expectedLayout = R"(
parameters | rev_date D, header_1 T78, header_2 T78, header_3 T78, incl_tmaddr B, lastname_first B, age_yr T1, num_columns I, rept_title T90, evtincl_fee B, evtincl_heat B, evtincl_entry B, incl_datetime T1, incl_rnames B, sep_pages B, id_comp_none T, linefor_results B, page_length I, team_or_school T, incl_teampoints B, incl_entryfee B, linespace_betweenath B, incl_phones B, incl_starttime B, incl_noentry B, date_stamp T45, incl_compno B, meet_name T45, ath_perpagecnt I, incl_coaches B, rept_title2 T90, suppress_colheader B, lsc_choice T1, show_actualmark B, signature_line B, incl_wind B, team_surcharge C, incl_birthdate B, rept_forrecords B |
admin | ver_no T6, rev_date D, database_loc T120, athlete_count L, team_count L, entry_count L, relay_count L |
athroster* | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, age_year T4, reg_no T15, team_no L, team_name T54, team_lsc T2, indrel_cnt T10, event_name T50, sort_field T91, rname_1..8 T31, comp_no T6, ath_addr1 T30, ath_addr2 T30, ath_city T30, ath_prov T30, ath_state T3, ath_zip T10, ath_cntry T3, ath_daytele T20, ath_evetele T20, ath_faxtele T20, ath_email T40, Citizen_of T3, Team_addr1 T30, Team_addr2 T30, Team_city T30, Team_prov T30, Team_state T3, Team_zip T10, Team_cntry T3, athrel_short T46, athrel_abbr T46 | teamno(team_no), athno(ath_no)
checkin | header_link L, athrel_name T46, age_year T4, comp_no T6, team_abbr T12, entry_cnt I, sort_field T89, entry_1..24 T5 | cksort(sort_field)
ckinhead | header_link L, sess_title1 T100, sess_title2 T100, head_1..24 T4, desc_1..24 T70 | headptr(header_link)
dualscores | Score_seq L, page_title T70, team_gender T1, ateam_name T44, bteam_name T44, ateam_pts T7, bteam_pts T7 |
entries | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, age_year T4, reg_no T15, team_no L, team_name T37, team_short T23, team_abbr T12, indrel_cnt T10, sort_field T89, [eventname_ T50, entrytime_ T11, seedcourse_ T1, timestd_ T7, sdate_ T12, stime_ T8, rank_ T5]x16, rname_1..8 T44, comp_no T6, team_indcnt L, team_addr1 T30, team_addr2 T30, team_citystate T70, event_entryfee C, team_entryfee C, athrel_short T46, athrel_abbr T46 | entteamno(team_no), entathno(ath_no), entteamname(team_name)
vlevent | event_ptr L, event_no L, event_ltr T1, event_name T100, entry_count L, notscr_count L, heat_count L, event_status T50, entry_fee C, score_event T10, event_rounds T50, sort_field T50, comm_1 T63, comm_2 T63, comm_3 T63, comm_4 T63 |
evtcomm | event_ptr L, comment_1 T75, comment_2 T63, comment_3 T63, comment_4 T63 | commptr(event_ptr)
exceptions | Athrel_name T46, Event_name T50, Note_text T55, Count_no L |
exceptionsrpt | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, age_year T4, reg_no T15, team_no L, team_name T37, team_short T25, team_abbr T12, indrel_cnt T10, sort_field T89, comp_no T6, event_name T50, entry_time T11, seed_course T1, seed_timestd T7, fin_time T11, fin_course T1, fin_timestd T7, fin_place T5, pre_time T11, pre_course T1, pre_timestd T7, pre_place T5, sem_time T11, sem_course T1, sem_timestd T7, sem_place T5, qtr_time T11, qtr_course T1, qtr_timestd T7, qtr_place T5, computed_age T4, computed_ID T14, team_indcnt L, split_ptr L, qual_timestd T22, qual_tstdheader T25, rnd_ltr T1, relay_note T45, relay_name1..4 T44 | tmexception(team_no), athexception(ath_no)
genericentryform | form_no L, ind_rel T1, event_title T60, events_1..40 T33 |
genericsheet | lane_no L, field_type T1 |
heatsheet | heat_seq F, look_ahead S, event_ptr L, event_numltr T4, ind_rel T1, event_name T100, round_ltr T1, heat_no L, lane_no L, start_time T100, heat_note T46, ath_no L, comp_no T6, id_text T15, athrel_name T65, age_year T4, team_name T65, team_abbr T15, team_short T26, seed_time T11, seed_course T1, time_std T12, rname_1..8 T44, num_rnds I, trk_field T1, actual_mark T11, entry_note T83, field_type T1, adv_formula T60, multi_ptr L, lane_alpha T6, event_dist S, num_heats I | heatevtptr(event_ptr)
labelaward | Order_no L, line_1..20 T65, sort_field T80, ind_rel T1, line1_short T65, line1_abbr T65 |
labeldeck35 | Order_no L, line_1..14 T65, sort_field T50, ind_rel T1 |
labeldeck38 | Order_no L, line_1..8 T85, sort_field T50, ind_rel T1 |
laptimer | heat_seq S, event_ptr L, ind_rel T1, event_name T100, round_ltr T1, heat_no L, [laneno_ T3, compno_ T6, athrelname_ T50, teamname_ T37]x4, num_heats I, athrelshort_1..4 T50, athrelabbr_1..4 T50 | lapheatseq(heat_seq)
medalcount | Score_seq L, page_title T70, team_name T44, gold_cnt T4, silver_cnt T4, bronze_cnt T4, total_cnt T5 |
multitables | Page_no I, points_1..6 T13 |
qualtime | event_ptr L, qualtime_1..6 T46 | qualptr(event_ptr)
records | event_ptr L, [reclabel_ T13, recflag_ T1, rectime_ T11, recholder_ T65, recteam_ T24, recrelnames_ T70, recdate_ T10]x10 | recdptr(event_ptr)
recordsrept | tag_name T12, event_name T50, Record_date T12, Record_Holder T39, Record_Holderteam T24, Relay_Names T50, Record_Time T11, sort_field T89, event_numltr T4 |
results | heat_seq S, look_ahead S, event_ptr L, event_numltr T4, ind_rel T1, event_name T100, round_ltr T1, heat_no L, lane_no L, heat_note T60, ath_no L, comp_no T6, id_text T15, athrel_name T46, age_year T4, team_name T40, team_abbr T15, team_short T26, seed_time T11, seed_course T1, seed_timestd T6, pre_time T13, pre_course T1, pre_timestd T6, sem_time T13, sem_course T1, sem_timestd T6, fin_time T13, fin_course T1, fin_timestd T6, show_seed B, show_prelim B, show_semi B, show_final B, team_points S, rname_1..8 T44, Div_Header T70, split_ptr L, event_change L, show_points B, grp_no I, realevent_ptr L, teamscore_thru T90, teamscore_pos1 T4, teamscore_pos2 T4, teamscore_txt1 T31, teamscore_txt2 T31, teamscore_pts1 T7, teamscore_pts2 T7, show_qtr B, qtr_time T13, qtr_course T1, qtr_timestd T6, trk_field T1, res_wind T5, res_agegrade T13, res_percent T8, item_type T1, res_converted T13, in_lanes B, adv_formula T60, evt_stroke T1, multi_ptr L, res_meas T1, realheat_no L, Team_ltr T1, res_note T20, is_jumpoff B | ressequence(event_change, heat_seq)
resultsplain | heat_seq S, look_ahead S, event_ptr L, event_numltr T4, ind_rel T1, event_name T100, round_ltr T1, event_change L, item_type T1, Div_Header T70, text_line T140, adv_formula T70, heading_level I, block_title B | resseqplain(event_change, heat_seq)
scores | Score_seq L, page_title T70, athteam_place L, athteam_name T44, age_year T3, team_name T40, team_abbr T15, pts_score S, score_line T85 | scoreseq(Score_seq)
sessions | Sess_seq L, Sess_ptr L, Sess_name1 T80, Sess_name2 T80, Swimmer_cnt T50, Event_round T14, Event_numltr T13, Event_name T50, Heat_cnt L, Entries_cnt L, start_time T8, unseeded_text T1 |
summary | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, age_year T4, reg_no T15, team_no L, team_name T37, team_short T23, team_abbr T12, indrel_cnt T10, sort_field T89, comp_no T6, event_name T50, entry_time T11, seed_course T1, seed_timestd T7, fin_time T11, fin_course T1, fin_timestd T12, fin_place T5, pre_time T11, pre_course T1, pre_timestd T7, pre_place T5, sem_time T11, sem_course T1, sem_timestd T7, sem_place T5, qtr_time T11, qtr_course T1, qtr_timestd T7, qtr_place T5, improved_time T1, record_brk T100, team_indcnt L, split_ptr L, relay_names1..4 T100, athrel_short T46, athrel_abbr T46 | tmsummary(team_no), athsummary(ath_no)
summarytotal | page_title T80, line_1..12 T50, team_cnt T6, fem_athcnt T6, male_athcnt T6, tot_athcnt T6, fem_entcnt T6, male_entcnt T6, rel_entcnt T6, tot_entcnt T6, fem_scrcnt T6, male_scrcnt T6, rel_scrcnt T6, tot_scrcnt T6, fem_nscnt T6, male_nscnt T6, rel_nscnt T6, tot_nscnt T6, fem_dqcnt T6, male_dqcnt T6, rel_dqcnt T6, tot_dqcnt T6, fem_ovachcnt T6, male_ovachcnt T6, rel_ovachcnt T6, tot_ovachcnt T6, fem_unachcnt T6, male_unachcnt T6, rel_unachcnt T6, tot_unachcnt T6, fem_recbrkcnt T6, male_recbrkcnt T6, rel_recbrkcnt T6, tot_recbrkcnt T6, fem_improvcnt T6, male_improvcnt T6, rel_improvcnt T6, tot_improvcnt T6, fem_scrpercent T4, male_scrpercent T4, rel_scrpercent T4, tot_scrpercent T4, fem_nspercent T4, male_nspercent T4, rel_nspercent T4, tot_nspercent T4, fem_dqpercent T4, male_dqpercent T4, rel_dqpercent T4, tot_dqpercent T4, fem_ovachpercent T4, male_ovachpercent T4, rel_ovachpercent T4, tot_ovachpercent T4, fem_unachpercent T4, male_unachpercent T4, rel_unachpercent T4, tot_unachpercent T4, fem_recbrkpercent T4, male_recbrkpercent T4, rel_recbrkpercent T4, tot_recbrkpercent T4, fem_improvpercent T4, male_improvpercent T4, rel_improvpercent T4, tot_improvpercent T4, sort_field T89 |
teams | Team_no L, Team_name T30, Team_short T16, Team_abbr T8, Female_cnt L, Male_cnt L, Total_cnt L, Relays_cnt L, Entries_cnt L, sort_field T30, coach_1..10 T31, surcharge_amt C, entry_amt C, total_amt C, Competed_cnt L | tmteamno(Team_no)
timestdsrept | event_name T65, sort_field T89, [tstdlabel_ T13, tstdtime_ T11]x12 |
timestds | event_ptr L, [tstdlabel_ T13, tstdtime_ T11]x12 | timestdptr(event_ptr)
warmup | Sess_seq L, Sess_ptr L, Sess_name1 T80, Sess_name2 T80, Sess_name3 T80, Sess_name4 T80, team_abbr T8, team_name T30, female_cnt T5, male_cnt T5, total_cnt T5, start_time T8 |
)";

// Field counts that the table descriptions state (entries: the stated 140, the team total that a
// team's footer prints and a relay's name by its team's short name and by its abbreviation;
// resultsplain: the stated 12, the heading level by which a printout repeats a list's headings on
// a continued page and the mark of a team-score table's title there; athroster: the stated 42 and
// the relay's two other names; labelaward: the stated 23 and a relay label's team line by the
// team's short name and by its abbreviation; laptimer: the stated 23 and each relay's name by its
// team's short name and by its abbreviation).
const QHash<QString, int> statedFieldCounts{
    {u"athroster"_s, 44}, {u"checkin"_s, 31}, {u"ckinhead"_s, 51}, {u"entries"_s, 143}, {u"vlevent"_s, 16},
    {u"exceptions"_s, 4}, {u"exceptionsrpt"_s, 47}, {u"genericentryform"_s, 43}, {u"genericsheet"_s, 2},
    {u"heatsheet"_s, 40}, {u"labelaward"_s, 25}, {u"labeldeck35"_s, 17}, {u"labeldeck38"_s, 11},
    {u"laptimer"_s, 31}, {u"medalcount"_s, 7}, {u"multitables"_s, 7}, {u"dualscores"_s, 7}, {u"records"_s, 71},
    {u"recordsrept"_s, 9}, {u"results"_s, 75}, {u"resultsplain"_s, 14}, {u"scores"_s, 9}, {u"sessions"_s, 12},
    {u"summarytotal"_s, 78}, {u"teams"_s, 24}, {u"timestdsrept"_s, 26}, {u"timestds"_s, 25}, {u"warmup"_s, 12},
};

// The keyword labels with their widths and English texts: "key width text|".
const char* const expectedKeywordLabels =
    "l_Age 4 Age|l_Age10 10 Age|l_Alternates 25 Alternates|l_Athletes 20 Athletes|"
    "l_Birthdate 20 Birth Date|l_Boys 15 Boys|l_Break 15 Break|l_Competing 12 Competing|"
    "l_CompNum 12 Comp#|l_CorrectAge 20 Correct Age|l_Detailed 20 Detailed|l_Division 16 Division|"
    "l_DOB 10 DOB|l_Email 15 E-mail|l_Entries 10 Entries|l_EntryFee 15 Entry Fee|l_Event 20 Event|"
    "l_EventName 20 Event Name|l_Exhibition 20 Exhibition|l_Fax 15 Fax|l_Female 12 Female|"
    "l_Finals 10 Finals|l_FinalsScore 14 Finals Score|l_FinalsTime 14 Finals Time|"
    "l_FinishTime 20 Finish Time|l_Girls 15 Girls|l_Heat 10 Heat|l_Heats 10 Heats|l_Home 15 Home|"
    "l_ID 10 ID#|l_Individual 15 Individual|l_Ind_Rel 10 Ind/Rel|l_Lane 5 Lane|l_List 15 List|"
    "l_Male 12 Male|l_Men 15 Men|l_Meter 15 Meter|l_Meters 15 Meters|l_Minutes 15 Minutes|"
    "l_Mixed 15 Mixed|l_Name 20 Name|l_No 6 No|l_Non_Award 16 Non-Award|l_NotScratched 15 Not Scratched|"
    "l_Office 15 Office|l_OfficialTime 25 Official Time|l_Open 15 Open|l_Page 15 Page|l_Place 8 Place|"
    "l_Points 12 Points|l_Pos 5 Pos|l_Preliminaries 20 Preliminaries|l_Prelims 10 Prelims|"
    "l_PrelimScore 14 Prelim Score|l_PrelimTime 14 Prelim Time|l_Rank 8 Rank|l_Relay 15 Relay|"
    "l_Relays 15 Relays|l_Results 20 Results|l_Roster 20 Roster|l_Round 20 Round|l_School 20 School|"
    "l_Score 12 Score|l_Scratched 12 Scratched|l_Seed 10 Seed|l_SeedTime 12 Seed Time|"
    "l_SeedMark 12 Seed Mark|l_SemiFinals 15 Semi-Finals|l_Semis 10 Semis|l_SemisScore 14 Semis Score|"
    "l_SemisTime 14 Semis Time|l_Senior 15 Senior|l_Session 15 Session|l_Sex 20 Sex|l_SetUp 8 Set-up|"
    "l_Sponsor 10 Sponsor|l_StartsAt 15 Starts at|l_Status 15 Status|l_Surcharge 15 Surcharge|"
    "l_Team 20 Team|l_Time 12 Time|l_TimedFinals 20 Timed Finals|l_Total 12 Total|"
    "l_TotalAthletes 20 Total Athletes|l_TotalFor 15 Total For|"
    "l_TotalIndividualEntries 30 Total Individual Entries|l_TotalRelays 30 Total Relays|l_Women 15 Women|"
    "l_Yard 15 Yard|l_Yards 15 Yards|l_Year 5 Year|l_YearOlds 20 Year Olds|l_Yes 6 Yes|"
    "l_andOver 15 & Over|l_andUnder 15 & Under|l_Under 15 Under|l_FinalsSplits 20 Finals Splits|"
    "l_PrelimSplits 20 Prelim Splits|l_SemisSplits 20 Semis Splits|l_Note 15 Note|l_A_End 20 A - End|"
    "l_A_Final 20 A - Final|l_B_End 20 B - End|l_B_Final 20 B - Final|l_C_Final 20 C - Final|l_lc 2 LC|"
    "l_sc 2 SC|l_CorrectID 20 Correct ID|l_CurrentID 20 Current ID|l_QuarterFinals 20 Quarter-Finals|"
    "l_Qtrs 10 Qtrs|l_EntryTime 12 Entry Time|l_EntryMark 12 Entry Mark|l_QtrTime 10 Qtr Time|"
    "l_Mark 10 Mark|l_Flight 15 Flight|l_Section 10 Section|l_Attempt 10 Attempt|l_Best 10 Best|"
    "l_O_Make 10 O-Make|l_P_Pass 10 P-Pass|l_X_Miss 10 X-Miss|l_EventOfficial 25 Event Official|"
    "l_Title 10 Title|l_Wind 10 Wind|l_Laps 5 Laps|l_Finish 8 Finish|l_Address 13 Address|"
    "l_Coach 10 Coach|l_Phone 10 Phone|l_TeamAbbr 13 Team Abbr|l_Gold 12 Gold|l_Silver 12 Silver|"
    "l_Bronze 12 Bronze|l_Declared 15 Declared|l_Entered 15 Entered|l_Competed 12 Competed|"
    "l_Gender 12 Gender|l_Chute 6 Chute|";

// One item of expectedKeywordLabels taken apart: the field name in the language table, the width
// of that field and the text its single row holds.
struct ExpectedLabel {
    QString key;
    int size;
    QString english;
};

// Splits the label text into its items, in the order written, which is also the order expected of
// the language table's fields.
QList<ExpectedLabel> parseKeywordLabels()
{
    QList<ExpectedLabel> labels;
    // The text ends with a bar, which would otherwise give an empty last item and one label too
    // many.
    for (const QString& item : QString::fromUtf8(expectedKeywordLabels).split(u'|', Qt::SkipEmptyParts)) {
        // Just the first two blanks separate, since the English text may hold blanks itself. In
        // "l_StartsAt 15 Starts at" they are at 10 and 13: the key is the first 10 characters, the
        // width is the 2 characters from 11, and the text is all from 14 on.
        const int first = item.indexOf(u' ');
        const int second = item.indexOf(u' ', first + 1);
        labels.append({item.left(first), item.mid(first + 1, second - first - 1).toInt(), item.mid(second + 1)});
    }
    return labels;
}

// The revision date that the tests pass at each start unless they want a rebuild; it ends up in
// parameters.rev_date and is compared there at the next start.
const QDate revision(2007, 2, 8);

// Gives each test an empty reports folder but no database yet, so that a test decides for itself
// when the first start happens.
class ReportDatabaseTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        // CreateReportDatabase does not make this folder; without it the call fails, as
        // MissingReportsFolderFailsWithAProblemMessage shows.
        QDir(programDir()).mkpath(u"reports"_s);
    }

    // Filled by CreateReportDatabase with the labels that it wrote to the language table, one
    // entry for each field.
    QList<reports::KeywordLabelRow> keywordLabels;

    // A handle apart from the one CreateReportDatabase works with. Tests that start again give it
    // up first, by leaving a block or by close(), so that the next start finds the file free.
    db::Database openReports() { return db::Database::open(reports::reportDatabasePath(), db::OpenMode::Shared); }

    // Adds a marker row to a work table: if it is still there after the next start, the table was
    // kept, and if it is gone, the table was made anew. The fields not set stay null, which the
    // layout allows.
    void addHeatSheetLine(db::Database& database, const QString& name)
    {
        db::NewRow row = database.addNew(u"heatsheet"_s);
        row.set(u"heat_seq"_s, 1.0f);
        row.set(u"athrel_name"_s, name);
        row.update();
    }

    qint64 count(db::Database& database, const QString& table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the statement.
        // COUNT(*) gives one row even for an empty table, so the result can be read without a
        // test.
        return database.selectFirst(u"SELECT COUNT(*) AS n FROM "_s + table)->toLong(u"n"_s);
    }
};

TEST_F(ReportDatabaseTest, FirstStartCreatesEveryTableAsDescribed)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    // A normal first start says nothing to the user; the texts are printed if there are some,
    // since they tell why it went wrong.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'\n').toStdString();

    const QList<db::TableDef> expected = db::parseTableLayouts(QString::fromUtf8(expectedLayout));
    // Guards the comparison below: a line lost in parsing would otherwise leave its table
    // unchecked.
    ASSERT_EQ(expected.size(), 33);
    db::Database database = openReports();
    QStringList names;
    for (const db::TableDef& t : expected)
        names.append(t.name);
    // The language table is made last. It has no line in the layout because its fields come from
    // the keyword labels; LanguageTableHoldsOneEnglishRowOfTheKeywordLabels checks it.
    names.append(u"language"_s);
    EXPECT_EQ(database.tableNames(), names);

    for (const db::TableDef& want : expected) {
        SCOPED_TRACE(want.name.toStdString());
        // Checks the layout text of this test and not the database, so that a slip in typing shows
        // up as such. In checkin, for example, 7 single fields and entry_1..24 make 31; in
        // records, 1 field and 10 groups of 7 make 71. Tables without a stated count are passed
        // over.
        if (statedFieldCounts.contains(want.name)) {
            EXPECT_EQ(want.fields.size(), statedFieldCounts.value(want.name)) << "test layout miscounted";
        }
        const db::TableDef got = database.table(want.name);
        // Must stop the test on a difference, because the loop reads both lists at the same index.
        ASSERT_EQ(got.fields.size(), want.fields.size());
        for (int i = 0; i < want.fields.size(); ++i) {
            const db::FieldDef& w = want.fields.at(i);
            const db::FieldDef& g = got.fields.at(i);
            SCOPED_TRACE(w.name.toStdString());
            EXPECT_EQ(g.name, w.name);
            EXPECT_EQ(g.type, w.type);
            // Width and the acceptance of empty texts have a meaning for Text fields alone, so
            // other types are compared by name and type.
            if (w.type == db::FieldType::Text) {
                if (w.size == 0) { // the engine's default size
                    EXPECT_TRUE(g.size == 0 || g.size == 255) << g.size;
                } else {
                    EXPECT_EQ(g.size, w.size);
                }
                EXPECT_EQ(g.allowZeroLength, w.allowZeroLength);
            }
            // No field may be required or number itself: the report code stores rows with just
            // some of their fields set and counts on the rest being null.
            EXPECT_FALSE(g.autoIncrement);
            EXPECT_FALSE(g.required);
        }
        // Compares the whole index list, so an index too many fails as well as a missing one.
        EXPECT_EQ(got.indexes, want.indexes);
    }

    // The one parameters row carries the revision date.
    const auto parameters = database.select(u"SELECT rev_date FROM parameters"_s);
    // front() needs a row, so the count has to stop the test first.
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters.front().date(u"rev_date"_s), revision);
}

// Checks the labels in three places that must agree: the fields of the language table, its one
// row, and the list handed back to the caller.
TEST_F(ReportDatabaseTest, LanguageTableHoldsOneEnglishRowOfTheKeywordLabels)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    const QList<ExpectedLabel> labels = parseKeywordLabels();
    ASSERT_EQ(labels.size(), 139);

    db::Database database = openReports();
    const db::TableDef language = database.table(u"language"_s);
    // The table holds a single row, so it is made without an index.
    EXPECT_TRUE(language.indexes.isEmpty());
    ASSERT_EQ(language.fields.size(), labels.size());
    const auto rows = database.select(u"SELECT * FROM language"_s);
    ASSERT_EQ(rows.size(), 1u);
    for (int i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels.at(i).key.toStdString());
        // Position counts here: the fields must stand in the order of the label list and not
        // merely all be there.
        EXPECT_EQ(language.fields.at(i).name, labels.at(i).key);
        EXPECT_EQ(language.fields.at(i).type, db::FieldType::Text);
        // The width is more than a detail of the layout: it decides whether a translated label
        // fits, as MainLanguageLabelsAreCopiedWholeOrNotAtAll shows.
        EXPECT_EQ(language.fields.at(i).size, labels.at(i).size);
        EXPECT_EQ(rows.front().text(labels.at(i).key), labels.at(i).english);
    }
    // Keys are found without regard to case.
    EXPECT_EQ(rows.front().text(u"l_heat"_s), u"Heat"_s);

    // The list that the caller got back, tested at both ends: l_Age first and l_Chute last, each
    // with the width and text found in the table.
    const auto& array = keywordLabels;
    ASSERT_EQ(array.size(), 139);
    EXPECT_EQ(array.first().name, u"l_Age"_s);
    EXPECT_EQ(array.first().size, 4);
    EXPECT_EQ(array.first().text, u"Age"_s);
    // The mark of a label just created is one blank and not an empty text.
    EXPECT_EQ(array.first().mark, u" "_s);
    EXPECT_EQ(array.last().name, u"l_Chute"_s);
    EXPECT_EQ(array.last().size, 6);
    EXPECT_EQ(array.last().text, u"Chute"_s);
}

// The main language's labels reach the report database whole or not at all.
TEST_F(ReportDatabaseTest, MainLanguageLabelsAreCopiedWholeOrNotAtAll)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    db::Database database = openReports();
    // Reads one label from the file each time it is called, so it shows what was stored and not
    // what was passed in. The key is a field name and is therefore joined into the statement.
    auto label = [&](const QString& key) {
        return database.selectFirst(u"SELECT "_s + key + u" FROM language"_s)->text(key);
    };

    // The last label is too long for its field: the first one stays English too.
    const db::Row tooLong({u"l_Age"_s, u"l_Chute"_s}, {u"Jahr"_s, u"Einlaufgasse"_s});
    EXPECT_FALSE(reports::CopyMainLanguageLabels(database, tooLong, prompt()));
    EXPECT_TRUE(prompt().lastText().startsWith(u"Problem: "_s)) << prompt().lastText().toStdString();
    EXPECT_EQ(label(u"l_Age"_s), u"Age"_s);
    EXPECT_EQ(label(u"l_Chute"_s), u"Chute"_s);

    // The same two keys with texts that fit: Gasse needs 5 of the 6 characters. A row with just
    // some of the keys is accepted.
    const db::Row german({u"l_Age"_s, u"l_Chute"_s}, {u"Jahr"_s, u"Gasse"_s});
    EXPECT_TRUE(reports::CopyMainLanguageLabels(database, german, prompt()));
    EXPECT_EQ(label(u"l_Age"_s), u"Jahr"_s);
    EXPECT_EQ(label(u"l_Chute"_s), u"Gasse"_s);

    // No main-language row: said, and nothing copied.
    prompt().clear();
    // No row is passed at all, as when the main database has none. The call has to cope with this
    // itself: it returns false and leaves the table as it is.
    EXPECT_FALSE(reports::CopyMainLanguageLabels(database, std::nullopt, prompt()));
    // The prompt was emptied just before, so this counts the messages of this one call.
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Problem: "_s)) << prompt().lastText().toStdString();
    // Still the German text of the copy before: a failed copy does not put English back.
    EXPECT_EQ(label(u"l_Age"_s), u"Jahr"_s);

    // A label cleared in the main language (keys in another letter case) prints as nothing; the
    // others are still copied.
    const db::Row cleared({u"L_AGE"_s, u"l_chute"_s}, {u""_s, u"Ziel"_s});
    // An empty label is no failure, unlike one that is too long. The keys L_AGE and l_chute must
    // find the fields l_Age and l_Chute.
    EXPECT_TRUE(reports::CopyMainLanguageLabels(database, cleared, prompt())) << prompt().lastText().toStdString();
    // Qt treats a null and an empty QString as equal, so this holds for a field set to null as
    // well as for one holding an empty text.
    EXPECT_EQ(label(u"l_Age"_s), u""_s);
    EXPECT_EQ(label(u"l_Chute"_s), u"Ziel"_s);
}

// Separates the two kinds of content under an unchanged revision date: what reports have stored is
// kept, while the language table is brought back to the English labels at each start.
TEST_F(ReportDatabaseTest, SecondStartKeepsWorkRowsAndBuildsLanguageAgain)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    {
        // The block closes this handle before the second start.
        db::Database database = openReports();
        addHeatSheetLine(database, u"Ada Lovelace"_s);
        database.execute(u"UPDATE parameters SET header_1 = ?"_s, {u"Spring Relays"_s});
        // Stands for a translation left over from an earlier run; the next start must replace it
        // with Heat.
        database.execute(u"UPDATE language SET l_Heat = ?"_s, {u"Serie"_s});
    }
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));

    db::Database database = openReports();
    EXPECT_EQ(count(database, u"heatsheet"_s), 1);
    // A second start must not add another parameters row beside the one it keeps.
    EXPECT_EQ(count(database, u"parameters"_s), 1);
    EXPECT_EQ(database.selectFirst(u"SELECT header_1 FROM parameters"_s)->text(u"header_1"_s), u"Spring Relays"_s);
    EXPECT_EQ(count(database, u"language"_s), 1);
    EXPECT_EQ(database.selectFirst(u"SELECT l_Heat FROM language"_s)->text(u"l_Heat"_s), u"Heat"_s);
    // No table may be lost, added or moved by the second start.
    EXPECT_EQ(database.tableNames(), reports::reportTableNames());

    // A language table of another layout (of an older label list, say) is made again whole.
    database.dropTable(u"language"_s);
    // A language table with the right name but a single field of 4 characters, where the real one
    // has 139 fields and gives l_Heat 10. It is left without a row as well.
    db::TableDef older;
    older.name = u"language"_s;
    older.fields.append(db::FieldDef{u"l_Heat"_s, db::FieldType::Text, 4});
    database.createTable(older);
    // The variable lives on to the end of the test, so no block can close it here as above.
    database.close();
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    database = openReports();
    // The table was made again from the label list, not filled up field by field by this test.
    EXPECT_EQ(database.table(u"language"_s).fields.size(), keywordLabels.size());
    EXPECT_EQ(count(database, u"language"_s), 1);
    EXPECT_EQ(database.selectFirst(u"SELECT l_Age, l_Heat FROM language"_s)->text(u"l_Age"_s), u"Age"_s);
    // Making the language table again must not spread to the others: the marker row from the first
    // start is still there.
    EXPECT_EQ(count(database, u"heatsheet"_s), 1);
}

// A start that finds the language row in English already writes nothing to the file.
TEST_F(ReportDatabaseTest, ALaterStartFindingTheEnglishRowLeavesTheFileAsItWas)
{
    // Reads the whole file afresh at each call and closes it on return, when the QFile goes out of
    // scope.
    const auto bytes = [] {
        QFile file(reports::reportDatabasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    // A copy is needed, since the list itself is emptied and filled again by the second start.
    const QList<reports::KeywordLabelRow> first = keywordLabels;
    const QByteArray before = bytes();
    // Emptied so that the comparison below sees what the second start handed back and not what the
    // first one left.
    keywordLabels.clear();
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    // Equal contents in the tables would not be enough: deleting the row and storing the same one
    // again could change the file's bytes.
    EXPECT_EQ(bytes(), before);
    // Although nothing is written, the caller must still get the full list of labels; the sizes
    // must agree before the loop reads both by index.
    ASSERT_EQ(keywordLabels.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_EQ(keywordLabels.at(i).name, first.at(i).name);
        EXPECT_EQ(keywordLabels.at(i).size, first.at(i).size);
        EXPECT_EQ(keywordLabels.at(i).text, first.at(i).text);
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'\n').toStdString();
}

// The revision date is compared for being different, here with a later one, and then everything in
// the file goes, including what SecondStartKeepsWorkRowsAndBuildsLanguageAgain finds kept.
TEST_F(ReportDatabaseTest, AnotherRevisionRebuildsEveryTable)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    {
        db::Database database = openReports();
        addHeatSheetLine(database, u"Ada Lovelace"_s);
        database.execute(u"UPDATE parameters SET header_1 = ?"_s, {u"Spring Relays"_s});
    }
    const QDate next(2008, 3, 1);
    ASSERT_TRUE(reports::CreateReportDatabase(next, keywordLabels, prompt()));

    db::Database database = openReports();
    EXPECT_EQ(database.tableNames(), reports::reportTableNames());
    // The marker row is gone, so the table was really made anew and not just left in place.
    EXPECT_EQ(count(database, u"heatsheet"_s), 0);
    const auto parameters = database.select(u"SELECT * FROM parameters"_s);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters.front().date(u"rev_date"_s), next);
    // The header set before is not carried over: the new parameters row has the date, and header_1
    // is null again.
    EXPECT_TRUE(parameters.front().isNull(u"header_1"_s));
}

// A file the rebuild cannot trust is built again instead of failing at every start.
TEST_F(ReportDatabaseTest, IncompleteOrDamagedFileIsRebuilt)
{
    // Each entry is a name for the failure message and a function that spoils an otherwise good
    // database. All of them leave a file that opens, so the fault has to be noticed from its
    // tables; the unreadable file comes after the loop.
    const QList<std::pair<const char*, std::function<void(db::Database&)>>> damages{
        {"parameters without its row", [](db::Database& d) { d.execute(u"DELETE FROM parameters"_s); }},
        {"no parameters table", [](db::Database& d) { d.dropTable(u"parameters"_s); }},
        {"parameters without rev_date",
         [](db::Database& d) {
             // Table and row are different cases: here parameters exists, but asking it for
             // rev_date would be an error and not an empty result.
             d.dropTable(u"parameters"_s);
             db::TableDef t;
             t.name = u"parameters"_s;
             t.fields.append(db::FieldDef{u"header_1"_s, db::FieldType::Text, 78});
             d.createTable(t);
         }},
        {"a work table of an older layout",
         [](db::Database& d) {
             // The description is copied before the table is dropped, because it is needed to make
             // the table again. Names and order stay the same and just the type of heat_seq
             // changes from Double to Single, so a check by field names would not notice it.
             db::TableDef t = d.table(u"heatsheet"_s);
             d.dropTable(u"heatsheet"_s);
             for (db::FieldDef& field : t.fields)
                 if (field.name == u"heat_seq"_s)
                     field.type = db::FieldType::Single;
             d.createTable(t);
             // Gives the old table content of its own, so that the count of 0 below proves that
             // nothing was carried over from it.
             db::NewRow row = d.addNew(u"heatsheet"_s);
             row.set(u"heat_seq"_s, 1.0f);
             row.update();
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // Starts each round without a file, so that one damage cannot hide behind the one before.
        QFile::remove(reports::reportDatabasePath());
        ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
        {
            // The block closes the damaged database before the start that has to repair it.
            db::Database database = openReports();
            addHeatSheetLine(database, u"Ada Lovelace"_s);
            damage(database);
        }
        ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
        db::Database database = openReports();
        EXPECT_EQ(database.tableNames(), reports::reportTableNames());
        // The rebuild takes the whole file: the heatsheet rows go even where parameters alone was
        // damaged.
        EXPECT_EQ(count(database, u"heatsheet"_s), 0);
        // Back to Double, the type the layout gives, after the round that changed it to Single.
        EXPECT_EQ(database.table(u"heatsheet"_s).field(u"heat_seq"_s)->type, db::FieldType::Double);
        EXPECT_EQ(database.selectFirst(u"SELECT rev_date FROM parameters"_s)->date(u"rev_date"_s), revision);
    }

    // Now a file that is no database at all, 4096 times the letter x, so that opening it fails
    // already.
    QFile garbage(reports::reportDatabasePath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, 'x'));
    // Writes out what is still buffered and frees the file for the start that follows.
    garbage.close();
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    db::Database database = openReports();
    EXPECT_EQ(database.tableNames(), reports::reportTableNames());
    // Covers the whole test: neither the four damaged databases nor the unreadable file may bring
    // up a message, since the user has nothing to decide.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'\n').toStdString();
}

// With a fourth argument the caller gets the very database that was checked, still open and
// exclusive, so there is no gap between the check and its use in which another could open the
// file.
TEST_F(ReportDatabaseTest, AKeptDatabaseIsHandedOverOpenForThisProgramAlone)
{
    // The first round creates the file and the second finds it there; the hand-over must be the
    // same on both ways.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "later start");
        // Belongs to the round, so that it is closed at the end and the next start can have the
        // file.
        db::Database kept;
        ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt(), &kept));
        ASSERT_TRUE(kept.isOpen());
        EXPECT_EQ(kept.mode(), db::OpenMode::Exclusive);
        EXPECT_EQ(kept.path(), reports::reportDatabasePath());
        EXPECT_EQ(kept.tableNames(), reports::reportTableNames());
        EXPECT_EQ(count(kept, u"language"_s), 1);
        EXPECT_EQ(count(kept, u"parameters"_s), 1);
        // Nobody else gets in while it is held, this program's own report screens included.
        EXPECT_TRUE(db::heldElsewhere(reports::reportDatabasePath()));
        // A list of its own, because the one of the fixture is already filled and could not show
        // that a refused start leaves the list empty.
        QList<reports::KeywordLabelRow> other;
        EXPECT_FALSE(reports::CreateReportDatabase(revision, other, prompt()));
        EXPECT_TRUE(other.isEmpty());
        // Drops whatever the refused start reported, so that it does not stay for the next round.
        prompt().clear();
    }
    // A failed check hands nothing over.
    ASSERT_TRUE(QDir(reports::reportsFolder()).removeRecursively());
    db::Database kept;
    EXPECT_FALSE(reports::CreateReportDatabase(revision, keywordLabels, prompt(), &kept));
    // The caller can go by isOpen() alone: after a failure the variable is as closed as before.
    EXPECT_FALSE(kept.isOpen());
}

TEST_F(ReportDatabaseTest, MissingReportsFolderFailsWithAProblemMessage)
{
    // The folder was just made by SetUp and is empty, which rmdir needs to remove it.
    QDir(programDir()).rmdir(u"reports"_s);
    EXPECT_FALSE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Problem: "_s)) << prompt().lastText().toStdString();
    // After the failure nothing may be left that a later start could take for a database.
    EXPECT_FALSE(QFile::exists(reports::reportDatabasePath()));
}

// Goes through the tables that refuse an empty text and then shows that athroster takes one. This
// is why the writers of report rows store a blank or null where there is no text.
TEST_F(ReportDatabaseTest, OnlyTheRosterAcceptsAnEmptyText)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    db::Database database = openReports();
    for (const QString& table : reports::reportTableNames()) {
        // athroster has its own check at the end, and the language table takes empty labels, as
        // the copy of a cleared label shows.
        if (table == u"athroster"_s || table == u"language"_s)
            continue;
        SCOPED_TRACE(table.toStdString());
        const db::TableDef def = database.table(table);
        // One Text field stands for the table, the first one; the fields are compared one by one
        // in FirstStartCreatesEveryTableAsDescribed.
        const auto text = std::find_if(def.fields.cbegin(), def.fields.cend(),
                                       [](const db::FieldDef& f) { return f.type == db::FieldType::Text; });
        // Checked before the iterator is used, since a table without a Text field would give the
        // end of the list.
        ASSERT_NE(text, def.fields.cend());
        db::NewRow row = database.addNew(table);
        // Both steps are inside the try, so it does not matter whether set() or update() refuses
        // the text.
        try {
            row.set(text->name, QString(u""_s));
            row.update();
            // Reached just when nothing was thrown, which means that the empty text got into the
            // table.
            ADD_FAILURE() << "an empty text was stored in " << text->name.toStdString();
        } catch (const db::Error& e) {
            // The number matters, since another database error would throw the same type and hide
            // that the text was accepted.
            EXPECT_EQ(e.number(), db::err::ZeroLengthNotAllowed);
        }
    }
    // Two fields are set in one row, so that the exception is shown to belong to the table and not
    // to a single field.
    db::NewRow roster = database.addNew(u"athroster"_s);
    roster.set(u"athrel_name"_s, QString(u""_s));
    roster.set(u"team_lsc"_s, QString(u""_s));
    EXPECT_NO_THROW(roster.update());
}

// Follows one writer through three stored rows and a row given up between them, then compares the
// cells with null shown as a dash.
TEST_F(ReportDatabaseTest, TheRowWriterStoresWhatEachRowSetsAndLeavesTheRestNull)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    db::Database database = openReports();
    reports::ReportRowWriter rows(database, u"summary"_s);
    // 50 letters for a field of 46: the writer cuts the text to the width of the field instead of
    // failing.
    rows.setText(u"athrel_name"_s, QString(50, u'A'));
    // The layout calls the field ath_no; names are found without regard to case.
    rows.setValue(u"Ath_no"_s, 7);
    // The field can also be looked up first and passed in place of its name, which gives the same
    // result.
    rows.setText(rows.field(u"comp_no"_s), u"12"_s);
    // A null text is stored as null. An empty one would be refused by this table.
    rows.setText(u"reg_no"_s, QString());
    rows.store();
    // A row of its own, whatever the last one held; a row given up half way leaves nothing behind.
    rows.setText(u"athrel_name"_s, u"B"_s);
    rows.store();
    rows.start();
    rows.setText(u"comp_no"_s, u"99"_s);
    // An unknown field name throws at once and stores nothing, but comp_no 99 is still waiting in
    // the row begun.
    EXPECT_THROW(rows.setText(u"no_such_field"_s, u"x"_s), db::Error);
    // start() drops the row begun. Without it the 99 would go into the next row, whose comp_no is
    // expected to be null.
    rows.start();
    rows.setValue(u"ath_no"_s, 8);
    rows.store();
    // Counts the calls of store() that went through; the row given up is not among them.
    EXPECT_EQ(rows.rowsStored(), 3);
    QStringList stored;
    // Sorting by rowid gives the order of storing, which is what the expected list relies on.
    for (const db::Row& r : database.select(u"SELECT athrel_name, ath_no, comp_no, reg_no FROM summary ORDER BY rowid"_s)) {
        QStringList cells;
        for (const QVariant& v : r.values())
            cells << (v.isNull() ? u"-"_s : v.toString());
        stored << cells.join(u'|');
    }
    // The second row has just its name, so 7 and 12 of the first were not carried over; the third
    // has just the 8.
    EXPECT_EQ(stored, (QStringList{QString(46, u'A') + u"|7|12|-"_s, u"B|-|-|-"_s, u"-|8|-|-"_s}));
}

TEST_F(ReportDatabaseTest, FileIsReadableByItsOwnerOnly)
{
    ASSERT_TRUE(reports::CreateReportDatabase(revision, keywordLabels, prompt()));
    // Holds the rights of the group and of others; the owner's bits are left out, so the test does
    // not depend on them.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(reports::reportDatabasePath()) & others, QFile::Permissions());
}

// Works on labels in memory, so it needs neither the folder fixture nor a database.
TEST(ReportLabels, EachKeyIsReadFromTheFamilyThatDefinesIt)
{
    // A new set of labels gives the English texts for both families, and an empty string for a key
    // that neither of them has.
    reports::MainLanguageLabels labels;
    EXPECT_EQ(labels.label(u"l_heat"_s), u"Heat"_s);
    EXPECT_EQ(labels.label(u"l_worsethan"_s), u"Worse than"_s);
    EXPECT_EQ(labels.label(u"l_nosuchlabel"_s), QString());

    // A phrase asked for by a keyword's reader still comes from the phrases, and the other way round.
    labels.set({{u"l_Heat"_s, u"Serie"_s}, {u"l_EventList"_s, u"wrong family"_s}},
               {{u"l_eventlist"_s, u"Lista de pruebas"_s}, {u"l_heat"_s, u"wrong family"_s}});
    EXPECT_EQ(labels.label(u"L_HEAT"_s), u"Serie"_s);
    EXPECT_EQ(labels.label(u"l_EventList"_s), u"Lista de pruebas"_s);
    // l_Lane is in neither list: set() replaces the labels it is given and leaves English for the
    // others.
    EXPECT_EQ(labels.label(u"l_Lane"_s), u"Lane"_s); // untranslated: English
    // Another set of labels is untouched by this one.
    EXPECT_EQ(reports::MainLanguageLabels().label(u"l_Heat"_s), u"Heat"_s);

// The family is found without regard to case, as the labels are.
EXPECT_EQ(reports::labelFamily(u"l_eventlist"_s), reports::LabelFamily::Phrase);
    EXPECT_EQ(reports::labelFamily(u"l_SPONSOR"_s), reports::LabelFamily::Keyword);
    // The sum over both families: a label added to or dropped from one of them has to be entered
    // here too.
    EXPECT_EQ(reports::keywordLabels().size() + reports::phraseLabels().size(), 221);
}

} // namespace
