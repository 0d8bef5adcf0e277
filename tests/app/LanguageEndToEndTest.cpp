// Set-up, Language Preferences as an official uses it, the program run through main()'s wiring:
// a keyword typed into the grid and printed by the next report, Cancel storing nothing, a phrase,
// an event kind shown by another name, and a report user refused all three.
#include "EndToEndSupport.h"

#include "database/session/EventNames.h"
#include "shell/ShellState.h"

#include <QRegularExpression>

#include <functional>

namespace velmora::test {
namespace {

// The grid row (counted from 1) of a label's key.
int rowOfKey(QTableView* grid, const QString& key)
{
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString().compare(key, Qt::CaseInsensitive) == 0)
            return r + 1;
    failures() << u"no row of "_s + key;
    return 0;
}

// Types a text into the last column of the label's row and leaves with OK or Cancel.
void translate(QWidget* screen, const QString& key, const QString& text, const QString& button)
{
    auto* grid = child<QTableView>(screen, u"grdLanguage"_s);
    if (const int row = rowOfKey(grid, key))
        typeInGrid(grid, row, 2, text);
    click(screen, button);
    check(!screen->isVisible(), button + u" closes the screen"_s);
}

// Picks a language in the list as the user does, which starts the last column from its words.
void chooseLanguage(QWidget* screen, const QString& caption)
{
    auto* list = child<QComboBox>(screen, u"cboLanguage"_s);
    const int index = list ? list->findText(caption) : -1;
    check(index >= 0, u"the language list offers "_s + caption);
    if (index < 0)
        return;
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A key to whatever has the keyboard, as a keyboard gives it, and the program's turn to take it.
void keyToFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    check(focus != nullptr, u"some widget has the keyboard"_s);
    if (!focus)
        return;
    if (key < 0x80)
        QTest::keyClick(focus, char(key), modifiers);
    else
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    settle();
}

// The language the list shows and the text of a label in the last column.
void checkShown(QWidget* screen, const QString& language, const QString& key, const QString& text, const QString& when)
{
    auto* list = child<QComboBox>(screen, u"cboLanguage"_s);
    check(list && list->currentText() == language,
          when + u": the list shows "_s + (list ? list->currentText() : QString()) + u", not "_s + language);
    auto* grid = child<QTableView>(screen, u"grdLanguage"_s);
    if (const int row = rowOfKey(grid, key)) {
        const QString shown = grid->model()->index(row - 1, 2).data().toString();
        check(shown == text, when + u": "_s + key + u" reads "_s + shown + u", not "_s + text);
    }
}

// Picks a language on the screen a language menu opens and keeps it with OK.
void useLanguage(shell::frmVelmora& window, const QString& menuName, const QString& caption)
{
    expect(u"frmLanguage"_s, [caption](QWidget* screen) {
        chooseLanguage(screen, caption);
        click(screen, u"cmdOk"_s);
    });
    menu(window, menuName);
}

const WalkRegistration languageWalks{
    // Spanish keywords, then the team scores and the medal count, each from its preview.
    {u"spanishprintouts"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         useLanguage(window, u"mnuLanguageKeyWords"_s, u"Spanish"_s);
         printFromPreview(window, prompt, u"mnuRptTeamScores"_s, u"frmRptScores"_s, u"spanishscores.pdf"_s,
                          u"cmdCreateReport"_s, u"cmdClose"_s, [](QWidget* form) {
                              click(form, u"cmdSelectAll"_s);
                              click(form, u"OptTeamIndiv0"_s);
                          });
         printFromPreview(window, prompt, u"mnuRptMedalCount"_s, u"frmRptMedalCount"_s, u"spanishmedals.pdf"_s,
                          u"cmdOk"_s, u"cmdCancel"_s);
     }},
    // Spanish keywords and French phrases, as an official picks them, then the printouts whose
    // headings, heat lines and page footers are words of those tables.
    {u"spanishfrenchprintouts"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         useLanguage(window, u"mnuLanguageKeyWords"_s, u"Spanish"_s);
         useLanguage(window, u"mnuLanguagePhrases"_s, u"French"_s);
         for (const char* type : {"OptTeamIndiv2", "OptTeamIndiv1"}) {
             const QString option = QString::fromLatin1(type);
             printFromPreview(window, prompt, u"mnuRptTeamScores"_s, u"frmRptScores"_s, option + u".pdf"_s,
                              u"cmdCreateReport"_s, u"cmdClose"_s, [option](QWidget* form) {
                                  click(form, u"cmdSelectAll"_s);
                                  click(form, option);
                              });
         }
         printFromPreview(window, prompt, u"mnuRptMedalCount"_s, u"frmRptMedalCount"_s, u"medals.pdf"_s, u"cmdOk"_s,
                          u"cmdCancel"_s);
         printFromPreview(window, prompt, u"mnuRptMeetProgram"_s, u"frmRptMeetProg"_s, u"program.pdf"_s,
                          u"cmdCreateReport"_s, u"cmdClose"_s, [](QWidget* form) {
                              click(form, u"cmdSelectAll"_s);
                              click(form, u"optColumn0"_s);
                          });
         printFromPreview(window, prompt, u"mnuRptEntries"_s, u"frmRptEntries"_s, u"entries.pdf"_s, u"cmdOk"_s,
                          u"cmdCancel"_s, [](QWidget* form) {
                              click(form, u"optTeamorAth0"_s);
                              click(form, u"optStartTime0"_s);
                          });
     }},
    // Spanish keywords and the dash named in Spanish under Event Names, as an official sets them.
    {u"spanishtitles"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         useLanguage(window, u"mnuLanguageKeyWords"_s, u"Spanish"_s);
         expect(u"frmLanguage"_s, [](QWidget* screen) {
             typeInGrid(child<QTableView>(screen, u"grdLanguage"_s), 1, 2, u"Carrera"_s);
             click(screen, u"cmdOk"_s);
         });
         menu(window, u"mnuLanguageEventNames"_s);
     }},
    // Spanish keywords and phrases, then on the run screen Score Event of the dash (its list from
    // the preview), the cross-country module's List and Team Scores of the race, and the dash's
    // results from the Reports menu in single courier.
    {u"spanishwindteams"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         useLanguage(window, u"mnuLanguageKeyWords"_s, u"Spanish"_s);
         useLanguage(window, u"mnuLanguagePhrases"_s, u"Spanish"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             printPreviewTo(outPath(u"spanishdash.pdf"_s));
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 1);
                 click(run, u"cmdScore"_s);
                 check(prompt.texts().isEmpty(), u"Score Event said: "_s + prompt.texts().join(u'|'));
                 expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                     QTimer::singleShot(0, module, [module, &prompt] {
                         expect(u"frmCCTime"_s, [](QWidget* times) {
                             QTimer::singleShot(0, times, [times] {
                                 click(times, u"cmdSave"_s);
                                 click(times, u"cmdClose"_s);
                             });
                         });
                         trigger(module, u"mnuMatch"_s);
                         printPreviewTo(outPath(u"spanishrace.pdf"_s));
                         trigger(module, u"mnuListandScore"_s);
                         check(prompt.texts().isEmpty(), u"the scored list said: "_s + prompt.texts().join(u'|'));
                         trigger(module, u"mnuClose"_s);
                     });
                 });
                 trigger(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         printFromPreview(window, prompt, u"mnuRptResults"_s, u"frmRptResults"_s, u"spanishcourier.pdf"_s,
                          u"cmdCreateReport"_s, u"cmdClose"_s, [](QWidget* form) {
                              clickGridCell(child<QTableView>(form, u"TDBGridEvt"_s), 0, 4);
                              click(form, u"optColumn0"_s);
                          });
     }},
    // The word the finish-line sheet prints beside the wind, as the user types it.
    {u"langwind"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmLanguage"_s, [](QWidget* screen) { translate(screen, u"l_Wind"_s, u"Vent"_s, u"cmdOk"_s); });
         menu(window, u"mnuLanguageKeyWords"_s);
     }},
    {u"language"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLanguage"_s, [](QWidget* screen) {
             check(screen->windowTitle() == u"Language Preferences - Keywords"_s, u"keywords: "_s + screen->windowTitle());
             translate(screen, u"l_Wind"_s, u"Brise"_s, u"cmdCancel"_s);
         });
         menu(window, u"mnuLanguageKeyWords"_s);
         // Spanish, with one word of the user's own.
         expect(u"frmLanguage"_s, [](QWidget* screen) {
             chooseLanguage(screen, u"Spanish"_s);
             translate(screen, u"l_Wind"_s, u"Vent"_s, u"cmdOk"_s);
         });
         menu(window, u"mnuLanguageKeyWords"_s);
         check(window.session().MeetSettings().language_choice == u"SPANISH"_s,
               u"the meet's language: "_s + window.session().MeetSettings().language_choice);
         // The next printout prints the new words at once.
         printGenericFinishLineSheet(window, u"finishline.pdf"_s);

         expect(u"frmLanguage"_s, [](QWidget* screen) {
             check(screen->windowTitle() == u"Language Preferences - Phrases"_s, u"phrases: "_s + screen->windowTitle());
             chooseLanguage(screen, u"Spanish"_s);
             translate(screen, u"l_TeamRankings"_s, u"Clasificacion de clubes"_s, u"cmdOk"_s);
         });
         menu(window, u"mnuLanguagePhrases"_s);
         // A report title is a phrase, read when the report is built.
         expect(u"frmGenericEntryQuestions"_s, [](QWidget* dialog) {
             printPreviewTo(outPath(u"entryform.pdf"_s));
             QTimer::singleShot(0, dialog, [dialog] {
                 click(dialog, u"cmdOk"_s);
                 click(dialog, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptGenericFormsEntry"_s);

         expect(u"frmLanguage"_s, [](QWidget* screen) {
             auto* grid = child<QTableView>(screen, u"grdLanguage"_s);
             check(grid && grid->model()->index(0, 1).data().toString() == u"Dash"_s, u"the track names first"_s);
             typeInGrid(grid, 1, 2, u"Sprint"_s);
             click(screen, u"cmdOk"_s);
             check(!screen->isVisible(), u"OK closes the event names"_s);
         });
         menu(window, u"mnuLanguageEventNames"_s);
         check(window.session().EventNameTable()[1] == u"Sprint"_s,
               u"the open meet names kind A: "_s + window.session().EventNameTable()[1]);

         openMeetAsReportUser(window);
         for (const char* command : {"mnuLanguageKeyWords", "mnuLanguagePhrases", "mnuLanguageEventNames"}) {
             prompt.clear();
             menu(window, QString::fromLatin1(command));
             check(prompt.texts() == QStringList{shell::ReportDeniedMessage()},
                   QString::fromLatin1(command) + u" for a report user: "_s + prompt.texts().join(u'|'));
         }
     }},
    // After a restart the meet's language and the main language's words are there again.
    {u"languageagain"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         check(window.session().MeetSettings().language_choice == u"SPANISH"_s,
               u"the meet's language after a restart: "_s + window.session().MeetSettings().language_choice);
         expect(u"frmLanguage"_s, [](QWidget* screen) {
             auto* list = child<QComboBox>(screen, u"cboLanguage"_s);
             check(list && list->currentText() == u"Spanish"_s, u"the list shows Spanish"_s);
             auto* grid = child<QTableView>(screen, u"grdLanguage"_s);
             if (const int row = rowOfKey(grid, u"l_Wind"_s))
                 check(grid->model()->index(row - 1, 2).data().toString() == u"Vent"_s, u"the typed word is kept"_s);
             click(screen, u"cmdCancel"_s);
         });
         menu(window, u"mnuLanguageKeyWords"_s);
     }},
};

// One opening of the keywords: what the list and the wind's word show, the language's first letter
// typed on the list (none for 0) and what they show then, a wind word typed (none when empty), and
// the button that leaves.
struct KeywordsVisit {
    QString when;
    QString shown;
    QString wind;
    char letter;
    QString chosen;
    QString chosenWind;
    QString typed;
    QString leave;
};

void visitKeywords(shell::frmVelmora& window, const KeywordsVisit& visit)
{
    expect(u"frmLanguage"_s, [visit](QWidget* screen) {
        checkShown(screen, visit.shown, u"l_Wind"_s, visit.wind, visit.when);
        if (visit.letter) {
            // The screen has the keyboard once it is the active window, as it is when it comes up.
            screen->activateWindow();
            settle();
            keyToFocus(Qt::Key_L, Qt::AltModifier);
            check(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"cboLanguage"_s,
                  visit.when + u": Alt+L gives the list the keyboard"_s);
            keyToFocus(visit.letter);
            checkShown(screen, visit.chosen, u"l_Wind"_s, visit.chosenWind, visit.when + u", a letter typed"_s);
        }
        if (!visit.typed.isEmpty())
            translate(screen, u"l_Wind"_s, visit.typed, visit.leave);
        else
            click(screen, visit.leave);
    });
    menu(window, u"mnuLanguageKeyWords"_s);
}

// The keywords' language list as the keyboard uses it: Alt+L and a language's first letter. The
// keywords are kept in Spanish with a word of the user's own, and the first letter of the language
// shown starts them afresh from its words. Another meet, of its own English language, shows them
// as Spanish all the same, and English is one letter away.
const WalkRegistration languageListWalk{
    {u"languagelist"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         visitKeywords(window, {u"a new meet"_s, u"English"_s, u"Wind"_s, 's', u"Spanish"_s, u"Viento"_s, u"Brisa"_s,
                                u"cmdOk"_s});
         visitKeywords(window, {u"Spanish kept"_s, u"Spanish"_s, u"Brisa"_s, 's', u"Spanish"_s, u"Viento"_s, QString(),
                                u"cmdCancel"_s});

         // The other meet's name typed over the one the file dialog proposes, and taken with Enter.
         const QString autumn = QDir::home().filePath(u"zorvs/Autumn.mdb"_s);
         expectA<QFileDialog>(u"the file dialog for Autumn"_s, [](QFileDialog* dialog) {
             auto* name = child<QLineEdit>(dialog, u"fileNameEdit"_s);
             if (!name)
                 return;
             dialog->activateWindow();
             settle();
             check(QApplication::focusWidget() == name, u"the file dialog's name box has the keyboard"_s);
             name->selectAll();
             QTest::keyClicks(name, u"Autumn.mdb"_s);
             QTest::keyClick(name, Qt::Key_Return);
         });
         logIn();
         menu(window, u"mnuOpenDb"_s);
         check(window.session().MeetDatabasePath() == autumn, u"Autumn is open: "_s + window.windowTitle());
         check(window.session().MeetSettings().language_choice == u"ENGLISH"_s,
               u"Autumn's own language: "_s + window.session().MeetSettings().language_choice);
         visitKeywords(window, {u"another meet"_s, u"Spanish"_s, u"Brisa"_s, 'e', u"English"_s, u"Wind"_s, QString(),
                                u"cmdOk"_s});
         visitKeywords(window, {u"back in English"_s, u"English"_s, u"Wind"_s, 0, QString(), QString(), QString(),
                                u"cmdCancel"_s});
         check(prompt.texts().isEmpty(), u"the language list said: "_s + prompt.texts().join(u'|'));
     }},
};

