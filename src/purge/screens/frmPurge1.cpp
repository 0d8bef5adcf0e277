/*
 * Runs the dialog in which the user ticks groups of data to remove from the meet database. The
 * constructor builds four tick boxes and the Purge and Close buttons, and showPurge opens the
 * dialog modally. A click on Purge reads the boxes through choice() and hands the result to
 * PurgeCommand together with the session's prompt and the caller's hooks. Only the outcome Purged
 * closes the dialog as accepted; after any other outcome it stays open with its ticks unchanged.
 */
#include "purge/screens/frmPurge1.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/Hourglass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::purge {

frmPurge1::frmPurge1(database::MeetSession& session, PurgeHooks hooks, QWidget* parent)
    : QDialog(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmPurge1"));
    setWindowTitle(QStringLiteral("Remove Data Selectively"));
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Tick what is to be removed from the meet database:"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    outer->addWidget(heading);

    auto* box = new QGroupBox(QStringLiteral("Remove"), this);
    box->setObjectName(QStringLiteral("fraRemove"));
    auto* ticks = new QVBoxLayout(box);
    // Makes one tick box inside the group, names it and adds it below the earlier ones, so the
    // order of the calls is the order on screen. The box is owned by the group, and the returned
    // pointer is only for reading its state later.
    const auto tick = [&](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, box);
        check->setObjectName(QString::fromLatin1(name));
        ticks->addWidget(check);
        return check;
    };
    m_entries = tick("chkEntries", QStringLiteral("All &entries and relays, with relay legs, field attempts, winds and "
                                                  "cross-country results (events become un-seeded)"));
    m_athletes = tick("chkAthletes", QStringLiteral("All &athletes, with their entries and relay legs"));
    m_teams = tick("chkTeams", QStringLiteral("All &teams but Unattached, with their athletes and relays"));
    m_events = tick("chkEvents", QStringLiteral("All e&vents, with their entries, relays, results and session items"));
    outer->addWidget(box);
    auto* warning = new QLabel(QStringLiteral("Removed data cannot be brought back except from a backup."), this);
    warning->setObjectName(QStringLiteral("lblWarning"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    outer->addWidget(warning);

    auto* buttons = new QHBoxLayout;
    auto* purge = new QPushButton(QStringLiteral("&Purge"), this);
    purge->setObjectName(QStringLiteral("cmdPurge"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {purge, close}) {
        // QDialog lets the Enter key press an auto-default button. With that turned off for both
        // buttons, a stray Enter does not pick Purge that way.
        button->setAutoDefault(false);
        button->setMinimumWidth(ui::twipsToPixels(1100));
    }
    buttons->addStretch();
    buttons->addWidget(purge);
    buttons->addWidget(close);
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(purge, &QPushButton::clicked, this, &frmPurge1::cmdPurge_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPurge1::showPurge()
{
    exec();
}

PurgeChoice frmPurge1::choice() const
{
    PurgeChoice c;
    c.entriesAndRelays = m_entries->isChecked();
    c.athletes = m_athletes->isChecked();
    c.teams = m_teams->isChecked();
    c.events = m_events->isChecked();
    return c;
}

void frmPurge1::cmdPurge_Click()
{
    // The boxes are read at the moment of the click, so a second try after a refusal uses the
    // ticks as they are then. The outcome is kept for lastOutcome(), which reports NothingTicked
    // until the first click.
    m_outcome = PurgeCommand(m_session.MeetDatabase(), choice(), m_session.prompt(), m_hooks);
    if (m_outcome == PurgeOutcome::Purged)
        accept();
}

} // namespace velmora::purge
