/*
 * Runs the dialog that sets one new value on all ticked events. showGlobal fills the event list
 * and then opens the dialog modally. The Change button leads to cmdOk_Click, which collects the
 * option and its input through change() and passes them with the ticked events to
 * GlobalChangeCommand. The dialog stays open afterwards, so several changes can follow one
 * another. The option buttons' ids serve as the GlobalField values, and the constructor,
 * fieldChosen and change() all rely on that numbering.
 */
#include "purge/screens/frmGlobal.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/screens/Hourglass.h"
#include "purge/screens/EventTickList.h"
#include "setup/EventGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::purge {

frmGlobal::frmGlobal(database::MeetSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmGlobal"));
    setWindowTitle(QStringLiteral("Global Changes"));
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Tick the events to change, choose what to change and its new value."), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    outer->addWidget(heading);
    m_list = new EventTickList(this);
    outer->addWidget(m_list, 1);

    auto* choice = new QGroupBox(QStringLiteral("Change"), this);
    choice->setObjectName(QStringLiteral("fraChange"));
    auto* grid = new QGridLayout(choice);
    m_field = new QButtonGroup(this);
    const QString captions[4] = {QStringLiteral("Entry &Fee"),
                                 QStringLiteral("Number of Lanes in &Prelims (or the only round)"),
                                 QStringLiteral("Number of Lanes in F&inals"),
                                 QStringLiteral("&Lanes/Positions Assignment of running events")};
    // The loop index is at once the caption's place, the button's id and its grid row. Button 3 is
    // therefore the lane assignment, and the combo box is put in row 3 to stand beside it.
    // Reordering the captions changes what change() reports.
    for (int k = 0; k < 4; ++k) {
        auto* option = new QRadioButton(captions[k], choice);
        option->setObjectName(QStringLiteral("optChange%1").arg(k));
        m_field->addButton(option, k);
        grid->addWidget(option, k, 0);
    }
    m_field->button(0)->setChecked(true);
    auto* valueLabel = new QLabel(QStringLiteral("New value:"), choice);
    m_value = new QLineEdit(choice);
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_value->setMaxLength(8);
    valueLabel->setBuddy(m_value);
    m_laneRule = new QComboBox(choice);
    m_laneRule->setObjectName(QStringLiteral("cboLaneAssign"));
    // The list's entry 0 stands for a code it has no caption for; the rules are 1 to 6.
    m_laneRule->addItems(setup::SeedingOptionLists::load().trackLanes.mid(1));
    grid->addWidget(valueLabel, 0, 1, Qt::AlignRight);
    grid->addWidget(m_value, 0, 2);
    grid->addWidget(m_laneRule, 3, 2);
    grid->setColumnStretch(0, 1);
    outer->addWidget(choice);
    connect(m_field, &QButtonGroup::idClicked, this, [this] { fieldChosen(); });
    // idClicked is emitted for the user's clicks and not for setChecked above, so the enabled
    // states for the first option have to be set once by hand.
    fieldChosen();

    QPushButton* ok = addEventListButtons(this, outer, m_list, QStringLiteral("C&hange"));
    connect(ok, &QPushButton::clicked, this, &frmGlobal::cmdOk_Click);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Takes the wanted size but never more than the screen's available area, with 1024 by 768
    // assumed when there is no primary screen.
    resize(std::min(area.width(), ui::twipsToPixels(13500)), std::min(area.height(), ui::twipsToPixels(9500)));
}

void frmGlobal::fieldChosen()
{
    const bool rule = m_field->checkedId() == 3;
    m_value->setEnabled(!rule);
    m_laneRule->setEnabled(rule);
}

GlobalChange frmGlobal::change() const
{
    GlobalChange c;
    // checkedId gives -1 when no button is checked; that is raised to 0, the first option.
    c.field = GlobalField(std::max(0, m_field->checkedId()));
    c.text = m_value->text();
    // The combo box lists the rules without entry 0, so index 0 means rule 1 and index 5 means
    // rule 6.
    c.laneRule = m_laneRule->currentIndex() + 1;
    return c;
}

void frmGlobal::showGlobal()
{
    m_list->load(m_session.MeetDatabase(), m_session.services());
    exec();
}

void frmGlobal::cmdOk_Click()
{
    // A negative result leaves the list and its ticks alone. From 0 up the list is read again to
    // show the stored values. The callback lets the command name an event by the title the list
    // shows for its Event_ptr.
    m_lastChanged = GlobalChangeCommand(m_session, change(), m_list->tickedEvents(),
                                        m_session.services().formats(), m_session.prompt(),
                                        [this](const db::Row& event) {
                                            return m_list->titleOf(event.toLong(QStringLiteral("Event_ptr")));
                                        });
    if (m_lastChanged >= 0)
        m_list->load(m_session.MeetDatabase(), m_session.services());
}

} // namespace velmora::purge
