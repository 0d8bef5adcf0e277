#pragma once

#include "common/GridArray.h"
#include "roster/AthEntriesPanel.h"
#include "roster/ContactData.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace velmora::shell {
struct ProgramContext;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::roster {

class frmAthlete;
class AthEntriesGrids;
class SelEntriesView;
class GridArrayModel;
struct AthleteFields;
struct RosterFlags;

// The athlete editor: one athlete's record, added or changed. The roster sets its public
// members and the shared flags, shows it modally and reads AthEditCancelled afterwards. OK and
// Cancel only hide it, so the team list, the last team and the last sex carry over. While it
// adds, OK stores the athlete and clears the form for the next one.
class frmAthAddEdit : public QDialog {
    Q_OBJECT
public:
    frmAthAddEdit(shell::ProgramContext& program, RosterFlags& flags, frmAthlete& roster, QWidget* parent = nullptr);

    // --- set by the roster before it shows the editor ---
    bool ShowEntries = true;
    int RelEntCnt = 0;
    int AthDivMaxEntries = 99;
    int StartIndRelEntCnt = 0;
    QString AthSex;
    bool QualOk = false;
    // The athlete screen's conversion texts, conversion formulas and qualifying marks.
    const common::GridArray* Conv_ = nullptr;
    const common::GridArray* Conv2_ = nullptr;
    const common::GridArray* Qual_ = nullptr;
    void InitNewAth();

    // The entries panel: the events the athlete may enter and his entries in them.
    AthEntriesPanel& entriesPanel() { return *m_panel; }
    void LoadAthEligibleEvents();

    // --- state ---
    common::GridArray TeamArray;
    bool FirstActivation = true;
    bool ReloadTeams = false;
    bool BackFromContacts = false;
    bool BackFromTeams = false;
    bool OkFromEntries = false;
    bool OkPressed = false;
    bool OkMouseDown = false;
    bool SavingAthlete = false;
    bool TeamsByName = true;
    bool TeamAbbrFocused = false;
    bool PickerClicked = false;
    bool TeamCheckedByOk = false;
    QString CurTeamAbbr, CurTeamName, CurTeamNo;
    QString LastSex = QStringLiteral("F");
    qint64 CurAthNo = 0;
    bool SmallScreen = false;

    void Form_Activate();
    bool CheckTeamAbbr();
    bool CheckBirthDate(bool recomputeAge);
    bool CheckCompNo();
    // The competitor number checked (the next one put in the box where it takes no typing): what
    // refuses it, said by the caller; empty when it is taken.
    QString compNoRefusal();

public slots:
    void cmdOk_Click();
    void cmdOkEntries_Click();
    void cmdCancel_Click();
    void cmdContact_Click();
    void cmdAddTeam_Click();

public:
    // The contact boxes (most of them never shown here), as the contact dialog fills them.
    ContactFields contactFields() const;
    void setContactFields(const ContactFields& fields);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLineEdit* box(int index) const { return m_boxes.value(index); }
    bool LoadTeamList();
    void SelectCurrentTeam();
    void selectTeamRow(int row);
    void showSwitches();
    void layoutButtons();
    void fillFromRoster();
    void sexChosen(bool female);
    // The checks as a field is left: false when it refused, having said why.
    bool txtTeamAbbr_LostFocus();
    bool txtAthData_LostFocus(int index);
    bool cboAthData_LostFocus();
    bool txtBirthDate_LostFocus();
    void teamHeadingClicked(int column);
    void teamDoubleClicked();
    void fillLists();
    AthleteFields fieldsOfForm() const;
    void showFields(const AthleteFields& fields);
    void say(const QString& text);
    // Tab on from the last athlete field the meet asks for takes the keyboard into ENTRIES'
    // first Event # cell (EditFirstEntryCell); false where Tab goes on as it always does.
    bool handOverToEntries();
    void EditFirstEntryCell();
    void closeEditor();
    qint64 teamForDivision() const;
    bool saveAthlete(const AthleteFields& fields, qint64 editedAthNo, const QList<qint64>& ineligible, qint64& athNo);

    shell::ProgramContext& m_program;
    RosterFlags& m_flags;
    frmAthlete& m_roster;
    QHash<int, QLineEdit*> m_boxes; // txtAthData by index
    QList<QWidget*> m_athleteFields;  // the athlete's fields in their tab order, switched off or not
    QList<QComboBox*> m_combos;     // cboAthData 0 to 3
    QLineEdit* m_teamAbbr = nullptr;
    QLineEdit* m_birthDate = nullptr;
    QLabel* m_teamName = nullptr;
    QRadioButton* m_male = nullptr;
    QRadioButton* m_female = nullptr;
    QTableView* m_teams = nullptr;
    GridArrayModel* m_teamModel = nullptr;
    SelEntriesView* m_selEntries = nullptr;
    QTableView* m_eligible = nullptr;
    std::unique_ptr<AthEntriesPanel> m_panel;
    AthEntriesGrids* m_grids = nullptr;
    QPushButton* m_okEntries = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_bottom = nullptr;
    QHash<QWidget*, QLabel*> m_offLabels;
    QLabel* m_switchedOff = nullptr;
    ui::TypedForm* m_typing = nullptr;
    bool m_activating = false;
};

} // namespace velmora::roster
