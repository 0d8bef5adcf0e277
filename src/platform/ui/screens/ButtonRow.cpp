/*
 * Builds rows of push buttons for dialogs: the general function makes the buttons and places them
 * between stretches, and the OK and Cancel row is that function called with two fixed entries.
 */
#include "platform/ui/screens/ButtonRow.h"

#include <QBoxLayout>
#include <QPushButton>

namespace velmora::ui {

QList<QPushButton*> addButtonRow(QBoxLayout* row, QWidget* parent,
                                 const QList<std::pair<QString, QString>>& namesAndCaptions, bool centred)
{
    QList<QPushButton*> buttons;
    for (const auto& [name, caption] : namesAndCaptions) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(name);
        buttons << button;
    }
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    if (centred)
        row->addStretch();
    return buttons;
}

OkCancelButtons addOkCancelRow(QBoxLayout* layout, QWidget* dialog, bool centred)
{
    auto* row = new QHBoxLayout;
    const QList<QPushButton*> buttons = addButtonRow(row, dialog,
                                                     {{QStringLiteral("cmdOk"), QStringLiteral("&OK")},
                                                      {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}},
                                                     centred);
    // A centred row marks no default here; that is left to the dialog and its caller.
    if (!centred)
        buttons[0]->setDefault(true);
    layout->addLayout(row);
    // The indexes follow the order of the two entries above: OK first, then Cancel.
    return {buttons[0], buttons[1]};
}

} // namespace velmora::ui
