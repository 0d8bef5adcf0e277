#include "CommonTest.h"

#include "common/AgeGroupPresets.h"
#include "common/GridArray.h"
#include "common/SystemHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/FormRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace velmora::common;

namespace velmora::test {
namespace {

TEST(SystemHelpersTest, NumberBoxesTakeDigitsOnly)
{
    EXPECT_EQ(FilterNumericKey('5', false), '5');
    EXPECT_EQ(FilterNumericKey('.', false), 0);
    EXPECT_EQ(FilterNumericKey('.', true), '.');
    EXPECT_EQ(FilterNumericKey(8, false), 8);
    EXPECT_EQ(FilterNumericKey('-', true), 0);
    EXPECT_EQ(FilterNumericKey('a', true), 0);
    EXPECT_EQ(FilterNumericKey(',', true), 0);
}

TEST(SystemHelpersTest, TitleColours)
{
    EXPECT_EQ(TitleLabelColorValue(0), 255u);
    EXPECT_EQ(TitleLabelColorValue(2), 16711680u);
    EXPECT_EQ(TitleLabelColorValue(7), 16776960u);
    EXPECT_EQ(TitleLabelColorValue(5), 0u);
    EXPECT_EQ(TitleLabelColorValue(8), 0u);
    EXPECT_EQ(TitleLabelColorValue(-1), 0u);
}

TEST(SystemHelpersTest, PlacesAndLayouts)
{
    const OkCancelLayout bar = okCancelLayout(4000);
    EXPECT_EQ(bar.okLeft, 900);
    EXPECT_EQ(bar.cancelLeft, 2000);
    EXPECT_EQ(bar.barHeight, 480);
    EXPECT_EQ(bar.buttonWidth, 1100);
    const FormPosition centred = formPosition(1000, 800, 400, 200, 0.5, 0.25);
    EXPECT_EQ(centred.left, 300);
    EXPECT_EQ(centred.top, 150);
    EXPECT_LT(formPosition(1000, 800, 1400, 200, 0.5, 0.25).left, 0);
}

TEST_F(CommonTest, DiskFreeBytes)
{
    EXPECT_GT(GetDiskFreeBytes(meetDir()), 0.0);
    EXPECT_EQ(GetDiskFreeBytes(meetPath("no/such/drive")), -1.0);
    EXPECT_EQ(GetDiskFreeBytes(QString()), -1.0);
}

TEST(ScreenHelpersTest, OkAndCancelMeetInTheMiddleOfTheBar)
{
    QDialog dialog;
    auto* bar = new QWidget(&dialog);
    bar->setObjectName("vsBottBott");
    bar->setGeometry(0, 0, 400, 50);
    auto* ok = new QPushButton("OK", bar);
    ok->setObjectName("cmdOk");
    auto* cancel = new QPushButton("Cancel", bar);
    cancel->setObjectName("cmdCancel");
    ASSERT_TRUE(LayoutOkCancel(&dialog));
    EXPECT_EQ(bar->height(), 32);
    EXPECT_EQ(ok->size(), QSize(73, 24));
    EXPECT_EQ(ok->x() + ok->width(), 200 - 0); // OK ends at the middle
    EXPECT_EQ(cancel->x(), ok->x() + ok->width());
    EXPECT_EQ(ok->y(), 4);

    QDialog bare;
    EXPECT_FALSE(LayoutOkCancel(&bare));
}

TEST(ScreenHelpersTest, TitleLabelsTakeThePictureColour)
{
    QWidget mainWindow;
    QList<QLabel*> labels;
    for (int i = 0; i <= 5; ++i) {
        labels.append(new QLabel(&mainWindow));
        labels.last()->setObjectName(QStringLiteral("lblZorv_%1").arg(i));
    }
    EXPECT_EQ(SetTitleLabelColor(&mainWindow, 3), 65535u);
    for (QLabel* label : labels)
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(SetTitleLabelColor(&mainWindow, 9), 0u);
    EXPECT_EQ(labels.first()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST(ScreenHelpersTest, CloseOtherFormsSparesTheMainAndMaintenanceScreens)
{
    const QStringList names = {"frmVelmora", "FRMPURGE1", "frmRestore", "frmbackup",
                               "frmDAMain", "frmDALogin", "frmAthlete", "frmRun"};
    QList<QWidget*> screens;
    for (const QString& name : names) {
        auto* w = new QDialog;
        w->setObjectName(name);
        w->show();
        screens.append(w);
    }
    CloseOtherForms(false);
    QStringList open;
    for (QWidget* w : screens) {
        if (w->isVisible())
            open << w->objectName();
    }
    EXPECT_EQ(open, QStringList({"frmVelmora", "FRMPURGE1", "frmRestore", "frmbackup", "frmDAMain", "frmDALogin"}));
    CloseOtherForms(true);
    open.clear();
    for (QWidget* w : screens) {
        if (w->isVisible())
            open << w->objectName();
    }
    EXPECT_EQ(open, QStringList({"frmVelmora", "FRMPURGE1", "frmRestore", "frmbackup"}));
    qDeleteAll(screens);
}

TEST(ScreenHelpersTest, CloseOtherFormsUnloadsTheProgramsScreensByTheSameRule)
{
    ui::Forms forms;
    QDialog& made = forms.get<QDialog>();
    made.setObjectName(QStringLiteral("frmAthlete"));
    const QPointer<QDialog> first = &made;
    QList<QPointer<QWidget>> screens;
    for (const char* name : {"frmVelmora", "FRMPURGE1", "frmDAMain", "frmRun"}) {
        auto* screen = new QDialog;
        screen->setObjectName(QString::fromLatin1(name));
        forms.add(screen);
        screens.append(screen);
    }
    auto* open = new QDialog; // a window of nobody's registry, shown
    open->setObjectName(QStringLiteral("frmAthFilter"));
    open->show();

    CloseOtherForms(forms, false);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(open->isVisible());
    QStringList loaded;
    for (const QPointer<QWidget>& screen : screens)
        if (screen)
            loaded << screen->objectName();
    EXPECT_EQ(loaded, QStringList({"frmVelmora", "FRMPURGE1", "frmDAMain"}));
    // The next use makes the screen afresh.
    EXPECT_NE(&forms.get<QDialog>(), nullptr);
    EXPECT_TRUE(forms.get<QDialog>().objectName().isEmpty());

    CloseOtherForms(forms, true);
    loaded.clear();
    for (const QPointer<QWidget>& screen : screens)
        if (screen)
            loaded << screen->objectName();
    EXPECT_EQ(loaded, QStringList({"frmVelmora", "FRMPURGE1"}));
    delete open;
}

// The groups a preset wrote, as "low-high" texts, and whether the rest is blank.
QStringList groupsOf(const GridArray& grid)
{
    QStringList groups;
    bool blankSeen = false;
    for (int r = grid.firstRow(); r <= grid.lastRow(); ++r) {
        const QString low = grid.text(r, 1);
        const QString high = grid.text(r, 2);
        if (low.isEmpty() && high.isEmpty()) {
            blankSeen = true;
            continue;
        }
        if (blankSeen)
            groups << "gap";
        groups << low + "-" + high;
    }
    return groups;
}

TEST(AgeGroupPresetsTest, PresetsCutToTheAges)
{
    struct Case {
        char preset; // A, B, 5 or T (span 10)
        int low;
        int high;
        const char* groups;
    };
    const Case cases[] = {
        {'A', 0, 109, "0-10 11-12 13-14 15-16 17-18 19-109"},
        {'A', 12, 15, "12-12 13-14 15-15"},
        {'A', 11, 11, "11-11"},
        {'A', 5, 8, "5-8"},
        {'A', 15, 12, ""},
        {'B', 8, 20, "8-8 9-10 11-12 13-14 15-16 17-18 19-20"},
        {'B', 0, 109, "0-6 7-8 9-10 11-12 13-14 15-16 17-18 19-109"},
        {'B', 25, 40, "25-40"},
        {'5', 33, 60, "33-34 35-39 40-44 45-49 50-54 55-59 60-60"},
        {'T', 47, 80, "47-54 55-64 65-74 75-80"},
        {'T', 20, 25, "20-25"},
        {'5', 30, 30, "30-30"},
        {'5', 36, 44, "36-39 40-44"},
        {'T', 0, 109, "0-29 30-39 40-49 50-59 60-69 70-79 80-89 90-99 100-109"},
    };
    for (const Case& c : cases) {
        GridArray grid(1, 24, 0, 3);
        for (int r = 1; r <= 24; ++r) {
            grid.set(r, 1, "x");
            grid.set(r, 2, "x");
            grid.set(r, 3, "kept");
        }
        if (c.preset == 'A')
            FillStandardAgeGroupsA(grid, c.low, c.high);
        else if (c.preset == 'B')
            FillStandardAgeGroupsB(grid, c.low, c.high);
        else
            FillMastersAgeGroups(grid, c.low, c.high, c.preset == '5' ? 5 : 10);
        const QString expected = QString::fromLatin1(c.groups);
        EXPECT_EQ(groupsOf(grid), expected.isEmpty() ? QStringList() : expected.split(' '))
            << c.preset << " " << c.low << "-" << c.high;
        EXPECT_EQ(grid.text(24, 3), "kept");
    }

    GridArray masters(1, 24, 0, 2);
    FillMastersAgeGroups(masters, 0, 109, 5);
    const QStringList groups = groupsOf(masters);
    EXPECT_EQ(groups.size(), 17);
    EXPECT_EQ(groups.first(), "0-29");
    EXPECT_EQ(groups.last(), "105-109");
}

TEST(GridArrayTest, BoundsAreChecked)
{
    GridArray grid(1, 2, 0, 5);
    grid.set(2, 5, "x");
    EXPECT_EQ(grid.text(2, 5), "x");
    EXPECT_THROW(grid.set(3, 0, "y"), std::out_of_range);
    EXPECT_THROW(grid.value(1, 6), std::out_of_range);
    grid.redimPreserve(3);
    EXPECT_EQ(grid.text(2, 5), "x");
    EXPECT_EQ(grid.text(3, 5), "");
    grid.redim(1, 1, 0, 5);
    EXPECT_EQ(grid.lastRow(), 1);
    EXPECT_EQ(grid.text(1, 5), "");
}

} // namespace
} // namespace velmora::test
