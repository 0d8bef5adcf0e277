/*
 * Builds text keys that put a report's event rows in order, and sorts the list on them.
 * GetEventOrderCodes turns a row's cells into short codes, keyParts adds the padded numbers, and
 * the two Build functions join these parts in an order chosen by optFormat.
 * FillResultsByHeatEventList copies the ticked grid rows, looks up what the key needs in the
 * database and stores the key in column 29. SortReportEventList compares that column, so the fill
 * has to come first.
 */
#include "reports/ResultsReportKeys.h"

#include "common/EventList.h"
#include "common/TextHelpers.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

QString cellText(const common::GridArray& list, int row, int column)
{
    return list.value(row, column).toString();
}

double cellNumber(const common::GridArray& list, int row, int column)
{
    return common::LeadingNumber(cellText(list, row, column));
}

// As text "10" sorts before "9"; padded to "010" and "009" the two sort as numbers do.
QString pad(const QString& text, int width)
{
    return common::PadLeft(text, width, u"0"_s);
}

QString wholeText(double value)
{
    return QString::number(qint64(std::llround(value)));
}

// The event number and letter of column 1 as three digits and a letter (a blank for none).
QString eventNumberPart(const QString& numberAndLetter)
{
    const QString text = common::TrimText(numberAndLetter);
    if (text.isEmpty())
        return pad(QString(), 3) + u' ';
    // "12" gives "012 " and "12A" gives "012A"; a blank sorts ahead of a letter, so the plain
    // event comes first.
    const QChar last = text.back();
    if (last.isDigit())
        return pad(text, 3) + u' ';
    return pad(text.left(text.size() - 1), 3) + last;
}

// The common parts of a key.
struct KeyParts {
    EventOrderCodes codes;
    QString round;
    QString highAge;
    QString reversedLowAge;
    QString lowAge;
    QString running;
    QString gender;
    QString eventNumber;
    QString subEvent;
};

KeyParts keyParts(const common::GridArray& list, int row, const QString& runningNumber, const QString& Trk_Field,
                  int multiEventNo, const common::MeetSettingsRecord& settings)
{
    KeyParts parts;
    parts.round = cellText(list, row, 2);
    // As T this round sorts behind letters such as P and S when the key's earlier parts are equal;
    // left as F it would come ahead of them.
    if (parts.round == u"F"_s)
        parts.round = u"T"_s;
    parts.codes = GetEventOrderCodes(list, row, Trk_Field, settings);
    parts.highAge = pad(cellText(list, row, 23), 3);
    // Turns the order round: with the same high age, a low age of 13 gives 986 and one of 11 gives
    // 988, so the 13 sorts first.
    parts.reversedLowAge = pad(wholeText(999 - cellNumber(list, row, 22)), 3);
    parts.lowAge = pad(cellText(list, row, 22), 3);
    // The running number counts chosen rows; five digits keep more than 999 of them in order.
    parts.running = pad(runningNumber, 5);
    parts.gender = cellText(list, row, 8);
    parts.eventNumber = eventNumberPart(cellText(list, row, 1));
    parts.subEvent = pad(QString::number(multiEventNo), 2);
    return parts;
}

} // namespace

EventOrderCodes GetEventOrderCodes(const common::GridArray& list, int row, const QString& Trk_Field,
                                   const common::MeetSettingsRecord& settings)
{
    EventOrderCodes codes;
    const QString indRel = cellText(list, row, 11);
    const QString kind = cellText(list, row, 10);
    // Tested before Trk_Field, so a row with R gets 4 whatever its Trk_Field is.
    if (indRel == u"R"_s)
        codes.kindOrder = u"4"_s;
    else if (Trk_Field == u"T"_s && common::codeIn(kind, "EFG"))
        codes.kindOrder = u"2"_s;
    else if (Trk_Field == u"T"_s && kind == u"H"_s)
        codes.kindOrder = u"3"_s;
    else if (Trk_Field == u"T"_s && kind == u"D"_s)
        codes.kindOrder = u"7"_s;
    else if (Trk_Field == u"T"_s)
        codes.kindOrder = u"1"_s;
    else if (Trk_Field == u"F"_s)
        codes.kindOrder = u"5"_s;
    else if (Trk_Field == u"M"_s)
        codes.kindOrder = u"6"_s;

    codes.sortKind = kind;
    // The chain replaces a letter once: R becomes O while O, P and Q move up one, which puts R
    // just ahead of them. As separate ifs, R would run on through O and P. Digits become small
    // letters ("3" gives "c"), which sort after the capitals instead of before them.
    if (settings.MeetKindLetter != u"L"_s) {
        if (kind == u"C"_s)
            codes.sortKind = u"B"_s;
        else if (common::codeIn(kind, "EFG"))
            codes.sortKind = u"G"_s;
        else if (kind == u"R"_s)
            codes.sortKind = u"O"_s;
        else if (kind == u"O"_s)
            codes.sortKind = u"P"_s;
        else if (kind == u"P"_s)
            codes.sortKind = u"Q"_s;
        else if (kind == u"Q"_s)
            codes.sortKind = u"R"_s;
        else if (kind.size() == 1 && kind.at(0) >= u'1' && kind.at(0) <= u'9')
            codes.sortKind = QString(QChar(u'a' + (kind.at(0).unicode() - u'1')));
    }

    const QString sex = cellText(list, row, 26);
    // The digits give the order G, W, B, M, X, which the letters themselves would not.
    if (sex == u"G"_s)
        codes.genderOrder = u"1"_s;
    else if (sex == u"W"_s)
        codes.genderOrder = u"2"_s;
    else if (sex == u"B"_s)
        codes.genderOrder = u"3"_s;
    else if (sex == u"M"_s)
        codes.genderOrder = u"4"_s;
    else if (sex == u"X"_s)
        codes.genderOrder = u"5"_s;

    double distance = std::llround(cellNumber(list, row, 9));
    // Brings kind C to the scale of the other distances: 5 becomes 8000 and is stored as "008000".
    if (kind == u"C"_s)
        distance = std::llround(distance * 1600);
    codes.distance = pad(wholeText(distance), 6);
    return codes;
}

