/*
 * Runs the modal records screen, where a tag list chooses which record rows are shown, a grid
 * edits them, and buttons import, export, update and print them. Rows are read from the meet
 * database into TagListArray and EventRecordArray and reach the two grids through models, while
 * typed text comes back through the delegate into checkCell, which stores it and tells the
 * delegate what to do next. Long steps run the event loop to keep the panel painted, so the
 * command slots that change or leave the data test IsUpdating first. m_togglingHide silences the
 * selection handlers while code moves a cell pointer, and m_closing stops storing while the screen
 * goes away. Model rows count from 0 and array rows from firstRow(), so each crossing converts.
 */
#include "records/screens/frmRecords.h"

#include "common/ProgramTexts.h"
#include "common/SystemHelpers.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "common/ListHelpers.h"
#include "database/MeetSession.h"
#include "interchange/ImportEventTable.h"
#include "interchange/ImportFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/screens/ImportCommands.h"
#include "interchange/screens/ImportExceptionsReport.h"
#include "interchange/screens/frmImportQuestions.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/HoldingGrid.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/Hourglass.h"
#include "records/RecordsExport.h"
#include "records/RecordsGrid.h"
#include "records/RecordsImport.h"
#include "records/RecordsReport.h"
#include "records/RecordsUpdate.h"
#include "records/screens/frmRecordsTag.h"
#include "records/screens/frmRecordsUpdate.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "setup/screens/GridArrayModel.h"
#include "shell/UserRights.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include <algorithm>

namespace velmora::records {

namespace Col = RecordColumn;
namespace TagCol = TagListColumn;
using ui::twipsToPixels;

namespace {

// The records screen's Import in the rights table: the administrator, the meet open single-user.
const QString RecordsImportCommand = QStringLiteral("cmdImportRecords");

// The bottom panel while a long step runs: its help text kept, the step's text in bold 10-point
// type in the middle, and the help text back in regular type at the top left afterwards,
// whatever road the step leaves by.

class PanelNotice {
public:
    // A scan of the results also raises the panel in the highlight colour, so that it stands out
    // for as long as the scan runs.
    enum Look { Plain, Scanning };
    // Text, shadow, palette and fill are copied before the body changes anything, so the
    // destructor can put them back. The font is not kept: the destructor rebuilds it.
    PanelNotice(QLabel* panel, const QString& text, Look look = Plain)
        : m_panel(panel), m_kept(panel->text()), m_look(look), m_keptShadow(panel->frameShadow()),
          m_keptPalette(panel->palette()), m_keptFill(panel->autoFillBackground())
    {
        // The lit palette starts as a copy of the kept one, so only the window and text colours
        // differ. The fill has to be on as well, or the label would not paint its own background.
        if (m_look == Scanning) {
            QPalette lit = m_keptPalette;
            lit.setColor(QPalette::Window, lit.color(QPalette::Highlight));
            lit.setColor(QPalette::WindowText, lit.color(QPalette::HighlightedText));
            m_panel->setPalette(lit);
            m_panel->setAutoFillBackground(true);
            m_panel->setFrameShadow(QFrame::Raised);
        }
        QFont bold = m_panel->font();
        bold.setBold(true);
        bold.setPointSize(10);
        m_panel->setFont(bold);
        m_panel->setAlignment(Qt::AlignCenter);
        // Last, because it runs the event loop: the panel is painted with font, colours and text
        // together before the long step takes the thread.
        show(text);
    }
    ~PanelNotice()
    {
        // Regular type is made from the panel's present font with bold off and the application's
        // point size, so notices that overlap still end in regular type.
        QFont regular = m_panel->font();
        regular.setBold(false);
        regular.setPointSize(QApplication::font().pointSize());
        m_panel->setFont(regular);
        m_panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A Plain notice left these three alone, so it has nothing to restore here.
        if (m_look == Scanning) {
            m_panel->setFrameShadow(m_keptShadow);
            m_panel->setAutoFillBackground(m_keptFill);
            m_panel->setPalette(m_keptPalette);
        }
        // This also runs the event loop, so queued clicks can be handled while the notice is going
        // away. Whoever needs them refused must keep its own flag set until after this.
        show(m_kept);
    }
    // A copy would restore the panel a second time, possibly in the middle of another step.
    PanelNotice(const PanelNotice&) = delete;
    PanelNotice& operator=(const PanelNotice&) = delete;

    // Processing events paints the text although the caller keeps the thread. It also delivers
    // waiting input, so slots of the screen can run inside this call.
    void show(const QString& text)
    {
        m_panel->setText(text);
        QCoreApplication::processEvents();
    }

private:
    QLabel* m_panel;
    // The text found on the panel at the start. For a notice opened inside another one, that is
    // the outer notice's text, and the help text returns when the outer one ends.
    QString m_kept;
    Look m_look;
    QFrame::Shadow m_keptShadow;
    QPalette m_keptPalette;
    bool m_keptFill;
};

// The bottom panel as a step's progress: taken over at its first text, given back when
// `notice` goes.
RecordsPanel panelOf(QLabel* panel, std::optional<PanelNotice>& notice)
{
    // The returned function holds `notice` by reference, so the optional must outlive it. The
    // callers keep both inside one call.
    return [panel, &notice](const QString& text) {
        if (notice)
            notice->show(text);
        else
            notice.emplace(panel, text);
    };
}


// The shown columns of the records grid: caption, width in twips, cell alignment, heading
// alignment and the most characters a cell takes (0: no limit).
struct ShownColumn {
    // Index in the records array and in the model, which are the same number. Lookups go by this
    // value and not by the place in the table below.
    int column;
    const char* caption;
    int width;
    Qt::Alignment cell;
    Qt::Alignment heading;
    int maxLength;
};

// Being listed here is what makes a column visible: ConfigRecordsGrid hides every column without
// an entry. A new shown column needs its line here and no other change for caption, width,
// alignment or length.
const ShownColumn kShown[] = {
    {Col::Number, "Evt#", 600, Qt::AlignCenter, Qt::AlignCenter, 0},
    {Col::Title, "Event Name", 3000, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, 0},
    {Col::Hide, "Hide", 450, Qt::AlignCenter, Qt::AlignCenter, 0},
    {Col::TagName, "Tag Name", 1200, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, 0},
    {Col::Mark, "Mark", 800, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter, 0},
    {Col::Year, "Year", 600, Qt::AlignCenter, Qt::AlignCenter, 4},
    {Col::Month, "Mon", 400, Qt::AlignCenter, Qt::AlignCenter, 2},
    {Col::Day, "Day", 400, Qt::AlignCenter, Qt::AlignCenter, 2},
    {Col::Holder, "Record Holder", 2000, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, 39},
    {Col::RelayNames, "Relay Names", 4400, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, 50},
    {Col::Team, "Affiliation", 1600, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, 24},
};

// Gives null for a column that has no entry. Callers read that as hidden, as default alignment or
// as no length limit, so the result must be tested before use.
const ShownColumn* shownColumn(int column)
{
    for (const ShownColumn& c : kShown) {
        if (c.column == column)
            return &c;
    }
    return nullptr;
}

} // namespace

// The records array as a table: the cells from Mark on take typing, checked by the screen.
class RecordsModel : public QAbstractTableModel {
public:
    RecordsModel(frmRecords& screen) : QAbstractTableModel(&screen), m_screen(screen) {}
    // A table's cells have no children, so a valid parent has no rows or columns.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_screen.EventRecordArray.rowCount();
    }
    // Hidden columns are counted too, which keeps the model's column numbers equal to the array's.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Col::Last + 1; }
    // Hide is not made checkable or editable here: its box is drawn by data() and switched in
    // recordsCellChanged when the cell pointer arrives on it.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && index.column() >= Col::Mark && index.column() <= Col::Team)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const common::GridArray& array = m_screen.EventRecordArray;
        // reloadRecords rebuilds the array before the model is reset, so the view can still ask
        // for a row that is gone. Such a row gives an empty value instead of a read past the end.
        if (!index.isValid() || index.row() >= array.rowCount())
            return {};
        // With a first row of 1, model row 4 is array row 5.
        const int row = array.firstRow() + index.row();
        // The stored flag is shown as a check box and gives no text, so the cell does not show the
        // value beside the box.
        if (index.column() == Col::Hide) {
            if (role == Qt::CheckStateRole)
                return array.boolean(row, Col::Hide) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return array.text(row, index.column());
        if (role == Qt::TextAlignmentRole) {
            // Hidden columns have no entry and take the left alignment as a fallback.
            const ShownColumn* shown = shownColumn(index.column());
            return int(shown ? shown->cell : Qt::AlignLeft | Qt::AlignVCenter);
        }
        return {};
    }
    // The value goes to the screen, not straight into the array, so it passes the same check as a
    // cell left by key. No dataChanged is sent from here, as checkCell repaints the row itself.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        return m_screen.typedIntoCell(index, value.toString());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        // Sections without an entry are hidden, so they get no heading.
        const ShownColumn* shown = shownColumn(section);
        if (!shown)
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(shown->caption);
        if (role == Qt::TextAlignmentRole)
            return int(shown->heading);
        return {};
    }
    // For use after the array was refilled. A reset drops the view's current cell and makes
    // persistent indexes invalid, so callers that want a cell pointer set it again afterwards.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // Takes an array row and reports the whole row as changed, since storing one cell may alter
    // others beside it.
    void rowChanged(int arrayRow)
    {
        const int r = arrayRow - m_screen.EventRecordArray.firstRow();
        emit dataChanged(index(r, 0), index(r, Col::Last));
    }

