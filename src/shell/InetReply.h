#pragma once

#include <QString>

#include <functional>

namespace velmora::shell {

// The response-completed state of the web-site upload: reads the FTP response in chunks of at
// most 1024 characters until one comes back empty, and gives the whole text as the reply ("X"
// for an empty or blank one); the sender keeps it as the last reply of its command.
QString CaptureInetResponse(const std::function<QString(int maxChars)>& readChunk,
                         const std::function<void()>& processEvents = {});

} // namespace velmora::shell
