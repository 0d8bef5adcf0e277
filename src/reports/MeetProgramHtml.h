#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/FlatHtmlPage.h"
#include "reports/LanguageLabels.h"
#include "reports/MeetProgramOutputs.h"
#include "reports/ReportTextFiles.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::reports {

// What the flat meet program page reads besides the report tables.
struct MeetProgHtmlSettings {
    MeetProgramOptions options;               // kind M or P, the boxes, the mark layout, the time stamp
    const MainLanguageLabels* labels = nullptr;
    bool school = false;                      // the meet's team word is "School"
    QDateTime now = QDateTime::currentDateTime();
    QLocale locale;                           // the stamp's short date
};

// The parameters fields the entry columns depend on.
struct MeetProgHtmlParameters {
    QString ageYear;       // age_yr: "A" heads the age column with l_age, else l_year
    bool lineForResults = false;
    bool showActualMark = false;
};

// The column heading of an event round block, built from the block's first heatsheet row; the
// block's column offset (0, -2 lane letters, -6 competitor numbers, -8 both) comes back in `offset`.
// `ageWidth` is the width of the block's widest age, 3 or more: a wider one moves the columns
// after it along.
QString BuildMeetProgColumnHeading(const db::Row& row, const MeetProgHtmlSettings& settings,
                                   const MeetProgHtmlParameters& parameters, int& offset, int ageWidth = 3);

// The heading due before a row when its heat (or, in heat 910, its note) changes: true when one is
// due, with the remembered heat and note updated. `line` then holds the heading, or nothing for
// rows outside heats (heat 0).
bool BuildMeetProgHeatHeading(const db::Row& row, int& rememberedHeat, QString& rememberedNote,
                              const MainLanguageLabels& labels, std::optional<QString>& line);

// A row's entry line, then its notes line (performance lists with "Unconv + Notes") and its relay
// legs (`blockKind` "R"); nothing for a row in a heat without a lane.
QStringList BuildMeetProgEntryLines(const db::Row& row, const QString& blockKind, int offset,
                                    const MeetProgHtmlSettings& settings, int ageWidth = 3);

// The meet program or performance list of the heatsheet rows (in print order) with their
// comments, records, standards and qualifying marks, laid out on 79 columns. Database errors are
// thrown.
FlatHtmlPage MeetProgHtmlPage(db::Database& reports, const MeetProgHtmlSettings& settings);

// Writes the page and offers it for saving as "MeetProg.htm" or "PerfList.htm", starting in
// `folder` (the html folder when blank; the chosen folder afterwards). A failure while the page
// is built is shown as "Error: " and its text, and nothing is saved. True when saved.
bool WriteMeetProgHtml(db::Database& reports, const MeetProgHtmlSettings& settings, QString& folder,
                       const SaveFileChooser& chooser, ui::Prompt& prompt);

} // namespace velmora::reports
