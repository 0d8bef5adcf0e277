#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;

namespace velmora::roster {

class TeamList;
class frmTeamAddEdit;
struct TeamScreens;

// The ten coaches of one team: from the team list for its current team, or from the team
// editor for the team it adds or edits. It exists once; OK and Cancel hide it.
class frmTeamCoaches : public QDialog {
    Q_OBJECT
public:
    explicit frmTeamCoaches(TeamScreens& screens, QWidget* parent = nullptr);

    bool CalledFromAddEdit = false; // the team editor opened it
    bool NewTeam = false;           // a new team's coaches 3 to 10 start blank

    // Shows the dialog modally over the list's current team; `editor` is the team editor when
    // it opened the dialog.
    int showFor(TeamList* list, frmTeamAddEdit* editor);

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    TeamScreens& m_screens;
    TeamList* m_list = nullptr;
    frmTeamAddEdit* m_editor = nullptr;
    QList<QLineEdit*> m_boxes; // txtCoach_1 to txtCoach_10 at 0 to 9
};

} // namespace velmora::roster
