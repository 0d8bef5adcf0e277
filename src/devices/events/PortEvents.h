#pragma once

#include <QByteArray>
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

// The scoreboard output as the console requests and the paging tick reach it. Request source 0
// is a generic console request, 1 a Daktronics console request, 3 the next page of the message
// on display; the sender may change the selector.
class ScoreboardSender {
public:
    virtual ~ScoreboardSender() = default;
    virtual bool SendDaktronicsScoreboard(int requestSource, int displayKind, const QString& event, int& selector,
                                          int firstNumber, int secondNumber, int extraDigit) = 0;
    virtual bool SendGenericScoreboard(int requestSource, int displayKind, const QString& event, int& selector,
                                       int firstNumber, int secondNumber, int extraDigit) = 0;
};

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

private:
    const database::ProgramSettingsRecord& m_settings;
    CrossCountryDeviceState& m_shared;
    std::function<void()> m_letEventsRun;
    ScoreboardSender* m_scoreboard = nullptr;
};

} // namespace velmora::devices
