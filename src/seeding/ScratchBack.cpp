/*
 * Ranks the unscratched entries of one event by seed mark, turns a band of ranks into alternates
 * and scratches those behind it. ScratchBackEvent drives this: it reads the entries in a
 * transaction, gives each a text sort key from ScratchBackRankKey, sorts the array and writes the
 * flags back. The list tests and the confirmation text stand beside it and write nothing.
 */
#include "seeding/ScratchBack.h"

#include "common/MeetServices.h"
#include "common/SeedMarks.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "seeding/SeedRoundList.h"

#include <cmath>

namespace velmora::seeding {

namespace Col = ScratchBackColumn;

bool IsScratchBackRound(const common::GridArray& rounds, int row)
{
    // QString::contains is true for an empty text, so a blank status passes along with U.
    return rounds.boolean(row, seedcol::Selected)
        && QStringLiteral("U").contains(rounds.text(row, seedcol::EventStatus).trimmed());
}

int FirstScratchBackRound(const common::GridArray& rounds)
{
    for (int r = rounds.firstRow(); r <= rounds.lastRow(); ++r) {
        // Row 0 is passed over because 0 is the answer for no such round.
        if (r >= 1 && IsScratchBackRound(rounds, r))
            return r;
    }
    return 0;
}

QString ScratchBackConfirmation(int first, int alternates)
{
    if (alternates < 1)
        return QStringLiteral("For events selected that are Un-Seeded, scratch entries from rank ") + QString::number(first)
            + QStringLiteral(" to the last rank ?");
    return QStringLiteral("Scratch all entries for Un-Seeded events selected from rank ") + QString::number(first + alternates)
        + QStringLiteral(" to the last rank and make ") + QString::number(first) + QStringLiteral(" to ")
        + QString::number(first + alternates - 1) + QStringLiteral(" alternates ?");
}

bool IsTrackKind(const QString& kindCode)
{
    // An empty code has to be ruled out first: contains would find the empty text in the list.
    return !kindCode.isEmpty() && QStringLiteral("ABCDEFGHIJWXYZ").contains(kindCode.left(1));
}

QString ScratchBackRankKey(const QString& markText, bool trackEvent, const common::MeetServices& services)
{
    QString text = markText.trimmed();
    text.replace(services.formats().separatorInUse(), QLatin1Char('.'));
    bool ok = false;
    const double mark = text.toDouble(&ok);
    const qint64 hundredths = ok && std::isfinite(mark) ? std::llround(std::fabs(mark) * 100) : 0;
    if (hundredths == 0)
        return QStringLiteral("Z");
    // Field marks rank the longest first: their complement ascends as the mark grows.
    const qint64 value = trackEvent ? hundredths : Q_INT64_C(999999999999) - hundredths;
    // Twelve digits make text order equal number order. A track mark of 12.50 gives A000000001250;
    // a field mark of 15.00 gives A999999998499, ahead of 14.00 with A999999998599. The Z of a
    // round without a mark follows every A.
    return QStringLiteral("A") + QString::number(value).rightJustified(12, QLatin1Char('0'));
}

bool ScratchBackEvent(db::Database& meet, const common::GridArray& rounds, int row, int first, int alternates,
                      common::GridArray& rankArray, const common::MeetServices& services, ui::Messages& messages)
{
    const bool relay = rounds.text(row, seedcol::IndRel) == QLatin1String("R");
    const qint64 eventPtr = rounds.text(row, seedcol::EventPtr).toLongLong();
    const QString round = rounds.text(row, seedcol::Round);
    const int roundCount = rounds.text(row, seedcol::Rounds).toInt();
    const bool track = IsTrackKind(rounds.text(row, seedcol::KindCode));
    const QString numberField = relay ? QStringLiteral("Relay_no") : QStringLiteral("Ath_no");

    db::Transaction transaction(meet);
    const std::vector<db::Row> rows = meet.select(
        (relay ? QStringLiteral("SELECT * FROM Relay") : QStringLiteral("SELECT * FROM Entry"))
            + QStringLiteral(" WHERE Event_ptr = ? ORDER BY ") + numberField,
        {eventPtr});
    rankArray.redim(1, 0, 0, Col::Last);
    for (const db::Row& entry : rows) {
        common::SeedMark seed;
        seed.mark = QStringLiteral("0.00");
        seed.hand = QStringLiteral(" ");
        common::GetSeedMark(entry, round, roundCount, seed, services, messages);
        if (seed.scratched)
            continue;
        const int k = rankArray.rowCount() + 1;
        if (k == 1)
            rankArray.redim(1, 1, 0, Col::Last);
        else
            rankArray.redimPreserve(k);
        rankArray.set(k, Col::Number, QString::number(entry.toLong(numberField)));
        rankArray.set(k, Col::Scratch, false);
        rankArray.set(k, Col::Alternate, seed.alternate);
        rankArray.set(k, Col::SortKey, ScratchBackRankKey(seed.mark, track, services));
    }
    const int k = rankArray.rowCount();
    // Nothing has been written so far, so leaving without a commit changes nothing.
    if (k < first)
        return false;
    common::XArraySort().Sort(rankArray, Col::SortKey);
    // With 6 entries, first 5 and 3 alternates, the last alternate is capped at rank 6, and the
    // scratch loop starts at 8 and does nothing. The sums are 64-bit so that large inputs cannot
    // overflow.
    const qint64 lastAlternate = std::min<qint64>(qint64(first) + alternates - 1, k);
    for (qint64 r = first; r <= lastAlternate && alternates > 0; ++r)
        rankArray.set(int(r), Col::Alternate, true);
    for (qint64 r = qint64(first) + alternates; r <= k; ++r)
        rankArray.set(int(r), Col::Scratch, true);
    const QString update = (relay ? QStringLiteral("UPDATE Relay") : QStringLiteral("UPDATE Entry"))
        + QStringLiteral(" SET Scr_stat = ?, Alt_stat = ? WHERE Event_ptr = ? AND ") + numberField + QStringLiteral(" = ?");
    // Ranks before first are not written and keep their stored flags; a scratched rank writes back
    // the alternate flag it was read with.
    for (int r = first; r <= k; ++r) {
        meet.execute(update, {rankArray.boolean(r, Col::Scratch), rankArray.boolean(r, Col::Alternate), eventPtr,
                              rankArray.text(r, Col::Number).toLongLong()});
    }
    transaction.commit();
    return true;
}

} // namespace velmora::seeding
