/*
 * Runs the meet database upgrade on files that were set back to older layouts, and checks what it
 * adds, widens, keeps and removes. Most tests take the same path: create and open a meet, build an
 * older table definition, swap it in with replaceTable, call UpgradeMeetDatabase on the session
 * and read the tables again. The integrity tests add orphan rows instead of an older layout. Loops
 * over several cases close the database and remove meet.mdb at the end of a pass, so the next case
 * starts from a new meet. FieldExists and ResizeTextField are also called directly.
 */
#include "ExpectedLayout.h"
#include "MeetFixtures.h"

#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QFile>

using namespace velmora;
using namespace velmora::test;

namespace {

// Its helpers read from the open meet database on each call, so a result taken before the upgrade
// can be compared with one taken after it.
class UpgradeMeetDatabaseTest : public MeetTest {
protected:
    // The result compares as a plain string list, so the order in which the database lists its
    // tables is part of the comparison.
    QStringList layout()
    {
        QList<db::TableDef> tables;
        for (const QString& name : meetDb().tableNames())
            tables << meetDb().table(name);
        return describe(tables);
    }

    // Gives one line per table, such as "Entry=4". This catches rows added or lost while the
    // layout stays the same; it does not see a changed value inside a row.
    QStringList counts()
    {
        QStringList lines;
        for (const QString& name : meetDb().tableNames())
            lines << QStringLiteral("%1=%2").arg(name).arg(rowCount(meetDb(), name));
        return lines;
    }

    // The returned reference points into m_table, which the next call overwrites, so a caller must
    // finish with one field before asking for another. An unknown field throws, which fails the
    // test there instead of following a null pointer.
    const db::FieldDef& fieldOf(const QString& table, const QString& field)
    {
        m_table = meetDb().table(table);
        const db::FieldDef* f = m_table.field(field);
        if (!f)
            throw std::logic_error(field.toStdString());
        return *f;
    }

private:
    // Holds the definition behind the last fieldOf result; a local copy would be gone before the
    // caller could read the field.
    db::TableDef m_table;
};

// Works on its own copy of the list. It is for comparisons where the upgrade spells a name in
// another case than the current layout does, such as pre_jdheatplace for Pre_jdheatplace.
QStringList lower(QStringList names)
{
    for (QString& n : names)
        n = n.toLower();
    return names;
}

// On a current meet the upgrade has to do nothing. Layout and row counts are both captured, since
// either could change without the other.
TEST_F(UpgradeMeetDatabaseTest, AnUpToDateMeetPassesUnchanged)
{
    createAndOpenMeet();
    const QStringList before = layout();
    const QStringList rows = counts();

    // Both passes compare with the state from before the first one, so a change made by either of
    // them shows up.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(database::UpgradeMeetDatabase(session()));
        EXPECT_EQ(layout(), before);
        EXPECT_EQ(counts(), rows);
    }
    EXPECT_TRUE(prompt().shown().isEmpty());
    // Only the first three captions are compared, because the second pass appends its own. The
    // check also needs creating and opening the meet to leave no caption ahead of them.
    EXPECT_EQ(progress().mid(0, 3), (QStringList{QStringLiteral("Checking Version..."),
                                                 QStringLiteral("Checking Database Integrity..."), QString()}));
}

// An older layout of one table: what the upgrade appends to it, and which indexes it ends with.
struct OlderTableCase {
    QString table;
    QStringList without;
    // An index left out here need not come back: relnameteamltr of RelayNames, ccchuterank of
    // CCtime and recordevt of RecordsbyEvent are removed and then missing from indexesAfter as
    // well.
    QStringList withoutIndexes;
    QStringList appended;      // field names as the upgrade spells them, in order
    QStringList indexesAfter;  // in order
};

