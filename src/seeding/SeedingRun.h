#pragma once

#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "seeding/HeatDealer.h"
#include "seeding/SeedRoundList.h"
#include "seeding/SeedingDialogs.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

class QRandomGenerator;

namespace velmora::seeding {

class RoundCommits;

// The seeding menu's check boxes.
struct SeedingOptions {
    bool promptReseed = false; // "Prompt if a Re-Seed"
    bool askQuestions = false; // "Ask Questions"
    bool preview = false;      // "Preview each Event"
};

// What one run did.
struct SeedingOutcome {
    int seeded = 0;
    bool started = false; // passed the checks before the walk
};

// Start Seeding: seeds every ticked round of the list, one after the other, into heats and
// lanes, and stores them with the round's status. Each round is taken under the event lock
// (when the meet is shared) and written in one transaction; a round that fails is reported,
// left as it was and not counted. All draws come from one generator the caller seeds.
class SeedingRun {
public:
    SeedingRun(database::MeetSession& session, SeedingQuestions& questions, QRandomGenerator& random);

    // Progress lines while the run walks the rounds.
    void setProgress(std::function<void(const QString&, const QString&)> progress) { m_progress = std::move(progress); }
    // Rebuilds the menu's list after the walk.
    void setRebuildList(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }

    SeedingOutcome cmdStartSeed_Click(common::GridArray& seedRoundList, const SeedingOptions& options);

    // The seeding row array of the round seeded last.
    const common::GridArray& SeedingRowArray() const { return m_rows; }

private:
    enum class RoundEnd { Seeded, Skipped, StopRun };
    struct Round;
    RoundEnd seedRound(common::GridArray& list, int row, const SeedingOptions& options);
    bool readRoundContext(Round& round);
    bool gatherEntries(Round& round, const SeedingOptions& options);
    RoundEnd randomSelect(Round& round, const SeedingOptions& options);
    bool buildRows(Round& round);
    void reorderRows(Round& round);
    RoundEnd settleHeats(Round& round, common::GridArray& list, int row, const SeedingOptions& options);
    bool writeRound(Round& round);
    bool WriteSubEventHeatLane(qint64 eventPtr, qint64 multPtr, int multiEventNo);
    void loadPeople();
    void updateEvent(qint64 eventPtr, const QString& field, const QVariant& value);
    void progress(const QString& first, const QString& second);
    ui::Prompt& prompt();
    void beforeAsking();

    database::MeetSession& m_session;
    SeedingQuestions& m_questions;
    QRandomGenerator& m_random;
    std::function<void(const QString&, const QString&)> m_progress;
    std::function<void()> m_rebuild;
    RoundCommits* m_commits = nullptr; // while the rounds are walked
    int m_seeded = 0;
    common::GridArray m_rows;
    common::GridArray m_statusCodes;
    // The meet's athletes and teams, read once for the run: what seeding uses of them.
    struct Athlete {
        QString last, first, initial, preferred, schoolYear, status, sex;
        qint64 teamNo = 0;
        qint64 compNo = 0;
        int age = 0;
        QDate birth;
        // The athlete's cells of the seeding rows, made when the athlete is first seeded.
        struct RowTexts {
            bool made = false;
            bool foreign = false;    // status "*"
            bool exhibition = false; // status "X"
            QVariant number, name, team, compNo, nameKey, ageText, teamAbbr;
        } texts;
    };
    struct Team {
        QString abbr, name;
        int division = 0;
    };
    void addAthletes(db::Query& rows);
    void makeRowTexts(qint64 athNo, Athlete& athlete) const;
    QHash<qint64, Athlete> m_athletes;
    QHash<qint64, Team> m_teams;
};

} // namespace velmora::seeding
