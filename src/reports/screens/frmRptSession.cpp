/*
 * Lets the user pick one session or all of them, with the options of the sessions report or the
 * warm-up sheet, and hands both to the report builder. showForm runs Form_Activate, which loads
 * the options file, fills the session list and selects the session remembered from the last close,
 * and then blocks in exec. Clicks on check boxes and radio buttons go straight into m_options,
 * while the report itself is made from what the widgets show, through choices(). cmdCancel_Click
 * stores m_options on disk and the chosen session in the shared state. While the builder runs,
 * cmdOk_Click and cmdCancel_Click do nothing.
 */
#include "reports/screens/frmRptSession.h"

#include "common/Names.h"
#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportSaveDialog.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Twips are 1440 to the inch, so tw(120) stands for a twelfth of an inch whatever that is in
// pixels.
int tw(int twips) { return ui::twipsToPixels(twips); }

// The options file line of each check box.
constexpr int CheckLine[5] = {SessionReportOptions::StartTimes, SessionReportOptions::Counts,
                              SessionReportOptions::FlatHtml, SessionReportOptions::SeparatePages,
                              SessionReportOptions::SeparateKinds};

} // namespace

// The session, the printing context and the state are held by reference, so all three must outlive
// the form. Nothing is read from the meet or the options file here; that waits for Form_Activate,
// as the report kind in the state may change between showings.
frmRptSession::frmRptSession(database::MeetSession& session, ReportPrintContext& printing,
                             SessionReportFormState& state, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing), m_state(state)
{
    setObjectName(u"frmRptSession"_s);
    buildUi();
}

frmRptSession::~frmRptSession() = default;

// Makes the controls of both report kinds at once. Which of them show is settled later by
// layOutForKind, so a control added for one kind only has to be named there and in showBusy too.
void frmRptSession::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(120), tw(90), tw(120), tw(90));
    outer->setSpacing(tw(90));

    QLabel* caption = makeListCaption(this, u"lblSessionList"_s, u"SESSION LIST"_s);
    const SessionListGrid sessions = makeSessionListGrid(this, this, m_sessionList);
    m_sessionModel = sessions.model;
    m_sessionGrid = sessions.grid;
    m_sessionGrid->setMinimumHeight(m_sessionGrid->verticalHeader()->defaultSectionSize() * 6);
    outer->addWidget(caption);
    outer->addWidget(m_sessionGrid, 1);

    m_optionsPanel = new QGroupBox(this);
    m_optionsPanel->setObjectName(u"pnlSess"_s);
    auto* grid = new QGridLayout(m_optionsPanel);
    grid->setHorizontalSpacing(tw(240));
    const char* captions[5] = {"Include event start times", "Include heat and entry count", "Flat HTML",
                               "Separate page each session", "Separate running / field / multi"};
    for (int i = 0; i < 5; ++i) {
        auto* check = new QCheckBox(QString::fromLatin1(captions[i]), m_optionsPanel);
        check->setObjectName(u"chkRost"_s + QString::number(i));
        m_checks[size_t(i)] = check;
        // clicked comes from the user alone, not from setChecked, so applyOptions can fill the
        // boxes without writing back into m_options.
        connect(check, &QCheckBox::clicked, this, [this, i](bool on) { m_options.setChecked(CheckLine[i], on); });
    }
    // Makes one titled box of radio buttons whose ids are their positions, the same numbers
    // m_options stores on the given line. The group is passed by reference because the member it
    // fills is still null at the call.
    const auto frame = [this](const QString& name, const QString& title, const QString& optionName,
                              const QStringList& options, QButtonGroup*& group, int line) {
        auto* box = new QGroupBox(title, m_optionsPanel);
        box->setObjectName(name);
        auto* layout = new QVBoxLayout(box);
        group = new QButtonGroup(this);
        for (int i = 0; i < options.size(); ++i) {
            auto* option = new QRadioButton(options.at(i), box);
            option->setObjectName(optionName + QString::number(i));
            group->addButton(option, i);
            layout->addWidget(option);
        }
        connect(group, &QButtonGroup::idClicked, this, [this, line](int index) { m_options.choose(line, index); });
        return box;
    };
    m_eventNumbers = frame(u"fraQuestion"_s, u"Event #'s"_s, u"optEventNo"_s,
                           {u"Event # Only"_s, u"Alt Event # Only"_s, u"Event # and Alt Event #"_s}, m_eventNumberGroup,
                           SessionReportOptions::EventNumbers);
    m_sortBy = frame(u"FraSortBy"_s, u"Sort By"_s, u"optSortBy"_s, {u"Team &Size"_s, u"Team &Abbreviation"_s}, m_sortGroup,
                     SessionReportOptions::SortBy);
    m_minutesLabel = new QLabel(u"Minutes allotted for warm-up :"_s, m_optionsPanel);
    m_minutesLabel->setObjectName(u"lblMinutes"_s);
    m_minutes = new QLineEdit(m_optionsPanel);
    m_minutes->setObjectName(u"txtMinutes"_s);
    m_minutes->setMaxLength(6);
    // Takes one leading blank, digits and a single point or comma: " 20" and "12,5" can be typed,
    // "1.2.3" cannot. An empty box is accepted too.
    m_minutes->setValidator(new QRegularExpressionValidator(QRegularExpression(u" ?[0-9]*([.,][0-9]*)?"_s), m_minutes));
    m_minutes->setFixedWidth(tw(700));
    m_busyCaption = new QLabel(m_optionsPanel);
    m_busyCaption->setObjectName(u"lblBusy"_s);
    m_busyCaption->setAlignment(Qt::AlignCenter);
    m_busyCaption->hide();
    grid->addWidget(m_checks[0], 0, 0);
    grid->addWidget(m_checks[1], 1, 0);
    // Box 4 stands in the third row, before 2 and 3: the screen order differs from the index order
    // that CheckLine and choices() rely on.
    grid->addWidget(m_checks[4], 2, 0);
    grid->addWidget(m_checks[2], 3, 0);
    grid->addWidget(m_checks[3], 4, 0);
    grid->addWidget(m_eventNumbers, 0, 1, 5, 1);
    grid->addWidget(m_sortBy, 0, 2, 3, 1);
    auto* minutes = new QHBoxLayout;
    minutes->addWidget(m_minutesLabel);
    minutes->addWidget(m_minutes);
    minutes->addStretch();
    grid->addLayout(minutes, 3, 2, 2, 1);
    // Shares the cells of all the options, five rows by three columns, which works because
    // showBusy never leaves both visible.
    grid->addWidget(m_busyCaption, 0, 0, 5, 3);
    grid->setColumnStretch(3, 1);
    outer->addWidget(m_optionsPanel);

    // The busy caption stands over the options instead.
    m_bar = addOkCloseBar(this, outer,
                          {.okCaption = u"Create &Report"_s, .buttonWidth = 1500, .height = 0, .busyCaption = false});
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptSession::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptSession::cmdCancel_Click);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // The connection is to the selection model the grid has now, so the grid must already have its
    // model. View rows count from 0 and m_sessionList rows from 1, hence the + 1.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_sessionRow = current.row() + 1;
            });
}

