/*
 * Shows the sub-events of the combined events and lets the user set up, edit, delete or comment on
 * them. The handlers work on the current grid row and take their keys from hidden columns of
 * SubEventArray. Other screens are reached through the opener callback, by name and with a
 * property map. After a change the list is read again and then laid out, in that order; an
 * accepted edit only sets RefreshList and leaves this to Form_Activate().
 */
#include "setup/screens/frmEventMulti.h"

#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportPrinting.h"
#include "setup/SubEvents.h"
#include "setup/screens/GridArrayModel.h"

#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::setup {

namespace Col = SubEventColumn;
using ui::twipsToPixels;

// The list with the row colours of alternating combined events and a cyan "Scored" status.
class SubEventModel : public GridArrayModel {
public:
    // Keeps a reference to the array, not a copy, so a refilled list is coloured from its new
    // rows.
    SubEventModel(const common::GridArray& array, QObject* parent) : GridArrayModel(array, parent), m_array(array) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Tested before the array is read, so an index past the current rows falls through to the
        // base model.
        if (role == Qt::BackgroundRole && index.isValid() && index.row() < m_array.rowCount()) {
            // Model rows count from 0 and array rows from 1: model row 0 reads array row 1.
            const int row = index.row() + 1;
            // The status column is settled first and never takes the group colour: cyan for
            // "Scored", white otherwise.
            if (index.column() == Col::Status)
                return m_array.text(row, Col::Status) == QLatin1String("Scored") ? QColor(0, 255, 255) : QColor(Qt::white);
            // The Group flag picks pale yellow or pale blue, so neighbouring combined events can
            // be told apart.
            return m_array.boolean(row, Col::Group) ? QColor(255, 255, 192) : QColor(192, 255, 255);
        }
        return GridArrayModel::data(index, role);
    }

private:
    const common::GridArray& m_array;
};

frmEventMulti::frmEventMulti(database::MeetSession& session, const ScreenOpener& opener, QWidget* parent)
    : ActivatedDialog(parent), m_session(session), m_opener(opener)
{
    setObjectName(QStringLiteral("frmEventMulti"));
    setWindowTitle(QStringLiteral("Multi-Event Sub Events"));
    setModal(true);
    // Rows from 1 to 0 make an empty list, with the columns already in place before the model is
    // built on it.
    SubEventArray.redim(1, 0, 0, Col::Last);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("vsLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    // Adds each button below the one before, so the order of the calls is the order on screen.
    // With autoDefault off, a button that takes the focus doesn't become the one Enter presses.
    auto button = [this, left, leftLayout](const char* name, const char* caption, void (frmEventMulti::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), left);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        leftLayout->addWidget(b);
        return b;
    };
    button("cmdAutoSetup", "&Auto Set-up", &frmEventMulti::cmdAutoSetup_Click);
    button("cmdEditEvt", "&Edit Event", &frmEventMulti::cmdEditEvt_Click);
    button("cmdDelEvt", "&Delete Event", &frmEventMulti::cmdDelEvt_Click);
    button("cmdComments", "E&vent Comments", &frmEventMulti::cmdComments_Click);
    button("cmdSessions", "&Sessions", &frmEventMulti::cmdSessions_Click);
    button("cmdPrintEvt", "&Reports", &frmEventMulti::cmdPrintEvt_Click);
    // Takes up the spare height, which puts Close at the bottom, apart from the others.
    leftLayout->addStretch();
    button("cmdClose", "&Close", &frmEventMulti::cmdClose_Click);
    layout->addWidget(left);

    auto* center = new QWidget(this);
    center->setObjectName(QStringLiteral("vsCenter"));
    auto* centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("MULTI-EVENT LIST"), center);
    caption->setObjectName(QStringLiteral("lblGridCaption"));
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
    caption->setAlignment(Qt::AlignCenter);
    centerLayout->addWidget(caption);
    m_grid = new QTableView(center);
    m_grid->setObjectName(QStringLiteral("TDBGridEvt"));
    m_model = new SubEventModel(SubEventArray, this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The lambda drops the clicked index; the edit works on the current row.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cmdEditEvt_Click(); });
    centerLayout->addWidget(m_grid);
    layout->addWidget(center, 1);

    // Nearly fills the usable screen area: 1920 by 1040 pixels gives a window of 1843 by 979,
    // placed 38 across and 10 down. Without a primary screen the size is left to Qt.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(int(area.width() * 0.96), int(area.height() * 0.98) - 40);
        move(area.x() + int(area.width() * 0.02), area.y() + int(area.height() * 0.01));
    }
}

