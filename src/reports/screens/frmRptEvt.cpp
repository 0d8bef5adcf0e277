/*
 * Shows a modal dialog that keeps its choices in the controls themselves and reads them only when
 * a report is started. buildUi() sets the defaults once, and closing merely hides the dialog, so
 * the same object shows the last choices again. On OK, choices() gathers the controls into one
 * value, which goes to the builder with the meet database and the printing set-up. The age range
 * is checked when the user moves the focus to OK, through eventFilter().
 */
#include "reports/screens/frmRptEvt.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/ui/screens/Typing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Gives each box a vertical layout. The casts to QVBoxLayout in buildUi() rely on that, so another
// kind of layout here would break them.
QGroupBox* panel(QWidget* parent, const QString& name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(tw(120), tw(45), tw(120), tw(45));
    layout->setSpacing(tw(15));
    return box;
}

} // namespace

frmRptEvt::frmRptEvt(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : OkCloseReportScreen(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptEvt"_s);
    setWindowTitle(u"Event Reports"_s);
    // Must exist before buildUi(), which registers the age boxes with it.
    m_typing = new ui::TypedForm(this, session.prompt());
    buildUi();
}

frmRptEvt::~frmRptEvt() = default;

void frmRptEvt::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(120), 0, tw(120), tw(90));
    outer->setSpacing(tw(90));
    addReportMenus(this, outer, [this] { cmdCancel_Click(); }, [this] { mnuPreferences_Click(); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(tw(120));
    grid->setVerticalSpacing(tw(90));
    // The report kinds stand in panels of their own, one group: one of them is chosen, and it is
    // the group's one stop of Tab.
    const char* kindCaptions[] = {"Event List", "Detailed Event List", "Event Comments"};
    const char* kindPanels[] = {"pnlRost0", "pnlRost3", "pnlRost2"};
    QGroupBox* kindPanel[3] = {};
    // Radio buttons exclude each other by themselves only under the same parent. These three have
    // different panels as parents, so the shared group is what keeps a single one chosen.
    auto* kinds = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        kindPanel[i] = panel(this, QString::fromLatin1(kindPanels[i]), QString());
        auto* option = new QRadioButton(QString::fromLatin1(kindCaptions[i]), kindPanel[i]);
        option->setObjectName(u"optEvtReport"_s + QString::number(i + 1));
        // Ids and object names count from 1 but m_kinds from 0: "Detailed Event List" is
        // m_kinds[1] with id 2.
        kinds->addButton(option, i + 1);
        QFont bold = option->font();
        bold.setBold(true);
        option->setFont(bold);
        option->installEventFilter(this);
        kindPanel[i]->layout()->addWidget(option);
        m_kinds[size_t(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { reportKindClicked(i + 1); });
    }
    const char* checkCaptions[] = {"Include entry count", "Include heat count", "Expanded Multi-ages"};
    for (int i = 0; i < 3; ++i) {
        // All three boxes stand in the "Event List" panel, yet choices() passes them on whichever
        // kind is chosen.
        auto* check = new QCheckBox(QString::fromLatin1(checkCaptions[i]), kindPanel[0]);
        check->setObjectName(u"chkEvt"_s + QString::number(i + 1));
        check->installEventFilter(this);
        static_cast<QVBoxLayout*>(kindPanel[0]->layout())->addWidget(check);
        m_checks[size_t(i)] = check;
    }
    // A stretch at the end holds the lone option at the top of its panel.
    static_cast<QVBoxLayout*>(kindPanel[1]->layout())->addStretch();
    static_cast<QVBoxLayout*>(kindPanel[2]->layout())->addStretch();
    grid->addWidget(kindPanel[0], 0, 0, 2, 1);
    grid->addWidget(kindPanel[1], 0, 1);
    grid->addWidget(kindPanel[2], 1, 1);

    // Fills one box with options and stores the new group in the member passed by reference. Ids
    // start at 1, which lets choices() tell a real choice from the -1 of an empty one.
    const auto options = [this](QGroupBox* box, const QString& name, const QStringList& captions, QButtonGroup*& group) {
        group = new QButtonGroup(this);
        for (int i = 0; i < captions.size(); ++i) {
            auto* option = new QRadioButton(captions.at(i), box);
            option->setObjectName(name + QString::number(i + 1));
            option->installEventFilter(this);
            box->layout()->addWidget(option);
            group->addButton(option, i + 1);
        }
        static_cast<QVBoxLayout*>(box->layout())->addStretch();
    };
    QGroupBox* gender = panel(this, u"pnlRost4"_s, u"Gender"_s);
    options(gender, u"optSex"_s, {u"&Female"_s, u"&Male"_s, u"&Both"_s}, m_sex);
    QGroupBox* sort = panel(this, u"pnlRost5"_s, u"Sort"_s);
    options(sort, u"optSort"_s, {u"&Event #"_s, u"&Age Group"_s}, m_sort);
    // The defaults are "Both" and "Event #". choices() falls back on the same two numbers, 3 and
    // 1, so they should change together.
    m_sex->button(3)->setChecked(true);
    m_sort->button(1)->setChecked(true);
    grid->addWidget(gender, 0, 2, 2, 1);
    grid->addWidget(sort, 0, 3, 2, 1);

    auto* ages = new QGroupBox(u"Age Range"_s, this);
    ages->setObjectName(u"pnlRost1"_s);
    auto* ageLayout = new QHBoxLayout(ages);
    const auto ageBox = [this, ages](const QString& name) {
        auto* box = new QLineEdit(ages);
        box->setObjectName(name);
        box->setMaxLength(3);
        // Digits only, three at most. Empty text passes too, so either end of the range can be
        // left open.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
        box->setFixedWidth(tw(600));
        box->installEventFilter(this);
        return box;
    };
    m_lowAge = ageBox(u"txtLowage"_s);
    m_highAge = ageBox(u"txtHighage"_s);
    // cmdOk_GotFocus() uses m_typing to bring the user back to the low age.
    m_typing->addField(m_lowAge);
    m_typing->addField(m_highAge);
    auto* to = new QLabel(u"to"_s, ages);
    to->setObjectName(u"lblTo"_s);
    ageLayout->addWidget(m_lowAge);
    ageLayout->addWidget(to);
    ageLayout->addWidget(m_highAge);
    ageLayout->addStretch();
    grid->addWidget(ages, 2, 0, 1, 2);
    outer->addLayout(grid);

    m_bar = addOkCloseBar(this, outer);
    m_bar.ok->installEventFilter(this);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptEvt::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptEvt::cmdCancel_Click);

    // setChecked() sends no clicked signal, so the captions have to be coloured by a call of their
    // own.
    m_kinds[0]->setChecked(true);
    colourKindCaptions();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // At least 7600 by 4275 twips, and more if the layout asks for it. The size is set before the
    // move, which centres by it.
    resize(std::max(sizeHint().width(), tw(7600)), std::max(sizeHint().height(), tw(4275)));
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - height()) / 4);
}

