#include "reports/ReportTables.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

namespace {

// A table definition written as a list of fields; plain indexes only (the report tables have
// neither primary nor unique keys).
class Table {
public:
    explicit Table(const QString& name) { m_def.name = name; }

    Table& text(const QString& name, int size = 0) { return add(name, FieldType::Text, size); }
    Table& boolean(const QString& name) { return add(name, FieldType::Boolean); }
    Table& integer(const QString& name) { return add(name, FieldType::Integer); }
    Table& longint(const QString& name) { return add(name, FieldType::Long); }
    Table& single(const QString& name) { return add(name, FieldType::Single); }
    Table& currency(const QString& name) { return add(name, FieldType::Currency); }
    Table& date(const QString& name) { return add(name, FieldType::Date); }
    // stem1 ... stemN, all Text(size).
    Table& texts(const QString& stem, int count, int size)
    {
        for (int n = 1; n <= count; ++n)
            text(stem + QString::number(n), size);
        return *this;
    }
    Table& index(const QString& name, const QStringList& fields)
    {
        m_def.indexes.append(IndexDef{name, fields, false, false});
        return *this;
    }
    Table& fieldDefaults()
    {
        m_fieldDefaults = true;
        return *this;
    }
    ReportTableDef done() const { return ReportTableDef{m_def, m_fieldDefaults}; }

private:
    Table& add(const QString& name, FieldType type, int size = 0)
    {
        FieldDef field;
        field.name = name;
        field.type = type;
        field.size = size;
        m_def.fields.append(field);
        return *this;
    }

