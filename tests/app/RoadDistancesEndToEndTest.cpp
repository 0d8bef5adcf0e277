// A half marathon as a new official sets it up: Events, Add Event with the distance box left as
// it opens; an athlete added with an entry time of 1:15:00 typed in ENTRIES; then a club's file
// of entries imported with File, Import, Semi-Colon Delimited Rosters/Entries, naming the race
// "100HMAR" and "HMAR". The times are taken as a half marathon's, without a question.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

QString clubFile() { return QDir::home().filePath(u"club/road.txt"_s); }

// The row (from 0) of a grid whose second column shows `text`; -1 when none does.
int rowShowing(QTableView* grid, const QString& text)
{
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString().contains(text))
            return r;
    return -1;
}

const WalkRegistration roadDistanceWalks{
    {u"halfmarathon"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inNewEventEditor(window, [](QWidget* editor) {
             click(editor, u"optGender_4"_s);  // men
             click(editor, u"optStroke_9"_s);  // half marathon
             click(editor, u"optRounds_1"_s);  // finals only
             click(editor, u"cmdOk"_s);
             check(text(editor, u"txtEventno"_s) == u"2"_s, u"the half marathon is added"_s);
             click(editor, u"cmdCancel"_s);
         });
         check(prompt.texts().isEmpty(), u"adding the race says nothing: "_s + prompt.texts().join(u'|'));

         // Athletes, Add: Ames, 30, in the half marathon with 1:15:00 typed as the entry time.
         inNewAthleteEditor(window, [](QWidget* editor) {
             type(editor, u"txtAthData_0"_s, u"Ames"_s);
             type(editor, u"txtAthData_1"_s, u"Pat"_s);
             click(editor, u"optMale"_s);
             type(editor, u"txtAthData_5"_s, u"30"_s);
             settle();
             auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
             auto* entries = child<QTableView>(editor, u"TDBGridSelEntries"_s);
             if (!eligible || !entries)
                 return;
             const int row = rowShowing(eligible, u"Half Marathon"_s);
             check(row >= 0, u"the half marathon is eligible"_s);
             clickGridCell(eligible, row, 1);
             settle();
             check(entries->model()->rowCount() == 1, u"the race is in ENTRIES"_s);
             clickGridCell(entries, 0, 1);
             settle();
             QLineEdit* mark = openCellEditor(entries);
             check(mark != nullptr, u"the entry time opens for typing"_s);
             if (mark)
                 typeOver(mark, u"1:15:00"_s, Qt::Key_Tab);
             settle();
             click(editor, u"cmdOk"_s);
             settle();
             check(text(editor, u"txtAthData_0"_s).trimmed().isEmpty(), u"Ames is saved"_s);
             click(editor, u"cmdCancel"_s);
         });
         check(prompt.texts().isEmpty(), u"the typed time is taken without a question: "_s + prompt.texts().join(u'|'));

         // The club's file: both questions answered Yes, and nothing else is said.
         prompt.queueAnswer(ui::Answer::Yes);
         prompt.queueAnswer(ui::Answer::Yes);
         chooseFile(clubFile());
         menu(window, u"mnuImpSemiColon"_s);
         const QStringList said = prompt.texts();
         check(said.size() == 2 && said.at(0).startsWith(u"The Division slot of the Entry record"_s)
                   && said.at(1).startsWith(u"The Age slot of the Athlete Entry record"_s),
               u"the import asks its two questions alone: "_s + said.join(u'|'));
     }},
};

TEST_F(EndToEnd, AHalfMarathonsEntryTimesTypedAndImportedAreTakenWithoutAQuestion)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    QDir(home.path()).mkpath(u"club"_s);
    ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/road.txt"_s),
                                  {u"E;Best;Lee;;M;;HAWK;Hawks;34;;100HMAR;1:20:00;M;0"_s,
                                   u"E;Cole;Sam;;M;;HAWK;Hawks;41;;HMAR;1:25:00;M;0"_s}));
    ASSERT_TRUE(run(u"halfmarathon"_s, monthFirst));

    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto race = file.selectFirst(u"SELECT Event_ptr, Event_stroke, Event_dist FROM Event"_s);
    ASSERT_TRUE(race.has_value());
    EXPECT_EQ(race->text(u"Event_stroke"_s), u"I"_s);
    EXPECT_EQ(race->toDouble(u"Event_dist"_s), 100.0) << "the distance box's value stays stored";
    QStringList times;
    for (const db::Row& row : file.select(u"SELECT a.Last_name, n.ActualSeed_time FROM Entry n JOIN Athlete a ON "
                                          u"a.Ath_no = n.Ath_no WHERE n.Event_ptr = ? ORDER BY a.Last_name"_s,
                                          {race->toLong(u"Event_ptr"_s)}))
        times << row.text(u"Last_name"_s).trimmed() + u' ' + QString::number(row.toDouble(u"ActualSeed_time"_s));
    EXPECT_EQ(times.join(u", "_s).toStdString(), "Ames 4500, Best 4800, Cole 5100");
}

} // namespace
} // namespace velmora::test
