/*
 * Asks how competitor numbers are to be given out and keeps the choices as plain values the caller
 * can read. The constructor builds the controls once, and each showing refills the team and day
 * lists from the meet before running modally. OK copies the controls into those values, checks the
 * starting number and then has the caller's store step run while the dialog is still open, so a
 * refusal at either point leaves the choices on screen. Accept tells an accepted run from a
 * cancelled or closed one.
 */
#include "roster/screens/frmAthCompNumbering.h"

#include "common/MeetSettingsRecord.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/CompNumbering.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::roster {

frmAthCompNumbering::frmAthCompNumbering(db::Database& meet, const common::MeetSettingsRecord& settings,
                                         ui::Prompt& prompt, QWidget* parent)
    : HidingAnswerDialog(parent), m_meet(meet), m_settings(settings), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmAthCompNumbering"));
    setWindowTitle(QStringLiteral("Competitor Numbering"));
    auto* layout = new QVBoxLayout(this);
    // Files each button under its given index, not its place on screen, since the numbering group
    // shows index 3 first. The array passed in needs a slot for the highest index, and cmdOk_Click
    // reads the choices back by these same indexes.
    auto options = [this, layout](QRadioButton** buttons, const QList<std::pair<int, QString>>& captions, const char* name) {
        auto* frame = new QGroupBox(this);
        auto* frameLayout = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(frame);
        for (const auto& [index, caption] : captions) {
            buttons[index] = new QRadioButton(caption, frame);
            buttons[index]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
            group->addButton(buttons[index]);
            frameLayout->addWidget(buttons[index]);
        }
        layout->addWidget(frame);
    };
    options(m_gender,
            {{0, QStringLiteral("Female and Male Athletes ")}, {1, QStringLiteral("Female Athletes ")},
             {2, QStringLiteral("Male Athletes ")}},
            "optGender");
    auto* startRow = new QFormLayout;
    m_start = new QLineEdit(QStringLiteral("1"), this);
    m_start->setObjectName(QStringLiteral("txtCompNumber"));
    // Lets through digits and blanks of any length, even an empty box; the range is checked only
    // when OK is pressed.
    m_start->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ 0-9]*")), m_start));
    startRow->addRow(QStringLiteral("Starting Number :"), m_start);
    layout->addLayout(startRow);
    options(m_order, {{0, QStringLiteral("Alphabetically by Team")}, {1, QStringLiteral("Alphabetically by Athlete")}},
            "optByTeamByAth");
    m_skip = new QCheckBox(QStringLiteral("Skip athletes with no entries"), this);
    m_skip->setObjectName(QStringLiteral("chkSkipNoEntry"));
    layout->addWidget(m_skip);
    options(m_numbering,
            {{3, QStringLiteral("No Selection")}, {0, QStringLiteral("Zero out competitor numbers")},
             {1, QStringLiteral("Masters 5 digit number; 1st 2 digits = age")}, {2, QStringLiteral("Masters numbering by age group")}},
            "optNumbering");
    auto* lists = new QFormLayout;
    m_team = new QComboBox(this);
    m_team->setObjectName(QStringLiteral("cboTeam"));
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("cboSession"));
    lists->addRow(QString(16, QLatin1Char(' ')) + QStringLiteral("Team :"), m_team);
    lists->addRow(QString(20, QLatin1Char(' ')) + QStringLiteral("Day :"), m_day);
    layout->addLayout(lists);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    bar->addWidget(ok);
    bar->addWidget(cancel);
    bar->addStretch();
    layout->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, &frmAthCompNumbering::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmAthCompNumbering::cmdCancel_Click);
    m_gender[0]->setChecked(true);
    m_order[0]->setChecked(true);
    m_numbering[3]->setChecked(true);
}

