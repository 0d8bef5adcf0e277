/*
 * Takes one row of the seeding list through preview: it locks the event or sub-event, loads the
 * round into a heat array, fills the empty lanes and hands the array to a callback that shows it.
 * That callback also receives a store function, which saves heats, scratches and event status in
 * one transaction. The list row is updated only after a successful store. The grid edits here,
 * swapping two rows or scratching an entry, work on the same kind of array, where Heat and Lane
 * give each row its sort key and Mark its row number.
 */
#include "seeding/SeedPreview.h"

#include "common/EventList.h"
#include "common/HeatAssignments.h"
#include "common/HeatRows.h"
#include "common/LaneOrders.h"
#include "common/RoundHeats.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "seeding/SeedRoundList.h"

#include <QRandomGenerator>

#include <optional>

namespace velmora::seeding {

using namespace common::HeatColumn;
using common::GridArray;
using common::HeatArray;

namespace {

int wholeCell(const HeatArray& heats, int row, int column)
{
    return int(common::leadingNumber(heats.value(row, column)));
}

// The key is derived from Heat and Lane, so it has to be rewritten after either changes and before
// the next sortByKey, or the row sorts to its old place.
void writeKey(HeatArray& heats, int row)
{
    heats.set(row, SortKey, common::HeatSortKey(heats.text(row, Heat), heats.text(row, Lane)));
}

void sortByKey(HeatArray& heats)
{
    if (heats.rowCount() > 1)
        common::XArraySort().Sort(heats, SortKey);
}

// Frees the lock a preview took, however the preview ends.
class PreviewLock {
public:
    explicit PreviewLock(database::MeetSession& session) : m_session(session) {}
    ~PreviewLock()
    {
        // Nothing was handed to hold, as in single-user mode, so there is nothing to free.
        if (!m_held)
            return;
        // The failure is shown here because an exception leaving a destructor would end the
        // program.
        try {
            database::FreeSoleEventLock(m_table, m_key, m_session);
        } catch (const errors::Error& error) {
            m_session.prompt().error(QStringLiteral("Error clearing event locking: ") + error.text());
        }
    }
    // A copy would free the same lock a second time.
    PreviewLock(const PreviewLock&) = delete;
    PreviewLock& operator=(const PreviewLock&) = delete;
    // Only records a lock that has already been taken. There is room for one, so a second call
    // would forget the first.
    void hold(database::LockTable table, qint64 key)
    {
        m_table = table;
        m_key = key;
        m_held = true;
    }

private:
    database::MeetSession& m_session;
    database::LockTable m_table = database::LockTable::Event;
    qint64 m_key = 0;
    bool m_held = false;
};

} // namespace

void NumberPreviewRows(HeatArray& heats)
{
    if (heats.rowCount() == 0)
        return;
    // Mark starts out equal to the row's own number, which SwapPreviewRows relies on to keep the
    // numbers in step with the grid.
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
        heats.set(r, Mark, QString::number(r));
}

GridArray NewScratchList()
{
    // Row 1 is a blank placeholder. ScratchGridEntry appends behind it, so the first scratch lands
    // in row 2.
    GridArray list(1, 1, 0, 1);
    list.set(1, 0, QStringLiteral(" "));
    list.set(1, 1, QStringLiteral(" "));
    return list;
}

QString PreviewGridCaption(const HeatArray& heats)
{
    if (heats.rowCount() == 0)
        return QStringLiteral("Event ");
    // The first row speaks for the whole grid, since the rows belong to one round of one event.
    const int r = heats.firstRow();
    return QStringLiteral("Event ") + heats.text(r, EventNumber) + QLatin1Char(' ') + heats.text(r, Title)
           + QLatin1Char(' ') + heats.text(r, RoundLabel);
}

RowEdit ApplyRowNumberEdit(HeatArray& heats, int row, const QString& typed, QString* refusal)
{
    // With no rows n is 0, so every typed number is refused. The number is a row of the grid, not
    // a heat or lane.
    const int n = heats.rowCount() > 0 ? heats.lastRow() : 0;
    bool ok = false;
    const QString text = typed.trimmed();
    const int target = text.toInt(&ok);
    if (text.isEmpty() || !ok || target < 1 || target > n) {
        if (refusal)
            *refusal = QStringLiteral("Please enter a number from 1 to ") + QString::number(n) + QStringLiteral(" !");
        return RowEdit::Refused;
    }
    // Typing the row's own number ends here, before any key is rewritten or the grid sorted.
    if (target == row)
        return RowEdit::Unchanged;
    SwapPreviewRows(heats, row, target);
    return RowEdit::Swapped;
}

void SwapPreviewRows(HeatArray& heats, int a, int b)
{
    // The occupants stay in their array rows and trade Heat and Lane; the sort then moves them. If
    // row 2 is lane 2 and row 5 is lane 5 of heat 1, the occupant of row 2 gets lane 5 and Mark
    // "5", and sorting carries it to row 5. Marks therefore match the row numbers again, provided
    // the grid was numbered and in key order before.
    const QVariant heat = heats.value(a, Heat);
    const QVariant lane = heats.value(a, Lane);
    heats.set(a, Heat, heats.value(b, Heat));
    heats.set(a, Lane, heats.value(b, Lane));
    heats.set(b, Heat, heat);
    heats.set(b, Lane, lane);
    writeKey(heats, a);
    writeKey(heats, b);
    heats.set(a, Mark, QString::number(b));
    heats.set(b, Mark, QString::number(a));
    sortByKey(heats);
}

void ClearPreviewOccupant(HeatArray& heats, int row)
{
    const QString blank = QStringLiteral(" ");
    // The loop depends on the occupant's columns being numbered without a gap from TeamNo to
    // TeamShort; a column added between them is blanked as well.
    for (int c = TeamNo; c <= TeamShort; ++c)
        heats.set(row, c, blank);
    // Arrays come in different widths, so a column is written only after checking that the array
    // reaches it.
    if (heats.lastColumn() >= RelayNo)
        heats.set(row, RelayNo, blank);
    if (heats.lastColumn() > common::HeatArrayShortLastColumn) {
        for (int c = Wind; c <= heats.lastColumn(); ++c)
            heats.set(row, c, blank);
        // Written after the blanking loop, so that a flag or result lying in the blanked span ends
        // as false or 0 and not as a space.
        heats.set(row, Disqualified, false);
        heats.set(row, Exhibition, false);
        heats.set(row, Result, 0);
        if (heats.lastColumn() >= Hand)
            heats.set(row, Hand, false);
    }
}

QString ScratchQuestion(const HeatArray& heats, int row, const QString& kind)
{
    // A relay is asked about with its team's abbreviation in quotes after the name, an athlete by
    // name alone.
    QString label = heats.text(row, Name).trimmed();
    if (kind == QLatin1String("R"))
        label += QStringLiteral(" '") + heats.text(row, TeamAbbr).trimmed() + QLatin1Char('\'');
    return QStringLiteral("Scratch ") + label + QStringLiteral(" from heat ") + heats.text(row, Heat)
           + QStringLiteral(", Lane ") + heats.text(row, Lane) + QStringLiteral(" ?");
}

bool ScratchGridEntry(HeatArray& heats, int row, const QString& kind, GridArray& athleteScr, GridArray& relayScr)
{
    // An empty lane has nobody to scratch, so neither the scratch lists nor the grid change.
    if (heats.text(row, Name).trimmed().isEmpty())
        return false;
    const bool relay = kind == QLatin1String("R");
    GridArray& list = relay ? relayScr : athleteScr;
    // A list that was never set up lacks the two columns written below, so it is replaced by a
    // fresh one.
    if (list.columnCount() < 2)
        list = NewScratchList();
    const int added = list.lastRow() + 1;
    list.redimPreserve(added);
    // The occupant is copied to the list before the row is cleared. A relay is recorded by its
    // number and team abbreviation, an athlete by the Competitor cell with a blank second column.
    if (relay) {
        list.set(added, 0, QString::number(common::leadingNumber(heats.value(row, Competitor))));
        list.set(added, 1, heats.text(row, TeamAbbr).trimmed());
    } else {
        list.set(added, 0, heats.text(row, Competitor).trimmed());
        list.set(added, 1, QStringLiteral(" "));
    }
    // The lane stays in the round, empty: nothing of the old occupant may reach whoever is
    // placed there later (team, relay number and results included).
    ClearPreviewOccupant(heats, row);
    return true;
}

int RoundPosition(const QString& roundLetter, int rounds)
{
    // Four rounds number P, Q, S and the final as 1 to 4; with three rounds S is 2 and the final
    // 3. An event of a single round gives 1 whatever the letter.
    if (roundLetter == QLatin1String("P") || rounds <= 1)
        return 1;
    if (roundLetter == QLatin1String("Q"))
        return 2;
    if (roundLetter == QLatin1String("S"))
        return rounds == 4 ? 3 : 2;
    return rounds;
}

PreviewStatus PreviewStatusAfter(const QString& roundLetter, int rounds, const QString& eventStatus, int heats)
{
    PreviewStatus status;
    const int k = RoundPosition(roundLetter, rounds);
    // The letter standing for round k done: "A" for the first round, "B" for the second.
    const QString done(QChar(QLatin1Char(char('A' + k - 1))));
    if (heats > 0) {
        // An event already at "S" or at this round's done letter keeps its status, so saving heats
        // again does not set it back to merely seeded.
        if (eventStatus == QLatin1String("S") || eventStatus == done)
            return status;
        status.changed = true;
        // A seeded round is stored as its position, so seeding the second round gives "2".
        status.eventStatus = QString::number(k);
        status.marker = QStringLiteral("S");
        status.text = QStringLiteral("Seeded");
        return status;
    }
    status.changed = true;
    // Without heats the event falls back to the state before this round: "U" for the first round,
    // otherwise the done letter of the round before, such as "A" for the second.
    status.eventStatus = k == 1 ? QStringLiteral("U") : QString(QChar(QLatin1Char(char('A' + k - 2))));
    status.marker = QStringLiteral("N");
    status.text = QStringLiteral("Un-Seeded");
    return status;
}

bool PreviewEventRound(database::MeetSession& session, GridArray& list, int row, bool fromPreviewButton,
                       GridArray& multiAgeGroups, const ShowSeedPreview& show, QRandomGenerator& random)
{
    ui::Prompt& prompt = session.prompt();
    const common::MeetServices& services = session.services();
    db::Database& meet = session.MeetDatabase();

    // The seeding list keeps an event round where every event list keeps it.
    static_assert(common::EventRoundColumns{seedcol::EventStatus, seedcol::EventPtr, seedcol::Round, seedcol::IndRel,
                                            seedcol::Rounds, seedcol::EventNumber, seedcol::Title, seedcol::Scored}
                  == common::EventRoundColumns{});
    bool unseeded = false;
    qint32 eventPtr = 0;
    QString roundLetter;
    QString kind;
    int rounds = 0;
    QString roundLabel;
    QString eventNumber;
    QString title;
    bool scored = false;
    bool read = false;
    // An exception and a plain false are treated alike, so a row that cannot be read ends in the
    // same message and no lock is taken.
    try {
        read = common::GetEventRoundFromList(row, list, unseeded, eventPtr, roundLetter, kind, rounds, roundLabel,
                                             eventNumber, title, scored, services);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read || eventPtr <= 0) {
        prompt.message(QStringLiteral("Problem getting event data"));
        return false;
    }
    // Above 0 the row is a sub-event of a combined event, and its lock and status update then go
    // to Eventmulti and not to Event.
    const qint32 multPtr = qint32(list.text(row, seedcol::MultPtr).trimmed().toLongLong());

    // Declared outside the try block so that it outlives every return and the catch below. The
    // lock is thus held while the preview is shown and until any error message has been closed.
    PreviewLock lock(session);
    try {
        const std::optional<db::Row> event =
            meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {eventPtr});
        std::optional<db::Row> sub;
        if (multPtr > 0)
            sub = meet.selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"),
                                   {eventPtr, multPtr});

