/*
 * Opens, checks and saves one event of the meet. Form_Activate fills the form from the event's row
 * or, for a new event, from a model row or fixed defaults. cmdOk_Click runs the checks and then
 * does the number test, the seed mark conversion, the event row and its age groups in one
 * transaction. The form holds what was typed, while rules holds the chosen kind, distance, rounds
 * and seeding lists; SaveEventRow needs both filled. Once a new event is saved, its row becomes
 * the model for the next one.
 */
#include "setup/EventEditor.h"

#include "common/DecimalSeparator.h"
#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "common/ListHelpers.h"
#include "common/MarkConversion.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <cmath>
#include <limits>

namespace velmora::setup {

namespace {

// The index in this table is the value kept in rules.distanceOption, so inserting or moving an
// entry changes the meaning of the fixed positions used elsewhere: the default of 4 (100), the
// loop limit of 16 and CustomOption. Index 0 stands for no distance chosen.
const float StandardDistances[] = {0, 55, 60, 80, 100, 110, 200, 300, 400, 800, 1500, 1600, 2000, 3000, 3200, 5000, 10000};
constexpr int CustomOption = 17;
// A letter's place, counted from 1, is the value of form.gender: 1 G, 2 B, 3 W, 4 M, 5 X. The
// swapping of genders in ShowEventRow and the choice of sex in SaveEventRow depend on this order.
const char GenderCodes[] = "GBWMX";

// The number a text starts with, the period as decimal point.
double numberIn(const QString& text)
{
    return common::LeadingNumber(text);
}

// A whole number as the boxes give it to Integer fields: halves to the even neighbour.
double wholeIn(const QString& text)
{
    return std::nearbyint(numberIn(text));
}

// A value for an Integer field; a number the field cannot hold is refused as the database would.
int integerField(const QString& field, double value)
{
    // The test is negated so that a value that is not a number fails it as well. A fraction that
    // gets this far is cut off by the cast, so callers that want rounding pass the value through
    // wholeIn first.
    if (!(value >= -32768 && value <= 32767))
        throw db::Error(db::err::NumericOverflow, QStringLiteral("Numeric field overflow (%1).").arg(field));
    return int(value);
}

// The age groups a list stores, each "low-high" (with `finals`, and its finals' heats).
QStringList storedGroups(const common::GridArray& groups, bool finals = true)
{
    // Columns 1, 2 and 3 hold the low age, the high age and the heats in the finals. A row of 13,
    // 14 and B becomes "13-14 B", or "13-14" without finals. Rows with both ages 0 are unused
    // lines and are left out, so two lists that differ only in blank rows compare equal in
    // saveEvent.
    QStringList stored;
    for (int row = groups.firstRow(); groups.rowCount() > 0 && row <= groups.lastRow(); ++row) {
        const double lo = numberIn(groups.text(row, 1));
        const double hi = numberIn(groups.text(row, 2));
        if (lo == 0 && hi == 0)
            continue;
        const QString heats = groups.text(row, 3).trimmed();
        stored << QString::number(lo) + QLatin1Char('-') + QString::number(hi)
                      + (finals && !heats.isEmpty() ? QLatin1Char(' ') + heats : QString());
    }
    return stored;
}

// The position counts from 1, and 0 means not found, which includes an empty code and one longer
// than a single character. "W" in "GBWMX" gives 3. letterAt turns such a position back into its
// letter.
int positionIn(const QString& code, const char* codes)
{
    if (code.size() != 1)
        return 0;
    const int at = QString::fromLatin1(codes).indexOf(code.at(0));
    return at < 0 ? 0 : at + 1;
}

// The index counts from 1. Anything outside the codes gives an empty string, which lets a caller
// leave the field out, or store it empty, instead of reading past the end.
QString letterAt(int index, const char* codes)
{
    return index >= 1 && index <= int(qstrlen(codes)) ? QString(QLatin1Char(codes[index - 1])) : QString();
}

// The shortest text of a Single (1609.34, 1500.5).
QString singleText(float value)
{
    return QString::number(double(value), 'g', 7);
}

db::Error rowGone()
{
    return db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
}

// What the event's scoring groups are made of: in a meet divided by team or by entry, the
// meet's divisions, each once for each sex when the event is mixed; and whether it is run for
// several age groups, and then its gender code, its ages (an age outside them counts as the
// highest) and its age groups. A mixed cross-country or road race of one age group is placed
// by sex.
QStringList groupsOf(db::Database& meet, qint64 eventPtr, const common::MeetServices& services)
{
    // The result serves as a fingerprint: cmdOk_Click takes it before and after the save and
    // places the rounds again when the two differ. Whatever changes the grouping must therefore
    // appear in the list, and it must read the same when nothing has changed.
    const std::optional<db::Row> event = meet.selectFirst(
        QStringLiteral("SELECT Multi_age, Event_gender, Event_sex, Event_Type, Low_age, High_Age FROM Event WHERE Event_ptr = ?"),
        {eventPtr});
    QStringList groups;
    const int meetType = services.settings().Meet_meettype;
    if (event && (meetType == 3 || meetType == 4))
        groups << (event->text(QStringLiteral("Event_gender")) == QLatin1String("X") ? QStringLiteral("divisions by sex")
                                                                                    : QStringLiteral("divisions"));
    if (!event || !event->toBool(QStringLiteral("Multi_age"))) {
        const QString type = event ? event->text(QStringLiteral("Event_Type")).left(1) : QString();
        // The type is empty when the event has no row, so race is then false and the missing row
        // is not touched in the expression below.
        const bool race = type == QLatin1String("C") || type == QLatin1String("R");
        return groups << (race && event->text(QStringLiteral("Event_gender")) == QLatin1String("X")
                              ? QStringLiteral("one age group by sex")
                              : QStringLiteral("one age group"));
    }
    groups << common::EventGenderCode(event->text(QStringLiteral("Event_gender")), event->text(QStringLiteral("Event_sex")))
           << event->text(QStringLiteral("Low_age")) + QLatin1Char('-') + event->text(QStringLiteral("High_Age"));
    // The fixed order matters: without it the same groups read in another order would look like a
    // change.
    for (const db::Row& group : meet.select(
             QStringLiteral("SELECT low_age, high_age FROM Multiage WHERE event_ptr = ? ORDER BY low_age, high_age"),
             {eventPtr}))
        groups << group.text(QStringLiteral("low_age")) + QLatin1Char('-') + group.text(QStringLiteral("high_age"));
    return groups;
}

} // namespace

// The position counts from 1 here, while DistanceToOption returns an index from 0.
// GetSelectedDistance adds 1 to bridge the two: index 4 becomes position 5, which is 100.
float OptionToDistance(int position)
{
    return position >= 1 && position <= 17 ? StandardDistances[position - 1] : 0.0f;
}

// The match is exact, so a distance even slightly off a standard one, such as 1609.34 beside 1600,
// is treated as custom and later shown in the custom box.
int DistanceToOption(float distance)
{
    for (int i = 0; i <= 16; ++i) {
        if (distance == StandardDistances[i])
            return i;
    }
    return CustomOption;
}

EventEditor::EventEditor(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt,
                         EventEditorFlags& flags)
    : rules(prompt, EventMeetRules{services.settings().Meet_class, services.settings().Meet_meettype,
                                   services.settings().meet_meetstyle, services.formats()}),
      m_meet(meet), m_services(services), m_prompt(prompt), m_flags(flags)
{
}

// --- opening ---

bool EventEditor::Form_Activate()
{
    // The flag holds for a single activation: it is taken back at once, and what the form shows
    // stays untouched.
    if (rules.SkipNextActivate) {
        rules.SkipNextActivate = false;
        return true;
    }
    m_stopped = false;
    try {
        // Only the first activation builds the division list and asks for the fields to be filled
        // from the row. Later ones leave FillFromRow alone, so what was typed for one new event
        // carries over to the next.
        if (FirstActivate) {
            divisionItems.clear();
            divisionEnabled = m_services.settings().Meet_meettype == 2;
            if (divisionEnabled) {
                const common::GridArray& cache = m_services.divisionCache();
                for (int row = cache.firstRow(); row <= cache.lastRow(); ++row) {
                    const int number = int(numberIn(cache.text(row, 0)));
                    // The first two characters must hold the number, because SaveEventRow reads
                    // the division back from them. Division 3 is listed as "03" followed by two
                    // blanks and the name, and number 0 as a blank choice.
                    divisionItems << (number == 0 ? QStringLiteral("  ")
                                                  : common::PadLeft(QString::number(number), 2, QStringLiteral("0"))
                                                        + QStringLiteral("  ") + cache.text(row, 2));
                }
            }
            rules.FillFromRow = true;
        }
        if (adding()) {
            InitNewEvent();
        } else {
            const std::optional<db::Row> row = m_meet.seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {EventPtr});
            if (!row)
                throw rowGone();
            // These originals are the baseline for the later steps: runChecks compares kind, relay
            // and rounds with them when entries exist, and convertSeedMarks uses the old measure
            // and stroke. They must be read before the user can change the form.
            OrigIndRel = row->text(QStringLiteral("Ind_rel"));
            OrigRounds = row->toInt(QStringLiteral("Event_rounds"));
            OrigEventStat = row->text(QStringLiteral("Event_stat"));
            OrigStroke = row->text(QStringLiteral("Event_stroke"));
            OrigSeedMeas = row->text(QStringLiteral("Seed_Meas"));
            OrigTrkField = row->text(QStringLiteral("Trk_Field"));
            OrigEventNo = row->toInt(QStringLiteral("Event_no"));
            OrigEventLtr = row->text(QStringLiteral("Event_ltr"));
            form.eventNo = (row->text(QStringLiteral("Event_no")) + row->text(QStringLiteral("Event_ltr"))).trimmed();
            Caption = QStringLiteral("Event Edit  -  ")
                      + common::FormatEventTitle(row->text(QStringLiteral("Event_sex")),
                                                 float(row->toDouble(QStringLiteral("Event_dist"))),
                                                 row->text(QStringLiteral("Event_stroke")), row->toInt(QStringLiteral("Low_age")),
                                                 row->toInt(QStringLiteral("High_Age")), row->toInt(QStringLiteral("Div_no")),
                                                 row->text(QStringLiteral("Res_Meas")), row->text(QStringLiteral("event_note")),
                                                 row->text(QStringLiteral("Event_Type")), row->text(QStringLiteral("Ind_rel")), row->toInt(QStringLiteral("Relay_size")),
                                                 false, false, false, m_services);
            // The original relay flag picks the table, because existing entries were stored under
            // the kind the event has in the database.
            const QString table = OrigIndRel == QLatin1String("R") ? QStringLiteral("Relay") : QStringLiteral("Entry");
            EntriesExist = m_meet
                               .selectFirst(QStringLiteral("SELECT Event_ptr FROM ") + table
                                                + QStringLiteral(" WHERE Event_ptr = ?"),
                                            {EventPtr})
                               .has_value();
            ShowEventRow(*row);
        }
    } catch (const db::Error& e) {
        m_prompt.error(QStringLiteral("Problem reading the event: ") + e.description());
        // The first activation counts as done even when reading failed, so the division list is
        // not built again and FillFromRow keeps the value it had.
        FirstActivate = false;
        return false;
    }
    FirstActivate = false;
    // False here means that InitNewEvent could not find a highest number and has already told the
    // user why.
    return !m_stopped;
}

