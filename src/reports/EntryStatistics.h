#pragma once

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRunInputs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::reports {

// The athletes of one sex counted so far: each athlete's number and events, in the order met.
struct AthleteTally {
    QList<QPair<qint64, int>> athletes;
    QHash<qint64, int> index; // athlete number -> position in `athletes`
    int count() const { return int(athletes.size()); }
    int events() const;
    // Athletes with exactly `events` events.
    int withEvents(int events) const;
};

// Counts one event for an athlete, on the men's tally when his Ath_Sex is exactly "M", else on
// the women's; an athlete number that is not in `sexes` counts nothing.
void CountAthleteEvent(const QHash<qint64, QString>& sexes, AthleteTally& women, AthleteTally& men, qint64 athNo);

// "2", "2.5" or "2.33": events over athletes, to the hundredth with halves to even, in its
// shortest form with the system's decimal mark.
QString AverageEventsText(qint64 events, qint64 athletes, const common::SystemFormats& formats);

// The lines of the entries and declarations statistics: the heading, one line per event with
// entries or relays, the totals, the women and men and how many of them have 1 to 20 events.
// Declaration mode counts declared entries, else the ones not scratched. Nothing when the meet
// has no event. Throws db::Error.
std::optional<QStringList> EntryStatisticsLines(db::Database& meet, bool declarationMode,
                                                const common::MeetServices& services);

// Adds one line to the plain-text report table (resultsplain, item type "W").
void AddTextLine(db::Database& reports, const QString& line);

struct AdminReportInputs : ReportRunSources {
};

enum class AdminReportOutcome { Ignored, TemplateMissing, ParametersFailed, NoEvents, Printed, PrintFailed, Failed };

// The Administrative dialog's OK: the statistics into resultsplain and through the plain-text
// template zorvsimplecourier; a press while a run is going is ignored.
class AdminReportRun {
public:
    AdminReportOutcome cmdOk_Click(const AdminReportInputs& inputs);
    bool running() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace velmora::reports
