#pragma once

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QLayout;
class QPushButton;
class QRadioButton;

namespace velmora::run {

// One option button per caption, named <name>_0, <name>_1 ..., in one group whose ids are their
// indexes, added to the layout in order and to the list.
QButtonGroup* addOptionGroup(QWidget* owner, QLayout* layout, const QString& name, const QStringList& captions,
                             QList<QRadioButton*>& options);
// The "Relay Athlete Names (0-8) :" row: a one-character box taking what `allowed` (a regular
// expression) allows and selecting its text whenever it gets the focus.
QLineEdit* addRelayNamesRow(QBoxLayout* layout, const QString& allowed);
// The centred Close button (the default button) under the dialog's boxes.
QPushButton* addCloseBar(QBoxLayout* layout);

// What the run menu's preference dialogs share: made hidden with the run screen and shown
// modally from its Preferences menu, they read their preference file when made and write it on
// Close, which the title bar's close box and Esc also mean; a file error is told once. The
// answers stay readable all the while. Preferences has load, close, NumRelNames and fileName.
template <class Preferences>
class RunPreferenceDialog : public QDialog {
public:
    const Preferences& answers() const { return m_prefs; }
    void showPreferences()
    {
        showLines();
        m_relayNames->setFocus();
        exec();
    }

protected:
    RunPreferenceDialog(ui::Prompt& prompt, QWidget* parent)
        : QDialog(parent)
        , m_prompt(prompt)
    {
        setModal(true);
    }

    // Shows the stored answers in the boxes.
    virtual void showLines() = 0;

    // Once the boxes exist: reads the file and shows what it holds.
    void loadPreferences()
    {
        QString error;
        if (!m_prefs.load(path(), &error))
            report(error);
        showLines();
    }

    void cmdClose_Click()
    {
        QString error;
        if (!m_prefs.close(m_relayNames->text(), path(), &error))
            report(error);
        m_relayNames->setText(QString::number(m_prefs.NumRelNames));
        done(QDialog::Accepted);
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        cmdClose_Click();
    }
    void reject() override { cmdClose_Click(); }

    ui::Prompt& m_prompt;
    Preferences m_prefs;
    QLineEdit* m_relayNames = nullptr;

private:
    QString path() const { return QDir(files::programFolder()).filePath(Preferences::fileName()); }
    void report(const QString& error)
    {
        if (m_reported)
            return;
        m_reported = true;
        m_prompt.error(QStringLiteral("Error: ") + error);
    }

    bool m_reported = false;
};

} // namespace velmora::run
