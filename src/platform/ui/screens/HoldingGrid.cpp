/*
 * Each handler puts a Holding on the stack and then calls QTableView's own, so posted actions run
 * from the destructor once the base handler has returned.
 */
#include "platform/ui/screens/HoldingGrid.h"

#include "platform/ui/screens/GridMessages.h"

namespace velmora::ui {

HoldingGrid::HoldingGrid(GridMessages* messages, QWidget* parent) : QTableView(parent), m_messages(messages)
{
}

void HoldingGrid::keyPressEvent(QKeyEvent* event)
{
    // It needs a name: an unnamed temporary would end at its semicolon, before the base class saw
    // the key.
    const GridMessages::Holding holding(m_messages);
    QTableView::keyPressEvent(event);
}

void HoldingGrid::mousePressEvent(QMouseEvent* event)
{
    const GridMessages::Holding holding(m_messages);
    QTableView::mousePressEvent(event);
}

void HoldingGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const GridMessages::Holding holding(m_messages);
    QTableView::mouseReleaseEvent(event);
}

void HoldingGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const GridMessages::Holding holding(m_messages);
    QTableView::mouseDoubleClickEvent(event);
}

void HoldingGrid::dropEvent(QDropEvent* event)
{
    // Rows moved by the drop are settled before anything posted meanwhile runs.
    const GridMessages::Holding holding(m_messages);
    QTableView::dropEvent(event);
}

} // namespace velmora::ui
