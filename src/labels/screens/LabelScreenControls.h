#pragma once

#include <QString>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace velmora::ui {
class Prompt;
}

namespace velmora::labels {

// An option of one of a label screen's option groups, named `name` followed by its index and
// added to `layout`.
QRadioButton* addLabelOption(QButtonGroup* group, QBoxLayout* layout, const QString& name, const QString& caption,
                             int index);

// A number box of a label screen: only the characters of `chars` ("0-9", " 0-9") can be typed.
QLineEdit* labelNumberBox(const QString& name, const QString& text, const QString& chars, int length, int widthTwips);

// The "Age Range" frame "fraAgeRange" of a label screen: the boxes "txtLowage" and "txtHighage" (up
// to three digits, `widthTwips` wide) either side of "to"; `keepLeft` holds them at its left.
QGroupBox* labelAgeRange(QLineEdit*& low, QLineEdit*& high, int widthTwips, bool keepLeft = false);

// Checks an age box of a label screen as the user leaves it: outside 0 to 109 shows `message`
// (false; the screen's form typing has the box corrected); a 0 or blank box is cleared. True when
// the event list should be loaded again.
bool acceptLabelAgeBox(QLineEdit* box, const QString& message, ui::Prompt& prompt);

} // namespace velmora::labels
