/*
 * Turns a compact text table of the meet database layout into db::TableDef objects that tests can
 * compare with a real database or cut down to an older layout. The text is split in steps: parse()
 * walks the tables and cuts their strings at semicolons, and parseField() and parseIndex() each
 * turn one piece into a definition. The result is built once, on the first call of
 * expectedMeetTables(), and shared from then on; expectedMeetTable() looks up one table in it and
 * hands out a copy. A malformed piece raises std::logic_error, so a typing slip in the table
 * surfaces as an error and not as a strange layout.
 */
#include "ExpectedLayout.h"

#include <QStringList>

#include <stdexcept>

namespace velmora::test {

namespace {

// One table as three string literals. The compiler joins neighbouring literals without adding
// anything between them, so each piece of a field list has to end with its own semicolon. The
// comma standing alone after the field list ends that run of literals; without it the index text
// would be joined to the fields and the indexes pointer would be left null. An empty index string
// means a table without indexes.
struct TableLayout {
    // The spelling here is what expectedMeetTable() returns and what describe() prints, so upper
    // and lower case matter when layouts are compared as text, although the lookup by name ignores
    // case.
    const char* table;
    // "Name Type;" with B Boolean, I Integer, L Long, C Currency, S Single, D Date,
    // Tn Text of n characters, T Text of the engine's default length; + marks a counter.
    const char* fields;
    // "name P|- field,field;" with P for a primary (and unique) index, - for a plain one.
    const char* indexes;
};

// Mult_ptr of Windreading is a Long, as in every table that refers to a sub-event.
const TableLayout layouts[] = {
    {"Agegroup",
     "Low_age I; High_age I;"
     ,
     ""},
    {"Athlete",
     "Ath_no L+; Last_name T20; First_name T20; Initial T1; Ath_Sex T1; Birth_date D; Team_no L;"
     "Schl_yr T2; Ath_age I; Reg_no T15; Ath_stat T1; Div_no L; Comp_no L; Pref_name T20;"
     "Home_addr1 T30; Home_addr2 T30; Home_city T30; Home_prov T30; Home_state T3; Home_zip T10;"
     "Home_cntry T3; Home_daytele T20; Home_evetele T20; Home_faxtele T20; Home_email T40;"
     "Citizen_of T3; Picture_bmp T30; Shirt_size T4; Fee1_no I; Fee1_due C; Fee1_pd C; Fee2_no I;"
     "Fee2_due C; Fee2_pd C; Fee3_no I; Fee3_due C; Fee3_pd C; Fee4_no I; Fee4_due C; Fee4_pd C;"
     "Fee5_no I; Fee5_due C; Fee5_pd C; Fee6_no I; Fee6_due C; Fee6_pd C; Fee7_no I; Fee7_due C;"
     "Fee7_pd C; Fee8_no I; Fee8_due C; Fee8_pd C; Fee9_no I; Fee9_due C; Fee9_pd C; Fee10_no I;"
     "Fee10_due C; Fee10_pd C; Logical_1 B; Logical_2 B; Logical_3 B; Logical_4 B; Club_name T30;"
     ,
     "athno P ath_no; athteam - team_no; athlastname - last_name; athcompno - comp_no; athsexcompno - ath_sex,comp_no"},
    {"CCrank",
     "Event_ptr L; Ath_no L; Ath_sex T1; Ath_stat T1; Team_no L; Chute_rank L; Chute_no I; Div_no L;"
     "Ev_score L; JDEv_score L; score_stat T1; multi_age I; Fin_hand B; Fin_stat T1; Fin_Time S;"
     "Fin_course T1; Fin_place I; Fin_jdplace I; Fin_award I; Fin_exh T1; Fin_points I;"
     "Fin_agegrade S; Fin_percent S; Team_ltr T1;"
     ,
     "ccrankevtchutenorank - event_ptr,chute_no,chute_rank; ccrankathnoevt - ath_no,event_ptr; ccrankevtteamplace - event_ptr,team_no,fin_place; ccrankevtsexteamplace - event_ptr,ath_sex,team_no,fin_place; ccrankevtplace - event_ptr,fin_place; ccrankevtplacechuteno - event_ptr,fin_place,chute_no"},
    {"CCtime",
     "Event_ptr L; Ath_no L; Chute_rank L; Chute_no I; Fin_hand B; Fin_stat T1; Fin_Time S;"
     ,
     "ccevtchutetime - event_ptr,chute_no,fin_time; ccchuterank - chute_rank; ccevttime - event_ptr,fin_time; ccevtchuterank - event_ptr,chute_no,chute_rank"},
    {"Conversions",
     "Event_ptr L; Conv_ltr T1; Conv_name T12; sign_1 T1; factor_1 S; sign_2 T1; factor_2 S;"
     ,
     "ConvEvtPtrLtr P event_ptr,conv_ltr"},
    {"CustomAlleys",
     "event_ptr L; order_no I; alley_name T3;"
     ,
     "custalleyevtord P event_ptr,order_no"},
    {"CustomLanes",
     "event_ptr L; tot_lanes I; order_01 I; order_02 I; order_03 I; order_04 I; order_05 I;"
     "order_06 I; order_07 I; order_08 I; order_09 I; order_10 I;"
     ,
     "custlaneevtlane P event_ptr,tot_lanes"},
    {"Divisions",
     "Div_no L; Div_abbr T3; Div_name T20; low_age I; high_age I; low_yeardate T1; high_yeardate T1;"
     "beg_date D; end_date D; max_entries I;"
     ,
     ""},
    {"Dualteams",
     "team_gender T1; ateam_no L; bteam_no L;"
     ,
     ""},
    {"Entry",
     "Event_ptr L; Ath_no L; ActSeed_course T1; ActualSeed_time S; ConvSeed_course T1;"
     "ConvSeed_time S; Hand_time B; Team_age I; Conv_ltr T1; Seed_place L; Scr_stat B; Spec_stat T1;"
     "Dec_stat T1; Alt_stat B; Bonus_event B; Div_no L; Ev_score S; JDEv_score S; dq_type T1;"
     "Pre_heat I; Pre_lane I; unPre_heat I; unPre_lane I; Pre_hand B; Pre_stat T1; Pre_Time S;"
     "Pre_course T1; Pre_heatplace I; Pre_jdheatplace I; Pre_place I; Pre_jdplace I; Pre_exh T1;"
     "Pre_wind T5; Pre_points I; Pre_agegrade S; Pre_percent S; Fin_heat I; Fin_lane I; unFin_heat I;"
     "unFin_lane I; Fin_hand B; Fin_group I; Fin_stat T1; Fin_Time S; Fin_course T1; Fin_heatplace I;"
     "Fin_jdheatplace I; Fin_place I; Fin_jdplace I; Fin_ptsplace I; Fin_award I; Fin_exh T1;"
     "Fin_wind T5; Fin_points I; Fin_agegrade S; Fin_percent S; Sem_heat I; Sem_lane I; unSem_heat I;"
     "unSem_lane I; Sem_hand B; Sem_stat T1; Sem_Time S; Sem_course T1; Sem_heatplace I;"
     "sem_jdheatplace I; Sem_place I; Sem_jdplace I; Sem_exh T1; Sem_wind T5; Sem_points I;"
     "Sem_agegrade S; Sem_percent S; Qtr_heat I; Qtr_lane I; unQtr_heat I; unQtr_lane I; Qtr_hand B;"
     "Qtr_stat T1; Qtr_Time S; Qtr_course T1; Qtr_heatplace I; Qtr_jdheatplace I; Qtr_place I;"
     "Qtr_jdplace I; Qtr_exh T1; Qtr_wind T5; Qtr_points I; Qtr_agegrade S; Qtr_percent S;"
     "entry_note T60; Team_ltr T1; Pre_note T20; Qtr_note T20; Sem_note T20; Fin_note T20;"
     ,
     "entevtptr - event_ptr; entathno - ath_no; entathnoevtptr - ath_no,event_ptr; entevtptrseed - event_ptr,ConvSeed_time"},
    {"Entrymulti",
     "Event_ptr L; Mult_ptr L; Ath_no L; ActSeed_course T1; ActualSeed_time S; ConvSeed_course T1;"
     "ConvSeed_time S; Hand_time B; Seed_place L; dq_type T1; Fin_heat I; Fin_lane I; unFin_heat I;"
     "unFin_lane I; Fin_hand B; Fin_group I; Fin_stat T1; Fin_time S; Fin_course T1; Fin_heatplace I;"
     "Fin_jdheatplace I; Fin_place I; Fin_jdplace I; Fin_ptsplace I; Fin_award I; Fin_exh T1;"
     "Fin_wind T5; Fin_points I; Fin_agegrade S; Fin_percent S; Fin_note T20;"
     ,
     "entmultimultptr - mult_ptr; entmultiathno - ath_no; entmultiathnomultptr - ath_no,mult_ptr"},
    {"Event",
     "Event_no I; Event_ltr T1; Event_ptr L+; Ind_rel T1; Event_sex T1; Event_gender T1;"
     "Event_dist S; Event_stroke T1; Low_age I; High_Age I; Multi_age B; Event_stat T1;"
     "Unseeded_stat T1; Adv_How T1; Serp_Type T1; Trk_Field T1; Seed_Meas T1; Res_Meas T1;"
     "Event_rounds I; Num_prelanes I; Num_finlanes I; Finals_setup T1; Heats_infinal I;"
     "Heats_insemi I; Heats_inqtr I; Std_lanes T1; Auto_seed B; Twoperlane_req B; Preheat_order T1;"
     "Finheat_order T1; Score_event B; Div_no I; Relay_size I; Comm_1 T63; Comm_2 T63; Comm_3 T63;"
     "Comm_4 T63; Entry_fee C; Is_locked B; Locked_by T20; Event_Type T1; Locked_list T12;"
     "Rnd1_alleys I; Rnd2_alleys I; Rnd3_alleys I; Rnd4_alleys I; Pre_time T8; Qtr_time T8;"
     "Sem_time T8; Fin_time T8; event_note T12; Top_no1 I; Next_Best1 I; Heatsin_Rnd1 I; Top_no2 I;"
     "Next_Best2 I; Heatsin_Rnd2 I; Top_no3 I; Next_Best3 I; Heatsin_Rnd3 I; add_sponsor B;"
     ,
     "eventptr P event_ptr"},
    {"Eventmulti",
     "MultiEvent_no I; Event_ptr L; Mult_ptr L+; Multi_table T1; Event_dist S; Event_stroke T1;"
     "Event_stat T1; Serp_Type T1; Trk_Field T1; Res_Meas T1; Num_finlanes I; Std_lanes T1;"
     "Finheat_order T1; Comm_1 T63; Comm_2 T63; Is_locked B; Locked_by T20; Locked_list T12;"
     "event_note T12; Auto_seed B; add_sponsor B;"
     ,
     "multiptr P mult_ptr; multptrevtptr - event_ptr,mult_ptr"},
    {"TimeStd",
     "tag_ptr L; tag_gender T1; event_ptr L; low_age I; high_Age I; Div_abbr T3; tag_time S;"
     "tag_course T1;"
     ,
     "timestdtag - tag_ptr"},
    {"Meet",
     "zorv B; Meet_name1 T45; Meet_name2 T45; Meet_location T45; Meet_start D; Meet_end D;"
     "Meet_kind I; Meet_class I; Meet_meettype I; meet_meetstyle I; usedivision_birthdateranges B;"
     "fieldevent_relays B; runningevent_relays B; random_select B; Enter_ages B; Enter_birthdate B;"
     "Calc_date D; Enter_schoolyr B; enter_middleinitial B; show_initial B; enter_athstat B;"
     "showathlete_status B; enter_regno B; enter_citizenof B; Use_hometown B; Show_countrycode B;"
     "Lastname_first B; firstname_asinitial B; showbirthyear_insteadofage B; Punct_names B;"
     "Punct_teams B; ucase_names B; ucase_teams B; open_senior_none T1; Punct_recholders B;"
     "ucase_recholders B; language_choice T20; military_time B; enterkey_astab B; A_Relaysonly B;"
     "allowsameevent_duprelaynames B; anyone_onrelay B; suppress_Arelay B; score_Arelayonly B;"
     "foreign_infinal B; foreign_getteampoints B; exh_infinal B; seed_exhlast B;"
     "exhibition_getfinalsrank B; foreign_treatasexhibition B; dual_evenodd B; strict_evenodd B;"
     "team_evenlanes L; team_oddlanes L; Scores_afterevt B; useeventsex_teamscore B;"
     "thrucurrentevt_teamscore B; diffpts_malefemale B; diffpts_eachdivision B;"
     "scoreonly_ifexceedqualtime B; score_fastestheatonly B; addqtrrelaypts_toindscore B;"
     "compno_uniqueness I; use_compnumbers B; autoinc_compno B; entryqual_faster B;"
     "indentryfee_surcharge C; swimmer_surcharge C; indmaxscorers_perteam I; relmaxscorers_perteam I;"
     "indtopmany_awards I; reltopmany_awards I; entrymax_total I; trkmax_perath I; fldmax_perath I;"
     "entrylimits_warn B; check_times B; report_excludemeetname B; report_excludemeetname2 B;"
     "report_excludelocation B; under120_asseconds B; showAlternate_EventNumbers B;"
     "under_eventname B; suppress_smallx B; showFieldEvent_Conversions B; record_windreadings B;"
     "converthand_toFAT B; use_declarationmethod B; noteswith_eachentry B;"
     "showfinishplace_withentry B; roundresults_uptotenths B; rounddown_toevencentimeter B;"
     "rank_agegraded B; stdevt_oneyragegrade B; multievt_fiveyragegrade B; show_AgeGrade B;"
     "ccnonteam_displace B; ccdynamic_scoring B; xccminimum_onteam I; xccmaxscorers_perteam I;"
     "xccnumberdisplacers_perteam I; xccpenalty_points I; xrrnumber_teamscorers I;"
     "fldrelnumber_teamscorers I; runrelnumber_teamscorers I; Meet_idformat I; Meet_course I;"
     "meet_numlanes I; prelimheats_circle I; timedfinal_circleseed B; timedfinal_randrule T1;"
     "round1_randrule T1; round234_randrule T1; round1_closegaps B; ncaa_rule105a B; apnews_team T1;"
     "suppress_age B; suppress_jd B; linkteams_todivisions B; team_surcharge C; meet_arena T1;"
     "show_hometownandteam B; incl_meetdate I; Use_AltTeamAbbr B; FieldRelayUnderSize_CanScore B;"
     "suppress_UNATeamName B; DA_meethandle L; DA_unpubmeethandle L; DA_meetsport T10;"
     ,
     ""},
    {"Multiage",
     "event_ptr L; low_age I; high_age I; Heats_infinal T1;"
     ,
     ""},
    {"RecordsbyEvent",
     "tag_ptr L; event_ptr L; low_age I; high_Age I; Div_abbr T3; Record_month I; Record_day I;"
     "Record_year I; Record_Holder T39; Record_Holderteam T24; Relay_Names T50; Record_Time S;"
     "Record_course T1; Record_handtime B; tag_gender T1; hide_me B;"
     ,
     "recordevt - event_ptr; divbyevt - tag_ptr,tag_gender,event_ptr,low_age,high_age,div_abbr; notdivbyevt - tag_ptr,tag_gender,event_ptr,low_age,high_age; divbyevtusingbirth - tag_ptr,tag_gender,event_ptr,div_abbr"},
    {"RecordTags",
     "tag_ptr L+; tag_order I; tag_name T12; tag_flag T1;"
     ,
     ""},
    {"Regions",
     "Reg_no L; Reg_abbr T2; Reg_name T20; fem_size I; male_size I; combined_size I;"
     ,
     ""},
    {"Relay",
     "Event_ptr L; Team_no L; Team_ltr T1; Relay_no L+; Rel_age I; Rel_sex T1; ActSeed_course T1;"
     "ActualSeed_time S; ConvSeed_course T1; ConvSeed_time S; Hand_time B; Conv_ltr T1; Seed_place L;"
     "Scr_stat B; Spec_stat T1; Dec_stat T1; Alt_stat B; Bonus_event B; Div_no L; Ev_score S;"
     "JDEv_score S; dq_type T1; entry_note T60; Pre_heat I; Pre_lane I; unPre_heat I; unPre_lane I;"
     "Pre_hand B; Pre_stat T1; Pre_Time S; Pre_course T1; Pre_heatplace I; Pre_jdheatplace I;"
     "Pre_place I; Pre_jdplace I; Pre_exh T1; Pre_wind T5; Pre_points I; Fin_heat I; Fin_lane I;"
     "unFin_heat I; unFin_lane I; Fin_hand B; Fin_group I; Fin_stat T1; Fin_Time S; Fin_course T1;"
     "Fin_heatplace I; Fin_jdheatplace I; Fin_place I; Fin_jdplace I; Fin_ptsplace I; Fin_award I;"
     "Fin_exh T1; Fin_wind T5; Fin_points I; Sem_heat I; Sem_lane I; unSem_heat I; unSem_lane I;"
     "Sem_hand B; Sem_stat T1; Sem_Time S; Sem_course T1; Sem_heatplace I; Sem_jdheatplace I;"
     "Sem_place I; Sem_jdplace I; Sem_exh T1; Sem_wind T5; Sem_points I; Qtr_heat I; Qtr_lane I;"
     "unQtr_heat I; unQtr_lane I; Qtr_hand B; Qtr_stat T1; Qtr_Time S; Qtr_course T1;"
     "Qtr_heatplace I; Qtr_jdheatplace I; Qtr_place I; Qtr_jdplace I; Qtr_exh T1; Qtr_wind T5;"
     "Qtr_points I; Relay_Compno L; Pre_note T20; Qtr_note T20; Sem_note T20; Fin_note T20;"
     ,
     "relevtptr - event_ptr; relteamno - team_no; relteamltr - team_ltr; relrelayno - relay_no; relevtptrseed - event_ptr,ConvSeed_time"},
    {"RelayNames",
     "Event_ptr L; Team_no L; Team_ltr T; Ath_no L; Pos_no I; Event_round T1; Relay_no L;"
     ,
     "relnamevtptr - event_ptr; relnameteamno - team_no; relnameteamltr - team_ltr; relathno - ath_no; relnamerelayno - relay_no"},
    {"Scoring",
     "score_divno I; score_sex T1; score_place I; ind_score S; rel_score S;"
     ,
     "scordiv - score_divno,score_sex,score_place"},
    {"SeriesHoriz",
     "Event_ptr L; Mult_ptr L; Ath_no L; Rnd_ltr T1; Res_dist S; Res_stat T1; Res_wind T5;"
     "Attempt_no I;"
     ,
     "horizevtptr - event_ptr; horizathno - ath_no,event_ptr,mult_ptr,rnd_ltr,attempt_no"},
    {"SeriesVertical",
     "Event_ptr L; Mult_ptr L; Ath_no L; Rnd_ltr T1; Res_dist I; Res_xx T3; Res_col I;"
     ,
     "vertevtptr - event_ptr; vertathno - ath_no,event_ptr,mult_ptr,rnd_ltr,res_dist; vertathnocol - ath_no,event_ptr,mult_ptr,rnd_ltr,res_col"},
    {"SeriesVertColumns",
     "Event_ptr L; Mult_ptr L; flight_no I; Rnd_ltr T1; h1_dist I; h2_dist I; h3_dist I; h4_dist I;"
     "h5_dist I; h6_dist I; h7_dist I; h8_dist I; h9_dist I; h10_dist I; h11_dist I; h12_dist I;"
     "h13_dist I; h14_dist I; h15_dist I; h16_dist I; h17_dist I; h18_dist I; h19_dist I;"
     ,
     "vertcolevtptr - event_ptr,mult_ptr,rnd_ltr,flight_no"},
    {"Session",
     "Sess_no I; Sess_ltr T1; Sess_ptr L+; Sess_day I; Sess_starttime L; Sess_entrymax I;"
     "Sess_name T60; Sess_interval I; Sess_course T1;"
     ,
     "sessptr P sess_ptr"},
    {"Sessitem",
     "Sess_order L; Sess_ptr L; Event_ptr L; Multi_ptr L; Sess_rnd T1; Rept_type T1; Start_time T5;"
     "am_pm T2; Timed_finalheats I; Delay_seconds L; Alt_With B; AltEvent_no I; AltEvent_ltr T1;"
     ,
     "sessptr - sess_ptr; sessevtptr - event_ptr"},
    {"StdAlleys",
     "tot_lanes I; order_01 I; order_02 I; order_03 I; order_04 I; order_05 I; order_06 I;"
     "order_07 I; order_08 I; order_09 I; order_10 I;"
     ,
     "stdalleyord P tot_lanes"},
    {"StdLanes",
     "tot_lanes I; order_01 I; order_02 I; order_03 I; order_04 I; order_05 I; order_06 I;"
     "order_07 I; order_08 I; order_09 I; order_10 I;"
     ,
     "stdlaneord P tot_lanes"},
    {"TagNames",
     "tag_ptr L+; tag_name T4; for_scoring B; for_entryqual B; for_timestd B;"
     ,
     ""},
    {"Team",
     "Team_no L+; Team_name T30; Team_short T16; Team_abbr T5; Team_stat T1; Team_lsc T2; Team_div I;"
     "Team_region I; Team_head T30; Team_asst T30; Team_addr1 T30; Team_addr2 T30; Team_city T30;"
     "Team_prov T30; Team_state T3; Team_zip T10; Team_cntry T3; Team_daytele T20; Team_evetele T20;"
     "Team_faxtele T20; Team_email T50; Team_c3 T30; Team_c4 T30; Team_c5 T30; Team_c6 T30;"
     "Team_c7 T30; Team_c8 T30; Team_c9 T30; Team_c10 T30; Team_altabbr T6;"
     ,
     "tmteamno P team_no; teamabbr - team_abbr"},
    {"Waterfall",
     "Pos_no L; Rank_no L;"
     ,
     "waterrank - pos_no"},
    {"Windreading",
     "event_ptr L; Mult_ptr L; Heat_no I; Rnd_ltr T1; wind_reading T4;"
     ,
     "wind - event_ptr"},
};

// Reads one field such as "Last_name T20" or "Ath_no L+". The first gives a Text field of size 20;
// the second loses its plus, sets the counter flag and becomes a Long. Only name, type, counter
// flag and, for text, the size are set here. Everything else, such as allowZeroLength and
// required, stays at the defaults of db::FieldDef, and describe() prints those too, so a change of
// the defaults changes the expected layout of every table.
db::FieldDef parseField(const QString& item)
{
    // Empty parts are skipped, so extra spaces between name and code do no harm. A name can't
    // contain a space itself, as that would make a third part.
    const QStringList parts = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Catches a forgotten semicolon as well: "Team_no L Schl_yr T2" has four parts and is refused,
    // with the whole item as the message so that it can be found in the table.
    if (parts.size() != 2)
        throw std::logic_error(item.toStdString());
    db::FieldDef f;
    f.name = parts[0];
    QString code = parts[1];
    // The plus has to go before the type is read, because for a text field the rest of the code is
    // taken as a number. A type letter must stand before it: a code of "+" alone would be empty
    // after the chop, and the next step reads its first character.
    if (code.endsWith(QLatin1Char('+'))) {
        f.autoIncrement = true;
        code.chop(1);
    }
    // Only the first character chooses the type, and it is case-sensitive: a lower-case "l"
    // matches no branch and ends in the exception. Characters after the letter count for text
    // alone.
    const QChar kind = code.at(0);
    if (kind == QLatin1Char('B'))
        f.type = db::FieldType::Boolean;
    else if (kind == QLatin1Char('I'))
        f.type = db::FieldType::Integer;
    else if (kind == QLatin1Char('L'))
        f.type = db::FieldType::Long;
    else if (kind == QLatin1Char('C'))
        f.type = db::FieldType::Currency;
    else if (kind == QLatin1Char('S'))
        f.type = db::FieldType::Single;
    else if (kind == QLatin1Char('D'))
        f.type = db::FieldType::Date;
    else if (kind == QLatin1Char('T')) {
        f.type = db::FieldType::Text;
        // The digits after the T are the length, so "T20" gives 20. A bare "T", as in Team_ltr of
        // RelayNames, leaves an empty string, for which toInt() returns 0; that zero stands for
        // the engine's default length. Text that isn't a number would also give 0, without an
        // error.
        f.size = code.mid(1).toInt();
    } else
        throw std::logic_error(item.toStdString());
    return f;
}

// Reads one index such as "athsexcompno - ath_sex,comp_no": a name, a marker and the field list,
// here giving a plain index over two fields. The fields are not checked against the table, so a
// misspelled name passes here and shows up only when the index is compared or created. Their order
// is kept, because the order of the columns is part of what an index is.
db::IndexDef parseIndex(const QString& item)
{
    const QStringList parts = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The field list has to be written without spaces after its commas: "a, b" would split into
    // two parts, making four in all, and raise the exception. A missing marker leaves two parts
    // and is refused in the same way.
    if (parts.size() != 3)
        throw std::logic_error(item.toStdString());
    db::IndexDef i;
    i.name = parts[0];
    // One marker sets both flags, since a primary index is unique by nature: "athno P ath_no"
    // becomes primary and unique. Any marker other than a capital P, not just the dash, gives a
    // plain index. There is no way to write an index that is unique but not primary.
    i.primary = i.unique = parts[1] == QLatin1String("P");
    // Empty parts are kept here, unlike in the splits above, so a trailing comma would add a field
    // with an empty name. An index on a single field has no comma and gives a list of one.
    i.fields = parts[2].split(QLatin1Char(','));
    return i;
}

// Builds all the definitions in the order of the array, and within a table keeps fields and
// indexes in the order written. That order carries meaning: the describe() functions list items as
// they come, so moving an entry changes the text that tests compare. An exception from either
// parser passes straight through, and no partial list is returned.
QList<db::TableDef> parse()
{
    QList<db::TableDef> tables;
    for (const TableLayout& layout : layouts) {
        // A fresh definition for each table, so that no fields or indexes carry over from the one
        // before.
        db::TableDef t;
        t.name = QString::fromLatin1(layout.table);
        // A field list ends with a semicolon, which leaves an empty last piece; skipping empty
        // parts drops it. Pieces after the first in a literal start with a space, as in "Low_age
        // I; High_age I;", so each is trimmed, and the blank test keeps a piece of spaces only
        // from reaching parseField(), which would refuse it.
        for (const QString& item : QString::fromLatin1(layout.fields).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!item.trimmed().isEmpty())
                t.fields << parseField(item.trimmed());
        // Index lists have no semicolon at the end, but the same splitting copes with both forms.
        // For an empty string the loop runs zero times and the table simply has no indexes, as
        // with Agegroup.
        for (const QString& item : QString::fromLatin1(layout.indexes).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!item.trimmed().isEmpty())
                t.indexes << parseIndex(item.trimmed());
        tables << t;
    }
    return tables;
}

} // namespace

// The caller gets a reference to the shared list, which stays valid until the program ends. It is
// const because all tests in the process read the same object; a test that needs a changed layout
// should start from the copy given by expectedMeetTable(), as olderTable() does.
const QList<db::TableDef>& expectedMeetTables()
{
    // A local static is filled on the first call, and the language guarantees that this happens
    // once even with several threads. If parse() throws, the variable counts as not initialised,
    // so the next call parses again and throws again.
    static const QList<db::TableDef> tables = parse();
    return tables;
}

// Returns a copy, so the caller may remove fields or change sizes without touching the shared
// list. The whole name is compared without regard to case: "athlete" finds Athlete, while "Ath"
// finds nothing. The search is linear, and the first match wins should a name ever occur twice.
db::TableDef expectedMeetTable(const QString& name)
{
    for (const db::TableDef& t : expectedMeetTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    // An unknown name is a mistake in the test itself, so it raises an exception naming the table;
    // an empty definition could let a comparison go on with nothing in it.
    throw std::logic_error(name.toStdString());
}

} // namespace velmora::test
