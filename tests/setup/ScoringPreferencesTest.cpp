/*
 * Checks the scoring preferences and the conversion formulas below their screens: validation of
 * the typed boxes, the round trip through the Meet row, the team count for double duals, and the
 * grid of conversions per event. Validation tests work on plain values and need no database. The
 * others use the fixture's meet file, and the round trip hands that file to a MeetSession and
 * takes it back at the end, since both open it exclusively.
 */
#include "SetupTest.h"

#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "setup/ConversionFormulas.h"
#include "setup/ScoringPreferences.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::setup;
namespace Conv = setup::ConversionColumn;

namespace {

// Formats with a comma as decimal separator, so that \"1,5\" is one and a half.
common::SystemFormats commaSystem()
{
    common::SystemFormats formats;
    formats.decimalPoint = false;
    return formats;
}

// Boxes that pass every check: road race 3, field and running relays 3.
ScoringPreferences passing()
{
    // A default ScoringPreferences would be refused, because a blank in box 4, 5 or 6 is outside
    // the allowed range.
    ScoringPreferences values;
    values.txtCCRR[4] = values.txtCCRR[5] = values.txtCCRR[6] = QStringLiteral("3");
    return values;
}

TEST(ScoringPreferences, ChecksRunInOrderAndNameTheBox)
{
    struct Case {
        const char* what;
        // Edits a copy of the passing values, so a refusal can come only from the boxes the case
        // touches.
        std::function<void(ScoringPreferences&)> change;
        const char* message; // nullptr: passes
        PreferenceBox box;
        int index;
        // Set for the team size boxes 4, 5 and 6, where the refused entry is to be replaced by 3.
        // Other refusals leave the text as typed.
        bool reset;
    };
    // Limits are inclusive: equal maxima pass, and a road race team may have 2 to 6 runners but a
    // relay team 2 to 5. A blank total counts as 0, so a running maximum of 1 already exceeds it.
    // When running and field are both over the total, the running box, index 1, is named first.
    // Box 0 is compared with box 1, so 6 against 5 is refused at box 0 and 5 against 5 passes.
    const Case cases[] = {
        {"equal maxima pass", [](auto& v) { v.txtMaxEntry = {"4", "4", "4"}; }, nullptr, PreferenceBox::None, 0, false},
        {"running above a blank total", [](auto& v) { v.txtMaxEntry[1] = "1"; },
         "Running event plus relays maximum cannot exceed total maximum entries !", PreferenceBox::MaxEntry, 1, false},
        {"field above the total", [](auto& v) { v.txtMaxEntry = {"3", "3", "4"}; },
         "Field Event maximum entries cannot exceed total maximum entries !", PreferenceBox::MaxEntry, 2, false},
        {"both messages: the first wins", [](auto& v) { v.txtMaxEntry = {" ", "2", "2"}; },
         "Running event plus relays maximum cannot exceed total maximum entries !", PreferenceBox::MaxEntry, 1, false},
        {"minimum 5 scorers 5", [](auto& v) { v.txtCCRR[0] = v.txtCCRR[1] = "5"; }, nullptr, PreferenceBox::None, 0, false},
        {"minimum 6 scorers 5", [](auto& v) { v.txtCCRR[0] = "6", v.txtCCRR[1] = "5"; },
         "Minimum runners per team cannot exceed number of scorers !", PreferenceBox::CCRR, 0, false},
        {"road race 2", [](auto& v) { v.txtCCRR[4] = "2"; }, nullptr, PreferenceBox::None, 0, false},
        {"road race 6", [](auto& v) { v.txtCCRR[4] = "6"; }, nullptr, PreferenceBox::None, 0, false},
        {"road race 7", [](auto& v) { v.txtCCRR[4] = "7"; }, "Number of runners per RR team must be from 2 to 6 !",
         PreferenceBox::CCRR, 4, true},
        {"road race blank", [](auto& v) { v.txtCCRR[4] = ""; }, "Number of runners per RR team must be from 2 to 6 !",
         PreferenceBox::CCRR, 4, true},
        {"field relay 1", [](auto& v) { v.txtCCRR[5] = "1"; },
         "Number of athletes per Field Relay team must be from 2 to 5 !", PreferenceBox::CCRR, 5, true},
        {"running relay 6", [](auto& v) { v.txtCCRR[6] = "6"; },
         "Number of athletes per Running Relay team must be from 2 to 5 !", PreferenceBox::CCRR, 6, true},
        {"a 16-bit number passes", [](auto& v) { v.txtMaxEntry[0] = "32767"; }, nullptr, PreferenceBox::None, 0, false},
        {"over 32767", [](auto& v) { v.txtMaxEntry[0] = "40000"; }, "Please enter a number from 0 to 32767.",
         PreferenceBox::MaxEntry, 0, false},
        {"blanks inside digits", [](auto& v) { v.txtIndRel[3] = "9 9 9 9 9"; }, "Please enter a number from 0 to 32767.",
         PreferenceBox::IndRel, 3, false},
    };
    for (const Case& c : cases) {
        ScoringPreferences values = passing();
        c.change(values);
        const auto refusal = CheckScoringPreferences(values);
        if (!c.message) {
            EXPECT_FALSE(refusal.has_value()) << c.what;
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below dereference refusal and must not run
        // when it is empty.
        ASSERT_TRUE(refusal.has_value()) << c.what;
        EXPECT_EQ(refusal->message, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(refusal->box, c.box) << c.what;
        EXPECT_EQ(refusal->index, c.index) << c.what;
        EXPECT_EQ(refusal->resetToThree, c.reset) << c.what;
    }
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the database tests need a suite name
// different from that of the plain tests.
class ScoringPreferencesTest : public test::SetupTest {};

TEST_F(ScoringPreferencesTest, SavedPreferencesComeBackWithTheLoadersRepairs)
{
    database::MeetSession session(prompt());
    // The file is opened exclusively below, so the fixture's own connection has to be given up
    // first.
    meet().close();
    session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
    // Loading also repairs the stored row, which is why the read that follows finds 5, 2 and 100.
    // Reading before loading would not test the repaired values.
    database::LoadMeetSettings(false, session);
    ScoringPreferences fresh = ReadScoringPreferences(session.MeetDatabase());
    EXPECT_EQ(fresh.txtCCRR[0], "5");
    EXPECT_EQ(fresh.txtCCRR[2], "2");
    EXPECT_EQ(fresh.txtCCRR[3], "100");
    EXPECT_TRUE(fresh.txtIndRel[0].isEmpty());
    EXPECT_TRUE(fresh.multiFiveYear);

    ScoringPreferences values = fresh;
    // Boxes far apart in the array are ticked and box 1 is left alone, so a shift between boxes
    // and columns would show up below.
    values.chkScoring[0] = true;   // diffpts_malefemale
    values.chkScoring[21] = true;  // FieldRelayUnderSize_CanScore
    values.txtIndRel[0] = QStringLiteral("3");
    values.txtCCRR[0] = values.txtCCRR[1] = values.txtCCRR[3] = QString(); // blank: 0, then repaired
    values.txtCCRR[2] = QStringLiteral("0");                               // a 0 displacers stays
    values.stdOneYear = true;
    values.multiFiveYear = false;
    SaveScoringPreferences(session.MeetDatabase(), values);
    // The session's settings are compared next, and the loader is what brings them up to date with
    // the saved row. It also turns the zeros stored for blank boxes back into 5, 5 and 100.
    database::LoadMeetSettings(false, session);
    EXPECT_TRUE(session.MeetSettings().diffpts_malefemale);
    EXPECT_EQ(session.MeetSettings().indmaxscorers_perteam, 3);
    EXPECT_EQ(session.MeetSettings().xccmaxscorers_perteam, 5);

    const ScoringPreferences again = ReadScoringPreferences(session.MeetDatabase());
    EXPECT_TRUE(again.chkScoring[0]);
    EXPECT_TRUE(again.chkScoring[21]);
    EXPECT_FALSE(again.chkScoring[1]);
    EXPECT_EQ(again.txtIndRel[0], "3");
    EXPECT_EQ(again.txtCCRR[0], "5");
    EXPECT_EQ(again.txtCCRR[1], "5");
    EXPECT_EQ(again.txtCCRR[3], "100");
    EXPECT_TRUE(again.txtCCRR[2].isEmpty()); // stored 0, shown empty
    EXPECT_TRUE(again.stdOneYear);
    EXPECT_FALSE(again.multiFiveYear);
    // Order matters: the session must let go of the file before the fixture can open it
    // exclusively again.
    session.MeetDatabase().close();
    meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
}

TEST_F(ScoringPreferencesTest, DoubleDualsCountTeamsThatAreNotUnattached)
{
    // The counts below are exact, so no teams from the fixture's data may remain.
    meet().execute(QStringLiteral("DELETE FROM Team"));
    auto team = [this](const QString& abbreviation) {
        addRow(QStringLiteral("Team"), {{"Team_abbr", abbreviation}, {"Team_name", abbreviation + QStringLiteral(" club")}});
    };
    team(QStringLiteral("UNA"));
    team(QStringLiteral("NOR"));
    // UNA is not counted, which leaves NOR alone: one team, below the minimum of two. The word
    // passed in appears in the message as the name of the menu.
    EXPECT_EQ(CheckDoubleDualTeams(meet(), QStringLiteral("School")).message,
              "Double duals require two or more teams that are not Unattached !\r\r"
              "Please add two or more teams using the School Menu.");
    team(QStringLiteral("12UN")); // only "12U" is looked at: a team
    EXPECT_TRUE(CheckDoubleDualTeams(meet(), QStringLiteral("Team")).open);
    // NOR and 12UN make two, and 23 more give 25, the largest number still accepted.
    for (int i = 0; i < 23; ++i)
        team(QStringLiteral("T%1").arg(i));
    EXPECT_TRUE(CheckDoubleDualTeams(meet(), QStringLiteral("Team")).open); // 25 teams and UNA
    // The 26th counted team goes over the limit.
    team(QStringLiteral("LAST"));
    const DoubleDualCheck tooMany = CheckDoubleDualTeams(meet(), QStringLiteral("Team"));
    EXPECT_FALSE(tooMany.open);
    EXPECT_EQ(tooMany.message, "There are too many teams in the database !\r\rPlease reduce the number of teams to 25 or less. ");
}

TEST(ConversionFormulas, DialogChecksInOrderWithTheSeparatorInUse)
{
    // Fields in the order CheckConversionFields takes them, with the numbers as text because the
    // decimal separator is part of what is tested.
    struct Case {
        const char* name;
        const char* sign1;
        const char* factor1;
        const char* sign2;
        const char* factor2;
        const char* message; // nullptr: accepted
    };
    // A zero is refused after * or / in either position, and also when both factors are zero. One
    // zero after + or - is fine as long as the other factor does something, as in - 0 * 2. A
    // missing sign matters only beside a factor that is not zero: \"\" with 2 is refused, \"\"
    // with 0 passes. The limit of 999 is inclusive.
    const Case cases[] = {
        {"   ", "*", "1,0", "+", "0,0", "Conversion Name is required."},
        {"Yards", "*", "0", "+", "1", "Cannot multiply or divide by zero."},
        {"Yards", "+", "2", "/", "0,0", "Cannot multiply or divide by zero."},
        {"Yards", "+", "0", "+", "0,0", "Both factors cannot be zero."},
        {"Yards", "-", "0", "*", "2", nullptr},
        {"Yards", "*", "0,9144", "+", "0", nullptr},
        {"Yards", "*", "999", "+", "0", nullptr},
        {"Yards", "*", "1000", "+", "0", "A factor cannot be greater than 999."},
        {"Yards", "", "2", "+", "0", "Please enter a sign (+, -, * or /) for each factor."},
        {"Yards", "", "0", "*", "3", nullptr},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckConversionFields(QString::fromLatin1(c.name), QString::fromLatin1(c.sign1),
                                                   QString::fromLatin1(c.factor1), QString::fromLatin1(c.sign2),
                                                   QString::fromLatin1(c.factor2), commaSystem());
        // value_or keeps a wrongly accepted case a readable failure instead of a read from an
        // empty optional.
        if (c.message)
            EXPECT_EQ(refusal.value_or(QStringLiteral("(accepted)")), QString::fromLatin1(c.message)) << c.factor1;
        else
            EXPECT_FALSE(refusal.has_value()) << c.sign1 << c.factor1 << " " << refusal.value_or(QString()).toStdString();
    }
    // The same value, read once with the comma and once with the default formats, which use the
    // point.
    EXPECT_DOUBLE_EQ(FactorValue(QStringLiteral("1,5"), commaSystem()), 1.5);
    EXPECT_DOUBLE_EQ(FactorValue(QStringLiteral("1.5"), common::SystemFormats()), 1.5);
}

class ConversionGridTest : public test::SetupTest {};

TEST_F(ConversionGridTest, EventsListTheirFormulasOrAPlaceholderAndAddOffersTheFirstFreeLetter)
{
    common::GridArray grid;
    // Set before the grid is loaded, because the factors are put into it as text with this
    // separator.
    services().systemFormats = commaSystem();
    meet().execute(QStringLiteral("DELETE FROM Event"));
    LoadConversionGrid(meet(), services(), grid);
    // Without events the grid still has one row, which carries a notice. Asking for inputs on that
    // row yields none and fills message.
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.text(1, Conv::EventName), "No events available");
    QString message;
    EXPECT_FALSE(ConversionInputsForRow(grid, 1, false, commaSystem(), message).has_value());
    EXPECT_EQ(message, "Events must be set-up first before entering conversions.");

    // Event 2 is added before event 1, so finding dash in row 1 shows that rows follow the event
    // number and not the order of insertion.
    const qint64 shot = addEvent({{"Event_no", 2}, {"Event_stroke", "Q"}, {"Trk_Field", "F"}});
    const qint64 dash = addEvent({{"Event_no", 1}});
    LoadConversionGrid(meet(), services(), grid);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.value(1, Conv::EventPtr).toLongLong(), dash);
    EXPECT_EQ(grid.text(1, Conv::Letter), "A");
    EXPECT_EQ(grid.text(1, Conv::Name), " ");

    // Add on a placeholder edits letter A with the neutral formula.
    const auto placeholder = ConversionInputsForRow(grid, 2, false, commaSystem(), message);
    ASSERT_TRUE(placeholder.has_value());
    EXPECT_EQ(placeholder->letter, "A");
    EXPECT_EQ(placeholder->sign1, "*");
    EXPECT_EQ(placeholder->factor1, "1,0");
    EXPECT_EQ(placeholder->factor2, "0,0");
    EXPECT_TRUE(placeholder->eventLabel.startsWith("2 "));

    StoreConversion(meet(), shot, QStringLiteral("A"), QStringLiteral("Feet"), QStringLiteral("*"),
                    QStringLiteral("0,3048"), QStringLiteral("-"), QStringLiteral("0"), commaSystem());
    // Letter C is stored while B stays free, so that the search for a free letter has a hole to
    // find.
    StoreConversion(meet(), shot, QStringLiteral("C"), QStringLiteral("Twelve chars"), QStringLiteral("*"),
                    QStringLiteral("2"), QStringLiteral("+"), QStringLiteral("0"), commaSystem());
    LoadConversionGrid(meet(), services(), grid);
    // One placeholder for dash plus two formulas for shot. An event's placeholder disappears once
    // it has a formula.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.text(2, Conv::Name), "Feet");
    EXPECT_EQ(grid.text(2, Conv::Factor1), "0,3048 ");
    EXPECT_EQ(grid.text(2, Conv::Sign2), "+"); // a zero factor is stored with "+"
    EXPECT_EQ(grid.text(3, Conv::Name), "Twelve chars");
    // With A and C taken, Add on the row of C offers B: the first free letter of the event, not
    // the one after the selected row.
    const auto added = ConversionInputsForRow(grid, 3, false, commaSystem(), message);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->letter, "B");
    // With true as the third argument the row itself is edited, so its own letter comes back. The
    // factor arrives as \"2\", without the trailing space that factors have in the grid.
    const auto edited = ConversionInputsForRow(grid, 3, true, commaSystem(), message);
    EXPECT_EQ(edited->letter, "C");
    EXPECT_EQ(edited->factor1, "2");

    // An edit is stored under the same letter, not added.
    StoreConversion(meet(), shot, QStringLiteral("C"), QStringLiteral("Double"), QStringLiteral("*"), QStringLiteral("2"),
                    QStringLiteral("+"), QStringLiteral("1"), commaSystem());
    EXPECT_EQ(count(QStringLiteral("Conversions")), 2);
    // The result tells whether a formula was there to delete, so the second call returns false.
    EXPECT_TRUE(DeleteConversion(meet(), shot, QStringLiteral("C")));
    EXPECT_FALSE(DeleteConversion(meet(), shot, QStringLiteral("C")));

    // Every letter taken: nothing to offer.
    for (char letter = 'B'; letter <= 'Z'; ++letter)
        StoreConversion(meet(), shot, QString(QLatin1Char(letter)), QStringLiteral("x"), QStringLiteral("*"),
                        QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("0"), commaSystem());
    // A is still stored and the loop wrote B to Z, which makes 26. Row 2 is the first formula of
    // shot, after the placeholder of dash.
    LoadConversionGrid(meet(), services(), grid);
    EXPECT_FALSE(ConversionInputsForRow(grid, 2, false, commaSystem(), message).has_value());
    EXPECT_EQ(message, "All 26 conversion letters (A to Z) are used by this event.");
}

} // namespace
