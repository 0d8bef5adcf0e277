/*
 * Provides a modal grid screen for lists of numbered codes, and the dialog base in which one code
 * and its name are edited. The screen owns the rows, the sorting, the clicks and the error
 * messages, and leaves reading, storing and wording to hooks such as fillRows, deleteStored and
 * helpText. Form_Load prepares each opening, and closing reloads the cache. Since the grid shows
 * m_rows through a model, a change to the array becomes visible only after the model's reload. The
 * dialog is built in steps: constructor, fields, finishLayout, then showRow.
 */
#include "setup/screens/CodeListScreen.h"

#include "common/XArraySort.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/Divisions.h"
#include "setup/screens/DialogFields.h"
#include "setup/screens/GridArrayModel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace velmora::setup {

QTableView* makeCodeListGrid(QWidget* screen, const QString& name, GridArrayModel* model)
{
    auto* grid = new QTableView(screen);
    grid->setObjectName(name);
    grid->setModel(model);
    // Typing into cells is switched off; the screen acts on clicks instead.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QLabel* addHelpPanel(QWidget* screen, QBoxLayout* layout, int minHeightTwips)
{
    auto* middle = new QWidget(screen);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    middle->setMinimumHeight(ui::twipsToPixels(minHeightTwips));
    auto* middleLayout = new QVBoxLayout(middle);
    auto* help = new QLabel(middle);
    help->setObjectName(QStringLiteral("pnlBotText"));
    help->setWordWrap(true);
    help->setFrameShape(QFrame::Panel);
    help->setFrameShadow(QFrame::Sunken);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    middleLayout->addWidget(help);
    layout->addWidget(middle);
    return help;
}

void reportStepError(ui::Prompt& prompt, const QString& step, const std::exception& error)
{
    prompt.error(step + QStringLiteral(" Error: ") + errors::numberedFailureOfCommand(QString(), error, QStringLiteral(" ")));
}


CodeListScreen::CodeListScreen(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                               const CodeListNames& names, QWidget* parent)
    : QDialog(parent), m_session(session), m_forms(forms), m_enterMovesField(enterMovesField), m_names(names)
{
    setObjectName(names.screen);
    setWindowTitle(names.title);
    setModal(true);
    // The array gets its bounds before the model is built on it.
    m_rows.redim(1, 1, 0, names.lastColumn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_model = new GridArrayModel(m_rows, this);
    m_grid = makeCodeListGrid(this, names.grid, m_model);
    // A click acts; moving the current cell with the keyboard does not.
    connect(m_grid, &QTableView::clicked, this, &CodeListScreen::cellClicked);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &CodeListScreen::headingClicked);
    layout->addWidget(m_grid, 1);

    m_help = addHelpPanel(this, layout, names.helpHeightTwips);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("vsBottBott"));
    m_bar->setFixedHeight(ui::twipsToPixels(480));
    layout->addWidget(m_bar);
}

QPushButton* CodeListScreen::newBarButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, m_bar);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, Qt could let the Enter key press the button while the focus is elsewhere in
    // the dialog.
    b->setAutoDefault(false);
    return b;
}

void CodeListScreen::Form_Load()
{
    // Each opening starts afresh, sorted by number.
    resize(ui::twipsToPixels(openingWidthTwips()), ui::twipsToPixels(6050));
    common::PositionForm(this, 0.3, 0.3);
    // The texts part their lines with carriage returns, while the label breaks at newlines.
    m_help->setText(helpText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    SortColumn = m_names.numberKey;
    beforeFill();
    fillGrid();
    configGrid();
    widenToColumns(this, m_grid);
    // Placed last, once the window has taken its width from the columns.
    placeButtons();
}

void CodeListScreen::fillGrid()
{
    // The hourglass lives inside the try block, so it is gone before an error message appears. On
    // an error m_highest keeps its earlier value, and the reload after the block still brings the
    // grid in line with the array.
    try {
        const ui::Hourglass hourglass;
        m_highest = fillRows();
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), m_names.fillStep, e);
    }
    m_model->reload();
}

void CodeListScreen::placeButtons()
{
    common::LayoutOkCancel(this);
}

void CodeListScreen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeButtons();
}

void CodeListScreen::headingClicked(int section)
{
    if (section > CodeListColumn::Name)
        return;
    // Each visible column up to Name has its own sort key column, in the same order from numberKey
    // on. If numberKey were 3, a click on section 1 would sort by column 4. Later sections have no
    // key and are ignored above.
    SortColumn = m_names.numberKey + section;
    common::XArraySort().Sort(m_rows, SortColumn);
    m_model->reload();
}

void CodeListScreen::restoreColumn(int row)
{
    // A further click on the same cell is again a change of cell.
    m_grid->setCurrentIndex(m_model->index(std::max(0, row - m_rows.firstRow()), 0));
}

// Only two columns act: a click on the name edits the row and a click on the code deletes it.
void CodeListScreen::cellClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = m_model->arrayRow(index.row());
    if (index.column() == CodeListColumn::Name)
        editRow(row);
    else if (index.column() == CodeListColumn::Code)
        deleteRow(row);
}

// Text and sort key must change together, or the row would later sort by its old value. The number
// takes part in both keys but its own column is not touched. Neither the order nor the view is
// refreshed here; sortAgain does that.
void CodeListScreen::setCodeAndName(int row, int number, const QString& code, const QString& name)
{
    m_rows.set(row, CodeListColumn::Code, code);
    m_rows.set(row, m_names.numberKey + CodeListColumn::Code, DivisionCodeKey(code, number));
    m_rows.set(row, CodeListColumn::Name, name);
    m_rows.set(row, m_names.numberKey + CodeListColumn::Name, DivisionNameKey(name, code, number));
}

