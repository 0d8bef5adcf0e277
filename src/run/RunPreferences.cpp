/*
 * Keeps two sets of run-screen preferences as lists of text lines, reads and writes them as files,
 * and works out typed answers from them. Loading starts from the defaults, lays the file's lines
 * over them, replaces lines that name no option and then sets the answers. An option choice
 * changes its line and its answer together, while a tick changes only its line and reaches the
 * answer at close. Close also takes the relay-names text, and it updates the lines before writing
 * them.
 */
#include "run/RunPreferences.h"

#include "common/TextHelpers.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"


#include <cmath>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

// Boxes are read by comparing with "0" alone, so a stored line with other text, even an empty one,
// counts as ticked.
const QString Ticked = u"-1"_s;
const QString Clear = u"0"_s;

// The whole number a line begins with, rounded; 0 when it begins with none.
long wholeNumber(const QString& text)
{
    // Halves round away from zero: a line beginning with 2.5 gives 3.
    return std::lround(common::LeadingNumber(text, u'.'));
}

// An option line: its index when it names an option of the group, else the default.
int optionLine(QString& line, int count)
{
    // A line out of range is rewritten in place, so the next write stores the default too. With a
    // count of 4, "7" becomes "0" and gives 0, while "3" is left alone and gives 3.
    const long index = wholeNumber(line);
    if (index < 0 || index >= count) {
        line = Clear;
        return 0;
    }
    return int(index);
}

} // namespace

// Loading passes 4 for `negative` and closing passes 0, so "-3" gives 4 from a file but 0 from the
// dialog's field.
qint16 RelayNamesCount(const QString& text, qint16 negative)
{
    // The count is held to 8 while still a long, before it is narrowed to qint16, so a large
    // number cannot wrap round.
    const long count = wholeNumber(text);
    if (count < 0)
        return negative;
    return qint16(std::min(count, 8L));
}

// ---- results list ----

RunResultsPreferences::RunResultsPreferences()
    : m_lines{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"-1"_s, u"4"_s,
              u"0"_s, u"B"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s}
{
}

const QList<int>& RunResultsPreferences::boxes()
{
    static const QList<int> indexes{1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15};
    return indexes;
}

bool RunResultsPreferences::load(const QString& path, QString* error)
{
    *this = RunResultsPreferences();
    // The result is only kept for the return: the answers below are worked out from the lines even
    // when the file fails.
    const bool ok = files::readLinesOver(path, m_lines, error);
    // The line counts options from 0 and Columns from 1, so line "2" gives 3 columns.
    Columns = qint16(optionLine(m_lines[0], 4) + 1);
    answersFromBoxes();
    NumRelNames = RelayNamesCount(m_lines[7], 4);
    m_lines[7] = QString::number(NumRelNames);
    if (dateTimeIndex() < 0)
        m_lines[9] = u"B"_s;
    DateTime = m_lines[9];
    return ok;
}

bool RunResultsPreferences::close(const QString& relayNamesText, const QString& path, QString* error)
{
    // Must come before the write only for the answers' sake: the box lines themselves were already
    // set by tick().
    answersFromBoxes();
    NumRelNames = RelayNamesCount(relayNamesText, 0);
    m_lines[7] = QString::number(NumRelNames);
    return files::writeLines(path, m_lines, error);
}

void RunResultsPreferences::chooseColumn(int index)
{
    Columns = qint16(index + 1);
    m_lines[0] = QString::number(index);
}

void RunResultsPreferences::chooseDateTime(int index)
{
    // The index is not checked, so the caller must pass 0 to 2.
    static const char* letters[] = {"B", "D", "N"};
    DateTime = QString::fromLatin1(letters[index]);
    m_lines[9] = DateTime;
}

int RunResultsPreferences::dateTimeIndex() const
{
    // The match is exact and case-sensitive: "d" gives -1, which load() turns into "B".
    return int(QStringList{u"B"_s, u"D"_s, u"N"_s}.indexOf(m_lines.at(9)));
}

