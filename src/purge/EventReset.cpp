/*
 * Takes events back to an earlier stage by blanking columns, deleting result rows and setting the
 * status back. A table of round fields, each with a class, is crossed with a rule saying which
 * reset clears which class, and this gives the column names for one event. ResetEvents hands those
 * names to a clearer that drops the ones a table does not have, then writes the new status, all
 * before a single commit. ResetCommand stands in front of it for the screen: it asks first and
 * turns a database error into a message.
 */
#include "purge/EventReset.h"

#include "common/SeedMarks.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace velmora::purge {

namespace {

// The rounds of an event in the order they run.
QStringList roundLetters(int rounds)
{
    // The count is clamped, so 0 runs as a final alone and 7 as four rounds. The final is last in
    // each list and the first letter is the event's first round, which ResetFieldNames relies on.
    switch (std::clamp(rounds, 1, 4)) {
    case 1:
        return {QStringLiteral("F")};
    case 2:
        return {QStringLiteral("P"), QStringLiteral("F")};
    case 3:
        return {QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("F")};
    default:
        return {QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("S"), QStringLiteral("F")};
    }
}

// Fields of a row outside its round groups.
struct RowResetField {
    const char* name;
    ResetClass cls;
};
// These are tested once per row, not once per round. A Scores reset takes Ev_score alone; the
// other two kinds take all three.
const RowResetField RowFields[] = {
    {"Ev_score", ResetClass::Score},
    // Points by a judges' decision stand until the results they judged are gone.
    {"JDEv_score", ResetClass::Result},
    {"dq_type", ResetClass::Result},
};

// Blank, spaces and U all count as unseeded, so a status of one blank is read the same as an empty
// one.
bool unseeded(const QString& status)
{
    const QString s = status.trimmed();
    return s.isEmpty() || s == QLatin1String("U");
}

// The value a cleared field holds: 0, false, or the single blank of "none".
QVariant clearedValue(const db::FieldDef& field)
{
    // The type comes from the table's own definition, so the field lists need not carry one. A
    // type with no case of its own gets the integer 0.
    switch (field.type) {
    case db::FieldType::Boolean:
        return false;
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return QStringLiteral(" ");
    case db::FieldType::Single:
    case db::FieldType::Double:
        return 0.0;
    default:
        return 0;
    }
}

// Builds one UPDATE per table and event from a list of wanted column names. Layouts are read once
// per table and kept for the clearer's life. It opens no transaction; ResetEvents holds one around
// it.
class FieldClearer {
public:
    explicit FieldClearer(db::Database& meet) : m_meet(meet) {}

    // Sets the fields the table has to their cleared values on the rows of the event.
    void clear(const QString& table, const QStringList& fields, qint64 eventPtr)
    {
        const db::TableDef& def = layout(table);
        QStringList parts;
        QVariantList params;
        for (const QString& name : fields) {
            // Names the table lacks are passed over, which lets one list serve tables with
            // different columns. The two lists grow together, so each placeholder meets its own
            // value.
            if (const db::FieldDef* field = def.field(name)) {
                parts << field->name + QStringLiteral(" = ?");
                params << clearedValue(*field);
            }
        }
        // With no known field the SET list would be empty and the statement invalid SQL.
        if (parts.isEmpty())
            return;
        // The pointer goes last because its placeholder stands after those of the SET list.
        params << eventPtr;
        m_meet.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Event_ptr = ?").arg(table, parts.join(QStringLiteral(", "))),
                       params);
    }

private:
    const db::TableDef& layout(const QString& table)
    {
        // The reference returned points into the hash and may not outlast the next insertion, so
        // clear finishes with one layout before another is asked for.
        auto it = m_layouts.find(table);
        if (it == m_layouts.end())
            it = m_layouts.insert(table, m_meet.table(table));
        return it.value();
    }

    db::Database& m_meet;
    QHash<QString, db::TableDef> m_layouts;
};

} // namespace

// The match is exact: a small r or any other text gives no kind, and the caller has to handle
// that.
std::optional<ResetKind> ResetKindOf(const QString& resetType)
{
    if (resetType == QLatin1String("R"))
        return ResetKind::Results;
    if (resetType == QLatin1String("E"))
        return ResetKind::ResultsAndSeeding;
    if (resetType == QLatin1String("S"))
        return ResetKind::Scores;
    return std::nullopt;
}

