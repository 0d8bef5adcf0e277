/*
 * Builds the pad, a grid with one row per entry of an event round, lets marks and late entries be
 * set in it, and stores it. A build reads the Entry or Relay rows, fills each pad row through
 * fillPadRow together with three sort keys, and sorts by one of them. Sorting, clearing,
 * scratching back and adding entries change the array alone. A store given the pad as first shown
 * builds it anew inside its transaction and compares the two row by row before writing. In builds
 * and stores a database error ends as a message and a result of false or -1.
 */
#include "seeding/ScratchPad.h"

#include "common/EventTitles.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/SeedMarks.h"
#include "common/StoredElsewhere.h"
#include "common/SystemFormats.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "seeding/SeedRoundList.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace velmora::seeding {

using common::GridArray;

namespace {

const QString kSpace = QStringLiteral(" ");

// Left-aligned in `width`: padded with blanks or cut.
QString fixed(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString numberText(float value, QChar separator)
{
    // Seven significant digits are about what a float holds, so 12.1f gives "12.1" and not the
    // tail of its binary form. The 'g' format drops trailing zeros, which is why PadMarkKey
    // appends decimals to the text afterwards.
    return QString::number(value, 'g', 7).replace(QLatin1Char('.'), separator);
}

qint64 wholeNumber(const QVariant& value)
{
    // Booleans, text that is no number and non-finite values all come out as 0, which the callers
    // take as no number: the stores skip a row whose key is below 1. Blanks around a number do no
    // harm, and a fraction is rounded, so " 12 " gives 12 and "2.5" gives 3.
    if (value.typeId() == QMetaType::Bool)
        return 0;
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? qint64(std::llround(number)) : 0;
}

void blankRow(GridArray& pad, int row)
{
    // Each cell gets one blank, so a column that a kind of pad leaves unfilled still holds a text.
    // Running over the array's own columns makes this fit the narrower declaration pad as well as
    // the full one.
    for (int c = pad.firstColumn(); c <= pad.lastColumn(); ++c)
        pad.set(row, c, kSpace);
}

// The team texts a pad row shows, read once per build.
struct PadTeam {
    // False when there is no Team row or FormatTeamName gave false. The pad's team columns then
    // stay blank, although texts may hold "Unknown".
    bool found = false;
    common::TeamNameTexts texts;
    QString abbr; // Team_abbr, which the team key always uses
};

// Keeps the team texts of one build or one batch of added entries, so that a team with thirty
// entries is read once and not thirty times. A team that is not found is kept too and is not
// looked up again. It refers to the settings and the database without owning them, so both must
// outlive it.
class TeamCache {
public:
    TeamCache(db::Database& meet, const common::MeetSettingsRecord& settings) : m_meet(meet), m_settings(settings) {}
    // The reference points into the hash, and a later call that inserts another team may move it.
    // Callers therefore use it for the current row and ask again for the next one.
    const PadTeam& find(qint64 teamNo)
    {
        auto it = m_teams.find(teamNo);
        if (it != m_teams.end())
            return *it;
        PadTeam team;
        const auto row = m_meet.selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_no = ?"), {teamNo});
        team.texts.name = team.texts.shortName = QStringLiteral("Unknown");
        team.texts.abbr = kSpace;
        if (row) {
            team.found = common::FormatTeamName(&*row, team.texts, false, QStringLiteral("X"), m_settings);
            team.abbr = row->text(QStringLiteral("Team_abbr"));
        }
        return *m_teams.insert(teamNo, team);
    }

private:
    db::Database& m_meet;
    const common::MeetSettingsRecord& m_settings;
    QHash<qint64, PadTeam> m_teams;
};

QString shownAbbr(const PadTeam& team, const common::MeetSettingsRecord& settings)
{
    // This choice affects the visible column alone. The team key is built from PadTeam::abbr, so
    // switching to alternative abbreviations does not change the order of the pad.
    return settings.Use_AltTeamAbbr ? team.texts.altAbbr : team.texts.abbr;
}

// The columns an individual's athlete row gives (11 to 14, 21 and 24); its team number.
qint64 fillAthlete(GridArray& pad, int r, const db::Row& athlete, const common::MeetSettingsRecord& settings)
{
    using namespace padcol;
    pad.set(r, CompNo, QString::number(athlete.isNull(QStringLiteral("Comp_no")) ? 0 : athlete.toLong(QStringLiteral("Comp_no"))));
    pad.set(r, RegNo, athlete.isNull(QStringLiteral("Reg_no")) ? QString(15, QLatin1Char(' '))
                                                                : athlete.text(QStringLiteral("Reg_no")));
    const QString last = athlete.text(QStringLiteral("Last_name"));
    const QString first = athlete.text(QStringLiteral("First_name"));
    const QString initial = athlete.text(QStringLiteral("Initial"));
    // Cut or padded to 30 characters for display. The sort key further down is made from the
    // separate name fields instead, so neither this cut nor the last-name-first setting has an
    // influence on the order.
    pad.set(r, Name, fixed(common::FormatAthleteName(last, first, initial, athlete.text(QStringLiteral("Pref_name")),
                                                     settings.Lastname_first, QString(), settings),
                           30));
    pad.set(r, AgeText, common::FormatAgeColumn(athlete.text(QStringLiteral("Schl_yr")),
                                                int(athlete.toDouble(QStringLiteral("Ath_age"))),
                                                athlete.date(QStringLiteral("Birth_date")), false, settings));
    pad.set(r, AthStat, athlete.text(QStringLiteral("Ath_stat")).toUpper());
    pad.set(r, NameKey, PadNameKey(last, first, initial));
    // 0 stands for an athlete without a team; fillPadRow then skips the team lookup and leaves the
    // team columns blank.
    return athlete.isNull(QStringLiteral("Team_no")) ? 0 : athlete.toLong(QStringLiteral("Team_no"));
}

// Decides what the Mark and Status columns hold. On a declaration pad Mark is the code letter D, S
// or A or a blank, on a scratch pad it is the stored scratch flag, and on a copy pad it starts as
// false in each row. Status is the stored special status on a scratch pad and the conversion
// letter on the other two.
enum class PadKind { Declaration, Copy, Scratch };

// One pad row from an Entry or Relay row of the round.
struct PadRowSource {
    qint64 eventPtr = 0;
    QString eventNumber;
    QString title;
    QString roundLetter;
    int rounds = 1;
    bool relay = false;
    QString trkField = QStringLiteral("T");
    QString kindCode;
};

// Fills row r, which must already exist in the pad. The order of the steps matters: the row is
// blanked first, the athlete's columns come before the exhibition flag because that flag reads
// AthStat, and the team key comes last because it ends in the mark key. The caller sorts
// afterwards; the Row column is left to NumberPadRows.
void fillPadRow(database::MeetSession& session, TeamCache& teams, GridArray& pad, int r, const db::Row& entry,
                const PadRowSource& source, PadKind kind, ui::Messages& messages)
{
    using namespace padcol;
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const common::SystemFormats& formats = session.services().formats();
    db::Database& meet = session.MeetDatabase();
    blankRow(pad, r);
    // A row whose athlete or relay team is not found keeps this key. In an ascending text order
    // its digits place it before names that begin with a letter.
    pad.set(r, NameKey, QStringLiteral("000000"));
    pad.set(r, EventPtr, QString::number(source.eventPtr));
    pad.set(r, EventNumber, source.eventNumber);
    pad.set(r, IndRel, source.relay ? QStringLiteral("R") : QStringLiteral("I"));
    pad.set(r, Title, source.title);
    pad.set(r, Round, source.roundLetter);

    common::SeedMark seed;
    // A zero mark in the separator in use is the starting value handed to GetSeedMark. If it stays
    // zero, the mark key built below puts the row behind those with a mark.
    seed.mark = QStringLiteral("0") + formats.separatorInUse() + QStringLiteral("00");
    seed.hand = kSpace;
    common::GetSeedMark(entry, source.roundLetter, source.rounds, seed, session.services(), messages);

    qint64 teamNo = 0;
    if (source.relay) {
        pad.set(r, Number, QString::number(entry.toLong(QStringLiteral("Relay_no"))));
        pad.set(r, CompNo, QStringLiteral("0"));
        teamNo = entry.toLong(QStringLiteral("Team_no"));
    } else {
        const qint64 athNo = entry.toLong(QStringLiteral("Ath_no"));
        pad.set(r, Number, QString::number(athNo));
        if (const auto athlete = meet.selectFirst(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo}))
            teamNo = fillAthlete(pad, r, *athlete, settings);
    }
    // Stays null for an individual without a team number, so the uses further down test the
    // pointer before the found flag. A relay is looked up even with team number 0.
    const PadTeam* team = nullptr;
    if (teamNo != 0 || source.relay) {
        team = &teams.find(teamNo);
        if (team->found) {
            pad.set(r, TeamName, team->texts.name);
            pad.set(r, TeamShort, team->texts.shortName);
            if (source.relay) {
                pad.set(r, Name, team->texts.name);
                pad.set(r, NameKey, PadRelayNameKey(team->texts.name));
            } else {
                pad.set(r, TeamAbbr, shownAbbr(*team, settings));
            }
        }
    }
    // For a relay this column carries the team letter instead of an abbreviation. It is what tells
    // two relays of one team apart on the pad, and StoreDeclarations quotes it when it names a
    // relay that is no longer entered.
    if (source.relay)
        pad.set(r, TeamAbbr, entry.text(QStringLiteral("Team_ltr")));

    if (kind == PadKind::Declaration) {
        const QString code = entry.text(QStringLiteral("Dec_stat")).left(1).toUpper();
        // Lower-case codes were raised to capitals above, so "d" is taken as D. Any other stored
        // code is shown as a blank.
        const bool known = code == QLatin1String("D") || code == QLatin1String("S") || code == QLatin1String("A");
        pad.set(r, Mark, known ? code : kSpace);
        pad.set(r, Place, QString::number(entry.isNull(QStringLiteral("Seed_place")) ? 0 : entry.toLong(QStringLiteral("Seed_place"))));
        pad.set(r, Note, entry.isNull(QStringLiteral("entry_note")) ? kSpace : entry.text(QStringLiteral("entry_note")));
    } else {
        // A copy pad starts with nothing chosen, whatever the source entries say about scratches;
        // a scratch pad starts from the scratch state that GetSeedMark gave.
        pad.set(r, Mark, kind == PadKind::Scratch ? seed.scratched : false);
        pad.set(r, Alternate, seed.alternate);
        // An X on the athlete counts as well as one on the entry, so an athlete with status X
        // shows as exhibition even where the entry has no mark. StoreScratchPad then writes that X
        // into the round's own field. Relays have no athlete row, so for them the entry alone
        // decides.
        const bool exhibition = seed.exhibition.trimmed() == QLatin1String("X")
                                || (!source.relay && pad.text(r, AthStat).trimmed() == QLatin1String("X"));
        pad.set(r, Exhibition, exhibition);
    }
    if (kind == PadKind::Scratch) {
        // The stored special status, so a kept pad keeps it.
        const QString special = entry.text(QStringLiteral("Spec_stat")).left(1);
        pad.set(r, Status, special.trimmed().isEmpty() ? kSpace : special);
    } else {
        // On the declaration and copy pads the column does not hold Spec_stat but repeats the
        // conversion letter C of the seed.
        pad.set(r, Status, seed.conversion == QLatin1String("C") ? QStringLiteral("C") : kSpace);
    }
    const float value = float(common::LeadingNumber(seed.mark, formats.separatorInUse()));
    QString shown = common::FormatMark(value, source.trkField, seed.course, source.kindCode, QString(), false, false, false,
                                       false, session.services());
    if (kind == PadKind::Scratch && seed.hand == QLatin1String("H"))
        shown += QLatin1Char('h');
    pad.set(r, SeedShown, shown);
    if (kind == PadKind::Scratch)
        pad.set(r, AddedSeed, seed.mark);
    // Blank marks a row that was read from the database. AddPadEntries puts the unit and the hand
    // letter here, and StoreScratchPad recognises a row typed on the pad by this column not being
    // blank.
    pad.set(r, AddedCourse, kSpace);
    const QString markKey = PadMarkKey(seed.mark, source.trkField, formats);
    pad.set(r, MarkKey, markKey);
    // A relay is grouped by its full team name, an individual by the stored abbreviation. An
    // individual without a team gets an empty part, which PadTeamKey pads with blanks, so such
    // entries stand together ahead of the named teams.
    QString teamPart;
    if (source.relay)
        teamPart = team && team->found ? team->texts.name : QStringLiteral("Unknown");
    else
        teamPart = team && team->found ? team->abbr : QString();
    pad.set(r, TeamKey, PadTeamKey(teamPart, source.relay, markKey));
}

// The seed fields of an Entry for a row added on a pad: the typed value in column 18 with its unit
// (and "h" for a hand time) in column 19, converted to the event's seed measure; none when 0.
void setAddedSeed(db::NewRow& entry, const GridArray& pad, int r, const QString& trkField, const PadEventValues& values,
                  const common::MeetSettingsRecord& settings, QChar separator)
{
    using namespace padcol;
    const float value = float(common::LeadingNumber(pad.text(r, AddedSeed).trimmed(), separator));
    const QString course = pad.text(r, AddedCourse);
    if (value != 0) {
        // The two facts share one cell: a trailing "h" says hand time, and the first character is
        // the unit. "Mh" is thus unit M with a hand time, and "M" the same unit without one.
        const bool hand = course.endsWith(QLatin1Char('h'));
        const QString unit = course.left(1).trimmed();
        // ActualSeed_time keeps the value as typed, while ConvSeed_time gets the converted one.
        // Field marks are converted between units, track marks from hand to automatic timing; with
        // any other letter the two stay equal.
        float converted = value;
        if (trkField == QLatin1String("F"))
            converted = common::ConvertMark(value, unit, values.seedMeas, values.kindCode);
        else if (trkField == QLatin1String("T"))
            converted = common::ConvertHandToFat(value, values.distance, values.kindCode, hand, settings);
        entry.set(QStringLiteral("ActualSeed_time"), value);
        if (!unit.isEmpty())
            entry.set(QStringLiteral("ActSeed_course"), unit);
        entry.set(QStringLiteral("Hand_time"), hand);
        entry.set(QStringLiteral("ConvSeed_time"), converted);
    } else {
        entry.set(QStringLiteral("ActualSeed_time"), 0.0);
        entry.set(QStringLiteral("Hand_time"), false);
        entry.set(QStringLiteral("ConvSeed_time"), 0.0);
        // With no seed typed there is no unit to store, so the event's own measure is taken for
        // the actual seed too.
        if (!values.seedMeas.trimmed().isEmpty())
            entry.set(QStringLiteral("ActSeed_course"), values.seedMeas);
    }
    // A blank measure is not stored, so the new row leaves this column as addNew gave it.
    if (!values.seedMeas.trimmed().isEmpty())
        entry.set(QStringLiteral("ConvSeed_course"), values.seedMeas);
}

// The one row of a round without entries.
void placeholderPad(GridArray& pad, int lastColumn, qint64 eventPtr, const QString& eventNumber, const QString& title,
                    const QString& roundLetter, const QString& roundName)
{
    using namespace padcol;
    // Gives an individual round without entries a pad that can still be opened and added to. The
    // number 0 set below is what identifies this row: AddPadEntries overwrites it with the first
    // added athlete, and the stores skip it because its key is below 1. The event columns are
    // filled in because AddPadEntries copies them from the first row to each row it adds.
    pad.redim(1, 1, 0, lastColumn);
    blankRow(pad, 1);
    pad.set(1, EventPtr, QString::number(eventPtr));
    pad.set(1, EventNumber, eventNumber);
    pad.set(1, IndRel, QStringLiteral("I"));
    pad.set(1, Title, title);
    pad.set(1, Round, roundLetter);
    // Status becomes a boolean here too, whereas fillPadRow writes text into it. Code that reads
    // Status for storing therefore looks at the cell's type first.
    for (int c = Mark; c <= Status; ++c)
        pad.set(1, c, false);
    pad.set(1, Number, QStringLiteral("0"));
    pad.set(1, CompNo, QStringLiteral("0"));
    pad.set(1, Name, QStringLiteral("No entries"));
    pad.set(1, NameKey, QStringLiteral("000000"));
    // A pad of one row is never sorted, so the team key is free to carry the round's name.
    pad.set(1, TeamKey, roundName);
}

// What Event tells a pad's store: the track-or-field letter ("T" when empty) and the values a
// late entry's seed needs.
PadEventValues readStoreValues(db::Database& meet, qint64 eventPtr)
{
    PadEventValues values;
    const auto event = meet.selectFirst(
        QStringLiteral("SELECT Event_stroke, Trk_Field, Seed_Meas, Event_dist FROM Event WHERE Event_ptr = ?"), {eventPtr});
    if (event) {
        // When the event is not found, this block is skipped and the values stay as PadEventValues
        // sets them.
        values.trkField = event->text(QStringLiteral("Trk_Field")).trimmed();
        if (values.trkField.isEmpty())
            values.trkField = QStringLiteral("T");
        values.seedMeas = event->text(QStringLiteral("Seed_Meas"));
        values.kindCode = event->text(QStringLiteral("Event_stroke"));
        values.distance = float(event->toDouble(QStringLiteral("Event_dist")));
    }
    return values;
}

QString eventNumberText(const db::Row& event)
{
    // Event 12 with letter A gives "12A"; a blank letter leaves "12".
    return QString::number(event.toLong(QStringLiteral("Event_no"))) + event.text(QStringLiteral("Event_ltr")).trimmed();
}

// A pad build that failed: the error is shown and the pad left empty. Returns false.
bool padBuildFailed(const errors::Error& error, GridArray& pad, ui::Messages& messages)
{
    // Rows filled before the error are thrown away with the rest, so that a half-built pad cannot
    // be shown or stored as if it were the whole round.
    messages.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Scratch Pad"), error));
    pad = GridArray();
    return false;
}

// A pad store that went through: the rows it skipped are named after the commit. Returns `written`.
int padRowsStored(int written, const ui::Messages& skipped, ui::Messages& messages)
{
    // The stores collect these texts in a Messages object of their own while the transaction is
    // open. If the store fails, they are dropped with it, and the user is not told of skipped rows
    // in a store that did not happen.
    for (const QString& text : skipped.texts())
        messages.message(text);
    return written;
}

// The new Entry of a row typed on the pad (with its typed seed when entries were added), not yet
// stored; none, named in `skipped`, when its athlete has left the athlete list meanwhile.
std::optional<db::NewRow> newPadEntry(database::MeetSession& session, const GridArray& pad, int r, qint64 key,
                                      qint64 eventPtr, const PadEventValues& values, bool entriesWereAdded,
                                      ui::Messages& skipped)
{
    db::Database& meet = session.MeetDatabase();
    if (!meet.selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete WHERE Ath_no = ?"), {key})) {
        skipped.message(QStringLiteral("Athlete number ") + QString::number(key)
                        + QStringLiteral(" is no longer in the athlete list: the entry was not added."));
        return std::nullopt;
    }
    db::NewRow entry = meet.addNew(QStringLiteral("Entry"));
    entry.set(QStringLiteral("Ath_no"), key);
    entry.set(QStringLiteral("Event_ptr"), eventPtr);
    // Without added entries the AddedSeed column is not something a user typed: fillPadRow puts
    // the mark it read there on a scratch pad. In that case the new entry gets its key and event
    // alone.
    if (entriesWereAdded)
        setAddedSeed(entry, pad, r, values.trkField, values, session.MeetSettings(),
                     session.services().formats().separatorInUse());
    return entry;
}

// The seeding list's one selected row for a pad, in `row`, with its round letter and rounds read
// into `round`: Ok, or why no pad opens on it. `Check` is the pad's own check (both pads refuse
// alike up to here).
template <typename Check>
Check pickListRound(const GridArray& list, int& row, PadRound& round)
{
    // Each row is looked at even after the first hit, because two selected rows are a refusal of
    // their own. The row number is usable by the caller after Ok alone: with several selected it
    // is the last of them, with none it is 0. The checks go from the count to the multi-event
    // test, and the round is not touched until both have passed.
    int selected = 0;
    row = 0;
    for (int r = list.firstRow(); r <= list.lastRow(); ++r) {
        if (list.boolean(r, seedcol::Selected)) {
            ++selected;
            row = r;
        }
    }
    if (selected == 0)
        return Check::NoneSelected;
    if (selected > 1)
        return Check::SeveralSelected;
    if (wholeNumber(list.value(row, seedcol::MultPtr)) > 0)
        return Check::MultiEvent;
    round.roundLetter = list.text(row, seedcol::Round).trimmed();
    round.rounds = int(wholeNumber(list.value(row, seedcol::Rounds)));
    return Check::Ok;
}

// Reads the round fields every pad takes from the list's selected row.
void readListRound(const GridArray& list, int row, PadRound& round)
{
    // Both selection checks call this after their last refusal. A refused round thus has at most
    // its letter and its number of rounds filled in.
    round.eventPtr = wholeNumber(list.value(row, seedcol::EventPtr));
    round.relay = list.text(row, seedcol::IndRel).trimmed() == QLatin1String("R");
    round.eventNumber = list.text(row, seedcol::EventNumber);
    round.title = list.text(row, seedcol::Title);
}

// The round's event as a pad row source: its event kind and track-or-field letter ("T" when
// unknown) come from Event, the rest from the chosen round.
PadRowSource padRowSourceOf(db::Database& meet, const PadRound& round)
{
    PadRowSource source;
    source.eventPtr = round.eventPtr;
    source.eventNumber = round.eventNumber;
    source.title = round.title;
    source.roundLetter = round.roundLetter;
    source.rounds = round.rounds;
    source.relay = round.relay;
    if (const auto event = meet.selectFirst(QStringLiteral("SELECT Event_stroke, Trk_Field FROM Event WHERE Event_ptr = ?"),
                                            {round.eventPtr})) {
        source.kindCode = event->text(QStringLiteral("Event_stroke"));
        // A blank Trk_Field leaves the T that the structure starts with, so the mark key is built
        // in the track manner.
        if (!event->text(QStringLiteral("Trk_Field")).trimmed().isEmpty())
            source.trkField = event->text(QStringLiteral("Trk_Field")).trimmed();
    }
    return source;
}

// The round's Entry (or Relay) rows. An individual round of none gets the placeholder pad up to
// `lastColumn` and `placed` set; a relay round of none says so in `messages`.
std::vector<db::Row> padRoundRows(db::Database& meet, const PadRound& round, GridArray& pad, int lastColumn,
                                  bool& placed, ui::Messages& messages)
{
    placed = false;
    std::vector<db::Row> rows = meet.select(round.relay ? QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ?")
                                                        : QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ?"),
                                            {round.eventPtr});
    if (rows.empty()) {
        // The two cases differ because late entries can be added on a pad to an individual round
        // but not to a relay. The callers return `placed` when there are no rows: true with the
        // one-row pad for an individual event, false with an empty pad for a relay.
        if (round.relay) {
            messages.message(QStringLiteral("No relay entries found !"));
        } else {
            placeholderPad(pad, lastColumn, round.eventPtr, round.eventNumber, round.title, round.roundLetter,
                           round.roundName);
            placed = true;
        }
    }
    return rows;
}

// Where a pad row of the round is stored: its table, the WHERE clause on the row's key and the
// event, and the values that clause takes.
struct PadRowPlace {
    QString table;
    QString where;
    qint64 eventPtr = 0;
    QVariantList keys;
};

PadRowPlace padRowPlace(const PadRound& round, const GridArray& pad, int r, qint64 key)
{
    PadRowPlace place;
    place.table = round.relay ? QStringLiteral("Relay") : QStringLiteral("Entry");
    place.where = round.relay ? QStringLiteral(" WHERE Relay_no = ? AND Event_ptr = ?")
                              : QStringLiteral(" WHERE Ath_no = ? AND Event_ptr = ?");
    // An individual row names its own event, and that value is used; a relay row takes the event
    // of the round.
    place.eventPtr = round.relay ? round.eventPtr : wholeNumber(pad.value(r, padcol::EventPtr));
    // In the order of the question marks in the WHERE clause. A statement that adds SET values has
    // to put them before these two.
    place.keys = {key, place.eventPtr};
    return place;
}

// A pad's row by its entry: its event and its athlete or relay.
QString padRowKey(const GridArray& pad, int r)
{
    // Athlete 2043 in event 17 gives "17/2043". For a relay the second number is Relay_no, so keys
    // can be compared between pads of the same round but not between a relay and an individual
    // pad.
    return QString::number(wholeNumber(pad.value(r, padcol::EventPtr))) + QLatin1Char('/')
           + QString::number(wholeNumber(pad.value(r, padcol::Number)));
}

QHash<QString, int> padRowsByKey(const GridArray& pad)
{
    QHash<QString, int> rows;
    // The row count is tested because the store passes in an untouched GridArray when it was given
    // no shown pad. If a key occurs twice, the later row replaces the earlier one.
    for (int r = pad.firstRow(); pad.rowCount() > 0 && r <= pad.lastRow(); ++r)
        rows.insert(padRowKey(pad, r), r);
    return rows;
}

// What a row of the pad holds in `columns`, one text.
QString padCells(const GridArray& pad, int r, const QList<int>& columns)
{
    QStringList cells;
    // Trimming makes an empty cell and a blank one equal, so that a difference in padding does not
    // count as a change. Booleans enter as "true" and "false".
    for (int c : columns)
        cells << pad.value(r, c).toString().trimmed();
    return cells.join(QLatin1Char('|'));
}

// How a row of a pad is stored, set against the pad as it showed (`shown`) and as a pad would
// show it now (`there`, read in the store's transaction).
enum class PadRowWrite {
    Write,   // as before: it changed here over what the meet still holds, or nobody changed it
    Keep,    // another computer changed it, and it was left as it was here: the meet's stands
    Refused, // changed here and by another computer: the meet's stands, and the official is told
};
PadRowWrite judgePadRow(const GridArray& pad, int r, const GridArray* shown, const QHash<QString, int>& shownRows,
                        const GridArray& there, const QHash<QString, int>& thereRows, const QList<int>& columns)
{
    const QString key = padRowKey(pad, r);
    // 0 can stand for not found because the pad rows are numbered from 1. Without a shown pad s is
    // 0 for each row, and the whole pad is written without a comparison.
    const int s = shown ? shownRows.value(key, 0) : 0;
    const int t = thereRows.value(key, 0);
    // A row added on the pad, or one taken out meanwhile: the store's own way with them.
    if (s == 0 || t == 0)
        return PadRowWrite::Write;
    const QString mine = padCells(pad, r, columns);
    const QString showed = padCells(*shown, s, columns);
    const QString held = padCells(there, t, columns);
    // Take a row that showed a blank. If the meet still holds a blank, it is written whatever
    // stands here. If the meet now holds D, a row left blank here is kept out, a row set to S here
    // is refused, and a row also set to D is written, since both sides agree.
    if (held == showed || (mine != showed && held == mine))
        return PadRowWrite::Write;
    return mine == showed ? PadRowWrite::Keep : PadRowWrite::Refused;
}

// A declaration code as the pad shows it, for the official.
QString codeShown(const GridArray& pad, int r)
{
    return pad.text(r, padcol::Mark).trimmed();
}

} // namespace

