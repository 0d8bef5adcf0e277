// The translation screen on the program's own context: keyword and phrase texts stored as the
// main language and printed by the next report, texts their fields cannot hold refused, the event
// names of the event-names file, and Cancel storing nothing.
#include "../shell/ShellTestSupport.h"

#include "app/ProgramWiring.h"
#include "common/EventTitles.h"
#include "database/MeetSession.h"
#include "database/session/EventNames.h"
#include "database/session/MeetSettings.h"
#include "labels/AwardLabelRows.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "reports/ReportPrinting.h"
#include "setup/screens/frmLanguage.h"
#include "shell/CommandRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace velmora::test {
namespace {

using setup::frmLanguage;
using namespace Qt::StringLiterals;

// Grid columns as these tests use them: 0 holds the key or event code, 1 the built-in text, 2 the
// text being edited. The grid helpers are static so that screen lambdas which capture nothing can
// still call them.
class LanguageScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the lines below already use its context and window.
        ShellTest::SetUp();
        app::wireProgram(*context);
        window->Form_Activate();
        // Empty handlers for these two commands, so running either of them opens no screen in
        // these tests.
        context->commands().registerCommand(u"frmMeetDesc"_s, [] {});
        context->commands().registerCommand(u"frmMeetDesc2"_s, [] {});
        createMeet(u"Spring.mdb"_s);
        // Drops whatever the set-up prompted, so a later check of prompt().texts() sees only what
        // the test itself caused.
        prompt().clear();
    }

    // Runs a Set-up command and acts on its screen while it shows; the screen is left with
    // Cancel when the act did not close it.
    bool openScreen(const QString& command, const std::function<void(frmLanguage&)>& act)
    {
        // Stays false if the command never brought up a frmLanguage, which lets callers assert on
        // the result. An ASSERT failing inside act leaves act alone: the Cancel below still closes
        // the screen and true is still returned.
        bool shown = false;
        whenModal<frmLanguage>([&shown, act](frmLanguage& screen) {
            shown = true;
            act(screen);
            if (screen.isVisible())
                screen.cmdCancel_Click();
        });
        // The handler above has to be in place before this call, since shown is read as soon as
        // the command returns.
        window->runMenuCommand(command);
        return shown;
    }
    static QTableWidget* grid(frmLanguage& screen) { return screen.findChild<QTableWidget*>(u"grdLanguage"_s); }
    // Finds the first row whose key matches in any letter case, or gives -1. Tests also use the -1
    // to prove that a key is not offered on a screen.
    static int rowOf(frmLanguage& screen, const QString& key)
    {
        QTableWidget* g = grid(screen);
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text().compare(key, Qt::CaseInsensitive) == 0)
                return r;
        return -1;
    }
    static void setText(frmLanguage& screen, const QString& key, const QString& text)
    {
        const int row = rowOf(screen, key);
        // A failed ASSERT returns from this helper only. The calling lambda carries on with the
        // text unchanged.
        ASSERT_GE(row, 0) << key.toStdString();
        grid(screen)->item(row, 2)->setText(text);
    }
    // Picks a language in the list as a click on it does.
    static void chooseLanguage(frmLanguage& screen, const QString& caption)
    {
        auto* list = screen.findChild<QComboBox*>(u"cboLanguage"_s);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        // setCurrentIndex changes the entry but does not send activated, which Qt keeps for a
        // choice by the user. It is therefore emitted by hand on the next line, even when the
        // index was already the current one.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    static QString textOf(frmLanguage& screen, const QString& key)
    {
        const int row = rowOf(screen, key);
        // A key without a row gives a visible marker, so the comparison fails with a readable
        // value and no null item is touched.
        return row < 0 ? u"(missing)"_s : grid(screen)->item(row, 2)->text();
    }

    QVariant stored(db::Database& database, const QString& table, const QString& field)
    {
        // A language table is read as a single row with one field per key, so the first row is all
        // that is needed.
        return database.selectFirst(u"SELECT * FROM "_s + table)->value(field);
    }
    QVariant translation(const QString& table, const QString& field)
    {
        return stored(session().TranslationDatabase(), table, field);
    }
    // Reads the report database's own copy of the keywords, which is separate from mainlang in the
    // translation database.
    QVariant reportLanguage(const QString& field) { return stored(session().ReportDatabase(), u"language"_s, field); }
    QByteArray eventNamesBytes()
    {
        QFile file(database::eventNamesFile());
        // Raw bytes, so that line ends and encoding count in comparisons. A file that cannot be
        // opened gives an empty array, so a caller comparing two reads should first check that one
        // is not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(LanguageScreenTest, SavedKeywordsAreTheMainLanguageOfTheReportsAndTitles)
{
    ASSERT_TRUE(openScreen(u"mnuLanguageKeyWords"_s, [](frmLanguage& screen) {
        EXPECT_EQ(screen.windowTitle(), u"Language Preferences - Keywords"_s);
        const int wind = rowOf(screen, u"l_Wind"_s);
        ASSERT_GE(wind, 0);
        EXPECT_EQ(grid(screen)->item(wind, 1)->text(), u"Wind"_s);
        EXPECT_EQ(textOf(screen, u"l_Wind"_s), u"Wind"_s);
        // Still being typed when OK is pressed: taken as typed.
        QTableWidget* g = grid(screen);
        // The cell is made current and put in edit mode, and the new text goes into the editor,
        // not the item. OK has to commit the open editor itself or "Vent" would be lost.
        g->setCurrentCell(wind, 2);
        g->editItem(g->item(wind, 2));
        // The editor as the grid opens it, whether or not the window has the focus.
        auto* editor = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(u"Vent"_s);
        setText(screen, u"l_Boys"_s, u"Garçons"_s);
        // An emptied text is accepted without a prompt and ends up as NULL in mainlang, as checked
        // below.
        setText(screen, u"l_Heat"_s, QString());
        screen.cmdOk_Click();
        EXPECT_TRUE(screen.Saved);
        EXPECT_FALSE(screen.isVisible());
    }));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(translation(u"mainlang"_s, u"l_Wind"_s).toString(), u"Vent"_s);
    EXPECT_TRUE(translation(u"mainlang"_s, u"l_Heat"_s).isNull());
    EXPECT_EQ(translation(u"mainlang"_s, u"l_Boys"_s).toString(), u"Garçons"_s);
    // Copied into the report database at once, and held by printing and the event titles.
    EXPECT_EQ(reportLanguage(u"l_Wind"_s).toString(), u"Vent"_s);
    EXPECT_EQ(reportLanguage(u"l_Boys"_s).toString(), u"Garçons"_s);
    // The key is given in lower case although the field is l_Wind: label lookup does not depend on
    // letter case.
    EXPECT_EQ(context->printing().Labels.label(u"l_wind"_s), u"Vent"_s);
    // The sex code B takes its word from l_Boys, while event code A still gives "Dash". The age
    // range 0 to 109 adds no words to the title.
    EXPECT_EQ(common::FormatEventTitle(u"B"_s, 100, u"A"_s, 0, 109, 0, u"M"_s, QString(), QString(), u"I"_s, 0, false,
                                       false, false, session().services()),
              u"Garçons 100 Meter Dash"_s);
    // Editing single words without picking from the list leaves the meet's language choice alone.
    EXPECT_EQ(session().MeetSettings().language_choice, u"ENGLISH"_s);
}

// The first line of a winner's award label as the meet's language prints it.
QString awardPlaceLine(database::MeetSession& session, const reports::MainLanguageLabels& words)
{
    labels::AwardRound round;
    // A hand-made men's 100 metre track event, so the label can be built without storing an event
    // in the meet.
    const QVariantMap event{{"Event_ptr", 9},     {"Event_no", 12},      {"Event_ltr", ""},  {"Trk_Field", "T"},
                            {"Res_Meas", "M"},    {"Event_stroke", "A"}, {"Low_age", 0},     {"High_Age", 109},
                            {"Multi_age", false}, {"Div_no", 0},         {"Event_sex", "M"}, {"Event_dist", 100.0},
                            {"Relay_size", 4},    {"event_note", ""},    {"Event_Type", ""}};
    // QMap returns keys() and values() in the same key order, so each name stays paired with its
    // value.
    round.event = db::Row(event.keys(), event.values());
    // The winner of the final: Fin_place 1 with a time of 12.0 and no scratch, which is what puts
    // a first place on the label.
    const QVariantMap entry{{"Ath_no", 1},         {"ConvSeed_time", 12.5}, {"ConvSeed_course", "M"}, {"Scr_stat", false},
                            {"Fin_place", 1},      {"Fin_jdplace", 0},      {"Fin_Time", 12.0},        {"Fin_course", "M"},
                            {"Fin_heat", 1},       {"Fin_heatplace", 1},    {"Fin_jdheatplace", 0},    {"Fin_stat", ""},
                            {"Fin_exh", ""},       {"Div_no", 0}};
    const QList<labels::AwardLabelRow> made =
        labels::AwardLabelsOfEntry(round, db::Row(entry.keys(), entry.values()), {}, session.services(), words);
    // With no label made, the null string makes the caller's comparison fail instead of reading
    // the first element of an empty list.
    return made.isEmpty() ? QString() : made.first().lines[0];
}

TEST_F(LanguageScreenTest, AChosenLanguageIsStoredWholeAndIsTheMeetsLanguageChoice)
{
    struct Case {
        QString caption;
        QString choice;
        QString keywords; // the table the grid starts from
        QString phrases;
        QString place; // on the winner's award label
    };
    // English comes last on purpose of order: the meet starts in English, so each case has to
    // change the language left by the one before. Only English prints the place as an ordinal,
    // "1st"; the others print a plain "1".
    const Case cases[] = {
        {u"Spanish"_s, u"SPANISH"_s, u"spanish"_s, u"spanishphrase"_s, u"1 "_s},
        {u"French"_s, u"FRENCH"_s, u"french"_s, u"frenchphrase"_s, u"1 "_s},
        {u"English"_s, u"ENGLISH"_s, u"english"_s, u"englishphrase"_s, u"1st "_s},
    };
    for (const Case& c : cases) {
        // Keywords and phrases live in separate tables and are saved by separate screens, so the
        // language is chosen and kept once on each.
        for (const QString& command : {u"mnuLanguageKeyWords"_s, u"mnuLanguagePhrases"_s}) {
            ASSERT_TRUE(openScreen(command, [this, &c, &command](frmLanguage& screen) {
                chooseLanguage(screen, c.caption);
                const bool keywords = command == u"mnuLanguageKeyWords"_s;
                const QString key = keywords ? u"l_Heat"_s : u"l_TeamRankings"_s;
                // Checked before OK: the choice alone must refill the grid from that language's
                // own table.
                EXPECT_EQ(textOf(screen, key), translation(keywords ? c.keywords : c.phrases, key).toString());
                screen.cmdOk_Click();
                EXPECT_TRUE(screen.Saved);
            }));
        }
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
        for (const auto& [main, preset] : {std::pair{u"mainlang"_s, c.keywords}, std::pair{u"mainlangphrase"_s, c.phrases}}) {
            const db::Row stored = *session().TranslationDatabase().selectFirst(u"SELECT * FROM "_s + main);
            const db::Row wanted = *session().TranslationDatabase().selectFirst(u"SELECT * FROM "_s + preset);
            // Walks the preset's fields and looks each up by name in the main table, so field
            // order does not matter. Comparing as strings makes NULL equal to an empty text.
            for (int i = 0; i < wanted.count(); ++i)
                EXPECT_EQ(stored.value(wanted.name(i)).toString(), wanted.value(i).toString())
                    << main.toStdString() << " " << wanted.name(i).toStdString();
        }
        EXPECT_EQ(reportLanguage(u"l_Heat"_s).toString(), translation(c.keywords, u"l_Heat"_s).toString());
        EXPECT_EQ(session().MeetSettings().language_choice, c.choice);
        // Kept in the meet, which every load of its settings reads again.
        session().MeetSettings().language_choice.clear();
        // The choice was emptied in memory just above, so the value checked next can only come
        // from this load.
        database::LoadMeetSettings(false, session());
        EXPECT_EQ(session().MeetSettings().language_choice, c.choice);
        const reports::MainLanguageLabels& words = context->printing().Labels;
        // Compares just the start of the line: the label, the three characters of ":  ", then the
        // place. With a five-letter label and "1st " that is 5 + 3 + 4 = 12 characters. The blank
        // ending each place keeps "1 " from matching "1st".
        EXPECT_EQ(awardPlaceLine(session(), words).left(words.label(u"l_place"_s).size() + 3 + c.place.size()),
                  words.label(u"l_place"_s) + u":  "_s + c.place);
        // The next opening shows the language chosen.
        ASSERT_TRUE(openScreen(u"mnuLanguageKeyWords"_s, [&c](frmLanguage& screen) {
            EXPECT_EQ(screen.findChild<QComboBox*>(u"cboLanguage"_s)->currentText(), c.caption);
        }));
    }
    // Guards the comparisons above: if the presets held the English words, they would pass even
    // when choosing a language changed nothing.
    EXPECT_NE(translation(u"spanish"_s, u"l_Heat"_s).toString(), u"Heat"_s);
    EXPECT_NE(translation(u"frenchphrase"_s, u"l_TeamRankings"_s).toString(), u"Team Rankings"_s);
}

// The list shows the language of the words in the grid, which the next report prints, however
// the open meet's language_choice reads: a meet set to Spanish over English words, another meet
// opened after Spanish words (one of them the user's own) were kept, and keywords and phrases of
// two languages.
TEST_F(LanguageScreenTest, TheListOpensOnTheLanguageOfTheWordsShown)
{
    // Only looks: the act leaves the screen open, so openScreen cancels it and nothing is stored.
    // EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    const auto shownLanguage = [this](const QString& command) {
        QString shown;
        EXPECT_TRUE(openScreen(command, [&shown](frmLanguage& screen) {
            shown = screen.findChild<QComboBox*>(u"cboLanguage"_s)->currentText();
        }));
        return shown;
    };
    // Chooses a language, optionally changes one text, and saves. An empty key keeps the
    // language's words as they come.
    const auto keep = [this](const QString& command, const QString& caption, const QString& key, const QString& text) {
        ASSERT_TRUE(openScreen(command, [&](frmLanguage& screen) {
            chooseLanguage(screen, caption);
            if (!key.isEmpty())
                setText(screen, key, text);
            screen.cmdOk_Click();
        }));
    };
    EXPECT_EQ(shownLanguage(u"mnuLanguageKeyWords"_s), u"English"_s);
    // Changes the meet's choice without touching any stored words, so the two disagree and the
    // list has to follow the words.
    ASSERT_TRUE(setup::StoreLanguageChoice(session(), u"SPANISH"_s));
    EXPECT_EQ(shownLanguage(u"mnuLanguageKeyWords"_s), u"English"_s) << "a Spanish meet over English words";
    EXPECT_EQ(shownLanguage(u"mnuLanguagePhrases"_s), u"English"_s);

    keep(u"mnuLanguageKeyWords"_s, u"Spanish"_s, u"l_Wind"_s, u"Vent"_s);
    createMeet(u"Autumn.mdb"_s);
    // The new meet starts with its own choice of ENGLISH, while the Spanish keywords saved under
    // the previous meet are still there, as the next check shows.
    ASSERT_EQ(session().MeetSettings().language_choice, u"ENGLISH"_s);
    EXPECT_EQ(shownLanguage(u"mnuLanguageKeyWords"_s), u"Spanish"_s) << "another meet over Spanish words";
    EXPECT_EQ(shownLanguage(u"mnuLanguagePhrases"_s), u"English"_s) << "the phrases were left in English";

    keep(u"mnuLanguagePhrases"_s, u"French"_s, QString(), QString());
    EXPECT_EQ(shownLanguage(u"mnuLanguagePhrases"_s), u"French"_s);
    // Saving French phrases must not move the keywords, which are still Spanish apart from the one
    // changed word.
    EXPECT_EQ(shownLanguage(u"mnuLanguageKeyWords"_s), u"Spanish"_s);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

// Choosing the language the list shows starts the words afresh from it, as choosing another does:
// picked from the open list, or its first letter typed on the list.
TEST_F(LanguageScreenTest, ChoosingTheLanguageShownStartsItsWordsAfresh)
{
    struct Case {
        QString language;
        bool typed;
    };
    // Each case first stores its own starting words, so none depends on what the one before left
    // behind.
    const Case cases[] = {{u"English"_s, false}, {u"English"_s, true}, {u"Spanish"_s, false}, {u"Spanish"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString() + (c.typed ? " typed" : " picked"));
        // The language's words with one of the user's own.
        ASSERT_TRUE(openScreen(u"mnuLanguageKeyWords"_s, [&c](frmLanguage& screen) {
            chooseLanguage(screen, c.language);
            setText(screen, u"l_Wind"_s, u"Brise"_s);
            screen.cmdOk_Click();
        }));
        // The lower-cased caption is the name of the preset table: "Spanish" reads from spanish.
        const QString own = translation(c.language.toLower(), u"l_Wind"_s).toString();
        // If the preset already said "Brise", the later check could not tell restored words from
        // untouched ones.
        ASSERT_NE(own, u"Brise"_s);
        ASSERT_TRUE(openScreen(u"mnuLanguageKeyWords"_s, [&c, &own](frmLanguage& screen) {
            auto* list = screen.findChild<QComboBox*>(u"cboLanguage"_s);
            ASSERT_EQ(list->currentText(), c.language);
            EXPECT_EQ(textOf(screen, u"l_Wind"_s), u"Brise"_s);
            // When picked, the entry is the one already current, so the index does not change. The
            // activated signal alone has to start the words afresh.
            if (c.typed) {
                // Alt+L takes the keyboard to the list, as the official reaches it; the letter goes
                // where the keyboard is.
                ASSERT_TRUE(keyboardIn(&screen));
                // Keys go to whichever widget has the focus, not straight to the list, so the
                // Alt+L route is really exercised.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
                ASSERT_TRUE(keyboardReaches(list));
                // The first letter in lower case: 'e' for English, 's' for Spanish.
                QTest::keyClick(QApplication::focusWidget(), c.language.at(0).toLower().toLatin1());
            } else
                emit list->activated(list->currentIndex());
            EXPECT_EQ(list->currentText(), c.language);
            EXPECT_EQ(textOf(screen, u"l_Wind"_s), own);
        }));
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

TEST_F(LanguageScreenTest, PhrasesAreStoredAndPrintedWithoutTouchingTheReportDatabase)
{
    // Remembered as it was, to show later that saving phrases leaves the report database's
    // keywords unchanged.
    const QVariant before = reportLanguage(u"l_Results"_s);
    ASSERT_TRUE(openScreen(u"mnuLanguagePhrases"_s, [](frmLanguage& screen) {
        EXPECT_EQ(screen.windowTitle(), u"Language Preferences - Phrases"_s);
        EXPECT_EQ(rowOf(screen, u"l_Wind"_s), -1) << "keywords are not phrases";
        setText(screen, u"l_TeamRankings"_s, u"Classement des équipes"_s);
        screen.cmdOk_Click();
    }));
    EXPECT_EQ(translation(u"mainlangphrase"_s, u"l_TeamRankings"_s).toString(), u"Classement des équipes"_s);
    // Phrases and keywords are served by the same Labels object, and the new phrase is there
    // without reopening the meet.
    EXPECT_EQ(context->printing().Labels.label(u"l_teamrankings"_s), u"Classement des équipes"_s);
    EXPECT_EQ(reportLanguage(u"l_Results"_s), before);
    EXPECT_FALSE(session().ReportDatabase().hasField(u"language"_s, u"l_TeamRankings"_s));
}

TEST_F(LanguageScreenTest, ATextItsFieldCannotHoldIsRefusedNamingItsKey)
{
    struct Case {
        QString key;
        QString text;
        QString message;
    };
    // "Manche A-B-C" has 12 characters against a limit of 10. The last sign takes two UTF-16
    // units, so its message also shows that a character is reported whole and not cut in half.
    const Case cases[] = {
        {u"l_Heat"_s, u"Manche A-B-C"_s, u"The text of l_Heat is too long: it may hold at most 10 characters."_s},
        {u"l_Wind"_s, u"Wind ☂"_s, u"The text of l_Wind holds a character the reports cannot print: ☂"_s},
        {u"l_Wind"_s, u"Wind 🌀"_s, u"The text of l_Wind holds a character the reports cannot print: 🌀"_s},
    };
    for (const Case& c : cases) {
        prompt().clear();
        ASSERT_TRUE(openScreen(u"mnuLanguageKeyWords"_s, [&c](frmLanguage& screen) {
            setText(screen, u"l_Event"_s, u"Épreuve"_s); // fits: refused along with the rest
            setText(screen, c.key, c.text);
            screen.cmdOk_Click();
            EXPECT_TRUE(screen.isVisible()) << "the screen stays for the text to be mended";
            // The refused key's row becomes the current one, which leads the user to the text to
            // correct.
            EXPECT_EQ(grid(screen)->currentRow(), rowOf(screen, c.key));
            EXPECT_FALSE(screen.Saved);
        }));
        // Exactly one message for each refused OK.
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.text.toStdString();
        EXPECT_EQ(translation(u"mainlang"_s, c.key).toString(), c.key == u"l_Heat"_s ? u"Heat"_s : u"Wind"_s);
        // Saving is all or nothing: "Épreuve" would fit, yet l_Event keeps its old text because
        // another row was refused.
        EXPECT_EQ(translation(u"mainlang"_s, u"l_Event"_s).toString(), u"Event"_s);
    }
}

TEST_F(LanguageScreenTest, CancelStoresNothing)
{
    const QByteArray names = eventNamesBytes();
    // A failed read gives an empty array both times and would pass as unchanged, so the starting
    // bytes must hold something.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& command : {u"mnuLanguageKeyWords"_s, u"mnuLanguagePhrases"_s, u"mnuLanguageEventNames"_s}) {
        ASSERT_TRUE(openScreen(command, [](frmLanguage& screen) {
            QTableWidget* g = grid(screen);
            for (int r = 0; r < g->rowCount(); ++r)
                g->item(r, 2)->setText(u"Changed"_s);
            // Called here so that Saved can be checked afterwards. openScreen then finds the
            // screen hidden and does not cancel again.
            screen.cmdCancel_Click();
            EXPECT_FALSE(screen.Saved);
        })) << command.toStdString();
    }
    EXPECT_EQ(translation(u"mainlang"_s, u"l_Wind"_s).toString(), u"Wind"_s);
    EXPECT_EQ(translation(u"mainlangphrase"_s, u"l_TeamRankings"_s).toString(), u"Team Rankings"_s);
    EXPECT_EQ(reportLanguage(u"l_Wind"_s).toString(), u"Wind"_s);
    EXPECT_EQ(eventNamesBytes(), names);
    // Entry 1 of the table is event code A, the first Track & Field name.
    EXPECT_EQ(session().EventNameTable()[1], u"Dash"_s);
}

TEST_F(LanguageScreenTest, ShownEventNamesAreSavedToTheFileAndTitleTheEvents)
{
    ASSERT_TRUE(openScreen(u"mnuLanguageEventNames"_s, [](frmLanguage& screen) {
        EXPECT_EQ(screen.windowTitle(), u"Language Preferences - Event Names"_s);
        auto* kinds = screen.findChild<QComboBox*>(u"cboMeetKind"_s);
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->currentText(), u"Track & Field"_s);
        QTableWidget* g = grid(screen);
        ASSERT_EQ(g->rowCount(), 31);
        EXPECT_EQ(g->item(0, 0)->text(), u"A"_s);
        EXPECT_EQ(g->item(0, 1)->text(), u"Dash"_s);
        // The blanks around the name are trimmed on saving: the file and the titles below hold
        // plain "Sprint".
        g->item(0, 2)->setText(u"  Sprint "_s);
        // Another kind's names are kept while its rows are not in the grid.
        kinds->setCurrentIndex(2);
        emit kinds->activated(2);
        ASSERT_EQ(g->rowCount(), 19);
        EXPECT_EQ(g->item(0, 1)->text(), u"Surf Swim"_s);
        g->item(0, 2)->setText(u"Nage en mer"_s);
        // One OK saves the edits of both kinds, although only the second kind's rows are in the
        // grid.
        screen.cmdOk_Click();
        EXPECT_TRUE(screen.Saved);
    }));
    const QByteArray bytes = eventNamesBytes();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 83);
    // As many "\n" as "\r\n" means that no line ends in a bare "\n".
    EXPECT_EQ(bytes.count('\n'), 83);
    // Splitting at "\n" leaves the "\r" on each line, which is why the expected texts below end
    // with it.
    const QList<QByteArray> lines = bytes.split('\n');
    // A row reads kind, code, built-in name, shown name. The built-in name stays "Dash"; only the
    // last field changes.
    EXPECT_EQ(lines[0], "T;A;Dash;Sprint\r");
    // A row left alone keeps the name it was shown with.
    EXPECT_EQ(lines[1], "T;B;Run;Run\r");
    EXPECT_EQ(lines[41], "L;A;Surf Swim;Nage en mer\r");
    // The session's table is renewed by the save itself, so titles use the new name without
    // reopening the meet.
    EXPECT_EQ(session().EventNameTable()[1], u"Sprint"_s);
    EXPECT_EQ(common::FormatEventTitle(u"M"_s, 100, u"A"_s, 0, 109, 0, u"M"_s, QString(), QString(), u"I"_s, 0, false,
                                       false, false, session().services()),
              u"Men 100 Meter Sprint"_s);
}

TEST_F(LanguageScreenTest, AShownEventNameTheFileCannotKeepIsRefused)
{
    const QByteArray before = eventNamesBytes();
    struct Case {
        QString name;
        QString message;
    };
    // The semicolon separates the fields of a row in the file, so a name holding one would be read
    // back as two fields.
    const Case cases[] = {
        {u"Sprint;Dash"_s, u"The name shown for Hurdles (code E, Track & Field) may not hold \";\" or a double quote."_s},
        {u"\"Sprint\""_s, u"The name shown for Hurdles (code E, Track & Field) may not hold \";\" or a double quote."_s},
        {u"Haies ☂"_s,
         u"The name shown for Hurdles (code E, Track & Field) holds a character the event-names file cannot keep: ☂"_s},
    };
    for (const Case& c : cases) {
        prompt().clear();
        ASSERT_TRUE(openScreen(u"mnuLanguageEventNames"_s, [&c](frmLanguage& screen) {
            // An acceptable name saved alongside the bad one. The unchanged bytes below prove that
            // it was not written either.
            grid(screen)->item(0, 2)->setText(u"Sprint"_s);
            // Rows follow the codes from A at row 0, so row 4 is code E, the Hurdles named in the
            // messages.
            grid(screen)->item(4, 2)->setText(c.name);
            screen.cmdOk_Click();
            EXPECT_TRUE(screen.isVisible());
            EXPECT_EQ(grid(screen)->currentRow(), 4);
        }));
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
        EXPECT_EQ(eventNamesBytes(), before);
    }
}

TEST_F(LanguageScreenTest, AMissingEventNamesFileIsMadeAgainAtOpening)
{
    // Removal succeeds only if the file exists, so this also shows that it was there before the
    // screen opened.
    ASSERT_TRUE(QFile::remove(database::eventNamesFile()));
    // The act never presses OK and the screen is left by Cancel, so the file found afterwards
    // comes from opening the screen and not from a save.
    ASSERT_TRUE(openScreen(u"mnuLanguageEventNames"_s, [](frmLanguage& screen) {
        EXPECT_EQ(grid(screen)->rowCount(), 31);
        EXPECT_EQ(grid(screen)->item(30, 1)->text(), u"Octathlon"_s);
    }));
    QStringList lines;
    ASSERT_TRUE(files::readLines(database::eventNamesFile(), &lines));
    EXPECT_EQ(lines.size(), 83);
    // The file made again holds the built-in rows for all kinds, 83 in total, not just the 31 in
    // the grid.
    EXPECT_EQ(lines, database::builtInEventNameRows());
}

} // namespace
} // namespace velmora::test
