/*
 * Edits the meet's athlete, relay and competitor number preferences. The constructor builds the
 * controls and has Form_Activate fill them and keep a copy of what was read; cmdOk_Click checks
 * the entries, saves them against that copy, offers to recount ages and reloads the meet settings.
 * The check boxes are addressed by index throughout, so the constructor, the loading list and the
 * saving code must agree on the numbers. The rule for Masters meets is applied both when a check
 * box loses the focus and on OK.
 */
#include "roster/screens/frmMeetAthPref.h"

#include "common/ChangedSettings.h"
#include "common/DatesAndTimes.h"
#include "common/MeetServices.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "roster/AthletePreferences.h"
#include "roster/screens/DialogKeys.h"
#include "roster/screens/frmAthAddEdit.h"
#include "roster/screens/frmAthlete.h"
#include "shell/ProgramContext.h"
#include "shell/screens/ProgressWindows.h"
#include "platform/errors/WriteRefusal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::roster {

frmMeetAthPref::frmMeetAthPref(shell::ProgramContext& program, QWidget* parent)
    : QDialog(parent), m_program(program)
{
    setObjectName(QStringLiteral("frmMeetAthPref"));
    setWindowTitle(QStringLiteral("Athlete / Relay Preferences"));
    auto* layout = new QVBoxLayout(this);
    // The index, not the position on screen, identifies a box: number 10 stands between 1 and 2. A
    // new box also needs its index in Form_Activate and in cmdOk_Click, since looking up an index
    // that was never inserted in m_checks yields a null pointer. The event filter brings the box
    // under the focus and key handling below.
    auto check = [this](QWidget* parentBox, QVBoxLayout* boxLayout, int index, const QString& caption) {
        auto* box = new QCheckBox(caption, parentBox);
        box->setObjectName(QStringLiteral("chkData_%1").arg(index));
        box->installEventFilter(this);
        boxLayout->addWidget(box);
        m_checks.insert(index, box);
    };
    auto* athlete = new QGroupBox(QStringLiteral("Athlete Preferences"), this);
    athlete->setObjectName(QStringLiteral("fraAthlete"));
    auto* athleteLayout = new QVBoxLayout(athlete);
    check(athlete, athleteLayout, 0, QStringLiteral("Enter ages :"));
    check(athlete, athleteLayout, 1, QStringLiteral("Enter birth dates :"));
    auto* dateRow = new QHBoxLayout;
    auto* dateLabel = new QLabel(QStringLiteral("Date for computing ages :"), athlete);
    dateLabel->setObjectName(QStringLiteral("lblAthAgeUpDate"));
    m_calcDate = new QLineEdit(athlete);
    m_calcDate->setObjectName(QStringLiteral("txtCalcDate"));
    m_calcDate->setMaxLength(10);
    m_calcDate->installEventFilter(this);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_calcDate);
    athleteLayout->addLayout(dateRow);
    check(athlete, athleteLayout, 10, QStringLiteral("Enter middle initial :"));
    check(athlete, athleteLayout, 2, QStringLiteral("Enter school year :"));
    check(athlete, athleteLayout, 4, QStringLiteral("Enter Registration Numbers :"));
    check(athlete, athleteLayout, 11, QStringLiteral("Enter Athlete Status :"));
    check(athlete, athleteLayout, 3, QStringLiteral("Enter 'Citizen of' :"));
    layout->addWidget(athlete);
    auto* relays = new QGroupBox(QStringLiteral("Relay Preferences"), this);
    relays->setObjectName(QStringLiteral("fraRelays"));
    auto* relaysLayout = new QVBoxLayout(relays);
    check(relays, relaysLayout, 5, QStringLiteral("Allow \"A\" Relays only"));
    check(relays, relaysLayout, 6, QStringLiteral("Allow anyone from any team on a relay"));
    check(relays, relaysLayout, 7, QStringLiteral("Allow athlete on 2+ relays in same event"));
    layout->addWidget(relays);
    auto* numbers = new QGroupBox(QStringLiteral("Competitor Numbers"), this);
    numbers->setObjectName(QStringLiteral("fraCompNumbers"));
    auto* numbersLayout = new QVBoxLayout(numbers);
    check(numbers, numbersLayout, 8, QStringLiteral("Enter competitor numbers"));
    const QString captions[3] = {QStringLiteral("Unique"), QStringLiteral("Male / Female Separately Unique"),
                                 QStringLiteral("Disable Uniqueness")};
    // The position in m_unique is the stored compno_uniqueness value, so the order of the captions
    // must not change. Sharing one parent makes the three buttons exclude each other.
    for (int i = 0; i < 3; ++i) {
        m_unique[i] = new QRadioButton(captions[i], numbers);
        m_unique[i]->setObjectName(QStringLiteral("optCompNumber_%1").arg(i));
        numbersLayout->addWidget(m_unique[i]);
    }
    check(numbers, numbersLayout, 9, QStringLiteral("Auto increment competitor numbers"));
    layout->addWidget(numbers);
    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    connect(buttons.ok, &QPushButton::clicked, this, &frmMeetAthPref::cmdOk_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmMeetAthPref::cmdCancel_Click);
    // The date as the official types into it; OK refused gives the keyboard back to it.
    m_typing = new ui::TypedForm(this, m_program.prompt);
    m_typing->addField(m_calcDate);
    // Comes last because it writes into the controls made above. This is its only call, so the
    // copy that OK compares with dates from the construction of the window.
    Form_Activate();
}

