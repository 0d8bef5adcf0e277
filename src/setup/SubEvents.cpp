/*
 * Keeps the sub-events of combined events in the Eventmulti table: lists them for a grid, proposes
 * and writes a standard set, deletes one, and backs the dialog that edits one. A proposed set goes
 * from BuildStandardProgramme to WriteStandardProgramme as plain rows, so nothing reaches the
 * database until the second call. The dialog path is LoadSubEventEntry, CheckSubEventEntry,
 * StoreSubEvent, in that order, because storing converts the entry without repeating the checks.
 * The functions share no state beyond the two constant tables of distances and kind letters; what
 * a call needs comes in through its arguments and the meet database.
 */
#include "setup/SubEvents.h"

#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QStringList>

#include <cmath>

namespace velmora::setup {

namespace Col = SubEventColumn;

namespace {

// Looks up a stored code in a list of display texts and falls back to entry 0 when the code is 0,
// negative or too large. With four entries, 3 gives the last one and 4 gives entry 0. An empty
// list yields an empty string, since value() does not fail on a missing index.
QString listItem(const QStringList& list, int position)
{
    return position > 0 && position < list.size() ? list.at(position) : list.value(0);
}

// One sub-event of a programme as its table writes it; lanes -1 is the meet's lane count.
struct Entry {
    const char* trackOrField;
    float distance;
    const char* kind;
    // The -1 is replaced when the programme is copied into its rows, so it must not reach a
    // ProgrammeRow.
    int lanes; // -1: the meet's lanes
    // Turns into heat assignment "3" and heat order "C" in the finished row; the other entries
    // keep the ProgrammeRow defaults.
    bool closing = false; // the closing race: best points, low to high
};

// The index is the dialog's distance option, 0 to 16. DistanceOptionFor and DistanceForOption
// hard-code that range, so adding a distance means changing both of them and the meaning of option
// 17.
const float Distances[] = {0, 55, 60, 80, 100, 110, 200, 300, 400, 800, 1500, 1600, 2000, 3000, 3200, 5000, 10000};
// The dialog's kind is the position in this string counted from 1: A is 1, K is 11, V is 22. Field
// kinds are the run K to T, which both loading and storing rely on, so the order of the letters
// matters.
const QString Kinds = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV");

// The number at the start of a text, blanks before it left out; `ok` false when there is none.
double leadingNumber(const QString& text, bool* whole = nullptr)
{
    // The scan stops at the first character that cannot belong to a number, so "1500m" reads as
    // 1500 with `whole` false. A minus sign counts only in first place.
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == u'.' || (end == 0 && t.at(end) == u'-')))
        ++end;
    // Any point makes `whole` false, even in "100.0". A lone "-" passes this test, but its value
    // is 0, which the caller must refuse by range.
    if (whole)
        *whole = end == t.size() && !t.isEmpty() && !t.contains(u'.');
    return t.left(end).toDouble();
}

} // namespace

