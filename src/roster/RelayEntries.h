#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::roster {

// Columns of the relay events list: 0 and 1 shown, the rest hidden facts of the event and the
// five sort keys (13 plus the event sort choice).
namespace RelEvtCol {
enum : int {
    EvtNo = 0,
    Title = 1,
    Rounds = 2,
    Gender = 3,
    EventPtr = 4,
    MultiAge = 5,
    LowAge = 6,
    HighAge = 7,
    SeedMeas = 8,
    Kind = 9,
    Dist = 10,
    Div = 11,
    Lanes = 12,
    NumberKey = 13,
    Last = 17
};
}

// Columns of the relay entries list: 0 to 13 the grid's, 14 to 18 hidden, 19 a blank sliver.
namespace RelCol {
enum : int {
    Team = 0,
    Letter = 1,
    Age = 2,
    Mark = 3,
    HeatLane = 4,
    Scr = 5,
    Alt = 6,
    Exh = 7,
    Pl = 8,
    Division = 9,
    Sex = 10,
    Dec = 11,
    Conv = 12,
    Notes = 13,
    TeamNo = 14,
    TeamKey = 15,
    MarkKey = 16,
    HeatKey = 17,
    RelayNo = 18,
    Blank = 19,
    Count = 20
};
}

// Columns of the team list: abbreviation and name shown; number and the two sort keys hidden.
namespace RelTeamCol {
enum : int { Abbr = 0, Name = 1, TeamNo = 2, AbbrKey = 3, NameKey = 4, Last = 4 };
}

// What a handler of the entries grid asks the grid to do afterwards.
struct RelayAction {
    bool cancel = false;        // refuse the edit: the cell stays in editing with the typed text
    bool reopen = false;        // message 1: show the pending message, reopen the refused cell selected
    bool editCell = false;      // open the current cell with its text selected
    bool reload = false;        // the relay is gone: the list is loaded again
    bool legsChanged = false;   // the leg area follows the highlighted relay
};

// The relay designator dialog as the screen asks it: blank age or sex are not asked.
struct DesignatorRequest {
    QString letter;
    QString age;
    QString sex;
    QList<int> ages;
};
struct DesignatorAnswer {
    bool cancelled = true;
    QString letter;
    QString age;
    QString sex;
};
using AskDesignator = std::function<DesignatorAnswer(const DesignatorRequest&)>;

// The relays screen's lists and what each of its handlers checks and stores: the meet's relay
// events, the relays of the selected event and the meet's teams. Every write reads the event's
// lock again first, runs in one transaction and finds its relay again by number inside it
// (another computer may have changed the event since the list was loaded).
class RelayEntries {
public:
    RelayEntries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt);

    // The meet is shared by several computers, and the logged-in user's row in the user file.
    std::function<bool()> multiUserMode;
    std::function<int()> loggedInUserRow;
    // Before an event's lock is read: a holder who is gone gives it up, and the user is told of one
    // who cannot be told present or gone.
    std::function<void(qint64 eventPtr)> judgeLock;
    // The relay designator dialog.
    AskDesignator askDesignator;

    // --- the relay events list ---
    void LoadRelayEvents();
    // The list holds only its placeholder: the meet has no relay event.
    bool noRelayEvents() const;
    // The user picked another event row: its age-group flag, then its relays.
    int SelectEvent(int row);
    // Sorts the events by button 0 to 4, keeping the selected event; false after "Nothing to sort !".
    bool SortEvents(int index);
    // The tip over the events list's current row; nothing keeps the grid's own.
    std::optional<QString> EventTip() const;

    // --- the relay entries list ---
    // Rebuilds the list for the selected event; answers the row to highlight.
    int LoadRelayEntries(qint64 teamNo, const QString& relayLetter, qint64 relayNo);
    // Sorts by button 0 to 2 keeping the highlighted relay; answers the row to highlight.
    int SortEntries(int index, int currentRow);
    // A double click on the row and column: deletes the relay after asking; answers the row to
    // highlight afterwards, nothing when nothing was deleted.
    std::optional<int> DeleteRelay(int row, int col);
    // The tip of a cell; nothing keeps the grid's own. A negative row is over the headings.
    std::optional<QString> EntryTip(int row, int col) const;
    // The key a typed key becomes in a column; a null character drops it.
    static QChar KeyPress(int col, QChar key);
    // Whether a cell of the column may be opened for editing.
    static bool BeforeColEdit(int col);
    // An edited cell is about to be committed: check and store it.
    RelayAction BeforeColUpdate(int row, int col, const QString& text, const QString& oldValue);
    // The current cell moved (acts only after a click or Up/Down, PendingClick).
    RelayAction RowColChange(int row, int col);

    // Reads the selected event's lock now; true, after telling the user, when another screen
    // holds it. Every write of the screen asks it first.
    bool refusedByLock();

    // --- the team list ---
    bool LoadRelayTeams();
    // A click on heading 0 or 1: answers the row of the same team in the new order, -1 to keep
    // the current row.
    int SortTeams(int heading, int currentRow);
    // Adds a relay of the team to the selected event; answers the row to highlight when added.
    std::optional<int> AddRelay(qint64 teamNo);

    // --- the division list of a meet divided by entry ---
    void BuildDivisionList();

    // --- state ---
    common::GridArray RelayEventArray;
    common::GridArray RelayEntryArray;
    common::GridArray RelayTeamArray;
    common::GridArray DivisionList;
    common::GridArray ConversionTextArray;
    common::GridArray ConversionsArray;
    common::GridArray QualifyingMarkArray;
    bool QualifyingMarksFlag = false;
    int CurrentEventRow = 1;
    int EventSortChoice = 0;
    int EntrySortColumn = 0;
    bool TeamsByName = true;
    bool AgeGroupFlag = false;
    bool RelayJustAdded = false;
    bool PendingClick = false;
    QString PendingCellMessage;
    int RefusedColumn = 0;
    // The selected event as the last load of the entries found it.
    qint64 CurEventPtr = 0;
    QString CurEventGender = QStringLiteral("M");
    QString CurEventKind = QStringLiteral("A");
    QString CurSeedMeas = QStringLiteral("M");
    float CurEventDist = 100.0f;

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    QString cell(int row, int col) const { return RelayEntryArray.text(row, col); }
    QString eventCell(int col) const;
    bool severalRounds() const;
    qint64 relayNo(int row) const { return cell(row, RelCol::RelayNo).trimmed().toLongLong(); }
    bool placeholderEntries() const;

    void fillEntryRow(int row, const db::Row& relay, const QHash<qint64, db::Row>& teams, const QString& rounds);
    QString markKey(float mark) const;

    // Tells that the relay is gone and asks for a reload.
    void relayGone(RelayAction& action);
    // Updates the relay's row in one transaction; false when it is gone.
    bool updateRelay(qint64 relayNo, const QString& assignments, QVariantList values);
    void refuse(RelayAction& action, const QString& message);
    // The event's lock refused the edit (said already by refusedByLock).
    void lockRefused(RelayAction& action);

    void updateLetter(int row, const QString& text, const QString& oldValue, RelayAction& action);
    void updateHeatLane(int row, const QString& text, const QString& oldValue, RelayAction& action);
    void updateSimple(int row, int col, const QString& text, RelayAction& action);
    void updateDivision(int row, const QString& text, RelayAction& action);
    void updateSex(int row, const QString& text, RelayAction& action);
    void updateAge(int row, const QString& text, RelayAction& action);
    void updateMark(int row, const QString& text, RelayAction& action);

    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
};

} // namespace velmora::roster
