/*
 * Decides what a key, a function-key button or a web key should do on the run screen, without
 * carrying it out. Key presses go through RunKeyFor with the facts of the open round. The buttons
 * go by an index shared by the action, caption, order and command-button functions, so a change to
 * one index has to be made in all four. For the web keys RunKeyFor names just the action;
 * WebEventPlan and WebHeatPlan then return either a refusal or the flags to act on.
 */
#include "run/RunKeys.h"

namespace velmora::run {

RunKeyAction RunKeyFor(int key, int shift, const RunKeyFacts& f)
{
    using A = RunKeyAction;
    // Tested before the modifier, so rescoring blocks even F1, and Esc gets no action at all.
    if (f.rescoring || key == 27)
        return A::None;
    if (shift == 0) {
        switch (key) {
        case 113: return A::None;
        case 114: return A::GetTimes;
        case 115: return A::PrevHeat;
        case 116: return A::NextHeat;
        case 117: return A::PositionHeatGrid;
        case 118: return A::Session;
        case 119: return A::Adjust;
        case 120: return f.advanceFormulaEnabled ? A::AdvanceFormula : A::None;
        case 121: return A::WebEvent;
        case 122: return A::WebLastHeat;
        case 123: return A::WebHeat;
        default: break;
        }
    } else if (shift == 2) {
        const bool trackOrField = f.trkField == QLatin1String("T") || f.trkField == QLatin1String("F");
        switch (key) {
        case 112: return A::ScoreboardConsole;
        case 114: return trackOrField ? A::GetTimesDisplayOnly : A::None;
        case 115: return A::PrevEvent;
        case 116: return A::NextEvent;
        case 117: return f.indRel == QLatin1String("I") && f.useCompNumbers ? A::InsertIntoLane : A::None;
        case 118: return A::ScratchFromLane;
        case 121: return A::ScoreboardStartList;
        case 122: return A::ScoreboardHeatResults;
        case 123: return A::ScoreboardRoundResults;
        case 65: return A::Awards;
        case 81: return A::AwardsRemainder;
        case 70: return f.trkField == QLatin1String("F") ? A::FieldSeries : A::None;
        case 72: return A::AddEmptyHeat;
        case 73: return A::ChangeLanes;
        case 74: return f.judgesDecisionEnabled ? A::JudgesDecision : A::None;
        case 76: return A::List;
        case 77: return A::ScoreResultsPage;
        case 78: return A::ListResultsPage;
        case 68: return f.multiUser ? A::Refresh : A::None;
        case 82: return A::RelayNames;
        case 83: return f.scoreEnabled ? A::Score : A::None;
        case 85: return A::WriteTimerFiles;
        // Wind per heat wins when both facts are set; with neither, Ctrl+W does nothing.
        case 87:
            if (f.windPerHeat)
                return A::WindBox;
            return f.windPerAttempt ? A::NextEmptyResultCell : A::None;
        default: break;
        }
    }
    // Reached by keys not listed above and by masks other than 0 and 2. Ctrl+F1 has already
    // returned ScoreboardConsole, so Help is F1 with any other mask, such as 0 or 1.
    return key == 112 ? A::Help : A::None;
}

// Takes no RunKeyFacts, so it returns an action even where the key gives None, such as
// JudgesDecision while judgesDecisionEnabled is false. Indexes 2 and 6 have no button.
RunKeyAction FunctionKeyButtonAction(int index)
{
    using A = RunKeyAction;
    switch (index) {
    case 0: return A::Score;          // with ScoreOnly set by the caller
    case 1: return A::List;           // re-places the round, not the list key's action
    case 3: return A::GetTimes;
    case 4: return A::PrevEvent;
    case 5: return A::NextEvent;
    case 7: return A::Session;
    case 8: return A::Adjust;
    case 9: return A::AdvanceFormula;
    case 10: return A::FieldSeries;
    case 11: return A::Awards;
    case 12: return A::RelayNames;
    case 13: return A::JudgesDecision;
    case 14: return A::Refresh;
    default: return A::None;
    }
}

// A caption has to name the key that RunKeyFor maps to the same action: Ctrl-F4 is key 115 with
// mask 2, PrevEvent in both places.
QString FunctionKeyButtonCaption(int index)
{
    switch (index) {
    case 0: return QStringLiteral("Ctrl-S");
    case 1: return QStringLiteral("Ctrl-L");
    case 3: return QStringLiteral("F3");
    case 4: return QStringLiteral("Ctrl-F4");
    case 5: return QStringLiteral("Ctrl-F5");
    case 7: return QStringLiteral("F7");
    case 8: return QStringLiteral("F8");
    case 9: return QStringLiteral("F9");
    case 10: return QStringLiteral("Ctrl-F");
    case 11: return QStringLiteral("Ctrl-A");
    case 12: return QStringLiteral("Ctrl-R");
    case 13: return QStringLiteral("Ctrl-J");
    case 14: return QStringLiteral("Ctrl-D");
    default: return QString();
    }
}

const int* FunctionKeyButtonOrder()
{
    // Holds each index that has a button once, so 2 and 6 are absent. There is no end marker: a
    // reader must stop after 13 entries. Being static, the array outlives the call.
    static const int order[13] = {14, 13, 7, 9, 12, 11, 1, 0, 10, 3, 8, 4, 5};
    return order;
}

QString CommandButtonOverKey(int index)
{
    switch (index) {
    case 0: return QStringLiteral("cmdScore");
    case 1: return QStringLiteral("cmdList");
    case 3: return QStringLiteral("cmdGetTimes");
    case 4: return QStringLiteral("cmdPrevEvent");
    case 5: return QStringLiteral("cmdNextEvent");
    case 7: return QStringLiteral("cmdSession");
    case 8: return QStringLiteral("cmdAdjust");
    case 9: return QStringLiteral("cmdAdvancerFormula");
    case 10: return QStringLiteral("cmdFieldSeries");
    case 11: return QStringLiteral("cmdAwards");
    case 12: return QStringLiteral("cmdRelayNames");
    case 13: return QStringLiteral("cmdJD");
    case 14: return QStringLiteral("cmdRefresh");
    default: return QString();
    }
}

WebKeyPlan WebEventPlan(bool subEvent, const QString& eventType, bool uploadBusy)
{
    WebKeyPlan plan;
    // Just the first letter counts. An empty type matches neither C nor R and, without a
    // sub-event, ends in the refusal.
    const QString type = eventType.left(1);
    if (subEvent) {
        if (uploadBusy) {
            plan.refusal = QStringLiteral("In progress sending a result.");
            return plan;
        }
        plan.webSend = true;
        plan.score = true;
    } else if (type == QLatin1String("C") || type == QLatin1String("R")) {
        plan.webSend = plan.webCrossCountry = true;
        plan.score = true;
    } else {
        // A key that does nothing for this event says so, and which key does.
        plan.refusal = QStringLiteral("F10 sends the team scores of a cross-country or road race, or the standings "
                                      "after a combined event's sub-event.\rF12 sends this event's heat result.");
    }
    return plan;
}

// RunKeyFor does not know this switch and returns the web actions either way, so the caller has to
// ask here.
QString WebKeysRefusal(bool keysEnabled)
{
    if (keysEnabled)
        return {};
    return QStringLiteral("F10, F11 and F12 send results to the web site once \"Enable F10, F11, F12 from Run\" is "
                          "ticked on the Web screen (Run menu, Web).");
}

WebKeyPlan WebHeatPlan(const QString& eventType, bool uploadBusy)
{
    WebKeyPlan plan;
    // Returns before any flag is set, so a busy plan carries the message alone.
    if (uploadBusy) {
        plan.refusal = QStringLiteral("In progress sending a heat result.");
        return plan;
    }
    plan.webSend = true;
    const QString type = eventType.left(1);
    // C and R ask for the score alone, F for score and list with scoreOnly set, and any other
    // type, an empty one included, for the list alone.
    if (type == QLatin1String("C") || type == QLatin1String("R")) {
        plan.score = true;
    } else if (type == QLatin1String("F")) {
        plan.scoreOnly = plan.score = plan.list = true;
    } else {
        plan.list = true;
    }
    return plan;
}

} // namespace velmora::run
