/*
 * Tests whether the available area is low enough for the compact layout, and sizes and places a
 * report screen for either layout, with the title bar taken off the height.
 */
#include "reports/screens/ReportScreenPlacement.h"

#include "platform/ui/screens/Hourglass.h"

#include <QRect>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace velmora::reports {

bool compactReportScreen(const QRect& available)
{
    return ui::pixelsToTwips(available.height() - ui::twipsToPixels(25)) < 8000;
}

void placeReportScreen(QWidget& screen, const QRect& available, int width, bool compact)
{
    // A style may report a lower title bar or none; 32 pixels is the least allowed for.
    const int titleBar = std::max(32, screen.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (compact) {
        screen.resize(width, available.height() - ui::twipsToPixels(25) - titleBar);
        screen.move(available.topLeft());
    } else {
        // With 1000 pixels available and a title bar of 32, the height is 980 - 32 = 948 and the
        // top lies (1000 - 948) / 2 = 26 pixels down.
        const int height = available.height() * 98 / 100 - titleBar;
        screen.resize(width, height);
        screen.move(available.left() + (available.width() - width) / 8, available.top() + (available.height() - height) / 2);
    }
}

} // namespace velmora::reports