// --- keys ----------------------------------------------------------------------------------

QString PadNameKey(const QString& lastName, const QString& firstName, const QString& initial)
{
    // Fixed widths keep the fields apart when the whole key is compared as one text. "LEE" padded
    // to 20 stands before "LEESON" whatever the first names are, whereas joined without padding a
    // first name would be compared with the rest of a longer last name. The initial comes last and
    // needs no padding.
    return (fixed(lastName, 20) + fixed(firstName, 20) + initial).toUpper();
}

QString PadRelayNameKey(const QString& teamName)
{
    return fixed(teamName, 30).toUpper();
}

// Makes a text that sorts the best mark first in ascending order. The number is brought to a fixed
// number of decimals and padded with zeros to 8 characters, since as plain text "9.8" would come
// after "12.5". The first character is a blank for a row with a mark and Z for one without.
QString PadMarkKey(const QString& markText, const QString& trkField, const common::SystemFormats& formats)
{
    const QChar separator = formats.separatorInUse();
    QString text;
    if (trkField.trimmed() != QLatin1String("T")) {
        // A longer throw or jump has to come first, so the mark is taken from 99999: 15.25 gives
        // 99983.75 and stands before 14.00 with 99985. Any letter but T takes this way.
        const float reversed = 99999.0f - float(common::LeadingNumber(markText, separator));
        text = numberText(reversed, separator);
        text += common::FormatTwoDecimals(text, formats);
    } else {
        text = markText.trimmed();
        text += common::FormatThreeDecimals(text, formats);
    }
    // This catches a track round without a mark, which would otherwise lead as the fastest. A
    // field mark of 0 has become 99999 by now, so it keeps the blank in front and still comes last
    // among the field marks.
    const bool none = common::LeadingNumber(text, separator) == 0;
    return (none ? QStringLiteral("Z") : kSpace) + common::PadLeft(text, 8, QStringLiteral("0"));
}