private:
    frmRecords& m_screen;
};

// The records grid: keys set the way the cell pointer is to move; the screen moves it once the
// cell being left has been checked, so the grid's own moves are kept out.
class RecordsGrid : public ui::HoldingGrid {
public:
    RecordsGrid(frmRecords& screen, QWidget* parent)
        : ui::HoldingGrid(&screen.recordsMessages(), parent), m_screen(screen)
    {
    }
    // The view's state() is protected, so it is opened here for the screen, which asks before
    // starting or ending an edit.
    bool editing() const { return state() == EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The move flags are set before the base class acts on the key, so they already describe
        // this key when anything it sets off reads them.
        m_screen.recordsKeyDown(event->key(), event->modifiers());
        ui::HoldingGrid::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A click says where to go: no key's move is left over for it.
        m_screen.recordsKeyDown(0, Qt::NoModifier);
        ui::HoldingGrid::mousePressEvent(event);
    }

private:
    frmRecords& m_screen;
};

// Opens a cell with its trimmed text and one blank, all selected: leaving it always runs its check.
// The blank is no character of the value: a full cell opens without it, and takes no more.
class RecordsDelegate : public ui::TypedGridDelegate {
public:
    RecordsDelegate(QAbstractItemView* grid, ui::Prompt& prompt) : ui::TypedGridDelegate(grid, prompt) {}
    // A plain box without frame, limited to the characters the column takes. Columns with a limit
    // of 0 keep the box's own default.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        if (const ShownColumn* shown = shownColumn(index.column()); shown && shown->maxLength > 0)
            box->setMaxLength(shown->maxLength);
        Q_UNUSED(option);
        return box;
    }

protected:
    // The month "7" opens as "7 ". The year "2019" fills its 4 characters, so although "2019 " is
    // given here, the box's limit drops the blank.
    QString openingText(const QModelIndex& index) const override
    {
        QString text = index.data(Qt::EditRole).toString().trimmed();
        // A stored text longer than the limit is cut before the blank is added, so what opens is
        // the beginning of the value.
        if (const ShownColumn* shown = shownColumn(index.column()); shown && shown->maxLength > 0)
            text = text.left(shown->maxLength);
        return text + QLatin1Char(' ');
    }
};

// --- frmRecords ---

