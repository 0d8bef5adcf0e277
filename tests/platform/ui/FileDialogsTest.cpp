#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/MessageBoxPrompt.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    fitFileDialog(dialog);
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
    QCoreApplication::processEvents();

    const QSize room = dialog.screen()->availableGeometry().size();
    EXPECT_GE(dialog.width(), qMin(900, room.width() * 8 / 10));
    EXPECT_GE(dialog.height(), qMin(560, room.height() * 8 / 10));
    for (int column = 0; column < list->header()->count(); ++column) {
        if (list->header()->isSectionHidden(column))
            continue;
        EXPECT_GE(list->header()->sectionSize(column), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column)) << column;
    }
}

// The box shown by the program's prompt, read while it is open.
struct ShownBox {
    int width = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

ShownBox showBox(const std::function<void(MessageBoxPrompt&)>& show)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.width = box->width();
        shown.icon = box->icon();
        box->reject();
    });
    MessageBoxPrompt prompt;
    show(prompt);
    return shown;
}

TEST(MessageBoxPromptTest, TheBoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Zuvoz & Field VELMORA for Windows - County Championships");
    const ShownBox shown = showBox([&title](MessageBoxPrompt& prompt) {
        prompt.message(QStringLiteral("Done !"), title, Icon::None);
    });
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(shown.width, QFontMetrics(bold).horizontalAdvance(title) + TitleBarButtonsWidth);
}

TEST(MessageBoxPromptTest, EachKindOfMessageCarriesItsIcon)
{
    const std::pair<Icon, QMessageBox::Icon> cases[] = {
        {Icon::Error, QMessageBox::Critical},
        {Icon::Warning, QMessageBox::Warning},
        {Icon::Information, QMessageBox::Information},
        {Icon::None, QMessageBox::NoIcon},
    };
    for (const auto& [icon, expected] : cases) {
        const ShownBox shown = showBox([icon](MessageBoxPrompt& prompt) {
            prompt.message(QStringLiteral("Problem closing database: disk full"), QStringLiteral("VELMORA"), icon);
        });
        EXPECT_EQ(shown.icon, expected) << int(icon);
    }
    const ShownBox error = showBox([](MessageBoxPrompt& prompt) {
        prompt.error(QStringLiteral("Problem closing database: disk full"));
    });
    EXPECT_EQ(error.icon, QMessageBox::Critical);
}

} // namespace
} // namespace velmora::ui
