#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace velmora::common {

// The settings of the open meet, read from the one row of its Meet table, each member named
// after its field, with the values derived from them. Before the first load every member
// holds its initial value (false, zero, empty).
struct MeetSettingsRecord {
    // Meet identity and dates (the three texts carry one trailing blank)
    QString Meet_name1;
    QString Meet_name2;
    QString Meet_location;
    QDate Meet_start;
    QDate Meet_end;
    QDate Calc_date;
    QString language_choice;

    // Meet kind and format
    int Meet_class = 0;
    int Meet_meettype = 0;
    int meet_meetstyle = 0;
    int Meet_idformat = 0;
    QString meet_arena;
    int meet_numlanes = 0;
    bool usedivision_birthdateranges = false;
    bool linkteams_todivisions = false;

    // Athlete data entry and competitor numbers
    bool Enter_ages = false;
    bool Enter_birthdate = false;
    bool Enter_schoolyr = false;
    bool enter_middleinitial = false;
    bool enter_athstat = false;
    bool enter_regno = false;
    bool enter_citizenof = false;
    bool use_compnumbers = false;
    bool autoinc_compno = false;
    int compno_uniqueness = 0;

    // Relays
    bool A_Relaysonly = false;
    bool anyone_onrelay = false;
    bool allowsameevent_duprelaynames = false;

    // Names and display
    bool Lastname_first = false;
    bool show_initial = false;
    bool firstname_asinitial = false;
    bool showathlete_status = false;
    bool Punct_names = false;
    bool ucase_names = false;
    bool Punct_teams = false;
    bool ucase_teams = false;
    bool Punct_recholders = false;
    bool ucase_recholders = false;
    bool Use_hometown = false;
    bool show_hometownandteam = false;
    bool Show_countrycode = false;
    bool Use_AltTeamAbbr = false;
    bool suppress_UNATeamName = false;
    bool suppress_Arelay = false;
    bool showbirthyear_insteadofage = false;
    bool suppress_age = false;
    bool suppress_jd = false;
    bool suppress_smallx = false;
    bool under_eventname = false;
    QString open_senior_none;
    bool showAlternate_EventNumbers = false;
    bool military_time = false;
    bool under120_asseconds = false;
    bool show_AgeGrade = false;
    bool showFieldEvent_Conversions = false;
    bool Scores_afterevt = false;

    // Reports and exports
    bool report_excludemeetname = false;
    bool report_excludemeetname2 = false;
    bool report_excludelocation = false;
    int incl_meetdate = 0;
    QString apnews_team;
    bool roundresults_uptotenths = false;

    // Seeding
    bool random_select = false;
    bool foreign_infinal = false;
    bool exh_infinal = false;
    bool seed_exhlast = false;
    bool dual_evenodd = false;
    bool strict_evenodd = false;
    qint32 team_evenlanes = 0;
    qint32 team_oddlanes = 0;
    QString timedfinal_randrule;
    QString round1_randrule;
    QString round234_randrule;
    bool round1_closegaps = false;
    bool ncaa_rule105a = false;
    int prelimheats_circle = 0;
    bool timedfinal_circleseed = false;

    // Entries and results
    int entrymax_total = 0;
    int trkmax_perath = 0;
    int fldmax_perath = 0;
    bool entrylimits_warn = false;
    bool check_times = false;
    bool use_declarationmethod = false;
    bool noteswith_eachentry = false;
    bool showfinishplace_withentry = false;
    bool converthand_toFAT = false;
    bool record_windreadings = false;
    bool rounddown_toevencentimeter = false;
    bool entryqual_faster = false;

    // Scoring
    bool diffpts_malefemale = false;
    bool diffpts_eachdivision = false;
    bool scoreonly_ifexceedqualtime = false;
    bool score_fastestheatonly = false;
    bool score_Arelayonly = false;
    bool exhibition_getfinalsrank = false;
    bool foreign_treatasexhibition = false;
    bool foreign_getteampoints = false;
    bool addqtrrelaypts_toindscore = false;
    bool useeventsex_teamscore = false;
    bool thrucurrentevt_teamscore = false;
    int indmaxscorers_perteam = 0;
    int relmaxscorers_perteam = 0;
    int indtopmany_awards = 0;
    int reltopmany_awards = 0;
    bool FieldRelayUnderSize_CanScore = false;

    // Age grading
    bool rank_agegraded = false;
    bool stdevt_oneyragegrade = false;
    bool multievt_fiveyragegrade = false;

    // Cross-country, road-race and field-relay team scoring
    bool ccnonteam_displace = false;
    bool ccdynamic_scoring = false;
    int xccminimum_onteam = 0;
    int xccmaxscorers_perteam = 0;
    int xccnumberdisplacers_perteam = 0;
    int xccpenalty_points = 0;
    int xrrnumber_teamscorers = 0;
    int fldrelnumber_teamscorers = 0;
    int runrelnumber_teamscorers = 0;

    // Fees, in ten-thousandths
    qint64 indentryfee_surcharge = 0;
    qint64 swimmer_surcharge = 0;
    qint64 team_surcharge = 0;

    // Online-entry service
    qint32 DA_meethandle = 0;
    qint32 DA_unpubmeethandle = 0;
    QString DA_meetsport;

    // Derived on every load
    QString MeetKindLetter;   // "T", "S", "L" or "W"
    QString MeetCourseLetter; // "L", "S" or "Y"
    QString TeamWord;         // "School" or "Team"
    QString MeetTitle;
    QString MeetDates;
    QString MeetVenue;
    bool WebExcludeMeetName = false;

    // Beside the settings, rebuilt on every load: position n holds the age n - 1 (0 to 109),
    // position 0 is not used. Empty before the first load.
    QList<int> AgeList;

    // The age list as every load builds it.
    static QList<int> loadedAgeList()
    {
        QList<int> ages{0};
        for (int age = 0; age <= 109; ++age)
            ages.append(age);
        return ages;
    }
};

} // namespace velmora::common
