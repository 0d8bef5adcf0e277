#include "common/screens/frmWaterfall.h"

#include "common/LanePreferences.h"
#include "common/screens/OrderGrid.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::common {

namespace {

constexpr int TwipsPerPixel = 15;

int pixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

} // namespace

frmWaterfall::frmWaterfall(db::Database& meet, ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_meet(meet), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmWaterfall"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    const OrderGrid grid = makeOrderGrid(top, QStringLiteral("TDBGridWaterFall"));
    m_grid = grid.view;
    m_model = grid.model;
    m_delegate = grid.delegate;
    m_delegate->maxLength = 3;
    m_delegate->upperCase = true;
    m_grid->verticalHeader()->setDefaultSectionSize(qMax(pixels(250), m_grid->fontMetrics().height() + 4));
    m_grid->setShowGrid(true);
    topLayout->addWidget(m_grid);
    layout->addWidget(top, 1);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    m_help = new QLabel(middle);
    m_help->setObjectName(QStringLiteral("pnlBottext"));
    m_help->setWordWrap(true);
    m_help->setFrameShape(QFrame::Panel);
    m_help->setFrameShadow(QFrame::Sunken);
    m_help->setMargin(4);
    middleLayout->addWidget(m_help);
    layout->addWidget(middle);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    m_ok = new QPushButton(QStringLiteral("&OK"), bar);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), bar);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    barLayout->addStretch();
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setFixedSize(pixels(1100), pixels(360));
        barLayout->addWidget(button);
    }
    barLayout->addStretch();
    layout->addWidget(bar);
    connect(m_ok, &QPushButton::clicked, this, &frmWaterfall::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmWaterfall::cmdCancel_Click);

    m_model->editable = [](int, int column) { return column == 1; };
    m_model->check = [this](int row, int, const QString& text) -> std::optional<QString> {
        if (customAlleys())
            return text.isEmpty() ? QStringLiteral(" ") : text.toUpper();
        if (!WaterfallCellRefusal(row, text).isEmpty())
            return std::nullopt;
        return QString::number(qint64(CellNumber(text)));
    };
    connect(m_delegate, &OrderGridDelegate::refused, this,
            [this](int row, int, const QString& text) { m_prompt.message(WaterfallCellRefusal(row, text)); });
    connect(m_delegate, &OrderGridDelegate::accepted, this, &frmWaterfall::cellAccepted);

    resize(pixels(4800), pixels(6600));
}

int frmWaterfall::showPositions()
{
    Form_Load();
    Form_Activate();
    return exec();
}

void frmWaterfall::Form_Load()
{
    setWindowTitle(customAlleys() ? QStringLiteral("Custom Alleys") : QStringLiteral("Waterfall Start"));
    m_changed = false;
    if (customAlleys()) {
        m_help->setText(QStringLiteral("Custom Alleys refer to how the alleys will be numbered "
                                       "within a flight. You assume the list of entries is fast to slow as determined by "
                                       "Rank and you assign each rank any alpha-numeric position assignment you wish."));
    } else {
        m_help->setText(QStringLiteral("Waterfall preferences refer to the order of assigning "
                                       "positions for an Arc Start when seeding.  You assume the list of entries is fast "
                                       "to slow as determined by Rank and you assign each rank a position from 1 to 160."));
    }
    LayoutOkCancel(this);
    PositionForm(this, 0.5, 0.3);
}

void frmWaterfall::Form_Activate()
{
    GridArray positions(1, RankCount, 0, 1);
    try {
        positions = BuildPositionArray(m_meet, customAlleys(), EventPtr);
    } catch (const errors::Error& e) {
        m_prompt.error(QStringLiteral("Problem reading the positions: ") + e.text());
    }
    m_model->setArray(positions, {QStringLiteral("Rank"), QStringLiteral("Position")});
    ConfigWaterFall();
}

void frmWaterfall::ConfigWaterFall()
{
    m_grid->setColumnWidth(0, pixels(1500));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setCurrentIndex(m_model->index(0, 1));
}

void frmWaterfall::cellAccepted(int row, int column)
{
    m_changed = true;
    // Moves on to the next rank; a cell left by a click elsewhere stays where the click went.
    if (row >= RankCount || m_grid->currentIndex() != m_model->index(row - 1, column))
        return;
    const QModelIndex next = m_model->index(row, column);
    m_grid->setCurrentIndex(next);
    m_grid->edit(next);
}

void frmWaterfall::cmdOk_Click()
{
    if (!customAlleys()) {
        int first = 0;
        int second = 0;
        if (FindDuplicatePositions(m_model->array(), first, second)) {
            m_prompt.message(QStringLiteral("Row %1 and %2 has duplicate numbers !").arg(first).arg(second));
            m_grid->setFocus();
            return;
        }
    }
    try {
        SavePositions(m_meet, customAlleys(), EventPtr, m_model->array());
    } catch (const errors::Error& e) {
        // Nothing was stored; the positions stay on the screen for another try or Cancel.
        m_prompt.error(QStringLiteral("Problem saving the positions: ") + e.text());
        return;
    }
    accept();
}

void frmWaterfall::cmdCancel_Click()
{
    if (!m_changed) {
        reject();
        return;
    }
    switch (m_prompt.yesNoCancel(QStringLiteral("Data has changed and has not been saved.\r\rSave Now ?"),
                                 m_prompt.caption())) {
    case ui::Answer::Yes:
        cmdOk_Click();
        break;
    case ui::Answer::No:
        reject();
        break;
    default:
        break;
    }
}

void frmWaterfall::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmWaterfall::closeEvent(QCloseEvent* event)
{
    if (m_changed
        && m_prompt.yesNo(QStringLiteral("Changes have been made !\rReturn to Standard Lanes Menu ?\r"
                                         "Answer No to exit without saving changes."),
                          m_prompt.caption())
               == ui::Answer::Yes) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace velmora::common