// Takes fields and indexes away from one table at a time and checks what a single upgrade
// restores. Athlete, for example, loses Club_name and three indexes: Club_name returns as the last
// field, and the rebuilt athlastname, athcompno and athsexcompno follow athno and athteam, which
// had stayed.
TEST_F(UpgradeMeetDatabaseTest, OlderTablesGainWhatTheyLack)
{
    // Where appended is filled, it names the same fields in the same order as without, sometimes
    // in another case. An empty appended beside a filled without means that the field stays
    // missing, as max_entries of Divisions does.
    const QList<OlderTableCase> cases{
        {QStringLiteral("Entry"),
         {QStringLiteral("Pre_jdheatplace"), QStringLiteral("Sem_jdheatplace"), QStringLiteral("Qtr_jdheatplace"),
          QStringLiteral("Team_ltr"), QStringLiteral("Pre_note"), QStringLiteral("Qtr_note"), QStringLiteral("Sem_note"),
          QStringLiteral("Fin_note")},
         {QStringLiteral("entathnoevtptr"), QStringLiteral("entevtptrseed")},
         {QStringLiteral("pre_jdheatplace"), QStringLiteral("sem_jdheatplace"), QStringLiteral("qtr_jdheatplace"),
          QStringLiteral("Team_ltr"), QStringLiteral("Pre_note"), QStringLiteral("Qtr_note"), QStringLiteral("Sem_note"),
          QStringLiteral("Fin_note")},
         {QStringLiteral("entevtptr"), QStringLiteral("entathno"), QStringLiteral("entathnoevtptr"),
          QStringLiteral("entevtptrseed")}},
        // The final's judges' heat place is never added.
        {QStringLiteral("Entry"), {QStringLiteral("Fin_jdheatplace")}, {}, {},
         {QStringLiteral("entevtptr"), QStringLiteral("entathno"), QStringLiteral("entathnoevtptr"),
          QStringLiteral("entevtptrseed")}},
        {QStringLiteral("Entrymulti"), {QStringLiteral("Fin_note")}, {QStringLiteral("entmultiathno")},
         {QStringLiteral("Fin_note")}, {QStringLiteral("entmultimultptr"), QStringLiteral("entmultiathnomultptr")}},
        {QStringLiteral("Relay"),
         {QStringLiteral("Pre_jdheatplace"), QStringLiteral("Sem_jdheatplace"), QStringLiteral("Qtr_jdheatplace"),
          QStringLiteral("Relay_Compno"), QStringLiteral("Pre_note"), QStringLiteral("Qtr_note"), QStringLiteral("Sem_note"),
          QStringLiteral("Fin_note")},
         {QStringLiteral("relrelayno"), QStringLiteral("relevtptrseed")},
         {QStringLiteral("pre_jdheatplace"), QStringLiteral("sem_jdheatplace"), QStringLiteral("qtr_jdheatplace"),
          QStringLiteral("Relay_Compno"), QStringLiteral("Pre_note"), QStringLiteral("Qtr_note"), QStringLiteral("Sem_note"),
          QStringLiteral("Fin_note")},
         {QStringLiteral("relevtptr"), QStringLiteral("relteamno"), QStringLiteral("relteamltr"),
          QStringLiteral("relrelayno"), QStringLiteral("relevtptrseed")}},
        {QStringLiteral("RelayNames"), {}, {QStringLiteral("relathno"), QStringLiteral("relnamerelayno"), QStringLiteral("relnameteamltr")},
         {}, {QStringLiteral("relnamevtptr"), QStringLiteral("relnameteamno"), QStringLiteral("relathno"), QStringLiteral("relnamerelayno")}},
        {QStringLiteral("Event"),
         {QStringLiteral("Top_no1"), QStringLiteral("Next_Best1"), QStringLiteral("Heatsin_Rnd1"), QStringLiteral("Top_no2"),
          QStringLiteral("Next_Best2"), QStringLiteral("Heatsin_Rnd2"), QStringLiteral("Top_no3"), QStringLiteral("Next_Best3"),
          QStringLiteral("Heatsin_Rnd3"), QStringLiteral("add_sponsor")},
         {},
         {QStringLiteral("Top_no1"), QStringLiteral("Next_Best1"), QStringLiteral("Heatsin_Rnd1"), QStringLiteral("Top_no2"),
          QStringLiteral("Next_Best2"), QStringLiteral("Heatsin_Rnd2"), QStringLiteral("Top_no3"), QStringLiteral("Next_Best3"),
          QStringLiteral("Heatsin_Rnd3"), QStringLiteral("add_sponsor")},
         {QStringLiteral("eventptr")}},
        {QStringLiteral("Eventmulti"), {QStringLiteral("Auto_seed"), QStringLiteral("add_sponsor")}, {},
         {QStringLiteral("Auto_seed"), QStringLiteral("add_sponsor")}, {QStringLiteral("multiptr"), QStringLiteral("multptrevtptr")}},
        {QStringLiteral("Sessitem"), {QStringLiteral("AltEvent_no"), QStringLiteral("AltEvent_ltr")}, {},
         {QStringLiteral("AltEvent_no"), QStringLiteral("AltEvent_ltr")}, {QStringLiteral("sessptr"), QStringLiteral("sessevtptr")}},
        {QStringLiteral("CCrank"), {QStringLiteral("Team_ltr")}, {}, {QStringLiteral("Team_ltr")},
         {QStringLiteral("ccrankevtchutenorank"), QStringLiteral("ccrankathnoevt"), QStringLiteral("ccrankevtteamplace"),
          QStringLiteral("ccrankevtsexteamplace"), QStringLiteral("ccrankevtplace"), QStringLiteral("ccrankevtplacechuteno")}},
        {QStringLiteral("CCtime"), {}, {QStringLiteral("ccevtchuterank"), QStringLiteral("ccchuterank")}, {},
         {QStringLiteral("ccevtchutetime"), QStringLiteral("ccevttime"), QStringLiteral("ccevtchuterank")}},
        {QStringLiteral("Athlete"), {QStringLiteral("Club_name")},
         {QStringLiteral("athlastname"), QStringLiteral("athcompno"), QStringLiteral("athsexcompno")},
         {QStringLiteral("Club_name")},
         {QStringLiteral("athno"), QStringLiteral("athteam"), QStringLiteral("athlastname"), QStringLiteral("athcompno"),
          QStringLiteral("athsexcompno")}},
        {QStringLiteral("SeriesVertical"), {QStringLiteral("Res_col")}, {}, {QStringLiteral("res_col")},
         {QStringLiteral("vertevtptr"), QStringLiteral("vertathno"), QStringLiteral("vertathnocol")}},
        {QStringLiteral("Conversions"), {}, {QStringLiteral("ConvEvtPtrLtr")}, {}, {QStringLiteral("ConvEvtPtrLtr")}},
        {QStringLiteral("RecordsbyEvent"), {},
         {QStringLiteral("recordevt"), QStringLiteral("divbyevt"), QStringLiteral("divbyevtusingbirth")}, {},
         {QStringLiteral("notdivbyevt"), QStringLiteral("divbyevt"), QStringLiteral("divbyevtusingbirth")}},
        {QStringLiteral("Team"), {QStringLiteral("Team_altabbr")}, {QStringLiteral("teamabbr")},
         {QStringLiteral("Team_altabbr")}, {QStringLiteral("tmteamno"), QStringLiteral("teamabbr")}},
        // Tables the upgrade does not touch.
        {QStringLiteral("SeriesHoriz"), {QStringLiteral("Res_wind")}, {QStringLiteral("horizevtptr")}, {},
         {QStringLiteral("horizathno")}},
        {QStringLiteral("Divisions"), {QStringLiteral("max_entries")}, {}, {}, {}},
    };
    for (const OlderTableCase& c : cases) {
        SCOPED_TRACE((c.table + QLatin1Char(' ') + c.without.join(QLatin1Char(','))).toStdString());
        createAndOpenMeet();
        // The older definition is kept for the comparison below: the expected result is this
        // layout plus the appended fields, not the current layout, because some missing fields are
        // not restored.
        const db::TableDef older = olderTable(c.table, c.without, c.withoutIndexes);
        replaceTable(meetDb(), older);

        // A failed assertion leaves the whole test, so the remaining cases do not run. The trace
        // above names the table and the fields that were taken away.
        ASSERT_TRUE(database::UpgradeMeetDatabase(session())) << session().lastErrorDescription().toStdString();

        const db::TableDef after = meetDb().table(c.table);
        // Order and spelling both count here: the old fields keep their places and the new ones
        // follow in the order listed.
        EXPECT_EQ(fieldNames(after), fieldNames(older) + c.appended);
        for (const QString& name : c.appended) {
            // Type, size and the other properties must match the current layout. Only the name is
            // replaced by the upgrade's spelling, and autoIncrement is cleared because an added
            // field is expected without it.
            db::FieldDef want = *expectedMeetTable(c.table).field(name);
            want.name = name;
            want.autoIncrement = false;
            EXPECT_EQ(describe(*after.field(name)), describe(want));
        }
        EXPECT_EQ(indexNames(after), c.indexesAfter);
        // Each index that is present must match the current layout's index of that name in its
        // fields, their order and its primary flag. Field names are compared in lower case, as the
        // two may be spelled differently. The null check comes first because the following lines
        // read through the pointer.
        for (const db::IndexDef& index : after.indexes) {
            const db::IndexDef* created = expectedMeetTable(c.table).index(index.name);
            ASSERT_TRUE(created);
            EXPECT_EQ(lower(index.fields), lower(created->fields)) << index.name.toStdString();
            EXPECT_EQ(index.primary, created->primary);
        }
        EXPECT_TRUE(prompt().shown().isEmpty());

        // A second open changes nothing.
        ASSERT_TRUE(database::UpgradeMeetDatabase(session()));
        // Compared with the definition read after the first upgrade, so a field or index added
        // twice would show.
        EXPECT_EQ(describe(meetDb().table(c.table)), describe(after));
        // The database is closed before its file is removed, since an open file can refuse
        // deletion on Windows.
        meetDb().close();
        QFile::remove(meetPath(QStringLiteral("meet.mdb")));
    }
}

