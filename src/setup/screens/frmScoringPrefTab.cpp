/*
 * Shows the meet's entry and scoring preferences on eight tabs and saves them with one write, and
 * keeps the list of entry conversion formulas, whose changes are stored at once and do not wait
 * for OK. The constructor builds the tabs, showPreferences then runs Form_Load and Form_Activate,
 * which fills the boxes, and values() collects them again for OK. Boxes and stored values are
 * matched by index, so the order in which the tabs are built matters. m_read holds the preferences
 * as read, and the save gets it along with the typed ones. The links are optional callbacks that
 * tell the caller about changes.
 */
#include "setup/screens/frmScoringPrefTab.h"

#include "common/ChangedSettings.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/ConversionFormulas.h"
#include "setup/ScoringPreferences.h"
#include "setup/screens/CodeListScreen.h"
#include "setup/screens/DialogFields.h"
#include "setup/screens/GridArrayModel.h"
#include "setup/screens/frmScoringConvAddEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::setup {

namespace Conv = ConversionColumn;
using ui::twipsToPixels;

namespace {

// The three helpers here make plain parts for the tabs; the parent passed in owns the result.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

QLabel* note(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmScoringPrefTab::frmScoringPrefTab(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                                     ScoringPrefLinks links, QWidget* parent)
    : OkCancelFieldDialog(enterMovesField, session.prompt(), parent), m_session(session), m_forms(forms), m_links(std::move(links))
{
    setObjectName(QStringLiteral("frmScoringPrefTab"));
    setWindowTitle(QStringLiteral("Entry / Scoring Preferences"));
    setModal(true);
    // Makes 22 empty slots before the tabs are built, because check() stores its box by index and
    // the indexes arrive out of order: the first one made is number 7. Across the tabs the numbers
    // 0 to 21 are each used once.
    for (int i = 0; i < 22; ++i)
        m_chkScoring << nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("vsIndexTab1"));
    // The tabs must be built in this order as far as the number boxes go: buildCrossCountryTab
    // appends entries 0 to 4 of m_txtCCRR and buildFieldRelaysTab entries 5 and 6. Swapping the
    // two would put the stored team sizes into the wrong boxes.
    m_tabs->addTab(buildScoringTab(), QStringLiteral("Scoring / Awards"));
    m_tabs->addTab(buildEntryLimitsTab(), QStringLiteral("Entry &Limits"));
    m_tabs->addTab(buildEntriesResultsTab(), QStringLiteral("&Entries / Results"));
    m_tabs->addTab(buildDoubleDualTab(), QStringLiteral("2 or 3+ &Double Dual"));
    m_tabs->addTab(buildAgeGradingTab(), QStringLiteral("&Age-Grading"));
    m_tabs->addTab(buildCrossCountryTab(), QStringLiteral("CC / &RR"));
    m_tabs->addTab(buildFieldRelaysTab(), QStringLiteral("&Field Relays"));
    m_tabs->addTab(buildConversionsTab(), QStringLiteral("Entry Con&versions"));
    layout->addWidget(m_tabs, 1);
    const OkCancelBar bar = addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmScoringPrefTab::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmScoringPrefTab::cmdCancel_Click);
}

// The index is both the slot in m_chkScoring and the place in ScoringPreferences::chkScoring, so
// it must be from 0 to 21 and not be used twice. The event filter is what gives Enter its meaning
// on a check box.
QCheckBox* frmScoringPrefTab::check(QWidget* parent, int index, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QStringLiteral("chkScoring_%1").arg(index));
    box->installEventFilter(this);
    m_chkScoring[index] = box;
    return box;
}

QLineEdit* frmScoringPrefTab::number(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // A length of 0 means no limit is set here, and QLineEdit keeps its own default.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // Lets in digits and blanks, so no sign or decimal, and an empty box is fine. Ranges are not
    // tested while typing; CheckScoringPreferences does that on OK.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), box));
    box->setFixedWidth(twipsToPixels(700));
    box->setAlignment(Qt::AlignCenter);
    addBox(box);
    return box;
}

