/*
 * Builds the four-tab Report Preferences dialog and carries its values between the stored
 * preferences and the controls. showPreferences calls Form_Load for size and first tab, then
 * Form_Activate, which fills the printer lists, reads the stored values into m_read and hands them
 * to showValues. On OK, values() gathers the controls into the same structure, and
 * StoreReportPreferences gets it together with m_read, so that it can tell what was changed.
 * Option numbers start at 0 and printer rows at 1, and both showValues and values() depend on that
 * numbering.
 */
#include "reports/screens/frmReptPrefTab.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/screens/DialogBottomBar.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using ui::twipsToPixels;

// The braces fill PrinterNames by position, so the order of these three must stay that of its
// fields.
database::PrinterNames printerNames(const QPrinterInfo& printer)
{
    return {printer.printerName(), printer.location(), printer.makeAndModel()};
}

// Asks the system afresh at each call, and gives an empty list where no printer is installed. It
// is the constructor's default source of printers, called at activation rather than when the
// dialog is built.
PrinterList installedPrinters()
{
    PrinterList printers;
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        printers << printerNames(printer);
    return printers;
}

namespace {

// A caption's place here is the number of its box: it ends the object name, indexes m_chkReptPref
// and indexes chkReptPref in the values read and stored. Putting a caption in the middle would
// shift the meaning of those after it, and the two box numbers below would need to follow.
const char* const ReptPrefCaptions[21] = {
    "Use home town in place of team",
    "Show country code with team name",
    "Display Military Time",
    "Show times under 1:20 in seconds only",
    "Show alternate event numbers",
    "Show team scores after each event in Run",
    "List athletes with last name first",
    "Show athlete middle initial",
    "First name initial only",
    "12 and Under as Under 13",
    "Show athlete status with name",
    "Suppress \"A\" Relay Designator",
    "Show Age-Graded Table conversions",
    "Show Field Event Conversions",
    "Suppress results small \"x\" for scorer limits",
    "Show year of birth in place of age",
    "Suppress age on Results / Meet Program",
    "Suppress the \"J\" for JD on results",
    "Show home town AND team",
    "Use Alternate Team Abbreviation",
    "Suppress Unattached team names",
};

// Places in ReptPrefCaptions: 0 is home town in place of team, 18 is home town and team together.
// They contradict each other, so reptPrefClicked lets a click leave just one of them ticked.
constexpr int HomeTownBox = 0;
constexpr int HomeTownAndTeamBox = 18;

// The box comes without a layout. The caller or optionGroup adds it, and a widget can take just
// one.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Key_Return is the main key and Key_Enter the one on the numeric keypad; both count.
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Chooses option `index` of the group; -1 clears every option.
void choose(QButtonGroup* group, int index)
{
    // button() gives null for -1 and for a number the group does not have, so an unknown stored
    // value also ends with nothing chosen.
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted while the
    // buttons are cleared and then restored for later clicks.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// The row of a printer list: its three texts, the default printer named as such.
QString printerCaption(const database::PrinterNames& printer)
{
    // Blank parts are dropped together with their separator: device "Front desk", a driver of
    // spaces and port "Laser" give "Front desk  -  Laser". An empty device name is what marks the
    // default printer.
    QStringList parts{printer.device.isEmpty() ? u"(Default printer)"_s : printer.device};
    for (const QString& more : {printer.driver, printer.port}) {
        if (!more.trimmed().isEmpty())
            parts << more;
    }
    return parts.join(u"  -  "_s);
}

// The number stored with the row, counted from 1, and not its index: the second row gives 2. With
// no row chosen the result is 0, which no row carries.
int chosenPrinter(const QComboBox* list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

} // namespace

// The session, settings and secrets are held by reference and must outlive the dialog. The pages
// are built before the typing rules are attached, since the build methods create the line edits
// that addField receives.
frmReptPrefTab::frmReptPrefTab(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                               database::SecretStore& secrets, std::function<PrinterList()> printers, QWidget* parent)
    : QDialog(parent), m_session(session), m_settings(settings), m_secrets(secrets), m_printers(std::move(printers))
{
    setObjectName(u"frmReptPrefTab"_s);
    setWindowTitle(u"Report Preferences"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"vsIndexTabReportPref"_s);
    m_tabs->addTab(buildHeadersPage(), u"&Headers"_s);
    m_tabs->addTab(buildFormatPage(), u"&Format"_s);
    m_tabs->addTab(buildPunctuationPage(), u"&Punctuation"_s);
    m_tabs->addTab(buildPrinterPage(), u"P&rinter"_s);
    layout->addWidget(m_tabs, 1);
    const DialogBottomBar bar = addDialogBottomBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmReptPrefTab::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmReptPrefTab::cmdCancel_Click);
    // The heading lines are entered with the cursor at their start, the copies selected whole.
    auto* typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* head : m_txtRptHead)
        typing->addField(head, {}, ui::TypedForm::Entry::CursorAtStart);
    typing->addField(m_txtCopiesToPrinter);
}

