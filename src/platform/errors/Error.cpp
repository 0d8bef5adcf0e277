/*
 * Keeps a failure's text as a QString beside the UTF-8 copy for what(), and reads either from a
 * caught exception.
 */
#include "platform/errors/Error.h"

namespace velmora::errors {

Error::Error(int number, const QString& text)
    : std::runtime_error(text.toStdString()), m_number(number), m_text(text)
{
}

QString textOf(const std::exception& failure)
{
    const auto* error = dynamic_cast<const Error*>(&failure);
    return error ? error->text() : QString::fromUtf8(failure.what());
}

} // namespace velmora::errors
