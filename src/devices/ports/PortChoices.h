#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::devices {

class DevicePorts;

// What the port and timing-system dialogs change: the device settings in memory, the ports,
// and the settings file through `saveSettings` (which reports its own failure).
struct PortChoiceContext {
    DevicePorts& ports;
    database::ProgramSettingsRecord& settings;
    ui::Prompt& prompt;
    QString messageTitle;
    std::function<bool()> saveSettings;
};

// ---------------------------------------------------------------- Open Serial Port

// The four port boxes of the Open Serial Port dialog, in their order.
enum TimerPortBox { PhotoFinishBox = 0, ScoreboardBox = 1, ButtonTimerBox = 2, FieldLynxBox = 3 };
using TimerPortValues = std::array<int, 4>;

// "Select Serial Port for " and the configured system of `portCall` ("PHOTO", "SCBD", "BUTTON",
// "FIELD"); "Open Serial Port" for anything else.
QString TimerOpenPortTitle(const QString& portCall, const database::ProgramSettingsRecord& settings);

// Which boxes the configured systems use. A box that is not used sets its port setting to 0
// in memory at once, whatever the dialog's outcome.
std::array<bool, 4> TimerPortBoxesEnabled(database::ProgramSettingsRecord& settings);

// The port settings as the boxes show them.
TimerPortValues TimerPortSettings(const database::ProgramSettingsRecord& settings);

// The first box whose number another box holds too, or -1. 0 (no port) is never a duplicate.
int DuplicateTimerPortBox(const TimerPortValues& values);

// "The two ports cannot be the same COM port number !"
QString SameTimerPortMessage();

// OK of the dialog once the numbers differ: closes the photo-finish, scoreboard, field-event and
// button-timer ports, opens each again at its new number where its system uses a serial port,
// stores the numbers and writes the settings file. A port that does not open is told and gets
// the number 0; the steps after it still run. The bar-code port is not touched.
void ApplyTimerPorts(PortChoiceContext& context, const TimerPortValues& values);

// ---------------------------------------------------------------- timing-system choice

enum class TimingSystemKind { PhotoFinish, FieldLynx, ButtonTimer, Scoreboard };

struct TimingSystemOption {
    QString caption;
    QString code;
    int control = -1; // the option button's number when it is not its place in the list
};

// The systems of a kind, in the order of their option buttons.
const QList<TimingSystemOption>& TimingSystemOptions(TimingSystemKind kind);

// The option of the configured system; for a code no option stands for, 0 (for the scoreboard
// its None, which stands last).
int TimingSystemIndex(TimingSystemKind kind, const database::ProgramSettingsRecord& settings);

// OK with the option `index` chosen: stores its code (with what goes with it), closes the
// device's port when the choice makes the open port wrong, and writes the settings file. False
// when the dialog must stay open: Scan-O-Vision is not offered yet, and the caller then shows
// index 0 chosen.
bool ChooseTimingSystem(PortChoiceContext& context, TimingSystemKind kind, int index);

} // namespace velmora::devices
