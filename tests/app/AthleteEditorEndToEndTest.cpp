// Add Athletes as an official types it: the names, Tab to the gender and M or F to choose it,
// Tab on to the team; then a click on an event in ELIGIBLE EVENTS and its seed mark typed at
// once, stored with Enter. Every key goes to the widget that has the keyboard, at keyboard pace
// and with every key (and the click) already waiting before the program takes the first.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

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
            sendInTurn(window, step.before);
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
                        [male, female] {
                            // At the gender chosen, where a Space changes nothing.
                            check(male->isChecked() != female->isChecked()
                                      && focusName() == (female->isChecked() ? u"optFemale"_s : u"optMale"_s),
                                  u"Tab after the initial reaches the gender chosen: "_s + focusName());
                        }},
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

// The athlete's fields of Add New Athlete in its tab order, as the code lays them out: what the
// official types in each when the meet asks for it, and the meet setting that asks for it (none:
// always asked). The gender's two options are one stop: F chooses female and Tab goes on.
struct AthleteField {
    const char* name;
    const char* setting;
    const char* keys;
    const char* stored; // the Athlete column it is stored in, and its value there
    const char* value;
};
const AthleteField athleteFields[] = {
    {"txtAthData_0", nullptr, "Adams", "Last_name", "Adams"},
    {"txtAthData_1", nullptr, "Mary", "First_name", "Mary"},
    {"txtAthData_2", "enter_middleinitial", "q", "Initial", "Q"},
    {"optMale", nullptr, "f", "Ath_Sex", "F"},
    {"optFemale", nullptr, "", nullptr, nullptr},
    {"txtTeamAbbr", nullptr, "VRC", nullptr, nullptr},
    {"txtBirthDate", "Enter_birthdate", "3/15/1985", "Birth_date", "1985-03-15"},
    {"txtAthData_5", "Enter_ages", "41", "Ath_age", "41"},
    {"txtAthData_6", "Enter_schoolyr", "12", "Schl_yr", "12"},
    {"txtAthData_3", "enter_regno", "r77", "Reg_no", "R77"},
    {"cboAthData_0", "enter_athstat", "", "Ath_stat", ""},
    {"cboAthData_1", "enter_citizenof", "usa", "Citizen_of", "USA"},
    {"txtAthData_17", "use_compnumbers", "15", "Comp_no", "15"},
    {"txtAthData_11", "Use_hometown", "Lyon", "Home_city", "Lyon"},
    {"cboAthData_2", "Use_hometown", "on", "Home_state", "ON"},
};

const AthleteField* athleteField(const QString& name)
{
    for (const AthleteField& field : athleteFields)
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

// Add Athletes as the meet's settings shape it: every field it asks for typed in its tab order,
// ended with Tab, and the last one's Tab goes on into ENTRIES' first Event # cell, where the
// first entry follows: its event number, Tab, its entry mark and Enter, which stores both.
Walk handOverWalk(Pace pace)
{
    return [pace](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inNewAthleteEditor(window, [pace](QWidget* editor) {
            check(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }), u"the editor has the keyboard"_s);
            auto* first = child<QWidget>(editor, u"txtAthData_0"_s);
            auto* ok = child<QWidget>(editor, u"cmdOk"_s);
            auto* entries = child<QTableView>(editor, u"TDBGridSelEntries"_s);
            if (!first || !ok || !entries)
                return;
            // The fields from the last name to OK, as Tab walks them: every one known here.
            QStringList chain;
            for (QWidget* w = first; w && w != ok && chain.size() < 200; w = w->nextInFocusChain())
                if (w->isVisibleTo(editor) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->window() == editor)
                    chain << w->objectName();
            QStringList asked;
            for (const QString& name : chain) {
                check(athleteField(name) != nullptr, u"the test knows the athlete field "_s + name);
                if (auto* field = editor->findChild<QWidget*>(name); field && field->isEnabled())
                    asked << name;
            }
            QString keys;
            for (const QString& name : asked)
                if (const AthleteField* field = athleteField(name))
                    keys += QString::fromLatin1(field->keys) + (name == u"optMale"_s ? QString() : u"\t"_s);
            const auto handedOver = [entries, asked] {
                auto* editing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                check(editing && editing->objectName() == u"selEntriesEditor"_s && entries->isAncestorOf(editing),
                      u"Tab from "_s + asked.last() + u" goes into the entries' cell, not "_s + focusName());
                check(entries->currentIndex() == entries->model()->index(0, 0),
                      u"the cell open is the first Event #"_s);
                check(!editing || editing->selectedText() == editing->text(), u"its text is selected"_s);
            };
            typeSteps(pace, editor,
                      {{{}, keys, handedOver},
                       {{}, u"1\t"_s + decimal("8.95") + u"\r"_s,
                        [editor] {
                            check(editor->isVisible(), u"the editor stays open for the next athlete"_s);
                            check(text(editor, u"txtAthData_0"_s).isEmpty() && focusName() == u"txtAthData_0"_s,
                                  u"Enter stored Adams and the next athlete's last name has the keyboard: "_s + focusName());
                            workingIn() = nullptr;
                            click(editor, u"cmdCancel"_s);
                        }}});
        });
        check(prompt.texts().isEmpty(), u"adding says nothing: "_s + prompt.texts().join(u'|'));
    };
}

