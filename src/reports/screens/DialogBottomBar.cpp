/*
 * Builds the button bars at the foot of report dialogs and swaps their buttons for a caption
 * during a run. Both builders create the widgets under the given dialog or screen, add the bar to
 * the caller's layout and return plain pointers, which stay valid only as long as Qt's parent
 * keeps the widgets.
 */
#include "reports/screens/DialogBottomBar.h"

#include "platform/ui/screens/Hourglass.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora::reports {

using namespace Qt::StringLiterals;

DialogBottomBar addDialogBottomBar(QWidget* dialog, QBoxLayout* layout, const QString& cancelCaption)
{
    DialogBottomBar parts;
    parts.bar = new QWidget(dialog);
    parts.bar->setObjectName(u"vsBottBott"_s);
    // 480 twips less the margins of 60 above and below leave 360, the height of the buttons.
    parts.bar->setFixedHeight(ui::twipsToPixels(480));
    auto* row = new QHBoxLayout(parts.bar);
    row->setContentsMargins(0, ui::twipsToPixels(60), 0, ui::twipsToPixels(60));
    row->setSpacing(0);
    parts.caption = new QLabel(parts.bar);
    parts.caption->setObjectName(u"lblStatus"_s);
    parts.caption->setAlignment(Qt::AlignCenter);
    parts.caption->hide();
    parts.ok = new QPushButton(u"&OK"_s, parts.bar);
    parts.ok->setObjectName(u"cmdOk"_s);
    parts.cancel = new QPushButton(cancelCaption, parts.bar);
    parts.cancel->setObjectName(u"cmdCancel"_s);
    for (QPushButton* button : {parts.ok, parts.cancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one.
        button->setAutoDefault(false);
        button->setFixedSize(ui::twipsToPixels(1100), ui::twipsToPixels(360));
    }
    row->addStretch(1);
    row->addWidget(parts.ok);
    row->addWidget(parts.cancel);
    // While hidden the caption takes no room, so the outer stretches centre the buttons; once
    // shown it shares the width with them and stands in the middle.
    row->addWidget(parts.caption, 1);
    row->addStretch(1);
    layout->addWidget(parts.bar);
    return parts;
}

DialogBottomBar addOkCloseBar(QWidget* screen, QBoxLayout* layout, const OkCloseBarLook& look)
{
    DialogBottomBar parts;
    parts.bar = new QWidget(screen);
    parts.bar->setObjectName(u"vsBottBott"_s);
    if (look.height > 0)
        parts.bar->setMinimumHeight(ui::twipsToPixels(look.height));
    auto* row = new QHBoxLayout(parts.bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    // Without a busy caption `caption` stays null, and showBusy(), which uses it unchecked, must
    // not be called on the returned bar.
    if (look.busyCaption) {
        parts.caption = new QLabel(parts.bar);
        parts.caption->setObjectName(u"lblBusy"_s);
        parts.caption->setAlignment(Qt::AlignCenter);
        parts.caption->hide();
        row->addWidget(parts.caption);
    }
    parts.ok = new QPushButton(look.okCaption, parts.bar);
    parts.ok->setObjectName(u"cmdOk"_s);
    parts.cancel = new QPushButton(u"&Close"_s, parts.bar);
    parts.cancel->setObjectName(u"cmdCancel"_s);
    for (QPushButton* button : {parts.ok, parts.cancel}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(ui::twipsToPixels(look.buttonWidth));
        row->addWidget(button);
    }
    row->addStretch();
    layout->addWidget(parts.bar);
    return parts;
}

void DialogBottomBar::showBusy(const QString& text) const
{
    caption->setText(text);
    caption->setVisible(!text.isEmpty());
    ok->setVisible(text.isEmpty());
    cancel->setVisible(text.isEmpty());
}

} // namespace velmora::reports
