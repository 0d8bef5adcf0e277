#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace velmora::reports {

// The three event reports of the event reports form.
namespace EventReportKind {
enum : int { List = 1, Detailed = 2, Comments = 3 };
}

// The form's choices, by the Index of its options and boxes.
struct EventReportChoices {
    int kind = EventReportKind::List; // optEvtReport
    bool entryCount = false;          // chkEvt 1 "Include entry count"
    bool heatCount = false;           // chkEvt 2 "Include heat count"
    bool expandedAges = false;        // chkEvt 3 "Expanded Multi-ages"
    int sex = 3;                      // optSex: 1 women's (and mixed), 2 men's (and mixed), 3 all
    int sort = 1;                     // optSort: 1 event number, 2 age group
    QString lowAge;                   // the age boxes as typed
    QString highAge;

    // Multi-age events listed by age group: the event list only.
    bool expanded() const { return kind == EventReportKind::List && expandedAges; }
};

// OK's age check: a low age above a high age that is not 0.
bool EventReportAgesClash(const QString& lowAge, const QString& highAge);

// The template, title and printer handling of the chosen report.
struct EventReportTemplate {
    QString templateName;
    QString title;
    bool keepPrinterSettings = false; // the detailed list prints on the template's own printer
};
EventReportTemplate ChooseEventReportTemplate(const EventReportChoices& choices, const MainLanguageLabels& labels);

// The events of the chosen gender and ages, in the table's order, and the title's gender part.
struct EventReportSelection {
    QString sql;
    QVariantList values;
    QString titleSuffix;
};
EventReportSelection EventReportQuery(const EventReportChoices& choices);

// The sort keys of the event reports. By event number: five digits (so 10000 and above stay in
// order) and the letter or a blank. By age group: gender, low age (0 taken as the high age) and
// high age in three digits, relay or individual, event kind and distance in seven digits.
QString EventNumberSortKey(int eventNo, const QString& letter);
QString EventAgeGroupSortKey(const QString& gender, int lowAge, int highAge, const QString& indRel,
                             const QString& kindCode, double distance);

// What the rows are made from.
struct EventListRowInputs {
    EventReportChoices choices;
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    ui::Prompt* prompt = nullptr;
    // The scheduled rounds (GetSessionEvents), when the meet shows alternate event numbers.
    const common::GridArray* sessionRounds = nullptr;
};

// Adds the `vlevent` rows of the events (rows of Event): one per event, per age group (and sex
// of a mixed event) of a multi-age event when expanded, and for the comments report one per
// commented sub-event of a combined event. Returns the rows added. Throws db::Error.
int WriteEventListRows(const std::vector<db::Row>& events, const EventListRowInputs& in);

// Everything a run of OK reads.
struct EventReportInputs {
    EventReportChoices choices;
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    ReportHeaderSettings header;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    // The caption of the running report ("" when done: OK and Close show again), and one pass of
    // the window events.
    std::function<void(const QString&)> showBusy;
    std::function<void()> processEvents;
    QString pdfFile; // when set, the printout goes to this PDF file
};

enum class EventReportOutcome {
    Ignored,          // a run was already in progress
    TemplateMissing,  // "Report file ... cannot be found !"
    ParametersFailed, // "Problem entering report parameters !"
    NoEvents,         // "No data for the report with selected criteria"
    NoRows,           // "No data for report !"
    Printed,
    PrintFailed,
    Failed, // "Error: " and the failure's description
};

// OK of the event reports form. The form keeps one builder: a press during a run is ignored.
class EventReportBuilder {
public:
    EventReportOutcome cmdOk_Click(const EventReportInputs& in);
    bool running() const { return m_running; }
    QString templateName() const { return m_template.templateName; }
    QString reportTitle() const { return m_title; }

private:
    bool m_running = false;
    EventReportTemplate m_template;
    QString m_title;
};

} // namespace velmora::reports
