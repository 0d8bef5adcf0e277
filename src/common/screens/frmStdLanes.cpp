/*
 * Runs the dialog in which the order of assigning lanes or alleys is edited, one row for each
 * number of lanes from 1 to 10. The caller sets the input fields, then showLanes picks the texts,
 * reads the orders from the meet into the grid model and waits modally. The callbacks set in the
 * constructor decide which cells open, what they accept and how they look. Typed values and the
 * Default button change only the model's array; the meet is written from cmdOk_Click, which hands
 * over that array together with m_read, the orders as they were read.
 */
#include "common/screens/frmStdLanes.h"

#include "common/ChangedSettings.h"
#include "common/screens/OrderGrid.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonStore.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::common {

namespace {

constexpr int TwipsPerPixel = 15;
// Rows and preference columns both run from 1 to this number, so the part of the table in use is a
// triangle: row 3 has three preferences, row 10 has ten.
constexpr int Lanes = 10;

// The pieces are strung together with nothing between them, so each one but the last ends in its
// own space.
const char* const LaneHelp[] = {
    "Lane preferences refer to the order of assigning ",
    "lanes when seeding.  For example, in events using 8 lanes, the default ",
    "standard lane preferences will be lane 4 for fastest, lane 5 for 2nd ",
    "fastest, lane 3 for third, lane 6 for 4th, etc.  If this is not what ",
    "you want for 8 lanes, then change row 8 above as you like.  For example, if you ",
    "have a 10 lane track and are using only the middle 8 lanes, change ",
    "the 8 lane row to 5,6,4,7,3,8,2,9 and in the Events Menu set-up each event's number of lanes ",
    "to be 8 standard lanes instead of 10 standard lanes.  Note ",
    "that in any given row, no number may be repeated and you may use any set of numbers from ",
    "1 to 10 in any row.  If a row is Yellow, it is being used by at least ",
    "one event.  Click the Default button to re-set all lane preferences to the normal settings."};

const char* const AlleyHelp[] = {
    "Alley preferences refer to the order of assigning ",
    "alleys when seeding.  For example, in 4 alleys are preferred, the default ",
    "standard alley preferences will be alley 2 for fastest (position 2A), alley 3 for 2nd ",
    "fastest (pos 3A), alley 1 for third (pos 1A), alley 4 for 4th (pos 4A), ",
    "alley 2 for 5th (pos 2B), alley 3 for 6th (pos 3B), etc.  If this is not what ",
    "you want for 4 alleys, change row 4 above as you like.  Note ",
    "that in any given row, no number may be repeated and you may use any set of numbers from ",
    "1 to 10 in any row.  If a row is Yellow, it is being used by at least ",
    "one event.  Click the Default button to re-set all alley preferences to the normal settings."};

const char* const CustomHelp[] = {
    "Lane preferences refer to the order of assigning ",
    "lanes when seeding.  For example, in events using 8 lanes, the default ",
    "lane preferences will be lane 4 for fastest, lane 5 for 2nd ",
    "fastest, lane 3 for third, lane 6 for 4th, etc.  You can change this to be any order you ",
    "wish. For example, you might change ",
    "the 8 lane row to 5,6,7,4,3,2,1,8 and this would apply to this event only.  Note ",
    "that in any given row, no number may be repeated and you may use any set of numbers from ",
    "1 to 10 in any row.  Click the Default button to re-set all lane preferences for this ",
    "event to the normal settings."};

// N is deduced from the array passed, so a help text can gain or lose pieces without a count being
// kept elsewhere.
template <std::size_t N>
QString joined(const char* const (&pieces)[N])
{
    QString text;
    for (const char* piece : pieces)
        text += QLatin1String(piece);
    return text;
}

// Half a pixel is added before the integer division, which rounds sizes of zero or more to the
// nearest pixel: 6200 twips give 6207 / 15 = 413, and 1200 give 1207 / 15 = 80.
int pixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

} // namespace

