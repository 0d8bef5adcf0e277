#pragma once

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace velmora::report {

// One bar code symbol (a zint symbology) encoded once, to be drawn as often as needed.
class BarcodeSymbol {
public:
    // Throws ReportError(BarcodeFailed) when the value cannot be encoded.
    BarcodeSymbol(int symbology, const QString& value);
    // Fills `rect` (device units), quiet zones included: linear symbols stretch to the
    // rectangle, two-dimensional ones keep square modules and are centred.
    void draw(QPainter& painter, const QRectF& rect) const;

private:
    struct Bar {
        double x, y, width, height;
    };
    bool m_linear = true;
    double m_width = 0, m_height = 0;
    std::vector<Bar> m_bars; // in the symbol's own units
};

// Draws one bar code symbol filling `rect` as BarcodeSymbol::draw does. Throws
// ReportError(BarcodeFailed) when the value cannot be encoded.
void drawBarcode(QPainter& painter, const QRectF& rect, int symbology, const QString& value);

// Checks that a value can be encoded without drawing it.
void checkBarcode(int symbology, const QString& value);

} // namespace velmora::report