// Makes one radio button per caption and numbers them from 0, so checkedId() is directly the value
// kept in the preferences. For "optPaper" the third caption, A4, becomes optPaper2 and reads back
// as 2; reordering captions would therefore change what a stored number means. The method puts its
// own layout on the frame, which must not have one yet.
QButtonGroup* frmReptPrefTab::optionGroup(QWidget* frame, const QString& name, const QStringList& captions,
                                          bool enterMovesOn)
{
    auto* group = new QButtonGroup(this);
    auto* column = new QVBoxLayout(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i), frame);
        option->setObjectName(name + QString::number(i));
        // With the filter, Enter on the option goes to eventFilter and moves the focus on. Without
        // it the key is left to the button and then to the dialog's keyPressEvent.
        if (enterMovesOn)
            option->installEventFilter(this);
        group->addButton(option, i);
        column->addWidget(option);
    }
    column->addStretch(1);
    return group;
}

// Builds the heading lines with their switches. The meet date is a label, so it can be seen but
// not edited here; values() still passes its text along.
QWidget* frmReptPrefTab::buildHeadersPage()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(u"Meet Date :"_s, page));
    m_lblMeetDate = new QLabel(page);
    m_lblMeetDate->setObjectName(u"lblMeetDate"_s);
    QFont bold = m_lblMeetDate->font();
    bold.setBold(true);
    m_lblMeetDate->setFont(bold);
    dateRow->addWidget(m_lblMeetDate, 1);
    outer->addLayout(dateRow);

    auto* middle = new QHBoxLayout;
    auto* heads = new QGridLayout;
    const char* const headCaptions[3] = {"Meet Name :", "Meet Name 2 :", "Location :"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(headCaptions[i]), page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_txtRptHead[i] = new QLineEdit(page);
        m_txtRptHead[i]->setObjectName(u"txtRptHead"_s + QString::number(i));
        // Limits a heading to 45 characters, whether typed or pasted.
        m_txtRptHead[i]->setMaxLength(45);
        m_txtRptHead[i]->setMinimumWidth(twipsToPixels(4800));
        m_txtRptHead[i]->installEventFilter(this);
        label->setBuddy(m_txtRptHead[i]);
        heads->addWidget(label, i, 0);
        heads->addWidget(m_txtRptHead[i], i, 1);
    }
    middle->addLayout(heads, 1);
    QGroupBox* meetDate = frame(page, u"fraMeetDate"_s, u"Include Meet Date"_s);
    // The first three numbers match the heading lines beside them, 0 to 2 for name, second name
    // and location; 3 leaves the date out.
    m_optMeetDate = optionGroup(meetDate, u"optMeetDate"_s,
                                {u"With Meet Name"_s, u"With Meet Name 2"_s, u"With Location"_s, u"Do Not Include"_s}, false);
    middle->addWidget(meetDate);
    outer->addLayout(middle);

    QGroupBox* include = frame(page, u"fraHeadersOnly"_s, u"Heading Lines"_s);
    auto* row = new QHBoxLayout(include);
    const char* const includeCaptions[3] = {"Include Meet Name", "Include Meet Name 2", "Include Location"};
    for (int i = 0; i < 3; ++i) {
        m_chkHeadersOnly[i] = new QCheckBox(QString::fromLatin1(includeCaptions[i]), include);
        m_chkHeadersOnly[i]->setObjectName(u"chkHeadersOnly"_s + QString::number(i));
        row->addWidget(m_chkHeadersOnly[i]);
    }
    row->addStretch(1);
    outer->addWidget(include);
    outer->addStretch(1);
    return page;
}