frmRecords::frmRecords(database::MeetSession& session, ui::Forms& forms, reports::ReportPrintContext& printing,
                       QWidget* parent)
    : QDialog(parent), m_session(session), m_forms(forms), m_printing(printing),
      m_report(std::make_unique<report::ReportEngine>())
{
    setObjectName(QStringLiteral("frmRecords"));
    setWindowTitle(QStringLiteral("Records"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Builds one named button and connects it to a slot of the screen. Captions with an ampersand
    // get an Alt key from Qt.
    auto button = [this](QWidget* parent, const char* name, const char* caption, void (frmRecords::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, push buttons are auto-default, and Enter would then press one of them.
        // Enter has to stay free for moving through cells and boxes.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsButtons"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(button(top, "cmdImport", "Import", &frmRecords::cmdImport_Click));
    topLayout->addWidget(button(top, "cmdExport", "Export", &frmRecords::cmdExport_Click));
    topLayout->addWidget(button(top, "cmdUpdate", "Update", &frmRecords::cmdUpdate_Click));
    layout->addWidget(top);

    m_records = new RecordsGrid(*this, this);
    m_records->setObjectName(QStringLiteral("TDBGridRecords"));
    m_recordsModel = new RecordsModel(*this);
    m_records->setModel(m_recordsModel);
    m_delegate = new RecordsDelegate(m_records, m_session.prompt());
    // The delegate speaks in model cells and checkCell in array rows, so the first row is added
    // here.
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) {
        return checkCell(EventRecordArray.firstRow() + cell.row(), cell.column(), text);
    };
    m_delegate->endingKey = [this](const QKeyEvent& key) { return leavingKey(key); };
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) { return cellAfterEdit(from, move); };
    m_delegate->opensOnArrival = true;
    m_records->setItemDelegate(m_delegate);
    m_records->setSelectionMode(QAbstractItemView::SingleSelection);
    // These are the user's own ways into a cell. Arriving on an editable cell opens it as well,
    // through recordsCellChanged.
    m_records->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                               | QAbstractItemView::AnyKeyPressed);
    // Tab is handled by leavingKey and cellAfterEdit. The view's own Tab navigation would be a
    // second hand on the cell pointer.
    m_records->setTabKeyNavigation(false);
    m_records->verticalHeader()->hide();
    m_records->verticalHeader()->setDefaultSectionSize(m_records->fontMetrics().height() + 6);
    m_records->setStyleSheet(QStringLiteral("QTableView { gridline-color: darkgray; }"));
    // The selection model is made by setModel, so this connection has to come after it. Setting
    // another model later would lose the connection.
    connect(m_records->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { recordsCellChanged(current); });
    layout->addWidget(m_records, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottom"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(bottom);
    left->setObjectName(QStringLiteral("vsBottLeft"));
    auto* buttons = new QVBoxLayout(left);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(button(left, "cmdAddTag", "&Add Tag", &frmRecords::cmdAddTag_Click));
    buttons->addWidget(button(left, "cmdEditTag", "&Edit Tag", &frmRecords::cmdEditTag_Click));
    buttons->addWidget(button(left, "cmdDeleteTag", "&Delete Tag", &frmRecords::cmdDeleteTag_Click));
    buttons->addWidget(button(left, "cmdClose", "&Close", &frmRecords::cmdClose_Click));
    buttons->addStretch();
    bottomLayout->addWidget(left);

    m_tags = new QTableView(bottom);
    m_tags->setObjectName(QStringLiteral("TDBGridTags"));
    m_tagsModel = new setup::GridArrayModel(TagListArray, this);
    m_tags->setModel(m_tagsModel);
    // Tags are changed through the Add, Edit and Delete buttons and their dialog, not in the
    // cells.
    m_tags->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tags->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tags->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tags->verticalHeader()->hide();
    m_tags->verticalHeader()->setDefaultSectionSize(m_tags->fontMetrics().height() + 6);
    m_tags->setStyleSheet(QStringLiteral("QTableView { gridline-color: darkgray; }"));
    // ConfigTagGrid gives the shown columns 600, 2100 and 400 twips, 3100 together, which leaves
    // 400 for the frame and a scroll bar.
    m_tags->setFixedWidth(twipsToPixels(3500));
    ui::RowChoosesWhatIsShown(*m_tags);
    // Connected after setModel for the same reason as the records grid.
    connect(m_tags->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tagRowChanged(current); });
    bottomLayout->addWidget(m_tags);

    auto* right = new QWidget(bottom);
    right->setObjectName(QStringLiteral("vsBottRight"));
    auto* rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_createReport = button(right, "cmdCreateReport", "Create &Report", &frmRecords::cmdCreateReport_Click);
    rightLayout->addWidget(m_createReport, 0, 0);
    m_selectedTag = new QCheckBox(QStringLiteral("Show Records for Selected Tag Only"), right);
    m_selectedTag->setObjectName(QStringLiteral("chkSelectedTag"));
    m_selectedTag->setChecked(true);
    // clicked is not sent by setChecked, so setting the box from code does not reload the records.
    connect(m_selectedTag, &QCheckBox::clicked, this, &frmRecords::chkSelectedTag_Click);
    rightLayout->addWidget(m_selectedTag, 0, 1, 1, 2);

    auto* ages = new QGroupBox(QStringLiteral("Report Age Range"), right);
    ages->setObjectName(QStringLiteral("fraReport_0"));
    auto* agesLayout = new QHBoxLayout(ages);
    // Makes an age box of at most three characters. The event filter gives it the Enter key of
    // eventFilter below.
    auto ageBox = [this, ages](const char* name) {
        auto* box = new QLineEdit(ages);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(3);
        box->setFixedWidth(twipsToPixels(500));
        // Digits only, through the key filter.
        common::HoldToDigits(*box, false);
        box->installEventFilter(this);
        return box;
    };
    m_lowAge = ageBox("txtLowage");
    agesLayout->addWidget(m_lowAge);
    auto* to = new QLabel(QStringLiteral("to"), ages);
    to->setObjectName(QStringLiteral("lblTo"));
    agesLayout->addWidget(to);
    m_highAge = ageBox("txtHighage");
    agesLayout->addWidget(m_highAge);
    agesLayout->addStretch();
    rightLayout->addWidget(ages, 1, 0);

    // Builds a frame of radio buttons and files each one in `list` under its option number. Radio
    // buttons with the same parent exclude each other, so the sex and the sort are chosen
    // independently.
    auto optionFrame = [this, right](const char* name, const char* caption, const QList<std::pair<int, const char*>>& options,
                                     const char* optionName, QList<QRadioButton*>& list) {
        auto* frame = new QGroupBox(QString::fromLatin1(caption), right);
        frame->setObjectName(QString::fromLatin1(name));
        auto* frameLayout = new QVBoxLayout(frame);
        for (const auto& [index, text] : options) {
            auto* option = new QRadioButton(QString::fromLatin1(text), frame);
            option->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(optionName)).arg(index));
            option->installEventFilter(this);
            frameLayout->addWidget(option);
            // The list is filled with nulls up to the option number. For the sexes, option 3 comes
            // first and makes four entries; 1 and 2 then take their places, and entry 0 stays
            // null. Loops over these lists must therefore test for null.
            while (list.size() <= index)
                list.append(nullptr);
            list[index] = option;
        }
        return frame;
    };
    rightLayout->addWidget(optionFrame("fraReport_1", "Report Sex", {{3, "Both"}, {1, "Female"}, {2, "Male"}}, "optSex", m_optSex),
                           1, 1);
    rightLayout->addWidget(optionFrame("fraReport_2", "Report Sort", {{1, "By Event #"}, {2, "By Age Group"}}, "optSort", m_optSort),
                           1, 2);
    // Starts with Both sexes, sorted by event number. The indexes are the option numbers given
    // above.
    m_optSex[3]->setChecked(true);
    m_optSort[1]->setChecked(true);
    rightLayout->setRowStretch(2, 1);
    bottomLayout->addWidget(right, 1);
    layout->addWidget(bottom);

    m_help = new QLabel(this);
    m_help->setObjectName(QStringLiteral("pnlBottom"));
    m_help->setWordWrap(true);
    m_help->setFrameShape(QFrame::Panel);
    m_help->setFrameShadow(QFrame::Sunken);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setMinimumHeight(twipsToPixels(1250));
    // The help text parts its lines with carriage returns, while a label breaks lines at newlines.
    m_help->setText(RecordsHelpText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    layout->addWidget(m_help);

    // The shown record columns add up to 15450 twips, more than the 14500 here, so
    // fitRecordsColumns widens the window when the grid is first set up.
    resize(twipsToPixels(14500), twipsToPixels(9000));
    common::PositionForm(this, 0.5, 0.2);
}

frmRecords::~frmRecords()
{
    // Set first: from here on checkCell stores nothing and the selection handlers return at once,
    // whatever the dying widgets still send.
    m_closing = true;
    // The boxes live on as children until the base class deletes them. Without their filter they
    // can no longer call into a screen that is partly destroyed.
    for (QObject* watched : {static_cast<QObject*>(m_lowAge), static_cast<QObject*>(m_highAge)})
        watched->removeEventFilter(this);
    // Entry 0 of both lists is null, as no option has that number.
    for (QRadioButton* option : m_optSex + m_optSort) {
        if (option)
            option->removeEventFilter(this);
    }
    // An editor still open goes with the grid, before the array it would write into.
    delete m_records;
}

