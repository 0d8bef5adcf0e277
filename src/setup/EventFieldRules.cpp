/*
 * Turns the user's choices in the event editor into consistent in-memory state and checks what was
 * typed. Choosing a kind drives the rest: it sets CurTrkField, which the rounds rule reads
 * afterwards, and refills the three seeding lists. Refused input is reported through the prompt,
 * and the checks then return false or fall back to an allowed value. The database is only read
 * here, for event numbers in use and for stored age groups. Editing the age groups takes two
 * calls, a begin and an end, which share a saved copy so that a cancelled dialog can be undone.
 */
#include "setup/EventFieldRules.h"

#include "common/DecimalSeparator.h"
#include "common/EventCodes.h"
#include "common/ListHelpers.h"
#include "common/ScoringGroups.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "setup/EventGrid.h"
#include "setup/SetupState.h"

namespace velmora::setup {

namespace {

// Position gives the code: option 1 is A, option 26 is Z, option 27 is 1 and option 35 is 9.
// Reordering the string would change the meaning of codes already stored.
const char KindCodes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
constexpr int MultiAgeRows = 24;

} // namespace

// Options 21 and 22 belong to no class, as does anything outside 1 to 35, although kindCodeOf
// still returns a letter for those two.
EventKindClass kindClassOf(int option)
{
    if (option >= 1 && option <= 10)
        return EventKindClass::Running;
    if (option >= 11 && option <= 20)
        return EventKindClass::Field;
    if (option >= 23 && option <= 26)
        return EventKindClass::Relay;
    if (option >= 27 && option <= 35)
        return EventKindClass::Combined;
    return EventKindClass::None;
}

QString kindCodeOf(int option)
{
    if (option < 1 || option > 35)
        return QString();
    return QString(QLatin1Char(KindCodes[option - 1]));
}

EventFieldRules::EventFieldRules(ui::Prompt& prompt, MeetRules meet)
    : m_lists(SeedingOptionLists::load()), m_prompt(prompt), m_meet(meet)
{
    // Rows count from 1 and columns from 0, the same shape GetMultiAgeGroups gives the grid when
    // it reads an event.
    multiAgeGroups.redim(1, MultiAgeRows, 0, 5);
}

// The entry counts from 1 within the list after its first string is dropped. With four strings
// loaded, three are offered: entry 3 selects index 2, while entry 0 or 4 falls back to index 0.
void EventFieldRules::fillList(SeedingCombo& combo, const QString& kindClass, const QStringList& track,
                               const QStringList& field, int entry)
{
    combo.items.clear();
    combo.current = -1;
    // A combined event gets one blank item, already selected, so the box has a current choice
    // without offering any seeding.
    if (kindClass == QLatin1String("M")) {
        combo.items = QStringList{QStringLiteral(" ")};
        combo.current = 0;
        return;
    }
    if (kindClass != QLatin1String("T") && kindClass != QLatin1String("F"))
        return;
    combo.items = (kindClass == QLatin1String("T") ? track : field).mid(1); // entry 0, "Unknown", is never offered
    combo.current = combo.items.isEmpty() ? -1 : 0;
    if (entry >= 1 && entry <= combo.items.size())
        combo.current = entry - 1;
}

void EventFieldRules::FillAdvanceList(const QString& kindClass, int entry)
{
    fillList(advance, kindClass, m_lists.trackAdvance, m_lists.fieldAdvance, entry);
}

void EventFieldRules::FillHeatAssignList(const QString& kindClass, int entry)
{
    fillList(heatAssign, kindClass, m_lists.trackHeats, m_lists.fieldHeats, entry);
}

void EventFieldRules::FillLaneAssignList(const QString& kindClass, int entry)
{
    fillList(laneAssign, kindClass, m_lists.trackLanes, m_lists.fieldPositions, entry);
}

void EventFieldRules::fillCombos(const QString& kindLetter, int advanceItem, int heatItem, int laneItem)
{
    FillAdvanceList(kindLetter, advanceItem);
    FillHeatAssignList(kindLetter, heatItem);
    FillLaneAssignList(kindLetter, laneItem);
}

// Sets everything that follows from the kind, replacing earlier seeding choices with that kind's
// defaults. An option without a class still gets CurIndRel "I", but the lists, the distance and
// CurTrkField stay as they were.
void EventFieldRules::chooseKind(int option)
{
    kindOption = option;
    const EventKindClass kind = kindClassOf(option);

    if (kind == EventKindClass::Combined) {
        prelimPanel = PanelShade::LightGrey;
        // One round passes both limits in chooseRounds, so this call cannot prompt even though
        // CurTrkField still holds the previous kind's letter.
        chooseRounds(1);
        fillCombos(QStringLiteral("M"), 1, 1, 1);
        distanceOption = 0;
        CurTrkField = QStringLiteral("M");
        laneCountLabel = QStringLiteral("Number of Lanes :");
    } else {
        prelimPanel = PanelShade::ButtonFace;
    }

    if (kind == EventKindClass::Running || kind == EventKindClass::Relay) {
        heatOrderCaption = QStringLiteral("Heat Order");
        heatOrderOption1 = QStringLiteral("Fast to Slow");
        heatOrderOption2 = QStringLiteral("Slow to Fast");
    } else if (kind == EventKindClass::Field) {
        heatOrderCaption = QStringLiteral("Flight Order");
        heatOrderOption1 = QStringLiteral("Best to Worst");
        heatOrderOption2 = QStringLiteral("Worst to Best");
    }

    CurIndRel = kind == EventKindClass::Relay ? QStringLiteral("R") : QStringLiteral("I");

    if (kind == EventKindClass::Running || kind == EventKindClass::Relay) {
        // Dash, Run and Hurdles are run in lanes; the rest start all together.
        const bool lanes = option == 1 || option == 2 || option == 5;
        // The last argument is an entry number, not an index: 1 selects the first lane assignment
        // and 3 the third.
        fillCombos(QStringLiteral("T"), 1, 1, lanes ? 1 : 3);
        CurTrkField = QStringLiteral("T");
        laneCountLabel = QStringLiteral("Number of Lanes :");
    } else if (kind == EventKindClass::Field) {
        const bool schoolOrCollege = m_meet.meetClass == 1 || m_meet.meetClass == 2;
        fillCombos(QStringLiteral("F"), 1, 1, schoolOrCollege ? 2 : 3);
        distanceOption = 0;
        CurTrkField = QStringLiteral("F");
        laneCountLabel = QStringLiteral("Number of Positions :");
    }

    // The jump-off box applies to kinds 11 and 12 only, so moving to another kind clears a tick
    // that setJumpOff would now refuse.
    if (option != 11 && option != 12)
        jumpOff = false;
}

// A refused choice ends in a second call with 1, which passes both limits, so the recursion stops
// there and that inner call sets the panel and labels. For a field event, option 3 prompts and
// ends as option 1, while option 2 is accepted.
void EventFieldRules::chooseRounds(int option)
{
    roundsOption = option;
    if (CurTrkField == QLatin1String("M") && option != 1) {
        m_prompt.message(QStringLiteral("Multi-Events can only be one round."));
        chooseRounds(1);
        return;
    }
    if (CurTrkField == QLatin1String("F") && option != 1 && option != 2) {
        m_prompt.message(QStringLiteral(" Field Events can only be one or two rounds."));
        chooseRounds(1);
        return;
    }
    finalsPanel = option == 1 ? PanelShade::LightGrey : PanelShade::ButtonFace;
    semisLabelActive = option == 3 || option == 4;
    qtrsLabelActive = option == 4;
}

void EventFieldRules::showRounds(int option)
{
    roundsOption = option;
    finalsPanel = option == 1 ? PanelShade::LightGrey : PanelShade::ButtonFace;
    semisLabelActive = option >= 3;
    qtrsLabelActive = option == 4;
}

// Option 1 passes in every meet. Otherwise either setting alone is enough to refuse: a meet type
// of 5 or more, or a meet style of 2 or more.
bool EventFieldRules::roundsFocus(int option)
{
    if (option >= 2 && (m_meet.meetType >= 5 || m_meet.meetStyle >= 2)) {
        m_prompt.message(QStringLiteral("Flighted meets, Time Std meets, Dual meets, and Combined Event meets only permit "
                               "Timed Final events !"));
        chooseRounds(1);
        return false;
    }
    return true;
}

// The cross-country, road race and relay boxes exclude one another: ticking one clears the other
// two, while unticking changes only itself, so all three may be off.
void EventFieldRules::setCrossCountry(bool ticked)
{
    crossCountry = ticked;
    if (ticked) {
        roadRace = false;
        fieldOrRunRelay = false;
    }
}

void EventFieldRules::setRoadRace(bool ticked)
{
    roadRace = ticked;
    if (ticked) {
        crossCountry = false;
        fieldOrRunRelay = false;
    }
}

void EventFieldRules::setFieldOrRunRelay(bool ticked)
{
    fieldOrRunRelay = ticked;
    if (ticked) {
        crossCountry = false;
        roadRace = false;
    }
}

void EventFieldRules::setJumpOff(bool ticked)
{
    // Only ticking is tested against the kind; unticking always goes through.
    if (ticked && kindOption != 11 && kindOption != 12) {
        m_prompt.message(QStringLiteral("The Jump Off check box is only for High Jump or Pole Vault."));
        jumpOff = false;
        return;
    }
    jumpOff = ticked;
}

QChar EventFieldRules::eventNumberKey(QChar key)
{
    // QChar::isDigit also accepts digits of other scripts, so the limit of 128 keeps the box to 0
    // to 9.
    if (key.isDigit() && key.unicode() < 128)
        return key;
    if (key.unicode() < 128 && key.isLetter())
        return key.toUpper();
    return QChar();
}

bool EventFieldRules::checkEventNumber(db::Database& meet, const QString& text, const EditedEvent& edited) const
{
    if (editCancelled)
        return true;
    if (text.trimmed().isEmpty()) {
        m_prompt.message(QStringLiteral("Event number required !"));
        return false;
    }
    float number = 0;
    QString letter;
    if (!common::SplitEventNumber(text, number, letter)) {
        m_prompt.message(QStringLiteral("Invalid event number !\r3 digits and one alpha character permitted."));
        return false;
    }
    if (number < 1 || number > 999) {
        m_prompt.message(QStringLiteral("Event number range is 1 to 999 !"));
        return false;
    }
    if (!meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event")))
        return true;
    const int eventNo = int(number);
    // An unchanged number and letter skip the search, because the event's own row would be found
    // and reported as a clash. Editing 12A and leaving 12A passes, while changing it to 12B is
    // looked up.
    if (edited.adding || eventNo != edited.eventNo || letter.trimmed() != edited.eventLetter.trimmed())
        return CheckEventNumberUnique(meet, eventNo, letter, m_prompt);
    return true;
}

bool EventFieldRules::entryFeeKey(QChar key)
{
    return (key.isDigit() && key.unicode() < 128) || key == QLatin1Char('.') || key == QLatin1Char(',')
           || key == QLatin1Char(' ');
}

bool EventFieldRules::checkEntryFee(QString& text) const
{
    if (editCancelled)
        return true;
    // Work is done on a copy, so text that cannot be normalised stays in the box as typed. Once
    // normalised it is written back before the range test, so a fee that is too high is refused
    // but shown in its normal form.
    QString normal = text.trimmed();
    if (!common::NormalizeNumberText(normal, m_meet.formats)) {
        m_prompt.message(QStringLiteral("Entry Fee value is unlcear !"));
        return false;
    }
    text = normal;
    QString digits = normal;
    digits.remove(QLatin1Char(' '));
    const std::optional<common::Decimal> value = common::readNumberText(digits, m_meet.formats);
    // Decimal(50000, 2) is 500.00, and that amount itself is still accepted.
    if (!value || value->isNegative() || *value > common::Decimal(50000, 2)) {
        m_prompt.message(QStringLiteral("Entry Fee must be between 0 and 500.00 !"));
        return false;
    }
    return true;
}

QString LaneCountRefusal(bool finalRound, const QString& trackOrField, bool crossCountryOrRoad, int laneRule,
                         double lanes)
{
    const QString tenLanes = QStringLiteral("Lanes/Positions limited to 1 to 10 when using Standard Lanes or Custom Lanes !");
    // The ten-lane rule comes first because it is tighter than the general range. On the track, 12
    // lanes are refused under lane rule 1, but with rule 0 they go on to the 160 limit and pass.
    // Field events never meet this rule.
    if (trackOrField == QLatin1String("T") && (laneRule == 1 || laneRule == 2) && (lanes < 1 || lanes > 10)) {
        if (!finalRound && crossCountryOrRoad)
            return QStringLiteral("First change Lanes/Positions Assignments to All Random instead of Standard "
                                  "Lanes or Custom Lanes.");
        return tenLanes;
    }
    if (trackOrField == QLatin1String("M"))
        return QString();
    if (finalRound)
        return lanes < 1 || lanes > 160 ? QStringLiteral("Lanes/Positions limited to 1 to 160 !") : QString();
    // The larger limit holds only before the final: 300 in a cross-country first round passes
    // here, while 300 in its final has already been refused above.
    const double limit = crossCountryOrRoad ? 400 : 160;
    if (lanes < 1 || lanes > limit)
        return QStringLiteral("Lanes/Positions limited to 1 to 160 for regular events and 400 for CC/RR events !");
    return QString();
}

bool EventFieldRules::customDistanceKey(QChar key)
{
    return (key.isDigit() && key.unicode() < 128) || key == QLatin1Char('.');
}

bool EventFieldRules::beginMultiAgeEdit(db::Database& meet, qint64 eventPtr, bool multiAgeTicked,
                                        QString& lowAgeText, QString& highAgeText, MultiAgeDialogInput& input)
{
    if (!multiAgeTicked) {
        m_prompt.message(QStringLiteral("Must check the Multi-Age Group box first !"));
        return false;
    }
    // Stored groups are read only while the event's row is still pending; later the grid may hold
    // edits that a fresh read would overwrite.
    if (FillFromRow)
        GetMultiAgeGroups(meet, eventPtr, multiAgeGroups, m_prompt);
    // The copy is taken before the bounds are blanked below, so cancelling brings back the
    // explicit 0 and 109.
    m_savedGroups = multiAgeGroups;

    int low = 0;
    int high = 109;
    // With "40" and an empty high box this gives 40 to 109 and writes "109" into the box. Text
    // that is no number leaves the defaults set above.
    GetAgeRange(lowAgeText, highAgeText, low, high);
    if (high < low) {
        m_prompt.message(QStringLiteral("Problem with custom age group; High age is less than low age !"));
        return false;
    }

    // The dialog shows open bounds as empty cells.
    for (int row = multiAgeGroups.firstRow(); row <= multiAgeGroups.lastRow(); ++row) {
        const QString lowCell = multiAgeGroups.text(row, 1).trimmed();
        const QString highCell = multiAgeGroups.text(row, 2).trimmed();
        if (!lowCell.isEmpty() && common::LeadingNumber(lowCell) == 0)
            multiAgeGroups.set(row, 1, QString());
        if (!highCell.isEmpty() && common::LeadingNumber(highCell) == 109)
            multiAgeGroups.set(row, 2, QString());
    }

    // Cleared only once nothing can be refused any more, so after a refused age range the next
    // attempt reads the stored groups again.
    FillFromRow = false;
    input.LowAge = low;
    input.HighAge = high;
    input.MultiArray = multiAgeGroups;
    input.PrelimFinal = roundsOption != 1;
    SkipNextActivate = true;
    return true;
}

// Relies on a beginMultiAgeEdit that got as far as its copy. The result stays in memory; nothing
// is stored here.
void EventFieldRules::endMultiAgeEdit(bool accepted, const common::GridArray& newGroups)
{
    multiAgeGroups = accepted ? newGroups : m_savedGroups;
}

void GetAgeRange(QString& lowText, QString& highText, int& low, int& high)
{
    if (lowText.trimmed().isEmpty())
        lowText = QStringLiteral("0");
    if (highText.trimmed().isEmpty())
        highText = QStringLiteral("109");
    bool ok = false;
    // toInt returns 0 on failure, so the result goes through a local and reaches the caller's
    // value only when ok is set. Whether high is below low is left to the caller.
    const int l = lowText.trimmed().toInt(&ok);
    if (ok)
        low = l;
    const int h = highText.trimmed().toInt(&ok);
    if (ok)
        high = h;
}

// Looks at every event, including one being edited, so the caller must skip an unchanged number. A
// null or blank stored letter counts as no letter, so 12 clashes with a stored 12 whose letter is
// null, but not with 12A.
bool CheckEventNumberUnique(db::Database& meet, int number, const QString& letter, ui::Prompt& prompt)
{
    const QString wanted = letter.trimmed();
    const bool used = meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_no = ? "
                                                      "AND COALESCE(TRIM(Event_ltr), '') = ?"),
                                       {number, wanted})
                          .has_value();
    if (!used)
        return true;
    prompt.message(wanted.isEmpty() ? QStringLiteral("Event number already used by another event !")
                             : QStringLiteral("Event number and letter already used by another event !"));
    return false;
}

void GetMultiAgeGroups(db::Database& meet, qint64 eventPtr, common::GridArray& groups, ui::Prompt& prompt)
{
    // The read comes before the grid is reset, so if it throws, the caller's groups are untouched.
    const std::vector<db::Row> rows = meet.select(
        QStringLiteral("SELECT low_age, high_age, Heats_infinal FROM Multiage WHERE event_ptr = ?"), {eventPtr});
    groups.redim(1, MultiAgeRows, 0, 5);
    // Passes on at most as many rows as the grid has: of 30 stored rows, the first 24 returned are
    // used.
    common::GetMultiAgeGroups(groups, std::vector<db::Row>(rows.begin(), rows.begin() + std::min<std::size_t>(rows.size(), MultiAgeRows)),
                              false, prompt);
}

} // namespace velmora::setup
