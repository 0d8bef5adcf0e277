#pragma once

// The parts of the small dialogs that ask for a few typed values (set-up, records): capitals as
// typed, Enter and focus in their boxes, the OK/Cancel bar, OkCancelDialog, which keeps the bar in
// place, and OkCancelFieldDialog, which puts them together. A new dialog of that kind derives from
// OkCancelFieldDialog; one with the bar but no such boxes from OkCancelDialog. A dialog whose own
// layout places its rows and buttons takes a captioned box row and the centred OK/Cancel bar.

#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/Typing.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QEvent;
class QLabel;
class QPushButton;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// Letters typed into the box become capitals.
void capitalizeAsTyped(QLineEdit* box);

// What Enter does in the small set-up dialogs' text boxes: it moves on as Tab does when
// `enterMovesField` is on and otherwise runs `ok`. True when the event was taken. It only maps
// the key: a box is readied for typing and checked as it is left by the shared form typing.
bool handleFieldEvent(QWidget* dialog, QObject* watched, QEvent* event, bool enterMovesField,
                      const std::function<void()>& ok);

struct OkCancelBar {
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds the bottom bar "vsBottBott" with the buttons "cmdOk" and "cmdCancel" (neither taking
// Enter by itself) to the foot of the dialog's layout; common::LayoutOkCancel places them.
OkCancelBar addOkCancelBar(QWidget* dialog, QBoxLayout* layout,
                           const QString& cancelCaption = QStringLiteral("&Cancel"));

struct CaptionedBox {
    QLabel* label;
    QLineEdit* box;
};

// A caption and its box side by side in a row of their own at the foot of `layout`, the rest of
// the row left empty; the dialog sizes the box and adds what it accepts.
CaptionedBox addCaptionedBoxRow(QWidget* parent, QBoxLayout* layout, const QString& caption, const QString& labelName,
                                const QString& boxName, int maxLength);

struct CentredOkCancel {
    QWidget* bar;
    QHBoxLayout* layout; // the bar's
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds the bottom bar `barName` to the foot of the dialog's layout: "&OK" ("cmdOk") and "&Cancel"
// ("cmdCancel") between two stretches of the bar's own layout, so that they meet at its middle,
// neither taking Enter by itself. For a dialog whose layout places the buttons; the dialog sets
// the bar's margins and the buttons' sizes where it needs others.
CentredOkCancel addCentredOkCancel(QWidget* dialog, QBoxLayout* layout,
                                   const QString& barName = QStringLiteral("vsBottBott"));

// A dialog over the OK/Cancel bar of addOkCancelBar: the bar's buttons are placed again whenever
// the dialog is shown or sized. A dialog with that bar derives from it.
class OkCancelDialog : public QDialog {
    Q_OBJECT
protected:
    using QDialog::QDialog;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// A small dialog that asks for a few typed values over the OK/Cancel bar: each box added with
// addBox() runs OK on Enter (or moves on, with the Enter-as-Tab setting) and is typed into through
// the shared form typing, readied as the keyboard comes to it and checked, when it has a check, as
// it is left. A dialog of that kind derives from it and adds its boxes and its OK, which gives a
// box it refuses back through typing().returnTo().
class OkCancelFieldDialog : public OkCancelDialog {
    Q_OBJECT
public:
    // What OK stores while the dialog is still open, given by the caller for the values as OK
    // leaves them in the dialog's answers; false when the write was refused (and said). None: the
    // caller reads the answers once the dialog has closed.
    ui::ButtonStore store;

    // For the store, when what it refuses is a box's value (one another computer took
    // meanwhile): the keyboard goes back to that box rather than to the one it was in.
    void refusedIn(QLineEdit* box) { m_refusedIn = box; }

public slots:
    virtual void cmdOk_Click() = 0;

protected:
    // OK's last step once its checks have passed: the answers stored, and the dialog closed; a
    // write refused leaves it open as typed, the keyboard back in the box it was in. False then.
    bool storeAndAccept();

    // `enterMovesField` is read at each Enter; a dialog whose Enter never moves on passes
    // EnterRunsOk, one whose Enter always moves on EnterMovesOn. `prompt` says a box's refusal.
    OkCancelFieldDialog(const bool& enterMovesField, ui::Prompt& prompt, QWidget* parent);

    // A box of the dialog, with the check (none: none) that runs as it is left; it says its
    // refusal itself and returns false.
    void addBox(QLineEdit* box, std::function<bool()> check = {});
    ui::TypedForm& typing() { return *m_typing; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    static const bool EnterRunsOk;
    static const bool EnterMovesOn;
    const bool& m_enterMovesField;

private:
    ui::TypedForm* m_typing;
    QList<QLineEdit*> m_boxes;
    QPointer<QLineEdit> m_refusedIn;
    // The box the keyboard was last in: a click on OK takes the keyboard from it.
    QPointer<QLineEdit> m_lastBox;
};

} // namespace velmora::setup
