/*
 * Turns one layout text into the list of report work table definitions, and gives out that list
 * and the table names. The text has one line per table, with the name, the fields and the indexes
 * set apart by bars. db::parseTableLayouts reads it, buildWorkTables() adds a flag to each
 * definition, and reportWorkTables() keeps the result for the rest of the program.
 * reportTableNames() walks that kept list, so a table added to the text turns up in both without
 * other changes here. Nothing here opens or alters a database.
 */
#include "reports/ReportTables.h"

#include "platform/db/TableLayout.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// The work tables in creation order, in the notation of platform/db/TableLayout.h.
const char WorkTablesLayout[] =
    "parameters | rev_date D, header_1..3 T78, incl_tmaddr B, lastname_first B, age_yr T1, num_columns I, "
    "rept_title T90, evtincl_fee B, evtincl_heat B, evtincl_entry B, incl_datetime T1, incl_rnames B, "
    "sep_pages B, id_comp_none T, linefor_results B, page_length I, team_or_school T, incl_teampoints B, "
    "incl_entryfee B, linespace_betweenath B, incl_phones B, incl_starttime B, incl_noentry B, "
    "date_stamp T45, incl_compno B, meet_name T45, ath_perpagecnt I, incl_coaches B, rept_title2 T90, "
    "suppress_colheader B, lsc_choice T1, show_actualmark B, signature_line B, incl_wind B, "
    "team_surcharge C, incl_birthdate B, rept_forrecords B |\n"
    "admin | ver_no T6, rev_date D, database_loc T120, athlete_count L, team_count L, entry_count L, "
    "relay_count L |\n"
    "athroster | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, "
    "age_year T4, reg_no T15, team_no L, team_name T54, team_lsc T2, indrel_cnt T10, event_name T50, "
    "sort_field T91, rname_1..8 T31, comp_no T6, ath_addr1 T30, ath_addr2 T30, ath_city T30, ath_prov T30, "
    "ath_state T3, ath_zip T10, ath_cntry T3, ath_daytele T20, ath_evetele T20, ath_faxtele T20, "
    "ath_email T40, Citizen_of T3, Team_addr1 T30, Team_addr2 T30, Team_city T30, Team_prov T30, "
    "Team_state T3, Team_zip T10, Team_cntry T3, athrel_short T46, athrel_abbr T46 | teamno(team_no), "
    "athno(ath_no)\n"
    "checkin | header_link L, athrel_name T46, age_year T4, comp_no T6, team_abbr T12, entry_cnt I, "
    "sort_field T89, entry_1..24 T5 | cksort(sort_field)\n"
    "ckinhead | header_link L, sess_title1 T100, sess_title2 T100, head_1..24 T4, desc_1..24 T70 | "
    "headptr(header_link)\n"
    "dualscores | Score_seq L, page_title T70, team_gender T1, ateam_name T44, bteam_name T44, ateam_pts T7, "
    "bteam_pts T7 |\n"
    "entries | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, age_year T4, "
    "reg_no T15, team_no L, team_name T37, team_short T23, team_abbr T12, indrel_cnt T10, sort_field T89, "
    "eventname_1 T50, entrytime_1 T11, seedcourse_1 T1, timestd_1 T7, sdate_1 T12, stime_1 T8, rank_1 T5, "
    "eventname_2 T50, entrytime_2 T11, seedcourse_2 T1, timestd_2 T7, sdate_2 T12, stime_2 T8, rank_2 T5, "
    "eventname_3 T50, entrytime_3 T11, seedcourse_3 T1, timestd_3 T7, sdate_3 T12, stime_3 T8, rank_3 T5, "
    "eventname_4 T50, entrytime_4 T11, seedcourse_4 T1, timestd_4 T7, sdate_4 T12, stime_4 T8, rank_4 T5, "
    "eventname_5 T50, entrytime_5 T11, seedcourse_5 T1, timestd_5 T7, sdate_5 T12, stime_5 T8, rank_5 T5, "
    "eventname_6 T50, entrytime_6 T11, seedcourse_6 T1, timestd_6 T7, sdate_6 T12, stime_6 T8, rank_6 T5, "
    "eventname_7 T50, entrytime_7 T11, seedcourse_7 T1, timestd_7 T7, sdate_7 T12, stime_7 T8, rank_7 T5, "
    "eventname_8 T50, entrytime_8 T11, seedcourse_8 T1, timestd_8 T7, sdate_8 T12, stime_8 T8, rank_8 T5, "
    "eventname_9 T50, entrytime_9 T11, seedcourse_9 T1, timestd_9 T7, sdate_9 T12, stime_9 T8, rank_9 T5, "
    "eventname_10 T50, entrytime_10 T11, seedcourse_10 T1, timestd_10 T7, sdate_10 T12, stime_10 T8, "
    "rank_10 T5, eventname_11 T50, entrytime_11 T11, seedcourse_11 T1, timestd_11 T7, sdate_11 T12, "
    "stime_11 T8, rank_11 T5, eventname_12 T50, entrytime_12 T11, seedcourse_12 T1, timestd_12 T7, "
    "sdate_12 T12, stime_12 T8, rank_12 T5, eventname_13 T50, entrytime_13 T11, seedcourse_13 T1, "
    "timestd_13 T7, sdate_13 T12, stime_13 T8, rank_13 T5, eventname_14 T50, entrytime_14 T11, "
    "seedcourse_14 T1, timestd_14 T7, sdate_14 T12, stime_14 T8, rank_14 T5, eventname_15 T50, "
    "entrytime_15 T11, seedcourse_15 T1, timestd_15 T7, sdate_15 T12, stime_15 T8, rank_15 T5, "
    "eventname_16 T50, entrytime_16 T11, seedcourse_16 T1, timestd_16 T7, sdate_16 T12, stime_16 T8, "
    "rank_16 T5, rname_1..8 T44, comp_no T6, team_indcnt L, team_addr1 T30, team_addr2 T30, "
    "team_citystate T70, event_entryfee C, team_entryfee C, athrel_short T46, athrel_abbr T46 | entteamno(team_no), "
    "entathno(ath_no), entteamname(team_name)\n"
    "vlevent | event_ptr L, event_no L, event_ltr T1, event_name T100, entry_count L, notscr_count L, "
    "heat_count L, event_status T50, entry_fee C, score_event T10, event_rounds T50, sort_field T50, "
    "comm_1..4 T63 |\n"
    "evtcomm | event_ptr L, comment_1 T75, comment_2 T63, comment_3 T63, comment_4 T63 | commptr(event_ptr)\n"
    "exceptions | Athrel_name T46, Event_name T50, Note_text T55, Count_no L |\n"
    "exceptionsrpt | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, "
    "age_year T4, reg_no T15, team_no L, team_name T37, team_short T25, team_abbr T12, indrel_cnt T10, "
    "sort_field T89, comp_no T6, event_name T50, entry_time T11, seed_course T1, seed_timestd T7, "
    "fin_time T11, fin_course T1, fin_timestd T7, fin_place T5, pre_time T11, pre_course T1, pre_timestd T7, "
    "pre_place T5, sem_time T11, sem_course T1, sem_timestd T7, sem_place T5, qtr_time T11, qtr_course T1, "
    "qtr_timestd T7, qtr_place T5, computed_age T4, computed_ID T14, team_indcnt L, split_ptr L, "
    "qual_timestd T22, qual_tstdheader T25, rnd_ltr T1, relay_note T45, relay_name1..4 T44 | "
    "tmexception(team_no), athexception(ath_no)\n"
    "genericentryform | form_no L, ind_rel T1, event_title T60, events_1..40 T33 |\n"
    "genericsheet | lane_no L, field_type T1 |\n"
    "heatsheet | heat_seq F, look_ahead S, event_ptr L, event_numltr T4, ind_rel T1, event_name T100, "
    "round_ltr T1, heat_no L, lane_no L, start_time T100, heat_note T46, ath_no L, comp_no T6, id_text T15, "
    "athrel_name T65, age_year T4, team_name T65, team_abbr T15, team_short T26, seed_time T11, "
    "seed_course T1, time_std T12, rname_1..8 T44, num_rnds I, trk_field T1, actual_mark T11, "
    "entry_note T83, field_type T1, adv_formula T60, multi_ptr L, lane_alpha T6, event_dist S, num_heats I | "
    "heatevtptr(event_ptr)\n"
    "labelaward | Order_no L, line_1..20 T65, sort_field T80, ind_rel T1, line1_short T65, line1_abbr T65 |\n"
    "labeldeck35 | Order_no L, line_1..14 T65, sort_field T50, ind_rel T1 |\n"
    "labeldeck38 | Order_no L, line_1..8 T85, sort_field T50, ind_rel T1 |\n"
    "laptimer | heat_seq S, event_ptr L, ind_rel T1, event_name T100, round_ltr T1, heat_no L, laneno_1 T3, "
    "compno_1 T6, athrelname_1 T50, teamname_1 T37, laneno_2 T3, compno_2 T6, athrelname_2 T50, "
    "teamname_2 T37, laneno_3 T3, compno_3 T6, athrelname_3 T50, teamname_3 T37, laneno_4 T3, compno_4 T6, "
    "athrelname_4 T50, teamname_4 T37, num_heats I, athrelshort_1..4 T50, athrelabbr_1..4 T50 | lapheatseq(heat_seq)\n"
    "medalcount | Score_seq L, page_title T70, team_name T44, gold_cnt T4, silver_cnt T4, bronze_cnt T4, "
    "total_cnt T5 |\n"
    "multitables | Page_no I, points_1..6 T13 |\n"
    "qualtime | event_ptr L, qualtime_1..6 T46 | qualptr(event_ptr)\n"
    "records | event_ptr L, reclabel_1 T13, recflag_1 T1, rectime_1 T11, recholder_1 T65, recteam_1 T24, "
    "recrelnames_1 T70, recdate_1 T10, reclabel_2 T13, recflag_2 T1, rectime_2 T11, recholder_2 T65, "
    "recteam_2 T24, recrelnames_2 T70, recdate_2 T10, reclabel_3 T13, recflag_3 T1, rectime_3 T11, "
    "recholder_3 T65, recteam_3 T24, recrelnames_3 T70, recdate_3 T10, reclabel_4 T13, recflag_4 T1, "
    "rectime_4 T11, recholder_4 T65, recteam_4 T24, recrelnames_4 T70, recdate_4 T10, reclabel_5 T13, "
    "recflag_5 T1, rectime_5 T11, recholder_5 T65, recteam_5 T24, recrelnames_5 T70, recdate_5 T10, "
    "reclabel_6 T13, recflag_6 T1, rectime_6 T11, recholder_6 T65, recteam_6 T24, recrelnames_6 T70, "
    "recdate_6 T10, reclabel_7 T13, recflag_7 T1, rectime_7 T11, recholder_7 T65, recteam_7 T24, "
    "recrelnames_7 T70, recdate_7 T10, reclabel_8 T13, recflag_8 T1, rectime_8 T11, recholder_8 T65, "
    "recteam_8 T24, recrelnames_8 T70, recdate_8 T10, reclabel_9 T13, recflag_9 T1, rectime_9 T11, "
    "recholder_9 T65, recteam_9 T24, recrelnames_9 T70, recdate_9 T10, reclabel_10 T13, recflag_10 T1, "
    "rectime_10 T11, recholder_10 T65, recteam_10 T24, recrelnames_10 T70, recdate_10 T10 | "
    "recdptr(event_ptr)\n"
    "recordsrept | tag_name T12, event_name T50, Record_date T12, Record_Holder T39, Record_Holderteam T24, "
    "Relay_Names T50, Record_Time T11, sort_field T89, event_numltr T4 |\n"
    "results | heat_seq S, look_ahead S, event_ptr L, event_numltr T4, ind_rel T1, event_name T100, "
    "round_ltr T1, heat_no L, lane_no L, heat_note T60, ath_no L, comp_no T6, id_text T15, athrel_name T46, "
    "age_year T4, team_name T40, team_abbr T15, team_short T26, seed_time T11, seed_course T1, "
    "seed_timestd T6, pre_time T13, pre_course T1, pre_timestd T6, sem_time T13, sem_course T1, "
    "sem_timestd T6, fin_time T13, fin_course T1, fin_timestd T6, show_seed B, show_prelim B, show_semi B, "
    "show_final B, team_points S, rname_1..8 T44, Div_Header T70, split_ptr L, event_change L, "
    "show_points B, grp_no I, realevent_ptr L, teamscore_thru T90, teamscore_pos1 T4, teamscore_pos2 T4, "
    "teamscore_txt1 T31, teamscore_txt2 T31, teamscore_pts1 T7, teamscore_pts2 T7, show_qtr B, qtr_time T13, "
    "qtr_course T1, qtr_timestd T6, trk_field T1, res_wind T5, res_agegrade T13, res_percent T8, "
    "item_type T1, res_converted T13, in_lanes B, adv_formula T60, evt_stroke T1, multi_ptr L, res_meas T1, "
    "realheat_no L, Team_ltr T1, res_note T20, is_jumpoff B | ressequence(event_change, heat_seq)\n"
    "resultsplain | heat_seq S, look_ahead S, event_ptr L, event_numltr T4, ind_rel T1, event_name T100, "
    "round_ltr T1, event_change L, item_type T1, Div_Header T70, text_line T140, adv_formula T70, "
    "heading_level I, block_title B | "
    "resseqplain(event_change, heat_seq)\n"
    "scores | Score_seq L, page_title T70, athteam_place L, athteam_name T44, age_year T3, team_name T40, "
    "team_abbr T15, pts_score S, score_line T85 | scoreseq(Score_seq)\n"
    "sessions | Sess_seq L, Sess_ptr L, Sess_name1 T80, Sess_name2 T80, Swimmer_cnt T50, Event_round T14, "
    "Event_numltr T13, Event_name T50, Heat_cnt L, Entries_cnt L, start_time T8, unseeded_text T1 |\n"
    "summary | include_yes B, ind_rel T1, ath_no L, athrel_name T46, ath_sex T4, ath_birth T11, age_year T4, "
    "reg_no T15, team_no L, team_name T37, team_short T23, team_abbr T12, indrel_cnt T10, sort_field T89, "
    "comp_no T6, event_name T50, entry_time T11, seed_course T1, seed_timestd T7, fin_time T11, "
    "fin_course T1, fin_timestd T12, fin_place T5, pre_time T11, pre_course T1, pre_timestd T7, "
    "pre_place T5, sem_time T11, sem_course T1, sem_timestd T7, sem_place T5, qtr_time T11, qtr_course T1, "
    "qtr_timestd T7, qtr_place T5, improved_time T1, record_brk T100, team_indcnt L, split_ptr L, "
    "relay_names1..4 T100, athrel_short T46, athrel_abbr T46 | tmsummary(team_no), athsummary(ath_no)\n"
    "summarytotal | page_title T80, line_1..12 T50, team_cnt T6, fem_athcnt T6, male_athcnt T6, "
    "tot_athcnt T6, fem_entcnt T6, male_entcnt T6, rel_entcnt T6, tot_entcnt T6, fem_scrcnt T6, "
    "male_scrcnt T6, rel_scrcnt T6, tot_scrcnt T6, fem_nscnt T6, male_nscnt T6, rel_nscnt T6, tot_nscnt T6, "
    "fem_dqcnt T6, male_dqcnt T6, rel_dqcnt T6, tot_dqcnt T6, fem_ovachcnt T6, male_ovachcnt T6, "
    "rel_ovachcnt T6, tot_ovachcnt T6, fem_unachcnt T6, male_unachcnt T6, rel_unachcnt T6, tot_unachcnt T6, "
    "fem_recbrkcnt T6, male_recbrkcnt T6, rel_recbrkcnt T6, tot_recbrkcnt T6, fem_improvcnt T6, "
    "male_improvcnt T6, rel_improvcnt T6, tot_improvcnt T6, fem_scrpercent T4, male_scrpercent T4, "
    "rel_scrpercent T4, tot_scrpercent T4, fem_nspercent T4, male_nspercent T4, rel_nspercent T4, "
    "tot_nspercent T4, fem_dqpercent T4, male_dqpercent T4, rel_dqpercent T4, tot_dqpercent T4, "
    "fem_ovachpercent T4, male_ovachpercent T4, rel_ovachpercent T4, tot_ovachpercent T4, "
    "fem_unachpercent T4, male_unachpercent T4, rel_unachpercent T4, tot_unachpercent T4, "
    "fem_recbrkpercent T4, male_recbrkpercent T4, rel_recbrkpercent T4, tot_recbrkpercent T4, "
    "fem_improvpercent T4, male_improvpercent T4, rel_improvpercent T4, tot_improvpercent T4, "
    "sort_field T89 |\n"
    "teams | Team_no L, Team_name T30, Team_short T16, Team_abbr T8, Female_cnt L, Male_cnt L, Total_cnt L, "
    "Relays_cnt L, Entries_cnt L, sort_field T30, coach_1..10 T31, surcharge_amt C, entry_amt C, "
    "total_amt C, Competed_cnt L | tmteamno(Team_no)\n"
    "timestdsrept | event_name T65, sort_field T89, tstdlabel_1 T13, tstdtime_1 T11, tstdlabel_2 T13, "
    "tstdtime_2 T11, tstdlabel_3 T13, tstdtime_3 T11, tstdlabel_4 T13, tstdtime_4 T11, tstdlabel_5 T13, "
    "tstdtime_5 T11, tstdlabel_6 T13, tstdtime_6 T11, tstdlabel_7 T13, tstdtime_7 T11, tstdlabel_8 T13, "
    "tstdtime_8 T11, tstdlabel_9 T13, tstdtime_9 T11, tstdlabel_10 T13, tstdtime_10 T11, tstdlabel_11 T13, "
    "tstdtime_11 T11, tstdlabel_12 T13, tstdtime_12 T11 |\n"
    "timestds | event_ptr L, tstdlabel_1 T13, tstdtime_1 T11, tstdlabel_2 T13, tstdtime_2 T11, "
    "tstdlabel_3 T13, tstdtime_3 T11, tstdlabel_4 T13, tstdtime_4 T11, tstdlabel_5 T13, tstdtime_5 T11, "
    "tstdlabel_6 T13, tstdtime_6 T11, tstdlabel_7 T13, tstdtime_7 T11, tstdlabel_8 T13, tstdtime_8 T11, "
    "tstdlabel_9 T13, tstdtime_9 T11, tstdlabel_10 T13, tstdtime_10 T11, tstdlabel_11 T13, tstdtime_11 T11, "
    "tstdlabel_12 T13, tstdtime_12 T11 | timestdptr(event_ptr)\n"
    "warmup | Sess_seq L, Sess_ptr L, Sess_name1..4 T80, team_abbr T8, team_name T30, female_cnt T5, "
    "male_cnt T5, total_cnt T5, start_time T8 |\n";

