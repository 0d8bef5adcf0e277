#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setOrganizationName(QStringLiteral("velmora"));

    if (!velmora::app::prepareProgram())
        return 1;

    velmora::app::MainWindow window;
    window.show();
    return app.exec();
}
