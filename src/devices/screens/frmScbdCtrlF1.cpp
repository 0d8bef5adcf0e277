/*
 * Collects the parts of a scoreboard request, checks them and sends them to the board. showDialog
 * adapts the fields and instructions to the board kind in the settings; cmdOk_Click reads the
 * fields back and stops at the first bad one with a message. A sent request only hides the window,
 * so an object shown again still holds the earlier entries, and the defaults fill just the blank
 * ones. Ctrl+Enter leads to the same OK from a field or from elsewhere in the dialog.
 */
#include "devices/screens/frmScbdCtrlF1.h"

#include "devices/screens/DialogHeading.h"

#include "common/EventCodes.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/events/PortEvents.h"
#include "devices/ports/DevicePorts.h"
#include "devices/screens/ScoreboardFields.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::devices {

using ui::twipsToPixels;

namespace {

// Matches by prefix, so "DAKS" counts here as well as in withoutPage: such a board takes requests
// 3 and 4 but has no Page field.
bool daktronics(const database::ProgramSettingsRecord& settings)
{
    return settings.ScoreboardKind.startsWith(QLatin1String("DAK"));
}

bool withoutPage(const database::ProgramSettingsRecord& settings)
{
    return settings.ScoreboardKind == QLatin1String("FAIRF") || settings.ScoreboardKind == QLatin1String("DAKS");
}

} // namespace