// Source lines and layout lines differ: the compiler joins the string pieces, and only a newline
// escape ends a table. A new piece thus needs its comma inside the quotes, or two fields run
// together. A table without indexes still has the closing bar, as admin does, while athroster goes
// on with teamno(team_no), athno(ath_no). The widths matter to ReportRowWriter too: where the
// database follows this text, a team_name of 50 characters goes whole into heatsheet (T65) but is
// cut to 40 in results (T40).
QList<ReportTableDef> buildWorkTables()
{
    // Appending keeps the order in which the parser returns the definitions. The text starts with
    // parameters, admin, athroster and checkin and ends with warmup, 33 tables in all. A line put
    // in the middle moves the tables after it, which matters to code that goes by position or
    // relies on the creation order.
    QList<ReportTableDef> tables;
    // The flag is worked out from the name alone: the comparison gives false for parameters and
    // admin, true for athroster, and false again for the tables after it. The match is exact and
    // minds case, so a table that arrived here as Athroster, or under a new name, would lose the
    // flag without any error. The text is plain ASCII, so reading it as Latin-1 gives one
    // character per byte; a name with letters outside Latin-1 would need another conversion.
    for (const db::TableDef& def : db::parseTableLayouts(QString::fromLatin1(WorkTablesLayout)))
        tables.append({def, def.name == u"athroster"});
    // An exception from the parser leaves the function before this point, so a caller gets the
    // full list or none, and not a half-filled one.
    return tables;
}

} // namespace

