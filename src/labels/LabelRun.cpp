/*
 * Turns the label screen's choices into rows of a report work table and prints them as award
 * labels or entry cards. cmdCreateReport_Click checks the choices, fills the report parameters,
 * opens a transaction and then either repeats a blank card or walks the ticked rounds of the event
 * list. Each ticked round goes to awardRound or entryRound of one Run, which build the text lines
 * and a sort key and pass both to write. Run also keeps the teams, entries and athletes it has
 * read, so later rounds reuse them. The rows are committed before PrintReport gets the table's
 * name.
 */
#include "labels/LabelRun.h"

#include "common/EventCodes.h"
#include "common/EventList.h"
#include "common/EventTitles.h"
#include "common/HeatArray.h"
#include "common/Names.h"
#include "common/RoundHeats.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "labels/AwardLabelRows.h"
#include "labels/EntryCards.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "reports/EventAgeGroups.h"
#include "reports/EventStandards.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <optional>

namespace velmora::labels {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace col = common::EventListColumn;

namespace {

// The run screen's award stock of a label-screen stock index, -1 for the entry-card stocks.
int runScreenStock(int index)
{
    // Stocks 3, 6, 7, 8 and 9 fall to -1. LabelStockOf takes its template name for exactly these
    // from its own list, so a stock moved in or out of this switch needs that list changed as
    // well.
    switch (index) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    case 10: return 5;
    default: return -1;
    }
}

// The callers read 0 as an empty box and put their own default in its place.
int boxNumber(const QString& text) { return int(common::LeadingNumber(text.trimmed())); }
// Leading zeros make numbers sort properly as text: zeros(7, 3) gives "007", which comes before
// "012".
QString zeros(qint64 n, int width) { return common::PadLeft(QString::number(n), width, u"0"_s); }

// The working state of one run. It holds references to the caller's context, choices and
// databases, so it must not outlive the call that made it.
struct Run {
    LabelRunContext& c;
    const LabelChoices& o;
    const LabelStock& stock;
    const common::MeetServices& services;
    const reports::MainLanguageLabels& labels;
    db::Database& meet;
    db::Database& reportDb;
    // Raised before each row is written, so the first row gets 1. A value of 0 after the rounds
    // means that no row was written.
    qint32 order = 0;
    std::optional<GridArray> tags; // the meet's time-standard tags, once per run
    QHash<qint64, db::Row> teams;
    bool teamsLoaded = false;
    // Every entry by its event, and every athlete, read in one pass each for all the rounds.
    std::optional<QHash<qint64, std::vector<db::Row>>> entriesOfEvent;
    // Filled by loadEntries together with entriesOfEvent, so it stays empty until the first
    // individual round needs it.
    QHash<qint64, db::Row> athletesByNo;
    // What a card shows of its team and of its athlete, made once for all the athlete's cards.
    QHash<qint64, QString> teamNames;
    // compNumber stays empty for a competitor number of 0 or less. It is kept even when the meet
    // does not use competitor numbers, because sort 6 reads it, while the athlete text shows the
    // number under that setting alone.
    struct AthleteTexts {
        QString athlete, regNo, compNumber;
    };
    QHash<qint64, AthleteTexts> athleteTexts;

    bool entryCards() const { return o.labelType != u"A"_s; }
    // The one-inch dot-matrix stocks, the award stocks that print the title with short age groups.
    bool oneInch() const { return o.stock == 4 || o.stock == 10; }

    // The fields a card fills, kept while the cards keep their shape: one statement serves them all.
    QStringList writeFields;
    // No card has -1 lines, so the first write always builds the field list.
    qsizetype writeLines = -1;
    bool writeIndRel = false;

