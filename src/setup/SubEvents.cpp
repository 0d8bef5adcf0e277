#include "setup/SubEvents.h"

#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QStringList>

namespace velmora::setup {

namespace Col = SubEventColumn;

namespace {

QString listItem(const QStringList& list, int position)
{
    return position > 0 && position < list.size() ? list.at(position) : list.value(0);
}

// One sub-event of a programme as its table writes it; lanes -1 is the meet's lane count.
struct Entry {
    const char* trackOrField;
    float distance;
    const char* kind;
    int lanes; // -1: the meet's lanes
    bool closing = false; // the closing race: best points, low to high
};

} // namespace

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
        group = !group;
        int count = 0;
        QString shortName;
        common::GetMultiEventKind(kind, count, shortName, false, services);
        QList<QStringList> slotRows;
        for (int s = 1; s <= count; ++s) {
            QStringList cells(Col::MultPtr + 1, QStringLiteral(" "));
            cells[Col::Slot] = QString::number(s);
            cells[Col::Name] = shortName + QLatin1Char(' ') + common::GetGenderWord(genderWord, services)
                + QStringLiteral(": Un-defined");
            cells[Col::MultPtr] = QStringLiteral("-1");
            slotRows.append(cells);
        }
        for (const db::Row& m : meet.select(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? ORDER BY Mult_ptr"),
                                            {eventPtr})) {
            const int slot = m.toInt(QStringLiteral("MultiEvent_no"));
            if (slot < 1 || slot > count)
                continue;
            QStringList& cells = slotRows[slot - 1];
            cells[Col::Name] = shortName + QStringLiteral(": ")
                + common::FormatEventTitle(genderWord, float(m.toDouble(QStringLiteral("Event_dist"))),
                                           m.text(QStringLiteral("Event_stroke")), e.toInt(QStringLiteral("Low_age")),
                                           e.toInt(QStringLiteral("High_Age")), e.toInt(QStringLiteral("Div_no")),
                                           m.text(QStringLiteral("Res_Meas")), m.text(QStringLiteral("event_note")),
                                           QStringLiteral(" "), 4, true, false, false, services);
            cells[Col::Status] = common::GetEventStatusText(m.text(QStringLiteral("Event_stat")), 1, false, true);
            cells[Col::Table] = listItem(tables, m.text(QStringLiteral("Multi_table")).toInt());
            cells[Col::Measure] = m.text(QStringLiteral("Res_Meas")) == QLatin1String("E") ? QStringLiteral("English")
                                                                                          : QStringLiteral("Metric");
            cells[Col::Positions] = QString::number(m.toInt(QStringLiteral("Num_finlanes")));
            cells[Col::HeatAssign] = listItem(heats, m.text(QStringLiteral("Serp_Type")).toInt());
            cells[Col::PosAssign] = listItem(positions, m.text(QStringLiteral("Std_lanes")).toInt());
            int order = QStringLiteral("ABCDE").indexOf(m.text(QStringLiteral("Finheat_order"))) + 1;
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
            list.set(row, Col::EventPtr, QString::number(eventPtr));
            list.set(row, Col::Kind, kind);
            list.set(row, Col::Gender, e.text(QStringLiteral("Event_gender")));
            list.set(row, Col::Group, group);
        }
    }
}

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
    const bool men = gender == QLatin1String("M");
    const bool women = gender == QLatin1String("F");
    const bool aau = settings.Meet_class == 5;
    QList<Entry> programme;
    const Entry lj{"F", 0, "M", 16}, sp{"F", 0, "R", 16}, hj{"F", 0, "K", 16}, pv{"F", 0, "L", 16};
    const Entry dt{"F", 0, "O", 16}, jt{"F", 0, "Q", 16}, ht{"F", 0, "P", 16}, wt{"F", 0, "S", 16};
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
        if (!indoor)
            programme = {hurdles(100), hj, sp, dash(200), lj, jt, run(800, 16)};
        else
            programme = {dash(60), lj, sp, hj, hurdles(60), pv, run(men ? 1000 : 800, 16)};
    } else if (kindCode == QLatin1String("3")) {
        programme = {hurdles(60), men ? lj : hj, sp, men ? hj : lj, run(men ? 1000 : 800, 16)};
    } else if (kindCode == QLatin1String("4")) {
        if (youth && aau)
            programme = {hurdles(100), lj, sp, hj, run(800, 16)};
        else if (youth)
            programme = {hurdles(men ? 110 : 100), sp, hj, lj, run(men ? 1500 : 800, 16)};
        else if (men)
            programme = {lj, jt, dash(200), dt, run(1500, 16)};
        else
            programme = {hurdles(100), hj, sp, lj, run(800, 16)};
    } else if (kindCode == QLatin1String("5")) {
        if (aau)
            programme = {hj, sp, dash(200)};
        else
            programme = {dash(men ? 400 : women ? 200 : 0), sp, hj};
    } else if (kindCode == QLatin1String("6")) {
        programme = {ht, sp, dt, jt, wt};
    } else if (kindCode == QLatin1String("9")) {
        programme = {dash(100), lj, sp, dash(400), hurdles(women ? 100 : 110), hj, jt, run(1000, -1)};
    }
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

bool HasSubEvents(db::Database& meet, qint64 eventPtr)
{
    return meet.selectFirst(QStringLiteral("SELECT Mult_ptr FROM Eventmulti WHERE Event_ptr = ?"), {eventPtr}).has_value();
}

bool WriteStandardProgramme(db::Database& meet, qint64 eventPtr, const QList<ProgrammeRow>& programme)
{
    db::Transaction transaction(meet);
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
        row.set(QStringLiteral("event_note"), QStringLiteral(" "));
        row.set(QStringLiteral("Auto_seed"), true);
        row.update();
    }
    transaction.commit();
    return true;
}

bool DeleteSubEvent(db::Database& meet, qint64 eventPtr, qint64 multPtr, const QString& rowText, bool multiUser,
                    ui::Prompt& prompt)
{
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
    for (const char* table : {"Entrymulti", "SeriesHoriz", "SeriesVertical", "SeriesVertColumns", "Windreading"})
        meet.execute(QStringLiteral("DELETE FROM %1 WHERE Mult_ptr = ?").arg(QLatin1String(table)), {multPtr});
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Multi_ptr = ?"), {multPtr});
    meet.execute(QStringLiteral("DELETE FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"), {eventPtr, multPtr});
    transaction.commit();
    return true;
}

} // namespace velmora::setup
