// The preview window: opened offscreen, shown with the report's pages, closed by a timer.
#include "ReportFixture.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

namespace velmora::test {
namespace {

using report::Destination;
using report::ReportEngine;

class ReportPreviewTest : public ReportTest {};

TEST_F(ReportPreviewTest, OpensThePreviewWindowAndClosesIt)
{
    writeDatabases(makeRoster({30, 25, 40, 12}));
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), QString());
    engine.setDestination(Destination::Window);
    engine.setWindowTitle(QStringLiteral("Athlete Roster"));

    QString title;
    int previewPages = -1;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
            previewPages = widget->pageCount();
        closed = dialog->close();
    });
    // Should the dialog never show, a second timer ends the wait rather than hang the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(10000);

    EXPECT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    EXPECT_TRUE(closed);
    EXPECT_EQ(title, QStringLiteral("Athlete Roster"));
    EXPECT_GE(previewPages, 2);
    EXPECT_EQ(previewPages, engine.lastPageCount());
}

// A printer that is not there opens the preview, from which a PDF file can always be saved;
// the folder it was saved to is the one the next print offers.
TEST_F(ReportPreviewTest, WithoutItsPrinterTheReportIsPreviewedAndItsPdfFolderKept)
{
    writeDatabases(makeRoster({5}));
    const QString chosen = meetPath(QStringLiteral("printouts"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    ReportEngine engine;
    QString offered;
    const auto printFromPreview = [&](const QString& file) {
        offered.clear();
        QTimer::singleShot(0, [&offered, file] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            offered = dialog->printer()->outputFileName();
            if (!file.isEmpty()) {
                // What the print dialog does when the user picks a file.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(file);
                if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
                    widget->print();
            }
            dialog->close();
        });
    };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(20000);

    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), QString());
    engine.setDestination(Destination::Printer);
    engine.setPrinterName(QStringLiteral("No Such Printer 9"));
    engine.setWindowTitle(QStringLiteral("Award Labels"));
    printFromPreview(QDir(chosen).filePath(QStringLiteral("labels.pdf")));
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    EXPECT_EQ(offered, QDir(QDir::homePath()).filePath(QStringLiteral("Award Labels.pdf")));
    EXPECT_TRUE(pdfText(QDir(chosen).filePath(QStringLiteral("labels.pdf"))).contains(QStringLiteral("Athlete")));
    EXPECT_EQ(engine.pdfFolder(), chosen);

    // The next preview offers that folder, under the report's own title.
    engine.setDestination(Destination::Window);
    engine.setWindowTitle(QStringLiteral("Results: Event 1/2"));
    printFromPreview(QString());
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    EXPECT_EQ(offered, QDir(chosen).filePath(QStringLiteral("Results Event 1 2.pdf")));
    EXPECT_EQ(engine.pdfFolder(), chosen);
}

TEST_F(ReportPreviewTest, AFailingReportShowsNoWindow)
{
    writeDatabases(makeRoster({3}));
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), QString());
    engine.setDestination(Destination::Window);
    engine.setSortField(0, QStringLiteral("+{roster.nosuch}"));
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = true;
            w->close();
        }
    });
    EXPECT_EQ(engine.print(), report::err::BadSortField);
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

} // namespace
} // namespace velmora::test