TEST_F(UpgradeMeetDatabaseTest, OlderMeetRowKeepsItsValuesAndGainsEveryField)
{
    // This list serves twice: it names the fields to take away, and it gives the exact order and
    // spelling in which they must be appended. A new name therefore has to go where the upgrade
    // adds it.
    const QStringList upgradable{
        QStringLiteral("timedfinal_randrule"), QStringLiteral("round1_randrule"), QStringLiteral("round234_randrule"),
        QStringLiteral("round1_closegaps"), QStringLiteral("ncaa_rule105a"), QStringLiteral("thrucurrentevt_teamscore"),
        QStringLiteral("apnews_team"), QStringLiteral("suppress_age"), QStringLiteral("suppress_jd"),
        QStringLiteral("xccminimum_onteam"), QStringLiteral("xccmaxscorers_perteam"),
        QStringLiteral("xccnumberdisplacers_perteam"), QStringLiteral("xccpenalty_points"),
        QStringLiteral("xrrnumber_teamscorers"), QStringLiteral("fldrelnumber_teamscorers"),
        QStringLiteral("runrelnumber_teamscorers"), QStringLiteral("linkteams_todivisions"), QStringLiteral("team_surcharge"),
        QStringLiteral("meet_arena"), QStringLiteral("show_hometownandteam"), QStringLiteral("incl_meetdate"),
        QStringLiteral("Use_AltTeamAbbr"), QStringLiteral("FieldRelayUnderSize_CanScore"),
        QStringLiteral("suppress_UNATeamName"), QStringLiteral("DA_unpubmeethandle"), QStringLiteral("DA_meethandle"),
        QStringLiteral("DA_meetsport")};
    createAndOpenMeet();
    const db::TableDef older = olderTable(QStringLiteral("Meet"), upgradable);
    // Pins the starting point: 102 older fields and the 27 names above make 129 after the upgrade.
    // If a name in the list matched no field, too many fields would be left and the test would
    // stop here.
    ASSERT_EQ(older.fields.size(), 102);
    // One text, one number and one Boolean are stored. The Boolean is true because a false one
    // could not be told from a field that had lost its value.
    replaceTable(meetDb(), older,
                 {{{QStringLiteral("Meet_name1"), QStringLiteral("County Champs")},
                   {QStringLiteral("Meet_kind"), 1},
                   {QStringLiteral("Lastname_first"), true}}});

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    const db::TableDef after = meetDb().table(QStringLiteral("Meet"));
    EXPECT_EQ(fieldNames(after), fieldNames(older) + upgradable);
    const db::Row row = *meetDb().selectFirst(QStringLiteral("SELECT * FROM Meet"));
    EXPECT_EQ(row.text(QStringLiteral("Meet_name1")), QStringLiteral("County Champs"));
    EXPECT_EQ(row.toInt(QStringLiteral("Meet_kind")), 1);
    EXPECT_TRUE(row.toBool(QStringLiteral("Lastname_first")));
    // In a row that existed before the upgrade, an added Boolean reads as false and an added field
    // of another type is null, so no other default may be written into old rows.
    for (const QString& name : upgradable) {
        if (after.field(name)->type == db::FieldType::Boolean)
            EXPECT_FALSE(row.toBool(name)) << name.toStdString();
        else
            EXPECT_TRUE(row.isNull(name)) << name.toStdString();
    }
}

