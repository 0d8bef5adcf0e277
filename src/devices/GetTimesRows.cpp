/*
 * Turns what a timing file says about a competitor into rows of the meet database, for heats
 * stored by competitor number. A number leads to an athlete and from there to an entry row, a team
 * text leads to a relay row, and rows that do not exist yet are added. The event's gender and seed
 * measure are loaded first, since the lookups and the added rows need them. Rows added this way
 * are not in the round held in memory, so the round is opened again before it is placed.
 */
#include "devices/GetTimesRows.h"

#include "common/HeatArray.h"
#include "common/HeatAssignments.h"
#include "database/MeetSession.h"
#include "devices/GetTimes.h"
#include "platform/errors/Error.h"
#include "run/ResultEntry.h"
#include "run/RunRound.h"

namespace velmora::devices {

using namespace Qt::StringLiterals;

bool AnyNamedRow(const common::HeatArray& heatRows)
{
    // The row count is part of the loop condition so that an array without rows is never read,
    // whatever its bounds say. A name of blanks counts as no name.
    for (int r = heatRows.firstRow(); r <= heatRows.lastRow() && heatRows.rowCount() > 0; ++r) {
        if (!heatRows.text(r, common::HeatColumn::Name).trimmed().isEmpty())
            return true;
    }
    return false;
}

NumberModeFacts LoadNumberModeFacts(db::Database& meet, const run::OpenRound& round)
{
    NumberModeFacts facts;
    // A missing event or a blank field leaves X and the default measure in force.
    if (const auto event = meet.selectFirst(u"SELECT Event_gender, Seed_Meas FROM Event WHERE Event_ptr = ?"_s,
                                            {round.eventPtr})) {
        const QString gender = event->text(u"Event_gender"_s).trimmed();
        facts.gender = gender.isEmpty() ? u"X"_s : gender;
        const QString measure = event->text(u"Seed_Meas"_s).trimmed();
        if (!measure.isEmpty())
            facts.seedMeasure = measure;
    }
    return facts;
}

std::optional<qint64> AthleteOfNumber(db::Database& meet, int compNo, const QString& gender)
{
    // When several athletes hold the number, the lowest Ath_no wins. With M or F, a number held
    // only by the other sex finds nobody.
    const std::optional<db::Row> athlete =
        gender == u"X"_s
            ? meet.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Comp_no = ? ORDER BY Ath_no"_s, {compNo})
            : meet.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Ath_Sex = ? AND Comp_no = ? ORDER BY Ath_no"_s,
                               {gender, compNo});
    if (!athlete)
        return std::nullopt;
    return athlete->toLong(u"Ath_no"_s);
}

db::Row EntryRowOfAthlete(db::Database& meet, const run::OpenRound& round, qint64 athNo,
                          const NumberModeFacts& facts, bool alsoCombined)
{
    std::optional<db::Row> row = common::FindEntryRecord(meet, u"I"_s, qint32(athNo), round.eventPtr, 0, round.multPtr);
    if (!row) {
        db::NewRow added = meet.addNew(common::RoundTableName(u"I"_s, round.multPtr));
        added.set(u"Ath_no"_s, athNo);
        added.set(u"Event_ptr"_s, round.eventPtr);
        if (round.multPtr > 0)
            added.set(u"Mult_ptr"_s, round.multPtr);
        added.set(u"ConvSeed_course"_s, facts.seedMeasure);
        added.update();
        // Read back after the insert, because callers need the stored row with the columns not set
        // here.
        row = common::FindEntryRecord(meet, u"I"_s, qint32(athNo), round.eventPtr, 0, round.multPtr);
    }
    // Checked apart from the row above: an athlete who already has the sub-event row can still
    // lack the combined one.
    if (alsoCombined && round.multPtr > 0 && !common::FindEntryRecord(meet, u"I"_s, qint32(athNo), round.eventPtr, 0, 0)) {
        db::NewRow added = meet.addNew(u"Entry"_s);
        added.set(u"Ath_no"_s, athNo);
        added.set(u"Event_ptr"_s, round.eventPtr);
        added.update();
    }
    if (!row)
        throw errors::Error(db::err::NoCurrentRecord, u"the entry of athlete "_s + QString::number(athNo)
                                                         + u" could not be read back."_s);
    return *row;
}

