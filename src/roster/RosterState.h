#pragma once

#include "roster/TeamFlags.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmora::roster {

// The narrowing of the athlete list that the filter dialog accepted, kept as values: the
// roster's query binds them, so nothing typed ever becomes SQL text.
struct AthleteFilter {
    int lowAge = 0;
    int highAge = 109;
    QString gender = QStringLiteral("B"); // "M", "F" or "B" (both)
    qint64 teamNo = 0;                    // 0: every team
};

// Values the roster, the athlete editor, the filter dialog and the main window share. The
// application context owns the program's one and hands it to each of them.
struct RosterFlags {
    // The editor adds new athletes (set by the roster's Add; cleared by its Edit and by Cancel).
    bool AddingAthlete = false;
    // The next new athlete takes the team of the roster's highlighted athlete.
    bool TeamFromRosterRow = false;
    // The editor was left with Cancel (or the mouse went down on Cancel).
    bool AthEditCancelled = false;
    // The athlete stored last; the roster lands on him after an Add.
    qint64 LastAthleteNo = 0;
    // A filter (or its removal) waits to be applied at the roster's next activation.
    bool AthFilterApply = false;
    // The filter to apply; none for every athlete.
    std::optional<AthleteFilter> AthFilterWhere;
    // Time standards or conversion formulas may have changed since the roster loaded them.
    bool QualStdChanged = false;
    bool ConvChanged = false;
    // The teams screens' flags (TeamDeleted), as the program wires them; none in a bare test.
    TeamEditFlags* Teams = nullptr;
    // The session dialog of the run screens, as the program wires it: shown from the given
    // session, true when a session was chosen (its pointer and number given back).
    std::function<bool(qint32 start, qint32& session, QString& number)> ChooseSession;
};

} // namespace velmora::roster