TEST_F(UpgradeMeetDatabaseTest, APartOfAGroupDoesNotStopTheOthersBeingAdded)
{
    // Fields once added together may be found in part; each missing one is added and the
    // upgrade goes through.
    struct Case {
        QString table;
        QStringList without;
    };
    // Each case takes away part of a set and leaves related fields in place. Event, for instance,
    // lacks Top_no1 and Heatsin_Rnd3 but still has Next_Best1 and Top_no3, so finding one of them
    // must not be read as the whole set being there.
    const QList<Case> cases{
        {QStringLiteral("Meet"), {QStringLiteral("round1_randrule"), QStringLiteral("round234_randrule"), QStringLiteral("round1_closegaps")}},
        {QStringLiteral("Meet"), {QStringLiteral("xccmaxscorers_perteam"), QStringLiteral("xrrnumber_teamscorers"), QStringLiteral("runrelnumber_teamscorers")}},
        {QStringLiteral("Event"), {QStringLiteral("Top_no1"), QStringLiteral("Heatsin_Rnd3")}},
        {QStringLiteral("Sessitem"), {QStringLiteral("AltEvent_no")}},
        {QStringLiteral("Entry"), {QStringLiteral("Sem_jdheatplace"), QStringLiteral("Pre_note")}},
        {QStringLiteral("Relay"), {QStringLiteral("Qtr_jdheatplace"), QStringLiteral("Sem_note")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.table + QLatin1Char(' ') + c.without.join(QLatin1Char(','))).toStdString());
        createAndOpenMeet();
        replaceTable(meetDb(), olderTable(c.table, c.without));

        ASSERT_TRUE(database::UpgradeMeetDatabase(session())) << session().lastErrorDescription().toStdString();

        // Restored fields land at the end and may change case, so both lists are lowered and
        // sorted. Sem_jdheatplace of Entry comes back as sem_jdheatplace behind the older fields
        // and still counts as equal.
        QStringList have = lower(fieldNames(meetDb().table(c.table)));
        QStringList want = lower(fieldNames(expectedMeetTable(c.table)));
        have.sort();
        want.sort();
        EXPECT_EQ(have, want);
        meetDb().close();
        QFile::remove(meetPath(QStringLiteral("meet.mdb")));
    }
}

// The upgrade looks for an index by name, without regard to case, and does not compare its fields.
// Here TeamAbbr covers team_name and CONVEVTPTRLTR covers event_ptr alone; both have to stay as
// they are, with no second index added beside them.
TEST_F(UpgradeMeetDatabaseTest, AnIndexCountsAsPresentByItsNameAlone)
{
    createAndOpenMeet();
    db::TableDef team = olderTable(QStringLiteral("Team"), {}, {QStringLiteral("teamabbr")});
    team.indexes << db::IndexDef{QStringLiteral("TeamAbbr"), {QStringLiteral("team_name")}};
    replaceTable(meetDb(), team);
    db::TableDef conversions = olderTable(QStringLiteral("Conversions"), {}, {QStringLiteral("ConvEvtPtrLtr")});
    conversions.indexes << db::IndexDef{QStringLiteral("CONVEVTPTRLTR"), {QStringLiteral("event_ptr")}};
    replaceTable(meetDb(), conversions);

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    // The whole definition is compared, so an extra index, a replaced one or a changed field would
    // each fail.
    EXPECT_EQ(describe(meetDb().table(QStringLiteral("Team"))), describe(team));
    EXPECT_EQ(describe(meetDb().table(QStringLiteral("Conversions"))), describe(conversions));
}

// Sets several text fields to other sizes and checks that the upgrade gives them their current
// size without losing values, moving fields or showing a message.
TEST_F(UpgradeMeetDatabaseTest, ShortTextFieldsAreWidenedKeepingTheirValues)
{
    createAndOpenMeet();
    // "Northfield H" has 12 characters and fills the older Team_short completely. Team_email goes
    // the other way, from 60 down to 50, which works because its value has only 24 characters.
    replaceTable(meetDb(),
                 olderTable(QStringLiteral("Team"), {}, {},
                            {{QStringLiteral("Team_short"), 12}, {QStringLiteral("Team_email"), 60}}),
                 {{{QStringLiteral("Team_name"), QStringLiteral("Northfield")},
                   {QStringLiteral("Team_short"), QStringLiteral("Northfield H")},
                   {QStringLiteral("Team_abbr"), QStringLiteral("NFLD")},
                   {QStringLiteral("Team_email"), QStringLiteral("coach@northfield.example")}}});
    replaceTable(meetDb(), olderTable(QStringLiteral("Event"), {}, {}, {{QStringLiteral("Comm_1"), 30}, {QStringLiteral("Comm_4"), 40}}));
    replaceTable(meetDb(), olderTable(QStringLiteral("Athlete"), {}, {}, {{QStringLiteral("Reg_no"), 10}}));
    replaceTable(meetDb(), olderTable(QStringLiteral("Divisions"), {}, {}, {{QStringLiteral("Div_abbr"), 2}}));
    // Taken before the upgrade, as it is the field order that the resized table must still have
    // afterwards.
    const QStringList teamOrder = fieldNames(meetDb().table(QStringLiteral("Team")));

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    EXPECT_TRUE(prompt().shown().isEmpty());
    const QList<std::tuple<const char*, const char*, int>> widened{
        {"Team", "Team_short", 16}, {"Team", "Team_email", 50}, {"Event", "Comm_1", 63},
        {"Event", "Comm_4", 63},    {"Athlete", "Reg_no", 15},   {"Divisions", "Div_abbr", 3}};
    // The reference from fieldOf is used up within each pass, before the next call replaces the
    // definition behind it.
    for (const auto& [table, field, size] : widened) {
        const db::FieldDef& f = fieldOf(QLatin1String(table), QLatin1String(field));
        EXPECT_EQ(f.size, size) << field;
        // A resized field also comes out accepting empty strings. Comm_2, checked below, already
        // had its size and still refuses them, which shows that the upgrade left it alone.
        EXPECT_TRUE(f.allowZeroLength) << field;
    }
    EXPECT_FALSE(fieldOf(QStringLiteral("Event"), QStringLiteral("Comm_2")).allowZeroLength); // had its length
    // A resized field has to keep its position instead of moving to the end. Only the letter case
    // of the names may differ.
    EXPECT_EQ(lower(fieldNames(meetDb().table(QStringLiteral("Team")))), lower(teamOrder));
    const db::Row team = *meetDb().selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_abbr = 'NFLD'"));
    EXPECT_EQ(team.text(QStringLiteral("Team_short")), QStringLiteral("Northfield H"));
    EXPECT_EQ(team.text(QStringLiteral("Team_email")), QStringLiteral("coach@northfield.example"));
}