        // The lock: one conditional update that no other holder survives.
        if (session.MultiUserMode() && (multPtr > 0 ? sub.has_value() : event.has_value())) {
            // Reached only in multi-user mode and when the row to lock was found. A sub-event is
            // locked by its own key, not by that of its event.
            const database::LockTable table = multPtr > 0 ? database::LockTable::Eventmulti : database::LockTable::Event;
            const qint64 key = multPtr > 0 ? multPtr : eventPtr;
            QString holder;
            const database::LockOutcome taken = database::TakeSoleEventLock(table, key, session, &holder);
            database::SayLockNotice(session, prompt);
            if (taken == database::LockOutcome::Refused) {
                if (multPtr > 0)
                    prompt.message(QStringLiteral("Event ") + eventNumber + QStringLiteral(" Sub-Event ")
                                       + QString::number(sub->toInt(QStringLiteral("MultiEvent_no")))
                                       + QStringLiteral(" is temporarily locked by ") + holder
                                       + QStringLiteral(".\nThis multi event cannot be previewed at this time."),
                                   prompt.caption());
                else
                    prompt.message(QStringLiteral("Event ") + eventNumber + QStringLiteral(" is temporarily locked by ")
                                       + holder + QStringLiteral(".\nThis event cannot be previewed at this time."),
                                   prompt.caption());
                return false;
            }
            // Only a lock taken by this call is handed over for release; with any other outcome
            // that is not a refusal, the preview goes on and frees nothing.
            if (taken == database::LockOutcome::Taken)
                lock.hold(table, key);
        }

