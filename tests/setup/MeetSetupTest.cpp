/*
 * Checks the meet setup form from loading through editing rules and validation to the saved Meet
 * row and system settings file. activate() fills a MeetSetupValues, the test edits it as a user
 * would, and ok() validates, may ask a question, and saves. Results are read back from the
 * database and the file, not from the form values. Services are replaceable functions, which lets
 * a test silence or count what a save sets off.
 */
#include "SetupTest.h"

#include "common/DatesAndTimes.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "platform/files/TextFile.h"
#include "setup/MeetSetup.h"

using namespace velmora;
using namespace velmora::setup;

namespace {

class MeetSetupTest : public test::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // This meet is opened by the test, not through the meet session, so there are no
        // session settings to reload after a save.
        services.reloadMeetSettings = [] {};
    }
    void TearDown() override
    {
        SetupTest::TearDown();
    }
    // Declaration order matters: services is initialised from settings and secrets, so both must
    // stand above it.
    database::ProgramSettingsRecord settings;
    database::MemorySecretStore secrets;
    MeetSetupServices services = defaultMeetSetupServices(settings, secrets, prompt());
    // A fixed US format makes "5/1/2004" the first of May whatever the locale of the machine
    // running the tests.
    const common::SystemFormats formats = common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    // Values that pass validation, so a case that changes one thing fails for that reason alone.
    static MeetSetupValues good()
    {
        MeetSetupValues v;
        v.name1 = "County Championships";
        v.startText = "5/1/2004";
        v.endText = "5/2/2004";
        return v;
    }
    // Reads the row anew on each call, so it shows what was really saved. The result is
    // dereferenced unchecked: the Meet table must hold a row.
    db::Row meetRow() { return *meet().selectFirst("SELECT * FROM Meet"); }
    void writeSettings(int lines, const QString& country)
    {
        QStringList all;
        // Lines count from 1 but BaseCountry is a zero-based index, hence i - 1. The country is
        // written only if the file is long enough to reach that index; other lines just hold their
        // number.
        for (int i = 1; i <= lines; ++i)
            all << (i - 1 == database::SettingsLine::BaseCountry ? country : QString::number(i));
        ASSERT_TRUE(files::writeLines(database::systemSettingsFile(), all));
    }
};

TEST_F(MeetSetupTest, ChecksInOrder)
{
    struct Case {
        const char* name;
        std::function<void(MeetSetupValues&)> change;
        const char* message;
        MeetSetupField focus;
    };
    // Several cases show which check wins. With both dates in 1959 the start date is reported; an
    // end before the start also sends focus to the start. The "end 2050" case starts on
    // 12/31/2049, the last accepted day, so that only the end date is out of range.
    const QList<Case> cases{
        {"blank name", [](auto& v) { v.name1 = "   "; }, "Meet name required !", MeetSetupField::Name},
        {"empty start", [](auto& v) { v.startText = ""; }, "Invalid date, please re-enter!\rStart Date: (empty)",
         MeetSetupField::StartDate},
        {"bad end", [](auto& v) { v.endText = "13/45/2004"; }, "Invalid date, please re-enter!\rEnd Date: \"13/45/2004\"",
         MeetSetupField::EndDate},
        {"end before start", [](auto& v) { v.endText = "4/30/2004"; }, "Meet start date is later than end date !",
         MeetSetupField::StartDate},
        {"start 1959", [](auto& v) { v.startText = "12/31/1959"; }, "Meet start date is too old !",
         MeetSetupField::StartDate},
        {"end 1959", [](auto& v) { v.startText = "1/1/1959"; v.endText = "1/2/1959"; }, "Meet start date is too old !",
         MeetSetupField::StartDate},
        {"start 2050", [](auto& v) { v.startText = "1/1/2050"; v.endText = "1/2/2050"; },
         "Meet start date is too far in the future !", MeetSetupField::StartDate},
        {"end 2050", [](auto& v) { v.startText = "12/31/2049"; v.endText = "1/1/2050"; },
         "Meet end date is too far in the future !", MeetSetupField::EndDate},
        {"birth-date ranges with type 1", [](auto& v) { v.divBirthdateRanges = true; },
         "Birthdate ranges are only used with meet Types of Divison by Event or Division by Entry.",
         MeetSetupField::None},
        {"linked teams with type 4", [](auto& v) { v.linkTeamsToDivisions = true; v.meetType = 4; },
         "Link Teams to Divisions is only used with the Meet Type of Divison by Event.", MeetSetupField::None},
    };
    for (const Case& c : cases) {
        MeetSetupValues v = good();
        c.change(v);
        prompt().clear();
        // No case expects MeetType1, so a validation that forgets to set the focus is noticed.
        MeetSetupField focus = MeetSetupField::MeetType1;
        EXPECT_FALSE(MeetSetup::ValidateMeetSetup(v, focus, formats, prompt())) << c.name;
        // Exactly one text is expected: validation stops at the first failure instead of listing
        // them all.
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
    }
    // The accepted edges: a one-day meet, the first and last permitted days, and each special
    // option with a meet type that allows it.
    for (auto change : QList<std::function<void(MeetSetupValues&)>>{
             [](auto& v) { v.endText = v.startText; },
             [](auto& v) { v.startText = "1/1/1960"; v.endText = "12/31/2049"; },
             [](auto& v) { v.divBirthdateRanges = true; v.meetType = 4; },
             [](auto& v) { v.linkTeamsToDivisions = true; v.meetType = 2; }}) {
        MeetSetupValues v = good();
        change(v);
        MeetSetupField focus;
        EXPECT_TRUE(MeetSetup::ValidateMeetSetup(v, focus, formats, prompt()));
    }
}

