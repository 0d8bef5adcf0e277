/*
 * Shows the meet's time standards as a grid of events by tags, with a second grid holding the tags
 * and their flags. Both grids draw from two arrays that LoadTimeStandards fills; array rows count
 * from 1 and model rows from 0, so each crossing adds or takes one. A typed standard goes from the
 * delegate through storeCell to the database and the array, and the cell is then redrawn. Adding,
 * renaming or deleting a tag writes to the database first and then rebuilds everything through
 * RefreshTimeStdScreen, because the tags decide which columns the standards grid has.
 */
#include "setup/screens/frmTimeStd.h"

#include "common/Names.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "setup/TimeStandards.h"
#include "setup/screens/GridArrayModel.h"
#include "setup/screens/frmTimeStdTag.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace velmora::setup {

namespace Col = StandardColumn;
namespace Tag = TagColumn;
using ui::twipsToPixels;

// The standards array as a table: tag columns take typed standards through `typed`.
class StandardsModel : public QAbstractTableModel {
public:
    // Keeps references to both arrays instead of copies, so the dialog can refill them in place.
    // The view learns of a refill only through reload(), and of a single new value only through
    // cellChanged().
    StandardsModel(common::GridArray& array, const common::GridArray& tags, QObject* parent)
        : QAbstractTableModel(parent), m_array(array), m_tags(tags)
    {
    }
    // A standard written into a cell, as one typed into it: whether it was stored.
    std::function<bool(const QModelIndex&, const QString&)> typed;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat table: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : m_array.rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The count follows the tags and not the standards array, so a new tag gets its column as
        // soon as the tags array has its row.
        return parent.isValid() ? 0 : Col::TrackOrField + 1 + m_tags.rowCount();
    }
    bool editableColumn(int column) const
    {
        // Tag row r stands in column TrackOrField + r, so column TrackOrField + 2 belongs to tag
        // row 2. The range test comes before the array is read. A blank or zero Ptr marks a row
        // that is no stored tag, such as the blank row the array starts with, and its column stays
        // closed to typing.
        const int tagRow = column - Col::TrackOrField;
        return column >= Col::FirstTag && tagRow <= m_tags.lastRow() && m_tags.text(tagRow, Tag::Ptr).toLongLong() != 0;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && editableColumn(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The column is checked against the standards array as well, because columnCount() is
        // worked out from the tags and the two arrays need not be equally wide.
        if (!index.isValid() || index.row() >= m_array.rowCount() || index.column() > m_array.lastColumn())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_array.text(index.row() + 1, index.column());
        if (role == Qt::TextAlignmentRole) {
            if (index.column() == Col::Number)
                return int(Qt::AlignCenter);
            return int(index.column() >= Col::FirstTag ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Nothing is emitted here: `typed` leads through the delegate to storeCell, which
        // announces the changed cell itself once it is stored. Until `typed` is set, every write
        // is refused.
        if (role != Qt::EditRole || !index.isValid() || !typed)
            return false;
        return typed(index, value.toString());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::TextAlignmentRole)
            return int(section == Col::Title ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        if (section == Col::Number)
            return QStringLiteral("Evt#");
        if (section == Col::Title)
            return QStringLiteral("Event Name");
        // The same column-to-tag-row step as in editableColumn; a section past the last tag gets
        // no heading.
        if (section >= Col::FirstTag && section - Col::TrackOrField <= m_tags.lastRow())
            return m_tags.text(section - Col::TrackOrField, Tag::Name);
        return {};
    }
    void reload()
    {
        // The array has already been changed by the time this runs, so the reset only makes the
        // views read everything again. It also clears the view's current cell, which callers must
        // set again if they need it.
        beginResetModel();
        endResetModel();
    }
    void cellChanged(const QModelIndex& index) { emit dataChanged(index, index); }

private:
    common::GridArray& m_array;
    const common::GridArray& m_tags;
};

// The standards grid: a cell opens for typing as it becomes current.
class StandardsGrid : public QTableView {
public:
    explicit StandardsGrid(QWidget* parent) : QTableView(parent) {}

    // Where the key that leaves a standard goes on to: Right, Tab and Enter forward along the tags
    // and on to the next event's first tag, Left and Shift+Tab back, Up and Down an event.
    QModelIndex target(const QModelIndex& from, ui::CellMove move) const
    {
        // The columns before the first tag hold no standards, so a move from there has no target
        // and gets an invalid index.
        if (from.column() < Col::FirstTag)
            return {};
        // The limits keep every move inside the tag columns, so Tab and Enter never land on the
        // event number or title.
        const QModelIndex to = ui::TypedGridDelegate::CellWithinColumns(*model(), from, move, Col::FirstTag,
                                                                        model()->columnCount() - 1);
        // On to the next row's first standard: the grid shows its start again.
        if (move == ui::CellMove::Next && to.isValid() && to.row() != from.row())
            horizontalScrollBar()->setValue(0);
        return to;
    }
};

// Opens a standard with one blank after its text, all selected, so that leaving it always
// stores what it shows.
class StandardsDelegate : public ui::TypedGridDelegate {
public:
    using ui::TypedGridDelegate::TypedGridDelegate;

protected:
    QString openingText(const QModelIndex& index) const override
    {
        // Trimming first keeps blanks from piling up: "25.00" and "25.00 " both open as "25.00 ".
        // storeCell gives a refused text back in the same form.
        return index.data(Qt::EditRole).toString().trimmed() + QLatin1Char(' ');
    }
};

// The tags array as a table: the flags as ticked boxes.
class TagsModel : public GridArrayModel {
public:
    TagsModel(const common::GridArray& array, QObject* parent) : GridArrayModel(array, parent), m_array(array) {}
    // The flag columns answer with a tick state and an empty display text, so only the box shows
    // and not the stored value. The ticks are changed by the dialog's tagCellChanged and not
    // through this model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int c = index.column();
        if (index.isValid() && (c == Tag::ForTimeStd || c == Tag::ForEntryQual)) {
            if (role == Qt::CheckStateRole)
                return m_array.boolean(index.row() + 1, c) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole)
                return {};
        }
        return GridArrayModel::data(index, role);
    }

private:
    const common::GridArray& m_array;
};

