#include "reports/MastersNews.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "reports/PlainTextLines.h"
#include "reports/ResultsRowMarks.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QStringEncoder>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

const QString Blank = u" "_s;

// Padded with blanks or cut to exactly the width.
QString fixed(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// Right-aligned in the width; of a longer text only its last characters.
QString rightAligned(const QString& text, int width)
{
    return text.size() >= width ? text.right(width) : text.rightJustified(width, u' ');
}

// The masters news file is plain Windows-1252 text: a character it cannot hold becomes "?"
// rather than stopping the export.
QString plain1252(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // A pair of surrogates is one character.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, length);
        bool ok = false;
        files::toWindows1252(one, &ok);
        out += ok ? one : u"?"_s;
        i += length - 1;
    }
    return out;
}

// The place column of a line: the place, or "-" for a competitor without one.
QString placeText(qint64 laneNo)
{
    if (laneNo <= 0 || laneNo == 77777 || laneNo == 88888 || laneNo == 99999)
        return u"-"_s;
    return QString::number(laneNo);
}

// The mark of the round the line shows (final before semi-final, quarter-final and
// preliminary), with its course; the age-graded percent of that round.
void markAndPercent(const db::Row& row, QString& mark, QString& percent)
{
    mark = QString(10, u' ');
    percent = QString(10, u' ');
    static const char* const rounds[][3] = {{"show_final", "fin_time", "fin_course"},
                                            {"show_semi", "sem_time", "sem_course"},
                                            {"show_qtr", "qtr_time", "qtr_course"},
                                            {"show_prelim", "pre_time", "pre_course"}};
    for (const auto& round : rounds) {
        if (!row.toBool(QLatin1StringView(round[0])))
            continue;
        mark = row.text(QLatin1StringView(round[1]));
        if (row.text(u"trk_field"_s) == u"F"_s && (mark.endsWith(u".00"_s) || mark.endsWith(u",00"_s)))
            mark.chop(3);
        const QString course = row.text(QLatin1StringView(round[2]));
        mark += common::isBlank(course) ? Blank : course + Blank;
        percent = row.text(u"res_percent"_s);
        break;
    }
    mark = common::TrimText(mark);
    if (mark.endsWith(u','))
        mark.chop(1);
}

// The relay's part of a line: its first four characters and, when any leg is named, the legs
// in brackets in 28 characters.
QString relayPart(const db::Row& row)
{
    QString part = fixed(row.text(u"athrel_name"_s).left(4), 4) + Blank;
    QString legs;
    bool anyLeg = false;
    for (int leg = 1; leg <= 4; ++leg) {
        const QString name = row.text(u"rname_"_s + QString::number(leg));
        if (common::isBlank(name))
            continue;
        anyLeg = true;
        legs += leg < 4 ? name + u", "_s : name;
    }
    if (anyLeg)
        part += fixed(u"("_s + legs, 28) + u") "_s;
    return part;
}

class MastersNewsWriter {
public:
    MastersNewsWriter(db::Database& reports, db::Database& meet, const MastersNewsAnswers& answers,
                      const QString& prelimsLabel)
        : m_reports(reports), m_meet(meet), m_a(answers), m_prelimsLabel(prelimsLabel),
          m_tab(answers.TabDelimited)
    {
    }

    void headers();
    void walk();
    QStringList lines; // the disk file's lines

private:
    void startBlock(const db::Row& row);
    void line(const db::Row& row);
    QString teamText(const db::Row& row);
    QString separator() const { return m_tab ? u"\t"_s : Blank; }

    db::Database& m_reports;
    db::Database& m_meet;
    const MastersNewsAnswers& m_a;
    QString m_prelimsLabel;
    bool m_tab;

    qint64 m_previousBlock = 0;
    QString m_previousDivision = Blank;
    ResultsBlockRound m_lastBlockRound;
    QString m_previousTitle = Blank;
    QString m_previousColumn;
    float m_lineNo = 0;

    // The block being written.
    QString m_column, m_title, m_division, m_indRel, m_eventNumLtr, m_roundLtr, m_itemType, m_plainName;
    qint64 m_eventPtr = 0, m_eventChange = 0;
    bool m_newTitle = false;
};

