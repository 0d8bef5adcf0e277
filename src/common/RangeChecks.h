#pragma once

#include <QString>

namespace velmora::common {

// Plausibility checks of typed results. An out-of-range value asks the user (Yes/No)
// whether to accept it anyway; true means accepted. Distance is the event's distance as a
// whole number (miles for mile runs, and for race walks and relays below 100).
bool CheckTimeRange(float time, int distance, const QString& eventKindCode);
bool CheckMarkRange(float mark, const QString& eventKindCode, const QString& measure);

} // namespace velmora::common
