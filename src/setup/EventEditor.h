#pragma once

#include "common/MeetServices.h"
#include "common/StoredElsewhere.h"
#include "setup/EventFieldRules.h"
#include "setup/SetupState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::ui {
class Messages;
}

namespace velmora::setup {

// What the event editor's controls hold beside the kind, rounds, check boxes and lists that
// its field rules keep. Option groups hold the index of the chosen button (0 none).
struct EventForm {
    QString eventNo;        // txtEventno: number and optional letter
    int gender = 1;         // optGender: 1 Girls, 2 Boys, 3 Women, 4 Men, 5 Mixed
    QString lowAge;         // txtLowage (empty: 0)
    QString highAge;        // txtHighage (empty: 109)
    QString note;           // txtEventNote
    QString customDistance; // txtCustDist
    bool customDistanceTabStop = false;
    int entryMeasure = 0;   // optEntryME: 0 Metric, 1 English
    int resultMeasure = 0;  // optResultsME
    QString relayRunners;   // txtRelayRunners, "# of Runners"
    QString preLanes;       // txtNumPreLanes
    QString finLanes;       // txtNumFinLanes
    QString heatsSemi;      // txtHeatsInQtrSemis 0
    QString heatsQtr;       // txtHeatsInQtrSemis 1
    int preHeatOrder = 1;   // optPreHeatOrd 1-3
    int finHeatOrder = 1;   // optFinHeatOrd 1-2
    int finalHeats = 1;     // optFinHeats 1-4
    QString heatsInFinal;   // txtHeatsinFinal (for 3+ finals)
    bool multiAge = false;  // chkMultiAge
    bool score = true;      // chkScore
    bool altSex = false;    // chkAltSex
    QString entryFee;       // txtEntryFee
    QString division;       // cboDivision's text
};

// Where a refused OK or field check puts the focus.
enum class EventField {
    None, EventNo, LowAge, HighAge, CustomDistance, EntryMetric, Ok, PreLanes, FinLanes, RelayRunners, HeatsSemi,
    HeatsQtr, MultiAge
};

// The standard distances of optDist 0 to 16; 17 is "Custom".
float OptionToDistance(int position);
int DistanceToOption(float distance);

// The event editor: shows an Event row in its form, checks the form as fields are left and when
// OK is pressed, and saves the event with its age groups, bringing the entries' seed marks to
// the event's entry measure, in one transaction. Messages go through the prompt.
class EventEditor {
public:
    EventEditor(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt, EventEditorFlags& flags);

    EventFieldRules rules;
    EventForm form;

    // --- what the events screen hands over and reads back ---
    qint64 EventPtr = 0;   // the row the events screen stands on (rstE); 0 on an empty table
    qint64 LastEvtPtr = 0; // the event last saved or prepared as the model of a new one
    QString Caption = QStringLiteral("Event Add/Edit");

    // --- state of a loading ---
    bool FirstActivate = true;
    bool EntriesExist = false;
    QString OrigIndRel, OrigStroke, OrigEventStat, OrigSeedMeas, OrigTrkField;
    int OrigRounds = 0;
    int OrigEventNo = 0;  // the edited event's number and letter
    QString OrigEventLtr;
    bool divisionEnabled = false;
    QStringList divisionItems; // cboDivision's items in a By Event meet

    // Runs on every showing of the editor (and after an added event). False after a failure it
    // has reported (a read failure, a damaged Event table): the editor then closes.
    bool Form_Activate();
    void InitNewEvent();
    void ShowEventRow(const db::Row& row);

    // The fields SaveEventRow writes, in its order, with the values of the form; the form's
    // empty lane, fee and heat boxes get what is stored for them.
    using FieldValues = QList<std::pair<QString, QVariant>>;
    FieldValues SaveEventRow(bool adding);

    // --- field checks: false after their own message ---
    void GetAgeRange(int& low, int& high);
    bool CheckHighAge();
    bool CheckLowAge();
    bool CheckCustomDistance() const;
    bool CheckRunningMeasures() const;
    bool CheckFieldOrRunRelay() const;
    bool CheckPrelimLanes() const;
    bool CheckFinalLanes() const;
    // The lost-focus checks of the lane boxes (without the 10-lane rule).
    bool PrelimLanesLeft() const;
    bool FinalLanesLeft() const;
    // The highest event number, or nothing after a damaged Event table has been reported.
    std::optional<int> GetHighestEventNumber() const;
    float GetSelectedDistance() const;

    // Works out again the stored places of the edited event's rounds when the save changes its
    // groups (Multi-Age Group, its age groups, and in a meet divided by team or by entry whether
    // it is mixed): called inside the save's write with the event, naming in `held` the rounds
    // other users hold and it left as they were and in `scored` the scored rounds it placed
    // again, whose points follow only once they are scored again, and keeping in `messages` what
    // it has to say, which the save shows once its write is over; false when it failed, and
    // nothing is saved then. The program's wiring sets it; unset, the places are left as stored.
    std::function<bool(qint64 eventPtr, QStringList& held, QStringList& scored, ui::Messages& messages)> PlaceRoundsAgain;

    // --- OK ---
    enum class OkResult {
        Refused,       // a check failed: its message is shown, `focus` names the field
        AgeGroups,     // the age groups are inconsistent: the age groups dialog is to open again
        SavedAdded,    // a new event was saved; the form holds the next one
        SavedEdited,   // the edited event was saved; the editor closes
        Failed         // the database refused: reported, nothing saved
    };
    OkResult cmdOk_Click(EventField& focus);

    // The four checks of the age groups; false after the message.
    bool CheckAgeGroups();

private:
    bool adding() const { return m_flags.AddingEvent; }
    bool runChecks(EventField& focus);
    void saveEvent();
    void convertSeedMarks();
    QString entryMeasureLetter() const { return form.entryMeasure == 1 ? QStringLiteral("E") : QStringLiteral("M"); }
    QString kindCode() const { return kindCodeOf(rules.kindOption); }
    int finalHeatCount() const;
    // Shows a lane-count refusal; true when there is none.
    bool laneCountAllowed(const QString& refusal) const;

    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    EventEditorFlags& m_flags;
    bool m_stopped = false;
    // The event's age groups as the editor read them: OK stores over them only.
    common::GridArray m_shownGroups;
    // The age groups OK kept from another computer, though the editor changed them: told once.
    QList<common::StoredElsewhere> m_groupsRefused;
};

} // namespace velmora::setup
