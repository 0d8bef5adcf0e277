/*
 * Turns the stored results into lines of fixed-width text. RenderResultsText opens a batch and
 * starts a ResultsTextRun, which reads the rows in ressequence order: a new event_change brings an
 * event heading, other rows become result lines, and team-score rows form blocks of their own.
 * WriteEventHeading sets the widths and flags that WriteResultRow uses, so a column changed in one
 * must be changed in the other. The free function WriteComputedTeamScores ranks teams from a list
 * of runners and hands its lines to a callback, which the run connects to its own output.
 */
#include "reports/ResultsText.h"

#include "common/DecimalSeparator.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/PointsText.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "reports/FieldSeriesText.h"
#include "reports/PlainTextLines.h"
#include "reports/ResultsRowMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// The text with n blanks in front, its last n characters kept.
QString rightIn(const QString& text, int n)
{
    // right() with a negative count returns the whole text, so widths of 0 and below are dealt
    // with first.
    if (n <= 0)
        return QString();
    // Exactly n characters result: "9.58" in 6 gives "  9.58", while a text that is too long loses
    // its front.
    return (QString(n, u' ') + text).right(n);
}

// The blanks that keep the points clear of the column before them (a wind reading, a mark, a
// heat number): wide enough that every points text, one digit or three, reads as the same column
// whatever width the text before it has, also where the page is read back as text.
const QString PointsGap = QStringLiteral("  ");

// The age-grading columns, each with a blank before its widest text: the graded mark (a time of
// hours, a throw of a hundred feet and more as "199-11.75") and the percentage (up to 999.99%).
constexpr int AgeGradeWidth = 10;
constexpr int PercentWidth = 8;

// The text with n blanks appended, its first n characters kept.
QString padTo(const QString& text, int n)
{
    // A width can fall below 0 where it is what a prefix leaves of the line, as for record
    // holders; left() would then return the whole text.
    if (n <= 0)
        return QString();
    return (text + QString(n, u' ')).left(n);
}

// Whether the code is one of the letters; an empty code counts as any of them.
bool oneOf(const QString& code, const QString& letters) { return letters.contains(code); }

// Blanks to centre a text of `length` in `width`; halves go to the even number, never below 0.
QString centringBlanks(int width, qsizetype length)
{
    // 89 - 84 leaves 2.5 on a side and gives 2 blanks; 89 - 82 leaves 3.5 and gives 4.
    const double blanks = std::nearbyint(double(width - length) / 2.0);
    return blanks > 0 ? QString(int(blanks), u' ') : QString();
}

// One team of the computed team scores.
struct ScoredTeam {
    QString abbr;
    QString name;
    QString division; // div_header cut or padded to 54
    // One blank unless teams are kept apart by letter.
    QString letter;
    // How many runners are kept, up to RunnersKept. The arrays below are used from index 1, so a
    // runner's number in the team is also the index.
    int runners = 0;
    std::array<qint64, 10> places{};   // 1 to 9
    std::array<QString, 10> times{};   // 1 to 9
    qint64 score = 0;
    // Stays 0 for a team filled up with penalty points, which then prints no time lines.
    qint64 totalHundredths = 0;        // the total time in hundredths of a second
    bool canScore = true;
    QString sortKey;
};

// Six nines fill the six digits a score has in the sort key, so a team that cannot score sorts
// behind the scoring teams of its division.
constexpr qint64 CannotScore = 999999;
constexpr int RunnersKept = 9;

// The state of one rendering.
class ResultsTextRun {
public:
    // Most members refer to the caller's objects, so these must outlive the run.
    ResultsTextRun(db::Database& reports, db::Database& meet, const ResultsTextOptions& options,
                   const common::GridArray& fieldRelayTable, const common::MeetServices& services,
                   const MainLanguageLabels& labels, ui::Prompt& prompt)
        : m_reports(reports), m_meet(meet), m_options(options), m_fieldRelayTable(fieldRelayTable),
          m_services(services), m_settings(services.settings()), m_labels(labels), m_prompt(prompt)
    {
    }

    void run();

private:
    void emitLine(int lookAhead, const QString& text, const QString& advFormula = u" "_s);
    // A line of a heading: kept with what it heads and printed again on a continued page.
    void emitHeading(int level, int lookAhead, const QString& text, const QString& advFormula = u" "_s);
    // The place column: wide enough for the event's highest place.
    QString placeText(qint64 lane) const;
    QString label(const QString& key) const { return m_labels.label(key); }
    QString teamWordLabel() const
    {
        return label(m_settings.TeamWord == u"School"_s ? u"l_school"_s : u"l_team"_s);
    }
    void writeTeamScoreRow(db::Query& results);
    // A line of a team-score block; the block's last two lines are kept together.
    void emitTeamLine(int lookAhead, const QString& text);
    void endTeamBlock();
    void WriteEventHeading(const db::Row& row);
    void WriteEventAnnotations();
    void WriteResultRow(const db::Row& row);
    void WriteComputedTeamScores();
    void WriteFieldRelayRanking();

    db::Database& m_reports;
    db::Database& m_meet;
    const ResultsTextOptions& m_options;
    const common::GridArray& m_fieldRelayTable;
    const common::MeetServices& m_services;
    const common::MeetSettingsRecord& m_settings;
    const MainLanguageLabels& m_labels;
    ui::Prompt& m_prompt;
    QString m_ageYr;
    // The wind column: wide enough for its heading in the meet's words (five at least), so a
    // longer word is printed whole and the readings stay under it.
    int m_windWidth = 5;

public:
    // The sequence number of the line written last. Heading levels and look-aheads are set
    // afterwards by this number, so it has to be read right after the line concerned is written.
    float LineSeq = 0;
    int LineWidth = 89;
    qint64 EventPointer = 0;
    QString EventName;
    qint64 EventChange = 0;
    QString IndRel;
    QString EventNumLtr;
    QString RoundLtr;
    // Goes out with the lines and may be changed to suit the header's width, while ItemType below
    // keeps the row's own letter for choosing columns.
    QString LineItemType;
    QString DivHeader;
    QString ItemType;
    QString AdvFormula;
    QString TrkField;
    QString EvtStroke;
    bool VerticalJump = false;
    qint64 MultiPointer = 0;
    QString ResMeas;
    qint64 RealEventPointer = 0;
    bool EventInLanes = false;
    bool IsJumpOff = false;
    int StandardCount = 0;
    // Characters taken from the name column when both standards and points are printed.
    int NameShrink = 0;
    QString CurrentDivision = u" "_s;
    ResultsBlockRound LastBlockRound;
    // 1 from an event heading to the first result line after it. That line asks for one line less,
    // as the heading's own look-ahead already reaches over it.
    int AfterHeading = 0;
    bool AnnotationsOff = false;
    // Width of the time column in the last records printed; the standards are lined up by it.
    int RecordTimeWidth = 0;
    bool NewTeamBlock = true;
    qint64 TeamBlockChange = 0;
    std::array<float, 2> TeamLineSeqs{}; // the last two lines of the open team-score block
    int TeamLines = 0;
    QString HeaderLine;
    float HeadingFirstSeq = 0;
    int PlaceWidth = 3; // the event's places of 1000 and more widen it
    int AgeWidth = 3;   // the event's ages of four characters ("W100") widen it
};

