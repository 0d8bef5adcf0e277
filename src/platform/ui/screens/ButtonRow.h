#pragma once

#include <QList>
#include <QString>

#include <utility>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace velmora::ui {

// Adds push buttons (object name, caption), children of `parent` (none: of the row's widget once
// it has one), side by side to `row`: after a stretch that holds them at its right, or between two
// that centre them when `centred`.
QList<QPushButton*> addButtonRow(QBoxLayout* row, QWidget* parent,
                                 const QList<std::pair<QString, QString>>& namesAndCaptions, bool centred);

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds the dialog's OK and Cancel buttons (named cmdOk and cmdCancel) in a row at the foot of
// its layout: right-aligned with OK as the default button, or centred.
OkCancelButtons addOkCancelRow(QBoxLayout* layout, QWidget* dialog, bool centred = false);

} // namespace velmora::ui
