#pragma once

#include "platform/ui/screens/ButtonStore.h"

#include <QDialog>

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::run {

// The one-number prompt. The caller sets RaceNo and FormType, shows it modally and reads
// Accepted and NewRaceNo. Kind "B" asks for a baud rate from 9600 to 115200; other kinds add
// their heading, label and range to the kind table. Kind "A" picks a team from Teams instead
// ("abbreviation - name" and the team number, in the caller's order) and answers NewTeamNo.
// Kinds "S" and "T" ask for the last rank a pad keeps; "S" also for the number of alternates
// after it (NewAlternatesNo). Their boxes may be left empty, which reads 0. Kind "C" asks for
// the first and the last of a range of ranks, proposed from RaceNo and AlternatesNo; a blank or
// zero first rank answers Accepted False. A caller that keeps the number itself gives the store,
// which OK runs while the prompt is open: refused, the prompt stays with the number typed.
class frmRunRaceNum : public QDialog {
    Q_OBJECT
public:
    explicit frmRunRaceNum(ui::Prompt& prompt, QWidget* parent = nullptr);

    qint32 RaceNo = 0;
    QString FormType = QStringLiteral("B");
    bool Accepted = false;
    qint32 NewRaceNo = 0;
    QList<QPair<QString, qint32>> Teams;
    qint32 NewTeamNo = 0;
    qint32 NewAlternatesNo = 0;
    qint32 AlternatesNo = 0;
    // Stores NewRaceNo by OK, for the kinds of one number; false when it was refused (and said).
    // Kept for one showing.
    ui::ButtonStore store;

    // Shows the prompt modally for the kind and number set.
    void showPrompt();

private:
    void ok();
    ui::Prompt& m_prompt;
    QLabel* m_heading = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_number = nullptr;
    QLabel* m_alternatesLabel = nullptr;
    QLineEdit* m_alternates = nullptr;
    QComboBox* m_team = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::run
