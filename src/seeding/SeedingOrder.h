#pragma once

#include "common/GridArray.h"

#include <QString>

class QRandomGenerator;

namespace velmora::seeding {

// Heats of a round: every entry gets a place (the exact ceiling of entries over lanes), and the
// largest count the seeding dialog offers. Lanes per heat below 1 cannot be divided into heats.
struct HeatCount {
    int heats = 0;
    int maximum = 0;
};
HeatCount HeatCountFor(qint64 entries, int lanesPerHeat);

// The seed mark as it stands in the key: exactly three decimals in the separator in use,
// further decimals cut; "0" (no mark) comes back as it is.
QString MarkWithThreeDecimals(const QString& mark, bool decimalPoint);

// The values one row's order key is made of.
struct OrderKeyParts {
    bool laterRound = false;
    bool timeOnly = false;      // a later round seeded by the earlier round's times only
    bool track = true;          // track event ("T"); any other event sorts descending
    int placeRank = 0;          // 0 counts as 999
    QString classRank = QStringLiteral("1");
    QString seedMark = QStringLiteral("0"); // text of the seed mark, "0" when none
    int group = 1;
    int earlierPlace = 0;
    bool decimalPoint = true;
};

struct OrderKey {
    QString key;      // column 10
    QString markText; // column 4
};

// The fixed-width text key that puts a round's rows in seeding order, with random draws from
// `random` for entries without a mark and for the tie-break.
OrderKey MakeOrderKey(const OrderKeyParts& parts, QRandomGenerator& random);

// Whether the round's rows sort descending: a field event in a first round or seeded by the
// earlier round's marks only.
bool SortsDescending(bool track, bool laterRound, bool timeOnly);

// Puts the rows of each group (column 16, by its number) together, groups in ascending order,
// each group's rows in the order they stood in.
void KeepGroupsTogether(common::GridArray& rows);

// Foreign and exhibition athletes who may take no place in a final move behind the first
// `lanes` other athletes of their group run; rows then stand sorted by that position.
void MoveFlaggedAthletesBack(common::GridArray& rows, int lanes);

} // namespace velmora::seeding
