#include "EntriesReportFixture.h"

#include "support/PdfText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::EntriesReportOutcome;
namespace chk = reports::EntriesCheck;
namespace grp = reports::EntriesGroup;

namespace {

class EntriesReportTest : public test::EntriesReportFixture {
protected:
    // Two teams, four athletes, the 100 m and the long jump, and a relay of the Hawks.
    void smallMeet()
    {
        services.values.Lastname_first = true;
        hawks = team(u"Hawks Track Club"_s, u"HAWK"_s);
        owls = team(u"Owls"_s, u"OWL"_s);
        dash = event({{"Event_no", 3}});
        jump = event({{"Event_no", 7}, {"Event_stroke", "M"}, {"Event_dist", 0}, {"Trk_Field", "F"}});
        relayEvent = event({{"Event_no", 12}, {"Ind_rel", "R"}, {"Event_stroke", "A"}, {"Event_dist", 400},
                            {"Relay_size", 4}});
        adams = athlete(u"Adams"_s, u"Tom"_s, hawks, {{"Comp_no", 101}});
        baker = athlete(u"Baker"_s, u"Sam"_s, owls, {{"Comp_no", 102}});
        clark = athlete(u"Clark"_s, u"Ian"_s, hawks, {{"Comp_no", 103}});
        davis = athlete(u"Davis"_s, u"Al"_s, owls, {{"Comp_no", 104}});
        entry(dash, adams, {{"ConvSeed_time", 11.2}, {"ActualSeed_time", 11.2}});
        entry(dash, baker, {{"ConvSeed_time", 11.0}, {"ActualSeed_time", 11.0}});
        entry(jump, clark, {{"ConvSeed_time", 6.5}, {"ActualSeed_time", 6.5}});
        entry(jump, adams, {{"ConvSeed_time", 6.1}, {"ActualSeed_time", 6.1}});
        const qint64 a = relay(relayEvent, hawks, u"A"_s, {{"ConvSeed_time", 44.5}, {"ActualSeed_time", 44.5}});
        leg(relayEvent, a, adams, 1);
        leg(relayEvent, a, clark, 2);
    }
    QStringList names()
    {
        QStringList out;
        for (const db::Row& row : rows())
            out << row.text(u"athrel_name"_s).trimmed();
        return out;
    }
    qint64 hawks = 0, owls = 0, dash = 0, jump = 0, relayEvent = 0;
    qint64 adams = 0, baker = 0, clark = 0, davis = 0;
};

TEST(EntriesTemplate, EachLayoutHasItsTemplateAndTitle)
{
    reports::MainLanguageLabels labels;
    const struct {
        int byAthlete, description, startTimes, format;
        const char* perPage;
        bool oneColumn;
        const char* templateName;
        const char* title;
        int eventDescriptionAfter, relaysAfter;
    } cases[] = {
        {0, 0, 2, 0, "", false, "zorvteamentryfull", "Team Entries", 0, 2},
        {0, 0, 0, 0, "", false, "zorvteamentryfullstarttimes", "Team Entries", 0, 2},
        {0, 0, 2, 0, "", true, "zorvteamentryfullstarttimes", "Team Entries", 0, 2},
        // A declaration form always lists descriptions, with start times.
        {0, 2, 2, 1, "", false, "zorvteamentryfullstarttimes", "Team Declaration Form", 0, 2},
        {0, 1, 0, 0, "", false, "zorvteamentryspread", "Team Entries", 1, 2},
        {0, 2, 0, 0, "2", false, "zorvteamentryspread", "Team Entries", 2, 2},
        {1, 0, 2, 0, "", false, "zorventryfull", "Entries", 0, 2},
        {1, 0, 1, 1, "", false, "zorventryfullstarttimes", "Entries", 0, 2},
        {1, 2, 1, 0, "1", false, "zorventryspread", "Entries", 2, 2},
        // Two or three a page: the athletes alone, for entry lists and declaration forms alike.
        {1, 1, 2, 0, "2", false, "zorventrybyathlete2x8", " ", 1, 0},
        {1, 0, 2, 1, "3", false, "zorventrybyathlete3x5", " ", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        reports::EntriesReportOptions o;
        o.choose(grp::TeamOrAthlete, c.byAthlete);
        o.choose(grp::EventDescription, c.description);
        o.choose(grp::StartTimes, c.startTimes);
        o.choose(grp::FormatType, c.format);
        o.choose(grp::AthletesRelays, 2);
        o.setChecked(chk::OneColumn, c.oneColumn);
        o.athletesPerPage = QString::fromLatin1(c.perPage);
        const reports::EntriesTemplateChoice choice = reports::ChooseEntriesTemplate(o, u"Team"_s, labels);
        EXPECT_EQ(choice.templateName, QString::fromLatin1(c.templateName));
        EXPECT_EQ(choice.title, QString::fromLatin1(c.title));
        EXPECT_EQ(o.chosen(grp::EventDescription), c.eventDescriptionAfter);
        EXPECT_EQ(o.chosen(grp::AthletesRelays), c.relaysAfter);
    }
}

TEST_F(EntriesReportTest, AnEntryListByTeamPrintsEachTeamWithItsAthletesAndRelays)
{
    smallMeet();
    check(chk::IncludeNoEntries, true);
    choose(grp::AthletesRelays, 2);
    ASSERT_EQ(run(pdf(u"byteam"_s)), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(builder.templateName(), u"zorvteamentryfullstarttimes"_s);
    EXPECT_EQ(builder.reportTitle(), u"Team Entries - All Events"_s);
    EXPECT_EQ(names(), (QStringList{u"Adams, Tom"_s, u"Clark, Ian"_s, u"Hawks Track Club - 'A'"_s, u"Baker, Sam"_s,
                                    u"Davis, Al"_s}));
    EXPECT_EQ(form.calls, (QStringList{u"caption:Creating Report...Please wait..."_s, u"events"_s, u"caption:"_s,
                                       u"events"_s}));
    const QString text = test::pdfText(pdf(u"byteam"_s));
    EXPECT_TRUE(text.contains(u"Team Entries - All Events"_s)) << text.toStdString();
    for (const char* expected : {"Hawks Track Club", "Owls", "#3 Men 100 Meter Dash", "#7 Men Long Jump", "11.20", "6.10m"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(u"Adams, Tom"_s), text.indexOf(u"Clark, Ian"_s));
    EXPECT_LT(text.indexOf(u"Clark, Ian"_s), text.indexOf(u"Hawks Track Club - 'A'"_s));
    EXPECT_LT(text.indexOf(u"Hawks Track Club - 'A'"_s), text.indexOf(u"Baker, Sam"_s));
}

TEST_F(EntriesReportTest, EveryTemplatePrintsItsHeadingsAndRowsInKeyOrder)
{
    smallMeet();
    session(1, u"Friday Morning"_s, {{dash, u"F"_s}, {jump, u"F"_s}, {relayEvent, u"F"_s}});
    const struct {
        const char* name;
        int byAthlete, description, startTimes, format, relays;
        const char* perPage;
        const char* templateName;
        std::vector<const char*> shown;
        std::vector<const char*> order;
    } cases[] = {
        {"byteamfull", 0, 0, 2, 0, 2, "", "zorvteamentryfull",
         {"Team Entries - All Events", "Hawks Track Club (HAWK)", "Seed Mark", "#3 Men 100 Meter Dash", "11.20", "1)"},
         {"Adams, Tom", "Clark, Ian", "Hawks Track Club - 'A'", "Owls", "Baker, Sam"}},
        {"byteamtimes", 0, 0, 0, 0, 0, "", "zorvteamentryfullstarttimes",
         {"Date", "Time", "5/15/2026", "9:30 AM", "#7 Men Long Jump"},
         {"Adams, Tom", "Clark, Ian", "Baker, Sam"}},
        {"byteamdeclaration", 0, 2, 2, 1, 0, "", "zorvteamentryfullstarttimes",
         {"Team Declaration Form - All Events", "Declare / Scratch", "Initials", "D S", "_______", "100 Meter Dash"},
         {"Adams, Tom", "Clark, Ian", "Baker, Sam"}},
        {"byteamspread", 0, 1, 2, 0, 0, "", "zorvteamentryspread", {"#3", "#7", "11.20", "6.10m"},
         {"Adams, Tom", "Clark, Ian", "Baker, Sam"}},
        {"byathletefull", 1, 0, 2, 0, 2, "", "zorventryfull", {"Entries - All Events", "Hawks Track Club", "Owls"},
         {"Adams, Tom", "Baker, Sam", "Clark, Ian", "Hawks Track Club - 'A'"}},
        {"byathletetimes", 1, 0, 0, 0, 0, "", "zorventryfullstarttimes", {"Date", "9:30 AM"},
         {"Adams, Tom", "Baker, Sam", "Clark, Ian"}},
        {"byathletespread", 1, 2, 2, 0, 0, "", "zorventryspread", {"#3", "#7"}, {"Adams, Tom", "Baker, Sam", "Clark, Ian"}},
        {"cards2", 1, 0, 0, 1, 2, "2", "zorventrybyathlete2x8", {"D S", "_______", "100 Meter Dash"},
         {"Tom Adams", "Sam Baker"}},
        {"cards3", 1, 0, 0, 0, 2, "3", "zorventrybyathlete3x5", {"9:30 AM", "Men Long Jump"},
         {"Tom Adams", "Sam Baker", "Ian Clark"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options = reports::EntriesReportOptions();
        choose(grp::TeamOrAthlete, c.byAthlete);
        choose(grp::EventDescription, c.description);
        choose(grp::StartTimes, c.startTimes);
        choose(grp::FormatType, c.format);
        choose(grp::AthletesRelays, c.relays);
        options.athletesPerPage = QString::fromLatin1(c.perPage);
        const QString file = pdf(QString::fromLatin1(c.name));
        ASSERT_EQ(run(file), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(builder.templateName(), QString::fromLatin1(c.templateName));
        const QString text = test::pdfText(file).simplified();
        EXPECT_TRUE(text.contains(u"County Championships"_s)) << text.toStdString();
        for (const char* expected : c.shown)
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        qsizetype at = -1;
        for (const char* name : c.order) {
            const qsizetype next = text.indexOf(QString::fromLatin1(name), at + 1);
            EXPECT_GT(next, at) << name << "\n" << text.toStdString();
            at = next;
        }
    }
}

} // namespace
