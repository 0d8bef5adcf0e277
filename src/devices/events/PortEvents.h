#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::serial {
class SerialPort;
}

namespace velmora::devices {

struct CrossCountryDeviceState;

// The scoreboard output as the console requests, the operator and the paging tick reach it.
// Request source 1 is a console on the scoreboard port, 2 the operator, 3 the paging tick; the
// sender may change the round (awards show the event's last round).
class ScoreboardSender {
public:
    virtual ~ScoreboardSender() = default;
    virtual bool SendDaktronicsScoreboard(int requestSource, int displayKind, const QString& event, int& round, int heat,
                                          int subEvent, int page) = 0;
    virtual bool SendGenericScoreboard(int requestSource, int displayKind, const QString& event, int& round, int heat,
                                       int subEvent, int page) = 0;
};

// The request to the sender of the configured board: the Daktronics one for the codes that begin
// with "DAK", the generic one for the others.
bool SendScoreboardRequest(ScoreboardSender& sender, const QString& boardCode, int requestSource, int displayKind,
                           const QString& event, int& round, int heat, int subEvent, int page);

// Bar codes read on the bar-code port, requests typed on a scoreboard console and the
// scoreboard's paging tick: passed on, nothing shown.
class PortEvents {
public:
    PortEvents(const database::ProgramSettingsRecord& settings, CrossCountryDeviceState& shared,
               std::function<void()> letEventsRun);

    // The scoreboard output; none: console requests and ticks send nothing.
    void setScoreboard(ScoreboardSender* sender) { m_scoreboard = sender; }

    void MSCommBarCode_OnComm(serial::SerialPort& port);
    void MSCommScbd_OnComm(serial::SerialPort& port);
    void TimScbdScreenDelay_Timer();

    void barCodes(const QByteArray& bytes);
    void console(const QByteArray& bytes);

    QString BarCodeDigits;
    QByteArray ConsoleBuffer;
    // Longer bar codes or console messages are noise, dropped rather than grown.
    static constexpr qsizetype MaxDigits = 32;
    static constexpr qsizetype MaxConsoleBytes = 4096;
    // A reader's memory dumped at once brings thousands of numbers a second: the window's events
    // run after a number only when they last ran this long ago, so that the count still moves
    // while the numbers arrive but the window is not drawn again for each of them (the handler's
    // return lets them run after the last).
    static constexpr int EventsEveryMs = 40;

private:
    const database::ProgramSettingsRecord& m_settings;
    CrossCountryDeviceState& m_shared;
    std::function<void()> m_letEventsRun;
    QElapsedTimer m_eventsRan;
    ScoreboardSender* m_scoreboard = nullptr;
};

} // namespace velmora::devices
