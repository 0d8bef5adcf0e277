#include "labels/screens/frmLabelBarCodes.h"

#include "labels/screens/LabelScreenControls.h"

#include "common/EventList.h"
#include "common/TextHelpers.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportPrinting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::labels {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

QLabel* label(const QString& text, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

} // namespace

frmLabelBarCodes::frmLabelBarCodes(database::MeetSession& session, reports::ReportPrintContext& printing,
                                   QWidget* parent)
    : LabelScreen(session, printing, parent)
{
    setObjectName(u"frmLabelBarCodes"_s);
    setWindowTitle(u"Bar Code Competitor Labels"_s);
    buildUi();
}

frmLabelBarCodes::~frmLabelBarCodes()
{
    for (QLineEdit* box : numberBoxes())
        box->removeEventFilter(this);
}

QList<QLineEdit*> frmLabelBarCodes::numberBoxes() const
{
    return {m_range[0], m_range[1], m_digits, m_offset, m_lowAge, m_highAge};
}

void frmLabelBarCodes::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    const auto frame = [](const QString& caption, const QString& name) {
        auto* g = new QGroupBox(caption);
        g->setObjectName(name);
        return g;
    };
    auto* stocks = frame(u"Label Selection"_s, u"fraLabelSelection"_s);
    auto* stocksLayout = new QHBoxLayout(stocks);
    m_stock = new QButtonGroup(this);
    auto* laser = new QVBoxLayout;
    laser->addWidget(label(u"Laser / Deskjet"_s, u"lblLaser"_s));
    addLabelOption(m_stock, laser, u"optLabelType"_s, u"3 x 10"_s, 0)->setChecked(true);
    addLabelOption(m_stock, laser, u"optLabelType"_s, u"2 x 10"_s, 1);
    addLabelOption(m_stock, laser, u"optLabelType"_s, u"A4 - UK (2x8)"_s, 2);
    addLabelOption(m_stock, laser, u"optLabelType"_s, u"A4 - AUS (3x11)"_s, 3);
    stocksLayout->addLayout(laser);
    auto* dot = new QVBoxLayout;
    dot->addWidget(label(u"Dot Matrix"_s, u"lblDotMatrix"_s));
    addLabelOption(m_stock, dot, u"optLabelType"_s, u"1\" x 3.5\""_s, 4);
    addLabelOption(m_stock, dot, u"optLabelType"_s, u"1\" x 4\""_s, 5);
    dot->addStretch();
    stocksLayout->addLayout(dot);
    left->addWidget(stocks);

    auto* choicesRow = new QHBoxLayout;
    auto* sort = frame(u"Sort By"_s, u"fraSortBy"_s);
    auto* sortLayout = new QVBoxLayout(sort);
    m_sortBy = new QButtonGroup(this);
    addLabelOption(m_sortBy, sortLayout, u"optSortBy"_s, u"Competitor #"_s, 0)->setChecked(true);
    addLabelOption(m_sortBy, sortLayout, u"optSortBy"_s, u"Athlete Name"_s, 1);
    addLabelOption(m_sortBy, sortLayout, u"optSortBy"_s, u"Team Name"_s, 2);
    choicesRow->addWidget(sort);
    auto* method = frame(u"Method"_s, u"fraMethod"_s);
    auto* methodLayout = new QVBoxLayout(method);
    m_method = new QButtonGroup(this);
    addLabelOption(m_method, methodLayout, u"optAwardType"_s, u"Use Events Above"_s, 0)->setChecked(true);
    addLabelOption(m_method, methodLayout, u"optAwardType"_s, u"Athlete Roster"_s, 1);
    addLabelOption(m_method, methodLayout, u"optAwardType"_s, u"Team #"_s, 2);
    addLabelOption(m_method, methodLayout, u"optAwardType"_s, u"Test page / label"_s, 3);
    choicesRow->addWidget(method);
    left->addLayout(choicesRow);

    auto* numbers = new QGridLayout;
    m_range[0] = labelNumberBox(u"TxtCompNoRange0"_s, u"0"_s, u"0-9"_s, 5, 150 * 5 + 400);
    m_range[1] = labelNumberBox(u"TxtCompNoRange1"_s, u"1"_s, u"0-9"_s, 5, 150 * 5 + 400);
    numbers->addWidget(label(u"Comp# range :"_s, u"lblCompRange"_s), 0, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(m_range[0]);
    range->addWidget(label(u"to"_s, u"lblCompTo"_s));
    range->addWidget(m_range[1]);
    range->addStretch();
    numbers->addLayout(range, 0, 1);
    m_digits = labelNumberBox(u"TxtDigits"_s, u"0"_s, u"0-9"_s, 1, 150 * 1 + 400);
    numbers->addWidget(label(u"Digits (5 or 6) :"_s, u"lblDigits"_s), 1, 0);
    numbers->addWidget(m_digits, 1, 1);
    m_zeroes = new QCheckBox(u"Include leading zeroes :"_s);
    m_zeroes->setObjectName(u"chkInclLeadZeroes"_s);
    m_zeroes->setLayoutDirection(Qt::RightToLeft);
    m_zeroes->setChecked(true);
    numbers->addWidget(m_zeroes, 2, 0, 1, 2, Qt::AlignAbsolute | Qt::AlignLeft);
    auto* offsetLabel = label(u"Top Margin Adjustment in twips (0-720), Laser / Deskjet only :"_s, u"lblTwipsOffset"_s);
    offsetLabel->setWordWrap(true);
    m_offset = labelNumberBox(u"txtTwipsOffset"_s, u"0"_s, u"0-9"_s, 3, 150 * 3 + 400);
    numbers->addWidget(offsetLabel, 3, 0);
    numbers->addWidget(m_offset, 3, 1);
    left->addLayout(numbers);

    auto* people = new QHBoxLayout;
    auto* gender = new QVBoxLayout;
    gender->addWidget(label(u"Gender"_s, u"lblGender"_s));
    m_sex = new QButtonGroup(this);
    addLabelOption(m_sex, gender, u"optSex"_s, u"&Female"_s, 1);
    addLabelOption(m_sex, gender, u"optSex"_s, u"&Male"_s, 2);
    addLabelOption(m_sex, gender, u"optSex"_s, u"&Both"_s, 3)->setChecked(true);
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { LoadRunningEvents(); });
    people->addLayout(gender);
    people->addWidget(labelAgeRange(m_lowAge, m_highAge, 150 * 3 + 400, true), 0, Qt::AlignTop);
    left->addLayout(people);
    m_team = new QComboBox;
    m_team->setObjectName(u"cboTeam"_s);
    left->addWidget(m_team);
    left->addStretch();
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* closeX = new QPushButton(u"X"_s);
    closeX->setObjectName(u"cmdCloseX"_s);
    closeX->setAutoDefault(false);
    connect(closeX, &QPushButton::clicked, this, &frmLabelBarCodes::cmdClose_Click);
    right->addWidget(closeX, 0, Qt::AlignRight);
    auto* caption = label(u"EVENT LIST "_s, u"lblEventList"_s);
    caption->setStyleSheet(u"font-weight: bold; color: rgb(0, 0, 255);"_s);
    right->addWidget(caption);
    m_eventGrid = new common::TickGrid(EventList);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    setEventList(m_eventGrid);
    m_eventGrid->setCurrentColumnAfterClick(col::Heats);
    m_eventGrid->setColumns({{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                             {col::ShownNumber, u"Evt #"_s, 650},
                             {col::StatusWord, u"Status"_s, 1200},
                             {col::Title, u"Event Name"_s, 3950, Qt::AlignLeft, false, true}});
    m_eventGrid->setMinimumWidth(ui::twipsToPixels(6800));
    right->addWidget(m_eventGrid, 1);
    outer->addLayout(top, 1);
    top->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumHeight(ui::twipsToPixels(600));
        buttons->addWidget(b);
        return b;
    };
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, [this] { m_eventGrid->tickAll(); });
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this,
            [this] { m_eventGrid->untickAll(); });
    connect(button(u"cmdPreferences"_s, u"&Preferences"_s), &QPushButton::clicked, this, [this] { openPreferences(); });
    m_create = button(u"cmdCreateReport"_s, u"Create &Labels"_s);
    connect(m_create, &QPushButton::clicked, this, &frmLabelBarCodes::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmLabelBarCodes::cmdClose_Click);
    outer->addLayout(buttons);
    // The labels print as every printout does; no word about a default printer is needed.
    auto* note = label(u"Note:  The labels go to the label printer of the report preferences; without one, "
                       u"the preview prints them or saves them as a PDF file."_s,
                       u"lblNote"_s);
    note->setWordWrap(true);
    outer->addWidget(note);

    for (QLineEdit* box : numberBoxes()) {
        box->installEventFilter(this);
        if (box == m_lowAge)
            m_typing->addField(box, [this] { return ageLeft(m_lowAge, u"Low age limited to 0 - 109"_s); });
        else if (box == m_highAge)
            m_typing->addField(box, [this] { return ageLeft(m_highAge, u"high age limited to 0 - 109"_s); });
        else if (box == m_offset)
            m_typing->addField(box, [this] { return offsetLeft(); });
        else
            m_typing->addField(box);
    }
}

