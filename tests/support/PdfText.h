#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace velmora::test {

// The text of a PDF as `pdftotext -layout` reads it: one page (1-based) or all pages (0),
// optionally cropped to a rectangle (points). With a character pitch (points), the layout
// assumes fixed-pitch text of that width.
QString pdfText(const QString& pdf, int page = 0, const QRectF& crop = QRectF(), double pitch = 0);

// A line of a page as pdftotext places its words: their text, and the box that holds them
// (points, from the page's top left).
struct PdfLine {
    QString text;
    QRectF box;
};

// The lines of one page (1-based) whose words lie within `crop`, top to bottom: the words of a
// line share its top.
std::vector<PdfLine> pdfLines(const QString& pdf, int page, const QRectF& crop);

} // namespace velmora::test