// A value that does not fit the wanted size wins over the layout: the field keeps its older size,
// the user is told, and the upgrade still succeeds.
TEST_F(UpgradeMeetDatabaseTest, AFieldHoldingLongerValuesIsNotShortened)
{
    createAndOpenMeet();
    const QString longEmail = QStringLiteral("a.very.long.address.of.the.head.coach@northfield-high.example");
    // Guards the premise of the test: the address has 61 characters, too many for 50 but within
    // the 70 given to the field below.
    ASSERT_GT(longEmail.size(), 50);
    replaceTable(meetDb(), olderTable(QStringLiteral("Team"), {}, {}, {{QStringLiteral("Team_email"), 70}}),
                 {{{QStringLiteral("Team_name"), QStringLiteral("Northfield")}, {QStringLiteral("Team_abbr"), QStringLiteral("NFLD")},
                   {QStringLiteral("Team_email"), longEmail}}});

    // The result is true although one resize was refused, so a caller cannot learn about the
    // refusal from the return value, only from the messages.
    EXPECT_TRUE(database::UpgradeMeetDatabase(session()));

    ASSERT_EQ(prompt().shown().size(), 2);
    EXPECT_FALSE(prompt().shown()[0].text.isEmpty()); // the engine's reason
    EXPECT_EQ(prompt().shown()[1].text, QStringLiteral("Problem adjusting the team email to 50 characters."));
    // Field size and stored value are both checked, because a cut-off value in a field still 70
    // wide would be a loss too.
    EXPECT_EQ(fieldOf(QStringLiteral("Team"), QStringLiteral("Team_email")).size, 70);
    EXPECT_EQ(meetDb().selectFirst(QStringLiteral("SELECT Team_email FROM Team WHERE Team_abbr = 'NFLD'"))->text(QStringLiteral("Team_email")),
              longEmail);
}

TEST_F(UpgradeMeetDatabaseTest, AResizeMessageWaitsWithoutHoldingTheMeetForWriting)
{
    // Other computers of a shared meet cannot save results while a write transaction is open,
    // so an official reading a message must not keep one open.
    createAndOpenMeet();
    replaceTable(meetDb(), olderTable(QStringLiteral("Team"), {}, {}, {{QStringLiteral("Team_email"), 70}}),
                 {{{QStringLiteral("Team_name"), QStringLiteral("Northfield")}, {QStringLiteral("Team_abbr"), QStringLiteral("NFLD")},
                   {QStringLiteral("Team_email"), QStringLiteral("a.very.long.address.of.the.head.coach@northfield-high.example")}}});
    // Notes whether the meet database was in the middle of a transaction each time a message was shown.
    prompt().clear();
    QList<bool> inTransaction;
    // The handler runs while a message is being shown, so it sees the transaction state the user
    // would be waiting in. Asking after the upgrade has returned would be too late.
    prompt().onMessage = [&](const QString&) { inTransaction << meetDb().inTransaction(); };

    const bool upgraded = database::UpgradeMeetDatabase(session());
    // The handler refers to a local list, so it is taken off before that list goes out of scope.
    prompt().onMessage = nullptr;

    EXPECT_TRUE(upgraded);
    ASSERT_EQ(prompt().texts().size(), 2);
    EXPECT_EQ(prompt().texts()[1], QStringLiteral("Problem adjusting the team email to 50 characters."));
    // One entry for each of the two messages. Comparing the whole list also fails if the handler
    // was not called for one of them.
    EXPECT_EQ(inTransaction, (QList<bool>{false, false}));
    EXPECT_EQ(fieldOf(QStringLiteral("Team"), QStringLiteral("Team_email")).size, 70);
}

// Div_abbr is one of the fields of divbyevt and divbyevtusingbirth, so widening it from 2 to 3
// affects those indexes too. Both must be there afterwards with all their fields, and the stored
// "JV" must survive.
TEST_F(UpgradeMeetDatabaseTest, RecordsDivisionWidenedWithItsIndexesRebuilt)
{
    createAndOpenMeet();
    replaceTable(meetDb(), olderTable(QStringLiteral("RecordsbyEvent"), {}, {}, {{QStringLiteral("Div_abbr"), 2}}),
                 {{{QStringLiteral("tag_ptr"), 1}, {QStringLiteral("event_ptr"), 4}, {QStringLiteral("Div_abbr"), QStringLiteral("JV")},
                   {QStringLiteral("Record_Holder"), QStringLiteral("Ann Lee")}}});

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    const db::TableDef after = meetDb().table(QStringLiteral("RecordsbyEvent"));
    EXPECT_EQ(after.field(QStringLiteral("Div_abbr"))->size, 3);
    QStringList names = indexNames(after);
    // The order of the indexes in the table is left open here, so the names are sorted. The field
    // order inside an index is still checked below, because it decides how the index sorts its
    // keys.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("divbyevt"), QStringLiteral("divbyevtusingbirth"),
                                  QStringLiteral("notdivbyevt"), QStringLiteral("recordevt")}));
    EXPECT_EQ(lower(after.index(QStringLiteral("divbyevt"))->fields),
              (QStringList{QStringLiteral("tag_ptr"), QStringLiteral("tag_gender"), QStringLiteral("event_ptr"),
                           QStringLiteral("low_age"), QStringLiteral("high_age"), QStringLiteral("div_abbr")}));
    EXPECT_EQ(lower(after.index(QStringLiteral("divbyevtusingbirth"))->fields),
              (QStringList{QStringLiteral("tag_ptr"), QStringLiteral("tag_gender"), QStringLiteral("event_ptr"),
                           QStringLiteral("div_abbr")}));
    EXPECT_EQ(meetDb().selectFirst(QStringLiteral("SELECT * FROM RecordsbyEvent"))->text(QStringLiteral("Div_abbr")),
              QStringLiteral("JV"));
}

