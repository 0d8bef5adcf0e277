// Typing where a window opens, as an official types without looking at the screen, through the
// program's own start: Scoring Set-up's points typed down the column from the place it opens
// on, a refused value among them; the Declaration Pad's codes typed from its row numbers; a high
// jump's heights typed as its heights window opens on an event with none; a division typed into
// Edit Team's box of a team with none; and Tab walked round the report forms, stopping only on
// the report chosen. Every key goes to the widget that has the keyboard; where the keys are
// queued in one batch, a click waits in the queue among them, as a fast hand's does.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// A click or the keys of `text`, in the order given.
struct Act {
    std::function<void()> click; // none: the keys
    QString keys;
};

// Every act posted before the program takes the first, as keys and clicks that wait in the queue
// of a loaded computer; `then` once the program has settled after the last.
void inOneBatch(QWidget* window, const QList<Act>& acts, std::function<void()> then)
{
    QList<std::function<void()>> batch;
    for (const Act& act : acts) {
        if (act.click)
            batch << act.click;
        for (const Stroke& stroke : typed(act.keys))
            batch << [stroke] { strike(stroke); };
    }
    actAt(Pace::QueuedAhead, window, batch, std::move(then));
}

const WalkRegistration typedWhereItOpensWalks{
    // Set-up, Scoring Set-up as it opens on the first place: 12 Enter 9 Enter 7 Enter, then 1000
    // (refused), 3 typed over it, Enter, and a click on OK, all in one batch.
    {u"scoringcolumn"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmScoreSetup"_s, [&prompt](QWidget* scoring) {
             QTimer::singleShot(0, scoring, [scoring, &prompt] {
                 settle();
                 check(focusName() == u"TDBGridScoring"_s, u"Scoring Set-up opens on its points: "_s + focusName());
                 inOneBatch(scoring,
                            {{{}, u"12\r9\r7\r1000\r3\r"_s}, {[scoring] { click(scoring, u"cmdOk"_s); }, {}}},
                            [scoring, &prompt] {
                                check(!scoring->isVisible(), u"OK stored the points and closed"_s);
                                check(prompt.texts() == QStringList{u"Please enter a number from 0 to 999."_s},
                                      u"Scoring Set-up said: "_s + prompt.texts().join(u'|'));
                                workingIn() = nullptr;
                            });
             });
         });
         menu(window, u"mnuScoring"_s);
     }},
    // Seeding, the round ticked and its Declaration Pad, which opens on the first row's number:
    // d Enter s Enter a Enter typed there, then Accept.
    {u"padcolumn"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const auto typeCodes = [](QWidget* pad) {
             QTimer::singleShot(0, pad, [pad] {
                 settle();
                 check(focusName() == u"TDBGridScrPad"_s, u"the pad opens on its rows: "_s + focusName());
                 typeAt(Pace::FortyASecond, pad, typed(u"d\rs\ra\r"_s), [pad] {
                     workingIn() = nullptr;
                     click(pad, u"cmdAccept"_s);
                 });
             });
         };
         throughTheFirstRoundsSeeding(window, prompt, u"cmdDecPad"_s, u"frmScratchPad"_s, u"the declaration pad"_s,
                                      typeCodes);
     }},
    // The run screen's Field Series on a high jump with no heights: 1.50 Tab 1.55 Tab typed as the
    // heights window opens, then Close.
    {u"heightsopen"_s, fieldSeriesWalk(u"frmRunFieldVertSeries"_s, u"the high jump's heights"_s, [](QWidget* series) {
         check(focusName() == u"txtHeightEdit"_s, u"the heights window opens on its first height, open: "_s + focusName());
         typeAt(Pace::QueuedAhead, series, typed(decimal("1.50") + u"\t"_s + decimal("1.55") + u"\t"_s), [series] {
             workingIn() = nullptr;
             click(series, u"cmdClose"_s);
         });
     })},
    // Teams, Edit of the Hawks, who have no division: a click in the Division box, xx typed and a
    // click on OK (refused), then jv typed over it and OK clicked, all in one batch.
    {u"divisiontyped"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         clickedThrough(u"frmTeams"_s, {u"cmdEditTeam"_s, u"cmdClose"_s});
         expect(u"frmTeamAddEdit"_s, [&prompt](QWidget* editor) {
             QTimer::singleShot(0, editor, [editor, &prompt] {
                 settle();
                 auto* division = child<QComboBox>(editor, u"cboTeamData_2"_s);
                 if (!division)
                     return;
                 check(division->isEnabled() && division->currentText().isEmpty(),
                       u"the Division box of a team with none shows nothing: \""_s + division->currentText() + u'"');
                 // Where the official clicks: at the box's end, past anything it holds.
                 const auto clickDivision = [division] {
                     QWidget* line = division->lineEdit();
                     QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 4, line->height() / 2));
                 };
                 inOneBatch(editor,
                            {{clickDivision, u"xx"_s},
                             {[editor] { click(editor, u"cmdOk"_s); }, u"jv"_s},
                             {[editor] { click(editor, u"cmdOk"_s); }, {}}},
                            [editor, &prompt] {
                                check(prompt.texts() == QStringList{u"Invalid Division !"_s},
                                      u"Edit Team said: "_s + prompt.texts().join(u'|'));
                                check(!editor->isVisible(), u"OK stored the team and closed"_s);
                                workingIn() = nullptr;
                            });
             });
         });
         menu(window, u"mnuTeams"_s);
     }},
};

