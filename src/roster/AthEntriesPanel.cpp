/*
 * Holds one athlete's event entries in two linked grids, the eligible events and the entry slots,
 * from loading through editing to saving. LoadAthEligibleEvents must come first: it fills the
 * eligible grid from the database and derives the slots from it. Each filled slot names its
 * eligible row in EligRow, and accepted edits are written to both grids, so the slots can be
 * rebuilt at any time. Changed events are noted in m_touched, and SaveAthleteEntries uses that set
 * to leave other stored entries alone. Checks report a code and a cancel flag, and CommitCell
 * decides from them what the cell keeps.
 */
#include "roster/AthEntriesPanel.h"

#include "common/DatesAndTimes.h"
#include "common/Decimal.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MeetSettingsRecord.h"
#include "common/QualifyingStandards.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "roster/EntryMarkReader.h"
#include "platform/errors/WriteRefusal.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace velmora::roster {

namespace {

// An unfilled grid cell holds one space rather than an empty text, so the checks for emptiness
// trim first.
const QString Blank = QStringLiteral(" ");
// Event statuses of a round whose results are in (first to third round done, or scored).
const QString ResultStatuses = QStringLiteral("A2B3CS");

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The number a cell starts with, as the old runtime's Val read it (0 when none).
double lead(const QString& text)
{
    const double value = common::LeadingNumber(text);
    return std::isfinite(value) ? value : 0.0;
}

// Cuts off any fraction, so a cell of "12.7" gives 12; a cell without a number gives 0, which
// callers read as "no row" or "no event".
qint64 leadInt(const QString& text)
{
    return qint64(lead(text));
}

// A stored field as text: a blank (Null) field gives an empty text.
QString fieldText(const db::Row& row, const char* field)
{
    const QString name = s(field);
    if (row.isNull(name))
        return QString();
    const QVariant v = row.value(name);
    // QString::number keeps six significant digits and writes a point whatever the meet's
    // separator is; distances and marks for the grid therefore go through numberText instead.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(row.toDouble(name));
    return v.toString();
}

// Null stays an empty text and does not become "0"; the heat and lane text built while loading
// tells the two apart.
QString wholeText(const db::Row& row, const char* field)
{
    return row.isNull(s(field)) ? QString() : QString::number(row.toLong(s(field)));
}

// The pointer leads into the given vector, so it must not be used after that vector is changed or
// moved. Null means the athlete has no entry in the event.
const db::Row* findEntry(const std::vector<db::Row>& rows, qint64 eventPtr)
{
    for (const db::Row& row : rows) {
        if (row.toLong(s("Event_ptr")) == eventPtr)
            return &row;
    }
    return nullptr;
}

// A text field's value, Null for an empty text (the layer keeps empty texts out).
QVariant textValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Tells whether writing the value would leave the field as it is. An invalid value stands for Null
// and matches an empty text too, so a blank field is not rewritten just to turn one into the
// other.
bool sameValue(const db::Row& row, const QString& field, const QVariant& value)
{
    if (!value.isValid())
        return row.isNull(field) || row.text(field).isEmpty();
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        // Compared as float because the panel's marks are floats: 10.2 stored as a double and 10.2
        // held as a float differ when both are widened, and the entry would seem changed at each
        // save.
        return !row.isNull(field) && float(row.toDouble(field)) == value.toFloat();
    case QMetaType::Bool:
        return row.toBool(field) == value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return !row.isNull(field) && row.toLong(field) == value.toLongLong();
    default:
        return row.text(field) == value.toString();
    }
}

} // namespace

void DeleteEntryWithSeries(db::Database& meet, qint64 athNo, qint64 eventPtr)
{
    // The parameters follow the placeholders of each statement: event first here, athlete first in
    // the loop below.
    meet.execute(s("DELETE FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"), {eventPtr, athNo});
    // The entry's attempt series and combined-event rows go with it.
    for (const char* table : {"SeriesHoriz", "SeriesVertical", "Entrymulti"})
        meet.execute(s("DELETE FROM ") + s(table) + s(" WHERE Ath_no = ? AND Event_ptr = ?"), {athNo, eventPtr});
}

AthEntriesPanel::AthEntriesPanel(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet), m_services(services), m_prompt(prompt)
{
    // Until an athlete is loaded, one row numbered "0" fills the grid. Toggle looks for that
    // number in row 1 and does nothing when it finds it.
    EligibleEventsArray.redim(1, 1, 0, EligCol::Count - 1);
    for (int c = 0; c < EligCol::Count; ++c)
        EligibleEventsArray.set(1, c, Blank);
    EligibleEventsArray.set(1, EligCol::EvtNo, s("0"));
    EligibleEventsArray.set(1, EligCol::Title, s("None"));
    EligibleEventsArray.set(1, EligCol::Entered, false);
    InitSelectedEntriesArray();
}

// Writes with the meet's decimal separator. numberOf reads with the same one, so marks can be kept
// as text in the grids and turned back into numbers for saving.
QString AthEntriesPanel::numberText(float value) const
{
    return common::Decimal::fromSingle(value).toText(m_services.formats().separatorInUse());
}

float AthEntriesPanel::numberOf(const QString& text) const
{
    // The whole text is tried as a number first; failing that, the number it starts with counts.
    if (auto value = common::Decimal::parse(text.trimmed(), m_services.formats().separatorInUse()))
        return value->toSingle();
    return float(common::LeadingNumber(text, m_services.formats().separatorInUse()));
}

// Gives the eligible row a slot is linked to, or 0 for an open slot. Rows start at 1, so 0 cannot
// be mistaken for a row, and a number outside the grid also counts as open.
int AthEntriesPanel::slotEventRow(int row) const
{
    const qint64 e = leadInt(sel(row, SelCol::EligRow));
    return e >= EligibleEventsArray.firstRow() && e <= EligibleEventsArray.lastRow() ? int(e) : 0;
}

bool AthEntriesPanel::hasResults(int eligRow) const
{
    // Both conditions are needed: a scored event in which the athlete has no heat and lane holds
    // no result of his. Status "S" with "2/4" counts, status "S" with a blank cell does not.
    return ResultStatuses.contains(elig(eligRow, EligCol::Stat)) && !elig(eligRow, EligCol::HeatLane).trimmed().isEmpty();
}

// ---------------------------------------------------------------- loading

