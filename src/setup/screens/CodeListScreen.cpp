#include "setup/screens/CodeListScreen.h"

#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/screens/GridArrayModel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace velmora::setup {

QTableView* makeCodeListGrid(QWidget* screen, const QString& name, GridArrayModel* model)
{
    auto* grid = new QTableView(screen);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QLabel* addHelpPanel(QWidget* screen, QBoxLayout* layout, int minHeightTwips)
{
    auto* middle = new QWidget(screen);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    middle->setMinimumHeight(ui::twipsToPixels(minHeightTwips));
    auto* middleLayout = new QVBoxLayout(middle);
    auto* help = new QLabel(middle);
    help->setObjectName(QStringLiteral("pnlBotText"));
    help->setWordWrap(true);
    help->setFrameShape(QFrame::Panel);
    help->setFrameShadow(QFrame::Sunken);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    middleLayout->addWidget(help);
    layout->addWidget(middle);
    return help;
}

void reportStepError(ui::Prompt& prompt, const QString& step, const std::exception& error)
{
    const auto* numbered = dynamic_cast<const errors::Error*>(&error);
    prompt.error(step + QStringLiteral(" Error: ")
                 + (numbered ? QString::number(numbered->number()) + QLatin1Char(' ') + numbered->text()
                             : QString::fromLocal8Bit(error.what())));
}

} // namespace velmora::setup
