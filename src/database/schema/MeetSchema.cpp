#include "database/schema/MeetSchema.h"

#include <QDate>

namespace velmora::database {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

FieldDef field(const char* name, FieldType type, int size = 0)
{
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.size = size;
    return def;
}

FieldDef boolean(const char* name) { return field(name, FieldType::Boolean); }
FieldDef integer(const char* name) { return field(name, FieldType::Integer); }
FieldDef longInt(const char* name) { return field(name, FieldType::Long); }
FieldDef currency(const char* name) { return field(name, FieldType::Currency); }
FieldDef single(const char* name) { return field(name, FieldType::Single); }
FieldDef date(const char* name) { return field(name, FieldType::Date); }
// A text field created without a length takes the engine's default length.
FieldDef text(const char* name, int size = 0) { return field(name, FieldType::Text, size); }

FieldDef counter(const char* name)
{
    FieldDef def = field(name, FieldType::Long);
    def.autoIncrement = true;
    return def;
}

IndexDef index(const char* name, std::initializer_list<const char*> fields, bool primary)
{
    IndexDef def;
    def.name = QString::fromLatin1(name);
    for (const char* f : fields)
        def.fields << QString::fromLatin1(f);
    def.primary = primary;
    def.unique = primary;
    return def;
}

IndexDef primary(const char* name, std::initializer_list<const char*> fields) { return index(name, fields, true); }
IndexDef plain(const char* name, std::initializer_list<const char*> fields) { return index(name, fields, false); }

TableDef table(const char* name, QList<FieldDef> fields, QList<IndexDef> indexes = {})
{
    return TableDef{QString::fromLatin1(name), std::move(fields), std::move(indexes)};
}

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

QList<FieldValues> defaultRegions()
{
    const std::pair<const char*, const char*> regions[] = {
        {"NE", "Northeast"}, {"SE", "Southeast"}, {"NW", "Northwest"}, {"SW", "Southwest"}};
    QList<FieldValues> rows;
    qint64 no = 0;
    for (const auto& [abbr, name] : regions)
        rows.append({{QStringLiteral("Reg_no"), ++no}, {QStringLiteral("Reg_abbr"), QString::fromLatin1(abbr)},
                     {QStringLiteral("Reg_name"), QString::fromLatin1(name)}});
    return rows;
}

QList<FieldValues> defaultScoring()
{
    // One set of points for every division and both sexes: 10-8-6-5-4-3-2-1, nothing from 9th.
    const int points[] = {10, 8, 6, 5, 4, 3, 2, 1};
    QList<FieldValues> rows;
    for (int place = 1; place <= 30; ++place) {
        const float value = place <= 8 ? float(points[place - 1]) : 0.0f;
        for (const char* sex : {"F", "M"})
            rows.append({{QStringLiteral("score_divno"), 0},
                         {QStringLiteral("score_sex"), QString::fromLatin1(sex)},
                         {QStringLiteral("score_place"), place},
                         {QStringLiteral("ind_score"), value},
                         {QStringLiteral("rel_score"), value}});
    }
    return rows;
}

QList<FieldValues> defaultLaneOrders()
{
    // From the middle lane outwards: middle, one above, one below, two above, ... With an even
    // number of lanes the fastest gets the lower of the two middle lanes.
    QList<FieldValues> rows;
    for (int lanes = 1; lanes <= 10; ++lanes) {
        const int middle = (lanes + 1) / 2;
        FieldValues row{{QStringLiteral("tot_lanes"), lanes}};
        for (int position = 1; position <= 10; ++position) {
            const int step = position / 2;
            const int lane = position == 1 ? middle : (position % 2 == 0 ? middle + step : middle - step);
            row.append({QStringLiteral("order_%1").arg(position, 2, 10, QLatin1Char('0')),
                        position <= lanes ? lane : 0});
        }
        rows.append(row);
    }
    return rows;
}

QList<FieldValues> defaultTeam()
{
    // The unattached team; the rest of the program knows it by its abbreviation.
    return {{{QStringLiteral("Team_name"), QStringLiteral("Unattached")},
             {QStringLiteral("Team_short"), QStringLiteral("Unattached")},
             {QStringLiteral("Team_abbr"), QStringLiteral("UNA ")}}};
}

QList<FieldValues> defaultWaterfall()
{
    // Every rank starts in the position of its own number.
    QList<FieldValues> rows;
    for (qint64 rank = 1; rank <= 160; ++rank)
        rows.append({{QStringLiteral("Pos_no"), rank}, {QStringLiteral("Rank_no"), rank}});
    return rows;
}

QList<MeetTable> buildMeetTables()
{
    // Windreading's Mult_ptr is a Long as in every other table: it holds Eventmulti's counter.
    return {
        {table("Agegroup",
               {
                   integer("Low_age"),
                   integer("High_age"),
               }),
         nullptr},
        {table("Athlete",
               {
                   counter("Ath_no"),
                   text("Last_name", 20),
                   text("First_name", 20),
                   text("Initial", 1),
                   text("Ath_Sex", 1),
                   date("Birth_date"),
                   longInt("Team_no"),
                   text("Schl_yr", 2),
                   integer("Ath_age"),
                   text("Reg_no", 15),
                   text("Ath_stat", 1),
                   longInt("Div_no"),
                   longInt("Comp_no"),
                   text("Pref_name", 20),
                   text("Home_addr1", 30),
                   text("Home_addr2", 30),
                   text("Home_city", 30),
                   text("Home_prov", 30),
                   text("Home_state", 3),
                   text("Home_zip", 10),
                   text("Home_cntry", 3),
                   text("Home_daytele", 20),
                   text("Home_evetele", 20),
                   text("Home_faxtele", 20),
                   text("Home_email", 40),
                   text("Citizen_of", 3),
                   text("Picture_bmp", 30),
                   text("Shirt_size", 4),
                   integer("Fee1_no"),
                   currency("Fee1_due"),
                   currency("Fee1_pd"),
                   integer("Fee2_no"),
                   currency("Fee2_due"),
                   currency("Fee2_pd"),
                   integer("Fee3_no"),
                   currency("Fee3_due"),
                   currency("Fee3_pd"),
                   integer("Fee4_no"),
                   currency("Fee4_due"),
                   currency("Fee4_pd"),
                   integer("Fee5_no"),
                   currency("Fee5_due"),
                   currency("Fee5_pd"),
                   integer("Fee6_no"),
                   currency("Fee6_due"),
                   currency("Fee6_pd"),
                   integer("Fee7_no"),
                   currency("Fee7_due"),
                   currency("Fee7_pd"),
                   integer("Fee8_no"),
                   currency("Fee8_due"),
                   currency("Fee8_pd"),
                   integer("Fee9_no"),
                   currency("Fee9_due"),
                   currency("Fee9_pd"),
                   integer("Fee10_no"),
                   currency("Fee10_due"),
                   currency("Fee10_pd"),
                   boolean("Logical_1"),
                   boolean("Logical_2"),
                   boolean("Logical_3"),
                   boolean("Logical_4"),
                   text("Club_name", 30),
               },
               {
                   primary("athno", {"ath_no"}),
                   plain("athteam", {"team_no"}),
                   plain("athlastname", {"last_name"}),
                   plain("athcompno", {"comp_no"}),
                   plain("athsexcompno", {"ath_sex", "comp_no"}),
               }),
         nullptr},
        {table("CCrank",
               {
                   longInt("Event_ptr"),
                   longInt("Ath_no"),
                   text("Ath_sex", 1),
                   text("Ath_stat", 1),
                   longInt("Team_no"),
                   longInt("Chute_rank"),
                   integer("Chute_no"),
                   longInt("Div_no"),
                   longInt("Ev_score"),
                   longInt("JDEv_score"),
                   text("score_stat", 1),
                   integer("multi_age"),
                   boolean("Fin_hand"),
                   text("Fin_stat", 1),
                   single("Fin_Time"),
                   text("Fin_course", 1),
                   integer("Fin_place"),
                   integer("Fin_jdplace"),
                   integer("Fin_award"),
                   text("Fin_exh", 1),
                   integer("Fin_points"),
                   single("Fin_agegrade"),
                   single("Fin_percent"),
                   text("Team_ltr", 1),
               },
               {
                   plain("ccrankevtchutenorank", {"event_ptr", "chute_no", "chute_rank"}),
                   plain("ccrankathnoevt", {"ath_no", "event_ptr"}),
                   plain("ccrankevtteamplace", {"event_ptr", "team_no", "fin_place"}),
                   plain("ccrankevtsexteamplace", {"event_ptr", "ath_sex", "team_no", "fin_place"}),
                   plain("ccrankevtplace", {"event_ptr", "fin_place"}),
                   plain("ccrankevtplacechuteno", {"event_ptr", "fin_place", "chute_no"}),
               }),
         nullptr},
        {table("CCtime",
               {
                   longInt("Event_ptr"),
                   longInt("Ath_no"),
                   longInt("Chute_rank"),
                   integer("Chute_no"),
                   boolean("Fin_hand"),
                   text("Fin_stat", 1),
                   single("Fin_Time"),
               },
               {
                   plain("ccevtchutetime", {"event_ptr", "chute_no", "fin_time"}),
                   plain("ccchuterank", {"chute_rank"}),
                   plain("ccevttime", {"event_ptr", "fin_time"}),
                   plain("ccevtchuterank", {"event_ptr", "chute_no", "chute_rank"}),
               }),
         nullptr},
        {table("Conversions",
               {
                   longInt("Event_ptr"),
                   text("Conv_ltr", 1),
                   text("Conv_name", 12),
                   text("sign_1", 1),
                   single("factor_1"),
                   text("sign_2", 1),
                   single("factor_2"),
               },
               {
                   primary("ConvEvtPtrLtr", {"event_ptr", "conv_ltr"}),
               }),
         nullptr},
        {table("CustomAlleys",
               {
                   longInt("event_ptr"),
                   integer("order_no"),
                   text("alley_name", 3),
               },
               {
                   primary("custalleyevtord", {"event_ptr", "order_no"}),
               }),
         nullptr},
        {table("CustomLanes",
               {
                   longInt("event_ptr"),
                   integer("tot_lanes"),
                   integer("order_01"),
                   integer("order_02"),
                   integer("order_03"),
                   integer("order_04"),
                   integer("order_05"),
                   integer("order_06"),
                   integer("order_07"),
                   integer("order_08"),
                   integer("order_09"),
                   integer("order_10"),
               },
               {
                   primary("custlaneevtlane", {"event_ptr", "tot_lanes"}),
               }),
         nullptr},
        {table("Divisions",
               {
                   longInt("Div_no"),
                   text("Div_abbr", 3),
                   text("Div_name", 20),
                   integer("low_age"),
                   integer("high_age"),
                   text("low_yeardate", 1),
                   text("high_yeardate", 1),
                   date("beg_date"),
                   date("end_date"),
                   integer("max_entries"),
               }),
         defaultDivisions},
        {table("Dualteams",
               {
                   text("team_gender", 1),
                   longInt("ateam_no"),
                   longInt("bteam_no"),
               }),
         nullptr},
        {table("Entry",
               {
                   longInt("Event_ptr"),
                   longInt("Ath_no"),
                   text("ActSeed_course", 1),
                   single("ActualSeed_time"),
                   text("ConvSeed_course", 1),
                   single("ConvSeed_time"),
                   boolean("Hand_time"),
                   integer("Team_age"),
                   text("Conv_ltr", 1),
                   longInt("Seed_place"),
                   boolean("Scr_stat"),
                   text("Spec_stat", 1),
                   text("Dec_stat", 1),
                   boolean("Alt_stat"),
                   boolean("Bonus_event"),
                   longInt("Div_no"),
                   single("Ev_score"),
                   single("JDEv_score"),
                   text("dq_type", 1),
                   integer("Pre_heat"),
                   integer("Pre_lane"),
                   integer("unPre_heat"),
                   integer("unPre_lane"),
                   boolean("Pre_hand"),
                   text("Pre_stat", 1),
                   single("Pre_Time"),
                   text("Pre_course", 1),
                   integer("Pre_heatplace"),
                   integer("Pre_jdheatplace"),
                   integer("Pre_place"),
                   integer("Pre_jdplace"),
                   text("Pre_exh", 1),
                   text("Pre_wind", 5),
                   integer("Pre_points"),
                   single("Pre_agegrade"),
                   single("Pre_percent"),
                   integer("Fin_heat"),
                   integer("Fin_lane"),
                   integer("unFin_heat"),
                   integer("unFin_lane"),
                   boolean("Fin_hand"),
                   integer("Fin_group"),
                   text("Fin_stat", 1),
                   single("Fin_Time"),
                   text("Fin_course", 1),
                   integer("Fin_heatplace"),
                   integer("Fin_jdheatplace"),
                   integer("Fin_place"),
                   integer("Fin_jdplace"),
                   integer("Fin_ptsplace"),
                   integer("Fin_award"),
                   text("Fin_exh", 1),
                   text("Fin_wind", 5),
                   integer("Fin_points"),
                   single("Fin_agegrade"),
                   single("Fin_percent"),
                   integer("Sem_heat"),
                   integer("Sem_lane"),
                   integer("unSem_heat"),
                   integer("unSem_lane"),
                   boolean("Sem_hand"),
                   text("Sem_stat", 1),
                   single("Sem_Time"),
                   text("Sem_course", 1),
                   integer("Sem_heatplace"),
                   integer("sem_jdheatplace"),
                   integer("Sem_place"),
                   integer("Sem_jdplace"),
                   text("Sem_exh", 1),
                   text("Sem_wind", 5),
                   integer("Sem_points"),
                   single("Sem_agegrade"),
                   single("Sem_percent"),
                   integer("Qtr_heat"),
                   integer("Qtr_lane"),
                   integer("unQtr_heat"),
                   integer("unQtr_lane"),
                   boolean("Qtr_hand"),
                   text("Qtr_stat", 1),
                   single("Qtr_Time"),
                   text("Qtr_course", 1),
                   integer("Qtr_heatplace"),
                   integer("Qtr_jdheatplace"),
                   integer("Qtr_place"),
                   integer("Qtr_jdplace"),
                   text("Qtr_exh", 1),
                   text("Qtr_wind", 5),
                   integer("Qtr_points"),
                   single("Qtr_agegrade"),
                   single("Qtr_percent"),
                   text("entry_note", 60),
                   text("Team_ltr", 1),
                   text("Pre_note", 20),
                   text("Qtr_note", 20),
                   text("Sem_note", 20),
                   text("Fin_note", 20),
               },
               {
                   plain("entevtptr", {"event_ptr"}),
                   plain("entathno", {"ath_no"}),
                   plain("entathnoevtptr", {"ath_no", "event_ptr"}),
                   plain("entevtptrseed", {"event_ptr", "ConvSeed_time"}),
               }),
         nullptr},
        {table("Entrymulti",
               {
                   longInt("Event_ptr"),
                   longInt("Mult_ptr"),
                   longInt("Ath_no"),
                   text("ActSeed_course", 1),
                   single("ActualSeed_time"),
                   text("ConvSeed_course", 1),
                   single("ConvSeed_time"),
                   boolean("Hand_time"),
                   longInt("Seed_place"),
                   text("dq_type", 1),
                   integer("Fin_heat"),
                   integer("Fin_lane"),
                   integer("unFin_heat"),
                   integer("unFin_lane"),
                   boolean("Fin_hand"),
                   integer("Fin_group"),
                   text("Fin_stat", 1),
                   single("Fin_time"),
                   text("Fin_course", 1),
                   integer("Fin_heatplace"),
                   integer("Fin_jdheatplace"),
                   integer("Fin_place"),
                   integer("Fin_jdplace"),
                   integer("Fin_ptsplace"),
                   integer("Fin_award"),
                   text("Fin_exh", 1),
                   text("Fin_wind", 5),
                   integer("Fin_points"),
                   single("Fin_agegrade"),
                   single("Fin_percent"),
                   text("Fin_note", 20),
               },
               {
                   plain("entmultimultptr", {"mult_ptr"}),
                   plain("entmultiathno", {"ath_no"}),
                   plain("entmultiathnomultptr", {"ath_no", "mult_ptr"}),
               }),
         nullptr},
        {table("Event",
               {
                   integer("Event_no"),
                   text("Event_ltr", 1),
                   counter("Event_ptr"),
                   text("Ind_rel", 1),
                   text("Event_sex", 1),
                   text("Event_gender", 1),
                   single("Event_dist"),
                   text("Event_stroke", 1),
                   integer("Low_age"),
                   integer("High_Age"),
                   boolean("Multi_age"),
                   text("Event_stat", 1),
                   text("Unseeded_stat", 1),
                   text("Adv_How", 1),
                   text("Serp_Type", 1),
                   text("Trk_Field", 1),
                   text("Seed_Meas", 1),
                   text("Res_Meas", 1),
                   integer("Event_rounds"),
                   integer("Num_prelanes"),
                   integer("Num_finlanes"),
                   text("Finals_setup", 1),
                   integer("Heats_infinal"),
                   integer("Heats_insemi"),
                   integer("Heats_inqtr"),
                   text("Std_lanes", 1),
                   boolean("Auto_seed"),
                   boolean("Twoperlane_req"),
                   text("Preheat_order", 1),
                   text("Finheat_order", 1),
                   boolean("Score_event"),
                   integer("Div_no"),
                   integer("Relay_size"),
                   text("Comm_1", 63),
                   text("Comm_2", 63),
                   text("Comm_3", 63),
                   text("Comm_4", 63),
                   currency("Entry_fee"),
                   boolean("Is_locked"),
                   text("Locked_by", 20),
                   text("Event_Type", 1),
                   text("Locked_list", 12),
                   integer("Rnd1_alleys"),
                   integer("Rnd2_alleys"),
                   integer("Rnd3_alleys"),
                   integer("Rnd4_alleys"),
                   text("Pre_time", 8),
                   text("Qtr_time", 8),
                   text("Sem_time", 8),
                   text("Fin_time", 8),
                   text("event_note", 12),
                   integer("Top_no1"),
                   integer("Next_Best1"),
                   integer("Heatsin_Rnd1"),
                   integer("Top_no2"),
                   integer("Next_Best2"),
                   integer("Heatsin_Rnd2"),
                   integer("Top_no3"),
                   integer("Next_Best3"),
                   integer("Heatsin_Rnd3"),
                   boolean("add_sponsor"),
               },
               {
                   primary("eventptr", {"event_ptr"}),
               }),
         nullptr},
        {table("Eventmulti",
               {
                   integer("MultiEvent_no"),
                   longInt("Event_ptr"),
                   counter("Mult_ptr"),
                   text("Multi_table", 1),
                   single("Event_dist"),
                   text("Event_stroke", 1),
                   text("Event_stat", 1),
                   text("Serp_Type", 1),
                   text("Trk_Field", 1),
                   text("Res_Meas", 1),
                   integer("Num_finlanes"),
                   text("Std_lanes", 1),
                   text("Finheat_order", 1),
                   text("Comm_1", 63),
                   text("Comm_2", 63),
                   boolean("Is_locked"),
                   text("Locked_by", 20),
                   text("Locked_list", 12),
                   text("event_note", 12),
                   boolean("Auto_seed"),
                   boolean("add_sponsor"),
               },
               {
                   primary("multiptr", {"mult_ptr"}),
                   plain("multptrevtptr", {"event_ptr", "mult_ptr"}),
               }),
         nullptr},
        {table("TimeStd",
               {
                   longInt("tag_ptr"),
                   text("tag_gender", 1),
                   longInt("event_ptr"),
                   integer("low_age"),
                   integer("high_Age"),
                   text("Div_abbr", 3),
                   single("tag_time"),
                   text("tag_course", 1),
               },
               {
                   plain("timestdtag", {"tag_ptr"}),
               }),
         nullptr},
        {table("Meet",
               {
                   boolean("zorv"),
                   text("Meet_name1", 45),
                   text("Meet_name2", 45),
                   text("Meet_location", 45),
                   date("Meet_start"),
                   date("Meet_end"),
                   integer("Meet_kind"),
                   integer("Meet_class"),
                   integer("Meet_meettype"),
                   integer("meet_meetstyle"),
                   boolean("usedivision_birthdateranges"),
                   boolean("fieldevent_relays"),
                   boolean("runningevent_relays"),
                   boolean("random_select"),
                   boolean("Enter_ages"),
                   boolean("Enter_birthdate"),
                   date("Calc_date"),
                   boolean("Enter_schoolyr"),
                   boolean("enter_middleinitial"),
                   boolean("show_initial"),
                   boolean("enter_athstat"),
                   boolean("showathlete_status"),
                   boolean("enter_regno"),
                   boolean("enter_citizenof"),
                   boolean("Use_hometown"),
                   boolean("Show_countrycode"),
                   boolean("Lastname_first"),
                   boolean("firstname_asinitial"),
                   boolean("showbirthyear_insteadofage"),
                   boolean("Punct_names"),
                   boolean("Punct_teams"),
                   boolean("ucase_names"),
                   boolean("ucase_teams"),
                   text("open_senior_none", 1),
                   boolean("Punct_recholders"),
                   boolean("ucase_recholders"),
                   text("language_choice", 20),
                   boolean("military_time"),
                   boolean("enterkey_astab"),
                   boolean("A_Relaysonly"),
                   boolean("allowsameevent_duprelaynames"),
                   boolean("anyone_onrelay"),
                   boolean("suppress_Arelay"),
                   boolean("score_Arelayonly"),
                   boolean("foreign_infinal"),
                   boolean("foreign_getteampoints"),
                   boolean("exh_infinal"),
                   boolean("seed_exhlast"),
                   boolean("exhibition_getfinalsrank"),
                   boolean("foreign_treatasexhibition"),
                   boolean("dual_evenodd"),
                   boolean("strict_evenodd"),
                   longInt("team_evenlanes"),
                   longInt("team_oddlanes"),
                   boolean("Scores_afterevt"),
                   boolean("useeventsex_teamscore"),
                   boolean("thrucurrentevt_teamscore"),
                   boolean("diffpts_malefemale"),
                   boolean("diffpts_eachdivision"),
                   boolean("scoreonly_ifexceedqualtime"),
                   boolean("score_fastestheatonly"),
                   boolean("addqtrrelaypts_toindscore"),
                   integer("compno_uniqueness"),
                   boolean("use_compnumbers"),
                   boolean("autoinc_compno"),
                   boolean("entryqual_faster"),
                   currency("indentryfee_surcharge"),
                   currency("swimmer_surcharge"),
                   integer("indmaxscorers_perteam"),
                   integer("relmaxscorers_perteam"),
                   integer("indtopmany_awards"),
                   integer("reltopmany_awards"),
                   integer("entrymax_total"),
                   integer("trkmax_perath"),
                   integer("fldmax_perath"),
                   boolean("entrylimits_warn"),
                   boolean("check_times"),
                   boolean("report_excludemeetname"),
                   boolean("report_excludemeetname2"),
                   boolean("report_excludelocation"),
                   boolean("under120_asseconds"),
                   boolean("showAlternate_EventNumbers"),
                   boolean("under_eventname"),
                   boolean("suppress_smallx"),
                   boolean("showFieldEvent_Conversions"),
                   boolean("record_windreadings"),
                   boolean("converthand_toFAT"),
                   boolean("use_declarationmethod"),
                   boolean("noteswith_eachentry"),
                   boolean("showfinishplace_withentry"),
                   boolean("roundresults_uptotenths"),
                   boolean("rounddown_toevencentimeter"),
                   boolean("rank_agegraded"),
                   boolean("stdevt_oneyragegrade"),
                   boolean("multievt_fiveyragegrade"),
                   boolean("show_AgeGrade"),
                   boolean("ccnonteam_displace"),
                   boolean("ccdynamic_scoring"),
                   integer("xccminimum_onteam"),
                   integer("xccmaxscorers_perteam"),
                   integer("xccnumberdisplacers_perteam"),
                   integer("xccpenalty_points"),
                   integer("xrrnumber_teamscorers"),
                   integer("fldrelnumber_teamscorers"),
                   integer("runrelnumber_teamscorers"),
                   integer("Meet_idformat"),
                   integer("Meet_course"),
                   integer("meet_numlanes"),
                   integer("prelimheats_circle"),
                   boolean("timedfinal_circleseed"),
                   text("timedfinal_randrule", 1),
                   text("round1_randrule", 1),
                   text("round234_randrule", 1),
                   boolean("round1_closegaps"),
                   boolean("ncaa_rule105a"),
                   text("apnews_team", 1),
                   boolean("suppress_age"),
                   boolean("suppress_jd"),
                   boolean("linkteams_todivisions"),
                   currency("team_surcharge"),
                   text("meet_arena", 1),
                   boolean("show_hometownandteam"),
                   integer("incl_meetdate"),
                   boolean("Use_AltTeamAbbr"),
                   boolean("FieldRelayUnderSize_CanScore"),
                   boolean("suppress_UNATeamName"),
                   longInt("DA_meethandle"),
                   longInt("DA_unpubmeethandle"),
                   text("DA_meetsport", 10),
               }),
         defaultMeet},
        {table("Multiage",
               {
                   longInt("event_ptr"),
                   integer("low_age"),
                   integer("high_age"),
                   text("Heats_infinal", 1),
               }),
         nullptr},
        {table("RecordsbyEvent",
               {
                   longInt("tag_ptr"),
                   longInt("event_ptr"),
                   integer("low_age"),
                   integer("high_Age"),
                   text("Div_abbr", 3),
                   integer("Record_month"),
                   integer("Record_day"),
                   integer("Record_year"),
                   text("Record_Holder", 39),
                   text("Record_Holderteam", 24),
                   text("Relay_Names", 50),
                   single("Record_Time"),
                   text("Record_course", 1),
                   boolean("Record_handtime"),
                   text("tag_gender", 1),
                   boolean("hide_me"),
               },
               {
                   plain("recordevt", {"event_ptr"}),
                   plain("divbyevt", {"tag_ptr", "tag_gender", "event_ptr", "low_age", "high_age", "div_abbr"}),
                   plain("notdivbyevt", {"tag_ptr", "tag_gender", "event_ptr", "low_age", "high_age"}),
                   plain("divbyevtusingbirth", {"tag_ptr", "tag_gender", "event_ptr", "div_abbr"}),
               }),
         nullptr},
        {table("RecordTags",
               {
                   counter("tag_ptr"),
                   integer("tag_order"),
                   text("tag_name", 12),
                   text("tag_flag", 1),
               }),
         nullptr},
        {table("Regions",
               {
                   longInt("Reg_no"),
                   text("Reg_abbr", 2),
                   text("Reg_name", 20),
                   integer("fem_size"),
                   integer("male_size"),
                   integer("combined_size"),
               }),
         defaultRegions},
        {table("Relay",
               {
                   longInt("Event_ptr"),
                   longInt("Team_no"),
                   text("Team_ltr", 1),
                   counter("Relay_no"),
                   integer("Rel_age"),
                   text("Rel_sex", 1),
                   text("ActSeed_course", 1),
                   single("ActualSeed_time"),
                   text("ConvSeed_course", 1),
                   single("ConvSeed_time"),
                   boolean("Hand_time"),
                   text("Conv_ltr", 1),
                   longInt("Seed_place"),
                   boolean("Scr_stat"),
                   text("Spec_stat", 1),
                   text("Dec_stat", 1),
                   boolean("Alt_stat"),
                   boolean("Bonus_event"),
                   longInt("Div_no"),
                   single("Ev_score"),
                   single("JDEv_score"),
                   text("dq_type", 1),
                   text("entry_note", 60),
                   integer("Pre_heat"),
                   integer("Pre_lane"),
                   integer("unPre_heat"),
                   integer("unPre_lane"),
                   boolean("Pre_hand"),
                   text("Pre_stat", 1),
                   single("Pre_Time"),
                   text("Pre_course", 1),
                   integer("Pre_heatplace"),
                   integer("Pre_jdheatplace"),
                   integer("Pre_place"),
                   integer("Pre_jdplace"),
                   text("Pre_exh", 1),
                   text("Pre_wind", 5),
                   integer("Pre_points"),
                   integer("Fin_heat"),
                   integer("Fin_lane"),
                   integer("unFin_heat"),
                   integer("unFin_lane"),
                   boolean("Fin_hand"),
                   integer("Fin_group"),
                   text("Fin_stat", 1),
                   single("Fin_Time"),
                   text("Fin_course", 1),
                   integer("Fin_heatplace"),
                   integer("Fin_jdheatplace"),
                   integer("Fin_place"),
                   integer("Fin_jdplace"),
                   integer("Fin_ptsplace"),
                   integer("Fin_award"),
                   text("Fin_exh", 1),
                   text("Fin_wind", 5),
                   integer("Fin_points"),
                   integer("Sem_heat"),
                   integer("Sem_lane"),
                   integer("unSem_heat"),
                   integer("unSem_lane"),
                   boolean("Sem_hand"),
                   text("Sem_stat", 1),
                   single("Sem_Time"),
                   text("Sem_course", 1),
                   integer("Sem_heatplace"),
                   integer("Sem_jdheatplace"),
                   integer("Sem_place"),
                   integer("Sem_jdplace"),
                   text("Sem_exh", 1),
                   text("Sem_wind", 5),
                   integer("Sem_points"),
                   integer("Qtr_heat"),
                   integer("Qtr_lane"),
                   integer("unQtr_heat"),
                   integer("unQtr_lane"),
                   boolean("Qtr_hand"),
                   text("Qtr_stat", 1),
                   single("Qtr_Time"),
                   text("Qtr_course", 1),
                   integer("Qtr_heatplace"),
                   integer("Qtr_jdheatplace"),
                   integer("Qtr_place"),
                   integer("Qtr_jdplace"),
                   text("Qtr_exh", 1),
                   text("Qtr_wind", 5),
                   integer("Qtr_points"),
                   longInt("Relay_Compno"),
                   text("Pre_note", 20),
                   text("Qtr_note", 20),
                   text("Sem_note", 20),
                   text("Fin_note", 20),
               },
               {
                   plain("relevtptr", {"event_ptr"}),
                   plain("relteamno", {"team_no"}),
                   plain("relteamltr", {"team_ltr"}),
                   plain("relrelayno", {"relay_no"}),
                   plain("relevtptrseed", {"event_ptr", "ConvSeed_time"}),
               }),
         nullptr},
        {table("RelayNames",
               {
                   longInt("Event_ptr"),
                   longInt("Team_no"),
                   text("Team_ltr"),
                   longInt("Ath_no"),
                   integer("Pos_no"),
                   text("Event_round", 1),
                   longInt("Relay_no"),
               },
               {
                   plain("relnamevtptr", {"event_ptr"}),
                   plain("relnameteamno", {"team_no"}),
                   plain("relnameteamltr", {"team_ltr"}),
                   plain("relathno", {"ath_no"}),
                   plain("relnamerelayno", {"relay_no"}),
               }),
         nullptr},
        {table("Scoring",
               {
                   integer("score_divno"),
                   text("score_sex", 1),
                   integer("score_place"),
                   single("ind_score"),
                   single("rel_score"),
               },
               {
                   plain("scordiv", {"score_divno", "score_sex", "score_place"}),
               }),
         defaultScoring},
        {table("SeriesHoriz",
               {
                   longInt("Event_ptr"),
                   longInt("Mult_ptr"),
                   longInt("Ath_no"),
                   text("Rnd_ltr", 1),
                   single("Res_dist"),
                   text("Res_stat", 1),
                   text("Res_wind", 5),
                   integer("Attempt_no"),
               },
               {
                   plain("horizevtptr", {"event_ptr"}),
                   plain("horizathno", {"ath_no", "event_ptr", "mult_ptr", "rnd_ltr", "attempt_no"}),
               }),
         nullptr},
        {table("SeriesVertical",
               {
                   longInt("Event_ptr"),
                   longInt("Mult_ptr"),
                   longInt("Ath_no"),
                   text("Rnd_ltr", 1),
                   integer("Res_dist"),
                   text("Res_xx", 3),
                   integer("Res_col"),
               },
               {
                   plain("vertevtptr", {"event_ptr"}),
                   plain("vertathno", {"ath_no", "event_ptr", "mult_ptr", "rnd_ltr", "res_dist"}),
                   plain("vertathnocol", {"ath_no", "event_ptr", "mult_ptr", "rnd_ltr", "res_col"}),
               }),
         nullptr},
        {table("SeriesVertColumns",
               {
                   longInt("Event_ptr"),
                   longInt("Mult_ptr"),
                   integer("flight_no"),
                   text("Rnd_ltr", 1),
                   integer("h1_dist"),
                   integer("h2_dist"),
                   integer("h3_dist"),
                   integer("h4_dist"),
                   integer("h5_dist"),
                   integer("h6_dist"),
                   integer("h7_dist"),
                   integer("h8_dist"),
                   integer("h9_dist"),
                   integer("h10_dist"),
                   integer("h11_dist"),
                   integer("h12_dist"),
                   integer("h13_dist"),
                   integer("h14_dist"),
                   integer("h15_dist"),
                   integer("h16_dist"),
                   integer("h17_dist"),
                   integer("h18_dist"),
                   integer("h19_dist"),
               },
               {
                   plain("vertcolevtptr", {"event_ptr", "mult_ptr", "rnd_ltr", "flight_no"}),
               }),
         nullptr},
        {table("Session",
               {
                   integer("Sess_no"),
                   text("Sess_ltr", 1),
                   counter("Sess_ptr"),
                   integer("Sess_day"),
                   longInt("Sess_starttime"),
                   integer("Sess_entrymax"),
                   text("Sess_name", 60),
                   integer("Sess_interval"),
                   text("Sess_course", 1),
               },
               {
                   primary("sessptr", {"sess_ptr"}),
               }),
         nullptr},
        {table("Sessitem",
               {
                   longInt("Sess_order"),
                   longInt("Sess_ptr"),
                   longInt("Event_ptr"),
                   longInt("Multi_ptr"),
                   text("Sess_rnd", 1),
                   text("Rept_type", 1),
                   text("Start_time", 5),
                   text("am_pm", 2),
                   integer("Timed_finalheats"),
                   longInt("Delay_seconds"),
                   boolean("Alt_With"),
                   integer("AltEvent_no"),
                   text("AltEvent_ltr", 1),
               },
               {
                   plain("sessptr", {"sess_ptr"}),
                   plain("sessevtptr", {"event_ptr"}),
               }),
         nullptr},
        {table("StdAlleys",
               {
                   integer("tot_lanes"),
                   integer("order_01"),
                   integer("order_02"),
                   integer("order_03"),
                   integer("order_04"),
                   integer("order_05"),
                   integer("order_06"),
                   integer("order_07"),
                   integer("order_08"),
                   integer("order_09"),
                   integer("order_10"),
               },
               {
                   primary("stdalleyord", {"tot_lanes"}),
               }),
         defaultLaneOrders},
        {table("StdLanes",
               {
                   integer("tot_lanes"),
                   integer("order_01"),
                   integer("order_02"),
                   integer("order_03"),
                   integer("order_04"),
                   integer("order_05"),
                   integer("order_06"),
                   integer("order_07"),
                   integer("order_08"),
                   integer("order_09"),
                   integer("order_10"),
               },
               {
                   primary("stdlaneord", {"tot_lanes"}),
               }),
         defaultLaneOrders},
        {table("TagNames",
               {
                   counter("tag_ptr"),
                   text("tag_name", 4),
                   boolean("for_scoring"),
                   boolean("for_entryqual"),
                   boolean("for_timestd"),
               }),
         nullptr},
        {table("Team",
               {
                   counter("Team_no"),
                   text("Team_name", 30),
                   text("Team_short", 16),
                   text("Team_abbr", 5),
                   text("Team_stat", 1),
                   text("Team_lsc", 2),
                   integer("Team_div"),
                   integer("Team_region"),
                   text("Team_head", 30),
                   text("Team_asst", 30),
                   text("Team_addr1", 30),
                   text("Team_addr2", 30),
                   text("Team_city", 30),
                   text("Team_prov", 30),
                   text("Team_state", 3),
                   text("Team_zip", 10),
                   text("Team_cntry", 3),
                   text("Team_daytele", 20),
                   text("Team_evetele", 20),
                   text("Team_faxtele", 20),
                   text("Team_email", 50),
                   text("Team_c3", 30),
                   text("Team_c4", 30),
                   text("Team_c5", 30),
                   text("Team_c6", 30),
                   text("Team_c7", 30),
                   text("Team_c8", 30),
                   text("Team_c9", 30),
                   text("Team_c10", 30),
                   text("Team_altabbr", 6),
               },
               {
                   primary("tmteamno", {"team_no"}),
                   plain("teamabbr", {"team_abbr"}),
               }),
         defaultTeam},
        {table("Waterfall",
               {
                   longInt("Pos_no"),
                   longInt("Rank_no"),
               },
               {
                   plain("waterrank", {"pos_no"}),
               }),
         defaultWaterfall},
        {table("Windreading",
               {
                   longInt("event_ptr"),
                   longInt("Mult_ptr"),
                   integer("Heat_no"),
                   text("Rnd_ltr", 1),
                   text("wind_reading", 4),
               },
               {
                   plain("wind", {"event_ptr"}),
               }),
         nullptr},
    };
}

// A field as the upgrade adds it: the type of creation under the upgrade's spelling.
FieldDef createdField(const QString& table, const char* name)
{
    const FieldDef* created = FindMeetTable(table)->def.field(QString::fromLatin1(name));
    Q_ASSERT(created);
    FieldDef def = *created;
    def.name = QString::fromLatin1(name);
    def.autoIncrement = false;
    return def;
}

QList<FieldDef> createdFields(const QString& table, std::initializer_list<const char*> names)
{
    QList<FieldDef> defs;
    for (const char* name : names)
        defs << createdField(table, name);
    return defs;
}

QList<IndexDef> createdIndexes(const QString& table, std::initializer_list<const char*> names)
{
    QList<IndexDef> defs;
    for (const char* name : names) {
        const IndexDef* created = FindMeetTable(table)->def.index(QString::fromLatin1(name));
        Q_ASSERT(created);
        defs << *created;
    }
    return defs;
}

TableUpgrade upgrade(const char* table, std::initializer_list<const char*> fields,
                     std::initializer_list<const char*> indexes = {})
{
    const QString name = QString::fromLatin1(table);
    return TableUpgrade{name, createdFields(name, fields), createdIndexes(name, indexes)};
}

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

const QList<MeetTable>& MeetTables()
{
    static const QList<MeetTable> tables = buildMeetTables();
    return tables;
}

const MeetTable* FindMeetTable(const QString& name)
{
    for (const MeetTable& t : MeetTables())
        if (t.def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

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

const QList<TableUpgrade>& MeetTableUpgrades()
{
    static const QList<TableUpgrade> upgrades = buildUpgrades();
    return upgrades;
}

const TableUpgrade* FindTableUpgrade(const QString& table)
{
    for (const TableUpgrade& u : MeetTableUpgrades())
        if (u.table.compare(table, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

const QList<TextFieldResize>& MeetTextFieldResizes()
{
    static const QList<TextFieldResize> resizes = [] {
        struct Row {
            const char* table;
            const char* field;
            ResizeWhen when;
            const char* message;
        };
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
            Q_ASSERT(created && created->type == FieldType::Text);
            list << TextFieldResize{table, field, created->size, row.when, QString::fromLatin1(row.message)};
        }
        return list;
    }();
    return resizes;
}

TableDef WebPagesTable()
{
    TableDef def = table("tblWebPages", {text("URL", 120), text("Comment", 50)}, {primary("PrimaryKey", {"URL"})});
    def.fields[1].allowZeroLength = true;
    return def;
}

} // namespace velmora::database