bool AthEntriesPanel::LoadAthEligibleEvents(const AthleteFacts& facts)
{
    const common::MeetSettingsRecord& st = settings();
    try {
        // The athlete as the editor's boxes give him.
        const qint64 teamNo = st.linkteams_todivisions ? facts.teamNo : 0;
        // Anything but "F" is taken as male, an empty sex included.
        const QString sex = facts.sex == QLatin1String("F") ? s("F") : s("M");
        // Rounded to the nearest whole year, halves upwards: "11.5" selects as 12. An empty age
        // selects as 0.
        const qint64 age = std::llround(lead(facts.ageText));

        // Divisions by birth date.
        QList<qint64> divisions;
        if (st.usedivision_birthdateranges && !facts.birthDate.trimmed().isEmpty()) {
            const QDate birth = common::readDateText(facts.birthDate, m_services.formats());
            // The catch at the end turns this into a message and a false result, so an unreadable
            // birth date stops the load before any grid has changed.
            if (!birth.isValid())
                throw errors::Error(13, s("Type mismatch"));
            const common::GridArray& cache = m_services.divisionCache();
            // The row count is tested before the last row is used, so an empty cache gives no
            // divisions. Column 0 holds the division number, columns 3 and 4 its first and last
            // birth date, both days included. Several divisions may match.
            for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
                const QDate begin = QDate::fromString(cache.text(r, 3).trimmed(), Qt::ISODate);
                const QDate end = QDate::fromString(cache.text(r, 4).trimmed(), Qt::ISODate);
                // A division without birth dates holds nobody's birth date.
                if (begin.isValid() && end.isValid() && begin <= birth && end >= birth)
                    divisions << leadInt(cache.text(r, 0));
            }
        }
        qint64 teamDivision = 0;
        // The team's division counts only when birth-date ranges are off. With the ranges on it
        // stays 0, and an athlete whom no range fits is selected by age below.
        if (!st.usedivision_birthdateranges && st.linkteams_todivisions) {
            if (const auto team = m_meet.seek(s("Team"), s("tmteamno"), {teamNo}))
                teamDivision = leadInt(team->text(s("team_div")));
        }

        // The selection: birth-date divisions, the team's division, or the age range.
        QString where;
        QVariantList params;
        // Events of gender X are offered to either sex.
        const QString gender = s("(event_gender = 'X' OR event_gender = ?)");
        if (!divisions.isEmpty()) {
            QStringList terms;
            params << sex;
            for (qint64 division : divisions) {
                terms << s("div_no = ?");
                params << division;
            }
            where = gender + s(" AND (") + terms.join(s(" OR ")) + s(")");
        } else if (st.linkteams_todivisions && teamDivision > 0) {
            where = gender + s(" AND div_no = ?");
            params << sex << teamDivision;
        } else {
            where = s("low_age <= ? AND high_age >= ? AND ") + gender;
            // Order matters: the age fills both bounds before the sex, while the two branches
            // above put the sex first, as their placeholders do.
            params << age << age << sex;
        }
        // Relays are left out. The division terms were put in parentheses so that this last
        // condition holds for each of them. The ordering fixes the grid's row numbers, to which
        // the slots refer through EligRow.
        const std::vector<db::Row> events = m_meet.select(
            s("SELECT * FROM Event WHERE ") + where + s(" AND ind_rel = 'I' ORDER BY Event_no, Event_ltr"), params);
        // Entries in all events are read, not just the eligible ones; IneligibleEntries later
        // finds the difference.
        std::vector<db::Row> entries =
            m_meet.select(s("SELECT * FROM Entry WHERE ath_no = ? ORDER BY Event_ptr"), {facts.athNo});

        common::GridArray array;
        // A single stand-by row tells the user why no events are shown. Its number "0" keeps
        // Toggle from acting, and with Entered false the save adds nothing for it.
        if (events.empty() || !facts.showEntries) {
            array.redim(1, 1, 0, EligCol::Count - 1);
            const QStringList values{s("0"), facts.showEntries ? s("None") : s("Events not displayed from Ctrl-F3")};
            for (int c = 0; c < EligCol::Count; ++c)
                array.set(1, c, Blank);
            array.set(1, EligCol::EvtNo, values[0]);
            array.set(1, EligCol::Title, values[1]);
            for (int c : {int(EligCol::Entered), int(EligCol::Scr), int(EligCol::Alt), 7, int(EligCol::Hand)})
                array.set(1, c, false);
            const QList<std::pair<int, const char*>> rest{
                {EligCol::IndRel, "I"},     {EligCol::EventPtr, "0"},   {EligCol::Rounds, "1"},
                {EligCol::Dist, "0"},       {EligCol::Lanes, "0"},      {EligCol::Stroke, "A"},
                {EligCol::Gender, "M"},     {EligCol::Seed, "0"},       {EligCol::SeedCourse, "M"},
                {EligCol::ConvSeed, "0"},   {EligCol::ConvCourse, "M"}, {EligCol::Stat, "U"},
                {EligCol::TrkField, "T"},   {EligCol::SeedMeas, "M"}};
            for (const auto& [col, value] : rest)
                array.set(1, col, s(value));
        } else {
            array.redim(1, int(events.size()), 0, EligCol::Count - 1);
            int r = 0;
            for (const db::Row& ev : events) {
                ++r;
                for (int c = 0; c < EligCol::Count; ++c)
                    array.set(r, c, Blank);
                for (int c : {int(EligCol::Entered), int(EligCol::Scr), int(EligCol::Alt), 7, int(EligCol::Hand)})
                    array.set(r, c, false);
                const QString trk = fieldText(ev, "Trk_Field");
                const QString stroke = fieldText(ev, "Event_stroke");
                const QString seedMeas = fieldText(ev, "Seed_Meas");
                const float dist = float(ev.toDouble(s("Event_dist")));
                array.set(r, EligCol::EvtNo, wholeText(ev, "Event_no") + fieldText(ev, "Event_ltr"));
                array.set(r, EligCol::Title,
                          common::FormatEventTitle(fieldText(ev, "Event_sex"), dist, stroke, ev.toInt(s("Low_age")),
                                                   ev.toInt(s("High_Age")), ev.toInt(s("Div_no")), seedMeas,
                                                   fieldText(ev, "event_note"), fieldText(ev, "Event_Type"), fieldText(ev, "Ind_rel"),
                                                   ev.toInt(s("Relay_size")), false, false, false, m_services));
                array.set(r, EligCol::IndRel, fieldText(ev, "Ind_rel"));
                array.set(r, EligCol::EventPtr, wholeText(ev, "Event_ptr"));
                array.set(r, EligCol::Rounds, wholeText(ev, "Event_rounds"));
                array.set(r, EligCol::Dist, ev.isNull(s("Event_dist")) ? QString() : numberText(dist));
                array.set(r, EligCol::Lanes, wholeText(ev, "Num_prelanes"));
                array.set(r, EligCol::Stroke, stroke);
                array.set(r, EligCol::Gender, fieldText(ev, "Event_gender"));
                // Values for an event without an entry: a seed of 0 in the event's own unit. They
                // stay in place when the loop moves on below.
                array.set(r, EligCol::Seed, s("0"));
                array.set(r, EligCol::SeedCourse, seedMeas);
                array.set(r, EligCol::ConvSeed, s("0"));
                array.set(r, EligCol::ConvCourse, seedMeas);
                array.set(r, EligCol::Stat, fieldText(ev, "Event_stat"));
                array.set(r, EligCol::TrkField, trk);
                array.set(r, EligCol::SeedMeas, seedMeas);

                // The athlete's entry in the event, when he has one.
                const db::Row* entry = findEntry(entries, ev.toLong(s("Event_ptr")));
                // Entered was set to false above, so the event stays offered but unselected.
                if (!entry)
                    continue;
                const float mark = float(entry->toDouble(s("ActualSeed_time")));
                // A mark of 0 counts as no mark, so its stored unit is passed over and M is used.
                const QString course = mark == 0.0f ? s("M") : fieldText(*entry, "ActSeed_course");
                QString markText = common::FormatMark(mark, trk, course, stroke, s("Y"), false, false, false, false,
                                                      m_services);
                array.set(r, EligCol::Seed, numberText(mark));
                array.set(r, EligCol::SeedCourse, course);
                // The hand-time sign goes behind the mark and the conversion letter in front: a
                // mark shown as 10.4 with letter C becomes "C10.4h".
                if (entry->toBool(s("Hand_time"))) {
                    array.set(r, EligCol::Hand, true);
                    markText += s("h");
                }
                // The added space makes sure there is one character even when the field is empty.
                const QString letter = (fieldText(*entry, "Conv_ltr") + Blank).left(1);
                array.set(r, EligCol::ConvLtr, letter);
                if (letter != Blank)
                    markText = letter + markText;
                array.set(r, EligCol::Mark, markText);
                array.set(r, EligCol::Dec, fieldText(*entry, "Dec_stat"));
                // A place of 0 leaves the cell blank instead of showing "0".
                if (entry->toLong(s("Seed_place")) > 0)
                    array.set(r, EligCol::Place, wholeText(*entry, "Seed_place"));
                array.set(r, EligCol::Note, fieldText(*entry, "entry_note"));

                // An event of several rounds shows the preliminary heat and lane, one of a single
                // round the final ones. With two rounds, Pre_heat 2 and Pre_lane 4 give "2/4".
                const bool prelims = ev.toInt(s("Event_rounds")) > 1;
                QString heatLane = wholeText(*entry, prelims ? "Pre_heat" : "Fin_heat") + s("/")
                    + wholeText(*entry, prelims ? "Pre_lane" : "Fin_lane");
                // Two Null fields give "/", two zeros "0/0". Both mean unseeded and must end up
                // blank, because hasResults takes a filled cell as a sign that the athlete was
                // placed in a heat.
                if (heatLane.trimmed() == QLatin1String("/") || heatLane.trimmed() == QLatin1String("0/0"))
                    heatLane = Blank;
                array.set(r, EligCol::HeatLane, heatLane);
                array.set(r, 12, QString());

                const float conv = float(entry->toDouble(s("ConvSeed_time")));
                const QString convCourse = conv == 0.0f ? s("M") : fieldText(*entry, "ConvSeed_course");
                // True only for a metric entry whose converted mark is English; the typed mark
                // above is formatted without this flag.
                const bool wholeInch = course == QLatin1String("M") && convCourse == QLatin1String("E");
                array.set(r, EligCol::ConvMark,
                          common::FormatMark(conv, trk, convCourse, stroke, s("Y"), wholeInch, false, false, false,
                                             m_services));
                array.set(r, EligCol::ConvSeed, numberText(conv));
                array.set(r, EligCol::ConvCourse, convCourse);
                array.set(r, EligCol::Scr, entry->toBool(s("Scr_stat")));
                array.set(r, EligCol::Alt, entry->toBool(s("Alt_stat")));
                array.set(r, EligCol::Entered, true);
            }
        }
        // Members change only now that the reads are done: an error raised above leaves the
        // previous athlete's grids, entries and touched set as they were.
        EligibleEventsArray = array;
        rstAthEntries = std::move(entries);
        CurAthNo = facts.athNo;
        CurTeamNo = teamNo;
        // The touched events belong to the athlete loaded before; kept, they could let a save
        // rewrite or delete entries the user has not changed here.
        m_touched.clear();
        InitSelectedEntriesArray();
    } catch (const errors::Error& e) {
        m_prompt.message(s("Error Setting Events: ") + e.text(), m_prompt.caption(), ui::Icon::None);
        return false;
    }
    return true;
}

