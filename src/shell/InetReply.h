#pragma once

#include <QString>

#include <functional>

namespace velmora::shell {

// The last FTP reply of the web-site upload: emptied by the sender before each command and
// filled when the response is complete ("X" for an empty or blank one).
QString& InetReply();

// The response-completed state: reads the response in chunks of at most 1024 characters until
// one comes back empty, and keeps the whole text as the reply.
void CaptureInetResponse(const std::function<QString(int maxChars)>& readChunk,
                         const std::function<void()>& processEvents = {});

} // namespace velmora::shell
