#pragma once

#include <QString>

#include <functional>

namespace velmora::db {
class Database;
}

namespace velmora::run {

struct OpenRound;

// What the advancement formula dialog is shown with and what it answers.
struct AdvancementChoice {
    QString eventName;
    int heats = 0;
    QString roundLetter;
    int rounds = 1;
    int nextHeats = 0;
    int nextLanes = 0;
    int currentTop = 0;
    bool accepted = false;
    int topByPlace = 0;
    int nextBest = 0;
    // Stores the pair chosen while the dialog is still open; false when the write was refused
    // (and said): the dialog then stays open with the choice typed.
    std::function<bool(int topByPlace, int nextBest)> store;
};

// The next round as the advancement formula dialog needs it.
struct NextRoundFacts {
    int heats = 0;
    int lanes = 0;
};

// The digit of the Event fields (Top_noN, Next_BestN, Heatsin_RndN) that hold the advancement
// out of the open round; 0 for a round nobody advances from (a final).
int AdvancementFieldDigit(const QString& roundLetter, int rounds);

// Heats and lanes of the round after the open one, read from the event's row. False when the
// event's row is gone.
bool LoadNextRoundFacts(db::Database& meet, const OpenRound& round, NextRoundFacts& facts);

// Stores a chosen advancement (top of each heat by place, next best by time or mark) and the open
// round's heats in the event's row. A final stores nothing. False, with nothing changed, when the
// event's row is gone.
bool StoreAdvancementFormula(db::Database& meet, const OpenRound& round, int topByPlace, int nextBest,
                             int heats);

} // namespace velmora::run
