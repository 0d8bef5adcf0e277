/*
 * Builds one options dialog and uses it for several exports. The constructor creates every control
 * whatever the export, and exec() has Form_Activate lay the dialog out for the current FileCode,
 * refill its lists and then enter the modal loop. OK copies the state of the controls into members
 * that the header's getters return, while TeamNo() reads the team list directly. Ok() tells
 * whether those members belong to the latest showing, because a cancelled one leaves the earlier
 * answers in place.
 */
#include "interchange/screens/frmExportResults.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "interchange/ExportOptions.h"
#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/screens/Hourglass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::interchange {

namespace {

// A frame of option buttons, listed top to bottom in `order` (indexes into `captions`); the
// button of index 0 starts selected.
QGroupBox* optionFrame(QWidget* parent, const char* name, const QString& caption, const char* optionName,
                       const QStringList& captions, const QList<int>& order, QRadioButton** options)
{
    // The order affects only the position on screen; options[] is filled by caption index. With
    // order {1, 0, 2} the gender frame lists Female Only, Both, Male Only, yet options[0] is still
    // Both and starts selected. The order must name index 0, which is checked below, and each
    // index that cmdOk_Click reads, or that pointer stays null.
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    auto* inner = new QVBoxLayout(frame);
    for (int index : order) {
        options[index] = new QRadioButton(captions.at(index), frame);
        options[index]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(optionName)).arg(index));
        inner->addWidget(options[index]);
    }
    options[0]->setChecked(true);
    return frame;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// Creates the controls once with neutral captions. What depends on the export is left to
