/*
 * Places dialogs on the screen, sizes their buttons and columns, and closes the program's windows.
 * Widgets are found by object name, so a renamed label is passed over and a renamed button or bar
 * makes the OK/Cancel layout report false. Sizes in twips are turned into pixels before they reach
 * Qt. Both ways of closing windows share one name test; the one that takes the form registry
 * unloads its screens first and then closes whatever other windows are still open. Apart from the
 * fixed name lists, no state is kept between calls.
 */
#include "common/screens/ScreenHelpers.h"

#include "common/Names.h"
#include "common/SystemHelpers.h"
#include "platform/ui/screens/CharacterRule.h"
#include "platform/ui/screens/FormRegistry.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velmora::common {

namespace {

// Screen sizes are given in twips; 15 twips make a pixel.
constexpr int TwipsPerPixel = 15;

// Adding 7 before the division rounds sizes of zero or more to the nearest pixel: 1100 twips give
// 1107 / 15 = 73, and 360 give 367 / 15 = 24.
int pixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

int twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace

void PositionForm(QWidget* form, double across, double down)
{
    if (!form)
        return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = form->frameGeometry().size();
    const FormPosition pos = formPosition(area.width(), area.height(), size.width(),
                                          size.height(), across, down);
    // The position is worked out within one screen, so that screen's own corner is added: on a
    // second screen starting at x = 1920, a left of 300 becomes 2220.
    form->move(area.left() + pos.left, area.top() + pos.top);
}

void PlaceTallAtLeft(QWidget* form, int widthTwips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At least 32 pixels are set aside for the title bar, even when the style reports less. With
    // 1040 pixels available the height is int(998.4) - 32 = 966; without a screen it is 700.
    const int titleBar = qMax(form->style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
    const int height = screen ? int(screen->availableGeometry().height() * 0.96) - titleBar : 700;
    form->resize(widthTwips / TwipsPerPixel, height);
    PositionForm(form, 0, 0.5);
    // PositionForm ran after the resize because its sum uses the form's size. This move keeps the
    // y it found and sets x to 50 / 15 = 3 pixels.
    form->move(50 / TwipsPerPixel, form->y());
}

bool LayoutOkCancel(QWidget* form)
{
    if (!form)
        return false;
    auto* bar = form->findChild<QWidget*>(QStringLiteral("vsBottBott"));
    auto* ok = form->findChild<QWidget*>(QStringLiteral("cmdOk"));
    auto* cancel = form->findChild<QWidget*>(QStringLiteral("cmdCancel"));
    if (!bar || !ok || !cancel)
        return false;
    // okCancelLayout works in twips, so the bar's pixel width goes in as twips and the results
    // come back through pixels(). The bar must have its final width by now, since the button
    // positions follow from it.
    const OkCancelLayout layout = okCancelLayout(twips(bar->width()));
    bar->setFixedHeight(pixels(layout.barHeight));
    for (QWidget* button : {ok, cancel})
        button->setFixedSize(pixels(layout.buttonWidth), pixels(layout.buttonHeight));
    ok->move(pixels(layout.okLeft), pixels(layout.buttonTop));
    // Taken from the OK button's real right edge rather than from a second rounded value, so
    // rounding cannot open a gap between the two.
    cancel->move(ok->x() + ok->width(), pixels(layout.buttonTop));
    return true;
}

QList<QPushButton*> AddButtonRow(QWidget* dialog, QBoxLayout* layout,
                                 const QList<std::pair<QString, QString>>& namesAndCaptions)
{
    auto* bar = new QWidget(dialog);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->addStretch();
    QList<QPushButton*> buttons;
    for (const auto& [name, caption] : namesAndCaptions) {
        auto* button = new QPushButton(caption, bar);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setFixedSize(pixels(1100), pixels(360));
        barLayout->addWidget(button);
        // The list keeps the order of the names given, so a caller may pick its buttons by index.
        buttons << button;
    }
    barLayout->addStretch();
    layout->addWidget(bar);
    return buttons;
}

int WidenColumnsToCells(QTableView* grid)
{
    if (!grid || !grid->model())
        return 0;
    // The table's own measure of its cells (every row up to its header's precision), reached
    // through the base class that offers it, and the header's of the column's heading.
    const QAbstractItemView* view = grid;
    const QHeaderView* header = grid->horizontalHeader();
    int width = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // Cells needing 80 pixels under a heading needing 95 widen a 60 pixel column to 95, while
        // a 120 pixel column stays as it is.
        const int needed = std::max(view->sizeHintForColumn(c), header->isHidden() ? 0 : header->sectionSizeHint(c));
        if (needed > grid->columnWidth(c))
            grid->setColumnWidth(c, needed);
        // Read back instead of adding `needed`, because the header may hold a section to its own
        // minimum or maximum width.
        width += grid->columnWidth(c);
    }
    return width;
}

// With a widest text of 20.4 pixels, a focus margin of 2, grid lines shown and an average
// character of 7, the result is 21 + (2 * 3 + 1) + 7 = 35.
int AgeColumnWidth(const QTableView& grid, AgeTexts texts)
{
    // In the font's own fractional widths, so that no rounding takes a pixel the text needs.
    const QFontMetricsF metrics(grid.font());
    // The delegate keeps a margin on either side of the text, and the grid's line takes a pixel
    // of the section.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1)
                        + (grid.showGrid() ? 1 : 0);
    QStringList prefixes{QString()};
    if (texts == AgeTexts::WithSexLetter)
        prefixes << QStringLiteral("W") << QStringLiteral("M");
    if (texts == AgeTexts::WithRelayLetter)
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            prefixes << QString(QLatin1Char(letter));
    qreal widest = 0;
    // Every age rather than a guessed widest one: a font's digits need not be of one width.
    for (int age = 0; age <= HighestAge; ++age)
        for (const QString& prefix : prefixes)
            widest = std::max(widest, metrics.horizontalAdvance(prefix + QString::number(age)));
    // Half a character of room on either side, so that the text does not touch the grid's lines.
    return int(std::ceil(widest)) + margins + QFontMetrics(grid.font()).averageCharWidth();
}

void FitAgeColumn(QTableView* grid, int column, AgeTexts texts)
{
    if (!grid)
        return;
    const int needed = AgeColumnWidth(*grid, texts);
    if (grid->columnWidth(column) < needed)
        grid->setColumnWidth(column, needed);
}

quint32 SetTitleLabelColor(QWidget* mainWindow, int colorIndex)
{
    const quint32 value = TitleLabelColorValue(colorIndex);
    if (!mainWindow)
        return value;
    // Red sits in the lowest byte, then green, then blue: 0x00FF8000 splits into red 0, green 128
    // and blue 255.
    const QColor color(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    for (int i = 0; i <= 5; ++i) {
        auto* label = mainWindow->findChild<QLabel*>(QStringLiteral("lblZorv_%1").arg(i));
        if (!label)
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    return value;
}

bool SparedByCloseOtherForms(const QWidget& screen, bool closeOnlineScreens)
{
    static const QStringList always = {QStringLiteral("FRMVELMORA"), QStringLiteral("FRMPURGE1"),
                                       QStringLiteral("FRMRESTORE"), QStringLiteral("FRMBACKUP")};
    static const QStringList online = {QStringLiteral("FRMDAMAIN"), QStringLiteral("FRMDALOGIN")};
    // The lists above are in capitals, so a name added to them must be too or it will not match.
    const QString name = screen.objectName().toUpper();
    return always.contains(name) || (!closeOnlineScreens && online.contains(name));
}

void CloseOtherForms(ui::Forms& forms, bool closeOnlineScreens)
{
    forms.unloadWhere([closeOnlineScreens](const QWidget& screen) { return !SparedByCloseOtherForms(screen, closeOnlineScreens); },
                      [] { QCoreApplication::processEvents(); });
    CloseOtherForms(closeOnlineScreens);
}

void CloseOtherForms(bool closeOnlineScreens)
{
    // Closing a window can run code that closes or deletes others, so the windows are listed
    // first. A QPointer turns null when its widget is deleted, which lets the second loop pass
    // over windows gone or hidden meanwhile.
    QList<QPointer<QWidget>> screens;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Popups, tool tips and similar widgets are top-level as well; only real windows and
        // dialogs are to be closed.
        const Qt::WindowType type = w->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && w->isVisible())
            screens.append(w);
    }
    for (const QPointer<QWidget>& w : screens) {
        if (!w || !w->isVisible() || SparedByCloseOtherForms(*w, closeOnlineScreens))
            continue;
        w->close();
        QCoreApplication::processEvents();
    }
}

void HoldToDigits(QLineEdit& box, bool allowDecimalPoint)
{
    // A result of 0 means the key is refused and is passed on as a null QChar; an accepted
    // character goes through as typed.
    ui::HoldToCharacters(box, [allowDecimalPoint](QChar typed) {
        return FilterNumericKey(typed.unicode(), allowDecimalPoint) != 0 ? typed : QChar();
    });
}

} // namespace velmora::common