QString PadMarkKey(float mark, const QString& trkField, const common::SystemFormats& formats)
{
    // Serves marks that are numbers already, such as the converted seed in AddPadEntries. Going
    // through the text gives them the same key as a mark read from the database.
    return PadMarkKey(numberText(mark, formats.separatorInUse()), trkField, formats);
}

QString PadTeamKey(const QString& teamPart, bool relay, const QString& markKey)
{
    // The team part has a fixed width, so the mark key begins at the same place in each row and
    // orders the entries within a team. Abbreviations are cut after 4 characters and team names
    // after 30.
    return (relay ? fixed(teamPart, 30).toUpper() : fixed(teamPart, 4)) + markKey;
}

// --- sorting -------------------------------------------------------------------------------

int PadSortColumn(const QString& sortKind)
{
    // T orders by mark and B by team; anything else, including an empty kind, orders by name.
    // StoreDeclarations and StoreScratchPad rely on the latter when they build a pad for
    // comparison, where the order does not matter because rows are matched by key.
    if (sortKind == QLatin1String("T"))
        return padcol::MarkKey;
    if (sortKind == QLatin1String("B"))
        return padcol::TeamKey;
    return padcol::NameKey;
}

// Moves whole rows, so numbers given earlier in the Row column move along and are out of sequence
// afterwards. Callers that show the pad have to run NumberPadRows after it; the three builders end
// with this sort and leave the numbering to their caller.
void SortPadRows(GridArray& pad, const QString& sortKind)
{
    if (pad.rowCount() > 1)
        common::XArraySort().Sort(pad, PadSortColumn(sortKind));
}

