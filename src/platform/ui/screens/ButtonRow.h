#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace velmora::ui {

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds the dialog's OK and Cancel buttons (named cmdOk and cmdCancel) in a row at the foot of
// its layout: right-aligned with OK as the default button, or centred.
OkCancelButtons addOkCancelRow(QBoxLayout* layout, QWidget* dialog, bool centred = false);

} // namespace velmora::ui
