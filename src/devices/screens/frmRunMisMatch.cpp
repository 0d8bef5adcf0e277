/*
 * Shows downloaded rows in a read-only grid and turns the operator's button or key into a yes or
 * no. The caller fills the public members and hands over the rows first; showAlert then applies
 * them to the widgets, lays out the grid and blocks until the dialog closes. Buttons and letter
 * keys both end in answer, which records the result that showAlert returns.
 */
#include "devices/screens/frmRunMisMatch.h"

#include "common/screens/ScreenHelpers.h"
#include "setup/screens/GridArrayModel.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::devices {

using namespace Qt::StringLiterals;

namespace {
constexpr int TwipsPerPixel = 15;

// The label is returned without a parent; adding it to the dialog's layout gives it one and with
// it an owner.
QLabel* alertLine(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(u"color: #c00000;"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

// On a screen of 11520 twips (768 pixels), lastRow 15 gives 6200. lastRow 36 gives 11240, which
// still fits and is left alone, while lastRow 40 gives 12200 and is cut to 11020.
int DownloadAlertHeightTwips(int lastRow, int screenTwips)
{
    int height = 5000;
    if (lastRow > 10)
        height = 5000 + (lastRow - 10) * 240;
    if (height > screenTwips)
        height = screenTwips - 500;
    return height;
}

frmRunMisMatch::frmRunMisMatch(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frmRunMisMatch"_s);
    setWindowTitle(u"Download Alert"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget;
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->setSpacing(0);
    m_heatName = new QLabel;
    m_heatName->setObjectName(u"lblHeatName"_s);
    QFont bold = m_heatName->font();
    bold.setBold(true);
    m_heatName->setFont(bold);
    m_heatName->setStyleSheet(u"color: #0000c0;"_s);
    m_heatName->setAlignment(Qt::AlignCenter);
    topLayout->addWidget(m_heatName);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridTimerRes"_s);
    m_model = new setup::GridArrayModel(m_rows, this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    topLayout->addWidget(m_grid);
    layout->addWidget(top, 1);
    m_message2 = alertLine(u"vsMessage2"_s);
    layout->addWidget(m_message2);
    m_message1 = alertLine(u"vsMessage1"_s);
    layout->addWidget(m_message1);
    auto* bar = new QWidget;
    bar->setObjectName(u"vsBottBott"_s);
    bar->setMinimumHeight(480 / TwipsPerPixel);
    m_ok = new QPushButton(u"&Accept"_s, bar);
    m_ok->setObjectName(u"cmdOk"_s);
    m_cancel = new QPushButton(u"&Reject"_s, bar);
    m_cancel->setObjectName(u"cmdCancel"_s);
    layout->addWidget(bar);
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(false); });
    resize(7215 / TwipsPerPixel, 5000 / TwipsPerPixel);
}

// Assigns into the array the model was built over. The grid takes up the new rows at the reload in
// LayoutTimerResGrid.
void frmRunMisMatch::setTimerRes(const common::GridArray& rows)
{
    m_rows = rows;
}

bool frmRunMisMatch::showAlert()
{
    // Esc and the title bar's close do not pass through answer, so the refusal must already be in
    // place, also when the dialog is shown a second time.
    m_accept = false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a height of 768 pixels is assumed.
    const int screenTwips = screen ? screen->availableGeometry().height() * TwipsPerPixel : 768 * TwipsPerPixel;
    resize(width(), DownloadAlertHeightTwips(m_rows.rowCount() > 0 ? m_rows.lastRow() : 0, screenTwips) / TwipsPerPixel);
    m_ok->setText(DisplayOnly ? u"&Ok"_s : u"&Accept"_s);
    m_cancel->setText(DisplayOnly ? u"&Close"_s : u"&Reject"_s);
    m_message1->setText(Msg1);
    m_message2->setText(Msg2);
    m_heatName->setText(HeatName);
    // Comes before PositionForm because it ends by fitting the dialog to the grid's columns.
    LayoutTimerResGrid();
    common::PositionForm(this, 0.4, 0.25);
    common::LayoutOkCancel(this);
    exec();
    return m_accept;
}

// IndRel "R" switches the headings to relays and hides the team name, column 4. Any other value
// gives the layout for individuals.
void frmRunMisMatch::LayoutTimerResGrid()
{
    const bool relay = IndRel == u"R"_s;
    m_model->setHeadings({QString(), u"Pos"_s, relay ? u"Abbr"_s : u"Comp#"_s,
                          relay ? u"Relay Name"_s : u"Athlete Name"_s, u"Team Name"_s, relay ? u"Time"_s : u"Mark"_s,
                          u"Place"_s});
    m_model->setAlignment(1, Qt::AlignCenter);
    m_model->setAlignment(2, Qt::AlignCenter);
    m_model->setAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    m_model->setAlignment(4, Qt::AlignLeft | Qt::AlignVCenter);
    m_model->setAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    m_model->setAlignment(6, Qt::AlignLeft | Qt::AlignVCenter);
    m_model->reload();
    const int columns = m_model->columnCount();
    const int widths[] = {0, 600, 800, 2100, 2100, 900, 600};
    for (int c = 0; c < columns; ++c) {
        // Column 0 and any past 6 stay hidden. The upper limit also keeps the index inside widths,
        // which has seven entries.
        const bool shown = c >= 1 && c <= 6 && !(relay && c == 4);
        m_grid->setColumnHidden(c, !shown);
        if (shown)
            setup::setColumnWidthTwips(m_grid, c, widths[c]);
    }
    setup::widenToColumns(this, m_grid);
}

void frmRunMisMatch::answer(bool accept)
{
    // Set before the dialog is closed, since showAlert returns this member once exec ends.
    m_accept = accept;
    if (accept)
        QDialog::accept();
    else
        QDialog::reject();
}

void frmRunMisMatch::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Shift is masked out so that a capital A or R counts too, while combinations with Ctrl or Alt
    // go on to QDialog, as do the other keys, among them Esc.
    const bool typed = (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
    if (typed && text.compare(u"a"_s, Qt::CaseInsensitive) == 0) {
        answer(true);
        return;
    }
    if (typed && text.compare(u"r"_s, Qt::CaseInsensitive) == 0) {
        answer(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The two buttons sit in their bar without a layout, so they have to be placed again whenever the
// size changes.
void frmRunMisMatch::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

} // namespace velmora::devices