// --- frmTimeStd ---

frmTimeStd::frmTimeStd(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                       reports::ReportPrintContext& printing, QWidget* parent)
    : ActivatedDialog(parent), m_session(session), m_forms(forms), m_enterMovesField(enterMovesField), m_printing(printing),
      m_report(std::make_unique<report::ReportEngine>())
{
    setObjectName(QStringLiteral("frmTimeStd"));
    setWindowTitle(QStringLiteral("Time/Mark Standards"));
    setModal(true);
    // The standards start with no rows (1 to 0) and the tags with one blank row (1 to 1). Both
    // need their bounds before the models below are attached, since a view asks for row and column
    // counts at once.
    StandardsArray.redim(1, 0, 0, Col::FirstTag);
    TagsArray.redim(1, 1, 0, Tag::Last);
    auto* layout = new QVBoxLayout(this);

    m_standards = new StandardsGrid(this);
    m_standards->setObjectName(QStringLiteral("TDBGridStds"));
    m_standardsModel = new StandardsModel(StandardsArray, TagsArray, this);
    m_standards->setModel(m_standardsModel);
    m_delegate = new StandardsDelegate(m_standards, m_session.prompt());
    // The delegate hands each finished text to storeCell, whose answer decides whether the cell
    // closes or opens again.
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return storeCell(cell, text); };
    m_delegate->endingKey = ui::TypedGridDelegate::EnterTabAndArrowKeys;
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) { return m_standards->target(from, move); };
    m_delegate->opensOnArrival = true;
    m_standards->setItemDelegate(m_delegate);
    // A value set through the model takes the delegate's commit, so it meets the same check as one
    // typed by hand.
    m_standardsModel->typed = [this](const QModelIndex& cell, const QString& text) {
        return m_delegate->commit(cell, text);
    };
    m_standards->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor on arrival; the other triggers reopen it on a cell that is
    // already current, where no change of cell would occur.
    m_standards->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                                 | QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    m_standards->verticalHeader()->hide();
    m_standards->verticalHeader()->setDefaultSectionSize(m_standards->fontMetrics().height() + 6);
    layout->addWidget(m_standards, 1);

    auto* middle = new QHBoxLayout;
    m_tags = new QTableView(this);
    m_tags->setObjectName(QStringLiteral("TDBGridTags"));
    m_tagsModel = new TagsModel(TagsArray, this);
    m_tags->setModel(m_tagsModel);
    m_tags->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tags->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tags->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tags->verticalHeader()->hide();
    m_tags->verticalHeader()->setDefaultSectionSize(m_tags->fontMetrics().height() + 6);
    m_tags->setFixedHeight(twipsToPixels(2000));
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would stay on the old one.
    connect(m_tags->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tagCellChanged(current); });
    middle->addWidget(m_tags, 0, Qt::AlignTop);

    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption, void (frmTimeStd::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog an auto-default button is pressed by Enter, but here Enter has to move on to
        // the next standard.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("cmdAddTag", "&Add Tag", &frmTimeStd::cmdAddTag_Click);
    button("cmdEditTag", "&Edit Tag", &frmTimeStd::cmdEditTag_Click);
    button("cmdDeleteTag", "&Delete Tag", &frmTimeStd::cmdDeleteTag_Click);
    m_close = button("cmdClose", "&Close", &frmTimeStd::cmdClose_Click);
    buttons->addStretch();
    middle->addLayout(buttons);

    auto* options = new QVBoxLayout;
    auto* qual = new QGroupBox(QStringLiteral("Qual with 1 Tag"), this);
    qual->setObjectName(QStringLiteral("fraEntryQual"));
    auto* qualLayout = new QVBoxLayout(qual);
    const char* entryCaptions[] = {"Equal to or better", "Worse than"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(entryCaptions[i]), qual);
        option->setObjectName(QStringLiteral("OptEntry_%1").arg(i));
        // Uses clicked, which setChecked does not emit, so showing the stored setting does not
        // write it back to the database.
        connect(option, &QRadioButton::clicked, this, [this, i] { OptEntry_Click(i); });
        qualLayout->addWidget(option);
        m_optEntry << option;
    }
    options->addWidget(qual);
    auto* sort = new QGroupBox(QStringLiteral("Report Sort"), this);
    sort->setObjectName(QStringLiteral("fraReportSort"));
    auto* sortLayout = new QVBoxLayout(sort);
    const char* sortCaptions[] = {"By Event #", "By Division", "By Age Group"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(sortCaptions[i]), sort);
        // The object names count from 1 and the list from 0: optSort_1 is m_optSort[0], which
        // cmdCreateReport_Click reads as the sort by event.
        option->setObjectName(QStringLiteral("optSort_%1").arg(i + 1));
        sortLayout->addWidget(option);
        m_optSort << option;
    }
    m_optSort.first()->setChecked(true);
    m_createReport = new QPushButton(QStringLiteral("Create &Report"), sort);
    m_createReport->setObjectName(QStringLiteral("cmdCreateReport"));
    m_createReport->setAutoDefault(false);
    connect(m_createReport, &QPushButton::clicked, this, &frmTimeStd::cmdCreateReport_Click);
    sortLayout->addWidget(m_createReport);
    options->addWidget(sort);
    middle->addLayout(options);
    middle->addStretch();
    layout->addLayout(middle);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottom"));
    bottom->setMinimumHeight(twipsToPixels(900));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_help = new QLabel(bottom);
    m_help->setObjectName(QStringLiteral("pnlBottom"));
    m_help->setWordWrap(true);
    m_help->setFrameShape(QFrame::Panel);
    m_help->setFrameShadow(QFrame::Sunken);
    // A label breaks lines at a line feed and not at a carriage return, hence the replacement.
    m_help->setText(TimeStandardsHelpText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    bottomLayout->addWidget(m_help, 1);
    auto* exportButton = new QPushButton(QStringLiteral("Export"), bottom);
    exportButton->setObjectName(QStringLiteral("cmdExport"));
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, &frmTimeStd::cmdExport_Click);
    bottomLayout->addWidget(exportButton);
    auto* importButton = new QPushButton(QStringLiteral("Import"), bottom);
    importButton->setObjectName(QStringLiteral("cmdImport"));
    importButton->setAutoDefault(false);
    connect(importButton, &QPushButton::clicked, this, &frmTimeStd::cmdImport_Click);
    bottomLayout->addWidget(importButton);
    layout->addWidget(bottom);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Takes the wanted size or what the screen leaves, whichever is smaller. At 15 twips to a
        // pixel, 13000 twips is about 867 pixels, so an area 800 pixels wide gives a width of 760.
        // Without a primary screen the layout's own size stands.
        resize(std::min(area.width() - 40, twipsToPixels(13000)), std::min(area.height() - 80, twipsToPixels(9000)));
    }
    common::PositionForm(this, 0.5, 0.2);
}

