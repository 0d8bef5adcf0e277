#pragma once

// The parts a report screen is built from. A new report screen takes them instead of building
// its own:
// - addReportMenus: the Close and Preferences menus;
// - makeListCaption: the blue bold caption over a list ("SESSION LIST", "EVENT LIST ");
// - makeSessionListGrid, setSessionListColumns: the session list "TDBGridSess" over its tick
//   model, and its columns; setEventTickListColumns: the event list's columns;
// - makeNamedPanel, placeAtTwips, fitFrameToControls: an area of controls placed by twips, placing
//   one, and a frame fitted to them;
// - makeCaptionLabel, makeOptionButton, showReportChoice, showChosenReport: a named label; a
//   numbered option button of a group; a report choice in red while chosen (gender, sort,
//   format), and the chosen one of a screen's report buttons;
// - makeOptionFrame, makeSwitchFrame: such a group in its frame, one under another; a frame of
//   switches in columns;
// - StripButtons, BusyPointer, AgeBoxAccepted: the buttons down the right-hand strip (sized to
//   their widest caption by fitWidestCaption), the wait pointer of a run, and the check of an
//   age box;
// - ReportDatabaseOpen and FillReportRunInputs: the program's part of a report run's inputs
//   (FillReportSources and FillReportPrinting for inputs that take it in other shapes);
// with DialogBottomBar (the OK/Cancel bar and its busy caption), ReportScreenKeys (the keys of
// the screens with a session and an event list) and ReportScreenPlacement (their size and place).

#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace velmora::common {
class TickGrid;
class TickGridModel;
} // namespace velmora::common