void MastersNewsWriter::headers()
{
    const auto parameters = m_reports.selectFirst(u"SELECT header_1, header_2, header_3 FROM parameters"_s);
    if (!parameters)
        return;
    for (const QString& field : {u"header_1"_s, u"header_2"_s, u"header_3"_s}) {
        const QString header = common::TrimText(parameters->text(field));
        if (!header.isEmpty())
            lines << (m_tab ? u"\t"_s : QString()) + header;
    }
}

void MastersNewsWriter::walk()
{
    db::Query results = m_reports.tableInIndexOrder(u"results"_s, u"ressequence"_s);
    while (results.next()) {
        const db::Row& row = results.row();
        if (row.toLong(u"event_change"_s) != m_previousBlock)
            startBlock(row);
        line(row);
    }
}

void MastersNewsWriter::startBlock(const db::Row& row)
{
    m_eventChange = row.toLong(u"event_change"_s);
    m_previousBlock = m_eventChange;
    m_indRel = row.text(u"ind_rel"_s);
    m_eventPtr = row.toLong(u"event_ptr"_s);
    m_itemType = row.text(u"item_type"_s);
    m_eventNumLtr = row.text(u"event_numltr"_s);
    m_roundLtr = row.text(u"round_ltr"_s);
    // The stored title carries the event column (an age group such as M40) in its first three
    // characters and the title from the fifth.
    const QString name = common::TrimText(row.text(u"event_name"_s));
    m_column = name.left(3);
    m_title = name.mid(4);
    m_division = common::TrimText(row.text(u"Div_Header"_s));
    // Another age group's or division's block of the round before is headed as that one was.
    if (m_lastBlockRound.takeBlock(row))
        m_previousDivision = Blank;

    QString titleLine = (m_tab ? u"\t"_s : u"  "_s) + common::TrimText(m_title);
    if (m_division != m_previousDivision) {
        m_previousDivision = m_division;
        if (!m_division.isEmpty() && m_division.toUpper() != u"FINALS"_s)
            titleLine += Blank + (m_division.left(6).toUpper() == u"PRELIM"_s ? m_prelimsLabel : m_division);
    }
    if (m_title != m_previousTitle) {
        m_previousTitle = m_title;
        lines << titleLine;
        m_plainName = titleLine.mid(m_tab ? 1 : 2);
        m_newTitle = true;
    } else {
        // The block goes on under the title already shown: its first line takes the number of
        // the line before it.
        m_plainName = m_title;
        m_newTitle = false;
        m_lineNo -= 1;
    }
}

QString MastersNewsWriter::teamText(const db::Row& row)
{
    QString team = row.text(u"team_abbr"_s);
    if (!m_a.WAVAFed && m_a.InclTeamAbbr) {
        const auto athlete = m_meet.selectFirst(u"SELECT Citizen_of, Home_state FROM Athlete WHERE Ath_no = ?"_s,
                                                {row.toLong(u"ath_no"_s)});
        if (athlete) {
            const QString country = athlete->text(u"Citizen_of"_s);
            const QString state = athlete->text(u"Home_state"_s);
            if ((common::isBlank(country) || country == u"USA"_s) && !common::isBlank(state))
                team = common::TrimText(state);
        }
    }
    return team;
}

void MastersNewsWriter::line(const db::Row& row)
{
    if (IsBlankLineRow(row) || IsDashedLineRow(row))
        return; // a separator: nothing to list
    const qint64 laneNo = row.toLong(u"lane_no"_s);

    QString text = m_column == m_previousColumn ? u"   "_s : m_column;
    if (m_a.InclPlaces)
        text += separator() + placeText(laneNo);
    m_previousColumn = m_column;
    text += separator();

    if (m_indRel != u"R"_s) {
        const QString team = teamText(row);
        QString age = row.text(u"age_year"_s);
        if (age.startsWith(u'M') || age.startsWith(u'W'))
            age.remove(0, 1);
        const QString name = fixed(row.text(u"athrel_name"_s), 19);
        if (m_tab) {
            text += common::TrimText(name) + u"\t"_s;
            if (m_a.InclAthAges)
                text += common::TrimText(rightAligned(age, 3)) + u"\t"_s;
            if (m_a.InclTeamAbbr)
                text += common::TrimText(fixed(team, 4)) + u"\t"_s;
        } else {
            text += name;
            text += m_a.InclAthAges ? rightAligned(age, 3) + Blank : Blank;
            if (m_a.InclTeamAbbr)
                text += fixed(team, 4) + Blank;
        }
    } else {
        text += relayPart(row);
    }

    QString mark;
    QString percent;
    markAndPercent(row, mark, percent);
    text += mark;
    if (m_a.InclPercent) {
        if (!common::isBlank(percent) && percent.size() >= 2)
            percent.remove(percent.size() - 2, 1);
        text += separator() + percent;
    }

    if (m_a.DiskFile) {
        lines << text;
        return;
    }
    AddPlainTextLine(m_reports, m_lineNo, m_newTitle ? 3 : 1, m_eventPtr, m_plainName, m_eventChange, m_indRel,
                     m_eventNumLtr, m_roundLtr, m_itemType, m_division, text, Blank);
    m_newTitle = false;
}