void ResultsTextRun::emitLine(int lookAhead, const QString& text, const QString& advFormula)
{
    // The line takes its event details from the members, so these must be set before the first
    // line of a block goes out.
    AddPlainTextLine(m_reports, LineSeq, lookAhead, EventPointer, EventName, EventChange, IndRel, EventNumLtr,
                     RoundLtr, LineItemType, DivHeader, text, advFormula);
}

void ResultsTextRun::emitHeading(int level, int lookAhead, const QString& text, const QString& advFormula)
{
    emitLine(lookAhead, text, advFormula);
    // First and last number are the same here: the level applies to the line just written.
    SetPlainHeadingLevel(m_reports, EventChange, LineSeq, LineSeq, level);
}

QString ResultsTextRun::placeText(qint64 lane) const
{
    // Both cases fill PlaceWidth + 1 characters: with a width of 3, place 7 gives "  7 " and place
    // 0 gives " -- ". The limit of 77777 is also in the query that finds the highest place, so the
    // two must agree.
    if (lane > 0 && lane < 77777)
        return common::PadLeft(QString::number(lane), PlaceWidth, u" "_s) + u" "_s;
    return rightIn(u"--"_s, PlaceWidth) + u" "_s;
}

// Goes through the results once for the event and team-score lines, then adds the computed
// rankings the options ask for. These rankings use the event name and line width left by the last
// row.
void ResultsTextRun::run()
{
    if (const std::optional<db::Row> parameters = m_reports.selectFirst(u"SELECT age_yr FROM parameters"_s))
        m_ageYr = parameters->text(u"age_yr"_s);
    m_windWidth = std::max(5, int(label(u"l_wind"_s).trimmed().size()));

    if (!m_options.teamScoresOnly) {
        db::Query results = m_reports.tableInIndexOrder(u"results"_s, u"ressequence"_s);
        while (results.next()) {
            const db::Row& row = results.row();
            // Set again for each row, because WriteEventHeading replaces it with the width of its
            // header.
            LineWidth = (m_settings.show_AgeGrade && row.text(u"ind_rel"_s) != u"R"_s
                         && row.text(u"trk_field"_s) != u"M"_s)
                ? 103
                : 89;
            // Tested before event_change is compared; otherwise a team-score block with a number
            // of its own would be given an event heading.
            if (IsTeamScoreRow(row)) {
                writeTeamScoreRow(results);
                continue;
            }
            endTeamBlock();
            if (row.toLong(u"event_change"_s) != EventChange)
                WriteEventHeading(row);
            WriteResultRow(row);
        }
        // Closes a block that ends the table, with no competitor's row after it to do so.
        endTeamBlock();
    }
    if (m_options.teamScoreKind == u"C"_s || m_options.teamScoreKind == u"R"_s)
        WriteComputedTeamScores();
    if (m_options.teamScoreKind == u"F"_s)
        WriteFieldRelayRanking();
}


// Writes one row of a team-score block. The first row of a block carries the title; the rows after
// it carry teams.
void ResultsTextRun::writeTeamScoreRow(db::Query& results)
{
    const db::Row& row = results.row();
    // The block number tells one block from the next, so two blocks that follow each other
    // directly still get a title each.
    if (row.toLong(u"event_change"_s) != TeamBlockChange) {
        endTeamBlock();
        NewTeamBlock = true;
        TeamBlockChange = row.toLong(u"event_change"_s);
        EventName = row.text(u"teamscore_thru"_s);
        // Standings are no event: their lines carry no event number, and print no event title.
        EventNumLtr = u" "_s;
        // Nor do they go on under the event before them: a page they run onto is headed by
        // their own title.
        EventChange = TeamBlockChange;
    }
    if (!NewTeamBlock) {
        emitTeamLine(1, TeamScoreTextLine(row, m_services.formats()));
        return;
    }
    const QString rule(LineWidth, u'=');
    const QString title = row.text(u"teamscore_thru"_s);
    emitHeading(1, 4, rule);
    emitHeading(1, 0, centringBlanks(LineWidth, title.size()) + title);
    MarkPlainBlockTitle(m_reports, EventChange, LineSeq);
    emitHeading(1, 0, rule);
    // Moves the caller's query on: the title's row is followed by the first row of teams, which is
    // written here, and the loop in run() goes on with the one after that. A title with no row
    // behind it ends the block.
    if (!results.next())
        return;
    emitTeamLine(0, TeamScoreTextLine(results.row(), m_services.formats()));
    NewTeamBlock = false;
}

void ResultsTextRun::emitTeamLine(int lookAhead, const QString& text)
{
    emitLine(lookAhead, text);
    TeamLineSeqs = {TeamLineSeqs[1], LineSeq};
    ++TeamLines;
}

void ResultsTextRun::endTeamBlock()
{
    // The block's last line never stands alone at the top of a page: the line before it begins
    // a block of the two.
    if (TeamLines >= 2) {
        // Which line is the last is known only once the block is over, so the look-aheads written
        // with the lines are corrected here.
        SetPlainLookAhead(m_reports, TeamBlockChange, TeamLineSeqs[0], 2);
        SetPlainLookAhead(m_reports, TeamBlockChange, TeamLineSeqs[1], 0);
    }
    // Makes a further call do nothing, as run() calls this before each row that is not a team
    // score.
    TeamLines = 0;
}

