#pragma once

#include <QString>

#include <exception>

class QBoxLayout;
class QLabel;
class QTableView;
class QWidget;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

class GridArrayModel;

// The parts the divisions and regions screens share.

// The read-only grid over the model: one row at a time, no row numbers, headings that can be clicked.
QTableView* makeCodeListGrid(QWidget* screen, const QString& name, GridArrayModel* model);

// The sunken help text "pnlBotText" in its area "vsMiddle" below the grid, at least minHeightTwips high.
QLabel* addHelpPanel(QWidget* screen, QBoxLayout* layout, int minHeightTwips);

// Shows a failed step as "<step> Error: <number> <text>".
void reportStepError(ui::Prompt& prompt, const QString& step, const std::exception& error);

} // namespace velmora::setup