        SeedPreviewInput input;
        input.unSeeded = unseeded;
        input.numRnds = rounds;
        bool shortRace = false;
        if (event) {
            input.multiAge = event->toBool(QStringLiteral("Multi_age"));
            input.trkField = event->text(QStringLiteral("Trk_Field")).trimmed();
            input.evName = event->text(QStringLiteral("Event_stroke")).left(1);
            input.divNo = event->toInt(QStringLiteral("Div_no"));
        }
        // The sub-event's own stroke and field letter replace those of the combined event, while
        // multiAge and divNo stay as the event gave them.
        if (sub) {
            input.evName = sub->text(QStringLiteral("Event_stroke")).left(1);
            input.trkField = sub->text(QStringLiteral("Trk_Field")).trimmed();
            // A sub-event counts as short when it is a "T" event under 600 in Event_dist, which
            // decides below whether the list's lane rule is kept.
            shortRace = input.trkField == QLatin1String("T") && sub->toDouble(QStringLiteral("Event_dist")) < 600;
        }
        if (input.trkField.isEmpty())
            input.trkField = QStringLiteral("T");

        // Blank or non-numeric text converts to 0 and is refused here, before the count is used to
        // size the lane order.
        const int lanes = list.text(row, seedcol::Lanes).trimmed().toInt();
        if (lanes < 1) {
            prompt.message(QStringLiteral("Event ") + eventNumber
                           + QStringLiteral(" has no lanes or positions per heat for this round.\nThis event cannot be previewed at this time."));
            return false;
        }