// Returns what exec returns. The option buttons, the skip box and the starting number keep their
// state from one showing to the next, while the team and day choices start afresh. The caller has
// to set store before each call, because it is emptied on the way out.
int frmAthCompNumbering::showNumbering()
{
    const bool masters = m_settings.Meet_class == 6;
    m_numbering[1]->setEnabled(masters);
    m_numbering[2]->setEnabled(masters);
    // A masters choice kept from an earlier showing would stay checked though now disabled, so it
    // falls back to No Selection; zeroing out is open to every meet and stays.
    if (!masters && !m_numbering[0]->isChecked())
        m_numbering[3]->setChecked(true);
    m_team->clear();
    m_team->addItem(QStringLiteral("       All Teams"), 0);
    for (const db::Row& row : m_meet.select(QStringLiteral("SELECT Team_no, Team_abbr, Team_name FROM Team"))) {
        m_team->addItem(common::TrimText(row.text(QStringLiteral("Team_abbr"))) + QStringLiteral("  ")
                            + common::TrimText(common::CaseName(row.text(QStringLiteral("Team_name")), true, false)),
                        row.toLong(QStringLiteral("Team_no")));
    }
    // Starts with no row chosen, which cmdOk_Click reads as 0, the same value the All Teams row
    // carries.
    m_team->setCurrentIndex(-1);
    m_day->clear();
    m_day->addItem(QStringLiteral("    All Days"), 0);
    // Both end days count: a meet from the 10th to the 12th gives 2 + 1 = 3 days. A missing date
    // gives 0, leaving just the All Days row.
    const qint64 days = m_settings.Meet_start.isValid() && m_settings.Meet_end.isValid()
        ? m_settings.Meet_start.daysTo(m_settings.Meet_end) + 1
        : 0;
    for (int d = 1; d <= days; ++d)
        m_day->addItem(QStringLiteral("%1 Day %2").arg(d, 3).arg(d), d);
    m_day->setCurrentIndex(-1);
    m_start->selectAll();
    const int result = exec();
    // Drops the caller's step so that a later showing cannot run it again.
    store = {};
    return result;
}

QString frmAthCompNumbering::CompStartText() const
{
    return m_start->text();
}

void frmAthCompNumbering::cmdOk_Click()
{
    // Set ahead of the checks, so each path that refuses has to put it back to false before
    // returning.
    Accept = true;
    TeamFilt = m_team->currentIndex() >= 0 ? m_team->currentData().toLongLong() : 0;
    DayPtr = m_day->currentIndex() >= 0 ? m_day->currentData().toInt() : 0;
    // The text before the first double blank is the abbreviation: "abc  Some Team" gives "ABC".
    // The All Teams row begins with blanks, so its first section, and with it TeamAbbr, is empty.
    TeamAbbr = m_team->currentIndex() >= 0 ? m_team->currentText().section(QStringLiteral("  "), 0, 0).trimmed().toUpper()
                                           : QString();
    GenderChoice = m_gender[1]->isChecked() ? 1 : m_gender[2]->isChecked() ? 2 : 0;
    ByTeamByAth = m_order[1]->isChecked() ? 1 : 0;
    // The buttons exclude one another, so at most one of these three flags is true, and No
    // Selection leaves them all false.
    ZeroOut = m_numbering[0]->isChecked();
    MastersNumbering = m_numbering[1]->isChecked();
    MastersNumberingByAgeGroup = m_numbering[2]->isChecked();
    SkipNoEntry = m_skip->isChecked();
    // Checked whichever numbering is chosen, zeroing out included.
    if (!StartNumberOfText(CompStartText())) {
        Accept = false;
        m_prompt.message(QStringLiteral("Starting Number can only range from 0 to 2,147,483,647 !"), QString(),
                         ui::Icon::None);
        m_start->setFocus(Qt::OtherFocusReason);
        m_start->selectAll();
        return;
    }
    // The athletes are numbered while the dialog is open: a write refused leaves it as chosen, the
    // keyboard where it was, for OK again once there is room.
    if (!ui::StoreByButton(m_prompt, focusWidget(), store)) {
        Accept = false;
        return;
    }
    answer(true);
}

void frmAthCompNumbering::cmdCancel_Click()
{
    Accept = false;
    answer(false);
}

// Closing the window counts as Cancel, clearing an Accept left true by an earlier showing.
void frmAthCompNumbering::closeEvent(QCloseEvent* event)
{
    Accept = false;
    QDialog::closeEvent(event);
}

} // namespace velmora::roster