// Takes over the event's details, measures its columns, and writes the rule, the annotations and
// the column headings. The heading's look-ahead comes last, when the number of its lines is known.
void ResultsTextRun::WriteEventHeading(const db::Row& row)
{
    // Another age group's or division's block of the round before is headed as that one was.
    if (LastBlockRound.takeBlock(row))
        CurrentDivision = u" "_s;
    // Copied before anything is written, since emitLine stores several of these with the line.
    EventPointer = row.toLong(u"event_ptr"_s);
    RealEventPointer = row.toLong(u"realevent_ptr"_s);
    EventChange = row.toLong(u"event_change"_s);
    IndRel = row.text(u"ind_rel"_s);
    EventName = row.text(u"event_name"_s).trimmed();
    EventNumLtr = row.text(u"event_numltr"_s);
    RoundLtr = row.text(u"round_ltr"_s);
    DivHeader = row.text(u"Div_Header"_s).trimmed();
    EventInLanes = row.toBool(u"in_lanes"_s);
    AdvFormula = row.text(u"adv_formula"_s);
    TrkField = row.text(u"trk_field"_s);
    EvtStroke = row.text(u"evt_stroke"_s);
    VerticalJump = u"KL"_s.contains(EvtStroke);
    MultiPointer = row.toLong(u"multi_ptr"_s);
    ResMeas = row.text(u"res_meas"_s);
    ItemType = row.text(u"item_type"_s);
    IsJumpOff = row.toBool(u"is_jumpoff"_s);
    NameShrink = 0;
    StandardCount = 0;
    // Places of 1000 and more widen the place column of the whole event, so every column of its
    // lines stays under its heading (the team-score and spacing rows have no place).
    PlaceWidth = 3;
    // A highest place of 12045 makes the column 5 wide. MAX over no rows gives one row holding
    // null, which leaves the width at 3.
    if (const std::optional<db::Row> highest =
            m_reports.selectFirst(u"SELECT MAX(lane_no) AS n FROM results WHERE event_change = ? AND lane_no < 77777 "_s
                                  u"AND "_s + NotAMarkRowCondition(),
                                  {EventChange});
        highest && !highest->value(u"n"_s).isNull())
        PlaceWidth = std::max(3, int(QString::number(highest->toLong(u"n"_s)).size()));
    // So does a masters age of a hundred and more ("W100") widen the age column, printed whole.
    AgeWidth = 3;
    if (const std::optional<db::Row> longest =
            m_reports.selectFirst(u"SELECT MAX(LENGTH(TRIM(age_year))) AS n FROM results WHERE event_change = ? AND "_s
                                      + NotAMarkRowCondition(),
                                  {EventChange});
        longest && !longest->value(u"n"_s).isNull())
        AgeWidth = std::max(3, int(longest->toLong(u"n"_s)));

    if (m_options.showStandards) {
        // Counts the standards that have a time or a label. The count matters as zero or not: it
        // decides whether result lines have a column for the standard reached.
        if (const std::optional<db::Row> standards = m_reports.seek(u"timestds"_s, u"timestdptr"_s, {EventPointer})) {
            for (int i = 1; i <= 12; ++i) {
                if (!common::isBlank(standards->text(u"tstdtime_%1"_s.arg(i)))
                    || !common::isBlank(standards->text(u"tstdlabel_%1"_s.arg(i))))
                    ++StandardCount;
            }
        }
    }
    const bool showPoints = row.toBool(u"show_points"_s);
    // The standards column takes 6 characters, and the name column gives up the same 6, so the
    // line gets no wider.
    if (showPoints && m_options.showStandards && StandardCount > 0)
        NameShrink = 6;

    QString header = QString(PlaceWidth + 1, u' ');
    if (IndRel != u"R"_s) {
        header += label(u"l_name"_s);
        header = padTo(header, PlaceWidth + 24 - NameShrink);
        // Over the age column: its word while the meet prints ages or years, none while it
        // prints neither (the column is empty then).
        const QString ageLabel = m_ageYr == u"A"_s   ? label(u"l_age"_s).trimmed()
                                 : m_ageYr == u"Y"_s ? label(u"l_year"_s).trimmed()
                                                     : QString();
        header += common::PadLeft(ageLabel, AgeWidth + 2, u" "_s) + u" "_s + teamWordLabel().trimmed();
    } else {
        header += teamWordLabel();
    }
    // With place and age 3 wide the header stands at 49 here; three blanks and one more make 53. A
    // result line is as long before its marks: 4 for the place, 25 for the name, 4 for the age and
    // 20 for the team.
    header = padTo(header, PlaceWidth + AgeWidth + 43 - NameShrink);

    QString previous = u"   "_s;
    // The first flag that is set wins, here from seed to semis and below from finals back to
    // prelims. WriteResultRow goes through its two tables in the same orders, so a heading and the
    // marks under it belong to the same round.
    if (m_options.showPreviousRound) {
        if (row.toBool(u"show_seed"_s))
            previous = rightIn(label(u"l_seed"_s).trimmed(), 12);
        else if (row.toBool(u"show_prelim"_s))
            previous = rightIn(label(u"l_prelims"_s).trimmed(), 12);
        else if (row.toBool(u"show_qtr"_s))
            previous = rightIn(label(u"l_qtrs"_s).trimmed(), 12);
        else if (row.toBool(u"show_semi"_s))
            previous = rightIn(label(u"l_semis"_s).trimmed(), 12);
    }
    header += previous + u" "_s;
    if (m_options.showAverageMile)
        header += rightIn(label(u"l_avgmile"_s).trimmed(), 10) + u" "_s;

    QString round(10, u' ');
    if (row.toBool(u"show_final"_s))
        round = rightIn(label(u"l_finals"_s).trimmed(), 10);
    else if (row.toBool(u"show_semi"_s))
        round = rightIn(label(u"l_semis"_s).trimmed(), 10);
    else if (row.toBool(u"show_qtr"_s))
        round = rightIn(label(u"l_qtrs"_s).trimmed(), 10);
    else if (row.toBool(u"show_prelim"_s))
        round = rightIn(label(u"l_prelims"_s).trimmed(), 10);
    header += round + u" "_s;

    if (m_options.showStandards && StandardCount > 0)
        header += QString(6, u' ');
    // Tests the row's own item type. This condition and the ones for conversions and age grading
    // stand again in WriteResultRow with the same widths; if they differed, later columns would
    // leave their headings.
    if (oneOf(ItemType, u"BEH"_s))
        header += rightIn(label(u"l_wind"_s).trimmed(), m_windWidth);
    if ((row.text(u"trk_field"_s) == u"F"_s && m_settings.showFieldEvent_Conversions) || oneOf(ItemType, u"CFI"_s))
        header += QString(10, u' ');
    // One heading spans both columns, 10 + 8 = 18 characters.
    if (m_settings.show_AgeGrade && row.text(u"ind_rel"_s) != u"R"_s && row.text(u"trk_field"_s) != u"M"_s)
        header += rightIn(label(u"l_agegrading"_s), AgeGradeWidth + PercentWidth);
    if (EventInLanes)
        header += u" H#"_s;
    // Parts of a combined event have a points column even when show_points is off.
    if (showPoints || MultiPointer > 0)
        header += PointsGap + rightIn(label(u"l_points"_s).trimmed(), 7);
    HeaderLine = header;

    LineItemType = row.text(u"item_type"_s);
    // The letter follows from the width: above 115 gives W, 94 to 115 C, 78 to 93 V, and a
    // narrower header keeps the row's item type. A previous round and a wind column of five come
    // to 62 + 11 + 5 = 78, just enough for V.
    const qsizetype width = HeaderLine.size();
    if (width > 115)
        LineItemType = u"W"_s;
    else if (width >= 94)
        LineItemType = u"C"_s;
    else if (width >= 78)
        LineItemType = u"V"_s;
    LineWidth = int(width);

    // The rule and the event's annotations lead on to the column headings, which alone print
    // again over a continued page.
    const QString rule(LineWidth, u'=');
    emitLine(0, rule, AdvFormula);
    // Remembered so that the heading's level and look-ahead can be set once its other lines are
    // written.
    HeadingFirstSeq = LineSeq;
    if (!AnnotationsOff)
        WriteEventAnnotations();
    // Set after this heading's own annotations, so an event_change of -1 prints them once and the
    // headings after it go without.
    if (EventChange == -1)
        AnnotationsOff = true;
    // Covers the rule and the annotations, whatever their number, and must come before the column
    // headings are written, which get level 1.
    SetPlainHeadingLevel(m_reports, EventChange, HeadingFirstSeq, LineSeq, 2);
    emitHeading(1, 0, HeaderLine);
    emitHeading(1, 0, rule);

    // Without annotations the heading has three lines, so with numbers one apart this is 2 + 4 =
    // 6. A division heading that WriteResultRow is about to print adds one, and so does an
    // advancement text.
    float lookAhead = LineSeq - HeadingFirstSeq + 4;
    if (row.text(u"Div_Header"_s).trimmed() != CurrentDivision)
        lookAhead += 1;
    if (!common::isBlank(AdvFormula))
        lookAhead += 1;
    SetPlainLookAhead(m_reports, EventChange, HeadingFirstSeq, lookAhead);
    AfterHeading = 1;
}

