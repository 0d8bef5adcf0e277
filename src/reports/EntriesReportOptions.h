#pragma once

#include "common/SystemFormats.h"

#include <QString>
#include <QStringList>

#include <array>

namespace velmora::reports {

// The check boxes of the entries report form, by index.
namespace EntriesCheck {
enum : int {
    ShowCheckIn = 0,          // "Show Check-in Req"
    IncludeNoEntries = 1,     // "Include athletes with no entries"
    IncludeScratches = 2,     // "Include scratches" / "Include Undeclared"
    IncludeAlternates = 3,    // "Include alternates"
    ShowRanks = 4,            // "Show Ranks"
    IncludeTeamAddress = 5,   // "Include team address"
    SeparatePages = 6,        // "Separate page each team"
    HeatAndPosition = 7,      // "Include heat and position"
    LineSpace = 8,            // "Line space between athletes"
    CompetitorNumber = 9,     // "Include Competitor #"
    TeamEntryFee = 10,        // "Include team entry fee"
    FlatHtml = 11,            // "Flat HTML"
    OneColumn = 12,           // "One Column"
    RegistrationId = 13,      // "Include athlete Reg ID"
    IfNoCompetitorNumber = 14, // "Include if no Competitor #"
    Count = 15,
};
} // namespace EntriesCheck

// The option groups of the form, by the preference line that remembers each.
namespace EntriesGroup {
enum : int {
    TeamOrAthlete = 13,   // 0 "By Team", 1 "By Athlete"
    EventDescription = 14, // 0 "Description and Mark", 1 "Event # and Mark", 2 "Event # Only"
    AthletesRelays = 15,  // 0 "Athletes Only", 1 "Relays Only", 2 "Athletes + Relays", 3 "Relay Only Athletes"
    StartTimes = 16,      // 0 "Date + Time", 1 "Date Only", 2 "None"
    TimeStamp = 17,       // 0 "Date + Time", 1 "Date Only", 2 "None"
    FormatType = 18,      // 0 "&Entry List", 1 "&Declaration Form"
    SortOrder = 19,       // 0 "&Alphabetical", 1 "A&ge", 2 "&Last Entered"
    Sex = 20,             // 0 "&Female", 1 "&Male", 2 "&Both"
};
} // namespace EntriesGroup

// The choices of the entries report form: what its controls show, which is what a run reads,
// and the 25 lines of its preference file zorventriespref.mem that remember them. Clicks change
// both; the file's lines keep what they were read as until their control is clicked (a line
// that names no option stays as it was), and the three boxes reach their lines only when the
// form is closed. "Include if no Competitor #" is not remembered.
class EntriesReportOptions {
public:
    static constexpr int LineCount = 25;

    // The controls as designed and the lines of a new file.
    EntriesReportOptions();
    static QStringList defaultLines();
    // zorventriespref.mem in the program folder.
    static QString preferencesPath();

    // Reads the file into the lines (a missing file is written with the defaults; missing lines
    // keep their defaults) and sets the controls from them. A file that can be neither read nor
    // made leaves everything as designed: false, with the reason.
    bool load(const QString& path, QString* error = nullptr);
    // The boxes' numbers into lines 21 to 23, then the 25 lines into the file. False, with the
    // reason, when it cannot be written; the choices stay as they are.
    bool save(const QString& path, const common::SystemFormats& formats = {}, QString* error = nullptr);

    const QStringList& lines() const { return m_lines; }

    bool checked(int box) const { return m_checks.at(size_t(box)); }
    // A check box clicked: the control and its line (line 24 for box 13, none for box 14).
    void setChecked(int box, bool checked);
    // The index of the chosen option of a group.
    int chosen(int group) const { return m_options.at(size_t(group - EntriesGroup::TeamOrAthlete)); }
    // An option clicked: the group's control and its line.
    void choose(int group, int index);

    // The texts of the boxes "Athletes per page", the low and the high age.
    QString athletesPerPage;
    QString lowAge;
    QString highAge;

    // The number a box's text starts with, blanks skipped; 0 when there is none.
    static double boxNumber(const QString& text);
    // That number as its line holds it: plain decimal, "0" for none.
    static QString boxLine(const QString& text, const common::SystemFormats& formats = {});

    // The shorthands the run reads.
    bool byTeam() const { return chosen(EntriesGroup::TeamOrAthlete) == 0; }
    bool declarationForm() const { return chosen(EntriesGroup::FormatType) == 1; }
    double athletesPerPageNumber() const { return boxNumber(athletesPerPage); }

private:
    void applyLines();

    QStringList m_lines;
    std::array<bool, EntriesCheck::Count> m_checks{};
    std::array<int, 8> m_options{};
};

} // namespace velmora::reports
