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
DialogBottomBar addDialogBottomBar(QWidget* dialog, QBoxLayout* layout);

} // namespace velmora::reports