// Writes comments, records, standards and qualifying marks in this order, each found by the
// event's pointer. Unused numbered fields leave no empty lines.
void ResultsTextRun::WriteEventAnnotations()
{
    if (m_options.showComments) {
        if (const std::optional<db::Row> comments = m_reports.seek(u"evtcomm"_s, u"commptr"_s, {EventPointer})) {
            for (int i = 1; i <= 4; ++i) {
                const QString comment = comments->text(u"comment_%1"_s.arg(i)).trimmed();
                if (!comment.isEmpty())
                    emitLine(0, u" "_s + comment);
            }
        }
    }
    if (m_options.showRecords) {
        if (const std::optional<db::Row> records = m_reports.seek(u"records"_s, u"recdptr"_s, {EventPointer})) {
            // The column is as wide as the longest record time, at least 5, plus one blank:
            // "10:04.75" has 8 characters and gives 9.
            int width = 5;
            for (int i = 1; i <= 10; ++i)
                width = std::max(width, int(records->text(u"rectime_%1"_s.arg(i)).size()));
            width += 1;
            RecordTimeWidth = width;
            for (int i = 1; i <= 10; ++i) {
                const QString prefix = rightIn(records->text(u"reclabel_%1"_s.arg(i)), 13) + u" "_s
                    + records->text(u"recflag_%1"_s.arg(i)) + rightIn(records->text(u"rectime_%1"_s.arg(i)), width)
                    + u"  "_s + padTo(records->text(u"recdate_%1"_s.arg(i)).trimmed(), 10) + u"  "_s;
                QString holder = records->text(u"recholder_%1"_s.arg(i)).trimmed();
                const QString team = records->text(u"recteam_%1"_s.arg(i));
                if (!common::isBlank(team))
                    holder += u", "_s + team;
                const QString line = prefix + padTo(holder, LineWidth - int(prefix.size()));
                // An unused record slot consists of nothing but padding by now, so it is the
                // finished line that is tested.
                if (!common::isBlank(line))
                    emitLine(0, line);
                // The prefix has 13 + 1 for the label, one character for the flag, the time and
                // two blanks, so an indent of width + 17 starts the relay names under the date.
                const QString names = QString(width + 17, u' ') + records->text(u"recrelnames_%1"_s.arg(i));
                if (!common::isBlank(names))
                    emitLine(0, names);
            }
        }
    }
    if (m_options.showStandards) {
        if (const std::optional<db::Row> standards = m_reports.seek(u"timestds"_s, u"timestdptr"_s, {EventPointer})) {
            for (int i = 1; i <= 12; ++i) {
                // 15 is what stands before a record's time: a label of 13, a blank and a flag of
                // one character. The standards' times so end in the same column as the records'
                // times.
                const QString line = rightIn(standards->text(u"tstdtime_%1"_s.arg(i)), RecordTimeWidth + 15) + u"  "_s
                    + standards->text(u"tstdlabel_%1"_s.arg(i));
                if (!common::isBlank(line))
                    emitLine(0, line);
            }
        }
    }
    if (m_options.showQualifying) {
        if (const std::optional<db::Row> marks = m_reports.seek(u"qualtime"_s, u"qualptr"_s, {EventPointer})) {
            for (int i = 1; i <= 6; ++i) {
                const QString mark = marks->text(u"qualtime_%1"_s.arg(i)).trimmed();
                if (!mark.isEmpty())
                    emitLine(0, u" "_s + mark);
            }
        }
    }
}

