/*
 * Turns the open meet's single settings row into the in-memory record that the rest of the program
 * reads, and derives the texts built from it, such as the title, the team word and the course
 * letter. LoadMeetSettings fetches the row once and hands it to a MeetRowReader, which answers
 * typed reads and queues defaults for empty fields. The queue is written in one go after the last
 * field, before the caches, lists, event names and settings-loaded hooks run on the finished
 * record. The order of reads matters where one setting feeds another: the start date feeds the age
 * date, and the wind flag feeds the arena. SetEntryQualFaster changes one setting outside a load,
 * in the file and in memory alike.
 */
#include "database/session/MeetSettings.h"

#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "database/session/EventNames.h"

#include <QLocale>

#include <cmath>

namespace velmora::database {

namespace {

// Reads the Meet row field by field, putting a field's default into the row just before it is
// read; the defaults are written back together at the end, in one transaction, so a failure
// leaves the row as it was. Each repair is its own conditional update, so it touches only a row
// that still needs it, also when another computer repaired the row meanwhile.
class MeetRowReader {
public:
    // Takes the row over but only refers to the database, so the database must outlive the reader.
    // Nothing is written back on destruction: repairs still queued then are lost, so the caller
    // has to reach writeRepairs().
    MeetRowReader(db::Database& database, db::Row row) : m_database(database), m_row(std::move(row)) {}

    QVariant value(const char* field) const { return m_row.value(QString::fromLatin1(field)); }
    bool isNull(const char* field) const { return isNullValue(value(field)); }

    // A Null converts to false, which is why the yes/no fields need no repair before they are
    // read.
    bool boolean(const char* field) const { return value(field).toBool(); }
    // The number rule: the stored number rounded to a whole one; Null gives 0.
    qint64 number(const char* field) const
    {
        const QVariant v = value(field);
        if (isNullValue(v))
            return 0;
        // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Text that is no number
        // converts to 0, the same answer as Null.
        return qint64(std::llround(v.toDouble()));
    }
    QString text(const char* field) const
    {
        const QVariant v = value(field);
        return isNullValue(v) ? QString() : v.toString();
    }
    QDate date(const char* field) const
    {
        const QVariant v = value(field);
        if (isNullValue(v))
            return QDate();
        // A column may deliver a date with a time of day; only the day is kept, so that comparing
        // two dates, as the meet's start and end are, does not depend on the hour.
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    }

    // Reads the value from here on, and writes it with writeRepairs() where the condition (SQL
    // on the field) holds.
    void repair(const char* field, const QVariant& newValue, const QString& condition)
    {
        // The field name goes in twice, as the column to set and into each %1 of the condition.
        // For xccminimum_onteam with the Null-or-zero condition this gives "UPDATE Meet SET
        // xccminimum_onteam = ? WHERE (xccminimum_onteam IS NULL OR xccminimum_onteam = 0)". Only
        // the new value is bound as a parameter, so field and condition must be fixed texts from
        // the code.
        const QString name = QString::fromLatin1(field);
        m_repairs.append({QStringLiteral("UPDATE Meet SET %1 = ? WHERE %2").arg(name, condition.arg(name)), newValue});
        // The copy in memory changes at once while the file waits for writeRepairs(), so the read
        // that follows a repair already gets the default: a Null meet_numlanes reads as 8.
        m_row.set(name, newValue);
    }
    void writeRepairs()
    {
        // A row with nothing to repair starts no transaction, so loading a complete meet writes
        // nothing here.
        if (m_repairs.isEmpty())
            return;
        db::Transaction transaction(m_database);
        for (const auto& [sql, value] : std::as_const(m_repairs))
            m_database.execute(sql, {value});
        transaction.commit();
        // Reached only after the commit: a statement that throws leaves the queue as it was, and a
        // second call after a success has nothing to write twice.
        m_repairs.clear();
    }
    void repairNull(const char* field, const QVariant& newValue)
    {
        value(field); // a missing field fails here, before anything is written
        if (isNull(field))
            repair(field, newValue, QStringLiteral("%1 IS NULL"));
    }
    // For settings where 0 cannot be a real choice. number() already turns Null into 0, so one
    // test covers both cases; repairNull() is the one to use where a stored 0 must survive.
    void repairNullOrZero(const char* field, int newValue)
    {
        if (number(field) == 0)
            repair(field, newValue, QStringLiteral("(%1 IS NULL OR %1 = 0)"));
    }

private:
    static bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

