/*
 * Describes the meet database in memory and opens no database itself. One text layout is parsed
 * into table definitions, and tables with starting contents are paired with the function that
 * makes their rows. The lists for upgrading an older file give only names and conditions; types,
 * text lengths and index columns are copied from the same definitions, so a listed field comes out
 * as in a new database. Each shared list is built on first use and then stays constant. The
 * upgrade lists look things up in the table list, so the table list must not depend on them.
 */
#include "database/schema/MeetSchema.h"

#include "platform/db/TableLayout.h"

#include <QDate>
#include <QHash>

namespace velmora::database {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

// --- default rows ---

QList<FieldValues> defaultMeet()
{
    // The demonstration meet a new database starts with. Each date is taken when it is set.
    return {{
        {QStringLiteral("Meet_name1"), QStringLiteral("Demo Meet")},
        {QStringLiteral("Meet_start"), QDate::currentDate()},
        {QStringLiteral("Meet_end"), QDate::currentDate()},
        {QStringLiteral("Meet_idformat"), 1},
        {QStringLiteral("Meet_class"), 1},
        {QStringLiteral("Meet_meettype"), 1},
        {QStringLiteral("meet_meetstyle"), 1},
        {QStringLiteral("Meet_course"), 1},
        {QStringLiteral("Enter_ages"), false},
        {QStringLiteral("Enter_birthdate"), false},
        {QStringLiteral("Enter_schoolyr"), false},
        {QStringLiteral("A_Relaysonly"), false},
        {QStringLiteral("Calc_date"), QDate::currentDate()},
        {QStringLiteral("Use_hometown"), false},
        {QStringLiteral("Show_countrycode"), false},
        {QStringLiteral("Scores_afterevt"), false},
        {QStringLiteral("Lastname_first"), true},
        {QStringLiteral("Punct_names"), true},
        {QStringLiteral("Punct_teams"), true},
        {QStringLiteral("ucase_names"), false},
        {QStringLiteral("ucase_teams"), false},
        {QStringLiteral("show_initial"), false},
        {QStringLiteral("enter_middleinitial"), false},
        {QStringLiteral("prelimheats_circle"), 3},
        {QStringLiteral("timedfinal_circleseed"), false},
        {QStringLiteral("foreign_infinal"), true},
        {QStringLiteral("exh_infinal"), true},
        {QStringLiteral("seed_exhlast"), false},
        {QStringLiteral("dual_evenodd"), false},
        {QStringLiteral("strict_evenodd"), false},
        {QStringLiteral("team_evenlanes"), qint64(0)},
        {QStringLiteral("team_oddlanes"), qint64(0)},
        {QStringLiteral("open_senior_none"), QStringLiteral("N")},
        {QStringLiteral("apnews_team"), QStringLiteral("S")},
        {QStringLiteral("entryqual_faster"), true},
        {QStringLiteral("language_choice"), QStringLiteral("ENGLISH")},
        {QStringLiteral("check_times"), true},
        {QStringLiteral("entrylimits_warn"), true},
        {QStringLiteral("foreign_getteampoints"), true},
        {QStringLiteral("indtopmany_awards"), 0},
        {QStringLiteral("reltopmany_awards"), 0},
        {QStringLiteral("use_compnumbers"), true},
        {QStringLiteral("compno_uniqueness"), 0},
        {QStringLiteral("autoinc_compno"), true},
        {QStringLiteral("timedfinal_randrule"), QStringLiteral("A")},
        {QStringLiteral("round1_randrule"), QStringLiteral("A")},
        {QStringLiteral("round234_randrule"), QStringLiteral("A")},
        {QStringLiteral("round1_closegaps"), false},
        {QStringLiteral("stdevt_oneyragegrade"), true},
        {QStringLiteral("multievt_fiveyragegrade"), true},
    }};
}

QList<FieldValues> defaultDivisions()
{
    // These two rows use up numbers 1 and 2, which is why the loop below starts at 3. A further
    // named division here means moving that start too: the Divisions table has no index in the
    // layout that would refuse a number given twice.
    QList<FieldValues> rows{
        {{QStringLiteral("Div_no"), qint64(1)}, {QStringLiteral("Div_abbr"), QStringLiteral("V")},
         {QStringLiteral("Div_name"), QStringLiteral("Varsity")}},
        {{QStringLiteral("Div_no"), qint64(2)}, {QStringLiteral("Div_abbr"), QStringLiteral("JV")},
         {QStringLiteral("Div_name"), QStringLiteral("Junior Varsity")}},
    };
    // Eight more numbers ready for use, unnamed (a single blank means none).
    for (qint64 no = 3; no <= 10; ++no)
        rows.append({{QStringLiteral("Div_no"), no}, {QStringLiteral("Div_abbr"), QStringLiteral(" ")},
                     {QStringLiteral("Div_name"), QStringLiteral(" ")}});
    return rows;
}

// Numbers the regions by their place in the array, so the number is not written out anywhere. The
// three team-size fields of the table are left unset.
QList<FieldValues> defaultRegions()
{
    // The order decides the numbers: NE is 1, SE 2, NW 3 and SW 4. A region put in the middle
    // would shift the numbers of those after it, so new ones belong at the end. The layout allows
    // 2 characters for the abbreviation and 20 for the name.
    const std::pair<const char*, const char*> regions[] = {
        {"NE", "Northeast"}, {"SE", "Southeast"}, {"NW", "Northwest"}, {"SW", "Southwest"}};
    QList<FieldValues> rows;
    qint64 no = 0;
    // The counter is raised before it is stored, so the first region gets 1 and 0 is not used.
    for (const auto& [abbr, name] : regions)
        rows.append({{QStringLiteral("Reg_no"), ++no}, {QStringLiteral("Reg_abbr"), QString::fromLatin1(abbr)},
                     {QStringLiteral("Reg_name"), QString::fromLatin1(name)}});
    return rows;
}

// Makes 60 rows: 30 places, each once for F and once for M. The division number is 0, which none
// of the default divisions has, as those start at 1.
QList<FieldValues> defaultScoring()
{
    // One set of points for every division and both sexes: 10-8-6-5-4-3-2-1, nothing from 9th.
    const int points[] = {10, 8, 6, 5, 4, 3, 2, 1};
    QList<FieldValues> rows;
    // Places 9 to 30 get rows of their own although they score nothing, so a search for such a
    // place finds a row with 0 points instead of no row.
    for (int place = 1; place <= 30; ++place) {
        // The test also keeps the read inside the array: place 8 reads points[7], which is 1, and
        // place 9 would read past the end. If the list of points changes length, the 8 here has to
        // change with it. The value is a float because both score fields are single precision (S).
        const float value = place <= 8 ? float(points[place - 1]) : 0.0f;
        // The same value goes into both score columns, so a relay win counts 10 like an individual
        // win and is not doubled.
        for (const char* sex : {"F", "M"})
            rows.append({{QStringLiteral("score_divno"), 0},
                         {QStringLiteral("score_sex"), QString::fromLatin1(sex)},
                         {QStringLiteral("score_place"), place},
                         {QStringLiteral("ind_score"), value},
                         {QStringLiteral("rel_score"), value}});
    }
    return rows;
}

// Serves both StdAlleys and StdLanes, whose columns are the same. There is one row for each number
// of lanes from 1 to 10, and tot_lanes is the primary key of both tables, so a number of lanes
// must not be produced twice.
QList<FieldValues> defaultLaneOrders()
{
    // From the middle lane outwards: middle, one above, one below, two above, ... With an even
    // number of lanes the fastest gets the lower of the two middle lanes.
    QList<FieldValues> rows;
    // The limit of 10 matches the ten order columns of the layout. More lanes would need further
    // columns there, and the inner loop would have to run further as well.
    for (int lanes = 1; lanes <= 10; ++lanes) {
        // Adding 1 before the whole-number division rounds an odd count up to its true middle: 7
        // lanes give 8 / 2 = 4. An even count falls on the lower middle lane: 8 lanes give 9 / 2 =
        // 4, not 5.
        const int middle = (lanes + 1) / 2;
        FieldValues row{{QStringLiteral("tot_lanes"), lanes}};
        // Runs over all ten columns even when there are fewer lanes, so with 6 lanes order_07 to
        // order_10 are written as 0, meaning no lane. The column number is padded to two digits to
        // match the layout's names, order_01 up to order_10.
        for (int position = 1; position <= 10; ++position) {
            // Whole-number division pairs the positions: 2 and 3 are one step from the middle, 4
            // and 5 two steps, and so on. Even positions go up and odd ones down, so 8 lanes give
            // 4, 5, 3, 6, 2, 7, 1, 8.
            const int step = position / 2;
            // Up to the number of lanes the result stays within 1 and that number: with 10 lanes
            // position 9 gives 5 - 4 = 1 and position 10 gives 5 + 5 = 10. Beyond it the result
            // can be no lane at all, as with 3 lanes, where position 7 gives 2 - 3 = -1. That is
            // why the next step stores 0 for those positions.
            const int lane = position == 1 ? middle : (position % 2 == 0 ? middle + step : middle - step);
            row.append({QStringLiteral("order_%1").arg(position, 2, 10, QLatin1Char('0')),
                        position <= lanes ? lane : 0});
        }
        rows.append(row);
    }
    return rows;
}

// Team_no is left out because the layout makes it a counter, so nothing should count on a fixed
// number for this team. The abbreviation is stored with its trailing blank, four characters in a
// field of five, and an exact comparison with the three letters alone would not match it.
QList<FieldValues> defaultTeam()
{
    // The unattached team; the rest of the program knows it by its abbreviation.
    return {{{QStringLiteral("Team_name"), QStringLiteral("Unattached")},
             {QStringLiteral("Team_short"), QStringLiteral("Unattached")},
             {QStringLiteral("Team_abbr"), QStringLiteral("UNA ")}}};
}

// Makes 160 rows, one per position. Both columns are Long in the layout, hence the qint64 loop
// variable. The index on Pos_no is not a primary one, so it is this loop that keeps the positions
// distinct.
QList<FieldValues> defaultWaterfall()
{
    // Every rank starts in the position of its own number.
    QList<FieldValues> rows;
    for (qint64 rank = 1; rank <= 160; ++rank)
        rows.append({{QStringLiteral("Pos_no"), rank}, {QStringLiteral("Rank_no"), rank}});
    return rows;
}

// Every table in creation order, in the notation of platform/db/TableLayout.h. Windreading's
// Mult_ptr is a Long as in every other table: it holds Eventmulti's counter.
const char MeetLayout[] =
    "Agegroup | Low_age I, High_age I |\n"
    "Athlete | Ath_no L+, Last_name T20, First_name T20, Initial T1, Ath_Sex T1, Birth_date D, Team_no L, "
    "Schl_yr T2, Ath_age I, Reg_no T15, Ath_stat T1, Div_no L, Comp_no L, Pref_name T20, Home_addr1 T30, "
    "Home_addr2 T30, Home_city T30, Home_prov T30, Home_state T3, Home_zip T10, Home_cntry T3, "
    "Home_daytele T20, Home_evetele T20, Home_faxtele T20, Home_email T40, Citizen_of T3, Picture_bmp T30, "
    "Shirt_size T4, Fee1_no I, Fee1_due C, Fee1_pd C, Fee2_no I, Fee2_due C, Fee2_pd C, Fee3_no I, "
    "Fee3_due C, Fee3_pd C, Fee4_no I, Fee4_due C, Fee4_pd C, Fee5_no I, Fee5_due C, Fee5_pd C, Fee6_no I, "
    "Fee6_due C, Fee6_pd C, Fee7_no I, Fee7_due C, Fee7_pd C, Fee8_no I, Fee8_due C, Fee8_pd C, Fee9_no I, "
    "Fee9_due C, Fee9_pd C, Fee10_no I, Fee10_due C, Fee10_pd C, Logical_1..4 B, Club_name T30 | "
    "athno(ath_no) primary, athteam(team_no), athlastname(last_name), athcompno(comp_no), "
    "athsexcompno(ath_sex, comp_no)\n"
    "CCrank | Event_ptr L, Ath_no L, Ath_sex T1, Ath_stat T1, Team_no L, Chute_rank L, Chute_no I, Div_no L, "
    "Ev_score L, JDEv_score L, score_stat T1, multi_age I, Fin_hand B, Fin_stat T1, Fin_Time S, "
    "Fin_course T1, Fin_place I, Fin_jdplace I, Fin_award I, Fin_exh T1, Fin_points I, Fin_agegrade S, "
    "Fin_percent S, Team_ltr T1 | ccrankevtchutenorank(event_ptr, chute_no, chute_rank), "
    "ccrankathnoevt(ath_no, event_ptr), ccrankevtteamplace(event_ptr, team_no, fin_place), "
    "ccrankevtsexteamplace(event_ptr, ath_sex, team_no, fin_place), ccrankevtplace(event_ptr, fin_place), "
    "ccrankevtplacechuteno(event_ptr, fin_place, chute_no)\n"
    "CCtime | Event_ptr L, Ath_no L, Chute_rank L, Chute_no I, Fin_hand B, Fin_stat T1, Fin_Time S | "
    "ccevtchutetime(event_ptr, chute_no, fin_time), ccchuterank(chute_rank), ccevttime(event_ptr, fin_time), "
    "ccevtchuterank(event_ptr, chute_no, chute_rank)\n"
    "Conversions | Event_ptr L, Conv_ltr T1, Conv_name T12, sign_1 T1, factor_1 S, sign_2 T1, factor_2 S | "
    "ConvEvtPtrLtr(event_ptr, conv_ltr) primary\n"
    "CustomAlleys | event_ptr L, order_no I, alley_name T3 | custalleyevtord(event_ptr, order_no) primary\n"
    "CustomLanes | event_ptr L, tot_lanes I, order_01 I, order_02 I, order_03 I, order_04 I, order_05 I, "
    "order_06 I, order_07 I, order_08 I, order_09 I, order_10 I | "
    "custlaneevtlane(event_ptr, tot_lanes) primary\n"
    "Divisions | Div_no L, Div_abbr T3, Div_name T20, low_age I, high_age I, low_yeardate T1, "
    "high_yeardate T1, beg_date D, end_date D, max_entries I |\n"
    "Dualteams | team_gender T1, ateam_no L, bteam_no L |\n"
    "Entry | Event_ptr L, Ath_no L, ActSeed_course T1, ActualSeed_time S, ConvSeed_course T1, "
    "ConvSeed_time S, Hand_time B, Team_age I, Conv_ltr T1, Seed_place L, Scr_stat B, Spec_stat T1, "
    "Dec_stat T1, Alt_stat B, Bonus_event B, Div_no L, Ev_score S, JDEv_score S, dq_type T1, Pre_heat I, "
    "Pre_lane I, unPre_heat I, unPre_lane I, Pre_hand B, Pre_stat T1, Pre_Time S, Pre_course T1, "
    "Pre_heatplace I, Pre_jdheatplace I, Pre_place I, Pre_jdplace I, Pre_exh T1, Pre_wind T5, Pre_points I, "
    "Pre_agegrade S, Pre_percent S, Fin_heat I, Fin_lane I, unFin_heat I, unFin_lane I, Fin_hand B, "
    "Fin_group I, Fin_stat T1, Fin_Time S, Fin_course T1, Fin_heatplace I, Fin_jdheatplace I, Fin_place I, "
    "Fin_jdplace I, Fin_ptsplace I, Fin_award I, Fin_exh T1, Fin_wind T5, Fin_points I, Fin_agegrade S, "
    "Fin_percent S, Sem_heat I, Sem_lane I, unSem_heat I, unSem_lane I, Sem_hand B, Sem_stat T1, Sem_Time S, "
    "Sem_course T1, Sem_heatplace I, sem_jdheatplace I, Sem_place I, Sem_jdplace I, Sem_exh T1, Sem_wind T5, "
    "Sem_points I, Sem_agegrade S, Sem_percent S, Qtr_heat I, Qtr_lane I, unQtr_heat I, unQtr_lane I, "
    "Qtr_hand B, Qtr_stat T1, Qtr_Time S, Qtr_course T1, Qtr_heatplace I, Qtr_jdheatplace I, Qtr_place I, "
    "Qtr_jdplace I, Qtr_exh T1, Qtr_wind T5, Qtr_points I, Qtr_agegrade S, Qtr_percent S, entry_note T60, "
    "Team_ltr T1, Pre_note T20, Qtr_note T20, Sem_note T20, Fin_note T20 | entevtptr(event_ptr), "
    "entathno(ath_no), entathnoevtptr(ath_no, event_ptr), entevtptrseed(event_ptr, ConvSeed_time)\n"
    "Entrymulti | Event_ptr L, Mult_ptr L, Ath_no L, ActSeed_course T1, ActualSeed_time S, "
    "ConvSeed_course T1, ConvSeed_time S, Hand_time B, Seed_place L, dq_type T1, Fin_heat I, Fin_lane I, "
    "unFin_heat I, unFin_lane I, Fin_hand B, Fin_group I, Fin_stat T1, Fin_time S, Fin_course T1, "
    "Fin_heatplace I, Fin_jdheatplace I, Fin_place I, Fin_jdplace I, Fin_ptsplace I, Fin_award I, "
    "Fin_exh T1, Fin_wind T5, Fin_points I, Fin_agegrade S, Fin_percent S, Fin_note T20 | "
    "entmultimultptr(mult_ptr), entmultiathno(ath_no), entmultiathnomultptr(ath_no, mult_ptr)\n"
    "Event | Event_no I, Event_ltr T1, Event_ptr L+, Ind_rel T1, Event_sex T1, Event_gender T1, "
    "Event_dist S, Event_stroke T1, Low_age I, High_Age I, Multi_age B, Event_stat T1, Unseeded_stat T1, "
    "Adv_How T1, Serp_Type T1, Trk_Field T1, Seed_Meas T1, Res_Meas T1, Event_rounds I, Num_prelanes I, "
    "Num_finlanes I, Finals_setup T1, Heats_infinal I, Heats_insemi I, Heats_inqtr I, Std_lanes T1, "
    "Auto_seed B, Twoperlane_req B, Preheat_order T1, Finheat_order T1, Score_event B, Div_no I, "
    "Relay_size I, Comm_1..4 T63, Entry_fee C, Is_locked B, Locked_by T20, Event_Type T1, Locked_list T12, "
    "Rnd1_alleys I, Rnd2_alleys I, Rnd3_alleys I, Rnd4_alleys I, Pre_time T8, Qtr_time T8, Sem_time T8, "
    "Fin_time T8, event_note T12, Top_no1 I, Next_Best1 I, Heatsin_Rnd1 I, Top_no2 I, Next_Best2 I, "
    "Heatsin_Rnd2 I, Top_no3 I, Next_Best3 I, Heatsin_Rnd3 I, add_sponsor B | eventptr(event_ptr) primary\n"
    "Eventmulti | MultiEvent_no I, Event_ptr L, Mult_ptr L+, Multi_table T1, Event_dist S, Event_stroke T1, "
    "Event_stat T1, Serp_Type T1, Trk_Field T1, Res_Meas T1, Num_finlanes I, Std_lanes T1, Finheat_order T1, "
    "Comm_1 T63, Comm_2 T63, Is_locked B, Locked_by T20, Locked_list T12, event_note T12, Auto_seed B, "
    "add_sponsor B | multiptr(mult_ptr) primary, multptrevtptr(event_ptr, mult_ptr)\n"
    "TimeStd | tag_ptr L, tag_gender T1, event_ptr L, low_age I, high_Age I, Div_abbr T3, tag_time S, "
    "tag_course T1 | timestdtag(tag_ptr)\n"
    "Meet | zorv B, Meet_name1 T45, Meet_name2 T45, Meet_location T45, Meet_start D, Meet_end D, "
    "Meet_kind I, Meet_class I, Meet_meettype I, meet_meetstyle I, usedivision_birthdateranges B, "
    "fieldevent_relays B, runningevent_relays B, random_select B, Enter_ages B, Enter_birthdate B, "
    "Calc_date D, Enter_schoolyr B, enter_middleinitial B, show_initial B, enter_athstat B, "
    "showathlete_status B, enter_regno B, enter_citizenof B, Use_hometown B, Show_countrycode B, "
    "Lastname_first B, firstname_asinitial B, showbirthyear_insteadofage B, Punct_names B, Punct_teams B, "
    "ucase_names B, ucase_teams B, open_senior_none T1, Punct_recholders B, ucase_recholders B, "
    "language_choice T20, military_time B, enterkey_astab B, A_Relaysonly B, allowsameevent_duprelaynames B, "
    "anyone_onrelay B, suppress_Arelay B, score_Arelayonly B, foreign_infinal B, foreign_getteampoints B, "
    "exh_infinal B, seed_exhlast B, exhibition_getfinalsrank B, foreign_treatasexhibition B, dual_evenodd B, "
    "strict_evenodd B, team_evenlanes L, team_oddlanes L, Scores_afterevt B, useeventsex_teamscore B, "
    "thrucurrentevt_teamscore B, diffpts_malefemale B, diffpts_eachdivision B, scoreonly_ifexceedqualtime B, "
    "score_fastestheatonly B, addqtrrelaypts_toindscore B, compno_uniqueness I, use_compnumbers B, "
    "autoinc_compno B, entryqual_faster B, indentryfee_surcharge C, swimmer_surcharge C, "
    "indmaxscorers_perteam I, relmaxscorers_perteam I, indtopmany_awards I, reltopmany_awards I, "
    "entrymax_total I, trkmax_perath I, fldmax_perath I, entrylimits_warn B, check_times B, "
    "report_excludemeetname B, report_excludemeetname2 B, report_excludelocation B, under120_asseconds B, "
    "showAlternate_EventNumbers B, under_eventname B, suppress_smallx B, showFieldEvent_Conversions B, "
    "record_windreadings B, converthand_toFAT B, use_declarationmethod B, noteswith_eachentry B, "
    "showfinishplace_withentry B, roundresults_uptotenths B, rounddown_toevencentimeter B, rank_agegraded B, "
    "stdevt_oneyragegrade B, multievt_fiveyragegrade B, show_AgeGrade B, ccnonteam_displace B, "
    "ccdynamic_scoring B, xccminimum_onteam I, xccmaxscorers_perteam I, xccnumberdisplacers_perteam I, "
    "xccpenalty_points I, xrrnumber_teamscorers I, fldrelnumber_teamscorers I, runrelnumber_teamscorers I, "
    "Meet_idformat I, Meet_course I, meet_numlanes I, prelimheats_circle I, timedfinal_circleseed B, "
    "timedfinal_randrule T1, round1_randrule T1, round234_randrule T1, round1_closegaps B, ncaa_rule105a B, "
    "apnews_team T1, suppress_age B, suppress_jd B, linkteams_todivisions B, team_surcharge C, "
    "meet_arena T1, show_hometownandteam B, incl_meetdate I, Use_AltTeamAbbr B, "
    "FieldRelayUnderSize_CanScore B, suppress_UNATeamName B, DA_meethandle L, DA_unpubmeethandle L, "
    "DA_meetsport T10 |\n"
    "Multiage | event_ptr L, low_age I, high_age I, Heats_infinal T1 |\n"
    "RecordsbyEvent | tag_ptr L, event_ptr L, low_age I, high_Age I, Div_abbr T3, Record_month I, "
    "Record_day I, Record_year I, Record_Holder T39, Record_Holderteam T24, Relay_Names T50, Record_Time S, "
    "Record_course T1, Record_handtime B, tag_gender T1, hide_me B | recordevt(event_ptr), "
    "divbyevt(tag_ptr, tag_gender, event_ptr, low_age, high_age, div_abbr), "
    "notdivbyevt(tag_ptr, tag_gender, event_ptr, low_age, high_age), "
    "divbyevtusingbirth(tag_ptr, tag_gender, event_ptr, div_abbr)\n"
    "RecordTags | tag_ptr L+, tag_order I, tag_name T12, tag_flag T1 |\n"
    "Regions | Reg_no L, Reg_abbr T2, Reg_name T20, fem_size I, male_size I, combined_size I |\n"
    "Relay | Event_ptr L, Team_no L, Team_ltr T1, Relay_no L+, Rel_age I, Rel_sex T1, ActSeed_course T1, "
    "ActualSeed_time S, ConvSeed_course T1, ConvSeed_time S, Hand_time B, Conv_ltr T1, Seed_place L, "
    "Scr_stat B, Spec_stat T1, Dec_stat T1, Alt_stat B, Bonus_event B, Div_no L, Ev_score S, JDEv_score S, "
    "dq_type T1, entry_note T60, Pre_heat I, Pre_lane I, unPre_heat I, unPre_lane I, Pre_hand B, "
    "Pre_stat T1, Pre_Time S, Pre_course T1, Pre_heatplace I, Pre_jdheatplace I, Pre_place I, Pre_jdplace I, "
    "Pre_exh T1, Pre_wind T5, Pre_points I, Fin_heat I, Fin_lane I, unFin_heat I, unFin_lane I, Fin_hand B, "
    "Fin_group I, Fin_stat T1, Fin_Time S, Fin_course T1, Fin_heatplace I, Fin_jdheatplace I, Fin_place I, "
    "Fin_jdplace I, Fin_ptsplace I, Fin_award I, Fin_exh T1, Fin_wind T5, Fin_points I, Sem_heat I, "
    "Sem_lane I, unSem_heat I, unSem_lane I, Sem_hand B, Sem_stat T1, Sem_Time S, Sem_course T1, "
    "Sem_heatplace I, Sem_jdheatplace I, Sem_place I, Sem_jdplace I, Sem_exh T1, Sem_wind T5, Sem_points I, "
    "Qtr_heat I, Qtr_lane I, unQtr_heat I, unQtr_lane I, Qtr_hand B, Qtr_stat T1, Qtr_Time S, Qtr_course T1, "
    "Qtr_heatplace I, Qtr_jdheatplace I, Qtr_place I, Qtr_jdplace I, Qtr_exh T1, Qtr_wind T5, Qtr_points I, "
    "Relay_Compno L, Pre_note T20, Qtr_note T20, Sem_note T20, Fin_note T20 | relevtptr(event_ptr), "
    "relteamno(team_no), relteamltr(team_ltr), relrelayno(relay_no), relevtptrseed(event_ptr, ConvSeed_time)\n"
    "RelayNames | Event_ptr L, Team_no L, Team_ltr T, Ath_no L, Pos_no I, Event_round T1, Relay_no L | "
    "relnamevtptr(event_ptr), relnameteamno(team_no), relnameteamltr(team_ltr), relathno(ath_no), "
    "relnamerelayno(relay_no)\n"
    "Scoring | score_divno I, score_sex T1, score_place I, ind_score S, rel_score S | "
    "scordiv(score_divno, score_sex, score_place)\n"
    "SeriesHoriz | Event_ptr L, Mult_ptr L, Ath_no L, Rnd_ltr T1, Res_dist S, Res_stat T1, Res_wind T5, "
    "Attempt_no I | horizevtptr(event_ptr), horizathno(ath_no, event_ptr, mult_ptr, rnd_ltr, attempt_no)\n"
    "SeriesVertical | Event_ptr L, Mult_ptr L, Ath_no L, Rnd_ltr T1, Res_dist I, Res_xx T3, Res_col I | "
    "vertevtptr(event_ptr), vertathno(ath_no, event_ptr, mult_ptr, rnd_ltr, res_dist), "
    "vertathnocol(ath_no, event_ptr, mult_ptr, rnd_ltr, res_col)\n"
    "SeriesVertColumns | Event_ptr L, Mult_ptr L, flight_no I, Rnd_ltr T1, h1_dist I, h2_dist I, h3_dist I, "
    "h4_dist I, h5_dist I, h6_dist I, h7_dist I, h8_dist I, h9_dist I, h10_dist I, h11_dist I, h12_dist I, "
    "h13_dist I, h14_dist I, h15_dist I, h16_dist I, h17_dist I, h18_dist I, h19_dist I | "
    "vertcolevtptr(event_ptr, mult_ptr, rnd_ltr, flight_no)\n"
    "Session | Sess_no I, Sess_ltr T1, Sess_ptr L+, Sess_day I, Sess_starttime L, Sess_entrymax I, "
    "Sess_name T60, Sess_interval I, Sess_course T1 | sessptr(sess_ptr) primary\n"
    "Sessitem | Sess_order L, Sess_ptr L, Event_ptr L, Multi_ptr L, Sess_rnd T1, Rept_type T1, "
    "Start_time T5, am_pm T2, Timed_finalheats I, Delay_seconds L, Alt_With B, AltEvent_no I, "
    "AltEvent_ltr T1 | sessptr(sess_ptr), sessevtptr(event_ptr)\n"
    "StdAlleys | tot_lanes I, order_01 I, order_02 I, order_03 I, order_04 I, order_05 I, order_06 I, "
    "order_07 I, order_08 I, order_09 I, order_10 I | stdalleyord(tot_lanes) primary\n"
    "StdLanes | tot_lanes I, order_01 I, order_02 I, order_03 I, order_04 I, order_05 I, order_06 I, "
    "order_07 I, order_08 I, order_09 I, order_10 I | stdlaneord(tot_lanes) primary\n"
    "TagNames | tag_ptr L+, tag_name T4, for_scoring B, for_entryqual B, for_timestd B |\n"
    "Team | Team_no L+, Team_name T30, Team_short T16, Team_abbr T5, Team_stat T1, Team_lsc T2, Team_div I, "
    "Team_region I, Team_head T30, Team_asst T30, Team_addr1 T30, Team_addr2 T30, Team_city T30, "
    "Team_prov T30, Team_state T3, Team_zip T10, Team_cntry T3, Team_daytele T20, Team_evetele T20, "
    "Team_faxtele T20, Team_email T50, Team_c3 T30, Team_c4 T30, Team_c5 T30, Team_c6 T30, Team_c7 T30, "
    "Team_c8 T30, Team_c9 T30, Team_c10 T30, Team_altabbr T6 | tmteamno(team_no) primary, teamabbr(team_abbr)\n"
    "Waterfall | Pos_no L, Rank_no L | waterrank(pos_no)\n"
    "Windreading | event_ptr L, Mult_ptr L, Heat_no I, Rnd_ltr T1, wind_reading T4 | wind(event_ptr)\n";

// Joins the parsed layout with the default rows, keeping the order in which the layout lists the
// tables. A new table needs its line in the layout, an entry in the map below if it starts with
// rows, and its name in the check order. This must not call MeetTables or FindMeetTable: it runs
// while their list is still being built, and entering that initialisation again is undefined
// behaviour.
QList<MeetTable> buildMeetTables()
{
    // Holds the functions themselves and does not call them, so the dates in the default meet are
    // those of the day the rows are made, not of the day this list was built. The keys are matched
    // with regard to case, unlike in FindMeetTable, and a key spelled differently from the layout
    // would leave its table without default rows and without any error.
    const QHash<QString, std::function<QList<FieldValues>()>> defaultRows{
        {QStringLiteral("Divisions"), defaultDivisions}, {QStringLiteral("Meet"), defaultMeet},
        {QStringLiteral("Regions"), defaultRegions},     {QStringLiteral("Scoring"), defaultScoring},
        {QStringLiteral("StdAlleys"), defaultLaneOrders}, {QStringLiteral("StdLanes"), defaultLaneOrders},
        {QStringLiteral("Team"), defaultTeam},           {QStringLiteral("Waterfall"), defaultWaterfall},
    };
    QList<MeetTable> tables;
    // A table that is not in the map, such as Athlete, gets an empty function. It has to be tested
    // before it is called, because calling an empty std::function throws.
    for (const TableDef& def : db::parseTableLayouts(QString::fromLatin1(MeetLayout)))
        tables.append({def, defaultRows.value(def.name)});
    return tables;
}

// A field as the upgrade adds it: the type of creation under the upgrade's spelling.
FieldDef createdField(const QString& table, const char* name)
{
    // The table must be in the layout, since the result of FindMeetTable is used without a test.
    // The field is looked up within that table alone, which matters for names that occur in
    // several, such as Fin_note in Entry, Entrymulti and Relay. The lists rely on a lookup that
    // ignores case: they ask for pre_jdheatplace where the layout has Pre_jdheatplace.
    const FieldDef* created = FindMeetTable(table)->def.field(QString::fromLatin1(name));
    // Stops a debug build when a list names a field that the layout lacks, for instance after a
    // field was renamed in only one of the two places. A release build leaves this check out.
    Q_ASSERT(created);
    // Works on a copy, because the pointer leads into the shared table list that every other
    // caller reads.
    FieldDef def = *created;
    def.name = QString::fromLatin1(name);
    // An added field is a plain one even where the layout marks it as a counter with L+. None of
    // the fields listed for the upgrade is marked so at present, so this matters only for a future
    // entry.
    def.autoIncrement = false;
    return def;
}

// Keeps the order in which the names are given, which need not be that of the layout: for Meet,
// DA_unpubmeethandle comes before DA_meethandle here and after it at creation. An empty list of
// names gives an empty list.
QList<FieldDef> createdFields(const QString& table, std::initializer_list<const char*> names)
{
    QList<FieldDef> defs;
    for (const char* name : names)
        defs << createdField(table, name);
    return defs;
}

// Unlike the fields, the indexes keep the layout's own spelling of their name, together with their
// columns and the primary mark. Index names are looked up per table, as the same name can occur in
// two of them: sessptr belongs to both Session and Sessitem.
QList<IndexDef> createdIndexes(const QString& table, std::initializer_list<const char*> names)
{
    QList<IndexDef> defs;
    for (const char* name : names) {
        const IndexDef* created = FindMeetTable(table)->def.index(QString::fromLatin1(name));
        // Catches a misspelled index name in debug builds, as an index can be copied only if the
        // layout creates it.
        Q_ASSERT(created);
        defs << *created;
    }
    return defs;
}

// Turns a line of names into a full entry. Without a third argument there are no indexes to add,
// and a table that needs only indexes passes empty braces for the fields, as CCtime does.
TableUpgrade upgrade(const char* table, std::initializer_list<const char*> fields,
                     std::initializer_list<const char*> indexes = {})
{
    const QString name = QString::fromLatin1(table);
    return TableUpgrade{name, createdFields(name, fields), createdIndexes(name, indexes)};
}

// Lists what a table from an older file may lack. An index can need a field from its own entry, as
// vertathnocol covers res_col in SeriesVertical, so the fields of a table have to be added before
// its indexes. ConvEvtPtrLtr is the only primary index listed, and it can be made only if no two
// rows of Conversions share the same event and letter. A field newly put in the layout reaches
// older files only if it is named here too.
QList<TableUpgrade> buildUpgrades()
{
    return {
        upgrade("CCrank", {"Team_ltr"}),
        upgrade("CCtime", {}, {"ccevtchuterank"}),
        upgrade("Conversions", {}, {"ConvEvtPtrLtr"}),
        upgrade("Entry",
                {"pre_jdheatplace", "sem_jdheatplace", "qtr_jdheatplace", "Team_ltr",
                 "Pre_note", "Qtr_note", "Sem_note", "Fin_note"},
                {"entathnoevtptr", "entevtptrseed"}),
        upgrade("Entrymulti", {"Fin_note"}),
        upgrade("Event",
                {"Top_no1", "Next_Best1", "Heatsin_Rnd1", "Top_no2", "Next_Best2", "Heatsin_Rnd2",
                 "Top_no3", "Next_Best3", "Heatsin_Rnd3", "add_sponsor"}),
        upgrade("Eventmulti", {"Auto_seed", "add_sponsor"}),
        upgrade("Relay",
                {"pre_jdheatplace", "sem_jdheatplace", "qtr_jdheatplace", "Relay_Compno",
                 "Pre_note", "Qtr_note", "Sem_note", "Fin_note"},
                {"relrelayno", "relevtptrseed"}),
        upgrade("RelayNames", {}, {"relathno", "relnamerelayno"}),
        upgrade("Team", {"Team_altabbr"}, {"teamabbr"}),
        upgrade("Athlete", {"Club_name"}, {"athlastname", "athcompno", "athsexcompno"}),
        upgrade("Meet",
                {"timedfinal_randrule", "round1_randrule", "round234_randrule", "round1_closegaps",
                 "ncaa_rule105a", "thrucurrentevt_teamscore", "apnews_team", "suppress_age",
                 "suppress_jd", "xccminimum_onteam", "xccmaxscorers_perteam",
                 "xccnumberdisplacers_perteam", "xccpenalty_points", "xrrnumber_teamscorers",
                 "fldrelnumber_teamscorers", "runrelnumber_teamscorers", "linkteams_todivisions",
                 "team_surcharge", "meet_arena", "show_hometownandteam", "incl_meetdate",
                 "Use_AltTeamAbbr", "FieldRelayUnderSize_CanScore", "suppress_UNATeamName",
                 "DA_unpubmeethandle", "DA_meethandle", "DA_meetsport"}),
        upgrade("Sessitem", {"AltEvent_no", "AltEvent_ltr"}),
        upgrade("RecordsbyEvent", {}, {"divbyevt", "notdivbyevt", "divbyevtusingbirth"}),
        upgrade("SeriesVertical", {"res_col"}, {"vertathnocol"}),
        upgrade("Windreading", {"mult_ptr"}),
    };
}

} // namespace

