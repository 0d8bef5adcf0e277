#include "platform/ui/screens/Typing.h"

#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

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

// A prompt that shows nothing.
class Silent : public Prompt {
public:
    void message(const QString&, const QString&, Icon) override {}
    Answer yesNo(const QString&, const QString&, Icon) override { return Answer::Yes; }
    Answer yesNoCancel(const QString&, const QString&, Icon) override { return Answer::Yes; }
    QString input(const QString&, const QString&, const QString& value) override { return value; }
};

// A dialog with a default button over a grid of three rows: a Comp# column typed into, a Place
// column that takes no typing, rows "1" to "3" in it.
struct GridOnADialog {
    GridOnADialog()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Comp#"), QStringLiteral("Place")});
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0, new QStandardItem());
            auto* place = new QStandardItem(QString::number(row + 1));
            place->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            model.setItem(row, 1, place);
        }
        auto* layout = new QVBoxLayout(&dialog);
        view = new QTableView;
        view->setModel(&model);
        view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
        delegate = new TypedGridDelegate(view, prompt);
        view->setItemDelegate(delegate);
        delegate->check = [this](const QModelIndex& cell, const QString& text) {
            model.setData(cell, text);
            return CellAnswer::stored();
        };
        layout->addWidget(view);
        close = new QPushButton(QStringLiteral("Close"));
        close->setDefault(true);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
        layout->addWidget(close);
        dialog.resize(400, 300);
        dialog.show();
    }
    // A key to whatever has the keyboard, as the keyboard sends it.
    static void type(const QString& keys)
    {
        for (const QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return;
            if (c == u'\r')
                QTest::keyClick(focus, Qt::Key_Return);
            else
                QTest::keyClick(focus, c.toLatin1());
        }
    }
    QString noteShown() const
    {
        const auto* note = view->findChild<QLabel*>(QStringLiteral("lblNotTaken"));
        return note && note->isVisible() ? note->text() : QString();
    }
    Silent prompt;
    QStandardItemModel model{3, 2};
    QDialog dialog;
    QTableView* view = nullptr;
    TypedGridDelegate* delegate = nullptr;
    QPushButton* close = nullptr;
};

// A click on the current cell opens it a moment later; a key typed before that moment opens it
// with the key, as any key typed on the cell does, and Enter stores it.
TEST(TypedGridDelegateTest, AKeyTypedRightAfterAClickOnTheCurrentCellOpensIt)
{
    GridOnADialog grid;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.dialog));
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(0, 0));
    QTest::mouseClick(grid.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.view->visualRect(grid.model.index(0, 0)).center());
    GridOnADialog::type(QStringLiteral("13\r"));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.model.index(0, 0).data().toString(), QStringLiteral("13"));
    EXPECT_TRUE(grid.dialog.isVisible());
    // Clicked and left alone, it opens once the double-click time has gone by.
    grid.view->setCurrentIndex(grid.model.index(2, 0));
    QTest::mouseClick(grid.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.view->visualRect(grid.model.index(2, 0)).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.view->indexWidget(grid.model.index(2, 0)) != nullptr; }, 3000));
}

