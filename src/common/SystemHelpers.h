#pragma once

#include <QString>

namespace velmora::common {

// The key code when it may go into a number box (backspace, a digit, or "." when a
// decimal point is allowed); 0 otherwise, which drops the key.
int FilterNumericKey(int keyCode, bool allowDecimalPoint);

// The title colour of picture-colour index 0 to 7 as red + 256 green + 65536 blue;
// 0 (black) for any other index.
quint32 TitleLabelColorValue(int colorIndex);

// Free bytes on the drive that holds the path; -1 when the query fails.
double GetDiskFreeBytes(const QString& rootPath);

// Where a form goes: (screen size - form size) times the fractions; 0.5 centres.
struct FormPosition {
    int left = 0;
    int top = 0;
};
FormPosition formPosition(int screenWidth, int screenHeight, int formWidth, int formHeight,
                          double across, double down);

// The bottom bar with OK and Cancel, in twips: OK ends at the bar's middle, Cancel starts there.
struct OkCancelLayout {
    int barHeight = 480;
    int buttonHeight = 360;
    int buttonWidth = 1100;
    int buttonTop = 60;
    int okLeft = 0;
    int cancelLeft = 0;
};
OkCancelLayout okCancelLayout(int barWidth);

} // namespace velmora::common