QWidget* frmScoringPrefTab::buildScoringTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    QGroupBox* box = frame(page, QStringLiteral("fraScoring"), QString());
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Individual"), box), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Relay"), box), 0, 2, Qt::AlignCenter);
    const QString rows[] = {QStringLiteral("Maximum scorers per team per event (blank for no limit) :"),
                            QStringLiteral("Top how many for award labels :")};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(caption(box, rows[r]), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            // Numbers the boxes row by row: the row for award labels (r = 1) gets 2 for
            // individuals and 3 for relays. The append below follows the same order, so the list
            // position equals the number in the name.
            QLineEdit* field = number(box, QStringLiteral("txtIndRel_%1").arg(2 * r + c), 3);
            m_txtIndRel << field;
            grid->addWidget(field, r + 1, c + 1);
        }
    }
    // The order here is the order on the screen; the number in front is the storage index. Lines
    // can be moved freely, but a number must stay with its text.
    const std::pair<int, const char*> checks[] = {
        {7, "Include 1/4 relay points with Individual High Point scores :"},
        {9, "Score fastest heat only, regardless of overall place :"},
        {4, "Exhibition marks receive finals rank :"},
        {5, "Treat foreign athletes as exhibition :"},
        {3, "Score \"A\" Relay Only :"},
        {2, "Score points only if athlete equals or exceeds event qualifying mark :"},
        {1, "Different point system for each Division :"},
        {0, "Different point system for male and female :"},
        {6, "Allow foreign athletes' point scores to count toward team scores :"}};
    // Row 0 holds the two headings and rows 1 and 2 the number boxes, so the nine checks fill rows
    // 3 to 11.
    int row = 3;
    for (const auto& [index, text] : checks)
        grid->addWidget(check(box, index, QString::fromLatin1(text)), row++, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    outer->addWidget(box);
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildEntryLimitsTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    QGroupBox* box = frame(page, QStringLiteral("fraEntryLimits"), QStringLiteral("Entry Limits"));
    auto* grid = new QGridLayout(box);
    const char* captions[] = {"Maximum entries per athlete including relays :",
                              "Maximum track event entries per athlete including relays :",
                              "Maximum Field event entries per athlete :"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(caption(box, QString::fromLatin1(captions[i])), i, 0);
        // Appended in the order of the captions, which is also the order of
        // ScoringPreferences::txtMaxEntry. These boxes get no length limit.
        QLineEdit* field = number(box, QStringLiteral("txtMaxEntry_%1").arg(i), 0);
        m_txtMaxEntry << field;
        grid->addWidget(field, i, 1);
    }
    grid->addWidget(check(box, 8, QStringLiteral("Warn if entry limits exceeded :")), 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    outer->addWidget(box);
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildEntriesResultsTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    // Each group lists its checks in screen order with their storage index, as on the scoring tab:
    // the Results group starts with 18 and goes on with 14.
    auto addFrame = [&](int index, const QString& title, std::initializer_list<std::pair<int, const char*>> checks) {
        QGroupBox* box = frame(page, QStringLiteral("fraEntriesResults_%1").arg(index), title);
        auto* column = new QVBoxLayout(box);
        for (const auto& [i, text] : checks)
            column->addWidget(check(box, i, QString::fromLatin1(text)));
        outer->addWidget(box);
    };
    addFrame(0, QStringLiteral("Entries"), {{12, "Convert hand entry times to FAT :"},
                                            {10, "Use Entry Declaration method :"},
                                            {11, "Enter notes with each entry :"},
                                            {13, "Show finish place with each entry :"}});
    addFrame(1, QStringLiteral("Results"), {{18, "Rank results by Age-Graded mark :"},
                                            {14, "Record wind readings :"},
                                            {15, "Round up results to tenths for reports : "}});
    addFrame(2, QStringLiteral("Entries and Results"),
             {{16, "Warn if times/marks are out of range :"},
              {17, "Round down to the nearest even centimeter for javelin, discus, and hammer :"}});
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildDoubleDualTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    QGroupBox* box = frame(page, QStringLiteral("fraDblDual"), QStringLiteral("2 or 3+ Double Dual"));
    auto* row = new QHBoxLayout(box);
    m_lblDblDual = new QLabel(QStringLiteral("Select Teams :"), box);
    m_lblDblDual->setObjectName(QStringLiteral("lblDblDual"));
    row->addWidget(m_lblDblDual);
    // Built without regard to the meet. Form_Activate enables and colours the button once the meet
    // style is known.
    m_cmdDblDual = new QPushButton(box);
    m_cmdDblDual->setObjectName(QStringLiteral("cmdDblDual"));
    m_cmdDblDual->setAutoDefault(false);
    m_cmdDblDual->setFixedSize(twipsToPixels(600), twipsToPixels(360));
    connect(m_cmdDblDual, &QPushButton::clicked, this, &frmScoringPrefTab::cmdDblDual_Click);
    row->addWidget(m_cmdDblDual);
    row->addStretch(1);
    outer->addWidget(box);
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildAgeGradingTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    // Qt makes radio buttons with the same parent exclude one another, so giving each pair its own
    // group box keeps the standard and the multi-event choice independent. Position 0 is the
    // one-year table and position 1 the five-year table, which Form_Activate and values() rely on.
    auto addPair = [&](int index, const QString& title, const QString& name, QRadioButton** buttons) {
        QGroupBox* box = frame(page, QStringLiteral("fraMasters_%1").arg(index), title);
        auto* column = new QVBoxLayout(box);
        const QString captions[] = {QStringLiteral("Use 1 year Age-Grading Tables"),
                                    QStringLiteral("Use 5 year Age-Grading Tables")};
        for (int i = 0; i < 2; ++i) {
            buttons[i] = new QRadioButton(captions[i], box);
            buttons[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
            column->addWidget(buttons[i]);
        }
        outer->addWidget(box);
    };
    addPair(0, QStringLiteral("Standard Events"), QStringLiteral("optOneFiveYear"), m_optOneFiveYear);
    addPair(1, QStringLiteral("Multi-Events"), QStringLiteral("optMultiOneFiveYear"), m_optMultiOneFiveYear);
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildCrossCountryTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    QGroupBox* box = frame(page, QStringLiteral("fraCCRR_3"), QStringLiteral("Cross Country Scoring"));
    auto* grid = new QGridLayout(box);
    // The second number is the greatest count of characters: two digits reach 99, as the caption
    // for displacers says, and four reach 9999. The position in the list is the index in
    // m_txtCCRR.
    const std::pair<const char*, int> boxes[] = {
        {"Minimum runners to qualify as a team (usually 5) :", 1},
        {"Number of runners that score from each team (usually 5) :", 1},
        {"Maximum displacers per team (0 to 99) :", 2},
        {"Penalty points to add to each team short of scoring runners :", 4}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(caption(box, QString::fromLatin1(boxes[i].first)), i, 0);
        QLineEdit* field = number(box, QStringLiteral("txtCCRR_%1").arg(i), boxes[i].second);
        m_txtCCRR << field;
        grid->addWidget(field, i, 1);
    }
    grid->addWidget(check(box, 19, QStringLiteral("Non-Team runners displace other runners :")), 4, 0, 1, 2);
    grid->addWidget(check(box, 20, QStringLiteral("Dynamic multiple team scoring :")), 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    outer->addWidget(box);

    QGroupBox* road = frame(page, QStringLiteral("fraCCRR_0"), QStringLiteral("Road Race Team Scoring Default Team Size"));
    auto* roadGrid = new QGridLayout(road);
    roadGrid->addWidget(caption(road, QStringLiteral("Default number of runner times to be added for team scoring (2-6) :")), 0, 0);
    // Entry 4 of m_txtCCRR, so it has to follow the four boxes above. One character keeps the
    // value to a single digit, but the 2 to 6 of the caption is not enforced by the box.
    QLineEdit* size = number(road, QStringLiteral("txtCCRR_4"), 1);
    m_txtCCRR << size;
    roadGrid->addWidget(size, 0, 1);
    roadGrid->addWidget(note(road, QStringLiteral("(Note: Each RR event can have a different number of runners for team scoring)")),
                        1, 0, 1, 2);
    roadGrid->setColumnStretch(0, 1);
    outer->addWidget(road);
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildFieldRelaysTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    QGroupBox* field = frame(page, QStringLiteral("fraCCRR_1"), QStringLiteral("Field Event Relays Default Team Size"));
    auto* fieldGrid = new QGridLayout(field);
    fieldGrid->addWidget(
        caption(field, QStringLiteral("Marks will be added for team ranking; Number of athletes per team (2-5) :")), 0, 0);
    // Entry 5 of m_txtCCRR, with the running size below as entry 6; both count on the five boxes
    // of the cross country tab being there already.
    QLineEdit* fieldSize = number(field, QStringLiteral("txtCCRR_5"), 1);
    m_txtCCRR << fieldSize;
    fieldGrid->addWidget(fieldSize, 0, 1);
    fieldGrid->addWidget(check(field, 21, QStringLiteral("Field Relays can score with an under size team :")), 1, 0, 1, 2);
    fieldGrid->addWidget(
        note(field, QStringLiteral("(Note: Each Field event can have a different number of athletes for team scoring)")), 2,
        0, 1, 2);
    fieldGrid->setColumnStretch(0, 1);
    outer->addWidget(field);

    QGroupBox* running = frame(page, QStringLiteral("fraCCRR_2"), QStringLiteral("Running Event Relays Default Team Size"));
    auto* runningGrid = new QGridLayout(running);
    runningGrid->addWidget(
        caption(running, QStringLiteral("Times will be added for team ranking; Number of athletes per team (2-5) :")), 0, 0);
    QLineEdit* runningSize = number(running, QStringLiteral("txtCCRR_6"), 1);
    m_txtCCRR << runningSize;
    runningGrid->addWidget(runningSize, 0, 1);
    runningGrid->addWidget(
        note(running, QStringLiteral("(Note: Each Running event can have a different number of athletes for team scoring)")),
        1, 0, 1, 2);
    runningGrid->setColumnStretch(0, 1);
    outer->addWidget(running);
    outer->addStretch(1);
    return page;
}

QWidget* frmScoringPrefTab::buildConversionsTab()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("CONVERSION LIST "), page);
    title->setObjectName(QStringLiteral("lblConvCaption"));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: #0000c0;"));
    outer->addWidget(title);
    // The model works on ConversionArray, which the screen fills and replaces itself, so a change
    // to the array has to be followed by reload() for the grid to show it.
    m_convModel = new GridArrayModel(ConversionArray, this);
    m_convGrid = makeCodeListGrid(page, QStringLiteral("TDBGridConv"), m_convModel);
    m_convGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The rows keep the order of the array, since a click on a heading does nothing.
    m_convGrid->horizontalHeader()->setSectionsClickable(false);
    connect(m_convGrid, &QTableView::doubleClicked, this, [this] { cmdConvEdit_Click(); });
    outer->addWidget(m_convGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> names[] = {
        {"cmdConvAdd", "Add"}, {"cmdConvEdit", "Edit"}, {"cmdConvDelete", "Delete"}, {"cmdConvReport", "Report"}};
    // Runs in step with the names above: button i gets handler i, so a new button needs an entry
    // at the same position in both lists and a higher loop limit.
    void (frmScoringPrefTab::*handlers[])() = {&frmScoringPrefTab::cmdConvAdd_Click, &frmScoringPrefTab::cmdConvEdit_Click,
                                            &frmScoringPrefTab::cmdConvDelete_Click,
                                            &frmScoringPrefTab::cmdConvReport_Click};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(names[i].second), page);
        button->setObjectName(QString::fromLatin1(names[i].first));
        button->setAutoDefault(false);
        button->setFixedSize(twipsToPixels(1100), twipsToPixels(360));
        connect(button, &QPushButton::clicked, this, handlers[i]);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    return page;
}

// Closing through OK or Cancel gives the same Rejected result, so a caller learns of a save
// through the settingsSaved link and not from the return value.
int frmScoringPrefTab::showPreferences()
{
    Form_Load();
    Form_Activate();
    return exec();
}

void frmScoringPrefTab::Form_Load()
{
    // Wide enough for every tab's caption to show.
    resize(std::max(twipsToPixels(9600), m_tabs->tabBar()->sizeHint().width() + 24), twipsToPixels(7200));
    common::PositionForm(this, 0.25, 0.25);
    common::LayoutOkCancel(this);
    // Arms Form_Activate, which does its work once and then returns at once until the screen is
    // loaded again. A repeated activation therefore cannot overwrite what has been typed.
    FirstActivation = true;
}

void frmScoringPrefTab::Form_Activate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    ScoringPreferences stored;
    try {
        stored = ReadScoringPreferences(m_session.MeetDatabase());
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the preferences: ") + e.text());
    }
    // Kept unchanged while the user types, so that the save can compare the typed values with
    // those the screen started from.
    m_read = stored;
    // The pointers are used without a null test, here and in values(), so a check box taken off
    // its tab without lowering the count would crash both.
    for (int i = 0; i < 22; ++i)
        m_chkScoring[i]->setChecked(stored.chkScoring[i]);
    for (int i = 0; i < 4; ++i)
        m_txtIndRel[i]->setText(stored.txtIndRel[i]);
    for (int i = 0; i < 3; ++i)
        m_txtMaxEntry[i]->setText(stored.txtMaxEntry[i]);
    for (int i = 0; i < 7; ++i)
        m_txtCCRR[i]->setText(stored.txtCCRR[i]);
    // The two flags have opposite senses: stdOneYear true picks button 0, while multiFiveYear true
    // picks button 1. values() reads them back the same way, from button 0 of the first pair and
    // button 1 of the second.
    m_optOneFiveYear[stored.stdOneYear ? 0 : 1]->setChecked(true);
    m_optMultiOneFiveYear[stored.multiFiveYear ? 1 : 0]->setChecked(true);

    const int style = m_session.MeetSettings().meet_meetstyle;
    // Only meet styles 2 and 3 can choose double dual teams. For them the button is red and can be
    // clicked; otherwise it is grey and disabled.
    const bool dual = style == 2 || style == 3;
    m_lblDblDual->setEnabled(dual);
    m_cmdDblDual->setEnabled(dual);
    m_cmdDblDual->setStyleSheet(dual ? QStringLiteral("background-color: rgb(255, 0, 0);")
                                     : QStringLiteral("background-color: rgb(192, 192, 192);"));

    // Both flags are raised as soon as the screen opens, whether or not OK follows.
    m_session.Reload().ScoringTagsChanged = true;
    m_session.Reload().ScoringPointsChanged = true;

    // Emptied before the load, so that a failed read shows an empty list and not the formulas of
    // an earlier showing. ConfigConversionGrid comes last because it selects the first row, which
    // has to be there by then.
    ConversionArray = common::GridArray();
    LoadConversionGrid();
    ConfigConversionGrid();
}

