/*
 * Builds the sorted table of events that imported lines are matched against. The events read from
 * the database become rows of text cells, joined by three filler rows and by extra rows for some
 * mixed relays. The rows are copied into the grid, sorted by their key, and scanned once to find
 * where each gender begins and ends. Both public loaders share this path and differ only in
 * whether the events are limited to one kind.
 */
#include "interchange/ImportEventTable.h"

#include "common/Decimal.h"
#include "common/GridArray.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <array>
#include <exception>
#include <vector>

namespace velmora::interchange {

namespace {

using Cells = std::array<QString, 15>; // 1 to 14 used

QString zeroFilled(const QString& text, int width)
{
    return common::PadLeft(text, width, QStringLiteral("0"));
}

// The fixed widths make text order agree with number order: "00050" stands before "00100", whereas
// "50" would stand after "100". A women's event of distance 100, kind A, ages 11 to 12 and no
// division gives "F" "00100" "A" "012" "011" "00", that is "F00100A01201100". High age comes
// before low age, so the cells must be filled before the key is made.
QString sortKey(const Cells& c)
{
    using namespace importcol;
    return c[Gender] + c[Distance] + c[KindCode] + c[HighAge] + c[LowAge] + c[Division];
}

// One such row for each of M, F and X means that every gender has a block after a successful load,
// even in a meet without events. Its Event_ptr "0" and zero distance set it apart in the table.
Cells fillerRow(const QString& gender)
{
    using namespace importcol;
    Cells c;
    c[EventPtr] = QStringLiteral("0");
    c[Gender] = gender;
    c[Distance] = QStringLiteral("00000");
    c[KindCode] = QStringLiteral(" ");
    c[LowAge] = QStringLiteral("000");
    c[HighAge] = QStringLiteral("000");
    c[Division] = QStringLiteral("00");
    c[Rounds] = QStringLiteral("1");
    c[EventNumber] = QStringLiteral("0");
    c[OwnGender] = gender;
    c[Status] = QStringLiteral("U");
    c[SeedMeasure] = QStringLiteral("M");
    c[ResultMeasure] = QStringLiteral("M");
    c[SortKey] = sortKey(c);
    return c;
}

QString numberField(const db::Row& row, const char* name)
{
    const QVariant v = row.value(QLatin1String(name));
    // Null becomes an empty text, which the zero-filled columns then show as zeros: a missing low
    // age is filed as "000".
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// The event's row in the table, before its filed gender and key are set.
Cells eventRow(const db::Row& row, int meetType)
{
    using namespace importcol;
    Cells c;
    c[EventPtr] = numberField(row, "Event_ptr");
    const QVariant distance = row.value(QStringLiteral("Event_dist"));
    // A point whatever the system's separator: the importers read the column back as a number.
    c[Distance] = zeroFilled(distance.isNull() ? QString() : common::Decimal::fromSingle(distance.toFloat()).toText(), 5);
    c[KindCode] = row.text(QStringLiteral("Event_stroke"));
    c[LowAge] = zeroFilled(numberField(row, "Low_age"), 3);
    c[HighAge] = zeroFilled(numberField(row, "High_Age"), 3);
    // Div_no 3 is filed as "03" when the meet type is 2 and as "00" otherwise, so in other meets
    // the division has no effect on the order.
    c[Division] = zeroFilled(meetType == 2 ? numberField(row, "Div_no") : QStringLiteral("0"), 2);
    c[Rounds] = numberField(row, "Event_rounds");
    // Number 12 with the letter "A " gives "12A".
    c[EventNumber] = numberField(row, "Event_no") + row.text(QStringLiteral("Event_ltr")).trimmed();
    c[OwnGender] = row.text(QStringLiteral("Event_gender"));
    c[Status] = row.text(QStringLiteral("Event_stat"));
    c[SeedMeasure] = row.text(QStringLiteral("Seed_Meas"));
    c[ResultMeasure] = row.text(QStringLiteral("Res_Meas"));
    return c;
}

// A null `indRel` loads events of both kinds and takes each event's kind from its own row.
bool load(db::Database& meet, int meetType, common::GridArray& table, const QString* indRel, ImportEventBlocks& blocks)
{
    using namespace importcol;
    // Cleared first because the scan at the end takes 0 to mean that no row of the gender has been
    // met; table rows count from 1.
    blocks = ImportEventBlocks();
    try {
        std::vector<db::Row> events;
        if (indRel)
            events = meet.select(QStringLiteral("SELECT * FROM event WHERE ind_rel = ?"), {*indRel});
        else
            events = meet.select(QStringLiteral("SELECT * FROM event"));

        std::vector<Cells> rows{fillerRow(QStringLiteral("M")), fillerRow(QStringLiteral("F")),
                                fillerRow(QStringLiteral("X"))};
        rows.reserve(events.size() + 3);
        for (const db::Row& event : events) {
            const Cells base = eventRow(event, meetType);
            const QString relayKind = indRel ? *indRel : event.text(QStringLiteral("Ind_rel"));
            // A mixed relay for several age groups ends up as three rows, filed under X, M and F.
            // Each keeps "X" as the event's own gender and the same Event_ptr, so all three lead
            // back to one event.
            QStringList genders{base[OwnGender]};
            // A mixed relay run for several age groups also takes teams of men and of women.
            if (base[OwnGender] == QLatin1String("X") && relayKind == QLatin1String("R") &&
                event.toBool(QStringLiteral("Multi_age"))) {
                genders << QStringLiteral("M") << QStringLiteral("F");
            }
            for (const QString& gender : genders) {
                Cells c = base;
                c[Gender] = gender;
                // Made after the filed gender is set, since the key begins with it; a key copied
                // from `base` would put the row in no gender's block.
                c[SortKey] = sortKey(c);
                rows.push_back(c);
            }
        }

        table.redim(1, int(rows.size()), 1, ResultMeasure);
        for (int r = 0; r < int(rows.size()); ++r) {
            // The vector counts rows from 0 and the grid from 1, while columns count from 1 in
            // both; cell 0 is unused.
            for (int col = EventPtr; col <= ResultMeasure; ++col)
                table.set(r + 1, col, rows[size_t(r)][size_t(col)]);
        }
        common::XArraySort().Sort(table, SortKey);

        // The key begins with the gender, so after the sort equal genders stand together and the
        // first and last rows met bound the block. Two men's events and no others give F 1 to 1, M
        // 2 to 4 and X 5 to 5, fillers included. A row of any other gender stays in the table but
        // belongs to no block.
        for (int r = table.firstRow(); r <= table.lastRow(); ++r) {
            const QString g = table.text(r, Gender);
            int* first = g == QLatin1String("M") ? &blocks.firstM
                         : g == QLatin1String("F") ? &blocks.firstF
                         : g == QLatin1String("X") ? &blocks.firstX
                                                   : nullptr;
            int* last = g == QLatin1String("M") ? &blocks.lastM
                        : g == QLatin1String("F") ? &blocks.lastF
                        : g == QLatin1String("X") ? &blocks.lastX
                                                  : nullptr;
            if (first && *first == 0)
                *first = r;
            if (last)
                *last = r;
        }
        return true;
    } catch (const std::exception&) {
        // Any failure, in the query, a field or the grid, ends here; the caller learns only that
        // the load failed.
        return false;
    }
}

} // namespace

bool LoadImportEventTable(db::Database& meet, int meetType, common::GridArray& table, const QString& indRel,
                          ImportEventBlocks& blocks)
{
    return load(meet, meetType, table, &indRel, blocks);
}

bool LoadRecordsImportEventTable(db::Database& meet, int meetType, common::GridArray& table, ImportEventBlocks& blocks)
{
    return load(meet, meetType, table, nullptr, blocks);
}

} // namespace velmora::interchange