// `step` completes the sentence, as in "Problem storing the record: " followed by the description
// of the error.
void frmRecords::failed(const QString& step, const std::exception& error)
{
    m_session.prompt().error(QStringLiteral("Problem ") + step + QStringLiteral(": ") + reports::FailureDescription(error));
}

// Shown events can come more than once in a dialog's life; Form_Activate does its work at the
// first.
void frmRecords::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmRecords::Form_Activate()
{
    if (!m_firstActivation)
        return;
    // Cleared before the refresh, because the refresh runs the event loop and a second call from
    // there must find it already done.
    m_firstActivation = false;
    RefreshRecordsScreen();
}

// Runs a reload with the panel notice and the hourglass up. A std::exception is reported here and
// goes no further, so callers carry on after a failed reload with whatever the arrays hold.
void frmRecords::busy(const std::function<void()>& reload)
{
    // From here the command slots that test this flag ignore clicks, and a change of tag row
    // starts no reload of its own.
    IsUpdating = true;
    {
        const PanelNotice notice(m_help, QStringLiteral("Please wait while updating..."));
        try {
            // Inside the try, so the hourglass is gone again before failed() shows its message.
            const ui::Hourglass hourglass;
            reload();
        } catch (const std::exception& e) {
            failed(QStringLiteral("reading the records"), e);
        }
    }
    // Cleared after the inner block has closed. The notice runs the event loop once more as it
    // goes, and a click handled there must still find the flag set.
    IsUpdating = false;
}

// Rereads the tags and then the records, keeping the cell pointer on the same tag row by its
// number, not by its key.
void frmRecords::RefreshRecordsScreen()
{
    busy([this] {
        // Read before the list is reloaded, as the model reset loses the current row.
        const int row = currentTagRow();
        {
            // Keeps tagRowChanged out while the list is replaced and the pointer put back.
            // LastTagRow is therefore set by hand below.
            const QScopedValueRollback<bool> guard(m_togglingHide, true);
            LoadTagList(m_session.MeetDatabase(), TagListArray);
            ConfigTagGrid();
            // With row 5 chosen and four tags left after a deletion, 5 is past the last row and
            // the pointer goes to row 1.
            const int keep = row > TagListArray.lastRow() ? 1 : row;
            m_tags->setCurrentIndex(m_tagsModel->index(keep - 1, TagCol::Name));
            LastTagRow = keep;
        }
        // The new tag list is painted before the slower reading of the records begins. IsUpdating
        // is still set, so a click on a tag here starts no second reload.
        QCoreApplication::processEvents();
        reloadRecords();
    });
}

// First the rows are built for the selected tag or for all tags, then the records are filled into
// them, so the two calls cannot change places. Errors go on to the caller, normally busy().
void frmRecords::reloadRecords()
{
    try {
        BuildEventRecordRows(m_session.MeetDatabase(), EventRecordArray, TagListArray, m_selectedTag->isChecked(),
                             selectedTag(), m_session.services(), m_session.prompt());
        FillEventRecordRows(m_session.MeetDatabase(), EventRecordArray, m_session.services());
    } catch (...) {
        // The array may be half built at this point. The grid is reset to what it really holds, or
        // the view would go on with the old number of rows; then the error goes on.
        ConfigRecordsGrid();
        throw;
    }
    ConfigRecordsGrid();
}

void frmRecords::ConfigTagGrid()
{
    m_tagsModel->setHeadings({QStringLiteral("Order"), QString(), QStringLiteral("Tag Name"), QStringLiteral("Flag")});
    m_tagsModel->setAlignment(TagCol::Order, Qt::AlignCenter);
    m_tagsModel->setAlignment(TagCol::Flag, Qt::AlignCenter);
    m_tagsModel->reload();
    // The key stays in the array, where selectedTag and the tag commands read it, but has no
    // meaning for the user.
    m_tags->setColumnHidden(TagCol::Ptr, true);
    setup::setColumnWidthTwips(m_tags, TagCol::Order, 600);
    setup::setColumnWidthTwips(m_tags, TagCol::Name, 2100);
    setup::setColumnWidthTwips(m_tags, TagCol::Flag, 400);
}

// Called after the array was refilled: resets the model, hides the columns that have no entry in
// kShown and sets the widths.
void frmRecords::ConfigRecordsGrid()
{
    m_recordsModel->reload();
    for (int c = 0; c <= Col::Last; ++c)
        m_records->setColumnHidden(c, shownColumn(c) == nullptr);
    for (const ShownColumn& shown : kShown)
        setup::setColumnWidthTwips(m_records, shown.column, shown.width);
    // After the set widths, which it can only widen.
    fitRecordsColumns();
}

void frmRecords::fitRecordsColumns()
{
    // The layout's widths, wider where a mark (feet and inches run longest), a name or a team
    // needs it.
    common::WidenColumnsToCells(m_records);
    // Every column in view: a grid that scrolls sideways as the cell pointer moves puts the next
    // click in another cell than the one the user saw.
    layout()->activate();
    // Columns of 1000 pixels, a scroll bar of 17 and a frame of 1 on each side need 1019; in a
    // grid 990 wide, 29 are missing and the window grows by that. When nothing is missing the
    // window keeps its size, so it is not made narrower again.
    const int missing = m_records->horizontalHeader()->length() + m_records->verticalScrollBar()->sizeHint().width()
                        + 2 * m_records->frameWidth() - m_records->width();
    if (missing <= 0)
        return;
    resize(width() + missing, height());
    // Moved back onto the screen when the wider window would run off its right edge.
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    // QRect's right() is the last pixel inside. On a screen from 0 to 1919, a window 1500 wide
    // moves to 1919 + 1 - 1500 = 420 and ends at 1919. One 2000 wide would start at -80, and is
    // held at the left edge instead.
    if (area.isValid() && frameGeometry().right() > area.right())
        move(std::max(area.left(), area.right() + 1 - frameGeometry().width()), y());
}

