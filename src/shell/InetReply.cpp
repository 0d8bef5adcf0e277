#include "shell/InetReply.h"

namespace velmora::shell {

QString CaptureInetResponse(const std::function<QString(int)>& readChunk, const std::function<void()>& processEvents)
{
    QString collected;
    for (;;) {
        const QString chunk = readChunk(1024);
        if (processEvents)
            processEvents();
        if (chunk.isEmpty())
            break;
        collected += chunk;
    }
    return collected.trimmed().isEmpty() ? QStringLiteral("X") : collected;
}

} // namespace velmora::shell