// EventPtr names the model row when adding. With that row present its values fill the form under
// the next free number; without it the fixed defaults apply. LastEvtPtr ends up as the model's
// pointer, or 0 when there was none, until saveEvent replaces it.
void EventEditor::InitNewEvent()
{
    const bool tableEmpty = !m_meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event")).has_value();
    const std::optional<db::Row> row =
        tableEmpty ? std::nullopt : m_meet.seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {EventPtr});
    if (!row) {
        // The first event of a meet (or a model row deleted meanwhile): the fixed defaults.
        form.eventNo = QStringLiteral("1");
        if (!tableEmpty) {
            // An empty table needs no query and starts at 1. When there are events but the model
            // row is gone, the defaults are still used, with a number above the highest.
            const std::optional<int> highest = GetHighestEventNumber();
            if (!highest) {
                m_stopped = true;
                return;
            }
            // With 24 as the highest the new event is offered 25. After 999 the form shows 1000,
            // which the range check at OK refuses.
            form.eventNo = QString::number(*highest + 1);
        }
        form.gender = 1;
        // Index 4 is the 100 in the table of distances, and kind 1 is the first letter, A.
        rules.distanceOption = 4;
        rules.kindOption = 1;
        rules.CurTrkField = QStringLiteral("T");
        rules.CurIndRel = QStringLiteral("I");
        rules.showRounds(1);
        form.preLanes = QStringLiteral("8");
        form.finLanes = QStringLiteral("8");
        form.preHeatOrder = 1;
        form.finHeatOrder = 1;
        form.multiAge = false;
        form.score = true;
        QString fee = QStringLiteral("0");
        // The call rewrites fee in place in the format in use, so the variable is read only after
        // the call has succeeded.
        form.entryFee = common::NormalizeNumberText(fee, m_services.formats()) ? fee : QStringLiteral("0.00");
        form.heatsSemi = QStringLiteral("0");
        form.heatsQtr = QStringLiteral("0");
        form.finalHeats = 1;
        form.entryMeasure = 0;
        form.resultMeasure = 0;
        rules.FillAdvanceList(QStringLiteral("T"), 1);
        rules.FillHeatAssignList(QStringLiteral("T"), 1);
        rules.FillLaneAssignList(QStringLiteral("T"), 1);
        LastEvtPtr = 0;
        return;
    }
    // The highest number is asked for before anything of the model row is shown, so the form is
    // left as it was when the answer is missing.
    const std::optional<int> highest = GetHighestEventNumber();
    if (!highest) {
        m_stopped = true;
        return;
    }
    form.eventNo = QString::number(*highest + 1);
    ShowEventRow(*row);
    LastEvtPtr = row->toLong(QStringLiteral("Event_ptr"));
}

