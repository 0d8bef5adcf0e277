#pragma once

// The frame of the interchange dialogs built around one tick list (the events of the advancers
// export, the rounds of the merge export, the candidates of the hand selection). Such a dialog
// derives from it, names its list with setTickList and gives its Close (or Cancel) as
// closeDialog; it loads its list with loadTickList and takes its notes panel from makeNotesPanel.

#include "common/screens/TickGrid.h"
#include "platform/ui/Prompt.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace velmora::interchange {

// Page Up, Page Down, Home and End pressed anywhere in the dialog move its list, and the close
// box runs closeDialog; Esc does too where `escapeCloses`, and otherwise nothing.
class TickListDialog : public QDialog {
    Q_OBJECT
public:
    void reject() override;

protected:
    TickListDialog(bool escapeCloses, QWidget* parent);

    void setTickList(common::TickGrid* list) { m_list = list; }
    // Close or Cancel: the dialog hides without a choice, ending in QDialog::reject().
    virtual void closeDialog() = 0;

    // Fills the list by `load` under the wait pointer and shows it from its first row. When `load`
    // throws, `empty` leaves the list empty and "Error: " and the reason are told once the wait
    // pointer is gone, under `title`.
    void loadTickList(ui::Prompt& prompt, const std::function<void()>& load, const std::function<void()>& empty,
                      const QString& title = QString());

    void keyPressEvent(QKeyEvent* event) override;

private:
    const bool m_escapeCloses;
    common::TickGrid* m_list = nullptr;
};

// The sunken notes panel "pnlBottom" at the foot of such a dialog: its text wraps, 60 twips in.
QLabel* makeNotesPanel(QWidget* parent);

} // namespace velmora::interchange