// Parses at the first call rather than at program start; later calls give the same list. The
// reference stays valid until the program's static objects are destroyed, and the list is const,
// so a caller that wants to alter a definition has to work on its own copy. The list tells what
// the text asks for, not what a given report database holds. ReportRowWriter asks the database
// itself for fields and widths, so a width changed in the text has no effect on its cutting until
// the database's table has that width as well.
const QList<ReportTableDef>& reportWorkTables()
{
    // Initialised once even when two threads arrive together: the second waits for the first.
    // Should buildWorkTables() throw, the list counts as not initialised and the next call parses
    // again. buildWorkTables() must not call this function, as entering the initialisation again
    // from within itself is undefined behaviour.
    static const QList<ReportTableDef> tables = buildWorkTables();
    // Handed out without a lock, which works because the list is const once it is built.
    return tables;
}

// Makes a new list at each call, so the caller owns it and may sort or change it without touching
// reportWorkTables(). It holds one name more than there are work tables: with the 33 lines of the
// text the result has 34 names, from parameters at place 0 to warmup at 32 and language at 33. The
// names keep the spelling the parser returned, so a lookup in the list has to mind case or ask for
// a comparison without it.
QStringList reportTableNames()
{
    QStringList names;
    // Going through the kept definitions rather than the text means that a first call here also
    // sets off the parsing, while later calls only copy names. The loop takes each definition by
    // reference, since a copy would bring its fields and indexes along for the sake of one name.
    for (const ReportTableDef& t : reportWorkTables())
        names.append(t.table.name);
    // The language table has no line in the layout text, so its name is added by hand;
    // ReportPrintContext keeps its rows as KeywordLabels. Coming last, it leaves each work table
    // at the same place here as in reportWorkTables(). If the text ever got a line for it, the
    // name would appear twice unless this append went.
    names.append(u"language"_s);
    return names;
}

} // namespace velmora::reports
