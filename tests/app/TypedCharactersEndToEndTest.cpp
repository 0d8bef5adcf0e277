// What a character typed does where the official types it, through the program's own start:
// Alt and a letter no control of the window has adds nothing to a box (Meet Set-up's end date
// and name); the event number takes its letter in capitals as it is typed (Events, Add); the
// records screen closes once its only mark is cleared; and a time typed on the run screen's
// event list, where Ctrl+F5 leaves the keyboard, opens no other event: it is named as not taken.
// The code's own tables follow: every list whose row chooses what its window shows is marked so,
// and every rule for the characters of a box is reached from a box.
#include "EndToEndSupport.h"
#include "ProgramCode.h"

#include "records/RecordsGrid.h"

namespace velmora::test {
namespace {

namespace RecordCol = records::RecordColumn;

// The note beside `list` naming what was typed on it and not taken, when it shows.
QString notTakenOn(QWidget* list)
{
    QWidget* where = qobject_cast<QAbstractItemView*>(list) ? static_cast<QAbstractItemView*>(list)->viewport() : list->window();
    for (QLabel* note : where->findChildren<QLabel*>(u"lblNotTaken"_s, Qt::FindDirectChildrenOnly))
        if (note->isVisible())
            return note->text();
    return QString();
}

Stroke withAlt(char letter) { return Stroke{letter, Qt::Key_unknown, Qt::AltModifier}; }

// Set-up, Meet Set-up: Alt+E, Alt+A typed in the end date and Alt+Q in the meet's name, each
// after a click in its box, then OK.
void altLettersInMeetSetUp(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    expect(u"frmMeetDesc"_s, [&prompt](QWidget* setup) {
        QTimer::singleShot(0, setup, [setup, &prompt] {
            settle();
            auto* end = child<QLineEdit>(setup, u"txtMeetDate_1"_s);
            auto* name = child<QLineEdit>(setup, u"txtMeetData_0"_s);
            if (!end || !name)
                return;
            const QString endShown = end->text();
            const QString nameShown = name->text();
            const auto clickIn = [](QLineEdit* box) {
                return [box] { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 4, box->height() / 2)); };
            };
            actAt(Pace::FortyASecond, setup,
                  {clickIn(end), [] { strike(withAlt('e')); }, [] { strike(withAlt('a')); }, clickIn(name),
                   [] { strike(withAlt('q')); }},
                  [setup, end, name, endShown, nameShown, &prompt] {
                      check(end->text() == endShown, u"Alt+E, Alt+A left the end date \""_s + end->text() + u"\", not \""_s
                                                         + endShown + u'"');
                      check(name->text() == nameShown,
                            u"Alt+Q left the name \""_s + name->text() + u"\", not \""_s + nameShown + u'"');
                      check(prompt.texts().isEmpty(), u"Meet Set-up said: "_s + prompt.texts().join(u'|'));
                      workingIn() = nullptr;
                      click(setup, u"cmdOk"_s);
                      check(!setup->isVisible(), u"Meet Set-up took its OK"_s);
                  });
        });
    });
    menu(window, u"mnuMeetDesc"_s);
    expected().clear();
}

// Events, Add: 12a and Tab typed in the event number the editor opens on, then the men's 100 m
// in eight lanes chosen and OK.
void eventNumberWithALetter(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    inNewEventEditor(window, [&prompt](QWidget* editor) {
        QTimer::singleShot(0, editor, [editor, &prompt] {
            settle();
            check(focusName() == u"txtEventno"_s, u"the event editor opens on its event number: "_s + focusName());
            typeAt(Pace::FortyASecond, editor, typed(u"12a\t"_s), [editor, &prompt] {
                check(text(editor, u"txtEventno"_s) == u"12A"_s,
                      u"the event number reads "_s + text(editor, u"txtEventno"_s) + u", not 12A"_s);
                check(prompt.texts().isEmpty(), u"the event number was refused: "_s + prompt.texts().join(u'|'));
                workingIn() = nullptr;
                for (const char* option : {"optGender_4", "optStroke_1", "optDist_4", "optRounds_1"})
                    click(editor, QString::fromLatin1(option));
                for (const char* lanes : {"txtNumPreLanes", "txtNumFinLanes"})
                    type(editor, QString::fromLatin1(lanes), u"8"_s);
                click(editor, u"cmdOk"_s);
                check(prompt.texts().isEmpty(), u"the event was refused: "_s + prompt.texts().join(u'|'));
                click(editor, u"cmdCancel"_s);
            });
        });
    });
}

