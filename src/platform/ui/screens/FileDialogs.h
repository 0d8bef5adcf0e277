#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace velmora::ui {

// Gives a file dialog room for its columns (name, size, type, date) instead of its small
// default size, within the screen it opens on.
void fitFileDialog(QFileDialog& dialog);

// The program's one folder chooser: `title` says what the folder is for, `caption` names the
// command, the list opens at `startFolder`. The folder chosen comes back without a trailing
// separator (the root alone keeps its "/"); empty when the user cancels.
QString chooseFolder(QWidget* parent, const QString& title, const QString& caption, const QString& startFolder);

} // namespace velmora::ui
