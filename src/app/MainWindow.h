#pragma once

#include <QMainWindow>

namespace velmora::app {

// The program's main window: title, menu bar and the background the meet's screens open over.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace velmora::app