void CodeListScreen::sortAgain()
{
    common::XArraySort().Sort(m_rows, SortColumn);
    m_model->reload();
}

// After a deletion the grid is filled again through fillRows rather than patched. A No, a refusal
// by deleteStored and an error all end at restoreColumn, so the same cell can be clicked again.
// The add button m_add must exist before this can succeed.
void CodeListScreen::deleteRow(int row)
{
    const QString code = m_rows.text(row, CodeListColumn::Code);
    if (!asksForBlankCode() && code.trimmed().isEmpty())
        return;
    if (m_session.prompt().yesNo(QStringLiteral("Delete Code ") + code + QStringLiteral(" ?")) == ui::Answer::Yes) {
        try {
            if (deleteStored(m_rows.text(row, CodeListColumn::Number).toInt())) {
                m_add->setFocus();
                fillGrid();
                m_grid->setCurrentIndex(m_model->index(0, 0));
                return;
            }
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Delete ") + m_names.kind, e);
        }
    }
    restoreColumn(row);
}

void CodeListScreen::cmdClose_Click()
{
    reject();
}

// Overridden because QDialog also comes here for the Escape key and the window's close button, so
// each way out reloads the cache. A failed reload is reported but does not keep the screen open.
void CodeListScreen::reject()
{
    try {
        reloadCache();
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), m_names.cacheStep, e);
    }
    QDialog::reject();
}

CodeEditDialog::CodeEditDialog(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                               const QString& name, QWidget* parent)
    : OkCancelFieldDialog(enterMovesField, prompt, parent), m_meet(meet), m_prompt(prompt)
{
    setObjectName(name);
    setModal(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("vsTop"));
    m_fields = new QGridLayout(m_top);
}

// Fields stack in the order of the calls, as each takes the next free grid row. An empty pattern
// in accepts means that no validator is set; otherwise the box owns it.
std::pair<QLabel*, QLineEdit*> CodeEditDialog::addField(const QString& name, const QString& caption, int maxLength,
                                                        const QString& accepts)
{
    auto* label = new QLabel(caption, m_top);
    auto* box = new QLineEdit(m_top);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    if (!accepts.isEmpty())
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(accepts), box));
    addBox(box);
    const int row = m_fields->rowCount();
    m_fields->addWidget(label, row, 0, Qt::AlignRight);
    m_fields->addWidget(box, row, 1);
    return std::pair{label, box};
}

// Must run before showRow, which uses both boxes. Only the code is capitalized as typed.
void CodeEditDialog::addCodeAndName(const QString& codeBox, int codeLength, const QString& nameBox,
                                    const QString& nameCaption, int nameLength, int boxWidthTwips)
{
    m_code = addField(codeBox, QStringLiteral("Code :"), codeLength).second;
    m_code->setFixedWidth(ui::twipsToPixels(boxWidthTwips));
    capitalizeAsTyped(m_code);
    m_name = addField(nameBox, nameCaption, nameLength).second;
}

void CodeEditDialog::addNumberedFields(const QString& name, std::initializer_list<NumberedField> fields,
                                       int boxWidthTwips)
{
    for (const NumberedField& field : fields) {
        // The suffix goes on counting over several calls: with three boxes present, the next one
        // ends in _3.
        auto [label, box] = addField(name + u'_' + QString::number(m_numbered.size()), QString::fromLatin1(field.caption),
                                     field.maxLength, QString::fromLatin1(field.accepts));
        box->setFixedWidth(ui::twipsToPixels(boxWidthTwips));
        m_numberedLabels << label;
        m_numbered << box;
    }
}

// Affects the first count fields, so count must not exceed the number added.
void CodeEditDialog::showNumberedFields(int count, bool shown)
{
    for (int i = 0; i < count; ++i) {
        m_numbered[i]->setVisible(shown);
        m_numberedLabels[i]->setVisible(shown);
    }
}

int CodeEditDialog::showRow(const QString& title, const QString& code, const QString& name, int heightTwips)
{
    resize(ui::twipsToPixels(5400), ui::twipsToPixels(heightTwips));
    common::PositionForm(this, 0.45, 0.3);
    setWindowTitle(title);
    m_code->setText(code.trimmed());
    m_name->setText(name.trimmed());
    m_code->setFocus();
    // With the code selected, typing replaces it at once.
    m_code->selectAll();
    return exec();
}

// The message comes first, so the return to the box happens after it has been closed.
void CodeEditDialog::refuse(const QString& message, QLineEdit* box)
{
    m_prompt.message(message);
    typing().returnTo(box);
}

void CodeEditDialog::finishLayout()
{
    // Column 2 holds no field and takes the spare width, which keeps labels and boxes together at
    // the left.
    m_fields->setColumnStretch(2, 1);
    m_layout->addWidget(m_top, 1);
    const OkCancelBar bar = addOkCancelBar(this, m_layout);
    connect(bar.ok, &QPushButton::clicked, this, &CodeEditDialog::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &CodeEditDialog::cmdCancel_Click);
}

void CodeEditDialog::cmdCancel_Click()
{
    // Set before reject() ends exec(), so the caller of showRow finds it already false.
    Accept = false;
    reject();
}

} // namespace velmora::setup
