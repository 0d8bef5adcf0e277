/*
 * Finds a field result file, checks that it belongs to the expected event, round and heat, and
 * turns its lines into rows for matching against the heat. Reading stops at the first refusal,
 * before the rows are set up, so a refusal has to be looked at before the rows are used. The
 * file's header line also supplies the measure and, for the vertical events K and L, the heights.
 * Separate helpers take an already split line and draw the attempts, or the clearances and the
 * best height, from its fields from index 8 on.
 */
#include "devices/FieldResults.h"

#include "common/MarkEntry.h"
#include "common/MeetServices.h"
#include "common/TextHelpers.h"
#include "devices/TrackResults.h"

#include <QDir>

namespace velmora::devices {

using namespace Qt::StringLiterals;
namespace H = common::HeatColumn;

namespace {

// Fields are used from index 1 throughout, so the count is also the last index that may be read.
// That is why each reader compares the count with the highest index it needs.
bool split(const QString& line, QStringList& fields, int& count)
{
    return common::SplitDelimitedLine(line, fields, count, u","_s, false);
}

} // namespace

// Designation 12, ordinal 1 and flight 3 give 0012103.LFF. The folder is searched without regard
// to case so that 0012103.lff is found too, and its real spelling is returned. With no match the
// built path comes back, so the result may name a file that does not exist.
QString SerialFieldResultFilePath(const QString& folder, const QString& designation, int ordinal, int flight)
{
    const QString name = common::PadLeft(designation, 4, u"0"_s) + QString::number(ordinal)
                         + common::PadLeft(QString::number(flight), 2, u"0"_s) + u".LFF"_s;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return dir.filePath(name);
}

FieldFileRead ReadFieldResultLines(const QStringList& fileLines, const FieldFileFacts& facts,
                                   const common::MeetServices& services, ui::Prompt& prompt)
{
    FieldFileRead read;
    for (const QString& line : fileLines)
        read.lines << line.trimmed();
    const QString problem = u"Problem reading field results file."_s;
    QStringList header;
    int headerCount = 0;
    // The empty check must come first, since first() needs a line. Five fields are required
    // because header[5] is read further down.
    if (read.lines.isEmpty() || !split(read.lines.first(), header, headerCount) || headerCount < 5) {
        read.refusal = problem;
        return read;
    }
    if (read.lines.size() == 1) {
        read.refusal = u"No results found in the field results file."_s;
        return read;
    }
    // The designation is compared as text, so "07" does not match "7", while round and heat are
    // compared as numbers.
    if (header[1].trimmed() != facts.designation.trimmed()
        || common::LeadingNumber(header[2], u'.') != facts.ordinal
        || common::LeadingNumber(header[3], u'.') != facts.heat) {
        read.refusal = u"Problem, Results Mismatch !\r\rField Result file: event "_s + header[1] + u", round "_s
                       + header[2] + u", heat "_s + header[3] + u"\r    Korvex: event "_s + facts.designation
                       + u", round "_s + QString::number(facts.ordinal) + u", heat "_s
                       + QString::number(facts.heat);
        return read;
    }
    read.measure = header[5].left(1).toUpper();
    read.vertical = facts.kind == u"K"_s || facts.kind == u"L"_s;
    const bool englishEvent = facts.resultMeasure == u"E"_s;
    if (read.measure == u"E"_s && read.vertical)
        read.notice = u"FieldLynx results are in English !\rThe field series for HJ and PV will not be imported; "
                      u"only the best jumps wil be imported."_s;
    if (read.measure == u"M"_s && englishEvent) {
        read.refusal = u"FieldLynx results are in Metric and the Event is set for English !\rGo to the Events Menu "
                       u"and change measurement For Results to Metric."_s;
        return read;
    }
    if (read.measure == u"E"_s && !englishEvent) {
        read.refusal = u"FieldLynx results are in English and the Event is set for Metric !\rGo to the Events Menu "
                       u"and change measurement For Results to English."_s;
        return read;
    }
    if (read.vertical) {
        if (headerCount < 8 || header[6].toUpper() != u"SH"_s) {
            read.refusal = u"The FieldLynx result file has no heights set-up"_s;
            return read;
        }
        // Heights lie between SH and EH, or run to the end of the header when EH is absent. One
        // that does not parse is still added, with mark 0, so the heights after it keep their
        // positions.
        for (int f = 6; f <= headerCount && read.heights.size() < MaxFieldLynxHeights; ++f) {
            const QString field = header[f].toUpper();
            if (field == u"SH"_s)
                continue;
            if (field == u"EH"_s)
                break;
            // The parser reads a point as the decimals on a comma system too.
            bool valid = true;
            QString measure = facts.resultMeasure;
            QString status;
            const float mark = common::ParseMarkEntry(field, valid, measure, 0, status, facts.kind, true, false,
                                                      false, services, prompt);
            read.heights.append({field, valid ? mark : 0.0f});
        }
    }

    namespace F = FieldResColumn;
    const int resultLines = int(read.lines.size()) - 1;
    read.rows.redim(1, resultLines, 0, F::Line);
    for (int r = 1; r <= resultLines; ++r) {
        // Each row is filled beforehand because a line that is skipped below keeps its row, blank
        // and with sort key 000. Row r therefore always stands for file line r + 1.
        read.rows.set(r, F::SortKey, u"000"_s);
        for (int c = F::Position; c <= F::Line; ++c)
            read.rows.set(r, c, u" "_s);
    }
    const common::HeatArray& heat = facts.heatRows;
    for (int r = 1; r <= resultLines; ++r) {
        QStringList fields;
        int count = 0;
        if (!split(read.lines.at(r), fields, count) || count < 7)
            continue;
        int position = FileWholeNumber(fields[3]);
        const int compNo = FileWholeNumber(fields[2]);
        // Without a position in the file, the competitor number is looked up in the heat and its
        // lane is taken. If it is not found, the position stays 0.
        if (position == 0 && compNo > 0) {
            for (int h = heat.firstRow(); h <= heat.lastRow() && heat.rowCount() > 0; ++h) {
                if (common::leadingNumber(heat.value(h, H::CompNo)) == compNo) {
                    position = int(common::leadingNumber(heat.value(h, H::Lane)));
                    break;
                }
            }
        }
        read.rows.set(r, F::SortKey, common::PadLeft(QString::number(position), 3, u"0"_s));
        read.rows.set(r, F::Position, QString::number(position));
        read.rows.set(r, F::CompNo, QString::number(compNo));
        read.rows.set(r, F::Name, fields[5] + u", "_s + fields[6]);
        read.rows.set(r, F::Team, fields[7] + u' ');
        read.rows.set(r, F::Mark, u" "_s);
        read.rows.set(r, F::Place, fields[1] + u' ');
        read.rows.set(r, F::Line, QString::number(r + 1));
        // One line that does not fit clears the flag for the whole file, but its row is kept and
        // reading goes on.
        if (!LineFitsHeat(heat, position, compNo, false))
            read.positionsMatch = false;
    }
    return read;
}

QList<FieldAttempt> HorizontalAttempts(const QStringList& fields, int count)
{
    QList<FieldAttempt> attempts;
    if (count < 8)
        return attempts;
    if (fields[8] == u"DNS"_s) {
        attempts.append({u"DNS"_s, u"-0.0"_s});
        return attempts;
    }
    // Marks and winds alternate from field 8, and a last mark may lack its wind. Count 10 gives
    // (10 - 7 + 1) / 2 = 2 attempts: fields 8 and 9, then field 10 with wind -0.0.
    const int marks = (count - 7 + 1) / 2;
    for (int k = 1; k <= marks; ++k) {
        const int markField = 6 + 2 * k;
        const int windField = 7 + 2 * k;
        attempts.append({fields[markField], windField <= count ? fields[windField] : u"-0.0"_s});
    }
    return attempts;
}

QStringList ClearanceCodes(const QStringList& fields, int count, int heights)
{
    QStringList codes;
    for (int k = 0; k < heights && 8 + k <= count; ++k)
        // Upper-cased before the cut: some letters grow when upper-cased ("ß" is "SS").
        codes << (fields[8 + k].left(3).toUpper() + u"   "_s).left(3);
    return codes;
}

// Searches from the last height down, so the first O met is the best clearance. For "O  ", "XO ",
// "XXX" the last code sets N, then the middle one resets the status to blank and index 1 is
// returned. With no clearance the result is -1, and the status is S on reaching DNS, N if only
// misses were seen, or blank if there was neither.
int BestClearance(const QStringList& codes, QString& status)
{
    status = u" "_s;
    for (qsizetype k = codes.size() - 1; k >= 0; --k) {
        const QString& code = codes.at(k);
        if (code.contains(u'O')) {
            status = u" "_s;
            return int(k);
        }
        if (code == u"DNS"_s) {
            status = u"S"_s;
            return -1;
        }
        if (code.contains(u'X'))
            status = u"N"_s;
    }
    return -1;
}

} // namespace velmora::devices
