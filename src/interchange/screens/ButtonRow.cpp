/*
 * Fills a dialog's foot row with named buttons and returns them in the order given.
 */
#include "interchange/screens/ButtonRow.h"

#include <QBoxLayout>
#include <QPushButton>

namespace velmora::interchange {

QList<QPushButton*> addButtonRow(QBoxLayout* row, const QList<std::pair<QString, QString>>& namesAndCaptions,
                                 bool centred)
{
    QList<QPushButton*> buttons;
    row->addStretch();
    for (const auto& [name, caption] : namesAndCaptions) {
        // Made without a parent; the button gets one from the widget that carries the row's
        // layout.
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        row->addWidget(button);
        buttons << button;
    }
    if (centred)
        row->addStretch();
    return buttons;
}

} // namespace velmora::interchange
