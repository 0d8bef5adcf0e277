/*
 * Holds the logic behind choosing timing systems and their COM ports, working on the settings
 * record and the open ports. For the port dialog, the boxes are enabled first, which also zeroes
 * ports of systems that need none, then the values are read, tested for duplicates and applied.
 * For the system choice, an option's index is turned into a code in the settings, and a port that
 * no longer fits is closed. Both ways change the record in memory and then save it through the
 * context's saveSettings.
 */
#include "devices/ports/PortChoices.h"

#include "common/ProgramTexts.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <limits>

namespace velmora::devices {

namespace {

// Narrows without wrapping: 3 stays 3, while -1 and 40000 become 0, which the callers take as no
// port.
qint16 portNumber(int value)
{
    // The boxes take at most a few digits; anything else is no port.
    return value >= 0 && value <= std::numeric_limits<qint16>::max() ? qint16(value) : qint16(0);
}

// Manual timing (WTCH) and file sharing (LYNXF) are not listed, so ApplyTimerPorts opens nothing
// for them. A new serial system has to be added here as well as to the option list.
bool photoFinishUsesPort(const QString& code)
{
    return code == QLatin1String("HAWK") || code == QLatin1String("LYNXS") || code == QLatin1String("SCANO")
           || code == QLatin1String("MACF");
}

// The prefixes cover the whole Daktronics and Fairtron families, such as DAKM, DAKF and FAIRM; the
// generic board is matched exactly.
bool scoreboardUsesPort(const QString& code)
{
    return code.startsWith(QLatin1String("DAK")) || code.startsWith(QLatin1String("FAIR")) || code == QLatin1String("GEN");
}

} // namespace

QString TimerOpenPortTitle(const QString& portCall, const database::ProgramSettingsRecord& settings)
{
    const QString select = QStringLiteral("Select Serial Port for ");
    if (portCall == QLatin1String("PHOTO"))
        return select + database::GetTimerName(settings);
    if (portCall == QLatin1String("SCBD"))
        return select + database::GetScoreboardName(settings);
    if (portCall == QLatin1String("BUTTON"))
        return select + database::GetButtonTimerName(settings);
    if (portCall == QLatin1String("FIELD"))
        return select + QStringLiteral("FieldLynx");
    // An unknown call code is no error and gets the neutral title.
    return QStringLiteral("Open Serial Port");
}

// Changes the settings as well as answering: the port of each disabled box is set to 0 in the
// record, though not saved here. Call it before TimerPortSettings, or the dialog would start with
// the old number in a disabled box.
std::array<bool, 4> TimerPortBoxesEnabled(database::ProgramSettingsRecord& settings)
{
    std::array<bool, 4> enabled{};
    enabled[PhotoFinishBox] =
        settings.FinishTimerKind != QLatin1String("WTCH") && settings.FinishTimerKind != QLatin1String("LYNXF");
    enabled[ScoreboardBox] = settings.ScoreboardKind != QLatin1String("NONE");
    enabled[ButtonTimerBox] = settings.ButtonTimerKind != QLatin1String("NONE");
    enabled[FieldLynxBox] =
        settings.FieldTimerKind != QLatin1String("NONE") && settings.FieldTimerKind != QLatin1String("FLYNXF");
    if (!enabled[PhotoFinishBox])
        settings.FinishTimerPort = 0;
    if (!enabled[ScoreboardBox])
        settings.ScoreboardPort = 0;
    if (!enabled[ButtonTimerBox])
        settings.ButtonTimerPort = 0;
    if (!enabled[FieldLynxBox])
        settings.FieldTimerPort = 0;
    return enabled;
}

TimerPortValues TimerPortSettings(const database::ProgramSettingsRecord& settings)
{
    // The order must agree with the box indexes, because ApplyTimerPorts picks the values out by
    // PhotoFinishBox, ScoreboardBox, ButtonTimerBox and FieldLynxBox.
    return {settings.FinishTimerPort, settings.ScoreboardPort, settings.ButtonTimerPort, settings.FieldTimerPort};
}

// Returns the lower box of the first equal pair, or -1 when there is none. Zeros mean no port and
// may repeat: {0, 2, 5, 2} gives 1, and {0, 0, 4, 0} gives -1.
int DuplicateTimerPortBox(const TimerPortValues& values)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (values[i] > 0 && values[i] == values[j])
                return i;
        }
    }
    return -1;
}