        std::vector<db::Row> entries = common::LoadRoundEntryRows(meet, eventPtr, multPtr, kind);
        HeatArray heats;
        qint32 rowCount = 0;
        // No entries is an error only for a round that is already seeded. An unseeded one goes on
        // with an empty array and can get an empty first heat further down.
        if (!entries.empty()) {
            const common::RoundPeople people = common::RoundPeople::load(meet);
            common::RoundHeatsRequest request;
            request.roundLetter = roundLetter;
            request.rounds = rounds;
            request.eventNumber = eventNumber;
            request.title = title;
            request.eventPtr = eventPtr;
            request.kind = kind;
            request.multPtr = multPtr;
            // Auto Team Split parts team-mates by the team number of each occupant.
            request.teamNumberInColumn9 = true;
            // Starts with a single row as working space; the array is fitted to rowCount once the
            // loading is done.
            heats.redim(1, 1, 0, common::HeatArrayShortLastColumn);
            if (!common::LoadRoundHeats(entries, people, heats, rowCount, request, roundLabel, multiAgeGroups, meet,
                                        services, prompt))
                return false;
            // With no rows loaded, the starting row must go too. The later tests for an empty
            // array would otherwise take it for a real lane.
            if (rowCount > 0)
                heats.redimPreserve(rowCount);
            else
                heats = HeatArray();
        } else if (!unseeded) {
            prompt.message(QStringLiteral("No entries found !"));
            return false;
        }

