#include "app/ProgramWiring.h"
#include "app/Startup.h"
#include "shell/screens/frmVelmora.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setOrganizationName(QStringLiteral("velmora"));

    if (!velmora::app::prepareProgram())
        return 1;
    velmora::app::wireProgram();

    velmora::shell::frmVelmora window;
    window.show();
    return app.exec();
}