// The list is built on the first call, which C++ makes happen once even with several threads, and
// lasts until the program ends. Being const, it never moves its elements, so pointers and
// references into it stay valid.
const QList<MeetTable>& MeetTables()
{
    static const QList<MeetTable> tables = buildMeetTables();
    return tables;
}

// Searches one by one without regard to case, so timeStd finds TimeStd and recordsbyevent finds
// RecordsbyEvent. The pointer leads into the shared list and must not be deleted. It is null when
// no table has the name, which includes the table of WebPagesTable, as that one is not part of the
// layout.
const MeetTable* FindMeetTable(const QString& name)
{
    for (const MeetTable& t : MeetTables())
        if (t.def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Names the same 33 tables as the layout, in nearly the same order: only TimeStd differs, which is
// created right after Eventmulti but stands here between Team and Waterfall. The list is written
// by hand and not derived, so a table added to the layout has to be added here as well.
const QStringList& MeetTableCheckOrder()
{
    static const QStringList order{
        QStringLiteral("Agegroup"), QStringLiteral("Athlete"), QStringLiteral("CCrank"),
        QStringLiteral("CCtime"), QStringLiteral("Conversions"), QStringLiteral("CustomAlleys"),
        QStringLiteral("CustomLanes"), QStringLiteral("Divisions"), QStringLiteral("Dualteams"),
        QStringLiteral("Entry"), QStringLiteral("Entrymulti"), QStringLiteral("Event"),
        QStringLiteral("Eventmulti"), QStringLiteral("Meet"), QStringLiteral("Multiage"),
        QStringLiteral("RecordsbyEvent"), QStringLiteral("RecordTags"), QStringLiteral("Regions"),
        QStringLiteral("Relay"), QStringLiteral("RelayNames"), QStringLiteral("Scoring"),
        QStringLiteral("SeriesHoriz"), QStringLiteral("SeriesVertical"), QStringLiteral("SeriesVertColumns"),
        QStringLiteral("Session"), QStringLiteral("Sessitem"), QStringLiteral("StdAlleys"),
        QStringLiteral("StdLanes"), QStringLiteral("TagNames"), QStringLiteral("Team"),
        QStringLiteral("TimeStd"), QStringLiteral("Waterfall"), QStringLiteral("Windreading"),
    };
    return order;
}

// Its first call also builds the table list if nothing has asked for that yet, because each entry
// is copied from there.
const QList<TableUpgrade>& MeetTableUpgrades()
{
    static const QList<TableUpgrade> upgrades = buildUpgrades();
    return upgrades;
}

// Null is an ordinary answer and means that the table has no fields or indexes to add, as for
// Agegroup. It says nothing about text lengths: Divisions has no entry here, yet its abbreviation
// is in the list of resizes.
const TableUpgrade* FindTableUpgrade(const QString& table)
{
    for (const TableUpgrade& u : MeetTableUpgrades())
        if (u.table.compare(table, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

// Lists the text fields whose length may differ in an older file, each with its target length, the
// condition for the resize and the message for a failure. The conditions are only recorded here;
// whoever walks the list has to apply them.
const QList<TextFieldResize>& MeetTextFieldResizes()
{
    static const QList<TextFieldResize> resizes = [] {
        // Plain literals keep the table below readable; they become QStrings once, when the list
        // is built.
        struct Row {
            const char* table;
            const char* field;
            ResizeWhen when;
            const char* message;
        };
        // All but two rows apply in every case: the abbreviation in recordsbyevent and the
        // athlete's reg_no each carry a condition of their own. The length in a message is fixed
        // text, while the real target comes from the layout. If Team_email changed there from 50,
        // the resize would follow but its message would still say 50 until edited here.
        const Row rows[] = {
            {"Divisions", "Div_abbr", ResizeWhen::Always,
             "Problem adjusting divisions abbreviation to 3 characters."},
            {"timeStd", "Div_abbr", ResizeWhen::Always,
             "Problem adjusting Mark Standards abbreviation to 3 characters."},
            {"recordsbyevent", "Div_abbr", ResizeWhen::RecordsDivAbbrTwoWide,
             "Problem adjusting Records abbreviation to 3 characters."},
            {"event", "comm_1", ResizeWhen::Always,
             "Problem adjusting Event Comment 1 abbreviation to 63 characters."},
            {"event", "comm_2", ResizeWhen::Always,
             "Problem adjusting Event Comment 2 abbreviation to 63 characters."},
            {"event", "comm_3", ResizeWhen::Always,
             "Problem adjusting Event Comment 3 abbreviation to 63 characters."},
            {"event", "comm_4", ResizeWhen::Always,
             "Problem adjusting Event Comment 4 abbreviation to 63 characters."},
            {"eventmulti", "comm_1", ResizeWhen::Always,
             "Problem adjusting Multi Event Comment 1 abbreviation to 63 characters."},
            {"eventmulti", "comm_2", ResizeWhen::Always,
             "Problem adjusting Multi Event Comment 2 abbreviation to 63 characters."},
            {"recordsbyevent", "record_holder", ResizeWhen::Always,
             "Problem adjusting the record holder name to 39 characters."},
            {"recordsbyevent", "record_holderteam", ResizeWhen::Always,
             "Problem adjusting the record holder team to 24 characters."},
            {"team", "team_email", ResizeWhen::Always, "Problem adjusting the team email to 50 characters."},
            {"athlete", "home_email", ResizeWhen::Always,
             "Problem adjusting the athlete email to 40 characters."},
            {"team", "team_short", ResizeWhen::Always,
             "Problem adjusting the team short name to 16 characters."},
            {"athlete", "reg_no", ResizeWhen::AfterTeamDataFix,
             "Problem adjusting the athlete registration ID to 15 characters."},
        };
        QList<TextFieldResize> list;
        for (const Row& row : rows) {
            const QString table = QString::fromLatin1(row.table);
            const QString field = QString::fromLatin1(row.field);
            // The target length is the length at creation, so a new database is never resized.
            const FieldDef* created = FindMeetTable(table)->def.field(field);
            // The size is used as a number of characters, which makes sense for a text field
            // alone, so a row naming a field of another type stops a debug build.
            Q_ASSERT(created && created->type == FieldType::Text);
            // Stores the row's own spelling of table and field, such as timeStd and not TimeStd,
            // so any comparison with names from the layout has to ignore case. For event and
            // comm_3 the length comes out as 63, from the layout's shared entry for Comm_1 to
            // Comm_4.
            list << TextFieldResize{table, field, created->size, row.when, QString::fromLatin1(row.message)};
        }
        return list;
    }();
    return resizes;
}

// Describes a table that stands apart from the meet layout, so it has no default rows and appears
// neither in the check order nor in the upgrade lists. It is parsed anew on each call and returned
// by value, so the caller owns the result.
TableDef WebPagesTable()
{
    // The primary key on URL means that a page can be listed only once; a second row with the same
    // URL is refused by the database.
    return db::parseTableLayout(u"tblWebPages | URL T120, Comment T50* | PrimaryKey(URL) primary");
}

} // namespace velmora::database