TEST_F(EndToEnd, TheLanguageListShowsTheLanguageOfTheWordsAndTakesTheOneShownAgain)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(copyNewMeet(QDir(home.path()).filePath(u"zorvs/Autumn.mdb"_s)));
    ASSERT_TRUE(run(u"languagelist"_s, monthFirst));
    db::Database translation =
        db::Database::open(QDir(programFolder()).filePath(u"tftranslation.mdb"_s), db::OpenMode::ReadOnly);
    EXPECT_EQ(translation.selectFirst(u"SELECT l_Wind FROM mainlang"_s)->text(u"l_Wind"_s), u"Wind"_s);
    const auto languageOf = [](const QString& path) {
        db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
        return file.selectFirst(u"SELECT language_choice FROM Meet"_s)->text(u"language_choice"_s);
    };
    EXPECT_EQ(languageOf(meet()), u"SPANISH"_s);
    EXPECT_EQ(languageOf(QDir(home.path()).filePath(u"zorvs/Autumn.mdb"_s)), u"ENGLISH"_s);
}

// With the keywords in Spanish the column headings of the team scores and of the medal count are
// Spanish too.
TEST_F(EndToEnd, TeamScoresAndMedalCountPrintTheirHeadingsInTheChosenLanguage)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
        const qint64 dash = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}, {"Score_event", true}});
        int place = 0;
        for (const auto& [last, team] : {std::pair{"Ames", hawks}, std::pair{"Best", owls}}) {
            ++place;
            addEntrant(file, dash, QString::fromLatin1(last),
                       {{"Ev_score", place == 1 ? 10 : 8}, {"Fin_place", place}, {"Fin_heat", 1}, {"Fin_lane", place},
                        {"Fin_Time", 11.0 + place}},
                       {{"Ath_Sex", "M"}, {"Team_no", team}});
        }
    }
    ASSERT_TRUE(run(u"spanishprintouts"_s, monthFirst));
    const QString scores = pdfText(QDir(out()).filePath(u"spanishscores.pdf"_s));
    for (const char* word : {"Puesto", "Equipo", "Puntos", "Siglas", "Hawks"})
        EXPECT_TRUE(scores.contains(QString::fromLatin1(word))) << word << '\n' << scores.toStdString();
    EXPECT_FALSE(scores.contains(u"Points"_s)) << scores.toStdString();
    const QString medals = pdfText(QDir(out()).filePath(u"spanishmedals.pdf"_s));
    for (const char* word : {"Equipo", "Oro", "Plata", "Bronce", "Hawks"})
        EXPECT_TRUE(medals.contains(QString::fromLatin1(word))) << word << '\n' << medals.toStdString();
    EXPECT_FALSE(medals.contains(u"Gold"_s)) << medals.toStdString();
}

