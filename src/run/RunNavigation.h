#pragma once

#include "common/GridArray.h"
#include "run/RunEventList.h"

#include <QString>

#include <array>
#include <optional>

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::run {

// The numbers on the 25 heat buttons (index 1 leftmost, 25 next to Next Heat): 0 on a blank
// button. offset is the strip's offset when the round has more than 25 heats.
struct HeatButtonStrip {
    int offset = 0;
    std::array<int, 26> heat{}; // index 1 to 25
};
HeatButtonStrip HeatButtons(int roundHeatCount, int curHeat);

// The heat button k stands for (1 to 25); the number may lie outside the round.
int HeatOfButton(int k, int roundHeatCount, int heatBtnOffset);

// The name of a round: "Preliminaries", "Quarter-Finals", "Semi-Finals" or "Finals".
QString RoundWord(const QString& roundLetter);
// The description line above the heat grid. The heat word comes from the language labels.
QString HeatCaptionText(const QString& heatWord, int curHeat, int roundHeatCount, const QString& roundLetter,
                        const QString& shownNumber, const QString& title);
// The label key of the heat word: l_flight for a field event, l_section for a track final,
// l_heat otherwise.
QString HeatWordKey(const QString& trkField, const QString& roundLetter);

// The next and previous row or heat, wrapping at the ends; 0 stays 0 when there is none.
int NextWrapped(int current, int last);
int PreviousWrapped(int current, int last);

// Refresh: the status word and code of a listed round for its event's status, its round
// letter and the event's rounds; nothing when the row keeps what it shows.
struct RowStatusWords {
    QString word;
    QString code;
};
std::optional<RowStatusWords> RefreshedRowStatus(const QString& eventStatus, const QString& roundLetter, int rounds);

// The rounds the cross-country and road-race module is offered: individual track finals of
// ordinary events of the mile run or of 1000 or more. Rows from 1, columns 0 to 3 (number,
// round, title, event key); no row at all when none qualifies.
common::GridArray CrossCountryRounds(const common::GridArray& list);

// The captions of the layout's buttons.
struct RunLayoutCaptions {
    int topHeight = 0;             // vsTop
    int heatDescriptionHeight = 0; // vsHeatDescriptionHolder
    QString prevEvent, nextEvent, getTimes, relayNames, score, refresh;
};
RunLayoutCaptions LayoutCaptions(RunLayout layout);

// The Interface menu's captions and states for the configured devices.
struct InterfaceMenuStates {
    QString photo, scoreboard, button, fieldLynx;
    bool photoOpenPort = false, photoBaudRate = false, photoStartLists = false;
    bool scbdOpenPort = false, scbdCustomize = false;
    bool fieldLynxOpenPort = false, fieldLynxStartLists = false;
};
InterfaceMenuStates InterfaceMenus(const database::ProgramSettingsRecord& settings);

} // namespace velmora::run
