/*
 * Keeps the report form's choices twice, as control values and as the text lines that are stored
 * on disk. Construction and loading fill the lines first and derive the controls from them, while
 * a click updates the control and its line together. The three text boxes are public fields, so
 * edits to them reach the lines only in save.
 */
#include "reports/EntriesReportOptions.h"

#include "common/TextHelpers.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>

#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Must equal the size of m_options in the class, since applyLines and choose index that array up
// to this count.
constexpr int GroupCount = 8;
// Options per group, groups in line order 13 to 20.
constexpr std::array<int, GroupCount> GroupSizes{2, 3, 4, 3, 3, 2, 3, 3};
// The option each group shows as designed.
constexpr std::array<int, GroupCount> DesignedOptions{0, 0, 0, 1, 0, 0, 0, 2};

// The line that remembers a check box; -1 for the one that is not remembered.
int checkLine(int box)
{
    if (box == EntriesCheck::RegistrationId)
        return 24;
    if (box == EntriesCheck::IfNoCompetitorNumber)
        return -1;
    return box;
}

QString flag(bool on) { return on ? u"-1"_s : u"0"_s; }

} // namespace

EntriesReportOptions::EntriesReportOptions() : m_lines(defaultLines())
{
    applyLines();
    // Not remembered: ticked whenever the form loads.
    m_checks[EntriesCheck::IfNoCompetitorNumber] = true;
}

QStringList EntriesReportOptions::defaultLines()
{
    return {u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s, u"-1"_s,
            u"0"_s,  u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s,  u"0"_s, u"0"_s,
            u"2"_s,  u" "_s, u"0"_s, u"0"_s, u"-1"_s};
}

QString EntriesReportOptions::preferencesPath()
{
    return QDir(files::programFolder()).filePath(u"zorventriespref.mem"_s);
}

void EntriesReportOptions::applyLines()
{
    for (int box = 0; box < EntriesCheck::Count; ++box) {
        const int line = checkLine(box);
        // Only the exact text "0" clears a box; a blank line ticks it.
        if (line >= 0)
            m_checks[size_t(box)] = m_lines.at(line) != u"0"_s;
    }
    for (int g = 0; g < GroupCount; ++g) {
        // A line that names no option of its group leaves the group as designed.
        const double number = boxNumber(m_lines.at(EntriesGroup::TeamOrAthlete + g));
        // Halves round to even: "1.5" selects option 2, but "0.5" selects option 0.
        const double index = std::nearbyint(number);
        m_options[size_t(g)] = index >= 0 && index < GroupSizes[size_t(g)] ? int(index) : DesignedOptions[size_t(g)];
    }
    // A box shows its line's number only when that is not 0.
    const auto box = [this](int line) { return boxNumber(m_lines.at(line)) != 0 ? m_lines.at(line) : QString(); };
    athletesPerPage = box(21);
    lowAge = box(22);
    highAge = box(23);
}

bool EntriesReportOptions::load(const QString& path, QString* error)
{
    QStringList lines = defaultLines();
    const bool read = files::readLinesOver(path, lines, error);
    // A failed read may have changed some of the local lines, so the defaults are built afresh.
    m_lines = read ? lines : defaultLines();
    applyLines();
    return read;
}

bool EntriesReportOptions::save(const QString& path, const common::SystemFormats& formats, QString* error)
{
    m_lines[21] = boxLine(athletesPerPage, formats);
    m_lines[22] = boxLine(lowAge, formats);
    m_lines[23] = boxLine(highAge, formats);
    return files::writeLines(path, m_lines, error);
}

void EntriesReportOptions::setChecked(int box, bool checked)
{
    // at() throws on a bad index before any line changes, whereas choose silently ignores bad
    // arguments.
    m_checks.at(size_t(box)) = checked;
    const int line = checkLine(box);
    if (line >= 0)
        m_lines[line] = flag(checked);
}

void EntriesReportOptions::choose(int group, int index)
{
    const int g = group - EntriesGroup::TeamOrAthlete;
    if (g < 0 || g >= GroupCount || index < 0 || index >= GroupSizes[size_t(g)])
        return;
    m_options[size_t(g)] = index;
    // The group's value is itself its line number; only m_options needs the offset g.
    m_lines[group] = QString::number(index);
}

double EntriesReportOptions::boxNumber(const QString& text)
{
    const double number = common::LeadingNumber(text);
    // An infinite or NaN result would otherwise reach the rounding and the saved lines.
    return std::isfinite(number) ? number : 0;
}

QString EntriesReportOptions::boxLine(const QString& text, const common::SystemFormats& formats)
{
    // QString::number writes a point whatever the locale, so "12.50" becomes "12.5", then "12,5"
    // when decimalPoint is false.
    QString line = QString::number(boxNumber(text), 'g', 15);
    if (!formats.decimalPoint)
        line.replace(u'.', u',');
    return line;
}

} // namespace velmora::reports
