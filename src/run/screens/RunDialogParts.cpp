/*
 * Builds named pieces for grid dialogs: panels and button bars go straight into the given layout,
 * while a caption is returned unplaced, for the caller to add.
 */
#include "run/screens/RunDialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora::run {

QLabel* makeGridCaption(const QString& name, const QString& text)
{
    auto* caption = new QLabel(text);
    caption->setObjectName(name);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    return caption;
}

QVBoxLayout* addStackedPanel(QBoxLayout* into, const QString& name, int stretch)
{
    auto* panel = new QWidget;
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Panels share spare room by stretch: 1 beside 3 gives a quarter and three quarters.
    into->addWidget(panel, stretch);
    return layout;
}

QList<QPushButton*> addCentredButtonBar(QBoxLayout* into, const QList<std::pair<QString, QString>>& namesAndCaptions)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* buttons = new QHBoxLayout(bar);
    // The equal stretches before and after the buttons keep them centred at any width.
    buttons->addStretch();
    QList<QPushButton*> made;
    for (const auto& [name, caption] : namesAndCaptions) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        buttons->addWidget(button);
        // Returned in the order of namesAndCaptions, so a caller can pick a button by its index
        // and connect it.
        made << button;
    }
    buttons->addStretch();
    into->addWidget(bar);
    return made;
}

} // namespace velmora::run