// Characters typed on a cell that takes no typing, whose screen hands them to no cell of its row
// (though its row has one that takes typing), are named under the grid, one after the other, and
// move nothing (no search of the rows) nor open any cell; Enter there presses no button of the
// window's, and the characters typed after it are named on their own.
TEST(TypedGridDelegateTest, KeysOnACellThatTakesNoneAreNamedAndEnterPressesNoButton)
{
    GridOnADialog grid;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.dialog));
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(0, 1));
    GridOnADialog::type(QStringLiteral("23"));
    EXPECT_EQ(grid.view->currentIndex(), grid.model.index(0, 1)) << "the highlight went to the row whose place is typed";
    EXPECT_EQ(grid.view->indexWidget(grid.model.index(0, 0)), nullptr) << "the row's Comp# took the keys";
    EXPECT_EQ(grid.noteShown(), QStringLiteral("\"23\" not taken: the Place column takes no typing."));
    GridOnADialog::type(QStringLiteral("\r"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.dialog.isVisible()) << "Enter pressed the window's default button";
    EXPECT_EQ(grid.view->indexWidget(grid.model.index(0, 0)), nullptr) << "Enter opened the row's Comp#";
    GridOnADialog::type(QStringLiteral("4"));
    EXPECT_EQ(grid.noteShown(), QStringLiteral("\"4\" not taken: the Place column takes no typing."));
    EXPECT_EQ(grid.model.index(0, 0).data().toString(), QString());
    // A cell that takes typing takes the next key, and the note goes.
    grid.view->setCurrentIndex(grid.model.index(1, 0));
    GridOnADialog::type(QStringLiteral("7\r"));
    EXPECT_EQ(grid.model.index(1, 0).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(grid.noteShown(), QString());
    EXPECT_TRUE(grid.dialog.isVisible());
}

// Characters typed on a cell that takes no typing, whose screen hands them to a cell of its row,
// are the first of that cell's value, as typed there, and Enter stores it and goes on down: a
// column is typed down from a row's number. Enter alone there opens that cell. Nothing is named,
// and no button of the window's is pressed. Where that cell takes no typing just then, they are
// named.
TEST(TypedGridDelegateTest, KeysOnACellThatTakesNoneGoToTheRowsCellThatTakesTyping)
{
    GridOnADialog grid;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.dialog));
    grid.delegate->typingGoesTo = [&grid](const QModelIndex& cell) {
        return TypedGridDelegate::FirstTypedCell(*grid.view, cell);
    };
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(0, 1));
    GridOnADialog::type(QStringLiteral("23\r45\r"));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.model.index(0, 0).data().toString(), QStringLiteral("23"));
    EXPECT_EQ(grid.model.index(1, 0).data().toString(), QStringLiteral("45"));
    EXPECT_EQ(grid.noteShown(), QString());
    EXPECT_TRUE(grid.dialog.isVisible()) << "Enter pressed the window's default button";
    // Enter alone on the third row's place opens its Comp#, which takes the next key.
    grid.delegate->discardOpen();
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(2, 1));
    GridOnADialog::type(QStringLiteral("\r"));
    EXPECT_EQ(grid.view->currentIndex(), grid.model.index(2, 0));
    EXPECT_NE(grid.view->indexWidget(grid.model.index(2, 0)), nullptr);
    GridOnADialog::type(QStringLiteral("6\r"));
    EXPECT_EQ(grid.model.index(2, 0).data().toString(), QStringLiteral("6"));
    EXPECT_TRUE(grid.dialog.isVisible());
    // The screen's cell takes no typing now: the keys stay where they were typed, named.
    grid.delegate->discardOpen();
    grid.delegate->typingGoesTo = [&grid](const QModelIndex& cell) { return grid.model.index(cell.row(), 0); };
    grid.model.item(1, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(1, 1));
    GridOnADialog::type(QStringLiteral("9"));
    EXPECT_EQ(grid.noteShown(), QStringLiteral("\"9\" not taken: the Place column takes no typing."));
    EXPECT_EQ(grid.model.index(1, 0).data().toString(), QStringLiteral("45"));
}

// A column's editor of four characters, its cells opened with their text and one blank (so that
// leaving one always runs its check).
class FourCharacters : public TypedGridDelegate {
public:
    using TypedGridDelegate::TypedGridDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* line = new QLineEdit(parent);
        line->setMaxLength(4);
        return line;
    }

protected:
    QString openingText(const QModelIndex& index) const override { return index.data().toString() + u' '; }
};

