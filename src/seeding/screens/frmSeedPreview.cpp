#include "seeding/screens/frmSeedPreview.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "seeding/DraftSheet.h"
#include "seeding/PreviewHeats.h"
#include "seeding/SeedPreview.h"
#include "seeding/screens/frmSeedSwitchHeats.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::seeding {

using namespace common::HeatColumn;

namespace {

constexpr int TwipsPerPixel = 15;

struct PreviewColumn {
    int column;
    QString caption;
    int widthTwips;
    Qt::Alignment alignment;
};

// The Row cell takes digits only.
class RowNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setObjectName(QStringLiteral("txtRowNumber"));
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        }
        return editor;
    }
};

} // namespace

// The seeding grid: the shown columns of the heat array, rows 1 to n; only the Row cell edits.
class PreviewGridModel : public QAbstractTableModel {
public:
    PreviewGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    void bind(common::HeatArray* heats, QList<PreviewColumn> columns)
    {
        beginResetModel();
        m_heats = heats;
        m_columns = std::move(columns);
        endResetModel();
    }
    void rebind()
    {
        beginResetModel();
        endResetModel();
    }
    int arrayColumn(int viewColumn) const { return m_columns.at(viewColumn).column; }
    int viewColumnOf(int arrayColumn) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns.at(i).column == arrayColumn)
                return i;
        return -1;
    }
    const QList<PreviewColumn>& columns() const { return m_columns; }
    std::function<void(int row, const QString& text)> rowNumberTyped;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_heats || m_heats->firstRow() != 1 ? 0 : m_heats->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_heats)
            return {};
        const PreviewColumn& column = m_columns.at(index.column());
        const int row = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_heats->text(row, column.column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || m_columns.at(index.column()).column != Mark)
            return false;
        if (rowNumberTyped)
            rowNumberTyped(index.row() + 1, value.toString());
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns.at(section).alignment | Qt::AlignVCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_columns.at(index.column()).column == Mark)
            f |= Qt::ItemIsEditable;
        return f;
    }

private:
    common::HeatArray* m_heats = nullptr;
    QList<PreviewColumn> m_columns;
};

