#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "common/StoredElsewhere.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/LegGridKeys.h"
#include "roster/RelayLegStore.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::roster {

// Columns of the legs grid's array on the relays screen: rows 1 to 8 are the leg positions.
namespace LegCol {
enum : int { Pos = 0, PreComp = 1, PreName = 2, FinComp = 3, FinName = 4, PreAth = 5, FinAth = 6, Age = 7, Last = 7 };
}

// Columns of the eligible athletes' array.
namespace EligibleCol {
enum : int { Age = 0, Mark = 1, Comp = 2, Name = 3, AthNo = 4, Last = 4 };
}

// The relay whose legs the panel shows, as the relays screen's lists give it.
struct LegRelay {
    qint64 eventPtr = 0;
    QString gender = QStringLiteral("M");      // the event's gender, kept for the age letters
    QString queryGender = QStringLiteral(" "); // the gender the athlete query asks for
    int lowAge = 0;
    int highAge = 0;
    int division = 0;
    int rounds = 1;
    bool multiAge = false;
    qint64 teamNo = 0;
    QString letter = QStringLiteral(" ");
    int relayAge = 0;
    QString relaySex = QStringLiteral(" ");
    qint64 relayNo = 0;
};

// The leg panel of the relays screen: the legs of the highlighted relay for the preliminaries
// and the finals, and the athletes who may run them.
class RelayLegs {
public:
    RelayLegs(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt);

    // Today, for the birth-date bounds of a division without dates.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Reads the event's lock now; true, after telling the user, when another screen holds it.
    std::function<bool()> refusedByLock;

    // Reads the relay's legs and its eligible athletes into the two arrays.
    void LoadEligibleRelayAthletes(const LegRelay& relay);
    // The panel with no relay: empty positions and the "No Athletes" row.
    void clear();
    // Copies the preliminaries' legs to the finals (0) or back (1) in one write, over the legs
    // the panel showed only: where another computer named another leg of the round copied over
    // meanwhile, nothing is copied and the official is told once. True when the legs changed, or
    // another computer's are to be shown: the panel is to be loaded again.
    bool CopyLegs(int index);

    // What a number typed into a Comp# cell of the legs grid came to.
    enum class TypedNumber {
        Cancelled, // not a number cell of this event: the edit is dropped silently
        Accepted,  // stored (or nothing to store): on to the next position
        Rejected,  // "Invalid Competitor Number or Athlete not eligible." shown: the cell opens again
        // Another computer's leg where it was typed: nothing written, the official told (or the
        // refusal gathered); the legs are to be loaded again.
        StoredElsewhere,
    };
    // A competitor number typed at a position (1 to 8) into the Prelims or Finals Comp# column:
    // clears, places, replaces, moves or swaps the leg, stored in one write, then the arrays.
    // The write is made only while the meet holds at the positions it writes the athletes the
    // legs showed when the number was typed (`shown`, else RelayLegArray), read inside its
    // transaction: another computer's leg is never replaced; with `gathered` its refusal is added
    // there instead of told.
    TypedNumber CheckTypedLegNumber(int position, int col, const QString& text, const QString& oldValue,
                                    const common::GridArray* shown = nullptr,
                                    QList<common::StoredElsewhere>* gathered = nullptr);
    // Puts the athlete on the position of the round, inside the caller's transaction. Asks
    // first when the athlete runs on another relay of the team; false on No, nothing written.
    // `standing`, when given, runs inside the write's transaction first: false writes nothing.
    bool AssignAthleteToLeg(qint64 athNo, int position, const QString& round,
                            const std::function<bool()>& standing = {});

    // The run screen's Relay Names dialog edits the legs of one round ("P", "Q", "S" or "F"),
    // shown in the Prelims columns, or the Finals ones for "F"; empty on the relays screen.
    QString DialogRound;
    // The Comp# columns a number may be typed into.
    bool IsNumberColumn(int col) const;
    // The round whose legs a Comp# or name column shows.
    QString RoundOfColumn(int col) const;

    int CurrentLegPosition = 0;
    QString LegEditRound = QStringLiteral("F");

    // Counts the athlete's entries against the meet's entry limits and asks when this relay
    // entry would go over one; false on No. `drop`: the drop's wording of the running limit.
    bool CheckRelayEntryLimits(qint64 athNo, bool drop);
    // A double-click on a row of the eligible list: the athlete goes to the first free
    // position of the round the event's rounds give, stored first, then shown.
    void AddEligibleAthlete(int row);
    // The last mouse press on the eligible list was over one of its rows.
    bool OnAthleteRow = false;

    // A double click on a filled name cell of the round ("P" or "F") at the position: the leg
    // goes, without a question; true when it went and the panel is to be loaded again.
    bool RemoveLeg(int position, const QString& round);

    // Dragging onto the legs grid. The drag's source: "Self" the legs grid, "RelAth" the
    // eligible list, a blank before the first drag.
    QString DragSource = QStringLiteral(" ");
    int DragLegPosition = 0;
    qint64 DragLegAthlete = 0;
    QString DragLegRound;
    // The next load only redraws the eligible list.
    bool RefreshAthletesInPlace = false;
    // A drag starting on the legs grid's cell; false when nothing may be dragged from there.
    bool StartLegDrag(int position, int col);
    // A drag starting on the eligible list's cell.
    bool StartAthleteDrag(int row, int col);
    // Whether the legs grid's cell takes a drop (position 1 to 8).
    bool IsDropTarget(int position, int col) const;
    enum class Drop {
        Refused, // nothing written and nothing to load again
        Reload,  // the legs as stored are to be shown again
    };
    // A drop on the legs grid at the position (anything outside 1 to 8 writes nothing) and
    // column; `athleteRow` is the eligible list's dragged row.
    Drop DropOnLegs(int position, int col, int athleteRow);

    // The legs grid's keys, which the typed numbers' moves follow.
    LegGridKeys Keys;

    ui::Prompt& prompt() const { return m_prompt; }

    bool ShowAgeUps = false;
    common::GridArray RelayLegArray;
    common::GridArray EligibleAthleteArray;
    LegRelay Relay;

private:
    void emptyLegs();
    void noAthletes();
    LegOwner owner() const { return {Relay.eventPtr, Relay.teamNo, Relay.letter, Relay.relayNo}; }
    // The athlete-number column behind a column of the legs grid.
    static int athColumnOf(int col);
    // The name of another relay of the team as the questions give it.
    QString relayName(const db::Row& relay) const;
    bool refused() const { return refusedByLock && refusedByLock(); }
    Drop dropLeg(int position, int col);
    Drop dropAthlete(int position, int col, qint64 athNo);
    // The athlete of a leg as the official reads it: number and name.
    QString legShown(qint64 athNo) const;

    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    RelayLegStore m_store;
};

} // namespace velmora::roster
