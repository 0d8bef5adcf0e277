// Add Athletes as an official types it: the names, Tab to the gender and M or F to choose it,
// Tab on to the team; then a click on an event in ELIGIBLE EVENTS and its seed mark typed at
// once, stored with Enter. Every key goes to the widget that has the keyboard, at keyboard pace
// and with every key (and the click) already waiting before the program takes the first.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : u"nothing"_s;
}

// Keys typed after `before` (a click) has been given, then `then` checks what they did.
struct Step {
    std::function<void()> before;
    QString keys;
    std::function<void()> then;
};

void typeSteps(Pace pace, QWidget* window, QList<Step> steps)
{
    if (steps.isEmpty())
        return;
    const Step step = steps.takeFirst();
    if (step.before) {
        // Queued ahead, the click waits in the queue before the keys, as a fast hand's does.
        if (pace == Pace::QueuedAhead)
            QMetaObject::invokeMethod(window, step.before, Qt::QueuedConnection);
        else
            step.before();
    }
    typeAt(pace, window, typed(step.keys), [pace, window, step, steps] {
        if (step.then)
            step.then();
        typeSteps(pace, window, steps);
    });
}

Walk addAthleteWalk(Pace pace)
{
    return [pace](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inNewAthleteEditor(window, [pace](QWidget* editor) {
            check(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }), u"the editor has the keyboard"_s);
            check(focusName() == u"txtAthData_0"_s, u"the editor opens in the last name: "_s + focusName());
            auto* male = child<QRadioButton>(editor, u"optMale"_s);
            auto* female = child<QRadioButton>(editor, u"optFemale"_s);
            auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
            if (!male || !female || !eligible)
                return;
            auto gender = [male, female](const QString& shown, bool isFemale, const QString& focused) {
                return [=] {
                    check(female->isChecked() == isFemale && male->isChecked() == !isFemale,
                          u"the gender is "_s + shown);
                    check(focusName() == focused, u"the keyboard is on "_s + focused + u", not "_s + focusName());
                };
            };
            const auto clickEvent = [eligible] {
                int row = -1;
                for (int r = 0; r < eligible->model()->rowCount(); ++r)
                    if (eligible->model()->index(r, 1).data().toString().contains(u"100"_s))
                        row = r;
                check(row >= 0, u"the 100 m is eligible"_s);
                clickGridCell(eligible, row, 1);
            };
            typeSteps(pace, editor,
                      {{{}, u"Ames\tPat\tq\t"_s,
                        [] { check(focusName() == u"optMale"_s, u"Tab after the initial reaches the gender: "_s + focusName()); }},
                       {{}, u"F"_s, gender(u"female after F"_s, true, u"optFemale"_s)},
                       {{}, u"m"_s, gender(u"male after m"_s, false, u"optMale"_s)},
                       {{}, u"M"_s, gender(u"still male after M"_s, false, u"optMale"_s)},
                       {{}, u"f\t"_s,
                        [gender] {
                            gender(u"female after f"_s, true, u"txtTeamAbbr"_s)();
                        }},
                       {clickEvent, decimal("12.5") + u"\r"_s,
                        [editor] {
                            check(text(editor, u"txtAthData_0"_s).trimmed().isEmpty(),
                                  u"Enter stored Ames and cleared the form for the next athlete"_s);
                            workingIn() = nullptr;
                            click(editor, u"cmdCancel"_s);
                        }}});
        });
        check(prompt.texts().isEmpty(), u"adding says nothing: "_s + prompt.texts().join(u'|'));
    };
}