const QList<RoundResetField>& RoundResetFields()
{
    using C = ResetClass;
    // The order only sets the order of columns in the UPDATE. A suffix that makes no column of the
    // table is passed over by FieldClearer without an error, so a misspelt one would go unnoticed.
    static const QList<RoundResetField> fields{
        {"heat", C::Seeding},
        {"lane", C::Seeding},
        {"heat", C::Seeding, true},
        {"lane", C::Seeding, true},
        {"group", C::Seeding, false, true},
        {"exh", C::Advanced},
        {"hand", C::Result},
        {"stat", C::Result},
        {"Time", C::Result},
        {"course", C::Result},
        {"heatplace", C::Result},
        {"jdheatplace", C::Result},
        {"place", C::Result},
        {"jdplace", C::Result},
        {"wind", C::Result},
        {"points", C::Result},
        {"agegrade", C::Result},
        {"percent", C::Result},
        {"note", C::Result},
        {"award", C::Result, false, true},
        {"ptsplace", C::Score, false, true},
    };
    return fields;
}

bool ResetClears(ResetKind kind, ResetClass cls, bool firstRound)
{
    switch (cls) {
    // Points rest on results, so each of the three kinds clears them.
    case ResetClass::Score:
        return true;
    case ResetClass::Result:
        return kind != ResetKind::Scores;
    case ResetClass::Advanced:
        return kind != ResetKind::Scores && !firstRound;
    // In a three-round event a Results reset keeps the heats of P and clears those of S and F;
    // ResultsAndSeeding clears all three, and Scores none.
    case ResetClass::Seeding:
        return kind == ResetKind::ResultsAndSeeding || (kind == ResetKind::Results && !firstRound);
    }
    return false;
}

QStringList ResetFieldNames(ResetKind kind, int rounds)
{
    QStringList names;
    const QStringList letters = roundLetters(rounds);
    for (int i = 0; i < letters.size(); ++i) {
        const QString prefix = common::RoundColumnPrefix(letters.at(i));
        const bool final = letters.at(i) == QLatin1String("F");
        for (const RoundResetField& field : RoundResetFields()) {
            // In a one-round event F is both first and final: a Results reset then clears its
            // award but keeps heat, lane and group. With two rounds F is no longer first, so its
            // heat, lane, group and exh go as well.
            if ((field.finalOnly && !final) || !ResetClears(kind, field.cls, i == 0))
                continue;
            names << (field.un ? QStringLiteral("un") : QString()) + prefix + QString::fromLatin1(field.suffix);
        }
    }
    for (const RowResetField& field : RowFields) {
        // Score and Result do not depend on the round, so the true passed here changes nothing for
        // them; a Seeding or Advanced field added to RowFields would be treated as a first-round
        // one.
        if (ResetClears(kind, field.cls, true))
            names << QString::fromLatin1(field.name);
    }
    return names;
}

QString StatusAfterReset(ResetKind kind, const QString& status, int rounds)
{
    switch (kind) {
    case ResetKind::Results:
        // A seeded event goes back to 1 however far it had come, while a blank status is written
        // out as U.
        return unseeded(status) ? QStringLiteral("U") : QStringLiteral("1");
    case ResetKind::ResultsAndSeeding:
        return QStringLiteral("U");
    // The letter follows from the number of rounds: 1 gives A, 2 gives B, 4 gives D. A status
    // other than S is returned as it came.
    case ResetKind::Scores:
        // A scored event is done in its final again.
        if (status.trimmed() == QLatin1String("S"))
            return QString(QChar(u'A' + std::clamp(rounds, 1, 4) - 1));
        return status;
    }
    return status;
}

