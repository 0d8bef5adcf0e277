#pragma once

#include <QObject>

namespace velmora::ui {

// Where the keyboard is in every grid and list of the program, so that the official sees where the
// next key goes: the current cell of the one that has the keyboard is framed, on a chosen row as
// on any other (the toolkit's own mark is a faint tint that shows hardly at all, and not until Tab
// has moved the keyboard), and one that gets the keyboard with no current cell, or with one in a
// column it hides (one of two panes side by side over the same rows), gets one it shows, in the
// same row; the chosen rows stay. Installed on the application, with the keys every window
// answers alike (WindowKeys).
class CurrentCellMark : public QObject {
    Q_OBJECT
public:
    CurrentCellMark();
    ~CurrentCellMark() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velmora::ui
