#pragma once

#include "common/GridArray.h"

#include <QList>
#include <QString>

namespace velmora::crosscountry {

// The key that lists download number n (1 to 9999) newest first: 10000 - n in five digits.
QString DownloadSortKey(qint64 sequence);

// The download files of the button timer `timerCode` in `folder`, for the file chooser: rows from
// 1 of name, date and time of the last change, and sort key, newest download first. A folder
// without any (or a timer that writes none) gives one blank row.
common::GridArray ListDownloadFiles(const QString& folder, const QString& timerCode);

// The times of a download file: those of chute `chute`, or with `selectTimes` the select times
// (chute 11 and above) with their competitor numbers. Reading stops at a line of fewer than two
// fields and, for select times, at one without a competitor of at least 1. Numbers are read
// with a point; a field that is no number reads 0.
struct ReadTimes {
    QList<float> times;
    QList<qint64> competitors;
};
bool ReadDownloadFile(const QString& path, bool selectTimes, int chute, ReadTimes& read, QString* error);

} // namespace velmora::crosscountry
