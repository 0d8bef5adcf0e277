#pragma once

#include "database/MeetSession.h"

namespace velmora::database {

// Brings an older layout of the session's open meet database up to the current one, keeping
// its data: adds the fields and indexes each table lacks, widens short text fields, gives new
// alternate team abbreviations their first value, and (unless the meet is worked on shared in
// multi-user mode) removes entries and relays whose athlete or team no longer exists.
// A meet worked on shared that needs nothing is only read, so joining it never waits for
// another computer's save. Otherwise everything happens in one transaction: on any failure the file stays as it was, the engine
// error is kept in the session and the result is False. A resize that fails is reported with
// its own message, once the transaction is over, and does not fail the upgrade. Shows
// "Checking Version..." while it works.
bool UpgradeMeetDatabase(MeetSession& session);

// The rows the upgrade removes once the row they belong to is gone: the rows of `child` whose
// `key` (an empty key counting as 0) matches no row of `parent`, as a search for the key through
// the parent's index finds none. Rows whose whole parent table was lost stay.
struct OrphanRule {
    QString child;
    QString parent;
    QString key;
};
const QList<OrphanRule>& OrphanRules();

// True when the table has a field of that name, compared without regard to case.
bool FieldExists(const db::TableDef& table, const QString& field);

// Makes a text field the given length, keeping its values and name; afterwards it accepts
// zero-length text. Does nothing when it has that length already. Refuses to shorten a field
// below a value it holds. Every failure shows the engine's description and returns False.
bool ResizeTextField(db::Database& database, const QString& table, const QString& field, int newLength,
                     ui::Prompt& prompt);

} // namespace velmora::database
