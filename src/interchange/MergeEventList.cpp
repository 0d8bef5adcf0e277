/*
 * Fills a grid with the event rounds whose status matches the wanted state: completed, seeded or
 * partly completed. LoadMergeEventList picks the candidates from the whole meet or from one
 * session's schedule, and a ListBuilder turns their status codes into rounds and appends the rows.
 * Constructing the builder empties the grid, and placeholderWhenEmpty() must come after the last
 * row, since it decides by the row count. Completed and seeded rounds are told apart by the same
 * routine, which is given a different first code for each.
 */
#include "interchange/MergeEventList.h"

#include "common/EventTitles.h"
#include "interchange/MergeResultsExport.h"
#include "platform/db/Database.h"

#include <QHash>

namespace velmora::interchange {

namespace {

// The round of an event of `rounds` rounds whose status is `code`: `last` (the final's own
// code, or "S" for done rounds when `scoredToo`) gives F; otherwise the first round's code gives
// P, the second's S in three rounds and Q in four, the third's S in four.
QString roundFor(int rounds, const QString& code, QChar first, bool scoredToo)
{
    // A status that is empty or longer than one character names no round, and neither does a round
    // count outside 1 to 4.
    if (rounds < 1 || rounds > 4 || code.size() != 1)
        return QString();
    const QChar c = code.at(0);
    // The final's code lies rounds - 1 after the first. With first A and four rounds, A gives P, B
    // gives Q, C gives S and D gives F; with three rounds B gives S and C gives F. Testing the
    // final first lets the first code mean F in an event of one round.
    if (c == QChar(first.unicode() + rounds - 1) || (scoredToo && c == QLatin1Char('S')))
        return QStringLiteral("F");
    if (c == first && rounds >= 2)
        return QStringLiteral("P");
    if ((c == QChar(first.unicode() + 1) && rounds == 3) || (c == QChar(first.unicode() + 2) && rounds == 4))
        return QStringLiteral("S");
    if (c == QChar(first.unicode() + 1) && rounds == 4)
        return QStringLiteral("Q");
    return QString();
}

QString eventNumberText(const db::Row& event)
{
    return QString::number(event.toLong(QStringLiteral("Event_no"))) + event.text(QStringLiteral("Event_ltr")).trimmed();
}

// Appends rows to the caller's grid for one run with one choice of rounds. It keeps references to
// the database, the services and the grid, so it must not outlive them.
class ListBuilder {
public:
    ListBuilder(db::Database& meet, const common::MeetServices& services, MergeRounds rounds, common::GridArray& list)
        : m_meet(meet), m_services(services), m_rounds(rounds), m_list(list)
    {
        // Sets the bounds to rows 1 to 0, an empty grid whose columns are already in place; rows
        // are counted from 1.
        m_list.redim(1, 0, 0, mergelist::LastColumn);
    }

    // The round offered for the candidate, empty when none.
    QString offered(const db::Row& event, int rounds, const QString& status) const
    {
        // Completed rounds are read from the letter codes, the two other choices from the digit
        // codes.
        if (m_rounds == MergeRounds::Completed)
            return GetCompletedRound(rounds, status);
        // A partly completed round is a seeded one that already has a result. The result query
        // comes last in the condition, so it is not run for an event without a seeded round.
        QString round = GetSeededRound(rounds, status);
        if (!round.isEmpty() && m_rounds == MergeRounds::PartiallyCompleted
            && !RoundHasAnyResult(m_meet, event.toLong(QStringLiteral("Event_ptr")), event.text(QStringLiteral("Ind_rel")),
                                  round))
            round.clear();
        return round;
    }