// With Spanish keywords and the dash named "Carrera", the results and the draft heat sheet print
// one title, every word of it and of its heading from the chosen tables.
TEST_F(EndToEnd, ASpanishMeetPrintsOneEventTitleOnTheResultsAndTheDraftSheet)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"spanishtitles"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file, {{"Event_no", 4}, {"Event_dist", 200.0}, {"Event_stat", "S"}, {"Score_event", true}});
        int place = 0;
        for (const char* last : {"Ames", "Best"}) {
            ++place;
            addEntrant(file, dash, QString::fromLatin1(last),
                       {{"Fin_heat", 1}, {"Fin_lane", place}, {"Fin_place", place}, {"Fin_heatplace", place},
                        {"Fin_Time", 22.0 + place}, {"Ev_score", 12 - 2 * place}},
                       {{"Ath_Sex", "M"}});
        }
    }
    ASSERT_TRUE(run(u"resultsreport"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_no", 3}, {"Auto_seed", true}});
        int lane = 0;
        for (const QString& name : {u"Cole"_s, u"Dunn"_s, u"Eads"_s}) {
            ++lane;
            addEntrant(file, event, name, {{"ConvSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", lane}},
                       {{"Comp_no", 300 + lane}});
        }
    }
    ASSERT_TRUE(run(u"draftsheet"_s, monthFirst));

    const QString results = pdfText(QDir(out()).filePath(u"results.pdf"_s));
    const QString draft = pdfText(QDir(out()).filePath(u"draft.pdf"_s));
    EXPECT_TRUE(results.contains(u"Hombres 200 Metros Carrera"_s)) << results.toStdString();
    EXPECT_TRUE(draft.contains(u"Prueba 3 Hombres 100 Metros Carrera"_s)) << draft.toStdString();
    for (const QString& printout : {results, draft})
        for (const char* english : {"Event", "Men ", "Meter", "Dash"})
            EXPECT_FALSE(printout.contains(QString::fromLatin1(english))) << english << '\n' << printout.toStdString();
}