// A Team_altabbr that the upgrade has just added is filled from Team_abbr in each row. On later
// upgrades the field is already there, and what users have entered in it must stay.
TEST_F(UpgradeMeetDatabaseTest, NewAlternateAbbreviationsStartAsCopiesOnce)
{
    createAndOpenMeet();
    // The first abbreviation ends in a blank, so the copy is also tried with a value that trimming
    // would change.
    replaceTable(meetDb(), olderTable(QStringLiteral("Team"), {QStringLiteral("Team_altabbr")}),
                 {{{QStringLiteral("Team_name"), QStringLiteral("Unattached")}, {QStringLiteral("Team_abbr"), QStringLiteral("UNA ")}},
                  {{QStringLiteral("Team_name"), QStringLiteral("Eastside")}, {QStringLiteral("Team_abbr"), QStringLiteral("EAST")}}});

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    for (const db::Row& team : meetDb().select(QStringLiteral("SELECT * FROM Team")))
        EXPECT_EQ(team.text(QStringLiteral("Team_altabbr")), team.text(QStringLiteral("Team_abbr")));

    // Gives EAST a value of its own. If the next upgrade copied again, ESIDE would turn back into
    // EAST and the last check would fail.
    meetDb().execute(QStringLiteral("UPDATE Team SET Team_altabbr = ? WHERE Team_abbr = ?"),
                     {QStringLiteral("ESIDE"), QStringLiteral("EAST")});
    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));
    EXPECT_EQ(meetDb().selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_abbr = 'EAST'"))->text(QStringLiteral("Team_altabbr")),
              QStringLiteral("ESIDE"));
}

// Whether Mult_ptr is a 16-bit field or absent altogether, it must end up as a Long and the row
// must keep its other values.
TEST_F(UpgradeMeetDatabaseTest, WindReadingsHoldSubEventsInALong)
{
    struct Case {
        const char* what;
        bool hasField;
    };
    for (const Case& c : {Case{"16-bit sub-event", true}, Case{"no sub-event field", false}}) {
        SCOPED_TRACE(c.what);
        createAndOpenMeet();
        db::TableDef older = olderTable(QStringLiteral("Windreading"), c.hasField ? QStringList{} : QStringList{QStringLiteral("Mult_ptr")});
        QVariantMap row{{QStringLiteral("event_ptr"), 3}, {QStringLiteral("Heat_no"), 2},
                        {QStringLiteral("Rnd_ltr"), QStringLiteral("F")}, {QStringLiteral("wind_reading"), QStringLiteral("+1.2")}};
        // With the field present, its type is set back to Integer and the row carries 7, which the
        // change of type must preserve. Without it, the row has nothing to carry over and the new
        // field is expected to be null.
        if (c.hasField) {
            for (db::FieldDef& f : older.fields)
                if (f.name == QLatin1String("Mult_ptr"))
                    f.type = db::FieldType::Integer;
            row.insert(QStringLiteral("Mult_ptr"), 7);
        }
        replaceTable(meetDb(), older, {row});

        ASSERT_TRUE(database::UpgradeMeetDatabase(session())) << session().lastErrorDescription().toStdString();

        EXPECT_EQ(fieldOf(QStringLiteral("Windreading"), QStringLiteral("mult_ptr")).type, db::FieldType::Long);
        const db::Row stored = *meetDb().selectFirst(QStringLiteral("SELECT * FROM Windreading"));
        if (c.hasField)
            EXPECT_EQ(stored.toLong(QStringLiteral("mult_ptr")), 7);
        else
            EXPECT_TRUE(stored.isNull(QStringLiteral("mult_ptr")));
        EXPECT_EQ(stored.text(QStringLiteral("wind_reading")), QStringLiteral("+1.2"));
        // A sub-event counter beyond 16 bits fits.
        meetDb().execute(QStringLiteral("UPDATE Windreading SET mult_ptr = ?"), {qint64(70000)});
        // The number is beyond 32767, the top of a signed 16-bit value, so reading it back whole
        // shows that the stored column has changed and not just its reported type.
        EXPECT_EQ(meetDb().selectFirst(QStringLiteral("SELECT * FROM Windreading"))->toLong(QStringLiteral("mult_ptr")), 70000);
        meetDb().close();
        QFile::remove(meetPath(QStringLiteral("meet.mdb")));
    }
}

TEST_F(UpgradeMeetDatabaseTest, ASharedMeetOfAnOlderLayoutIsUpgradedAsAnExclusiveOneIs)
{
    // Joining a shared meet only reads when there is nothing to do; each older layout below
    // must still be brought up to date, as it is for a single user.
    db::TableDef wind16 = olderTable(QStringLiteral("Windreading"), {});
    // Only the type is altered, so name, position and the rest of the definition stay as in the
    // current layout.
    for (db::FieldDef& f : wind16.fields)
        if (f.name == QLatin1String("Mult_ptr"))
            f.type = db::FieldType::Integer;
    const QList<std::pair<const char*, db::TableDef>> cases{
        {"a missing field", olderTable(QStringLiteral("Team"), {QStringLiteral("Team_altabbr")})},
        {"a short text field", olderTable(QStringLiteral("Athlete"), {}, {}, {{QStringLiteral("Reg_no"), 10}})},
        {"a two-letter records division",
         olderTable(QStringLiteral("RecordsbyEvent"), {}, {}, {{QStringLiteral("Div_abbr"), 2}})},
        {"a 16-bit sub-event", wind16},
    };
    for (const auto& [what, older] : cases) {
        SCOPED_TRACE(what);
        // Indexed by the shared flag: [0] holds the exclusive result, [1] the shared one. As
        // strings with line breaks, differing layouts are printed by GoogleTest as a line-by-line
        // difference.
        std::string upgraded[2];
        for (bool shared : {false, true}) {
            createAndOpenMeet();
            replaceTable(meetDb(), older);
            // Needed for the inequality check below. Without it, a case that the upgrade ignored
            // in both modes would still pass, because two untouched layouts are equal.
            const std::string before = layout().join(u'\n').toStdString();
            // Both flags are set on every pass, as the session lives through the whole test and
            // would otherwise keep the values of the pass before.
            session().setMultiUserMode(shared);
            session().setOpenedShared(shared);
            EXPECT_TRUE(database::UpgradeMeetDatabase(session())) << session().lastErrorDescription().toStdString();
            upgraded[shared] = layout().join(u'\n').toStdString();
            EXPECT_NE(upgraded[shared], before);
            meetDb().close();
            QFile::remove(meetPath(QStringLiteral("meet.mdb")));
        }
        EXPECT_EQ(upgraded[true], upgraded[false]);
    }
}

