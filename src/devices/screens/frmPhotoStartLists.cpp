/*
 * Runs a modal dialog that edits the timer settings record in place and, on OK, has the schedule
 * and start-list files written from it. showStartLists refills the session array and the controls
 * from the settings, the handlers change them, and cmdOk_Click reads them back, stores them and
 * drives TimerFiles. InterfaceType selects the finish or the field half of the settings
 * throughout, so it has to be set before showing. The settings record is the caller's own, and
 * some choices reach it before OK, so cancelling does not restore the earlier state.
 */
#include "devices/screens/frmPhotoStartLists.h"

#include "common/SessionList.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/TimerFiles.h"
#include "setup/screens/GridArrayModel.h"

#include <QCheckBox>
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/Typing.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace velmora::devices {

namespace {
// There are 1440 twips to the inch, so at 96 pixels to the inch one pixel is 15. The divisions
// below are whole-number ones: 7000 twips become 466 pixels.
constexpr int TwipsPerPixel = 15;
}

// The session and the settings are kept by reference, so both must outlive the dialog.
frmPhotoStartLists::frmPhotoStartLists(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                       std::function<void()> saveSettings, QString programFolder, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_settings(settings)
    , m_saveSettings(std::move(saveSettings))
    , m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmPhotoStartLists"));
    setWindowTitle(QStringLiteral("Update Start Lists"));
    setModal(true);
    // Being a public member, this can be replaced by a caller after construction;
    // cmdChangeLocation_Click relies only on an empty result meaning that nothing was chosen.
    chooseFolder = [this](const QString& caption, const QString& start) {
        return ui::chooseFolder(this, caption, QString(), start);
    };

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("SESSION LIST"));
    caption->setObjectName(QStringLiteral("lblSessionList"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    // The model is built over m_sessions while that array is still empty. firstActivation fills
    // the array and then calls reload, so m_sessions must stay the same object.
    m_model = new setup::GridArrayModel(m_sessions, this);
    // The last two columns have no heading because firstActivation hides them. Column 4 still
    // matters: it holds the session key that is compared with the stored session and saved on OK.
    m_model->setHeadings({QStringLiteral("Day"), QStringLiteral("Start Time"), QStringLiteral("Session #"),
                          QStringLiteral("Session Title"), QString(), QString()});
    m_grid = setup::makeRowPickGrid(QStringLiteral("TDBGridSess"), m_model);
    layout->addWidget(m_grid, 1);
    // The current row is the session OK stores; the grid keeps its selection model for good.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // An invalid index, as when no row is current, leaves the last choice standing. arrayRow
        // turns the view's row into the array's own numbering, which cmdOk_Click needs for its
        // lookup.
        if (current.isValid())
            m_selectedRow = m_model->arrayRow(current.row());
    });

    m_middle = new QWidget;
    m_middle->setObjectName(QStringLiteral("fraMiddle"));
    auto* middle = new QVBoxLayout(m_middle);
    middle->setContentsMargins(0, 0, 0, 0);
    m_location = new QLabel;
    m_location->setObjectName(QStringLiteral("lblLocationOfData"));
    m_location->setWordWrap(true);
    middle->addWidget(m_location);
    auto* row = new QHBoxLayout;
    m_changeLocation = new QPushButton(QStringLiteral("Change &Data Location"));
    m_changeLocation->setObjectName(QStringLiteral("cmdChangeLocation"));
    row->addWidget(m_changeLocation);
    m_activate = new QCheckBox(QStringLiteral("Activate update of start lists"));
    m_activate->setObjectName(QStringLiteral("chkActivate"));
    row->addWidget(m_activate);
    row->addStretch();
    middle->addLayout(row);
    auto* heats = new QHBoxLayout;
    m_numHeatsLabel = new QLabel(QStringLiteral("Number of heats/flights to insert in schedule for Un-Seeded Events :"));
    m_numHeatsLabel->setObjectName(QStringLiteral("lblNumHeats"));
    heats->addWidget(m_numHeatsLabel);
    m_numHeats = new QLineEdit;
    m_numHeats->setObjectName(QStringLiteral("txtNumUnSeededHeats"));
    m_numHeats->setMaximumWidth(60);
    m_typing = new ui::TypedForm(this, session.prompt());
    m_typing->addField(m_numHeats);
    heats->addWidget(m_numHeats);
    heats->addStretch();
    middle->addLayout(heats);
    layout->addWidget(m_middle);

    auto* frame = new QGroupBox(QStringLiteral("Team Names"));
    frame->setObjectName(QStringLiteral("fraPunctuation"));
    auto* options = new QGridLayout(frame);
    // A caption's position is the number stored in TimerTeamName, 0 for the full name up to 3 for
    // the alternate abbreviation, so reordering them would change what saved settings mean. In the
    // grid, button 2 lands in row 1, column 0.
    const char* captions[] = {"Full Team Name", "Short Team Name", "Team Abbreviation", "Alternate Team Abbreviation"};
    for (int i = 0; i < 4; ++i) {
        m_teamName[i] = new QRadioButton(QString::fromLatin1(captions[i]));
        m_teamName[i]->setObjectName(QStringLiteral("optTeamName_%1").arg(i));
        options->addWidget(m_teamName[i], i / 2, i % 2);
        // The choice counts at once, in memory: Cancel keeps it.
        connect(m_teamName[i], &QRadioButton::clicked, this, [this, i] { m_settings.TimerTeamName = qint16(i); });
    }
    layout->addWidget(frame);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), bar);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), bar);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(bar);
    // Enter is OK's. Made the default only once it is in the dialog: before, the dialog knows of
    // no default and, as it is shown, makes the button after OK (Cancel) its default instead.
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &frmPhotoStartLists::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_changeLocation, &QPushButton::clicked, this, &frmPhotoStartLists::cmdChangeLocation_Click);
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so Ctrl+Enter
    // needs one shortcut for each.
    for (const auto& key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &frmPhotoStartLists::cmdOk_Click);
    resize(7000 / TwipsPerPixel, 6100 / TwipsPerPixel);
    common::LayoutOkCancel(this);
}