frmStdLanes::frmStdLanes(db::Database& meet, ui::Prompt& prompt, QWidget* parent)
    : OrderGridDialog(meet, prompt, QStringLiteral("frmStdLanes"), QStringLiteral("TDBGridStdLanes"),
                      QStringLiteral("Changes have been made !\rReturn to the Lanes Menu ?\r"
                                     "Answer No to exit without saving changes."),
                      parent)
{
    // The user cannot drag the columns: ConfigStdLanes fits the grid exactly to their widths, and
    // with the scroll bars off a wider column would push the last ones out of reach.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->addWidget(m_top);

    m_help = newHelpLabel(this);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stretch of 1 gives spare height to the help text, since the grid has a fixed size.
    m_layout->addWidget(m_help, 1);

    // The three buttons stand side by side with no gap, centred in the bar.
    const QList<QPushButton*> buttons =
        AddButtonRow(this, m_layout, {{QStringLiteral("cmdDefault"), QStringLiteral("&Default")},
                                      {QStringLiteral("cmdOk"), QStringLiteral("&OK")},
                                      {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}});
    // The buttons are picked by their position in the list above, so a change of order there has
    // to be made here too.
    m_default = buttons[0];
    m_ok = buttons[1];
    m_cancel = buttons[2];
    // A click on Cancel leaves the keyboard in a value still being typed, which Cancel drops: it is
    // no change until its cell is left.
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_default, &QPushButton::clicked, this, &frmStdLanes::cmdDefault_Click);
    connect(m_ok, &QPushButton::clicked, this, &frmStdLanes::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmStdLanes::cmdCancel_Click);

    // The callbacks count rows from 1 as the array does, so the row number is also the number of
    // lanes: in row 4, columns 1 to 4 can be edited, while the label in column 0 cannot.
    m_model->editable = [this](int row, int column) { return column >= 1 && column <= row; };
    // An empty refusal text means the value is acceptable; any other makes the check return no
    // value. An accepted entry is rewritten from its number, so the cell holds a plain whole
    // number however it was typed.
    m_model->check = [](int row, int column, const QString& text) -> std::optional<QString> {
        if (!LaneCellRefusal(row, column, text).isEmpty())
            return std::nullopt;
        return QString::number(qint64(CellNumber(text)));
    };
    m_model->refusal = LaneCellRefusal;
    // The array is fetched anew on each call, so the colours follow a table that was just reloaded
    // or reset. Column 0 is dressed as a row label, the others as centred preferences.
    m_model->style = [this](int row, int column, int role) -> QVariant {
        const GridArray& orders = m_model->array();
        if (column == 0) {
            if (role == Qt::BackgroundRole)
                return QApplication::palette().color(QPalette::Button);
            if (role == Qt::FontRole) {
                QFont bold = m_grid->font();
                bold.setBold(true);
                return bold;
            }
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        // The hidden last column marks a row in use with Y. Yellow goes only on cells that hold
        // text, so the blank ones of a used row stay plain.
        if (role == Qt::BackgroundRole && orders.text(row, LaneUsedColumn) == QLatin1String("Y")
            && !orders.text(row, column).trimmed().isEmpty())
            return QColor(255, 255, 0);
        return {};
    };
    connect(m_delegate, &OrderGridDelegate::accepted, this, [this] { m_changed = true; });
    // Enter goes on to the next preference of the row; at the row's last it stays.
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) {
        if (move != ui::CellMove::Down)
            return ui::TypedGridDelegate::NeighbourCell(*m_grid, from, move);
        // A model index counts rows from 0, hence the 1 added to get the number of lanes. In the
        // row for 8 lanes (index 7), column 7 leads to column 8, and column 8 gives an invalid
        // index, meaning no target.
        const int row = from.row() + 1;
        return from.column() < row ? from.sibling(from.row(), from.column() + 1) : QModelIndex();
    };

    setMinimumWidth(pixels(6200));
}

// Built once for reading and again for saving, so the input fields must not change while the
// dialog is open; otherwise orders read for one event or kind would be stored under another.
LaneOrderTarget frmStdLanes::target() const
{
    LaneOrderTarget t;
    t.LaneOrAlley = LaneOrAlley;
    t.CustomLanes = CustomLanes;
    t.EvtPtr = EvtPtr;
    t.PreLaneSize = PreLaneSize;
    t.FinLaneSize = FinLaneSize;
    return t;
}

// Form_Load has to come first: it chooses the help text, and the adjustSize that ends
// Form_Activate fits the window around that text. The orders are read again at each showing.
int frmStdLanes::showLanes()
{
    Form_Load();
    Form_Activate();
    return exec();
}

void frmStdLanes::Form_Load()
{
    startShowing();
    QString caption;
    // Custom lanes are tested first, so LaneOrAlley has no effect on the texts of an event's own
    // orders.
    if (CustomLanes) {
        caption = QStringLiteral("Custom Lane Preferences");
        m_help->setText(QStringLiteral("The yellow rows indicate the number of lanes being used by this event ") + EvtNumLtr
                        + QStringLiteral(".") + joined(CustomHelp));
    } else if (LaneOrAlley == QLatin1String("L")) {
        caption = QStringLiteral("Standard Lane Preferences");
        m_help->setText(joined(LaneHelp));
    } else {
        caption = QStringLiteral("Standard Alley Preferences");
        m_help->setText(joined(AlleyHelp));
    }
    // The number is added for standard orders as well, so the caller leaves EvtNumLtr blank when
    // no event is meant.
    if (!EvtNumLtr.trimmed().isEmpty())
        caption += QStringLiteral(" - Event #") + EvtNumLtr;
    setWindowTitle(caption);
    PositionForm(this, 0.5, 0.3);
}

