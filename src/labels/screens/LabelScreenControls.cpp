/*
 * Builds the option buttons, number boxes and age frame that label screens share, and checks an
 * age box as it is left. An option's index serves both as the end of its object name and as its
 * button group id, so a screen reads the choice back with checkedId.
 */
#include "labels/screens/LabelScreenControls.h"

#include "common/TextHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace velmora::labels {

using namespace Qt::StringLiterals;

QRadioButton* addLabelOption(QButtonGroup* group, QBoxLayout* layout, const QString& name, const QString& caption,
                             int index)
{
    auto* b = new QRadioButton(caption);
    b->setObjectName(name + QString::number(index));
    group->addButton(b, index);
    layout->addWidget(b);
    return b;
}

QLineEdit* labelNumberBox(const QString& name, const QString& text, const QString& chars, int length, int widthTwips)
{
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setMaxLength(length);
    // The pattern must match the whole text, so one foreign character is refused, while the star
    // lets the box be empty.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"["_s + chars + u"]*"_s), box));
    box->setMaximumWidth(ui::twipsToPixels(widthTwips));
    return box;
}

QGroupBox* labelAgeRange(QLineEdit*& low, QLineEdit*& high, int widthTwips, bool keepLeft)
{
    // The frame has no parent yet; the layout it is added to gives it one.
    auto* ages = new QGroupBox(u"Age Range"_s);
    ages->setObjectName(u"fraAgeRange"_s);
    auto* layout = new QHBoxLayout(ages);
    low = labelNumberBox(u"txtLowage"_s, QString(), u"0-9"_s, 3, widthTwips);
    high = labelNumberBox(u"txtHighage"_s, QString(), u"0-9"_s, 3, widthTwips);
    auto* to = new QLabel(u"to"_s);
    to->setObjectName(u"lblTo"_s);
    layout->addWidget(low);
    layout->addWidget(to);
    layout->addWidget(high);
    if (keepLeft)
        layout->addStretch();
    return ages;
}

bool acceptLabelAgeBox(QLineEdit* box, const QString& message, ui::Prompt& prompt)
{
    QString text = box->text().trimmed();
    if (text.isEmpty())
        text = u"0"_s;
    const double value = common::LeadingNumber(text);
    if (value < 0 || value > 109) {
        prompt.message(message);
        return false;
    }
    // The box then holds no text, so a screen reading it gets an empty bound rather than "0".
    if (value == 0)
        box->clear();
    return true;
}

} // namespace velmora::labels
