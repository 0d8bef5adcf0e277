#pragma once

#include "run/AdvancementFormula.h"

#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::ui {
class Forms;
}

namespace velmora::common {
class GridArray;
}

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::net {
class FtpService;
}

namespace velmora::run {

// The Combine Results dialog's answers: the caller sets the event number it starts from.
struct CombineChoice {
    QString initialEventNo;
    bool accepted = false;
    int copyType = 0;
    qint64 sourceEvtPtr = 0;
    qint64 targetEvtPtr = 0;
};

struct OpenRound;
struct PlacingState;

// What the run screen reaches beyond itself. `open` runs another area's screen or command by
// the main menu's command name through the program's dispatcher, so the rights table decides
// on every way in; a command nobody has built yet answers the not-completed notice. It gives
// false when the command was refused.
struct RunScreenLinks {
    database::MeetSession& session;
    database::ProgramSettingsRecord& settings;
    ui::Forms& forms;
    std::function<bool(const QString& command)> open;
    std::function<void(const QString& page)> showHelpPage;
    // Runs one of the run screen's own commands ("cmdJD", "cmdAdvancerFormula") through the
    // program's rights table; gives false, having said why, when the command was refused.
    // Left empty (a screen made on its own), the command simply runs.
    std::function<bool(const QString& command, const std::function<void()>& run)> guard;
    // True while the photo-finish serial port is open (the heat grid then keeps its cursor
    // where the operator left it); empty: no port.
    std::function<bool()> photoFinishPortOpen;
    // Opens (or reopens) the photo-finish port at the settings' port number and baud rate; a
    // failure has been told to the user. Empty: no ports.
    std::function<bool()> openPhotoFinishPort;
    // Shows the Combine Results dialog (source and target events and the method).
    std::function<void(CombineChoice& choice)> combineEvents;

    // Get Times: takes the timing system's results of the shown heat into the round; true when
    // the round may have changed and is to be read again. Empty: not available.
    std::function<bool(OpenRound& round, PlacingState& state, int heat, const QString& listedNumber,
                       bool displayOnly)>
        getTimes;
    // Shows the advancement formula dialog, filling in its answers.
    std::function<void(AdvancementChoice& choice)> advancementFormula;
    // Puts a page of the open round on the scoreboard (kind 1 start list, 2 results; heat 99
    // the complete results), as the operator's request. Empty: no scoreboard output.
    std::function<void(int kind, const QString& eventNumber, int round, int heat, int subEvent)> scoreboard;
    // The program's printing, for the printouts the screen makes itself; none: nothing prints.
    reports::ReportPrintContext* printing = nullptr;
    // The live results site's connection; none: the web keys answer the not-completed notice.
    net::FtpService* ftp = nullptr;
    // The cross-country module over the races listed (rows from 1: number and letter, round,
    // name, Event_ptr); true when it copied results into the track tables. Empty: the
    // not-completed notice.
    std::function<bool(const common::GridArray& races)> crossCountry;
};

} // namespace velmora::run
