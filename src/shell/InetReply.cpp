#include "shell/InetReply.h"

namespace velmora::shell {

QString& InetReply()
{
    static QString reply;
    return reply;
}

void CaptureInetResponse(const std::function<QString(int)>& readChunk, const std::function<void()>& processEvents)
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
    InetReply() = collected.trimmed().isEmpty() ? QStringLiteral("X") : collected;
}

} // namespace velmora::shell