void RunResultsPreferences::tick(int index, bool ticked)
{
    m_lines[index] = ticked ? Ticked : Clear;
}

bool RunResultsPreferences::ticked(int index) const
{
    return m_lines.at(index) != Clear;
}

void RunResultsPreferences::answersFromBoxes()
{
    // The numbers here must stay in step with boxes() and with the defaults in the constructor,
    // since all three go by line position.
    InclRecords = ticked(1);
    InclTimeStds = ticked(2);
    InclQuals = ticked(3);
    InclEventComments = ticked(4);
    InclNoShows = ticked(5);
    InclPriorResults = ticked(6);
    ShowSeedTimes = ticked(10);
    ExcludeNoData = ticked(11);
    InclAdvFormula = ticked(12);
    InclFieldSeries = ticked(13);
    ShowAvgMile = ticked(14);
    InclByHeat = ticked(15);
}

// ---- award labels ----

RunAwardPreferences::RunAwardPreferences()
    : m_lines{u"0"_s, u"4"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s}
{
}

bool RunAwardPreferences::load(const QString& path, QString* error)
{
    *this = RunAwardPreferences();
    const bool ok = files::readLinesOver(path, m_lines, error);
    LabelType = qint16(optionLine(m_lines[0], 6));
    NumRelNames = RelayNamesCount(m_lines[1], 4);
    m_lines[1] = QString::number(NumRelNames);
    PrintMethod = qint16(optionLine(m_lines[2], 2));
    PageFull = pageFullTicked();
    WarnPageFull = warnPageFullTicked();
    AwardType = qint16(optionLine(m_lines[5], 2));
    return ok;
}

bool RunAwardPreferences::close(const QString& relayNamesText, const QString& path, QString* error)
{
    NumRelNames = RelayNamesCount(relayNamesText, 0);
    m_lines[1] = QString::number(NumRelNames);
    PageFull = pageFullTicked();
    WarnPageFull = warnPageFullTicked();
    return files::writeLines(path, m_lines, error);
}

void RunAwardPreferences::chooseLabelType(int index)
{
    LabelType = qint16(index);
    m_lines[0] = QString::number(index);
}

void RunAwardPreferences::choosePrintMethod(int index)
{
    PrintMethod = qint16(index);
    m_lines[2] = QString::number(index);
    // Only the lines are cleared here. PageFull and WarnPageFull keep their values until close()
    // reads the lines again.
    if (index == 1) {
        m_lines[3] = Clear;
        m_lines[4] = Clear;
    }
}

void RunAwardPreferences::chooseAwardType(int index)
{
    AwardType = qint16(index);
    m_lines[5] = QString::number(index);
}

bool RunAwardPreferences::tickBox(int line, bool ticked, const QString& previewText, const QString& dotMatrixText,
                                  ui::Prompt& prompt)
{
    // Previewing is tested first, so one message at most appears. Clearing a box passes both tests
    // and is never refused.
    if (ticked && PrintMethod == 1) {
        prompt.message(previewText);
        ticked = false;
    } else if (ticked && isDotMatrix(LabelType)) {
        prompt.message(dotMatrixText);
        ticked = false;
    }
    m_lines[line] = ticked ? Ticked : Clear;
    // The caller needs this result to set its box back when the tick was refused.
    return ticked;
}

bool RunAwardPreferences::tickPageFull(bool ticked, ui::Prompt& prompt)
{
    return tickBox(3, ticked, u"The page full feature is only possible when printing directly to the printer."_s,
                   u"The page full feature is not necessary for dot-matrix labels."_s, prompt);
}

bool RunAwardPreferences::tickWarnPageFull(bool ticked, ui::Prompt& prompt)
{
    return tickBox(4, ticked,
                   u"The warn if page full feature is only needed when printing directly to the printer."_s,
                   u"The warn if page full feature is not necessary for dot-matrix labels."_s, prompt);
}

} // namespace velmora::run
