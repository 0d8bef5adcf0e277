/*
 * Shows one meet session in five boxes and an AM/PM choice, either blank for adding or filled from
 * its Session row for editing, and saves it on OK. The caller sets SessAddMode, and EditSessKey
 * when editing, before showEditor fills the boxes and runs the window modally. Typed values travel
 * as one SessionFields between the boxes and the session rules, which do the checking and saving
 * outside this class. SessEditCancelled and LastSessKey carry the outcome back. An edit closes
 * after a good save, while adding stays open for the next session until the official leaves.
 */
#include "setup/screens/frmSessAddEdit.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

namespace velmora::setup {

using ui::twipsToPixels;

namespace {
// Each value is at once the index into m_boxes, the grid row and the position in the captions
// array, so all three must change together.
enum Box { Number = 0, Title = 1, Day = 2, Time = 3, Limit = 4 };
}

frmSessAddEdit::frmSessAddEdit(database::MeetSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSessAddEdit"));
    setWindowTitle(QStringLiteral("Session Add/Edit"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* grid = new QGridLayout(top);
    const char* captions[] = {"Session # :", "Session Title :", "Day :", "Start Time :", "Entry Limit :"};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), top);
        label->setObjectName(QStringLiteral("lblSessData_%1").arg(i));
        auto* box = new QLineEdit(top);
        box->setObjectName(QStringLiteral("txtSessData_%1").arg(i));
        box->installEventFilter(this);
        grid->addWidget(label, i, 0, Qt::AlignRight);
        // The time box shares its cell with AM and PM, so it is placed later, in the clock row.
        if (i != Time)
            grid->addWidget(box, i, 1, i == Title ? Qt::Alignment() : Qt::AlignLeft);
        m_boxes << box;
    }
    m_boxes[Number]->setMaxLength(3);
    m_boxes[Number]->setFixedWidth(twipsToPixels(800));
    capitalizeAsTyped(m_boxes[Number]);
    m_boxes[Title]->setMaxLength(60);
    m_boxes[Title]->setMinimumWidth(twipsToPixels(4500));
    // Zero digits are allowed so that a box can be emptied; otherwise 0 to 99 can be typed.
    const auto digits = QRegularExpression(QStringLiteral("[0-9]{0,2}"));
    for (int i : {int(Day), int(Limit)}) {
        m_boxes[i]->setValidator(new QRegularExpressionValidator(digits, m_boxes[i]));
        m_boxes[i]->setFixedWidth(twipsToPixels(600));
    }
    m_boxes[Day]->setToolTip(QStringLiteral("Enter a number such as 2 for Day 2"));
    m_boxes[Limit]->setToolTip(QStringLiteral("Maximum individual entries per person for this session"));
    // With this mask an untouched box reads as ":" and not as empty text, which whatever reads the
    // time has to expect.
    m_boxes[Time]->setInputMask(QStringLiteral("99:99"));
    m_boxes[Time]->setFixedWidth(twipsToPixels(800));
    m_am = new QRadioButton(QStringLiteral("AM"), top);
    m_am->setObjectName(QStringLiteral("optAMPM_0"));
    m_pm = new QRadioButton(QStringLiteral("PM"), top);
    m_pm->setObjectName(QStringLiteral("optAMPM_1"));
    auto* clock = new QHBoxLayout;
    clock->addWidget(m_boxes[Time]);
    for (QRadioButton* option : {m_am, m_pm}) {
        option->installEventFilter(this);
        clock->addWidget(option);
    }
    clock->addStretch();
    grid->addLayout(clock, Time, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(top, 1);

    const OkCancelBar bar = addOkCancelBar(this, layout);
    // Cancel leaves without the checks of the box the focus is in.
    bar.cancel->setFocusPolicy(Qt::TabFocus);
    connect(bar.ok, &QPushButton::clicked, this, &frmSessAddEdit::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmSessAddEdit::cmdCancel_Click);
    // The time options are created after all five boxes, so by default Tab would go from the time
    // to the entry limit before reaching them. Enter follows this same chain through
    // focusNextChild.
    setTabOrder(m_boxes[Number], m_boxes[Title]);
    setTabOrder(m_boxes[Title], m_boxes[Day]);
    setTabOrder(m_boxes[Day], m_boxes[Time]);
    setTabOrder(m_boxes[Time], m_am);
    setTabOrder(m_am, m_pm);
    setTabOrder(m_pm, m_boxes[Limit]);
    setTabOrder(m_boxes[Limit], bar.ok);
    setTabOrder(bar.ok, bar.cancel);
    // The boxes as the official types into them, the number, day and time checked as they are left.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* box : m_boxes) {
        if (box == m_boxes[Number] || box == m_boxes[Day] || box == m_boxes[Time])
            m_typing->addField(box, [this, box] { return checkBox(box); });
        else
            m_typing->addField(box);
    }
    resize(twipsToPixels(7200), twipsToPixels(3300));
}

// SessEditCancelled is set but not cleared here. It must be false on entry, or checkBox lets every
// value through.
void frmSessAddEdit::showEditor()
{
    common::PositionForm(this, 0.5, 0.2);
    // Emptied before either branch, so that nothing about a session from an earlier showing
    // reaches this one's checks or save.
    m_edited = EditedSession();
    m_escapePressed = false;
    try {
        if (SessAddMode) {
            setFields({});
            InitNewSess();
        } else {
            const auto row = m_session.MeetDatabase().selectFirst(
                QStringLiteral("SELECT * FROM Session WHERE Sess_ptr = ?"), {EditSessKey});
            // The session may be gone by the time it is opened. The window is then never shown,
            // and the caller learns of it from SessEditCancelled, as it does after a read error.
            if (!row) {
                m_session.prompt().message(QStringLiteral("Nothing to Edit"));
                SessEditCancelled = true;
                return;
            }
            setFields(SessionFieldsFromRow(*row, m_session.MeetSettings().military_time, m_edited));
            setWindowTitle(QStringLiteral("Edit Session"));
        }
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the sessions: ") + e.text());
        SessEditCancelled = true;
        return;
    }
    m_boxes[Number]->setFocus();
    exec();
}