    // Numbers the row, fits its lines to the stock's width and inserts it. The values must be
    // appended in the same order as the fields are listed below: order_no, ind_rel when given, the
    // lines, sort_field.
    void write(const QStringList& lines, const QString& indRel, const QString& key)
    {
        // The second test compares opposites: isEmpty() equal to writeIndRel means the kept list
        // has the ind_rel column and this row has none, or the other way round. An "I" card after
        // an "R" card of equal length keeps the list.
        if (lines.size() != writeLines || indRel.isEmpty() == writeIndRel) {
            writeLines = lines.size();
            writeIndRel = !indRel.isEmpty();
            writeFields = {u"order_no"_s};
            if (writeIndRel)
                writeFields << u"ind_rel"_s;
            // The work table's columns count from 1: a five-line tag fills line_1 to line_5.
            for (qsizetype k = 0; k < lines.size(); ++k)
                writeFields << u"line_"_s + QString::number(k + 1);
            writeFields << u"sort_field"_s;
        }
        QVariantList values;
        values.reserve(writeFields.size());
        values << ++order;
        if (writeIndRel)
            values << indRel;
        for (const QString& line : lines)
            values << FitLabelLine(line, stock.width);
        values << key;
        reportDb.insertValues(stock.table, writeFields, values);
    }

    // Finds the session that holds this event and round, looks up its day in the session list and
    // counts from the meet's start: day 3 gives the start date plus two days. A round without a
    // session, or with one missing from the list, gets the start date.
    QString sessionDate(qint32 eventPtr, const QString& roundLetter) const
    {
        const common::MeetSettingsRecord& s = services.settings();
        QDate day = s.Meet_start;
        const auto item = meet.selectFirst(u"SELECT Sess_ptr FROM Sessitem WHERE Event_ptr = ? AND Sess_rnd = ?"_s,
                                           {eventPtr, roundLetter});
        if (item) {
            int number = 1;
            const QString ptr = QString::number(item->toLong(u"Sess_ptr"_s));
            // Starts at row 2 because row 1 stands for all sessions.
            for (int r = 2; r <= c.sessionList.lastRow() && c.sessionList.rowCount() > 0; ++r)
                if (c.sessionList.text(r, 4).trimmed() == ptr) {
                    // An empty or zero day counts as day 1, so the date never falls before the
                    // meet's start.
                    number = std::max(1, boxNumber(c.sessionList.text(r, 0)));
                    break;
                }
            day = day.addDays(number - 1);
        }
        return reports::ShortDateText(day, services.formats());
    }

    // Letters other than P and S count as finals.
    QString roundWord(const QString& letter) const
    {
        return labels.label(letter == u"P"_s ? u"l_prelims"_s : letter == u"S"_s ? u"l_semis"_s : u"l_finals"_s);
    }

    // Gathers the screen's choices and the event's facts in an AwardRound, lets AwardLabelsOfRound
    // make the labels and writes them. Those rows carry no individual or relay code, so write
    // leaves out the ind_rel column.
    void awardRound(int listRow, const db::Row& event, const QString& roundLetter, const QString& indRel, int rounds,
                    const QString& shownNumber, const QString& title)
    {
        const qint32 eventPtr = qint32(event.toLong(u"Event_ptr"_s));
        AwardRound r;
        r.awardType = o.awardType;
        r.sortBy = o.sortBy;
        r.useNT = o.useNT;
        r.roundLetter = roundLetter;
        r.relay = indRel != u"I"_s;
        r.listRow = listRow;
        r.eventNumberText = shownNumber;
        r.eventTitle = AwardEventTitle(event, indRel, title, oneInch(), services);
        r.heats = boxNumber(c.eventList.text(listRow, col::Heats));
        // An empty or zero place box leaves that end of the range open: low becomes 1 and high
        // 9999. cmdCreateReport_Click checks the boxes with the same defaults, so the two must
        // stay in step.
        const auto low = [](int v) { return v == 0 ? 1 : v; };
        const auto high = [](int v) { return v == 0 ? 9999 : v; };
        r.individualLow = low(boxNumber(o.lowPlace));
        r.individualHigh = high(boxNumber(o.highPlace));
        r.relayLow = low(boxNumber(o.lowRelayPlace));
        r.relayHigh = high(boxNumber(o.highRelayPlace));
        r.relayNames = std::clamp(boxNumber(o.relayNames), 0, 8);
        r.width = stock.width;
        r.sessionDate = sessionDate(eventPtr, roundLetter);
        r.roundWord = AwardRoundWord(roundLetter, labels);
        r.teamFilter = o.teamNo;
        LoadAwardRoundFacts(r, meet, reportDb, event, rounds, 0, tags, services, c.session.prompt());
        loadTeams();
        for (const AwardLabelRow& label : AwardLabelsOfRound(meet, r, 0, teams, services, labels))
            write(QStringList(label.lines.begin(), label.lines.end()), QString(), label.key);
    }

