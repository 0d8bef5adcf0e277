#pragma once

#include <QRectF>
#include <QString>

namespace velmora::test {

// The text of a PDF as `pdftotext -layout` reads it: one page (1-based) or all pages (0),
// optionally cropped to a rectangle (points). With a character pitch (points), the layout
// assumes fixed-pitch text of that width.
QString pdfText(const QString& pdf, int page = 0, const QRectF& crop = QRectF(), double pitch = 0);

} // namespace velmora::test
