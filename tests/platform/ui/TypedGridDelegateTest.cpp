#include "platform/ui/screens/Typing.h"

#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora::ui {
namespace {

// Its message shows for a moment, as a box shows until it is answered: meanwhile the grid's rows
// are read again, as a change another computer made reaches the screen.
class RowsReadAgainMeanwhile : public Prompt {
public:
    explicit RowsReadAgainMeanwhile(QStandardItemModel& model) : m_model(model) {}
    void message(const QString& text, const QString&, Icon) override
    {
        said << text;
        QTimer::singleShot(0, &m_model, [this] {
            m_model.clear();
            m_model.setRowCount(3);
            m_model.setColumnCount(1);
        });
        QEventLoop showing;
        QTimer::singleShot(100, &showing, &QEventLoop::quit);
        showing.exec();
    }
    Answer yesNo(const QString&, const QString&, Icon) override { return Answer::Yes; }
    Answer yesNoCancel(const QString&, const QString&, Icon) override { return Answer::Yes; }
    QString input(const QString&, const QString&, const QString& value) override { return value; }
    QStringList said;

private:
    QStandardItemModel& m_model;
};

// The view's own commit uses the editor again once the value is stored: it must still be there
// (freed memory read by the toolkit crashes now and then, never every time).
class EditorKeptThroughItsCommit : public QTableView {
protected:
    void commitData(QWidget* editor) override
    {
        const QPointer<QWidget> kept = editor;
        QTableView::commitData(editor);
        EXPECT_TRUE(kept) << "the editor was deleted while the view committed its value";
    }
};

// The view lets the open editor go while the refusal shows: nothing of it is used again, and the
// grid takes typing on.
TEST(TypedGridDelegateTest, AnEditorTheViewLetGoWhileARefusalShowedIsNeverUsedAgain)
{
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey);
        QStandardItemModel model(3, 1);
        EditorKeptThroughItsCommit view;
        view.setModel(&model);
        RowsReadAgainMeanwhile prompt(model);
        auto* delegate = new TypedGridDelegate(&view, prompt);
        view.setItemDelegate(delegate);
        QStringList checked;
        delegate->check = [&](const QModelIndex&, const QString& text) {
            checked << text;
            if (text == u"x") {
                prompt.message(QStringLiteral("x meaning unclear, re-enter, please !"), QString(), Icon::Information);
                return CellAnswer::refused();
            }
            return CellAnswer::stored();
        };
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        delegate->open(model.index(0, 0));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, QStringLiteral("x"));
        if (byKey)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            EXPECT_FALSE(delegate->commitOpen());
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.said.size(), 1);
        // The grid goes on: a cell opens and takes a value.
        delegate->open(model.index(1, 0));
        auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(next);
        QTest::keyClicks(next, QStringLiteral("7"));
        QTest::keyClick(next, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_FALSE(checked.isEmpty());
        EXPECT_EQ(checked.first(), u"x"_qs);
        EXPECT_EQ(checked.last(), u"7"_qs);
    }
}

} // namespace
} // namespace velmora::ui
