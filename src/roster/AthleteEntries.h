#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/AthleteActions.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora::roster {

// The columns of the entries grid array: 0 to 15 are the grid's, 16 to 29 hidden facts of the
// row's event.
namespace EntriesCol {
enum : int {
    EvtNo = 0,
    Title = 1,
    Entered = 2,
    Mark = 3,
    HeatLane = 4,
    Scr = 5,
    Alt = 6,
    Exh = 7,
    Relay = 8,
    PPos = 9,
    FPos = 10,
    Pl = 11,
    Division = 12,
    Dec = 13,
    Conversion = 14,
    Notes = 15,
    EventPtr = 16,
    Rounds = 17,
    Dist = 18,
    Lanes = 19,
    Stroke = 20,
    Gender = 21,
    Stat = 22,
    SeedMeas = 23,
    MultiAge = 24,
    LowAge = 25,
    HighAge = 26,
    Kind = 27,
    TrkField = 28,
    RelayNo = 29,
    Count = 30
};
}

// Gives one row of the entries grid array its blank values.
void InitEntriesRow(common::GridArray& array, int row);

// Messages a grid handler leaves for after the grid's own event: 1 reopens the current cell
// with its text selected, 2 moves to "Entry Mark", 3 loads the entries again, 4 tells that the
// meet runs A relays only.
enum PostedMessage : int { ReopenCell = 1, GoToEntryMark = 2, ReloadEntries = 3, ARelaysOnly = 4 };

// What a grid handler tells the grid.
struct GridAction {
    bool cancel = false;      // refuse the edit (the cell stays in editing)
    QList<int> posted;        // PostedMessage numbers, in order
    bool skipNextActivate = false; // a relay was made: the roster's next activation does nothing
    bool editCell = false;         // open the new current cell with its text selected
};

// What the roster screen hands to the loader: its list switches (the names of the roster's
// panel state) and its division list.
struct EntriesView {
    QString EntriesMode = QStringLiteral("N"); // N eligible, A all, S same gender, E entered only
    bool ShowRelays = false;
    qint64 SessionFilter = 0;
    QString SessionFilterNo = QStringLiteral("All");
    QString CurTeamStat;                        // team_stat of the highlighted athlete's team
    const common::GridArray* DivisionsArray = nullptr; // rows 1..n: abbreviation, number, name
};

// The relay designator dialog as the entries grid uses it: shown with the letter in use, it
// answers the chosen letter, or nothing when cancelled.
using AskRelayLetter = std::function<std::optional<QString>(const QString& proposed)>;