void frmLabelBarCodes::Form_Activate()
{
    if (Reload) {
        const ui::Hourglass hourglass;
        LoadRunningEvents();
        database::FillTeamCombo(this, m_session);
        m_team->setCurrentIndex(0);
        m_range[1]->setText(u"1"_s);
        if (m_session.MeetDatabase().selectFirst(u"SELECT Ath_no FROM Athlete"_s)) {
            const auto last = m_session.MeetDatabase().selectFirst(u"SELECT Comp_no FROM Athlete ORDER BY Comp_no DESC"_s);
            m_range[1]->setText(QString::number(last ? last->toLong(u"Comp_no"_s) : 0));
        }
        Reload = false;
    }
    m_eventGrid->setFocus();
}

void frmLabelBarCodes::LoadRunningEvents()
{
    labels::LoadRunningEvents(m_session.MeetDatabase(), m_session.services(), m_sex->checkedId(), m_lowAge->text(),
                              m_highAge->text(), EventList);
    m_eventGrid->rebind();
}

BarCodeChoices frmLabelBarCodes::choices() const
{
    BarCodeChoices o;
    o.method = std::max(0, m_method->checkedId());
    o.stock = std::max(0, m_stock->checkedId());
    o.sortBy = m_sortBy->checkedId();
    o.sex = m_sex->checkedId() < 0 ? 3 : m_sex->checkedId();
    o.lowAge = m_lowAge->text();
    o.highAge = m_highAge->text();
    const int team = m_team->currentIndex();
    if (team > 0 && m_team->model())
        o.teamNo = m_team->model()->index(team, 2).data().toLongLong();
    o.compLow = m_range[0]->text();
    o.compHigh = m_range[1]->text();
    o.digits = m_digits->text();
    o.leadingZeroes = m_zeroes->isChecked();
    o.topOffset = m_offset->text();
    return o;
}

