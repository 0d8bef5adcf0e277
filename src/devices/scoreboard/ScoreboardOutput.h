#pragma once

#include "devices/events/PortEvents.h"
#include "devices/scoreboard/DaktronicsScoreboard.h"

#include <functional>

namespace velmora::devices {

class DevicePorts;
struct GenericPages;
struct BoardPaging;

// The scoreboard output of the program: builds the pages of a request for the configured board,
// sends the first one on the scoreboard port and leaves the rest to the paging timer. Request
// sources: 1 a console on the port, 2 the operator, 3 the timer's tick.
//
// A request that fails (the meet or the port refusing) stops the timer and keeps the pages
// already stored; the operator is told once with "Error: ", a console or a tick stays silent.
class ScoreboardOutput : public ScoreboardSender {
public:
    ScoreboardOutput(database::MeetSession& session, database::ProgramSettingsRecord& settings, DevicePorts& ports,
                     const reports::MainLanguageLabels& labels, ui::Prompt& prompt);

    // Daktronics boards; true only when a tick sent a page.
    bool SendDaktronicsScoreboard(int requestSource, int displayKind, const QString& event, int& round, int heat,
                                  int subEvent, int page) override;
    // Generic and Fairtron boards; true only when a tick sent a page.
    bool SendGenericScoreboard(int requestSource, int displayKind, const QString& event, int& round, int heat,
                               int subEvent, int page) override;

private:
    // Runs a request; a failure stops the timer and is told to the operator only.
    bool guarded(int requestSource, const std::function<bool()>& request);
    // A tick's page: sent when a port is set, then the timer goes on to the next page or back to
    // the first after the last; true when sent.
    bool sendTickPage(BoardPaging board, const QByteArray& bytes);
    bool genericRequest(int requestSource, int displayKind, const QString& event, int& round, int heat, int subEvent,
                        int page);
    void genericFirstSend(const GenericPages& pages, int page);
    bool genericTick();
    // Appends EOT and, on generic boards, the check characters, and sends the message when a
    // port is set.
    QByteArray genericFrame(const QString& message) const;
    bool daktronicsRequest(int requestSource, int displayKind, const QString& event, int& round, int heat,
                           int subEvent, int page);
    void daktronicsFirstSend(const DakPages& pages, int page);
    bool daktronicsTick();
    void armTimer();

    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    DevicePorts& m_ports;
    const reports::MainLanguageLabels& m_labels;
    ui::Prompt& m_prompt;
};

} // namespace velmora::devices