QString BuildEventOrderKey(const common::GridArray& list, int row, const QString& runningNumber, const QString& Trk_Field,
                           int multiEventNo, int optFormat, const common::MeetSettingsRecord& settings)
{
    const KeyParts p = keyParts(list, row, runningNumber, Trk_Field, multiEventNo, settings);
    const EventOrderCodes& c = p.codes;
    if (optFormat == 0) {
        // Sex W, Trk_Field T, kind A, distance 100, ages 13 to 14 and round F give
        // "21A000100014986T". Meet_class 6 moves the gender digit behind the distance, so the
        // genders of one distance stay together.
        if (settings.Meet_class != 6)
            return c.genderOrder + c.kindOrder + c.sortKind + c.distance + p.highAge + p.reversedLowAge + p.round;
        return c.kindOrder + c.sortKind + c.distance + c.genderOrder + p.highAge + p.reversedLowAge + p.round;
    }
    if (optFormat == 2)
        return p.running + p.gender + p.highAge + p.reversedLowAge;
    if (optFormat == 1)
        return p.eventNumber + p.subEvent + p.gender + p.highAge + p.lowAge + p.round;
    // Without a known option the keys are equal, and the stable sort leaves the rows as they were.
    return {};
}

QString BuildDivisionEventOrderKey(const common::GridArray& list, int row, const QString& runningNumber,
                                   const QString& Trk_Field, int multiEventNo, int optFormat,
                                   const common::MeetSettingsRecord& settings)
{
    const KeyParts p = keyParts(list, row, runningNumber, Trk_Field, multiEventNo, settings);
    const EventOrderCodes& c = p.codes;
    // Option 0 groups by division right after gender; the other two options use it as a late
    // tie-breaker.
    const QString division = pad(cellText(list, row, 25), 2);
    if (optFormat == 0)
        return c.genderOrder + division + c.kindOrder + c.sortKind + c.distance + p.highAge + p.reversedLowAge + p.round;
    if (optFormat == 2)
        return p.running + p.gender + p.highAge + p.lowAge + division;
    if (optFormat == 1)
        return p.eventNumber + p.subEvent + p.gender + p.highAge + p.lowAge + division + p.round;
    return {};
}

// The list is dimensioned at the first ticked row. With none ticked it keeps its old contents, so
// callers must go by the returned count.
int FillResultsByHeatEventList(db::Database& meet, const common::GridArray& eventGrid, common::GridArray& list,
                               bool divisionsByTeamOrEntry, int optFormat, const common::MeetSettingsRecord& settings)
{
    int rowCount = 0;
    if (eventGrid.rowCount() == 0)
        return 0;
    for (int gridRow = 1; gridRow <= eventGrid.lastRow(); ++gridRow) {
        if (!common::IsTickedRound(eventGrid, gridRow))
            continue;
        ++rowCount;
        if (rowCount == 1)
            list.redim(1, 1, 0, 29);
        else
            list.redimPreserve(rowCount);
        for (int column = 1; column <= std::min(29, eventGrid.lastColumn()); ++column)
            list.set(rowCount, column, eventGrid.value(gridRow, column));

        QString trkField = u"T"_s;
        int multiEventNo = 0;
        const qint64 eventPtr = qint64(cellNumber(list, rowCount, 6));
        const qint64 multPtr = qint64(cellNumber(list, rowCount, 28));
        // Column 28 above 0 names a part of a combined event, whose own Trk_Field and number come
        // from Eventmulti. When a lookup finds no row, the defaults T and 0 stand.
        if (multPtr < 1) {
            if (const auto event = meet.seek(u"Event"_s, u"eventptr"_s, {eventPtr}))
                trkField = event->text(u"Trk_Field"_s);
        } else if (const auto sub = meet.selectFirst(
                       u"SELECT Trk_Field, MultiEvent_no FROM Eventmulti WHERE Mult_ptr = ? AND Event_ptr = ?"_s,
                       {multPtr, eventPtr})) {
            trkField = sub->text(u"Trk_Field"_s);
            multiEventNo = sub->toInt(u"MultiEvent_no"_s);
        }
        const QString running = QString::number(rowCount);
        const QString key = divisionsByTeamOrEntry || settings.Meet_meettype == 2
                                ? BuildDivisionEventOrderKey(list, rowCount, running, trkField, multiEventNo, optFormat, settings)
                                : BuildEventOrderKey(list, rowCount, running, trkField, multiEventNo, optFormat, settings);
        list.set(rowCount, 29, key);
    }
    return rowCount;
}

void SortReportEventList(common::GridArray& list)
{
    if (list.rowCount() < 2)
        return;
    const int first = list.firstRow();
    std::vector<int> order(size_t(list.rowCount()));
    // Holds row numbers, not offsets: rows 1, 2, 3 sorted to 3, 1, 2 mean that new row 1 is old
    // row 3.
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return list.text(a, 29) < list.text(b, 29);
    });
    // Copied into a second grid, since writing in place would overwrite rows still to be read.
    common::GridArray sorted(first, list.lastRow(), list.firstColumn(), list.lastColumn());
    for (int i = 0; i < int(order.size()); ++i)
        for (int column = list.firstColumn(); column <= list.lastColumn(); ++column)
            sorted.set(first + i, column, list.value(order[size_t(i)], column));
    list = sorted;
}

} // namespace velmora::reports