// Works in two steps for each combined event: it first prepares one placeholder row per slot of
// the kind, then overwrites those slots that have an Eventmulti row. Slots not yet set up
// therefore stay visible and can be chosen. A kind with a slot count of 0 adds no rows.
void FillSubEventList(db::Database& meet, common::GridArray& list, const common::MeetServices& services)
{
    QStringList tables, heats, positions, orders;
    common::FillCombinedTableLists(tables, heats, positions, orders);
    list = common::GridArray(1, 0, 0, Col::Last);
    bool group = false;
    for (const db::Row& e : meet.select(QStringLiteral("SELECT * FROM Event WHERE Trk_Field = 'M' ORDER BY Event_no, Event_ltr"))) {
        const qint64 eventPtr = e.toLong(QStringLiteral("Event_ptr"));
        const QString number = QString::number(e.toInt(QStringLiteral("Event_no"))) + e.text(QStringLiteral("Event_ltr")).trimmed();
        const QString kind = e.text(QStringLiteral("Event_stroke"));
        const QString genderWord = e.text(QStringLiteral("Event_sex"));
        // Flipped once per event, not per row, so all slots of one event carry the same value and
        // neighbouring events differ.
        group = !group;
        int count = 0;
        QString shortName;
        common::GetMultiEventKind(kind, count, shortName, false, services);
        QList<QStringList> slotRows;
        for (int s = 1; s <= count; ++s) {
            // Column Number stays blank here and is written from the event further down; the cells
            // run only to MultPtr because the columns after it are the same for the whole event.
            QStringList cells(Col::MultPtr + 1, QStringLiteral(" "));
            cells[Col::Slot] = QString::number(s);
            cells[Col::Name] = shortName + QLatin1Char(' ') + common::GetGenderWord(genderWord, services)
                + QStringLiteral(": Un-defined");
            // DeleteSubEvent treats a pointer that is not above 0 as a slot without a sub-event.
            cells[Col::MultPtr] = QStringLiteral("-1");
            slotRows.append(cells);
        }
        for (const db::Row& m : meet.select(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? ORDER BY Mult_ptr"),
                                            {eventPtr})) {
            const int slot = m.toInt(QStringLiteral("MultiEvent_no"));
            // A number outside the kind's slots would index past slotRows, for example slot 6 of a
            // five-slot kind, so such a row is left out of the list. If two rows share a slot, the
            // one with the higher Mult_ptr is read last and wins.
            if (slot < 1 || slot > count)
                continue;
            QStringList& cells = slotRows[slot - 1];
            cells[Col::Name] = shortName + QStringLiteral(": ")
                + common::FormatEventTitle(genderWord, float(m.toDouble(QStringLiteral("Event_dist"))),
                                           m.text(QStringLiteral("Event_stroke")), e.toInt(QStringLiteral("Low_age")),
                                           e.toInt(QStringLiteral("High_Age")), e.toInt(QStringLiteral("Div_no")),
                                           m.text(QStringLiteral("Res_Meas")), m.text(QStringLiteral("event_note")),
                                           QStringLiteral(" "), QStringLiteral(" "), 4, true, false, false, services);
            cells[Col::Status] = common::GetEventStatusText(m.text(QStringLiteral("Event_stat")), 1, false, true);
            cells[Col::Table] = listItem(tables, m.text(QStringLiteral("Multi_table")).toInt());
            cells[Col::Measure] = m.text(QStringLiteral("Res_Meas")) == QLatin1String("E") ? QStringLiteral("English")
                                                                                          : QStringLiteral("Metric");
            cells[Col::Positions] = QString::number(m.toInt(QStringLiteral("Num_finlanes")));
            cells[Col::HeatAssign] = listItem(heats, m.text(QStringLiteral("Serp_Type")).toInt());
            cells[Col::PosAssign] = listItem(positions, m.text(QStringLiteral("Std_lanes")).toInt());
            int order = QStringLiteral("ABCDE").indexOf(m.text(QStringLiteral("Finheat_order"))) + 1;
            // The length test is needed because indexOf() finds an empty text at 0 and a longer
            // one such as "BC" at 1, which would pass as real choices. "C" gives order 3; "D" and
            // "E" give 4 and 5 and fall back to 1.
            if (m.text(QStringLiteral("Finheat_order")).size() != 1 || order < 1 || order > 3)
                order = 1;
            cells[Col::HeatOrder] = orders.value(order);
            cells[Col::MultPtr] = QString::number(m.toLong(QStringLiteral("Mult_ptr")));
        }
        for (const QStringList& cells : slotRows) {
            const int row = list.lastRow() + 1;
            list.redimPreserve(row);
            list.set(row, Col::Number, number);
            for (int c = Col::Slot; c <= Col::MultPtr; ++c)
                list.set(row, c, cells.at(c));
            // Event pointer, kind and gender are repeated on each row, so a single row is enough
            // to identify its combined event.
            list.set(row, Col::EventPtr, QString::number(eventPtr));
            list.set(row, Col::Kind, kind);
            list.set(row, Col::Gender, e.text(QStringLiteral("Event_gender")));
            list.set(row, Col::Group, group);
        }
    }
}