// Events, Records: 12.50 typed as the first row's mark and cleared again (Delete, Enter), then
// Alt+C.
void clearedMarkLetsTheRecordsClose(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    expect(u"frmEvents"_s, [](QWidget* events) { QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); }); });
    expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
        actOnceSettled(screen, [screen, &prompt] {
            auto* grid = child<QTableView>(screen, u"TDBGridRecords"_s);
            if (!grid)
                return;
            typeInGrid(grid, 1, RecordCol::Mark, decimal("12.50"));
            clickGridCell(grid, 0, RecordCol::Mark);
            settle();
            typeAt(Pace::FortyASecond, screen, {Stroke{0, Qt::Key_Delete}, Stroke{'\r'}}, [screen, &prompt] {
                check(prompt.texts().isEmpty(), u"the mark typed and cleared said: "_s + prompt.texts().join(u'|'));
                closedWithAltC(screen, u"the records screen"_s);
                check(prompt.texts().isEmpty(), u"the records screen's close said: "_s + prompt.texts().join(u'|'));
            });
        });
    });
    expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
    menu(window, u"mnuEvents"_s);
}

// The run screen: Ctrl+F5 to the 200 m, then 4:31.30 and Enter typed at once.
void timeTypedOnTheEventList(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    expect(u"frmRun"_s, [&prompt](QWidget* run) {
        QTimer::singleShot(0, run, [run, &prompt] {
            settle();
            typeAt(Pace::FortyASecond, run, QList<Stroke>{Stroke{0, Qt::Key_F5, Qt::ControlModifier}} + typed(u"4:31.30\r"_s),
                   [run, &prompt] {
                       auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
                       if (!events)
                           return;
                       check(heatCaption(run).contains(u"200 Meter"_s), u"the 200 m is still shown: "_s + heatCaption(run));
                       check(events->currentIndex().row() == 1,
                             u"the 200 m's row is still chosen, not row "_s + QString::number(events->currentIndex().row() + 1));
                       check(QApplication::focusWidget() == events, u"the event list keeps the keyboard: "_s + focusName());
                       check(notTakenOn(events) == u"\"4:31.30\" not taken: this list takes no typing."_s,
                             u"the event list's note reads: "_s + notTakenOn(events));
                       check(prompt.texts().isEmpty(), u"the run screen said: "_s + prompt.texts().join(u'|'));
                       workingIn() = nullptr;
                       closeRun(run);
                   });
        });
    });
    menu(window, u"mnuRun"_s);
}

const WalkRegistration typedCharactersWalks{
    {u"typedcharacters"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         altLettersInMeetSetUp(window, prompt);
         eventNumberWithALetter(window, prompt);
         clearedMarkLetsTheRecordsClose(window, prompt);
         timeTypedOnTheEventList(window, prompt);
     }},
};

TEST_F(EndToEnd, CharactersTypedGoOnlyWhereTheWindowTakesThem)
{
    ASSERT_TRUE(runOnNewMeet(u"typedcharacters"_s, monthFirst, [](db::Database& file) {
        // A time typed on the event list begins with the number of another event listed.
        for (const int event : {1, 2, 4}) {
            const qint64 ptr = addEvent(file, {{"Event_no", event}, {"Event_dist", 100.0 * event}});
            addEntrant(file, ptr, u"Ames"_s + QString::number(event), {{"Fin_heat", 1}, {"Fin_lane", 1}});
        }
    }));
    EXPECT_EQ(rows(u"SELECT trim(Meet_name1), Meet_end FROM Meet"_s), "Spring Relays|2026-03-07");
    EXPECT_EQ(rows(u"SELECT Event_no, Event_ltr, Event_dist FROM Event ORDER BY Event_no"_s),
              "1||100\n2||200\n4||400\n12|A|100");
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM RecordsbyEvent"_s), "0");
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s), "0");
}

// ---------------------------------------------------------------- the code's own tables

// A list of a window whose current row (a drop-down's entry) the code watches: whether that row
// chooses what the window shows, and so is marked to take no typed character (`marked`, the
// member marked), or why not.
struct WatchedList {
    const char* file;
    const char* list;
    const char* marked; // null: its row chooses nothing the window shows
    const char* why = "";
};

