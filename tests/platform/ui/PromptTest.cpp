#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/OnceToldPrompt.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace velmora::ui {
namespace {

TEST(ScriptedPromptTest, RecordsEverythingAndAnswersFromTheQueue)
{
    auto prompt = std::make_shared<ScriptedPrompt>();
    Prompt& shown = *prompt; // as the logic sees it

    prompt->queueAnswer(Answer::Yes);
    prompt->queueAnswer(Answer::Cancel);
    prompt->queueInput(QStringLiteral("Run1"));

    shown.error(QStringLiteral("Error: disk full"), QStringLiteral("Backup"));
    EXPECT_EQ(shown.yesNo(QStringLiteral("Delete event 3?")), Answer::Yes);
    EXPECT_EQ(shown.yesNoCancel(QStringLiteral("Save changes?")), Answer::Cancel);
    EXPECT_EQ(shown.input(QStringLiteral("User name")), QStringLiteral("Run1"));
    EXPECT_EQ(prompt->unexpected(), 0);

    ASSERT_EQ(prompt->shown().size(), 4);
    EXPECT_EQ(prompt->shown()[0].icon, Icon::Error);
    EXPECT_EQ(prompt->shown()[0].title, QStringLiteral("Backup"));
    EXPECT_EQ(prompt->texts(),
              (QStringList{"Error: disk full", "Delete event 3?", "Save changes?", "User name"}));

    // A question nobody scripted is answered No and counted, so a test notices it.
    EXPECT_EQ(shown.yesNo(QStringLiteral("Unexpected?")), Answer::No);
    EXPECT_EQ(prompt->unexpected(), 1);
}

// A notice (a damaged meet) said once in each thing the user does: what a command puts around it
// goes, and nothing else of the same doing is said after it; questions are still asked. A
// command started, or a key pressed, begins the next doing; a notice that is no longer holds back
// nothing.
TEST(OnceToldPromptTest, SaysTheNoticeOnceInEachThingTheUserDoes)
{
    auto shown = std::make_shared<ScriptedPrompt>();
    QString notice;
    OnceToldPrompt told(shown, [&notice] { return notice; });
    Prompt& prompt = told; // as the logic sees it

    prompt.error(QStringLiteral("Error: disk full"));
    notice = QStringLiteral("The meet is damaged.");
    prompt.error(QStringLiteral("Error clearing event locking: The meet is damaged."));
    prompt.error(QStringLiteral("Error: The meet is damaged."));
    prompt.message(QStringLiteral("No eligible events have been selected !"));
    shown->queueAnswer(Answer::Yes);
    EXPECT_EQ(prompt.yesNo(QStringLiteral("Close the screen?")), Answer::Yes);
    EXPECT_EQ(shown->texts(), (QStringList{"Error: disk full", "The meet is damaged.", "Close the screen?"}));
    EXPECT_EQ(shown->shown()[1].icon, Icon::Error);

    shown->clear();
    prompt.userActs();
    prompt.message(QStringLiteral("The meet is damaged."));
    prompt.message(QStringLiteral("The meet is damaged."));
    QWidget window;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&window, &key);
    prompt.error(QStringLiteral("Problem reading the event: The meet is damaged."));
    notice.clear();
    prompt.message(QStringLiteral("Seeding completed !"));
    EXPECT_EQ(shown->texts(), (QStringList{"The meet is damaged.", "The meet is damaged.", "Seeding completed !"}));
}

