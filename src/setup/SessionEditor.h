#pragma once

#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::setup {

// A session number as typed: digits with an optional capital letter after them ("12", "12A").
struct SessionNumber {
    int number = 0;
    QString letter = QStringLiteral(" "); // a single blank when there is no letter
    bool valid = false;
};
SessionNumber SplitSessionNumber(const QString& text);

// The message for a number and letter another session already uses, empty when they are free.
// `exceptKey` (Sess_ptr) is left out of the search, so an edited session never clashes with itself.
QString CheckDuplicateSession(db::Database& meet, int number, const QString& letter, qint64 exceptKey = 0);

// Highest Sess_no of the meet, 0 when it has no sessions.
int GetLastSessionNumber(db::Database& meet);

// The session editor's boxes as typed.
struct SessionFields {
    QString number;
    QString title;
    QString day;
    QString time; // "hh:mm"
    bool pm = true;
    QString entryLimit;
};

// The session being edited; key 0 while adding.
struct EditedSession {
    qint64 key = 0;
    int number = 0;
    QString letter = QStringLiteral(" ");
    int startSeconds = 0;
    QString shownTime; // the time and AM/PM choice the editor showed for it
    bool shownPm = false;
};

enum class SessionField { None, Number, Title, Day, Time };
struct SessionCheck {
    QString message; // empty when the check passed
    SessionField field = SessionField::None;
    bool passed() const { return message.isEmpty(); }
};

// Fields for a new session: the next number after the highest one; a blank time becomes "01:00" PM
// and a blank entry limit 3; title and day keep what the boxes hold. The meet's first session
// starts as number 1, day 1, blank title.
SessionFields InitNewSess(db::Database& meet, const SessionFields& current);
// Fields of a stored session for the editor, with the original values kept in `edited`.
SessionFields SessionFieldsFromRow(const db::Row& row, bool militaryTime, EditedSession& edited);

// The checks a box runs when it loses the focus.
SessionCheck CheckSessionNumberBox(db::Database& meet, const QString& text, const EditedSession& edited);
SessionCheck CheckSessionDayBox(const QString& text, const common::MeetSettingsRecord& settings);
// Hours above 12 (above 23 with military time) and minutes above 59 are refused.
SessionCheck CheckSessionTimeBox(const QString& text, bool militaryTime);

// Seconds after midnight the editor stores for its time box; an unchanged time keeps the stored value.
int SessionStartSeconds(const SessionFields& fields, const EditedSession& edited);

struct SessionSaveResult {
    SessionCheck check; // the first failed check; nothing was written then
    qint64 key = 0;     // Sess_ptr of the row written
};
// OK of the editor: every check again, the duplicate check inside the write, then the row is added
// (key 0) or the edited one updated, all in one transaction.
SessionSaveResult SaveSession(db::Database& meet, const SessionFields& fields, const EditedSession& edited,
                              const common::MeetSettingsRecord& settings);

} // namespace velmora::setup