// Members are destroyed before the QWidget base deletes its children, so the grid is deleted here
// by hand while both arrays still exist. Setting m_closing first makes storeCell answer "held", so
// an editor that goes with the grid writes nothing to the database.
frmTimeStd::~frmTimeStd()
{
    // An editor still open goes with the grid, before the arrays it would write into.
    m_closing = true;
    delete m_standards;
}

// accept(), reject() and closing the window all end here, which makes it the one place to store an
// open cell. The visibility test skips the commit when the dialog is not on screen.
void frmTimeStd::done(int result)
{
    // A standard still being typed is stored as leaving its cell would store it.
    if (isVisible())
        m_delegate->commitOpen();
    QDialog::done(result);
}

// `step` completes the sentence, so it is worded as an activity: "storing the standard" gives
// "Problem storing the standard: " and then the cause.
void frmTimeStd::failed(const QString& step, const std::exception& error)
{
    m_session.prompt().error(QStringLiteral("Problem ") + step + QStringLiteral(": ") + reports::FailureDescription(error));
}

void frmTimeStd::Form_Activate()
{
    // The data is loaded at the first activation only; later ones, such as the return from a
    // message or the tag dialog, keep what is on screen.
    if (m_firstActivation) {
        m_firstActivation = false;
        m_optEntry[m_session.MeetSettings().entryqual_faster ? 0 : 1]->setChecked(true);
        RefreshTimeStdScreen();
    }
    // The screens that keep tags and standards in memory read them again.
    database::ReloadFlags& reload = m_session.Reload();
    // Raised at every activation, whether or not anything was changed, because this screen keeps
    // no record of its own changes.
    reload.ScoringTagsChanged = true;
    reload.SummaryStdsStale = true;
    reload.QualMarksStale = true;
}

