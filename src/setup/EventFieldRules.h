#pragma once

#include "common/GridArray.h"
#include "common/SystemFormats.h"

#include "platform/ui/Prompt.h"
#include "setup/EventGrid.h"

#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
}

namespace velmora::setup {

// The class of an event kind option (1 to 35 of optStroke).
enum class EventKindClass { None, Running, Field, Relay, Combined };
EventKindClass kindClassOf(int kindOption);
// The Event_stroke code of a kind option: the n-th character of "ABC...Z123456789".
QString kindCodeOf(int kindOption);

// A seeding combo box: its items (item n of the option list is items[n - 1]) and the one shown.
struct SeedingCombo {
    QStringList items;
    int current = -1; // index into items; -1 shows nothing
    QString currentText() const { return current >= 0 && current < items.size() ? items.at(current) : QString(); }
};

// How a panel of the editor is painted.
enum class PanelShade { ButtonFace, LightGrey };

// What the multi-age dialog is given when the custom age groups are edited.
struct MultiAgeDialogInput {
    common::GridArray MultiArray; // open bounds 0 and 109 as empty cells
    int LowAge = 0;
    int HighAge = 109;
    bool PrelimFinal = false;
};

// The meet settings the editor's rules depend on, and the system's decimal mark the entry fee
// is typed with.
struct EventMeetRules {
    int meetClass = 0; // Meet_class
    int meetType = 0;  // Meet_meettype
    int meetStyle = 0; // meet_meetstyle
    common::SystemFormats formats;
};

// The rules the event editor applies while the user works: what choosing a kind or a number
// of rounds sets up, which check boxes go together, and the checks made when the event
// number or the entry fee is left. The editor mirrors this state in its controls; refusals
// are shown through the prompt.
class EventFieldRules {
public:
    using MeetRules = EventMeetRules;

    explicit EventFieldRules(ui::Prompt& prompt, MeetRules meet = MeetRules());

    // --- state mirrored by the editor ---
    int kindOption = 0;       // optStroke, 1 to 35 (0 none chosen)
    QString CurTrkField;      // T, F or M
    QString CurIndRel;        // I or R
    int roundsOption = 1;     // optRounds, 1 Finals Only to 4
    int distanceOption = -1;  // optDist, 0 None to 17 Custom (-1 untouched)
    SeedingCombo advance;     // cboAdvance
    SeedingCombo heatAssign;  // cboHeatAssign
    SeedingCombo laneAssign;  // cboLaneAssign
    PanelShade prelimPanel = PanelShade::ButtonFace;
    PanelShade finalsPanel = PanelShade::LightGrey;
    bool semisLabelActive = false; // "Heats in Semis:" black rather than grey
    bool qtrsLabelActive = false;  // "Heats in Qtrs:"
    QString laneCountLabel = QStringLiteral("Number of Lanes :");
    QString heatOrderCaption = QStringLiteral("Heat Order");
    QString heatOrderOption1 = QStringLiteral("Fast to Slow");
    QString heatOrderOption2 = QStringLiteral("Slow to Fast");
    bool crossCountry = false;
    bool editCancelled = false; // Cancel was pressed in the editor: the checks let the field go
    bool roadRace = false;
    bool fieldOrRunRelay = false;
    bool jumpOff = false;
    bool FillFromRow = false;      // the next showing fills every field from the event's row
    bool SkipNextActivate = false; // back from the age groups dialog: keep what was entered
    common::GridArray multiAgeGroups; // rows 1 to 24, columns 0 to 5

    // --- kind and rounds ---
    void chooseKind(int option);          // optStroke_Click
    void chooseRounds(int option);        // optRounds_Click
    // A stored number of rounds shown: the option and the finals panel, no refusal.
    void showRounds(int option);

    // --- the three seeding lists of a kind class ("T", "F" or "M"), selecting the entry
    // numbered (from 1) when there is one, else the first; another class leaves them empty ---
    void FillAdvanceList(const QString& kindClass, int entry);
    void FillHeatAssignList(const QString& kindClass, int entry);
    void FillLaneAssignList(const QString& kindClass, int entry);
    // optRounds_GotFocus: false when more than one round is refused (Finals Only is selected).
    bool roundsFocus(int option);

    // --- check boxes (the value the user gave the box) ---
    void setCrossCountry(bool ticked);
    void setRoadRace(bool ticked);
    void setFieldOrRunRelay(bool ticked);
    void setJumpOff(bool ticked);

    // --- event number ---
    // The character the box takes for a typed key: letters in capitals, digits; a null QChar
    // drops the key.
    static QChar eventNumberKey(QChar key);
    struct EditedEvent {
        bool adding = true;
        int eventNo = 0;
        QString eventLetter;
    };
    // The check when the box is left. False after a refusal (the editor selects the text and
    // keeps the focus there). Skipped while Cancel is being pressed.
    bool checkEventNumber(db::Database& meet, const QString& text, const EditedEvent& edited) const;

    // --- entry fee ---
    static bool entryFeeKey(QChar key); // digits, point, comma, blank
    // Normalises the text in place when it is readable; false after a refusal.
    bool checkEntryFee(QString& text) const;

    // --- custom distance ---
    static bool customDistanceKey(QChar key); // digits and the point

    // --- custom age groups ---
    // Ticks the Multi-Age box's rule and readies the dialog's input: reads the event's groups
    // when still pending, keeps a copy, blanks open bounds. False after a refusal.
    bool beginMultiAgeEdit(db::Database& meet, qint64 eventPtr, bool multiAgeTicked, QString& lowAgeText,
                           QString& highAgeText, MultiAgeDialogInput& input);
    // Takes the dialog's groups when accepted, else the groups as they were.
    void endMultiAgeEdit(bool accepted, const common::GridArray& newGroups);

private:
    void fillCombos(const QString& kindLetter, int advanceItem, int heatItem, int laneItem);
    void fillList(SeedingCombo& combo, const QString& kindClass, const QStringList& track, const QStringList& field,
                  int entry);
    SeedingOptionLists m_lists;
    ui::Prompt& m_prompt;
    MeetRules m_meet;
    common::GridArray m_savedGroups;
};

// The rule on the number of lanes or positions of an event's first rounds (`finalRound` false)
// or of its final: the refusal, empty when the number is allowed. Standard and custom lanes
// (`laneRule` 1 and 2, the Std_lanes entry; 0 skips that rule) take at most 10 lanes on the
// track; otherwise 1 to 160, or 400 before the final of a cross-country or road race. Combined
// events have their lanes on their sub-events and pass.
QString LaneCountRefusal(bool finalRound, const QString& trackOrField, bool crossCountryOrRoad, int laneRule,
                         double lanes);

// The editor's age range: an empty low box becomes 0 and an empty high box 109 (the boxes
// are given those texts); a text that is no number leaves its value as it was.
void GetAgeRange(QString& lowText, QString& highText, int& low, int& high);

// Whether an event other than the edited one holds the number and letter; refuses with its
// message when one does.
bool CheckEventNumberUnique(db::Database& meet, int number, const QString& letter, ui::Prompt& prompt);

// The event's age groups from its Multiage rows (every cell a text, empty rows "0" with the
// key "999999"), through the scoring engine's reader. Throws db::Error.
void GetMultiAgeGroups(db::Database& meet, qint64 eventPtr, common::GridArray& groups, ui::Prompt& prompt);

} // namespace velmora::setup