// Builds the team score options and the 21 switches. The loop bound, the caption table and the
// arrays in showValues and values() must keep the same count.
QWidget* frmReptPrefTab::buildFormatPage()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    auto* scores = new QHBoxLayout;
    QGroupBox* teamScore = frame(page, u"fraTeamScore"_s, u"Team Scores"_s);
    m_optTeamScore = optionGroup(teamScore, u"optTeamScore"_s,
                                 {u"Combined Team Scores"_s, u"Team score matching sex of event"_s}, false);
    QGroupBox* teamScoreHow = frame(page, u"fraTeamScoreHow"_s, u"Team Scores in Run"_s);
    m_optTeamScoreHow = optionGroup(teamScoreHow, u"optTeamScoreHow"_s,
                                    {u"Include all events scored"_s, u"Score through current event number"_s}, false);
    scores->addWidget(teamScore);
    scores->addWidget(teamScoreHow);
    outer->addLayout(scores);

    QGroupBox* boxes = frame(page, u"fraReptPref"_s, QString());
    auto* grid = new QGridLayout(boxes);
    for (int i = 0; i < 21; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(ReptPrefCaptions[i]), boxes);
        box->setObjectName(u"chkReptPref"_s + QString::number(i));
        box->installEventFilter(this);
        // clicked comes from the user and not from setChecked, so showValues can fill the boxes
        // without starting the exclusion rule. The lambda copies i, because the loop variable is
        // gone by the time of a click.
        connect(box, &QCheckBox::clicked, this, [this, i] { reptPrefClicked(i); });
        m_chkReptPref[i] = box;
        // Fills downwards, 11 boxes to a column: box 10 is the last of the first column, box 11
        // starts the second, and box 18 lands in row 7 of it.
        grid->addWidget(box, i % 11, i / 11);
    }
    outer->addWidget(boxes);
    outer->addStretch(1);
    return page;
}

// Builds five option groups through one local helper that places a frame in the grid and returns
// its group.
QWidget* frmReptPrefTab::buildPunctuationPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Shared by athletes, teams and record holders, so a number means the same style in all three:
    // 1 is all upper case.
    const QStringList cases{u"Upper/Lower Case"_s, u"All Upper Case"_s, u"Leave as is"_s};
    const auto add = [&](int row, int column, const QString& frameName, const QString& caption, const QString& name,
                         const QStringList& captions, bool enterMovesOn) {
        QGroupBox* box = frame(page, frameName, caption);
        grid->addWidget(box, row, column);
        return optionGroup(box, name, captions, enterMovesOn);
    };
    m_optAthCase = add(0, 0, u"fraAthCase"_s, u"Athlete Names"_s, u"optAthCase"_s, cases, true);
    m_optTeamCase = add(0, 1, u"fraTeamCase"_s, u"Team Names"_s, u"optTeamCase"_s, cases, true);
    m_optHolderCase = add(0, 2, u"fraHolderCase"_s, u"Record Holder Names"_s, u"optHolderCase"_s, cases, true);
    m_optOpenSenior = add(1, 0, u"fraOpenSenior"_s, u"Open Events"_s, u"optOpenSenior"_s,
                          {u"No Designation"_s, u"Senior"_s, u"Open"_s}, true);
    m_optApNews = add(1, 1, u"fraApNews"_s, u"AP News Export"_s, u"optApNews"_s,
                      {u"Short Team Name"_s, u"Full Team Name"_s, u"Team Abbreviation"_s}, false);
    // Row 2 holds nothing and takes the spare height, which keeps the frames together at the top.
    grid->setRowStretch(2, 1);
    return page;
}

