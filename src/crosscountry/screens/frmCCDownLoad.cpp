/*
 * Runs the window that downloads times from a timer on a serial port. showDownload() registers a
 * callback through which the port's handler updates the instructions, then blocks in exec(); Start
 * opens the port in the way the timer's code calls for and, for two of the timers, sends a
 * request. closePort() undoes both the callback and the port and is called on each way out of the
 * window, so it has to bear being run repeatedly.
 */
#include "crosscountry/screens/frmCCDownLoad.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "devices/ports/DevicePorts.h"
#include "platform/errors/WriteRefusal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

namespace {

// Codes are matched exactly. An unknown one gives an empty text, and the label then shows the port
// number alone.
QString timerText(const QString& code)
{
    static const char* const names[][2] = {{"SPRINT8", "Sprint 8 Timer on COM"},
                                           {"TMACH", "Time Machine on COM"},
                                           {"CHRON", "Chronomix 737 on COM"},
                                           {"NIELK", "Nielsen-Kellerman Interval Watch on COM"},
                                           {"POWRT", "Omega Power Time on COM"}};
    for (const auto& name : names)
        if (code == QLatin1String(name[0]))
            return QString::fromLatin1(name[1]);
    return {};
}

} // namespace

frmCCDownLoad::frmCCDownLoad(CrossCountryLinks links, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
{
    setObjectName(u"frmCCDownLoad"_s);
    setWindowTitle(u"Download from Timer"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_timer = new QLabel;
    m_timer->setObjectName(u"lblTimer"_s);
    QFont bold = m_timer->font();
    bold.setBold(true);
    m_timer->setFont(bold);
    m_instructions = new QLabel;
    m_instructions->setObjectName(u"lblInstructions"_s);
    m_instructions->setMinimumSize(380, 90);
    m_instructions->setWordWrap(true);
    m_instructions->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(m_timer);
    layout->addWidget(m_instructions, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* start = new QPushButton(u"&Start Download"_s);
    start->setObjectName(u"cmdStart"_s);
    auto* close = new QPushButton(u"&Close"_s);
    close->setObjectName(u"cmdClose"_s);
    row->addWidget(start);
    row->addWidget(close);
    layout->addLayout(row);
    connect(start, &QPushButton::clicked, this, &frmCCDownLoad::cmdStart_Click);
    connect(close, &QPushButton::clicked, this, &frmCCDownLoad::cmdClose_Click);
}

// The callback captures this window, so it must be gone before the window is.
frmCCDownLoad::~frmCCDownLoad()
{
    closePort();
}

void frmCCDownLoad::showDownload()
{
    const QString code = m_links.settings.ButtonTimerKind;
    m_timer->setText(timerText(code) + QString::number(m_links.settings.ButtonTimerPort));
    m_instructions->clear();
    if (m_links.ports) {
        // The port's handler tells its progress and its end here while the window is open.
        m_links.ports->crossCountry.instructionsChanged = [this] {
            m_instructions->setText(m_links.ports->crossCountry.instructions);
        };
        // This timer's port is opened with the window, at 4800 baud; the other kinds wait for
        // Start.
        if (code == u"NIELK"_s) {
            qint32 baud = 4800;
            // A failed opening does not keep the window from showing; Start then finds the port
            // closed.
            if (!m_links.ports->OpenButtonTimerPortWatch(m_links.settings.ButtonTimerPort, baud, 2048, 1024))
                closePort();
        }
    }
    exec();
    closePort();
}

// Opens the port for the timer's kind and asks for the data where the timer needs asking. Without
// ports it does nothing.
void frmCCDownLoad::cmdStart_Click()
{
    if (!m_links.ports)
        return;
    devices::DevicePorts& ports = *m_links.ports;
    const QString code = m_links.settings.ButtonTimerKind;
    const int port = m_links.settings.ButtonTimerPort;
    // Shown before the port is opened, so text the handler sends afterwards is not overwritten; a
    // failed opening clears it again.
    m_instructions->setText(u"Waiting for Transmit"_s);
    qint32 baud = 9600;
    // Stays false for a code none of the branches knows, which is then handled like a port that
    // would not open.
    bool open = false;
    if (code == u"SPRINT8"_s || code == u"TMACH"_s)
        open = ports.OpenButtonTimerPort(port, baud, 1024, 1024);
    else if (code == u"CHRON"_s)
        open = ports.OpenButtonTimerPortChronomix(port, baud, 1024, 1024);
    else if (code == u"POWRT"_s)
        open = ports.OpenButtonTimerPortPowerTime(port);
    else if (code == u"NIELK"_s)
        open = ports.MSCommButtonTimer.PortOpen();
    if (!open) {
        closePort();
        m_instructions->clear();
        return;
    }
    try {
        // Only SPRINT8 and NIELK are sent something; for the other kinds the window just waits for
        // the timer to transmit.
        if (code == u"SPRINT8"_s) {
            ports.MSCommButtonTimer.Output(QByteArray(1, '\x01'));
        } else if (code == u"NIELK"_s) {
            // Set before the bytes go out, so it already holds when the answer arrives.
            ports.crossCountry.RestartWatchDownload = true;
            ports.MSCommButtonTimer.Output(QByteArray(10, 'U'));
        }
    } catch (const errors::Error& e) {
        // The port is released before the error is shown, so it is not held while the message
        // waits for an answer.
        closePort();
        m_links.session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Download from Timer"_s, e));
    }
}

void frmCCDownLoad::cmdClose_Click()
{
    closePort();
    accept();
}

// Escape and the close box end a QDialog through reject(), so the port is let go here as
// cmdClose_Click does for the button.
void frmCCDownLoad::reject()
{
    closePort();
    QDialog::reject();
}

void frmCCDownLoad::closePort()
{
    if (!m_links.ports)
        return;
    // Cleared even when the port is closed, since showDownload() sets it whether or not a port
    // gets opened. It goes first, so closing the port cannot call back into the window.
    m_links.ports->crossCountry.instructionsChanged = nullptr;
    if (m_links.ports->MSCommButtonTimer.PortOpen())
        m_links.ports->MSCommButtonTimer.setPortOpen(false);
}

} // namespace velmora::crosscountry
