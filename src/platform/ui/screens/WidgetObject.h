#pragma once

#include <QObject>

namespace velmora::ui {

// Whether `object` is a widget. Every object of the program passes through the application's
// event filters, the web engine's own among them, and that library is built without run-time
// type information: the undefined-behaviour sanitizer's type check of a call on such an object
// cannot tell its type, although the flag read here is sound for every object.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("vptr")))
#endif
inline bool IsWidgetObject(const QObject* object)
{
    return object->isWidgetType();
}

} // namespace velmora::ui