// True only when the kind stored for the current interface is its file-sharing one. It is worked
// out anew at each call, and any InterfaceType other than "P" or "F" gives false.
bool frmPhotoStartLists::fileSharing() const
{
    return (InterfaceType == QLatin1String("P") && m_settings.FinishTimerKind == QLatin1String("LYNXF"))
           || (InterfaceType == QLatin1String("F") && m_settings.FieldTimerKind == QLatin1String("FLYNXF"));
}

// The width stays as it is. 7100 twips make 473 pixels and 6100 make 406, so sharing gets 67 more
// for the rows firstActivation then shows.
void frmPhotoStartLists::setSharingLayout(bool sharing)
{
    // The folder rows take their own height; the session grid has the rest.
    resize(width(), (sharing ? 7100 : 6100) / TwipsPerPixel);
}

// Returns the result of exec: Accepted after OK has run through, and also after a file could not
// be written, since that closes the dialog with accept too; Rejected on Cancel.
int frmPhotoStartLists::showStartLists()
{
    // Back to 1 before the stored session is searched for, so a dialog shown twice does not carry
    // over the earlier pick when the search finds nothing.
    m_selectedRow = 1;
    setSharingLayout(fileSharing());
    common::PositionForm(this, 0.5, 0.25);
    firstActivation();
    return exec();
}