// Counts from 1 like the tag array. Without a current cell it gives 1, even when the list is
// empty, so callers test the row against the list before reading it.
int frmRecords::currentTagRow() const
{
    const QModelIndex current = m_tags->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

// The key of the chosen tag, or 0 when there is no such row.
qint64 frmRecords::selectedTag() const
{
    const int row = currentTagRow();
    if (TagListArray.rowCount() == 0 || row > TagListArray.lastRow())
        return 0;
    return TagListArray.text(row, TagCol::Ptr).toLongLong();
}

void frmRecords::recordsChanged()
{
    // The run screen's records panel and the meet summary read the records again.
    database::ReloadFlags& reload = m_session.Reload();
    // These only mark the data as stale. Call this after each successful write, or the other views
    // keep showing the old records.
    reload.SummaryRecordsStale = true;
    reload.RunRecordsStale = true;
}

// --- the records grid ---

bool frmRecords::typedIntoCell(const QModelIndex& cell, const QString& text)
{
    // The answer of the delegate becomes the result of the model's setData.
    return m_delegate->commit(cell, text);
}

// Hands the typed text to CheckRecordCell, which judges and stores it, then brings the grid up to
// date and turns the follow-up into the delegate's answer: stored, refused, refused at another
// cell, or held.
ui::CellAnswer frmRecords::checkCell(int row, int column, const QString& text)
{
    // An edit that ends because the screen is closing is not checked and not stored.
    if (m_closing)
        return ui::CellAnswer::held();
    CellCheck check;
    try {
        check = CheckRecordCell(m_session.MeetDatabase(), EventRecordArray, row, column, text, m_session.services(),
                                m_session.prompt());
    } catch (const std::exception& e) {
        // Not stored, and said: the cell opens again with what was typed, as after any refusal.
        failed(QStringLiteral("storing the record"), e);
        return ui::CellAnswer::refused(text);
    }
    // A refused value the official typed on past has been dealt with as well: the key moves on from it.
    if (check.lastEditRow || (check.followUp == FollowUp::ReEditCell && m_session.prompt().keysTypedOn()))
        LastEditRow = row;
    // GoToMark counts as a change as well, although its answer sends the user back to the Mark
    // cell.
    if (check.followUp == FollowUp::MoveAfterEdit || check.followUp == FollowUp::GoToMark)
        recordsChanged();
    // Repainted after refusals too, so the row shows what the array now holds.
    m_recordsModel->rowChanged(row);
    // A longer mark, name or team may need a wider column, and with it a wider window.
    fitRecordsColumns();
    switch (check.followUp) {
    case FollowUp::ReEditCell:
        // The cell shows its old value again, opened for correcting.
        return ui::CellAnswer::refused();
    case FollowUp::MoveAfterEdit:
        return ui::CellAnswer::stored();
    case FollowUp::GoToMark:
        // The cell to open is not the one just typed in but the Mark cell of the same row.
        return ui::CellAnswer::refusedAt(m_recordsModel->index(row - EventRecordArray.firstRow(), Col::Mark));
    case FollowUp::None:
        break;
    }
    return ui::CellAnswer::held();
}

// Decides whether a key pressed in the open editor ends the edit, and which way the pointer then
// goes. No value means that the key stays with the editor.
std::optional<ui::CellMove> frmRecords::leavingKey(const QKeyEvent& key)
{
    // Other modifiers are masked out, since arrow keys of a number pad can carry the keypad
    // modifier and would otherwise not count as plain.
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // Right leaves the cell whatever else is held, matching recordsKeyDown, which sets its flag
    // without a test.
    case Qt::Key_Right:
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
        // With Shift, Ctrl or Alt these arrows keep their meaning in the text box, such as
        // selecting with Shift and Left.
        if (held != Qt::NoModifier)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    // The flags must be set for this key before the next line reads them.
    recordsKeyDown(key.key(), key.modifiers());
    return ui::CellMoveFlagged(PendingMoveNext, PendingMovePrevious, PendingMoveDown, PendingMoveUp);
}

// Turns a key into at most one of the four move flags. Any other key, and the 0 a mouse click
// passes, leaves all four off, so no old move is left over.
void frmRecords::recordsKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    PendingMoveNext = PendingMovePrevious = PendingMoveUp = PendingMoveDown = false;
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = held == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Up:
        PendingMoveUp = none;
        break;
    case Qt::Key_Down:
        PendingMoveDown = none;
        break;
    case Qt::Key_Left:
        PendingMovePrevious = none;
        break;
    // Qt reports Shift and Tab together as Backtab, with Shift still held. Tab with Shift is
    // covered below as well.
    case Qt::Key_Backtab:
        PendingMovePrevious = held == Qt::ShiftModifier;
        break;
    case Qt::Key_Tab:
        PendingMoveNext = none;
        PendingMovePrevious = held == Qt::ShiftModifier;
        break;
    case Qt::Key_Right:
        PendingMoveNext = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PendingMoveNext = none;
        break;
    default:
        break;
    }
}

// Does nothing without a current cell, left of Mark, where cells take no typing, or when an editor
// is already open.
void frmRecords::openCurrentCell()
{
    const QModelIndex current = m_records->currentIndex();
    if (!current.isValid() || current.column() < Col::Mark || m_records->editing())
        return;
    m_records->edit(current);
}

// Takes an array row. A row or column outside the model gives an invalid index and leaves the
// pointer where it is, for instance when a reload has removed the row.
void frmRecords::moveTo(int row, int column)
{
    const QModelIndex target = m_recordsModel->index(row - EventRecordArray.firstRow(), column);
    if (!target.isValid())
        return;
    m_records->setCurrentIndex(target);
    m_records->scrollTo(target);
}

// Finds the cell to go to once an edit has ended. An invalid index means no move, and cells beyond
// the first or last row come out invalid by themselves.
QModelIndex frmRecords::cellAfterEdit(const QModelIndex& from, ui::CellMove move)
{
    // The move has been handed over in `move`, so the flags are used up and must not steer a later
    // one.
    PendingMoveNext = PendingMovePrevious = PendingMoveUp = PendingMoveDown = false;
    if (!from.isValid() || from.column() < Col::Mark)
        return {};
    const int column = from.column();
    const int row = EventRecordArray.firstRow() + from.row();
    const int lastRow = EventRecordArray.lastRow();
    const auto cell = [this](int r, int c) { return m_recordsModel->index(r - EventRecordArray.firstRow(), c); };
    switch (move) {
    case ui::CellMove::Next:
        // The row stored or dealt with last is compared, not the row of `from`. On the last
        // record, Next from its last typing cell stops.
        if (column == Col::Team && LastEditRow == lastRow)
            return {};
        // From Team in row 3 the pointer goes to Mark in row 4; from any other typing cell it goes
        // one column to the right.
        return column < Col::Team ? cell(row, column + 1) : cell(row + 1, Col::Mark);
    case ui::CellMove::Previous:
        if (column == Col::Mark && LastEditRow == 1)
            return {};
        // The mirror of Next: from Mark in row 4 back to Team in row 3.
        return column > Col::Mark ? cell(row, column - 1) : cell(row - 1, Col::Team);
    case ui::CellMove::Down:
        // Up and Down keep the column, so one column can be filled in record after record.
        return LastEditRow == lastRow ? QModelIndex() : cell(row + 1, column);
    case ui::CellMove::Up:
        return LastEditRow == 1 ? QModelIndex() : cell(row - 1, column);
    case ui::CellMove::Stay:
        break;
    }
    return {};
}

// Arriving on a cell is itself a command here: a typing cell opens, and a Hide cell is switched.
// Code that moves the pointer without wanting this sets m_togglingHide first.
void frmRecords::recordsCellChanged(const QModelIndex& current)
{
    if (!current.isValid() || m_togglingHide || m_closing)
        return;
    if (current.column() >= Col::Mark) {
        // Opening is posted so that the view can finish its change of cell first. By then the
        // pointer may have moved on or the grid been reset; the persistent index and the
        // comparison drop such late requests.
        m_posted.post([this, current = QPersistentModelIndex(current)] {
            if (current.isValid() && m_records->currentIndex() == current)
                openCurrentCell();
        });
        return;
    }
    if (current.column() != Col::Hide)
        return;
    // Keeps this handler from being entered again while the record is written and the row
    // repainted.
    const QScopedValueRollback<bool> guard(m_togglingHide, true);
    const int row = EventRecordArray.firstRow() + current.row();
    try {
        // A false result means that nothing was switched, so there is nothing to repaint or to
        // announce.
        if (ToggleRecordHide(m_session.MeetDatabase(), EventRecordArray, row, m_session.services())) {
            m_recordsModel->rowChanged(row);
            recordsChanged();
        }
    } catch (const std::exception& e) {
        failed(QStringLiteral("storing the record"), e);
    }
    // The pointer is moved off the Hide cell, so that the next click there is again a change of
    // cell and switches it back. The row number is kept for this, not the index.
    m_posted.post([this, row] {
        const QScopedValueRollback<bool> again(m_togglingHide, true);
        moveTo(row, Col::TagName);
    });
}

