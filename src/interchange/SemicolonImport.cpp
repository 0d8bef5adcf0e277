#include "interchange/SemicolonImport.h"

#include "common/DatesAndTimes.h"
#include "common/EventCodes.h"
#include "common/GridArray.h"
#include "common/MarkConversion.h"
#include "common/MarkEntry.h"
#include "common/SystemFormats.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "interchange/ImportEventTable.h"
#include "interchange/ImportLine.h"
#include "interchange/ImportProgressPump.h"
#include "interchange/ImportRowWrites.h"
#include "interchange/SemicolonCodes.h"
#include "interchange/SemicolonFile.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace velmora::interchange {

using namespace rowwrites;

namespace {

const QChar CR(u'\r');

QString none() { return QStringLiteral(" "); }

bool isNoMark(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    return t.isEmpty() || t == QLatin1String("NT") || t == QLatin1String("NH") || t == QLatin1String("NM")
           || t == QLatin1String("ND");
}

// An event field cut into the characters of its distance and its code letters, in order;
// blanks dropped, everything upper-cased. A point belongs to the distance of individual events
// and to the code of relays.
struct EventField {
    QString distanceText;
    QString letters;
    float distance = 0;
    QString eventText() const { return (distanceText + QLatin1Char(' ') + letters).trimmed(); }
};

EventField cutEventField(const QString& field, bool pointInDistance)
{
    EventField e;
    for (const QChar c : field.toUpper()) {
        if (c == QLatin1Char(' '))
            continue;
        if (c.isDigit() && c.unicode() < 128)
            e.distanceText += c;
        else if (pointInDistance && c == QLatin1Char('.'))
            e.distanceText += c;
        else
            e.letters += c;
    }
    e.distance = float(common::LeadingNumber(e.distanceText));
    return e;
}

// ------------------------------------------------------------------ what a line asks for

struct PersonPlan {
    QString last, first, initial, sex;
    QDate birth; // invalid: none
    int age = 0;
    QString schoolYear; // blank: none
    qint64 compNo = 0;
    QList<QPair<QString, QString>> address; // I lines: field and text, blank ones left out
};

struct EntryPlan {
    QString eventText;
    QString refusal; // set: an exception, and no entry
    qint64 eventPtr = 0;
    QString seedMeasure;
    float mark = 0;
    QString markCourse;
    bool hand = false;
    float converted = 0;
    QString markMessage; // set: the mark was not read
    bool setSeedPlace = false;
    int seedPlace = 0;
    bool declared = false; // D line: status and note
    QString decStat, note;
};

struct LegPlan {
    int position = 0;
    PersonPlan person;
};

struct RelayPlan {
    QString who, eventText;
    QString refusalBeforeTeam; // the relay sex
    QString refusal;           // after the team: the code or the event
    QString abbr, teamName, letter, sex;
    int age = 0;
    qint64 eventPtr = 0;
    QString seedMeasure, round;
    float seed = 0, converted = 0;
    bool hand = false;
    QString course;
    QString seedMessage;
    bool setSeedPlace = false;
    int seedPlace = 0;
    QString decStat, note;
    QList<LegPlan> legs;
};

struct LinePlan {
    enum Kind { Skip, Person, Relay, TooLong } kind = Skip;
    bool unnamed = false; // an athlete line without both names
    QString abbr, teamName;
    PersonPlan person;
    QList<EntryPlan> entries;
    RelayPlan relay;
    QString size; // a line too long to cut: its characters and fields
};

// ------------------------------------------------------------------ event look-up

// The rows of an import event table by the event's own gender, distance and kind, built once per
// import so that a line's look-up does not walk the whole table. A look-up gives the first row,
// in table order within the searched block, that also passes the age and division tests.
class EventIndex {
public:
    void build(const common::GridArray& table)
    {
        m_rows.clear();
        for (int row = table.firstRow(); row <= table.lastRow(); ++row) {
            const QString kind = table.text(row, importcol::KindCode);
            const float distance = keyDistance(kind, float(table.text(row, importcol::Distance).toDouble()));
            if (std::isnan(distance))
                continue; // equal to nothing
            m_rows[Key{table.text(row, importcol::OwnGender), distance + 0.0f, kind}]
                .push_back({row, table.text(row, importcol::LowAge).toInt(), table.text(row, importcol::HighAge).toInt(),
                            table.text(row, importcol::Division).toInt()});
        }
    }

    int find(int first, int last, const QString& gender, float distance, const QString& kind, bool checkAges, int age,
             bool checkDivision, int division) const
    {
        if (first <= 0)
            return 0;
        const auto found = m_rows.constFind(Key{gender, keyDistance(kind, distance) + 0.0f, kind});
        if (found == m_rows.constEnd())
            return 0;
        const std::vector<Row>& rows = found.value();
        auto at = std::lower_bound(rows.begin(), rows.end(), first, [](const Row& r, int row) { return r.row < row; });
        for (; at != rows.end() && at->row <= last; ++at) {
            if (checkAges && (at->lowAge > age || at->highAge < age))
                continue;
            if (checkDivision && at->division != division)
                continue;
            return at->row;
        }
        return 0;
    }

private:
    // "HMAR" and "MAR" name their event by its kind: its distance, and the code's, are the
    // kind's working distance, whatever either holds.
    static float keyDistance(const QString& kind, float distance)
    {
        return std::isnan(distance) ? distance : float(common::WorkingDistance(kind, distance));
    }