bool writeDiskFile(const QString& path, const QStringList& lines, QString* error)
{
    QStringList plain;
    plain.reserve(lines.size());
    for (const QString& line : lines)
        plain << plain1252(line);
    return files::writeLines(path, plain, error);
}

} // namespace

// ---- the format dialog's remembered answers ----

MastersNewsPreferences::MastersNewsPreferences()
    : Answers(LineCount, u"0"_s)
{
}

QString MastersNewsPreferences::path()
{
    return QDir(files::programFolder()).filePath(fileName());
}

int MastersNewsPreferences::option(int line) const
{
    const double value = common::LeadingNumber(Answers.at(line));
    return value == 1 ? 1 : 0;
}

bool MastersNewsPreferences::load(const QString& path, QString* error)
{
    Answers = QStringList(LineCount, u"0"_s);
    const bool ok = files::readLinesOver(path, Answers, error);
    // A value naming no option stands for the first, and OK writes it back as such.
    chooseFederation(federation());
    chooseOutput(output());
    return ok;
}

bool MastersNewsPreferences::save(const QString& path, QString* error) const
{
    return files::writeLines(path, Answers, error);
}

MastersNewsAnswers MastersNewsAnswersFrom(const std::array<bool, 5>& boxes, bool wmaChosen, bool diskFileChosen)
{
    MastersNewsAnswers answers;
    answers.InclPlaces = boxes[0];
    answers.InclAthAges = boxes[1];
    answers.InclTeamAbbr = boxes[2];
    answers.InclPercent = boxes[3];
    answers.TabDelimited = boxes[4];
    answers.WAVAFed = wmaChosen;
    answers.DiskFile = diskFileChosen;
    return answers;
}

bool MastersNewsNeedsDiskFile(const MastersNewsAnswers& answers)
{
    return answers.TabDelimited && !answers.DiskFile;
}

QString MastersNewsDiskFileText()
{
    return u"Disk File required if Tab Delimited is selected."_s;
}

// ---- the writer ----

bool WriteMastersNewsResults(db::Database& reports, db::Database& meet, const MastersNewsAnswers& answers,
                             const QString& prelimsLabel, const MastersNewsSaving& saving, ui::Prompt& prompt)
{
    const QString work = QDir(files::programFolder()).filePath(u"tempusnews.txt"_s);
    MastersNewsWriter writer(reports, meet, answers, prelimsLabel);
    try {
        if (answers.DiskFile)
            writer.headers();
        writer.walk();
    } catch (const errors::Error& e) {
        // What was written until the failure stays, as the operator may want to see how far it got.
        if (answers.DiskFile)
            writeDiskFile(work, writer.lines, nullptr);
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Writing the masters news file"_s, e), prompt.caption());
        return false;
    }
    if (!answers.DiskFile)
        return true;

    QString error;
    if (!writeDiskFile(work, writer.lines, &error)) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Writing the masters news file"_s, error), prompt.caption());
        return false;
    }
    // From here on the file is written: a folder that cannot be made or a save the operator
    // cancels leaves it where it is.
    const QString defaultFolder = QDir(files::programFolder()).filePath(u"USMastersNews"_s);
    QDir().mkpath(defaultFolder);
    if (common::isBlank(saving.folder))
        saving.folder = defaultFolder;
    else
        QDir().mkpath(saving.folder);
    SaveReportTextAs(saving.folder, u"MastersResults.txt"_s, work, u"T"_s, u"U"_s, saving.chooser, prompt);
    return true;
}

} // namespace velmora::reports