// The counterpart of the filling in Form_Activate, with the same counts and indexes. Texts are
// taken as typed, blanks included, and nothing is checked here.
ScoringPreferences frmScoringPrefTab::values() const
{
    ScoringPreferences v;
    for (int i = 0; i < 22; ++i)
        v.chkScoring[i] = m_chkScoring[i]->isChecked();
    for (int i = 0; i < 4; ++i)
        v.txtIndRel[i] = m_txtIndRel[i]->text();
    for (int i = 0; i < 3; ++i)
        v.txtMaxEntry[i] = m_txtMaxEntry[i]->text();
    for (int i = 0; i < 7; ++i)
        v.txtCCRR[i] = m_txtCCRR[i]->text();
    v.stdOneYear = m_optOneFiveYear[0]->isChecked();
    v.multiFiveYear = m_optMultiOneFiveYear[1]->isChecked();
    return v;
}

void frmScoringPrefTab::cmdOk_Click()
{
    const ScoringPreferences typed = values();
    // The check runs on the collected values before the database is touched, so a refusal leaves
    // both the stored row and the session as they were.
    if (const std::optional<PreferenceRefusal> refusal = CheckScoringPreferences(typed)) {
        m_session.prompt().message(refusal->message);
        // The refusal names a group of boxes and a position in it; whatever is neither IndRel nor
        // MaxEntry is looked up in m_txtCCRR.
        const QList<QLineEdit*>& boxes = refusal->box == PreferenceBox::IndRel     ? m_txtIndRel
                                         : refusal->box == PreferenceBox::MaxEntry ? m_txtMaxEntry
                                                                                   : m_txtCCRR;
        // QList::value gives a null pointer for a position outside the list, so such a refusal
        // shows its message and moves nothing.
        QLineEdit* box = boxes.value(refusal->index);
        if (box) {
            if (refusal->resetToThree)
                box->setText(QStringLiteral("3"));
            // The box's tab comes forward so the focus can reach it.
            for (int t = 0; t < m_tabs->count(); ++t) {
                if (m_tabs->widget(t)->isAncestorOf(box))
                    m_tabs->setCurrentIndex(t);
            }
            typing().returnTo(box);
        }
        return;
    }
    QStringList changedElsewhere;
    try {
        // Lives until the end of the try block, so it is gone before a message about an error or
        // about changes made elsewhere is shown.
        const ui::Hourglass hourglass;
        changedElsewhere = SaveScoringPreferences(m_session.MeetDatabase(), typed, &m_read);
        // Reads the settings into the session again after the write. Code that asks
        // MeetSettings(), as the settingsSaved link may, then finds the new values.
        database::LoadMeetSettings(false, m_session);
    } catch (const errors::Error& e) {
        // The one write either stored the row or nothing; the screen stays for another try.
        m_session.prompt().error(QStringLiteral("Problem saving the preferences: ") + e.text());
        return;
    }
    // Says how many settings had been changed elsewhere since they were read. It is information
    // only; the save is done and the screen closes.
    if (!changedElsewhere.isEmpty())
        m_session.prompt().message(common::SettingsChangedElsewhereText(windowTitle(), int(changedElsewhere.size())));
    if (m_links.settingsSaved)
        m_links.settingsSaved();
    cmdCancel_Click();
}

