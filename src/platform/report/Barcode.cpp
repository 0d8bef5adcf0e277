/*
 * Turns a text into bar code rectangles with zint and paints them with QPainter. The constructor
 * encodes once and copies the rectangles out, so draw needs no zint symbol and can be repeated at
 * different sizes. Checking, constructing and one-off drawing all go through encode, which throws
 * when there is nothing usable to draw.
 */
#include "platform/report/Barcode.h"

#include "platform/report/ReportErrors.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace velmora::report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Decides how draw scales. A symbology not named here is stretched on each axis separately, so a
// new one with square modules must be added.
bool isLinear(int symbology)
{
    return symbology != BARCODE_QRCODE && symbology != BARCODE_DATAMATRIX && symbology != BARCODE_PDF417;
}

Symbol encode(int symbology, const QString& value)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        throw ReportError(err::BarcodeFailed, QStringLiteral("Cannot create a bar code"));
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0; // the engine prints the value itself, in the template's font
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray data = value.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Results below ZINT_ERROR are warnings and are accepted. The size checks also keep draw from
    // dividing by zero.
    if (result >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        throw ReportError(err::BarcodeFailed, QStringLiteral("Cannot print \"%1\" as a bar code: %2")
                                                  .arg(value, QString::fromUtf8(symbol->errtxt)));
    return symbol;
}

} // namespace

void checkBarcode(int symbology, const QString& value) { encode(symbology, value); }

BarcodeSymbol::BarcodeSymbol(int symbology, const QString& value) : m_linear(isLinear(symbology))
{
    const Symbol symbol = encode(symbology, value);
    const zint_vector* vector = symbol->vector;
    m_width = vector->width;
    m_height = vector->height;
    // The list belongs to the symbol, which is freed when the constructor ends, so its values are
    // copied.
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7) // only the foreground and black print
            continue;
        m_bars.push_back({r->x, r->y, r->width, r->height});
    }
}

void BarcodeSymbol::draw(QPainter& painter, const QRectF& rect) const
{
    double sx = rect.width() / m_width;
    double sy = rect.height() / m_height;
    double ox = rect.left();
    double oy = rect.top();
    // One scale for both axes: a 25 by 25 symbol in a 100 by 50 rectangle gives 4 and 2, so 2 is
    // used and the symbol moves 25 right and 0 down.
    if (!m_linear) {
        const double s = std::min(sx, sy);
        ox += (rect.width() - m_width * s) / 2;
        oy += (rect.height() - m_height * s) / 2;
        sx = sy = s;
    }
    painter.save();
    // An outline would widen the bars and narrow the gaps between them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const Bar& r : m_bars)
        painter.drawRect(QRectF(ox + r.x * sx, oy + r.y * sy, r.width * sx, r.height * sy));
    painter.restore();
}

void drawBarcode(QPainter& painter, const QRectF& rect, int symbology, const QString& value)
{
    BarcodeSymbol(symbology, value).draw(painter, rect);
}

} // namespace velmora::report