void frmTimeStd::RefreshTimeStdScreen()
{
    // processEvents below can deliver clicks in the middle of a refresh. This test stops a second
    // refresh from starting inside the first, and the handlers that test Updating drop such
    // clicks.
    if (Updating)
        return;
    Updating = true;
    const QString help = m_help->text();
    QFont bold = m_help->font();
    bold.setBold(true);
    bold.setPointSize(10);
    m_help->setFont(bold);
    m_help->setText(QStringLiteral("Please wait while updating..."));
    // Lets the waiting text be painted before the load occupies the thread.
    QCoreApplication::processEvents();
    // These values also serve a failed load: no entry qualification tag, so the options are
    // disabled, and hasEvents still true, so the error is not followed by a message that there are
    // no events.
    int entryQual = 0;
    bool hasEvents = true;
    try {
        const ui::Hourglass hourglass;
        entryQual = LoadTimeStandards(m_session.MeetDatabase(), TagsArray, StandardsArray, m_session.DivisionCache(),
                                      m_session.services(), hasEvents);
    } catch (const errors::Error& e) {
        failed(QStringLiteral("reading the time standards"), e);
    }
    m_tagsModel->reload();
    enableOptions(entryQual);
    ConfigTags();
    if (!hasEvents)
        m_session.prompt().message(QStringLiteral("No events set-up"));
    LayoutStandardsGrid();
    QFont regular = m_help->font();
    regular.setBold(false);
    regular.setPointSize(QApplication::font().pointSize());
    m_help->setFont(regular);
    m_help->setText(help);
    // Done before the repaint below lets presses through, so none made now is lost.
    Updating = false;
    QCoreApplication::processEvents();
}