// Closes without asking, so preferences typed since the last OK are dropped. OK comes through here
// as well, after its save. Conversion formulas already stored stay stored.
void frmScoringPrefTab::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

void frmScoringPrefTab::reject()
{
    cmdCancel_Click();
}

void frmScoringPrefTab::cmdDblDual_Click()
{
    DoubleDualCheck outcome;
    try {
        // The check reads the database at the click, so it goes by the teams entered up to now. If
        // it does not allow the team screen to open, its message says why.
        outcome = CheckDoubleDualTeams(m_session.MeetDatabase(), m_session.MeetSettings().TeamWord);
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the teams: ") + e.text());
        return;
    }
    if (!outcome.open) {
        m_session.prompt().message(outcome.message);
        return;
    }
    if (m_links.openDoubleDual)
        m_links.openDoubleDual();
}

void frmScoringPrefTab::LoadConversionGrid()
{
    try {
        const ui::Hourglass hourglass;
        setup::LoadConversionGrid(m_session.MeetDatabase(), m_session.services(), ConversionArray);
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the conversions: ") + e.text());
    }
    // Reloaded after an error too, so that the grid agrees with whatever the array holds by then.
    m_convModel->reload();
}

void frmScoringPrefTab::ConfigConversionGrid()
{
    m_convModel->setHeadings({QString(), QStringLiteral("Evt #"), QStringLiteral("Event Name"), QStringLiteral("Ltr"),
                              QStringLiteral("Conv Name"), QStringLiteral("Sign1"), QStringLiteral("Factor1"),
                              QStringLiteral("Sign2"), QStringLiteral("Factor2")});
    for (int c : {int(Conv::EventNumber), int(Conv::Letter), int(Conv::Sign1), int(Conv::Factor1), int(Conv::Sign2),
                  int(Conv::Factor2)})
        m_convModel->setAlignment(c, Qt::AlignCenter);
    m_convModel->reload();
    m_convGrid->setColumnHidden(Conv::EventPtr, true);
    // Indexed by column number, so the list needs a value for each column up to Conv::Last. The 0
    // belongs to the hidden EventPtr column and is not used, as the loop starts at EventNumber.
    const int widths[] = {0, 600, 2500, 500, 1000, 500, 800, 500, 800};
    for (int c = Conv::EventNumber; c <= Conv::Last; ++c)
        setColumnWidthTwips(m_convGrid, c, widths[c]);
    // Rows of the array count from 1. A row is made current at once so that Add, Edit and Delete
    // have one to work on; with an empty list there is nothing to select.
    if (ConversionArray.rowCount() > 0)
        setCurrentConversionRow(1);
}