std::optional<db::Row> RelayRowOfTeam(db::Database& meet, const run::OpenRound& round, const QString& teamText,
                                      const NumberModeFacts& facts, bool& allLettersTaken)
{
    allLettersTaken = false;
    QString abbr = teamText.simplified();
    QString letter;
    const qsizetype blank = abbr.lastIndexOf(u' ');
    // A letter counts only as one character from A to Z after the last blank: "CHS b" gives CHS
    // and B. "CHS 2" has no letter, stays five characters long and fails the length test below.
    if (blank > 0 && abbr.size() - blank == 2 && abbr.back().isLetter() && abbr.back().toUpper() >= u'A'
        && abbr.back().toUpper() <= u'Z') {
        letter = abbr.back().toUpper();
        abbr = abbr.left(blank);
    }
    if (abbr.isEmpty() || abbr.size() > 4)
        return std::nullopt;
    const auto team = meet.selectFirst(u"SELECT Team_no FROM Team WHERE Team_abbr = ? ORDER BY Team_no"_s, {abbr});
    if (!team)
        return std::nullopt;
    const qint64 teamNo = team->toLong(u"Team_no"_s);
    const auto relayOf = [&](const QString& ltr) {
        return meet.selectFirst(u"SELECT * FROM Relay WHERE Event_ptr = ? AND Team_no = ? AND Team_ltr = ? "
                                u"ORDER BY Relay_no"_s,
                                {round.eventPtr, teamNo, ltr});
    };
    if (!letter.isEmpty()) {
        if (auto relay = relayOf(letter))
            return relay;
    } else {
        // Takes the first gap: with A and C stored the new relay becomes B. The letter stays empty
        // only when A to Z all exist.
        for (char16_t c = u'A'; c <= u'Z' && letter.isEmpty(); ++c) {
            if (!relayOf(QString(QChar(c))))
                letter = QString(QChar(c));
        }
        if (letter.isEmpty()) {
            allLettersTaken = true;
            return std::nullopt;
        }
    }
    // Reached with a letter the text named but no relay has yet, or with the free letter just
    // found.
    db::NewRow added = meet.addNew(u"Relay"_s);
    added.set(u"Event_ptr"_s, round.eventPtr);
    added.set(u"Team_no"_s, teamNo);
    added.set(u"Team_ltr"_s, letter);
    added.set(u"Rel_age"_s, 0);
    added.set(u"Rel_sex"_s, facts.gender);
    added.set(u"ConvSeed_course"_s, facts.seedMeasure);
    added.update();
    return relayOf(letter);
}

run::DerivedResults DeriveForAthlete(const run::OpenRound& round, const run::PlacingState& state, qint64 athNo,
                                     float mark, const common::MeetServices& services)
{
    // The athlete has no row of the round in memory yet: a scratch row carries the number.
    common::HeatArray scratch(1, 1, 0, common::HeatArrayLastColumn);
    scratch.set(1, common::HeatColumn::Competitor, QString::number(athNo));
    return run::DeriveResults(round, 1, state, mark, scratch, services);
}

void ReopenAndPlace(database::MeetSession& session, GetTimesRequest& request)
{
    run::PlacingState& state = request.state;
    if (!state.eventList || state.eventListRow < 1 || state.eventListRow > state.eventList->lastRow())
        return;
    run::OpenEventRound(session, *state.eventList, state.eventListRow, request.round);
    // Opening can end without an open round or without the lock; nothing is placed then.
    if (!request.round.open || !request.round.lockHeld)
        return;
    // Must come before placing, which works from the same state.
    run::LoadResultFacts(session, request.round, request.heat, state);
    run::PlaceAfterResult(session, request.round, state);
}

QString ErrorText(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

} // namespace velmora::devices
