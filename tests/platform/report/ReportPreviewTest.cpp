// The preview window: opened offscreen, shown with the report's pages, closed by a timer.
#include "ReportFixture.h"

#include <QApplication>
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