// Rebuilds the slots from the eligible grid, entered events first and without gaps. With rows 2
// and 5 entered, slots 1 and 2 get EligRow "2" and "5" and the rest stay open. Accepted edits
// survive this because the checks store them in the eligible grid as well.
void AthEntriesPanel::InitSelectedEntriesArray()
{
    // One slot for each eligible event leaves room to enter them all, and there is at least one
    // slot even for an empty grid.
    const int n = qMax(1, EligibleEventsArray.lastRow());
    common::GridArray slotRows(1, n, 0, SelCol::Count - 1);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < SelCol::Count; ++c)
            slotRows.set(r, c, Blank);
        slotRows.set(r, SelCol::Seed, s("0"));
        slotRows.set(r, SelCol::SeedCourse, s("M"));
        slotRows.set(r, SelCol::ConvSeed, s("0"));
        slotRows.set(r, SelCol::ConvCourse, s("M"));
        // Marks the slot as open; slotEventRow gives 0 for it.
        slotRows.set(r, SelCol::EligRow, s("0"));
        slotRows.set(r, SelCol::Hand, false);
    }
    int k = 0;
    for (int i = 1; EligibleEventsArray.rowCount() > 0 && i <= EligibleEventsArray.lastRow(); ++i) {
        if (!EligibleEventsArray.boolean(i, EligCol::Entered))
            continue;
        ++k;
        const QList<std::pair<int, int>> copied{
            {SelCol::EvtNo, EligCol::EvtNo},         {SelCol::Mark, EligCol::Mark},
            {SelCol::Pl, EligCol::Place},            {SelCol::Dec, EligCol::Dec},
            {SelCol::Note, EligCol::Note},           {SelCol::Conv, EligCol::ConvMark},
            {SelCol::Seed, EligCol::Seed},           {SelCol::SeedCourse, EligCol::SeedCourse},
            {SelCol::ConvSeed, EligCol::ConvSeed},   {SelCol::ConvCourse, EligCol::ConvCourse},
            {SelCol::Hand, EligCol::Hand}};
        for (const auto& [to, from] : copied)
            slotRows.set(k, to, EligibleEventsArray.value(i, from));
        slotRows.set(k, SelCol::EligRow, QString::number(i));
        slotRows.set(k, SelCol::ConvLtr, (elig(i, EligCol::ConvLtr) + Blank).left(1));
    }
    SelectedEntriesArray = slotRows;
}