    // Appends one row for a round. A subEvent means the row is one part of a multi-event: its
    // number and pointer are then stored too, and the title is made from both rows.
    void add(const db::Row& event, const QString& round, const QString& status, int rounds, const db::Row* subEvent)
    {
        const int r = m_list.rowCount() + 1;
        m_list.redimPreserve(r);
        // Seeded and partly completed rounds share the mode S; the status text is what tells them
        // apart in the grid.
        const QString mode = m_rounds == MergeRounds::Completed ? QStringLiteral("D") : QStringLiteral("S");
        QString title;
        if (!subEvent) {
            title = common::FormatEventTitle(
                event.text(QStringLiteral("Event_sex")), float(event.toDouble(QStringLiteral("Event_dist"))),
                event.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
                event.text(QStringLiteral("Res_Meas")), event.text(QStringLiteral("event_note")),
                event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")),
                event.toInt(QStringLiteral("Relay_size")), false, false, false, m_services);
        } else {
            // Sex, ages and division come from the parent event; distance, stroke, measure and
            // note come from the part. Part 3 gets the kind, then ": #3 " and its own title.
            int count = 0;
            QString kind;
            common::GetMultiEventKind(event.text(QStringLiteral("Event_stroke")), count, kind, false, m_services);
            title = kind + QStringLiteral(": #") + QString::number(subEvent->toInt(QStringLiteral("MultiEvent_no")))
                  + QLatin1Char(' ')
                  + common::FormatEventTitle(
                        event.text(QStringLiteral("Event_sex")), float(subEvent->toDouble(QStringLiteral("Event_dist"))),
                        subEvent->text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                        event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
                        subEvent->text(QStringLiteral("Res_Meas")), subEvent->text(QStringLiteral("event_note")),
                        QStringLiteral(" "), QStringLiteral("I"), 4, true, false, false, m_services);
        }
        // Scored needs a final with status S in a completed list. A completed final that still has
        // its letter code shows Done, as do the earlier rounds.
        QString statusText = QStringLiteral("Done");
        if (round == QLatin1String("F") && status == QLatin1String("S") && m_rounds == MergeRounds::Completed)
            statusText = QStringLiteral("Scored");
        else if (mode == QLatin1String("S"))
            statusText = m_rounds == MergeRounds::PartiallyCompleted ? QStringLiteral("Part Done") : QStringLiteral("Seeded");
        m_list.set(r, mergerow::Selected, false);
        m_list.set(r, mergelist::EventNumber, eventNumberText(event));
        m_list.set(r, mergerow::Round, round);
        m_list.set(r, mergelist::Status, statusText);
        m_list.set(r, mergelist::Title, title);
        m_list.set(r, mergerow::EventPtr, QString::number(event.toLong(QStringLiteral("Event_ptr"))));
        m_list.set(r, mergerow::RoundCount, QString::number(rounds));
        m_list.set(r, mergerow::Kind, event.text(QStringLiteral("Ind_rel")));
        m_list.set(r, mergelist::StatusCode, status);
        m_list.set(r, mergelist::Mode, mode);
        // A 0 here and in the next column marks an ordinary event.
        m_list.set(r, mergerow::MultPtr, subEvent ? qint32(subEvent->toLong(QStringLiteral("Mult_ptr"))) : 0);
        m_list.set(r, mergerow::SubEventNo, subEvent ? subEvent->toInt(QStringLiteral("MultiEvent_no")) : 0);
    }

