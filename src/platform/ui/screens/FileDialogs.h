#pragma once

class QFileDialog;

namespace velmora::ui {

// Gives a file dialog room for its columns (name, size, type, date) instead of its small
// default size, within the screen it opens on.
void fitFileDialog(QFileDialog& dialog);

} // namespace velmora::ui