namespace velmora::reports {

// The menu bar "mnuBar" of a report screen on `layout`: "&Close" ("mnuClose") calling `close` and
// "&Preferences" (named `preferencesName`) calling `preferences`.
void addReportMenus(QWidget* screen, QLayout* layout, const std::function<void()>& close,
                    const std::function<void()>& preferences,
                    const QString& preferencesName = QStringLiteral("mnuPreferences"));

// An empty area named `name` (vsTop, vsMiddle …) for controls placed by twips.
QWidget* makeNamedPanel(QWidget* parent, const QString& name);

// Moves a control to (left, top) in twips of its parent, sized to its caption.
void placeAtTwips(QWidget* widget, int left, int top);

// Fits a frame of controls placed by twips to them as its style draws it in its font: the controls
// move down, all alike, so that the topmost clears the frame's title and top line, and the frame
// grows to hold the lowest above its bottom line. Gives how far they moved (0 when the topmost
// cleared them already), which a control placed in the frame later takes as well.
int fitFrameToControls(QGroupBox& frame);

// A label named `name` (none when empty) showing `text`.
QLabel* makeCaptionLabel(QWidget* parent, const QString& name, const QString& text);

// The caption over a list: bold, blue.
QLabel* makeListCaption(QWidget* parent, const QString& name, const QString& text);

// A button that chooses a screen's report: red while it is the chosen report, blue otherwise.
void showReportChoice(QRadioButton* button, bool chosen);
// Report `chosen` among a screen's report buttons (numbered from 1; index 0 is unused): checked
// and red, the others unchecked and blue.
void showChosenReport(std::span<QRadioButton* const> buttons, int chosen);

// Option button `index` of `group`, named `name` and its index ("optSex" 1: "optSex1").
QRadioButton* makeOptionButton(QButtonGroup* group, QWidget* parent, const QString& name, const QString& caption,
                               int index);

struct OptionFrame {
    QGroupBox* box;
    QButtonGroup* group;
};

// An option group in its frame: the box `name` captioned `caption` holding, one under another, an
// option button a caption, named `buttons` and its number counted from `first`; the buttons' group
// is owned by `owner`, which watches each button's events.
OptionFrame makeOptionFrame(QWidget* parent, QObject* owner, const QString& name, const QString& caption,
                            const QString& buttons, int first, const QStringList& captions);

// A frame of switches: the box `name` captioned `caption`, a switch a caption named `switchName` and
// its number, laid in columns of `rows`; `switches` receives them in order.
QGroupBox* makeSwitchFrame(QWidget* parent, const QString& name, const QString& caption, const QString& switchName,
                           const QStringList& captions, int rows, QList<QCheckBox*>& switches);

struct SessionListGrid {
    common::TickGridModel* model;
    QTableView* grid;
};

// The session list: `rows` emptied to one row of six columns, a tick model over it owned by
// `owner`, and the read-only grid "TDBGridSess" choosing whole rows one at a time, without row
// numbers, its rows a line high plus `rowPadding` pixels, its last column stretched when
// `stretchLast`.
SessionListGrid makeSessionListGrid(QWidget* parent, QObject* owner, common::GridArray& rows, int rowPadding = 4,
                                    bool stretchLast = true);

// The session list's columns Day, Start Time, Session # and Session Title, its rows bound anew
// when `rebind`, and its first `sizedColumns` columns as wide as their width or their caption,
// whichever is the wider.
void setSessionListColumns(const SessionListGrid& list, int sizedColumns, bool rebind);

// The buttons down the right-hand strip of a screen with a session and an event list: each 1300
// twips wide and `height` twips high, 100 twips under the one before, none taking Enter by itself.
class StripButtons {
public:
    StripButtons(QWidget* strip, int height) : m_strip(strip), m_height(height) {}
    QPushButton* add(const QString& name, const QString& caption);
    // Widens every button of the strip to its widest caption, `workingCaption` (what a button
    // says while it works) included, measured as `measure` shows text, and at least 1300 twips.
    // Answers the strip's width: the buttons and 100 twips on either side.
    int fitWidestCaption(const QString& workingCaption, const QPushButton& measure);

private:
    QWidget* m_strip;
    int m_height;
    int m_top = 100;
};

// The wait pointer while a report is made: put up or taken off once however often it is asked
// for, and never without a whole application (a test's core application has no pointer).
class BusyPointer {
public:
    void set(bool busy);

private:
    bool m_shown = false;
};

// An age box the user leaves: blank or 0 to 109 is kept (0 empties the box); another age is
// told with `message` (the screen's form typing has it corrected). True when kept.
bool AgeBoxAccepted(QLineEdit* box, const QString& message, ui::Prompt& prompt);

// The event list's columns: the tick, "Evt #", "Rnd", "Status", "Event Name" (taking the width
// left over) and "Heats".
void setEventTickListColumns(common::TickGrid& list);

// Whether the report database is open; when not, says "Error: the report database is not open.".
bool ReportDatabaseOpen(const ReportPrintContext& printing, ui::Prompt& prompt);

// What the rows of a report read of the program besides the meet: the report database, the
// meet's services and the labels.
template <typename Inputs>
void FillReportSources(Inputs& in, database::MeetSession& session, ReportPrintContext& printing)
{
    in.reports = printing.ReportDatabase;
    in.services = &session.services();
    in.labels = &printing.Labels;
}

// What printing a report reads of the program: the common header, the printing context, the
// screen's report control and the prompt.
template <typename Inputs>
void FillReportPrinting(Inputs& in, database::MeetSession& session, ReportPrintContext& printing,
                        report::ReportEngine& control)
{
    in.header = CurrentReportHeader(session, printing.PaperSize);
    in.printing = &printing;
    in.control = &control;
    in.prompt = &session.prompt();
}

// What every report run of a screen reads of the program: the meet and its settings, the report
// database, the labels, the common header, the printing context, the screen's report control and
// the screen itself for its busy caption.
template <typename Inputs, typename Form>
void FillReportRunInputs(Inputs& in, database::MeetSession& session, ReportPrintContext& printing,
                         report::ReportEngine& control, Form& form, const QString& pdfFile)
{
    in.meet = &session.MeetDatabase();
    FillReportSources(in, session, printing);
    FillReportPrinting(in, session, printing, control);
    in.form = &form;
    in.pdfFile = pdfFile;
}

} // namespace velmora::reports
