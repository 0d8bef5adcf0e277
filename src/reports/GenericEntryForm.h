#pragma once

#include "common/SessionEvents.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace velmora::common {
class MeetServices;
struct MeetSettingsRecord;
}

namespace velmora::report {
class ReportEngine;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::reports {

struct ReportHeaderSettings;
struct ReportPrintContext;

// One choice of the blank entry form's division list: the code the list shows, its key (a
// division number, or an age-group key) and its name.
struct EntryFormGroup {
    QString code;
    QString key;
    QString name;
};
// Rows from 1 as the list shows them: the first is the all row.
using EntryFormGroups = QList<EntryFormGroup>;

// The six-digit key of an age group: low and high age with three digits each, a high age of 0
// counting as 109; "000109" is the open group.
QString AgeGroupKey(int lowAge, int highAge);
// Divisions by event: the all row, then every division with an abbreviation by name.
EntryFormGroups BuildDivisionGroups(db::Database& meet);
// The age groups of the events and their age-group rows, sorted by key after the all row; true
// when they offer a choice (more than the all row and the open group).
bool BuildAgeGroupList(db::Database& meet, EntryFormGroups& list);

// The 40 cells of a form's event list, each a single blank or "  12. Title".
using EntryEventCells = std::array<QString, 40>;
// Fills the cells from the events (rows of Event), the first 40 by number in four columns read
// down; the alternate numbers of the session list replace an event's own for its first round
// when `alternate` is on. Returns the number of lines the list takes (0 to 10).
int BuildEntryEventList(const std::vector<db::Row>& events, const common::SessionEventList& sessions, bool alternate,
                        const common::MeetServices& services, EntryEventCells& cells);

// What the dialog asks.
struct EntryFormChoices {
    QString gender = QStringLiteral("B"); // "B" both, "F" women, "M" men
    bool eventList = true;
    QString comboText;                    // the division or age group as the list shows it
};

// One row of the work table genericentryform.
struct EntryFormRow {
    qint32 formNo = 0;
    QString indRel;
    QString title;
    EntryEventCells cells; // empty texts on a relay line
};

// The entry lines a form has before its event list takes room: 13 on letter, 19 on legal, 14 on
// A4, one more when at least two heading lines are blank.
int EntryLinesPerForm(int paperSize, bool twoHeadingsBlank);
// The forms' rows for the choices: one pass per division or age group (all of them for "--"),
// the women's form before the men's.
std::vector<EntryFormRow> BuildGenericEntryForms(db::Database& meet, const common::MeetSettingsRecord& settings,
                                                 const common::MeetServices& services, const EntryFormGroups& groups,
                                                 bool divisionFilter, const EntryFormChoices& choices,
                                                 int entryLines, const common::SessionEventList& sessions);

// What OK needs besides the choices.
struct EntryFormPrint {
    db::Database& meet;
    const common::MeetSettingsRecord& settings;
    const common::MeetServices& services;
    ReportPrintContext& printing;
    report::ReportEngine& control;
    const ReportHeaderSettings& header;
    ui::Prompt& prompt;
    // The dialog's busy state: a caption, then an empty one when the work is over.
    std::function<void(const QString&)> showBusy;
    QString pdfFile; // when set, the forms go to this PDF file
};

// OK of the blank entry form: the template, the parameters row, the work table and the print.
// True when printed.
bool PrintGenericEntryForm(const EntryFormPrint& in, const EntryFormGroups& groups, bool divisionFilter,
                           const EntryFormChoices& choices);

} // namespace velmora::reports