// Creates as many numbered rows as the kind has slots, picks a programme by kind code, gender and
// flags, and lays it over the rows. Nothing is read from or written to the meet database. A kind
// code without a branch below returns rows that hold only the ProgrammeRow defaults.
QList<ProgrammeRow> BuildStandardProgramme(const QString& kindCode, const QString& gender, bool youth, bool indoor,
                                           const common::MeetSettingsRecord& settings,
                                           const common::MeetServices& services)
{
    int count = 0;
    QString name;
    common::GetMultiEventKind(kindCode, count, name, false, services);
    QList<ProgrammeRow> rows;
    for (int n = 1; n <= count; ++n) {
        ProgrammeRow row;
        row.number = n;
        rows.append(row);
    }
    // Both can be false for another gender value. Such an event takes the last alternative of each
    // choice below, for instance 800 rather than 1000 in kind "3".
    const bool men = gender == QLatin1String("M");
    const bool women = gender == QLatin1String("F");
    const bool aau = settings.Meet_class == 5;
    QList<Entry> programme;
    // Field entries have distance 0 and a fixed 16 positions, independent of the meet's lane
    // count.
    const Entry lj{"F", 0, "M", 16}, sp{"F", 0, "R", 16}, hj{"F", 0, "K", 16}, pv{"F", 0, "L", 16};
    const Entry dt{"F", 0, "O", 16}, jt{"F", 0, "Q", 16}, ht{"F", 0, "P", 16}, wt{"F", 0, "S", 16};
    // These three helpers build the track entries. dash and hurdles use the meet's lanes; run
    // takes its lane count from the caller and marks the entry as closing.
    auto dash = [](float d) { return Entry{"T", d, "A", -1}; };
    auto hurdles = [](float d) { return Entry{"T", d, "E", -1}; };
    auto run = [](float d, int lanes) { return Entry{"T", d, "B", lanes, true}; };
    if (kindCode == QLatin1String("1")) {
        // The women's pole vault is scored like every other sub-event: the IAAF tables have it.
        if (women)
            programme = {dash(100), dt, pv, jt, dash(400), hurdles(100), lj, sp, hj, run(1500, -1)};
        else
            programme = {dash(100), lj, sp, hj, dash(400), hurdles(110), dt, pv, jt, run(1500, -1)};
    } else if (kindCode == QLatin1String("2")) {
        // Gender plays no part in the outdoor set; indoors it only changes the length of the last
        // race.
        if (!indoor)
            programme = {hurdles(100), hj, sp, dash(200), lj, jt, run(800, 16)};
        else
            programme = {dash(60), lj, sp, hj, hurdles(60), pv, run(men ? 1000 : 800, 16)};
    } else if (kindCode == QLatin1String("3")) {
        programme = {hurdles(60), men ? lj : hj, sp, men ? hj : lj, run(men ? 1000 : 800, 16)};
    } else if (kindCode == QLatin1String("4")) {
        // The meet class is looked at only for youth events here; without the youth flag the
        // choice depends on gender alone.
        if (youth && aau)
            programme = {hurdles(100), lj, sp, hj, run(800, 16)};
        else if (youth)
            programme = {hurdles(men ? 110 : 100), sp, hj, lj, run(men ? 1500 : 800, 16)};
        else if (men)
            programme = {lj, jt, dash(200), dt, run(1500, 16)};
        else
            programme = {hurdles(100), hj, sp, lj, run(800, 16)};
    } else if (kindCode == QLatin1String("5")) {
        // In this kind the class test comes first and overrides gender. Otherwise the race is 400
        // for men, 200 for women and 0 for any other gender value.
        if (aau)
            programme = {hj, sp, dash(200)};
        else
            programme = {dash(men ? 400 : women ? 200 : 0), sp, hj};
    } else if (kindCode == QLatin1String("6")) {
        programme = {ht, sp, dt, jt, wt};
    } else if (kindCode == QLatin1String("9")) {
        programme = {dash(100), lj, sp, dash(400), hurdles(women ? 100 : 110), hj, jt, run(1000, -1)};
    }
    // Stops at the shorter of the two lists, so a programme longer than the slot count is cut and
    // surplus slots keep their defaults. With 8 meet lanes, run(1500, -1) becomes "T", 1500, "B",
    // 8 lanes, heat assignment "3" and order "C".
    for (int i = 0; i < programme.size() && i < rows.size(); ++i) {
        const Entry& e = programme.at(i);
        ProgrammeRow& row = rows[i];
        row.trackOrField = QString::fromLatin1(e.trackOrField);
        row.distance = e.distance;
        row.kind = QString::fromLatin1(e.kind);
        row.lanes = e.lanes < 0 ? settings.meet_numlanes : e.lanes;
        if (e.closing) {
            row.heatAssign = QStringLiteral("3");
            row.order = QStringLiteral("C");
        }
    }
    return rows;
}

