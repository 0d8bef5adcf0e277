#pragma once

#include "platform/db/DbTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace velmora::database {

// The layout of a meet database in one place: creation, completion and upgrade all read it.

// The assignments that make one default row, in the order they are made.
using FieldValues = QList<std::pair<QString, QVariant>>;

struct MeetTable {
    db::TableDef def;
    // The rows a new table starts with; not set for the tables that start empty. A function,
    // because the Meet row carries the day it is written.
    std::function<QList<FieldValues>()> defaultRows;
};

// The 33 tables of a meet database, in the order a new one is created.
const QList<MeetTable>& MeetTables();
// The table of that name (letter case ignored), or null.
const MeetTable* FindMeetTable(const QString& name);

// The order in which an opened meet database is searched for missing tables.
const QStringList& MeetTableCheckOrder();

// The table and field whose presence marks a file as a meet database.
inline constexpr char MeetMarkerTable[] = "Meet";
inline constexpr char MeetMarkerField[] = "zorv";

// What the upgrade adds to an older layout of one table: each field it lacks (compared by
// name without regard to case), then each index it has no index of that name for. Names are
// spelled as the upgrade creates them; types and index fields are those of creation.
struct TableUpgrade {
    QString table;
    QList<db::FieldDef> fields;
    QList<db::IndexDef> indexes;
};
const QList<TableUpgrade>& MeetTableUpgrades();
// The upgrade of that table (letter case ignored), or null when it has none.
const TableUpgrade* FindTableUpgrade(const QString& table);

// A text field that older layouts had shorter, brought to its created length after the walk.
enum class ResizeWhen { Always, RecordsDivAbbrTwoWide, AfterTeamDataFix };
struct TextFieldResize {
    QString table; // as passed to ResizeTextField
    QString field;
    int length;    // the field's length at creation
    ResizeWhen when;
    QString failureMessage;
};
const QList<TextFieldResize>& MeetTextFieldResizes();

// The favourites table of the web-pages database.
db::TableDef WebPagesTable();
inline constexpr char WebPagesFileName[] = "TRACKVLWEB.MDB";

} // namespace velmora::database
