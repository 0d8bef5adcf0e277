/*
 * Runs one dialog for three kinds of event reset, told apart by the public text ResetType.
 * showReset turns that text into a ResetKind, sets the title and explanation to match, loads the
 * event list and opens the dialog modally. The Reset button calls cmdOk_Click, which passes the
 * kind and the ticked events to ResetCommand and reloads the list unless the result is negative.
 * ResetType has to be set before showReset, because the title and explanation are made only there.
 */
#include "purge/screens/frmPurgeReset.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/Hourglass.h"
#include "purge/screens/EventTickList.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::purge {

namespace {

QString explanation(ResetKind kind)
{
    switch (kind) {
    case ResetKind::Results:
        return QStringLiteral("Removes every round's results (marks, places, winds, attempts, points) and the heats "
                              "and lanes of the later rounds. The first round keeps its heats and lanes.");
    case ResetKind::ResultsAndSeeding:
        return QStringLiteral("Removes every round's results and every heat and lane: the events become un-seeded.");
    case ResetKind::Scores:
        return QStringLiteral("Removes the points and points places: scored events go back to done.");
    }
    // Reached only for a value that none of the cases names; the explanation then stays empty.
    return QString();
}

} // namespace

frmPurgeReset::frmPurgeReset(database::MeetSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPurgeReset"));
    auto* outer = new QVBoxLayout(this);
    m_explain = new QLabel(this);
    m_explain->setObjectName(QStringLiteral("lblExplain"));
    m_explain->setWordWrap(true);
    outer->addWidget(m_explain);
    m_list = new EventTickList(this);
    outer->addWidget(m_list, 1);

    QPushButton* ok = addEventListButtons(this, outer, m_list, QStringLiteral("&Reset"));
    connect(ok, &QPushButton::clicked, this, &frmPurgeReset::cmdOk_Click);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(area.width(), ui::twipsToPixels(13500)), std::min(area.height(), ui::twipsToPixels(8000)));
}

void frmPurgeReset::showReset()
{
    // A ResetType that ResetKindOf does not recognise is treated as Results.
    const ResetKind kind = ResetKindOf(ResetType).value_or(ResetKind::Results);
    setWindowTitle(ResetCaption(kind));
    m_explain->setText(explanation(kind));
    m_list->load(m_session.MeetDatabase(), m_session.services());
    exec();
}

void frmPurgeReset::cmdOk_Click()
{
    // The kind is worked out again from ResetType, with the same fallback as in showReset. The
    // text must stay unchanged while the dialog is open, or the reset would differ from the
    // explanation shown.
    const ResetKind kind = ResetKindOf(ResetType).value_or(ResetKind::Results);
    m_lastReset = ResetCommand(m_session.MeetDatabase(), kind, m_list->tickedEvents(), m_session.prompt());
    if (m_lastReset >= 0)
        m_list->load(m_session.MeetDatabase(), m_session.services());
}

} // namespace velmora::purge
