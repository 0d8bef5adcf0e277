#pragma once

#include "roster/TeamCoaches.h"
#include "roster/TeamEditor.h"

#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::roster {

class TeamList;
struct TeamScreens;

// The team editor: adds teams one after another, or edits the team the list stands on. It
// exists once; OK and Cancel hide it, so its remembered texts carry to the next use. The
// meet set-up unloads it when the base country changes, so it loads that country's states.
class frmTeamAddEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmTeamAddEdit(TeamScreens& screens, QWidget* parent = nullptr);

    // Shows the editor modally over the list's current team (or a new one while adding).
    // `listChanged` runs when the list was read again to stand on a team just added.
    int showFor(TeamList& list, std::function<void()> listChanged = {});

    TeamEditor& editor() { return m_editor; }
    // The head, assistant and coach 3 to 10 boxes, as the coaches dialog reads and fills them.
    CoachNames coachBoxes() const;
    void setCoachBoxes(const CoachNames& names);

    void Form_Activate();
    void InitNewTeam();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdCoaches_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void reject() override;

private:
    TeamForm readForm() const;
    void showForm(const TeamForm& form);
    void TeamEnterKey();
    bool otherCountry() const;
    void loadLookupLists();
    void fillChoice(int index, const QStringList& items);

    TeamScreens& m_screens;
    TeamEditor m_editor;
    TeamList* m_list = nullptr;
    std::function<void()> m_listChanged;
    QString m_baseCountry; // as loaded
    QList<QLineEdit*> m_text;   // txtTeamData by index
    QList<QComboBox*> m_choice; // cboTeamData by index
    QLabel* m_lblDivision = nullptr;
    QLabel* m_lblAssociation = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_coaches = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::roster