// With Spanish keywords and French phrases every heading, heat line and page footer of these
// printouts is a word of those tables: no English heading that the tables translate is left, the
// numbers of "Page 1 of 1" and "Heat 1 of 1" are joined without the English "of", and no
// translated word is cut short. The school meet's entries are titled with the School keyword.
TEST_F(EndToEnd, PrintoutsTakeEveryHeadingAndTheirPageFooterFromTheChosenTables)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
        const qint64 dash = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}, {"Score_event", true}});
        const qint64 seeded = addEvent(file, {{"Event_no", 4}, {"Event_dist", 200.0}, {"Auto_seed", true}});
        int place = 0;
        for (const auto& [last, team] : {std::pair{"Ames", hawks}, std::pair{"Best", owls}}) {
            ++place;
            const qint64 athlete =
                addEntrant(file, dash, QString::fromLatin1(last),
                           {{"Ev_score", place == 1 ? 10 : 8}, {"Fin_place", place}, {"Fin_heat", 1}, {"Fin_lane", place},
                            {"Fin_Time", 11.0 + place}},
                           {{"Ath_Sex", "M"}, {"Team_no", team}, {"Ath_age", 16}});
            addMeetRow(file, u"Entry"_s, {{"Event_ptr", seeded}, {"Ath_no", athlete}, {"ConvSeed_time", 22.0 + place},
                                          {"Fin_heat", 1}, {"Fin_lane", place}});
        }
        // The entries list their start times under the tables' word for time.
        const qint64 session = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"}});
        int order = 0;
        for (qint64 event : {dash, seeded})
            addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", session}, {"Event_ptr", event}, {"Sess_rnd", "F"},
                                             {"Sess_order", ++order}, {"Start_time", "10:30"}, {"am_pm", "AM"}});
    }
    ASSERT_TRUE(run(u"spanishfrenchprintouts"_s, monthFirst));

    struct Printout {
        const char* pdf;
        QStringList spanish;   // keyword labels and the French title
        QStringList english;   // headings the tables translate, which must not be left
    };
    const Printout printouts[] = {
        {"OptTeamIndiv2.pdf", {u"Classement par équipes"_s, u"Puesto"_s, u"Equipo"_s, u"Puntos"_s, u"Hawks"_s},
         {u"Place"_s, u"Team"_s}}, // "Points" is French too
        {"OptTeamIndiv1.pdf", {u"Classement individuel"_s, u"Puesto"_s, u"Ed."_s, u"Ames"_s}, {u"Place"_s, u"Age"_s}},
        {"medals.pdf", {u"Tableau des médailles"_s, u"Equipo"_s, u"Oro"_s, u"Plata"_s, u"Bronce"_s, u"Total"_s},
         {u"Team"_s, u"Gold"_s, u"Silver"_s, u"Bronze"_s}},
        {"program.pdf", {u"Prueba 4"_s, u"Serie 1/1"_s, u"Página 1/1"_s, u"Calle"_s, u"Dorsal"_s, u"Nombre"_s, u"Equipo"_s, u"Acred."_s},
         {u"Event"_s, u"Heat"_s, u"Lane"_s, u"Comp"_s, u"Name"_s, u"Team"_s, u"Seed"_s}},
        {"entries.pdf", {u"Colegio Inscritos - Toutes les épreuves"_s, u"Prueba"_s, u"Tiempo"_s, u"Página 1/1"_s},
         {u"School"_s, u"Event"_s, u"Time"_s}},
    };
    static const QRegularExpression englishOf(u"\\d of \\d"_s);
    for (const Printout& p : printouts) {
        SCOPED_TRACE(p.pdf);
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(p.pdf)));
        ASSERT_FALSE(text.isEmpty());
        for (const QString& word : p.spanish)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << '\n' << text.toStdString();
        for (const QString& word : p.english)
            EXPECT_FALSE(text.contains(QRegularExpression(u"\\b"_s + word + u"\\b"_s)))
                << word.toStdString() << '\n' << text.toStdString();
        EXPECT_TRUE(text.contains(u"Página 1"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(englishOf)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"…"_s)) << "a word cut short\n" << text.toStdString();
    }
}

