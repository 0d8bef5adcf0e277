/*
 * Puts the lists that DivisionCache prepares into a screen's combo boxes, which are found by
 * object name. Divisions and regions share one path that turns a pick list into plain text items.
 * Teams arrive as semicolon-separated strings and get a three-column model with a table as the
 * drop-down.
 */
#include "database/screens/Pickers.h"

#include "database/session/DivisionCache.h"

#include "platform/ui/screens/Hourglass.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace velmora::database {

namespace {

bool fillFromList(QWidget* screen, const QString& comboName, const common::GridArray& list)
{
    auto* combo = screen ? screen->findChild<QComboBox*>(comboName) : nullptr;
    if (!combo)
        return false;
    combo->clear();
    combo->addItems(pickListComboItems(list));
    // Qt selects the first item when an empty combo is filled, so the selection is cleared after
    // the items are in.
    combo->setCurrentIndex(-1);
    return true;
}

} // namespace

bool FillDivisionCombo(QWidget* screen, const common::GridArray& list)
{
    return fillFromList(screen, QStringLiteral("cboDivision"), list);
}

bool FillRegionCombo(QWidget* screen, const common::GridArray& list)
{
    return fillFromList(screen, QStringLiteral("cboRegion"), list);
}

bool FillTeamCombo(QWidget* screen, MeetSession& session)
{
    auto* combo = screen ? screen->findChild<QComboBox*>(QStringLiteral("cboTeam")) : nullptr;
    if (!combo)
        return false;
    const QStringList items = teamComboItems(session);
    // Columns: abbreviation (narrow), name (wide), team number (hidden; the item's value).
    auto* model = new QStandardItemModel(0, 3, combo);
    for (const QString& item : items) {
        const QStringList columns = item.split(QLatin1Char(';'));
        auto* name = new QStandardItem(columns.value(1));
        // The number is stored on the name item because column 1 is the model column, the one
        // currentData() reads.
        name->setData(columns.value(2), Qt::UserRole);
        model->appendRow({new QStandardItem(columns.value(0)), name, new QStandardItem(columns.value(2))});
    }
    auto* view = new QTableView(combo);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    combo->setModel(model);
    combo->setView(view);
    combo->setModelColumn(1);
    // The view has columns only once setView has given it the model, so hiding and sizing them
    // must come after that call.
    view->setColumnHidden(2, true);
    const QFontMetrics metrics(combo->font());
    view->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("MMMMMM")));
    view->horizontalHeader()->setStretchLastSection(true);
    // At least 3300 twips wide, and wider when 31 capital Ms of the combo's font need more.
    view->setMinimumWidth(std::max(ui::twipsToPixels(220 * 15), metrics.horizontalAdvance(QLatin1Char('M')) * 31));
    combo->setCurrentIndex(-1);
    return true;
}

} // namespace velmora::database
