#pragma once

class QRect;
class QWidget;

namespace velmora::reports {

// The report screens that choose sessions and event rounds (meet program, results) take their
// compact layout on a screen less than 8000 twips high, 25 twips kept free at its edge.
bool compactReportScreen(const QRect& available);

// Places such a screen: a compact one from the screen's top-left corner down to 25 twips above
// its bottom; another 98 % of the screen's height, centred in height, an eighth of the spare width
// to its left. The window manager's title bar comes off the height.
void placeReportScreen(QWidget& screen, const QRect& available, int width, bool compact);

} // namespace velmora::reports