void frmRptSession::showForm()
{
    Form_Activate();
    exec();
}

// Shows the controls of the current kind and hides those of the other. Boxes 2 and 3 serve both
// kinds and are not touched here, so whoever hides them must show them again.
void frmRptSession::layOutForKind()
{
    const bool w = warmup();
    setWindowTitle(w ? u"Warm-up Report"_s : u"Sessions Report"_s);
    for (int i : {0, 1, 4})
        m_checks[size_t(i)]->setVisible(!w);
    m_eventNumbers->setVisible(!w);
    m_sortBy->setVisible(w);
    m_minutesLabel->setVisible(w);
    m_minutes->setVisible(w);
}

// Brings the form up to date before each showing. The list has to be filled before a row can be
// selected in it, and the kind laid out before sizeHint is asked for the size.
void frmRptSession::Form_Activate()
{
    const ui::Hourglass hourglass;
    layOutForKind();
    QString error;
    // A missing file is written with the defaults, and again at every close: a disk that refuses
    // it is not said here.
    if (!m_options.load(SessionReportOptions::path(), &error) && !errors::saysRefusedWrite(error))
        m_session.prompt().message(u"The sessions report options could not be read; the defaults are used: "_s + error);
    applyOptions();
    try {
        common::FillSessionList(m_session.MeetDatabase(), m_sessionList, m_session.MeetSettings().military_time);
    } catch (const errors::Error& e) {
        m_session.prompt().message(u"Error: "_s + errors::failureOfCommand(u"Sessions Report"_s, e));
    }
    // Set after the try block, so the first row gets its caption even when filling the list
    // failed.
    m_sessionList.set(1, 3, u"All Sessions"_s);
    SetupSessionsReportGrid();
    SelectCurrentSessionRow();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::max(sizeHint().width(), tw(8400)), std::max(sizeHint().height(), tw(warmup() ? 4720 : 5560)));
    // Centred across, with a quarter of the spare height above: a form 368 high on a screen of 768
    // starts 100 down.
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - height()) / 4);
}