void NumberPadRows(GridArray& pad)
{
    for (int r = pad.firstRow(), i = 1; r <= pad.lastRow(); ++r, ++i)
        pad.set(r, padcol::Row, QString::number(i));
}

void SortPad(GridArray& pad, const QString& kind, QString& padKind, QString& padSortOrder)
{
    // padKind says how the rows stand now, padSortOrder which order was chosen. They are set alike
    // here but can part later: ApplyScratchBack sorts by mark and changes padKind alone.
    padKind = kind;
    padSortOrder = kind;
    SortPadRows(pad, kind);
    NumberPadRows(pad);
}

// --- Clear and Scratch Back ------------------------------------------------------------------

void ClearPadMarks(GridArray& pad)
{
    // Alternate, exhibition and status marks stay as they are. On a declaration pad this puts a
    // boolean where a code letter stood, and StoreDeclarations reads such a cell as no
    // declaration.
    for (int r = pad.firstRow(); r <= pad.lastRow(); ++r)
        pad.set(r, padcol::Mark, false);
}

int ScratchBackProposal(const QString& padType, int rows, int meetLanes)
{
    if (padType == QLatin1String("T"))
        return 0;
    // The smaller of three meet-wide lane counts and the number of rows: with 8 lanes, 30 rows
    // give 24 and 20 rows give 20.
    const int proposal = 3 * meetLanes;
    return rows <= proposal ? rows : proposal;
}