void frmTimeStd::ConfigTags()
{
    m_tagsModel->setHeadings({QStringLiteral("Tag"), QString(), QString(), QStringLiteral("For Time/Mark Stds"),
                              QStringLiteral("For Entry Qual"), QStringLiteral("For Scoring")});
    for (int c : {int(Tag::Name), int(Tag::ForTimeStd), int(Tag::ForEntryQual)})
        m_tagsModel->setAlignment(c, Qt::AlignCenter);
    m_tagsModel->reload();
    // Ptr, Key and ForScoring stay in the array for the code to use but are not shown.
    for (int c = 0; c <= Tag::Last; ++c)
        m_tags->setColumnHidden(c, c == Tag::Ptr || c == Tag::Key || c == Tag::ForScoring);
    setColumnWidthTwips(m_tags, Tag::Name, 900);
    setColumnWidthTwips(m_tags, Tag::ForTimeStd, 1600);
    setColumnWidthTwips(m_tags, Tag::ForEntryQual, 1600);
    // The grid is made exactly as wide as its visible columns, so their widths must be set first.
    // With a frame of 1, a scroll bar of 16 and columns of 60, 106 and 106 pixels, the width is 2
    // + 16 + 272 = 290.
    int width = m_tags->frameWidth() * 2 + m_tags->verticalScrollBar()->sizeHint().width();
    for (int c : {int(Tag::Name), int(Tag::ForTimeStd), int(Tag::ForEntryQual)})
        width += m_tags->columnWidth(c);
    m_tags->setFixedWidth(width);
}

void frmTimeStd::LayoutStandardsGrid()
{
    // The reset comes first because the number of tags may have changed, and columns can be hidden
    // or sized only once the view knows of them.
    m_standardsModel->reload();
    for (int c = 0; c < m_standardsModel->columnCount(); ++c)
        m_standards->setColumnHidden(c, c != Col::Number && c != Col::Title && c < Col::FirstTag);
    setColumnWidthTwips(m_standards, Col::Number, 600);
    setColumnWidthTwips(m_standards, Col::Title, 3000);
    for (int c = Col::FirstTag; c < m_standardsModel->columnCount(); ++c)
        setColumnWidthTwips(m_standards, c, 850);
}

void frmTimeStd::enableOptions(int entryQualTags)
{
    for (QRadioButton* option : m_optEntry)
        option->setEnabled(entryQualTags == 1);
}

ui::CellAnswer frmTimeStd::storeCell(const QModelIndex& cell, const QString& text)
{
    // While the dialog is being destroyed nothing more may be stored or reported.
    if (m_closing)
        return ui::CellAnswer::held();
    // Stays false when the database call throws, so a failed write is treated like a refused
    // value: the typed text is kept and the cell opens again.
    bool stored = false;
    try {
        stored = StoreStandardCell(m_session.MeetDatabase(), StandardsArray, cell.row() + 1, cell.column(), text,
                                   TagsArray, m_session.services(), m_session.prompt())
            != CellOutcome::Refused;
    } catch (const errors::Error& e) {
        failed(QStringLiteral("storing the standard"), e);
    }
    if (!stored) {
        // The parse has said why: the cell opens again with what was typed.
        return ui::CellAnswer::refused(text.trimmed() + QLatin1Char(' '));
    }
    // The grid draws from the array, so the cell is announced as changed to show what the array
    // now holds.
    m_standardsModel->cellChanged(cell);
    return ui::CellAnswer::stored();
}

int frmTimeStd::currentTagRow() const
{
    const QModelIndex current = m_tags->currentIndex();
    // Gives 1 when no row is current. That row may be the blank one, so callers test the tag's
    // name before they use it.
    return current.isValid() ? current.row() + 1 : 1;
}

