/*
 * Asks for the matching and filtering rules of an entries or records import. The controls are
 * built once, and exec() then shows, hides or resets them according to FileCode, UsingWinOQ and
 * the type of the meet, so these inputs must be set before it is called. OK checks that the two
 * event matching rules are not combined, then copies the controls into the members behind the
 * getters. The question boxes are known by their index throughout, from the captions to the
 * answers.
 */
#include "interchange/screens/frmImportQuestions.h"

#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::interchange {

// Sets the starting choices once. exec() resets only some of them, so the rest carry over from one
// showing to the next.
frmImportQuestions::frmImportQuestions(database::MeetSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmImportQuestions"));
    auto* layout = new QVBoxLayout(this);

    // Builds a frame with two exclusive options. The frame is taken by reference to its pointer so
    // that the member itself is assigned. The first option starts selected, and cmdOk_Click stores
    // true when it is.
    const auto pair = [this, layout](QGroupBox*& frame, const char* name, const QString& caption, QRadioButton** options,
                                     const char* optionName, const QString& first, const QString& second) {
        frame = new QGroupBox(caption, this);
        frame->setObjectName(QString::fromLatin1(name));
        auto* inner = new QVBoxLayout(frame);
        const QString texts[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            options[i] = new QRadioButton(texts[i], frame);
            options[i]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(optionName)).arg(i));
            inner->addWidget(options[i]);
        }
        options[0]->setChecked(true);
        layout->addWidget(frame);
    };
    pair(m_athMatching, "fraAthMatching", QStringLiteral("Athlete Matching"), m_optAthMatch, "optAthMatch",
         QStringLiteral("Exact match on team abbreviation and athlete name"),
         QStringLiteral("Exact match on athlete name only"));
    pair(m_teamMatching, "fraTeamMatching", QStringLiteral("Team Matching"), m_optTeamMatch, "optTeamMatch",
         QStringLiteral("Exact match on team abbreviation and team name"),
         QStringLiteral("Exact match on team abbreviation only"));

    // The positions matter: exec() hides 0 to 3 for records and treats 4 and 5 separately, and
    // cmdOk_Click reads each answer by its index. A new question in the middle would shift them
    // all.
    const QString questions[6] = {QStringLiteral("Include entries with No Time/Mark (NT/ND/NH) :"),
                                  QStringLiteral("Enforce meet entry qualification times :"),
                                  QStringLiteral("Update with Improved Marks Only (No new entries) :"),
                                  QStringLiteral("Import comp #'s, but do not replace existing comp #'s :"),
                                  QStringLiteral("Match on Div # (from DOS) or Div Code (from Windows) :"),
                                  QStringLiteral("Match on Event Number :")};
    for (int i = 0; i < 6; ++i) {
        m_chkQuestion[i] = new QCheckBox(questions[i], this);
        m_chkQuestion[i]->setObjectName(QStringLiteral("chkQuestion_%1").arg(i));
        m_chkQuestion[i]->setLayoutDirection(Qt::RightToLeft); // the caption before its box
        layout->addWidget(m_chkQuestion[i]);
    }
    m_chkQuestion[0]->setChecked(true);

    m_oqEntries = new QGroupBox(QStringLiteral("Ostrana Entries"), this);
    m_oqEntries->setObjectName(QStringLiteral("fraOQentries"));
    auto* division = new QVBoxLayout(m_oqEntries);
    m_chkAllSameDiv = new QCheckBox(QStringLiteral("All Ostrana entries are for the same Division #"), m_oqEntries);
    m_chkAllSameDiv->setObjectName(QStringLiteral("chkAllSameDiv"));
    division->addWidget(m_chkAllSameDiv);
    auto* row = new QHBoxLayout;
    m_lblDivNo = new QLabel(QStringLiteral("If checked, which Division :"), m_oqEntries);
    m_lblDivNo->setObjectName(QStringLiteral("lblDivNo"));
    m_cboDivision = new QComboBox(m_oqEntries);
    m_cboDivision->setObjectName(QStringLiteral("cboDivision"));
    m_cboDivision->setMinimumContentsLength(24);
    row->addWidget(m_lblDivNo);
    row->addWidget(m_cboDivision, 1);
    division->addLayout(row);
    layout->addWidget(m_oqEntries);

    const ui::OkCancelButtons buttons = ui::addOkCancelRow(layout, this, true);
    m_ok = buttons.ok;
    m_ok->setDefault(true);
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &frmImportQuestions::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmImportQuestions::cmdCancel_Click);
}