    TableDef m_def;
    bool m_fieldDefaults = false;
};

// Athlete-and-entry lines share their first fields in several tables.
Table& athleteLine(Table& t, int teamName, int teamShort)
{
    return t.boolean(u"include_yes"_s)
        .text(u"ind_rel"_s, 1)
        .longint(u"ath_no"_s)
        .text(u"athrel_name"_s, 46)
        .text(u"ath_sex"_s, 4)
        .text(u"ath_birth"_s, 11)
        .text(u"age_year"_s, 4)
        .text(u"reg_no"_s, 15)
        .longint(u"team_no"_s)
        .text(u"team_name"_s, teamName)
        .text(u"team_short"_s, teamShort)
        .text(u"team_abbr"_s, 12)
        .text(u"indrel_cnt"_s, 10)
        .text(u"sort_field"_s, 89);
}

// time, course, standards and place of one round, as the summary and exceptions lines hold them.
Table& roundMarks(Table& t, const QString& round, int timestd)
{
    return t.text(round + u"_time"_s, 11)
        .text(round + u"_course"_s, 1)
        .text(round + u"_timestd"_s, timestd)
        .text(round + u"_place"_s, 5);
}

QList<ReportTableDef> buildWorkTables()
{
    QList<ReportTableDef> tables;

    {
        Table t(u"parameters"_s);
        t.date(u"rev_date"_s)
            .text(u"header_1"_s, 78)
            .text(u"header_2"_s, 78)
            .text(u"header_3"_s, 78)
            .boolean(u"incl_tmaddr"_s)
            .boolean(u"lastname_first"_s)
            .text(u"age_yr"_s, 1)
            .integer(u"num_columns"_s)
            .text(u"rept_title"_s, 90)
            .boolean(u"evtincl_fee"_s)
            .boolean(u"evtincl_heat"_s)
            .boolean(u"evtincl_entry"_s)
            .text(u"incl_datetime"_s, 1)
            .boolean(u"incl_rnames"_s)
            .boolean(u"sep_pages"_s)
            .text(u"id_comp_none"_s)
            .boolean(u"linefor_results"_s)
            .integer(u"page_length"_s)
            .text(u"team_or_school"_s)
            .boolean(u"incl_teampoints"_s)
            .boolean(u"incl_entryfee"_s)
            .boolean(u"linespace_betweenath"_s)
            .boolean(u"incl_phones"_s)
            .boolean(u"incl_starttime"_s)
            .boolean(u"incl_noentry"_s)
            .text(u"date_stamp"_s, 45)
            .boolean(u"incl_compno"_s)
            .text(u"meet_name"_s, 45)
            .integer(u"ath_perpagecnt"_s)
            .boolean(u"incl_coaches"_s)
            .text(u"rept_title2"_s, 90)
            .boolean(u"suppress_colheader"_s)
            .text(u"lsc_choice"_s, 1)
            .boolean(u"show_actualmark"_s)
            .boolean(u"signature_line"_s)
            .boolean(u"incl_wind"_s)
            .currency(u"team_surcharge"_s)
            .boolean(u"incl_birthdate"_s)
            .boolean(u"rept_forrecords"_s);
        tables.append(t.done());
    }
    {
        Table t(u"admin"_s);
        t.text(u"ver_no"_s, 6)
            .date(u"rev_date"_s)
            .text(u"database_loc"_s, 120)
            .longint(u"athlete_count"_s)
            .longint(u"team_count"_s)
            .longint(u"entry_count"_s)
            .longint(u"relay_count"_s);
        tables.append(t.done());
    }
    {
        Table t(u"athroster"_s);
        t.boolean(u"include_yes"_s)
            .text(u"ind_rel"_s, 1)
            .longint(u"ath_no"_s)
            .text(u"athrel_name"_s, 46)
            .text(u"ath_sex"_s, 4)
            .text(u"ath_birth"_s, 11)
            .text(u"age_year"_s, 4)
            .text(u"reg_no"_s, 15)
            .longint(u"team_no"_s)
            .text(u"team_name"_s, 54)
            .text(u"team_lsc"_s, 2)
            .text(u"indrel_cnt"_s, 10)
            .text(u"event_name"_s, 50)
            .text(u"sort_field"_s, 91)
            .texts(u"rname_"_s, 8, 31)
            .text(u"comp_no"_s, 6)
            .text(u"ath_addr1"_s, 30)
            .text(u"ath_addr2"_s, 30)
            .text(u"ath_city"_s, 30)
            .text(u"ath_prov"_s, 30)
            .text(u"ath_state"_s, 3)
            .text(u"ath_zip"_s, 10)
            .text(u"ath_cntry"_s, 3)
            .text(u"ath_daytele"_s, 20)
            .text(u"ath_evetele"_s, 20)
            .text(u"ath_faxtele"_s, 20)
            .text(u"ath_email"_s, 40)
            .text(u"Citizen_of"_s, 3)
            .text(u"Team_addr1"_s, 30)
            .text(u"Team_addr2"_s, 30)
            .text(u"Team_city"_s, 30)
            .text(u"Team_prov"_s, 30)
            .text(u"Team_state"_s, 3)
            .text(u"Team_zip"_s, 10)
            .text(u"Team_cntry"_s, 3)
            .index(u"teamno"_s, {u"team_no"_s})
            .index(u"athno"_s, {u"ath_no"_s})
            .fieldDefaults();
        tables.append(t.done());
    }
    {
        Table t(u"checkin"_s);
        t.longint(u"header_link"_s)
            .text(u"athrel_name"_s, 46)
            .text(u"age_year"_s, 4)
            .text(u"comp_no"_s, 6)
            .text(u"team_abbr"_s, 12)
            .integer(u"entry_cnt"_s)
            .text(u"sort_field"_s, 89)
            .texts(u"entry_"_s, 24, 5)
            .index(u"cksort"_s, {u"sort_field"_s});
        tables.append(t.done());
    }
    {
        Table t(u"ckinhead"_s);
        t.longint(u"header_link"_s)
            .text(u"sess_title1"_s, 100)
            .text(u"sess_title2"_s, 100)
            .texts(u"head_"_s, 24, 4)
            .texts(u"desc_"_s, 24, 70)
            .index(u"headptr"_s, {u"header_link"_s});
        tables.append(t.done());
    }
    {
        Table t(u"dualscores"_s);
        t.longint(u"Score_seq"_s)
            .text(u"page_title"_s, 70)
            .text(u"team_gender"_s, 1)
            .text(u"ateam_name"_s, 44)
            .text(u"bteam_name"_s, 44)
            .text(u"ateam_pts"_s, 7)
            .text(u"bteam_pts"_s, 7);
        tables.append(t.done());
    }
    {
        Table t(u"entries"_s);
        athleteLine(t, 37, 23);
        for (int n = 1; n <= 16; ++n) {
            const QString slot = QString::number(n);
            t.text(u"eventname_"_s + slot, 50)
                .text(u"entrytime_"_s + slot, 11)
                .text(u"seedcourse_"_s + slot, 1)
                .text(u"timestd_"_s + slot, 7)
                .text(u"sdate_"_s + slot, 12)
                .text(u"stime_"_s + slot, 8)
                .text(u"rank_"_s + slot, 5);
        }
        t.texts(u"rname_"_s, 8, 44)
            .text(u"comp_no"_s, 6)
            .longint(u"team_indcnt"_s)
            .text(u"team_addr1"_s, 30)
            .text(u"team_addr2"_s, 30)
            .text(u"team_citystate"_s, 70)
            .currency(u"event_entryfee"_s)
            .index(u"entteamno"_s, {u"team_no"_s})
            .index(u"entathno"_s, {u"ath_no"_s})
            .index(u"entteamname"_s, {u"team_name"_s});
        tables.append(t.done());
    }
    {
        Table t(u"vlevent"_s);
        t.longint(u"event_ptr"_s)
            .longint(u"event_no"_s)
            .text(u"event_ltr"_s, 1)
            .text(u"event_name"_s, 100)
            .longint(u"entry_count"_s)
            .longint(u"notscr_count"_s)
            .longint(u"heat_count"_s)
            .text(u"event_status"_s, 50)
            .currency(u"entry_fee"_s)
            .text(u"score_event"_s, 10)
            .text(u"event_rounds"_s, 50)
            .text(u"sort_field"_s, 50)
            .texts(u"comm_"_s, 4, 63);
        tables.append(t.done());
    }
    {
        Table t(u"evtcomm"_s);
        t.longint(u"event_ptr"_s)
            .text(u"comment_1"_s, 75)
            .text(u"comment_2"_s, 63)
            .text(u"comment_3"_s, 63)
            .text(u"comment_4"_s, 63)
            .index(u"commptr"_s, {u"event_ptr"_s});
        tables.append(t.done());
    }
    {
        Table t(u"exceptions"_s);
        t.text(u"Athrel_name"_s, 46).text(u"Event_name"_s, 50).text(u"Note_text"_s, 55).longint(u"Count_no"_s);
        tables.append(t.done());
    }
    {
        Table t(u"exceptionsrpt"_s);
        athleteLine(t, 37, 25);
        t.text(u"comp_no"_s, 6)
            .text(u"event_name"_s, 50)
            .text(u"entry_time"_s, 11)
            .text(u"seed_course"_s, 1)
            .text(u"seed_timestd"_s, 7);
        roundMarks(t, u"fin"_s, 7);
        roundMarks(t, u"pre"_s, 7);
        roundMarks(t, u"sem"_s, 7);
        roundMarks(t, u"qtr"_s, 7);
        t.text(u"computed_age"_s, 4)
            .text(u"computed_ID"_s, 14)
            .longint(u"team_indcnt"_s)
            .longint(u"split_ptr"_s)
            .text(u"qual_timestd"_s, 22)
            .text(u"qual_tstdheader"_s, 25)
            .text(u"rnd_ltr"_s, 1)
            .text(u"relay_note"_s, 45)
            .texts(u"relay_name"_s, 4, 44)
            .index(u"tmexception"_s, {u"team_no"_s})
            .index(u"athexception"_s, {u"ath_no"_s});
        tables.append(t.done());
    }
    {
        Table t(u"genericentryform"_s);
        t.longint(u"form_no"_s).text(u"ind_rel"_s, 1).text(u"event_title"_s, 60).texts(u"events_"_s, 40, 33);
        tables.append(t.done());
    }
    {
        Table t(u"genericsheet"_s);
        t.longint(u"lane_no"_s).text(u"field_type"_s, 1);
        tables.append(t.done());
    }
    {
        Table t(u"heatsheet"_s);
        t.single(u"heat_seq"_s)
            .single(u"look_ahead"_s)
            .longint(u"event_ptr"_s)
            .text(u"event_numltr"_s, 4)
            .text(u"ind_rel"_s, 1)
            .text(u"event_name"_s, 100)
            .text(u"round_ltr"_s, 1)
            .longint(u"heat_no"_s)
            .longint(u"lane_no"_s)
            .text(u"start_time"_s, 100)
            .text(u"heat_note"_s, 46)
            .longint(u"ath_no"_s)
            .text(u"comp_no"_s, 6)
            .text(u"id_text"_s, 15)
            .text(u"athrel_name"_s, 65)
            .text(u"age_year"_s, 4)
            .text(u"team_name"_s, 65)
            .text(u"team_abbr"_s, 15)
            .text(u"team_short"_s, 26)
            .text(u"seed_time"_s, 11)
            .text(u"seed_course"_s, 1)
            .text(u"time_std"_s, 12)
            .texts(u"rname_"_s, 8, 44)
            .integer(u"num_rnds"_s)
            .text(u"trk_field"_s, 1)
            .text(u"actual_mark"_s, 11)
            .text(u"entry_note"_s, 83)
            .text(u"field_type"_s, 1)
            .text(u"adv_formula"_s, 60)
            .longint(u"multi_ptr"_s)
            .text(u"lane_alpha"_s, 6)
            .single(u"event_dist"_s)
            .integer(u"num_heats"_s)
            .index(u"heatevtptr"_s, {u"event_ptr"_s});
        tables.append(t.done());
    }
    {
        Table t(u"labelaward"_s);
        t.longint(u"Order_no"_s).texts(u"line_"_s, 20, 65).text(u"sort_field"_s, 80).text(u"ind_rel"_s, 1);
        tables.append(t.done());
    }
    {
        Table t(u"labeldeck35"_s);
        t.longint(u"Order_no"_s).texts(u"line_"_s, 14, 65).text(u"sort_field"_s, 50).text(u"ind_rel"_s, 1);
        tables.append(t.done());
    }
    {
        Table t(u"labeldeck38"_s);
        t.longint(u"Order_no"_s).texts(u"line_"_s, 8, 85).text(u"sort_field"_s, 50).text(u"ind_rel"_s, 1);
        tables.append(t.done());
    }
    {
        Table t(u"laptimer"_s);
        t.single(u"heat_seq"_s)
            .longint(u"event_ptr"_s)
            .text(u"ind_rel"_s, 1)
            .text(u"event_name"_s, 100)
            .text(u"round_ltr"_s, 1)
            .longint(u"heat_no"_s);
        for (int n = 1; n <= 4; ++n) {
            const QString slot = QString::number(n);
            t.text(u"laneno_"_s + slot, 3)
                .text(u"compno_"_s + slot, 6)
                .text(u"athrelname_"_s + slot, 50)
                .text(u"teamname_"_s + slot, 37);
        }
        t.integer(u"num_heats"_s).index(u"lapheatseq"_s, {u"heat_seq"_s});
        tables.append(t.done());
    }
    {
        Table t(u"medalcount"_s);
        t.longint(u"Score_seq"_s)
            .text(u"page_title"_s, 70)
            .text(u"team_name"_s, 44)
            .text(u"gold_cnt"_s, 4)
            .text(u"silver_cnt"_s, 4)
            .text(u"bronze_cnt"_s, 4)
            .text(u"total_cnt"_s, 5);
        tables.append(t.done());
    }
    {
        Table t(u"multitables"_s);
        t.integer(u"Page_no"_s).texts(u"points_"_s, 6, 13);
        tables.append(t.done());
    }
    {
        Table t(u"qualtime"_s);
        t.longint(u"event_ptr"_s).texts(u"qualtime_"_s, 6, 46).index(u"qualptr"_s, {u"event_ptr"_s});
        tables.append(t.done());
    }
    {
        Table t(u"records"_s);
        t.longint(u"event_ptr"_s);
        for (int n = 1; n <= 10; ++n) {
            const QString slot = QString::number(n);
            t.text(u"reclabel_"_s + slot, 13)
                .text(u"recflag_"_s + slot, 1)
                .text(u"rectime_"_s + slot, 11)
                .text(u"recholder_"_s + slot, 65)
                .text(u"recteam_"_s + slot, 24)
                .text(u"recrelnames_"_s + slot, 70)
                .text(u"recdate_"_s + slot, 10);
        }
        t.index(u"recdptr"_s, {u"event_ptr"_s});
        tables.append(t.done());
    }
    {
        Table t(u"recordsrept"_s);
        t.text(u"tag_name"_s, 12)
            .text(u"event_name"_s, 50)
            .text(u"Record_date"_s, 12)
            .text(u"Record_Holder"_s, 39)
            .text(u"Record_Holderteam"_s, 24)
            .text(u"Relay_Names"_s, 50)
            .text(u"Record_Time"_s, 11)
            .text(u"sort_field"_s, 89)
            .text(u"event_numltr"_s, 4);
        tables.append(t.done());
    }
    {
        Table t(u"results"_s);
        t.single(u"heat_seq"_s)
            .single(u"look_ahead"_s)
            .longint(u"event_ptr"_s)
            .text(u"event_numltr"_s, 4)
            .text(u"ind_rel"_s, 1)
            .text(u"event_name"_s, 100)
            .text(u"round_ltr"_s, 1)
            .longint(u"heat_no"_s)
            .longint(u"lane_no"_s)
            .text(u"heat_note"_s, 60)
            .longint(u"ath_no"_s)
            .text(u"comp_no"_s, 6)
            .text(u"id_text"_s, 15)
            .text(u"athrel_name"_s, 46)
            .text(u"age_year"_s, 4)
            .text(u"team_name"_s, 40)
            .text(u"team_abbr"_s, 15)
            .text(u"team_short"_s, 26)
            .text(u"seed_time"_s, 11)
            .text(u"seed_course"_s, 1)
            .text(u"seed_timestd"_s, 6)
            .text(u"pre_time"_s, 13)
            .text(u"pre_course"_s, 1)
            .text(u"pre_timestd"_s, 6)
            .text(u"sem_time"_s, 13)
            .text(u"sem_course"_s, 1)
            .text(u"sem_timestd"_s, 6)
            .text(u"fin_time"_s, 13)
            .text(u"fin_course"_s, 1)
            .text(u"fin_timestd"_s, 6)
            .boolean(u"show_seed"_s)
            .boolean(u"show_prelim"_s)
            .boolean(u"show_semi"_s)
            .boolean(u"show_final"_s)
            .single(u"team_points"_s)
            .texts(u"rname_"_s, 8, 44)
            .text(u"Div_Header"_s, 70)
            .longint(u"split_ptr"_s)
            .longint(u"event_change"_s)
            .boolean(u"show_points"_s)
            .integer(u"grp_no"_s)
            .longint(u"realevent_ptr"_s)
            .text(u"teamscore_thru"_s, 90)
            .text(u"teamscore_pos1"_s, 4)
            .text(u"teamscore_pos2"_s, 4)
            .text(u"teamscore_txt1"_s, 31)
            .text(u"teamscore_txt2"_s, 31)
            .text(u"teamscore_pts1"_s, 7)
            .text(u"teamscore_pts2"_s, 7)
            .boolean(u"show_qtr"_s)
            .text(u"qtr_time"_s, 13)
            .text(u"qtr_course"_s, 1)
            .text(u"qtr_timestd"_s, 6)
            .text(u"trk_field"_s, 1)
            .text(u"res_wind"_s, 4)
            .text(u"res_agegrade"_s, 13)
            .text(u"res_percent"_s, 8)
            .text(u"item_type"_s, 1)
            .text(u"res_converted"_s, 13)
            .boolean(u"in_lanes"_s)
            .text(u"adv_formula"_s, 60)
            .text(u"evt_stroke"_s, 1)
            .longint(u"multi_ptr"_s)
            .text(u"res_meas"_s, 1)
            .longint(u"realheat_no"_s)
            .text(u"Team_ltr"_s, 1)
            .text(u"res_note"_s, 20)
            .boolean(u"is_jumpoff"_s)
            .index(u"ressequence"_s, {u"event_change"_s, u"heat_seq"_s});
        tables.append(t.done());
    }
    {
        Table t(u"resultsplain"_s);
        t.single(u"heat_seq"_s)
            .single(u"look_ahead"_s)
            .longint(u"event_ptr"_s)
            .text(u"event_numltr"_s, 4)
            .text(u"ind_rel"_s, 1)
            .text(u"event_name"_s, 100)
            .text(u"round_ltr"_s, 1)
            .longint(u"event_change"_s)
            .text(u"item_type"_s, 1)
            .text(u"Div_Header"_s, 70)
            .text(u"text_line"_s, 140)
            .text(u"adv_formula"_s, 70)
            .index(u"resseqplain"_s, {u"event_change"_s, u"heat_seq"_s});
        tables.append(t.done());
    }
    {
        Table t(u"scores"_s);
        t.longint(u"Score_seq"_s)
            .text(u"page_title"_s, 70)
            .longint(u"athteam_place"_s)
            .text(u"athteam_name"_s, 44)
            .text(u"age_year"_s, 3)
            .text(u"team_name"_s, 40)
            .text(u"team_abbr"_s, 15)
            .single(u"pts_score"_s)
            .text(u"score_line"_s, 85)
            .index(u"scoreseq"_s, {u"Score_seq"_s});
        tables.append(t.done());
    }
    {
        Table t(u"sessions"_s);
        t.longint(u"Sess_seq"_s)
            .longint(u"Sess_ptr"_s)
            .text(u"Sess_name1"_s, 80)
            .text(u"Sess_name2"_s, 80)
            .text(u"Swimmer_cnt"_s, 50)
            .text(u"Event_round"_s, 14)
            .text(u"Event_numltr"_s, 13)
            .text(u"Event_name"_s, 50)
            .longint(u"Heat_cnt"_s)
            .longint(u"Entries_cnt"_s)
            .text(u"start_time"_s, 8)
            .text(u"unseeded_text"_s, 1);
        tables.append(t.done());
    }
    {
        Table t(u"summary"_s);
        athleteLine(t, 37, 23);
        t.text(u"comp_no"_s, 6)
            .text(u"event_name"_s, 50)
            .text(u"entry_time"_s, 11)
            .text(u"seed_course"_s, 1)
            .text(u"seed_timestd"_s, 7);
        roundMarks(t, u"fin"_s, 12);
        roundMarks(t, u"pre"_s, 7);
        roundMarks(t, u"sem"_s, 7);
        roundMarks(t, u"qtr"_s, 7);
        t.text(u"improved_time"_s, 1)
            .text(u"record_brk"_s, 100)
            .longint(u"team_indcnt"_s)
            .longint(u"split_ptr"_s)
            .texts(u"relay_names"_s, 4, 100)
            .index(u"tmsummary"_s, {u"team_no"_s})
            .index(u"athsummary"_s, {u"ath_no"_s});
        tables.append(t.done());
    }
    {
        Table t(u"summarytotal"_s);
        t.text(u"page_title"_s, 80)
            .texts(u"line_"_s, 12, 50)
            .text(u"team_cnt"_s, 6)
            .text(u"fem_athcnt"_s, 6)
            .text(u"male_athcnt"_s, 6)
            .text(u"tot_athcnt"_s, 6);
        const QStringList groups{u"fem_"_s, u"male_"_s, u"rel_"_s, u"tot_"_s};
        const QStringList stems{u"ent"_s, u"scr"_s, u"ns"_s, u"dq"_s, u"ovach"_s, u"unach"_s, u"recbrk"_s, u"improv"_s};
        for (const QString& stem : stems)
            for (const QString& group : groups)
                t.text(group + stem + u"cnt"_s, 6);
        for (const QString& stem : stems.mid(1))
            for (const QString& group : groups)
                t.text(group + stem + u"percent"_s, 4);
        t.text(u"sort_field"_s, 89);
        tables.append(t.done());
    }
    {
        Table t(u"teams"_s);
        t.longint(u"Team_no"_s)
            .text(u"Team_name"_s, 30)
            .text(u"Team_short"_s, 16)
            .text(u"Team_abbr"_s, 8)
            .longint(u"Female_cnt"_s)
            .longint(u"Male_cnt"_s)
            .longint(u"Total_cnt"_s)
            .longint(u"Relays_cnt"_s)
            .longint(u"Entries_cnt"_s)
            .text(u"sort_field"_s, 30)
            .texts(u"coach_"_s, 10, 31)
            .currency(u"surcharge_amt"_s)
            .currency(u"entry_amt"_s)
            .currency(u"total_amt"_s)
            .longint(u"Competed_cnt"_s)
            .index(u"tmteamno"_s, {u"Team_no"_s});
        tables.append(t.done());
    }
    {
        Table t(u"timestdsrept"_s);
        t.text(u"event_name"_s, 65).text(u"sort_field"_s, 89);
        for (int n = 1; n <= 12; ++n)
            t.text(u"tstdlabel_"_s + QString::number(n), 13).text(u"tstdtime_"_s + QString::number(n), 11);
        tables.append(t.done());
    }
    {
        Table t(u"timestds"_s);
        t.longint(u"event_ptr"_s);
        for (int n = 1; n <= 12; ++n)
            t.text(u"tstdlabel_"_s + QString::number(n), 13).text(u"tstdtime_"_s + QString::number(n), 11);
        t.index(u"timestdptr"_s, {u"event_ptr"_s});
        tables.append(t.done());
    }
    {
        Table t(u"warmup"_s);
        t.longint(u"Sess_seq"_s)
            .longint(u"Sess_ptr"_s)
            .texts(u"Sess_name"_s, 4, 80)
            .text(u"team_abbr"_s, 8)
            .text(u"team_name"_s, 30)
            .text(u"female_cnt"_s, 5)
            .text(u"male_cnt"_s, 5)
            .text(u"total_cnt"_s, 5)
            .text(u"start_time"_s, 8);
        tables.append(t.done());
    }
    return tables;
}

} // namespace

const QList<ReportTableDef>& reportWorkTables()
{
    static const QList<ReportTableDef> tables = buildWorkTables();
    return tables;
}

QStringList reportTableNames()
{
    QStringList names;
    for (const ReportTableDef& t : reportWorkTables())
        names.append(t.table.name);
    names.append(u"language"_s);
    return names;
}

} // namespace velmora::reports