// Add Athletes on an empty roster: Adams of VRC (the second team of the list) stored with Enter,
// then the next form proposes VRC and Baker is stored with it.
Walk teamCarriedOverWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inNewAthleteEditor(window, [](QWidget* editor) {
            check(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }), u"the editor has the keyboard"_s);
            const auto proposes = [editor](const QString& abbr, const QString& name, const QString& when) {
                return [editor, abbr, name, when] {
                    auto* team = child<QLabel>(editor, u"lblTeamName"_s);
                    check(text(editor, u"txtTeamAbbr"_s).trimmed() == abbr && team && team->text().trimmed() == name,
                          when + u" proposes "_s + abbr + u' ' + name + u", not "_s + text(editor, u"txtTeamAbbr"_s) + u' '
                              + (team ? team->text() : QString()));
                    check(focusName() == u"txtAthData_0"_s, when + u" opens in the last name: "_s + focusName());
                };
            };
            proposes(u"HTC"_s, u"Harbor Track Club"_s, u"the first form"_s)();
            typeSteps(Pace::FortyASecond, editor,
                      {{{}, u"Adams\tMary\tf\tVRC\r"_s,
                        proposes(u"VRC"_s, u"Valley Runners Club"_s, u"the form after Adams"_s)},
                       {{}, u"Baker\tAnn\r"_s,
                        [editor, proposes] {
                            proposes(u"VRC"_s, u"Valley Runners Club"_s, u"the form after Baker"_s)();
                            workingIn() = nullptr;
                            click(editor, u"cmdCancel"_s);
                        }}});
        });
        check(prompt.texts().isEmpty(), u"adding says nothing: "_s + prompt.texts().join(u'|'));
    };
}

const WalkRegistration athleteEditorWalks{
    {u"addathlete-forty"_s, addAthleteWalk(Pace::FortyASecond)},
    {u"addathlete-queued"_s, addAthleteWalk(Pace::QueuedAhead)},
    {u"teamcarriedover"_s, teamCarriedOverWalk()},
};

class AddAthlete : public EndToEnd, public ::testing::WithParamInterface<Pace> {};

TEST_P(AddAthlete, TheGenderIsChosenWithMAndFAndTheMarkTypedAfterClickingAnEventIsItsSeedMark)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET enter_middleinitial = 1"_s);
        addEvent(file, {{"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"}});
        addEvent(file, {{"Event_no", 2}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"},
                        {"Event_dist", 200.0}});
    }
    ASSERT_TRUE(run(GetParam() == Pace::QueuedAhead ? u"addathlete-queued"_s : u"addathlete-forty"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> athletes = file.select(u"SELECT Ath_no, Last_name, First_name, Initial, Ath_Sex FROM Athlete"_s);
    ASSERT_EQ(athletes.size(), 1u);
    EXPECT_EQ(athletes[0].text(u"Last_name"_s).trimmed(), u"Ames"_s);
    EXPECT_EQ(athletes[0].text(u"Initial"_s).trimmed(), u"Q"_s);
    EXPECT_EQ(athletes[0].text(u"Ath_Sex"_s), u"F"_s);
    const std::vector<db::Row> entries = file.select(
        u"SELECT e.Event_no, n.ActualSeed_time, n.ConvSeed_time FROM Entry n JOIN Event e ON e.Event_ptr = n.Event_ptr"_s);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].toInt(u"Event_no"_s), 1);
    EXPECT_FLOAT_EQ(float(entries[0].toDouble(u"ActualSeed_time"_s)), 12.5f);
    EXPECT_FLOAT_EQ(float(entries[0].toDouble(u"ConvSeed_time"_s)), 12.5f);
}

TEST_F(EndToEnd, TheNextNewAthleteTakesTheTeamOfTheLastSavedOneAlsoOnAnEmptyRoster)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 valley = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addMeetRow(file, u"Team"_s, {{"Team_name", "Harbor Track Club"}, {"Team_abbr", "HTC"}});
        valley = addMeetRow(file, u"Team"_s, {{"Team_name", "Valley Runners Club"}, {"Team_abbr", "VRC"}});
    }
    ASSERT_TRUE(run(u"teamcarriedover"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT Last_name, First_name, Team_no FROM Athlete ORDER BY Last_name"_s),
              (u"Adams|Mary|%1\nBaker|Ann|%1"_s.arg(valley)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Paces, AddAthlete, ::testing::Values(Pace::FortyASecond, Pace::QueuedAhead),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                             return info.param == Pace::QueuedAhead ? "QueuedAhead" : "FortyASecond";
                         });

} // namespace
} // namespace velmora::test
