/*
 * Opens Qt's own file dialog on a temporary folder holding one long-named file, then checks that
 * fitFileDialog leaves it big enough and no visible column narrower than its contents.
 */
#include "platform/ui/screens/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace velmora::ui {
namespace {

TEST(FileDialogsTest, TheFileListShowsEveryColumnWhole)
{
    QTemporaryDir folder;
    QFile meet(folder.filePath(QStringLiteral("County Championships 2025 Indoor.mdb")));
    ASSERT_TRUE(meet.open(QIODevice::WriteOnly));
    meet.write(QByteArray(569344, '\0'));
    meet.close();

    QFileDialog dialog(nullptr, QStringLiteral("Open / New"), folder.path(), QStringLiteral("VELMORA databases (*.mdb)"));
    // A native dialog would have no "treeView" child to find and measure.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    fitFileDialog(dialog);
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    // The folder is read in the background, so rows appear only while events run.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
    QCoreApplication::processEvents();

    const QSize room = dialog.screen()->availableGeometry().size();
    // With 1024 x 768 available, the floors are 819 (80% of the width) and 560.
    EXPECT_GE(dialog.width(), qMin(900, room.width() * 8 / 10));
    EXPECT_GE(dialog.height(), qMin(560, room.height() * 8 / 10));
    for (int column = 0; column < list->header()->count(); ++column) {
        if (list->header()->isSectionHidden(column))
            continue;
        // QTreeView makes sizeHintForColumn protected; the base class has it public, hence the
        // cast.
        EXPECT_GE(list->header()->sectionSize(column), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column)) << column;
    }
}

} // namespace
} // namespace velmora::ui