QString NoAutoSetupMessage()
{
    return QStringLiteral("There is no auto set-up for Biathlons and Tetrathlons.");
}

QString HasSubEventsMessage()
{
    return QStringLiteral("Automatic Event Set-up is not available for events that already have sub-events set-up.");
}

// Any one row is enough for the answer. WriteStandardProgramme calls this again inside its
// transaction, so an earlier call from a screen serves only to inform the user.
bool HasSubEvents(db::Database& meet, qint64 eventPtr)
{
    return meet.selectFirst(QStringLiteral("SELECT Mult_ptr FROM Eventmulti WHERE Event_ptr = ?"), {eventPtr}).has_value();
}

// Stores the rows as they were built, default rows included, all of them metric, with status "U"
// and automatic seeding on.
bool WriteStandardProgramme(db::Database& meet, qint64 eventPtr, const QList<ProgrammeRow>& programme)
{
    db::Transaction transaction(meet);
    // Must stay after the transaction is opened and before the first insert; this return leaves
    // without a commit.
    if (HasSubEvents(meet, eventPtr))
        return false;
    for (const ProgrammeRow& p : programme) {
        db::NewRow row = meet.addNew(QStringLiteral("Eventmulti"));
        row.set(QStringLiteral("MultiEvent_no"), p.number);
        row.set(QStringLiteral("Event_ptr"), eventPtr);
        row.set(QStringLiteral("Trk_Field"), p.trackOrField);
        row.set(QStringLiteral("Event_dist"), p.distance);
        row.set(QStringLiteral("Event_stroke"), p.kind);
        row.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
        row.set(QStringLiteral("Event_stat"), QStringLiteral("U"));
        row.set(QStringLiteral("Serp_Type"), p.heatAssign);
        row.set(QStringLiteral("Std_lanes"), p.laneAssign);
        row.set(QStringLiteral("Finheat_order"), p.order);
        row.set(QStringLiteral("Num_finlanes"), p.lanes);
        row.set(QStringLiteral("Multi_table"), p.table);
        // A blank stands for "no note"; LoadSubEventEntry trims it away again so that the dialog
        // shows an empty box.
        row.set(QStringLiteral("event_note"), QStringLiteral(" "));
        row.set(QStringLiteral("Auto_seed"), true);
        row.update();
    }
    transaction.commit();
    return true;
}