    // The flag, not the size of the hash, tells whether the teams were read, so a meet without
    // teams is not queried again each round.
    void loadTeams()
    {
        if (teamsLoaded)
            return;
        teams = TeamsByNumber(meet);
        teamsLoaded = true;
    }

    // The optional is set before the reading starts, so a meet without entries is also read just
    // once. entryRound keeps a pointer to one event's rows in this hash, which holds because
    // nothing is added after this pass.
    void loadEntries()
    {
        if (entriesOfEvent)
            return;
        entriesOfEvent.emplace();
        // In the order an event's own look-up gives them.
        for (db::Row& e : meet.select(u"SELECT * FROM Entry ORDER BY Event_ptr, rowid"_s))
            (*entriesOfEvent)[e.toLong(u"Event_ptr"_s)].push_back(std::move(e));
        for (db::Row& a : meet.select(u"SELECT * FROM Athlete"_s))
            athletesByNo.insert(a.toLong(u"Ath_no"_s), std::move(a));
    }

    // Writes the filled cards of one round. Relay rows come from a query for the event, individual
    // rows from the entries read for the whole run. Each row then passes the team and heat
    // filters, gets its sort key and texts, and is written.
    void entryRound(int listRow, const db::Row& event, const QString& roundLetter, const QString& indRel, int rounds,
                    const QString& shownNumber, const QString& title)
    {
        const common::MeetSettingsRecord& s = services.settings();
        const qint32 eventPtr = qint32(event.toLong(u"Event_ptr"_s));
        const bool relay = indRel != u"I"_s;
        EntryCardRound r;
        r.stock = o.stock;
        r.relay = relay;
        r.includeMark = o.includeEntryMark;
        // The upper limit of 8 matches the eight leg slots of a card, which are indexed by the
        // leg's position further down.
        r.relayNames = std::clamp(boxNumber(o.relayNames), 0, 8);
        r.sessionDate = sessionDate(eventPtr, roundLetter);
        r.eventNumber = shownNumber;
        r.eventTitle = AwardEventTitle(event, indRel, title, oneInch(), services);
        r.roundWord = roundWord(roundLetter);
        r.kindCode = event.text(u"Event_stroke"_s).left(1);
        r.trkField = event.text(u"Trk_Field"_s).trimmed();
        r.measure = event.text(u"Res_Meas"_s);
        r.multiAge = event.toBool(u"Multi_age"_s);
        const bool track = r.trkField == u"T"_s;
        const QString eventNo = QString::number(event.toInt(u"Event_no"_s));
        // A missing letter becomes a blank so that the event part of the key keeps four
        // characters: event 12 gives "012 " and event 12A gives "012A".
        const QString eventLetter = event.text(u"Event_ltr"_s).isEmpty() ? u" "_s : event.text(u"Event_ltr"_s).left(1);
        const QString listKind = c.eventList.text(listRow, col::ListKind).trimmed();
        // When this is false the card's heat stays 0, which leaves heat and lane off the card and
        // makes the sort key use the entry mark.
        const bool heatLane = o.awardType == 0 || (o.awardType == 3 && listKind == u"Heats"_s);
        const bool worstFirst = o.awardType == 2;
        // The underscores for a relay leg without a name: 28 on the 85-character stocks, 18 on the
        // others. The leg's number gets a third of that, 9 or 6.
        const QString blank = QString(o.stock == 8 || o.stock == 6 ? 28 : 18, u'_');

        QHash<qint64, db::Row> relayAthletes;
        std::vector<db::Row> relayRows;
        // Points at the empty relay rows until something is found, so an individual event without
        // entries simply runs no loop. The pointer also saves copying the event's rows out of the
        // hash.
        const std::vector<db::Row>* entered = &relayRows;
        if (relay) {
            relayRows = AwardRoundRows(meet, eventPtr, 0, relay, relayAthletes);
        } else {
            loadEntries();
            const auto found = entriesOfEvent->constFind(eventPtr);
            if (found != entriesOfEvent->constEnd())
                entered = &found.value();
        }
        const std::vector<db::Row>& rows = *entered;
        const QHash<qint64, db::Row>& athletes = relay ? relayAthletes : athletesByNo;
        std::vector<db::Row> legRows;
        if (relay)
            legRows = meet.select(u"SELECT * FROM RelayNames WHERE Event_ptr = ? AND Event_round = ?"_s, {eventPtr, roundLetter});

        const auto ageText = [&](const db::Row& a) {
            return common::FormatAgeColumn(a.text(u"Schl_yr"_s), a.toInt(u"Ath_age"_s), a.date(u"Birth_date"_s), false, s);
        };
        loadTeams();
        // Formats a team's name the first time it is asked for and keeps it for the later rounds.
        // A number without a team row is formatted from a null pointer and kept too.
        const auto teamName = [&](qint64 teamNo) {
            const auto known = teamNames.constFind(teamNo);
            if (known != teamNames.cend())
                return *known;
            common::TeamNameTexts texts;
            const auto team = teams.constFind(teamNo);
            common::FormatTeamName(team == teams.cend() ? nullptr : &team.value(), texts, false, QString(), s);
            teamNames.insert(teamNo, texts.name);
            return texts.name;
        };
        // Padding and cutting to 30 characters puts the list row at a fixed place: "Oaks" in list
        // row 4 gives "OAKS", 26 blanks and "004". Teams sort without regard to case, and a team's
        // cards follow the event list.
        const auto teamKey = [&](const QString& team) {
            return (team.toUpper() + QString(30, u' ')).left(30) + zeros(listRow, 3);
        };
        const EntryCardTexts cardTexts = EntryCardTextsOf(r, services, labels);
        const QString eventKey = zeros(event.toInt(u"Event_no"_s), 3) + eventLetter;
        // Shared by all the cards of the round and shown once after the loop, so the prompt does
        // not come up between cards.
        ui::Messages messages;
        for (const db::Row& row : rows) {
            // A relay row names its team itself, so no athlete is looked up. For an individual
            // entry the team comes from the athlete; without an athlete it is 0, which a chosen
            // team filter leaves out.
            const qint64 athNo = relay ? 0 : row.toLong(u"Ath_no"_s);
            const auto found = relay ? athletes.constEnd() : athletes.constFind(athNo);
            const db::Row* athlete = found == athletes.constEnd() ? nullptr : &found.value();
            const qint64 teamNo = relay ? row.toLong(u"Team_no"_s) : (athlete ? athlete->toLong(u"Team_no"_s) : 0);
            if (o.teamNo > 0 && teamNo != o.teamNo)
                continue;
            EntryCardValues card;
            if (heatLane) {
                qint32 heat = 0, lane = 0;
                common::GetHeatLaneFields(row, heat, lane, rounds, roundLetter);
                // With heat and lane on the cards, an entry that has no heat in this round gets no
                // card.
                if (heat == 0)
                    continue;
                card.heat = heat;
                card.lane = lane;
            }
            if (o.includeEntryMark) {
                common::SeedMark seed;
                common::GetSeedMark(row, roundLetter, rounds, seed, services, messages);
                card.seedMark = seed.mark.isEmpty() ? u"0.00"_s : seed.mark;
                card.seedCourse = seed.course;
            }
            QString key;
            // Sort 0 leads with the event number and letter, sort 4 with the row in the event
            // list. Event 12, prelims, heat 3, lane 4 gives "012 P003004" under sort 0; in list
            // row 7 it gives "007P003004" under sort 4. Without a heat, the mark's key padded to
            // 10 characters takes the place of round, heat and lane.
            if (o.sortBy == 0 || o.sortBy == 4) {
                key = o.sortBy == 0 ? eventKey : zeros(listRow, 3);
                key += card.heat > 0 ? roundLetter + zeros(card.heat, 3) + zeros(card.lane, 3)
                                     : common::PadLeft(EntryMarkKey(card.seedMark, track, worstFirst, services.formats()),
                                                       10, u"0"_s);
            } else if (o.sortBy == 1) {
                // The lane leads, so all cards of a lane come together, then by event and heat:
                // lane 4, event 12, heat 3 gives "004012 003".
                key = zeros(card.lane, 3) + eventKey + zeros(card.heat, 3);
            }
            if (!relay) {
                QString compNumber = u" "_s;
                if (athlete) {
                    // An athlete entered in several events has the name, age and numbers formatted
                    // once. The insert below returns the new item, so known is valid on both
                    // paths.
                    auto known = athleteTexts.find(athNo);
                    if (known == athleteTexts.end()) {
                        const db::Row& a = *athlete;
                        AthleteTexts texts;
                        texts.athlete = common::FormatAthleteName(a.text(u"Last_name"_s), a.text(u"First_name"_s),
                                                                  a.text(u"Initial"_s), a.text(u"Pref_name"_s),
                                                                  s.Lastname_first, u" "_s, s)
                                        + u"  "_s + ageText(a);
                        const qint64 comp = a.toLong(u"Comp_no"_s);
                        if (s.use_compnumbers && comp > 0)
                            texts.athlete += u"  "_s + labels.label(u"l_compnum"_s) + u": "_s + QString::number(comp);
                        texts.regNo = a.text(u"Reg_no"_s);
                        if (comp > 0)
                            texts.compNumber = QString::number(comp);
                        known = athleteTexts.insert(athNo, texts);
                    }
                    card.athlete = known->athlete;
                    card.regNo = known->regNo;
                    if (!known->compNumber.isEmpty())
                        compNumber = known->compNumber;
                }
                card.team = teamName(teamNo);
                // Padding with zeros makes competitor number 45 sort before 120 as text. Relays
                // have no such number and sort by team under the same choice, with a key of the
                // same 33 characters.
                if (o.sortBy == 6)
                    key = common::PadLeft(compNumber, 30, u"0"_s) + zeros(listRow, 3);
            } else {
                card.relayLetter = row.text(u"Team_ltr"_s);
                card.relaySex = row.text(u"Rel_sex"_s).left(1);
                if (card.relaySex.isEmpty())
                    card.relaySex = u" "_s;
                if (card.relaySex == u"F"_s)
                    card.relaySex = u"W"_s;
                card.relayAge = row.toInt(u"Rel_age"_s);
                // Each leg starts as underscores, and the loop below overwrites those that have an
                // athlete. The others stay on the card as lines to write on.
                card.legs.fill(blank);
                card.legNumbers.fill(blank.left(blank.size() / 3));
                const qint64 relayNo = row.toLong(u"Relay_no"_s);
                for (const db::Row& leg : legRows) {
                    const int pos = leg.toInt(u"Pos_no"_s);
                    // legRows holds the legs of all relays of the round, so those of other teams
                    // are passed over here. The range test also keeps pos - 1 inside the eight
                    // slots.
                    if (leg.toLong(u"Relay_no"_s) != relayNo || pos < 1 || pos > r.relayNames)
                        continue;
                    const auto a = meet.selectFirst(u"SELECT * FROM Athlete WHERE Ath_no = ?"_s, {leg.toLong(u"Ath_no"_s)});
                    if (!a)
                        continue;
                    // Legs print the last name first whatever the meet's setting, unlike the
                    // individual cards. The name is cut to 27 characters and loses its trailing
                    // blanks, so one blank stands between name and age.
                    QString name = common::FormatAthleteName(a->text(u"Last_name"_s), a->text(u"First_name"_s),
                                                             a->text(u"Initial"_s), a->text(u"Pref_name"_s), true, u" "_s, s)
                                       .left(27);
                    while (name.endsWith(u' '))
                        name.chop(1);
                    card.legs[std::size_t(pos - 1)] = name + u" "_s + ageText(*a);
                    const qint64 comp = a->toLong(u"Comp_no"_s);
                    if (s.use_compnumbers && comp > 0)
                        card.legNumbers[std::size_t(pos - 1)] = QString::number(comp);
                }
                card.team = teamName(teamNo);
                if (o.sortBy == 6)
                    key = teamKey(card.team);
            }
            // Stands after both branches because the key needs card.team, which each of them sets.
            if (o.sortBy == 5)
                key = teamKey(card.team);
            write(BuildEntryCardLines(r, cardTexts, card, services), relay ? u"R"_s : u"I"_s, key);
        }
        messages.show(c.session.prompt());
    }
};

} // namespace

