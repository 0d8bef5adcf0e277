#include "support/PdfText.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace velmora::test {

QString pdfText(const QString& pdf, int page, const QRectF& crop, double pitch)
{
    QStringList args{QStringLiteral("-layout")};
    if (pitch > 0)
        args << QStringLiteral("-fixed") << QString::number(pitch);
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    if (!crop.isNull()) {
        args << QStringLiteral("-x") << QString::number(qRound(crop.x())) << QStringLiteral("-y")
             << QString::number(qRound(crop.y())) << QStringLiteral("-W") << QString::number(qRound(crop.width()))
             << QStringLiteral("-H") << QString::number(qRound(crop.height()));
    }
    args << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace velmora::test