// Event 1, the men's 100 m final with its heat's wind, done and to be scored; event 6, the
// women's 5000 m cross-country race of Lakeside and Hillcrest, two runners each, ranked and timed
// in chute 1.
void dashAndRace(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET record_windreadings = 1, check_times = 0, xccminimum_onteam = 2, "
                 u"xccmaxscorers_perteam = 2, xccnumberdisplacers_perteam = 0"_s);
    const qint64 dash = addEvent(file, {{"Event_stat", "A"}, {"Score_event", true}});
    int place = 0;
    for (const char* last : {"Ames", "Best"}) {
        ++place;
        addEntrant(file, dash, QString::fromLatin1(last),
                   {{"Fin_heat", 1}, {"Fin_lane", place}, {"Fin_place", place}, {"Fin_heatplace", place},
                    {"Fin_Time", 10.9 + place / 10.0}},
                   {{"Ath_Sex", "M"}});
    }
    addMeetRow(file, u"Windreading"_s, {{"event_ptr", dash}, {"Mult_ptr", 0}, {"Heat_no", 1}, {"Rnd_ltr", "F"},
                                         {"wind_reading", "+1.2"}});
    const qint64 lakeside = addMeetRow(file, u"Team"_s, {{"Team_name", "Lakeside"}, {"Team_abbr", "LAK"}});
    const qint64 hillcrest = addMeetRow(file, u"Team"_s, {{"Team_name", "Hillcrest"}, {"Team_abbr", "HIL"}});
    const qint64 race = addEvent(file, {{"Event_no", 6}, {"Event_sex", "F"}, {"Event_gender", "F"}, {"Event_stroke", "B"},
                                        {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"},
                                        {"Num_prelanes", 10}});
    int rank = 0;
    for (const auto& [last, team] : {std::pair{"Cruz", lakeside}, {"Diaz", hillcrest}, {"Egan", lakeside}, {"Ford", hillcrest}}) {
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                                             {"Comp_no", 31 + rank}, {"Team_no", team}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"}, {"Team_no", team},
                                      {"Chute_no", 1}, {"Chute_rank", ++rank}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1000.25 + 4 * rank}});
    }
}