// Writes one row as a line, preceded by a division heading where the division changes and followed
// by a field series or relay names where there are any.
void ResultsTextRun::WriteResultRow(const db::Row& row)
{
    const QString division = row.text(u"Div_Header"_s).trimmed();
    // CurrentDivision starts, and is reset, as one blank, which no trimmed text equals, so the
    // first row after that counts as a change. An empty division is remembered but gets no
    // heading.
    if (division != CurrentDivision) {
        CurrentDivision = division;
        if (!division.isEmpty())
            emitHeading(2, AfterHeading == 1 ? 0 : 1, division);
    }
    // Both line rows must be dealt with before the place is formatted, or their lane_no of 9998 or
    // 9999 would print as a place.
    if (IsDashedLineRow(row)) {
        emitLine(1, QString(73, u'-'));
        return;
    }
    if (IsBlankLineRow(row)) {
        emitLine(1, u" "_s);
        return;
    }
    const qint64 lane = row.toLong(u"lane_no"_s);

    QString line = placeText(lane);
    if (IndRel != u"R"_s) {
        const QString teamName = row.text(u"team_name"_s);
        // The column holds 19 characters, so a longer name gives way to the short form instead of
        // being cut.
        const QString team = teamName.trimmed().size() > 19 ? row.text(u"team_short"_s) : teamName;
        line += padTo(row.text(u"athrel_name"_s), 24 - NameShrink) + u" "_s
            + common::PadLeft(row.text(u"age_year"_s), AgeWidth, u" "_s) + u" "_s + padTo(team, 19) + u" "_s;
    } else {
        QString team = row.text(u"athrel_name"_s).trimmed();
        const QString abbr = row.text(u"team_abbr"_s).trimmed();
        if (!abbr.isEmpty())
            team += u"  '"_s + abbr + u"'"_s;
        line += padTo(team, 48 - NameShrink) + u" "_s;
    }
    if (m_options.showPreviousRound) {
        static const char* const previous[][3] = {{"show_seed", "seed_time", "seed_course"},
                                                  {"show_prelim", "pre_time", "pre_course"},
                                                  {"show_qtr", "qtr_time", "qtr_course"},
                                                  {"show_semi", "sem_time", "sem_course"}};
        for (const auto& column : previous) {
            // The time takes 8 characters and its course follows directly. After the first flag
            // that is set the search stops, as the header names one previous round.
            if (row.toBool(QLatin1StringView(column[0]))) {
                line += rightIn(row.text(QLatin1StringView(column[1])), 8) + row.text(QLatin1StringView(column[2]));
                break;
            }
        }
    }
    if (m_options.showAverageMile)
        line += rightIn(row.text(u"pre_time"_s), 10) + u" "_s;

    static const char* const rounds[][4] = {{"show_final", "fin_time", "fin_course", "fin_timestd"},
                                            {"show_semi", "sem_time", "sem_course", "sem_timestd"},
                                            {"show_qtr", "qtr_time", "qtr_course", "qtr_timestd"},
                                            {"show_prelim", "pre_time", "pre_course", "pre_timestd"}};
    bool roundShown = false;
    for (const auto& column : rounds) {
        if (!row.toBool(QLatin1StringView(column[0])))
            continue;
        line += rightIn(row.text(QLatin1StringView(column[1])), 10) + row.text(QLatin1StringView(column[2]));
        if (m_options.showStandards && StandardCount > 0)
            line += padTo(row.text(QLatin1StringView(column[3])), 6);
        roundShown = true;
        break;
    }
    // Blanks hold the place of the mark, so that the columns after it stay where they are.
    if (!roundShown)
        line += QString(10, u' ');
    if (oneOf(ItemType, u"BEH"_s))
        line += rightIn(row.text(u"res_wind"_s).trimmed(), m_windWidth);
    if ((row.text(u"trk_field"_s) == u"F"_s && m_settings.showFieldEvent_Conversions) || oneOf(ItemType, u"CFI"_s))
        line += rightIn(row.text(u"res_converted"_s), 10);
    if (m_settings.show_AgeGrade && row.text(u"ind_rel"_s) != u"R"_s && row.text(u"trk_field"_s) != u"M"_s)
        line += rightIn(row.text(u"res_agegrade"_s).trimmed(), AgeGradeWidth)
                + rightIn(row.text(u"res_percent"_s).trimmed(), PercentWidth);
    // A heat number of 0 leaves the column blank, as wide as " H#" in the header.
    if (EventInLanes)
        line += row.toLong(u"heat_no"_s) > 0 ? rightIn(QString::number(row.toLong(u"heat_no"_s)), 3) : u"   "_s;
    QString points = u" "_s;
    const float teamPoints = float(row.toDouble(u"team_points"_s));
    if (teamPoints > 0) {
        points = common::FormatPointsText(common::numberText(teamPoints, m_services.formats()), m_services.formats());
        if (MultiPointer > 0)
            points = points.trimmed();
        points = rightIn(points, 7);
    }
    if (row.toBool(u"show_points"_s) || MultiPointer > 0)
        line += PointsGap + points;
    const QString note = row.text(u"res_note"_s).trimmed();
    if (!note.isEmpty())
        line += u" "_s + note;

    // The series is fetched before the result line is written, because the number of lines to keep
    // together depends on it. An empty series falls through to the plain line below.
    if (TrkField == u"F"_s && m_options.showSeries) {
        if (VerticalJump) {
            QString heights(5, u' ');
            QString codes(5, u' ');
            int used = 0;
            FormatFieldSeriesVertical(heights, codes, used, m_meet, int(row.toLong(u"realheat_no"_s)),
                                      row.toLong(u"ath_no"_s), RealEventPointer, MultiPointer, RoundLtr, IsJumpOff,
                                      m_prompt);
            if (used != 0) {
                // The result, the heights and the codes are three lines that belong together;
                // right after a heading 3 - 1 = 2 is asked for.
                emitLine(3 - AfterHeading, line);
                emitLine(0, heights);
                emitLine(0, codes);
                AfterHeading = 0;
                return;
            }
        } else {
            QString series(4, u' ');
            int shown = 0;
            FormatFieldSeriesHorizontal(series, shown, m_meet, ResMeas, EvtStroke, row.toLong(u"ath_no"_s),
                                        RealEventPointer, MultiPointer, RoundLtr, m_services, m_prompt);
            if (shown != 0) {
                // Here the series is one line, so two lines belong together.
                emitLine(2 - AfterHeading, line);
                emitLine(0, series);
                AfterHeading = 0;
                return;
            }
        }
    }

    emitLine(1 - AfterHeading, line);
    AfterHeading = 0;
    if (IndRel == u"R"_s) {
        // Prints relay names in pairs, 1 and 2 up to 7 and 8. A pair is left out when both names
        // are blank; a single name still shows both numbers.
        for (int a = 1; a <= 7; a += 2) {
            const QString first = row.text(u"rname_%1"_s.arg(a));
            const QString second = row.text(u"rname_%1"_s.arg(a + 1));
            if (common::isBlank(first + second))
                continue;
            emitLine(1, QString(PlaceWidth + 1, u' ') + u" %1) "_s.arg(a) + padTo(first, 31) + u" %1) "_s.arg(a + 1)
                            + padTo(second, 31));
        }
    }
}

