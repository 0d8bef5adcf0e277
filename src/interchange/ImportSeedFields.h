#pragma once

#include "common/MeetSettingsRecord.h"
#include "interchange/ImportLine.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace velmora::interchange {

// The seed and entry fields of an E1 (kind "I") or F1 (kind "R") line, as the field writes
// of its Entry or Relay row: entered and converted seed marks with their courses, hand-timed
// flag and, by file type, the conversion letter, points, declaration, seed place, scratch,
// alternate and exhibition flags. `importKind` is "E" for an entries import and "R" for a
// merge of results (which alone takes points from type-04 files); `rounds` is the target
// event's number of rounds and `seedMeasure` its Seed_Meas. The line's decimal separators must
// already be `separator`. A mark or points field that holds no number throws errors::Error
// naming the line.
QList<QPair<QString, QVariant>> StoreImportedSeedFields(const ImportLine& line, const QString& kind, int rounds,
                                                       const QString& importKind, int fileType,
                                                       const QString& seedMeasure, QChar separator,
                                                       const common::MeetSettingsRecord& settings);
// The same fields appended to `writes`, after the writes already there.
void StoreImportedSeedFields(QList<QPair<QString, QVariant>>& writes, const ImportLine& line, const QString& kind,
                             int rounds, const QString& importKind, int fileType, const QString& seedMeasure,
                             QChar separator, const common::MeetSettingsRecord& settings);

} // namespace velmora::interchange
