#pragma once

#include "platform/db/DbTypes.h"

#include <QList>
#include <QStringView>

namespace velmora::db {

// Table layouts written as text, one table a line:
//
//   Name[*] | field Type, field Type, ... | index(field, ...) [primary|unique], ...
//
// Types: B Boolean, Y Byte, I Integer, L Long, C Currency, S Single, F Double, D Date, M Memo,
// T<n> Text of n characters, T Text of the engine's default length. After the type: + a counter,
// ! required, * zero-length text allowed. A "*" after the table name: every Text and Memo field
// allows zero-length text. "name_1..8 T44" is a run of numbered fields (name_1 to name_8);
// "[a_ T1, b_ T2]x3" numbered slots, one slot after the other (a_1, b_1, a_2, b_2, a_3, b_3).
// Empty lines are skipped. A malformed line throws Error(SyntaxError) naming it.
QList<TableDef> parseTableLayouts(QStringView text);
TableDef parseTableLayout(QStringView line);

} // namespace velmora::db