// Turns the grid's current cell into a row of the array, or gives the first row if no cell is
// current. With an empty list that row does not exist, so callers test rowCount() first.
int frmScoringPrefTab::currentConversionRow() const
{
    const QModelIndex index = m_convGrid->currentIndex();
    return index.isValid() ? m_convModel->arrayRow(index.row()) : ConversionArray.firstRow();
}

void frmScoringPrefTab::setCurrentConversionRow(int row)
{
    // The model counts from 0, so the first array row is taken off: with a first row of 1, array
    // row 3 is model row 2. The cell is in EventNumber because the EventPtr column is hidden.
    m_convGrid->setCurrentIndex(m_convModel->index(row - ConversionArray.firstRow(), Conv::EventNumber));
}

// Serves Add and Edit alike. ConversionInputsForRow prepares the dialog's inputs from the current
// row and the mode, or refuses with a message; from there on inputs->adding decides between a new
// formula and a changed one.
void frmScoringPrefTab::cmdConvAdd_Click()
{
    if (ConversionArray.rowCount() == 0)
        return;
    const int row = currentConversionRow();
    QString message;
    const std::optional<ConversionInputs> inputs =
        ConversionInputsForRow(ConversionArray, row, ConversionEditMode, m_session.services().formats(), message);
    // Cleared as soon as it has been used, before the refusal can return, so that the next click
    // on Add is not taken for an edit.
    ConversionEditMode = false;
    if (!inputs) {
        m_session.prompt().message(message);
        return;
    }
    // The dialog belongs to the registry and can come back with the texts of an earlier use, so
    // all seven inputs are set again each time.
    frmScoringConvAddEdit& dialog =
        m_forms.get<frmScoringConvAddEdit>(m_session.prompt(), m_session.services().formats(), m_enterMovesField, nullptr);
    dialog.EvtName = inputs->eventLabel;
    dialog.ConvLtr = inputs->letter;
    dialog.ConvName = inputs->name;
    dialog.Sign1 = inputs->sign1;
    dialog.Sign2 = inputs->sign2;
    dialog.Factor1 = inputs->factor1;
    dialog.Factor2 = inputs->factor2;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed. A new
    // formula takes its letter inside the write; one another computer took meanwhile is said
    // once the list shows the formula under the letter it got.
    bool stored = false;
    QString letterTaken;
    // The function holds references to locals of this method, which is fine only while showDialog
    // runs. Returning false keeps the dialog open; true lets it close.
    dialog.store = [this, &dialog, &inputs, &stored, &letterTaken] {
        if (m_links.conversionsChanged)
            m_links.conversionsChanged();
        try {
            db::Database& meet = m_session.MeetDatabase();
            const common::SystemFormats& formats = m_session.services().formats();
            // A change is written under the letter the formula already has. A new formula is
            // offered a letter but may be given another, which AddConversion reports back.
            if (!inputs->adding) {
                StoreConversion(meet, inputs->eventPtr, inputs->letter, dialog.NewConvName, dialog.NewSign1,
                                dialog.NewFactor1, dialog.NewSign2, dialog.NewFactor2, formats);
            } else {
                const AddedConversion added =
                    AddConversion(meet, inputs->eventPtr, inputs->letter, dialog.NewConvName, dialog.NewSign1,
                                  dialog.NewFactor1, dialog.NewSign2, dialog.NewFactor2, formats);
                // An empty letter means that the event has none left. Nothing was added, and the
                // dialog stays open with the typed values.
                if (added.letter.isEmpty()) {
                    m_session.prompt().message(AllConversionLettersUsedText());
                    return false;
                }
                // If C was offered and D came back, the text is prepared here, where the details
                // are at hand, and shown after the list has been loaded again.
                if (added.letter != inputs->letter)
                    letterTaken = ConversionLetterTakenText(inputs->eventLabel, inputs->letter, added, dialog.NewConvName);
            }
        } catch (const errors::Error& e) {
            m_session.prompt().error(QStringLiteral("Problem saving the conversion: ")
                                     + errors::failureOfCommand(QStringLiteral("Entry Conversion Formulas"), e));
            return false;
        }
        stored = true;
        return true;
    };
    dialog.showDialog();
    // The dialog lives on after this call, so the function is taken away before the locals it
    // refers to are gone.
    dialog.store = {};
    // True only after a successful write. A cancelled dialog leaves the list and the current row
    // as they are, without another read.
    if (!stored)
        return;
    LoadConversionGrid();
    // Loading may change the number of rows, so the old position is limited to the last one: row 8
    // becomes row 7 if seven are left.
    setCurrentConversionRow(std::min(row, ConversionArray.lastRow()));
    if (!letterTaken.isEmpty())
        m_session.prompt().message(letterTaken);
}