// `step` must read on from "Problem ", as in "Problem reading the combined events: " followed by
// the error's description.
void frmEventMulti::failed(const QString& step, const std::exception& error)
{
    m_session.prompt().error(QStringLiteral("Problem ") + step + QStringLiteral(": ") + reports::FailureDescription(error));
}

// Activation comes each time the window gets the focus back, so the list is read only when
// RefreshList asks for it.
void frmEventMulti::Form_Activate()
{
    if (!RefreshList)
        return;
    // Cleared before the fill: an error message shown there takes the focus, and the activation
    // after it would otherwise start the fill again.
    RefreshList = false;
    FillSubEventList();
    LayoutSubEventGrid();
}

void frmEventMulti::FillSubEventList()
{
    try {
        const ui::Hourglass hourglass;
        // The `setup::` is needed, because the bare name would find this method and not the free
        // function.
        setup::FillSubEventList(m_session.MeetDatabase(), SubEventArray, m_session.services());
    } catch (const errors::Error& e) {
        failed(QStringLiteral("reading the combined events"), e);
    }
}

// Call it after each fill: it reloads the model, fits the widths to the new texts and selects a
// row again.
void frmEventMulti::LayoutSubEventGrid()
{
    // Taken before the reload, which may lose the selection; 0 for no row becomes row 1 at the
    // end.
    const int row = currentRow();
    m_model->setHeadings({QStringLiteral("Evt#"), QStringLiteral("Mult#"), QStringLiteral("Event Name"),
                          QStringLiteral("Status"), QStringLiteral("Table"), QStringLiteral("Meas"), QStringLiteral("Pos"),
                          QStringLiteral("HeatAssign"), QStringLiteral("PosAssign"), QStringLiteral("HeatOrder")});
    for (int c : {int(Col::Number), int(Col::Slot), int(Col::Status), int(Col::Table), int(Col::Measure),
                  int(Col::Positions)})
        m_model->setAlignment(c, Qt::AlignCenter);
    m_model->reload();
    const int widths[] = {600, 600, 2700, 900, 1200, 700, 600, 1200, 1000, 1200};
    for (int c = 0; c <= Col::Last; ++c) {
        // The columns from MultPtr on have no heading and no entry in `widths`.
        m_grid->setColumnHidden(c, c >= Col::MultPtr);
        if (c < Col::MultPtr) {
            setColumnWidthTwips(m_grid, c, widths[c]);
            // Wider where a status or name would be cut.
            const int set = m_grid->columnWidth(c);
            // Fits the column to its contents, then keeps the larger width: set to 60 with
            // contents of 85 gives 85, with contents of 40 it stays 60.
            m_grid->resizeColumnToContents(c);
            m_grid->setColumnWidth(c, std::max(set, m_grid->columnWidth(c)));
        }
    }
    setCurrentRow(std::max(1, row));
}

// Counts from 1 like SubEventArray, with 0 for no current row; the handlers turn back on anything
// below 1.
int frmEventMulti::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void frmEventMulti::setCurrentRow(int row)
{
    // Has to come before the clamp, whose upper limit would be 0 and so below its lower limit of
    // 1.
    if (m_model->rowCount() == 0)
        return;
    // Lets callers pass a row that is gone: after the last of 12 rows is deleted, 12 becomes 11.
    row = std::clamp(row, 1, m_model->rowCount());
    m_grid->setCurrentIndex(m_model->index(row - 1, 0));
    m_grid->selectRow(row - 1);
}

