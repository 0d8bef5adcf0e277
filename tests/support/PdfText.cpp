/*
 * Runs the pdftotext program and reads what it prints, once as laid-out text and once as single
 * words with their boxes, which are sorted and joined into lines again. Both functions build an
 * argument list, wait up to 30 seconds and report a slow or failed run as a non-fatal test
 * failure, so the caller still gets whatever was printed, perhaps nothing.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velmora::test {

QString pdfText(const QString& pdf, int page, const QRectF& crop, double pitch)
{
    QStringList args{QStringLiteral("-layout")};
    if (pitch > 0)
        args << QStringLiteral("-fixed") << QString::number(pitch);
    // The same number as first and last page picks out that one page; with 0 neither option is
    // given and pdftotext reads them all.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // pdftotext takes whole numbers for the crop, so each value is rounded on its own: an x of
    // 10.5 becomes 11. A rectangle with neither width nor height counts as no crop.
    if (!crop.isNull()) {
        args << QStringLiteral("-x") << QString::number(qRound(crop.x())) << QStringLiteral("-y")
             << QString::number(qRound(crop.y())) << QStringLiteral("-W") << QString::number(qRound(crop.width()))
             << QStringLiteral("-H") << QString::number(qRound(crop.height()));
    }
    // The dash as output file sends the text to standard output, where it is read below.
    args << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<PdfLine> pdfLines(const QString& pdf, int page, const QRectF& crop)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfLine> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // A word that straddles the edge counts when its centre lies inside. An empty crop
        // contains no point and so gives no lines, unlike in pdfText, where a null one means the
        // whole page.
        if (!crop.contains(box.center()))
            continue;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        // The ampersand comes last: were it first, a printed "&lt;", escaped as "&amp;lt;", would
        // end up as "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, box});
    }
    const auto sameTop = [](const PdfLine& a, const PdfLine& b) { return std::abs(a.box.top() - b.box.top()) <= 0.1; };
    std::stable_sort(words.begin(), words.end(), [&](const PdfLine& a, const PdfLine& b) {
        return sameTop(a, b) ? a.box.left() < b.box.left() : a.box.top() < b.box.top();
    });
    std::vector<PdfLine> lines;
    for (const PdfLine& w : words) {
        // The words arrive sorted by top and then by left edge, so a word can only belong to the
        // line begun last. Its box grows with each word, and one space joins the texts however
        // wide the gap was.
        if (!lines.empty() && sameTop(lines.back(), w)) {
            lines.back().text += QLatin1Char(' ') + w.text;
            lines.back().box = lines.back().box.united(w.box);
        } else {
            lines.push_back(w);
        }
    }
    return lines;
}

} // namespace velmora::test