// ---------------------------------------------------------------- the ELIGIBLE EVENTS grid

bool AthEntriesPanel::Toggle(int row, int col, bool entriesEditing)
{
    bool rebuild = false;
    // Acts only on a real click in the first three columns, outside cell editing, and not on the
    // stand-by row numbered "0".
    const bool acts = row >= 1 && row <= EligibleEventsArray.lastRow() && !entriesEditing
        && elig(1, EligCol::EvtNo).trimmed() != QLatin1String("0") && col < 3 && EligibleGridClicked;
    if (acts) {
        // Noted even if the user then answers No. That costs nothing at save time, where a touched
        // entry is still compared with the stored one before it is written.
        touch(row);
        if (!EligibleEventsArray.boolean(row, EligCol::Entered)) {
            EligibleEventsArray.set(row, EligCol::Entered, true);
        } else {
            const QString number = elig(row, EligCol::EvtNo);
            const QString question = hasResults(row)
                ? s("Warning: Athlete has results in this event!\rRemove athlete from event ") + number + s("anyway ?")
                : s("Remove athlete from event ") + number + s(" ?");
            if (m_prompt.yesNo(question, m_prompt.caption(), ui::Icon::Question) == ui::Answer::Yes)
                EligibleEventsArray.set(row, EligCol::Entered, false);
        }
        // Entered may have changed while the slots have not, so the result asks for
        // InitSelectedEntriesArray. A No to the question asks for it as well.
        rebuild = true;
    }
    // Cleared whether or not the click had an effect, so one click cannot toggle twice.
    EligibleGridClicked = false;
    return rebuild;
}

// The reverse of slotEventRow. It gives 0 when no slot holds the event, and the save then passes
// over that row.
int AthEntriesPanel::SlotOfEligibleRow(int eligRow) const
{
    for (int k = 1; k <= SelectedEntriesArray.lastRow(); ++k) {
        if (sel(k, SelCol::EligRow).trimmed() == QString::number(eligRow))
            return k;
    }
    return 0;
}

// Keeps apart an empty text, given for columns without a tip, and no value at all, given when the
// pointer is on no row of the array.
std::optional<QString> AthEntriesPanel::EligibleTip(int col, int displayedRow, int arrayRow) const
{
    if (col == 0)
        return s("Click any row to add the event to the adjacent entry list.");
    if (col != 1)
        return QString();
    const QString deleteTip = s("Click a yellow row to delete the entry.");
    if (displayedRow < 0)
        return deleteTip;
    if (arrayRow < 1 || arrayRow > EligibleEventsArray.lastRow())
        return std::nullopt;
    const qint64 ptr = leadInt(elig(arrayRow, EligCol::EventPtr));
    if (Conv_) {
        // Column 0 of this table holds the event and column 1 the tip to show. Event 0 is excluded
        // because a cell without a number also reads as 0 and would match.
        for (int r = Conv_->firstRow(); Conv_->rowCount() > 0 && r <= Conv_->lastRow(); ++r) {
            if (leadInt(Conv_->text(r, 0)) == ptr && ptr != 0)
                return Conv_->text(r, 1);
        }
    }
    return deleteTip;
}

// ---------------------------------------------------------------- the ENTRIES grid

int AthEntriesPanel::lastEditableColumn() const
{
    // Asked from the rightmost optional column leftwards, so the first one in use is the end of
    // the row for Navigate. With declarations on and notes off that is Dec, whether or not the
    // place is shown.
    const common::MeetSettingsRecord& st = settings();
    if (st.noteswith_eachentry)
        return SelCol::Note;
    if (st.use_declarationmethod)
        return SelCol::Dec;
    if (st.showfinishplace_withentry)
        return SelCol::Pl;
    return SelCol::Mark;
}

bool AthEntriesPanel::columnShown(int col) const
{
    switch (col) {
    case SelCol::Pl:
        return settings().showfinishplace_withentry;
    case SelCol::Dec:
        return settings().use_declarationmethod;
    case SelCol::Note:
        return settings().noteswith_eachentry;
    default:
        return col >= 0 && col <= SelCol::Conv;
    }
}

std::optional<QString> AthEntriesPanel::EntriesTip(int col)
{
    switch (col) {
    case SelCol::EvtNo:
        return s("Use event numbers from adjacent list.  To delete an entry, change event number to 0.");
    case SelCol::Mark:
        return s("Enter entry time and course, with or without punctuation, such as 10398L for 1:03.98L.");
    case SelCol::Dec:
        return s("Enter D, S, A or leave blank for Declaration Status");
    default:
        return std::nullopt;
    }
}

// Gives the character to insert, or a null character to drop the key. Declarations take s as S and
// drop x; notes keep their case, as they are free text.
QChar AthEntriesPanel::KeyPress(int col, QChar key)
{
    if (col == SelCol::Note)
        return key;
    const QChar upper = key.toUpper();
    if (col == SelCol::Dec && !QStringLiteral("SDA ").contains(upper))
        return QChar();
    return upper;
}