// Fills the row from the meet's settings first and then sets the title and sep_pages, so these two
// replace whatever the filling put there. A missing report database, a refused filling and a
// database error all come back as false; exceptions of other types pass through to the caller.
bool FillLabelReportParameters(database::MeetSession& session, reports::ReportPrintContext& printing,
                               const QString& title)
{
    if (!printing.ReportDatabase)
        return false;
    try {
        reports::ReportHeaderSettings header;
        header.MeetDatabasePath = session.MeetDatabasePath();
        header.Meet = session.MeetSettings();
        header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
        header.PaperSize = printing.PaperSize;
        header.Formats = session.services().formats();
        reports::ParametersRow parameters(*printing.ReportDatabase);
        if (!reports::FillReportParameters(parameters, u"N"_s, 10, header, printing.Labels))
            return false;
        parameters.set(u"rept_title"_s, title);
        parameters.set(u"sep_pages"_s, false);
        parameters.save();
    } catch (const errors::Error&) {
        return false;
    }
    return true;
}

// The list is built at the first call and kept until the program ends, so the returned reference
// stays valid for a whole run. An index outside 0 to 10 gives stock 0.
const LabelStock& LabelStockOf(int index)
{
    static const QList<LabelStock> stocks = [] {
        QList<LabelStock> list(11);
        // Holds a name exactly where runScreenStock returns -1 and a null pointer elsewhere. The
        // loop reads it in that case alone.
        const char* entryOnly[] = {nullptr, nullptr, nullptr, "zorvlabelentry3x5", nullptr, nullptr,
                                   "zorvlabelentrydot3x8", "zorvlabelentrydot3x5", "zorvlabelentry3x8",
                                   "zorvlabelawarda4aus2x2", nullptr};
        for (int i = 0; i <= 10; ++i) {
            LabelStock& stock = list[i];
            const int run = runScreenStock(i);
            if (run >= 0) {
                // One table of award stocks: the run screen's.
                stock.awardTemplate = AwardStockOf(run).templateName;
                // These stocks print entry cards with the same template as award labels.
                stock.entryTemplate = stock.awardTemplate;
                stock.table = u"labelaward"_s;
                stock.width = 55;
                stock.dotMatrix = AwardStockOf(run).dotMatrix;
            } else {
                stock.entryTemplate = QString::fromLatin1(entryOnly[i]);
                const bool deck38 = i == 6 || i == 8;
                stock.table = deck38 ? u"labeldeck38"_s : u"labeldeck35"_s;
                // write cuts lines at this width: 85 characters for stocks 6 and 8, 65 for the
                // other entry-only stocks and 55 for the award stocks.
                stock.width = deck38 ? 85 : 65;
                stock.dotMatrix = i == 6 || i == 7;
            }
        }
        return list;
    }();
    return stocks[index >= 0 && index <= 10 ? index : 0];
}

