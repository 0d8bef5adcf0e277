/*
 * Runs the dialog that gives each rank a starting position, either a number for an arc start or,
 * when customAlleys() holds, a free label for one event. showPositions sets the texts, reads the
 * positions into the grid model and waits modally. The mode also decides how a typed value is
 * checked and whether duplicates are refused on OK. cmdOk_Click passes the edited array and
 * m_read, the positions as read, to SavePositions, whose result decides whether the window closes
 * or loads again.
 */
#include "common/screens/frmWaterfall.h"

#include "common/ChangedSettings.h"
#include "common/LanePreferences.h"
#include "common/screens/OrderGrid.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonStore.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::common {

namespace {

constexpr int TwipsPerPixel = 15;

// Rounds to the nearest pixel for sizes of zero or more: 250 twips give 257 / 15 = 17, where plain
// division would give 16.
int pixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

} // namespace

frmWaterfall::frmWaterfall(db::Database& meet, ui::Prompt& prompt, QWidget* parent)
    : OrderGridDialog(meet, prompt, QStringLiteral("frmWaterfall"), QStringLiteral("TDBGridWaterFall"),
                      QStringLiteral("Changes have been made !\rReturn to Standard Lanes Menu ?\r"
                                     "Answer No to exit without saving changes."),
                      parent)
{
    // Three characters are enough for the highest position, 160, and they also limit the length of
    // a custom label.
    m_delegate->maxLength = 3;
    m_delegate->upperCase = true;
    m_grid->verticalHeader()->setDefaultSectionSize(qMax(pixels(250), m_grid->fontMetrics().height() + 4));
    m_grid->setShowGrid(true);
    // The grid takes the spare height here and the help text below keeps its own, as the list of
    // ranks is long and scrolls.
    m_layout->addWidget(m_top, 1);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    m_help = newHelpLabel(middle);
    middleLayout->addWidget(m_help);
    m_layout->addWidget(middle);

    const QList<QPushButton*> buttons =
        AddButtonRow(this, m_layout, {{QStringLiteral("cmdOk"), QStringLiteral("&OK")},
                                      {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}});
    m_ok = buttons[0];
    m_cancel = buttons[1];
    // A click on Cancel leaves the keyboard in a value still being typed, which Cancel drops: it is
    // no change until its cell is left.
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_ok, &QPushButton::clicked, this, &frmWaterfall::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmWaterfall::cmdCancel_Click);

    m_model->editable = [](int, int column) { return column == 1; };
    // The mode is asked at each check, because the same dialog serves both kinds from one showing
    // to the next. A custom label is accepted whatever it says, an emptied cell becoming a single
    // space; a waterfall position has to pass WaterfallCellRefusal and is rewritten as a whole
    // number.
    m_model->check = [this](int row, int, const QString& text) -> std::optional<QString> {
        if (customAlleys())
            return text.isEmpty() ? QStringLiteral(" ") : text.toUpper();
        if (!WaterfallCellRefusal(row, text).isEmpty())
            return std::nullopt;
        return QString::number(qint64(CellNumber(text)));
    };
    m_model->refusal = [](int row, int, const QString& text) { return WaterfallCellRefusal(row, text); };
    connect(m_delegate, &OrderGridDelegate::accepted, this, [this] { m_changed = true; });

    resize(pixels(4800), pixels(6600));
}

int frmWaterfall::showPositions()
{
    Form_Load();
    Form_Activate();
    return exec();
}

// The title set here is used again in the messages of cmdOk_Click, so it has to match the mode
// before the dialog opens.
void frmWaterfall::Form_Load()
{
    setWindowTitle(customAlleys() ? QStringLiteral("Custom Alleys") : QStringLiteral("Waterfall Start"));
    startShowing();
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

// Called at each showing and again from cmdOk_Click after a conflict, when it replaces what is on
// the screen with what the meet holds.
void frmWaterfall::Form_Activate()
{
    // Created before the try, so that a failed read still leaves a blank table with one row for
    // each rank and the columns 0 and 1.
    GridArray positions(1, RankCount, 0, 1);
    try {
        positions = BuildPositionArray(m_meet, customAlleys(), EventPtr);
    } catch (const errors::Error& e) {
        m_prompt.error(QStringLiteral("Problem reading the positions: ") + e.text());
    }
    // Renewed with each reading, so a later save is compared with what was last read and not with
    // the first showing.
    m_read = positions;
    m_model->setArray(positions, {QStringLiteral("Rank"), QStringLiteral("Position")});
    ConfigWaterFall();
}

void frmWaterfall::ConfigWaterFall()
{
    m_grid->setColumnWidth(0, pixels(1500));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Puts the keyboard on the first rank's position. The index is valid only once setArray has
    // filled the model, so this has to come after it.
    m_grid->setCurrentIndex(m_model->index(0, 1));
}

void frmWaterfall::cmdOk_Click()
{
    // The position still being typed (Alt+O in its cell) counts, one refused corrected first; a
    // duplicate or a refused write leaves the positions on the screen, the keyboard where it was.
    // Only the rows changed here are stored, over what the meet holds then.
    int changedElsewhere = 0;
    const bool stored = ui::StoreByButton(*m_delegate, [this, &changedElsewhere] {
        // Custom labels skip this test, so two ranks may carry the same one; numbered positions
        // must differ.
        if (!customAlleys()) {
            int first = 0;
            int second = 0;
            if (FindDuplicatePositions(m_model->array(), first, second)) {
                m_prompt.message(QStringLiteral("Row %1 and %2 has duplicate numbers !").arg(first).arg(second));
                return false;
            }
        }
        try {
            // The result has three cases: below zero nothing was stored because of a conflict,
            // zero means there is nothing to report, and above zero is the number of changes made
            // elsewhere.
            changedElsewhere = SavePositions(m_meet, customAlleys(), EventPtr, m_model->array(), &m_read);
        } catch (const errors::Error& e) {
            // Nothing was stored; the positions stay on the screen for another try or Cancel.
            m_prompt.error(QStringLiteral("Problem saving the positions: ") + e.text());
            return false;
        }
        return true;
    });
    if (!stored)
        return;
    // A conflict raises no error, so the lambda has returned true and stored is set although
    // nothing was written. The negative result must therefore be caught here, before the dialog
    // closes as after a real save.
    if (changedElsewhere < 0) {
        // Stored over what another computer changed, two ranks would start from one position.
        m_prompt.message(windowTitle()
                         + QStringLiteral(": another computer changed the positions while this window was open, and "
                                          "with yours two ranks would have one position. Nothing was stored; the "
                                          "window now shows what the meet holds."));
        // Loading again drops the positions typed here and renews m_read; the return keeps the
        // window open, so the official can enter them over the current ones.
        Form_Activate();
        return;
    }
    if (changedElsewhere > 0)
        m_prompt.message(SettingsChangedElsewhereText(windowTitle(), changedElsewhere));
    closeByCode(QDialog::Accepted);
}

} // namespace velmora::common