// Gives a text such as "Event 5 - #2 Long Jump", used both in messages and as the name passed to
// other screens.
QString frmEventMulti::rowText(int row) const
{
    return QStringLiteral("Event ") + SubEventArray.text(row, Col::Number) + QStringLiteral(" - #")
        + SubEventArray.text(row, Col::Slot) + QLatin1Char(' ') + SubEventArray.text(row, Col::Name);
}

// A missing opener and an opener without a result are treated alike: the user gets a message,
// `answers` is left alone and false comes back. An empty map still counts as success.
bool frmEventMulti::openScreen(const QString& screen, const QVariantMap& properties, QVariantMap* answers)
{
    std::optional<QVariantMap> result;
    if (m_opener)
        result = m_opener(screen, properties);
    if (!result) {
        m_session.prompt().message(common::NotCompletedMessage());
        return false;
    }
    if (answers)
        *answers = *result;
    return true;
}

void frmEventMulti::cmdAutoSetup_Click()
{
    const int row = currentRow();
    if (row < 1)
        return;
    const qint64 eventPtr = SubEventArray.text(row, Col::EventPtr).toLongLong();
    const QString kind = SubEventArray.text(row, Col::Kind);
    const QString gender = SubEventArray.text(row, Col::Gender);
    ui::Prompt& prompt = m_session.prompt();
    const int kindNumber = kind.toInt();
    // These two kinds have no standard programme to write, so they are turned away before the
    // database is read.
    if (kindNumber == 7 || kindNumber == 8) {
        prompt.message(NoAutoSetupMessage());
        return;
    }
    try {
        // Checked before the questions, so the user isn't asked about an event that can't be set
        // up anyway.
        if (HasSubEvents(m_session.MeetDatabase(), eventPtr)) {
            prompt.message(HasSubEventsMessage());
            return;
        }
        // Stays true unless the question is put, which happens only for gender F with kind 2; Yes
        // then makes it false.
        bool indoor = true;
        if (gender == QLatin1String("F") && kind == QLatin1String("2"))
            indoor = prompt.yesNo(QStringLiteral("Outdoor Heptathlon ?")) != ui::Answer::Yes;
        bool youth = false;
        if (kind == QLatin1String("4"))
            youth = prompt.yesNo(QStringLiteral("Set-up Youth Athletics Events ?")) == ui::Answer::Yes;
        const QList<ProgrammeRow> programme =
            BuildStandardProgramme(kind, gender, youth, indoor, m_session.MeetSettings(), m_session.services());
        // Another computer may have set it up while the questions were open.
        if (!WriteStandardProgramme(m_session.MeetDatabase(), eventPtr, programme))
            prompt.message(HasSubEventsMessage());
    } catch (const errors::Error& e) {
        failed(QStringLiteral("setting up the sub-events"), e);
    }
    // Also reached after a refused write or a caught error, so the list shows what is stored. The
    // early returns above skip it, as they have written nothing.
    FillSubEventList();
    LayoutSubEventGrid();
    // The new list may have more rows, so this returns to the same position, not necessarily to
    // the same sub-event.
    setCurrentRow(row);
}

void frmEventMulti::cmdEditEvt_Click()
{
    const int row = currentRow();
    if (row < 1)
        return;
    QVariantMap answers;
    if (!openScreen(QStringLiteral("frmEventMultiEdit"),
                    {{QStringLiteral("MultEvtNo"), SubEventArray.text(row, Col::Slot).toInt()},
                     {QStringLiteral("EvtPtr"), SubEventArray.text(row, Col::EventPtr).toLongLong()},
                     {QStringLiteral("MultPtr"), SubEventArray.text(row, Col::MultPtr).toLongLong()},
                     {QStringLiteral("EvtName"), rowText(row)}},
                    &answers))
        return;
    // The answers are filled by now, since openScreen() returned true. A missing "Accepted" reads
    // as false and leaves the list alone.
    if (answers.value(QStringLiteral("Accepted")).toBool())
        RefreshList = true;
}

