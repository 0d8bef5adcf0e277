// The seeding menu's Scratch Pad and Scratch Back commands.
#include "seeding/screens/frmSeedMenu.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "seeding/ScratchBack.h"
#include "seeding/ScratchPad.h"
#include "seeding/screens/frmScratchPad.h"
#include "shell/screens/ProgressWindows.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

#include <limits>

namespace velmora::seeding {

namespace {

// A short notice in the message window, with a beep.
void notice(ui::Forms& forms, int lines, const QString& first, const QString& second = QString())
{
    // The window comes from the forms registry and is used again for later notices, so Mess2 is
    // set even when blank; otherwise the second line of an earlier notice would remain.
    auto& window = forms.get<shell::frmMessage>();
    window.Mess1 = first;
    window.Mess2 = second;
    window.DisplayMessage(lines, 0.25, 0.5, true);
}

} // namespace

// Checks the ticked rounds, builds the pad for the one round found and opens it. Nothing is stored
// here directly: the callback handed to showScratchPad does that on Accept.
void frmSeedMenu::cmdScratchPad_Click()
{
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    SavedEventRow = eventRow();
    ScratchPadRound round;
    const ScratchPadCheck check = CheckScratchPadSelection(SeedRoundArray, session.services(), round);
    switch (check) {
    case ScratchPadCheck::Ok:
        break;
    case ScratchPadCheck::NoneSelected:
    case ScratchPadCheck::Completed:
        notice(m_links.forms, 2, ScratchPadRefusal(check));
        return;
    case ScratchPadCheck::SeveralSelected:
        notice(m_links.forms, 1, ScratchPadRefusal(check));
        return;
    case ScratchPadCheck::MultiEvent:
        prompt.message(ScratchPadRefusal(check));
        return;
    }
    // A reference to the sort order the links supply, if there is one, else to the menu's own
    // member.
    QString& sortOrder = m_links.padSortOrder ? *m_links.padSortOrder : m_padSortOrder;
    ui::Messages messages;
    common::GridArray pad;
    QString trkField;
    const bool built = BuildScratchPad(session, round, sortOrder, pad, trkField, messages);
    // Shown before the result is tested, so that the reasons for a failed build reach the user
    // too.
    messages.show(prompt);
    if (!built)
        return;
    // Stored by the pad's Accept while it is open: a refused write leaves it open as marked.
    // Each row goes in over what it showed: the pad as built.
    const common::GridArray shownPad = pad;
    // The callback captures this method's locals by reference, so it may run only while this call
    // is still active. A count of 0 rows written is still a success and lets the pad close; a
    // negative count keeps it open.
    showScratchPad(pad, {round.rounds, trkField, QStringLiteral("S"), round.roundName, round.roundLetter, {},
                         [&](frmScratchPad& padDialog) {
                             const int written = StoreScratchPad(session, round, padDialog.NewHeat(),
                                                                 padDialog.EntriesWereAdded, messages, &shownPad);
                             messages.show(prompt);
                             return written >= 0;
                         }});
    QCoreApplication::processEvents();
}

// Asks for the ranks to keep and the number of alternates, confirms, then works through the ticked
// first-round events in one transaction while the progress panel replaces the menu's panels.
// Nothing is written before the confirmation.
void frmSeedMenu::cmdScratchBack_Click()
{
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    if (FirstScratchBackRound(SeedRoundArray) == 0) {
        prompt.message(QStringLiteral("No eligible events have been selected.\rOnly first round Un-Seeded events can be "
                                      "selected for Scratch Back !"));
        return;
    }
    int keep = 0;
    int alternates = 0;
    // Without an askRank handler the command ends silently, as it does on a cancelled prompt. The
    // limit passed is three times the lanes, so 24 for a meet with 8 lanes.
    if (!m_links.askRank || !m_links.askRank(QStringLiteral("S"), 3 * session.MeetSettings().meet_numlanes, keep, alternates))
        return;
    QCoreApplication::processEvents();
    // The alternates are a 16-bit count.
    if (alternates < 0 || alternates > 32767) {
        prompt.message(QStringLiteral("Number of alternates range is 0 to 32767 !"));
        return;
    }
    // The first rank after those kept: keep 24 gives 25, and a negative keep counts as 0 and gives
    // 1. Widened to 64 bits before adding, since a keep at the top of the int range would
    // overflow.
    const qint64 first = qint64(std::max(keep, 0)) + 1;
    // The cap leaves room above the first rank for the largest count of alternates, 32767, so that
    // their sum still fits an int.
    if (prompt.yesNo(ScratchBackConfirmation(int(std::min<qint64>(first, std::numeric_limits<int>::max() - 32768)),
                                             alternates))
        != ui::Answer::Yes)
        return;

    // Panel 0 carries the progress while the others are hidden; the layout is put back below on
    // success and on failure alike.
    for (int i = 1; i <= 4; ++i)
        m_panels[i]->setVisible(false);
    m_panels[0]->setVisible(true);
    m_progress1->setVisible(true);
    m_progress2->setVisible(true);
    setProgress(QStringLiteral("Starting Seed Routine"), QString());
    QCoreApplication::processEvents();

    int scratchedBack = 0;
    ui::Messages messages;
    common::GridArray ranks;
    try {
        // All the selected events in one write: a failure leaves every one as it was.
        db::Transaction transaction(session.MeetDatabase());
        for (int r = std::max(1, SeedRoundArray.firstRow()); r <= SeedRoundArray.lastRow(); ++r) {
            // Rows with a multi-event pointer are passed over; a blank pointer converts to 0 and
            // stays in.
            if (!IsScratchBackRound(SeedRoundArray, r) || SeedRoundArray.text(r, seedcol::MultPtr).toLongLong() > 0)
                continue;
            setProgress(QStringLiteral("Now working Event : ") + SeedRoundArray.text(r, seedcol::EventNumber),
                        QStringLiteral("Number of Events Scanned : ") + QString::number(scratchedBack));
            // Lets the progress repaint but holds back clicks and keys, which could otherwise
            // start another command while the transaction is open.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // The same cap as in the confirmation, tested before first is narrowed to int. Beyond
            // it no event is touched and the run ends with the notice that none were scratched
            // back. An event for which ScratchBackEvent returns false is not counted, and the loop
            // goes on.
            if (first <= std::numeric_limits<int>::max() - 32768
                && ScratchBackEvent(session.MeetDatabase(), SeedRoundArray, r, int(first), alternates, ranks,
                                    session.services(), messages))
                ++scratchedBack;
        }
        transaction.commit();
    } catch (const errors::Error& error) {
        // The count goes back to 0 because the uncommitted transaction takes back the events
        // already worked, so the closing notice must not report them.
        messages.error(QStringLiteral("Problem scratching back the events: ") + error.text());
        scratchedBack = 0;
    }

    m_progress1->setVisible(false);
    m_progress2->setVisible(false);
    for (int i = 1; i <= 3; ++i)
        m_panels[i]->setVisible(true);
    // Not every panel returns: panel 4 belongs to meets of class 6 only, and panel 0 stays hidden
    // in the narrow layout.
    m_panels[4]->setVisible(session.MeetSettings().Meet_class == 6);
    m_panels[0]->setVisible(!NarrowLayout);
    QCoreApplication::processEvents();
    messages.show(prompt);
    if (scratchedBack > 0)
        notice(m_links.forms, 2, QStringLiteral("Scratch Back completed !"),
               QStringLiteral("Number of events Scratched Back = ") + QString::number(scratchedBack));
    else
        notice(m_links.forms, 1, QStringLiteral("None of the events selected were scratched back !"));
}

} // namespace velmora::seeding