const WalkRegistration athleteEditorWalks{
    {u"handover-forty"_s, handOverWalk(Pace::FortyASecond)},
    {u"handover-queued"_s, handOverWalk(Pace::QueuedAhead)},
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

// Which athlete fields the meet asks for, the last of them named, and the pace of the keys.
struct HandOverCase {
    const char* name;
    QList<const char*> settings;
    Pace pace = Pace::FortyASecond;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOver : public EndToEnd, public ::testing::WithParamInterface<HandOverCase> {};

// Whatever fields the meet asks for, Tab on from the last of them takes the keyboard into the first
// entry's Event # cell: the athlete and the entry typed on after it are stored, and no key of
// theirs reaches OK or Cancel.
TEST_P(HandOver, TabFromTheLastAthleteFieldGoesIntoTheFirstEntryCell)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const HandOverCase& c = GetParam();
    QStringList switches;
    for (const AthleteField& field : athleteFields)
        if (field.setting && !switches.contains(QLatin1String(field.setting)))
            switches << QLatin1String(field.setting);
    qint64 valley = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        QStringList set{u"check_times = 0"_s};
        for (const QString& setting : switches)
            set << setting + (c.settings.contains(setting.toLatin1()) ? u" = 1"_s : u" = 0"_s);
        file.execute(u"UPDATE Meet SET "_s + set.join(u", "_s));
        addMeetRow(file, u"Team"_s, {{"Team_name", "Harbor Track Club"}, {"Team_abbr", "HTC"}});
        valley = addMeetRow(file, u"Team"_s, {{"Team_name", "Valley Runners Club"}, {"Team_abbr", "VRC"}});
        addEvent(file, {{"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"}, {"Event_dist", 60.0}});
    }
    ASSERT_TRUE(run(c.pace == Pace::QueuedAhead ? u"handover-queued"_s : u"handover-forty"_s, monthFirst));
    QStringList columns{u"Team_no"_s};
    QStringList expected{QString::number(valley)};
    for (const AthleteField& field : athleteFields) {
        if (!field.stored || (field.setting && !c.settings.contains(QByteArray(field.setting))))
            continue;
        columns << QLatin1String(field.stored);
        expected << QLatin1String(field.value);
    }
    EXPECT_EQ(rows(u"SELECT "_s + columns.join(u", "_s) + u" FROM Athlete"_s), expected.join(u'|').toStdString());
    EXPECT_EQ(rows(u"SELECT e.Event_no, round(n.ActualSeed_time, 2) FROM Entry n JOIN Event e ON e.Event_ptr = n.Event_ptr"_s),
              "1|8.95");
}

INSTANTIATE_TEST_SUITE_P(
    LastFields, HandOver,
    ::testing::Values(HandOverCase{"TeamAbbr", {}}, HandOverCase{"BirthDate", {"Enter_birthdate"}},
                      HandOverCase{"Age", {"Enter_birthdate", "Enter_ages"}}, HandOverCase{"ClassYear", {"Enter_schoolyr"}},
                      HandOverCase{"RegId", {"enter_middleinitial", "enter_regno"}}, HandOverCase{"Status", {"enter_athstat"}},
                      HandOverCase{"CitizenOf", {"enter_citizenof"}},
                      HandOverCase{"CompetitorNumber", {"Enter_birthdate", "Enter_ages", "use_compnumbers"}},
                      HandOverCase{"CompetitorNumberQueued", {"Enter_birthdate", "Enter_ages", "use_compnumbers"}, Pace::QueuedAhead},
                      HandOverCase{"State", {"use_compnumbers", "Use_hometown"}}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Paces, AddAthlete, ::testing::Values(Pace::FortyASecond, Pace::QueuedAhead),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                             return info.param == Pace::QueuedAhead ? "QueuedAhead" : "FortyASecond";
                         });

} // namespace
} // namespace velmora::test