void frmPhotoStartLists::firstActivation()
{
    common::FillSessionList(m_session.MeetDatabase(), m_sessions, m_session.MeetSettings().military_time);
    m_model->reload();
    m_grid->setColumnHidden(4, true);
    m_grid->setColumnHidden(5, true);
    setup::setColumnWidthTwips(m_grid, 0, 550);
    setup::setColumnWidthTwips(m_grid, 1, 1000);
    setup::setColumnWidthTwips(m_grid, 2, 1000);
    setup::setColumnWidthTwips(m_grid, 3, 1500);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < 3; ++column)
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);

    // Everything tied to file sharing is hidden first and shown again further down only where it
    // applies, so showing the dialog again for another interface leaves no stray controls.
    for (QWidget* widget : {static_cast<QWidget*>(m_location), static_cast<QWidget*>(m_activate),
                            static_cast<QWidget*>(m_changeLocation), static_cast<QWidget*>(m_numHeats),
                            static_cast<QWidget*>(m_numHeatsLabel)})
        widget->hide();
    // Filled in even when the field stays hidden, because cmdOk_Click checks its text for each
    // photo-finish system, whether it shares files or not.
    m_numHeats->setText(QString::number(m_settings.UnseededHeats));

    const bool photo = InterfaceType == QLatin1String("P");
    const qint32 stored = photo ? m_settings.FinishScheduleSession : m_settings.FieldScheduleSession;
    // A stored session of 0 means none was chosen. The rowCount test in the loop keeps an empty
    // list from being read, and a session no longer in the list leaves row 1 selected.
    if (stored > 0) {
        for (int r = m_sessions.firstRow(); r <= m_sessions.lastRow() && m_sessions.rowCount() > 0; ++r) {
            if (m_sessions.text(r, 4).toLongLong() == stored) {
                m_selectedRow = r;
                break;
            }
        }
    }
    if (fileSharing()) {
        m_location->setText(photo ? QStringLiteral("Shared Location for FinishLynx Data  -  ") + m_settings.FinishTimerFolder
                                  : QStringLiteral("Shared Location for FieldLynx Data  -  ") + m_settings.FieldTimerFolder);
        m_location->show();
        m_activate->show();
        m_changeLocation->show();
        m_activate->setChecked(photo ? m_settings.FinishStartLists : m_settings.FieldStartLists);
        if (photo) {
            m_numHeats->show();
            m_numHeatsLabel->show();
        }
    }
    // A stored value outside 0 to 3 checks no button here, and cmdOk_Click falls back to 0 when it
    // finds none checked.
    const int choice = m_settings.TimerTeamName;
    if (choice >= 0 && choice < 4)
        m_teamName[choice]->setChecked(true);

    if (m_selectedRow > m_sessions.lastRow())
        m_selectedRow = 1;
    // The model counts rows from 0 and the array from firstRow: if that is 1, array row 3 is model
    // row 2.
    m_grid->setCurrentIndex(m_model->index(m_selectedRow - m_sessions.firstRow(), 0));
    // The OK button is not kept in a member but looked up by the object name given in the
    // constructor, so the two names must stay the same.
    findChild<QPushButton*>(QStringLiteral("cmdOk"))->setFocus();
}

void frmPhotoStartLists::cmdChangeLocation_Click()
{
    const bool photo = InterfaceType == QLatin1String("P");
    const QString chosen = chooseFolder(photo ? QStringLiteral("Select Shared Folder for FinishLynx")
                                              : QStringLiteral("Select Shared Folder for FieldLynx"),
                                        photo ? m_settings.FinishTimerFolder : m_settings.FieldTimerFolder);
    if (chosen.isEmpty())
        return;
    if (photo && m_settings.FinishTimerKind == QLatin1String("LYNXF")) {
        m_settings.FinishTimerFolder = chosen;
        m_location->setText(QStringLiteral("Shared Location for FinishLynx Data is :   ") + chosen);
    } else if (!photo && m_settings.FieldTimerKind == QLatin1String("FLYNXF")) {
        m_settings.FieldTimerFolder = chosen;
        m_location->setText(QStringLiteral("Shared Location for FieldLynx Data is :   ") + chosen);
    }
    // Saving here and not on OK makes the new folder outlast a later Cancel.
    m_saveSettings();
}

