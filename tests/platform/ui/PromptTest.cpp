#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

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