void frmTimeStd::tagCellChanged(const QModelIndex& current)
{
    // setCurrentIndex below raises the same signal again; m_handlingTag keeps the move from being
    // taken for another click.
    if (m_handlingTag || Updating)
        return;
    const QScopedValueRollback<bool> guard(m_handlingTag, true);
    if (!current.isValid()) {
        m_tags->setCurrentIndex(m_tagsModel->index(0, 0));
        return;
    }
    const int column = current.column();
    const int row = current.row() + 1;
    // Only arrival in one of the two flag columns of a named tag changes anything; the blank row
    // has no tag to flag.
    if ((column != Tag::ForTimeStd && column != Tag::ForEntryQual) || TagsArray.text(row, Tag::Name).trimmed().isEmpty())
        return;
    const bool shown = TagsArray.boolean(row, column);
    // Returning to the name column lets the same box be clicked again: the toggle hangs on a
    // change of current cell, and a second click on a cell that is still current would raise none.
    auto back = [this, row] { m_tags->setCurrentIndex(m_tagsModel->index(row - 1, Tag::Name)); };
    // Only ticking is checked, since at most one tag may be marked for entry qualification;
    // unticking is always let through.
    if (column == Tag::ForEntryQual && !shown) {
        for (int r = 1; r <= TagsArray.lastRow(); ++r) {
            if (TagsArray.boolean(r, Tag::ForEntryQual)) {
                m_session.prompt().message(OneEntryQualTagMessage());
                back();
                return;
            }
        }
    }
    try {
        // The array follows the database: it takes the new flag only after SetTagFlag has accepted
        // it, so a refusal or an error leaves the old tick on screen.
        if (SetTagFlag(m_session.MeetDatabase(), TagsArray.text(row, Tag::Ptr).toLongLong(), column, !shown))
            TagsArray.set(row, column, !shown);
        else if (column == Tag::ForEntryQual && !shown)
            m_session.prompt().message(OneEntryQualTagMessage()); // ticked meanwhile on another computer
    } catch (const errors::Error& e) {
        failed(QStringLiteral("changing the tag"), e);
    }
    if (column == Tag::ForEntryQual) {
        // Counted afresh from the array, so the result is right after a tick, an untick or a
        // refusal. Unticking the only marked tag gives 0 and disables the options.
        int count = 0;
        for (int r = 1; r <= TagsArray.lastRow(); ++r)
            count += TagsArray.boolean(r, Tag::ForEntryQual) ? 1 : 0;
        enableOptions(count);
    }
    // The reset clears the current cell, so the return to the name column has to come after it.
    m_tagsModel->reload();
    back();
}

bool frmTimeStd::askTagName(const QString& caption, const QString& start, const QString& step,
                            const std::function<void(db::Database&, const QString& tag)>& change)
{
    frmTimeStdTag& dialog = m_forms.get<frmTimeStdTag>(m_enterMovesField, m_session.prompt());
    dialog.FormCaption = caption;
    dialog.TagNameStart = start;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool changed = false;
    // Holds references to this call's locals and arguments, so it may be called only while
    // showDialog() runs. It is emptied straight afterwards because the dialog object belongs to
    // the form registry and not to this call.
    dialog.store = [this, &dialog, &changed, &step, &change] {
        try {
            change(m_session.MeetDatabase(), dialog.TagName);
        } catch (const errors::Error& e) {
            failed(step, e);
            return false;
        }
        changed = true;
        return true;
    };
    dialog.showDialog();
    dialog.store = {};
    // A cancelled dialog has changed nothing, so the reload is skipped.
    if (changed)
        RefreshTimeStdScreen();
    return changed;
}

void frmTimeStd::changeTags(const QString& step, const std::function<void(db::Database&)>& change)
{
    try {
        change(m_session.MeetDatabase());
    } catch (const errors::Error& e) {
        failed(step, e);
    }
    // Runs after a failure too, so the screen shows what the database really holds.
    RefreshTimeStdScreen();
}

void frmTimeStd::cmdAddTag_Click()
{
    if (Updating)
        return;
    askTagName(QStringLiteral("Add Time Std Tag Name"), QString(), QStringLiteral("adding the tag"),
               [](db::Database& meet, const QString& tag) { AddTagName(meet, tag); });
}

