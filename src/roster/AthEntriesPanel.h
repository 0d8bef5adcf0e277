#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora::roster {

// The columns of EligibleEventsArray (one row per event the athlete may enter).
namespace EligCol {
enum : int {
    EvtNo = 0,
    Title = 1,
    Entered = 2,
    Mark = 3,
    HeatLane = 4,
    Scr = 5,
    Alt = 6,
    ConvLtr = 11,
    IndRel = 13,
    EventPtr = 14,
    Rounds = 15,
    Dist = 16,
    Lanes = 17,
    Stroke = 18,
    ConvMark = 19,
    Gender = 20,
    Seed = 21,
    SeedCourse = 22,
    ConvSeed = 23,
    ConvCourse = 24,
    Stat = 25,
    TrkField = 26,
    SeedMeas = 27,
    Hand = 28,
    Place = 29,
    Dec = 30,
    Note = 31,
    Count = 32
};
}

// The columns of SelectedEntriesArray (one slot per eligible event); 0 to 5 are the grid's.
namespace SelCol {
enum : int {
    EvtNo = 0,
    Mark = 1,
    Pl = 2,
    Dec = 3,
    Note = 4,
    Conv = 5,
    Seed = 6,
    SeedCourse = 7,
    ConvSeed = 8,
    ConvCourse = 9,
    EligRow = 10,
    ConvLtr = 11,
    Hand = 12,
    Count = 13
};
}

// The codes the entry line check leaves for after the grid has taken or dropped the value.
enum EntryCode : int {
    CodeNone = 0,
    CodeRefused = 1,  // reopen the cell
    CodeAccepted = 2, // move on by the key that left the cell
    CodeNoEvent = 3,  // a value typed into an open slot
    CodeRemoved = 4,  // rebuild the list
    CodeBadDec = 5,
    CodeBadPlace = 6
};

// What the editor's boxes say about the athlete when the eligible events are chosen.
struct AthleteFacts {
    bool showEntries = true;
    qint64 athNo = 0;    // 0 while a new athlete is added
    qint64 teamNo = 0;   // the team whose division counts (read only with teams linked to divisions)
    QString sex;         // "F" or "M"
    QString ageText;     // the age box as typed
    QString birthDate;   // the birth-date box; empty when the box is empty
};

// The keys that last went down in the ENTRIES grid.
struct EntryKeys {
    bool enter = false;
    bool back = false;
    bool up = false;
    bool down = false;
    bool forward = false;
    void clear() { *this = EntryKeys(); }
};

// Where the ENTRIES grid goes after a posted code.
struct EntryMove {
    int row = 0;     // slot row (1..n)
    int col = 0;
    bool open = false;    // open the (new) current cell
    bool pressOk = false; // Enter without Enter-as-Tab
};

// The entries panel of the athlete editor: the events the athlete may enter, the entries made
// in them, the check of each typed cell, the moves after it, and the save that brings the
// athlete's Entry rows into line with the panel. Nothing reaches the database before the save.
class AthEntriesPanel {
public:
    AthEntriesPanel(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt);

    // The meet is shared by several computers; the lock code (1 Admin, 2 to 4 Run1 to Run3) of
    // this user. Events locked by another user refuse the save.
    std::function<bool()> multiUserMode;
    std::function<int()> lockCode;
    // Before an event's lock is read: a holder who is gone gives it up, and the user is told of one
    // who cannot be told present or gone.
    std::function<void(qint64 eventPtr)> judgeLock;

    // Tables the athlete screen hands over: conversion texts (0 event pointer, 1 text),
    // formulas (0 pointer, 1 letter, 2 to 5 signs and factors) and qualifying marks.
    const common::GridArray* Conv_ = nullptr;
    const common::GridArray* Conv2_ = nullptr;
    const common::GridArray* Qual_ = nullptr;
    bool QualOk = false;

