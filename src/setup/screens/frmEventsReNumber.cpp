/*
 * Asks for a range of event numbers, an offset and a direction, checks them and moves the events
 * while the dialog is still open. showRenumber() resets the boxes from LowEventNo and HighEventNo
 * and runs the modal loop; cmdOk_Click() reads the boxes into a RenumberChoice, has it checked,
 * copies it to the public members and then stores it. A failed check or a refused write returns
 * before done(), so the dialog stays up. The caller must set the range before showing and read
 * Accept afterwards.
 */
#include "setup/screens/frmEventsReNumber.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/Typing.h"
#include "setup/EventDeletion.h"
#include "setup/screens/DialogFields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::setup {

frmEventsReNumber::frmEventsReNumber(database::MeetSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmEventsReNumber"));
    setWindowTitle(QStringLiteral("Re-number Events"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* boxes = new QFormLayout;
    const QStringList captions{QStringLiteral("Offset amount :"), QString(), QStringLiteral("Ending Event Number :")};
    // The index ties caption, object name and m_boxes together: 0 is the offset, 1 the start, 2
    // the end. The middle caption is empty because showRenumber() writes it with the range of that
    // opening.
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtOffset_%1").arg(i));
        box->setMaxLength(4);
        // Room for five digits although four can be typed, so a full number does not touch the
        // frame.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12);
        auto* label = new QLabel(captions.at(i), this);
        label->setObjectName(QStringLiteral("lblEvt_%1").arg(i));
        if (i == 1)
            m_startLabel = label;
        boxes->addRow(label, box);
        m_boxes << box;
    }
    layout->addLayout(boxes);
    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* box : m_boxes)
        m_typing->addField(box);

    auto* direction = new QGroupBox(this);
    direction->setObjectName(QStringLiteral("fraEvt"));
    auto* directionLayout = new QVBoxLayout(direction);
    // Both buttons share the group box as parent, which makes them exclude each other without a
    // button group.
    m_increase = new QRadioButton(QStringLiteral("Increase event numbers"), direction);
    m_increase->setObjectName(QStringLiteral("optEvt_0"));
    m_decrease = new QRadioButton(QStringLiteral("Decrease event numbers"), direction);
    m_decrease->setObjectName(QStringLiteral("optEvt_1"));
    directionLayout->addWidget(m_increase);
    directionLayout->addWidget(m_decrease);
    layout->addWidget(direction);

    const CentredOkCancel bar = addCentredOkCancel(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmEventsReNumber::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmEventsReNumber::cmdCancel_Click);
    // Closing the window any other way answers as Cancel.
    connect(this, &QDialog::rejected, this, [this] { Accept = false; });
}

// The range members are read here and not in the constructor, so the caller can set them after
// making the dialog. With 1 and 999 the label reads "Starting Event Number (1-999) :" and the
// boxes offer 1 and 999, with the offset left empty.
int frmEventsReNumber::showRenumber()
{
    Accept = false;
    m_startLabel->setText(QStringLiteral("Starting Event Number (%1-%2) :").arg(LowEventNo).arg(HighEventNo));
    m_boxes[0]->clear();
    m_boxes[1]->setText(QString::number(LowEventNo));
    m_boxes[2]->setText(QString::number(HighEventNo));
    m_increase->setChecked(true);
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
    adjustSize();
    common::LayoutOkCancel(this);
    common::PositionForm(this, 0.5, 0.25);
    return exec();
}

void frmEventsReNumber::cmdOk_Click()
{
    RenumberChoice choice;
    choice.OffsetAmount = ReadRenumberBox(m_boxes[0]->text());
    choice.StartEventNo = ReadRenumberBox(m_boxes[1]->text());
    choice.EndEventNo = ReadRenumberBox(m_boxes[2]->text());
    // Read from the Decrease button, so the answer is an increase unless Decrease is chosen.
    choice.IncreaseEvents = !m_decrease->isChecked();
    RenumberField focus = RenumberField::None;
    bool passed = false;
    try {
        passed = CheckRenumberChoice(m_session.MeetDatabase(), LowEventNo, HighEventNo, choice, m_session.prompt(), &focus);
    } catch (const db::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the events: ") + e.description());
    }
    // Copied out before the result is looked at, so these members hold the last answers tried even
    // when the check failed; Accept alone tells whether they were carried out.
    OffsetAmount = choice.OffsetAmount;
    StartEventNo = choice.StartEventNo;
    EndEventNo = choice.EndEventNo;
    IncreaseEvents = choice.IncreaseEvents;
    if (!passed) {
        Accept = false;
        // Start sends the keyboard to box 1, any other named field to the offset in box 0. With
        // None, as after a read error that named no field, no box is chosen.
        if (focus != RenumberField::None)
            m_typing->returnTo(m_boxes[focus == RenumberField::Start ? 1 : 0]);
        return;
    }
    // The events are moved by OK while the dialog is open: a write refused is said once and
    // leaves the dialog as typed, the keyboard back in the offset, for OK again once there is room.
    const ui::ButtonStore move = [this, &choice] {
        try {
            RenumberEvents(m_session.MeetDatabase(), choice);
            return true;
        } catch (const db::Error& e) {
            m_session.prompt().error(QStringLiteral("Problem re-numbering events: ") + e.description());
            return false;
        }
    };
    // A check can pass with choice.Accept false: then nothing is moved and the dialog still
    // closes.
    if (choice.Accept && !ui::StoreByButton(*m_typing, m_boxes[0], move))
        return;
    Accept = choice.Accept;
    // The dialog result is Accepted even when nothing was moved, so a caller has to test Accept
    // and not the value of exec(). done() with this code does not emit rejected, which would clear
    // Accept again.
    done(QDialog::Accepted);
}

// reject() emits rejected, and the handler connected in the constructor clears Accept.
void frmEventsReNumber::cmdCancel_Click()
{
    reject();
}

} // namespace velmora::setup