// Builds the paper, printer and copies controls. Both printer lists stay empty here, as
// Form_Activate fills them from the list it fetches.
QWidget* frmReptPrefTab::buildPrinterPage()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    QGroupBox* paper = frame(page, u"fraPaper"_s, u"Paper Size"_s);
    m_optPaper = optionGroup(paper, u"optPaper"_s, {u"8 1/2 x 11"_s, u"8 1/2 x 14"_s, u"A4"_s}, false);
    outer->addWidget(paper);

    QGroupBox* report = frame(page, u"fraReportPrinter"_s, u"Report Printer"_s);
    auto* reportColumn = new QVBoxLayout(report);
    m_cboReportPrinter = new QComboBox(report);
    m_cboReportPrinter->setObjectName(u"cboReportPrinter"_s);
    m_cboReportPrinter->setMinimumWidth(twipsToPixels(5400));
    reportColumn->addWidget(m_cboReportPrinter);
    // The report frame already has its column layout, so the two destination options get a plain
    // widget of their own for optionGroup to lay out.
    auto* destination = new QWidget(report);
    m_optToScreen = optionGroup(destination, u"optToScreen"_s,
                                {u"Preview to screen first"_s, u"Print directly to printer"_s}, false);
    reportColumn->addWidget(destination);
    outer->addWidget(report);

    QGroupBox* label = frame(page, u"fraLabelPrinter"_s, u"Label Printer"_s);
    auto* labelColumn = new QVBoxLayout(label);
    m_cboLabelPrinter = new QComboBox(label);
    m_cboLabelPrinter->setObjectName(u"cboLabelPrinter"_s);
    m_cboLabelPrinter->setMinimumWidth(twipsToPixels(5400));
    labelColumn->addWidget(m_cboLabelPrinter);
    outer->addWidget(label);

    auto* copies = new QHBoxLayout;
    auto* copiesLabel = new QLabel(u"# of copies to printer :"_s, page);
    m_txtCopiesToPrinter = new QLineEdit(page);
    m_txtCopiesToPrinter->setObjectName(u"txtCopiesToPrinter"_s);
    m_txtCopiesToPrinter->setFixedWidth(twipsToPixels(700));
    m_txtCopiesToPrinter->setAlignment(Qt::AlignRight);
    m_txtCopiesToPrinter->installEventFilter(this);
    copiesLabel->setBuddy(m_txtCopiesToPrinter);
    copies->addWidget(copiesLabel);
    copies->addWidget(m_txtCopiesToPrinter);
    copies->addStretch(1);
    outer->addLayout(copies);
    outer->addStretch(1);
    return page;
}

// When activation fails the dialog is never shown, and the caller gets the same Rejected as after
// Cancel.
int frmReptPrefTab::showPreferences()
{
    Form_Load();
    if (!Form_Activate())
        return QDialog::Rejected;
    return exec();
}

void frmReptPrefTab::Form_Load()
{
    // The minimum is 9000 by 6000 twips, at 1440 to the inch 6.25 by about 4.2 inches; a larger
    // size hint wins, so that no page is cut off.
    resize(std::max(sizeHint().width(), twipsToPixels(9000)), std::max(sizeHint().height(), twipsToPixels(6000)));
    common::PositionForm(this, 0.5, 0.3);
    m_tabs->setCurrentIndex(0);
}

// The lists come before the values, because showValues can select a printer just among rows that
// are already there.
bool frmReptPrefTab::Form_Activate()
{
    // An empty function is allowed and stands for no installed printers; PreferencePrinterRows
    // still decides which rows result.
    m_printerList = PreferencePrinterRows(m_printers ? m_printers() : PrinterList{});
    for (QComboBox* list : {m_cboReportPrinter, m_cboLabelPrinter}) {
        list->clear();
        // n is stored as the row's data and counts from 1, while the list itself counts from 0,
        // hence n - 1. Clearing first keeps a second activation from doubling the rows.
        for (int n = 1; n <= m_printerList.size(); ++n)
            list->addItem(printerCaption(m_printerList.at(n - 1)), n);
    }
    try {
        // m_read is the baseline that cmdOk_Click passes on. It has to be what was read from
        // storage, before the user touches a control.
        m_read = ReadReportPreferences(m_session.MeetDatabase(), m_session.MeetSettings(), m_settings, m_printerList);
        showValues(m_read);
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Report Preferences"_s, e));
        return false;
    }
    return true;
}

// Sets the controls from v without storing anything. As setChecked sends no clicked signal, boxes
// 0 and 18 appear just as they are in v.
void frmReptPrefTab::showValues(const ReportPreferenceValues& v)
{
    for (int i = 0; i < 21; ++i)
        m_chkReptPref[i]->setChecked(v.chkReptPref[i]);
    choose(m_optAthCase, v.optAthCase);
    choose(m_optTeamCase, v.optTeamCase);
    choose(m_optHolderCase, v.optHolderCase);
    choose(m_optOpenSenior, v.optOpenSenior);
    choose(m_optApNews, v.optApNews);
    choose(m_optTeamScore, v.optTeamScore);
    choose(m_optTeamScoreHow, v.optTeamScoreHow);
    m_lblMeetDate->setText(v.lblMeetDate);
    for (int i = 0; i < 3; ++i) {
        m_txtRptHead[i]->setText(v.txtRptHead[i]);
        m_chkHeadersOnly[i]->setChecked(v.chkHeadersOnly[i]);
    }
    choose(m_optMeetDate, v.optMeetDate);
    m_txtCopiesToPrinter->setText(v.txtCopiesToPrinter);
    choose(m_optToScreen, v.optToScreen);
    choose(m_optPaper, v.optPaper);
    // Looks for the row's number and not its index: 3 finds the row at index 2. A number with no
    // row gives -1, which leaves the list without a choice, and chosenPrinter then reads 0.
    const auto show = [](QComboBox* list, int n) { list->setCurrentIndex(list->findData(n)); };
    show(m_cboReportPrinter, v.cboReportPrinter);
    show(m_cboLabelPrinter, v.cboLabelPrinter);
}