// Adapts the dialog to the inputs before entering the modal loop. The steps work on visibility
// left by the previous showing, so everything is first made visible and then hidden case by case.
int frmImportQuestions::exec()
{
    const bool records = FileCode == 8;
    const int meetType = m_session.MeetSettings().Meet_meettype;
    setWindowTitle(records ? QStringLiteral("Import Records") : QStringLiteral("Import Entries"));
    for (QCheckBox* box : m_chkQuestion)
        box->setVisible(true);
    m_athMatching->setVisible(!records);
    m_teamMatching->setVisible(!records);
    for (int i = 0; i < 4; ++i)
        m_chkQuestion[i]->setVisible(!records);

    // The division frame: for a club file or the records of a meet with divisions by event.
    const bool divisionFrame = meetType == 2 && (FileCode == 2 || records);
    // For a meet of type 2 the frame appears with FileCode 2 or 8 and stays hidden with 1; for
    // other meets it is hidden whatever the file.
    m_oqEntries->setVisible(divisionFrame);
    m_oqEntries->setTitle(records ? QStringLiteral("Records") : QStringLiteral("Ostrana Entries"));
    m_chkAllSameDiv->setText(records ? QStringLiteral("All Records are for the same Division #")
                                     : QStringLiteral("All Ostrana entries are for the same Division #"));

    // Event number matching starts unticked at each showing, so a tick from an earlier import
    // cannot carry over into one where the box is hidden.
    m_chkQuestion[5]->setChecked(false);
    m_chkQuestion[5]->setVisible(FileCode == 1 || records || (FileCode == 2 && UsingWinOQ));
    // The tick is cleared as well as hidden, because cmdOk_Click stores the state of this box even
    // when it is not shown.
    if (meetType != 2) {
        m_chkQuestion[4]->setVisible(false);
        m_chkQuestion[4]->setChecked(false);
    }

    // Refilled each time from the session's divisions, so the choice returns to the first entry.
    m_cboDivision->clear();
    const common::GridArray& divisions = m_session.DivisionCache();
    // The row count is tested too, so that an empty grid adds nothing whatever its row bounds are.
    for (int r = divisions.firstRow(); r <= divisions.lastRow() && divisions.rowCount() > 0; ++r) {
        const int number = divisions.text(r, 0).toInt();
        // Division 7 named Junior becomes "07  Junior", and number 0 becomes a blank entry. The
        // two-digit prefix is what cmdOk_Click reads back, so the two must change together.
        m_cboDivision->addItem(number == 0 ? QStringLiteral("  ")
                                           : QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'))
                                                 + QStringLiteral("  ") + divisions.text(r, 2));
    }
    // Done after the last visibility change and the refilled list, so the window fits what this
    // import shows.
    adjustSize();
    return QDialog::exec();
}

// Stores the answers only once the check has passed. On a conflict it returns with the dialog
// still open and the stored answers unchanged.
void frmImportQuestions::cmdOk_Click()
{
    QCheckBox* byDivision = m_chkQuestion[4];
    QCheckBox* byNumber = m_chkQuestion[5];
    // The conflict counts only when both boxes are on offer. isHidden() tests whether the box
    // itself was hidden by exec(), not whether it can be seen on screen.
    if (!byDivision->isHidden() && !byNumber->isHidden() && byDivision->isChecked() && byNumber->isChecked()) {
        m_session.prompt().message(QStringLiteral("Cannot match on Event numbers and Division numbers at the same time."));
        return;
    }
    m_includeNTs = m_chkQuestion[0]->isChecked();
    m_enforceQualTimes = m_chkQuestion[1]->isChecked();
    m_updateTimesOnly = m_chkQuestion[2]->isChecked();
    // True means that the box about importing comp numbers without replacing existing ones was
    // ticked; read the value by that caption, not by the member's name.
    m_replaceCompNo = m_chkQuestion[3]->isChecked();
    m_matchDivNumber = byDivision->isChecked();
    m_matchEventNumbers = byNumber->isChecked();
    m_allSameDivision = m_chkAllSameDiv->isChecked();
    // Reads the number back from the entry's prefix: "07  Junior" gives 7, and a blank entry or an
    // empty list gives 0. It is stored whether or not the same-division box is ticked, so it has
    // meaning only together with AllSameDivision().
    m_divNo = m_cboDivision->currentText().left(2).trimmed().toInt();
    // True requires the team abbreviation as well as the athlete's name; false matches on the name
    // only.
    m_matchAthNameAndTeam = m_optAthMatch[0]->isChecked();
    m_matchTeamAbbrandTeamName = m_optTeamMatch[0]->isChecked();
    m_accept = true;
    hide();
    done(QDialog::Accepted);
}

// Clears only the accept flag. The other answers remain those of the last OK, so check Accept()
// before using them.
void frmImportQuestions::cmdCancel_Click()
{
    m_accept = false;
    hide();
    done(QDialog::Rejected);
}

} // namespace velmora::interchange