void frmMeetAthPref::Form_Activate()
{
    const common::MeetSettingsRecord& s = m_program.session.MeetSettings();
    AthletePreferences p;
    try {
        p = ReadAthletePreferences(m_program.session.MeetDatabase(), s);
    } catch (const errors::Error& e) {
        m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Athlete / Relay Preferences"), e));
    }
    // The copy is taken from the values read, before the controls are filled, and goes to
    // SaveAthletePreferences on OK together with the meet's first day as it was then.
    m_read = p;
    m_readMeetStart = s.Meet_start;
    const QList<std::pair<int, bool>> values{
        {0, p.Enter_ages},          {1, p.Enter_birthdate},    {2, p.Enter_schoolyr},  {3, p.enter_citizenof},
        {4, p.enter_regno},         {5, p.A_Relaysonly},       {6, p.anyone_onrelay},  {7, p.allowsameevent_duprelaynames},
        {8, p.use_compnumbers},     {9, p.autoinc_compno},     {10, p.enter_middleinitial}, {11, p.enter_athstat}};
    for (const auto& [index, on] : values)
        m_checks[index]->setChecked(on);
    // Class 6 is the Masters meet, where ages are compulsory. Tab then skips the box, but a click
    // can still clear it, which is why mastersRule is needed as well.
    if (s.Meet_class == 6)
        m_checks[0]->setFocusPolicy(Qt::ClickFocus);
    // A value without an option of its own shows as Unique.
    m_unique[p.compno_uniqueness >= 0 && p.compno_uniqueness <= 2 ? p.compno_uniqueness : 0]->setChecked(true);
    // The same system formats write the date here and read it back in cmdOk_Click, so an untouched
    // date is read in the format it was shown in.
    const common::SystemFormats& formats = m_program.session.services().formats();
    m_calcDate->setText(common::DateToSystemText(p.Calc_date, formats));
    m_calcDate->setPlaceholderText(common::DateEntryHint(formats));
}

// Puts the ages box back on after telling the official; in other meet classes, or with the box
// checked, it does nothing. It returns no verdict: a caller carries on with the corrected box.
void frmMeetAthPref::mastersRule()
{
    if (m_program.session.MeetSettings().Meet_class == 6 && !m_checks[0]->isChecked()) {
        m_program.prompt.message(QStringLiteral("Ages required for Masters meets !"), QString(), ui::Icon::Warning);
        m_checks[0]->setChecked(true);
        m_checks[0]->setFocus();
    }
}

