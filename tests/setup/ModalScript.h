/*
 * Lets a test drive modal dialogs that block the code that opened them. A timer keeps firing
 * inside the dialog's own event loop and matches the active modal widget by object name against
 * the next expected step. That step then works the dialog through type(), click() and text().
 */
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace velmora::test {

// The dialogs a test expects, in order, each with what the user does in it. A dialog nobody
// expects is noted and closed, so a test never hangs.
class ModalScript {
public:
    ModalScript()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == m_base)
                return;
            // An unexpected dialog uses up no step, so done() stays false if the expected one
            // never comes.
            if (m_steps.empty() || m_steps.front().first != modal->objectName()) {
                unexpected << modal->objectName();
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            QApplication::setActiveWindow(modal);
            // Copied out because pop_front destroys the stored function. The step must close its
            // dialog, or a later tick matches it against the next step.
            auto act = m_steps.front().second;
            m_steps.pop_front();
            act(modal);
        });
        m_timer.start(5);
    }
    void expect(const QString& name, std::function<void(QWidget*)> act) { m_steps.emplace_back(name, std::move(act)); }
    bool done() const { return m_steps.empty(); }
    void setBase(QWidget* base) { m_base = base; }
    QStringList unexpected;

private:
    QTimer m_timer;
    QWidget* m_base = nullptr;
    std::deque<std::pair<QString, std::function<void(QWidget*)>>> m_steps;
};

inline void type(QWidget* dialog, const char* name, const QString& text)
{
    auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    box->selectAll();
    // Real key events run validators and edit signals, which setText would bypass.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void click(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

inline QString text(QWidget* dialog, const char* name)
{
    auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    return box ? box->text() : QStringLiteral("(no box)");
}

} // namespace velmora::test
