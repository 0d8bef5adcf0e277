#include "labels/screens/LabelScreenControls.h"

#include "platform/ui/screens/Hourglass.h"

#include <QBoxLayout>
#include <QButtonGroup>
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
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"["_s + chars + u"]*"_s), box));
    box->setMaximumWidth(ui::twipsToPixels(widthTwips));
    return box;
}

} // namespace velmora::labels