        // A sub-event uses rule "C" whatever the list says, unless it is a short race. A "T"
        // sub-event of 1500 gets "C", while one of 100 keeps the list's rule.
        QString rule = list.text(row, seedcol::LaneOrder).trimmed();
        if (multPtr > 0 && !shortRace)
            rule = QStringLiteral("C");
        // Slot 0 is unused so that positions count from 1. With 8 lanes the list has 9 strings,
        // and mid(1) passes on the 8 that matter.
        QStringList order(lanes + 1);
        ui::Messages messages;
        bool haveRange = false;
        int low = 0;
        int high = 0;
        // A failure to find the lane order does not stop the preview. The empty lanes are left
        // out, and heats already loaded are still shown.
        try {
            common::GetLaneOrder(order, input.trkField, lanes, rule, eventPtr, meet, random, messages);
            input.lanes = order.mid(1);
            haveRange = common::GetLaneRange(low, high, input.lanes, lanes);
        } catch (const std::exception&) {
            haveRange = false;
        }
        // Stands after the try block so that messages gathered before a failure are shown too.
        messages.show(prompt);
        if (haveRange) {
            int lastHeat = 1;
            if (heats.rowCount() > 0) {
                // Sorting first puts the highest heat in the last row, which is where lastHeat is
                // read.
                sortByKey(heats);
                lastHeat = wholeCell(heats, heats.lastRow(), Heat);
            } else if (!common::CreateEmptyHeatOne(heats, common::HeatArrayShortLastColumn, roundLetter, eventNumber,
                                                   title, eventPtr, kind, prompt)) {
                return false;
            }
            common::EmptyLaneRound round;
            round.eventPtr = eventPtr;
            round.eventNumber = eventNumber;
            round.indRel = kind;
            round.title = title;
            round.round = roundLetter;
            round.roundLabel = roundLabel;
            qint32 count = heats.rowCount();
            common::AddEmptyLaneRows(1, lastHeat, 1, high, count, heats, round);
        }
        // Comes up when an unseeded round has no rows and no lane range could be found, so not
        // even an empty heat was made.
        if (heats.rowCount() == 0) {
            prompt.message(QStringLiteral("Event ") + eventNumber
                           + QStringLiteral(" has no heats or lanes to show.\nThis event cannot be previewed at this time."));
            return false;
        }
        // The rows for empty lanes were added after the earlier sort and have to be brought into
        // heat and lane order.
        sortByKey(heats);

