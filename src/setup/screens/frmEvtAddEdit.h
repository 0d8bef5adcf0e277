#pragma once

#include "setup/EventEditor.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::setup {

// The event editor "Event Add/Edit": one event of the meet in its controls. The events screen
// sets the caption, the event it stands on (EventPtr) and the editor flags, shows it through
// showEditor() and reads LastEvtPtr back. While adding, each OK saves an event and prepares
// the next; after an edit OK closes it. Its checks and saving are EventEditor's.
class frmEvtAddEdit : public QDialog {
    Q_OBJECT
public:
    frmEvtAddEdit(database::MeetSession& session, EventEditorFlags& flags, bool enterAsTab, QWidget* parent = nullptr);
    ~frmEvtAddEdit() override;

    QString Caption;     // set by the events screen before showing
    qint64 EventPtr = 0; // the events screen's current event (rstE)
    qint64 LastEvtPtr() const { return m_editor->LastEvtPtr; }

    // How the editor opens the multiple age groups dialog: the answer is whether it was
    // accepted (the groups edited in `input.MultiArray`). Without one the dialog is made here.
    std::function<bool(MultiAgeDialogInput& input)> openMultiAge;

    int showEditor();
    EventEditor& editor() { return *m_editor; }

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdMultiAge_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Form_Activate();
    void push(); // the editor's state into the controls
    void pull(); // the controls into the editor's state
    void EventEnterKey();
    void focusField(EventField field);
    bool fieldLeft(QWidget* field);
    void chooseKind(int option);
    void chooseRounds(int option);

    database::MeetSession& m_session;
    EventEditorFlags& m_flags;
    bool m_enterAsTab = false;
    std::unique_ptr<EventEditor> m_editor;
    bool m_pushing = false;
    bool m_checking = false;
    bool m_closing = false; // the opening failed and has been reported
    ui::TypedForm* m_typing = nullptr;

    QLineEdit* m_eventNo = nullptr;
    QList<QRadioButton*> m_gender;   // 1-5 at 0-4
    QCheckBox* m_altSex = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    QLineEdit* m_note = nullptr;
    QComboBox* m_division = nullptr;
    QList<QRadioButton*> m_dist;     // 0-17
    QLineEdit* m_custDist = nullptr;
    QList<QRadioButton*> m_kind;     // 1-35 at 0-34
    QCheckBox* m_cc = nullptr;
    QCheckBox* m_rr = nullptr;
    QCheckBox* m_fieldRelay = nullptr;
    QCheckBox* m_jumpOff = nullptr;
    QLineEdit* m_runners = nullptr;
    QList<QRadioButton*> m_entryME;  // 0-1
    QList<QRadioButton*> m_resultME; // 0-1
    QList<QRadioButton*> m_rounds;   // 1-4 at 0-3
    QWidget* m_prelimPanel = nullptr;
    QWidget* m_finalPanel = nullptr;
    QGroupBox* m_preHeatFrame = nullptr;
    QList<QRadioButton*> m_preHeat;  // 1-3 at 0-2
    QLabel* m_laneLabel = nullptr;
    QLineEdit* m_preLanes = nullptr;
    QList<QLabel*> m_heatsLabels;    // 0 semis, 1 quarters
    QList<QLineEdit*> m_heats;       // 0 semis, 1 quarters
    QComboBox* m_advance = nullptr;
    QComboBox* m_heatAssign = nullptr;
    QComboBox* m_laneAssign = nullptr;
    QList<QRadioButton*> m_finHeats; // 1-4 at 0-3
    QLineEdit* m_heatsInFinal = nullptr;
    QLineEdit* m_finLanes = nullptr;
    QList<QRadioButton*> m_finOrder; // 1-2 at 0-1
    QCheckBox* m_multiAge = nullptr;
    QCheckBox* m_score = nullptr;
    QLineEdit* m_fee = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora::setup