// Collects the runners in a second pass over the results and sends the ranking's lines through
// this run's output.
void ResultsTextRun::WriteComputedTeamScores()
{
    std::vector<TeamScoreRunner> runners;
    db::Query results = m_reports.tableInIndexOrder(u"results"_s, u"ressequence"_s);
    bool first = true;
    while (results.next()) {
        const db::Row& row = results.row();
        // With teamScoresOnly the main loop was skipped and the event's details are still unset,
        // so the first row supplies them. After a full run the members keep what the last heading
        // or team block left.
        if (m_options.teamScoresOnly && first) {
            EventPointer = row.toLong(u"event_ptr"_s);
            EventChange = row.toLong(u"event_change"_s);
            EventName = row.text(u"event_name"_s).trimmed();
            EventNumLtr = row.text(u"event_numltr"_s);
            RoundLtr = row.text(u"round_ltr"_s);
            DivHeader = row.text(u"Div_Header"_s).trimmed();
            LineItemType = row.text(u"item_type"_s);
            IndRel = u"I"_s;
        }
        first = false;
        runners.push_back({row.text(u"team_abbr"_s), row.text(u"team_name"_s), row.text(u"Div_Header"_s),
                           row.text(u"Team_ltr"_s), row.toDouble(u"team_points"_s), row.text(u"fin_time"_s)});
    }
    // Needs the namespace in front: inside the class the plain name finds the member function,
    // which takes no arguments.
    reports::WriteComputedTeamScores(
        runners, m_options.teamScoreKind, m_options.teamTimeScorerCount, m_services, m_prompt,
        [this](int lookAhead, const QString& text, int level) {
            // Level 0 marks an ordinary line; 1 and 2 are headings that print again on a continued
            // page.
            if (level > 0)
                emitHeading(level, lookAhead, text);
            else
                emitLine(lookAhead, text);
        },
        &m_labels);
}

void ResultsTextRun::WriteFieldRelayRanking()
{
    // The table's last column holds the division at members + 6. For four members that is column
    // 10, with rank, points, team and mark in columns 6 to 9.
    const int members = m_fieldRelayTable.lastColumn() - 6;
    emitLine(8, u" "_s);
    QString text = EventName.trimmed();
    emitHeading(1, 0, common::CenterText(text, LineWidth));
    const QString relayWord = label(TrkField != u"F"_s ? u"l_RunningEventRelay"_s : u"l_FieldEventRelay"_s);
    text = (label(u"l_teamrankings"_s) + u" - "_s + relayWord).trimmed();
    emitHeading(1, 0, common::CenterText(text, LineWidth));
    text = (label(u"l_MembersPerTeam"_s) + u" - "_s + QString::number(members)).trimmed();
    emitHeading(1, 0, common::CenterText(text, LineWidth));
    emitHeading(1, 0, u" "_s);
    // This header has 56 characters, and so has a team's line: 4 + 2 + 30 + 1 + 11 + 2 + 6. Both
    // are centred by themselves, so the columns meet only while the two lengths are equal.
    QString header = u"Rank  Team"_s + QString(27, u' ') + u" Total Mark  Points"_s;
    const int headerLength = int(header.size());
    emitHeading(1, 0, common::CenterText(header, LineWidth));
    text = QString(headerLength, u'=');
    emitHeading(1, 0, common::CenterText(text, LineWidth));

    QString previousDivision = u" "_s;
    // Tested after the headings, so an empty table prints these and nothing more.
    if (m_fieldRelayTable.rowCount() == 0)
        return;
    // Starts at row 1 even where the table has a row 0.
    for (int r = std::max(1, m_fieldRelayTable.firstRow()); r <= m_fieldRelayTable.lastRow(); ++r) {
        const int lookAhead = r == 1 ? 0 : 1;
        const QString division = m_fieldRelayTable.text(r, members + 6);
        if (division != previousDivision) {
            // A division heading longer than the table prints whole.
            QString heading = division.size() < headerLength ? padTo(division, headerLength) : division;
            // The width grows with a long heading, so that centring is not given less room than
            // the text needs.
            const int width = std::max(LineWidth, int(heading.size()));
            emitHeading(2, 2, common::CenterText(heading, width));
            previousDivision = division;
        }
        const QString points = common::TrimToTwoDecimals(m_fieldRelayTable.text(r, members + 3), m_services.formats());
        QString line = rightIn(m_fieldRelayTable.text(r, members + 2), 4) + u"  "_s
            + padTo(m_fieldRelayTable.text(r, members + 4), 30) + u" "_s
            + rightIn(m_fieldRelayTable.text(r, members + 5), 11) + u"  "_s + rightIn(points, 6);
        emitLine(lookAhead, common::CenterText(line, LineWidth));
    }
}

} // namespace