// However a cell opens (a key typed on it, reached by a move, opened again with a text, handed
// the keys typed on a cell of its row), what is typed keeps to its column's length: the blank a
// full cell opens with is no character of it, and a value stored longer shows whole and grows no
// longer.
TEST(TypedGridDelegateTest, EveryWayACellOpensKeepsToItsColumnsLength)
{
    struct Case {
        const char* stored;
        const char* opened; // what the cell opens with, reached
        const char* typed;  // over it, selected, then on at its end
        const char* held;
    };
    const Case cases[] = {
        {"2025", "2025", "20255", "2025"},
        {"12", "12 ", "98765", "9876"},
        {"123456", "123456", "", "123456"},
        {"123456", "123456", "98765", "9876"},
    };
    enum Way { Key, Reached, OpenedAgain, Handed };
    for (const Case& c : cases)
        for (const Way way : {Key, Reached, OpenedAgain, Handed}) {
            const QString typed = QString::fromLatin1(c.typed);
            if (typed.isEmpty() && (way == Key || way == Handed))
                continue;
            SCOPED_TRACE(std::string(c.stored) + " " + c.typed + " way " + std::to_string(way));
            QStandardItemModel model(1, 2);
            model.setItem(0, 0, new QStandardItem(QString::fromLatin1(c.stored)));
            auto* place = new QStandardItem(QStringLiteral("1"));
            place->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            model.setItem(0, 1, place);
            QTableView view;
            view.setModel(&model);
            view.setEditTriggers(QAbstractItemView::AnyKeyPressed);
            Silent prompt;
            auto* delegate = new FourCharacters(&view, prompt);
            delegate->typingGoesTo = [&model](const QModelIndex&) { return model.index(0, 0); };
            view.setItemDelegate(delegate);
            view.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            view.setFocus();
            view.setCurrentIndex(model.index(0, way == Handed ? 1 : 0));
            if (way == Reached)
                delegate->open(model.index(0, 0));
            else if (way == OpenedAgain)
                delegate->open(model.index(0, 0), QString::fromLatin1(c.stored) + QStringLiteral("  "));
            auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (way == Key || way == Handed) {
                QTest::keyClick(QApplication::focusWidget(), typed.at(0).toLatin1());
                line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(line, nullptr);
                QTest::keyClicks(line, typed.mid(1));
            } else {
                ASSERT_NE(line, nullptr);
                if (way == Reached) {
                    EXPECT_EQ(line->text(), QString::fromLatin1(c.opened));
                }
                QTest::keyClicks(line, typed);
            }
            // On at its end.
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClicks(line, QStringLiteral("7"));
            EXPECT_EQ(line->text(), QString::fromLatin1(c.held));
        }
}

// A value the meet did not store, its message said (refused), whose check reads the rows again
// once the cell has closed: the cell opens again where it was, with the value typed, never at the
// first cell the grid picks after the rows were read; a value stored past it the same way goes on
// from it to the row below.
TEST(TypedGridDelegateTest, ACellWhoseRowsAreReadAgainAfterItsMessageOpensAgainWhereItWas)
{
    GridOnADialog grid;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.dialog));
    // The rows as the meet holds them, read anew: the grid has no current cell of its own after it.
    const auto readAgain = [&grid] {
        QStringList held;
        for (int row = 0; row < grid.model.rowCount(); ++row)
            held << grid.model.index(row, 0).data().toString();
        grid.model.removeRows(0, grid.model.rowCount());
        for (int row = 0; row < held.size(); ++row) {
            auto* place = new QStandardItem(QString::number(row + 1));
            place->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid.model.appendRow({new QStandardItem(held.at(row)), place});
        }
    };
    grid.delegate->check = [&](const QModelIndex& cell, const QString& text) {
        if (text == u"15")
            return CellAnswer::refused(text).then(readAgain);
        grid.model.setData(cell, text);
        return CellAnswer::stored().then(readAgain);
    };
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(1, 0));
    GridOnADialog::type(QStringLiteral("15\r"));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "the cell opens again";
    EXPECT_EQ(grid.view->currentIndex(), grid.model.index(1, 0));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("15"));
    GridOnADialog::type(QStringLiteral("16\r"));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.model.index(1, 0).data().toString(), QStringLiteral("16"));
    EXPECT_EQ(grid.view->currentIndex(), grid.model.index(2, 0)) << "Enter goes on from the cell to the row below";
}

} // namespace
} // namespace velmora::ui
