#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace velmora::ui {
class Forms;
}

namespace velmora::common {

// A number box: each character typed goes through FilterNumericKey, so only digits (and the point,
// when `allowDecimalPoint`) reach it.
void HoldToDigits(QLineEdit& box, bool allowDecimalPoint);

// Moves a dialog to (screen size - its size) times the fractions: 0.5 across centres,
// most dialogs take 0.25 down.
void PositionForm(QWidget* form, double across, double down);

// A tall list window: so many twips wide, nearly the screen's height with its title bar,
// centred down and 50 twips from the left edge.
void PlaceTallAtLeft(QWidget* form, int widthTwips);

// Sizes the bottom bar "vsBottBott" of a dialog and puts "cmdOk" and "cmdCancel" side by
// side, meeting at the bar's middle. False when the dialog lacks one of the three.
bool LayoutOkCancel(QWidget* form);

// Adds the bottom bar "vsBottBott" to the foot of `layout`: the buttons (object name, caption)
// side by side with no gap, centred, each 1100 by 360 twips and none taking Enter by itself.
QList<QPushButton*> AddButtonRow(QWidget* dialog, QBoxLayout* layout,
                                 const QList<std::pair<QString, QString>>& namesAndCaptions);

// Widens each shown column of the grid whose width would cut one of its cells' texts, as the grid
// draws them in its font, or its heading, as the header draws it, so every cell shows its whole
// value under its whole heading; a column wide enough keeps its width. Gives the grid's new width
// of its shown columns.
int WidenColumnsToCells(QTableView* grid);

// What an age column holds: the age alone ("109"); with the athlete's sex letter before it, as
// masters and mixed events show it ("W109", "M109"); or with a relay's letter before it, as the
// relay of an age group is marked ("A109").
enum class AgeTexts { AgeAlone, WithSexLetter, WithRelayLetter };
// Widens the grid's age column to the widest text it can hold at any age a meet holds, measured
// in the grid's font with the margins the grid draws its cells with; a column wider already keeps
// its width.
void FitAgeColumn(QTableView* grid, int column, AgeTexts texts);
// The width that takes: the widest age text the column can hold with the cell's margins.
int AgeColumnWidth(const QTableView& grid, AgeTexts texts);

// Colours the main window's six title labels "lblZorv_0" to "lblZorv_5" with the
// picture colour of the index; returns the colour value (red + 256 green + 65536 blue).
quint32 SetTitleLabelColor(QWidget* mainWindow, int colorIndex);

// Whether CloseOtherForms leaves a screen alone: the main window, the purge, restore and backup
// screens and, unless closeOnlineScreens, the online-entry screens, known by name in any case.
bool SparedByCloseOtherForms(const QWidget& screen, bool closeOnlineScreens);

// Unloads every screen of the program's screens but those spared, so each is made afresh on its
// next use, then closes every other open window not spared; pending window events run after each.
void CloseOtherForms(ui::Forms& forms, bool closeOnlineScreens);
// Only the closing of the open windows not spared.
void CloseOtherForms(bool closeOnlineScreens);

} // namespace velmora::common
