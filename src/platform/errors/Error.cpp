#include "platform/errors/Error.h"

namespace velmora::errors {

Error::Error(int number, const QString& text)
    : std::runtime_error(text.toStdString()), m_number(number), m_text(text)
{
}

} // namespace velmora::errors
