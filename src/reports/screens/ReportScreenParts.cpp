/*
 * Makes the controls that report screens have in common, from menus and captions to option frames,
 * lists and button strips, and adds small checks on input and on the report database. Fixed
 * positions and widths are given in twips and turned into pixels here, while sizes that depend on
 * the font are measured. Builders give the widgets their Qt parents, which own them, and the
 * screen works with the returned pointers.
 */
#include "reports/screens/ReportScreenParts.h"

#include "common/EventList.h"
#include "common/screens/TickGrid.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;

void addReportMenus(QWidget* screen, QLayout* layout, const std::function<void()>& close,
                    const std::function<void()>& preferences, const QString& preferencesName)
{
    auto* menus = new QMenuBar(screen);
    menus->setObjectName(u"mnuBar"_s);
    QAction* closing = menus->addAction(u"&Close"_s);
    closing->setObjectName(u"mnuClose"_s);
    // The callback is copied into the connection, so the caller's function object need not live
    // on. Naming `screen` as the context ends the connection with the screen, before a late
    // trigger could reach it.
    QObject::connect(closing, &QAction::triggered, screen, [close] { close(); });
    QAction* opening = menus->addAction(u"&Preferences"_s);
    opening->setObjectName(preferencesName);
    QObject::connect(opening, &QAction::triggered, screen, [preferences] { preferences(); });
    layout->setMenuBar(menus);
}

QWidget* makeNamedPanel(QWidget* parent, const QString& name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

// For controls outside a layout: nothing else sizes them, so they take their size hint. Set the
// text and font first, as a later change does not resize the control.
void placeAtTwips(QWidget* widget, int left, int top)
{
    widget->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    widget->resize(widget->sizeHint());
}

// Moves a frame's hand-placed controls down until none overlaps the title, then makes the frame
// higher if they would run past its lower edge. Returns the shift in pixels, 0 when nothing moved.
// With contents from 20 to 99 and controls from 12 to 95, the shift is 8 and the frame grows by 95
// + 8 - 99 = 4.
int fitFrameToControls(QGroupBox& frame)
{
    // QGroupBox keeps its own filling of this option protected, so the fields are set here. Title,
    // alignment and flatness must match the frame, or the style would work out another contents
    // rectangle.
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!frame.title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    if (frame.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect inside = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &frame);
    // Nested controls are left out: their positions count from their own parent, and they move
    // along with it.
    const QList<QWidget*> controls = frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (controls.isEmpty())
        return 0;
    // Starting at the contents' top keeps `room` from going negative, so controls are never moved
    // up.
    int top = inside.top();
    int bottom = 0;
    for (const QWidget* control : controls) {
        top = std::min(top, control->y());
        bottom = std::max(bottom, control->geometry().bottom());
    }
    const int room = inside.top() - top;
    if (room > 0) {
        for (QWidget* control : controls)
            control->move(control->x(), control->y() + room);
    }
    // `bottom` was measured before the move, hence the added `room`.
    if (const int grow = bottom + room - inside.bottom(); grow > 0)
        frame.resize(frame.width(), frame.height() + grow);
    return room;
}

QLabel* makeCaptionLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* caption = new QLabel(text, parent);
    if (!name.isEmpty())
        caption->setObjectName(name);
    return caption;
}

QLabel* makeListCaption(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* caption = makeCaptionLabel(parent, name, text);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    caption->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
    return caption;
}

void showReportChoice(QRadioButton* button, bool chosen)
{
    button->setStyleSheet(chosen ? u"color: rgb(255, 0, 0);"_s : u"color: rgb(0, 0, 255);"_s);
}

// The span is indexed by report number, so entry 0 is never touched. Check mark and colour are set
// together to keep them in step: with 2 chosen, button 2 turns red and the others blue.
void showChosenReport(std::span<QRadioButton* const> buttons, int chosen)
{
    for (size_t index = 1; index < buttons.size(); ++index) {
        buttons[index]->setChecked(int(index) == chosen);
        showReportChoice(buttons[index], int(index) == chosen);
    }
}

// The index is both the button's id in the group and the end of its object name: "optSort" with 2
// gives "optSort2" and id 2.
QRadioButton* makeOptionButton(QButtonGroup* group, QWidget* parent, const QString& name, const QString& caption,
                               int index)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name + QString::number(index));
    group->addButton(button, index);
    return button;
}

// Ids and name endings count from `first`: with 1 and three captions they are 1, 2 and 3. No
// button is checked here, so the caller must show the starting choice.
OptionFrame makeOptionFrame(QWidget* parent, QObject* owner, const QString& name, const QString& caption,
                            const QString& buttons, int first, const QStringList& captions)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(ui::twipsToPixels(90), ui::twipsToPixels(30), ui::twipsToPixels(90),
                               ui::twipsToPixels(30));
    layout->setSpacing(0);
    auto* group = new QButtonGroup(owner);
    for (int k = 0; k < captions.size(); ++k) {
        auto* button = new QRadioButton(captions.at(k), box);
        button->setObjectName(buttons + QString::number(first + k));
        group->addButton(button, first + k);
        layout->addWidget(button);
        // `owner` sees each button's events before the button does, through its eventFilter().
        button->installEventFilter(owner);
    }
    layout->addStretch();
    return {box, group};
}