// CodeRefused has no text here because the checks have already shown their own message before
// returning it.
QString AthEntriesPanel::CodeMessage(int code)
{
    switch (code) {
    case CodeNoEvent:
        return s("Must enter an event number first !");
    case CodeBadDec:
        return s("Enter D, S, A, or a space for Declaration Status !");
    case CodeBadPlace:
        return s("Enter only numbers for seed place !");
    default:
        return QString();
    }
}

// Moves LastEditRow without checking a value. Navigate compares that row with the first and last
// slot to find the ends of the grid.
int AthEntriesPanel::LeaveCell(int row)
{
    LastEditRow = row;
    return CodeAccepted;
}

// Runs the check for the column, then settles what the cell holds. With cancel set, the cell keeps
// its earlier value; otherwise it takes the value the check stored or, failing that, the typed
// text. A row outside the slots changes nothing and gives CodeNone.
int AthEntriesPanel::CommitCell(int row, int col, const QString& text, const QString& ageText, bool& cancel)
{
    cancel = false;
    if (row < 1 || row > SelectedEntriesArray.lastRow())
        return CodeNone;
    QString previous = sel(row, col);
    // Kept because checkEventNumber may correct previous; only a corrected value has to be written
    // back after a cancel.
    const QString before = previous;
    std::optional<QString> cellValue;
    int code = CodeAccepted;
    switch (col) {
    case SelCol::EvtNo:
        code = checkEventNumber(row, text, previous, cancel);
        break;
    case SelCol::Mark:
        code = checkMark(row, text, ageText, cancel);
        // The check has stored its own form of the mark in the slot. Reading it back keeps the raw
        // text, such as "10398L", from overwriting it at the end. An open slot has no stored form.
        if (code == CodeAccepted && slotEventRow(row) > 0)
            cellValue = sel(row, SelCol::Mark);
        break;
    case SelCol::Pl:
    case SelCol::Dec:
    case SelCol::Note:
        code = checkSimple(row, col, text, previous);
        if (code == CodeAccepted && slotEventRow(row) > 0)
            cellValue = sel(row, col);
        break;
    default:
        break;
    }
    if (cancel) {
        // The cell goes back to its value before the edit, as the check may have named it.
        if (previous != before)
            SelectedEntriesArray.set(row, col, previous);
    } else {
        SelectedEntriesArray.set(row, col, cellValue.value_or(text));
    }
    // A removal or a refusal leaves LastEditRow where it was.
    if (code == CodeAccepted)
        LastEditRow = row;
    return code;
}

// Decides whether typing a number adds an event, removes one or is refused. An open slot may take
// a new event, a filled one accepts only its own number again or 0. Case and surrounding spaces do
// not matter, so "12a" finds 12A.
int AthEntriesPanel::checkEventNumber(int r, const QString& text, QString& previous, bool& cancel)
{
    const QString typed = text.trimmed().toUpper();
    int found = 0;
    for (int m = 1; m <= EligibleEventsArray.lastRow(); ++m) {
        if (elig(m, EligCol::EvtNo).trimmed().toUpper() == typed)
            found = m;
    }
    const int e = slotEventRow(r);
    const QString slotEvent = e > 0 ? elig(e, EligCol::EvtNo).trimmed().toUpper() : s("0");
    // The link in EligRow outranks what the cell showed before. If the cell was blank but the slot
    // is linked to event 12, typing 0 makes previous "12"; the question below then names the right
    // event, where otherwise the next test would accept the 0 and remove nothing.
    if (((found > 0 && e > 0 && found != e) || (lead(slotEvent) > 0 && lead(typed) == 0))
        && previous.trimmed() != slotEvent)
        previous = slotEvent;

    // An open slot left empty or at 0 needs no event.
    if (lead(typed) == 0 && lead(previous) == 0)
        return CodeAccepted;
    // An empty text or one without a leading number counts as 0 here, so clearing a filled cell
    // also asks about removal.
    if (lead(typed) == 0 && !previous.trimmed().isEmpty()) {
        const bool results = e > 0 && !elig(e, EligCol::HeatLane).trimmed().isEmpty()
            && ResultStatuses.contains(elig(e, EligCol::Stat));
        const ui::Answer answer = results
            ? m_prompt.yesNo(s("Warning: Athlete has results in this event!\rRemove athlete from event Number ") + previous
                                 + s("anyway ?"),
                             m_prompt.caption(), ui::Icon::Question)
            : m_prompt.yesNo(s("Remove Event Number ") + previous + s(" from entry list?"), m_prompt.caption(),
                             ui::Icon::None);
        if (answer == ui::Answer::Yes) {
            // Only the eligible row is changed here; the slot keeps its link until the slots are
            // rebuilt. Without the touch the save would leave the stored entry in place.
            if (e > 0) {
                EligibleEventsArray.set(e, EligCol::Entered, false);
                touch(e);
            }
            return CodeRemoved;
        }
        cancel = true;
        return CodeRefused;
    }
    // Retyping the same number passes. Changing 12 to 14 is refused, since the slot's mark, place
    // and note belong to event 12.
    if (!previous.trimmed().isEmpty() && previous.trimmed().toUpper() != typed) {
        m_prompt.message(s("Cannot change the event number !\rUse an open slot to add an entry or enter 0 to remove the entry."),
                         m_prompt.caption(), ui::Icon::None);
        cancel = true;
        return CodeRefused;
    }
    if (found == 0) {
        m_prompt.message(s("Event Number not found in Eligible Events List !"), m_prompt.caption(), ui::Icon::None);
        cancel = true;
        return CodeRefused;
    }
    // The slot itself is skipped, or retyping its own number would count as a duplicate.
    for (int other = 1; other <= SelectedEntriesArray.lastRow(); ++other) {
        if (other != r && sel(other, SelCol::EvtNo).trimmed().toUpper() == typed) {
            m_prompt.message(s("Event already selected !"), m_prompt.caption(), ui::Icon::None);
            cancel = true;
            return CodeRefused;
        }
    }
    // This link has to exist before the other columns accept a value: their checks answer
    // CodeNoEvent while slotEventRow gives 0.
    SelectedEntriesArray.set(r, SelCol::EligRow, QString::number(found));
    EligibleEventsArray.set(found, EligCol::Entered, true);
    touch(found);
    return CodeAccepted;
}

