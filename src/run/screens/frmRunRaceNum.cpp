/*
 * One prompt that serves several questions, chosen by FormType. showPrompt takes the wording from
 * the kind table, shows either the number box or the team list, with a second box for some kinds,
 * and waits in exec. ok then follows one of three paths: a team, a range of ranks, or a single
 * number that is checked against the table and handed to the caller's store. Accepted is what
 * tells an answer from a cancel, since the answer fields may be filled without it.
 */
#include "run/screens/frmRunRaceNum.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "run/screens/NumberPrompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace velmora::run {

namespace {

// low and high are both allowed values, and ok checks them only for the single-number kinds. Kinds
// A and C never reach that check; A uses outOfRange as its message when no team is picked.
struct Kind {
    const char* code;
    const char* heading;
    const char* label;
    qint32 low;
    qint32 high;
    const char* outOfRange;
};

// The first row is also the fallback for an unknown code, so it must stay first. A low of 0 is
// what lets an empty box pass.
const Kind kKinds[] = {
    {"B", "Photo Finish Baud Rate", "Baud Rate :", 9600, 115200, "The baud rate must be from 9600 to 115200 !"},
    // The round's lanes and positions: their own checks follow the answer.
    {"L", "Number of Lanes", "Lanes :", 0, 999999, ""},
    {"N", "Number of Positions", "Positions :", 0, 999999, ""},
    // The seeding run: how many of the best seed places are seeded by place before the times.
    {"P", "Seed By Place and Time", "Number of top places :", 0, 999999, ""},
    // The relays screen's Add Relay: a team by its abbreviation.
    {"A", "Relay Team Abbreviation", "Team :", 0, 0, "Invalid Team, please re-enter."},
    // The pads' Scratch Back and Select Entries: the last rank that stays.
    {"S", "Scratch All Starting After", "Rank Place :", 0, 999999999, ""},
    {"T", "Select All Starting After", "Rank Place :", 0, 999999999, ""},
    // The cross-country rank window's Reverse: the first and the last rank of the range.
    {"C", "Ranks to Reverse", "Starting Rank :", 0, 999999999, ""},
};

const Kind& kindOf(const QString& code)
{
    for (const Kind& kind : kKinds)
        if (code == QLatin1String(kind.code))
            return kind;
    return kKinds[0];
}

} // namespace

frmRunRaceNum::frmRunRaceNum(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmRunRaceNum"));
    setModal(true);
    setMinimumWidth(320);
    NumberPromptParts parts = BuildNumberPrompt(*this, prompt, QStringLiteral("lblHeading"),
                                                QStringLiteral("lblRaceNo"), QStringLiteral("txtRaceNo"), 9);
    m_heading = parts.heading;
    m_label = parts.label;
    m_number = parts.box;
    m_typing = parts.typing;
    m_team = new QComboBox;
    m_team->setObjectName(QStringLiteral("cboTeam"));
    m_team->setMinimumWidth(240);
    // The team list shares the row with the number box; showPrompt makes just one of them visible.
    parts.row->addWidget(m_team);
    auto* alternates = new QHBoxLayout;
    m_alternatesLabel = new QLabel(QStringLiteral("Next fastest as Alternates :"));
    m_alternatesLabel->setObjectName(QStringLiteral("lblAlternates"));
    m_alternates = new QLineEdit;
    m_alternates->setObjectName(QStringLiteral("txtAlternates"));
    // Up to four digits, and empty is accepted too, which ok reads as 0.
    m_alternates->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_alternates));
    m_alternatesLabel->setBuddy(m_alternates);
    alternates->addWidget(m_alternatesLabel);
    alternates->addWidget(m_alternates);
    parts.layout->addLayout(alternates);
    m_typing->addField(m_team);
    m_typing->addField(m_alternates);
    connect(AddPromptButtons(*this, parts.layout), &QPushButton::clicked, this, &frmRunRaceNum::ok);
}

void frmRunRaceNum::showPrompt()
{
    const Kind& kind = kindOf(FormType);
    setWindowTitle(QString::fromLatin1(kind.heading));
    m_heading->setText(QString::fromLatin1(kind.heading));
    m_label->setText(QString::fromLatin1(kind.label));
    m_number->setText(QString::number(RaceNo));
    m_number->selectAll();
    const bool team = FormType == QLatin1String("A");
    m_number->setVisible(!team);
    m_team->setVisible(team);
    m_label->setBuddy(team ? static_cast<QWidget*>(m_team) : m_number);
    const bool ranks = FormType == QLatin1String("C");
    // The second box has two uses: the number of alternates for S, and the end of the range for C.
    // Only C gets a proposed value; S starts empty at each showing.
    const bool withAlternates = FormType == QLatin1String("S") || ranks;
    m_alternatesLabel->setText(ranks ? QStringLiteral("Ending Rank :") : QStringLiteral("Next fastest as Alternates :"));
    m_alternatesLabel->setVisible(withAlternates);
    m_alternates->setVisible(withAlternates);
    m_alternates->clear();
    if (ranks)
        m_alternates->setText(QString::number(AlternatesNo));
    if (team) {
        m_team->clear();
        for (const auto& [text, number] : Teams)
            m_team->addItem(text, number);
        // Qt selects the first item added to an empty list. Clearing that selection makes the user
        // pick a team, and OK without a pick is refused.
        m_team->setCurrentIndex(-1);
        m_team->setFocus();
    } else {
        m_number->setFocus();
    }
    Accepted = false;
    NewRaceNo = 0;
    NewTeamNo = 0;
    NewAlternatesNo = 0;
    adjustSize();
    exec();
    // Dropped after each showing, so a later caller that sets no store does not run this one, with
    // whatever it captured.
    store = {};
}

void frmRunRaceNum::ok()
{
    const Kind& kind = kindOf(FormType);
    if (FormType == QLatin1String("A")) {
        if (m_team->currentIndex() < 0) {
            m_prompt.message(QString::fromLatin1(kind.outOfRange));
            m_typing->returnTo(m_team);
            return;
        }
        Accepted = true;
        NewTeamNo = m_team->currentData().toInt();
        accept();
        return;
    }
    // Text that is not a number reads as 0, so an empty box counts as 0 from here on.
    const qint32 value = m_number->text().trimmed().toInt();
    if (FormType == QLatin1String("C")) {
        // The caller checks the range; only a missing start is no answer.
        if (value != 0) {
            Accepted = true;
            NewRaceNo = value;
            NewAlternatesNo = m_alternates->text().trimmed().toInt();
        }
        // The dialog closes with or without a start. Ranks 5 and 9 answer 5 and 9 with Accepted
        // true, while an empty start leaves Accepted false and both answers 0.
        accept();
        return;
    }
    // For B, 9600 and 115200 pass, and an empty box is refused because 0 is below 9600. For S or T
    // the same empty box passes.
    if (value < kind.low || value > kind.high) {
        m_prompt.message(QString::fromLatin1(kind.outOfRange));
        m_typing->returnTo(m_number);
        return;
    }
    // The answers must be set before the store runs, since the store reads NewRaceNo. If it
    // refuses and the user then cancels, NewRaceNo keeps the refused number while Accepted stays
    // false.
    NewRaceNo = value;
    if (FormType == QLatin1String("S"))
        NewAlternatesNo = m_alternates->text().trimmed().toInt();
    if (!ui::StoreByButton(*m_typing, m_number, store))
        return;
    Accepted = true;
    accept();
}

} // namespace velmora::run
