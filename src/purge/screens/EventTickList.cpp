/*
 * Shows the events in a table with tick boxes and reports which are ticked, for screens that act
 * on several events. Rows are built from an array filled by the set-up code, and the first cell of
 * each row carries both the tick and the event pointer. Those cells are the only record of what is
 * ticked, so load has to read them before it empties the table. A helper adds the buttons below
 * the list and leaves the OK button for the caller to connect.
 */
#include "purge/screens/EventTickList.h"

#include "common/GridArray.h"
#include "setup/EventGrid.h"

#include "platform/ui/screens/Hourglass.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>

namespace velmora::purge {

namespace {

namespace Col = setup::EventGridColumn;

// The array's columns in the order shown, with their headings.
const std::pair<int, const char*> Shown[] = {
    {Col::Number, "Event"},       {Col::Title, "Title"},           {Col::Rounds, "Rounds"},
    {Col::Status, "Status"},      {Col::Lanes, "Lanes"},           {Col::LaneAssignment, "Lane/Pos Assignment"},
    {Col::EntryFee, "Entry Fee"},
};

// The pointer has a role of its own on the first cell because the text shown there is the event
// number.
constexpr int PointerRole = Qt::UserRole + 1;

} // namespace

EventTickList::EventTickList(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("grdEvents"));
    setColumnCount(int(std::size(Shown)));
    QStringList headings;
    for (const auto& [column, heading] : Shown)
        headings << QString::fromLatin1(heading);
    setHorizontalHeaderLabels(headings);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // This stops text editing only; the tick box still works, since it depends on the checkable
    // flag of its item.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must come after the call above, which sets the mode of all columns. Column 1 is the title by
    // its place in Shown.
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    setAlternatingRowColors(true);
    // A click anywhere on a row flips its tick, as on the other event lists.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0)
            return; // the box flips itself
        QTableWidgetItem* tick = item(row, 0);
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

void EventTickList::load(db::Database& meet, const common::MeetServices& services)
{
    // Taken before setRowCount(0) deletes the cells. On the first load the table is empty and
    // nothing is kept; a ticked event that is no longer in the array loses its tick with its row.
    const std::vector<qint64> ticked = tickedEvents();
    const QSet<qint64> keep(ticked.begin(), ticked.end());
    common::GridArray array;
    setup::BuildEventGridArray(meet, array, setup::SeedingOptionLists::load(), services,
                               int(setup::EventSort::EventNumber));
    setRowCount(0);
    // The table then stays without rows, so tickedEvents gives an empty list and eventCount 0.
    if (setup::IsEmptyEventList(array))
        return;
    // Both bounds are inclusive: array rows 1 to 12 would make 12 table rows, with array row 1 in
    // table row 0.
    setRowCount(array.lastRow() - array.firstRow() + 1);
    for (int r = array.firstRow(); r <= array.lastRow(); ++r) {
        const int row = r - array.firstRow();
        const qint64 eventPtr = array.text(r, Col::EventPtr).toLongLong();
        for (int c = 0; c < int(std::size(Shown)); ++c) {
            auto* cell = new QTableWidgetItem(array.text(r, Shown[c].first).trimmed());
            if (c == 0) {
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                cell->setCheckState(keep.contains(eventPtr) ? Qt::Checked : Qt::Unchecked);
                cell->setData(PointerRole, eventPtr);
            } else {
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            if (c == 0 || c >= 2)
                cell->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the cell and deletes it when its row goes.
            setItem(row, c, cell);
        }
    }
}

void EventTickList::tickAll(bool ticked)
{
    // Setting the state from code raises no cellClicked, so the constructor's handler does not
    // flip the ticks back.
    for (int row = 0; row < rowCount(); ++row)
        item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<qint64> EventTickList::tickedEvents() const
{
    std::vector<qint64> events;
    // The pointers come out in the order of the rows, from the top down.
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* tick = item(row, 0);
        if (tick && tick->checkState() == Qt::Checked)
            events.push_back(tick->data(PointerRole).toLongLong());
    }
    return events;
}

QString EventTickList::titleOf(qint64 eventPtr) const
{
    for (int row = 0; row < rowCount(); ++row) {
        // The lookup goes by pointer, while the text is put together from columns 0 and 1 as
        // shown, so a new order in Shown would change it.
        if (item(row, 0)->data(PointerRole).toLongLong() == eventPtr)
            return QLatin1Char('#') + item(row, 0)->text() + QLatin1Char(' ') + item(row, 1)->text();
    }
    return QLatin1Char('#') + QString::number(eventPtr);
}

int EventTickList::eventCount() const
{
    return rowCount();
}

QPushButton* addEventListButtons(QDialog* dialog, QBoxLayout* layout, EventTickList* list, const QString& okCaption)
{
    const auto button = [dialog](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, dialog);
        b->setObjectName(QString::fromLatin1(name));
        // A push button in a dialog is auto-default unless told otherwise, and Enter pressed
        // elsewhere in the dialog could then set it off.
        b->setAutoDefault(false);
        b->setMinimumWidth(ui::twipsToPixels(1300));
        return b;
    };
    auto* row = new QHBoxLayout;
    QPushButton* all = button("cmdSelectAll", QStringLiteral("Select &All"));
    QPushButton* none = button("cmdDeSelectAll", QStringLiteral("&De-Select All"));
    QPushButton* ok = button("cmdOk", okCaption);
    QPushButton* close = button("cmdCancel", QStringLiteral("&Close"));
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(close);
    // The given layout takes over the row, and the buttons belong to the dialog, so the caller has
    // nothing to delete.
    layout->addLayout(row);
    // The list is the context of both tick connections, so they end when it is destroyed.
    QObject::connect(all, &QPushButton::clicked, list, [list] { list->tickAll(true); });
    QObject::connect(none, &QPushButton::clicked, list, [list] { list->tickAll(false); });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

} // namespace velmora::purge
