#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora::reports {

// The bottom bar "vsBottBott" of a report dialog: "cmdOk" and "cmdCancel" meeting at its middle,
// neither taking Enter by itself, and the bar's caption "lblStatus" in their place while the
// dialog is busy.
struct DialogBottomBar {
    QWidget* bar = nullptr;
    QLabel* caption = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    // The caption shown with the buttons hidden; an empty one brings the buttons back.
    void showBusy(const QString& text) const;
};
// The cancelling button reads `cancelCaption`.
DialogBottomBar addDialogBottomBar(QWidget* dialog, QBoxLayout* layout,
                                   const QString& cancelCaption = QStringLiteral("&Cancel"));

// What sets a report screen's OK/Close bar apart.
struct OkCloseBarLook {
    QString okCaption = QStringLiteral("&OK");
    int buttonWidth = 1300; // twips, at the least
    int height = 480;       // twips, at the least; 0: as high as the buttons
    bool busyCaption = true;
};

// The bottom bar "vsBottBott" of a report screen: "cmdOk" and "&Close" ("cmdCancel") side by side
// at its middle, neither taking Enter by itself, and before them the hidden busy caption "lblBusy"
// that takes their place while a report is made (none when the look has no busy caption: the
// screen shows its own).
DialogBottomBar addOkCloseBar(QWidget* screen, QBoxLayout* layout, const OkCloseBarLook& look = {});

} // namespace velmora::reports