QString ScratchBackRefusal(int keep, int rows)
{
    // The first rank to change is keep + 1, and it must exist: keeping 23 of 24 rows passes,
    // keeping 24 is refused with "25 is not a valid place to start !".
    if (keep + 1 > rows)
        return QString::number(keep + 1) + QStringLiteral(" is not a valid place to start !");
    return QString();
}

QString ScratchBackQuestion(const QString& padType, int keep, int alternates)
{
    if (padType == QLatin1String("T"))
        return QStringLiteral("Select all entries from rank ") + QString::number(keep + 1) + QStringLiteral(" to the last rank ?");
    // With 16 kept and 2 alternates the question names ranks 17 to 18 as alternates and scratches
    // from 19. ApplyScratchBack counts in the same way, so the two have to be changed together.
    if (alternates > 0)
        return QStringLiteral("Scratch all entries from rank ") + QString::number(keep + alternates + 1)
               + QStringLiteral(" to the last rank and make ") + QString::number(keep + 1) + QStringLiteral(" to ")
               + QString::number(keep + alternates) + QStringLiteral(" alternates ?");
    return QStringLiteral("Scratch all entries from rank ") + QString::number(keep + 1) + QStringLiteral(" to the last rank ?");
}

void ApplyScratchBack(GridArray& pad, int keep, int alternates, QString& padKind)
{
    using namespace padcol;
    // Ranks mean places by mark, so a pad in another order is sorted first. The new order goes
    // into padKind, and a second call then finds the rows sorted already.
    if (padKind != QLatin1String("T")) {
        SortPadRows(pad, QStringLiteral("T"));
        NumberPadRows(pad);
        padKind = QStringLiteral("T");
    }
    // Rows scratched beforehand take no rank. With 2 kept, 1 alternate and five rows still in,
    // ranks 1 to 3 pass and ranks 4 and 5 are scratched.
    int rank = 0;
    for (int r = pad.firstRow(); r <= pad.lastRow(); ++r) {
        if (pad.boolean(r, Mark))
            continue;
        if (++rank > keep + alternates)
            pad.set(r, Mark, true);
    }
    if (alternates <= 0)
        return;
    // The second count repeats the first for the ranks that remain, because the rows scratched
    // above all lie behind them. In the same example it makes rank 3 an alternate. Alternate marks
    // set earlier on other rows are not taken back.
    rank = 0;
    for (int r = pad.firstRow(); r <= pad.lastRow(); ++r) {
        if (pad.boolean(r, Mark))
            continue;
        ++rank;
        if (rank > keep && rank <= keep + alternates)
            pad.set(r, Alternate, true);
    }
}

// --- late entries ----------------------------------------------------------------------------

QString AddEntriesRefusal(bool relay, const QString& roundLetter, int rounds)
{
    if (relay)
        return QStringLiteral("Entries can only be added for individual events.") + QChar(13)
               + QStringLiteral("Use Preview to add relays.");
    // The first round is either P or the F of an event with a single round: F of 1 passes, F of 2
    // is refused. An empty text means that entries may be added.
    if (roundLetter == QLatin1String("P") || (roundLetter == QLatin1String("F") && rounds == 1))
        return QString();
    return QStringLiteral("Entries can only be added to the first round of an event.");
}

GridArray AddEntriesOldList(const GridArray& pad)
{
    GridArray old;
    if (pad.rowCount() == 0)
        return old;
    // The copy has rows from 1 and two columns, the competitor number and the athlete number,
    // whatever row the pad starts at. The row "No entries" is copied like any other, with 0 in
    // both.
    old.redim(1, pad.rowCount(), 0, 1);
    for (int r = pad.firstRow(), i = 1; r <= pad.lastRow(); ++r, ++i) {
        old.set(i, 0, pad.value(r, padcol::CompNo));
        old.set(i, 1, pad.value(r, padcol::Number));
    }
    return old;
}

PadEventValues ReadPadEventValues(database::MeetSession& session, qint64 eventPtr, const QString& trkField)
{
    PadEventValues values;
    // The letter comes from the caller here, who has it from building the pad, so it is not read
    // from Event as readStoreValues does for the stores.
    values.trkField = trkField;
    const auto event = session.MeetDatabase().selectFirst(
        QStringLiteral("SELECT Seed_Meas, Event_stroke, Event_dist FROM Event WHERE Event_ptr = ?"), {eventPtr});
    if (event) {
        values.seedMeas = event->text(QStringLiteral("Seed_Meas"));
        values.kindCode = event->text(QStringLiteral("Event_stroke"));
        values.distance = float(event->toDouble(QStringLiteral("Event_dist")));
    }
    return values;
}

int AddPadEntries(database::MeetSession& session, GridArray& pad, const GridArray& added, const PadEventValues& event,
                  const QString& padKind, ui::Messages& messages)
{
    using namespace padcol;
    // An empty pad cannot be added to, because the event columns of the new rows are copied from
    // its first row. A round without entries has the placeholder row for that purpose.
    if (pad.rowCount() == 0 || added.rowCount() == 0)
        return 0;
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const common::SystemFormats& formats = session.services().formats();
    const QChar separator = formats.separatorInUse();
    db::Database& meet = session.MeetDatabase();
    TeamCache teams(meet, settings);
    const int first = pad.firstRow();
    const bool placeholder = pad.text(first, Number).trimmed() == QLatin1String("0");
    // r is the last row in use. With the placeholder it starts one before the first row, so the
    // first added athlete overwrites "No entries"; otherwise the new rows follow the last one.
    int r = placeholder ? first - 1 : pad.lastRow();
    int count = 0;
    // The event columns are set aside before the loop, because the first added row may be the very
    // row they come from and is blanked before they are written back.
    GridArray header(1, 1, pad.firstColumn(), pad.lastColumn());
    for (int c = EventPtr; c <= Round; ++c)
        header.set(1, c, pad.value(first, c));

    for (int k = added.firstRow(); k <= added.lastRow(); ++k) {
        // Column 1 of the added list is the athlete number. Columns 6, 7 and 8, read further down,
        // are the unit, the hand-time flag and the seed as typed.
        const qint64 athNo = wholeNumber(added.value(k, 1));
        const auto athlete = meet.selectFirst(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo});
        if (!athlete) {
            // A row without an athlete could never be stored: leave it out and say so.
            messages.message(QStringLiteral("Athlete number ") + QString::number(athNo)
                             + QStringLiteral(" is no longer in the athlete list and was not added."));
            continue;
        }
        // Counted up after the athlete has been found, so that a skipped one leaves no empty row
        // behind. The array grows a row at a time, except where the placeholder is being reused.
        ++r;
        if (r > pad.lastRow())
            pad.redimPreserve(r);
        blankRow(pad, r);
        for (int c = EventPtr; c <= Round; ++c)
            pad.set(r, c, header.value(1, c));
        pad.set(r, Mark, false);
        pad.set(r, Alternate, false);
        pad.set(r, Exhibition, false);
        pad.set(r, Number, QString::number(athNo));
        const qint64 teamNo = fillAthlete(pad, r, *athlete, settings);
        const PadTeam& team = teams.find(teamNo);
        if (team.found) {
            pad.set(r, TeamName, team.texts.name);
            pad.set(r, TeamShort, team.texts.shortName);
            pad.set(r, TeamAbbr, shownAbbr(team, settings));
        }

        const QString typed = added.text(k, 8).trimmed();
        const float entered = float(common::LeadingNumber(typed, separator));
        const QString unit = added.text(k, 6).trimmed();
        const bool hand = added.boolean(k, 7);
        // The same conversions as in setAddedSeed, made here for the mark shown and for sorting. A
        // change to one has to be made in the other, or the pad would show and rank a mark that
        // differs from the stored one.
        float value = entered;
        if (event.trkField == QLatin1String("F"))
            value = common::ConvertMark(entered, unit, event.seedMeas, event.kindCode);
        else if (event.trkField == QLatin1String("T"))
            value = common::ConvertHandToFat(entered, event.distance, event.kindCode, hand, settings);
        pad.set(r, SeedShown, common::FormatMark(value, event.trkField, event.seedMeas, event.kindCode, QString(), false,
                                                 false, false, false, session.services()));
        // The typed text is kept beside the converted mark. The store converts from it anew, so a
        // mark is not converted twice.
        pad.set(r, AddedSeed, typed.isEmpty() ? QStringLiteral("0") : typed);
        pad.set(r, AddedCourse, unit + (hand ? QStringLiteral("h") : QString()));
        const QString markKey = PadMarkKey(value, event.trkField, formats);
        pad.set(r, MarkKey, markKey);
        pad.set(r, TeamKey, PadTeamKey(team.found ? team.abbr : QString(), false, markKey));
        pad.set(r, Place, QStringLiteral("0"));
        // The pads differ in width, and a column beyond the last one must not be written.
        if (pad.lastColumn() >= Note)
            pad.set(r, Note, kSpace);
        ++count;
    }
    if (count == 0)
        return 0;
    // An alphabetical pad stays alphabetical; each other kind, B included, comes out by mark. The
    // whole pad is sorted and numbered again, so new rows do not stay together at the end. padKind
    // itself is not changed here.
    SortPadRows(pad, padKind == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("T"));
    NumberPadRows(pad);
    return count;
}