QString SameTimerPortMessage()
{
    return QStringLiteral("The two ports cannot be the same COM port number !");
}

// Expects values already tested with DuplicateTimerPortBox, since nothing here compares them.
void ApplyTimerPorts(PortChoiceContext& context, const TimerPortValues& values)
{
    DevicePorts& ports = context.ports;
    database::ProgramSettingsRecord& settings = context.settings;
    // All four are closed before the first is opened, so that two devices can swap numbers. With
    // the photo finish on 1 and the scoreboard on 2, opening the photo finish on 2 would otherwise
    // fail while the scoreboard still held it.
    for (serial::SerialPort* port : {&ports.MSCommTimer, &ports.MSCommScbd, &ports.MSCommFieldLynx, &ports.MSCommButtonTimer}) {
        if (port->PortOpen())
            port->setPortOpen(false);
    }
    // One port: 0 closes it for good (and turns the start-list updates off); another number is
    // opened where the system uses a serial port. A failure has been told by the opener; the
    // dialog's line says which port it was, and the port gets 0.
    auto apply = [&context](int value, bool usesPort, const std::function<bool(qint16)>& open, qint16& setting,
                            bool* updates, const char* failure) {
        const qint16 number = portNumber(value);
        if (number == 0) {
            setting = 0;
            // The scoreboard has no start-list flag and passes null.
            if (updates)
                *updates = false;
        } else if (usesPort) {
            // A number above 0 for a system without a serial port reaches neither branch, and its
            // setting and flag stay as they are.
            if (open(number)) {
                setting = number;
                if (updates)
                    *updates = true;
            } else {
                context.prompt.message(QString::fromLatin1(failure), context.messageTitle);
                setting = 0;
            }
        }
    };
    apply(values[PhotoFinishBox], photoFinishUsesPort(settings.FinishTimerKind),
          [&](qint16 number) { return ports.OpenPhotoFinishPort(number, settings.FinishTimerBaud, 1024, 4096); },
          settings.FinishTimerPort, &settings.FinishStartLists, "Cannot open Photo Finish Port ! ");
    apply(values[ScoreboardBox], scoreboardUsesPort(settings.ScoreboardKind),
          [&](qint16 number) { return ports.OpenScoreboardPort(number, settings.ScoreboardBaud); },
          settings.ScoreboardPort, nullptr, "Cannot open Scoreboard Port ! ");
    apply(values[FieldLynxBox], settings.FieldTimerKind == QLatin1String("FLYNXS"),
          [&](qint16 number) { return ports.OpenFieldLynxPort(number, 1024, 4096); }, settings.FieldTimerPort,
          &settings.FieldStartLists, "Cannot open FieldLynx Port ! ");

    // The download screens open the button timer's port when they need it.
    settings.ButtonTimerPort = portNumber(values[ButtonTimerBox]);
    // Saved last, so that the record holds the ports that really opened and any baud rate the
    // openers raised to 9600.
    context.saveSettings();
}

// ---------------------------------------------------------------- timing-system choice

