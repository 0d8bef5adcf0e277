#pragma once

#include "platform/ui/Prompt.h"

#include <QElapsedTimer>
#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::seeding {

// How the rounds of one seeding run are committed. A commit flushes the disk, which takes 5 to
// 20 ms on a busy machine against well under 1 ms to seed a round of a championship: committing
// every round made the flushes nearly all of the run (all 300 first rounds of a championship
// took 2.4 s that way, 0.2 to 0.3 s now). Rounds therefore share a commit, and the one rule that
// keeps other computers' waits short is its age: rounds share a commit until BatchMs have passed
// since the first of them began. While a commit is open every other computer of a shared meet
// waits to write, so on a shared meet the run then stands still for YieldMs, longer than the
// 20 ms after which a waiting computer tries again, and that computer gets its turn. Measured
// (bench/seeding) with another computer saving every 10 ms while those 300 rounds were seeded on
// a loaded machine: its saves waited 60 ms in the median and 140 ms at most, against 40 and 230 ms
// with 200 ms commits, 20 and 40 ms with 25 ms ones (with which seeding alone took half as long
// again).
//
// Each round is still a step of its own inside the shared commit (its writes roll back alone);
// nothing is ever asked or shown while a commit is open (see prompt()).
class RoundCommits {
public:
    static constexpr int BatchMs = 100;
    static constexpr int YieldMs = 25;

    RoundCommits(db::Database& meet, ui::Prompt& prompt, bool shared);
    ~RoundCommits(); // rolls back a commit left open only when the run itself broke off
    RoundCommits(const RoundCommits&) = delete;
    RoundCommits& operator=(const RoundCommits&) = delete;

    // Opens a commit for the round about to be seeded unless one is open.
    void beginRound();
    // Counts a round that was seeded, and commits once the commit is old enough.
    void endRound(bool seeded);
    // Commits what is open now: before the user is asked or told anything, and at the end.
    void commit();

    // The user's prompt, committing what is open before each message or question.
    ui::Prompt& prompt() { return m_asking; }

    // Rounds counted as seeded whose commit failed, and the engine's complaint; the run stops.
    int lostRounds() const { return m_lost; }
    const QString& failure() const { return m_failure; }

private:
    class CommitFirst : public ui::Prompt {
    public:
        explicit CommitFirst(RoundCommits& owner) : m_owner(owner) {}
        void message(const QString& text, const QString& title, ui::Icon icon) override;
        ui::Answer yesNo(const QString& text, const QString& title, ui::Icon icon) override;
        ui::Answer yesNoCancel(const QString& text, const QString& title, ui::Icon icon) override;
        QString input(const QString& text, const QString& title, const QString& defaultValue) override;

    private:
        RoundCommits& m_owner;
    };

    db::Database& m_meet;
    ui::Prompt& m_prompt;
    CommitFirst m_asking{*this};
    bool m_shared = false;
    bool m_open = false;
    int m_pending = 0; // seeded rounds in the open commit
    int m_lost = 0;
    QString m_failure;
    QElapsedTimer m_age;
};

} // namespace velmora::seeding