void frmRptEvt::reportKindClicked(int)
{
    // The group keeps one kind chosen: a second click on it keeps it.
    colourKindCaptions();
}

void frmRptEvt::colourKindCaptions()
{
    // Goes through all three, because a new choice also changes the look of the one it replaces.
    for (QRadioButton* kind : m_kinds)
        showReportChoice(kind, kind->isChecked());
}

void frmRptEvt::showForm()
{
    Form_Activate();
    // Returns when hide() in cmdCancel_Click() ends the modal loop.
    exec();
}

void frmRptEvt::Form_Activate()
{
    colourKindCaptions();
    // setFocus() without a reason counts as OtherFocusReason, which eventFilter() passes over, so
    // opening the screen does not set off the age check.
    m_bar.ok->setFocus();
}

EventReportChoices frmRptEvt::choices() const
{
    EventReportChoices c;
    for (int i = 0; i < 3; ++i)
        if (m_kinds[size_t(i)]->isChecked())
            c.kind = i + 1;
    c.entryCount = m_checks[0]->isChecked();
    c.heatCount = m_checks[1]->isChecked();
    c.expandedAges = m_checks[2]->isChecked();
    // checkedId() is -1 when no button is chosen, and then 3, "Both", is used; the sort falls back
    // to 1 in the same way.
    c.sex = m_sex->checkedId() > 0 ? m_sex->checkedId() : 3;
    c.sort = m_sort->checkedId() > 0 ? m_sort->checkedId() : 1;
    // The ages go on as typed, so an empty box reaches the builder as empty text and not as 0.
    c.lowAge = m_lowAge->text();
    c.highAge = m_highAge->text();
    return c;
}

void frmRptEvt::cmdOk_GotFocus()
{
    // The message comes before the return to the low age box, so the user is back in that box once
    // it is closed.
    if (!EventReportAgesClash(m_lowAge->text(), m_highAge->text()))
        return;
    m_session.prompt().message(u"Age group High age cannot be lower than Low age !"_s);
    m_typing->returnTo(m_lowAge);
}

void frmRptEvt::cmdOk_Click()
{
    // The run processes events, so OK can be pressed again before it has ended; that press is
    // dropped.
    if (m_builder.running())
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    // Set after the checks, so a run that does not start shows no wait cursor. It lasts until this
    // method returns.
    const ui::Hourglass hourglass;
    EventReportInputs in;
    // Taken once before the run. Controls changed while events are processed do not affect the
    // report under way.
    in.choices = choices();
    in.meet = &m_session.MeetDatabase();
    FillReportSources(in, m_session, m_printing);
    FillReportPrinting(in, m_session, m_printing, m_control);
    // The builder knows nothing of the dialog: it shows its progress and keeps the window alive
    // through these two callbacks.
    in.showBusy = [this](const QString& caption) { showBusy(caption); };
    in.processEvents = [] { QCoreApplication::processEvents(); };
    in.pdfFile = pdfFile;
    m_lastOutcome = m_builder.cmdOk_Click(in);
}

void frmRptEvt::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

void frmRptEvt::cmdCancel_Click()
{
    // Nothing is written to disk. The choices last as long as this object does.
    hide();
}

void frmRptEvt::mnuPreferences_Click()
{
    if (m_openPreferences)
        m_openPreferences();
    else
        m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
}

bool frmRptEvt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before plain Enter, so that Ctrl+Enter starts the report instead of moving the
        // focus.
        if (TakeCtrlEnter(key, [this] { cmdOk_Click(); }))
            return true;
        // Enter moves on from the options and the age boxes, as Tab does.
        if (isEnter(key) && key->modifiers() == Qt::NoModifier && watched != m_bar.ok) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_bar.ok) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab or a mouse click on OK runs the check. The window coming to the front, a popup
        // closing and a setFocus() from code do not, so closing the age message does not bring it
        // up again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
            cmdOk_GotFocus();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