// Form_Activate, since FileCode is set only after construction.
frmExportResults::frmExportResults(database::MeetSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmExportResults"));
    setWindowTitle(QStringLiteral("Export Results"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QLabel(QStringLiteral("Selection Criteria"), this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setAlignment(Qt::AlignCenter);
    top->setFrameShape(QFrame::StyledPanel);
    QFont bold = top->font();
    bold.setBold(true);
    top->setFont(bold);
    layout->addWidget(top);

    // Kept as a member because Form_Activate changes the alignment of the gender frame inside this
    // row.
    m_frames = new QHBoxLayout;
    m_fraSex = optionFrame(this, "fraSex", QStringLiteral("Gender"), "optSex",
                           {QStringLiteral("Both"), QStringLiteral("Female Only"), QStringLiteral("Male Only")}, {1, 0, 2},
                           m_optSex);
    m_fraRelays = optionFrame(this, "fraRelays", QStringLiteral("Relays"), "optRelay",
                              {QStringLiteral("Relays Plus Athletes"), QStringLiteral("Relays Without Athletes"),
                               QStringLiteral("No Relays")},
                              {1, 0, 2}, m_optRelay);
    m_frames->addWidget(m_fraSex);
    m_frames->addWidget(m_fraRelays);
    layout->addLayout(m_frames);

    auto* lists = new QGridLayout;
    const QString captions[3] = {QStringLiteral("Team :"), QStringLiteral("Division :"), QStringLiteral("Region :")};
    const char* names[3] = {"cboTeam", "cboDivision", "cboRegion"};
    // Addresses of the member pointers, so that the loop can store each new combo in its own
    // field.
    QComboBox** combos[3] = {&m_cboTeam, &m_cboDivision, &m_cboRegion};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("lblCombo_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(names[i]));
        combo->setMinimumContentsLength(30);
        label->setBuddy(combo);
        lists->addWidget(label, i, 0);
        lists->addWidget(combo, i, 1);
        *combos[i] = combo;
    }
    layout->addLayout(lists);

    m_chkCopyLast = checkBox(this, "chkCopyLast", QStringLiteral("Copy last created .TCL file"));
    m_chkInclAddresses = checkBox(this, "chkInclAddresses", QStringLiteral("Include Athlete Addresses"));
    m_chkHeatLane = checkBox(this, "chkHeatLane", QStringLiteral("Include Heat and Lane"));
    m_chkIncludeNotes = checkBox(this, "chkIncludeNotes", QStringLiteral("Include Entry Notes"));
    m_chkZiptheFile = checkBox(this, "chkZiptheFile", QStringLiteral("Zip the .TCL file"));
    for (QCheckBox* box : {m_chkCopyLast, m_chkInclAddresses, m_chkHeatLane, m_chkIncludeNotes, m_chkZiptheFile})
        layout->addWidget(box);
    // The caption index here is the type number that cmdOk_Click passes to ExportStyleFor, so
    // reordering these captions changes the style that is exported.
    m_fraAthleteTeam = optionFrame(this, "fraAthleteTeam", QStringLiteral("Export Type"), "optAthTeam",
                                   {QStringLiteral("Athletes / Teams"), QStringLiteral("Teams Only"),
                                    QStringLiteral("Athlete Email Export for Outlook Express"),
                                    QStringLiteral("Team Email Export for Outlook Express")},
                                   {0, 1, 2, 3}, m_optAthTeam);
    layout->addWidget(m_fraAthleteTeam);
    layout->addStretch();

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    const QList<QPushButton*> buttons = ui::addButtonRow(new QHBoxLayout(bar), bar,
                                                         {{QStringLiteral("cmdOk"), QStringLiteral("&OK")},
                                                          {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}},
                                                         true);
    m_cmdOk = buttons[0];
    m_cmdOk->setDefault(true);
    m_cmdCancel = buttons[1];
    layout->addWidget(bar);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmExportResults::cmdOk_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmExportResults::cmdCancel_Click);
}

// Form_Activate must run before the modal loop starts, since FileCode may differ from the last
// showing. Opening the dialog with show() or open() would skip that step.
int frmExportResults::exec()
{
    Form_Activate();
    return QDialog::exec();
}

// Refreshes what depends on the export or the meet, and resets the team, division, copy and zip
// choices. Gender, relays, addresses, heat and lane, notes and export type are not touched, so
// they stay as the operator left them.
void frmExportResults::Form_Activate()
{
    const ExportOptionsLayout shown = ExportOptionsLayoutFor(FileCode);
    setWindowTitle(shown.caption);
    m_fraRelays->setVisible(shown.relays);
    // An empty alignment lets the frame fill its cell again, which matters when an export with a
    // centred frame was shown before this one.
    m_frames->setAlignment(m_fraSex, shown.genderCentred ? Qt::AlignHCenter : Qt::Alignment());
    m_chkInclAddresses->setVisible(shown.inclAddresses);
    m_chkHeatLane->setVisible(shown.heatLane);
    m_chkIncludeNotes->setVisible(shown.includeNotes);
    m_chkCopyLast->setVisible(shown.copyLast);
    m_fraAthleteTeam->setVisible(shown.exportType);
    // Zipping is never offered: the exports that zip always do.
    m_chkZiptheFile->setVisible(false);
    // The hidden box still carries the answer: cmdOk_Click reads its checked state into
    // m_zipTheFile.
    m_chkZiptheFile->setChecked(shown.zipTheFile);

    // The combo lives on between showings, so without clear() the divisions would be listed twice
    // the second time.
    m_cboDivision->clear();
    m_cboDivision->addItems(ExportDivisionItems(m_session.DivisionCache()));
    // The region list is loaded before the combo that is filled from it, and is kept because
    // cmdOk_Click looks up the chosen region in it.
    database::FillRegionList(m_regionList, m_session);
    database::FillRegionCombo(this, m_regionList);
    database::FillTeamCombo(this, m_session);
    // Selects the first row, or nothing in an empty list, for which TeamNo() gives 0.
    m_cboTeam->setCurrentIndex(m_cboTeam->count() > 0 ? 0 : -1);
    m_chkCopyLast->setChecked(false);
    // Disabled only for rosters of a meet of type 2. cmdOk_Click reads the combo even then; as the
    // list was just refilled, its first entry is the one read.
    m_cboDivision->setEnabled(!(m_session.MeetSettings().Meet_meettype == 2 && FileCode == exportcode::Rosters));

    // The export's own height, or more where the boxes it shows need it: nothing is cut off.
    adjustSize();
    // Measured after the visibility changes, because hidden controls take no room in the layout.
    // If the controls need 400 pixels and heightTwips gives 350, the height is 400; if it gives
    // 450, the height is 450.
    const QSize needed = sizeHint();
    resize(needed.width(), std::max(needed.height(), ui::twipsToPixels(shown.heightTwips)));
    // Positioned on the first showing only, so a window the operator has moved is not put back
    // each time.
    if (!m_placed) {
        common::PositionForm(this, 0.5, 0.2);
        m_placed = true;
    }
    // The focus may still be on the control used last time; this puts it back on OK.
    m_cmdOk->setFocus(Qt::OtherFocusReason);
}

// Takes the number from column 2 of the selected row, not from the displayed text: " 17 " gives
// 17, and blank or non-numeric text gives 0. Read it before the next exec(), which refills the
// list and selects the first row.
qint32 frmExportResults::TeamNo() const
{
    const int item = m_cboTeam->currentIndex();
    if (item < 0 || !m_cboTeam->model())
        return 0;
    return qint32(m_cboTeam->model()->index(item, 2).data().toString().trimmed().toLongLong());
}

// Takes a snapshot of the controls, so later changes to them do not alter the stored answers until
// the next OK.
void frmExportResults::cmdOk_Click()
{
    m_ok = true;
    // F for female only, M for male only, otherwise B for both.
    m_sex = m_optSex[1]->isChecked() ? QStringLiteral("F") : m_optSex[2]->isChecked() ? QStringLiteral("M")
                                                                                       : QStringLiteral("B");
    // W for relays without athletes, N for no relays, otherwise Y for relays with their athletes.
    m_relays = m_optRelay[1]->isChecked() ? QStringLiteral("W") : m_optRelay[2]->isChecked() ? QStringLiteral("N")
                                                                                              : QStringLiteral("Y");
    m_copyLastCL = m_chkCopyLast->isChecked();
    m_zipTheFile = m_chkZiptheFile->isChecked();
    m_inclAddresses = m_chkInclAddresses->isChecked();
    m_heatLane = m_chkHeatLane->isChecked();
    m_includeNotes = m_chkIncludeNotes->isChecked();
    // The buttons share one parent frame, so Qt lets only one be checked; 0 stands if none is.
    int chosenType = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_optAthTeam[i]->isChecked())
            chosenType = i;
    }
    m_exportStyle = ExportStyleFor(FileCode, chosenType);
    // With no division selected, as in an empty list, the answer is 0 and the text is not parsed.
    m_divNo = m_cboDivision->currentIndex() < 0 ? 0 : ExportDivisionNo(m_cboDivision->currentText());
    m_regionNo = ExportRegionNo(m_regionList, m_cboRegion->currentText());
    // hide() alone sets no result; done() supplies the Accepted value that exec() returns.
    hide();
    done(QDialog::Accepted);
}

// Goes through reject() so that the button, the Escape key and the window's close box all clear
// m_ok in one place.
void frmExportResults::cmdCancel_Click()
{
    reject();
}

void frmExportResults::reject()
{
    // Closing the window is a Cancel: the export must not run on the last OK's answers.
    m_ok = false;
    QDialog::reject();
}

} // namespace velmora::interchange
