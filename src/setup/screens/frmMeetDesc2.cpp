/*
 * Runs the modal box that settles the date for computing ages in a new meet. showStartup() places
 * the window, has Form_Activate() read the meet and propose a date, then blocks in exec() until
 * the window closes. The date lives only as text in the edit box: it is checked when the field is
 * left and parsed again on OK, which writes it to the meet database, closes the dialog and then
 * runs the reload hook if one is set.
 */
#include "setup/screens/frmMeetDesc2.h"

#include "common/DatesAndTimes.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "setup/MeetSetup.h"
#include "setup/NewMeetStartup.h"
#include "setup/screens/DialogFields.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::setup {

frmMeetDesc2::frmMeetDesc2(database::MeetSession& session, MeetSetupServices& services, QWidget* parent)
    : QDialog(parent), m_session(session), m_services(services)
{
    setObjectName(QStringLiteral("frmMeetDesc2"));
    setWindowTitle(QStringLiteral("New Meet Start-up "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const CaptionedBox date = addCaptionedBoxRow(this, layout, QStringLiteral("Date for computing ages :"),
                                                 QStringLiteral("lblAgeUpDate"), QStringLiteral("txtCalcDate"), 10);
    m_date = date.box;
    m_date->setFixedWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("yyyy-mm-dd")) + 16);
    // Without the filter, eventFilter() would not see keys typed in the box, and Enter there could
    // reach the dialog's default button.
    m_date->installEventFilter(this);
    date.label->setBuddy(m_date);
    // Checked as it is left, by the mouse, Tab or Enter, for OK.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    m_typing->addField(m_date, [this] { return dateAccepted(); });

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* barLayout = new QHBoxLayout(bar);
    m_ok = new QPushButton(QStringLiteral("&OK"), bar);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setDefault(true);
    barLayout->addStretch();
    barLayout->addWidget(m_ok);
    barLayout->addStretch();
    layout->addWidget(bar);
    connect(m_ok, &QPushButton::clicked, this, &frmMeetDesc2::cmdOk_Click);
    adjustSize();
    setMinimumWidth(width() + 80);
}

int frmMeetDesc2::showStartup()
{
    common::PositionForm(this, 0.5, 0.2);
    Form_Activate();
    return exec();
}

void frmMeetDesc2::Form_Activate()
{
    const common::SystemFormats& formats = m_session.services().formats();
    m_date->setPlaceholderText(common::DateEntryHint(formats));
    // A failed read is reported but does not stop the dialog: the box keeps its text and a date
    // can still be typed.
    try {
        const NewMeetStartupValues meet = ReadNewMeetStartup(m_session.MeetDatabase());
        m_date->setText(common::DateToSystemText(DefaultAgeUpDate(meet.meetClass, meet.meetStart), formats));
    } catch (const db::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the meet set-up: ") + e.description());
    }
    // Focus starts on OK, so Enter takes the proposed date straight away.
    m_ok->setFocus(Qt::OtherFocusReason);
}

bool frmMeetDesc2::dateAccepted()
{
    return common::ValidateDateEntry(m_date->text(), false, false, m_session.services().formats(), m_session.prompt());
}

void frmMeetDesc2::cmdOk_Click()
{
    // Reaching OK by the mouse, Tab or Enter has checked the date already; a date still wrong
    // here was reported then.
    const QDate date = common::readDateText(m_date->text(), m_session.services().formats());
    if (!date.isValid()) {
        // dateAccepted() is called for its message alone. It is skipped when OK has the focus, as
        // leaving the box has already reported the bad date, and run when a shortcut clicked OK
        // without moving the focus.
        if (m_date->hasFocus() || !m_ok->hasFocus())
            dateAccepted();
        m_typing->returnTo(m_date);
        return;
    }
    try {
        SaveNewMeetStartup(m_session.MeetDatabase(), date);
    } catch (const db::Error& e) {
        // Returning before accept() keeps the dialog open with the date as typed.
        m_session.prompt().error(QStringLiteral("Problem saving the meet start-up: ") + e.description());
        return;
    }
    // accept() hides the dialog, but exec() returns only after this slot ends, so the hook has
    // been called by the time showStartup() returns.
    accept();
    if (m_services.reloadMeetSettings)
        m_services.reloadMeetSettings();
}

bool frmMeetDesc2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_date && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter always moves on, to OK, whatever the Enter-as-Tab setting.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Returning true below consumes the key, so the same press cannot also click OK; it
            // takes a second Enter to store the date.
            m_ok->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
