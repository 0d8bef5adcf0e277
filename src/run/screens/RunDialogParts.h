#pragma once

// Pieces the run's grid dialogs (field series, judges' decisions) are put together from: a new
// dialog of that kind takes its caption, panels and button bar from here.

#include <QList>
#include <QString>

#include <utility>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::run {

// The bold blue caption centred over a grid.
QLabel* makeGridCaption(const QString& name, const QString& text = {});

// Adds a named panel to `into` that stacks what it is given with no margins and no gaps between;
// returns the panel's layout.
QVBoxLayout* addStackedPanel(QBoxLayout* into, const QString& name, int stretch = 0);

// Adds the bottom bar "vsBottBott" to `into`: a button for each object name and caption, side by
// side and centred.
QList<QPushButton*> addCentredButtonBar(QBoxLayout* into, const QList<std::pair<QString, QString>>& namesAndCaptions);

} // namespace velmora::run