TEST_F(MeetSetupTest, SavesTheRowAndWhatFollowsFromIt)
{
    // Each flag starts as the opposite of what the save should leave, so an untouched column can't
    // pass.
    meet().execute("UPDATE Meet SET record_windreadings = ?, Enter_ages = ?, Enter_birthdate = ?", {true, false, false});
    database::LoadSystemSettings(secrets, settings, prompt()); // the default file: USA
    int reloads = 0;
    int countryChanges = 0;
    services.reloadMeetSettings = [&] { ++reloads; };
    services.baseCountryChanged = [&] { ++countryChanges; };

    MeetSetup setup(meet(), formats, services, prompt());
    MeetSetupValues v = setup.activate(false);
    EXPECT_EQ(v.baseCountry, "USA");
    v.name1 = "County Championships";
    v.name2 = "   ";
    v.location = "";
    v.startText = "5/1/2004";
    v.endText = "5/2/2004";
    v.meetClass = 6;
    // Kind 3 brings up the Lifeguard message, yet the save goes on and stores kind 1.
    v.meetKind = 3;
    v.meetStyle = 2;
    v.indoor = true;
    v.baseCountry = "CAN";
    MeetSetupField focus;
    EXPECT_EQ(setup.ok(v, focus), MeetSetup::OkResult::Saved);
    EXPECT_TRUE(prompt().lastText().startsWith("Lifeguard Module. This selection not completed in this release.\r"));

    const db::Row row = meetRow();
    EXPECT_EQ(row.text("Meet_name1"), "County Championships");
    // Both a name of spaces and an empty location are stored as a single space.
    EXPECT_EQ(row.text("Meet_name2"), " ");
    EXPECT_EQ(row.text("Meet_location"), " ");
    EXPECT_EQ(row.date("Meet_start"), QDate(2004, 5, 1));
    EXPECT_EQ(row.date("Meet_end"), QDate(2004, 5, 2));
    EXPECT_EQ(row.toInt("Meet_class"), 6);
    EXPECT_EQ(row.toInt("Meet_kind"), 1);
    EXPECT_EQ(row.toInt("meet_meetstyle"), 2);
    EXPECT_EQ(row.text("meet_arena"), "I");
    EXPECT_TRUE(row.toBool("Enter_ages"));
    EXPECT_TRUE(row.toBool("Enter_birthdate"));
    EXPECT_FALSE(row.toBool("record_windreadings"));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(countryChanges, 1);
    QStringList lines;
    ASSERT_TRUE(files::readLines(database::systemSettingsFile(), &lines));
    // The length is checked too, so that replacing the country can't cut off the other settings.
    EXPECT_EQ(lines.size(), 63);
    EXPECT_EQ(lines.at(database::SettingsLine::BaseCountry), "CAN");

    // Back to another class and outdoors: nothing that followed is turned back.
    v = setup.activate(false);
    EXPECT_EQ(v.baseCountry, "CAN");
    EXPECT_EQ(v.startText, "5/1/2004");
    EXPECT_TRUE(v.indoor);
    v.meetClass = 1;
    v.indoor = false;
    EXPECT_EQ(setup.ok(v, focus), MeetSetup::OkResult::Saved);
    EXPECT_TRUE(meetRow().toBool("Enter_ages"));
    EXPECT_FALSE(meetRow().toBool("record_windreadings"));
    EXPECT_EQ(countryChanges, 1); // unchanged country: the address screens stay
}