frmScbdCtrlF1::frmScbdCtrlF1(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                             DevicePorts& ports, ui::Prompt& prompt, const QString& messageTitle, QWidget* parent)
    : OkCancelFieldDialog(settings.EnterKeyMovesField, parent)
    , m_session(session)
    , m_settings(settings)
    , m_ports(ports)
    , m_prompt(prompt)
    , m_messageTitle(messageTitle)
{
    setObjectName(QStringLiteral("frmScbdCtrlF1"));
    setWindowTitle(QStringLiteral("Scoreboard Display"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_top = addDialogHeading(this, layout, QString(), 450);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* grid = new QGridLayout(middle);
    grid->setContentsMargins(twipsToPixels(240), twipsToPixels(120), twipsToPixels(240), twipsToPixels(120));
    // Row i describes field i, so the order must match the Field values that index m_fields and
    // m_labels. The characters given for Request are only a start; showDialog sets them again for
    // the board in use.
    const struct {
        const char* label;
        const char* accepted;
        int length;
    } fields[FieldCount] = {{"Round :", " 1234", 1},
                            {"Event Number :", "", 4},
                            {"Heat / Flight :", " 0123456789", 3},
                            {"Multi-Event Sub-Event :", " 0123456789", 2},
                            {"Request :", " 125", 1},
                            {"Page :", " 0123456789", 2}};
    m_typing = new ui::TypedForm(this, m_prompt);
    for (int i = 0; i < FieldCount; ++i) {
        m_labels[i] = new QLabel(QString::fromLatin1(fields[i].label), middle);
        m_labels[i]->setObjectName(QStringLiteral("lblScbd_%1").arg(i));
        m_fields[i] = new QLineEdit(middle);
        m_fields[i]->setObjectName(QStringLiteral("txtScbd_%1").arg(i));
        acceptCharacters(m_fields[i], QString::fromLatin1(fields[i].accepted), fields[i].length);
        m_fields[i]->setFixedWidth(twipsToPixels(700));
        // Lets eventFilter see Ctrl+Enter before the line edit does.
        m_fields[i]->installEventFilter(this);
        m_typing->addField(m_fields[i]);
        grid->addWidget(m_labels[i], i, 0, Qt::AlignRight);
        grid->addWidget(m_fields[i], i, 1, Qt::AlignLeft);
    }
    m_instructions = new QLabel(middle);
    m_instructions->setObjectName(QStringLiteral("PnlInstructions"));
    m_instructions->setFrameShape(QFrame::StyledPanel);
    m_instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_instructions, 0, 2, FieldCount, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(middle, 1);

    const setup::OkCancelBar bar = setup::addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmScbdCtrlF1::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Boards without a Page field get a shorter window.
    resize(twipsToPixels(6600), twipsToPixels(withoutPage(m_settings) ? 3700 : 4100));
}

// The fields live on until the base class deletes its children. Taking the filter off first keeps
// their last events from reaching an object whose own part is already gone.
frmScbdCtrlF1::~frmScbdCtrlF1()
{
    for (QLineEdit* field : m_fields)
        field->removeEventFilter(this);
}

int frmScbdCtrlF1::showDialog()
{
    common::PositionForm(this, 0.3, 0.25);
    common::LayoutOkCancel(this);
    const struct {
        Field field;
        const char* value;
    } defaults[] = {{Request, "1"}, {EventNumber, "1"}, {Round, "1"}, {Heat, "1"}, {SubEvent, "0"}, {Page, "0"}};
    // Only blank fields get a default, so entries from an earlier showing survive.
    for (const auto& d : defaults) {
        if (m_fields[d.field]->text().trimmed().isEmpty())
            m_fields[d.field]->setText(QString::fromLatin1(d.value));
    }
    const bool pageShown = !withoutPage(m_settings);
    m_labels[Page]->setVisible(pageShown);
    m_fields[Page]->setVisible(pageShown);
    // The hidden field is still read on OK, so a page typed earlier for another board must not be
    // sent along.
    if (!pageShown)
        m_fields[Page]->setText(QStringLiteral("0"));
    const bool dak = daktronics(m_settings);
    // Set at each showing because the board kind may have changed since the last one. Requests 3
    // and 4, the team scores, are open to the "DAK" kinds only.
    acceptCharacters(m_fields[Request], dak ? QStringLiteral(" 12345") : QStringLiteral(" 125"), 1);
    QStringList lines{QStringLiteral("  Request 1 = Start List"), QStringLiteral("  Request 2 = Results")};
    if (dak)
        lines << QStringLiteral("  Request 3 = Women's Team Scores") << QStringLiteral("  Request 4 = Men's Team Scores");
    lines << QStringLiteral("  Request 5 = Awards Only") << QStringLiteral("  Heat 99 = Complete Results");
    // Every line ends with its line break, the last one too.
    m_instructions->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    m_top->setText(database::GetScoreboardName(m_settings));
    m_fields[Round]->setFocus();
    return exec();
}

// A negative field means the trouble lies in no single field, as with a closed port, and the
// cursor is left where it is.
void frmScbdCtrlF1::refuse(const QString& message, int field)
{
    m_prompt.message(message, m_messageTitle);
    if (field >= 0)
        m_typing->returnTo(m_fields[field]);
}

void frmScbdCtrlF1::cmdOk_Click()
{
    if (m_settings.ScoreboardPort == 0) {
        refuse(QStringLiteral("Scoreboard Port is not open."), -1);
        return;
    }
    const int request = fieldNumber(m_fields[Request]->text());
    QString eventText;
    // Team scores belong to no event, so requests 3 and 4 skip the event checks and send an empty
    // event text.
    if (request != 3 && request != 4) {
        eventText = m_fields[EventNumber]->text().trimmed().toUpper();
        float number = 0;
        QString letter;
        if (!common::SplitEventNumber(eventText, number, letter)) {
            refuse(QStringLiteral("Invalid event number."), EventNumber);
            return;
        }
        // The letter is compared apart from the number, so 12a is looked up as number 12 with
        // letter A. COALESCE turns a missing letter into an empty one; a plain comparison with
        // NULL would never match an event without a letter.
        const bool found = m_session.MeetDatabase()
                               .selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_no = ? AND "
                                                           "COALESCE(TRIM(Event_ltr), '') = ?"),
                                            {double(number), letter.trimmed()})
                               .has_value();
        if (!found) {
            refuse(QStringLiteral("Event number not found in database."), EventNumber);
            return;
        }
    }
    int round = fieldNumber(m_fields[Round]->text());
    const int heat = fieldNumber(m_fields[Heat]->text());
    const int subEvent = fieldNumber(m_fields[SubEvent]->text());
    const int page = fieldNumber(m_fields[Page]->text());
    // The field accepts two digits and so could hold up to 99; the limit of 10 has to be tested
    // here.
    if (subEvent > 10) {
        refuse(QStringLiteral("Please enter a number from 0 to 10 for Multi-Event Sub-Event."), SubEvent);
        return;
    }
    if (ScoreboardSender* sender = m_ports.scoreboard()) {
        // Lives until the end of this block, so it spans the whole send.
        const ui::Hourglass hourglass;
        SendScoreboardRequest(*sender, m_settings.ScoreboardKind, 2, request, eventText, round, heat, subEvent, page);
    }
    // Hiding ends the loop in exec without setting a result, so showDialog returns the same value,
    // 0, as after Cancel.
    hide();
}

bool frmScbdCtrlF1::eventFilter(QObject* watched, QEvent* event)
{
    // The press is swallowed as well as the release, so neither the field nor the base class's
    // filter treats it as a plain Enter. OK runs on the release alone, once for the pair.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            if (event->type() == QEvent::KeyRelease) // Ctrl+Enter is OK, on its release
                cmdOk_Click();
            return true;
        }
    }
    return setup::OkCancelFieldDialog::eventFilter(watched, event);
}

// Catches Ctrl+Enter when the focus is on something without the filter, such as a button. A
// release handled in eventFilter does not get this far, so OK is not run twice.
void frmScbdCtrlF1::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        cmdOk_Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}



} // namespace velmora::devices
