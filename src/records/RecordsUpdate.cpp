/*
 * Finds the meet's marks that beat stored records, lays them out for review and stores the
 * accepted ones. The scan reports at most one breaker for each grid row, AddRecordReviewRows turns
 * it into an old row and a new row, and ApplyRecordReview writes the new rows still ticked. All
 * three steps refer to a record by its row number in the records grid, so the grid must keep its
 * rows in place from scan to update. Before storing, the old row's value is compared with the
 * database again, which catches a record changed in between.
 */
#include "records/RecordsUpdate.h"

#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "records/RecordsGrid.h"

#include <QDate>
#include <QHash>

#include <array>
#include <vector>

namespace velmora::records {

namespace Col = RecordColumn;
namespace Rev = ReviewColumn;

namespace {

// The rounds in the order their candidates are compared, with their field prefixes.
struct Round {
    // The letter is matched against the round columns of the wind, relay name and session tables;
    // the prefix starts the column names of a result, as in Fin_Time.
    const char* letter;
    const char* prefix;
};
// The position in this array is also the index into marks, heats, winds and readings, so all of
// them follow this order. Since only a strictly better mark replaces the best, the round listed
// first keeps a tie.
constexpr std::array<Round, 4> kRounds{{{"F", "Fin"}, {"P", "Pre"}, {"S", "Sem"}, {"Q", "Qtr"}}};

// Stands in for a track record without a mark, so that a real time comes out lower.
constexpr float NoTime = 99999.0f;
// The highest heat number that has a place in the readings.
constexpr int WindHeats = 99;

// A wind as a number: the number the text begins with, either decimal separator; 0 for none.
double windValue(const QString& text)
{
    QString t = text.trimmed();
    // A reading written 2,1 becomes 2.1; without this the number would end at the comma.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return common::LeadingNumber(t);
}

// What the scan needs of an event. An event pointer not in the table gets these defaults, which
// switch off both the age test and the wind test.
struct EventInfo {
    bool multiAge = false;
    QString kind;
    double distance = 0;
};

// One entry or relay with its four rounds, so that the scan can treat both alike.
struct Competitor {
    qint64 key = 0; // Ath_no or Relay_no
    qint64 teamNo = 0;
    bool known = true; // the athlete of an individual entry is in the Athlete table
    int age = 0;
    QString sex;
    std::array<float, 4> marks{};
    std::array<int, 4> heats{};
    std::array<QString, 4> winds;
};

struct AthleteInfo {
    int age = 0;
    QString sex;
};

// One event's entries (or relays) with their wind readings, read once for all its rows.
struct EventResults {
    // Together with relay this tells which event is loaded. The -1 differs from a real event
    // pointer, so the first row scanned causes a load.
    qint64 eventPtr = -1;
    bool relay = false;
    bool trackWind = false;
    bool fieldWind = false;
    std::vector<Competitor> competitors;
    // Heat readings of rounds F, P, S, Q (in kRounds order), heats 1 to 99.
    std::array<std::vector<QString>, 4> readings;
};

// Replaces the contents of results with one event's competitors, from Relay or Entry, and the wind
// readings of its heats if the event needs them.
void loadEvent(db::Database& meet, EventResults& results, qint64 eventPtr, bool relay, const EventInfo& event,
               const QHash<qint64, AthleteInfo>& athletes, bool windReadings)
{
    // Starting from an empty value keeps competitors, wind flags and readings of the previous
    // event out of this one.
    results = EventResults();
    results.eventPtr = eventPtr;
    results.relay = relay;
    if (windReadings) {
        // The length test matters because contains is true for an empty text and for a run of
        // letters such as AB.
        results.trackWind = event.kind.size() == 1 && QStringLiteral("ABEFG").contains(event.kind) && event.distance <= 220;
        results.fieldWind = event.kind.size() == 1 && QStringLiteral("MN").contains(event.kind);
    }
    // The row order decides ties between competitors: the first one read keeps an equal mark.
    const QString sql = relay ? QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY rowid")
                              : QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY rowid");
    db::Query query = meet.query(sql, {eventPtr});
    while (query.next()) {
        const db::Row& r = query.row();
        Competitor c;
        if (relay) {
            c.key = r.toLong(QStringLiteral("Relay_no"));
            c.teamNo = r.toLong(QStringLiteral("Team_no"));
            c.age = r.toInt(QStringLiteral("Rel_age"));
            c.sex = r.text(QStringLiteral("Rel_sex"));
        } else {
            c.key = r.toLong(QStringLiteral("Ath_no"));
            const auto athlete = athletes.constFind(c.key);
            // An entry whose athlete is missing is kept with known false. It is passed over in a
            // multi-age event, where age and sex are needed, but still counts in others.
            c.known = athlete != athletes.constEnd();
            if (c.known) {
                c.age = athlete->age;
                c.sex = athlete->sex;
            }
        }
        for (size_t i = 0; i < kRounds.size(); ++i) {
            const QString prefix = QString::fromLatin1(kRounds[i].prefix);
            c.marks[i] = float(r.toDouble(prefix + QStringLiteral("_Time")));
            c.heats[i] = r.toInt(prefix + QStringLiteral("_heat"));
            if (!relay)
                c.winds[i] = r.text(prefix + QStringLiteral("_wind"));
        }
        results.competitors.push_back(std::move(c));
    }
    // Readings stay empty for other events, so trackWind has to be tested before they are indexed.
    if (!results.trackWind)
        return;
    for (size_t i = 0; i < kRounds.size(); ++i) {
        std::vector<QString>& heats = results.readings[i];
        // One place more than the heats, so a heat number is its own index and place 0 is unused.
        // A heat without a stored reading keeps this text, which counts as no wind.
        heats.assign(WindHeats + 1, QStringLiteral("-0.0"));
        const std::vector<db::Row> rows = meet.select(
            QStringLiteral("SELECT Heat_no, wind_reading FROM Windreading WHERE event_ptr = ? AND Rnd_ltr = ? ORDER BY Heat_no"),
            {eventPtr, QString::fromLatin1(kRounds[i].letter)});
        for (const db::Row& w : rows) {
            const int heat = w.toInt(QStringLiteral("Heat_no"));
            // Heat numbers outside 1 to 99 would fall outside the vector. If a heat has two
            // readings, the later one read stays.
            if (heat >= 1 && heat <= WindHeats)
                heats[size_t(heat)] = w.text(QStringLiteral("wind_reading"));
        }
    }
}

// Gives one blank in place of an empty text, the same value the review uses for a name that was
// not found.
QString storedOrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

QString RecordsChangedElsewhereText(const QStringList& changedElsewhere)
{
    // An empty text tells the caller that there is nothing to report.
    if (changedElsewhere.isEmpty())
        return QString();
    return QStringLiteral("These records were changed on another computer after the check and were left as they are:")
        + QLatin1Char('\r') + changedElsewhere.join(QLatin1Char('\r')) + QStringLiteral("\r\r")
        + QStringLiteral("Click on Update again to check them.");
}

QString RecordScanProgressText(int row, int found)
{
    return QStringLiteral("Checking: ") + QString::number(row) + QStringLiteral(" - Found: ") + QString::number(found);
}

// Goes through the visible records of one tag and calls found during the scan, in grid order. The
// progress function may be empty, but found must be callable once a record is beaten.
void ScanRecordBreakers(db::Database& meet, const common::GridArray& records, qint64 tagPtr,
                        const common::MeetServices& services, const ScanProgress& progress,
                        const std::function<void(const RecordBreaker&)>& found)
{
    const bool windReadings = services.settings().record_windreadings;
    // Events and athletes are read whole before the loop, so that a row costs no query for them.
    QHash<qint64, EventInfo> events;
    for (const db::Row& e : meet.select(QStringLiteral("SELECT Event_ptr, Multi_age, Event_stroke, Event_dist FROM Event"))) {
        events.insert(e.toLong(QStringLiteral("Event_ptr")),
                      EventInfo{e.toBool(QStringLiteral("Multi_age")), e.text(QStringLiteral("Event_stroke")),
                                e.toDouble(QStringLiteral("Event_dist"))});
    }
    QHash<qint64, AthleteInfo> athletes;
    for (const db::Row& a : meet.select(QStringLiteral("SELECT Ath_no, Ath_age, Ath_Sex FROM Athlete")))
        athletes.insert(a.toLong(QStringLiteral("Ath_no")), AthleteInfo{a.toInt(QStringLiteral("Ath_age")), a.text(QStringLiteral("Ath_Sex"))});

    EventResults results;
    int count = 0;
    for (int row = 1; row <= records.lastRow(); ++row) {
        if (progress)
            progress(row, count);
        if (records.text(row, Col::TagPtr).toLongLong() != tagPtr || records.boolean(row, Col::Hide))
            continue;
        const bool track = records.text(row, Col::TrackOrField) == QLatin1String("T");
        float recordMark = float(common::LeadingNumber(records.text(row, Col::Value).trimmed()));
        // A slot without a mark must be beatable from either side: a track record starts from
        // NoTime, while a field record starts from 0.
        if (recordMark == 0.0f)
            recordMark = track ? NoTime : 0.0f;
        const QString gender = records.text(row, Col::Gender);
        const int low = WholeNumberOf(records.text(row, Col::LowAge));
        const int high = WholeNumberOf(records.text(row, Col::HighAge));
        const QString code = records.text(row, Col::IndRel);
        const bool relay = code == QLatin1String("R");
        const qint64 eventPtr = records.text(row, Col::EventPtr).toLongLong();
        const EventInfo event = events.value(eventPtr);
        // Rows that follow each other for the same event share one load. The relay flag is
        // compared too, since it decides which table was read.
        if (results.eventPtr != eventPtr || results.relay != relay)
            loadEvent(meet, results, eventPtr, relay, event, athletes, windReadings);

        // The mark to beat, which tightens as better ones turn up, so key and round end with the
        // best competitor of the slot.
        float best = recordMark;
        qint64 key = 0;
        QString round;
        for (const Competitor& c : results.competitors) {
            // Only a multi-age event has its competitors sorted by sex and age here. Both limits
            // are included: 11-12 takes ages 11 and 12.
            if (event.multiAge && (!c.known || c.sex != gender || c.age < low || c.age > high))
                continue;
            bool improved = false;
            for (size_t i = 0; i < kRounds.size(); ++i) {
                const float stored = c.marks[i];
                // Marks of 1 or less are not taken as results, which also passes over rounds
                // stored as 0.
                if (!(stored > 1.0f))
                    continue;
                float candidate = 0;
                if (track) {
                    // A heat above 99 has no reading: it is not refused for wind.
                    if (c.heats[i] > 0 && results.trackWind && c.heats[i] <= WindHeats
                        && windValue(results.readings[i][size_t(c.heats[i])]) > 2.0)
                        continue;
                    candidate = common::RoundUpToHundredth(stored);
                    // Equalling the record does not beat it. With a record of 11.00, a final of
                    // 10.95 is taken first and a preliminary of 10.90 then replaces it; another
                    // competitor's 10.90 changes nothing.
                    if (candidate < recordMark && candidate < best) {
                        best = candidate;
                        round = QString::fromLatin1(kRounds[i].letter);
                        improved = true;
                    }
                } else {
                    // Field winds belong to the competitor's round, not to a heat.
                    if (results.fieldWind && windValue(c.winds[i]) > 2.0)
                        continue;
                    candidate = stored;
                    if (candidate > recordMark && candidate > best) {
                        best = candidate;
                        round = QString::fromLatin1(kRounds[i].letter);
                        improved = true;
                    }
                }
            }
            if (improved && (relay || code == QLatin1String("I")))
                key = c.key;
        }
        if (key > 0) {
            ++count;
            found(RecordBreaker{row, key, best, round});
        }
    }
}

// Adds one breaker to the review as two rows, looking up the holder, team, relay names and date. A
// lookup that finds nothing leaves a blank instead of failing.
void AddRecordReviewRows(db::Database& meet, const RecordBreaker& breaker, const common::GridArray& records,
                         common::GridArray& review, const common::MeetServices& services)
{
    const int row = breaker.row;
    const bool relay = records.text(row, Col::IndRel) == QLatin1String("R");
    const qint64 eventPtr = records.text(row, Col::EventPtr).toLongLong();
    QString holder = QStringLiteral(" ");
    QString team = QStringLiteral(" ");
    QString relayNames = QStringLiteral(" ");
    qint64 teamNo = 0;
    if (!relay) {
        if (const auto a = meet.selectFirst(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no = ?"), {breaker.key})) {
            holder = common::FormatAthleteName(a->text(QStringLiteral("Last_name")), a->text(QStringLiteral("First_name")),
                                               a->text(QStringLiteral("Initial")), a->text(QStringLiteral("Pref_name")), false,
                                               QStringLiteral(" "), services.settings());
            teamNo = a->toLong(QStringLiteral("Team_no"));
        }
    } else {
        if (const auto r = meet.selectFirst(QStringLiteral("SELECT Team_no FROM Relay WHERE Event_ptr = ? AND Relay_no = ?"),
                                            {eventPtr, breaker.key}))
            teamNo = r->toLong(QStringLiteral("Team_no"));
        // Indexed by position 1 to 4, with place 0 unused. Other positions are ignored, and a
        // position stored twice keeps the later row.
        std::array<qint64, 5> legs{};
        for (const db::Row& leg : meet.select(QStringLiteral("SELECT Ath_no, Pos_no FROM RelayNames WHERE Relay_no = ? AND "
                                                             "Event_round = ? ORDER BY rowid"),
                                              {breaker.key, breaker.round})) {
            const int position = leg.toInt(QStringLiteral("Pos_no"));
            if (position > 0 && position < 5)
                legs[size_t(position)] = leg.toLong(QStringLiteral("Ath_no"));
        }
        QString full;
        QString shortText;
        for (int position = 1; position <= 4; ++position) {
            if (legs[size_t(position)] == 0)
                continue;
            const auto a = meet.selectFirst(QStringLiteral("SELECT First_name, Last_name FROM Athlete WHERE Ath_no = ?"),
                                            {legs[size_t(position)]});
            if (!a)
                continue;
            if (!full.trimmed().isEmpty())
                full += QStringLiteral(", ");
            full += a->text(QStringLiteral("First_name")).left(1) + QLatin1Char(' ') + a->text(QStringLiteral("Last_name")).trimmed();
            if (!shortText.trimmed().isEmpty())
                shortText += QStringLiteral(", ");
            shortText += a->text(QStringLiteral("Last_name")).trimmed();
        }
        // Initials are kept if the whole text fits: J Smith, A Brown. Past 50 characters the last
        // names alone are used, cut to 50 if still too long.
        const QString names = full.size() <= 50 ? full : shortText.left(50).trimmed();
        relayNames = storedOrBlank(names);
    }
    if (const auto t = meet.selectFirst(QStringLiteral("SELECT Team_name, Team_short, Team_abbr FROM Team WHERE Team_no = ?"),
                                        {teamNo})) {
        const QString shortName = t->text(QStringLiteral("Team_short"));
        // The abbreviation steps in when the team has no short name. A relay's holder is the full
        // team name.
        team = storedOrBlank(shortName.trimmed().isEmpty() ? t->text(QStringLiteral("Team_abbr")) : shortName);
        if (relay)
            holder = storedOrBlank(t->text(QStringLiteral("Team_name")));
    }
    // A record holds 39 characters of its holder; a long name in the name style is cut here.
    holder = storedOrBlank(holder.left(39));

    // The meet's first day is the fallback. When the round has a session, its day number moves the
    // date: a start on 10 June and day 3 give 12 June.
    QDate date = services.settings().Meet_start;
    if (const auto item = meet.selectFirst(QStringLiteral("SELECT Sess_ptr FROM Sessitem WHERE Event_ptr = ? AND Sess_rnd = ? "
                                                          "ORDER BY rowid"),
                                           {eventPtr, breaker.round})) {
        if (const auto session = meet.selectFirst(QStringLiteral("SELECT Sess_day FROM Session WHERE Sess_ptr = ?"),
                                                  {item->toLong(QStringLiteral("Sess_ptr"))}))
            date = date.addDays(session->toInt(QStringLiteral("Sess_day")) - 1);
    }
    const bool dated = date.isValid();

    // Rows come in pairs, the old record on an odd row and the new one on the even row after it: 1
    // and 2, then 3 and 4. ApplyRecordReview depends on this.
    const int oldRow = review.rowCount() == 0 ? 1 : review.lastRow() + 1;
    if (review.rowCount() == 0)
        review.redim(1, 2, 0, Rev::Last);
    else
        review.redimPreserve(oldRow + 1);
    const int newRow = oldRow + 1;
    review.set(oldRow, Rev::Kind, QStringLiteral("Old"));
    review.set(oldRow, Rev::Incl, false);
    review.set(newRow, Rev::Kind, QStringLiteral("New"));
    review.set(newRow, Rev::Incl, true);
    for (const int r : {oldRow, newRow}) {
        review.set(r, Rev::Number, records.text(row, Col::Number));
        review.set(r, Rev::Title, records.text(row, Col::Title));
        // The way back from the review to the slot in the records grid.
        review.set(r, Rev::RecordRow, QString::number(row));
    }
    // Each pair names the review column first and the records column it is filled from second.
    const std::pair<int, int> old[] = {{Rev::Mark, Col::Mark},         {Rev::Year, Col::Year},
                                       {Rev::Month, Col::Month},       {Rev::Day, Col::Day},
                                       {Rev::Holder, Col::Holder},     {Rev::RelayNames, Col::RelayNames},
                                       {Rev::Team, Col::Team},         {Rev::Value, Col::Value}};
    for (const auto& [to, from] : old)
        review.set(oldRow, to, records.text(row, from));
    review.set(newRow, Rev::Mark,
               common::FormatMark(breaker.mark, records.text(row, Col::TrackOrField), records.text(row, Col::Measure),
                                  records.text(row, Col::Kind), QStringLiteral(" "), false, records.boolean(row, Col::Hand),
                                  false, false, services));
    review.set(newRow, Rev::Year, dated ? QString::number(date.year()) : QStringLiteral(" "));
    review.set(newRow, Rev::Month, dated ? QString::number(date.month()) : QStringLiteral(" "));
    review.set(newRow, Rev::Day, dated ? QString::number(date.day()) : QStringLiteral(" "));
    review.set(newRow, Rev::Holder, holder);
    review.set(newRow, Rev::RelayNames, relayNames);
    review.set(newRow, Rev::Team, team);
    // Seven digits hide the noise of a float: 10.9 is held as 10.8999996 and is written 10.9. This
    // text, not the formatted mark, is what gets stored later.
    review.set(newRow, Rev::Value, QString::number(double(breaker.mark), 'g', 7));
}

// Returns the number of records stored; those skipped as changed elsewhere are not counted. An
// error on one record ends the whole update before the commit.
int ApplyRecordReview(db::Database& meet, const common::GridArray& review, const common::GridArray& records,
                      const common::MeetServices& services, QStringList* changedElsewhere)
{
    if (review.rowCount() == 0)
        return 0;
    // A blank or negative part of the date becomes 0, which RecordDateText reads as not given.
    const auto part = [](const QString& text) {
        const int value = WholeNumberOf(text);
        return value > 0 ? value : 0;
    };
    int written = 0;
    db::Transaction transaction(meet);
    // Steps over the even rows, which hold the new records; the old one is at r - 1.
    for (int r = 2; r <= review.lastRow(); r += 2) {
        if (!review.boolean(r, Rev::Incl))
            continue;
        const int row = WholeNumberOf(review.text(r, Rev::RecordRow));
        if (row < 1 || row > records.lastRow())
            continue;
        // The record the check compared with must still be the slot's: a record stored on
        // another computer since then is not overwritten with one it may beat.
        const auto valueOf = [](const QString& text) { return float(common::LeadingNumber(text.trimmed())); };
        // Compared as numbers, so 10.9 and 10.90 are the same record. A difference skips this
        // record only, and the others are still stored.
        if (valueOf(StoredSlotValueText(meet, records, row, services)) != valueOf(review.text(r - 1, Rev::Value))) {
            if (changedElsewhere)
                changedElsewhere->append(records.text(row, Col::Number).trimmed() + QLatin1Char(' ')
                                         + records.text(row, Col::Title).trimmed());
            continue;
        }
        SlotRecord record;
        record.value = float(common::LeadingNumber(review.text(r, Rev::Value).trimmed()));
        // The measure comes from the slot, not from the review, which does not carry it.
        record.course = records.text(row, Col::Measure);
        record.year = part(review.text(r, Rev::Year));
        record.month = part(review.text(r, Rev::Month));
        record.day = part(review.text(r, Rev::Day));
        record.holder = review.text(r, Rev::Holder);
        record.relayNames = review.text(r, Rev::RelayNames);
        record.team = review.text(r, Rev::Team);
        try {
            StoreSlotRecord(meet, records, row, record, services);
        } catch (const std::exception& e) {
            // The error keeps its number if it has one, and the event is put before its text so
            // the user can tell which record failed.
            const auto* numbered = dynamic_cast<const errors::Error*>(&e);
            throw errors::Error(numbered ? numbered->number() : errors::err::FileAccess,
                                QStringLiteral("the record of event ") + records.text(row, Col::Number).trimmed() + QLatin1Char(' ')
                                    + records.text(row, Col::Title).trimmed() + QStringLiteral(": ")
                                    + (numbered ? numbered->text() : QString::fromLocal8Bit(e.what())));
        }
        ++written;
    }
    transaction.commit();
    return written;
}

} // namespace velmora::records