TEST_F(MeetSetupTest, StoredDatesComeBackUnchangedInEveryDateOrder)
{
    struct Case {
        QLocale locale;
        const char* start;
    };
    // The fifth of March is a valid date with day and month exchanged, so reading it in the wrong
    // order would give the third of May without an error.
    const QList<Case> cases{
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/5/2004"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "5/3/2004"},
        {QLocale(QLocale::German, QLocale::Germany), "5.3.2004"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2004-3-5"},
    };
    for (const Case& c : cases) {
        meet().execute("UPDATE Meet SET Meet_start = ?, Meet_end = ?", {QDate(2004, 3, 5), QDate(2004, 3, 6)});
        MeetSetup setup(meet(), common::systemFormatsOf(c.locale), services, prompt());
        MeetSetupValues v = setup.activate(false);
        EXPECT_EQ(v.startText, c.start) << c.locale.name().toStdString();
        MeetSetupField focus;
        // The values go back just as activate() produced them: the text it writes must be one that
        // ok() can parse in the same locale.
        EXPECT_EQ(setup.ok(v, focus), MeetSetup::OkResult::Saved) << c.locale.name().toStdString();
        EXPECT_EQ(meetRow().date("Meet_start"), QDate(2004, 3, 5)) << c.locale.name().toStdString();
        EXPECT_EQ(meetRow().date("Meet_end"), QDate(2004, 3, 6)) << c.locale.name().toStdString();
    }
}

TEST_F(MeetSetupTest, DivisionsByTeamAsksFirst)
{
    MeetSetup setup(meet(), formats, services, prompt());
    MeetSetupValues v = good();
    v.meetType = 3;
    MeetSetupField focus;
    // The answer has to be queued before ok(), which asks during the call. A No must leave the row
    // alone; asking again with the same values and a Yes then saves type 3.
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_EQ(setup.ok(v, focus), MeetSetup::OkResult::Declined);
    EXPECT_TRUE(prompt().lastText().startsWith("You have made a special Meet Type selection of Divisions by Team.\r\r"));
    EXPECT_TRUE(prompt().lastText().endsWith("\r\rProceed with Divisions by Teams ?"));
    EXPECT_NE(meetRow().toInt("Meet_meettype"), 3);
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(setup.ok(v, focus), MeetSetup::OkResult::Saved);
    EXPECT_EQ(meetRow().toInt("Meet_meettype"), 3);
}

TEST_F(MeetSetupTest, RulesWhileEditing)
{
    MeetSetup setup(meet(), formats, services, prompt());
    MeetSetupValues v = setup.activate(true);
    EXPECT_EQ(v.startText, ""); // a new meet starts with empty dates
    EXPECT_EQ(v.baseCountry, "USA");

    // The second tick clears the first, and unticking it afterwards does not restore the first.
    MeetSetup::tickDivBirthdateRanges(v, true);
    MeetSetup::tickLinkTeamsToDivisions(v, true);
    EXPECT_FALSE(v.divBirthdateRanges);
    MeetSetup::tickLinkTeamsToDivisions(v, false);
    EXPECT_FALSE(v.divBirthdateRanges);

    EXPECT_TRUE(setup.chooseMeetStyle(v, 2)); // only one-round events
    addEvent({{"Event_rounds", 2}});
    // The two-round event was added after the first activation, so the form is activated again
    // before the choice. The returned values are dropped; v is what chooseMeetStyle sets back to
    // style 1.
    setup.activate(false);
    EXPECT_FALSE(setup.chooseMeetStyle(v, 3));
    EXPECT_EQ(v.meetStyle, 1);
    EXPECT_EQ(prompt().lastText(), "Events are already set-up as Prelim/Finals !\r"
                                   "The meet style you chose must have all events as Timed Finals.");

    // In class 6 type 2 is allowed, while type 4 is refused and set back to 1.
    v.meetClass = 6;
    EXPECT_TRUE(MeetSetup::meetTypeFocus(v, 2, prompt()));
    EXPECT_FALSE(MeetSetup::meetTypeFocus(v, 4, prompt()));
    EXPECT_EQ(v.meetType, 1);
    EXPECT_EQ(prompt().lastText(), "Standard or Division by Event are the only choices for Masters Class of meet !");

    v.startText = "5/1/2004";
    v.endText = "";
    MeetSetup::startDateLeft(v);
    EXPECT_EQ(v.endText, "5/1/2004");
    // Leaving the start date fills only an empty end date. Here the end stays at 5/1, now before
    // the start, which ValidateMeetSetup reports.
    v.startText = "6/1/2004";
    MeetSetup::startDateLeft(v);
    EXPECT_EQ(v.endText, "5/1/2004");

    writeSettings(9, "CAN"); // fewer than ten lines: USA
    EXPECT_EQ(setup.activate(false).baseCountry, "USA");
}

} // namespace