// Checks place, declaration and note, and stores an accepted value in both grids. In an open slot
// only an empty text passes.
int AthEntriesPanel::checkSimple(int r, int col, const QString& text, const QString& previous)
{
    const int e = slotEventRow(r);
    if (e == 0)
        return text.trimmed().isEmpty() ? CodeAccepted : CodeNoEvent;
    QString value = text.trimmed();
    QString before = previous.trimmed();
    if (col == SelCol::Dec) {
        value = value.toUpper();
        before = before.toUpper();
    }
    // An unchanged value returns before the touch, so merely passing through a cell does not mark
    // the entry as changed.
    if (value == before)
        return CodeAccepted;
    if (col == SelCol::Dec && !QStringLiteral("DSA ").contains(value))
        return CodeBadDec;
    // Spaces are let through between digits; the save takes them out, so "1 2" is stored as place
    // 12.
    if (col == SelCol::Pl) {
        for (const QChar c : value) {
            if (!QStringLiteral("0123456789 ").contains(c))
                return CodeBadPlace;
        }
    }
    if (value.isEmpty())
        value = Blank;
    const int eligCol = col == SelCol::Pl ? EligCol::Place : col == SelCol::Dec ? EligCol::Dec : EligCol::Note;
    SelectedEntriesArray.set(r, col, value);
    EligibleEventsArray.set(e, eligCol, value);
    touch(e);
    return CodeAccepted;
}

// Reads the typed mark for the slot's event, asks about qualifying standards and only then stores
// it. A refusal at either step sets cancel with both grids still unchanged.
int AthEntriesPanel::checkMark(int r, const QString& text, const QString& ageText, bool& cancel)
{
    const int e = slotEventRow(r);
    if (e == 0)
        return text.trimmed().isEmpty() ? CodeAccepted : CodeNoEvent;
    const MarkEvent event{leadInt(elig(e, EligCol::EventPtr)), numberOf(elig(e, EligCol::Dist)),
                          elig(e, EligCol::Stroke), elig(e, EligCol::SeedMeas), elig(e, EligCol::TrkField)};
    static const common::GridArray noFormulas;
    // Without a formula table, an empty one is handed to the reader.
    const EntryMarkReader reader(Conv2_ ? *Conv2_ : noFormulas, m_services, m_prompt);
    EntryMark mark;
    if (!reader.read(text.trimmed().toUpper(), event, mark)) {
        cancel = true;
        return CodeRefused;
    }
    // An event may have several rows in the table, for instance for different age ranges; each is
    // put to the check, and one refusal is enough to reject the mark. Running events compare
    // times, others go through the field mark check, which also needs the mark as entered.
    if (QualOk && Qual_) {
        const int age = int(std::lround(lead(ageText)));
        const common::GridArray& qual = *Qual_;
        for (int q = qual.firstRow(); qual.rowCount() > 0 && q <= qual.lastRow(); ++q) {
            if (leadInt(qual.text(q, 0)) != event.eventPtr)
                continue;
            const int low = int(std::lround(lead(qual.text(q, 1))));
            const int high = int(std::lround(lead(qual.text(q, 2))));
            const float first = qual.value(q, 4).toFloat();
            const float second = qual.value(q, 6).toFloat();
            const bool accepted = event.trkField == QLatin1String("T")
                ? common::ConfirmTimeQualifies(mark.seed, age, low, high, first, second, true, event.trkField,
                                               event.kindCode, mark.typedUnit, m_services, m_prompt)
                : common::ConfirmFieldMarkQualifies(mark.entered, mark.seed, qual.text(q, 7), qual.text(q, 5),
                                                    mark.typedUnit, event.seedMeas, age, low, high, first, second,
                                                    event.kindCode, true, event.trkField, m_services, m_prompt);
            if (!accepted) {
                cancel = true;
                return CodeRefused;
            }
        }
    }
    // Each value goes into both grids: the save reads the slot, while a rebuild of the slots
    // copies from the eligible row. A value set in only one would be lost or never saved.
    EligibleEventsArray.set(e, EligCol::Mark, mark.markText);
    SelectedEntriesArray.set(r, SelCol::Mark, mark.markText);
    EligibleEventsArray.set(e, EligCol::Hand, mark.hand);
    SelectedEntriesArray.set(r, SelCol::Hand, mark.hand);
    EligibleEventsArray.set(e, EligCol::ConvLtr, mark.letter);
    SelectedEntriesArray.set(r, SelCol::ConvLtr, mark.letter);
    SelectedEntriesArray.set(r, SelCol::Seed, numberText(mark.entered));
    EligibleEventsArray.set(e, EligCol::Seed, numberText(mark.entered));
    SelectedEntriesArray.set(r, SelCol::SeedCourse, mark.typedUnit);
    EligibleEventsArray.set(e, EligCol::SeedCourse, mark.typedUnit);
    SelectedEntriesArray.set(r, SelCol::Conv, mark.conversionText);
    EligibleEventsArray.set(e, EligCol::ConvMark, mark.conversionText);
    SelectedEntriesArray.set(r, SelCol::ConvSeed, numberText(mark.seed));
    EligibleEventsArray.set(e, EligCol::ConvSeed, numberText(mark.seed));
    // The converted mark carries the event's own unit, whatever unit the user typed.
    SelectedEntriesArray.set(r, SelCol::ConvCourse, event.seedMeas);
    EligibleEventsArray.set(e, EligCol::ConvCourse, event.seedMeas);
    touch(e);
    return CodeAccepted;
}