// The entries are checked before anything is written, so a refused date leaves the meet as it was.
// After that the order is save, recount, reload, and last the unloading of the screens that depend
// on the settings.
void frmMeetAthPref::cmdOk_Click()
{
    database::MeetSession& session = m_program.session;
    const common::SystemFormats& formats = session.services().formats();
    // OK can come from the keyboard while the ages box still has the focus, so no focus change has
    // applied the rule yet. It has to run before the boxes are read into p.
    mastersRule();
    if (!common::ValidateDateEntry(m_calcDate->text(), false, false, formats, m_program.prompt,
                                   QStringLiteral("Date for computing ages"))) {
        m_typing->returnTo(m_calcDate);
        return;
    }
    const QDate calcDate = common::readDateText(m_calcDate->text(), formats);
    // CheckAgeUpDate answers with the text to show; an empty text means the date is accepted.
    const QString tooOld = CheckAgeUpDate(calcDate);
    if (!tooOld.isEmpty()) {
        m_program.prompt.message(tooOld, QString(), ui::Icon::None);
        m_typing->returnTo(m_calcDate);
        return;
    }
    // This is corrected, not refused: the box is switched on after the message and the save goes
    // on, so Enter_birthdate is read below as true.
    if (session.MeetSettings().usedivision_birthdateranges && !m_checks[1]->isChecked()) {
        m_program.prompt.message(QStringLiteral("Birth dates are required if Meet Set-up has Divisions using birth date ranges."),
                                 QString(), ui::Icon::None);
        m_checks[1]->setChecked(true);
    }
    AthletePreferences p;
    p.Enter_ages = m_checks[0]->isChecked();
    p.Enter_birthdate = m_checks[1]->isChecked();
    p.Enter_schoolyr = m_checks[2]->isChecked();
    p.enter_citizenof = m_checks[3]->isChecked();
    p.enter_regno = m_checks[4]->isChecked();
    p.A_Relaysonly = m_checks[5]->isChecked();
    p.anyone_onrelay = m_checks[6]->isChecked();
    p.allowsameevent_duprelaynames = m_checks[7]->isChecked();
    p.use_compnumbers = m_checks[8]->isChecked();
    p.autoinc_compno = m_checks[9]->isChecked();
    p.enter_middleinitial = m_checks[10]->isChecked();
    p.enter_athstat = m_checks[11]->isChecked();
    // Reverses the selection made in Form_Activate: the second button gives 1, the third 2, and
    // otherwise the value is 0.
    p.compno_uniqueness = m_unique[1]->isChecked() ? 1 : m_unique[2]->isChecked() ? 2 : 0;
    p.Calc_date = calcDate;
    db::Database& meet = session.MeetDatabase();
    try {
        // The returned list holds the settings that were changed elsewhere since the window read
        // them; its size is the number given in the message.
        const QStringList changedElsewhere =
            SaveAthletePreferences(meet, p, session.MeetSettings().Meet_class, &m_read, m_readMeetStart);
        if (!changedElsewhere.isEmpty()) {
            m_program.prompt.message(common::SettingsChangedElsewhereText(windowTitle(), int(changedElsewhere.size())));
            // Ages are counted on what the meet holds.
            const AthletePreferences held = ReadAthletePreferences(meet, session.MeetSettings());
            // Only these two fields are taken over, because nothing below reads the others from p.
            p.Enter_birthdate = held.Enter_birthdate;
            p.Calc_date = held.Calc_date;
        }
        // The question appears only when birth dates are entered and at least one athlete exists.
        // The preferences are already saved at this point, so answering No skips just the recount.
        if (p.Enter_birthdate && meet.selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete"))
            && m_program.prompt.yesNo(QStringLiteral("Re-compute all athlete ages ?")) == ui::Answer::Yes) {
            hide();
            auto& counter = m_program.forms.get<shell::frmGenericCounter>();
            counter.setLabel1(QStringLiteral("Athletes scanned :"));
            counter.setLabel2(QStringLiteral("Athlete Ages changed :"));
            counter.setCounter1(QStringLiteral("0"));
            counter.setCounter2(QStringLiteral("0"));
            // The counter window offers its OK button only after the recount, when the final
            // totals are in place.
            counter.setShowOk(false);
            counter.show();
            QCoreApplication::processEvents();
            const AgeRecount counts = RecomputeAges(meet, p.Calc_date, [&counter](const AgeRecount& c) {
                counter.setCounter1(QString::number(c.scanned));
                counter.setCounter2(QString::number(c.changed));
                // Events are handled at every hundredth athlete so that the window repaints during
                // a long recount without doing so for each row.
                if (c.scanned % 100 == 0)
                    QCoreApplication::processEvents();
            });
            // The totals are set again from the result and painted below. With 250 athletes the
            // last repaint inside the loop may have been at 200.
            counter.setCounter1(QString::number(counts.scanned));
            counter.setCounter2(QString::number(counts.changed));
            counter.setShowOk(true);
            QCoreApplication::processEvents();
        }
        // Created after the questions and the recount, it lasts to the end of this block and so
        // covers just the reload.
        const ui::Hourglass hourglass;
        // Brings the session's settings in line with the stored row, including values that were
        // changed elsewhere.
        database::LoadMeetSettings(false, session);
    } catch (const errors::Error& e) {
        // A failure of the save, the recount or the reload ends here under one command name. The
        // roster and the editor are then not unloaded and the dialog is not accepted.
        m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Saving the athlete / relay preferences"), e));
        return;
    }
    // The roster and the editor come back with the new settings at their next showing.
    m_program.forms.unload<frmAthAddEdit>();
    m_program.forms.unload<frmAthlete>();
    accept();
}

void frmMeetAthPref::cmdCancel_Click()
{
    reject();
}

// Sees the events of the check boxes and the date field, on which the constructor installed it. It
// applies the Masters rule when a check box is left, then gives the event to the shared key
// handling.
bool frmMeetAthPref::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && qobject_cast<QCheckBox*>(watched)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the focus to another window or a popup does not count as leaving the box. Without
        // this test the message window opened by mastersRule on OK could itself take the focus
        // from the box and set off the rule a second time.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            mastersRule();
    }
    // The three actions are OK, Cancel and moving to the next field, with the program's Enter key
    // setting passed along. A true result means the key was used, so the control must not see it
    // too.
    if (HandleDialogKey(
            event, m_program.settings.EnterKeyMovesField, [this] { cmdOk_Click(); }, [this] { cmdCancel_Click(); },
            [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
