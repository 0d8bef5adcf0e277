#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "common/GridArray.h"

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::common {

// A setting a window writes into the meet's one Meet row: its field and its value, converted as
// the window writes it.
struct SettingValue {
    QString field;
    QVariant value;
};
using SettingValues = QList<SettingValue>;

// Writes the settings the official changed in a settings window: those whose value at OK
// differs from the one the window read when it opened (`read`; every one of `typed` when it is
// empty). The Meet row is read inside the write, so what another computer stored meanwhile in
// the others stays. A setting that computer changed too, to another value, keeps the other
// computer's value; their fields are returned (none when there is no such setting). `storedOf`
// gives the settings of a Meet row as the window shows and writes them: a setting the official
// left whose stored form differs from that (a Null the window shows blank and writes as one
// blank, say) is written in the window's form of what the meet holds. With no Meet row nothing
// is written.
QStringList WriteChangedMeetSettings(db::Database& meet, const SettingValues& read, const SettingValues& typed,
                                     const std::function<SettingValues(const db::Row&)>& storedOf);

// A grid of settings a window writes back row by row (the lane orders, the points by place): of
// `rows`, those to write are the ones the official changed since the window read the grid
// (`read`), compared as `stored` gives a row as the meet stores it; a row that the grid as the
// meet holds it now (`held`, read inside the write) has changed too, to something else, keeps
// the other computer's and is counted in `clashed`.
struct ChangedRows {
    QList<int> rows;
    int clashed = 0;
};
using StoredRow = std::function<QVariantList(const GridArray& grid, int row)>;
ChangedRows ChangedGridRows(const GridArray& read, const GridArray& typed, const GridArray& held, const QList<int>& rows,
                            const StoredRow& stored);

// What the official is told, once, after OK of the window `window` when `count` of the settings
// changed there had been changed by another computer meanwhile.
QString SettingsChangedElsewhereText(const QString& window, int count);

} // namespace velmora::common
