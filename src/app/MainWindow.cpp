/*
 * Builds the bare main window shown before a meet is open: a caption, a File menu with Exit, and a
 * large centred title.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>

namespace velmora::app {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmVelmora"));
    setWindowTitle(QStringLiteral("VELMORA 'No Database Open'"));
    resize(1024, 700);

    auto* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    QAction* exitAction = fileMenu->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("mnuFileExit"));
    // Exit goes through close(), so it raises the same close event as the window's own close
    // button.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    auto* title = new QLabel(QStringLiteral("VELMORA"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(36);
    font.setBold(true);
    title->setFont(font);
    // The main window takes ownership of the label and deletes it when another central widget is
    // set.
    setCentralWidget(title);
}

} // namespace velmora::app
