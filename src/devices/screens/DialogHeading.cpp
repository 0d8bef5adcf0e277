/*
 * Creates the framed bold heading of a dialog and appends it to the given layout.
 */
#include "devices/screens/DialogHeading.h"

#include "platform/ui/screens/Hourglass.h"

#include <QBoxLayout>
#include <QLabel>

namespace velmora::devices {

QLabel* addDialogHeading(QWidget* dialog, QBoxLayout* layout, const QString& text, int minHeightTwips,
                         double fontScale)
{
    // The dialog is the label's parent and deletes it, so callers use the returned pointer without
    // owning it.
    auto* heading = new QLabel(text, dialog);
    heading->setObjectName(QStringLiteral("pnlTop"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFrameShape(QFrame::StyledPanel);
    QFont bold = heading->font();
    bold.setBold(true);
    // At scale 1 the inherited type size is left untouched.
    if (fontScale != 1.0)
        bold.setPointSizeF(bold.pointSizeF() * fontScale);
    heading->setFont(bold);
    heading->setMinimumHeight(ui::twipsToPixels(minHeightTwips));
    layout->addWidget(heading);
    return heading;
}

} // namespace velmora::devices