// --- the declaration pad -------------------------------------------------------------------------

DeclarationCheck CheckDeclarationSelection(const GridArray& list, const common::MeetServices& services,
                                           DeclarationRound& round)
{
    // Fills `round` when the selected row is a first round and otherwise says why not. The checks
    // shared with the scratch pad come first, so their refusals take precedence over the one for a
    // later round.
    int row = 0;
    if (const DeclarationCheck check = pickListRound<DeclarationCheck>(list, row, round); check != DeclarationCheck::Ok)
        return check;
    // P of 3 rounds passes and F of 3 is refused. With one round in all, the letter is not looked
    // at.
    const bool first = (round.roundLetter == QLatin1String("P") && round.rounds > 1) || round.rounds == 1;
    if (!first)
        return DeclarationCheck::NotFirstRound;
    readListRound(list, row, round);
    round.roundName = services.keywordLabel(round.roundLetter == QLatin1String("P") ? QStringLiteral("l_preliminaries")
                                                                                    : QStringLiteral("l_finals"));
    return DeclarationCheck::Ok;
}

QString DeclarationRefusal(DeclarationCheck check)
{
    switch (check) {
    case DeclarationCheck::NoneSelected:
        return QStringLiteral("Please select an event round that is not completed.");
    case DeclarationCheck::SeveralSelected:
        return QStringLiteral("Please select one event at a time !");
    case DeclarationCheck::MultiEvent:
        return QStringLiteral("Individual Multi-Events cannot be accessed with the Declaration Pad.") + QChar(13)
               + QStringLiteral("Select All Events from the Session List above and then select the Multi-Event.");
    case DeclarationCheck::NotFirstRound:
        return QStringLiteral("Declarations can only be performed on the first round of an event.");
    case DeclarationCheck::Ok:
        break;
    }
    return QString();
}

// True means that there is a pad to show, which may be the single row "No entries". After false
// the pad is empty and the reason is in `messages`. The rows are sorted but not yet numbered.
bool BuildDeclarationPad(database::MeetSession& session, const DeclarationRound& round, const QString& padSortOrder,
                         GridArray& pad, ui::Messages& messages)
{
    using namespace padcol;
    pad = GridArray();
    try {
        db::Database& meet = session.MeetDatabase();
        const PadRowSource source = padRowSourceOf(meet, round);
        bool placed = false;
        const std::vector<db::Row> rows = padRoundRows(meet, round, pad, LastDeclaration, placed, messages);
        if (rows.empty())
            return placed;
        pad.redim(1, int(rows.size()), 0, LastDeclaration);
        TeamCache teams(meet, session.MeetSettings());
        int r = 0;
        for (const db::Row& row : rows)
            fillPadRow(session, teams, pad, ++r, row, source, PadKind::Declaration, messages);
        SortPadRows(pad, padSortOrder);
        return true;
    } catch (const errors::Error& error) {
        return padBuildFailed(error, pad, messages);
    }
}

// Returns the number of rows written, or -1 when the database failed and nothing was committed.
// Each row is first judged against the pad as shown and as the meet has it now, then updated where
// its entry exists, and otherwise added as a new entry or reported as taken out. One transaction
// covers both the reading for the comparison and the writing.
int StoreDeclarations(database::MeetSession& session, const DeclarationRound& round, const GridArray& pad,
                      bool entriesWereAdded, ui::Messages& messages, const GridArray* shown)
{
    using namespace padcol;
    db::Database& meet = session.MeetDatabase();
    ui::Messages skipped;
    QList<common::StoredElsewhere> refused;
    try {
        db::Transaction transaction(meet);
        const PadEventValues values = readStoreValues(meet, round.eventPtr);
        // The pad as it would show now, another computer's declarations with it.
        GridArray there;
        if (shown) {
            // What this second build has to say is dropped; the user is told the outcome of the
            // store and not of the comparison.
            ui::Messages unused;
            BuildDeclarationPad(session, round, QString(), there, unused);
        }
        const QHash<QString, int> shownRows = shown ? padRowsByKey(*shown) : QHash<QString, int>();
        const QHash<QString, int> thereRows = padRowsByKey(there);
        int written = 0;
        for (int r = pad.firstRow(); r <= pad.lastRow(); ++r) {
            const qint64 key = wholeNumber(pad.value(r, Number));
            // Passes over the row "No entries", whose number is 0.
            if (key < 1)
                continue;
            switch (judgePadRow(pad, r, shown, shownRows, there, thereRows, {Mark})) {
            case PadRowWrite::Write:
                break;
            case PadRowWrite::Keep:
                continue;
            case PadRowWrite::Refused:
                refused << common::StoredElsewhere{pad.text(r, Name).trimmed(), QStringLiteral("declaration"),
                                                   codeShown(there, thereRows.value(padRowKey(pad, r))), codeShown(pad, r)};
                continue;
            }
            // A boolean is what ClearPadMarks leaves in the cell. Read as text it would be
            // "false", so it is turned into an empty code here.
            const QString code = pad.value(r, Mark).typeId() == QMetaType::Bool ? QString() : pad.text(r, Mark).trimmed();
            QString stored = kSpace;
            // An invalid variant means that Scr_stat is left out of the statement. S scratches the
            // entry, D and A take a scratch back, and no code clears the declaration without
            // touching the scratch state.
            QVariant scratched; // unchanged
            if (code == QLatin1String("S")) {
                stored = code;
                scratched = true;
            } else if (code == QLatin1String("D") || code == QLatin1String("A")) {
                stored = code;
                scratched = false;
            }
            const auto [table, where, eventPtr, keys] = padRowPlace(round, pad, r, key);
            // Whether the row still exists is asked beforehand, since an UPDATE that matches no
            // row is not an error and a declaration would be lost in silence.
            if (meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM ") + table + where, keys)) {
                if (scratched.isValid())
                    meet.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Dec_stat = ?, Scr_stat = ?") + where,
                                 {stored, scratched, key, eventPtr});
                else
                    meet.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Dec_stat = ?") + where,
                                 {stored, key, eventPtr});
                ++written;
                continue;
            }
            if (round.relay) {
                // The relay team was taken out meanwhile; a new teamless relay would be worse than none.
                skipped.message(QStringLiteral("The relay ") + pad.text(r, Name).trimmed() + QStringLiteral(" '")
                                + pad.text(r, TeamAbbr).trimmed()
                                + QStringLiteral("' is no longer entered: its declaration was not stored."));
                continue;
            }
            if (shown && shownRows.contains(padRowKey(pad, r))) {
                // An entry the pad showed, taken out meanwhile by someone else: putting it back
                // would undo their work.
                skipped.message(pad.text(r, Name).trimmed() + QStringLiteral(" is no longer entered in event ")
                                + round.eventNumber.trimmed() + QStringLiteral(": the declaration was not stored."));
                continue;
            }
            // Reached for individuals whose entry is not in the meet and was not on the shown pad:
            // athletes added on this one. When the caller gave no shown pad, any individual
            // without an entry counts as added.
            std::optional<db::NewRow> entry = newPadEntry(session, pad, r, key, eventPtr, values, entriesWereAdded, skipped);
            if (!entry)
                continue;
            entry->set(QStringLiteral("Dec_stat"), stored);
            if (scratched.isValid())
                entry->set(QStringLiteral("Scr_stat"), scratched);
            entry->update();
            ++written;
        }
        transaction.commit();
        // Reported after the commit, so the transaction is not held open by it.
        if (!refused.isEmpty())
            skipped.message(common::StoredElsewhereText(refused, QString()));
        return padRowsStored(written, skipped, messages);
    } catch (const errors::Error& error) {
        messages.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Storing the declarations"), error));
        return -1;
    }
}

