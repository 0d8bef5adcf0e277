/*
 * Loads one row's comment lines and sponsor flag into a modal dialog and writes them back. The
 * constructor builds the controls without reading any data; showComments() then has
 * Form_Activate() fill them from the inputs the caller has set, before the window opens. OK closes
 * the dialog only once the save has gone through, while Cancel closes it without writing.
 * EventType picks both the row and the number of lines, so it must stay the same between loading
 * and saving.
 */
#include "setup/screens/frmEvtComments.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "setup/EventComments.h"
#include "setup/screens/DialogFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::setup {

namespace {

constexpr int CommentLength = 63;

} // namespace

// Keeps a reference to the session, which must therefore outlive the dialog.
frmEvtComments::frmEvtComments(database::MeetSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmEvtComments"));
    setWindowTitle(QStringLiteral("Event Comments"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QHBoxLayout(top);
    m_title = new QLabel(top);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    topLayout->addWidget(m_title);
    layout->addWidget(top);

    auto* lines = new QFormLayout;
    // Names and captions count from 1 but the lists from 0: txtComment_3 is m_lines[2].
    for (int i = 1; i <= 4; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtComment_%1").arg(i));
        box->setMaxLength(CommentLength);
        // Room for a full line of 63 characters.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(CommentLength, QLatin1Char('n'))));
        box->installEventFilter(this);
        auto* label = new QLabel(QStringLiteral("Comment %1 :").arg(i), this);
        label->setObjectName(QStringLiteral("lblComment_%1").arg(i));
        lines->addRow(label, box);
        m_lines << box;
        m_labels << label;
    }
    layout->addLayout(lines);
    // Each line readied for typing over as the keyboard comes to it.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* line : m_lines)
        m_typing->addField(line);
    m_sponsor = new QCheckBox(QStringLiteral("Add the word \"Sponsor:\" in front of Comment 1"), this);
    m_sponsor->setObjectName(QStringLiteral("chkAddSponsor"));
    m_sponsor->installEventFilter(this);
    layout->addWidget(m_sponsor);

    const CentredOkCancel bar = addCentredOkCancel(this, layout);
    m_ok = bar.ok;
    m_cancel = bar.cancel;
    // The buttons and the check box are filtered too, so Escape and Alt+C cancel from whichever of
    // these controls has the keyboard.
    for (QPushButton* button : {m_ok, m_cancel})
        button->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &frmEvtComments::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmEvtComments::cmdCancel_Click);

    adjustSize();
    common::LayoutOkCancel(this);
    common::PositionForm(this, 0.5, 0.3);
}

bool frmEvtComments::forEvent() const
{
    // The comparison is case-sensitive: "e" would count as a sub-event and use MultPtr.
    return EventType == QLatin1String("E");
}

qint64 frmEvtComments::rowPtr() const
{
    return forEvent() ? EventPtr : MultPtr;
}

int frmEvtComments::showComments()
{
    Form_Activate();
    return exec();
}

void frmEvtComments::Form_Activate()
{
    m_title->setText(QStringLiteral("Comments for: ") + EventName);
    const int count = CommentLineCount(EventType);
    // Indexes 2 and 3 are comments 3 and 4, which only an event has. They are set on each showing
    // because the same dialog may serve an event after a sub-event.
    for (int i = 2; i < 4; ++i) {
        m_lines[i]->setVisible(forEvent());
        m_labels[i]->setVisible(forEvent());
    }
    EventCommentLines comments;
    try {
        comments = ReadEventComments(m_session.MeetDatabase(), EventType, rowPtr());
    } catch (const db::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the event comments: ") + e.description());
    }
    // Text from the previous showing is replaced here; value() gives an empty string where the
    // list is shorter than count.
    for (int i = 0; i < count; ++i)
        m_lines[i]->setText(comments.lines.value(i));
    m_sponsor->setChecked(comments.addSponsor);
    m_lines[0]->selectAll();
    m_lines[0]->setFocus(Qt::OtherFocusReason);
}

void frmEvtComments::cmdOk_Click()
{
    EventCommentLines comments;
    // Only the lines in use are gathered, so for a sub-event, text left in the hidden boxes 3 and
    // 4 by an earlier event is not passed on.
    for (int i = 0; i < CommentLineCount(EventType); ++i)
        comments.lines << m_lines[i]->text();
    comments.addSponsor = m_sponsor->isChecked();
    try {
        SaveEventComments(m_session.MeetDatabase(), EventType, rowPtr(), comments);
    } catch (const db::Error& e) {
        // Nothing was written; the lines stay for another try or Cancel.
        m_session.prompt().error(QStringLiteral("Problem saving the event comments: ") + e.description());
        return;
    }
    accept();
}

void frmEvtComments::cmdCancel_Click()
{
    reject();
}

bool frmEvtComments::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier; with it masked out, that key also
        // compares equal to NoModifier below.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && mods == Qt::AltModifier)) {
            cmdCancel_Click();
            return true;
        }
        // Enter in a line always moves on, whatever the Enter-as-Tab setting.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier
            && qobject_cast<QLineEdit*>(watched)) {
            // Returning true after the move keeps Enter from QDialog, which would answer it by
            // clicking a default button.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
