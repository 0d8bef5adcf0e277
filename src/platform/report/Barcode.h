#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace velmora::report {

// Draws one bar code symbol (a zint symbology) filling `rect` (device units), quiet zones
// included: linear symbols stretch to the rectangle, two-dimensional ones keep square modules
// and are centred. Throws ReportError(BarcodeFailed) when the value cannot be encoded.
void drawBarcode(QPainter& painter, const QRectF& rect, int symbology, const QString& value);

// Checks that a value can be encoded without drawing it.
void checkBarcode(int symbology, const QString& value);

} // namespace velmora::report
