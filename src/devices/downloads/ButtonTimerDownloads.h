#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::serial {
class SerialPort;
}

namespace velmora::devices {

// What the cross-country screens share with the port handlers: the instructions label of the
// download and bar-code screens, the watch's restart flag and the bar codes of a reading.
struct CrossCountryDeviceState {
    QString instructions;                       // lblInstructions' caption
    std::function<void()> instructionsChanged;  // repaints the screen that shows it; none: nothing shown
    bool RestartWatchDownload = false;          // set by the download screen when a watch download starts
    bool NewBarCodeReading = false;             // set by the bar-code screen when it opens the port
    QList<qint32> BarCodesRead;                 // entries from index 1 (index 0 unused)
    qint16 BarCodeCount = 0;
};

// One race of a Nielsen-Kellerman watch: its start ("0612-0930", empty for times recorded
// before any start) and its times.
struct WatchRace {
    QString header;
    QStringList times;
};
// The races of a watch memory of 8,228 bytes, with the number of times and of races.
struct WatchMemory {
    QList<WatchRace> races;
    int timeCount = 0;
    int raceCount = 0;
};
WatchMemory DecodeWatchMemory(const QByteArray& memory);

// The button and hand-held timers' transmissions, decoded into numbered download files in the
// meet's folder (Time Tech Sprint 8 ".sp8", Time Machine ".tm2", Chronomix 737 ".ch7",
// Nielsen-Kellerman watch ".nk2", Omega Power Time ".pw2"). Times are written with a decimal
// point, as the time screen reads them. A file that cannot be made is reported, never lost
// silently; a timer's download numbers stop at 9999 rather than overwrite a file.
class ButtonTimerDownloads {
public:
    struct Context {
        database::MeetSession& session;
        const database::ProgramSettingsRecord& settings;
        CrossCountryDeviceState& shared;
        std::function<void()> beep;
        std::function<void()> letEventsRun; // repaint while decoding; none: nothing
    };
    explicit ButtonTimerDownloads(Context context);

    // The port's receive event.
    void MSCommButtonTimer_OnComm(serial::SerialPort& port);
    // Decodes received bytes by the configured timer.
    void receive(const QByteArray& bytes);

    // A line (or a Sprint 8 download) longer than this is noise from a device that never ends
    // its line: it is dropped rather than kept growing.
    static constexpr qsizetype MaxLineBytes = 1 << 20;

    // Download state, kept between receive events.
    QByteArray DownloadBuffer;
    qint16 DownloadCount = 0;
    QStringList DownloadLines;
    QString DownloadEvent;
    QStringList PowerTimeLines;
    struct NumberedTime {
        QString channel, time, number;
    };
    QList<NumberedTime> SprintNumberedTimes;

private:
    void timeMachineOrChronomix(char byte, bool chronomix);
    bool powerTime(char byte); // false: the rest of the read is dropped
    void sprint8(char byte);
    void keepByte(char byte);
    void watch(const QByteArray& bytes);

    void writeLinesFile(const QString& extension, bool timeMachine);
    void writePowerTimeFile();
    void decodeSprint8();
    void decodeWatch(const QByteArray& memory);
    QString NextButtonTimerFileName(const WatchRace& race);

    // The next download file of the timer (name made by `name` from the four-digit number; the
    // numbers of the present files are read at numberAt, or before the extension for 0);
    // empty after a failure that has been reported.
    QString nextFile(const QString& extension, int numberAt, const std::function<QString(const QString&)>& name);
    bool writeFile(const QString& path, const QStringList& lines);
    void progress(int count);
    void completed(const QString& opening, const QString& path, int times, int races = -1);
    void report(const QString& text);
    void show(const QString& text);

    Context m_context;
    QString m_shownProgress;
};

// Binary-coded decimal helpers of the Sprint 8 and the watch.
float ReadBcdTime(const QByteArray& bytes);
qint32 ReadBcdNumber(const QByteArray& bytes);
bool SplitNibbles(qint16 value, qint16& high, qint16& low);

// A time in seconds as the download files carry it: at most seven significant digits, no
// trailing zeros, a decimal point (65.3, 3725, 0.5).
QString DownloadTimeText(float seconds);

} // namespace velmora::devices