void frmLabelBarCodes::cmdCreateReport_Click()
{
    if (m_running)
        return;
    const reports::RunInProgress running(m_running);
    m_control.setParentWindow(this);
    BarCodeContext context{m_session, m_printing, m_control, EventList, pdfFile};
    const BarCodeChoices o = choices();
    {
        const ui::Hourglass hourglass;
        const ui::ButtonAtWork atWork(m_create, u"Printing Labels..."_s);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_lastOutcome = PrintBarCodeLabels(context, o);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmLabelBarCodes::cmdClose_Click()
{
    Reload = true;
    hide();
}

bool frmLabelBarCodes::ageLeft(QLineEdit* box, const QString& message)
{
    if (!acceptLabelAgeBox(box, message, m_session.prompt()))
        return false;
    LoadRunningEvents();
    return true;
}

bool frmLabelBarCodes::offsetLeft()
{
    QString text = m_offset->text().trimmed();
    if (text.isEmpty())
        text = u"0"_s;
    const double value = common::LeadingNumber(text);
    if (value < 0 || value > 720) {
        m_offset->setText(text);
        m_session.prompt().message(u"Top offset limited to 0 - 720 twips where 720 twips is one half inch"_s);
        return false;
    }
    m_offset->setText(value == 0 ? u"0"_s : text);
    return true;
}

bool frmLabelBarCodes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild(); // whatever the program's Enter-as-Tab setting
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::labels