void frmScoringPrefTab::cmdConvEdit_Click()
{
    // Sets the mode that cmdConvAdd_Click picks up, so this must come before the call. A double
    // click in the list takes the same path.
    ConversionEditMode = true;
    cmdConvAdd_Click();
}

void frmScoringPrefTab::cmdConvDelete_Click()
{
    if (ConversionArray.rowCount() == 0)
        return;
    const int row = currentConversionRow();
    const qint64 eventPtr = ConversionArray.value(row, Conv::EventPtr).toLongLong();
    // The list can hold a row without a formula, which has a blank name. toLongLong gives 0 for a
    // value that is no number, so such a row is turned away here too and does not reach the
    // delete.
    if (ConversionArray.text(row, Conv::Name).trimmed().isEmpty() || eventPtr == 0) {
        m_session.prompt().message(QStringLiteral("Nothing to delete."));
        return;
    }
    try {
        // False means that nothing was deleted; the list is then neither loaded again nor reported
        // as changed.
        if (!DeleteConversion(m_session.MeetDatabase(), eventPtr, ConversionArray.text(row, Conv::Letter)))
            return;
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem deleting the conversion: ") + e.text());
        return;
    }
    // The entry screens must stop applying the deleted formula.
    if (m_links.conversionsChanged)
        m_links.conversionsChanged();
    LoadConversionGrid();
    setCurrentConversionRow(std::min(row, ConversionArray.lastRow()));
}

void frmScoringPrefTab::cmdConvReport_Click()
{
    m_session.prompt().message(QStringLiteral("Conversion report not ready at this time."));
}

// Gives Enter its meaning on the check boxes, where Qt would not move on or confirm by itself.
// Returning true swallows the key, so it does not go on to the dialog as well. Space is not
// touched and still ticks the box.
bool frmScoringPrefTab::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QCheckBox*>(watched); box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter is left out here so that it falls through to the next test, which means OK
        // even when Enter is set to move between fields.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ControlModifier)) {
            if (m_enterMovesField)
                focusNextChild();
            else
                cmdOk_Click();
            return true;
        }
    }
    // Covers whichever object this filter is installed on, not just the check boxes. It stands
    // before the base class's filter so that Ctrl+Enter is taken first.
    if (auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
        cmdOk_Click();
        return true;
    }
    return OkCancelFieldDialog::eventFilter(watched, event);
}

// Catches Ctrl+Enter from controls without the event filter, such as the radio buttons: a key the
// focused control ignores is passed up to the dialog.
void frmScoringPrefTab::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}



} // namespace velmora::setup
