#include "app/Startup.h"

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"

namespace velmora::app {

bool prepareProgram()
{
    QString error;
    if (!files::prepareFolders(&error)) {
        ui::Prompt::current().error(error);
        return false;
    }
    return true;
}

} // namespace velmora::app