// The entries panel of the athlete roster: the highlighted athlete's events, entries, relay
// legs and counts, and what each edit of the entries grid checks and stores. Every write reads
// the event's lock again first, runs in one transaction and looks at the stored rows again
// inside it (another computer may have changed them since the load); counts and cells change
// only after the write went through.
class AthleteEntries {
public:
    AthleteEntries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt);

    // The meet is shared by several computers: event locks are honoured.
    std::function<bool()> multiUserMode;
    // Before an event's lock is read: a holder who is gone gives it up, and the user is told of one
    // who cannot be told present or gone.
    std::function<void(qint64 eventPtr)> judgeLock;
    // The relay designator dialog.
    AskRelayLetter askRelayLetter;

    // Rebuilds the grid array for the athlete `athNo` (0: the list is empty). False, after
    // "Athlete has been deleted by another user !", when the athlete is gone: the roster then
    // moves on and loads again. Database failures are thrown.
    bool LoadAthleteEntries(qint64 athNo, const EntriesView& view);

    // --- grid handlers (row: the array row; col: the grid column) ---
    // The current cell moved, or a left-pane cell or a flag was clicked.
    GridAction RowColChange(int row, int col);
    // The grid is about to open a cell for editing.
    GridAction BeforeColEdit(int row, int col);
    // A typed cell is left: check and store it.
    GridAction BeforeColUpdate(int row, int col, const QString& text, const QString& oldValue);
    // The tip of a cell (nothing: keep the grid's own).
    std::optional<QString> FetchCellTip(int row, int col) const;
    // The key a typed key becomes in a column; a null character drops it.
    static QChar KeyPress(int col, QChar key);

    // --- state ---
    common::GridArray EntriesArray;
    common::GridArray ConvTextArray;
    common::GridArray ConvFormulaArray;
    common::GridArray QualStdArray;
    bool HasQualStandards = false;
    bool EntriesGridClicked = false;
    bool SkipEntriesClick = false;
    QString CurrentRelayLetter;

    qint64 CurAthNo = 0;
    QString CurAthSex = QStringLiteral("Z");
    QString CurAthStat = QStringLiteral(" ");
    qint64 CurTeamNo = 0;
    QString CurAthName = QStringLiteral(" ");
    int CurAthAge = -1;
    int DivMaxEntries = 99;
    int EntryCount = 0;
    int TrackEntryCount = 0;
    int FieldEntryCount = 0;
    int RelayEntryCount = 0;
    // The same, as the rest of the roster reads it.
    AthleteSummary Summary;
    // The events listed (in grid order).
    QList<qint64> listedEvents() const;

    // --- pieces the relay screens share ---
    // The lowest free leg positions of the relay with CurrentRelayLetter of the athlete's team
    // in the row's event. False, after "All 8 slots ...", when its deciding round is full.
    bool FindFreeRelayLegSlot(int row, int& finalPos, int& prelimPos);
    // Puts the athlete on the legs (and makes the relay when his team has none with the
    // letter), in one transaction; fills the row's relay cells. True when a relay was made;
    // nothing when another computer filled the deciding round meanwhile (the user was told).
    std::optional<bool> SaveRelayLegEntry(int row, int finalPos, int prelimPos);

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    QString cell(int row, int col) const { return EntriesArray.text(row, col); }
    bool flag(int row, int col) const { return EntriesArray.boolean(row, col); }
    bool relayRow(int row) const { return cell(row, EntriesCol::Kind) != QLatin1String("I"); }
    bool oneRound(int row) const { return cell(row, EntriesCol::Rounds) == QLatin1String("1"); }
    bool severalRounds(int row) const { return cell(row, EntriesCol::Rounds) > QLatin1String("1"); }
    qint64 eventPtr(int row) const { return cell(row, EntriesCol::EventPtr).trimmed().toLongLong(); }

    // The holder of the event's lock, read now; nothing when the event is free or the meet is
    // not shared.
    std::optional<QString> lockHolder(qint64 eventPtr);
    // Tells of the lock and answers true when the event is locked now.
    bool refusedByLock(qint64 eventPtr);
    // Tells that the entry of the row is gone and asks for a reload.
    void rowGone(GridAction& action);
    // The WHERE part that picks the row's Entry or Relay row, with its values.
    QString rowKey(int row, QVariantList& params) const;
    QString rowTable(int row) const { return relayRow(row) ? QStringLiteral("Relay") : QStringLiteral("Entry"); }
    // Updates the row's Entry or Relay row in one transaction; false when it is gone.
    bool updateRow(int row, const QString& assignments, QVariantList values);

    struct LegSave {
        bool created = false;
        qint64 relayNo = 0;
        std::optional<db::Row> relay; // the relay joined
        int finalPos = 0;
        int prelimPos = 0;
    };
    // The writes of SaveRelayLegEntry, inside the caller's transaction.
    std::optional<LegSave> saveLegs(int row, const QString& letter, int finalPos, int prelimPos);
    void applyLegCells(int row, const QString& letter, const LegSave& save);
    void reloadRelayRows();

    void fillEntryCells(int row, const db::Row& entry, bool relay);
    void fillRelayCells(int row, const db::Row& relay);
    void adjustCounts(int row, int delta);

    void guardedRowColChange(int row, int col, GridAction& action);
    void enterIndividual(int row, GridAction& action);
    void enterRelay(int row, GridAction& action);
    void removeEntry(int row, GridAction& action);
    void rowRefresh(int row, GridAction& action);
    void toggleFlag(int row, int col, GridAction& action);

    void updateEntryMark(int row, const QString& text, GridAction& action);
    void updateHeatLane(int row, const QString& text, const QString& oldValue, GridAction& action);
    void updateSimpleColumn(int row, int col, const QString& text, const QString& oldValue, GridAction& action);
    void updateDivision(int row, const QString& text, GridAction& action);
    void updateRelayLetter(int row, const QString& text, const QString& oldValue, GridAction& action);
    void updateLegPosition(int row, int col, const QString& text, const QString& oldValue, GridAction& action);

    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    EntriesView m_view;
    common::GridArray m_noDivisions;
    // The athlete's Entry rows by event, his RelayNames rows, and his team's Relay rows, as read.
    std::vector<db::Row> m_entries;
    std::vector<db::Row> m_relayNames;
    std::vector<db::Row> m_relays;
};

} // namespace velmora::roster
