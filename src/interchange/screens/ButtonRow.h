#pragma once

// The row of buttons at the foot of the interchange dialogs (the export and import questions, the
// online entries screens): a dialog whose foot is such a row fills it here.

#include <QList>
#include <QString>

#include <utility>

class QBoxLayout;
class QPushButton;

namespace velmora::interchange {

// Adds the buttons (object name, caption) side by side to `row`, after a stretch that holds them
// at its right, or between two that centre them when `centred`.
QList<QPushButton*> addButtonRow(QBoxLayout* row, const QList<std::pair<QString, QString>>& namesAndCaptions,
                                 bool centred);

} // namespace velmora::interchange
