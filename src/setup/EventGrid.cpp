/*
 * Turns the rows of the Event table into display texts plus six sort keys, so the list can be put
 * in another order without reading the database again. BuildEventGridArray reads the rows, has
 * FillEventGridRow write them one by one and ends with SortEventGridArray, which works on the key
 * columns just written. The captions of the seeding codes come from a SeedingOptionLists that the
 * caller passes in. An empty table gives one placeholder row with the event pointer "0", the mark
 * IsEmptyEventList looks for.
 */
#include "setup/EventGrid.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

namespace velmora::setup {

namespace {

using common::PadLeft;
namespace Col = EventGridColumn;

const QString NotApplicable = QStringLiteral("Not Applicable");

// The numeric value of a one-character code, as the option lists are indexed; 0 for anything
// that is not a number.
int codeValue(const QString& code)
{
    // Zero is also the index of the "Unknown" entry, so an empty or unreadable code ends at that
    // caption without a test of its own.
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString pad(qint64 value, int width)
{
    // Zeros in front make the text order agree with the number order: with width 3, 9 becomes
    // "009" and comes before "010", while "9" would come after "10".
    return PadLeft(QString::number(value), width, QStringLiteral("0"));
}

QString lanesText(int rounds, int prelanes, int finlanes)
{
    // The last round uses the finals lanes and the rounds before it the preliminary lanes. With 8
    // and 6 lanes, one round gives "8", two "8/6", three "8/8/6" and any other count "8/8/8/6". A
    // single round shows the preliminary number, not the finals one.
    const QString pre = QString::number(prelanes);
    const QString fin = QString::number(finlanes);
    switch (rounds) {
    case 1:
        return pre;
    case 2:
        return pre + QLatin1Char('/') + fin;
    case 3:
        return pre + QLatin1Char('/') + pre + QLatin1Char('/') + fin;
    default:
        return pre + QLatin1Char('/') + pre + QLatin1Char('/') + pre + QLatin1Char('/') + fin;
    }
}

QString entryFeeText(qint64 tenThousandths, const common::SystemFormats& formats)
{
    // The fee is a whole number of ten-thousandths, so 125000 stands for 12.5. The result of
    // FormatTwoDecimals is added behind the text and does not replace it.
    const QString text = common::numberText(common::Decimal(tenThousandths, 4).normalized(), formats);
    return text + common::FormatTwoDecimals(text, formats);
}

} // namespace

SeedingOptionLists SeedingOptionLists::load()
{
    // All six arguments have the same type, so the compiler does not notice two in the wrong
    // order; a swap would only show as wrong captions.
    SeedingOptionLists lists;
    common::FillSeedingOptionLists(lists.trackAdvance, lists.fieldAdvance, lists.trackHeats, lists.fieldHeats,
                                   lists.trackLanes, lists.fieldPositions);
    return lists;
}

QString SeedingOptionLists::caption(const QStringList& list, const QString& code)
{
    // The range test covers negative codes, codes past the end and a list that is still empty, so
    // at() is never given a bad index.
    const int index = codeValue(code);
    if (index < 0 || index >= list.size())
        return QStringLiteral("Unknown");
    return list.at(index);
}

QString GetHeatOrderText(const QString& code, const QString& trackOrField)
{
    // The codes are compared exactly, with no trimming and no change of case. For a track or field
    // event, a code other than A, B or C gives an empty text and so a blank cell.
    const bool track = trackOrField == QLatin1String("T");
    if (!track && trackOrField != QLatin1String("F"))
        return QStringLiteral("Not applicable");
    if (code == QLatin1String("A"))
        return track ? QStringLiteral("Fast to Slow") : QStringLiteral("Best to Worst");
    if (code == QLatin1String("B"))
        return track ? QStringLiteral("Slow to Fast") : QStringLiteral("Worst to Best");
    if (code == QLatin1String("C"))
        return QStringLiteral("Random");
    return QString();
}

void FillEventGridRow(common::GridArray& array, int row, const db::Row& event, const SeedingOptionLists& lists,
                      const common::MeetServices& services)
{
    const QString trackOrField = event.text(QStringLiteral("Trk_Field"));
    const bool track = trackOrField == QLatin1String("T");
    const bool field = trackOrField == QLatin1String("F");
    // Events that are neither track nor field have no lanes, advancement or seeding to show; those
    // columns get the fixed text and their stored codes are not looked up.
    const bool other = !track && !field;
    const int rounds = event.toInt(QStringLiteral("Event_rounds"));
    const int eventNo = event.toInt(QStringLiteral("Event_no"));
    const QString letter = event.text(QStringLiteral("Event_ltr")).trimmed();
    const float distance = float(event.toDouble(QStringLiteral("Event_dist")));
    const QString kind = event.text(QStringLiteral("Event_stroke"));
    const QString gender = event.text(QStringLiteral("Event_gender"));
    const int lowAge = event.toInt(QStringLiteral("Low_age"));
    const int highAge = event.toInt(QStringLiteral("High_Age"));
    const int divNo = event.toInt(QStringLiteral("Div_no"));
    const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
    const QString laneRule = event.text(QStringLiteral("Std_lanes"));
    // With one round, Preheat_order holds the order of that only round and is shown in the finals
    // column, while the preliminary column says "Not Applicable". With more rounds, Finheat_order
    // fills the finals column and Preheat_order the preliminary one.
    const QString preheat = event.text(QStringLiteral("Preheat_order"));
    const QString finheat = event.text(QStringLiteral("Finheat_order"));

    auto set = [&](int column, const QString& text) { array.set(row, column, text); };

    set(Col::Number, QString::number(eventNo) + letter);
    set(Col::Title, common::FormatEventTitle(event.text(QStringLiteral("Event_sex")), distance, kind, lowAge, highAge,
                                             divNo, event.text(QStringLiteral("Res_Meas")),
                                             event.text(QStringLiteral("event_note")),
                                             event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")),
                                             event.toInt(QStringLiteral("Relay_size")), false, false, false, services));
    set(Col::Rounds, common::GetRoundsFormatText(rounds, true));
    set(Col::Status, common::GetEventStatusText(event.text(QStringLiteral("Event_stat")), rounds, true, false));
    set(Col::EventPtr, QString::number(eventPtr));
    set(Col::FinalsSetup, common::GetFinalsSetupText(event.text(QStringLiteral("Finals_setup")), rounds, trackOrField,
                                                     event.toInt(QStringLiteral("Heats_infinal"))));
    set(Col::Lanes, other ? NotApplicable
                          : lanesText(rounds, event.toInt(QStringLiteral("Num_prelanes")),
                                      event.toInt(QStringLiteral("Num_finlanes"))));
    set(Col::Advancement, other || rounds == 1
                              ? NotApplicable
                              : SeedingOptionLists::caption(track ? lists.trackAdvance : lists.fieldAdvance,
                                                            event.text(QStringLiteral("Adv_How"))));
    set(Col::HeatAssignment, other ? NotApplicable
                                   : SeedingOptionLists::caption(track ? lists.trackHeats : lists.fieldHeats,
                                                                 event.text(QStringLiteral("Serp_Type"))));
    set(Col::LaneAssignment, other ? NotApplicable
                                   : SeedingOptionLists::caption(track ? lists.trackLanes : lists.fieldPositions,
                                                                 laneRule));
    set(Col::FinalsHeatOrder, GetHeatOrderText(rounds == 1 ? preheat : finheat, trackOrField));
    set(Col::PrelimHeatOrder, rounds == 1 ? NotApplicable : GetHeatOrderText(preheat, trackOrField));
    set(Col::Scored, event.toBool(QStringLiteral("Score_event")) ? QStringLiteral("Yes") : QStringLiteral("No"));
    set(Col::MultiAge, event.toBool(QStringLiteral("Multi_age")) ? QStringLiteral("Yes") : QStringLiteral("No"));
    set(Col::EntryFee, entryFeeText(event.toLong(QStringLiteral("Entry_fee")), services.formats()));
    set(Col::TrackOrField, trackOrField);
    set(Col::LaneRule, laneRule);

    // The sort keys are texts joined from parts. An event without a letter gets a space in the
    // letter's place, which is below the letters in character order, so 12 comes before 12A. The
    // key for the last entered event subtracts the pointer from 999999: pointer 25 gives 999974
    // and pointer 24 gives 999975, so the higher pointer comes first in an ascending sort.
    const QString numberKey = common::EventNumberKey(eventNo) + (letter.isEmpty() ? QStringLiteral(" ") : letter.left(1));
    // Track is written as "A" because "T" would put it behind "F" and "M".
    const QString tf = track ? QStringLiteral("A") : trackOrField;
    const QString d = DistanceSortKey(distance);
    // The upper age leads in the keys, so ages 13 to 14 give "014013" and come before 15 to 16
    // with "016015".
    const QString h = pad(highAge, 3);
    const QString l = pad(lowAge, 3);
    // Outside meet type 2 the division part is the same for every event, so a division number left
    // in the row has no effect on the order.
    const QString v = services.settings().Meet_meettype == 2 ? pad(divNo, 3) : QStringLiteral("000");

    set(Col::FirstSortKey + int(EventSort::EventNumber), numberKey);
    set(Col::FirstSortKey + int(EventSort::Gender), gender + numberKey);
    set(Col::FirstSortKey + int(EventSort::AgeGroup), h + l + numberKey);
    set(Col::FirstSortKey + int(EventSort::Distance), tf + d + kind + gender + h + l + v);
    set(Col::FirstSortKey + int(EventSort::EventType), tf + kind + d + gender + h + l + v);
    set(Col::FirstSortKey + int(EventSort::LastEntered), pad(999999 - eventPtr, 6));
}

void BuildEventGridArray(db::Database& meet, common::GridArray& array, const SeedingOptionLists& lists,
                         const common::MeetServices& services, int sortChoice)
{
    // All rows are read first because the array needs their number before it can be sized.
    std::vector<db::Row> events = meet.tableInIndexOrder(QStringLiteral("Event"), QStringLiteral("eventptr")).all();
    if (events.empty()) {
        // The placeholder has a text in every column, the sort keys included, and returns before
        // the sort.
        array.redim(1, 1, 0, Col::Last);
        for (int c = 0; c <= Col::Last; ++c)
            array.set(1, c, QStringLiteral(" "));
        array.set(1, Col::Title, QStringLiteral("No events in database"));
        array.set(1, Col::EventPtr, QStringLiteral("0"));
        return;
    }
    // Rows start at 1 and columns at 0, so the first event goes into row 1, matching the counter
    // below.
    array.redim(1, int(events.size()), 0, Col::Last);
    int row = 1;
    for (const db::Row& event : events)
        FillEventGridRow(array, row++, event, lists, services);
    // This must come after the loop, which writes the keys it sorts on.
    SortEventGridArray(array, sortChoice);
}

void SortEventGridArray(common::GridArray& array, int sortChoice)
{
    // The choice is an offset from the first key column: choice 3, distance, sorts on column 20.
    // It must be 0 to 5, as 6 would point past the last column.
    common::XArraySort().Sort(array, Col::FirstSortKey + sortChoice);
}

bool IsEmptyEventList(const common::GridArray& array)
{
    // The count is tested first, so the first row's text is not asked for when there is no row.
    return array.rowCount() == 0 || array.text(array.firstRow(), Col::EventPtr) == QLatin1String("0");
}

int FindEventRow(const common::GridArray& array, qint64 eventPtr)
{
    // The cells hold texts, and one that is not a number reads as 0. A search for pointer 0
    // therefore finds the placeholder row.
    for (int row = array.firstRow(); row <= array.lastRow(); ++row) {
        if (array.text(row, Col::EventPtr).toLongLong() == eventPtr)
            return row;
    }
    return -1;
}

LaneButtonState LaneButtonFor(const QString& trackOrField, const QString& laneRule)
{
    // The button works only for a track event with lane rule 1, 2, 4 or 5. Rule 3, an empty rule
    // and every field event fall through to the disabled button, which still carries a caption.
    if (trackOrField == QLatin1String("T")) {
        switch (codeValue(laneRule)) {
        case 1:
            return {true, QStringLiteral("Standard Lanes")};
        case 2:
            return {true, QStringLiteral("Custom Lanes")};
        case 4:
            return {true, QStringLiteral("Standard Alleys")};
        case 5:
            return {true, QStringLiteral("Custom Alleys")};
        default:
            break;
        }
    }
    return {false, QStringLiteral("Custom Lanes")};
}

} // namespace velmora::setup
