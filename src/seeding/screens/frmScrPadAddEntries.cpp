/*
 * Takes competitor numbers one at a time in a modal box and turns each accepted one into a row of
 * AddedEntriesArray, with the last ten outcomes shown as log lines. The caller sets EventPtr and
 * OldList, then calls showDialog(), which empties the results, loads the event and runs the
 * window. Leaving the box, Enter and Tab all end in txtCompNo_LostFocus(), which looks up, checks
 * and appends the athlete and then asks for a seed. m_closeRequested makes that check stand aside
 * once the user is closing, so a half-typed number adds nothing.
 */
#include "seeding/screens/frmScrPadAddEntries.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velmora::seeding {

using ui::twipsToPixels;

frmScrPadAddEntries::frmScrPadAddEntries(database::MeetSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmScrPadAddEntries"));
    setWindowTitle(QStringLiteral("Add Entries"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGroupBox(QStringLiteral("Enter Competitor number"), this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QHBoxLayout(top);
    m_number = new QLineEdit(top);
    m_number->setObjectName(QStringLiteral("txtCompNo"));
    m_number->setMaxLength(12);
    m_number->setFixedWidth(twipsToPixels(1500));
    m_number->installEventFilter(this);
    // Each number is taken as the box is left (a click on Close excepted) or with Enter or Tab.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    m_typing->addField(m_number, [this] { return txtCompNo_LostFocus(); });
    topLayout->addWidget(m_number);
    topLayout->addStretch();
    layout->addWidget(top);
    for (int i = 0; i < 10; ++i) {
        auto* line = new QLabel(QStringLiteral(" "), this);
        line->setObjectName(QStringLiteral("lblAthlete_%1").arg(i));
        line->setFont(QFont(QStringLiteral("Monospace")));
        m_log << line;
        layout->addWidget(line);
    }
    auto* bottom = new QHBoxLayout;
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Enter could press Close, while here it belongs to the number box.
    m_close->setAutoDefault(false);
    m_close->installEventFilter(this);
    bottom->addStretch();
    bottom->addWidget(m_close);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(m_close, &QPushButton::clicked, this, &frmScrPadAddEntries::cmdCancel_Click);
    resize(twipsToPixels(8400), twipsToPixels(5400));
}

void frmScrPadAddEntries::showDialog()
{
    common::PositionForm(this, 0.5, 0.3);
    AddedEntriesArray = common::GridArray();
    // Row bounds 1 to 0 leave the array empty but with its columns in place, so the first appended
    // entry becomes row 1 and a row number doubles as the count of entries.
    AddedEntriesArray.redim(1, 0, 0, AddedEntryColumn::Last);
    NewEntriesAdded = 0;
    m_closeRequested = false;
    for (QLabel* line : m_log)
        line->setText(QStringLiteral(" "));
    m_number->clear();
    try {
        // The event is read before the window opens. If that fails the dialog never appears, and
        // the caller finds an empty array and a count of 0.
        m_event = LoadAddEntryEvent(m_session, EventPtr, QDate::currentDate());
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the event: ") + e.text());
        return;
    }
    m_number->setFocus();
    exec();
}

void frmScrPadAddEntries::log(const QString& line)
{
    // Each line takes the text of the one below it, top first, so the oldest is dropped and label
    // 9 is free for the new line. Going from the bottom up would copy one text into all of them.
    for (int i = 0; i < 9; ++i)
        m_log[i]->setText(m_log[i + 1]->text());
    m_log[9]->setText(line);
    QApplication::processEvents();
}

bool frmScrPadAddEntries::txtCompNo_LostFocus()
{
    // Nothing typed: the keyboard may leave the box (for Close).
    if (m_closeRequested || m_number->text().trimmed().isEmpty())
        return true;
    // The number is read before the box is emptied, since from here on only this local copy is
    // left.
    const qint64 number = ReadCompetitorNumber(m_number->text());
    m_number->clear();
    m_typing->shown(m_number);
    ui::Prompt& prompt = m_session.prompt();
    // Whatever came of the number, the box waits for the next one; a refused one is given back
    // by the form typing.
    auto backToBox = qScopeGuard([this] { m_number->setFocus(); });
    // The focus guard is already set, so an unusable number is dropped without a message and the
    // box is ready again.
    if (number <= 0 || !m_event.found)
        return true;
    try {
        db::Database& meet = m_session.MeetDatabase();
        const std::optional<db::Row> athlete = FindCompetitor(meet, m_event, number);
        if (!athlete) {
            prompt.message(QStringLiteral("Invalid competitor number or athlete is wrong gender for this event."));
            backToBox.dismiss();
            return false;
        }
        static const common::GridArray noRows;
        // Looks at both the entries added since the dialog opened and the pad's own rows; a null
        // OldList counts as an empty list.
        if (IsDuplicateCompetitor(number, AddedEntriesArray, OldList ? *OldList : noRows)) {
            log(QStringLiteral("Duplicate Comp #") + QString::number(number) + QStringLiteral(" already in the list."));
            return true;
        }
        // Event gender X takes either sex; with another code, Ath_Sex must equal it exactly or the
        // athlete is only logged.
        if (m_event.gender != QLatin1String("X") && athlete->text(QStringLiteral("Ath_Sex")) != m_event.gender) {
            log(QStringLiteral("Invalid Comp #") + QString::number(number)
                + QStringLiteral(", athlete Sex does not match event gender."));
            return true;
        }
        // The question comes up only when the event checks birth dates and this one does not fit.
        // An answer other than Yes drops the number before a row exists.
        if (m_event.checkBirthDates && !BirthDateFits(*athlete, m_event, QDate::currentDate())
            && prompt.yesNo(QStringLiteral("Birth date does not fit in the Division birth date range for this event !\r"
                                           "Enter anyway ?"))
                   != ui::Answer::Yes)
            return true;
        QString name;
        const int row = AppendAddedEntry(meet, AddedEntriesArray, *athlete, number, m_event, m_session, name);
        // Counted before the seed is asked: a blank answer below ends the loop and keeps the entry
        // as appended. An answer that TakeSeedAnswer turns down brings the same question again.
        NewEntriesAdded = row;
        for (;;) {
            const QString answer = prompt.input(SeedPrompt(m_event, name));
            if (answer.trimmed().isEmpty() || TakeSeedAnswer(AddedEntriesArray, row, answer, m_event, m_session, prompt))
                break;
        }
        log(AddedEntryLogLine(AddedEntriesArray, row));
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Problem adding the entry: ") + e.text());
    }
    return true;
}

void frmScrPadAddEntries::cmdCancel_Click()
{
    // Must precede accept(), because the box may lose focus while the window closes and would
    // otherwise have its text taken as a number.
    m_closeRequested = true;
    accept();
}

bool frmScrPadAddEntries::eventFilter(QObject* watched, QEvent* event)
{
    // The press already sets the flag, ahead of the clicked signal that comes with the release.
    if (watched == m_close && event->type() == QEvent::MouseButtonPress)
        m_closeRequested = true;
    if (watched == m_number) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab is caught only with text in the box. Returning true below swallows the key, so
            // Tab does not also move the focus.
            const bool typed = !m_number->text().trimmed().isEmpty();
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || (key->key() == Qt::Key_Tab && typed)) {
                // Enter takes the number as leaving the box does, and the box stays ready; Tab
                // from an empty box goes on to Close.
                m_typing->checkNow(m_number);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::seeding