// --- the tags ---

void frmRecords::tagRowChanged(const QModelIndex& current)
{
    // Silent while code moves the pointer or the screen is closing.
    if (m_togglingHide || m_closing)
        return;
    // When the current row is lost, the pointer returns to the first tag. The guard keeps that
    // move from calling back into this handler.
    if (!current.isValid()) {
        const QScopedValueRollback<bool> guard(m_togglingHide, true);
        m_tags->setCurrentIndex(m_tagsModel->index(0, TagCol::Name));
        LastTagRow = 1;
        return;
    }
    const int row = current.row() + 1;
    // A move between columns of one tag row reloads nothing, nor does a change of tag while the
    // records of all tags are shown.
    if (row != LastTagRow && m_selectedTag->isChecked() && !IsUpdating)
        busy([this] { reloadRecords(); });
    LastTagRow = row;
}

void frmRecords::chkSelectedTag_Click()
{
    busy([this] { reloadRecords(); });
    // The pointer goes to the event number of the first row, a column that neither opens an editor
    // nor switches anything.
    if (EventRecordArray.rowCount() > 0)
        moveTo(EventRecordArray.firstRow(), Col::Number);
}

void frmRecords::cmdAddTag_Click()
{
    if (IsUpdating)
        return;
    // A list that holds just the placeholder gets its first real tag by editing that row, so no
    // second row is added beside it.
    if (TagListArray.rowCount() == 1 && TagListArray.text(1, TagCol::Name) == QLatin1String(PlaceholderTagName)) {
        m_session.prompt().message(QStringLiteral("Click Edit Tag for the first tag to add."));
        return;
    }
    frmRecordsTag& dialog = m_forms.get<frmRecordsTag>(m_session.prompt());
    dialog.FormCaption = QStringLiteral("Add Record Tag Name");
    dialog.TagNameStart.clear();
    // The order offered is one more than that of the last row: after "7" it is 8, and in an empty
    // list 1.
    const double last = TagListArray.rowCount() > 0
        ? common::LeadingNumber(TagListArray.text(TagListArray.lastRow(), TagCol::Order).trimmed())
        : 0;
    dialog.sTagOrder = QString::number(qint64(last) + 1);
    dialog.sTagFlag.clear();
    // No row of the list is being edited; Edit passes the row's number here.
    dialog.CurRow = 0;
    dialog.TagArray = &TagListArray;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool added = false;
    // The dialog calls this at OK and closes on true. `added` is set here and read after the
    // dialog has closed, so it has to outlive the call.
    dialog.store = [this, &dialog, &added] {
        try {
            if (AddRecordTag(m_session.MeetDatabase(), dialog.TagName, dialog.TagOrder, dialog.TagFlag) == 0) {
                // Another computer gave a tag this order meanwhile.
                dialog.refuseOrder();
                return false;
            }
        } catch (const std::exception& e) {
            failed(QStringLiteral("adding the tag"), e);
            return false;
        }
        recordsChanged();
        added = true;
        return true;
    };
    dialog.showDialog();
    // The function refers to local variables and the dialog is not unloaded here, so the function
    // is taken back before they go.
    dialog.store = {};
    if (!added)
        return;
    RefreshRecordsScreen();
}

void frmRecords::cmdEditTag_Click()
{
    if (IsUpdating)
        return;
    const int row = currentTagRow();
    if (TagListArray.rowCount() == 0 || row > TagListArray.lastRow())
        return;
    const QString name = TagListArray.text(row, TagCol::Name);
    // A row without a name is not a tag that can be edited.
    if (name.trimmed().isEmpty())
        return;
    // Copied now, because the list is reread later and the old order is needed for the comparison.
    const QString order = TagListArray.text(row, TagCol::Order);
    frmRecordsTag& dialog = m_forms.get<frmRecordsTag>(m_session.prompt());
    dialog.FormCaption = QStringLiteral("Edit Record Tag Name");
    dialog.TagNameStart = name;
    dialog.sTagOrder = order;
    dialog.sTagFlag = TagListArray.text(row, TagCol::Flag);
    dialog.CurRow = row;
    dialog.TagArray = &TagListArray;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool found = false;
    bool changed = false;
    // A tag that is no longer found also closes the dialog. `found` keeps that apart from a change
    // that was made.
    dialog.store = [this, &dialog, &found, &changed, row] {
        try {
            // By its key: of two tags of one name, the one chosen is changed.
            found = EditRecordTag(m_session.MeetDatabase(), TagListArray.text(row, TagCol::Ptr).toLongLong(),
                                  dialog.TagName, dialog.TagOrder, dialog.TagFlag);
        } catch (const std::exception& e) {
            failed(QStringLiteral("changing the tag"), e);
            return false;
        }
        recordsChanged();
        changed = true;
        return true;
    };
    dialog.showDialog();
    dialog.store = {};
    if (!changed)
        return;
    // Orders are compared as numbers, so "3" and " 3" do not count as a change.
    const bool renamed = dialog.TagName.trimmed() != name.trimmed()
        || common::LeadingNumber(dialog.TagOrder.trimmed()) != common::LeadingNumber(order.trimmed());
    // A new name or order can change the record rows as well, so everything is reread. For a new
    // flag alone, or a tag that was not found, rereading the tag list is enough.
    if (found && renamed) {
        RefreshRecordsScreen();
        return;
    }
    try {
        // The list is replaced without tagRowChanged reacting, so the records are not reloaded.
        // The pointer returns to its row, or to the last one if the list has become shorter.
        const QScopedValueRollback<bool> guard(m_togglingHide, true);
        LoadTagList(m_session.MeetDatabase(), TagListArray);
        ConfigTagGrid();
        m_tags->setCurrentIndex(m_tagsModel->index(std::min(row, TagListArray.lastRow()) - 1, TagCol::Name));
    } catch (const std::exception& e) {
        failed(QStringLiteral("reading the tags"), e);
    }
    QCoreApplication::processEvents();
}

void frmRecords::cmdDeleteTag_Click()
{
    if (IsUpdating)
        return;
    // Deleting is allowed only while the records of all tags are shown.
    if (m_selectedTag->isChecked()) {
        m_session.prompt().message(QStringLiteral("To delete a tag, you must un-check the Show Selected check box."));
        return;
    }
    const int row = currentTagRow();
    if (TagListArray.rowCount() == 0 || row > TagListArray.lastRow())
        return;
    const QString name = TagListArray.text(row, TagCol::Name).trimmed();
    if (name.isEmpty())
        return;
    if (m_session.prompt().yesNo(QStringLiteral("Delete tag ") + name + QStringLiteral(" and ALL records for this tag ?"))
        != ui::Answer::Yes)
        return;
    try {
        // By key, so a second tag of the same name keeps its records.
        DeleteRecordTag(m_session.MeetDatabase(), TagListArray.text(row, TagCol::Ptr).toLongLong());
        recordsChanged();
    } catch (const std::exception& e) {
        failed(QStringLiteral("deleting the tag"), e);
    }
    // Reread after a failure too, so the screen shows what is really stored.
    RefreshRecordsScreen();
}