// Works out the next cell from the pressed key without moving anything itself. The result keeps
// the current cell with open false when there is nowhere to go. Keys are passed by reference
// because handled ones are switched off here.
EntryMove AthEntriesPanel::Navigate(EntryKeys& keys, int currentRow, int currentCol, int topRow, bool enterAsTab) const
{
    EntryMove move{currentRow, currentCol, false, false};
    const int last = lastEditableColumn();
    const int slotRows = SelectedEntriesArray.lastRow();
    if (currentCol < 0 || currentCol > last)
        return move;
    // With Enter-as-Tab off, Enter stands for the OK button and no cell is opened.
    if (keys.enter && !enterAsTab) {
        move.pressOk = true;
        return move;
    }
    if (keys.enter || keys.forward) {
        keys.enter = keys.forward = false;
        // The last cell of the last slot is the end of the grid, so the move stays where it is.
        if (currentCol == last && LastEditRow == slotRows)
            return move;
        if (currentCol < last) {
            ++move.col;
            // Place is tested before declaration so that both can be skipped in one step: from
            // Mark with both hidden, the column goes over Pl and Dec to Note.
            if (move.col == SelCol::Pl && !columnShown(SelCol::Pl))
                ++move.col;
            if (move.col == SelCol::Dec && !columnShown(SelCol::Dec))
                ++move.col;
        } else {
            move.row = qMin(currentRow + 1, slotRows);
            move.col = SelCol::EvtNo;
        }
        move.open = true;
        return move;
    }
    if (keys.back) {
        if (currentCol == SelCol::EvtNo && LastEditRow == 1)
            return move;
        // Going back from the event number leads to the last editable column of the row above; in
        // the top displayed row only the column changes.
        if (currentCol == SelCol::EvtNo) {
            move.col = last;
            if (currentRow != topRow)
                move.row = qMax(1, currentRow - 1);
        } else {
            --move.col;
            // Here declaration is tested before place, the reverse of the forward move, so that
            // going left from Note can also pass over both.
            if (move.col == SelCol::Dec && !columnShown(SelCol::Dec))
                --move.col;
            if (move.col == SelCol::Pl && !columnShown(SelCol::Pl))
                --move.col;
        }
        move.open = true;
        return move;
    }
    if (keys.down) {
        keys.down = false;
        // In the last slot the key is used up without opening a cell.
        if (LastEditRow != slotRows) {
            move.row = qMin(currentRow + 1, slotRows);
            move.open = true;
        }
        return move;
    }
    if (keys.up) {
        if (LastEditRow == 1)
            return move;
        if (currentRow != topRow)
            move.row = qMax(1, currentRow - 1);
        move.open = true;
    }
    return move;
}

// ---------------------------------------------------------------- OK

QList<qint64> AthEntriesPanel::IneligibleEntries() const
{
    // Compares the entries found at loading with the events now on the list. Entries in events 3
    // and 7 against a list of 3 and 5 give 7.
    QList<qint64> listed;
    for (int r = 1; EligibleEventsArray.rowCount() > 0 && r <= EligibleEventsArray.lastRow(); ++r)
        listed << leadInt(elig(r, EligCol::EventPtr));
    QList<qint64> ineligible;
    for (const db::Row& entry : rstAthEntries) {
        const qint64 ptr = entry.toLong(s("Event_ptr"));
        if (!listed.contains(ptr))
            ineligible << ptr;
    }
    return ineligible;
}

QString AthEntriesPanel::IneligibleQuestion(int count)
{
    // An empty text means there is nothing to ask.
    if (count <= 0)
        return QString();
    return s("Warning !\r\rThis athlete is entered in ") + QString::number(count)
        + (count == 1 ? s(" event that is not on the eligible event list.")
                      : s(" events that are not on the eligible event list."))
        + s("\rThis may be because you have changed the birth date, age or sex of this athlete.\r\r"
            "Delete these ineligible events ?");
}

// Counts the events entered in the grid, saved or not, and gives a question for the first limit
// exceeded, or an empty text. The order is division, meet total, running, field.
QString AthEntriesPanel::EntryLimitMessage(bool editing, int relEntCnt, int athDivMaxEntries) const
{
    const common::MeetSettingsRecord& st = settings();
    // The running and field limits are reached only when warnings are on and a total or division
    // limit is set.
    if (!st.entrylimits_warn || !(st.entrymax_total > 0 || (st.usedivision_birthdateranges && athDivMaxEntries > 0)))
        return QString();
    int running = 0;
    int field = 0;
    for (int r = 1; EligibleEventsArray.rowCount() > 0 && r <= EligibleEventsArray.lastRow(); ++r) {
        if (!EligibleEventsArray.boolean(r, EligCol::Entered))
            continue;
        if (elig(r, EligCol::TrkField) == QLatin1String("T"))
            ++running;
        else if (elig(r, EligCol::TrkField) == QLatin1String("F"))
            ++field;
    }
    // Relays count as running events, and only while an existing athlete is being edited.
    if (editing)
        running += relEntCnt;
    // Limits are exceeded only above their number: 3 running, 2 relays and 1 field event make 6,
    // which breaks a total of 5 but not one of 6.
    const int total = running + field;
    const QString start = s("Athlete entry count exceeds the ");
    QString message;
    if (st.usedivision_birthdateranges && total > athDivMaxEntries)
        message = start + QString::number(athDivMaxEntries)
            + s(" maximum number permitted for this Division for individual plus relay entries !");
    else if (st.entrymax_total > 0 && total > st.entrymax_total)
        message = start + QString::number(st.entrymax_total) + s(" maximum number permitted for individual plus relay entries !");
    else if (st.trkmax_perath > 0 && running > st.trkmax_perath)
        message = start + QString::number(st.trkmax_perath) + s(" maximum number permitted for running plus relay entries !");
    else if (st.fldmax_perath > 0 && field > st.fldmax_perath)
        message = start + QString::number(st.fldmax_perath) + s(" maximum number permitted for field event entries !");
    if (message.isEmpty())
        return message;
    return message + s("\r\rProceed with the entry anyway ?");
}

// Writes to the database at once, whereas an entry removed in the grids stays stored until
// SaveAthleteEntries.
void AthEntriesPanel::DeleteEntries(qint64 athNo, const QList<qint64>& eventPtrs)
{
    for (qint64 ptr : eventPtrs)
        DeleteEntryWithSeries(m_meet, athNo, ptr);
}