int ResetEvents(db::Database& meet, ResetKind kind, const std::vector<qint64>& eventPtrs)
{
    // An exception on the way skips the commit at the end, so events already handled in the loop
    // are not kept either.
    db::Transaction transaction(meet);
    FieldClearer clearer(meet);
    int reset = 0;
    for (qint64 eventPtr : eventPtrs) {
        const std::optional<db::Row> event = meet.selectFirst(
            QStringLiteral("SELECT Event_stat, Event_rounds, Trk_Field, Ind_rel FROM Event WHERE Event_ptr = ?"), {eventPtr});
        // A pointer with no event is skipped and not counted, so the number returned can be
        // smaller than the list.
        if (!event)
            continue;
        const int rounds = std::clamp(event->toInt(QStringLiteral("Event_rounds")), 1, 4);
        const bool relay = event->text(QStringLiteral("Ind_rel")) == QLatin1String("R");
        clearer.clear(relay ? QStringLiteral("Relay") : QStringLiteral("Entry"), ResetFieldNames(kind, rounds), eventPtr);

        // Sub-events are handled as one-round events whatever Event_rounds says, so a Results
        // reset keeps the heats and lanes in Entrymulti. Each sub-event's new status is worked out
        // from its own old one, not from that of the main event.
        if (event->text(QStringLiteral("Trk_Field")) == QLatin1String("M")) {
            clearer.clear(QStringLiteral("Entrymulti"), ResetFieldNames(kind, 1), eventPtr);
            for (const db::Row& sub : meet.select(
                     QStringLiteral("SELECT Mult_ptr, Event_stat FROM Eventmulti WHERE Event_ptr = ?"), {eventPtr})) {
                meet.execute(QStringLiteral("UPDATE Eventmulti SET Event_stat = ? WHERE Mult_ptr = ?"),
                             {StatusAfterReset(kind, sub.text(QStringLiteral("Event_stat")), 1),
                              sub.toLong(QStringLiteral("Mult_ptr"))});
            }
        }
        // A Scores reset keeps the rows of CCrank and clears only their scoring columns; the other
        // kinds delete the rows, so no columns need clearing there.
        if (kind == ResetKind::Scores) {
            clearer.clear(QStringLiteral("CCrank"), ResetFieldNames(kind, 1), eventPtr);
        } else {
            // Attempts, bar heights, winds and finish rows are results of the event's rounds.
            for (const char* table : {"SeriesHoriz", "SeriesVertical", "SeriesVertColumns", "Windreading", "CCtime", "CCrank"})
                meet.execute(QStringLiteral("DELETE FROM %1 WHERE Event_ptr = ?").arg(QString::fromLatin1(table)), {eventPtr});
        }
        meet.execute(QStringLiteral("UPDATE Event SET Event_stat = ? WHERE Event_ptr = ?"),
                     {StatusAfterReset(kind, event->text(QStringLiteral("Event_stat")), rounds), eventPtr});
        ++reset;
    }
    transaction.commit();
    return reset;
}

QString ResetCaption(ResetKind kind)
{
    switch (kind) {
    case ResetKind::Results:
        return QStringLiteral("Reset Event Results Only");
    case ResetKind::ResultsAndSeeding:
        return QStringLiteral("Reset Event Results and Seeding");
    case ResetKind::Scores:
        return QStringLiteral("Reset Scores");
    }
    return QString();
}

int ResetCommand(db::Database& meet, ResetKind kind, const std::vector<qint64>& eventPtrs, ui::Prompt& prompt)
{
    if (eventPtrs.empty()) {
        prompt.message(QStringLiteral("No events are ticked !"));
        return -1;
    }
    QString question;
    switch (kind) {
    case ResetKind::Results:
        question = QStringLiteral("Remove the results of the %1 ticked events ?\r\rThe first round keeps its heats and lanes.");
        break;
    case ResetKind::ResultsAndSeeding:
        question = QStringLiteral("Remove the results and the seeding of the %1 ticked events ?");
        break;
    case ResetKind::Scores:
        question = QStringLiteral("Remove the scores of the %1 ticked events ?");
        break;
    }
    // Any answer but Yes ends here, before the database is touched. The question gives the number
    // of ticks, the message afterwards the events really found and reset.
    if (prompt.yesNo(question.arg(eventPtrs.size()) + QStringLiteral("\r\rThis cannot be undone.")) != ui::Answer::Yes)
        return -1;
    try {
        const int reset = ResetEvents(meet, kind, eventPtrs);
        prompt.message(QStringLiteral("Events reset: %1").arg(reset));
        // This can be 0, when none of the ticked events exists any more; -1 stays reserved for a
        // reset that did not happen.
        return reset;
    } catch (const db::Error& e) {
        // Only db::Error is caught here; another exception goes on to the caller.
        prompt.error(QStringLiteral("Error resetting the events: ") + e.description());
        return -1;
    }
}

} // namespace velmora::purge
