#include "platform/ui/screens/ButtonRow.h"

#include <QBoxLayout>
#include <QPushButton>

namespace velmora::ui {

OkCancelButtons addOkCancelRow(QBoxLayout* layout, QWidget* dialog, bool centred)
{
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    if (centred)
        row->addStretch();
    else
        ok->setDefault(true);
    layout->addLayout(row);
    return {ok, cancel};
}

} // namespace velmora::ui