namespace {

// What ChooseTimingSystem needs to know of a kind: the code that stands for no device, the code
// that works through files instead of a port, and the start of the failure text.
struct KindFacts {
    QString noDevice;
    QString fileSharing; // empty: the kind has none
    const char* failure;
};

KindFacts factsOf(TimingSystemKind kind)
{
    switch (kind) {
    case TimingSystemKind::PhotoFinish:
        return {QStringLiteral("WTCH"), QStringLiteral("LYNXF"), "Unable to select photo timer ! "};
    case TimingSystemKind::FieldLynx:
        return {QStringLiteral("NONE"), QStringLiteral("FLYNXF"), "Unable to select FieldLynx ! "};
    case TimingSystemKind::Scoreboard:
        return {QStringLiteral("NONE"), QString(), "Unable to select scoreboard vendor ! "};
    case TimingSystemKind::ButtonTimer:
        // The button timer leaves the switch and is served by the return below, so every path
        // returns a value without a default label.
        break;
    }
    return {QStringLiteral("NONE"), QString(), "Unable to select Button Timer ! "};
}

// The code setting of a kind, for reading or writing.
template <class Settings>
auto& codeSetting(TimingSystemKind kind, Settings& settings)
{
    switch (kind) {
    case TimingSystemKind::PhotoFinish:
        return settings.FinishTimerKind;
    case TimingSystemKind::FieldLynx:
        return settings.FieldTimerKind;
    case TimingSystemKind::Scoreboard:
        return settings.ScoreboardKind;
    case TimingSystemKind::ButtonTimer:
        break;
    }
    return settings.ButtonTimerKind;
}

} // namespace

// The lists are built once and live until the program ends, so callers may keep the reference.
// Positions carry meaning: ChooseTimingSystem takes an index into them and refuses photo-finish
// entry 5, and TimingSystemIndex relies on the place of the no-device entry, which is last for
// scoreboards and first elsewhere.
const QList<TimingSystemOption>& TimingSystemOptions(TimingSystemKind kind)
{
    static const QList<TimingSystemOption> photo = {
        {QStringLiteral("Manual Timing"), QStringLiteral("WTCH")},
        {QStringLiteral("FinishLynx Serial Interface"), QStringLiteral("LYNXS")},
        {QStringLiteral("FinishLynx File Sharing"), QStringLiteral("LYNXF")},
        {QStringLiteral("Omega Hawkeye Serial Interface"), QStringLiteral("HAWK")},
        {QStringLiteral("MacFinish Serial Interface"), QStringLiteral("MACF")},
        {QStringLiteral("Omega Scan-O-Vision"), QStringLiteral("SCANO")},
    };
    static const QList<TimingSystemOption> field = {
        {QStringLiteral("None"), QStringLiteral("NONE")},
        {QStringLiteral("FieldLynx Serial Interface"), QStringLiteral("FLYNXS")},
        {QStringLiteral("FieldLynx File Sharing"), QStringLiteral("FLYNXF")},
    };
    static const QList<TimingSystemOption> button = {
        {QStringLiteral("None"), QStringLiteral("NONE")},
        {QStringLiteral("Time Tech Sprint 8"), QStringLiteral("SPRINT8")},
        {QStringLiteral("Time Machine"), QStringLiteral("TMACH")},
        {QStringLiteral("Chronomix 737"), QStringLiteral("CHRON")},
        {QStringLiteral("Nielsen-Kellerman Interval 2000XC Watch"), QStringLiteral("NIELK")},
        {QStringLiteral("Omega Power Time"), QStringLiteral("POWRT")},
    };
    // The boards from top to bottom; their buttons are numbered as the settings' codes were, None 0.
    static const QList<TimingSystemOption> scoreboard = {
        {QStringLiteral("Daktronics Full Matrix"), QStringLiteral("DAKM"), 1},
        {QStringLiteral("Daktronics Fixed Digit"), QStringLiteral("DAKF"), 2},
        {QStringLiteral("Daktronics Small Matrix"), QStringLiteral("DAKS"), 3},
        {QStringLiteral("Fairtron Matrix"), QStringLiteral("FAIRM"), 4},
        {QStringLiteral("Fairtron Fixed Digit"), QStringLiteral("FAIRF"), 5},
        {QStringLiteral("Generic"), QStringLiteral("GEN"), 6},
        {QStringLiteral("None"), QStringLiteral("NONE"), 0},
    };
    switch (kind) {
    case TimingSystemKind::PhotoFinish:
        return photo;
    case TimingSystemKind::FieldLynx:
        return field;
    case TimingSystemKind::Scoreboard:
        return scoreboard;
    case TimingSystemKind::ButtonTimer:
        break;
    }
    return button;
}

