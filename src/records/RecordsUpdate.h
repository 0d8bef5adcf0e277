#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::db {
class Database;
}

namespace velmora::records {

// The columns of RecordReviewArray: pairs of rows, the record as listed (odd rows, "Old") and
// the record as the update would make it (the even row after it, "New").
namespace ReviewColumn {
enum : int {
    Kind = 0, // "Old" or "New"
    Incl = 1, // Boolean: written when ticked (New rows only)
    Number = 2,
    Title = 3,
    Mark = 4, // as shown
    Year = 5,
    Month = 6,
    Day = 7,
    Holder = 8,
    RelayNames = 9,
    Team = 10,
    Value = 11,     // the mark as a number text
    RecordRow = 12, // the record's row in EventRecordArray
    Last = RecordRow,
};
}

// The best result of the meet that beats one record row of the selected tag: the row, the
// Ath_no (individual event) or Relay_no (relay) of its entry, the mark and the round letter
// (F, P, S or Q) that gave it.
struct RecordBreaker {
    int row = 0;
    qint64 key = 0;
    float mark = 0;
    QString round;
};

// Hears the row being checked and the breakers found so far.
using ScanProgress = std::function<void(int row, int found)>;

// Walks the rows of the tag in `records` (hidden rows left out) and finds each row's breaker
// among all rounds of its event's stored entries or relays: strictly better than the record and
// than every earlier entry (ties stay with the first stored), times rounded up to hundredths,
// marks of 1 or less never counted, wind over 2.0 refused when the meet judges record wind.
// In a multi-age event only entries of the row's sex and age group count (an entry whose
// athlete is missing is left out). `found` hears each breaker in row order, before the next
// row is scanned. Reads only.
void ScanRecordBreakers(db::Database& meet, const common::GridArray& records, qint64 tagPtr,
                        const common::MeetServices& services, const ScanProgress& progress,
                        const std::function<void(const RecordBreaker&)>& found);

// Composes the new record of a breaker (holder in the name style of the settings, cut to the 39
// characters a record holds; a relay's team name and leg names; the holder's team; the date of
// the round's session) and appends its Old and New rows to `review`.
void AddRecordReviewRows(db::Database& meet, const RecordBreaker& breaker, const common::GridArray& records,
                         common::GridArray& review, const common::MeetServices& services);

// Writes every ticked New row of `review` as the record of its slot, in one transaction: the
// stored record is edited (its Hide kept) or, where the slot had none, added. Each slot's record
// is read again inside the transaction: one that another computer changed since the check keeps
// that record and is named in `changedElsewhere` ("event number and title"). Gives the number
// written. A failure rolls everything back and throws errors::Error naming the record's event.
int ApplyRecordReview(db::Database& meet, const common::GridArray& review, const common::GridArray& records,
                      const common::MeetServices& services, QStringList* changedElsewhere = nullptr);

// What the update says of the records another computer changed meanwhile; empty when none.
QString RecordsChangedElsewhereText(const QStringList& changedElsewhere);

// The caption of the status panel while the update checks row `row`.
QString RecordScanProgressText(int row, int found);

} // namespace velmora::records