// The steps run from cheap to costly: choices, template file, report parameters, work table,
// print. Each failure shows its own message and ends the run with its own outcome. The parameters
// are saved before the transaction opens, so they stay written even when the run then finds no
// data.
LabelOutcome cmdCreateReport_Click(LabelRunContext& c, const LabelChoices& o)
{
    ui::Prompt& prompt = c.session.prompt();
    const bool award = o.labelType == u"A"_s;
    // Blank cards, sort 2 for individual and sort 3 for relay, take nothing from the event list,
    // so the checks on session, places and ticks do not apply to them.
    const bool blankCards = !award && (o.sortBy == 2 || o.sortBy == 3);
    if (!blankCards) {
        if (!award && o.sessionRow <= 1 && o.awardType == 3) {
            prompt.message(u"Please select a session when using Session Format !"_s);
            return LabelOutcome::Refused;
        }
        // Low 5 with high 3 is refused, while low 5 with an empty high passes because the high
        // counts as 9999.
        const auto value = [](const QString& text, int empty) {
            const int v = boxNumber(text);
            return v == 0 ? empty : v;
        };
        if (award && (o.awardType == 0 || o.awardType == 3)
            && (value(o.highPlace, 9999) < value(o.lowPlace, 1) || value(o.highRelayPlace, 9999) < value(o.lowRelayPlace, 1))) {
            prompt.message(u"Lower label place cannot exceed the higher label place !"_s);
            return LabelOutcome::Refused;
        }
        bool ticked = false;
        // Stops at the first ticked round; one is enough to go on.
        for (int r = 1; r <= c.eventList.lastRow() && c.eventList.rowCount() > 0 && !ticked; ++r)
            ticked = common::IsTickedRound(c.eventList, r);
        if (!ticked) {
            prompt.message(u"No events have been selected !"_s);
            return LabelOutcome::Refused;
        }
    }

    const QString title = award ? u"Award Labels"_s : u"Entry Labels"_s;
    const LabelStock& stock = LabelStockOf(o.stock);
    const QString templateName = award ? stock.awardTemplate : stock.entryTemplate;
    // An entry-only stock has no award template, so award labels on it end here. The entry
    // template's name then serves just to give the message a path, which is why the empty name is
    // tested apart from the file's existence.
    const QString path = reports::reportTemplatePath(templateName.isEmpty() ? stock.entryTemplate : templateName);
    if (templateName.isEmpty() || !QFileInfo::exists(path)) {
        prompt.message(u"Can't find "_s + path);
        return LabelOutcome::TemplateMissing;
    }
    if (!FillLabelReportParameters(c.session, c.printing, title)) {
        prompt.message(u"Problem entering report parameters !"_s);
        return LabelOutcome::ParametersFailed;
    }
    db::Database& reportDb = *c.printing.ReportDatabase;
    const common::MeetServices& services = c.session.services();

    // Shows the creating notice at once and takes it down when the function is left, by an early
    // return or an exception as well. It lives to the end of the function, so the notice stays up
    // while PrintReport runs. An empty callback is passed over.
    struct Creating {
        const std::function<void(bool)>& show;
        explicit Creating(const std::function<void(bool)>& s) : show(s) { if (show) show(true); }
        ~Creating() { if (show) show(false); }
    } creating{c.showCreating};

    Run run{c, o, stock, services, c.printing.Labels, c.session.MeetDatabase(), reportDb};
    try {
        // A failure anywhere leaves the work table empty: the rows of a run go in together.
        db::Transaction transaction(reportDb);
        // A table name cannot be bound as a parameter, so it is joined to the statement; it comes
        // from the fixed names in LabelStockOf. Rows of an earlier run must go, or they would
        // print with this one.
        reportDb.execute(u"DELETE FROM "_s + stock.table);
        // The cards' rows are checked by the layer as they are written; award labels also write
        // the events' standards, which that pass would refuse.
        std::optional<db::LayerCheckedWrites> checkedWrites;
        if (!award)
            checkedWrites.emplace(reportDb);
        if (blankCards) {
            const QString indRel = o.sortBy == 3 ? u"R"_s : u"I"_s;
            // The card is built once and the same lines are written for each copy, with order_no
            // telling the rows apart. A label text too long for its underscores throws here and
            // ends the run as Failed.
            const QStringList lines = BuildBlankEntryCardLines(o.stock, indRel, std::clamp(boxNumber(o.relayNames), 0, 8),
                                                               stock.width, o.includeEntryMark, services, c.printing.Labels);
            // An empty box gives no cards, and a larger number than 9999 is cut to that.
            const int count = std::clamp(boxNumber(o.blanks), 0, 9999);
            for (int k = 0; k < count; ++k)
                run.write(lines, indRel, u" "_s);
        } else {
            db::Database& meet = c.session.MeetDatabase();
            // Row 0 is the heading. The row number r goes on to the round as listRow, where it
            // becomes part of several sort keys.
            for (int r = 1; r <= c.eventList.lastRow() && c.eventList.rowCount() > 0; ++r) {
                if (!common::IsTickedRound(c.eventList, r))
                    continue;
                bool unseeded = false, scored = false;
                qint32 eventPtr = 0;
                QString roundLetter, indRel, roundLabel, shownNumber, eventTitle;
                int rounds = 1;
                // Fills in the event, round and titles of the row; a row it cannot resolve is
                // skipped, as is one whose event is gone from the database. The other ticked
                // rounds still print.
                if (!common::GetEventRoundFromList(r, c.eventList, unseeded, eventPtr, roundLetter, indRel, rounds,
                                                   roundLabel, shownNumber, eventTitle, scored, services))
                    continue;
                const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
                if (!event)
                    continue;
                if (award)
                    run.awardRound(r, *event, roundLetter, indRel, rounds, shownNumber, eventTitle);
                else
                    run.entryRound(r, *event, roundLetter, indRel, rounds, shownNumber, eventTitle);
            }
        }
        // Reached with ticked rounds that gave no rows, for example when the team filter left out
        // all their entries. The return comes before the commit.
        if (run.order == 0 && !blankCards) {
            prompt.message(u"No data for report !"_s);
            return LabelOutcome::NoData;
        }
        // The rows must be committed before the report below is pointed at the table.
        transaction.commit();
    } catch (const std::exception& e) {
        // Catches all standard exceptions, not just database errors, so a text that does not fit a
        // blank card also ends in a message.
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Labels"_s, e));
        return LabelOutcome::Failed;
    }

    reports::ReportRun print;
    print.templateName = templateName;
    print.windowTitle = award ? u"Award Labels"_s : u"Entry Cards/Tag Labels"_s;
    print.sortTable = stock.table;
    print.useLabelPrinter = true;
    print.labelControl = true;
    print.keepPrinterSettings = stock.dotMatrix;
    print.pdfFile = c.pdfFile;
    // By now the rows are committed, so a failed print leaves them in the work table until the
    // next run on that table clears it.
    return reports::PrintReport(c.control, c.printing, print, prompt) ? LabelOutcome::Printed : LabelOutcome::Failed;
}

} // namespace velmora::labels