// Works in a fixed order: check the count, store the session and switches, write the files, then
// save and close. A refused count returns before any setting has changed and keeps the dialog
// open.
void frmPhotoStartLists::cmdOk_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    const bool photo = InterfaceType == QLatin1String("P");
    const bool field = InterfaceType == QLatin1String("F");
    int selectedOption = 0;
    for (int i = 0; i < 4; ++i)
        if (m_teamName[i]->isChecked())
            selectedOption = i;
    // The common ending for an unknown interface, where only the team name is stored, and for the
    // normal path below.
    auto finish = [&] {
        m_settings.TimerTeamName = qint16(selectedOption);
        m_saveSettings();
        accept();
    };
    if (!photo && !field) {
        finish();
        return;
    }

    // The unseeded-heats count must fit its setting before anything is stored or written.
    qint16 unseeded = m_settings.UnseededHeats;
    if (photo) {
        // Rounding comes before the range test, so 32767.4 passes as 32767 while 40000 is refused.
        // nearbyint rounds halves to even by default, making 2.5 into 2. Written as a negated
        // test, the condition also refuses a NaN, and the cast to qint16 afterwards cannot
        // overflow.
        const double typed = std::nearbyint(common::LeadingNumber(m_numHeats->text()));
        if (!(typed >= 0 && typed <= std::numeric_limits<qint16>::max())) {
            prompt.message(QStringLiteral("Please enter a number of heats from 0 to 32767."));
            m_typing->returnTo(m_numHeats);
            return;
        }
        unseeded = qint16(typed);
    }

    // The selected row is forced into the list's bounds: with rows 1 to 4, a selection of 6
    // becomes 4. An empty list gives row 0 and so session 0, the value firstActivation takes as
    // none stored.
    const int row = m_sessions.rowCount() > 0 ? qBound(m_sessions.firstRow(), m_selectedRow, m_sessions.lastRow()) : 0;
    const qint32 s = row > 0 ? qint32(m_sessions.text(row, 4).toLongLong()) : 0;
    // This and updates below are references into the settings record, so assigning to them changes
    // the half that belongs to the current interface.
    qint32& storedSession = photo ? m_settings.FinishScheduleSession : m_settings.FieldScheduleSession;
    if (s != storedSession)
        storedSession = s;
    const qint16 port = photo ? m_settings.FinishTimerPort : m_settings.FieldTimerPort;
    bool& updates = photo ? m_settings.FinishStartLists : m_settings.FieldStartLists;
    const bool sharing = fileSharing();

    // A port number above 0 is enough to write the schedule; without one, the system must share
    // files and have its box ticked.
    if (port > 0 || (sharing && m_activate->isChecked())) {
        updates = true;
        if (photo)
            m_settings.UnseededHeats = unseeded;
        // Created after the switch and the count are set, since it is handed the settings record
        // to work from.
        TimerFiles files(m_session.MeetDatabase(), m_session.services(), m_settings, m_programFolder);
        QString error;
        // Takes the result of a write that has already run, so error is filled by the time it is
        // read here. It returns true on failure, which tells the caller to stop.
        auto failed = [&](bool ok) {
            if (!ok) {
                prompt.message(error);
                if (files.replacedCharacters())
                    prompt.message(ReplacedCharactersMessage());
                accept();
            }
            return !ok;
        };
        if (failed(files.WriteTimerSchedule(InterfaceType, s, error)))
            return;
        if (!sharing) {
            prompt.message(photo ? QStringLiteral("Schedule successfully created.")
                                 : QStringLiteral("Field Event Schedule successfully created."));
        } else {
            // The || stops at the first failure, so the start lists are not attempted after a
            // failed people file and only one error is reported.
            if (failed(files.WritePeopleFile(InterfaceType, error)) || failed(files.WriteStartListFile(error)))
                return;
            prompt.message(photo ? QStringLiteral("Schedule and start lists successfully copied to ")
                                       + m_settings.FinishTimerFolder + QLatin1Char('.')
                                 : QStringLiteral("Schedule and field flight lists successfully copied to ")
                                       + m_settings.FieldTimerFolder + QLatin1Char('.'));
        }
        if (files.replacedCharacters())
            prompt.message(ReplacedCharactersMessage());
    } else if (sharing) {
        // Sharing with the box cleared and no port turns the updates off and writes nothing. With
        // neither sharing nor a port, the switch keeps its stored value.
        updates = false;
    }
    finish();
}

} // namespace velmora::devices