// Goes through the eligible rows and deletes, adds, updates or skips the entry of each. A locked
// event or a database error ends the save with false, and the rows after it are not reached.
bool AthEntriesPanel::SaveAthleteEntries(qint64 athNo)
{
    const common::MeetSettingsRecord& st = settings();
    try {
        // Another computer may have changed the athlete's entries since the panel was loaded:
        // the save works on the rows as they are now.
        const std::vector<db::Row> stored =
            m_meet.select(s("SELECT * FROM Entry WHERE Ath_no = ? ORDER BY Event_ptr"), {athNo});
        // Asked just before each write, so a locked event whose entry has not changed does not
        // stop the save. It answers false at once outside multi-user mode.
        auto refusedByLock = [&](qint64 ptr) {
            if (!multiUserMode || !multiUserMode())
                return false;
            // Has to run before the lock is read, so that the query sees the event as judgeLock
            // leaves it.
            if (judgeLock)
                judgeLock(ptr);
            const auto event = m_meet.selectFirst(s("SELECT Is_locked, Locked_by FROM Event WHERE Event_ptr = ?"), {ptr});
            if (!event || !event->toBool(s("Is_locked")))
                return false;
            // The first character is the holder's code and the rest his name: "3Desk" is code 3,
            // user Desk. A lock carrying this user's own code does not stop him.
            const QString lockedBy = event->text(s("Locked_by"));
            if (lockCode && lockedBy.left(1).toInt() == lockCode())
                return false;
            const QString holder = (lockedBy.mid(1) + QString(16, QLatin1Char(' '))).left(16).trimmed();
            m_prompt.message(s("This event is temporarily locked by User ") + holder + s("."), m_prompt.caption(),
                             ui::Icon::None);
            return true;
        };
        for (int i = 1; EligibleEventsArray.rowCount() > 0 && i <= EligibleEventsArray.lastRow(); ++i) {
            const qint64 ptr = leadInt(elig(i, EligCol::EventPtr));
            const db::Row* found = findEntry(stored, ptr);
            if (!EligibleEventsArray.boolean(i, EligCol::Entered)) {
                // Only an entry the user saw and removed goes; one made meanwhile elsewhere stays.
                if (found && findEntry(rstAthEntries, ptr) && m_touched.contains(ptr)) {
                    if (refusedByLock(ptr))
                        return false;
                    DeleteEntryWithSeries(m_meet, athNo, ptr);
                }
                continue;
            }
            const int slot = SlotOfEligibleRow(i);
            // An entry left as it was loaded is not written again: another computer may have
            // changed it meanwhile.
            if (slot == 0 || (found && !m_touched.contains(ptr)))
                continue;
            const QString dec = (sel(slot, SelCol::Dec) + Blank).left(1);
            QString note = sel(slot, SelCol::Note).left(60);
            // Fields written for new and changed entries alike. The marks are floats, which sends
            // them to the float comparison in sameValue.
            QList<std::pair<QString, QVariant>> values{
                {s("ActualSeed_time"), numberOf(sel(slot, SelCol::Seed))},
                {s("ActSeed_course"), textValue(sel(slot, SelCol::SeedCourse))},
                {s("ConvSeed_time"), numberOf(sel(slot, SelCol::ConvSeed))},
                {s("ConvSeed_course"), textValue(sel(slot, SelCol::ConvCourse))},
                {s("Conv_ltr"), (sel(slot, SelCol::ConvLtr) + Blank).left(1)},
                {s("Hand_time"), SelectedEntriesArray.boolean(slot, SelCol::Hand)},
            };
            QString place = sel(slot, SelCol::Pl);
            place.remove(QLatin1Char(' '));
            // A blank place has no leading number and is stored as 0, which the loading shows as
            // blank again.
            const qint64 seedPlace = std::isfinite(common::LeadingNumber(place)) ? qint64(common::LeadingNumber(place)) : 0;
            if (!found) {
                // A place beyond these bounds is stored as the nearer bound: 99999999999 becomes
                // 2147483647.
                values << std::pair{s("Seed_place"), QVariant(std::clamp<qint64>(seedPlace, -2147483647, 2147483647))}
                       << std::pair{s("Dec_stat"), QVariant(dec)};
                // For a new entry the scratch field is written only when the declaration is S.
                if (dec == QLatin1String("S"))
                    values << std::pair{s("Scr_stat"), QVariant(true)};
                values << std::pair{s("entry_note"), QVariant(note.isEmpty() ? Blank : note)};
                if (refusedByLock(ptr))
                    return false;
                db::NewRow row = m_meet.addNew(s("Entry"));
                row.set(s("Event_ptr"), ptr);
                row.set(s("Ath_no"), athNo);
                for (const auto& [field, value] : values)
                    row.set(field, value);
                row.update();
                continue;
            }
            // An existing entry gets place, declaration and note only when the meet uses that
            // column; otherwise the user could not see them, and the stored values stay.
            if (st.showfinishplace_withentry)
                values << std::pair{s("Seed_place"), QVariant(std::clamp<qint64>(seedPlace, -2147483647, 2147483647))};
            if (st.use_declarationmethod) {
                // S scratches the entry and D takes a scratch back. A or a blank leaves the
                // scratch field as it is, since a scratch may have been set without a declaration.
                if (dec == QLatin1String("S"))
                    values << std::pair{s("Scr_stat"), QVariant(true)};
                else if (dec == QLatin1String("D") && found->toBool(s("Scr_stat")))
                    values << std::pair{s("Scr_stat"), QVariant(false)};
                values << std::pair{s("Dec_stat"), QVariant(dec)};
            }
            // The field holds 60 characters: the space that follows the note never pushes it over.
            if (st.noteswith_eachentry)
                values << std::pair{s("entry_note"), QVariant((note + Blank).left(60))};
            bool changed = false;
            // One differing field is enough to write the entry; if none differs, neither the lock
            // nor the database is touched.
            for (const auto& [field, value] : values)
                changed = changed || !sameValue(*found, field, value);
            if (!changed)
                continue;
            if (refusedByLock(ptr))
                return false;
            QStringList sets;
            QVariantList params;
            for (const auto& [field, value] : values) {
                sets << field + s(" = ?");
                params << value;
            }
            // The keys come last because their placeholders stand in the WHERE part, behind the
            // SET values.
            params << ptr << athNo;
            m_meet.execute(s("UPDATE Entry SET ") + sets.join(s(", ")) + s(" WHERE Event_ptr = ? AND Ath_no = ?"), params);
        }
    } catch (const errors::Error& e) {
        // A refused write ends with what to do: where it came from is in its command's words.
        m_prompt.message(s("Error: ") + errors::numberedFailureOfCommand(s("Saving the athlete's entries"), e)
                             + (errors::saysRefusedWrite(e.text()) ? QString() : s(", Source: ") + m_prompt.caption()),
                         m_prompt.caption(), ui::Icon::None);
        return false;
    }
    return true;
}

} // namespace velmora::roster