    struct Key {
        QString gender;
        float distance; // -0 made +0, so that equal distances hash alike
        QString kind;
        bool operator==(const Key& o) const { return distance == o.distance && gender == o.gender && kind == o.kind; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.gender, k.distance, k.kind); }
    struct Row {
        int row, lowAge, highAge, division;
    };
    QHash<Key, std::vector<Row>> m_rows; // rows in table order
};

LinePlan tooLong(const QString& text);
QString UpdatedAthletesNote(int lines, int differing);

// ------------------------------------------------------------------ the pass

class SemicolonPass {
public:
    SemicolonPass(const SemicolonFileLines& file, const SemicolonAnswers& answers, database::MeetSession& session,
                  const ImportProgress& progress, const QDate& today)
        : m_lines(file.lines)
        , m_numbers(file.lineNumbers)
        , m_answers(answers)
        , m_session(session)
        , m_meet(session.MeetDatabase())
        , m_services(session.services())
        , m_settings(session.MeetSettings())
        , m_pump(progress)
        , m_today(today)
    {
        m_ageDate = m_settings.Calc_date.isValid() ? m_settings.Calc_date : m_settings.Meet_start;
    }

    EntriesImportResult run();

private:
    LinePlan plan(const SemicolonLine& line);
    bool takeBirthDate(const QString& birth, PersonPlan& a) const;
    void planPerson(const SemicolonLine& line, LinePlan& p);
    void planEntry(const QString& code, const QString& markText, const QString& course, const PersonPlan& who,
                   int division, EntryPlan& e);
    void planRelay(const SemicolonLine& line, RelayPlan& r);
    void readMark(const QString& eventClass, const QString& kind, const EventField& ef, const QString& markText,
                  const QString& course, EntryPlan& e);

    void write(const LinePlan& p, int lineNo);
    qint64 team(const QString& abbr, const QString& name);
    qint64 athlete(const PersonPlan& person, qint64 teamNo, const QString& teamName, int lineNo, bool athleteLine);
    void entry(const EntryPlan& e, qint64 athNo, const QString& who);
    void relay(const RelayPlan& r, int lineNo);
    void addException(const QString& who, const QString& what, const QString& note);
    void loadKnownRows();
    int lineNumber(int i) const { return i < m_numbers.size() ? m_numbers.at(i) : i + 1; }

    const QStringList& m_lines;
    const QList<int>& m_numbers;
    SemicolonAnswers m_answers;
    database::MeetSession& m_session;
    db::Database& m_meet;
    const common::MeetServices& m_services;
    const common::MeetSettingsRecord& m_settings;
    ImportProgressPump m_pump;
    QDate m_today;
    QDate m_ageDate;

    EntriesImportResult m_result;
    ImportCounts& m_counts = m_result.counts;

    bool m_eventsLoaded = false;
    common::GridArray m_individual, m_relays;
    ImportEventBlocks m_individualBlocks, m_relayBlocks;
    EventIndex m_individualIndex, m_relayIndex;
    QString m_relayWord;