void frmRecords::cmdClose_Click()
{
    if (IsUpdating)
        return;
    // Missing flags are mentioned but do not keep the screen open; records under the placeholder
    // tag do.
    const QString flags = MissingFlagWarning(TagListArray);
    if (!flags.isEmpty())
        m_session.prompt().message(flags);
    if (PlaceholderHoldsRecords(TagListArray, EventRecordArray)) {
        m_session.prompt().message(PlaceholderWarning());
        return;
    }
    // Set before the focus moves. Taking the focus ends the open editor, and checkCell then
    // answers without storing or asking anything while the screen closes.
    m_closing = true;
    if (m_records->editing())
        m_records->setFocus();
    accept();
}

void frmRecords::cmdImport_Click()
{
    if (IsUpdating)
        return;
    const shell::RightsState rights{false, true, m_session.UserClass(), m_session.MultiUserMode()};
    // The rights are checked before anything else, so a refused user is not asked for a file.
    const shell::Refusal refusal = shell::checkCommand(RecordsImportCommand, rights);
    if (refusal != shell::Refusal::None) {
        m_session.prompt().message(shell::refusalText(RecordsImportCommand, refusal, rights.multiUser));
        return;
    }
    const int row = currentTagRow();
    if (TagListArray.rowCount() == 0 || row > TagListArray.lastRow())
        return;
    const QString tagName = TagListArray.text(row, TagCol::Name);
    // Imported records are stored under the chosen tag, so it has to be a real one. Case and outer
    // blanks do not matter here.
    if (tagName.trimmed().toUpper() == QString::fromLatin1(PlaceholderTagName).toUpper()) {
        m_session.prompt().message(QStringLiteral("Please add a record tag name first before importing."));
        return;
    }
    // Asks for files until one has been dealt with or the choice is cancelled, which gives an
    // empty path.
    for (;;) {
        const QString path = chooseImportFile();
        if (path.isEmpty())
            return;
        // Lets the closed file dialog disappear from the screen before the reading begins.
        QCoreApplication::processEvents();
        if (importRecordsFile(path, tagName))
            return;
    }
}

// True means that this file is finished with, whether imported, declined or turned down; false
// makes the caller ask for another one. False comes from a file that could not be loaded and from
// an event table that could not be read.
bool frmRecords::importRecordsFile(const QString& path, const QString& tagName)
{
    ui::Prompt& prompt = m_session.prompt();
    // Only the last part of the name counts: "state.2.tcl" gives ".TCL".
    const QString extension = QLatin1Char('.') + QFileInfo(path).suffix().toUpper();
    QStringList lines;
    if (!LoadRecordsFile(path, lines, interchange::ImportRecords, extension))
        return false;
    RecordsImportOptions options;
    const int fileType = interchange::InterchangeFileType(lines.first());
    options.clubFile = common::IsClubProductFile(lines.first());
    options.ownFile = common::IsOwnProductFile(lines.first());
    if (!interchange::DescribeImportFileMeet(lines, path, extension, m_session.services().formats()))
        return true;
    if (!CheckRecordsFileIntegrity(lines, QStringLiteral("TCL")))
        return true;

    {
        auto& questions = m_forms.get<interchange::frmImportQuestions>(m_session, this);
        questions.FileCode = fileType;
        questions.UsingWinOQ = false;
        questions.exec();
        const bool accepted = questions.Accept();
        // The answers are copied out before the form is unloaded below.
        options.matchEventNumbers = questions.MatchEventNumbers();
        // Other meet types keep the default division options.
        if (m_session.MeetSettings().Meet_meettype == 2) {
            options.matchDivNumber = questions.MatchDivNumber();
            options.allSameDivision = questions.AllSameDivision();
            options.divNo = questions.DivNo();
        }
        m_forms.unload<interchange::frmImportQuestions>();
        if (!accepted)
            return true;
    }
    if (extension != QLatin1String(".TCL"))
        return true;
    // The first line tells the kind of file, so a file of one line holds no records.
    if (lines.size() < 2) {
        prompt.message(QStringLiteral("No records found in file selected !"));
        return true;
    }
    if (prompt.yesNo(QStringLiteral("Title for records in the TCL import file:  ") + RecordsFileTitle(lines)
                     + QLatin1Char('\r') + QStringLiteral("Import this record set into the record tag named ") + tagName)
        != ui::Answer::Yes)
        return true;

    const qint64 tagPtr = selectedTag();
    common::GridArray events;
    interchange::ImportEventBlocks blocks;
    bool tableRead = false;
    QString tableError;
    try {
        tableRead = interchange::LoadRecordsImportEventTable(m_session.MeetDatabase(),
                                                             m_session.MeetSettings().Meet_meettype, events, blocks);
    } catch (const std::exception& e) {
        tableError = reports::FailureDescription(e);
    }
    if (!tableRead) {
        prompt.message(QStringLiteral("Error: ") + tableError);
        return false;
    }

    // Declared outside the try: after a failure it keeps its defaults, so no exceptions report
    // follows.
    RecordsImportResult result;
    try {
        const ui::Hourglass hourglass;
        result = ImportRecordLines(m_session.MeetDatabase(), m_session.services(), lines, tagPtr, options, events, blocks);
        if (result.stored > 0)
            recordsChanged();
    } catch (const std::exception& e) {
        failed(QStringLiteral("importing the records, nothing was imported"), e);
    }
    // Done after a failure as well, so the grid again shows what the database holds.
    RefreshRecordsScreen();
    if (result.exceptions.rowCount() > 0) {
        prompt.message(QStringLiteral("There were exceptions during the import.") + QLatin1Char('\r')
                       + QStringLiteral("The Exceptions Report will be created now."));
        QCoreApplication::processEvents();
        const reports::ReportHeaderSettings header = reports::CurrentReportHeader(m_session, m_printing.PaperSize);
        interchange::PrintImportExceptions(result.exceptions, true, *m_report, m_printing, header, prompt,
                                           ImportExceptionsPdfFile);
    }
    return true;
}

bool frmRecords::LoadRecordsFile(const QString& path, QStringList& lines, int importKind, const QString& extension)
{
    // Lives as long as this call, so the panel gets its help text back on every way out. It stays
    // empty, and the panel untouched, if no progress text comes.
    std::optional<PanelNotice> notice;
    // The namespace is written out because the plain name would find this member function.
    return records::LoadRecordsFile(path, lines, importKind, extension, m_session.prompt(), panelOf(m_help, notice));
}

bool frmRecords::CheckRecordsFileIntegrity(const QStringList& lines, const QString& fileKind)
{
    std::optional<PanelNotice> notice;
    return records::CheckRecordsFileIntegrity(lines, fileKind, m_session.prompt(), panelOf(m_help, notice));
}