// --- the Scratch Pad command ---------------------------------------------------------------------

ScratchPadCheck CheckScratchPadSelection(const GridArray& list, const common::MeetServices& services,
                                         ScratchPadRound& round)
{
    int row = 0;
    if (const ScratchPadCheck check = pickListRound<ScratchPadCheck>(list, row, round); check != ScratchPadCheck::Ok)
        return check;
    // The statuses that say the round is over, by rounds and round.
    QString done;
    const QString& letter = round.roundLetter;
    // The letters move on with the rounds. In an event of 3 rounds, P counts as over with status A
    // or S, S with B or S, and F with C or S, so status A closes the first round but leaves the
    // second open. A letter that does not fit the number of rounds gives an empty list and is not
    // refused here.
    if (round.rounds == 1 || (round.rounds >= 2 && round.rounds <= 4 && letter == QLatin1String("P")))
        done = QStringLiteral("AS");
    else if ((round.rounds == 2 && letter == QLatin1String("F")) || (round.rounds == 3 && letter == QLatin1String("S"))
             || (round.rounds == 4 && letter == QLatin1String("Q")))
        done = QStringLiteral("BS");
    else if ((round.rounds == 3 && letter == QLatin1String("F")) || (round.rounds == 4 && letter == QLatin1String("S")))
        done = QStringLiteral("CS");
    else if (round.rounds == 4 && letter == QLatin1String("F"))
        done = QStringLiteral("DS");
    if (!done.isEmpty() && done.contains(list.text(row, seedcol::EventStatus).trimmed()))
        return ScratchPadCheck::Completed;
    readListRound(list, row, round);
    // A letter other than P, Q or S gets the label of the finals, which covers F.
    const char* label = letter == QLatin1String("P")   ? "l_preliminaries"
                        : letter == QLatin1String("Q") ? "l_quarterfinals"
                        : letter == QLatin1String("S") ? "l_semifinals"
                                                       : "l_finals";
    round.roundName = services.keywordLabel(QString::fromLatin1(label));
    return ScratchPadCheck::Ok;
}

QString ScratchPadRefusal(ScratchPadCheck check)
{
    switch (check) {
    case ScratchPadCheck::NoneSelected:
    case ScratchPadCheck::Completed:
        return QStringLiteral("Please select an event round that is not completed.");
    case ScratchPadCheck::SeveralSelected:
        return QStringLiteral("Please select one event at a time !");
    case ScratchPadCheck::MultiEvent:
        return QStringLiteral("Individual Multi-Events cannot be accessed with the Scratch Pad.") + QChar(13)
               + QStringLiteral("Select All Events from the Session List above and then select the Multi-Event.");
    case ScratchPadCheck::Ok:
        break;
    }
    return QString();
}

QString PreviousRoundLetter(const QString& roundLetter, int rounds)
{
    // Walks one step back through the rounds: with 4 rounds F comes from S, S from Q and Q from P;
    // with 3 rounds S comes from P; with 2 rounds F does. An empty result means that there is no
    // earlier round, and the build and the store of the scratch pad use it as their test for a
    // first round.
    if (rounds <= 1 || roundLetter == QLatin1String("P"))
        return QString();
    if (roundLetter == QLatin1String("F"))
        return rounds == 2 ? QStringLiteral("P") : QStringLiteral("S");
    if (roundLetter == QLatin1String("S"))
        return rounds == 3 ? QStringLiteral("P") : QStringLiteral("Q");
    if (roundLetter == QLatin1String("Q"))
        return QStringLiteral("P");
    return QString();
}

// A first round lists each entry with its seed place. A later round lists those who came through
// the round before, with their place there, so fewer rows may result than were read. trkField is
// an output for the caller, who needs it when entries are added; it is T until the event has been
// read.
bool BuildScratchPad(database::MeetSession& session, const ScratchPadRound& round, const QString& padSortOrder,
                     GridArray& pad, QString& trkField, ui::Messages& messages)
{
    using namespace padcol;
    pad = GridArray();
    trkField = QStringLiteral("T");
    try {
        db::Database& meet = session.MeetDatabase();
        const PadRowSource source = padRowSourceOf(meet, round);
        trkField = source.trkField;
        bool placed = false;
        const std::vector<db::Row> rows = padRoundRows(meet, round, pad, Last, placed, messages);
        if (rows.empty())
            return placed;
        const QString previous = PreviousRoundLetter(round.roundLetter, round.rounds);
        // Used for later rounds alone: it leads the column names of the previous round, where
        // status, place and judged place are read.
        const QString prefix = common::RoundColumnPrefix(previous);
        const QChar separator = session.services().formats().separatorInUse();
        // Sized for each row read, since it is not yet known how many will be left out; the
        // surplus is cut off after the loop.
        pad.redim(1, int(rows.size()), 0, Last);
        TeamCache teams(meet, session.MeetSettings());
        int r = 0;
        for (const db::Row& row : rows) {
            qint64 place = 0;
            if (previous.isEmpty()) {
                place = row.isNull(QStringLiteral("Seed_place")) ? 0 : row.toLong(QStringLiteral("Seed_place"));
            } else {
                // A later round lists who has a mark from the round before and was not disqualified there.
                if (row.text(prefix + QStringLiteral("stat")).contains(QLatin1Char('Q')))
                    continue;
                common::SeedMark seed;
                seed.mark = QStringLiteral("0") + separator + QStringLiteral("00");
                // The mark is read here just to decide whether the row belongs on the pad.
                // fillPadRow reads it again with the real messages, so the user is not told the
                // same thing twice.
                ui::Messages ignored;
                common::GetSeedMark(row, round.roundLetter, round.rounds, seed, session.services(), ignored);
                if (common::LeadingNumber(seed.mark, separator) == 0)
                    continue;
                place = row.toLong(prefix + QStringLiteral("place"));
                // A judged place above 0 outranks the computed one: place 3 with judged place 2 is
                // shown as 2.
                if (row.toLong(prefix + QStringLiteral("jdplace")) > 0)
                    place = row.toLong(prefix + QStringLiteral("jdplace"));
            }
            fillPadRow(session, teams, pad, ++r, row, source, PadKind::Scratch, messages);
            // Has to follow fillPadRow, which blanks the row before filling it.
            pad.set(r, Place, QString::number(place));
        }
        // Entries exist but none of them qualified. The array still has its full size with
        // unfilled rows, so it is dropped and not handed out.
        if (r == 0) {
            pad = GridArray();
            messages.message(QStringLiteral("No entries have a result in the previous round !"));
            return false;
        }
        if (r < pad.rowCount())
            pad.redimPreserve(r);
        SortPadRows(pad, padSortOrder);
        return true;
    } catch (const errors::Error& error) {
        return padBuildFailed(error, pad, messages);
    }
}

