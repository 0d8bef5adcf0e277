/*
 * Shows a dialog that prints combined event tables for one women's or men's event, from a chosen
 * number of points down to 1. Each showing rebuilds both event lists, which are kept as members
 * because OK passes a pointer to one of them to the run. The radio buttons alone decide which
 * gender is printed, and the colours follow them. The run reports its progress back through
 * showBusy and processEvents.
 */
#include "reports/screens/frmRptMultiTables.h"

#include "common/MeetServices.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/ui/screens/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Sets three palette roles so that the same call works for radio buttons and combo boxes, which
// draw their text with different ones. Passing false brings back the application's normal button
// text colour.
void colour(QWidget* widget, bool red)
{
    QPalette p = widget->palette();
    const QColor c = red ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    widget->setPalette(p);
}

} // namespace

frmRptMultiTables::frmRptMultiTables(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptMultiTables"_s);
    setWindowTitle(u"Combined Event Tables"_s);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* grid = new QGridLayout(top);
    m_sex[0] = new QRadioButton(u"&Women"_s, top);
    m_sex[1] = new QRadioButton(u"&Men"_s, top);
    m_female = new QComboBox(top);
    m_male = new QComboBox(top);
    m_female->setObjectName(u"cboFemale"_s);
    m_male->setObjectName(u"cboMale"_s);
    // Index 0 is women and 1 is men here and in the rest of the class. The lambda copies k, as the
    // loop variable is gone when the click comes.
    for (int k = 0; k < 2; ++k) {
        m_sex[k]->setObjectName(u"optSex%1"_s.arg(k));
        grid->addWidget(m_sex[k], 0, k);
        connect(m_sex[k], &QRadioButton::clicked, this, [this, k] { sexClicked(k == 1); });
    }
    grid->addWidget(m_female, 1, 0);
    grid->addWidget(m_male, 1, 1);
    auto* range = new QLabel(u"Point Range (1500-1) :"_s, top);
    range->setObjectName(u"Label1_0"_s);
    m_start = new QLineEdit(u"1050"_s, top);
    m_start->setObjectName(u"txtStartPoint"_s);
    m_start->setMaximumWidth(ui::twipsToPixels(900));
    // Kept as a member because cmdOk_Click uses it to send the user back to the start box after a
    // refused value.
    m_typing = new ui::TypedForm(this, session.prompt());
    m_typing->addField(m_start);
    auto* to = new QLabel(u"to 1"_s, top);
    to->setObjectName(u"Label1_1"_s);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(range);
    rangeRow->addWidget(m_start);
    rangeRow->addWidget(to);
    rangeRow->addStretch();
    grid->addLayout(rangeRow, 2, 0, 1, 2);
    outer->addWidget(top);

    m_bar = addDialogBottomBar(this, outer, u"&Close"_s);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptMultiTables::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptMultiTables::cmdCancel_Click);
    // These five controls pass their keys through eventFilter, which gives Enter and Escape their
    // own meaning. The destructor has to name the same five.
    for (QWidget* w : {static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_female), static_cast<QWidget*>(m_male),
                       static_cast<QWidget*>(m_sex[0]), static_cast<QWidget*>(m_sex[1])})
        w->installEventFilter(this);

    // setChecked raises no clicked signal, so sexClicked doesn't run and the red for the women's
    // side is set by hand.
    m_sex[0]->setChecked(true);
    colour(m_sex[0], true);
    colour(m_female, true);
    resize(std::max(sizeHint().width(), ui::twipsToPixels(6600)), sizeHint().height());
    common::PositionForm(this, 0.5, 0.25);
}

// The controls outlive this part of the object and are deleted by the QWidget base, so they must
// stop sending events here first.
frmRptMultiTables::~frmRptMultiTables()
{
    for (QWidget* w : {static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_female), static_cast<QWidget*>(m_male),
                       static_cast<QWidget*>(m_sex[0]), static_cast<QWidget*>(m_sex[1])})
        w->removeEventFilter(this);
}

void frmRptMultiTables::showForm()
{
    Form_Activate();
    exec();
}

// At every showing both lists are built again and stand on their entry 4.
void frmRptMultiTables::Form_Activate()
{
    // With no meet open there is no meet's event-name table: the built-in names stand.
    const common::BasicMeetServices builtIn;
    // Both arms are cast to the common base so that the reference binds to the object itself
    // without a copy. The built-in services are declared before it and live until the lists are
    // made.
    const common::MeetServices& names =
        m_session.MeetDatabasePath().isEmpty() ? static_cast<const common::MeetServices&>(builtIn) : m_session.services();
    // Box entries and list elements share the same index, which cmdOk_Click depends on when it
    // passes currentIndex along with the list.
    m_women = CombinedTableEvents(false, m_printing.Labels, names);
    m_men = CombinedTableEvents(true, m_printing.Labels, names);
    for (auto [box, list] : {std::pair{m_female, &m_women}, std::pair{m_male, &m_men}}) {
        // Without this a second showing would add the events again below the old ones, and the
        // indexes would no longer match.
        box->clear();
        for (const CombinedTableEvent& e : *list)
            box->addItem(e.text);
        box->setCurrentIndex(4);
    }
}

// Only marks the chosen side and moves the focus to its list. The other list stays enabled, but
// picking from it doesn't change the gender.
void frmRptMultiTables::sexClicked(bool men)
{
    colour(m_sex[0], !men);
    colour(m_female, !men);
    colour(m_sex[1], men);
    colour(m_male, men);
    (men ? m_male : m_female)->setFocus();
}

// Enter moves to the next control only if a callback is set and returns true. In the other cases
// it starts the report, as OK does.
void frmRptMultiTables::EnterKeyAction()
{
    if (m_enterAsTab && m_enterAsTab())
        focusNextChild();
    else
        cmdOk_Click();
}

bool frmRptMultiTables::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            EnterKeyAction();
            return true;
        }
        // Swallowed so that Escape doesn't reach QDialog, which would close the dialog, while one
        // of the filtered controls has the focus.
        if (key->key() == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmRptMultiTables::cmdOk_Click()
{
    // Events are handled during the run, so OK or Enter can arrive again before it ends. The flag
    // turns the second call away.
    if (m_running)
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    m_running = true;
    const bool men = m_sex[1]->isChecked();
    MultiTablesInputs in;
    in.men = men;
    in.entry = (men ? m_male : m_female)->currentIndex();
    // Passed on as typed. The run judges it and answers BadStart when it can't be used.
    in.startText = m_start->text();
    in.events = men ? &m_men : &m_women;
    in.settings = &m_session.MeetSettings();
    FillReportSources(in, m_session, m_printing);
    FillReportPrinting(in, m_session, m_printing, m_control);
    in.form = this;
    in.pdfFile = pdfFile;
    m_rows = 0;
    m_lastOutcome = RunMultiTables(in, &m_rows);
    m_running = false;
    // The focus goes back to the start box so the value can be corrected, after the running flag
    // is cleared and OK works again.
    if (m_lastOutcome == MultiTablesOutcome::BadStart)
        m_typing->returnTo(m_start);
}

void frmRptMultiTables::cmdCancel_Click()
{
    hide();
}

void frmRptMultiTables::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

void frmRptMultiTables::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace velmora::reports