// Runs its refusals in order: no such sub-event, a status other than "U" or "1", an answer other
// than Yes, then multi-user mode. Nothing is deleted before all four are passed. Answering No
// returns false without a further message.
bool DeleteSubEvent(db::Database& meet, qint64 eventPtr, qint64 multPtr, const QString& rowText, bool multiUser,
                    ui::Prompt& prompt)
{
    // The lookup demands both pointers, so a sub-event belonging to another combined event counts
    // as not set up.
    const std::optional<db::Row> sub =
        multPtr > 0 ? meet.selectFirst(QStringLiteral("SELECT Event_stat FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"),
                                       {eventPtr, multPtr})
                    : std::nullopt;
    if (!sub) {
        prompt.message(rowText + QStringLiteral(" has not been set-up."));
        return false;
    }
    const QString status = sub->text(QStringLiteral("Event_stat"));
    if (status != QLatin1String("U") && status != QLatin1String("1")) {
        prompt.message(QStringLiteral("This mulit event has completed results and therefore cannot be deleted !"));
        return false;
    }
    if (prompt.yesNo(QStringLiteral("Event deletion is not reversible ! Are you sure ?")) != ui::Answer::Yes)
        return false;
    if (multiUser) {
        prompt.message(QStringLiteral("Deletions may only be performed by Admin when in Single-User mode."));
        return false;
    }
    // Everything that names the sub-event goes with it: nothing is left pointing at a sub-event
    // that is gone.
    db::Transaction transaction(meet);
    // Table names cannot be bound as parameters, so they are put into the statement from this
    // fixed list; only the pointer is bound. A new table that refers to sub-events by Mult_ptr
    // belongs in the list.
    for (const char* table : {"Entrymulti", "SeriesHoriz", "SeriesVertical", "SeriesVertColumns", "Windreading"})
        meet.execute(QStringLiteral("DELETE FROM %1 WHERE Mult_ptr = ?").arg(QLatin1String(table)), {multPtr});
    // Kept out of the loop because this table calls the column Multi_ptr.
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Multi_ptr = ?"), {multPtr});
    meet.execute(QStringLiteral("DELETE FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"), {eventPtr, multPtr});
    transaction.commit();
    return true;
}

// Compares floats exactly, which works for whole numbers such as these; LoadSubEventEntry rounds
// the stored value first for that reason. 100 gives option 4, 150 is not listed and gives 17.
int DistanceOptionFor(float distance)
{
    for (int p = 0; p <= 16; ++p) {
        if (Distances[p] == distance)
            return p;
    }
    return 17;
}

// Counts from 1, unlike the option itself, so callers pass option + 1: option 4 becomes position 5
// and returns 100. Option 17 becomes 18 and returns 0, which is why callers read the custom box
// before coming here.
float DistanceForOption(int position)
{
    return position >= 1 && position <= 17 ? Distances[position - 1] : 0;
}

// Translates a stored row into control positions, replacing values the dialog cannot show with a
// first choice. Without a row the SubEventEntry defaults stand, with distance option 4 (100), and
// only the lanes are filled in.
SubEventEntry LoadSubEventEntry(db::Database& meet, qint64 eventPtr, qint64 multPtr, int meetLanes)
{
    SubEventEntry entry;
    const std::optional<db::Row> row =
        meet.selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"), {eventPtr, multPtr});
    if (!row) {
        entry.lanes = QString::number(meetLanes);
        return entry;
    }
    if (!row->text(QStringLiteral("event_note")).trimmed().isEmpty())
        entry.note = row->text(QStringLiteral("event_note"));
    // A stored 99.6 is shown as 100 and matches the listed option instead of becoming a custom
    // distance.
    const float distance = float(std::nearbyint(row->toDouble(QStringLiteral("Event_dist"))));
    entry.distanceOption = DistanceOptionFor(distance);
    if (entry.distanceOption == 17)
        entry.customDistance = QString::number(qint64(distance));
    entry.english = row->text(QStringLiteral("Res_Meas")) == QLatin1String("E");
    const QString letter = row->text(QStringLiteral("Event_stroke"));
    entry.kind = letter.size() == 1 && Kinds.contains(letter) ? int(Kinds.indexOf(letter)) + 1 : 1;
    // Derived from the kind and not from the stored Trk_Field, by the same K to T range that
    // StoreSubEvent uses when writing.
    entry.trackOrField = entry.kind >= 11 && entry.kind <= 20 ? QStringLiteral("F") : QStringLiteral("T");
    entry.lanes = QString::number(row->toInt(QStringLiteral("Num_finlanes")));
    const QString order = row->text(QStringLiteral("Finheat_order"));
    // As in the list, the length test keeps an empty text from being found at position 0 and read
    // as "A".
    const int position = order.size() == 1 ? int(QStringLiteral("ABCDE").indexOf(order)) + 1 : 0;
    entry.order = position < 1 || position > 3 ? 1 : position;
    // Reads a numeric code held as text. With last = 3, a stored 2 stays 2, 7 becomes 1, and 0 or
    // a text that is no number gives 0.
    auto code = [&row](const char* field, int last) {
        const int c = row->text(QString::fromLatin1(field)).toInt();
        return c > last ? 1 : c; // 0 chooses no entry; beyond the list the first
    };
    entry.scoreTable = code("Multi_table", 5);
    entry.heatAssign = code("Serp_Type", 3);
    entry.laneAssign = code("Std_lanes", 1);
    return entry;
}

