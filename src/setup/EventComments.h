#pragma once

#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
}

namespace velmora::setup {

// The comment lines printouts show with an event (four, on its Event row) or with a sub-event
// of a combined event (two, on its Eventmulti row), and whether the sponsor label goes in front
// of the first line. EventType "E" is an event, whose row is found by Event_ptr; anything else
// is a sub-event, found by Mult_ptr.
struct EventCommentLines {
    QStringList lines; // 4 for an event, 2 for a sub-event; a Null field reads as ""
    bool addSponsor = false;
};

int CommentLineCount(const QString& eventType);

// Reads the row's lines; DbError NoCurrentRecord when the row is not there.
EventCommentLines ReadEventComments(db::Database& meet, const QString& eventType, qint64 rowPtr);

// Writes the row's lines (trimmed; an empty line as one blank) and the sponsor flag, and
// nothing else of the row. Throws db::Error; NoCurrentRecord when the row has gone meanwhile.
void SaveEventComments(db::Database& meet, const QString& eventType, qint64 rowPtr, const EventCommentLines& comments);

} // namespace velmora::setup
