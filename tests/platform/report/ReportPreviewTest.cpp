// The preview window: opened offscreen, shown with the report's pages, closed by a timer.
#include "ReportFixture.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QSet>
#include <QTimer>

#include "platform/ui/screens/ProgressWindow.h"
#include "support/ProgressWatch.h"

namespace velmora::test {
namespace {

using report::Destination;
using report::ReportEngine;

class ReportPreviewTest : public ReportTest {};

// Should the preview never close, `guard` closes it after `ms` rather than hang the test.
void closeWindowAfter(QTimer& guard, int ms)
{
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(ms);
}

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
    QTimer guard;
    closeWindowAfter(guard, 10000);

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
    closeWindowAfter(guard, 20000);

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

// Counts the paint events of the widgets it watches, while `counting`.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool counting = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && counting)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A printout of 800 pages says how far it is in a window of its own, which repaints while the
// pages are made, as does the window below it; the preview shows its first pages before the
// last is painted, and then every page.
TEST_F(ReportPreviewTest, ALongPrintoutCountsItsPagesInAWindowThatRepaints)
{
    // One team of forty to a page.
    writeDatabases(makeRoster(std::vector<int>(800, 40)));
    const QString oneColumn = installVariant(QStringLiteral("roster_by_team.rpt"), QStringLiteral("one_column.rpt"),
                                             QStringLiteral("\"columns\": 2"), QStringLiteral("\"columns\": 1"));
    PaintCounter belowPaints; // once the progress window is shown
    belowPaints.counting = false;
    PaintCounter progressPaints;
    QWidget below;
    below.resize(400, 300);
    below.show();
    below.installEventFilter(&belowPaints);
    QSet<QString> counters;
    QPointer<ui::ProgressWindow> watched;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        below.update();
        ui::ProgressWindow* progress = shownProgressWindow();
        if (!progress)
            return;
        counters.insert(progress->counter());
        belowPaints.counting = true;
        if (progress != watched) {
            progress->installEventFilter(&progressPaints);
            watched = progress;
        }
    });
    watch.start(10);

    ReportEngine engine;
    prepareEngine(engine, oneColumn, outputPath());
    engine.setWindowTitle(QStringLiteral("Athlete Roster"));
    // Shown from the first page, so that a fast machine, which makes the 800 pages in well under
    // a second, still shows the counter move.
    engine.setProgressDelay(0);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    EXPECT_EQ(engine.lastPageCount(), 800);
    EXPECT_EQ(pdfPages(outputPath()), 800);
    EXPECT_GE(counters.size(), 2);
    for (const QString& counter : counters)
        EXPECT_TRUE(counter.startsWith(QStringLiteral("Laying out page ")) || counter.endsWith(QStringLiteral(" of 800")))
            << counter.toStdString();
    EXPECT_GE(progressPaints.paints, 2);
    EXPECT_GE(belowPaints.paints, 1);
    QApplication::processEvents();
    EXPECT_EQ(shownProgressWindow(), nullptr); // gone with the printout

    // The preview, its counter shown as in the program.
    engine.setProgressDelay(ui::ProgressPump::FirstMs);
    prepareEngine(engine, oneColumn, QString());
    engine.setDestination(Destination::Window);
    int firstShown = -1;
    int lastShown = -1;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
            if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
                firstShown = widget->pageCount();
    });
    QTimer untilEveryPage;
    QObject::connect(&untilEveryPage, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* widget = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if (widget && widget->pageCount() == 800) {
            lastShown = widget->pageCount();
            dialog->close();
        }
    });
    untilEveryPage.start(20);
    QTimer guard;
    closeWindowAfter(guard, 60000);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    EXPECT_GE(firstShown, 1);
    EXPECT_LT(firstShown, 800);
    EXPECT_EQ(lastShown, 800);
    EXPECT_EQ(engine.lastPageCount(), 800);
}

} // namespace
} // namespace velmora::test
