/*
 * Builds the common body of a small dialog asking for one number. BuildNumberPrompt comes first,
 * giving the dialog its layout and returning the pieces; AddPromptButtons then puts the buttons
 * into that layout, below whatever the prompt has added in between. The heading and label texts
 * and the handling of OK are left to the caller.
 */
#include "run/screens/NumberPrompt.h"

#include "platform/ui/screens/Typing.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::run {

NumberPromptParts BuildNumberPrompt(QDialog& dialog, ui::Prompt& prompt, const QString& headingName,
                                    const QString& labelName, const QString& boxName, int digits)
{
    NumberPromptParts parts;
    parts.layout = new QVBoxLayout(&dialog);
    // Made without a parent: the dialog takes the widgets over as they are added to its layout.
    parts.heading = new QLabel;
    parts.heading->setObjectName(headingName);
    QFont bold = parts.heading->font();
    bold.setBold(true);
    parts.heading->setFont(bold);
    parts.layout->addWidget(parts.heading);
    parts.row = new QHBoxLayout;
    parts.label = new QLabel;
    parts.label->setObjectName(labelName);
    parts.box = new QLineEdit;
    parts.box->setObjectName(boxName);
    // An empty box passes too: with digits 3, "", "7" and "120" are accepted and a fourth digit
    // cannot be typed. The prompt has to handle empty text itself.
    parts.box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), parts.box));
    parts.label->setBuddy(parts.box);
    parts.row->addWidget(parts.label);
    parts.row->addWidget(parts.box);
    parts.layout->addLayout(parts.row);
    parts.typing = new ui::TypedForm(&dialog, prompt);
    parts.typing->addField(parts.box);
    return parts;
}

QPushButton* AddPromptButtons(QDialog& dialog, QVBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Only Cancel is connected. OK is returned for the caller to connect, as the number has to be
    // checked before the dialog is accepted.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return ok;
}

} // namespace velmora::run
