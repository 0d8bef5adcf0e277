#pragma once

#include <QString>

namespace velmora::run {

// What a key of the run screen does. Keys are given as the system's virtual key codes (F1 is
// 112, "A" is 65) with the modifier mask 0 (none) or 2 (Ctrl); any other mask reaches F1 only.
enum class RunKeyAction {
    None,
    GetTimes,
    PrevHeat,
    NextHeat,
    PositionHeatGrid,
    Session,
    Adjust,
    AdvanceFormula,
    WebEvent,       // F10
    WebLastHeat,    // F11
    WebHeat,        // F12
    ScoreboardConsole,
    GetTimesDisplayOnly,
    PrevEvent,
    NextEvent,
    InsertIntoLane,
    ScratchFromLane,
    ScoreboardStartList,
    ScoreboardHeatResults,
    ScoreboardRoundResults,
    Awards,
    AwardsRemainder,
    FieldSeries,
    AddEmptyHeat,
    ChangeLanes,
    JudgesDecision,
    List,
    ScoreResultsPage,
    ListResultsPage,
    Refresh,
    RelayNames,
    Score,
    WriteTimerFiles,
    WindBox,
    NextEmptyResultCell,
    Help,
};

// The facts of the open round and the screen that some keys depend on.
struct RunKeyFacts {
    bool rescoring = false;
    QString trkField;          // T, F or M
    QString indRel;            // I or R
    bool useCompNumbers = false;
    bool multiUser = false;
    bool advanceFormulaEnabled = false;
    bool judgesDecisionEnabled = false;
    bool scoreEnabled = false;
    bool windPerHeat = false;
    bool windPerAttempt = false;
};

RunKeyAction RunKeyFor(int keyCode, int shift, const RunKeyFacts& facts);

// The action of a function-key button by its index; None for an index without a button.
RunKeyAction FunctionKeyButtonAction(int index);
// Their captions by index, and the indexes from left to right.
QString FunctionKeyButtonCaption(int index);
const int* FunctionKeyButtonOrder(); // 13 indexes
// The command button that stands above a function-key button: the one that runs the command
// of the key shown on it, so that no caption under a button reads as another command's key.
QString CommandButtonOverKey(int index);

// What F10 and F12 do with the open round: a refusal message, or the requests to set and
// what to run.
struct WebKeyPlan {
    QString refusal;
    bool webSend = false;
    bool webCrossCountry = false;
    bool scoreOnly = false;
    bool score = false;
    bool list = false;
};
// F10 on an event it sends nothing for is refused with a word on what it sends.
WebKeyPlan WebEventPlan(bool subEvent, const QString& eventType, bool uploadBusy);
WebKeyPlan WebHeatPlan(const QString& eventType, bool uploadBusy);
// Why F10, F11 and F12 do nothing while the web screen's switch for them is off; empty when on.
QString WebKeysRefusal(bool keysEnabled);

} // namespace velmora::run