// The headings of a plain-text printout: the line holding `word` and the rule under it.
QString headingWith(const QString& text, const QString& word)
{
    for (const QString& line : text.split(u'\n'))
        if (line.contains(QRegularExpression(u"\\b"_s + QRegularExpression::escape(word) + u"\\b"_s)))
            return line;
    return QString();
}

// In Spanish the wind column is headed "Viento", whole, over the readings of the dash's list on
// the run screen and of its courier results; the cross-country team scores are headed with the
// tables' words for place, team and total.
TEST_F(EndToEnd, SpanishPrintoutsHoldTheTablesWordsWhole)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    dashAndRace(meet());
    ASSERT_TRUE(run(u"spanishwindteams"_s, monthFirst));
    for (const char* pdf : {"spanishdash.pdf", "spanishcourier.pdf"}) {
        SCOPED_TRACE(pdf);
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(pdf)));
        const QString heading = headingWith(text, u"Viento"_s);
        ASSERT_FALSE(heading.isEmpty()) << text.toStdString();
        EXPECT_TRUE(heading.contains(u"Nombre"_s) && heading.contains(u"Finales"_s)) << heading.toStdString();
        // Each reading ends where its heading ends.
        const QString ames = headingWith(text, u"Ames"_s);
        ASSERT_FALSE(ames.isEmpty()) << text.toStdString();
        EXPECT_EQ(ames.indexOf(u"+1.2"_s) + 4, heading.indexOf(u"Viento"_s) + 6) << heading.toStdString() << '\n'
                                                                                 << ames.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(u"\\biento\\b"_s))) << text.toStdString();
    }
    const QString race = pdfText(QDir(out()).filePath(u"spanishrace.pdf"_s));
    const QString teams = headingWith(race, u"Equipo"_s);
    EXPECT_TRUE(teams.simplified().startsWith(u"Pos. Equipo Total 1 2"_s)) << race.toStdString();
    EXPECT_TRUE(race.contains(u"Clasificación por equipos"_s)) << race.toStdString();
    for (const char* english : {"Rank", "Team"})
        EXPECT_FALSE(race.contains(QRegularExpression(u"\\b"_s + QLatin1String(english) + u"\\b"_s)))
            << english << '\n' << race.toStdString();
    QStringList lines;
    for (const QString& line : race.split(u'\n'))
        lines << line.simplified();
    EXPECT_TRUE(lines.contains(u"1 Lakeside 4 1 3"_s) && lines.contains(u"2 Hillcrest 6 2 4"_s)) << race.toStdString();
}