QString frmRecords::chooseImportFile()
{
    // When this function is set it takes the place of the file dialog.
    if (ChooseImportFile)
        return ChooseImportFile();
    QFileDialog dialog(this, QStringLiteral("Open File for Import"), files::programFolder(),
                       QStringLiteral("TCL  (*.tcl)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    ui::fitFileDialog(dialog);
    // An empty path tells the caller that the choice was cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void frmRecords::cmdExport_Click()
{
    if (IsUpdating)
        return;
    const RecordsExportSource source{EventRecordArray, TagListArray, currentTagRow(), m_session.DivisionCache(),
                                     m_session.MeetSettings()};
    // Producer, when set, supplies the details of who wrote the file; otherwise defaults with the
    // present time are used.
    const interchange::ExportProducer producer =
        Producer ? Producer() : interchange::ExportProducer{QStringLiteral("VELMORA"), QString(), QDateTime::currentDateTime()};
    // The export is first written under a fixed name in the program folder, and the copy host
    // supplies what is needed to copy it elsewhere.
    ExportRecordsTag(source, producer, QDir(files::programFolder()).filePath(QStringLiteral("temp.tcl")), m_session.prompt(),
                     copyHost());
}

interchange::ExportCopyHost frmRecords::copyHost()
{
    // When this function is set it replaces the whole host, including the folder dialog.
    if (CopyHost)
        return CopyHost();
    return interchange::ExportCopyHost{
        m_session.prompt(),
        QString(),
        files::programFolder(),
        [this](const QString& title, const QString& caption) {
            const QString chosen = ui::chooseFolder(this, title, caption, QDir::homePath());
            // Clears the closed folder dialog from the screen before the copying starts.
            QCoreApplication::processEvents();
            return chosen;
        },
        [](const QString& folder) { return qint64(common::GetDiskFreeBytes(folder)); },
        {},
    };
}

void frmRecords::cmdUpdate_Click()
{
    if (IsUpdating)
        return;
    // Stays up until the method returns, through the review dialog too. The notice of the reload
    // at the end lies inside this one and hands the panel back to it.
    PanelNotice notice(m_help, QStringLiteral("Checking..."), PanelNotice::Scanning);

    // The array the review works on; the screen's own arrays stay as they are until the reload.
    const common::GridArray records = EventRecordArray;
    // Row and key are read before the scan, because its progress texts run the event loop and the
    // chosen tag could change meanwhile.
    const int tagRow = currentTagRow();
    const qint64 tagPtr = selectedTag();
    common::GridArray review;
    bool scanned = false;
    try {
        const ui::Hourglass hourglass;
        int found = 0;
        ScanRecordBreakers(
            m_session.MeetDatabase(), records, tagPtr, m_session.services(),
            [&notice](int row, int count) { notice.show(RecordScanProgressText(row, count)); },
            [&](const RecordBreaker& breaker) {
                // Counted before the text is shown, so the first breaker appears as 1. Its review
                // rows are added at once, and the review keeps the order of the record rows.
                ++found;
                notice.show(RecordScanProgressText(breaker.row, found));
                AddRecordReviewRows(m_session.MeetDatabase(), breaker, records, review, m_session.services());
            });
        // Reached only when every row was scanned. After an error the breakers found so far are
        // not offered for review.
        scanned = true;
    } catch (const std::exception& e) {
        failed(QStringLiteral("finding the record breakers"), e);
    }
    if (scanned)
        ReviewAndApplyNewRecords(review, records, tagRow);
}

// Shows the review and writes the ticked records. `records` is the copy that was scanned, so each
// slot is compared with what the check saw and not with a later state of the screen.
void frmRecords::ReviewAndApplyNewRecords(common::GridArray& review, const common::GridArray& records, int tagRow)
{
    if (review.rowCount() == 0) {
        m_session.prompt().message(QStringLiteral("No records found that were better than the listed records."));
        return;
    }
    frmRecordsUpdate& dialog = m_forms.get<frmRecordsUpdate>(m_session.prompt(), this);
    // The dialog works on the caller's array through this pointer, and its ticks end up there.
    dialog.RecArray = &review;
    dialog.GridTitle = TagListArray.text(tagRow, TagCol::Name).trimmed() + QStringLiteral(" Records");
    // The ticked records are written by the review's OK while it is open, in one write: refused,
    // the review stays as ticked.
    bool changed = false;
    dialog.store = [&] {
        try {
            QStringList changedElsewhere;
            // Counts as changed when at least one record was written. If this throws, nothing was
            // stored and the dialog stays open for another try.
            changed = ApplyRecordReview(m_session.MeetDatabase(), review, records, m_session.services(), &changedElsewhere) > 0;
            if (!changedElsewhere.isEmpty())
                m_session.prompt().message(RecordsChangedElsewhereText(changedElsewhere));
            return true;
        } catch (const std::exception& e) {
            failed(QStringLiteral("storing the new records"), e);
            return false;
        }
    };
    dialog.showDialog();
    // Read before the form is unloaded.
    const bool accepted = dialog.Accept;
    // The array belongs to the caller, so the dialog lets go of it before it is unloaded.
    dialog.RecArray = nullptr;
    m_forms.unload<frmRecordsUpdate>();
    if (!accepted)
        return;
    if (changed)
        recordsChanged();
    // Reloaded even when nothing was written, since records changed on another computer are to be
    // shown too.
    RefreshRecordsScreen();
}

void frmRecords::cmdCreateReport_Click()
{
    RecordsReportOptions options;
    // Index 1 is Female and 2 is Male; anything else counts as Both.
    options.sex = m_optSex[1]->isChecked()   ? RecordsReportSex::Female
                : m_optSex[2]->isChecked() ? RecordsReportSex::Male
                                           : RecordsReportSex::Both;
    options.sort = m_optSort[2]->isChecked() ? RecordsReportSort::ByAgeGroup : RecordsReportSort::ByEvent;
    options.selectedOnly = m_selectedTag->isChecked();
    options.selectedTag = selectedTag();
    // The ages are passed on as typed and may be empty.
    options.lowAge = m_lowAge->text();
    options.highAge = m_highAge->text();
    const ui::ButtonAtWork atWork(m_createReport, QStringLiteral("Creating Report..."));
    // Paints the button's working caption before the report takes the thread.
    QCoreApplication::processEvents();
    {
        const ui::Hourglass hourglass;
        const reports::ReportHeaderSettings header = reports::CurrentReportHeader(m_session, m_printing.PaperSize);
        // Prints from the array on the screen, without reading the records again.
        PrintRecordsReport(*m_report, m_printing, header, EventRecordArray, options, ReportPdfFile, m_session.prompt());
    }
}

void frmRecords::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Alt+C closes through the same checks as the Close button, wherever the key reaches the
    // dialog.
    if (event->key() == Qt::Key_C && held == Qt::AltModifier) {
        cmdClose_Click();
        return;
    }
    // Esc would leave without Close's checks.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool frmRecords::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the age boxes and on the report options moves on as Tab does.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The key counts as handled, so neither the box nor the dialog acts on Enter as well.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::records