// The reverse of showValues. A group with nothing chosen gives -1, the number with which choose()
// clears a group, so an unset option survives the round trip.
ReportPreferenceValues frmReptPrefTab::values() const
{
    ReportPreferenceValues v;
    for (int i = 0; i < 21; ++i)
        v.chkReptPref[i] = m_chkReptPref[i]->isChecked();
    v.optAthCase = m_optAthCase->checkedId();
    v.optTeamCase = m_optTeamCase->checkedId();
    v.optHolderCase = m_optHolderCase->checkedId();
    v.optOpenSenior = m_optOpenSenior->checkedId();
    v.optApNews = m_optApNews->checkedId();
    v.optTeamScore = m_optTeamScore->checkedId();
    v.optTeamScoreHow = m_optTeamScoreHow->checkedId();
    v.lblMeetDate = m_lblMeetDate->text();
    for (int i = 0; i < 3; ++i) {
        v.txtRptHead[i] = m_txtRptHead[i]->text();
        v.chkHeadersOnly[i] = m_chkHeadersOnly[i]->isChecked();
    }
    v.optMeetDate = m_optMeetDate->checkedId();
    v.txtCopiesToPrinter = m_txtCopiesToPrinter->text();
    v.optToScreen = m_optToScreen->checkedId();
    v.optPaper = m_optPaper->checkedId();
    v.cboReportPrinter = chosenPrinter(m_cboReportPrinter);
    v.cboLabelPrinter = chosenPrinter(m_cboLabelPrinter);
    return v;
}

// Ticking one home town box clears the other; clearing a box changes nothing else, so both may be
// off. The setChecked calls here send no clicked signal and so do not lead back into this method.
void frmReptPrefTab::reptPrefClicked(int index)
{
    if (!m_chkReptPref[index]->isChecked())
        return;
    if (index == HomeTownBox)
        m_chkReptPref[HomeTownAndTeamBox]->setChecked(false);
    else if (index == HomeTownAndTeamBox)
        m_chkReptPref[HomeTownBox]->setChecked(false);
}

// Collects the controls and stores them. When storing reports false the dialog stays open with
// what was typed, and the user can try again or cancel.
void frmReptPrefTab::cmdOk_Click()
{
    ReportPreferenceValues typed = values();
    bool stored = false;
    {
        // The inner block ends the hourglass before the dialog closes or returns to the user.
        const ui::Hourglass hourglass;
        stored = StoreReportPreferences(m_session, typed, m_printerList, m_settings, m_secrets, &m_read);
    }
    if (!stored)
        return;
    done(QDialog::Accepted);
}

// Nothing needs undoing, as the controls are not written to storage before OK.
void frmReptPrefTab::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

// Escape and the window's close button reach a QDialog through reject(), so they end as Cancel
// does. cmdCancel_Click must go on calling done() rather than reject(), or the two would call each
// other without end.
void frmReptPrefTab::reject()
{
    cmdCancel_Click();
}

// Makes Enter act as Tab on the controls that installed this filter. Returning true consumes the
// key, so the control does not see it.
bool frmReptPrefTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter is let through so that it can reach keyPressEvent and press OK. The copies
        // box keeps its Enter as well.
        if (isEnter(key) && !(key->modifiers() & Qt::ControlModifier) && watched != m_txtCopiesToPrinter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Receives the keys the focused control did not take. Enter stops here, because QDialog would
// press the default button with it; other keys, Escape among them, go on to QDialog.
void frmReptPrefTab::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        // Enter on the numeric keypad carries KeypadModifier, which is masked out so that both
        // Enter keys work with Ctrl. Ctrl+Shift+Enter still differs from plain Ctrl and does
        // nothing.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            cmdOk_Click();
        return; // Enter alone presses nothing
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::reports