void frmStdLanes::Form_Activate()
{
    GridArray orders;
    try {
        orders = BuildLaneOrderArray(m_meet, target());
    } catch (const errors::Error& e) {
        m_prompt.error(QStringLiteral("Problem reading the lane preferences: ") + e.text());
        // After a failed read the grid still gets a blank table of the usual bounds, because the
        // style callback and the loops in cmdOk_Click address rows 1 to 10 and the used column
        // directly.
        orders = GridArray(1, Lanes, 0, LaneUsedColumn);
    }
    m_read = orders;
    QStringList headings{QStringLiteral("Preferences:")};
    for (int k = 1; k <= Lanes; ++k)
        headings << FormatOrdinal(k);
    // The empty heading stands for the used column, which follows the ten preferences and is
    // hidden.
    headings << QString();
    m_model->setArray(orders, headings);
    ConfigStdLanes();
}

void frmStdLanes::ConfigStdLanes()
{
    // Hidden before the sizes are added up below, as a visible column would count in the header's
    // length and widen the grid.
    m_grid->setColumnHidden(LaneUsedColumn, true);
    // The whole table shows without scrolling: every row and every preference.
    QFont bold = m_grid->font();
    bold.setBold(true);
    const QFontMetrics labels(bold);
    const QFontMetrics cells(m_grid->font());
    // Measured in bold because the style callback paints column 0 in bold; the regular font would
    // give too small a width.
    m_grid->setColumnWidth(0, qMax(pixels(1200), labels.horizontalAdvance(QStringLiteral("10 Alleys ")) + 16));
    const int preference = cells.horizontalAdvance(QStringLiteral("10th")) + 16;
    for (int k = 1; k <= Lanes; ++k)
        m_grid->setColumnWidth(k, preference);
    const int rowHeight = cells.height() + 6;
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int r = 0; r < Lanes; ++r)
        m_grid->setRowHeight(r, rowHeight);
    const int frame = 2 * m_grid->frameWidth();
    // The size is the sum of the column widths, the heading height and the row heights, plus the
    // frame on both sides. It therefore has to follow the width and height settings above and the
    // loading of the rows.
    m_grid->setFixedSize(m_grid->horizontalHeader()->length() + frame,
                         m_grid->horizontalHeader()->sizeHint().height() + m_grid->verticalHeader()->length() + frame);
    // The layout must take in the grid's new fixed size before adjustSize asks it for the window's
    // size.
    layout()->activate();
    adjustSize();
}

void frmStdLanes::cmdDefault_Click()
{
    const QString question = CustomLanes || LaneOrAlley == QLatin1String("L")
                                 ? QStringLiteral("Reset all lane preferences to their default settings ?")
                                 : QStringLiteral("Reset all alley preferences to their default settings ?");
    if (m_prompt.yesNo(question) != ui::Answer::Yes)
        return;
    // Set by hand, since filling the array does not pass through the delegate, whose accepted
    // signal marks typed changes. The meet itself stays as it is until OK.
    m_changed = true;
    FillDefaultLaneOrders(m_model->array());
    m_model->refresh();
}

void frmStdLanes::cmdOk_Click()
{
    // The lane still being typed (Alt+O in its cell) counts, one refused corrected first; a
    // duplicate or a refused write leaves the orders on the screen, the keyboard where it was.
    // Only the rows changed here are stored, over what the meet holds then.
    int changedElsewhere = 0;
    const bool stored = ui::StoreByButton(*m_delegate, [this, &changedElsewhere] {
        GridArray& orders = m_model->array();
        // Rows count from 1, so a result of 0 can stand for no duplicate and ends the test.
        if (const int row = FindDuplicateLaneRow(orders)) {
            m_prompt.message(QStringLiteral("Row %1 has duplicate numbers !").arg(row));
            return false;
        }
        // Clears what lies beyond each row's own number of lanes: row 4 gets 0 in columns 5 to 10,
        // row 10 is left alone. This comes after the duplicate test, so these repeated zeros are
        // not there when it runs.
        for (int r = 1; r <= Lanes; ++r) {
            for (int c = r + 1; c <= Lanes; ++c)
                orders.set(r, c, QStringLiteral("0"));
        }
        try {
            changedElsewhere = SaveLaneOrders(m_meet, target(), orders, &m_read);
        } catch (const errors::Error& e) {
            // Nothing was stored; the orders stay on the screen for another try or Cancel.
            m_prompt.error(QStringLiteral("Problem saving the lane preferences: ") + e.text());
            return false;
        }
        return true;
    });
    if (!stored)
        return;
    // The orders are already stored at this point; the message only tells the official of changes
    // made elsewhere, and the dialog closes either way.
    if (changedElsewhere > 0)
        m_prompt.message(SettingsChangedElsewhereText(windowTitle(), changedElsewhere));
    closeByCode(QDialog::Accepted);
}

} // namespace velmora::common
