#pragma once

#include <QTableView>

namespace velmora::ui {

class GridMessages;

// A grid whose keys, clicks and drops each hold `messages` while the grid handles them, so that
// what they post (a cell opened, a box's cursor moved back, rows exchanged) is done as their last
// act, before the next key or click however fast it follows. A null `messages` holds nothing.
class HoldingGrid : public QTableView {
public:
    explicit HoldingGrid(GridMessages* messages, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    GridMessages* m_messages;
};

} // namespace velmora::ui
