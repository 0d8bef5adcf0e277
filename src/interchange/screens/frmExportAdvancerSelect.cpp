/*
 * Shows a modal check list over the caller's array of candidates and reports through Ok how it was
 * closed. The constructor builds the window with a grid bound to that array, and the first exec
 * picks the columns from AdvType, IndRel and UseBestMark, so those fields and EventName have to be
 * set before it. Ticks are made in the shared array itself, which leaves nothing to copy back:
 * after a cancel they are still there, and Ok tells the two outcomes apart.
 */
#include "interchange/screens/frmExportAdvancerSelect.h"

#include "common/screens/ScreenHelpers.h"
#include "common/screens/TickGrid.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora::interchange {

using namespace Qt::StringLiterals;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

// Columns of the candidate array.
constexpr int Tick = 0;
// Columns 6 and 7 are handed to the grid but not shown; the visible columns stop at 5.
constexpr int Key = 6;
constexpr int SortKey = 7;

} // namespace

frmExportAdvancerSelect::frmExportAdvancerSelect(common::GridArray& athTM, QWidget* parent)
    : TickListDialog(false, parent), AthTM(athTM)
{
    setObjectName(u"frmExportAdvancerSelect"_s);
    // Stands only until exec puts EventName in its place.
    setWindowTitle(u"Custom Select Advancers"_s);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(90), tw(90), tw(90), tw(90));
    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_caption = reports::makeListCaption(top, u"lblCaption"_s, QString());
    m_caption->setAlignment(Qt::AlignHCenter);
    m_grid = new common::TickGrid(AthTM, top);
    m_grid->setObjectName(u"TDBGridAthTM"_s);
    setTickList(m_grid);
    m_grid->setPlaceholderColumn(Key);
    m_grid->setCurrentColumnAfterClick(SortKey);
    m_grid->setKeepClickedCell(true);
    // No column is named as a status column: -1 lies outside the array.
    m_grid->gridModel()->setStatusColumn(-1);
    topLayout->addWidget(m_caption);
    topLayout->addWidget(m_grid, 1);
    outer->addWidget(top, 1);

    // The four buttons side by side, the group centred.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"vsBottom"_s);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, tw(60), 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    const auto button = [this, bottom, buttons](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, bottom);
        b->setObjectName(name);
        // QDialog makes its push buttons auto-default, so without this Enter pressed in the list
        // could press one of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(tw(1200));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* selectAll = button(u"cmdSelectAll"_s, u"Select &All"_s);
    QPushButton* deselectAll = button(u"cmdDeSelectAll"_s, u"&De-Select All"_s);
    QPushButton* ok = button(u"cmdOk"_s, u"&OK"_s);
    QPushButton* cancel = button(u"cmdCancel"_s, u"&Cancel"_s);
    buttons->addStretch(1);
    outer->addWidget(bottom);

    connect(selectAll, &QPushButton::clicked, this, [this] { m_grid->tickAll(); });
    connect(deselectAll, &QPushButton::clicked, this, [this] { m_grid->untickAll(); });
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeDialog(); });
}

frmExportAdvancerSelect::~frmExportAdvancerSelect() = default;

int frmExportAdvancerSelect::exec()
{
    setWindowTitle(EventName);
    // The columns are chosen once. A later exec on the same object keeps them even if AdvType or
    // IndRel has changed since.
    if (m_firstActivation) {
        SetupAdvancerSelectGrid();
        m_firstActivation = false;
    }
    m_grid->setFocus();
    // Comes after the grid setup, which resizes the window.
    common::PositionForm(this, 0.5, 0.25);
    return QDialog::exec();
}

void frmExportAdvancerSelect::SetupAdvancerSelectGrid()
{
    const bool teams = AdvType == u"C"_s;
    m_caption->setText(teams ? u"Custom Select Advancing CC Teams"_s : u"Custom Select Advancers"_s);
    QList<common::TickGridColumn> columns{{Tick, u" "_s, 500, Qt::AlignHCenter, true}};
    if (teams) {
        columns.append({1, u"Abbr"_s, 650, Qt::AlignHCenter});
        columns.append({2, u"Team"_s, 3000, Qt::AlignLeft, false, true});
    } else {
        columns.append({1, u"Pl"_s, 650, Qt::AlignHCenter});
        // IndRel changes only the heading and width; athletes and relays both read array column 2.
        columns.append(IndRel == u"I"_s ? common::TickGridColumn{2, u"Athlete Name"_s, 2500, Qt::AlignLeft}
                                        : common::TickGridColumn{2, u"Relay"_s, 1000, Qt::AlignLeft});
        columns.append({3, u"Team"_s, 2500, Qt::AlignLeft, false, true});
        columns.append({4, UseBestMark ? u"Best Mark"_s : u"Finals Mark"_s, 1000, Qt::AlignRight | Qt::AlignVCenter});
        columns.append({5, u" "_s, 200});
    }
    m_grid->setColumns(columns);
    m_grid->rebind();
    int width = 0;
    for (int i = 0; i < columns.size(); ++i)
        width += m_grid->columnWidth(i);
    // The 180 twips are the two 90-twip side margins of the outer layout. The window may grow past
    // the columns when the button row needs more width.
    resize(std::max(width + tw(180) + m_grid->verticalScrollBar()->sizeHint().width() + 4, sizeHint().width()),
           std::max(height(), tw(6000)));
}

void frmExportAdvancerSelect::cmdOk_Click()
{
    Ok = true;
    QDialog::accept();
}

// Clears Ok but leaves the ticks alone. Naming QDialog's reject skips virtual dispatch, so no
// override of it can lead back here.
void frmExportAdvancerSelect::closeDialog()
{
    Ok = false;
    QDialog::reject();
}

} // namespace velmora::interchange
