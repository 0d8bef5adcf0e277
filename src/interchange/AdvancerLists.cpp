/*
 * Prepares the two pick lists for exporting advancers, events and standard tags, and checks the
 * answers before the export starts. LoadStandardTagList orders the tags by the key from
 * StandardTagSortKey, and TickStandardTag later keeps the ticks and the caller's tag pointer in
 * step. AcceptAdvancersOptions reads the answers and the ticked events without changing them, and
 * its first refusal ends the check.
 */
#include "interchange/AdvancerLists.h"

#include "common/EventList.h"
#include "common/FinalsEventList.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

namespace velmora::interchange {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

void LoadAdvancerEventList(db::Database& meet, const common::MeetServices& services, const QString& advType,
                           common::GridArray& list)
{
    const bool crossCountry = advType == u"C"_s;
    common::BuildFinalsEventList(
        meet, services, meet.select(u"SELECT * FROM Event ORDER BY Event_no, Event_ltr"_s),
        [crossCountry](const db::Row& event) {
            // Only the first letter counts. One comparison serves both lists: a "C" or "R" event
            // passes when crossCountry is true, and any other event, an empty type included, when
            // it is false.
            const QString type = event.text(u"Event_Type"_s).left(1);
            return (type == u"C"_s || type == u"R"_s) == crossCountry;
        },
        u"No events available"_s, list);
}

QString StandardTagSortKey(const QString& name)
{
    // Two characters at most are read as the number, and taking it from 100 makes larger numbers
    // sort first: "12 State" gives "88tate" and "5K Open" gives "95Open". Other names start with
    // "z", which sorts after the digits: "Gold" gives "zGGold", and the short "Q1" is filled up to
    // "zQzzQ1".
    const QString trimmed = name.trimmed();
    QString prefix;
    if (trimmed.isEmpty() || trimmed.at(0).isDigit())
        prefix = common::PadLeft(QString::number(100 - qint64(common::LeadingNumber(trimmed.left(2)))), 2, u"0"_s);
    else
        prefix = u"z"_s + trimmed.at(0);
    return prefix + (trimmed.size() >= 4 ? trimmed.right(4) : trimmed.rightJustified(4, u'z'));
}

void LoadStandardTagList(db::Database& meet, common::GridArray& tags)
{
    const std::vector<db::Row> rows = meet.select(u"SELECT * FROM TagNames ORDER BY tag_name"_s);
    if (rows.empty()) {
        tags.redim(1, 1, 0, tagcol::Ticked);
        tags.set(1, tagcol::Name, u" "_s);
        tags.set(1, tagcol::Ptr, u"0"_s);
        tags.set(1, tagcol::SortKey, u"zz"_s);
        tags.set(1, tagcol::Ticked, false);
        return;
    }
    tags.redim(1, int(rows.size()), 0, tagcol::Ticked);
    int r = 0;
    for (const db::Row& row : rows) {
        ++r;
        const QString name = row.text(u"tag_name"_s);
        tags.set(r, tagcol::Name, name);
        tags.set(r, tagcol::Ptr, QString::number(row.toLong(u"tag_ptr"_s)));
        tags.set(r, tagcol::SortKey, StandardTagSortKey(name));
        tags.set(r, tagcol::Ticked, false);
    }
    common::XArraySort().Sort(tags, tagcol::SortKey);
}

bool TickStandardTag(common::GridArray& tags, int row, std::int32_t& tagPtr)
{
    if (row < tags.firstRow() || row > tags.lastRow() || tags.text(row, tagcol::Name).trimmed().isEmpty())
        return false;
    // The other rows are cleared only when this row is about to be ticked; taking a tick away
    // touches just the row itself.
    const bool ticked = !tags.boolean(row, tagcol::Ticked);
    for (int r = tags.firstRow(); ticked && r <= tags.lastRow(); ++r)
        tags.set(r, tagcol::Ticked, false);
    tags.set(row, tagcol::Ticked, ticked);
    tagPtr = ticked ? std::int32_t(tags.text(row, tagcol::Ptr).toLongLong()) : 0;
    return true;
}

bool AcceptAdvancersOptions(const QString& advType, const AdvancersOptions& options, ui::Prompt& prompt,
                            const QString& title)
{
    const bool track = advType != u"C"_s;
    const auto refuse = [&](const QString& text) {
        prompt.message(text, title);
        return false;
    };
    if (track && options.MaxQual > 0 && options.MaxQual < options.TopMany)
        return refuse(u"Top How Many cannot exceed Max Qualifiers !"_s);
    if (track && options.MaxQual > 0 && options.TagPtr == 0)
        return refuse(u"To use the Max Qualifiers, you must select one Time Standard !"_s);
    if (options.CustomSelectCCAth && options.SelectEntireRoster)
        return refuse(u"Cannot select entire roster and custom select athletes !"_s);
    const common::GridArray& events = options.Evt_;
    int done = 0;
    bool notDone = false;
    // Only ticked rows count. An array without the status column is not read at all and leaves
    // done at 0, which is refused below.
    for (int r = 1; r <= events.lastRow() && events.lastColumn() >= col::RoundStatus; ++r) {
        if (!events.boolean(r, col::Tick))
            continue;
        if (events.text(r, col::RoundStatus) == u"D"_s)
            ++done;
        else
            notDone = true;
    }
    // Asked only for a mixture. If no ticked event is done, the refusal below applies without a
    // question, and it covers an empty selection too.
    if (notDone && done > 0
        && prompt.yesNo(u"One or more of the events selected have not been completed !\r"
                        u"These events will not advance any entries.\r\rProceed ?"_s,
                        title)
               == ui::Answer::No)
        return false;
    if (done == 0)
        return refuse(u"None of the events selected have the finals completed or scored !"_s);
    if (track && options.MaxQual == 0 && options.TopMany == 0)
        return refuse(u"Please enter a number for Top How Many or Maximum Qualifiers !"_s);
    return true;
}

} // namespace velmora::interchange
