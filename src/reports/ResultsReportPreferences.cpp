#include "reports/ResultsReportPreferences.h"

#include "common/TextHelpers.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// The whole number a line or box starts with; a number no box holds (a damaged line) reads as 0.
qint64 whole(const QString& text)
{
    const double value = common::LeadingNumber(text);
    return value >= 0 && value < 1e9 ? qint64(value) : 0;
}

// The value of an option line, or the group's default when the line names no option.
int optionIndex(const QString& line, int first, int last, int fallback)
{
    bool ok = false;
    const int value = line.trimmed().toInt(&ok);
    return ok && value >= first && value <= last ? value : fallback;
}

// A number box shows nothing for 0 or blank, else the line's number (a damaged line's trailing
// characters are not shown in a box that takes digits only).
QString boxText(const QString& line)
{
    const qint64 value = whole(line);
    return value > 0 ? QString::number(value) : QString();
}

} // namespace

QString resultsPreferencesPath()
{
    return QDir(files::programFolder()).filePath(u"resultsprefs.mem"_s);
}

QStringList DefaultResultsPrefValues()
{
    QStringList values{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s};
    for (int index = 1; index <= 12; ++index)
        values << (index == PrefEntryMarks || index == PrefTeamPoints ? u"-1"_s : u"0"_s);
    values << u" "_s << u" "_s << u" "_s;
    return values;
}

bool ReadResultsPreferences(const QString& path, QStringList& values, QString* error)
{
    values = DefaultResultsPrefValues();
    return files::readLinesOver(path, values, error);
}

bool WriteResultsPreferences(const QString& path, const QStringList& values, QString* error)
{
    QStringList lines = values.mid(0, ResultsPrefLineCount);
    while (lines.size() < ResultsPrefLineCount)
        lines << DefaultResultsPrefValues().at(lines.size());
    return files::writeLines(path, lines, error);
}

void ApplyResultsPrefValues(const QStringList& values, ResultsReportForm& form)
{
    const QStringList defaults = DefaultResultsPrefValues();
    const auto line = [&](int index) { return index < values.size() ? values.at(index) : defaults.at(index); };
    ResultsReportOptions& o = form.options;
    o.optColumn = optionIndex(line(PrefLineColumn), 0, 6, LayoutSingleCourier);
    o.optStyle = optionIndex(line(PrefLineStyle), 0, 2, StyleCompiled);
    o.optFormat = optionIndex(line(PrefLineFormat), 0, 2, 0);
    o.optDateTime = optionIndex(line(PrefLineDateTime), 0, 2, 0);
    o.chkOnePerPage = line(PrefLineOnePerPage) != u"0"_s;
    o.txtTopHowMany = boxText(line(5));
    o.txtNumRelNames = boxText(line(6));
    for (int index = 1; index <= 12; ++index)
        o.chkPref[size_t(index)] = line(ResultsPrefCheckLine(index)) != u"0"_s;
    form.HtmlFolder = line(19);
    form.ApNewsFolder = line(20);
    form.MastersFolder = line(21);
}

void StoreResultsPrefBoxes(QStringList& values, const ResultsReportForm& form)
{
    while (values.size() < ResultsPrefLineCount)
        values << DefaultResultsPrefValues().at(values.size());
    values[5] = QString::number(whole(form.options.txtTopHowMany));
    values[6] = QString::number(whole(form.options.txtNumRelNames));
    values[19] = form.HtmlFolder;
    values[20] = form.ApNewsFolder;
    values[21] = form.MastersFolder;
}

} // namespace velmora::reports
