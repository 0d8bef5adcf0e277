#pragma once

#include <QKeyEvent>
#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::devices {
class DevicePorts;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::crosscountry {

// What the cross-country windows reach beyond themselves.
struct CrossCountryLinks {
    database::MeetSession& session;
    database::ProgramSettingsRecord& settings;
    ui::Forms& forms;
    // The chute the rank and time windows open on, kept while the program runs.
    qint16& CurrentChute;
    // The folder of ccrrmod.mem.
    QString programFolder;
    // The bar-code reader's serial port; none: the serial reader cannot open one.
    devices::DevicePorts* ports = nullptr;
    // The athlete screen and the help file; none: nothing is shown.
    std::function<void()> showAthletes;
    std::function<void()> showHelp;
    // The program's printing choices for the lists; none: a blank set.
    reports::ReportPrintContext* printing = nullptr;
    // When set, the lists go to this PDF file instead of the printer or the preview.
    QString listPdfFile;
};

// F1 without Shift, Ctrl or Alt shows the help file; true when the key was that.
inline bool ShowHelpOnF1(const CrossCountryLinks& links, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier)
        return false;
    if (links.showHelp)
        links.showHelp();
    return true;
}

} // namespace velmora::crosscountry