    db::Database& m_database;
    db::Row m_row;
    // Pairs of an UPDATE statement and its one bound value, run in the order in which they were
    // queued.
    QList<std::pair<QString, QVariant>> m_repairs;
};

// A name line as held: the stored text and one blank.
QString heldName(const QString& stored)
{
    // An empty name is therefore held as a single blank, not as an empty text; code that joins or
    // tests these lines has to trim them first, as the meet title does.
    return stored + QLatin1Char(' ');
}

// The first character, or the fallback when the text is empty.
QString firstLetter(const QString& text, const QString& fallback)
{
    // The text is not trimmed, so a stored leading blank counts as the first character and the
    // fallback is not used.
    return text.isEmpty() ? fallback : text.left(1);
}

// Fills column 0 with a two-character code and column 1 with the name. It reads the meet type and
// the division flag from the settings, so it must run after both have been loaded.
void buildAssociationList(MeetSession& session)
{
    // The position in this table decides the code, so a name inserted or moved changes the code of
    // those after it. The 59 names fill rows 2 to 60; a change in their number needs the same
    // change in the redim and in the loop's limit, or the loop would read past the table.
    static const char* const names[] = {
        "Maine", "New England", "Adirondack", "Niagra", "Connecticut", "Metropolitan", "New Jersey",
        "Mid-Atlantic", "Alabama", "Potomac Valley", "Three Rivers", "Virginia", "North Carolina", "Florida",
        "Tennessee", "Indiana", "Ohio", "Lake Erie", "Michigan", "Wisconsin", "Illinois", "Ozark", "Arkansas",
        "Southern", "Gulf", "Southwestern", "Oklahoma", "Missouri Valley", "Nebraska", "Minnesota", "Montana",
        "Colorado", "Southern California", "Utah", "Inland Northwest", "Pacific Northwest", "Oregon", "Pacific",
        "Hawaii", "Iowa", "Kentucky", "New Mexico", "South Texas", "San Diego", "Georgia", "Central California",
        "West Texas", "Arizona", "Nevada", "Wyoming", "West Virgina", "Dakotas", "Border", "Snake River",
        "South Carolina", "Alaska", "Nat'l Membership Center", "National Clubs", "Long Island",
    };
    const common::MeetSettingsRecord& s = session.MeetSettings();
    common::GridArray& list = session.AssociationList();
    // The full list needs both settings; with either one missing, the list holds just the "No
    // Assoc" row.
    if (s.Meet_meettype == 2 && s.usedivision_birthdateranges) {
        list.redim(1, 60, 0, 1);
        list.set(1, 0, QStringLiteral("00"));
        list.set(1, 1, QStringLiteral("No Assoc"));
        for (int row = 2; row <= 60; ++row) {
            // The code is the row number less one, padded to two digits: row 2 gets "01" with
            // names[0], Maine, and row 60 gets "59" with names[58], Long Island. Row 1 keeps "00"
            // for no association.
            list.set(row, 0, QStringLiteral("%1").arg(row - 1, 2, 10, QLatin1Char('0')));
            list.set(row, 1, QString::fromLatin1(names[row - 2]));
        }
    } else {
        list.redim(1, 1, 0, 1);
        // The code here is two blanks rather than "00", so code that looks for "no association" by
        // its code meets a different value in each kind of list.
        list.set(1, 0, QStringLiteral("  "));
        list.set(1, 1, QStringLiteral("No Assoc"));
    }
}

} // namespace

QString shortDateText(const QDate& date)
{
    // The format comes from the computer's regional settings, so two computers with the same meet
    // open can show its dates differently. The text is for display, not for storing or comparing.
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

void SetEntryQualFaster(bool faster, MeetSession& session)
{
    // There is no WHERE clause, as the table is used as a single row. The file is written first:
    // if the statement throws, the assignment below is skipped and memory still agrees with the
    // file.
    session.MeetDatabase().execute(QStringLiteral("UPDATE Meet SET entryqual_faster = ?"), {faster});
    session.MeetSettings().entryqual_faster = faster;
}

void LoadMeetSettings(bool opening, MeetSession& session)
{
    session.showProgress(ProgressPanel{opening ? QStringLiteral("Opening Database...") : QStringLiteral("One Moment..."),
                                       3400, 630});
    // Lets the panel just set appear before the long run of reads holds up the window.
    session.processEvents();

    db::Database& database = session.MeetDatabase();
    std::optional<db::Row> first = database.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    // An empty Meet table stops the load here, before any setting in memory has been touched.
    if (!first)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
    // The row is moved into the reader, so from here on it is read through r and no longer through
    // first.
    MeetRowReader r(database, std::move(*first));
    // This is the session's live record, not a copy: each field takes effect as it is assigned,
    // and a throw further down leaves the earlier ones already replaced.
    common::MeetSettingsRecord& s = session.MeetSettings();
    const QDate today = QDate::currentDate();

    s.Meet_name1 = heldName(r.text("Meet_name1"));
    s.Meet_name2 = heldName(r.text("Meet_name2"));
    s.Meet_location = heldName(r.text("Meet_location"));
    s.MeetVenue = s.Meet_location;
    r.repairNull("Meet_start", today);
    s.Meet_start = r.date("Meet_start");
    r.repairNull("Meet_end", today);
    s.Meet_end = r.date("Meet_end");
    s.MeetDates = shortDateText(s.Meet_start);
    // A one-day meet shows its date once; " to " and the end date are added only when the two days
    // differ.
    if (s.Meet_end != s.Meet_start)
        s.MeetDates += QStringLiteral(" to ") + shortDateText(s.Meet_end);
    s.MeetTitle = s.Meet_name1.trimmed() + QStringLiteral(" - ") + s.MeetDates;

    r.repairNull("Meet_class", 1);
    s.Meet_class = int(r.number("Meet_class"));
    // Classes 1 and 2 speak of schools, other classes of teams. Null has just become 1, so a meet
    // with no class chosen gets the school wording.
    const bool schools = s.Meet_class == 1 || s.Meet_class == 2;
    s.TeamWord = schools ? QStringLiteral("School") : QStringLiteral("Team");
    session.setTeamMenuCaption(schools ? QStringLiteral("S&chools") : QStringLiteral("&Teams"));

    r.repairNull("Meet_course", 1);
    switch (r.number("Meet_course")) {
    case 1: s.MeetCourseLetter = QStringLiteral("L"); break;
    case 2: s.MeetCourseLetter = QStringLiteral("S"); break;
    // Reached for any number other than 1 and 2, a stored 0 included; a Null never gets here, as
    // it was repaired to 1 and gives "L".
    default: s.MeetCourseLetter = QStringLiteral("Y"); break;
    }
    r.repairNull("Meet_idformat", 1);
    s.Meet_idformat = int(r.number("Meet_idformat"));
    r.repairNull("Meet_kind", 1);
    // Stands for kind 1 and for every number the switch does not list, whose default branch leaves
    // it alone.
    s.MeetKindLetter = QStringLiteral("T");
    switch (r.number("Meet_kind")) {
    case 2: s.MeetKindLetter = QStringLiteral("S"); break;
    case 3: s.MeetKindLetter = QStringLiteral("L"); break;
    case 4: s.MeetKindLetter = QStringLiteral("W"); break;
    default: break;
    }
    r.repairNull("Meet_meettype", 1);
    s.Meet_meettype = int(r.number("Meet_meettype"));
    r.repairNull("meet_meetstyle", 1);
    s.meet_meetstyle = int(r.number("meet_meetstyle"));
    s.usedivision_birthdateranges = r.boolean("usedivision_birthdateranges");
    s.linkteams_todivisions = r.boolean("linkteams_todivisions");
    r.repairNull("meet_numlanes", 8);
    s.meet_numlanes = int(r.number("meet_numlanes"));
    s.Enter_ages = r.boolean("Enter_ages");
    s.Enter_birthdate = r.boolean("Enter_birthdate");
    s.Enter_schoolyr = r.boolean("Enter_schoolyr");
    s.A_Relaysonly = r.boolean("A_Relaysonly");
    // An empty age date means the first day of the meet; the row keeps its Null.
    s.Calc_date = r.isNull("Calc_date") ? s.Meet_start : r.date("Calc_date");
    s.enter_regno = r.boolean("enter_regno");
    s.allowsameevent_duprelaynames = r.boolean("allowsameevent_duprelaynames");
    // Not repaired: a Null gives 0 in memory and stays Null in the row. The scorer, award and
    // entry limits further down are read the same way.
    s.compno_uniqueness = int(r.number("compno_uniqueness"));
    s.enter_middleinitial = r.boolean("enter_middleinitial");
    s.enter_athstat = r.boolean("enter_athstat");
    s.Use_hometown = r.boolean("Use_hometown");
    s.show_hometownandteam = r.boolean("show_hometownandteam");
    s.Show_countrycode = r.boolean("Show_countrycode");
    s.Scores_afterevt = r.boolean("Scores_afterevt");
    s.Lastname_first = r.boolean("Lastname_first");
    s.Punct_names = r.boolean("Punct_names");
    s.Punct_teams = r.boolean("Punct_teams");
    s.Punct_recholders = r.boolean("Punct_recholders");
    s.ucase_names = r.boolean("ucase_names");
    s.ucase_teams = r.boolean("ucase_teams");
    s.ucase_recholders = r.boolean("ucase_recholders");
    s.apnews_team = firstLetter(r.text("apnews_team"), QStringLiteral("S"));
    s.show_initial = r.boolean("show_initial");
    // Zero and negative numbers are replaced as well as Null, so a stored -2 becomes 3. The SQL
    // condition repeats this test, so the write skips a row that another computer has meanwhile
    // given a valid number.
    if (r.isNull("prelimheats_circle") || r.number("prelimheats_circle") < 1)
        r.repair("prelimheats_circle", 3, QStringLiteral("(%1 IS NULL OR %1 < 1)"));
    s.prelimheats_circle = int(r.number("prelimheats_circle"));
    s.timedfinal_circleseed = r.boolean("timedfinal_circleseed");
    s.timedfinal_randrule = firstLetter(r.text("timedfinal_randrule"), QStringLiteral("A"));
    s.round1_randrule = firstLetter(r.text("round1_randrule"), QStringLiteral("A"));
    s.round234_randrule = firstLetter(r.text("round234_randrule"), QStringLiteral("A"));
    s.round1_closegaps = r.boolean("round1_closegaps");
    s.ncaa_rule105a = r.boolean("ncaa_rule105a");
    s.foreign_infinal = r.boolean("foreign_infinal");
    s.exh_infinal = r.boolean("exh_infinal");
    s.exhibition_getfinalsrank = r.boolean("exhibition_getfinalsrank");
    s.foreign_treatasexhibition = r.boolean("foreign_treatasexhibition");
    s.use_declarationmethod = r.boolean("use_declarationmethod");
    s.noteswith_eachentry = r.boolean("noteswith_eachentry");
    s.converthand_toFAT = r.boolean("converthand_toFAT");
    s.showfinishplace_withentry = r.boolean("showfinishplace_withentry");
    s.record_windreadings = r.boolean("record_windreadings");
    // The default depends on the wind setting, which therefore has to be loaded first: "O" when
    // wind readings are recorded, "I" when they are not. A text of blanks counts as empty.
    if (r.text("meet_arena").trimmed().isEmpty())
        r.repair("meet_arena", s.record_windreadings ? QStringLiteral("O") : QStringLiteral("I"),
                 QStringLiteral("(%1 IS NULL OR trim(%1) = '')"));
    s.meet_arena = r.text("meet_arena");
    s.roundresults_uptotenths = r.boolean("roundresults_uptotenths");
    s.rank_agegraded = r.boolean("rank_agegraded");
    s.check_times = r.boolean("check_times");
    s.rounddown_toevencentimeter = r.boolean("rounddown_toevencentimeter");
    s.stdevt_oneyragegrade = r.boolean("stdevt_oneyragegrade");
    s.multievt_fiveyragegrade = r.boolean("multievt_fiveyragegrade");
    s.under120_asseconds = r.boolean("under120_asseconds");
    s.showAlternate_EventNumbers = r.boolean("showAlternate_EventNumbers");
    s.firstname_asinitial = r.boolean("firstname_asinitial");
    s.show_AgeGrade = r.boolean("show_AgeGrade");
    s.showFieldEvent_Conversions = r.boolean("showFieldEvent_Conversions");
    s.random_select = r.boolean("random_select");
    s.showbirthyear_insteadofage = r.boolean("showbirthyear_insteadofage");
    s.ccnonteam_displace = r.boolean("ccnonteam_displace");
    s.ccdynamic_scoring = r.boolean("ccdynamic_scoring");
    s.FieldRelayUnderSize_CanScore = r.boolean("FieldRelayUnderSize_CanScore");
    r.repairNullOrZero("xccminimum_onteam", 5);
    s.xccminimum_onteam = int(r.number("xccminimum_onteam"));
    r.repairNullOrZero("xccmaxscorers_perteam", 5);
    s.xccmaxscorers_perteam = int(r.number("xccmaxscorers_perteam"));
    r.repairNull("xccnumberdisplacers_perteam", 2); // a stored 0 is a choice
    s.xccnumberdisplacers_perteam = int(r.number("xccnumberdisplacers_perteam"));
    r.repairNullOrZero("xccpenalty_points", 100);
    s.xccpenalty_points = int(r.number("xccpenalty_points"));
    r.repairNullOrZero("xrrnumber_teamscorers", 3);
    s.xrrnumber_teamscorers = int(r.number("xrrnumber_teamscorers"));
    r.repairNullOrZero("fldrelnumber_teamscorers", 3);
    s.fldrelnumber_teamscorers = int(r.number("fldrelnumber_teamscorers"));
    r.repairNullOrZero("runrelnumber_teamscorers", 3);
    s.runrelnumber_teamscorers = int(r.number("runrelnumber_teamscorers"));
    s.suppress_jd = r.boolean("suppress_jd");
    s.seed_exhlast = r.boolean("seed_exhlast");
    s.dual_evenodd = r.boolean("dual_evenodd");
    s.strict_evenodd = r.boolean("strict_evenodd");
    r.repairNull("team_evenlanes", qint64(0));
    s.team_evenlanes = qint32(r.number("team_evenlanes"));
    r.repairNull("team_oddlanes", qint64(0));
    s.team_oddlanes = qint32(r.number("team_oddlanes"));
    r.repairNull("open_senior_none", QStringLiteral("N"));
    s.open_senior_none = r.text("open_senior_none");
    s.entryqual_faster = r.boolean("entryqual_faster");
    r.repairNull("indentryfee_surcharge", qint64(0));
    // Read directly as a 64-bit integer, as are the two surcharges further down, instead of
    // through number(), which would pass the amount through a floating-point value.
    s.indentryfee_surcharge = r.value("indentryfee_surcharge").toLongLong();
    s.anyone_onrelay = r.boolean("anyone_onrelay");
    r.repairNull("language_choice", QStringLiteral("ENGLISH"));
    s.language_choice = r.text("language_choice");
    s.military_time = r.boolean("military_time");
    s.use_compnumbers = r.boolean("use_compnumbers");
    s.diffpts_malefemale = r.boolean("diffpts_malefemale");
    s.diffpts_eachdivision = r.boolean("diffpts_eachdivision");
    s.scoreonly_ifexceedqualtime = r.boolean("scoreonly_ifexceedqualtime");
    s.score_fastestheatonly = r.boolean("score_fastestheatonly");
    s.entrylimits_warn = r.boolean("entrylimits_warn");
    s.addqtrrelaypts_toindscore = r.boolean("addqtrrelaypts_toindscore");
    s.indmaxscorers_perteam = int(r.number("indmaxscorers_perteam"));
    s.relmaxscorers_perteam = int(r.number("relmaxscorers_perteam"));
    s.indtopmany_awards = int(r.number("indtopmany_awards"));
    s.reltopmany_awards = int(r.number("reltopmany_awards"));
    s.entrymax_total = int(r.number("entrymax_total"));
    s.trkmax_perath = int(r.number("trkmax_perath"));
    s.fldmax_perath = int(r.number("fldmax_perath"));
    s.foreign_getteampoints = r.boolean("foreign_getteampoints");
    s.enter_citizenof = r.boolean("enter_citizenof");
    s.under_eventname = r.boolean("under_eventname");
    s.suppress_Arelay = r.boolean("suppress_Arelay");
    s.showathlete_status = r.boolean("showathlete_status");
    s.useeventsex_teamscore = r.boolean("useeventsex_teamscore");
    s.thrucurrentevt_teamscore = r.boolean("thrucurrentevt_teamscore");
    s.suppress_smallx = r.boolean("suppress_smallx");
    s.score_Arelayonly = r.boolean("score_Arelayonly");
    s.suppress_age = r.boolean("suppress_age");
    s.Use_AltTeamAbbr = r.boolean("Use_AltTeamAbbr");
    s.suppress_UNATeamName = r.boolean("suppress_UNATeamName");
    s.DA_unpubmeethandle = qint32(r.number("DA_unpubmeethandle"));
    s.DA_meethandle = qint32(r.number("DA_meethandle"));
    s.DA_meetsport = r.text("DA_meetsport");
    // Not taken from the row: every load turns it on again, whatever it was set to in the session
    // before.
    s.WebExcludeMeetName = true;
    s.report_excludemeetname = r.boolean("report_excludemeetname");
    s.report_excludemeetname2 = r.boolean("report_excludemeetname2");
    s.report_excludelocation = r.boolean("report_excludelocation");
    s.incl_meetdate = int(r.number("incl_meetdate"));
    s.autoinc_compno = r.boolean("autoinc_compno");
    r.repairNull("swimmer_surcharge", qint64(0));
    s.swimmer_surcharge = r.value("swimmer_surcharge").toLongLong();
    r.repairNull("team_surcharge", qint64(0));
    s.team_surcharge = r.value("team_surcharge").toLongLong();
    // Has to stay below the last repair, since one queued later would never reach the file. It
    // stands before the caches and hooks, so whatever reads the Meet row from there on finds the
    // defaults in place.
    r.writeRepairs();

    session.MeetSettings().AgeList = common::MeetSettingsRecord::loadedAgeList();

    LoadDivisionCache(session);
    LoadRegionCache(session);
    buildAssociationList(session);
    UpdateEventNamesFile(session.prompt());
    LoadEventNames(session);

    // The hooks come last so that they see the settings, caches, lists and event names of the new
    // meet together. One that throws ends the load, and the hooks after it do not run.
    for (const auto& hook : session.hooks().settingsLoaded)
        hook(session);

    session.showProgress(ProgressPanel{});
    session.processEvents();
}

} // namespace velmora::database
