/*
 * Asks for gender, an age range and a team, and leaves the answer in the shared RosterFlags. OK
 * checks the values, remembers them in SavedFilterValues, then fills AthFilterWhere and sets
 * AthFilterApply; Clear Filter empties AthFilterWhere but sets AthFilterApply as well; Cancel and
 * closing set AthFilterApply to false. The roster reads both after exec. Two switches, m_leaving
 * and m_checking, silence the age checks that run when a box is left, so that a refusal is not
 * said twice or on the way out.
 */
#include "roster/screens/frmAthFilter.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "roster/RosterState.h"
#include "roster/screens/DialogKeys.h"
#include "roster/screens/frmAthlete.h"
#include "shell/ProgramContext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace velmora::roster {

// Without a parent given, the roster window becomes the parent. The team list is left empty here
// and filled at the first showEvent.
frmAthFilter::frmAthFilter(shell::ProgramContext& program, RosterFlags& flags, frmAthlete& roster, QWidget* parent)
    : HidingAnswerDialog(parent ? parent : &roster), m_program(program), m_flags(flags), m_roster(roster)
{
    setObjectName(QStringLiteral("frmAthFilter"));
    setWindowTitle(QStringLiteral("Filter Athletes"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Reduce Athlete List:"), this);
    heading->setObjectName(QStringLiteral("lblFilter"));
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    const QStringList captions{QStringLiteral("Gender (M/F/B) :"), QStringLiteral("Low Age (0-109) :"),
                               QStringLiteral("High Age (0-109) :")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtData_%1").arg(i));
        if (i == 0) {
            box->setMaxLength(1);
            // The question mark lets the box be emptied. Small letters are let in because the
            // field's own check turns them into capitals.
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MFBmfb]?")), box));
        } else {
            box->setMaxLength(3);
            // Digits only, so no minus sign can be typed. Three digits still allow 110 to 999,
            // which CheckAge refuses.
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        }
        box->installEventFilter(this);
        form->addRow(captions[i], box);
        m_data << box;
    }
    m_team = new QComboBox(this);
    m_team->setObjectName(QStringLiteral("cboTeam"));
    m_team->setEditable(true);
    m_team->setMinimumWidth(260);
    m_team->installEventFilter(this);
    form->addRow(QStringLiteral("Team :"), m_team);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    // The object names are more than labels: eventFilter compares them to tell a press on Cancel
    // or Clear Filter from one on OK.
    const struct {
        const char* name;
        const char* caption;
        void (frmAthFilter::*slot)();
    } defs[] = {{"cmdOk", "&OK", &frmAthFilter::cmdOk_Click},
                {"cmdCancel", "&Cancel", &frmAthFilter::cmdCancel_Click},
                {"cmdClearFilt", "Clear &Filter", &frmAthFilter::cmdClearFilt_Click}};
    for (const auto& d : defs) {
        auto* button = new QPushButton(QString::fromLatin1(d.caption), this);
        button->setObjectName(QString::fromLatin1(d.name));
        // A push button in a QDialog is auto-default, so Enter in a box could press it; here Enter
        // is left to HandleDialogKey.
        button->setAutoDefault(false);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, d.slot);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // The boxes as the official types into them, the ages checked as they are left (not on the
    // way to Cancel or Clear Filter, nor while OK checks them itself).
    m_typing = new ui::TypedForm(this, m_program.prompt);
    m_typing->addField(m_data[0], [this] {
        m_data[0]->setText(m_data[0]->text().toUpper());
        return true;
    });
    m_typing->addField(m_data[1], [this] {
        return m_leaving || m_checking || CheckAge(1, QStringLiteral("Low age limited to 0 - 109"));
    });
    m_typing->addField(m_data[2], [this] {
        return m_leaving || m_checking || CheckAge(2, QStringLiteral("High age limited to 0 - 109"));
    });
    // No check is given for the team: its text is judged by cmdOk_Click alone.
    m_typing->addField(m_team, {}, ui::TypedForm::Entry::AsIs);
}

void frmAthFilter::fillTeams()
{
    // The all-teams row first, then every team by name: abbreviation and name, its number as value.
    const QString word = m_program.session.MeetSettings().TeamWord.isEmpty() ? QStringLiteral("Team")
                                                                             : m_program.session.MeetSettings().TeamWord;
    m_team->clear();
    // Row 0 carries the value 0, which stands for no team filter. Its text has only blanks before
    // the dash, so FindFilterTeam cuts it to an empty text and answers 0.
    m_team->addItem(QStringLiteral("      ") + QStringLiteral(" - All ") + word + QStringLiteral("s"), 0);
    for (const db::Row& row : m_program.session.MeetDatabase().select(QStringLiteral("SELECT * FROM Team ORDER BY team_name"))) {
        const QString text = common::TrimText(row.text(QStringLiteral("team_abbr"))) + QStringLiteral(" - ")
            + common::TrimText(common::CaseName(row.text(QStringLiteral("team_name")), true, false));
        m_team->addItem(text, row.toLong(QStringLiteral("team_no")));
    }
}

void frmAthFilter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read at the first showing and kept for the later ones of this object.
    if (!m_filled) {
        fillTeams();
        m_filled = true;
    }
    // A value not yet accepted, or accepted empty, shows its default. B with 0 to 109 is the
    // widest choice the checks allow.
    const QStringList defaults{QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("109")};
    for (int i = 0; i < 3; ++i)
        m_data[i]->setText(SavedFilterValues[i].isEmpty() ? defaults[i] : SavedFilterValues[i]);
    // Empty for all teams: blanks standing for none would stand unseen before a team typed.
    m_team->setEditText(SavedFilterValues[3].trimmed());
    // Puts the left edge of the dialog at the right edge of the roster's button panel and keeps
    // its height on the screen. The roster must have a child named vsLeft, since the pointer found
    // is used at once.
    move(m_roster.mapToGlobal(QPoint(m_roster.findChild<QWidget*>(QStringLiteral("vsLeft"))->width(), 0)).x(), y());
    m_data[0]->setFocus();
    // A press on Cancel in the last showing left this set, which would keep the age checks off in
    // this one.
    m_leaving = false;
}