// Returns the first failure with the control it concerns, or an empty result when all checks pass.
// It only reads the entry, so StoreSubEvent has to parse the same texts again.
SubEventCheck CheckSubEventEntry(const SubEventEntry& entry)
{
    using F = SubEventField;
    // Clamped so that a kind outside 1 to 22 cannot index past the letters; StoreSubEvent clamps
    // the same way, so both work with the same letter.
    const QChar letter = Kinds.at(std::clamp(entry.kind, 1, 22) - 1);
    if (entry.distanceOption == 17) {
        bool whole = false;
        const double custom = leadingNumber(entry.customDistance, &whole);
        // Also catches an empty box or plain text, which read as 0. "0.5" stops here, while
        // "1500.5" gets through and is refused by the next test as not whole.
        if (custom < 1)
            return {QStringLiteral("Custom Distance must be greater than 0 !"), F::CustomDistance};
        // Kind C may go beyond 32767, but no kind may exceed the largest 32-bit signed integer.
        if (!whole || (letter != u'C' && custom > 32767) || custom > 2147483647.0)
            return {QStringLiteral("Custom Distance must be a whole number from 1 to 32767 !"), F::CustomDistance};
    }
    // Kinds 9 and 10 are the track kinds allowed to have no distance.
    if (entry.trackOrField == QLatin1String("T") && entry.distanceOption == 0 && entry.kind != 9 && entry.kind != 10)
        return {QStringLiteral("Please select a distance for this event !"), F::None};
    if (entry.trackOrField == QLatin1String("F") && entry.english && entry.scoreTable != 3)
        return {QStringLiteral("Field events must be in metric when using point tables !"), F::None};
    // An empty box is valid: StoreSubEvent puts in the meet's lane count.
    const QString lanes = entry.lanes.trimmed();
    if (lanes.isEmpty())
        return {};
    bool number = false;
    const int n = lanes.toInt(&number);
    if (!number)
        return {QStringLiteral("Lanes/Positions must be a number from 1 to 160 !"), F::Lanes};
    const double distance = entry.distanceOption == 17 ? leadingNumber(entry.customDistance)
                                                       : DistanceForOption(entry.distanceOption + 1);
    // The limit depends on the bare distance number, whatever the unit: 12 lanes are refused at
    // 400 but accepted at 800. Kinds 9 and 10 without a distance count as 0 and fall under this
    // limit too.
    if (entry.trackOrField == QLatin1String("T") && distance < 600 && (n < 1 || n > 10))
        return {QStringLiteral("Lanes/Positions limited to 1 to 10 for track events less than 600 meters."), F::Lanes};
    if (n < 1 || n > 160)
        return {QStringLiteral("Lanes/Positions limited to 1 to ") + QString::number(160) + QStringLiteral(" !"), F::Lanes};
    return {};
}