TEST_F(EndToEnd, LanguagePreferencesStoreWhatReportsPrintAndRefuseReportUsers)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        addEvent(file, {{"Event_gender", "F"}, {"Event_sex", "W"}});
    }
    openMethod = u"1"_s; // the report user shares the meet
    ASSERT_TRUE(run(u"language"_s, monthFirst));

    db::Database translation =
        db::Database::open(QDir(programFolder()).filePath(u"tftranslation.mdb"_s), db::OpenMode::ReadOnly);
    const auto spanish = translation.selectFirst(u"SELECT l_Lane FROM spanish"_s);
    ASSERT_TRUE(spanish.has_value());
    const QString lane = spanish->text(u"l_Lane"_s);
    ASSERT_NE(lane, u"Lane"_s);
    const QString sheet = pdfText(QDir(out()).filePath(u"finishline.pdf"_s));
    EXPECT_TRUE(sheet.contains(u"Vent"_s)) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(lane)) << lane.toStdString() << '\n' << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(u"Brise"_s)) << sheet.toStdString();
    const QString entryTitle =
        translation.selectFirst(u"SELECT l_MeetEntryForm FROM spanishphrase"_s)->text(u"l_MeetEntryForm"_s);
    ASSERT_NE(entryTitle, u"Meet Entry Form"_s);
    const QString form = pdfText(QDir(out()).filePath(u"entryform.pdf"_s));
    EXPECT_TRUE(form.contains(entryTitle)) << entryTitle.toStdString() << '\n' << form.toStdString();
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        EXPECT_EQ(file.selectFirst(u"SELECT language_choice FROM Meet"_s)->text(u"language_choice"_s), u"SPANISH"_s);
    }
    EXPECT_EQ(translation.selectFirst(u"SELECT l_Wind FROM mainlang"_s)->text(u"l_Wind"_s), u"Vent"_s);
    EXPECT_EQ(translation.selectFirst(u"SELECT l_TeamRankings FROM mainlangphrase"_s)->text(u"l_TeamRankings"_s),
              u"Clasificacion de clubes"_s);
    QFile names(QDir(programFolder()).filePath(u"TFEventNames.txt"_s));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    const QByteArray bytes = names.readAll();
    EXPECT_TRUE(bytes.startsWith("T;A;Dash;Sprint\r\nT;B;Run;Run\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 83);
    EXPECT_EQ(bytes.count('\n'), 83);
    translation.close();
    ASSERT_TRUE(run(u"languageagain"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
