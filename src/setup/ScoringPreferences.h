#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::setup {

// The Entry / Scoring Preferences as the screen's boxes hold them: the check boxes chkScoring(0)
// to (21), the number boxes txtIndRel(0) to (3), txtMaxEntry(0) to (2) and txtCCRR(0) to (6) as
// typed (empty for 0), and the two age-grading choices.
struct ScoringPreferences {
    std::array<bool, 22> chkScoring{};
    std::array<QString, 4> txtIndRel;
    std::array<QString, 3> txtMaxEntry;
    std::array<QString, 7> txtCCRR;
    bool stdOneYear = false;    // optOneFiveYear(0): 1-year tables for standard events
    bool multiFiveYear = true;  // optMultiOneFiveYear(1): 5-year tables for multi-events
};

// The Meet field behind each check box and each number box, by the box's index.
extern const std::array<const char*, 22> ScoringCheckFields;
extern const std::array<const char*, 4> IndRelFields;
extern const std::array<const char*, 3> MaxEntryFields;
extern const std::array<const char*, 7> CCRRFields;

// The boxes as the Meet row fills them: a number shows only when above 0.
ScoringPreferences ReadScoringPreferences(db::Database& meet);
ScoringPreferences ScoringPreferencesOf(const db::Row& row);

// A number box read as the checks and the save read it: its digits, blanks ignored; empty is 0.
qint64 PreferenceNumber(const QString& box);

enum class PreferenceBox { None, IndRel, MaxEntry, CCRR };

// The first refused value: its message, the box that takes the focus and whether the box is set
// back to 3. Nothing when every check passes.
struct PreferenceRefusal {
    QString message;
    PreferenceBox box = PreferenceBox::None;
    int index = 0;
    bool resetToThree = false;
};
std::optional<PreferenceRefusal> CheckScoringPreferences(const ScoringPreferences& values);

// Writes the preferences changed since `read` (as the window read them when it opened; every one
// without it) into the one Meet row, over the row as the write reads it: what another computer
// stored meanwhile in the others stays. The fields another computer changed too keep its values
// and are returned.
QStringList SaveScoringPreferences(db::Database& meet, const ScoringPreferences& values,
                                   const ScoringPreferences* read = nullptr);

// What the double-dual command does: open the pairing screen, or say why not.
struct DoubleDualCheck {
    bool open = false;
    QString message;
};
// Counts the teams whose abbreviation is not unattached (only its first three characters are
// looked at); two to 25 open the pairing screen.
DoubleDualCheck CheckDoubleDualTeams(db::Database& meet, const QString& teamWord);

} // namespace velmora::setup