// The report forms each walked round by Tab from where they open, and Space on every option the
// keyboard stops at: it stops only on the report chosen, and the report stays chosen.
struct ReportForm {
    const char* menu;
    const char* form;
    const char* chosen; // the option of the report chosen as it opens
    QStringList others; // the other reports' options
};

const ReportForm reportForms[] = {
    {"mnuRptAthlete", "frmRptAth", "optAthReport1", {u"optAthReport2"_s, u"optAthReport3"_s}},
    {"mnuRptEvent", "frmRptEvt", "optEvtReport1", {u"optEvtReport2"_s, u"optEvtReport3"_s}},
    {"mnuRptTeam", "frmRptTeams", "optTeamReport1", {u"optTeamReport2"_s, u"optTeamReport3"_s, u"optTeamReport4"_s}},
};

Walk reportOptionsWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        for (const ReportForm& f : reportForms) {
            const QString form = QString::fromLatin1(f.form);
            expect(form, [f, form, &prompt](QWidget* shown) {
                QTimer::singleShot(0, shown, [f, form, shown, &prompt] {
                    settle();
                    auto* chosen = child<QRadioButton>(shown, QString::fromLatin1(f.chosen));
                    if (!chosen)
                        return;
                    check(chosen->isChecked(), form + u" opens with its first report chosen"_s);
                    QStringList stops;
                    for (int n = 0; n < 60; ++n) {
                        strike(Stroke{'\t'});
                        settle();
                        auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                        if (!option)
                            continue;
                        stops << option->objectName();
                        if (f.others.contains(option->objectName()) || option == chosen)
                            strike(Stroke{' '});
                        settle();
                    }
                    for (const QString& other : f.others) {
                        check(!stops.contains(other), form + u": Tab stopped on "_s + other + u", a report not chosen"_s);
                        auto* option = child<QRadioButton>(shown, other);
                        check(option && !option->isChecked(), form + u": "_s + other + u" became chosen"_s);
                    }
                    check(stops.contains(QString::fromLatin1(f.chosen)), form + u": Tab never stopped on the report chosen"_s);
                    check(chosen->isChecked(), form + u": the report chosen is no longer chosen"_s);
                    check(prompt.texts().isEmpty(), form + u" said: "_s + prompt.texts().join(u'|'));
                    click(shown, u"cmdCancel"_s);
                });
            });
            menu(window, QString::fromLatin1(f.menu));
        }
    };
}

const WalkRegistration reportOptionsWalks{{u"reportoptions"_s, reportOptionsWalk()}};

TEST_F(EndToEnd, ScoringSetUpTakesPointsTypedDownTheColumnFromThePlaceItOpensOn)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"scoringcolumn"_s, monthFirst));
    // 1000 refused and 3 typed over it; the places after keep the meet's own points.
    EXPECT_EQ(rows(u"SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' "
                   u"AND score_place <= 6 ORDER BY score_place"_s),
              "1|12\n2|9\n3|7\n4|3\n5|4\n6|3");
}

TEST_F(EndToEnd, TheDeclarationPadTakesCodesTypedDownFromTheRowNumberItOpensOn)
{
    ASSERT_TRUE(runOnNewMeet(u"padcolumn"_s, monthFirst, [](db::Database& file) {
        const qint64 dash = addEvent(file, {{"Event_stat", "U"}});
        for (const char* name : {"Ames", "Best", "Cole"})
            addEntrant(file, dash, QString::fromLatin1(name));
    }));
    EXPECT_EQ(rows(u"SELECT a.Last_name, e.Dec_stat FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                   u"ORDER BY a.Last_name"_s),
              "Ames|D\nBest|S\nCole|A");
}

TEST_F(EndToEnd, TheHeightsWindowKeepsEveryHeightTypedAsItOpensOnAHighJumpWithNone)
{
    ASSERT_TRUE(runOnNewMeet(u"heightsopen"_s, monthFirst,
                             [](db::Database& file) { addHighJumpOfTwo(file, u"Abel"_s, u"Bond"_s, {}); }));
    EXPECT_EQ(rows(u"SELECT h1_dist, h2_dist, h3_dist FROM SeriesVertColumns"_s), "150|155|0");
}

TEST_F(EndToEnd, ADivisionTypedIntoEditTeamIsStoredAndOneOfNoDivisionIsRefused)
{
    ASSERT_TRUE(runOnNewMeet(u"divisiontyped"_s, monthFirst, [](db::Database& file) {
        file.execute(u"UPDATE Meet SET Meet_meettype = 3"_s);
        file.execute(u"DELETE FROM Team"_s);
        addMeetRow(file, u"Team"_s, {{"Team_abbr", "HAWK"}, {"Team_name", "Hawks"}, {"Team_short", "Hawks"}});
    }));
    // The new meet's Junior Varsity.
    EXPECT_EQ(rows(u"SELECT t.Team_abbr, d.Div_abbr FROM Team t JOIN Divisions d ON d.Div_no = t.Team_div"_s),
              "HAWK|JV");
}

TEST_F(EndToEnd, TabRoundTheReportFormsStopsOnlyOnTheReportChosenAndSpaceKeepsIt)
{
    ASSERT_TRUE(runOnNewMeet(u"reportoptions"_s, monthFirst, [](db::Database& file) {
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_abbr", "HAWK"}, {"Team_name", "Hawks"}});
        addEntrant(file, addEvent(file), u"Ames"_s, {}, {{"Team_no", hawks}});
    }));
}

} // namespace
} // namespace velmora::test