// --- integrity check ---

class IntegrityCheckTest : public UpgradeMeetDatabaseTest {
protected:
    // Adds entries and multi-event entries for athletes 1, 2, 99 and none, and relays for teams 1
    // and 42. Athlete 99 and team 42 do not exist, so their rows are orphans. No team is added
    // here: the relay of team 1 relies on a team that a new meet already has.
    void fill()
    {
        db::Database& db = createAndOpenMeet();
        // The values reach the table only with update(), so a row is stored complete or not at
        // all.
        auto add = [&](const char* table, const QVariantMap& values) {
            db::NewRow row = db.addNew(QLatin1String(table));
            for (auto it = values.begin(); it != values.end(); ++it)
                row.set(it.key(), it.value());
            row.update();
        };
        // The order of these two matters: the database numbers athletes as they are added, and the
        // entries below refer to Lee as 1 and Moss as 2.
        add("Athlete", {{QStringLiteral("Last_name"), QStringLiteral("Lee")}, {QStringLiteral("Ath_age"), 15}});   // 1
        add("Athlete", {{QStringLiteral("Last_name"), QStringLiteral("Moss")}});                                     // 2, no age
        for (const QVariant& athlete : {QVariant(qint64(1)), QVariant(qint64(2)), QVariant(qint64(99)), QVariant()}) {
            add("Entry", {{QStringLiteral("Event_ptr"), qint64(1)}, {QStringLiteral("Ath_no"), athlete}});
            add("Entrymulti", {{QStringLiteral("Event_ptr"), qint64(1)}, {QStringLiteral("Mult_ptr"), qint64(1)},
                               {QStringLiteral("Ath_no"), athlete}});
        }
        for (const QVariant& team : {QVariant(qint64(1)), QVariant(qint64(42))})
            add("Relay", {{QStringLiteral("Event_ptr"), qint64(2)}, {QStringLiteral("Team_no"), team},
                          {QStringLiteral("Team_ltr"), QStringLiteral("A")}});
    }

    // A null is returned as -1 to keep it apart from a real 0. The values are sorted because the
    // queries ask for no order, so expected lists must be written in ascending order.
    QList<qint64> column(const char* sql, const char* field)
    {
        QList<qint64> values;
        for (const db::Row& row : meetDb().select(QLatin1String(sql)))
            values << (row.isNull(QLatin1String(field)) ? -1 : row.toLong(QLatin1String(field)));
        std::sort(values.begin(), values.end());
        return values;
    }
};

// Of the athlete numbers 1, 2, 99 and null, the first two remain in Entry and Entrymulti; of the
// teams 1 and 42, only 1 remains. The check also turns the missing age of Moss into 0, so the
// sorted ages are 0 and 15.
TEST_F(IntegrityCheckTest, RemovesRowsWhoseAthleteOrTeamIsGone)
{
    fill();

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    EXPECT_EQ(column("SELECT Ath_no FROM Entry", "Ath_no"), (QList<qint64>{1, 2}));
    EXPECT_EQ(column("SELECT Ath_no FROM Entrymulti", "Ath_no"), (QList<qint64>{1, 2}));
    EXPECT_EQ(column("SELECT Team_no FROM Relay", "Team_no"), (QList<qint64>{1}));
    EXPECT_EQ(column("SELECT Ath_age FROM Athlete", "Ath_age"), (QList<qint64>{0, 15}));
}

// Once Moss is renumbered from 2 to 0, the entry without a number counts as belonging to athlete 0
// and stays, read back as -1. The entries for 2 and 99 now have no athlete and go, which leaves -1
// and 1.
TEST_F(IntegrityCheckTest, AnEmptyAthleteNumberMatchesAthleteZero)
{
    fill();
    meetDb().execute(QStringLiteral("UPDATE Athlete SET Ath_no = 0 WHERE Ath_no = 2"));

    ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

    EXPECT_EQ(column("SELECT Ath_no FROM Entry", "Ath_no"), (QList<qint64>{-1, 1}));
}

// The check is left out only when both flags are set; either one alone still runs it. Skipping
// also leaves the missing age null, read back as -1.
TEST_F(IntegrityCheckTest, SkippedWhenOpenedSharedInMultiUserMode)
{
    struct Case {
        bool multiUser;
        bool shared;
        bool checked;
    };
    // The case without the check has to come first. Captions pile up in the fixture over the whole
    // test, so after a checked case the integrity caption would still be in the list and the last
    // comparison of the skipped case would fail.
    for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "multi-user " << c.multiUser << " shared " << c.shared);
        fill();
        session().setMultiUserMode(c.multiUser);
        session().setOpenedShared(c.shared);

        ASSERT_TRUE(database::UpgradeMeetDatabase(session()));

        EXPECT_EQ(rowCount(meetDb(), QStringLiteral("Entry")), c.checked ? 2 : 4);
        EXPECT_EQ(rowCount(meetDb(), QStringLiteral("Entrymulti")), c.checked ? 2 : 4);
        EXPECT_EQ(rowCount(meetDb(), QStringLiteral("Relay")), c.checked ? 1 : 2);
        EXPECT_EQ(column("SELECT Ath_age FROM Athlete", "Ath_age"), c.checked ? (QList<qint64>{0, 15}) : (QList<qint64>{-1, 15}));
        EXPECT_EQ(progress().contains(QStringLiteral("Checking Database Integrity...")), c.checked);
        meetDb().close();
        QFile::remove(meetPath(QStringLiteral("meet.mdb")));
    }
}