void frmTimeStd::cmdEditTag_Click()
{
    if (Updating)
        return;
    const int row = currentTagRow();
    const QString name = TagsArray.text(row, Tag::Name);
    if (name.trimmed().isEmpty())
        return;
    // The tag's key is read before the dialog opens, so the rename does not depend on which row is
    // current later.
    const qint64 ptr = TagsArray.text(row, Tag::Ptr).toLongLong();
    askTagName(QStringLiteral("Edit Time Std Tag Name"), name, QStringLiteral("renaming the tag"),
               [ptr, &name](db::Database& meet, const QString& tag) {
                   // An unchanged name writes nothing: "AA " typed for "AA" is trimmed and found
                   // equal. The dialog still closes as if the change had been stored.
                   if (tag.trimmed() != name)
                       RenameTag(meet, ptr, tag);
               });
}

void frmTimeStd::cmdDeleteTag_Click()
{
    if (Updating)
        return;
    const int row = currentTagRow();
    const QString name = TagsArray.text(row, Tag::Name);
    if (name.trimmed().isEmpty())
        return;
    if (m_session.prompt().yesNo(QStringLiteral("Delete tag ") + name + QStringLiteral(" and all of its time standards ?"))
        != ui::Answer::Yes)
        return;
    const qint64 ptr = TagsArray.text(row, Tag::Ptr).toLongLong();
    changeTags(QStringLiteral("deleting the tag"), [ptr](db::Database& meet) { DeleteTag(meet, ptr); });
    // changeTags has reloaded the array by now. If row 3 of 3 was deleted, the last row is 2, so
    // the selection goes to the first tag instead of a row that is gone.
    if (row > TagsArray.lastRow())
        m_tags->setCurrentIndex(m_tagsModel->index(0, 0));
}

void frmTimeStd::OptEntry_Click(int index)
{
    if (Updating)
        return;
    try {
        // Button 0 is "Equal to or better" and is stored as true, button 1 "Worse than" as false.
        database::SetEntryQualFaster(index == 0, m_session);
    } catch (const errors::Error& e) {
        failed(QStringLiteral("saving the entry qualification"), e);
        // Puts the button back to the setting in force, since the click has already moved the
        // mark.
        m_optEntry[m_session.MeetSettings().entryqual_faster ? 0 : 1]->setChecked(true);
    }
}

void frmTimeStd::cmdClose_Click()
{
    if (Updating)
        return;
    // Goes on to done(), where a standard still open for typing is committed.
    accept();
}

void frmTimeStd::cmdExport_Click()
{
    if (!Updating)
        m_session.prompt().message(QStringLiteral("Export of time standards not available."));
}

void frmTimeStd::cmdImport_Click()
{
    if (!Updating)
        m_session.prompt().message(QStringLiteral("Import of time/mark standards not available."));
}

void frmTimeStd::cmdCreateReport_Click()
{
    const ui::ButtonAtWork atWork(m_createReport, QStringLiteral("Creating Report..."));
    // Paints the button's working caption before the report occupies the thread.
    QCoreApplication::processEvents();
    // Age group is the default and is not tested for: it applies when neither of the first two
    // buttons is checked.
    StandardsReportSort sort = StandardsReportSort::ByAgeGroup;
    if (m_optSort[0]->isChecked())
        sort = StandardsReportSort::ByEvent;
    else if (m_optSort[1]->isChecked())
        sort = StandardsReportSort::ByDivision;
    reports::ReportHeaderSettings header;
    header.MeetDatabasePath = m_session.MeetDatabasePath();
    header.Meet = m_session.MeetSettings();
    // Worked out from header.Meet, so the settings must be copied in before this line.
    header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
    header.PaperSize = m_printing.PaperSize;
    header.Formats = m_session.services().formats();
    {
        const ui::Hourglass hourglass;
        // The report is made from the arrays already in memory, so it prints the standards as this
        // screen holds them.
        PrintTimeStandardsReport(*m_report, m_printing, header, StandardsArray, TagsArray, sort, ReportPdfFile,
                                 m_session.prompt());
    }
}

} // namespace velmora::setup