// The new boxes are appended to `switches`, while their name endings start at 0 whatever the list
// already holds. `rows` must be above 0 when there are captions, as it divides the index.
QGroupBox* makeSwitchFrame(QWidget* parent, const QString& name, const QString& caption, const QString& switchName,
                           const QStringList& captions, int rows, QList<QCheckBox*>& switches)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(ui::twipsToPixels(90), ui::twipsToPixels(30), ui::twipsToPixels(90),
                               ui::twipsToPixels(30));
    layout->setVerticalSpacing(0);
    for (int index = 0; index < captions.size(); ++index) {
        auto* check = new QCheckBox(captions.at(index), box);
        check->setObjectName(switchName + QString::number(index));
        switches << check;
        // The grid fills column by column: with 3 rows, index 4 goes to row 1 of column 1.
        layout->addWidget(check, index % rows, index / rows);
    }
    return box;
}

SessionListGrid makeSessionListGrid(QWidget* parent, QObject* owner, common::GridArray& rows, int rowPadding,
                                    bool stretchLast)
{
    rows.redim(1, 1, 0, 5);
    auto* model = new common::TickGridModel(rows, owner);
    auto* grid = new QTableView(parent);
    grid->setObjectName(u"TDBGridSess"_s);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Row height follows the font, with `rowPadding` added in pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + rowPadding);
    if (stretchLast)
        grid->horizontalHeader()->setStretchLastSection(true);
    return {model, grid};
}

// `sizedColumns` says how many columns, from the left, get a width here, and may not exceed the
// four set below. A caller whose last column stretches can leave that one out.
void setSessionListColumns(const SessionListGrid& list, int sizedColumns, bool rebind)
{
    list.model->setColumns({{0, u"Day"_s, 550, Qt::AlignHCenter},
                            {1, u"Start Time"_s, 1000, Qt::AlignHCenter},
                            {2, u"Session #"_s, 1000, Qt::AlignHCenter},
                            {3, u"Session Title"_s, 1500, Qt::AlignLeft}});
    if (rebind)
        list.model->rebind();
    // The header's own hint is the lower limit, so a large font does not cut the column captions.
    for (int column = 0; column < sizedColumns; ++column)
        list.grid->setColumnWidth(column, std::max(ui::twipsToPixels(list.model->columns().at(column).widthTwips),
                                                   list.grid->horizontalHeader()->sectionSizeHint(column)));
}

QPushButton* StripButtons::add(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, m_strip);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(ui::twipsToPixels(100), ui::twipsToPixels(m_top), ui::twipsToPixels(1300),
                        ui::twipsToPixels(m_height));
    // The next button starts 100 twips below this one: with a height of 360, a button at 100 is
    // followed by one at 560.
    m_top += m_height + 100;
    return button;
}

// Gives the strip's buttons one common width, enough for the widest caption, and returns the width
// the strip needs. `workingCaption` is measured too, so a button that shows it later need not
// grow. Call this once the buttons have been added, since one added afterwards keeps the standard
// width.
int StripButtons::fitWidestCaption(const QString& workingCaption, const QPushButton& measure)
{
    const QList<QPushButton*> buttons = m_strip->findChildren<QPushButton*>();
    QStringList captions{workingCaption};
    for (const QPushButton* b : buttons)
        captions << b->text().remove(u'&');
    int widest = 0;
    for (const QString& caption : captions)
        widest = std::max(widest, measure.fontMetrics().horizontalAdvance(caption));
    // A widest caption of 100 pixels and a style margin of 8 ask for 100 + 16 + 12 = 128, used if
    // that exceeds 1300 twips.
    const int buttonWidth =
        std::max(ui::twipsToPixels(1300),
                 widest + 2 * measure.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &measure) + 12);
    for (QPushButton* b : buttons)
        b->resize(buttonWidth, b->height());
    // The buttons start 100 twips from the left, so 200 more leave the same space on both sides.
    return buttonWidth + ui::twipsToPixels(200);
}

void BusyPointer::set(bool busy)
{
    // Qt stacks override cursors, so each one set must be restored exactly once; a repeated call
    // with the same state changes nothing. Without a QApplication there is no pointer to change,
    // and `m_shown` stays as it was.
    if (busy == m_shown || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_shown = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Accepts ages up to 109; 110 or -1 brings the message and leaves the box as typed. Text that is
// not a number converts to 0, which counts as no age: the box is emptied and accepted.
bool AgeBoxAccepted(QLineEdit* box, const QString& message, ui::Prompt& prompt)
{
    const int age = box->text().trimmed().toInt();
    if (age < 0 || age > 109) {
        prompt.message(message);
        return false;
    }
    if (age == 0)
        box->clear();
    return true;
}

void setEventTickListColumns(common::TickGrid& list)
{
    namespace col = common::EventListColumn;
    list.setColumns({{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                     {col::ShownNumber, u"Evt #"_s, 650, Qt::AlignHCenter},
                     {col::Round, u"Rnd"_s, 600, Qt::AlignHCenter},
                     {col::StatusWord, u"Status"_s, 1200, Qt::AlignHCenter},
                     {col::Title, u"Event Name"_s, 3950, Qt::AlignLeft, false, true},
                     {col::Heats, u"Heats"_s, 500, Qt::AlignHCenter}});
}

// Checks that the database is there and does not open it. On false the user has already been told,
// so the caller only has to stop.
bool ReportDatabaseOpen(const ReportPrintContext& printing, ui::Prompt& prompt)
{
    if (printing.ReportDatabase)
        return true;
    prompt.error(u"Error: the report database is not open."_s);
    return false;
}

} // namespace velmora::reports