TEST_F(IntegrityCheckTest, KeepsRowsWhoseWholeParentTableWasLost)
{
    // A lost Athlete or Team table comes back on the next open; the entries and relays that
    // pointed into it are kept. Athlete comes back empty and stays so until athletes are
    // added; Team comes back with the unattached team, so from the following open on the
    // relays of other teams count as orphans again.
    struct Case {
        const char* dropped;
        int entries;
        int relaysFirstOpen;
        int relaysLater;
    };
    // With Athlete lost, all 4 entries stay on both opens, while the relay of team 42 goes at once
    // because Team is intact. With Team lost, the entries for 99 and for no athlete go, leaving 2;
    // both relays survive the first open and only that of team 1 the second.
    for (const Case& c : {Case{"Athlete", 4, 1, 1}, Case{"Team", 2, 2, 1}}) {
        SCOPED_TRACE(c.dropped);
        fill();
        meetDb().dropTable(QLatin1String(c.dropped));

        for (int open = 0; open < 2; ++open) {
            // CheckMeetTables puts the lost table back before the upgrade checks the rows. The
            // upgrade right after it still spares the rows that pointed into that table, even when
            // the table has come back with a row in it.
            ASSERT_TRUE(database::CheckMeetTables(session()));
            ASSERT_TRUE(database::UpgradeMeetDatabase(session()));
            EXPECT_EQ(rowCount(meetDb(), QStringLiteral("Entry")), c.entries);
            EXPECT_EQ(rowCount(meetDb(), QStringLiteral("Entrymulti")), c.entries);
            EXPECT_EQ(rowCount(meetDb(), QStringLiteral("Relay")), open == 0 ? c.relaysFirstOpen : c.relaysLater);
        }
        meetDb().close();
        QFile::remove(meetPath(QStringLiteral("meet.mdb")));
    }
}

// An upgrade that fails part of the way must undo the steps already taken, including those on
// other tables, and report the error through the session.
TEST_F(UpgradeMeetDatabaseTest, AFailureLeavesTheFileAsItWas)
{
    createAndOpenMeet();
    // Meet is walked before Conversions, whose rows cannot take its primary index.
    replaceTable(meetDb(), olderTable(QStringLiteral("Meet"), {QStringLiteral("DA_meetsport")}));
    // Both rows have event 5 and letter A, so the primary index that the upgrade wants to add
    // meets a duplicate key. By then the missing DA_meetsport has already been added to Meet and
    // has to be taken back.
    replaceTable(meetDb(), olderTable(QStringLiteral("Conversions"), {}, {QStringLiteral("ConvEvtPtrLtr")}),
                 {{{QStringLiteral("Event_ptr"), 5}, {QStringLiteral("Conv_ltr"), QStringLiteral("A")}},
                  {{QStringLiteral("Event_ptr"), 5}, {QStringLiteral("Conv_ltr"), QStringLiteral("A")}}});
    // Taken after both tables were replaced, since the older layout is what must be found again.
    const QStringList before = layout();

    EXPECT_FALSE(database::UpgradeMeetDatabase(session()));

    EXPECT_EQ(session().lastErrorNumber(), db::err::DuplicateKey);
    EXPECT_EQ(layout(), before);
    // A transaction left open after the failure would make later work on this connection part of
    // it.
    EXPECT_FALSE(meetDb().inTransaction());
    // The progress panel must be hidden on the failing path too, not only after a completed
    // upgrade.
    EXPECT_EQ(progress().last(), QString());
}

// Works on a definition built in memory, so no meet is needed. Whole names are compared: Team_abbr
// is not found although Team_altabbr is there, and an empty name matches no field.
TEST(FieldExistsTest, ComparesNamesWithoutRegardToCase)
{
    const db::TableDef table{QStringLiteral("Team"),
                             {db::FieldDef{QStringLiteral("Team_no"), db::FieldType::Long},
                              db::FieldDef{QStringLiteral("Team_altabbr"), db::FieldType::Text, 6}},
                             {}};
    const QList<std::pair<const char*, bool>> cases{
        {"Team_altabbr", true}, {"TEAM_ALTABBR", true}, {"team_no", true}, {"Team_abbr", false}, {"", false}};
    for (const auto& [name, exists] : cases)
        EXPECT_EQ(database::FieldExists(table, QLatin1String(name)), exists) << name;
}

// An unknown table and an unknown field each give false and one message, which makes the two
// counted below.
TEST_F(UpgradeMeetDatabaseTest, ResizeReportsWhatItCannotFind)
{
    createAndOpenMeet();
    EXPECT_FALSE(database::ResizeTextField(meetDb(), QStringLiteral("NoSuchTable"), QStringLiteral("x"), 3, prompt()));
    EXPECT_FALSE(database::ResizeTextField(meetDb(), QStringLiteral("Team"), QStringLiteral("NoSuchField"), 3, prompt()));
    EXPECT_EQ(prompt().shown().size(), 2);
    // Names in lower case are found as well. Team_short already has 16 characters in the current
    // layout, so the call succeeds and must leave the table exactly as it was, including the
    // spelling of the field.
    EXPECT_TRUE(database::ResizeTextField(meetDb(), QStringLiteral("team"), QStringLiteral("team_short"), 16, prompt()));
    EXPECT_EQ(describe(meetDb().table(QStringLiteral("Team"))), describe(expectedMeetTable(QStringLiteral("Team"))));
}

} // namespace
