#pragma once

#include "common/HeatArray.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::reports {
class MainLanguageLabels;
struct ReportPrintContext;
}
namespace velmora::database {
class MeetSession;
}
namespace velmora::common {
class MeetServices;
}
namespace velmora::db {
class Database;
}

namespace velmora::seeding {

// What the draft sheet needs of the round's event besides the heat array.
struct DraftSheetRound {
    QString trkField = QStringLiteral("T"); // the preview's: "T" or "F"
    QString laneRule = QStringLiteral("A"); // "D" standard alleys, "E" custom alleys
    int alleys = 4;                         // alleys of the round (standard alleys)
    QString advancement;                    // the round's advancement text; blank for a final
    QStringList alleyNames;                 // entry p - 1 names alley position p (standard) or lane p (custom)
    QString teamWord = QStringLiteral("Team");
};

// Reads the round's lane rule, alleys, advancement text and alley names from the event.
DraftSheetRound ReadDraftSheetRound(db::Database& meet, qint64 eventPtr, const QString& roundLetter,
                                    const QString& trkField, const QString& teamWord,
                                    const common::MeetServices& services);

struct DraftLine {
    int lookAhead = 0;
    QString text;
    int headingLevel = 0; // 1 the column heading, 2 a heat's heading: printed again on a continued page
};

// The draft sheet's lines for the heats as they stand: advancement, column heading, underline,
// then per heat a heading and one line per lane with room for the result. An alley start lists
// each heat by alley; the heat array itself is not changed.
QList<DraftLine> DraftSheetLines(const common::HeatArray& heats, const DraftSheetRound& round,
                                 const reports::MainLanguageLabels& labels);

// The main language's "Event" word, the number, title and round name of row 1.
QString DraftSheetTitle(const common::HeatArray& heats, const reports::MainLanguageLabels& labels);

// Fills the report database for the draft sheet: the parameters row, then, in one transaction,
// resultsplain emptied and given the sheet's lines. A parameters row that cannot be filled says
// "Problem entering report parameters !" and nothing is written. False when the sheet is not
// ready to print.
bool WriteDraftSheet(database::MeetSession& session, reports::ReportPrintContext& printing,
                     const common::HeatArray& heats, const QString& trkField);

} // namespace velmora::seeding