frmSeedPreview::frmSeedPreview(database::MeetSession& session, std::function<void()> athleteMenu, QWidget* parent)
    : QDialog(parent), m_session(session), m_athleteMenu(std::move(athleteMenu))
{
    setObjectName(QStringLiteral("frmSeedPreview"));
    setWindowTitle(QStringLiteral("Preview / Adjust"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QAction* close = menuBar->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnuClose"));
    connect(close, &QAction::triggered, this, [this] { cmdClose_Click(); });
    layout->setMenuBar(menuBar);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(top);
    m_caption->setObjectName(QStringLiteral("lblSeedingCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setStyleSheet(QStringLiteral("color: #0000FF;"));
    topLayout->addWidget(m_caption);

    m_model = new PreviewGridModel(this);
    m_model->rowNumberTyped = [this](int row, const QString& text) {
        // The edit is applied once the grid has stored the cell and closed its editor.
        QTimer::singleShot(0, this, [this, row, text] { rowNumberTyped(row, text); });
    };
    m_grid = new QTableView(top);
    m_grid->setObjectName(QStringLiteral("TDBGridSeeding"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegate(new RowNumberDelegate(m_grid));
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setHighlightSections(false);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { gridDoubleClicked(index); });
    topLayout->addWidget(m_grid, 1);
    layout->addWidget(top, 1);

    // The eligible list shares the window with the grid while it is shown.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottom"));
    bottom->setVisible(false);
    auto* bottomLayout = new QVBoxLayout(bottom);
    auto* eligible = new QTableView(bottom);
    eligible->setObjectName(QStringLiteral("TDBGridAth"));
    bottomLayout->addWidget(eligible);
    layout->addWidget(bottom);

    auto button = [this](QBoxLayout* row, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    auto* tools = new QHBoxLayout;
    m_showAthletes = button(tools, "cmdShowAthletes", QStringLiteral("S&how Eligible Athletes"));
    QPushButton* ageUps = button(tools, "cmdSwimUps", QStringLiteral("Show A&ge-Ups"));
    m_lblTeam = new QLabel(this);
    m_lblTeam->setObjectName(QStringLiteral("lblTeam"));
    tools->addWidget(m_lblTeam);
    m_team = new QComboBox(this);
    m_team->setObjectName(QStringLiteral("cboTeam"));
    m_team->setMinimumWidth(180);
    tools->addWidget(m_team, 1);
    QPushButton* athleteMenuButton = button(tools, "cmdAddAth", QStringLiteral("Athlete &Menu"));
    layout->addLayout(tools);

    auto* commands = new QHBoxLayout;
    QPushButton* addHeat = button(commands, "cmdAddHeat", QStringLiteral("Add H&eat"));
    QPushButton* deleteEmpty = button(commands, "cmdDeleteEmptyHeats", QStringLiteral("&Delete Empty Heats"));
    QPushButton* switchHeats = button(commands, "cmdSwitchHeats", QStringLiteral("&Switch Heats"));
    QPushButton* teamSplit = button(commands, "cmdTeamSplit", QStringLiteral("Auto Team S&plit"));
    QPushButton* draft = button(commands, "cmdDraftSheet", QStringLiteral("D&raft Sheet"));
    QPushButton* accept = button(commands, "cmdAccept", QStringLiteral("&Accept"));
    QPushButton* closeButton = button(commands, "cmdClose", QStringLiteral("&Close"));
    layout->addLayout(commands);

    for (QPushButton* b : {m_showAthletes, ageUps})
        connect(b, &QPushButton::clicked, this, [this] { notCompleted(); });
    connect(draft, &QPushButton::clicked, this, [this] { cmdDraftSheet_Click(); });
    connect(teamSplit, &QPushButton::clicked, this, [this] { cmdTeamSplit_Click(); });
    connect(addHeat, &QPushButton::clicked, this, [this] { cmdAddHeat_Click(); });
    connect(deleteEmpty, &QPushButton::clicked, this, [this] { cmdDeleteEmptyHeats_Click(); });
    connect(switchHeats, &QPushButton::clicked, this, [this] { cmdSwitchHeats_Click(); });
    connect(athleteMenuButton, &QPushButton::clicked, this, [this] {
        if (m_athleteMenu)
            m_athleteMenu();
        else
            notCompleted();
    });
    connect(accept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // 9500 twips wide, nearly the screen's height with its title bar, at the left edge.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int titleBar = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
    const int height = screen ? int(screen->availableGeometry().height() * 0.96) - titleBar : 700;
    resize(9500 / TwipsPerPixel, height);
    common::PositionForm(this, 0, 0.5);
    move(50 / TwipsPerPixel, y());
}

frmSeedPreview::~frmSeedPreview() = default;

void frmSeedPreview::setHeatArray(common::HeatArray& heats)
{
    m_heats = &heats;
}

void frmSeedPreview::showPreview()
{
    m_changed = false;
    m_accepted = false;
    m_closingByCode = false;
    m_firstActivation = true;
    AcceptChanges = false;
    exec();
    AcceptChanges = m_changed;
}

void frmSeedPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_firstActivation) {
        m_firstActivation = false;
        firstActivation();
    }
}

void frmSeedPreview::firstActivation()
{
    try {
        if (m_team->count() == 0)
            database::FillTeamCombo(this, m_session);
    } catch (const errors::Error& error) {
        m_session.prompt().error(error.text());
    }
    common::HeatArray& heats = *m_heats;
    NumberPreviewRows(heats);
    AthleteScr = NewScratchList();
    RelayScr = NewScratchList();
    m_caption->setText(PreviewGridCaption(heats));
    m_kind = heats.rowCount() > 0 ? heats.text(heats.firstRow(), IndRel).trimmed() : QStringLiteral("I");
    const QString teamWord = m_session.MeetSettings().TeamWord;
    auto* eligible = findChild<QTableView*>(QStringLiteral("TDBGridAth"));
    if (m_kind == QLatin1String("R")) {
        m_showAthletes->setText(QStringLiteral("S&how ") + teamWord + QStringLiteral("s"));
        eligible->setWindowTitle(QStringLiteral("Eligible Relay Teams"));
    } else {
        m_showAthletes->setText(QStringLiteral("S&how Eligible Athletes"));
        eligible->setWindowTitle(QStringLiteral("Eligible Athletes"));
    }
    m_lblTeam->setText(teamWord);
    ConfigSeedingGrid();
}

void frmSeedPreview::ConfigSeedingGrid()
{
    const bool relay = m_kind == QLatin1String("R");
    const QString ageHeading =
        common::GetAgeColumnCode(m_session.MeetSettings()) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    QList<PreviewColumn> columns{
        {Mark, QStringLiteral("Row"), 600, Qt::AlignHCenter},
        {Heat, QStringLiteral("Heat"), 600, Qt::AlignHCenter},
        {Lane, QStringLiteral("Lane"), 600, Qt::AlignHCenter},
        {Name, relay ? QStringLiteral("Relay") : QStringLiteral("Name"), relay ? 2700 : 2300, Qt::AlignLeft},
    };
    if (!relay || MultiAge)
        columns.append({AgeText, ageHeading, 500, Qt::AlignHCenter});
    columns.append({TeamAbbr, relay ? QStringLiteral(" ") : m_session.MeetSettings().TeamWord, relay ? 500 : 1400,
                    Qt::AlignHCenter});
    columns.append({SeedShown, TrkField == QLatin1String("F") ? QStringLiteral("Mark") : QStringLiteral("Time"), 1000,
                    Qt::AlignRight});
    columns.append({Spare, QStringLiteral(" "), 500, Qt::AlignLeft});
    m_model->bind(m_heats, columns);
    for (int i = 0; i < columns.size(); ++i)
        m_grid->setColumnWidth(i, columns.at(i).widthTwips / TwipsPerPixel);
    m_grid->setCurrentIndex(m_model->index(0, 0));
}

void frmSeedPreview::rowNumberTyped(int row, const QString& text)
{
    common::HeatArray& heats = *m_heats;
    if (row < 1 || row > heats.rowCount())
        return;
    QString refusal;
    const RowEdit edit = ApplyRowNumberEdit(heats, row, text, &refusal);
    if (edit == RowEdit::Refused) {
        m_session.prompt().message(refusal);
        const QModelIndex cell = m_model->index(row - 1, 0);
        m_grid->setCurrentIndex(cell);
        m_grid->edit(cell);
        return;
    }
    if (edit == RowEdit::Unchanged)
        return;
    m_changed = true;
    m_model->rebind();
    m_grid->setCurrentIndex(m_model->index(text.trimmed().toInt() - 1, 0));
}

void frmSeedPreview::gridDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid() || m_model->arrayColumn(index.column()) != Name)
        return;
    common::HeatArray& heats = *m_heats;
    const int row = index.row() + 1;
    const bool empty = heats.text(row, Name).trimmed().isEmpty();
    if (!empty) {
        if (m_session.prompt().yesNo(ScratchQuestion(heats, row, m_kind), m_session.prompt().caption())
            != ui::Answer::Yes)
            return;
        m_changed = true;
        ScratchGridEntry(heats, row, m_kind, AthleteScr, RelayScr);
        m_model->rebind();
        m_grid->setCurrentIndex(m_model->index(row - 1, index.column()));
        return;
    }
    // Filling an empty lane from the athlete list comes with the eligible list.
    if (m_kind != QLatin1String("R"))
        notCompleted();
}

void frmSeedPreview::cmdAddHeat_Click()
{
    // A new empty heat alone is nothing to save.
    AddPreviewHeat(*m_heats, Lanes, NeedResults);
    m_model->rebind();
}

void frmSeedPreview::cmdDeleteEmptyHeats_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    const QString refusal = DeleteEmptyHeatsRefusal(*m_heats, false);
    if (!refusal.isEmpty()) {
        prompt.message(refusal, prompt.caption());
        return;
    }
    if (prompt.yesNo(DeleteEmptyHeatsQuestion(), prompt.caption()) != ui::Answer::Yes)
        return;
    DeleteEmptyPreviewHeats(*m_heats);
    m_changed = true;
    m_model->rebind();
    m_grid->scrollToTop();
}

void frmSeedPreview::cmdSwitchHeats_Click()
{
    if (!m_switchHeats)
        m_switchHeats = new frmSeedSwitchHeats(m_session.prompt(), this);
    m_switchHeats->LastHeat = PreviewHeatCount(*m_heats);
    m_switchHeats->SwitchOne = 1;
    m_switchHeats->SwitchTwo = 1;
    m_switchHeats->EnterMovesField = EnterMovesField;
    m_switchHeats->showDialog();
    if (!m_switchHeats->Accept)
        return;
    m_changed = true;
    const int firstVisible = m_grid->rowAt(0);
    SwitchPreviewHeats(*m_heats, m_switchHeats->SwitchOneNew, m_switchHeats->SwitchTwoNew);
    m_model->rebind();
    if (firstVisible >= 0)
        m_grid->scrollTo(m_model->index(firstVisible, 0), QAbstractItemView::PositionAtTop);
}

void frmSeedPreview::cmdTeamSplit_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    const QString refusal = TeamSplitRefusal(*m_heats);
    if (!refusal.isEmpty()) {
        prompt.message(refusal, prompt.caption());
        return;
    }
    {
        const ui::Hourglass hourglass;
        if (SplitTeamsAcrossHeats(*m_heats, TrkField, m_session.services().formats()))
            m_changed = true;
    }
    m_model->rebind();
}

void frmSeedPreview::cmdDraftSheet_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    auto* button = findChild<QPushButton*>(QStringLiteral("cmdDraftSheet"));
    const QString caption = button->text();
    button->setText(QStringLiteral("Creating Report..."));
    button->repaint();
    const QString templateName = QStringLiteral("zorvresults1colcourier");
    const QString path = reports::reportTemplatePath(templateName);
    if (!QFileInfo::exists(path)) {
        prompt.message(QStringLiteral("Can't find ") + path, prompt.caption());
    } else if (!Printing) {
        prompt.message(QStringLiteral("Problem entering report parameters !"), prompt.caption());
    } else {
        bool written = false;
        {
            const ui::Hourglass hourglass;
            written = WriteDraftSheet(m_session, *Printing, *m_heats, TrkField);
        }
        m_grid->setFocus();
        if (written) {
            if (!m_report)
                m_report = std::make_unique<report::ReportEngine>();
            reports::ReportRun run;
            run.templateName = templateName;
            run.windowTitle = Printing->Labels.label(QStringLiteral("l_results"));
            reports::PrintReport(*m_report, *Printing, run, prompt);
        }
    }
    button->setText(caption);
}

