#pragma once

#include "common/GridArray.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora::interchange {

// What the Export Advancers dialog answered after Create Export, read once by the advancers
// exports (track and field, kind "T"; cross-country and road races, kind "C").
struct AdvancersOptions {
    std::int16_t TopMany = 0;        // places that advance from each event
    std::int16_t MaxQual = 0;        // highest place still advancing by the standard, 0 no limit
    bool InclRelNames = false;       // write the relay legs
    bool CustomSelect = false;       // hand selection of athletes/relays (T) or of teams (C)
    bool CustomSelectCCAth = false;  // hand selection of the runners (C)
    std::int32_t TagPtr = 0;         // the one standard tag ticked, 0 for none
    common::GridArray Evt_;          // the advancers event list with the user's ticks in column 0
    bool IncludeAddresses = false;
    bool UseBestMark = false;        // a candidate's mark is the best of all its rounds
    bool AdvanceAll = false;
    bool SelectEntireRoster = false; // every runner of a ticked team advances (C)
};

// One showing of Custom Select Advancers.
struct AdvancerSelectRequest {
    QString EventName;        // the window title: event number, a blank, the event title
    QString AdvType;          // "C" teams of the cross-country export, else athletes or relays
    QString IndRel;           // "I" athletes, else relay teams
    bool UseBestMark = false; // column 4 headed "Best Mark" instead of "Finals Mark"
};

// The dialogs the advancers exports ask. `askOptions` shows Export Advancers of the kind and
// answers nothing when it was left without Create Export. `select` shows the candidates of one
// event (columns 0 to 7, the tick in column 0), edits their ticks in place and answers Ok: after
// Cancel the array holds the ticks as the user left them.
struct AdvancersDialogs {
    std::function<std::optional<AdvancersOptions>(const QString& advType)> askOptions;
    std::function<bool(const AdvancerSelectRequest& request, common::GridArray& candidates)> select;
};

} // namespace velmora::interchange
