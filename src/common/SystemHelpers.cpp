/*
 * Small helpers for forms and drives that do not depend on one another and keep no state between
 * calls.
 */
#include "common/SystemHelpers.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

namespace velmora::common {

int FilterNumericKey(int keyCode, bool allowDecimalPoint)
{
    if (keyCode == 8)
        return keyCode;
    if (keyCode >= '0' && keyCode <= '9')
        return keyCode;
    if (allowDecimalPoint && keyCode == '.')
        return keyCode;
    return 0;
}

quint32 TitleLabelColorValue(int colorIndex)
{
    // Red is in the lowest byte, so yellow is 255 + 256 * 255 = 65535.
    static const quint32 colors[] = {
        255,      // Red
        16777215, // White
        16711680, // Blue
        65535,    // Yellow
        65280,    // Green
        0,        // Black
        16711935, // Magenta
        16776960, // Cyan
    };
    if (colorIndex < 0 || colorIndex > 7)
        return 0;
    return colors[colorIndex];
}

double GetDiskFreeBytes(const QString& rootPath)
{
    if (rootPath.isEmpty() || !QFileInfo::exists(rootPath))
        return -1;
    // A path can exist on a volume that is not ready, so both are tested. A full drive gives 0,
    // which callers must tell apart from the -1 of a failure.
    const QStorageInfo storage(rootPath);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return double(storage.bytesAvailable());
}

FormPosition formPosition(int screenWidth, int screenHeight, int formWidth, int formHeight,
                          double across, double down)
{
    // Screen 1000, form 400 and fraction 0.5 give 300. A form larger than the screen gets a
    // negative position.
    return FormPosition{int(std::lround((screenWidth - formWidth) * across)),
                        int(std::lround((screenHeight - formHeight) * down))};
}

OkCancelLayout okCancelLayout(int barWidth)
{
    OkCancelLayout layout;
    // A bar 5000 wide has its middle at 2500: OK starts at 1400 and Cancel at 2500. Below 2200 OK
    // starts left of the bar.
    layout.okLeft = int(std::lround(barWidth * 0.5)) - layout.buttonWidth;
    layout.cancelLeft = layout.okLeft + layout.buttonWidth;
    return layout;
}

} // namespace velmora::common