// Works like StoreDeclarations, with the same results and the same comparison against the shown
// pad, but writes a set of marks. Where the scratch goes depends on the round: a first round sets
// Scr_stat on the entry, a later one sets the status column of the round before. The exhibition
// mark goes to the column of the round itself.
int StoreScratchPad(database::MeetSession& session, const ScratchPadRound& round, const GridArray& pad,
                    bool entriesWereAdded, ui::Messages& messages, const GridArray* shown)
{
    using namespace padcol;
    db::Database& meet = session.MeetDatabase();
    const QString previous = PreviousRoundLetter(round.roundLetter, round.rounds);
    const QString exhibitionField = common::RoundColumnPrefix(round.roundLetter) + QStringLiteral("exh");
    ui::Messages skipped;
    QList<common::StoredElsewhere> refused;
    // The marks of a row, for the official.
    const auto marksShown = [&](const GridArray& rows, int r) {
        QStringList marks;
        if (rows.boolean(r, Mark))
            marks << QStringLiteral("scratched");
        if (rows.boolean(r, Alternate))
            marks << QStringLiteral("alternate");
        if (rows.boolean(r, Exhibition))
            marks << QStringLiteral("exhibition");
        const QString special = rows.value(r, Status).typeId() == QMetaType::Bool ? QString() : rows.text(r, Status).trimmed();
        // The special status is named for a first round alone, in line with the columns that are
        // compared and stored.
        if (previous.isEmpty() && !special.isEmpty())
            marks << QStringLiteral("status ") + special;
        return marks.isEmpty() ? QStringLiteral("no marks") : marks.join(QStringLiteral(", "));
    };
    try {
        db::Transaction transaction(meet);
        const PadEventValues values = readStoreValues(meet, round.eventPtr);
        // The pad as it would show now, another computer's marks with it.
        GridArray there;
        if (shown) {
            ui::Messages unused;
            QString unusedField;
            BuildScratchPad(session, round, QString(), there, unusedField, unused);
        }
        const QHash<QString, int> shownRows = shown ? padRowsByKey(*shown) : QHash<QString, int>();
        const QHash<QString, int> thereRows = padRowsByKey(there);
        // The columns compared must be the ones written below. A later round does not store
        // Status, so a difference there must not cause a refusal.
        const QList<int> marked = previous.isEmpty() ? QList<int>{Mark, Alternate, Exhibition, Status}
                                                     : QList<int>{Mark, Alternate, Exhibition};
        int written = 0;
        for (int r = pad.firstRow(); r <= pad.lastRow(); ++r) {
            const qint64 key = wholeNumber(pad.value(r, Number));
            if (key < 1)
                continue;
            switch (judgePadRow(pad, r, shown, shownRows, there, thereRows, marked)) {
            case PadRowWrite::Write:
                break;
            case PadRowWrite::Keep:
                continue;
            case PadRowWrite::Refused:
                refused << common::StoredElsewhere{pad.text(r, Name).trimmed(), QStringLiteral("entry's marks"),
                                                   marksShown(there, thereRows.value(padRowKey(pad, r))),
                                                   marksShown(pad, r)};
                continue;
            }
            const auto [table, where, eventPtr, keys] = padRowPlace(round, pad, r, key);
            if (!meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM ") + table + where, keys)) {
                // A row typed on the pad has no entry yet and is to be added; one that was read
                // had an entry, which is gone now. The filled AddedCourse column tells them apart.
                // A relay cannot be added on a pad, so a relay that is not found is reported in
                // either case.
                const bool addedOnPad = !pad.text(r, AddedCourse).trimmed().isEmpty();
                if (round.relay || !addedOnPad) {
                    // Taken out meanwhile by someone else: putting it back would undo their work.
                    skipped.message(pad.text(r, Name).trimmed() + QStringLiteral(" is no longer entered in event ")
                                    + round.eventNumber.trimmed() + QStringLiteral(": its changes were not stored."));
                    continue;
                }
                std::optional<db::NewRow> entry =
                    newPadEntry(session, pad, r, key, eventPtr, values, entriesWereAdded, skipped);
                if (!entry)
                    continue;
                // The new entry is stored with its key and perhaps its seed, and the UPDATE below
                // then sets its marks. New and old rows thus share one piece of code for the
                // marks.
                entry->update();
            }
            // Assignments and parameters grow in step: each text added to one needs its value
            // added to the other at the same place, and the two keys of the WHERE clause come at
            // the very end.
            QStringList assignments{QStringLiteral("Alt_stat = ?")};
            QVariantList params{pad.boolean(r, Alternate)};
            if (previous.isEmpty()) {
                assignments << QStringLiteral("Scr_stat = ?") << QStringLiteral("Spec_stat = ?");
                const QString special = pad.value(r, Status).typeId() == QMetaType::Bool ? QString() : pad.text(r, Status);
                params << pad.boolean(r, Mark) << (special.trimmed().isEmpty() ? kSpace : special.left(1));
            } else {
                assignments << common::RoundColumnPrefix(previous) + QStringLiteral("stat = ?");
                // In the final of a two-round event a scratch is a Z in the status of the
                // preliminaries, and an unmarked row gets a blank there. Rows with a Q in that
                // column were left out when the pad was built.
                params << (pad.boolean(r, Mark) ? QStringLiteral("Z") : kSpace);
            }
            assignments << exhibitionField + QStringLiteral(" = ?");
            params << (pad.boolean(r, Exhibition) ? QStringLiteral("X") : kSpace);
            meet.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
                             + where,
                         params + keys);
            ++written;
        }
        transaction.commit();
        if (!refused.isEmpty())
            skipped.message(common::StoredElsewhereText(refused, QString()));
        return padRowsStored(written, skipped, messages);
    } catch (const errors::Error& error) {
        messages.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Storing the scratch pad"), error));
        return -1;
    }
}

// --- Copy Entries --------------------------------------------------------------------------------

bool CopyEntriesArray(database::MeetSession& session, qint64 sourceEvtPtr, const QString& padSortOrder, GridArray& pad,
                      int& rounds, QString& trkField, QString& roundLabel, ui::Messages& messages)
{
    // Builds the list from which entries are copied to another event. It starts from an event
    // number instead of a selected round, so title, letter and rounds are worked out from the
    // Event row here. An event without entries is a refusal and gets no placeholder, since there
    // is nothing to copy.
    pad = GridArray();
    try {
        db::Database& meet = session.MeetDatabase();
        const auto event = meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {sourceEvtPtr});
        if (!event) {
            messages.message(QStringLiteral("Cannot find source event in database !"));
            return false;
        }
        PadRowSource source;
        source.eventPtr = sourceEvtPtr;
        source.eventNumber = eventNumberText(*event);
        source.relay = event->text(QStringLiteral("Ind_rel")).trimmed() == QLatin1String("R");
        source.kindCode = event->text(QStringLiteral("Event_stroke"));
        source.trkField = event->text(QStringLiteral("Trk_Field")).trimmed();
        source.rounds = int(event->toDouble(QStringLiteral("Event_rounds")));
        // Entries are listed with the seed of the first round, P when there are several rounds and
        // F otherwise, however far the event has got.
        source.roundLetter = source.rounds > 1 ? QStringLiteral("P") : QStringLiteral("F");
        source.title = common::FormatEventTitle(
            event->text(QStringLiteral("Event_sex")), float(event->toDouble(QStringLiteral("Event_dist"))), source.kindCode,
            int(event->toDouble(QStringLiteral("Low_age"))), int(event->toDouble(QStringLiteral("High_Age"))),
            int(event->toDouble(QStringLiteral("Div_no"))), event->text(QStringLiteral("Res_Meas")),
            event->text(QStringLiteral("event_note")), event->text(QStringLiteral("Event_Type")), event->text(QStringLiteral("Ind_rel")),
            int(event->toDouble(QStringLiteral("Relay_size"))), false, false, false, session.services());
        // The three outputs are filled before the entries are read, so they hold the event's
        // values even when the result is false for want of entries. With 0 rounds the label stays
        // empty.
        rounds = source.rounds;
        trkField = source.trkField;
        roundLabel = source.rounds > 1    ? session.services().keywordLabel(QStringLiteral("l_preliminaries"))
                     : source.rounds == 1 ? session.services().keywordLabel(QStringLiteral("l_finals"))
                                          : QString();
        const std::vector<db::Row> rows = meet.select(source.relay ? QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ?")
                                                                   : QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ?"),
                                                      {sourceEvtPtr});
        if (rows.empty()) {
            messages.message(QStringLiteral("No entries found in source event !"));
            return false;
        }
        pad.redim(1, int(rows.size()), 0, padcol::Last);
        TeamCache teams(meet, session.MeetSettings());
        int r = 0;
        // The copy kind leaves each row unmarked, so nothing is chosen until the user marks it.
        for (const db::Row& row : rows)
            fillPadRow(session, teams, pad, ++r, row, source, PadKind::Copy, messages);
        SortPadRows(pad, padSortOrder);
        return true;
    } catch (const errors::Error& error) {
        return padBuildFailed(error, pad, messages);
    }
}

} // namespace velmora::seeding