// Fills the form from a row only while FillFromRow is set; otherwise just the change of gender at
// the end can apply. Several steps overwrite what earlier ones set, so their order counts: the
// kind comes before the seeding lists, which depend on the class of event it leads to.
void EventEditor::ShowEventRow(const db::Row& row)
{
    auto text = [&row](const char* field) { return row.text(QString::fromLatin1(field)); };
    bool alternated = false;
    if (rules.FillFromRow) {
        // 1. Gender, or its alternate while events are added with Alt Sex.
        const int gender = positionIn(text("Event_sex"), GenderCodes);
        if (gender > 0) {
            // With Alt Sex a new event takes the partner of the row's gender: G and B swap, W and
            // M swap, and X stays X. The index is the position from 1, so slot 0 is a filler.
            // Setting alternated keeps the last step from swapping the gender straight back.
            if (adding() && form.altSex && !m_flags.FirstAddPending) {
                static const int alternate[] = {0, 2, 1, 4, 3, 5};
                form.gender = alternate[gender];
                alternated = true;
            } else {
                form.gender = gender;
            }
        }
        // 2. Ages: the open bounds show empty.
        form.lowAge.clear();
        form.highAge.clear();
        // An age of 0 is the open lower bound and 109 the open upper one. Both are shown as empty
        // boxes, so a row with 0 and 12 shows only the 12.
        if (numberIn(text("Low_age")) > 0)
            form.lowAge = QString::number(numberIn(text("Low_age")));
        if (numberIn(text("High_Age")) < 109)
            form.highAge = QString::number(numberIn(text("High_Age")));
        // 3. Note, trailing blanks included.
        form.note.clear();
        if (!text("event_note").trimmed().isEmpty())
            form.note = text("event_note");
        // 4. Distance.
        form.customDistance.clear();
        form.customDistanceTabStop = false;
        const float distance = float(numberIn(text("Event_dist")));
        rules.distanceOption = DistanceToOption(distance);
        // The text box is filled only for a distance outside the table; a standard one is shown by
        // its position alone.
        if (rules.distanceOption == CustomOption) {
            form.customDistance = singleText(distance);
            form.customDistanceTabStop = true;
        }
        // 5. Measures.
        form.entryMeasure = text("Seed_Meas") == QLatin1String("E") ? 1 : 0;
        form.resultMeasure = text("Res_Meas") == QLatin1String("E") ? 1 : 0;
        // 6. Kind.
        int kind = positionIn(text("Event_stroke"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
        // A stroke missing from the list falls back to the first kind, so the code below has a
        // valid position from 1 to 35 to work with.
        if (kind == 0)
            kind = 1;
        // The position is kept aside because choosing a kind may set a distance of its own.
        const int distanceOption = rules.distanceOption;
        rules.chooseKind(kind);
        rules.distanceOption = distanceOption; // the row's distance stands
        // Positions 11 to 20 are the letters K to T, the field events; 27 and up are the digits,
        // the combined events; the rest, with U to Z among them, are running events. SaveEventRow
        // makes the same split from the letters, so the two must agree.
        rules.CurTrkField = kind >= 11 && kind <= 20 ? QStringLiteral("F")
                            : kind >= 27             ? QStringLiteral("M")
                                                     : QStringLiteral("T");
        // 7-12. Runners and the event type.
        const QString stroke = text("Event_stroke");
        const double size = numberIn(text("Relay_size"));
        form.relayRunners.clear();
        rules.CurIndRel = QStringLiteral("I");
        // One box serves four purposes: runners of a relay, scorers of a road race, athletes of a
        // field or running relay, and athletes for random seeding. A stored 0 is shown as the
        // default of the purpose that applies, for example 4 for a relay.
        if (common::codeIn(stroke, "WXYZ")) {
            form.relayRunners = QString::number(size == 0 ? 4 : size);
            rules.CurIndRel = QStringLiteral("R");
        }
        const QString type = text("Event_Type");
        rules.crossCountry = type == QLatin1String("C");
        rules.roadRace = type == QLatin1String("R");
        if (rules.roadRace)
            form.relayRunners = QString::number(size == 0 ? m_services.settings().xrrnumber_teamscorers : size);
        rules.fieldOrRunRelay = type == QLatin1String("F");
        if (rules.fieldOrRunRelay)
            form.relayRunners = QString::number(size == 0 ? 3 : size);
        rules.jumpOff = type == QLatin1String("J");
        // This default is for events that none of the three cases above has claimed, and only in a
        // meet set up for random selection.
        if (rules.CurIndRel != QLatin1String("R") && !rules.fieldOrRunRelay && !rules.roadRace
            && m_services.settings().random_select)
            form.relayRunners = QString::number(size == 0 ? 3 : size);
        // 13-14. Rounds and heats.
        int rounds = int(wholeIn(text("Event_rounds")));
        // Stored rounds outside 1 to 4 are shown as one round, as later code treats the number as
        // one of the four choices.
        if (rounds < 1 || rounds > 4)
            rounds = 1;
        rules.showRounds(rounds);
        form.heatsSemi = QString::number(numberIn(text("Heats_insemi")));
        form.heatsQtr = QString::number(numberIn(text("Heats_inqtr")));
        form.preLanes = QString::number(numberIn(text("Num_prelanes")));
        // 15. The list entries, for step 25.
        const int advance = int(numberIn(text("Adv_How")));
        const int heats = int(numberIn(text("Serp_Type")));
        const int lanes = int(numberIn(text("Std_lanes")));
        // 16-17.
        const int pre = positionIn(text("Preheat_order"), "ABCDE");
        form.preHeatOrder = pre >= 1 && pre <= 3 ? pre : 1;
        form.multiAge = row.toBool(QStringLiteral("Multi_age"));
        form.score = row.toBool(QStringLiteral("Score_event"));
        // 18. Fee, with the decimal separator in use.
        QString fee = row.isNull(QStringLiteral("Entry_fee"))
                          ? QStringLiteral("0")
                          : common::Decimal(row.toLong(QStringLiteral("Entry_fee")), 4).toText(m_services.formats().separatorInUse());
        form.entryFee = common::NormalizeNumberText(fee, m_services.formats()) ? fee : QStringLiteral("0.00");
        // 19-21.
        form.finLanes = QString::number(numberIn(text("Num_finlanes")));
        const int fin = positionIn(text("Finheat_order"), "ABCDE");
        form.finHeatOrder = fin == 1 || fin == 2 ? fin : 1;
        int finals = positionIn(text("Finals_setup"), "ABCDEF");
        // The letters are looked up among six, but only the first four are choices here; a fifth,
        // a sixth or an unknown one becomes the first.
        if (finals == 0 || finals > 4)
            finals = 1;
        form.finalHeats = finals;
        form.heatsInFinal = QStringLiteral(" ");
        if (finals == 3)
            form.heatsInFinal = QString::number(numberIn(text("Heats_infinal")));
        // 22. Division of a By Event meet.
        if (m_services.settings().Meet_meettype == 2) {
            // A Null division shows as two blanks, which SaveEventRow reads as number 0.
            if (row.isNull(QStringLiteral("Div_no"))) {
                form.division = QStringLiteral("  ");
            } else {
                const common::GridArray& cache = m_services.divisionCache();
                const int number = int(numberIn(text("Div_no")));
                for (int r = cache.firstRow(); r <= cache.lastRow(); ++r) {
                    if (int(numberIn(cache.text(r, 0))) == number) {
                        form.division = cache.text(r, 0) + QStringLiteral("  ") + cache.text(r, 2);
                        break;
                    }
                }
            }
        }
        // 23-25.
        GetMultiAgeGroups(m_meet, row.toLong(QStringLiteral("Event_ptr")), rules.multiAgeGroups, m_prompt);
        // This copy keeps what was in the table when the form was filled. saveEvent compares it
        // with the table again to tell the user's own changes from those made on another computer.
        m_shownGroups = rules.multiAgeGroups;
        // From here on the form belongs to the user: a later activation does not fill it from the
        // row again unless the flag is set anew.
        rules.FillFromRow = false;
        // Stored positions count from 1, and 0 means none was stored, so the first entry is taken.
        // The lists depend on CurTrkField, which was settled with the kind above.
        rules.FillAdvanceList(rules.CurTrkField, advance == 0 ? 1 : advance);
        rules.FillHeatAssignList(rules.CurTrkField, heats == 0 ? 1 : heats);
        rules.FillLaneAssignList(rules.CurTrkField, lanes == 0 ? 1 : lanes);
    }
    // 26. Each further new event with Alt Sex takes the other gender.
    if (!alternated && adding() && form.altSex) {
        if (form.gender == 2)
            form.gender = 1;
        else if (form.gender == 1)
            form.gender = 2;
        else if (form.gender == 3)
            form.gender = 4;
        else if (form.gender == 4)
            form.gender = 3;
    }
}

// --- saving ---

int EventEditor::finalHeatCount() const
{
    // Setup 3 takes the typed count and setup 2 means two heats; the other setups count as one.
    // runChecks measures the heats of semi-finals and quarter-finals against this number.
    switch (form.finalHeats) {
    case 3:
        return int(wholeIn(form.heatsInFinal));
    case 2:
        return 2;
    default:
        return 1;
    }
}

float EventEditor::GetSelectedDistance() const
{
    // A custom distance is typed text and is read with the separator in use, so "1609,34" works on
    // a comma system. An empty box gives 0.
    if (rules.distanceOption == CustomOption) {
        if (form.customDistance.trimmed().isEmpty())
            return 0;
        return float(common::LeadingNumber(form.customDistance.trimmed(), m_services.formats().separatorInUse()));
    }
    return OptionToDistance(rules.distanceOption + 1);
}

// Turns the form into field names and values; it writes nothing to the database. It does put
// defaults into empty form boxes on the way, and may throw when a number does not fit its field.
// The checks of runChecks should have passed before. Fields not in the list, such as status and
// locks of an existing event, stay out of the UPDATE in saveEvent.
EventEditor::FieldValues EventEditor::SaveEventRow(bool addingRow)
{
    FieldValues v;
    const common::MeetSettingsRecord& meet = m_services.settings();
    // 1. Number and letter.
    float number = 0;
    QString letter;
    // The number and letter are typed in one box and stored apart: "12A" becomes 12 and A. A
    // missing letter is stored as one blank.
    common::SplitEventNumber(form.eventNo, number, letter);
    v.append({QStringLiteral("Event_no"), integerField(QStringLiteral("Event_no"), number)});
    v.append({QStringLiteral("Event_ltr"), letter.trimmed().isEmpty() ? QStringLiteral(" ") : letter});
    // 2. Gender.
    const QString sex = form.gender >= 1 && form.gender <= 4 ? letterAt(form.gender, GenderCodes) : QStringLiteral("X");
    v.append({QStringLiteral("Event_sex"), sex});
    v.append({QStringLiteral("Event_gender"), sex == QLatin1String("G") || sex == QLatin1String("W") ? QStringLiteral("F")
                                              : sex == QLatin1String("X")                            ? QStringLiteral("X")
                                                                                                     : QStringLiteral("M")});
    // 3-5.
    int low = 0;
    int high = 109;
    GetAgeRange(low, high);
    v.append({QStringLiteral("Low_age"), integerField(QStringLiteral("Low_age"), low)});
    v.append({QStringLiteral("High_Age"), integerField(QStringLiteral("High_Age"), high)});
    const float d = GetSelectedDistance();
    v.append({QStringLiteral("Seed_Meas"), form.entryMeasure == 1 ? QStringLiteral("E") : QStringLiteral("M")});
    v.append({QStringLiteral("Res_Meas"), form.resultMeasure == 1 ? QStringLiteral("E") : QStringLiteral("M")});
    // 6-7. Kind and distance: only the Mile keeps a fraction.
    const QString stroke = kindCode();
    // Without a kind the field is left out, so an edit keeps the stroke already stored.
    if (!stroke.isEmpty())
        v.append({QStringLiteral("Event_stroke"), stroke});
    // All other distances are rounded to whole numbers, halves to the even one: 1500.5 is stored
    // as 1500, while the kind C may keep 1.5.
    float distance = stroke == QLatin1String("C") ? d : float(std::nearbyint(d));
    // 8. Individual or relay, and the count.
    auto runners = [this] { return wholeIn(form.relayRunners); };
    double count = 0;
    const bool relay = common::codeIn(stroke, "WXYZ");
    // runChecks does not limit the runners of a normal relay, so an empty or zero box is replaced
    // here by 4.
    if (relay)
        count = runners() == 0 ? 4 : runners();
    if (rules.roadRace)
        count = runners() == 0 ? meet.xrrnumber_teamscorers : runners();
    if (rules.fieldOrRunRelay) {
        count = runners();
        if (count == 0)
            count = common::codeIn(stroke, "ABCDEFGHIJ")   ? meet.runrelnumber_teamscorers
                    : common::codeIn(stroke, "KLMNOPQRST") ? meet.fldrelnumber_teamscorers
                                                           : 0;
    }
    if (rules.CurIndRel != QLatin1String("R") && !rules.roadRace && !rules.fieldOrRunRelay && meet.random_select)
        count = runners() == 0 ? 3 : runners();
    v.append({QStringLiteral("Ind_rel"), relay ? QStringLiteral("R") : QStringLiteral("I")});
    v.append({QStringLiteral("Relay_size"), integerField(QStringLiteral("Relay_size"), count)});
    // 9. Class; field and combined events have no distance.
    QString trkField = QStringLiteral("T");
    // The class is derived from the stroke letter again instead of being taken from rules.
    // Whatever distance was chosen is dropped for field and combined events.
    if (common::codeIn(stroke, "KLMNOPQRST")) {
        trkField = QStringLiteral("F");
        distance = 0;
    } else if (common::codeIn(stroke, "123456789")) {
        trkField = QStringLiteral("M");
        distance = 0;
    }
    v.append({QStringLiteral("Event_dist"), distance});
    v.append({QStringLiteral("Trk_Field"), trkField});
    // 10-12.
    const int rounds = rules.roundsOption;
    v.append({QStringLiteral("Event_rounds"), rounds});
    if (form.preLanes.trimmed().isEmpty())
        form.preLanes = QStringLiteral("8");
    v.append({QStringLiteral("Num_prelanes"), integerField(QStringLiteral("Num_prelanes"), wholeIn(form.preLanes))});
    // The boxes count from 0 and the stored positions from 1, so the third entry is stored as "3".
    // With nothing selected, current is below 0 and the first entry is stored.
    auto entryNumber = [](const SeedingCombo& combo) {
        return combo.current >= 0 ? QString::number(combo.current + 1) : QStringLiteral("1");
    };
    v.append({QStringLiteral("Std_lanes"), entryNumber(rules.laneAssign)});
    v.append({QStringLiteral("Adv_How"), entryNumber(rules.advance)});
    v.append({QStringLiteral("Serp_Type"), entryNumber(rules.heatAssign)});
    // 13-16.
    v.append({QStringLiteral("Preheat_order"), letterAt(form.preHeatOrder, "ABCDEFGHIJKLMNO")});
    v.append({QStringLiteral("Multi_age"), form.multiAge});
    v.append({QStringLiteral("Score_event"), form.score});
    if (form.entryFee.trimmed().isEmpty())
        form.entryFee = QStringLiteral("0");
    // The fee as the check read it (the separator in use), in ten-thousandths.
    const double fee = common::LeadingNumber(form.entryFee.trimmed(), m_services.formats().separatorInUse());
    // The limit is tested before the multiplication, so the product stays far inside 64 bits. The
    // negated form also stops a value that is not a number.
    if (!(std::fabs(fee) < 1e9))
        throw db::Error(db::err::NumericOverflow, QStringLiteral("Numeric field overflow (Entry_fee)."));
    v.append({QStringLiteral("Entry_fee"), qint64(std::llround(fee * 10000))});
    if (form.finLanes.trimmed().isEmpty())
        form.finLanes = QStringLiteral("8");
    v.append({QStringLiteral("Num_finlanes"), integerField(QStringLiteral("Num_finlanes"), wholeIn(form.finLanes))});
    // 17. Heats of rounds the event does not have are 0.
    if (rounds < 3)
        form.heatsSemi = QStringLiteral("0");
    if (rounds < 4)
        form.heatsQtr = QStringLiteral("0");
    v.append({QStringLiteral("Heats_insemi"), integerField(QStringLiteral("Heats_insemi"), wholeIn(form.heatsSemi))});
    v.append({QStringLiteral("Heats_inqtr"), integerField(QStringLiteral("Heats_inqtr"), wholeIn(form.heatsQtr))});
    // 18-20.
    v.append({QStringLiteral("Finheat_order"), letterAt(form.finHeatOrder, "ABCDEFGHIJKLMNO")});
    QString finalsSetup = letterAt(form.finalHeats, "ABCDEFGHIJKLMNO");
    double heatsInFinal = form.finalHeats == 3 ? wholeIn(form.heatsInFinal) : form.finalHeats == 2 ? 2 : 1;
    // A count below 3 has setups of its own, so the third setup is turned into the matching one: 2
    // typed heats are stored as B with 2, 1 as A with 1, and an empty box as A with 1.
    if (finalsSetup == QLatin1String("C") && heatsInFinal < 3) {
        finalsSetup = heatsInFinal == 2 ? QStringLiteral("B") : QStringLiteral("A");
        if (heatsInFinal == 0)
            heatsInFinal = 1;
    }
    v.append({QStringLiteral("Finals_setup"), finalsSetup});
    v.append({QStringLiteral("Heats_infinal"), integerField(QStringLiteral("Heats_infinal"), heatsInFinal)});
    // 21. The note, always 12 characters.
    v.append({QStringLiteral("event_note"), (form.note.left(12) + QString(12, QLatin1Char(' '))).left(12)});
    // 22-23. A new event starts unseeded and unlocked.
    if (addingRow) {
        v.append({QStringLiteral("Event_stat"), QStringLiteral("U")});
        v.append({QStringLiteral("Auto_seed"), true});
        v.append({QStringLiteral("Is_locked"), false});
        v.append({QStringLiteral("Locked_by"), QStringLiteral(" ")});
        v.append({QStringLiteral("Locked_list"), QStringLiteral("0")});
    }
    // 24. Division.
    int division = 0;
    if (meet.Meet_meettype == 2)
        division = int(wholeIn(form.division.left(2)));
    v.append({QStringLiteral("Div_no"), division});
    // 26. Event type.
    v.append({QStringLiteral("Event_Type"), rules.crossCountry      ? QStringLiteral("C")
                                            : rules.roadRace        ? QStringLiteral("R")
                                            : rules.fieldOrRunRelay ? QStringLiteral("F")
                                            : rules.jumpOff         ? QStringLiteral("J")
                                                                    : QStringLiteral(" ")});
    return v;
}

// --- field checks ---

void EventEditor::GetAgeRange(int& low, int& high)
{
    setup::GetAgeRange(form.lowAge, form.highAge, low, high);
}

// An accepted 0 or 109 means no upper limit, so the box is emptied, the same way ShowEventRow
// presents the open bound.
bool EventEditor::CheckHighAge()
{
    const double v = numberIn(form.highAge);
    if (v > 109 || v < 0) {
        m_prompt.message(QStringLiteral("High age range is 0 to 109 !"));
        return false;
    }
    if (v == 0 || v == 109)
        form.highAge.clear();
    return true;
}

bool EventEditor::CheckLowAge()
{
    const double v = numberIn(form.lowAge);
    if (v < 0 || v > 109) {
        m_prompt.message(QStringLiteral("Low age range is 0 to 109 !"));
        return false;
    }
    // 0 is the open lower bound and is shown as an empty box.
    if (v == 0)
        form.lowAge.clear();
    return true;
}

bool EventEditor::CheckCustomDistance() const
{
    // Only the custom choice is tested here; a standard position with no distance is left to
    // runChecks. An empty box reads as 0 and is refused.
    if (rules.distanceOption == CustomOption
        && common::LeadingNumber(form.customDistance.trimmed(), m_services.formats().separatorInUse()) < 1) {
        m_prompt.message(QStringLiteral("Custom Distance must be greater than 0 !"));
        return false;
    }
    return true;
}

bool EventEditor::CheckRunningMeasures() const
{
    // Measures are positions, 0 for M and 1 for E. Field and combined events may mix the two,
    // since only running events are tested for equality.
    if (rules.CurTrkField == QLatin1String("T") && form.entryMeasure != form.resultMeasure) {
        m_prompt.message(QStringLiteral("Running events must have same measurement for Entries and Results !"));
        return false;
    }
    // Kind 3 is the stroke letter C. For it both measures have to be 1; runChecks answers this
    // refusal by setting them itself.
    if (rules.kindOption == 3 && (form.entryMeasure == 0 || form.resultMeasure == 0)) {
        m_prompt.message(QStringLiteral("Mile Running events must use English for measurement for Entries and Results !"));
        return false;
    }
    return true;
}

bool EventEditor::CheckFieldOrRunRelay() const
{
    // The classification adds up individual results, so it is refused for relays W to Z and for
    // combined events. Field and running individual events pass.
    if (rules.fieldOrRunRelay && (rules.CurIndRel == QLatin1String("R") || rules.CurTrkField == QLatin1String("M"))) {
        m_prompt.message(QStringLiteral("Field Event Relays or Running Event Relays are only valid for Individual Field "
                                        "Events or Individual Running Events !\rNormal relays and multi-events do not "
                                        "qualify for this classification."));
        return false;
    }
    return true;
}

bool EventEditor::PrelimLanesLeft() const
{
    // A cancelled edit or a combined event passes without a message. The lane assignment is given
    // as 0 here, while CheckPrelimLanes passes the chosen one, so the test at OK can be stricter
    // than this one.
    if (rules.editCancelled || rules.CurTrkField == QLatin1String("M"))
        return true;
    return laneCountAllowed(LaneCountRefusal(false, rules.CurTrkField, rules.crossCountry || rules.roadRace, 0,
                                             numberIn(form.preLanes)));
}

bool EventEditor::FinalLanesLeft() const
{
    if (rules.editCancelled || rules.CurTrkField == QLatin1String("M"))
        return true;
    return laneCountAllowed(LaneCountRefusal(true, rules.CurTrkField, rules.crossCountry || rules.roadRace, 0,
                                             numberIn(form.finLanes)));
}

bool EventEditor::CheckPrelimLanes() const
{
    // The selected list index counts from 0 and is passed on counting from 1; with no selection it
    // becomes 0.
    return laneCountAllowed(LaneCountRefusal(false, rules.CurTrkField, rules.crossCountry || rules.roadRace,
                                             rules.laneAssign.current + 1, numberIn(form.preLanes)));
}

bool EventEditor::CheckFinalLanes() const
{
    return laneCountAllowed(LaneCountRefusal(true, rules.CurTrkField, rules.crossCountry || rules.roadRace,
                                             rules.laneAssign.current + 1, numberIn(form.finLanes)));
}

bool EventEditor::laneCountAllowed(const QString& refusal) const
{
    // An empty text means the count is allowed. This is the one place where the four lane checks
    // show their message.
    if (refusal.isEmpty())
        return true;
    m_prompt.message(refusal);
    return false;
}

std::optional<int> EventEditor::GetHighestEventNumber() const
{
    try {
        // The two ways of failing differ: no row at all returns nothing and makes the caller stop,
        // while a database error returns 0, so a new event is offered number 1. The number is only
        // a suggestion, since cmdOk_Click tests it again inside the write.
        const std::optional<db::Row> row =
            m_meet.selectFirst(QStringLiteral("SELECT Event_no FROM Event ORDER BY Event_no DESC, Event_ltr DESC"));
        if (!row) {
            // The events screen holds rows the query cannot see: the meet is damaged. The
            // editor closes instead of the program.
            m_prompt.message(QStringLiteral("Problem with events. Start VL again and then go to File / Repair Database to fix the problem."));
            return std::nullopt;
        }
        return row->toInt(QStringLiteral("Event_no"));
    } catch (const db::Error&) {
        return 0;
    }
}

// --- OK ---

bool EventEditor::CheckAgeGroups()
{
    // The groups must cover the event's age range from end to end. For an event from 9 to 14, the
    // rows 9-10, 11-12 and 13-14 pass; 9-10 and 12-14 are refused, because 12 is not 10 plus 1.
    // Rows are taken in the order of the list and are not sorted first.
    int low = 0;
    int high = 109;
    GetAgeRange(low, high);
    const common::GridArray& groups = rules.multiAgeGroups;
    auto age = [&groups](int row, int column) { return int(numberIn(groups.text(row, column))); };
    const QString problem = QStringLiteral("Multi-Age Group problem: ");
    if (age(1, 1) != low) {
        m_prompt.message(problem + QStringLiteral("The first age group must contain %1 for the low age !").arg(low));
        return false;
    }
    // This start value is taken from row 1, which the loop exempts from the test against the group
    // before it.
    int previous = age(1, 2);
    int last = 0;
    for (int row = groups.firstRow(); row <= groups.lastRow(); ++row) {
        const int lo = age(row, 1);
        const int hi = age(row, 2);
        // Blank rows are skipped without touching previous, so an unused line between two groups
        // does not count as a gap.
        if (lo == 0 && hi == 0)
            continue;
        if (hi < lo) {
            m_prompt.message(problem + QStringLiteral("The low age cannot be greater than its corresponding high age !"));
            return false;
        }
        if (row != 1 && lo != previous + 1) {
            m_prompt.message(problem + QStringLiteral("Age groups must not overlap and there can be no age gaps !"));
            return false;
        }
        previous = hi;
        last = hi;
    }
    // last keeps the high age of the last used row, and stays 0 when there is none, so an empty
    // list is refused unless the event's high age is 0.
    if (last != high) {
        m_prompt.message(problem + QStringLiteral("Last high age must equal overall event high age of %1 !").arg(high));
        return false;
    }
    return true;
}

bool EventEditor::runChecks(EventField& focus)
{
    // For checks that have already shown their message; say below also shows it. Both return
    // false, so a refusal can leave the method in one statement.
    auto refuse = [&focus](EventField field) {
        focus = field;
        return false;
    };
    // Shows the message and sets the focus; without a field given, the focus is reported as None.
    auto say = [this, &focus](const QString& message, EventField field = EventField::None) {
        m_prompt.message(message);
        focus = field;
        return false;
    };
    const bool running = rules.CurTrkField == QLatin1String("T");
    const bool field = rules.CurTrkField == QLatin1String("F");
    const QString kind = kindCode();
    // The age groups come first because cmdOk_Click recognises this refusal by its focus value and
    // returns AgeGroups for it instead of Refused.
    if (form.multiAge && !CheckAgeGroups())
        return refuse(EventField::MultiAge);
    if (!CheckHighAge())
        return refuse(EventField::HighAge);
    if (!CheckLowAge())
        return refuse(EventField::LowAge);
    if (!CheckCustomDistance())
        return refuse(EventField::CustomDistance);
    if (!CheckRunningMeasures()) {
        // For the kind C only one pair of measures is valid, so it is set here and the focus goes
        // to OK. Pressing OK again then passes this check.
        if (kind == QLatin1String("C")) {
            form.resultMeasure = 1;
            form.entryMeasure = 1;
            return refuse(EventField::Ok);
        }
        return refuse(EventField::EntryMetric);
    }
    if (running && rules.distanceOption == 0 && kind != QLatin1String("I") && kind != QLatin1String("J"))
        return say(QStringLiteral("Please select a distance for this event !"));
    if (kind == QLatin1String("C") && GetSelectedDistance() > 200)
        return say(QStringLiteral("Distance cannot exceed 200 when using Mile for a running event !"));
    if (!CheckFieldOrRunRelay())
        return refuse(EventField::None);
    if (!CheckPrelimLanes())
        return refuse(EventField::PreLanes);
    if (!CheckFinalLanes())
        return refuse(EventField::FinLanes);
    // These restrictions protect entries stored for the old kind of event. They do not apply to a
    // new event or to one without entries, which may change freely.
    if (!adding() && EntriesExist) {
        const QString entered = QStringLiteral("Entries have already been entered in this event.");
        if (rules.CurTrkField != OrigTrkField)
            return say(entered + QStringLiteral("\rTherefore the type of event cannot be changed unless you delete all "
                                                "entries in this event."));
        if (rules.CurIndRel != OrigIndRel)
            return say(entered
                       + (OrigIndRel == QLatin1String("R")
                              ? QStringLiteral("\rTherefore the event cannot be changed from a relay event to an individual event ")
                              : QStringLiteral("\rTherefore the event cannot be changed from an individual event to a relay event "))
                       + QStringLiteral("\runless you delete all entries in this event."));
        // Going down to one round is refused only when the event had more rounds and its status is
        // no longer U; an unseeded event may still be changed.
        if (OrigRounds != 1 && rules.roundsOption == 1 && OrigEventStat != QLatin1String("U"))
            return say(QStringLiteral("This event has already been seeded or already has results.\rTherefore the event "
                                      "cannot be changed to a timed final event unless you\rpurge the seeding using File "
                                      "/ Purge / Reset Seeding."));
    }
    if (rules.crossCountry && rules.roadRace)
        return say(QStringLiteral("Please select either Cross Country, Road Race or neither, but not both !"));
    if ((rules.crossCountry || rules.roadRace) && !running)
        return say(QStringLiteral("When selecting Cross Country or Road Race, please select a running event !"));
    // The rounds are corrected on the form before the refusal, so the user sees the change and can
    // press OK again.
    if ((rules.crossCountry || rules.roadRace) && rules.roundsOption != 1) {
        rules.showRounds(1);
        return say(QStringLiteral("When selecting Cross Country or Road Race, please select Finals Only for Rounds !"));
    }
    const common::MeetSettingsRecord& meet = m_services.settings();
    const double runners = numberIn(form.relayRunners);
    // An invalid count is replaced by the meet's own setting after the message, and the focus
    // returns to the box. The two relay checks below do the same with their settings.
    if (rules.roadRace && (runners < 2 || runners > 6)) {
        m_prompt.message(QStringLiteral("For Road Race scoring for this event, enter the number of runners (2-6) to score "
                                        "from each team."));
        form.relayRunners = QString::number(meet.xrrnumber_teamscorers);
        return refuse(EventField::RelayRunners);
    }
    if (field && rules.fieldOrRunRelay && (runners < 2 || runners > 5)) {
        m_prompt.message(QStringLiteral("For Field Event Relays, enter the number of athletes (2-5) for adding marks for "
                                        "each team."));
        form.relayRunners = QString::number(meet.fldrelnumber_teamscorers);
        return refuse(EventField::RelayRunners);
    }
    if (running && rules.fieldOrRunRelay && (runners < 2 || runners > 5)) {
        m_prompt.message(QStringLiteral("For Running Event Relays, enter the number of athletes (2-5) for adding times "
                                        "for each team."));
        form.relayRunners = QString::number(meet.runrelnumber_teamscorers);
        return refuse(EventField::RelayRunners);
    }
    // The same exclusions apply as where the box is filled and saved, so the count is asked for
    // only when it will be used.
    if (rules.CurIndRel != QLatin1String("R") && !rules.roadRace && !rules.fieldOrRunRelay && meet.random_select
        && (runners < 1 || runners > 5)) {
        m_prompt.message(QStringLiteral("Meet is set-up for Random Select, so enter the number of athletes (1-5) for "
                                        "computerized seeding of each team."));
        form.relayRunners = QStringLiteral("3");
        return refuse(EventField::RelayRunners);
    }
    // The fee is read with the separator in use: "12,50" is 12.50 on a comma system.
    const double fee = common::LeadingNumber(form.entryFee.trimmed(), m_services.formats().separatorInUse());
    if (fee < 0 || fee > 500)
        return say(QStringLiteral("Invalid Entry Fee"));
    float number = 0;
    QString letter;
    // Only the form of the text is judged here. The range from 1 to 999 is tested at the end, and
    // whether the number is free inside the write.
    if (!common::SplitEventNumber(form.eventNo, number, letter))
        return say(QStringLiteral("Invalid event number"));
    // An empty high age reads as 0 and means no upper limit, so the comparison is made only when
    // one was typed.
    if (numberIn(form.highAge) > 0 && numberIn(form.lowAge) > numberIn(form.highAge))
        return say(QStringLiteral("Age group High age cannot be lower than Low age !"), EventField::LowAge);
    const int rounds = rules.roundsOption;
    if (field && rounds >= 3)
        return say(QStringLiteral("Field events are limited to 2 rounds !\rNormally field events are set-up as one round."));
    const int finals = finalHeatCount();
    const double semis = numberIn(form.heatsSemi);
    const double qtrs = numberIn(form.heatsQtr);
    // Later rounds may not have more heats than the rounds before them. With four rounds, 2 heats
    // in the finals, 3 in the semi-finals and 2 in the quarter-finals pass the first two tests and
    // fail the third, as 3 is more than 2.
    if (rounds >= 3 && semis < finals)
        return say(QStringLiteral("Number of semi-final heats must equal or exceed number of heats in finals !"),
                   EventField::HeatsSemi);
    if (rounds == 4 && qtrs < finals)
        return say(QStringLiteral("Number of quarter-final heats must equal or exceed number of heats in finals !"),
                   EventField::HeatsQtr);
    if (rounds == 4 && semis > qtrs)
        return say(QStringLiteral("Number of quarter-final heats must equal or exceed number of heats in semi-finals !"),
                   EventField::HeatsQtr);
    const SeedingOptionLists lists = SeedingOptionLists::load();
    const QStringList& heatTexts = field ? lists.fieldHeats : lists.trackHeats;
    // The box index counts from 0 while the texts are read one place higher, so index 2 belongs to
    // text 3. This choice needs more than one round.
    if (rounds == 1 && rules.heatAssign.current == 2)
        return say(QStringLiteral("One round events cannot select ") + heatTexts.value(3)
                   + QStringLiteral(" for Heat/Flight Assignment !"));
    // The reverse case: the choice at index 3 is open to events of one round only.
    if (rounds > 1 && rules.heatAssign.current == 3)
        return say(QStringLiteral("Multiple round events cannot select ") + heatTexts.value(4)
                   + QStringLiteral(" for Heat/Flight Assignment !"));
    if (rules.CurTrkField == QLatin1String("M") && form.gender == 5)
        return say(QStringLiteral("Mixed sexes not permitted in Multi-Events !"));
    if (number < 1 || number > 999)
        return say(QStringLiteral("Event number range is 1 to 999 !"));
    return true;
}

EventEditor::OkResult EventEditor::cmdOk_Click(EventField& focus)
{
    // Three steps follow: the checks outside the database write, the write in one transaction, and
    // the messages once it is over. A refusal for a number already taken, or rounds that could not
    // be placed again, leaves the block without a commit, so the whole save is dropped.
    focus = EventField::None;
    if (!runChecks(focus))
        return focus == EventField::MultiAge ? OkResult::AgeGroups : OkResult::Refused;
    const bool addingEvent = adding();
    QStringList held;
    QStringList scored;
    // What the save has to say waits until its write is over: the other computers wait on it.
    ui::Messages told;
    // What is reported during the write is gathered in told and shown after the transaction's
    // block has ended, on the error path too.
    ui::CollectingPrompt telling(told);
    bool unique = true;
    bool stored = false;
    try {
        db::Transaction transaction(m_meet);
        // Check 32, inside the write so that nobody takes the number in between.
        float number = 0;
        QString letter;
        common::SplitEventNumber(form.eventNo, number, letter);
        // With no events in the table no number can be taken, so the uniqueness test is skipped.
        if (m_meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event")).has_value()) {
            bool changed = addingEvent;
            if (!changed) {
                const std::optional<db::Row> row =
                    m_meet.seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {EventPtr});
                // An edit that keeps both number and letter is not tested. A row that has vanished
                // counts as changed here, and saveEvent then reports it as gone.
                changed = !row || row->toInt(QStringLiteral("Event_no")) != int(number)
                          || row->text(QStringLiteral("Event_ltr")).trimmed() != letter.trimmed();
            }
            if (changed)
                unique = setup::CheckEventNumberUnique(m_meet, int(number), letter, telling);
        }
        if (unique) {
            // The old groups have to be read before saveEvent overwrites them; afterwards there
            // would be nothing to compare with.
            const QStringList groupsBefore = addingEvent ? QStringList() : groupsOf(m_meet, EventPtr, m_services);
            // The marks are converted before the row is saved but in the same transaction, so
            // entries and event cannot end up in different measures.
            convertSeedMarks();
            saveEvent();
            // Stored places are counted within the groups: new groups place the rounds again in the
            // same write, so that seeding and reports never read places of groups gone.
            stored = addingEvent || !PlaceRoundsAgain || groupsOf(m_meet, EventPtr, m_services) == groupsBefore
                     || PlaceRoundsAgain(EventPtr, held, scored, told);
            if (stored)
                transaction.commit();
        }
    } catch (const db::Error& e) {
        // Refused age groups noted by saveEvent belong to a save that did not happen, so they are
        // dropped instead of being reported with a later one.
        m_groupsRefused.clear();
        told.show(m_prompt);
        m_prompt.error(QStringLiteral("Problem saving the event: ") + e.description());
        return OkResult::Failed;
    }
    told.show(m_prompt);
    // Reported only after a commit, because the text speaks of what is stored.
    if (stored && !m_groupsRefused.isEmpty())
        m_prompt.message(common::StoredElsewhereText(m_groupsRefused, QString()));
    m_groupsRefused.clear();
    // CheckEventNumberUnique was given the collecting prompt, and anything it reported has just
    // been shown, so no further message is added here.
    if (!unique) {
        focus = EventField::None;
        return OkResult::Refused;
    }
    if (!stored)
        return OkResult::Failed;
    if (!held.isEmpty())
        m_prompt.message(QStringLiteral("The places of these rounds were not worked out again for the event's new groups, "
                                        "as other users hold them:\r")
                         + held.join(QLatin1Char('\r'))
                         + QStringLiteral("\rThey are worked out when the round is next placed on the run screen "
                                          "(List places it)."));
    // The points stored stay those of the old groups until the round is scored again.
    if (scored.size() == 1)
        m_prompt.message(scored.front()
                         + QStringLiteral(" was scored: Score Event again for its points to follow the new groups."));
    else if (!scored.isEmpty())
        m_prompt.message(QStringLiteral("These rounds were scored: Score Event again on each for its points to follow the "
                                        "new groups:\r")
                         + scored.join(QLatin1Char('\r')));
    if (addingEvent) {
        m_flags.FirstAddPending = false;
        // saveEvent left the new row's pointer in LastEvtPtr. It becomes the model before the form
        // is activated again; otherwise the next event would start from the older row.
        EventPtr = LastEvtPtr;
        // The next new event starts from the one just saved.
        Form_Activate();
        return OkResult::SavedAdded;
    }
    m_flags.EditCancelled = false;
    rules.editCancelled = false;
    return OkResult::SavedEdited;
}

// Brings the converted seed marks of an edited event into line with its entry measure. Field marks
// are recalculated, whereas running times only get the new label. It relies on OrigSeedMeas and
// OrigStroke from Form_Activate, so it works on the event as it was opened.
void EventEditor::convertSeedMarks()
{
    const QString measure = entryMeasureLetter();
    const bool running = rules.CurTrkField == QLatin1String("T");
    const bool field = rules.CurTrkField == QLatin1String("F");
    // Nothing is done for a new event, an event without entries, another kind of meet, or a
    // combined event. A field event is converted only when its measure changed; a running event is
    // relabelled each time, which touches only rows with another label.
    if (adding() || !EntriesExist || m_services.settings().MeetKindLetter != QLatin1String("T")
        || !(running || (field && measure != OrigSeedMeas)))
        return;
    const bool relay = rules.CurIndRel == QLatin1String("R");
    const QString table = relay ? QStringLiteral("Relay") : QStringLiteral("Entry");
    if (field) {
        // Field marks entered in the other measure are converted one by one.
        const QString key = relay ? QStringLiteral("Relay_no") : QStringLiteral("Ath_no");
        // NULL has to be asked for separately, since in SQL a comparison with NULL is not true and
        // such rows would be missed. Entries without a mark above 0 are left to the relabelling at
        // the end.
        const std::vector<db::Row> rows = m_meet.select(
            QStringLiteral("SELECT ") + key + QStringLiteral(", ActualSeed_time, ActSeed_course FROM ") + table
                + QStringLiteral(" WHERE Event_ptr = ? AND ActualSeed_time > 0 AND "
                                 "(ConvSeed_course IS NULL OR ConvSeed_course <> ?)"),
            {EventPtr, measure});
        const QString update = QStringLiteral("UPDATE ") + table
                               + QStringLiteral(" SET ConvSeed_time = ?, ConvSeed_course = ? WHERE Event_ptr = ? AND ")
                               + key + QStringLiteral(" = ?");
        for (const db::Row& row : rows) {
            // The conversion starts from the mark as entered, in its own measure, not from an
            // earlier converted value. Switching back and forth therefore does not build up
            // rounding errors.
            const float converted = common::ConvertMark(float(row.toDouble(QStringLiteral("ActualSeed_time"))),
                                                        row.text(QStringLiteral("ActSeed_course")), measure, OrigStroke);
            m_meet.execute(update, {converted, measure, EventPtr, row.toLong(key)});
        }
    }
    // Every entry carries the event's entry measure; a running time is only relabelled.
    m_meet.execute(QStringLiteral("UPDATE ") + table
                       + QStringLiteral(" SET ConvSeed_course = ? WHERE Event_ptr = ? AND "
                                        "(ConvSeed_course IS NULL OR ConvSeed_course <> ?)"),
                   {measure, EventPtr, measure});
}

// Writes the event row and its age groups, and must run inside the transaction of cmdOk_Click, as
// it opens none itself. For a new event it inserts a row; for an existing one it updates the
// editor's fields.
void EventEditor::saveEvent()
{
    const bool addingEvent = adding();
    const FieldValues values = SaveEventRow(addingEvent);
    qint64 ptr = EventPtr;
    if (addingEvent) {
        db::NewRow row = m_meet.addNew(QStringLiteral("Event"));
        // The new row's pointer is taken from the counter before the row is stored, because the
        // age groups below and LastEvtPtr need it.
        ptr = row.counter();
        for (const auto& [field, value] : values)
            row.set(field, value);
        row.update();
    } else {
        // Only the editor's fields: locks, status and round times another computer wrote stay.
        QString assignments;
        QVariantList params;
        for (const auto& [field, value] : values) {
            assignments += (assignments.isEmpty() ? QString() : QStringLiteral(", ")) + db::quoteName(field)
                           + QStringLiteral(" = ?");
            params << value;
        }
        // COALESCE fills in U only where the status is Null; a status already stored, for instance
        // by seeding on another computer, is kept.
        assignments += QStringLiteral(", Event_stat = COALESCE(Event_stat, ?)");
        // The parameters follow the placeholders: the fields, the status, and last the pointer of
        // the WHERE clause.
        params << QStringLiteral("U") << ptr;
        if (m_meet.execute(QStringLiteral("UPDATE Event SET ") + assignments + QStringLiteral(" WHERE Event_ptr = ?"),
                           params)
            == 0)
            throw rowGone();
    }
    // The age groups go in over those the editor showed: another computer's stored meanwhile stay.
    bool groupsStand = false;
    // With nothing shown when the form was filled there is no earlier state to compare with, so
    // the groups on the form are stored as they are. New events skip this too.
    if (form.multiAge && !addingEvent && m_shownGroups.rowCount() > 0) {
        common::GridArray now;
        ui::Messages unused;
        // The table is read once more just for the comparison, so anything the reading reports is
        // collected and not shown.
        ui::CollectingPrompt quiet(unused);
        GetMultiAgeGroups(m_meet, ptr, now, quiet);
        const QStringList there = storedGroups(now);
        const QStringList showed = storedGroups(m_shownGroups);
        const QStringList mine = storedGroups(rules.multiAgeGroups);
        // The stored groups win only if they differ both from what was shown and from what the
        // form holds. Say 0-12 was shown and 0-14 is stored now: a form with 0-12 or 0-10 gives
        // way, while a form with 0-14 already agrees.
        groupsStand = there != showed && there != mine;
        // A message is due only if the user had changed the groups as well; otherwise no input of
        // theirs is lost.
        if (groupsStand && mine != showed)
            m_groupsRefused << common::StoredElsewhere{QStringLiteral("The age groups of event ") + form.eventNo.trimmed(),
                                                       QStringLiteral("age groups"),
                                                       storedGroups(now, false).join(QStringLiteral(", ")),
                                                       storedGroups(rules.multiAgeGroups, false).join(QStringLiteral(", "))};
    }
    // The groups are replaced as a whole, so one removed on the form goes from the table too. When
    // the event is not run for several age groups, the rows already in Multiage are left alone.
    if (form.multiAge && !groupsStand) {
        m_meet.execute(QStringLiteral("DELETE FROM Multiage WHERE event_ptr = ?"), {ptr});
        const common::GridArray& groups = rules.multiAgeGroups;
        for (int row = groups.firstRow(); row <= groups.lastRow(); ++row) {
            const double lo = numberIn(groups.text(row, 1));
            const double hi = numberIn(groups.text(row, 2));
            if (lo == 0 && hi == 0)
                continue;
            const QString finals = groups.text(row, 3).trimmed();
            db::NewRow group = m_meet.addNew(QStringLiteral("Multiage"));
            group.set(QStringLiteral("event_ptr"), ptr);
            group.set(QStringLiteral("low_age"), integerField(QStringLiteral("low_age"), lo));
            group.set(QStringLiteral("high_age"), integerField(QStringLiteral("high_age"), hi));
            // One round has no separate finals, so whatever stands in the column is ignored and A
            // is stored, as it is for an empty cell.
            group.set(QStringLiteral("Heats_infinal"),
                      rules.roundsOption != 1 && !finals.isEmpty() ? finals : QStringLiteral("A"));
            group.update();
        }
    }
    // Set for edits as well as additions; cmdOk_Click uses it after an addition to move on to the
    // new row.
    LastEvtPtr = ptr;
}

} // namespace velmora::setup