int TimingSystemIndex(TimingSystemKind kind, const database::ProgramSettingsRecord& settings)
{
    const QString& code = codeSetting(kind, settings);
    const QList<TimingSystemOption>& options = TimingSystemOptions(kind);
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i].code == code)
            return int(i);
    }
    // A code that is not in the list falls back to the no-device entry: index 6 of the seven
    // scoreboards, index 0 for the other kinds.
    return kind == TimingSystemKind::Scoreboard ? int(options.size()) - 1 : 0;
}

// Returns false only for the refused Scan-O-Vision entry, where the settings stay untouched. A
// failure further on is told to the user and still returns true.
bool ChooseTimingSystem(PortChoiceContext& context, TimingSystemKind kind, int index)
{
    const QList<TimingSystemOption>& options = TimingSystemOptions(kind);
    if (kind == TimingSystemKind::PhotoFinish && index == 5) {
        context.prompt.message(QStringLiteral("Scan-o-vision Interface: ") + common::NotCompletedMessage(),
                               context.messageTitle);
        return false;
    }
    const KindFacts facts = factsOf(kind);
    database::ProgramSettingsRecord& settings = context.settings;
    QString& setting = codeSetting(kind, settings);
    // A copy is needed, because setting refers to the record's own field and is overwritten below.
    const QString before = setting;
    try {
        // An index outside the list keeps the present code, and the steps below then run with that
        // code.
        if (index >= 0 && index < options.size())
            setting = options[index].code;
        const QString& chosen = setting;
        if (kind == TimingSystemKind::PhotoFinish) {
            if (chosen == QLatin1String("WTCH"))
                settings.FinishStartLists = false;
            // These two systems get 9600 at each choice, whatever rate was stored; it takes effect
            // when the port is next opened.
            if (chosen == QLatin1String("HAWK") || chosen == QLatin1String("MACF"))
                settings.FinishTimerBaud = 9600;
        } else if (kind == TimingSystemKind::FieldLynx && chosen == QLatin1String("NONE")) {
            settings.FieldStartLists = false;
        }

        // A scoreboard keeps its port through a change of make; only None closes it.
        const bool portWrong = kind == TimingSystemKind::Scoreboard
                                   ? chosen == facts.noDevice
                                   : chosen == facts.noDevice || chosen != before
                                         || (!facts.fileSharing.isEmpty() && chosen == facts.fileSharing);
        if (kind == TimingSystemKind::Scoreboard && portWrong) {
            if (context.ports.MSCommScbd.PortOpen())
                context.ports.MSCommScbd.setPortOpen(false);
            // The scoreboard's number is cleared even if its port was not open.
            settings.ScoreboardPort = 0;
        } else if (portWrong) {
            DevicePorts& ports = context.ports;
            serial::SerialPort& port = kind == TimingSystemKind::PhotoFinish ? ports.MSCommTimer
                                       : kind == TimingSystemKind::FieldLynx ? ports.MSCommFieldLynx
                                                                             : ports.MSCommButtonTimer;
            // Here the stored number is cleared together with an open port; if the port is closed,
            // the number stays in the record.
            if (port.PortOpen()) {
                port.setPortOpen(false);
                qint16& number = kind == TimingSystemKind::PhotoFinish ? settings.FinishTimerPort
                                 : kind == TimingSystemKind::FieldLynx ? settings.FieldTimerPort
                                                                       : settings.ButtonTimerPort;
                number = 0;
            }
        }
        // Reached only when closing the port did not throw. After a failure the changes already
        // made stay in the record in memory, but this call does not save them.
        context.saveSettings();
    } catch (const errors::Error& e) {
        context.prompt.message(QString::fromLatin1(facts.failure) + e.text(), context.messageTitle);
    }
    return true;
}

} // namespace velmora::devices