const WatchedList watchedLists[] = {
    {"run/screens/frmRun.cpp", "m_eventGrid", "m_eventGrid"},
    {"records/screens/frmRecords.cpp", "m_tags", "m_tags"},
    {"roster/screens/frmRelayNames.cpp", "m_relGrid", "m_relGrid"},
    {"roster/screens/frmAthlete.cpp", "m_grid", "m_grid"},
    {"roster/screens/frmTeams.cpp", "m_grid", "m_grid"},
    {"roster/screens/frmRelays.cpp", "m_events", "m_events"},
    {"labels/screens/frmLabelAward.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"setup/screens/frmEvents.cpp", "m_grid", "m_grid"},
    {"setup/screens/frmSessions.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"reports/screens/frmRptMeetSummary.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"reports/screens/frmRptEntries.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"reports/screens/frmRptSession.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"reports/screens/frmRptResults.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"reports/screens/frmRptCheckin.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"reports/screens/frmRptMeetProg.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"seeding/screens/frmSeedMenu.cpp", "m_sessionGrid", "m_sessionGrid"},
    {"interchange/screens/frmExportMergeResults.cpp", "selection", "m_sessionGrid"},
    {"setup/screens/frmScoreSetup.cpp", "m_division", "m_division"},
    {"reports/screens/frmRptMeetSummary.cpp", "m_team", "m_team"},
    {"reports/screens/frmRptMeetSummary.cpp", "m_division", "m_division"},
    {"seeding/screens/frmSeedDeclareByTeam.cpp", "m_team", "m_team"},
    {"seeding/screens/frmSeedPreview.cpp", "m_team", "m_team"},
    // Grids typed into: a character goes into a cell, or is named there, never a search.
    {"records/screens/frmRecords.cpp", "m_records", nullptr, "typed into"},
    {"web/screens/frmWebBrowser.cpp", "m_grid", nullptr, "typed into"},
    {"roster/screens/EntriesGrid.cpp", "m_right", nullptr, "typed into"},
    {"roster/screens/AthEntriesGrids.cpp", "m_entries", nullptr, "typed into"},
    {"roster/screens/RelayLegPanel.cpp", "m_legGrid", nullptr, "typed into"},
    {"roster/screens/frmRelays.cpp", "m_right", nullptr, "typed into"},
    {"setup/screens/frmSessions.cpp", "m_scheduleGrid", nullptr, "typed into"},
    {"run/screens/frmRunHeatGrid.cpp", "m_heatGrid", nullptr, "typed into"},
    {"run/screens/frmRunFieldVertSeries.cpp", "grid", nullptr, "typed into"},
    {"run/screens/frmRunJD.cpp", "m_grid", nullptr, "typed into"},
    {"seeding/screens/frmScratchPad.cpp", "m_grid", nullptr, "typed into"},
    {"seeding/screens/frmSeedDeclareByTeam.cpp", "m_grid", nullptr, "typed into"},
    // Ticks and picks: the current cell ticks a row or is the one OK takes; nothing else shows it.
    {"records/screens/frmRecordsUpdate.cpp", "m_grid", nullptr, "ticks a record to keep"},
    {"roster/screens/AthEntriesGrids.cpp", "m_eligible", nullptr, "a click enters the event"},
    {"setup/screens/frmTimeStd.cpp", "m_tags", nullptr, "ticks a tag"},
    {"reports/screens/frmRptExceptions.cpp", "m_tagGrid", nullptr, "ticks a tag"},
    {"interchange/screens/frmExportAdvancers.cpp", "m_tagGrid", nullptr, "ticks a tag"},
    {"devices/screens/frmPhotoStartLists.cpp", "m_grid", nullptr, "the session OK takes"},
    // Boxes of a form, whose entry is the value typed or chosen.
    {"web/screens/frmWebBrowser.cpp", "m_address", nullptr, "the address typed"},
    {"roster/screens/frmAthAddEdit.cpp", "m_combos[i]", nullptr, "a value of the athlete"},
    {"roster/screens/frmAthContacts.cpp", "list", nullptr, "a value of the contact"},
    {"setup/screens/frmEvtMultiAge.cpp", "combo", nullptr, "a cell's editor"},
    // Its first letter typed chooses the language on purpose, the words starting afresh from it.
    {"setup/screens/frmLanguage.cpp", "m_list", nullptr, "chosen by its first letter"},
};

// Every list of the program whose current row or entry the code watches (a connection to the
// current row of its selection, or to the entry a drop-down's list activates) is in the table
// above, and those whose row chooses what the window shows are marked so beside it; no other list
// is marked. A new one fails here until its row is added.
TEST_F(ProgramCode, EveryListWhoseRowChoosesWhatItsWindowShowsTakesNoTypedCharacter)
{
    const QRegularExpression watched(uR"(connect\(\s*([^,]+?)\s*,\s*(?:qOverload<[^>]*>\()?&(?:QItemSelectionModel::current(?:Row)?Changed|QComboBox::(?:activated|currentIndexChanged|currentTextChanged|textActivated)))"_s);
    const QRegularExpression marking(uR"(RowChoosesWhatIsShown\(\*?([\w\[\]]+)\))"_s);
    QSet<QString> found;
    QSet<QString> markedInCode;
    const QHash<QString, QString> texts = sources();
    for (auto source = texts.cbegin(); source != texts.cend(); ++source) {
        if (source.key().startsWith(u"platform/"_s))
            continue;
        for (const QRegularExpressionMatch& m : watched.globalMatch(source.value())) {
            QString list = m.captured(1).trimmed();
            list.remove(u"->selectionModel()"_s).remove(u".selectionModel()"_s);
            if (list.startsWith(u'&'))
                list.remove(0, 1);
            found.insert(source.key() + u' ' + list);
        }
        for (const QRegularExpressionMatch& m : marking.globalMatch(source.value()))
            markedInCode.insert(source.key() + u' ' + m.captured(1));
    }
    QSet<QString> listed;
    QSet<QString> marked;
    for (const WatchedList& w : watchedLists) {
        listed.insert(QString::fromLatin1(w.file) + u' ' + QString::fromLatin1(w.list));
        if (w.marked)
            marked.insert(QString::fromLatin1(w.file) + u' ' + QString::fromLatin1(w.marked));
    }
    expectListed(found, listed, "lists whose current row the code watches");
    expectListed(markedInCode, marked, "lists marked as choosing what their window shows");
}

// Every rule the program's logic gives for the characters typed into a box (the event number's
// capitals, the entry fee's digits, a number box's key filter, a grid column's codes), found in
// its headers, is reached from a screen that puts it on its box or cell.
TEST_F(ProgramCode, EveryRuleForTypedCharactersIsReachedFromItsBox)
{
    const QHash<QString, QString> headers = sources({u"*.h"_s});
    const QRegularExpression rule(uR"(^([ \t]*)(?:static\s+)?(?:QChar|bool|int)\s+(\w*Key\w*)\s*\(([^)]*)\))"_s,
                                  QRegularExpression::MultilineOption);
    const QRegularExpression declaredIn(uR"(^(?:class|struct)\s+(\w+)[^;]*$)"_s, QRegularExpression::MultilineOption);
    QStringList rules;
    for (auto header = headers.cbegin(); header != headers.cend(); ++header) {
        if (header.key().startsWith(u"platform/"_s) || header.key().contains(u"/screens/"_s))
            continue;
        for (const QRegularExpressionMatch& m : rule.globalMatch(header.value())) {
            const QString name = m.captured(2);
            if (!m.captured(3).contains(u"QChar"_s) && !name.startsWith(u"Filter"_s))
                continue;
            QString owner;
            if (!m.captured(1).isEmpty())
                for (const QRegularExpressionMatch& c : declaredIn.globalMatch(header.value().left(m.capturedStart())))
                    owner = c.captured(1);
            rules << (owner.isEmpty() ? name : owner + u"::"_s + name);
        }
    }
    EXPECT_TRUE(rules.contains(u"EventFieldRules::eventNumberKey"_s)) << rules.join(u", "_s).toStdString();
    EXPECT_TRUE(rules.contains(u"FilterNumericKey"_s)) << rules.join(u", "_s).toStdString();
    const QHash<QString, QString> code = sources();
    QStringList unreached;
    for (const QString& r : rules) {
        const QRegularExpression use(r.contains(u"::"_s) ? u"\\b"_s + QRegularExpression::escape(r) + u"\\b"_s
                                                          : u"\\b"_s + r + u"\\s*\\("_s);
        bool reached = false;
        for (auto source = code.cbegin(); source != code.cend() && !reached; ++source)
            reached = source.key().contains(u"/screens/"_s) && use.match(source.value()).hasMatch();
        if (!reached)
            unreached << r;
    }
    EXPECT_TRUE(unreached.isEmpty()) << "rules for typed characters no box is given: "
                                     << unreached.join(u", "_s).toStdString();
}

} // namespace
} // namespace velmora::test
