#pragma once

#include <QString>

class QBoxLayout;
class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace velmora::labels {

// An option of one of a label screen's option groups, named `name` followed by its index and
// added to `layout`.
QRadioButton* addLabelOption(QButtonGroup* group, QBoxLayout* layout, const QString& name, const QString& caption,
                             int index);

// A number box of a label screen: only the characters of `chars` ("0-9", " 0-9") can be typed.
QLineEdit* labelNumberBox(const QString& name, const QString& text, const QString& chars, int length, int widthTwips);

} // namespace velmora::labels