void frmSeedPreview::notCompleted()
{
    m_session.prompt().message(common::NotCompletedMessage());
}

void frmSeedPreview::cmdAccept_Click()
{
    m_accepted = true;
    finish();
}

void frmSeedPreview::cmdClose_Click()
{
    if (m_changed) {
        const ui::Answer answer = m_session.prompt().yesNoCancel(
            QStringLiteral("Data has changed and has not been saved.\n\nSave Now ?"), m_session.prompt().caption());
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            cmdAccept_Click();
            return;
        }
        m_changed = false;
    }
    finish();
}

void frmSeedPreview::finish()
{
    m_closingByCode = true;
    done(QDialog::Accepted);
    m_closingByCode = false;
}

void frmSeedPreview::reject()
{
    // Esc and the close box both ask before changes are thrown away.
    close();
}

void frmSeedPreview::closeEvent(QCloseEvent* event)
{
    if (!m_closingByCode && m_changed && !m_accepted) {
        const ui::Answer answer = m_session.prompt().yesNo(
            QStringLiteral("Changes have been made !\nReturn to Preview Menu ?\nAnswer No to exit without saving changes."),
            m_session.prompt().caption());
        if (answer == ui::Answer::Yes) {
            event->ignore();
            return;
        }
        m_changed = false;
    }
    event->accept();
    if (!m_closingByCode)
        done(QDialog::Rejected);
}

} // namespace velmora::seeding