// A disk that refuses a write is said once in a thing the user does: the first message after the
// refusal (the words of the command that met it); what the command then says of what the refusal
// kept it from doing is not shown. Questions are still asked, what came before the refusal is
// said, and the next thing the user does says its own refusal again.
TEST(OnceToldPromptTest, SaysARefusedWriteOnceInEachThingTheUserDoes)
{
    auto shown = std::make_shared<ScriptedPrompt>();
    quint64 refusals = 0;
    OnceToldPrompt told(shown, {}, {}, [&refusals] { return refusals; });
    Prompt& prompt = told;

    prompt.userActs();
    prompt.message(QStringLiteral("Warning ! The backup is not guaranteed to be perfect."));
    ++refusals;
    prompt.error(QStringLiteral("Error storing the result: Not enough space on disk."));
    ++refusals;
    prompt.error(QStringLiteral("Error: Not enough space on disk."));
    shown->queueAnswer(Answer::Yes);
    EXPECT_EQ(prompt.yesNo(QStringLiteral("Close the screen?")), Answer::Yes);
    prompt.message(QStringLiteral("This event cannot be previewed at this time."));
    EXPECT_EQ(shown->texts(), (QStringList{"Warning ! The backup is not guaranteed to be perfect.",
                                           "Error storing the result: Not enough space on disk.", "Close the screen?"}));

    shown->clear();
    prompt.userActs();
    prompt.message(QStringLiteral("Seeding completed !"));
    ++refusals;
    prompt.error(QStringLiteral("Problem saving the meet set-up: Disk I/O error."));
    prompt.error(QStringLiteral("Error: Disk I/O error."));
    EXPECT_EQ(shown->texts(), (QStringList{"Seeding completed !", "Problem saving the meet set-up: Disk I/O error."}));
}

// Messages that wait to be said (what a command found as it ran) are said once each: before
// anything else the prompt shows, in the order they came, and, when nothing else is shown, as the
// program next waits for the user; never while a message of the prompt shows, nor while the one
// who gives them holds them back.
TEST(OnceToldPromptTest, SaysWhatWaitsOnceBeforeAnythingElseAndWhenTheProgramNextWaits)
{
    auto shown = std::make_shared<ScriptedPrompt>();
    QStringList waiting;
    bool holding = false;
    OnceToldPrompt told(shown, {}, [&] { return holding ? QStringList() : std::exchange(waiting, {}); });
    Prompt& prompt = told;

    waiting = {QStringLiteral("A journal was kept aside."), QStringLiteral("A log was kept aside.")};
    prompt.message(QStringLiteral("Backup completed to zorvSpring.zip"));
    EXPECT_EQ(shown->texts(), (QStringList{"A journal was kept aside.", "A log was kept aside.",
                                           "Backup completed to zorvSpring.zip"}));

    shown->clear();
    holding = true;
    waiting = {QStringLiteral("A journal was kept aside.")};
    shown->queueAnswer(Answer::Yes);
    EXPECT_EQ(prompt.yesNo(QStringLiteral("Close the screen?")), Answer::Yes);
    EXPECT_EQ(shown->texts(), QStringList{"Close the screen?"}) << "held back";

    holding = false;
    shown->clear();
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(shown->texts(), QStringList{"A journal was kept aside."}) << "said as the program waited";
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    prompt.message(QStringLiteral("Seeding completed !"));
    EXPECT_EQ(shown->texts(), (QStringList{"A journal was kept aside.", "Seeding completed !"})) << "said once";
    told.forget();
}

class AnswerDialog : public QDialog {
public:
    AnswerDialog()
    {
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtAnswer"));
    }
    QLineEdit* edit;
};

TEST(FormRegistryTest, FormIsCreatedOnceAndKeepsItsAnswersAfterClosing)
{
    Forms forms;
    AnswerDialog& first = forms.get<AnswerDialog>();
    QTimer::singleShot(0, &first, [&first] {
        first.edit->setText(QStringLiteral("8 lanes"));
        first.accept();
    });
    EXPECT_EQ(first.exec(), QDialog::Accepted);

    AnswerDialog& again = forms.get<AnswerDialog>();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.edit->text(), QStringLiteral("8 lanes"));

    forms.unloadAll();
    AnswerDialog& fresh = forms.get<AnswerDialog>();
    EXPECT_TRUE(fresh.edit->text().isEmpty());

    // Another registry makes its own screen, and its end takes its screens along.
    QPointer<AnswerDialog> other;
    {
        Forms second;
        other = &second.get<AnswerDialog>();
        EXPECT_NE(other.data(), &fresh);
    }
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(&forms.get<AnswerDialog>(), &fresh);
}

} // namespace
} // namespace velmora::ui