// Groups the runners into teams, scores them, sorts them by a text key and writes the ranking.
// Kind C adds up places and the lowest sum wins; another kind adds up times. When no team can
// score, a short notice takes the ranking's place and the result is false.
bool WriteComputedTeamScores(const std::vector<TeamScoreRunner>& runners, const QString& teamScoreKind,
                             int teamTimeScorerCount, const common::MeetServices& services, ui::Prompt& prompt,
                             const PlainLineWriter& emitLine, const MainLanguageLabels* labels)
{
    const common::MeetSettingsRecord& settings = services.settings();
    // The block's own words: English, or the tables' words where the labels read another language.
    const bool translated = labels && !labels->readsEnglish();
    const auto word = [&](const char* key, const QString& english) {
        // A missing or blank translation falls back to the English word, so no heading is left
        // empty.
        const QString text = translated ? labels->label(QString::fromLatin1(key)).trimmed() : QString();
        return text.isEmpty() ? english : text;
    };
    const QString title = word("l_TeamRankings", u"Team Scores"_s);
    const QString rankTeam = translated ? padTo(word("l_Pos", u"Rank"_s), 4) + u" "_s + word("l_Team", u"Team"_s)
                                        : u"Rank Team"_s;
    const bool byPlaces = teamScoreKind == u"C"_s;
    const bool byLetter = byPlaces && settings.ccdynamic_scoring;
    const int minimum = settings.xccminimum_onteam;
    // A block left out without a word reads as a lost printout: say why there is none.
    const auto noTeamScores = [&] {
        // Names the number the scoring below asks for; a setting of 0 is shown as 1.
        const QString why = u"No team has the "_s + QString::number(std::max(1, byPlaces ? minimum : teamTimeScorerCount))
            + u" finishers a team needs to score."_s;
        emitLine(0, u" "_s, 0);
        emitLine(3, centringBlanks(int(why.size()), title.size()) + title, 1);
        emitLine(0, QString(why.size(), u'='), 1);
        emitLine(0, why, 0);
        return false;
    };
    std::vector<ScoredTeam> teams;

    for (const TeamScoreRunner& runner : runners) {
        // For this purpose the runner's place comes in teamPoints. Runners without one, and
        // unattached runners, belong to no team.
        const qint64 place = qint64(runner.teamPoints);
        QString upperAbbr = runner.abbr;
        if (place == 0 || common::IsUnattachedAbbr(upperAbbr))
            continue;
        // The division opens the sort key, so it needs a fixed length; without one the digits
        // behind it would not line up.
        const QString division = padTo(runner.division, 54);
        const QString letter = byLetter ? runner.letter : u" "_s;
        auto team = std::find_if(teams.begin(), teams.end(), [&](const ScoredTeam& t) {
            return t.abbr == runner.abbr && t.division == division && (!byLetter || t.letter == letter);
        });
        if (team == teams.end()) {
            ScoredTeam added;
            added.abbr = runner.abbr;
            added.division = division;
            added.letter = letter;
            added.name = runner.name;
            // 23 characters, a blank and the letter fill the 25 of the name column, so a long name
            // cannot push the letter out.
            if (byLetter)
                added.name = added.name.left(23) + u" "_s + letter;
            teams.push_back(added);
            // Taken again because push_back may move the vector's contents, which makes the old
            // iterator invalid.
            team = teams.end() - 1;
        }
        // The first nine in the order of the input are kept, so that order decides who counts.
        if (team->runners >= RunnersKept)
            continue;
        ++team->runners;
        team->places[team->runners] = place;
        team->times[team->runners] = runner.finTime;
    }
    if (teams.empty())
        return noTeamScores();

    // A team keeps nine runners, so no more than nine can score.
    const int scorers = std::clamp(byPlaces ? settings.xccmaxscorers_perteam : teamTimeScorerCount, 0,
                                   RunnersKept);
    // The time-range check off: team totals add up any time the results hold, without touching
    // the meet's own setting.
    common::MeetServicesWithSettings unchecked(services);
    unchecked.values.check_times = false;
    const auto seconds = [&](const QString& time) {
        bool valid = false;
        bool hand = false;
        QString status;
        return double(common::ParseTimeEntry(time, valid, hand, 3200, status, u"B"_s, false, false, false, unchecked,
                                             prompt));
    };
    for (ScoredTeam& team : teams) {
        const int count = team.runners;
        // A team short of runners keeps its entry, marked and with the highest score, and is
        // passed over when the ranking is printed.
        if ((byPlaces && count < minimum) || (!byPlaces && count < teamTimeScorerCount)) {
            team.canScore = false;
            team.score = CannotScore;
            continue;
        }
        bool penalised = false;
        // Fills a team that has the minimum but fewer runners than score. With five scorers,
        // places 2, 5, 9 and 14 and a penalty of 100, the fifth place becomes 100 and the score
        // 130.
        for (int j = count + 1; byPlaces && j <= scorers; ++j) {
            team.places[j] = settings.xccpenalty_points;
            penalised = true;
        }
        double total = 0;
        for (int j = 1; j <= scorers; ++j) {
            team.score += team.places[j];
            // Penalty entries have no time, so the sum stops at the real runners.
            if (j <= count)
                total += seconds(team.times[j]);
        }
        // A total with runners missing could not be compared with a full one, so a penalised team
        // gets 0 here.
        team.totalHundredths = penalised ? 0 : qint64(std::llround(total * 100));
    }

    for (ScoredTeam& team : teams) {
        if (byPlaces) {
            // The place of the first runner who does not score breaks ties; a team without one
            // comes after those with one. Six digits, as the score has: in a race of ten
            // thousand a place has five, and a shorter key would put place 10000 before 9000.
            const qint64 breaker =
                (scorers < 9 && team.places[scorers + 1] > 0) ? team.places[scorers + 1] : CannotScore;
            // A score of 55 and a first non-scorer in place 31 give "000055000031" after the
            // division; a tied team without such a runner ends in "999999" and comes behind.
            team.sortKey = team.division + common::PadLeft(QString::number(team.score), 6, u"0"_s)
                + common::PadLeft(QString::number(breaker), 6, u"0"_s);
        } else {
            // Whole hundredths, so every key has the same number of decimals and sorts as a number.
            const qint64 key = team.canScore ? team.totalHundredths : CannotScore * 100;
            // A total of 4815.50 seconds is 481550 hundredths and reads "0000000000481550".
            team.sortKey = team.division + common::PadLeft(QString::number(key), 16, u"0"_s);
        }
    }
    // Stable, so teams with equal keys stay in the order in which their first runners came.
    std::stable_sort(teams.begin(), teams.end(), [](const ScoredTeam& a, const ScoredTeam& b) {
        return a.sortKey.toUpper() < b.sortKey.toUpper();
    });
    if (std::none_of(teams.begin(), teams.end(), [](const ScoredTeam& t) { return t.canScore; }))
        return noTeamScores();

    emitLine(0, u" "_s, 0);
    // 31 covers rank, name and blanks of a team's line: 4 + 1 + 25 + 1. After it the columns are 5
    // wide for places and 11 for times, in the header as in the lines.
    QString header = padTo(rankTeam, 31);
    if (byPlaces) {
        header += rightIn(word("l_Total", u"Total"_s), 5) + u"    1"_s;
        for (int i = 2; i <= scorers; ++i)
            header += u"    "_s + QString::number(i);
        // The star marks runners who do not score but whose places are still shown, up to the
        // ninth.
        for (int i = scorers + 1; i <= 9; ++i)
            header += u"   *"_s + QString::number(i);
    } else {
        header += u"   Runner 1"_s;
        for (int i = 2; i <= scorers; ++i)
            header += u"   Runner "_s + QString::number(i);
    }
    // The title and the column headings print again over a continued page, and each division's
    // heading over its teams there.
    emitLine(11, centringBlanks(int(header.size()), title.size()) + title, 1);
    const QString rule(header.size(), u'=');
    emitLine(0, rule, 1);
    emitLine(0, header, 1);
    emitLine(0, rule, 1);

    // Cannot equal a division padded to 54 characters, so the first division that is not blank
    // gets its heading.
    QString previousDivision = u"0"_s;
    int rank = 0;
    int shownRank = 0;
    const ScoredTeam* previous = nullptr;
    for (const ScoredTeam& team : teams) {
        if (!team.canScore)
            continue;
        if (team.division != previousDivision && !common::isBlank(team.division)) {
            emitLine(0, team.division, 2);
            previousDivision = team.division;
            // Ranks start again in the new division, and clearing `previous` keeps its first team
            // from sharing a rank with the last team of the division before.
            rank = 0;
            previous = nullptr;
        }
        ++rank;
        QString line;
        if (byPlaces) {
            // Class 2 meets share a rank between equal scores, however many teams tie.
            const bool tied = settings.Meet_class == 2 && previous && previous->score == team.score;
            // The rank goes on counting through a tie: scores 40, 40 and 52 in a class 2 meet
            // print as 1, 1 and 3.
            shownRank = tied ? shownRank : rank;
            line = common::PadLeft(QString::number(shownRank), 4, u" "_s) + u" "_s + padTo(team.name, 25) + u" "_s
                + common::PadLeft(QString::number(team.score), 5, u" "_s);
            // Shows penalty points like places, as they were put into the same array; an empty
            // entry prints as five blanks.
            for (int j = 1; j <= 9; ++j)
                line += team.places[j] == 0 ? QString(5, u' ') : common::PadLeft(QString::number(team.places[j]), 5, u" "_s);
        } else {
            line = common::PadLeft(QString::number(rank), 4, u" "_s) + u" "_s + padTo(team.name, 25) + u" "_s;
            for (int j = 1; j <= scorers; ++j) {
                const QString time = team.times[j];
                line += (time.isEmpty() || time == u"0"_s) ? QString(11, u' ') : rightIn(time, 11);
            }
        }
        // Asks for three lines: the team's own and the two time lines that may follow.
        emitLine(3, line, 0);
        // Points into `teams`, which no longer changes, so the pointer stays valid.
        previous = &team;
        if (team.totalHundredths != 0 && scorers > 0) {
            const float total = float(team.totalHundredths) / 100.0f;
            const auto timeText = [&](float value) {
                return common::FormatMark(value, u"T"_s, u"M"_s, u"B"_s, u"Y"_s, false, false, false, false, services);
            };
            emitLine(0, u"      Total Time: "_s + rightIn(timeText(total), 11), 0);
            // Divided by the number of scorers: 4815.50 seconds over five runners average 963.10.
            emitLine(0, u"         Average: "_s + rightIn(timeText(total / float(scorers)), 11), 0);
        }
    }
    return true;
}

// Runs one rendering inside a transaction and reports failures to the user. False means that the
// text may be incomplete; the lines written up to then are kept.
bool RenderResultsText(db::Database& reports, db::Database& meet, const ResultsTextOptions& options,
                       const common::GridArray& fieldRelayTable, const common::MeetServices& services,
                       const MainLanguageLabels& labels, ui::Prompt& prompt)
{
    ResultsTextRun run(reports, meet, options, fieldRelayTable, services, labels, prompt);
    // The lines go in as one batch; a failure keeps those written before it, as the printout
    // shows them up to the failing row.
    db::Transaction batch(reports);
    try {
        run.run();
    } catch (const errors::Error& e) {
        // Committed before the message appears, so the lines are stored while the user still has
        // it open. The second handler does the same for an index out of range; other exceptions
        // are passed on to the caller.
        batch.commit();
        prompt.message(u"Error creating report: "_s + e.text(), QString(), ui::Icon::None);
        return false;
    } catch (const std::out_of_range& e) {
        batch.commit();
        prompt.message(u"Error creating report: "_s + QString::fromUtf8(e.what()), QString(), ui::Icon::None);
        return false;
    }
    batch.commit();
    return true;
}

} // namespace velmora::reports