void frmRptSession::applyOptions()
{
    for (int i = 0; i < 5; ++i)
        m_checks[size_t(i)]->setChecked(m_options.checked(CheckLine[i]));
    // button() gives null for an id the group lacks, so a stored number outside the choices leaves
    // the group as it was.
    if (QAbstractButton* option = m_eventNumberGroup->button(m_options.chosen(SessionReportOptions::EventNumbers)))
        option->setChecked(true);
    if (QAbstractButton* option = m_sortGroup->button(m_options.chosen(SessionReportOptions::SortBy)))
        option->setChecked(true);
    m_minutes->setText(m_options.minutesBox());
}

void frmRptSession::SetupSessionsReportGrid()
{
    setSessionListColumns({m_sessionModel, m_sessionGrid}, 3, true);
}

// Looks for the remembered key in column 4 and falls back to row 1 when no row has it, as when
// that session has since been deleted.
void frmRptSession::SelectCurrentSessionRow()
{
    int row = 1;
    for (int r = 1; r <= m_sessionList.lastRow(); ++r) {
        if (m_sessionList.text(r, 4).toLongLong() == m_state.lastSessionKey) {
            row = r;
            break;
        }
    }
    m_sessionRow = row;
    m_sessionGrid->selectRow(row - 1);
    m_sessionGrid->setCurrentIndex(m_sessionModel->index(row - 1, 0));
}

SessionReportChoices frmRptSession::choices() const
{
    SessionReportChoices c;
    c.warmup = warmup();
    c.startTimes = m_checks[0]->isChecked();
    c.counts = m_checks[1]->isChecked();
    c.flatHtml = m_checks[2]->isChecked();
    c.separatePages = m_checks[3]->isChecked();
    c.separateKinds = m_checks[4]->isChecked();
    // checkedId is -1 while no button is chosen; that counts as the first choice, 0.
    c.eventNumbers = std::max(0, m_eventNumberGroup->checkedId());
    c.sortBy = std::max(0, m_sortGroup->checkedId());
    c.minutes = m_minutes->text();
    return c;
}

void frmRptSession::cmdOk_Click()
{
    // processEvents, handed to the builder below, can deliver another click in the middle of a
    // run; this keeps a second report from starting inside the first.
    if (m_builder.running())
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    const ui::Hourglass hourglass;
    SessionReportInputs in;
    in.rows.choices = choices();
    in.rows.sessionList = &m_sessionList;
    in.rows.sessionRow = m_sessionRow;
    in.rows.meet = &m_session.MeetDatabase();
    FillReportSources(in.rows, m_session, m_printing);
    FillReportPrinting(in, m_session, m_printing, m_control);
    in.showBusy = [this](const QString& caption) { showBusy(caption); };
    in.processEvents = [] { QCoreApplication::processEvents(); };
    in.pdfFile = pdfFile;
    in.htmlChooser = htmlSaveDialog(this);
    in.htmlFolder = &m_state.htmlFolder;
    m_lastOutcome = m_builder.cmdOk_Click(in);
}

void frmRptSession::showBusy(const QString& caption)
{
    // The options make way for the progress caption while a report is made.
    const bool busy = !caption.isEmpty();
    m_busyCaption->setText(caption);
    m_busyCaption->setVisible(busy);
    if (busy) {
        for (QCheckBox* check : m_checks)
            check->setVisible(false);
        m_eventNumbers->setVisible(false);
        m_sortBy->setVisible(false);
        m_minutesLabel->setVisible(false);
        m_minutes->setVisible(false);
    } else {
        // Undoes the hiding above in two steps: the boxes common to both kinds here, the rest by
        // kind in layOutForKind.
        for (int i : {2, 3})
            m_checks[size_t(i)]->setVisible(true);
        layOutForKind();
    }
}

// Saves the options and remembers the session before closing. It refuses while a report is being
// made, since the builder is still using this form's list and controls.
void frmRptSession::cmdCancel_Click()
{
    if (m_builder.running())
        return;
    // The minutes box has no handler of its own, so its text reaches m_options only here.
    m_options.setMinutes(m_minutes->text());
    QString error;
    // Written again at every close: a disk that refuses it (full, read-only) is not said again at
    // each, as no file written again later is; any other failure is.
    if (!m_options.save(SessionReportOptions::path(), &error) && !errors::saysRefusedWrite(error))
        m_session.prompt().message(u"The sessions report options could not be saved: "_s + error);
    // With no valid row the key remembered earlier stays as it was.
    if (m_sessionRow >= 1 && m_sessionRow <= m_sessionList.lastRow())
        m_state.lastSessionKey = m_sessionList.text(m_sessionRow, 4).toLongLong();
    accept();
}

void frmRptSession::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject(), which skips the saving, so the key is taken here
    // and sent through cmdCancel_Click.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier)) {
        event->accept();
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::reports