    // Puts one row with a message into a grid that got none. Afterwards the row count is 1, so a
    // caller cannot tell from the count alone that nothing matched.
    void placeholderWhenEmpty()
    {
        if (m_list.rowCount() > 0)
            return;
        m_list.redim(1, 1, 0, mergelist::LastColumn);
        // One value per column, in column order. at() needs a valid index, so a column added to
        // the grid needs a value here as well.
        const QVariantList values{false, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                  QStringLiteral("No events match filter criteria"), QStringLiteral("0"),
                                  QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("N"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(" ")};
        for (int c = 0; c <= mergelist::LastColumn; ++c)
            m_list.set(1, c, values.at(c));
    }

private:
    db::Database& m_meet;
    const common::MeetServices& m_services;
    MergeRounds m_rounds;
    common::GridArray& m_list;
};

} // namespace

// With two rounds, A gives P, and B or S gives F. S stands for the final whatever the number of
// rounds, so the earlier rounds of a scored event are not offered.
QString GetCompletedRound(int rounds, const QString& status)
{
    return roundFor(rounds, status, QLatin1Char('A'), true);
}

// With three rounds, 1 gives P, 2 gives S and 3 gives F. A letter gives an empty text, so a
// completed round does not count as seeded.
QString GetSeededRound(int rounds, const QString& status)
{
    return roundFor(rounds, status, QLatin1Char('1'), false);
}

// Looks for one entry or relay with a time above 0 in the round's column; a zero or a null does
// not count as a result. A round other than P, S or Q is looked up as the final.
bool RoundHasAnyResult(db::Database& meet, qint64 eventPtr, const QString& indRel, const QString& round)
{
    QString field = QStringLiteral("Fin_Time");
    if (round == QLatin1String("P"))
        field = QStringLiteral("Pre_Time");
    else if (round == QLatin1String("S"))
        field = QStringLiteral("Sem_Time");
    else if (round == QLatin1String("Q"))
        field = QStringLiteral("Qtr_Time");
    const QString table = indRel == QLatin1String("R") ? QStringLiteral("Relay") : QStringLiteral("Entry");
    // Field and table names come from the fixed lists above; the event is bound.
    return meet
        .selectFirst(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE Event_ptr = ? AND ") + field
                         + QStringLiteral(" > 0 LIMIT 1"),
                     {eventPtr})
        .has_value();
}

// A sessionKey of 0 lists the whole meet by event number and letter; another key lists that
// session's items in their scheduled order.
void LoadMergeEventList(db::Database& meet, const common::MeetServices& services, qint64 sessionKey,
                        MergeGender gender, MergeRounds rounds, common::GridArray& list)
{
    ListBuilder builder(meet, services, rounds, list);
    QString sql = QStringLiteral("SELECT * FROM Event");
    QVariantList params;
    // An event whose gender code is neither F nor M is found only under Both.
    if (gender != MergeGender::Both) {
        sql += QStringLiteral(" WHERE Event_gender = ?");
        params << (gender == MergeGender::Female ? QStringLiteral("F") : QStringLiteral("M"));
    }
    const std::vector<db::Row> events = meet.select(sql + QStringLiteral(" ORDER BY Event_no, Event_ltr"), params);
    if (sessionKey == 0) {
        for (const db::Row& event : events) {
            const QString status = event.text(QStringLiteral("Event_stat"));
            const int n = event.toInt(QStringLiteral("Event_rounds"));
            const QString round = builder.offered(event, n, status);
            if (!round.isEmpty())
                builder.add(event, round, status, n, nullptr);
        }
        builder.placeholderWhenEmpty();
        return;
    }
    // Holds pointers into the events vector, which must therefore stay unchanged while the
    // session's items are read.
    QHash<qint64, const db::Row*> byPointer;
    for (const db::Row& event : events)
        byPointer.insert(event.toLong(QStringLiteral("Event_ptr")), &event);
    const std::vector<db::Row> items = meet.select(
        QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"), {sessionKey});
    for (const db::Row& item : items) {
        // A missing key gives a null pointer. That is how an item drops out when the gender filter
        // left its event unloaded.
        const db::Row* event = byPointer.value(item.toLong(QStringLiteral("Event_ptr")));
        if (!event)
            continue;
        const qint64 multPtr = item.toLong(QStringLiteral("Multi_ptr"));
        if (multPtr < 1) {
            const QString status = event->text(QStringLiteral("Event_stat"));
            const int n = event->toInt(QStringLiteral("Event_rounds"));
            const QString round = builder.offered(*event, n, status);
            // The item's round must be the one the event's status offers now. An event of two
            // rounds with status B offers F, so its item for round P is skipped.
            if (!round.isEmpty() && round == item.text(QStringLiteral("Sess_rnd")))
                builder.add(*event, round, status, n, nullptr);
            continue;
        }
        // Parts of a multi-event are listed for completed rounds and not for the seeded choices;
        // the whole-meet list above does not look for them.
        if (rounds != MergeRounds::Completed)
            continue;
        const std::optional<db::Row> sub =
            meet.selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"),
                             {event->value(QStringLiteral("Event_ptr")), multPtr});
        if (!sub)
            continue;
        const QString status = sub->text(QStringLiteral("Event_stat"));
        // A part counts as a single round, so A and S both give F, and its item is listed when it
        // is scheduled as F.
        const QString round = GetCompletedRound(1, status);
        if (!round.isEmpty() && round == item.text(QStringLiteral("Sess_rnd")))
            builder.add(*event, round, status, 1, &*sub);
    }
    builder.placeholderWhenEmpty();
}

} // namespace velmora::interchange
