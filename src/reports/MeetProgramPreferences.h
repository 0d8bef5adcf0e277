#pragma once

#include "reports/MeetProgramOutputs.h"

#include <QString>

namespace velmora::reports {

// The meet-program form's options as the form shows them when it loads: Single, Best to Worst,
// Date + Time, Standard, All entries; Entry Marks, Line For Results, Competitor # and Signature
// Line ticked; Relay Names 4; 4 athletes per lap-counter sheet; Top How Many blank.
MeetProgramOptions DefaultMeetProgramOptions();

// Ticks or clears a preference box as a click does: Multi-age, Region and Team Split exclude
// each other, so ticking one clears the other two.
void SetMeetProgramPref(MeetProgramOptions& options, int index, bool ticked);

// The form's preference file, zorvprogpref.mem in the program folder: 33 lines, one value each.
QString meetProgramPreferencesPath();

// Reads the file into the options, starting from the defaults: a missing file is written with
// the defaults; missing lines keep their defaults. A value the options cannot take (an option
// that does not exist) stops the reading there and deletes the file; the options keep what they
// had by then, and false comes back.
bool ReadMeetProgramPreferences(const QString& path, MeetProgramOptions& options);

// Writes the 33 lines from the options (Top How Many, Relay Names and the athletes per sheet as
// whole numbers, a blank box as 0). False, with the reason, when the file cannot be written.
bool WriteMeetProgramPreferences(const QString& path, const MeetProgramOptions& options, QString* error = nullptr);

} // namespace velmora::reports
