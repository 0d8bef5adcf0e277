#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora::test {

// The access key of a caption ("&Save As" → 'S'), upper case; a null character when it has none
// ("&&" is a plain ampersand).
QChar accessKey(const QString& caption);

// Access keys used twice in one menu (the menu bar, each drop-down and submenu) or in one
// window's own controls: one line per clash, naming the place, the key and the captions.
QStringList accessKeyClashes(QWidget* window);

} // namespace velmora::test