void frmEventMulti::cmdDelEvt_Click()
{
    const int row = currentRow();
    if (row < 1)
        return;
    try {
        // DeleteSubEvent() gets the prompt and the event's label, and the list is read again only
        // when it returns true.
        if (DeleteSubEvent(m_session.MeetDatabase(), SubEventArray.text(row, Col::EventPtr).toLongLong(),
                           SubEventArray.text(row, Col::MultPtr).toLongLong(),
                           QStringLiteral("Event ") + SubEventArray.text(row, Col::Number) + QStringLiteral(" - #")
                               + SubEventArray.text(row, Col::Slot),
                           m_session.MultiUserMode(), m_session.prompt())) {
            FillSubEventList();
            LayoutSubEventGrid();
            setCurrentRow(row);
        }
    } catch (const errors::Error& e) {
        failed(QStringLiteral("deleting the sub-event"), e);
    }
}

void frmEventMulti::cmdComments_Click()
{
    const int row = currentRow();
    if (row < 1)
        return;
    const qint64 eventPtr = SubEventArray.text(row, Col::EventPtr).toLongLong();
    const qint64 multPtr = SubEventArray.text(row, Col::MultPtr).toLongLong();
    bool found = false;
    try {
        // A pointer of 0 means the row has no stored sub-event, so the query is skipped. Otherwise
        // the database is asked, because the listed row may have been deleted since the list was
        // read.
        found = multPtr > 0
            && m_session.MeetDatabase()
                   .selectFirst(QStringLiteral("SELECT Mult_ptr FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"),
                                {eventPtr, multPtr})
                   .has_value();
    } catch (const errors::Error& e) {
        failed(QStringLiteral("reading the sub-event"), e);
        // Stops here, as a failed read must not go on to say that the event has not been set up.
        return;
    }
    if (!found) {
        m_session.prompt().message(rowText(row) + QStringLiteral(" has not been set-up as a valid event"));
        return;
    }
    openScreen(QStringLiteral("frmEvtComments"), {{QStringLiteral("EventType"), QStringLiteral("M")},
                                                  {QStringLiteral("EventPtr"), eventPtr},
                                                  {QStringLiteral("MultPtr"), multPtr},
                                                  {QStringLiteral("EventName"), rowText(row)}});
}

void frmEventMulti::cmdSessions_Click()
{
    openScreen(QStringLiteral("frmSessions"), {});
}

void frmEventMulti::cmdPrintEvt_Click()
{
    openScreen(QStringLiteral("frmRptEvt"), {});
}

void frmEventMulti::cmdClose_Click()
{
    accept();
}

void frmEventMulti::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is removed because the tests below compare the modifiers exactly.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Closes with accept(), as the Close button does, where QDialog's own handling of Esc
        // would reject.
        cmdClose_Click();
        return;
    case Qt::Key_C:
        // Only Alt+C closes; a C with other modifiers, or none, goes on to the base class.
        if (mods == Qt::AltModifier) {
            cmdClose_Click();
            return;
        }
        break;
    case Qt::Key_Home:
        setCurrentRow(1);
        return;
    case Qt::Key_End:
        setCurrentRow(m_model->rowCount());
        return;
    case Qt::Key_F1:
        // Ctrl+F1 opens its own screen; F1 with no modifier or a different one opens the help.
        openScreen(mods == Qt::ControlModifier ? QStringLiteral("frmScbdCtrlF1") : QStringLiteral("ShowHelpFile"), {});
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::setup
