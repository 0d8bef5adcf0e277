#include "platform/report/PreviewKeys.h"

#include <QAction>
#include <QGraphicsView>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QToolButton>

namespace velmora::report {

void keysForThePreview(QPrintPreviewDialog& preview)
{
    preview.setObjectName(QStringLiteral("frmPrintPreview"));
    // The pages take the keyboard where the window gives it to the preview.
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
        if (auto* view = pages->findChild<QGraphicsView*>())
            pages->setFocusProxy(view);
    for (QToolBar* bar : preview.findChildren<QToolBar*>()) {
        // Every command shown on the bar, none in its overflow menu, which Tab does not reach.
        bar->setMinimumWidth(bar->sizeHint().width());
        for (QAction* command : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(command));
            if (!button)
                continue;
            // The tool bar's buttons are the mouse's only; each command takes the keyboard too.
            button->setFocusPolicy(Qt::StrongFocus);
            const QString caption = command->text().remove(u'&');
            if (caption == QLatin1String("Print")) {
                button->setObjectName(QStringLiteral("cmdPrint"));
                command->setShortcut(QKeySequence::Print);
                command->setToolTip(QStringLiteral("Print (Ctrl+P)"));
            } else if (caption == QLatin1String("Page setup")) {
                button->setObjectName(QStringLiteral("cmdPageSetup"));
            }
        }
    }
}

} // namespace velmora::report