    // What the meet holds, read inside the writing transaction and kept up to date as rows are
    // added. Texts are compared trimmed and without regard to case, as the meet compares them.
    struct KnownAthlete {
        qint64 athNo;
        QString first, initial, sex;
        qint64 teamNo;
        qint64 compNo; // as stored now: 0 for none
        QDate birth;   // invalid: none
        int line;      // the line of the file that wrote it last; 0: not written by this import
    };
    int m_updatingLines = 0; // athlete lines that found an athlete already in the meet
    int m_differing = 0;     // of them, those listed for another competitor number or birth date
    QHash<QString, qint64> m_teams;                    // abbreviation -> Team_no, the first one
    QHash<QString, QList<KnownAthlete>> m_athletes;    // last name -> rows in number order
    QSet<QPair<qint64, qint64>> m_entries;             // (Ath_no, Event_ptr)
    QHash<QString, qint64> m_relayRows; // relayKey() -> Relay_no, the first one
    QSet<QString> m_legRows;            // legKey()
};

QString key(const QString& text) { return text.trimmed().toUpper(); }

QString relayKey(qint64 eventPtr, qint64 teamNo, const QString& letter)
{
    return QString::number(eventPtr) + QLatin1Char('|') + QString::number(teamNo) + QLatin1Char('|') + key(letter);
}

QString legKey(qint64 relayNo, const QString& round, qint64 athNo)
{
    return QString::number(relayNo) + QLatin1Char('|') + key(round) + QLatin1Char('|') + QString::number(athNo);
}

SemicolonLineKinds scan(const QStringList& lines)
{
    SemicolonLineKinds k;
    for (const QString& l : lines) {
        const QChar tag = l.isEmpty() ? QChar() : l.at(0);
        if (tag != QLatin1Char('I'))
            k.nonAthlete = true;
        if (tag == QLatin1Char('E') || tag == QLatin1Char('R'))
            k.entryOrRelay = true;
    }
    return k;
}

EntriesImportResult SemicolonPass::run()
{
    m_result.exceptions = common::GridArray(1, 0, 0, 2);
    m_relayWord = m_services.keywordLabel(QStringLiteral("l_relay"));
    if (scan(m_lines).nonAthlete) {
        const int meetType = m_settings.Meet_meettype;
        if (!LoadImportEventTable(m_meet, meetType, m_individual, QStringLiteral("I"), m_individualBlocks)
            || !LoadImportEventTable(m_meet, meetType, m_relays, QStringLiteral("R"), m_relayBlocks))
            throw errors::Error(0, QStringLiteral("the meet's events cannot be read"));
        // A bare distance names a dash below 600 and a run from 600 on: so the events are told.
        for (int row = m_individual.firstRow(); row <= m_individual.lastRow(); ++row) {
            if (m_individual.text(row, importcol::KindCode) == QLatin1String("B")
                && m_individual.text(row, importcol::Distance).toDouble() < 600)
                m_individual.set(row, importcol::KindCode, QStringLiteral("A"));
        }
        m_individualIndex.build(m_individual);
        m_relayIndex.build(m_relays);
        m_eventsLoaded = true;
    }

    m_pump.start(m_counts);
    // Read and check every line before anything is written: a question about a mark is never
    // asked while the meet is held for writing.
    std::vector<LinePlan> plans;
    plans.reserve(size_t(m_lines.size()));
    for (int i = 0; i < m_lines.size(); ++i) {
        SemicolonLine line;
        try {
            if (line.cut(m_lines.at(i))) {
                plans.push_back(plan(line));
            } else {
                LinePlan skipped;
                if (line.tooLong())
                    skipped = tooLong(m_lines.at(i));
                plans.push_back(skipped);
            }
        } catch (const errors::Error& e) {
            throw errors::Error(e.number(), QStringLiteral("line %1: %2").arg(lineNumber(i)).arg(e.text()));
        }
    }

    {
        db::LayerCheckedWrites checkedWrites(m_meet);
        db::Transaction transaction(m_meet);
        loadKnownRows();
        for (size_t i = 0; i < plans.size(); ++i) {
            try {
                if (plans[i].kind != LinePlan::Skip)
                    ++m_result.recordsTaken;
                write(plans[i], lineNumber(int(i)));
            } catch (const errors::Error& e) {
                throw errors::Error(e.number(), QStringLiteral("line %1: %2").arg(lineNumber(int(i))).arg(e.text()));
            }
            m_pump.step(m_counts);
        }
        transaction.commit();
    }
    m_result.ran = true;
    m_result.hadExceptions = m_counts.exceptions > 0;
    if (m_updatingLines > 0)
        m_result.notes << UpdatedAthletesNote(m_updatingLines, m_differing);
    m_pump.finish(m_counts);
    return m_result;
}

// ------------------------------------------------------------------ reading

// A line too long to cut: named by what its first fields say, so that the official can find
// it, and listed.
LinePlan tooLong(const QString& text)
{
    LinePlan p;
    p.kind = LinePlan::TooLong;
    const QStringList head = WithoutControlChars(text.left(400)).remove(QLatin1Char('"')).split(QLatin1Char(';'));
    const auto field = [&head](int n) { return n < head.size() ? head.at(n).trimmed() : QString(); };
    const bool relay = field(0) == QLatin1String("R") || field(0) == QLatin1String("Q");
    p.person.last = relay ? field(2).left(30) : field(1).left(20);
    p.person.first = relay ? field(3).left(1) : field(2).left(20);
    const qsizetype fields = text.count(QLatin1Char(';')) + 1;
    p.size = QStringLiteral("%1 characters, %2 fields").arg(text.size()).arg(fields);
    return p;
}

// A birth text of 8 to 10 characters that reads as a date gives the birth date and the age on
// the meet's age date. Any other text gives no date, and the file's own age is then taken, so
// a text that only looks like a date never costs the athlete the age the file gives.
bool SemicolonPass::takeBirthDate(const QString& birth, PersonPlan& a) const
{
    if (birth.size() < 8 || birth.size() > 10)
        return false;
    const QDate date = ParseSemicolonDate(birth, m_today);
    if (date == m_today)
        return false;
    a.birth = date;
    QDate asOf = m_ageDate;
    a.age = common::AgeOnDate(date, asOf);
    return true;
}

void SemicolonPass::planPerson(const SemicolonLine& line, LinePlan& p)
{
    const QChar tag = line.field(1).isEmpty() ? QChar() : line.field(1).at(0);
    const bool dLine = tag == QLatin1Char('D');
    PersonPlan& a = p.person;
    a.last = line.text(2, 20).trimmed();
    a.first = line.text(3, 20).trimmed();
    a.initial = line.letter(4);
    a.sex = line.letter(5) == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("M");
    if (!takeBirthDate(line.field(6), a) && !line.blank(9) && (dLine || !m_answers.ageSlotIsCompNo))
        a.age = line.whole16(9);
    p.abbr = SemicolonTeamAbbreviation(line.field(7));
    p.teamName = line.blank(8) ? p.abbr : line.text(8, 30);
    if (a.last.isEmpty() || a.first.isEmpty()) {
        p.unnamed = true;
        return;
    }
    a.schoolYear = SemicolonSchoolYear(line.field(10));
    if (tag == QLatin1Char('I'))
        a.compNo = line.whole32(23);
    else if (dLine)
        a.compNo = line.whole32(15);
    else if (m_answers.ageSlotIsCompNo)
        a.compNo = line.whole32(9);
    if (tag == QLatin1Char('I')) {
        const struct {
            int field;
            const char* name;
            int width;
        } address[] = {{11, "Home_addr1", 25},   {12, "Home_addr2", 25},   {13, "Home_city", 20},
                       {14, "Home_state", 3},    {15, "Home_zip", 10},     {16, "Home_cntry", 3},
                       {17, "Citizen_of", 3},    {18, "Home_evetele", 12}, {19, "Home_daytele", 12},
                       {20, "Home_faxtele", 12}, {24, "Home_email", 40},   {21, "Shirt_size", 4},
                       {22, "Reg_no", 12}};
        for (const auto& f : address) {
            const QString text = line.text(f.field, f.width).trimmed();
            if (!text.isEmpty())
                a.address.append({QString::fromLatin1(f.name), text});
        }
    }
}

LinePlan SemicolonPass::plan(const SemicolonLine& line)
{
    LinePlan p;
    const QString tag = line.field(1);
    if (tag == QLatin1String("R") || tag == QLatin1String("Q")) {
        p.kind = LinePlan::Relay;
        planRelay(line, p.relay);
        return p;
    }
    if (tag != QLatin1String("I") && tag != QLatin1String("E") && tag != QLatin1String("D"))
        return p;
    p.kind = LinePlan::Person;
    planPerson(line, p);
    if (p.unnamed || tag == QLatin1String("I"))
        return p;
    if (tag == QLatin1String("E")) {
        for (int k = 11; line.reaches(k); k += 4) {
            if (line.blank(k))
                break;
            const QString mark = line.reaches(k + 1) ? line.field(k + 1) : QString();
            const QString course = line.reaches(k + 2) ? line.field(k + 2) : QString();
            const int slot = line.reaches(k + 3) ? line.whole16(k + 3) : 0;
            EntryPlan e;
            if (m_answers.divisionSlotIsPlace) {
                e.setSeedPlace = true;
                e.seedPlace = slot;
            }
            planEntry(line.field(k), mark, course, p.person, m_answers.divisionSlotIsPlace ? 0 : slot, e);
            p.entries.append(e);
        }
    } else if (!line.blank(11)) {
        EntryPlan e;
        e.setSeedPlace = true;
        e.seedPlace = line.reaches(16) ? line.whole16(16) : 0;
        e.declared = true;
        e.decStat = line.blank(17) ? none() : line.field(17).left(1);
        e.note = line.reaches(18) ? line.text(18, 60).trimmed() : QString();
        planEntry(line.field(11), line.reaches(12) ? line.field(12) : QString(),
                  line.reaches(13) ? line.field(13) : QString(), p.person, line.reaches(14) ? line.whole16(14) : 0, e);
        p.entries.append(e);
    }
    return p;
}

void SemicolonPass::readMark(const QString& eventClass, const QString& kind, const EventField& ef,
                             const QString& markText, const QString& course, EntryPlan& e)
{
    const int distance = int(WholeDistance(ef.distance));
    ui::Prompt& prompt = m_session.prompt();
    QString text = isNoMark(markText) ? QStringLiteral("0") : markText;
    bool valid = false;
    QString status;
    e.markCourse = course;
    if (eventClass == QLatin1String("T")) {
        e.mark = common::ParseTimeEntry(text, valid, e.hand, distance, status, kind, false, false, false, m_services,
                                        prompt);
    } else if (eventClass == QLatin1String("M")) {
        e.mark = float(common::ParsePointsEntry(text, valid, status, kind, false, false, m_services.formats(), prompt));
    } else {
        if (text.endsWith(QLatin1Char('M'), Qt::CaseInsensitive))
            text.chop(1);
        text += course == QLatin1String("E") ? QStringLiteral("\"") : QStringLiteral("M");
        QString measure = course;
        e.mark = common::ParseMarkEntry(text, valid, measure, distance, status, kind, false, false, false, m_services,
                                        prompt);
        e.markCourse = measure;
    }
    if (!valid) {
        e.markMessage = QStringLiteral("Mark of ") + text + QStringLiteral(" is out of range or invalid.");
        e.mark = 0;
        e.hand = false;
    }
    e.converted = 0;
    if (e.mark > 0) {
        if (eventClass == QLatin1String("T"))
            e.converted = common::ConvertHandToFat(e.mark, ef.distance, kind, e.hand, m_settings);
        else if (eventClass == QLatin1String("F"))
            e.converted = common::ConvertMark(e.mark, e.markCourse, e.seedMeasure, kind);
        else
            e.converted = e.mark;
    }
}

void SemicolonPass::planEntry(const QString& code, const QString& markText, const QString& courseField,
                              const PersonPlan& who, int division, EntryPlan& e)
{
    const EventField ef = cutEventField(code, true);
    e.eventText = ef.eventText();
    QString kind, eventClass;
    if (!EventKindFromCode(ef.letters, WholeDistance(ef.distance), kind, eventClass)) {
        e.refusal = QStringLiteral("Invalid Event Code: ") + code;
        return;
    }
    const ImportEventBlocks& b = m_individualBlocks;
    const int first = who.sex == QLatin1String("F") ? b.firstF : b.firstM;
    const int last = who.sex == QLatin1String("F") ? b.lastF : b.lastM;
    const QString mixed = QStringLiteral("X");
    int row = 0;
    if (m_settings.Meet_meettype == 2) {
        row = m_individualIndex.find(first, last, who.sex, ef.distance, kind, true, who.age, true, division);
        if (!row && division > 0)
            row = m_individualIndex.find(first, last, who.sex, ef.distance, kind, false, 0, true, division);
        if (!row)
            row = m_individualIndex.find(b.firstX, b.lastX, mixed, ef.distance, kind, true, who.age, true, division);
    } else {
        row = m_individualIndex.find(first, last, who.sex, ef.distance, kind, true, who.age, false, 0);
        if (!row)
            row = m_individualIndex.find(b.firstX, b.lastX, mixed, ef.distance, kind, true, who.age, false, 0);
    }
    if (!row) {
        e.refusal = QStringLiteral("Event sex/dist/eventtype/age match not found");
        return;
    }
    e.eventPtr = m_individual.text(row, importcol::EventPtr).toLongLong();
    const QString course =
        courseField == QLatin1String("M") || courseField == QLatin1String("E") ? courseField : QStringLiteral("M");
    e.seedMeasure = m_individual.text(row, importcol::SeedMeasure).trimmed();
    if (e.seedMeasure.isEmpty())
        e.seedMeasure = course;
    readMark(eventClass, kind, ef, markText, course, e);
}

void SemicolonPass::planRelay(const SemicolonLine& line, RelayPlan& r)
{
    const bool qLine = line.field(1) == QLatin1String("Q");
    // One letter is all a relay has: a longer field gives its first.
    r.letter = line.blank(4) ? QStringLiteral("A") : line.field(4).left(1).toUpper();
    r.sex = line.field(5).toUpper();
    r.abbr = SemicolonTeamAbbreviation(line.field(2));
    r.teamName = line.blank(3) ? r.abbr : line.text(3, 30).trimmed();
    r.who = r.teamName + QLatin1Char(' ') + r.letter;
    const EventField ef = cutEventField(line.field(7), false);
    r.eventText = ef.eventText() + QLatin1Char(' ') + m_relayWord;
    r.age = line.whole16(6);
    if (r.sex != QLatin1String("M") && r.sex != QLatin1String("F") && r.sex != QLatin1String("X")) {
        r.refusalBeforeTeam = QStringLiteral("Relay Sex missing: ") + line.field(5);
        return;
    }
    const QString seedText = isNoMark(line.field(8)) ? QStringLiteral("0") : line.field(8);
    r.course = line.field(9) == QLatin1String("M") || line.field(9) == QLatin1String("E") ? line.field(9)
                                                                                           : QStringLiteral("M");
    int division = 0;
    if (qLine) {
        division = line.whole16(10);
        r.setSeedPlace = true;
        r.seedPlace = line.whole16(11);
        r.decStat = line.blank(12) ? none() : line.field(12).left(1);
        r.note = line.text(13, 60).trimmed();
    } else if (m_answers.divisionSlotIsPlace) {
        r.setSeedPlace = true;
        r.seedPlace = line.whole16(10);
    } else {
        division = line.whole16(10);
    }
    QString kind;
    if (!RelayKindFromCode(ef.letters, kind)) {
        r.refusal = QStringLiteral("Invalid Relay Event Code: ") + line.field(7);
        return;
    }
    const ImportEventBlocks& b = m_relayBlocks;
    const int first = r.sex == QLatin1String("F") ? b.firstF : r.sex == QLatin1String("M") ? b.firstM : b.firstX;
    const int last = r.sex == QLatin1String("F") ? b.lastF : r.sex == QLatin1String("M") ? b.lastM : b.lastX;
    int row = 0;
    if (m_settings.Meet_meettype == 2) {
        row = m_relayIndex.find(first, last, r.sex, ef.distance, kind, true, r.age, true, division);
        if (!row && division > 0)
            row = m_relayIndex.find(first, last, r.sex, ef.distance, kind, false, 0, true, division);
    } else {
        row = m_relayIndex.find(first, last, r.sex, ef.distance, kind, true, r.age, false, 0);
    }
    if (!row) {
        r.refusal = QStringLiteral("Event sex/dist/eventtype/age match not found");
        return;
    }
    r.eventPtr = m_relays.text(row, importcol::EventPtr).toLongLong();
    r.seedMeasure = m_relays.text(row, importcol::SeedMeasure).trimmed();
    r.round = m_relays.text(row, importcol::Rounds).toInt() > 1 ? QStringLiteral("P") : QStringLiteral("F");

    bool valid = false;
    QString status;
    const int distance = int(WholeDistance(ef.distance));
    r.seed = common::ParseTimeEntry(seedText, valid, r.hand, distance, status, kind, false, false, false, m_services,
                                    m_session.prompt());
    if (!valid) {
        r.seedMessage = QStringLiteral("Mark of ") + seedText + QStringLiteral(" is out of range or invalid.");
        r.seed = 0;
        r.hand = false;
    }
    r.converted = r.seed > 0 ? common::ConvertHandToFat(r.seed, ef.distance, kind, r.hand, m_settings) : 0.0f;

    const int start = qLine ? 16 : 11;
    const int step = qLine ? 8 : 7;
    int position = 0;
    for (int k = start; line.reaches(k); k += step) {
        if (line.blank(k))
            continue;
        if (++position > 8)
            break;
        LegPlan leg;
        leg.position = position;
        PersonPlan& a = leg.person;
        a.last = line.text(k, 20).trimmed();
        a.first = line.text(k + 1, 20).trimmed();
        if (a.first.isEmpty())
            continue; // the position stays used
        a.initial = line.letter(k + 2);
        a.sex = line.letter(k + 3) == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("M");
        const QString birth = line.reaches(k + 4) ? line.field(k + 4) : QString();
        if (!takeBirthDate(birth, a) && line.reaches(k + 5) && !line.blank(k + 5) && (qLine || !m_answers.ageSlotIsCompNo))
            a.age = line.whole16(k + 5);
        if (line.reaches(k + 6))
            a.schoolYear = SemicolonSchoolYear(line.field(k + 6));
        if (!qLine && m_answers.ageSlotIsCompNo && line.reaches(k + 5))
            a.compNo = line.whole32(k + 5);
        else if (qLine && line.reaches(k + 7))
            a.compNo = line.whole32(k + 7);
        r.legs.append(leg);
    }
}

// ------------------------------------------------------------------ writing

void SemicolonPass::loadKnownRows()
{
    for (const db::Row& t : m_meet.select(QStringLiteral("SELECT Team_no, Team_abbr FROM Team ORDER BY Team_no"))) {
        const QString k = key(t.text(QStringLiteral("Team_abbr")));
        if (!m_teams.contains(k))
            m_teams.insert(k, t.toLong(QStringLiteral("Team_no")));
    }
    for (const db::Row& a : m_meet.select(QStringLiteral("SELECT Ath_no, Last_name, First_name, Initial, Ath_Sex, "
                                                         "Team_no, Comp_no, Birth_date FROM Athlete ORDER BY Ath_no"))) {
        m_athletes[key(a.text(QStringLiteral("Last_name")))].append(
            {a.toLong(QStringLiteral("Ath_no")), key(a.text(QStringLiteral("First_name"))),
             a.text(QStringLiteral("Initial")).trimmed(), a.text(QStringLiteral("Ath_Sex")).trimmed(),
             a.toLong(QStringLiteral("Team_no")), a.toLong(QStringLiteral("Comp_no")),
             a.date(QStringLiteral("Birth_date")), 0});
    }
    if (!m_eventsLoaded)
        return;
    for (const db::Row& e : m_meet.select(QStringLiteral("SELECT Ath_no, Event_ptr FROM Entry")))
        m_entries.insert({e.toLong(QStringLiteral("Ath_no")), e.toLong(QStringLiteral("Event_ptr"))});
    for (const db::Row& r :
         m_meet.select(QStringLiteral("SELECT Relay_no, Event_ptr, Team_no, Team_ltr FROM Relay ORDER BY Relay_no"))) {
        const QString k = relayKey(r.toLong(QStringLiteral("Event_ptr")), r.toLong(QStringLiteral("Team_no")),
                                   r.text(QStringLiteral("Team_ltr")));
        if (!m_relayRows.contains(k))
            m_relayRows.insert(k, r.toLong(QStringLiteral("Relay_no")));
    }
    for (const db::Row& l : m_meet.select(QStringLiteral("SELECT Relay_no, Event_round, Ath_no FROM RelayNames")))
        m_legRows.insert(legKey(l.toLong(QStringLiteral("Relay_no")), l.text(QStringLiteral("Event_round")),
                                l.toLong(QStringLiteral("Ath_no"))));
}

void SemicolonPass::addException(const QString& who, const QString& what, const QString& note)
{
    ++m_counts.exceptions;
    m_result.exceptions.redimPreserve(m_counts.exceptions);
    m_result.exceptions.set(m_counts.exceptions, 0, who);
    m_result.exceptions.set(m_counts.exceptions, 1, what);
    m_result.exceptions.set(m_counts.exceptions, 2, note);
}

qint64 SemicolonPass::team(const QString& abbr, const QString& name)
{
    const QString k = key(abbr);
    if (const auto found = m_teams.constFind(k); found != m_teams.constEnd())
        return *found;
    db::NewRow row = m_meet.addNew(QStringLiteral("Team"));
    const qint64 teamNo = row.counter();
    row.set(QStringLiteral("Team_abbr"), storedText(abbr));
    row.set(QStringLiteral("Team_name"), storedText(name));
    row.set(QStringLiteral("Team_short"), storedText(name.left(12).trimmed()));
    row.update();
    ++m_counts.teams;
    m_teams.insert(k, teamNo);
    return teamNo;
}

qint64 SemicolonPass::athlete(const PersonPlan& a, qint64 teamNo, const QString& teamName, int lineNo,
                              bool athleteLine)
{
    QList<KnownAthlete>& sameName = m_athletes[key(a.last)];
    const QString first = key(a.first);
    const QString initial = a.initial.trimmed();
    KnownAthlete* found = nullptr;
    for (KnownAthlete& k : sameName) {
        if (k.first == first && k.initial == initial && k.teamNo == teamNo && k.sex == a.sex) {
            found = &k;
            break;
        }
    }

    // A line without a birth date or an age leaves the athlete the age his stored birth date
    // gives, rather than none.
    int age = a.age >= 1 && a.age <= 109 ? a.age : 0;
    if (age == 0 && !a.birth.isValid() && found && found->birth.isValid()) {
        QDate asOf = m_ageDate;
        age = common::AgeOnDate(found->birth, asOf);
        if (age < 1 || age > 109)
            age = 0;
    }
    Writes w;
    if (a.compNo > 0)
        w.append({QStringLiteral("Comp_no"), a.compNo});
    w.append({QStringLiteral("Ath_age"), age});
    if (a.birth.isValid())
        w.append({QStringLiteral("Birth_date"), a.birth});
    if (!isBlank(a.schoolYear))
        w.append({QStringLiteral("Schl_yr"), a.schoolYear});
    for (const auto& [field, text] : a.address) // I lines only
        w.append({field, text});

    if (found) {
        // Two runners of one name, team and sex are one athlete to the import: a line that
        // gives him another number or birth date is listed, one row for each, so the official
        // sees whom it hit. The texts fit the report's columns.
        QStringList changed;
        const common::SystemFormats& formats = m_services.formats();
        if (a.compNo > 0 && found->compNo > 0 && a.compNo != found->compNo)
            changed << QStringLiteral("comp# %1 replaced by %2").arg(found->compNo).arg(a.compNo);
        if (a.birth.isValid() && found->birth.isValid() && a.birth != found->birth)
            changed << QStringLiteral("born %1, now %2")
                           .arg(common::DateToSystemText(found->birth, formats), common::DateToSystemText(a.birth, formats));
        if (athleteLine)
            ++m_updatingLines;
        if (!changed.isEmpty()) {
            if (athleteLine)
                ++m_differing;
            const QString whose = found->line > 0 ? QStringLiteral("Athlete of line %1: ").arg(found->line)
                                                  : QStringLiteral("Athlete in the meet: ");
            for (const QString& change : changed)
                addException(a.last + QStringLiteral(", ") + a.first,
                             QStringLiteral("Team: %1, line %2").arg(teamName).arg(lineNo), whose + change);
        }
        updateRow(m_meet, QStringLiteral("Athlete"), w, QStringLiteral("Ath_no = ?"), {found->athNo});
        if (a.compNo > 0)
            found->compNo = a.compNo;
        if (a.birth.isValid())
            found->birth = a.birth;
        found->line = lineNo;
        return found->athNo;
    }
    db::NewRow row = m_meet.addNew(QStringLiteral("Athlete"));
    const qint64 athNo = row.counter();
    row.set(QStringLiteral("Last_name"), storedText(a.last));
    row.set(QStringLiteral("First_name"), storedText(a.first));
    row.set(QStringLiteral("Initial"), storedText(a.initial));
    row.set(QStringLiteral("Ath_Sex"), a.sex);
    row.set(QStringLiteral("Team_no"), teamNo);
    insertRow(row, w);
    row.update();
    ++m_counts.athletes;
    sameName.append({athNo, first, initial, a.sex, teamNo, qMax<qint64>(a.compNo, 0), a.birth, lineNo});
    return athNo;
}

void SemicolonPass::entry(const EntryPlan& e, qint64 athNo, const QString& who)
{
    if (!e.refusal.isEmpty()) {
        addException(who, e.eventText, e.refusal);
        return;
    }
    Writes w;
    if (e.setSeedPlace)
        w.append({QStringLiteral("Seed_place"), e.seedPlace});
    w.append({QStringLiteral("ActualSeed_time"), e.mark});
    w.append({QStringLiteral("ActSeed_course"), e.markCourse});
    w.append({QStringLiteral("Hand_time"), e.hand});
    w.append({QStringLiteral("ConvSeed_course"), e.seedMeasure});
    w.append({QStringLiteral("ConvSeed_time"), e.converted});
    if (e.declared) {
        w.append({QStringLiteral("Dec_stat"), storedText(e.decStat)});
        w.append({QStringLiteral("entry_note"), storedText(e.note)});
    }
    w.append({QStringLiteral("Conv_ltr"), QVariant()});
    const QPair<qint64, qint64> k{athNo, e.eventPtr};
    if (m_entries.contains(k)) {
        updateRow(m_meet, QStringLiteral("Entry"), w, QStringLiteral("Ath_no = ? AND Event_ptr = ?"),
                  {athNo, e.eventPtr});
    } else {
        w.prepend({QStringLiteral("Event_ptr"), e.eventPtr});
        w.prepend({QStringLiteral("Ath_no"), athNo});
        insertRow(m_meet, QStringLiteral("Entry"), w);
        m_entries.insert(k);
        ++m_counts.entries;
    }
    if (!e.markMessage.isEmpty())
        addException(who, e.eventText, e.markMessage);
}

void SemicolonPass::relay(const RelayPlan& r, int lineNo)
{
    if (!r.refusalBeforeTeam.isEmpty()) {
        addException(r.who, r.eventText, r.refusalBeforeTeam);
        return;
    }
    const qint64 teamNo = team(r.abbr, r.teamName);
    if (!r.refusal.isEmpty()) {
        addException(r.who, r.eventText, r.refusal);
        return;
    }
    Writes w;
    if (r.setSeedPlace)
        w.append({QStringLiteral("Seed_place"), r.seedPlace});
    w.append({QStringLiteral("ActualSeed_time"), r.seed});
    w.append({QStringLiteral("ActSeed_course"), r.course});
    w.append({QStringLiteral("Hand_time"), r.hand});
    w.append({QStringLiteral("ConvSeed_course"), storedText(r.seedMeasure)});
    w.append({QStringLiteral("ConvSeed_time"), r.converted});
    w.append({QStringLiteral("Dec_stat"), storedText(r.decStat)});
    w.append({QStringLiteral("entry_note"), storedText(r.note)});
    w.append({QStringLiteral("Conv_ltr"), QVariant()});

    const QString k = relayKey(r.eventPtr, teamNo, r.letter);
    qint64 relayNo = 0;
    if (const auto found = m_relayRows.constFind(k); found != m_relayRows.constEnd()) {
        relayNo = *found;
        updateRow(m_meet, QStringLiteral("Relay"), w, QStringLiteral("Relay_no = ?"), {relayNo});
    } else {
        db::NewRow row = m_meet.addNew(QStringLiteral("Relay"));
        relayNo = row.counter();
        row.set(QStringLiteral("Event_ptr"), r.eventPtr);
        row.set(QStringLiteral("Team_no"), teamNo);
        row.set(QStringLiteral("Team_ltr"), r.letter);
        row.set(QStringLiteral("Rel_sex"), r.sex);
        if (r.age > 0)
            row.set(QStringLiteral("Rel_age"), r.age);
        insertRow(row, w);
        row.update();
        m_relayRows.insert(k, relayNo);
        ++m_counts.relays;
    }
    if (!r.seedMessage.isEmpty())
        addException(r.who, r.eventText, r.seedMessage);

    for (const LegPlan& leg : r.legs) {
        const qint64 athNo = athlete(leg.person, teamNo, r.teamName, lineNo, false);
        const QString legId = legKey(relayNo, r.round, athNo);
        if (m_legRows.contains(legId)) {
            m_meet.updateValues(QStringLiteral("RelayNames"), {QStringLiteral("Pos_no")}, {leg.position},
                                QStringLiteral("Relay_no = ? AND Event_round = ? AND Ath_no = ?"),
                                {relayNo, r.round, athNo});
        } else {
            insertRow(m_meet, QStringLiteral("RelayNames"),
                      {{QStringLiteral("Relay_no"), relayNo},
                       {QStringLiteral("Event_ptr"), r.eventPtr},
                       {QStringLiteral("Team_no"), teamNo},
                       {QStringLiteral("Team_ltr"), r.letter},
                       {QStringLiteral("Event_round"), r.round},
                       {QStringLiteral("Ath_no"), athNo},
                       {QStringLiteral("Pos_no"), leg.position}});
            m_legRows.insert(legId);
            ++m_counts.relayNames;
        }
    }
}

void SemicolonPass::write(const LinePlan& p, int lineNo)
{
    if (p.kind == LinePlan::Relay) {
        relay(p.relay, lineNo);
        return;
    }
    if (p.kind == LinePlan::TooLong) {
        addException((p.person.last + QLatin1Char(' ') + p.person.first).trimmed(),
                     QStringLiteral("Line %1: at most 32767 characters and fields").arg(lineNo),
                     QStringLiteral("Too long to import: %1").arg(p.size));
        return;
    }
    if (p.kind != LinePlan::Person)
        return;
    const QString who = p.person.last + QStringLiteral(", ") + p.person.first;
    if (p.unnamed) {
        addException(who, QStringLiteral("Team: ") + p.teamName, QStringLiteral("Athlete Name must have first and last name."));
        return;
    }
    const qint64 teamNo = team(p.abbr, p.teamName);
    const qint64 athNo = athlete(p.person, teamNo, p.teamName, lineNo, true);
    for (const EntryPlan& e : p.entries)
        entry(e, athNo, who);
}

QString UpdatedAthletesNote(int lines, int differing)
{
    QString note = (lines == 1 ? QStringLiteral("1 line of the file updated an athlete")
                               : QStringLiteral("%1 lines of the file updated an athlete").arg(lines))
                   + QStringLiteral(" already in the meet (the same last and first name, initial, team and sex) "
                                    "instead of adding one.");
    if (differing > 0)
        note += QString(2, CR)
                + (differing == 1 ? QStringLiteral("1 of them gave that athlete")
                                  : QStringLiteral("%1 of them gave that athlete").arg(differing))
                + QStringLiteral(" another competitor number or birth date; the Exceptions Report lists them.");
    return note;
}

} // namespace

SemicolonLineKinds KindsOfSemicolonLines(const QStringList& lines)
{
    return scan(lines);
}

QString SemicolonDivisionQuestion()
{
    return QStringLiteral("The Division slot of the Entry record can represent the Division for an entry or the finish "
                          "place from a prior level meet.")
           + CR + QStringLiteral("The usual answer is Yes.") + CR + CR
           + QStringLiteral("Yes = Division slot represents division (or no Division)") + CR
           + QStringLiteral(" No = Division slot represents finish place");
}

QString SemicolonAgeQuestion()
{
    return QStringLiteral("The Age slot of the Athlete Entry record can represent the Athlete Age or the Athlete "
                          "Competitor Number.")
           + CR + QStringLiteral("The usual answer is Yes.") + CR + CR
           + QStringLiteral("Yes = Age slot represents athlete age") + CR
           + QStringLiteral(" No = Athlete age slot represents competitor number");
}

EntriesImportResult ImportSemicolonLines(const SemicolonFileLines& file, const SemicolonAnswers& answers,
                                         database::MeetSession& session, const ImportProgress& progress,
                                         const QDate& today)
{
    SemicolonPass pass(file, answers, session, progress, today);
    return pass.run();
}

} // namespace velmora::interchange