void frmSessAddEdit::InitNewSess()
{
    // The setup:: prefix is needed: inside the class the bare name finds this method, not the free
    // function. The current boxes go in as the starting point: blank on opening, the session just
    // saved after an OK.
    setFields(setup::InitNewSess(m_session.MeetDatabase(), fields()));
    m_boxes[Number]->setFocus();
    m_boxes[Number]->selectAll();
}

SessionFields frmSessAddEdit::fields() const
{
    // Filled by position, so the order must match the members of SessionFields; the PM flag sits
    // between time and entry limit.
    return {m_boxes[Number]->text(), m_boxes[Title]->text(), m_boxes[Day]->text(),
            m_boxes[Time]->text(),   m_pm->isChecked(),      m_boxes[Limit]->text()};
}

void frmSessAddEdit::setFields(const SessionFields& f)
{
    m_boxes[Number]->setText(f.number);
    m_boxes[Title]->setText(f.title);
    m_boxes[Day]->setText(f.day);
    m_boxes[Time]->setText(f.time);
    (f.pm ? m_pm : m_am)->setChecked(true);
    m_boxes[Limit]->setText(f.entryLimit);
}

void frmSessAddEdit::notice(const QString& text)
{
    // Through the program's messages, so that keys typed on past it are held for the boxes they
    // were typed for and none of them answers it.
    QApplication::beep();
    m_session.prompt().message(text);
}

QLineEdit* frmSessAddEdit::boxOf(SessionField field) const
{
    switch (field) {
    case SessionField::Number:
        return m_boxes[Number];
    case SessionField::Title:
        return m_boxes[Title];
    case SessionField::Day:
        return m_boxes[Day];
    case SessionField::Time:
        return m_boxes[Time];
    case SessionField::None:
        break;
    }
    return m_boxes[Number];
}

bool frmSessAddEdit::checkBox(QLineEdit* box)
{
    // True lets the focus leave. Nothing is checked once the window is being cancelled, while a
    // message is already up, or before the window shows.
    if (SessEditCancelled || m_checking || !isVisible())
        return true;
    SessionCheck check;
    try {
        if (box == m_boxes[Number])
            check = CheckSessionNumberBox(m_session.MeetDatabase(), box->text(), m_edited);
        else if (box == m_boxes[Day])
            check = CheckSessionDayBox(box->text(), m_session.MeetSettings());
        else if (box == m_boxes[Time])
            check = CheckSessionTimeBox(box->text(), m_session.MeetSettings().military_time);
    } catch (const errors::Error& e) {
        check.message = QStringLiteral("Problem checking the session: ") + e.text();
    }
    if (check.passed())
        return true;
    // The message takes the focus from the box, which could start the same check again; the flag
    // stops a second message.
    m_checking = true;
    notice(check.message);
    m_checking = false;
    return false;
}

void frmSessAddEdit::cmdOk_Click()
{
    // A box still failing its check keeps the focus, and the save itself checks everything again.
    SessionSaveResult saved;
    try {
        // Lives only inside the try block, so the pointer is back to normal before any message
        // appears.
        const ui::Hourglass hourglass;
        saved = SaveSession(m_session.MeetDatabase(), fields(), m_edited, m_session.MeetSettings());
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem saving the session: ") + e.text());
        return;
    }
    if (!saved.check.passed()) {
        m_checking = true;
        notice(saved.check.message);
        m_checking = false;
        m_typing->returnTo(boxOf(saved.check.field));
        return;
    }
    LastSessKey = saved.key;
    // Adding never closes the window from here, so it ends through Cancel with SessEditCancelled
    // true even when sessions were saved. LastSessKey then holds the latest one.
    if (SessAddMode) {
        InitNewSess();
        return;
    }
    accept();
}

void frmSessAddEdit::cmdCancel_Click()
{
    // Set before closing, so that a box losing the focus on the way out is not checked.
    SessEditCancelled = true;
    reject();
}

void frmSessAddEdit::closeEvent(QCloseEvent* event)
{
    SessEditCancelled = true;
    QDialog::closeEvent(event);
}

void frmSessAddEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled when it is released, as Cancel.
    if (event->key() == Qt::Key_Escape) {
        m_escapePressed = true;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSessAddEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (escapeReleased(*event))
        return;
    QDialog::keyReleaseEvent(event);
}

bool frmSessAddEdit::escapeReleased(const QKeyEvent& key)
{
    // Holding Esc sends repeated releases; these are passed over and only the real one counts.
    if (key.key() != Qt::Key_Escape || key.isAutoRepeat())
        return false;
    // A release counts only if its press arrived here. Esc pressed in a message and let go after
    // it closed does not cancel the window.
    const bool pressedHere = std::exchange(m_escapePressed, false);
    if (pressedHere)
        cmdCancel_Click();
    return pressedHere;
}

bool frmSessAddEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A box takes the release of every key it was typed: Esc let go there is seen here.
    if (event->type() == QEvent::KeyRelease && escapeReleased(*static_cast<QKeyEvent*>(event)))
        return true;
    // Enter moves on as Tab does in every box and on both time options.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Consumed here, so Enter in a box never reaches the dialog's default button and cannot
        // save by accident.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched->isWidgetType()) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSessAddEdit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

} // namespace velmora::setup
