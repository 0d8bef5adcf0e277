#pragma once

// The heading panel "pnlTop" that the timing-system and scoreboard dialogs open with; a new
// dialog of theirs takes it from here.

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

namespace velmora::devices {

// Adds to `layout` the bold heading centred in a framed panel at least so many twips high, its
// type `fontScale` times the dialog's.
QLabel* addDialogHeading(QWidget* dialog, QBoxLayout* layout, const QString& text, int minHeightTwips,
                         double fontScale = 1.0);

} // namespace velmora::devices
