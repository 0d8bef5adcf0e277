/*
 * Turns the results of the open meet into the lines of a semicolon file.
 * LoadSemicolonResultsEvents first lists the finished events, each followed by its finished
 * sub-events and counts the unfinished ones that hold entries; SemicolonNotDoneWarning words that
 * count for the user. WriteSemicolonResults then passes the list to a ResultsWriter, which writes
 * a heading line, reads all teams and athletes into memory and goes through the events in list
 * order, with a line for each entry or relay and round that has a status or a mark. Columns are
 * read by number, so the round tables, the enums and the column names must keep the same order. A
 * line that Windows-1252 cannot hold ends the export with an error.
 */
#include "interchange/SemicolonResults.h"

#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/WindReadings.h"
#include "database/MeetSession.h"
#include "interchange/ExportWriter.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "interchange/SemicolonCodes.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace velmora::interchange {

namespace {

const QChar CR(u'\r');
const QString kSep = QStringLiteral(";");

// The test is for the two unfinished statuses, so an empty or unknown status counts as finished.
// Blanks around the status are ignored but case is not: " U " is unfinished, "u" is finished.
bool finished(const QString& status)
{
    const QString s = status.trimmed();
    return s != QLatin1String("1") && s != QLatin1String("U");
}

// The result has one character even for an empty stroke, whose blank matches none of the kind
// letters that the wind rules compare with.
QString kindLetter(const QString& stroke)
{
    return stroke.isEmpty() ? QStringLiteral(" ") : stroke.left(1);
}

// The event's number with its letter joined on: 12 and "A " give 12A, and a blank letter leaves
// 12.
QString number(const db::Row& event)
{
    return QString::number(event.toInt(QStringLiteral("Event_no"))) + event.text(QStringLiteral("Event_ltr")).trimmed();
}

// A stored number as a plain decimal in the separator in use, cut (never rounded) after its
// second decimal: 3.3333333 gives 3.33, 2.5 stays 2.5, 10 stays 10.
QString plainNumber(float value, const common::SystemFormats& formats)
{
    // Six fixed decimals keep exponents out of the text, and the point is there whatever the
    // locale. 10 starts as 10.000000, loses its zeros and then the bare point.
    QString text = QString::number(double(value), 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Keeps the point and two digits after it. For 3.333333 the point is at index 1 with six
    // digits behind it, so the text is cut to four characters, 3.33.
    if (point >= 0 && text.size() - point - 1 > 2)
        text.truncate(point + 3);
    // The comma comes last because the steps above search for a point.
    if (!formats.decimalPoint)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Builds the five descriptor fields that `write` puts in fields 5 to 9. For a sub-event the caller
// passes the sub-event's stroke and distance but the parent event's row, so gender, ages and
// division are the parent's. Division 0 is not looked up: its number is still written, as 0, with
// an empty name.
QStringList descriptorOf(const QString& stroke, double distance, const db::Row& event,
                         const common::MeetServices& services)
{
    const int divNo = event.toInt(QStringLiteral("Div_no"));
    QString divName;
    if (divNo != 0) {
        if (const auto d = services.findDivision(divNo))
            divName = d->name;
    }
    return {EventCodeFromKind(stroke.left(1), WholeDistance(distance)), event.text(QStringLiteral("Event_gender")),
            common::FormatAgeGroup(event.toInt(QStringLiteral("Low_age")), event.toInt(QStringLiteral("High_Age")),
                                   false, services),
            QString::number(divNo), divName};
}

// A round is known by the prefix of its column names and by the letter that the file and the wind
// table use for it.
struct RoundOf {
    const char* prefix;
    const char* letter;
};
// The index in this array is the round number used throughout: 0 is the final, whose fields the
// sub-event lines read. The column numbers and m_letters rest on this order, so a change here must
// be made there too.
constexpr std::array<RoundOf, 4> kRounds{{{"Fin_", "F"}, {"Pre_", "P"}, {"Sem_", "S"}, {"Qtr_", "Q"}}};

// The fields of a round that the lines read, in the order of their column numbers.
enum RoundField { Stat, Time, Course, Hand, Exh, Place, JdPlace, HeatPlace, JdHeatPlace, Heat, Wind, AgeGrade, Percent,
                  RoundFieldCount };
// Has to stay in step with RoundField: columnNames pairs the two by index, and a swapped pair
// would put one field's value under another's name without an error.
constexpr std::array<const char*, RoundFieldCount> kRoundFields{
    "stat", "Time", "course", "hand", "exh", "place", "jdplace", "heatplace", "jdheatplace", "heat", "wind", "agegrade",
    "percent"};

// The columns the lines read by number: the row's own, then each round's fields, then the
// points of a sub-event's result.
enum RowColumn { AthNo, RelayNo, TeamNo, EvScore, JdevScore, FirstRound };
// With five columns of the row's own and 4 rounds of 13 fields, the rounds take columns 5 to 56,
// FinPoints is 57 and ColumnCount 58.
constexpr int FinPoints = FirstRound + int(kRounds.size()) * RoundFieldCount;
constexpr int ColumnCount = FinPoints + 1;

// Built once, on the first call, and kept for the life of the program, so pointers into it stay
// valid. The time of round 1 is column 5 + 1 * 13 + 1 = 19 and gets the name Pre_Time.
const std::array<QString, ColumnCount>& columnNames()
{
    static const std::array<QString, ColumnCount> names = [] {
        std::array<QString, ColumnCount> all;
        all[AthNo] = QStringLiteral("Ath_no");
        all[RelayNo] = QStringLiteral("Relay_no");
        all[TeamNo] = QStringLiteral("Team_no");
        all[EvScore] = QStringLiteral("Ev_score");
        all[JdevScore] = QStringLiteral("JDEv_score");
        for (std::size_t r = 0; r < kRounds.size(); ++r) {
            for (int f = 0; f < RoundFieldCount; ++f)
                all[FirstRound + r * RoundFieldCount + f] =
                    QLatin1String(kRounds[r].prefix) + QLatin1String(kRoundFields[std::size_t(f)]);
        }
        all[FinPoints] = QStringLiteral("Fin_points");
        return all;
    }();
    return names;
}

// The readers of the rows of one statement.
RowColumns rowReader()
{
    return RowColumns(columnNames().data(), ColumnCount);
}

// One round's fields of an Entry, Entrymulti or Relay row, read by position.
struct RoundRow {
    // Both members are references, so a RoundRow may be used only while its row and its reader
    // live; `write` makes one afresh for each row and round.
    const db::Row& row;
    const RowColumns& at;
    int first; // the column number of the round's first field

    int column(RoundField f) const { return first + int(f); }
    QString text(RoundField f) const { return at.text(row, column(f)); }
    int toInt(RoundField f) const { return at.toInt(row, column(f)); }
    double toDouble(RoundField f) const { return at.number(row, column(f)); }
    bool has(RoundField f) const { return at.has(row, column(f)); }
    bool toBool(RoundField f) const { return at.flag(row, column(f)); }
};

// Finds the round's first column: round 0 starts at 5, round 1 at 18.
RoundRow roundOf(const db::Row& row, const RowColumns& at, std::size_t r)
{
    return RoundRow{row, at, FirstRound + int(r) * RoundFieldCount};
}

// The columns of the Entry or Relay rows that the lines read (a relay has no wind, age grade
// or percent).
QString rowColumns(bool relay)
{
    // The numbers of an entry and a relay sit in different columns; a relay also needs its team
    // here, since it has no athlete to take the team from.
    QStringList names = relay ? QStringList{QStringLiteral("Relay_no"), QStringLiteral("Team_no")}
                              : QStringList{QStringLiteral("Ath_no")};
    names << QStringLiteral("Ev_score") << QStringLiteral("JDEv_score");
    for (std::size_t r = 0; r < kRounds.size(); ++r) {
        // A relay stops before Wind, after ten fields a round. This works because Wind, AgeGrade
        // and Percent are the last three of RoundField; a new field that relays have too must go
        // in front of Wind.
        for (int f = 0; f < (relay ? int(Wind) : int(RoundFieldCount)); ++f)
            names << columnNames()[FirstRound + r * RoundFieldCount + f];
    }
    return names.join(QStringLiteral(", "));
}

// A line of the file, its fields joined by semicolons as they are appended.
class Line {
public:
    // Empties the shared buffer, so two Lines on one buffer must not be in use at once: making the
    // second wipes the first.
    explicit Line(QString& buffer) : m_text(buffer) { m_text.resize(0); }
    Line& operator<<(QStringView field)
    {
        // The separator goes in front of each field but the first, and an empty field counts as
        // one: "E", "" and "5" give E;;5. The counter knows calls, not semicolons, so a text that
        // holds several fields, such as an athlete block, can be appended in one go.
        if (m_fields++ > 0)
            m_text += QLatin1Char(';');
        m_text += field;
        return *this;
    }
    Line& operator<<(const QString& field) { return *this << QStringView(field); }
    Line& operator<<(const char16_t* field) { return *this << QStringView(field); }
    Line& number(qint64 value)
    {
        FieldText digits;
        digits.appendNumber(value);
        return *this << digits.view();
    }
    // Text joined to the last field, without a semicolon.
    Line& more(QStringView text)
    {
        // The field count stays as it is. It is used after the event head, which already ends in a
        // semicolon, and for the legs, which bring their own leading semicolon.
        m_text += text;
        return *this;
    }
    const QString& text() const { return m_text; }

private:
    QString& m_text;
    int m_fields = 0;
};

// Serves one export: m_lines is filled by `write` and not cleared, so each export needs a new
// writer. It keeps references to the session's database, settings and services, and the session
// must outlive it.
class ResultsWriter {
public:
    ResultsWriter(database::MeetSession& session, const SemicolonResultsOptions& options)
        : m_meet(session.MeetDatabase())
        , m_settings(session.MeetSettings())
        , m_services(session.services())
        , m_options(options)
    {
    }

    SemicolonResultsFile write(const SemicolonResultsEvents& events, const QString& version, const QDate& today,
                               const std::function<void(int, int)>& progress);

private:
    struct Person {
        QString block; // the athlete block, fields 23-33 (or a leg's nine fields)
        // The block without the two team fields, since the relay line names the team itself.
        QString legBlock;
        qint64 teamNo = 0;
        bool exhibition = false;
        // Names the athlete in the error for a line that cannot be encoded.
        QString who;
    };
    struct Team {
        QString name, abbr;
        bool exhibition = false;
    };
    using Winds = std::map<QString, common::WindReadingArray>; // by round letter

    void loadPeople();
    QString exportMark(float value, const RoundRow& round, const SemicolonResultsEvent& e) const;
    QString mark(const RoundRow& round, const SemicolonResultsEvent& e, bool withH) const;
    QString wind(const RoundRow& round, const QString& letter, const SemicolonResultsEvent& e, const Winds& winds) const;
    QString ageGrade(const RoundRow& round, const SemicolonResultsEvent& e) const;
    QString points(const db::Row& row, const RowColumns& at, const QString& letter) const;
    static qint64 place(const RoundRow& round, RoundField field, RoundField judged);
    void add(const QString& line, const QString& who);
    bool written(const RoundRow& round) const
    {
        // An entry without a status and with a zero mark has no result in this round and gets no
        // line. A status alone is enough, so an athlete with no mark can still appear.
        return !QStringView(round.text(Stat)).trimmed().isEmpty() || round.toDouble(Time) != 0;
    }
    Winds loadWinds(const SemicolonResultsEvent& e) const;
    QString legs(qint64 relayNo, const QString& letter, const std::vector<db::Row>& names) const;

    db::Database& m_meet;
    const common::MeetSettingsRecord& m_settings;
    const common::MeetServices& m_services;
    // Built from m_services and therefore declared after it: members are initialised in the order
    // of their declaration.
    common::ExportingMeetServices m_exporting{m_services};
    SemicolonResultsOptions m_options;
    QHash<qint64, Person> m_people;
    QHash<qint64, Team> m_teams;
    QStringList m_lines;
    QString m_buffer; // the line being built, kept for the next
    const QString m_entryColumns = rowColumns(false);
    const QString m_relayColumns = rowColumns(true);
    // The letters of kRounds in the same order, held as strings so that the row loop need not
    // convert them each time.
    const std::array<QString, 4> m_letters{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("S"),
                                           QStringLiteral("Q")};
};

// Teams are read before athletes because each athlete's block is joined here once, with the team's
// name and abbreviation already in it. The event loop then needs no query for each person.
void ResultsWriter::loadPeople()
{
    for (const db::Row& t : m_meet.select(QStringLiteral("SELECT Team_no, Team_name, Team_abbr, Team_stat FROM Team"))) {
        // Status X, in either case, marks the team as exhibition, which later marks the results of
        // its athletes and relays too.
        m_teams.insert(t.toLong(QStringLiteral("Team_no")),
                       {common::CaseTeamText(t.text(QStringLiteral("Team_name")), m_settings).trimmed(),
                        t.text(QStringLiteral("Team_abbr")).trimmed(),
                        t.text(QStringLiteral("Team_stat")).toUpper() == QLatin1String("X")});
    }
    for (const db::Row& a : m_meet.select(QStringLiteral(
             "SELECT Ath_no, Last_name, First_name, Initial, Ath_Sex, Birth_date, Team_no, Ath_age, Schl_yr, Comp_no, "
             "Reg_no, Ath_stat FROM Athlete"))) {
        Person p;
        p.teamNo = a.toLong(QStringLiteral("Team_no"));
        p.exhibition = a.text(QStringLiteral("Ath_stat")).toUpper() == QLatin1String("X");
        const QString last = a.text(QStringLiteral("Last_name")).trimmed();
        const QString first = a.text(QStringLiteral("First_name")).trimmed();
        p.who = last + QStringLiteral(", ") + first;
        const QString birth = FormatDateMdyLong(a.date(QStringLiteral("Birth_date")));
        const QString age = QString::number(a.toInt(QStringLiteral("Ath_age")));
        const QString year = a.text(QStringLiteral("Schl_yr")).trimmed();
        const QString comp = QString::number(a.toLong(QStringLiteral("Comp_no")));
        const QString reg = a.text(QStringLiteral("Reg_no")).trimmed();
        const QString initial = a.text(QStringLiteral("Initial"));
        const QString sex = a.text(QStringLiteral("Ath_Sex"));
        const auto team = m_teams.constFind(p.teamNo);
        const bool hasTeam = team != m_teams.constEnd();
        // An athlete whose team is not found gets two empty team fields, so the block still has
        // eleven fields and those behind them keep their places.
        p.block = QStringList{last, first, initial, sex, birth, hasTeam ? team->abbr : QString(),
                              hasTeam ? team->name : QString(), age, year, comp, reg}
                      .join(kSep);
        p.legBlock = QStringList{last, first, initial, sex, birth, age, year, comp, reg}.join(kSep);
        m_people.insert(a.toLong(QStringLiteral("Ath_no")), p);
    }
}

// A mark as the file carries it: with a decimal point whatever the system writes. The export
// form of the formatter puts the point in hundredths only; a tenth (a hand time) kept its comma.
QString ResultsWriter::exportMark(float value, const RoundRow& round, const SemicolonResultsEvent& e) const
{
    // The flag is read only where the reader has the column; otherwise the mark counts as not hand
    // timed.
    const bool hand = round.has(Hand) && round.toBool(Hand);
    QString text = common::FormatMark(value, e.trkField, round.text(Course), e.kind, round.text(Stat), true, hand, false,
                                      false, m_exporting);
    if (!m_services.formats().decimalPoint)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

// Adds an h to a hand-timed mark if the caller asks for it, as the lines of whole events do and
// those of sub-events do not. A field event (F) with course E gets no h even if its hand flag is
// set.
QString ResultsWriter::mark(const RoundRow& round, const SemicolonResultsEvent& e, bool withH) const
{
    const QString course = round.text(Course);
    const bool hand = round.has(Hand) && round.toBool(Hand);
    QString text = exportMark(float(round.toDouble(Time)), round, e);
    if (withH && hand && !(e.trkField == QLatin1String("F") && course == QLatin1String("E")))
        text += QLatin1Char('h');
    return text;
}

// A wind reading has two sources: field events of kinds M and N keep it in the athlete's own row,
// while track events of kinds A, B and E up to 220 share one reading per heat, loaded by
// loadWinds. Other events, and meets that do not record wind, get an empty field.
QString ResultsWriter::wind(const RoundRow& round, const QString& letter, const SemicolonResultsEvent& e,
                            const Winds& winds) const
{
    if (!m_settings.record_windreadings)
        return QString();
    QString reading;
    if (e.trkField == QLatin1String("F") && (e.kind == QLatin1String("M") || e.kind == QLatin1String("N"))) {
        reading = round.text(Wind);
    } else if (e.trkField == QLatin1String("T") && WholeDistance(e.distance) <= 220
               && (e.kind == QLatin1String("A") || e.kind == QLatin1String("B") || e.kind == QLatin1String("E"))) {
        // A heat beyond the readings' 99, or a round the event does not run, has no reading.
        const auto readings = winds.find(e.multPtr > 0 ? QStringLiteral("F") : letter);
        const int heat = round.toInt(Heat);
        if (readings == winds.end() || heat < 1 || heat > readings->second.upperBound())
            return QString();
        reading = readings->second.at(heat);
    } else {
        return QString();
    }
    reading = reading.trimmed();
    // A stored "-0.0" is a marker, not a number, and is written as NWI; a reading such as 1.4 goes
    // out as it is, without blanks around it.
    return reading == QLatin1String("-0.0") ? QStringLiteral("NWI") : reading;
}

// Returns two fields in one text, the graded mark and the percentage, with the semicolon between
// them. Without an age grade it returns the semicolon alone, so both fields stay in the line and
// the athlete block still starts at field 23.
QString ResultsWriter::ageGrade(const RoundRow& round, const SemicolonResultsEvent& e) const
{
    const float grade = float(round.toDouble(AgeGrade));
    // Any status in the round suppresses the grade, as does a grade of zero or less.
    if (!m_settings.show_AgeGrade || !round.text(Stat).trimmed().isEmpty() || !(grade > 0))
        return kSep;
    const QString graded = exportMark(grade, round, e);
    const QString percent = plainNumber(float(round.toDouble(Percent)), m_services.formats());
    return graded + kSep + percent + common::FormatTwoDecimals(percent, m_services.formats()) + QLatin1Char('%');
}

// Only a final carries points. The later tests overrule the earlier ones: a score of 5 with a
// judged score of 3 gives 3, a judged score of -1 gives 0 whatever the score, and two zeros leave
// the field empty.
QString ResultsWriter::points(const db::Row& row, const RowColumns& at, const QString& letter) const
{
    if (letter != QLatin1String("F"))
        return QString();
    const float score = float(at.number(row, EvScore));
    const float judged = float(at.number(row, JdevScore));
    QString text;
    if (score > 0)
        text = plainNumber(score, m_services.formats());
    if (judged > 0)
        text = plainNumber(judged, m_services.formats());
    if (judged == -1)
        text = QStringLiteral("0");
    return text;
}

// A judged place above zero replaces the place of the row: place 2 with judged place 1 gives 1,
// with judged place 0 it gives 2.
qint64 ResultsWriter::place(const RoundRow& round, RoundField field, RoundField judged)
{
    const int jd = round.toInt(judged);
    return jd > 0 ? jd : round.toInt(field);
}

// Every line, the heading included, enters the file through here, so the check of its characters
// covers them all. `who` tells the user which record to correct; the throw leaves `write` at once
// and no file is returned.
void ResultsWriter::add(const QString& line, const QString& who)
{
    // Plain ASCII needs no encoder to be known writable.
    const bool ascii = std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 0x80; });
    bool ok = true;
    if (!ascii)
        files::toWindows1252(line, &ok);
    if (!ok)
        throw errors::Error(0, who + QStringLiteral(" holds characters that the Windows-1252 file cannot hold"));
    // Makes a deep copy. Appending `line` itself would share the buffer's memory with the list,
    // and the next Line would then have to allocate anew instead of reusing it.
    m_lines.append(QString(line.constData(), line.size()));
}

// Reads the heat winds of one event before its rows are written. The condition is the same as the
// track case in `wind`; the two must change together, or `wind` would look for readings that were
// not loaded.
ResultsWriter::Winds ResultsWriter::loadWinds(const SemicolonResultsEvent& e) const
{
    Winds winds;
    if (!(e.trkField == QLatin1String("T") && WholeDistance(e.distance) <= 220
          && (e.kind == QLatin1String("A") || e.kind == QLatin1String("B") || e.kind == QLatin1String("E"))))
        return winds;
    // The readings of a sub-event are found by its own pointer and filed under F, the letter that
    // `wind` looks up when multPtr is set.
    if (e.multPtr > 0) {
        common::WindReadingArray readings;
        common::LoadWindReadings(readings,
                                 m_meet.select(QStringLiteral("SELECT Heat_no, wind_reading FROM Windreading WHERE Mult_ptr = ?"),
                                               {e.multPtr}),
                                 99);
        winds.emplace(QStringLiteral("F"), readings);
        return winds;
    }
    // Follows the order of kRounds: an event with 2 rounds loads F and P, and a count above four
    // stops at four. Mult_ptr = 0 in the query keeps out the heats of sub-events.
    for (int r = 0; r < e.rounds && r < int(kRounds.size()); ++r) {
        const QString letter = QString::fromLatin1(kRounds[size_t(r)].letter);
        common::WindReadingArray readings;
        common::LoadWindReadings(
            readings,
            m_meet.select(QStringLiteral("SELECT Heat_no, wind_reading FROM Windreading WHERE Event_ptr = ? AND Mult_ptr = 0 "
                                         "AND Rnd_ltr = ?"),
                          {e.eventPtr, letter}),
            99);
        winds.emplace(letter, readings);
    }
    return winds;
}

// Builds the legs of one relay in one round as text that starts with a semicolon, ready for
// Line::more. `names` holds the legs of the whole event, so rows of other relays and rounds are
// passed over. With the relays option W the line ends without legs.
QString ResultsWriter::legs(qint64 relayNo, const QString& letter, const std::vector<db::Row>& names) const
{
    if (m_options.relays == QLatin1String("W"))
        return QString();
    // Nine places let positions 1 to 8 be used as indexes directly; place 0 stays unused.
    std::array<qint64, 9> athletes{};
    std::array<bool, 9> taken{};
    int highest = 0;
    for (const db::Row& n : names) {
        if (n.toLong(QStringLiteral("Relay_no")) != relayNo
            || n.text(QStringLiteral("Event_round")).trimmed().toUpper() != letter)
            continue;
        const int pos = n.toInt(QStringLiteral("Pos_no"));
        // Positions outside 1 to 8 are dropped; they would also index past the arrays.
        if (pos < 1 || pos > 8)
            continue;
        // If a position occurs twice, the later row wins.
        athletes[size_t(pos)] = n.toLong(QStringLiteral("Ath_no"));
        taken[size_t(pos)] = true;
        highest = std::max(highest, pos);
    }
    QString text;
    for (int pos = 1; pos <= highest; ++pos) {
        const auto person = m_people.constFind(athletes[size_t(pos)]);
        // A gap keeps its width so that later legs stay in their columns. With legs 1 and 3
        // filled, position 2 adds the separator and eight semicolons, which is nine empty fields.
        // An athlete who is not in the table is written as the same gap.
        text += kSep + (taken[size_t(pos)] && person != m_people.constEnd() ? person->legBlock : QString(8, QLatin1Char(';')));
    }
    return text;
}

SemicolonResultsFile ResultsWriter::write(const SemicolonResultsEvents& events, const QString& version,
                                          const QDate& today, const std::function<void(int, int)>& progress)
{
    SemicolonResultsFile file;
    // A meet without a Meet row still gets its heading, with an empty name.
    const std::optional<db::Row> meet =
        m_meet.selectFirst(QStringLiteral("SELECT Meet_name1, Meet_start, Meet_end FROM Meet"));
    const QString first = events.rows.isEmpty() ? QString() : events.rows.first().number;
    // The last row may be a sub-event; it carries its parent's number, so the range still ends
    // with an event number.
    const QString last = events.rows.isEmpty() ? QString() : events.rows.last().number;
    add(QStringList{QStringLiteral("H"), meet ? meet->text(QStringLiteral("Meet_name1")) : QString(),
                    FormatDateMdyLong(m_settings.Meet_start), FormatDateMdyLong(m_settings.Meet_end),
                    QStringLiteral("Korvex's Velmora for Windows ") + version, FormatDateMdyLong(today),
                    QStringLiteral("Results for events ") + first + QStringLiteral(" through ") + last}
            .join(kSep),
        QStringLiteral("The meet name"));
    // Has to come before the loop, which finds athletes and teams in the maps filled here.
    loadPeople();

    for (const SemicolonResultsEvent& e : events.rows) {
        const Winds winds = loadWinds(e);
        // The number is field 3, field 4 is empty and the descriptor fills 5 to 9. The closing
        // semicolon opens field 10, so the round letter is joined with `more`; a plain << would
        // add a second semicolon and shift the rest by one.
        const QString head = e.number + kSep + kSep + e.descriptor.join(kSep) + kSep; // fields 3 to 9
        // A set multPtr marks a sub-event. Its results are in Entrymulti and only the final is
        // read; its lines do not change the entry and relay counts.
        if (e.multPtr > 0) {
            const std::vector<db::Row> results =
                m_meet.select(QStringLiteral("SELECT * FROM Entrymulti WHERE Mult_ptr = ? ORDER BY Ath_no"), {e.multPtr});
            const RowColumns at = rowReader();
            for (const db::Row& row : results) {
                const RoundRow final = roundOf(row, at, 0);
                if (!written(final))
                    continue;
                const auto person = m_people.constFind(at.whole(row, AthNo));
                // A team number of 0 in the options means all teams.
                if (person == m_people.constEnd() || (m_options.teamNo > 0 && person->teamNo != m_options.teamNo))
                    continue;
                const auto team = m_teams.constFind(person->teamNo);
                const bool x = person->exhibition || (team != m_teams.constEnd() && team->exhibition);
                Line line(m_buffer);
                line << u"E" << (e.trkField == QLatin1String("T") ? u"TM" : u"FM") << head;
                line.more(u"F");
                line << mark(final, e, false) << final.text(Course) << wind(final, QStringLiteral("F"), e, winds);
                line.number(final.toInt(Place)).number(final.toInt(HeatPlace)).number(final.toInt(Heat));
                // An exhibition athlete or team overrules the mark in the row itself.
                line << (x ? QStringLiteral("X") : final.text(Exh).trimmed()) << u"";
                line.number(at.whole(row, FinPoints)).number(e.subEventNo);
                line << ageGrade(final, e) << person->block;
                add(line.text(), person->who);
            }
            continue;
        }
        const bool relay = e.indRel == QLatin1String("R");
        const std::vector<db::Row> rows =
            relay ? m_meet.select(QStringLiteral("SELECT %1 FROM Relay WHERE Event_ptr = ? ORDER BY Relay_no").arg(m_relayColumns),
                                  {e.eventPtr})
                  : m_meet.select(QStringLiteral("SELECT %1 FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no").arg(m_entryColumns),
                                  {e.eventPtr});
        // Spares the query for the legs when the event has no rows.
        if (rows.empty())
            continue;
        // One query fetches the legs of all relays of the event; `legs` picks out those of each
        // relay and round.
        const std::vector<db::Row> names =
            relay ? m_meet.select(QStringLiteral("SELECT Relay_no, Event_round, Pos_no, Ath_no FROM RelayNames "
                                                 "WHERE Event_ptr = ? ORDER BY Relay_no, Event_round, Pos_no"),
                                  {e.eventPtr})
                  : std::vector<db::Row>{};
        // The rows of this statement, read by position.
        const RowColumns at = rowReader();
        for (const db::Row& row : rows) {
            const Person* person = nullptr;
            qint64 teamNo = 0;
            if (relay) {
                teamNo = at.whole(row, TeamNo);
            } else {
                const auto found = m_people.constFind(at.whole(row, AthNo));
                if (found == m_people.constEnd())
                    continue;
                // The pointer stays good because m_people no longer changes once loadPeople is
                // done.
                person = &*found;
                teamNo = person->teamNo;
            }
            if (m_options.teamNo > 0 && teamNo != m_options.teamNo)
                continue;
            const auto team = m_teams.constFind(teamNo);
            const bool hasTeam = team != m_teams.constEnd();
            const bool x = (person && person->exhibition) || (hasTeam && team->exhibition);
            // The overall result of a multi-event (M) has one round; its parts follow as list rows
            // of their own.
            const int roundCount = e.trkField == QLatin1String("M") ? 1 : int(kRounds.size());
            for (int r = 0; r < roundCount; ++r) {
                const RoundRow round = roundOf(row, at, std::size_t(r));
                const QString& letter = m_letters[size_t(r)];
                if (!written(round))
                    continue;
                const QString exh = x ? QStringLiteral("X") : round.text(Exh).trimmed();
                Line line(m_buffer);
                if (relay) {
                    line << u"R" << (hasTeam ? team->name : QString()) << head;
                    line.more(letter);
                    line << mark(round, e, true) << round.text(Course) << (hasTeam ? team->abbr : QString());
                    line.number(place(round, Place, JdPlace)).number(place(round, HeatPlace, JdHeatPlace));
                    line.number(round.toInt(Heat)) << exh << points(row, at, letter);
                    line.more(legs(at.whole(row, RelayNo), letter, names));
                    add(line.text(), hasTeam ? team->name : QStringLiteral("A relay"));
                    // The count goes up in whichever branch runs, so it rises once with or without
                    // a callback, and the callback is told a count that includes this line.
                    progress ? progress(file.entries, ++file.relays) : void(++file.relays);
                } else if (e.trkField == QLatin1String("M")) {
                    // The overall line has no course, wind, heat place or heat, but writes the
                    // empty fields, so the athlete block starts at field 23 here as well.
                    line << u"E" << u"M" << head;
                    line.more(u"F");
                    line << mark(round, e, true) << u"" << u"";
                    line.number(place(round, Place, JdPlace)) << u"" << u"" << exh << points(row, at, letter);
                    line << u"" << u"0" << u"" << u"" << person->block;
                    add(line.text(), person->who);
                    progress ? progress(++file.entries, file.relays) : void(++file.entries);
                } else {
                    line << u"E" << e.trkField << head;
                    line.more(letter);
                    line << mark(round, e, true) << round.text(Course) << wind(round, letter, e, winds);
                    line.number(place(round, Place, JdPlace)).number(place(round, HeatPlace, JdHeatPlace));
                    line.number(round.toInt(Heat)) << exh << points(row, at, letter) << u"" << u"";
                    line << ageGrade(round, e) << person->block;
                    add(line.text(), person->who);
                    progress ? progress(++file.entries, file.relays) : void(++file.entries);
                }
            }
        }
    }
    file.lines = m_lines;
    return file;
}

} // namespace

SemicolonResultsEvents LoadSemicolonResultsEvents(database::MeetSession& session,
                                                  const SemicolonResultsOptions& options)
{
    db::Database& meet = session.MeetDatabase();
    const common::MeetServices& services = session.services();
    SemicolonResultsEvents list;
    // Any choice other than F or M takes in all events, whatever their gender.
    const bool oneGender = options.sex == QLatin1String("F") || options.sex == QLatin1String("M");
    const std::vector<db::Row> events =
        oneGender ? meet.select(QStringLiteral("SELECT * FROM Event WHERE Event_gender = ? ORDER BY Event_no, Event_ltr"),
                                {options.sex})
                  : meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_no, Event_ltr"));
    for (const db::Row& ev : events) {
        // Anything but R, an empty value included, is treated as an individual event.
        const QString indRel = ev.text(QStringLiteral("Ind_rel")).trimmed().toUpper() == QLatin1String("R")
                                   ? QStringLiteral("R")
                                   : QStringLiteral("I");
        // Stands before the status test, so relays that the user left out are not counted as
        // unfinished either.
        if (indRel == QLatin1String("R") && options.relays == QLatin1String("N"))
            continue;
        const qint64 eventPtr = ev.toLong(QStringLiteral("Event_ptr"));
        if (!finished(ev.text(QStringLiteral("Event_stat")))) {
            const QString sql = indRel == QLatin1String("I") ? QStringLiteral("SELECT COUNT(*) AS n FROM Entry WHERE Event_ptr = ?")
                                                             : QStringLiteral("SELECT COUNT(*) AS n FROM Relay WHERE Event_ptr = ?");
            // An unfinished event counts for the warning only if it has entries or relays.
            // COUNT(*) gives a row even for an empty table, so the result can be read directly.
            if (meet.selectFirst(sql, {eventPtr})->toInt(QStringLiteral("n")) > 0)
                ++list.notDone;
            continue;
        }
        SemicolonResultsEvent row;
        row.eventPtr = eventPtr;
        row.trkField = ev.text(QStringLiteral("Trk_Field")).trimmed();
        row.number = number(ev);
        row.rounds = ev.toInt(QStringLiteral("Event_rounds"));
        row.kind = kindLetter(ev.text(QStringLiteral("Event_stroke")));
        row.distance = ev.toDouble(QStringLiteral("Event_dist"));
        row.indRel = indRel;
        row.descriptor = descriptorOf(ev.text(QStringLiteral("Event_stroke")), row.distance, ev, services);
        // The event goes in ahead of its parts, and `write` keeps this order in the file.
        list.rows.append(row);
        if (row.trkField != QLatin1String("M"))
            continue;
        for (const db::Row& sub : meet.select(
                 QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? ORDER BY Mult_ptr"), {eventPtr})) {
            if (!finished(sub.text(QStringLiteral("Event_stat"))))
                continue;
            // Starts as a copy of the parent so that the event number and pointer carry over; the
            // lines below replace what differs.
            SemicolonResultsEvent part = row;
            part.trkField = sub.text(QStringLiteral("Trk_Field")).trimmed();
            part.rounds = 1;
            part.kind = kindLetter(sub.text(QStringLiteral("Event_stroke")));
            part.distance = sub.toDouble(QStringLiteral("Event_dist"));
            part.subEventNo = sub.toInt(QStringLiteral("MultiEvent_no"));
            // This pointer makes `write` and loadWinds treat the row as a sub-event.
            part.multPtr = sub.toLong(QStringLiteral("Mult_ptr"));
            part.indRel = QStringLiteral("I");
            part.descriptor = descriptorOf(sub.text(QStringLiteral("Event_stroke")), part.distance, ev, services);
            list.rows.append(part);
        }
    }
    return list;
}

// Returns a null string when nothing is unfinished, so the caller can test for that before it
// shows a message. Lines are parted by a bare carriage return.
QString SemicolonNotDoneWarning(int notDone)
{
    const QString closing =
        QStringLiteral("After the export is completed, you may want to go back to the Run Menu and make sure all events "
                       "say Done or Scored.");
    if (notDone == 1)
        return QStringLiteral("Warning. There is one event that is not Done !") + CR + CR
               + QStringLiteral("Results for this event will not be exported !!") + CR + closing;
    if (notDone > 1)
        return QStringLiteral("Warning. There are ") + QString::number(notDone)
               + QStringLiteral(" events that are not Done !") + CR + CR
               + QStringLiteral("Results for these events will not be exported !!") + CR + closing;
    return QString();
}

SemicolonResultsFile WriteSemicolonResults(database::MeetSession& session, const SemicolonResultsEvents& events,
                                           const SemicolonResultsOptions& options, const QString& version,
                                           const QDate& today, const std::function<void(int, int)>& progress)
{
    // A new writer for each call starts with no lines and reads the teams and athletes as they are
    // now.
    ResultsWriter writer(session, options);
    return writer.write(events, version, today, progress);
}

} // namespace velmora::interchange