    // --- loading ---
    // Fills both arrays from the meet and the athlete's facts; false after "Error Setting
    // Events: " (arrays and entries then stay as they were).
    bool LoadAthEligibleEvents(const AthleteFacts& facts);
    void InitSelectedEntriesArray();

    // --- the ELIGIBLE EVENTS grid ---
    // Enters or removes the event of the current row; true when the ENTRIES list must be rebuilt
    // once the grid's event has finished. Acts only after a click (EligibleGridClicked).
    bool Toggle(int row, int col, bool entriesEditing);
    // The tip of a cell: col 0/1; displayedRow < 0 for the heading; nothing keeps the grid's own.
    std::optional<QString> EligibleTip(int col, int displayedRow, int arrayRow) const;
    // The slot (1..n) of ENTRIES that holds the entry of an eligible row; 0 while it holds none.
    int SlotOfEligibleRow(int eligRow) const;

    // --- the ENTRIES grid ---
    // The check of a typed cell, then (unless refused) the grid's own taking of the value into
    // SelectedEntriesArray. Returns the posted code; `cancel` is set when the value is dropped.
    int CommitCell(int row, int col, const QString& text, const QString& ageText, bool& cancel);
    // A cell left without a change: accepted as it is.
    int LeaveCell(int row);
    // The tip of an ENTRIES column; nothing keeps the grid's own.
    static std::optional<QString> EntriesTip(int col);
    // The character a typed key becomes in a column; a null character drops it.
    static QChar KeyPress(int col, QChar key);
    // The last column that can be opened (1 to 4) and whether a column is shown.
    int lastEditableColumn() const;
    bool columnShown(int col) const;
    // Where code 2 leaves the grid (`topRow` the first row shown).
    EntryMove Navigate(EntryKeys& keys, int currentRow, int currentCol, int topRow, bool enterAsTab) const;
    // The messages of codes 3, 5 and 6, and their column.
    static QString CodeMessage(int code);

    // --- OK ---
    // The athlete's stored entries whose event is not in the eligible list (editing only).
    QList<qint64> IneligibleEntries() const;
    // The question about them, or empty when there are none.
    static QString IneligibleQuestion(int count);
    // The entry-limit message (without its question), or empty.
    QString EntryLimitMessage(bool editing, int relEntCnt, int athDivMaxEntries) const;
    // Deletes the given entries of the athlete, with their attempt series, inside the caller's
    // transaction. Throws on failure.
    void DeleteEntries(qint64 athNo, const QList<qint64>& eventPtrs);
    // Brings the athlete's Entry rows into line with the panel, inside the caller's transaction.
    // False after telling the user (a lock, a failure): the caller then rolls everything back.
    bool SaveAthleteEntries(qint64 athNo);

    // --- state ---
    common::GridArray EligibleEventsArray;
    common::GridArray SelectedEntriesArray;
    qint64 CurAthNo = 0;
    qint64 CurTeamNo = 0;
    std::vector<db::Row> rstAthEntries;
    bool EligibleGridClicked = false;
    int LastEditRow = 0;

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    QString elig(int row, int col) const { return EligibleEventsArray.text(row, col); }
    QString sel(int row, int col) const { return SelectedEntriesArray.text(row, col); }
    int slotEventRow(int row) const;
    QString numberText(float value) const;
    float numberOf(const QString& text) const;
    bool hasResults(int eligRow) const;

    int checkEventNumber(int r, const QString& text, QString& previous, bool& cancel);
    int checkSimple(int r, int col, const QString& text, const QString& previous);
    int checkMark(int r, const QString& text, const QString& ageText, bool& cancel);

    // The events whose entry the user has changed in the panel since it was loaded.
    QSet<qint64> m_touched;
    void touch(int eligRow) { m_touched.insert(EligibleEventsArray.text(eligRow, EligCol::EventPtr).toLongLong()); }

    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
};

// Deletes one entry of an athlete with the attempt series and combined-event rows it leaves.
void DeleteEntryWithSeries(db::Database& meet, qint64 athNo, qint64 eventPtr);

} // namespace velmora::roster