// Tidies the box in place before judging it: blanks go, and an empty box becomes 0, in the high
// age box too. 109 passes, 110 is refused with the message.
bool frmAthFilter::CheckAge(int box, const QString& message)
{
    QLineEdit* edit = m_data[box];
    edit->setText(edit->text().trimmed());
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
    const int age = edit->text().toInt();
    if (age < 0 || age > 109) {
        m_program.prompt.message(message, QString(), ui::Icon::None);
        return false;
    }
    return true;
}

// Compares abbreviations only, with capitals and small letters told apart. The text before the
// first dash is trimmed and matched with the part of each row before " - ", so both "ABC" and "ABC
// - Abbey" find the team ABC. The search starts at row 1 to pass over the all-teams row.
qint64 frmAthFilter::FindFilterTeam() const
{
    QString text = m_team->currentText();
    const int dash = text.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        text = text.left(dash);
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    for (int i = 1; i < m_team->count(); ++i) {
        QString abbr = m_team->itemText(i);
        abbr = abbr.left(abbr.indexOf(QStringLiteral(" - "))).trimmed();
        if (abbr == text)
            return m_team->itemData(i).toLongLong();
    }
    return 0;
}

void frmAthFilter::cmdOk_Click()
{
    // A team text that names no team of the list is refused before anything is taken.
    const QString teamText = m_team->currentText().trimmed();
    // The findText test lets the all-teams row through, for which FindFilterTeam gives 0 like for
    // an unknown team. Refused is only a text that is not blank, not a row of the list and not a
    // known abbreviation.
    if (!teamText.isEmpty() && m_team->findText(m_team->currentText()) < 0 && FindFilterTeam() == 0) {
        m_program.prompt.message(QStringLiteral("Invalid Team"), QString(), ui::Icon::None);
        refusedAt(m_team);
        return;
    }
    const qint64 teamNo = FindFilterTeam();
    // A message box takes the keyboard from the field, which would run the same check again. Both
    // refusals below leave through refusedAt, which clears the switch; the path that passes clears
    // it itself.
    m_checking = true;
    if (!CheckAge(2, QStringLiteral("High age limited to 0 - 109"))) {
        refusedAt(m_data[2]);
        return;
    }
    if (!CheckAge(1, QStringLiteral("Low age limited to 0 - 109"))) {
        refusedAt(m_data[1]);
        return;
    }
    m_checking = false;
    const int low = m_data[1]->text().toInt();
    const int high = m_data[2]->text().toInt();
    // 30 to 20 is refused; 18 to 18 is accepted as a range of one age.
    if (low > high) {
        m_program.prompt.message(QStringLiteral("High age must be greater than or equal to low age"), QString(), ui::Icon::None);
        refusedAt(m_data[1]);
        return;
    }
    // Nothing remembered or shared changes before this line, so a refused OK leaves the former
    // filter standing. The team is remembered by its text and filtered by its number.
    SavedFilterValues = {m_data[0]->text().toUpper(), m_data[1]->text(), m_data[2]->text(), m_team->currentText()};
    m_flags.AthFilterApply = true;
    AthleteFilter filter;
    filter.lowAge = low;
    filter.highAge = high;
    // An empty gender box means both, as the dialog shows it again.
    filter.gender = m_data[0]->text().trimmed().isEmpty() ? QStringLiteral("B") : m_data[0]->text().toUpper();
    filter.teamNo = teamNo;
    m_flags.AthFilterWhere = filter;
    answer(true);
}

void frmAthFilter::refusedAt(QWidget* field)
{
    // The box OK refused has the keyboard back; leaving the one the keyboard was in checks nothing.
    m_checking = true;
    m_typing->returnTo(field);
    m_checking = false;
}

// AthFilterWhere is left alone: with AthFilterApply false the roster keeps the filter it already
// has.
void frmAthFilter::cmdCancel_Click()
{
    m_flags.AthFilterApply = false;
    answer(false);
}

// Ends with a negative answer and still sets AthFilterApply, because the roster goes by that flag
// and not by the result of exec. SavedFilterValues stay, so the next showing offers the last
// accepted values again.
void frmAthFilter::cmdClearFilt_Click()
{
    m_flags.AthFilterApply = true;
    m_flags.AthFilterWhere.reset();
    answer(false);
}

void frmAthFilter::closeEvent(QCloseEvent* event)
{
    m_flags.AthFilterApply = false;
    QDialog::closeEvent(event);
}

bool frmAthFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A button's clicked signal comes only when the mouse button is let go, later than the focus
    // change a press causes, so m_leaving is set from the press.
    if (event->type() == QEvent::MouseButtonPress) {
        const QString name = watched->objectName();
        if (name == QLatin1String("cmdCancel") || name == QLatin1String("cmdClearFilt"))
            m_leaving = true;
    }
    if (HandleDialogKey(
            event, m_program.settings.EnterKeyMovesField, [this] { cmdOk_Click(); }, [this] { cmdCancel_Click(); },
            [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