        // Heats, scratches and the round's status are stored together or not at all, by the
        // dialog's Accept while it is still open: a refused write leaves it open as adjusted.
        qint32 count = 0;
        // These locals carry results out of the store function, which refers to them directly. It
        // may therefore be called only while show is running, not kept for later.
        int highest = 0;
        PreviewStatus status;
        bool stored = false;
        const StoreSeedPreview store = [&](const SeedPreviewResult& kept) {
            try {
                db::Transaction transaction(meet);
                QString failure;
                // What is saved is the heats array that was also handed to show; the result passed
                // in supplies just the scratches. The call also fills count and highest, which the
                // steps after it need.
                if (!common::SaveHeatAssignments(meet, kept.athleteScr, kept.relayScr, heats, eventPtr, count, highest,
                                                 kind, roundLetter, rounds, unseeded, multPtr, &failure)) {
                    prompt.error(HeatsNotSavedText(failure));
                    return false;
                }
                // Has to follow the saving, because highest decides between seeded and unseeded.
                // Without the Preview button the status stays unchanged, in the database and in
                // the list.
                if (fromPreviewButton) {
                    status = PreviewStatusAfter(roundLetter, rounds, list.text(row, seedcol::EventStatus).trimmed(),
                                                highest);
                    if (status.changed) {
                        if (multPtr > 0)
                            meet.execute(QStringLiteral("UPDATE Eventmulti SET Event_stat = ? WHERE Event_ptr = ? AND Mult_ptr = ?"),
                                         {status.eventStatus, eventPtr, multPtr});
                        else
                            meet.execute(QStringLiteral("UPDATE Event SET Event_stat = ? WHERE Event_ptr = ?"),
                                         {status.eventStatus, eventPtr});
                    }
                }
                // Returning before this point leaves the transaction uncommitted, so heats and
                // scratches are not kept without the matching status.
                transaction.commit();
            } catch (const std::exception& error) {
                // The status may have been worked out before the write failed; it is reset so that
                // it cannot reach the list. Returning false lets the caller try again.
                status = PreviewStatus();
                prompt.error(HeatsNotSavedText(errors::textOf(error)));
                return false;
            }
            stored = true;
            return true;
        };
        show(heats, input, store);
        // Closing the preview without a successful store leaves the list row as it was.
        if (!stored)
            return false;
        // Done after the commit, so the list takes on the new counts and status without being read
        // again and does not run ahead of the database.
        list.set(row, seedcol::Entries, QString::number(count));
        list.set(row, seedcol::Heats, QString::number(highest));
        if (status.changed) {
            list.set(row, seedcol::EventStatus, status.eventStatus);
            list.set(row, seedcol::RoundStatus, status.marker);
            list.set(row, seedcol::Status, status.text);
        }
        return true;
    } catch (const std::exception& error) {
        prompt.error(HeatsNotSavedText(errors::textOf(error)));
    }
    return false;
}

QString HeatsNotSavedText(const QString& failure)
{
    const QString said = QStringLiteral("Problem saving heats and lanes. Nothing was changed.");
    // A known reason goes on a second line; an empty one leaves just the general sentence.
    return failure.isEmpty() ? said
                             : said + QLatin1Char('\n') + errors::failureOfCommand(QStringLiteral("Preview / Adjust"), failure);
}

bool BuildSeedPreviewArray(GridArray& pad, const GridArray& entryList, const QString& kind, const QString& eventNumber,
                           const QString& title)
{
    const int n = entryList.rowCount();
    // Emptied before anything else, so an empty entry list leaves no rows of an earlier pad
    // behind. The result is true in that case too.
    pad = GridArray();
    if (n > 0)
        pad.redim(1, n, 0, 25);
    const bool relay = kind == QLatin1String("R");
    for (int i = 1; i <= n; ++i) {
        // The pad counts its rows from 1 wherever the entry list begins: if that list starts at
        // row 0, pad row 1 takes entry row 0.
        const int from = entryList.firstRow() + i - 1;
        pad.set(i, 0, QString::number(i));
        pad.set(i, 2, eventNumber);
        pad.set(i, 3, kind);
        pad.set(i, 4, title);
        pad.set(i, 6, false);
        pad.set(i, 9, QStringLiteral(" "));
        // Source columns are plain numbers, so a change in the entry list's layout has to be
        // repeated here. Only pad column 15 depends on the kind, taking column 3 for a relay and
        // 23 otherwise.
        pad.set(i, 13, entryList.value(from, 6));
        pad.set(i, 14, entryList.value(from, 22));
        pad.set(i, 15, entryList.value(from, relay ? 3 : 23));
        pad.set(i, 17, entryList.value(from, 8));
        pad.set(i, 19, QStringLiteral(" "));
        pad.set(i, 23, QStringLiteral(" "));
    }
    return true;
}

} // namespace velmora::seeding
