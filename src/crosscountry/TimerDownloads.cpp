/*
 * Lists the download files of a button timer for a chooser and reads the times out of a chosen
 * one. A table of patterns ties each timer code to its file extension and to the position of the
 * download number in the name; ListDownloadFiles turns that number into a sort key that puts the
 * newest first. ReadDownloadFile works apart from the table and takes any path.
 */
#include "crosscountry/TimerDownloads.h"

#include "common/TextHelpers.h"
#include "crosscountry/ChuteRanks.h"
#include "platform/files/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

namespace {

struct Pattern {
    const char* code;
    const char* extension;
    // Where the four digits of the download number start (from 1); 0: just before the extension.
    int numberAt;
};

// The Time Machine and Power Time files carry event and race codes first; their numbers end
// the name, as the download writer puts them.
constexpr Pattern Patterns[] = {
    {"SPRINT8", ".sp8", 1}, {"TMACH", ".tm2", 0}, {"CHRON", ".ch7", 1}, {"NIELK", ".nk2", 1}, {"POWRT", ".pw2", 0},
};

} // namespace

QString DownloadSortKey(qint64 sequence)
{
    // Download 37 gives "09963" and download 38 gives "09962", which sorts ahead of it. The clamp
    // and the padding keep the key at five digits, so comparing text equals comparing numbers; a
    // name without a number counts as 0, gives "10000" and comes last.
    return QString::number(10000 - std::clamp<qint64>(sequence, 0, 9999)).rightJustified(5, u'0');
}

common::GridArray ListDownloadFiles(const QString& folder, const QString& timerCode)
{
    common::GridArray list(1, 1, 0, 2);
    // This blank row is the answer when no file matches; the first file found overwrites it.
    list.set(1, 0, u" "_s);
    list.set(1, 1, u" "_s);
    list.set(1, 2, u"001"_s);
    const Pattern* pattern = nullptr;
    for (const Pattern& p : Patterns)
        if (timerCode == QLatin1StringView(p.code))
            pattern = &p;
    if (!pattern || folder.isEmpty())
        return list;
    const QString extension = QString::fromLatin1(pattern->extension);
    const QFileInfoList files =
        QDir(folder).entryInfoList({u"*"_s + extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    int k = 0;
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        // With position 1, "0037.sp8" gives "0037" from its start; with 0 the extension is cut off
        // first, so "E01R020037.tm2" gives the last four digits, also "0037".
        const QString digits =
            pattern->numberAt > 0 ? name.mid(pattern->numberAt - 1, 4) : name.chopped(extension.size()).right(4);
        if (++k > list.lastRow())
            list.redimPreserve(k);
        list.set(k, 0, name);
        list.set(k, 1, QLocale().toString(file.lastModified(), QLocale::ShortFormat));
        list.set(k, 2, DownloadSortKey(ReadWholeNumber(digits)));
    }
    // Newest first; equal keys keep the folder's order.
    std::vector<int> order(size_t(list.rowCount()));
    for (int r = 1; r <= list.lastRow(); ++r)
        order[size_t(r - 1)] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&list](int a, int b) { return list.text(a, 2).toUpper() < list.text(b, 2).toUpper(); });
    common::GridArray sorted(1, list.lastRow(), 0, 2);
    for (int r = 1; r <= list.lastRow(); ++r)
        for (int c = 0; c <= 2; ++c)
            sorted.set(r, c, list.value(order[size_t(r - 1)], c));
    return sorted;
}

bool ReadDownloadFile(const QString& path, bool selectTimes, int chute, ReadTimes& read, QString* error)
{
    QStringList lines;
    if (!files::readDeviceFileLines(path, QStringLiteral("any timer's download"), &lines, error))
        return false;
    // Times are added to what `read` already holds. An early stop still returns true and keeps the
    // times read up to there.
    for (const QString& raw : lines) {
        QStringList fields;
        int count = 0;
        if (!common::SplitDelimitedLine(raw.trimmed(), fields, count, u","_s, false) || count < 2)
            break;
        const double c = common::LeadingNumber(fields.value(1));
        const auto time = [&fields] {
            const double t = common::LeadingNumber(fields.value(2));
            return std::isfinite(t) ? float(t) : 0.0F;
        };
        if (!selectTimes && c == chute) {
            read.times << time();
        } else if (selectTimes && c >= 11) {
            if (count < 3)
                break;
            // The competitor is checked before either list grows, so times and competitors stay
            // matched by index.
            const qint64 competitor = ReadWholeNumber(fields.value(3));
            if (competitor < 1)
                break;
            read.times << time();
            read.competitors << competitor;
        }
    }
    return true;
}

} // namespace velmora::crosscountry