// Updates the row when the two pointers find one, otherwise inserts one into the slot. Expects an
// entry that CheckSubEventEntry has passed, since a lanes text that is no number would be stored
// here as 0.
bool StoreSubEvent(db::Database& meet, qint64 eventPtr, qint64 multPtr, int slot, const SubEventEntry& entry,
                   int meetLanes)
{
    const QString letter = Kinds.mid(std::clamp(entry.kind, 1, 22) - 1, 1);
    const bool field = letter >= QLatin1String("K") && letter <= QLatin1String("T");
    double distance = entry.distanceOption == 17 ? std::nearbyint(leadingNumber(entry.customDistance))
                                                 : DistanceForOption(entry.distanceOption + 1);
    // Field kinds carry no distance, so one left over from an earlier choice in the dialog is
    // dropped.
    if (field)
        distance = 0;
    const QString lanes = entry.lanes.trimmed();
    const int laneCount = lanes.isEmpty() ? meetLanes : lanes.toInt();
    // Holds the columns common to update and insert. A choice of 0, meaning none, is stored as 1
    // for lane assignment, heat assignment and score table.
    QVariantMap values{
        {QStringLiteral("Res_Meas"), entry.english ? QStringLiteral("E") : QStringLiteral("M")},
        {QStringLiteral("Event_stroke"), letter},
        {QStringLiteral("Event_dist"), distance},
        {QStringLiteral("Trk_Field"), field ? QStringLiteral("F") : QStringLiteral("T")},
        {QStringLiteral("Num_finlanes"), laneCount},
        {QStringLiteral("Std_lanes"), QString::number(entry.laneAssign > 0 ? entry.laneAssign : 1)},
        {QStringLiteral("Serp_Type"), QString::number(entry.heatAssign > 0 ? entry.heatAssign : 1)},
        {QStringLiteral("Multi_table"), QString::number(entry.scoreTable > 0 ? entry.scoreTable : 1)},
        {QStringLiteral("event_note"), entry.note.trimmed().isEmpty() ? QStringLiteral(" ") : entry.note},
    };
    // With order 0 the column is left out altogether, so an update keeps the stored value. Order 3
    // is written as "C".
    if (entry.order >= 1 && entry.order <= 3)
        values.insert(QStringLiteral("Finheat_order"), QString(QChar(u'A' + entry.order - 1)));
    db::Transaction transaction(meet);
    if (meet.selectFirst(QStringLiteral("SELECT Mult_ptr FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"),
                         {eventPtr, multPtr})) {
        QStringList sets;
        QVariantList params;
        // Names and values are collected in the same pass, so each placeholder meets its own
        // value. The two pointers must be appended last to match the WHERE clause.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            sets << it.key() + QStringLiteral(" = ?");
            params << it.value();
        }
        params << eventPtr << multPtr;
        meet.execute(QStringLiteral("UPDATE Eventmulti SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE Event_ptr = ? AND Mult_ptr = ?"),
                     params);
    } else {
        // Tested within the transaction and only when adding; an update never changes the slot
        // number, the status or the automatic seeding.
        if (meet.selectFirst(QStringLiteral("SELECT Mult_ptr FROM Eventmulti WHERE Event_ptr = ? AND MultiEvent_no = ?"),
                             {eventPtr, slot}))
            return false;
        db::NewRow row = meet.addNew(QStringLiteral("Eventmulti"));
        row.set(QStringLiteral("Event_ptr"), eventPtr);
        row.set(QStringLiteral("MultiEvent_no"), slot);
        row.set(QStringLiteral("Event_stat"), QStringLiteral("U"));
        row.set(QStringLiteral("Auto_seed"), true);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }
    transaction.commit();
    return true;
}

// Goes with a false result from StoreSubEvent. The text promises a current list, so the caller has
// to refill it.
QString SubEventTakenText(const QString& where)
{
    return where + QStringLiteral(": another computer set up a sub-event here meanwhile.") + QChar(13)
        + QStringLiteral("Yours was not stored; the list now shows what the meet holds.");
}

} // namespace velmora::setup
