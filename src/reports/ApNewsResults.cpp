/*
 * Turns the results table into running newspaper text and saves it as plain text or HTML.
 * ApNewsLines puts the report headers first, then ApNewsWriter walks the rows in sequence, writing
 * a title line for each block and joining the competitors into items. LineFiller packs those items
 * into lines of limited width, and both append to the same list, so the filler must be flushed
 * before a title is added. WriteApNewsResults writes the finished lines to a work file, then
 * passes that file to the save dialog step.
 */
#include "reports/ApNewsResults.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "reports/FlatHtmlPage.h"
#include "reports/ResultsRowMarks.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

constexpr int Room = 79; // a line holds its leading blank and 79 more characters

bool blank(const QString& text) { return common::isBlank(text); }
// An empty code needs its own test, because every string contains the empty one.
bool oneOf(const QString& code, const QString& letters) { return !code.isEmpty() && letters.contains(code); }
QString f(const db::Row& row, const char* name) { return row.text(QLatin1StringView(name)); }

// A mark text without its ".00" or ",00".
QString withoutZeroDecimals(const QString& mark)
{
    // "12.00" becomes "12", while "12.50" stays as it is.
    return mark.endsWith(u".00"_s) || mark.endsWith(u",00"_s) ? mark.left(mark.size() - 3) : mark;
}

// The running lines of one file.
class LineFiller {
public:
    explicit LineFiller(QStringList& lines) : m_lines(lines) {}

    // Writes the line in progress when it holds anything.
    void flush()
    {
        // Every line starts with a blank, so a line that is still blank has received nothing and
        // is dropped.
        if (!blank(m_line))
            m_lines << m_line;
        m_line = u" "_s;
        m_room = Room;
    }
    void add(const QString& item)
    {
        const qsizetype n = item.size();
        // The item needs its length plus one for the blank after it. On a fresh line a
        // 60-character item leaves 79 - 61 = 18, so a 17-character item still fits and fills the
        // line exactly. With less than 2 left not even one character and its blank would fit, so
        // the line is written at once.
        if (n < m_room) {
            m_line += item + u' ';
            m_room -= int(n) + 1;
            if (m_room < 2)
                flush();
            return;
        }
        // Too long for what is left: broken after its blanks, word by word.
        QString word;
        // Each word keeps the blank that ends it, so its size already counts that blank; the last
        // word gets one below if the item has none.
        for (const QChar c : item) {
            word += c;
            if (c == u' ') {
                addWord(word);
                word.clear();
            }
        }
        if (!word.isEmpty())
            addWord(word + u' ');
    }

private:
    void addWord(const QString& word)
    {
        const int k = int(word.size());
        // The second test keeps a line that holds only its leading blank from being written out
        // empty.
        if (k > m_room && m_room < Room) {
            m_lines << m_line;
            m_line = u" "_s;
            m_room = Room;
        }
        // A word longer than a whole line is written alone on its line.
        if (k > m_room) {
            // m_line is just the leading blank here and is left so, and the next word starts on a
            // fresh line with full room.
            m_lines << m_line + word;
            return;
        }
        m_line += word;
        m_room -= k;
    }

    QStringList& m_lines;
    QString m_line = u" "_s;
    int m_room = Room;
};

class ApNewsWriter {
public:
    // The settings must carry labels, as the pointer is dereferenced here. The writer keeps
    // references to its arguments, so they have to outlive it.
    ApNewsWriter(const common::MeetSettingsRecord& meet, const ApNewsSettings& settings, QStringList& lines)
        : m_meet(meet), o(settings), m_labels(*settings.labels), m_lines(lines), m_filler(lines)
    {
    }

    void write(const std::vector<db::Row>& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            const db::Row& row = rows[i];
            QString item;
            const qint64 block = row.toLong(u"event_change"_s);
            if (block != m_eventChange) {
                // Writes out the previous block's last line, which would otherwise land below the
                // new title.
                m_filler.flush();
                // Heat numbers start over in each block, so heat 1 must be announced again even if
                // the last block ended in heat 1.
                m_heat = 0;
                m_eventChange = block;
                m_indRel = f(row, "ind_rel");
                m_itemType = f(row, "item_type");
                m_trkField = f(row, "trk_field");
                m_roundLetter = f(row, "round_ltr");
                QString title = f(row, "event_name").trimmed();
                // Another age group's or division's block of the round before is headed as that
                // one was.
                if (m_lastBlockRound.takeBlock(row))
                    m_subHeading = u" "_s;
                // An empty sub-heading counts as the one before; an equal one is not repeated.
                if (!row.isNull(u"div_header"_s) && f(row, "div_header") != m_subHeading) {
                    m_subHeading = f(row, "div_header");
                    if (!blank(m_subHeading))
                        title += u' ' + m_subHeading.trimmed();
                }
                if (o.standard)
                    title += u':';
                m_lines << title;
                // One wind reading for the whole block is put before its first competitor. The
                // condition in mark() leaves it out of the single marks in just this case.
                if (oneOf(m_itemType, u"BEH"_s) && row.toDouble(u"heat_no"_s) == 0 && !blank(f(row, "res_wind"))
                    && m_trkField == u"T"_s)
                    item = u"(w: "_s + f(row, "res_wind").trimmed() + u") "_s;
            }
            if (o.resultsByHeat) {
                const qint64 heat = qint64(row.toDouble(u"realheat_no"_s));
                if (heat > 0 && heat != m_heat) {
                    m_filler.flush();
                    m_heat = heat;
                    // Assigned rather than appended: it replaces a wind text set for the block
                    // above, which the lines below add again after the heat number.
                    item = u" "_s + m_labels.label(m_roundLetter == u"F"_s ? u"l_section"_s : u"l_heat"_s).trimmed()
                        + u' ' + QString::number(heat) + u": "_s;
                    if (!blank(f(row, "res_wind")) && m_trkField == u"T"_s)
                        item += u"(w: "_s + f(row, "res_wind").trimmed() + u") "_s;
                }
            }

            // Tested after the headings, so a block that opens with such a row still gets its
            // title.
            if (IsBlankLineRow(row) || IsDashedLineRow(row))
                continue;
            const qint64 lane = row.toLong(u"lane_no"_s);
            // Zero, negative numbers and these three values are not printed as lanes.
            item += (lane <= 0 || lane == 77777 || lane == 88888 || lane == 99999) ? u"--"_s : QString::number(lane);
            item += o.standard ? u". "_s : u", "_s;
            item += competitor(row);
            item += mark(row);
            // In the standard style the entries of a block are joined by semicolons and the last
            // ends in a full stop, as in "4. Name, Team, 52.10;". In the other style each entry is
            // closed by itself: "4, Name, Team, 52.10."
            const bool lastOfBlock = i + 1 >= rows.size() || rows[i + 1].toLong(u"event_change"_s) != m_eventChange;
            item += (!o.standard || lastOfBlock) ? u"."_s : u";"_s;
            m_filler.add(item);
        }
        m_filler.flush();
    }

private:
    QString competitor(const db::Row& row) const
    {
        if (m_indRel != u"R"_s) {
            // Only the first letter of the setting counts: S or an empty setting gives the short
            // team name, F the full name and any other letter the abbreviation.
            const QString choice = m_meet.apnews_team.trimmed().left(1);
            const char* team = choice.isEmpty() || choice == u"S"_s ? "team_short"
                : choice == u"F"_s                                   ? "team_name"
                                                                     : "team_abbr";
            return f(row, "athrel_name").trimmed() + u", "_s + f(row, team).trimmed() + u", "_s;
        }
        // A relay is named with its abbreviation in quotes and its legs in brackets, as in "Team
        // 'ABC' (One, Two, Three, Four), ". With no leg names the brackets are left out.
        QString name = f(row, "athrel_name").trimmed();
        if (!blank(f(row, "team_abbr")))
            name += u" '"_s + f(row, "team_abbr").trimmed() + u"'"_s;
        QString text = name + u' ';
        const QString legs[4] = {f(row, "rname_1"), f(row, "rname_2"), f(row, "rname_3"), f(row, "rname_4")};
        if (!blank(legs[0] + legs[1] + legs[2] + legs[3])) {
            text += u'(';
            for (int leg = 0; leg < 3; ++leg)
                if (!blank(legs[leg]))
                    text += legs[leg] + u", "_s;
            if (!blank(legs[3]))
                text += legs[3];
            text += u"), "_s;
        }
        return text;
    }

    QString mark(const db::Row& row) const
    {
        // Each row holds a round's show flag, then its time, course and standard columns. The
        // search stops at the first flag set, so the final wins over the semifinal, quarterfinal
        // and preliminary when several are set.
        static const char* const rounds[][4] = {{"show_final", "fin_time", "fin_course", "fin_timestd"},
                                                {"show_semi", "sem_time", "sem_course", "sem_timestd"},
                                                {"show_qtr", "qtr_time", "qtr_course", "qtr_timestd"},
                                                {"show_prelim", "pre_time", "pre_course", "pre_timestd"}};
        const char* const* round = nullptr;
        for (const auto& r : rounds)
            if (row.toBool(QLatin1StringView(r[0]))) {
                round = r;
                break;
            }
        QString m;
        if (!round) {
            // The trim at the end removes these blanks, so a row with no round to show gives only
            // its wind or conversion, if it has them.
            m = QString(10, u' ');
        } else {
            m = f(row, round[1]);
            if (f(row, "trk_field") == u"F"_s)
                m = withoutZeroDecimals(m);
            const QString course = f(row, round[2]);
            // The course follows the time directly and each part ends in a comma: "52.10" with
            // course "Y" and standard "A" builds up to "52.10Y, A, ".
            m += blank(course) ? u", "_s : course + u", "_s;
            if (o.markStandards && !blank(f(row, round[3])))
                m += f(row, round[3]) + u", "_s;
        }
        const QString wind = f(row, "res_wind");
        if (oneOf(m_itemType, u"BEH"_s) && !blank(wind) && !(m_trkField == u"T"_s && row.toDouble(u"heat_no"_s) == 0))
            m += u"w:"_s + wind.trimmed() + u' ';
        if (oneOf(m_itemType, u"CFI"_s) || (f(row, "trk_field") == u"F"_s && m_meet.showFieldEvent_Conversions)) {
            const QString converted = withoutZeroDecimals(f(row, "res_converted"));
            if (!blank(converted))
                m += u'(' + converted + u')';
        }
        // The parts end in ", " whether or not another follows, so the last comma goes here;
        // otherwise the caller's closing mark would give "52.10,.".
        m = m.trimmed();
        if (m.endsWith(u','))
            m.chop(1);
        return m;
    }

    const common::MeetSettingsRecord& m_meet;
    const ApNewsSettings& o;
    const MainLanguageLabels& m_labels;
    QStringList& m_lines;
    LineFiller m_filler;

    qint64 m_eventChange = 0;
    QString m_subHeading = u" "_s;
    ResultsBlockRound m_lastBlockRound;
    qint64 m_heat = 0;
    QString m_indRel;
    QString m_itemType;
    QString m_trkField;
    QString m_roundLetter;
};

} // namespace

// Packs the items by the same rules as the results, with no titles between them.
QStringList FillApNewsItems(const QStringList& items)
{
    QStringList lines;
    LineFiller filler(lines);
    for (const QString& item : items)
        filler.add(item);
    filler.flush();
    return lines;
}

QStringList ApNewsLines(db::Database& reports, const common::MeetSettingsRecord& meet, const ApNewsSettings& settings)
{
    QStringList lines;
    if (const auto parameters = reports.selectFirst(u"SELECT header_1, header_2, header_3 FROM parameters"_s)) {
        for (const QString& field : {u"header_1"_s, u"header_2"_s, u"header_3"_s}) {
            const QString header = parameters->text(field).trimmed();
            if (!header.isEmpty())
                lines << header;
        }
    }
    // The order matters, since the writer finds blocks and heats only by comparing a row with its
    // neighbours.
    const std::vector<db::Row> rows = reports.tableInIndexOrder(u"results"_s, u"ressequence"_s).all();
    ApNewsWriter(meet, settings, lines).write(rows);
    return lines;
}

bool WriteApNewsResults(db::Database& reports, const common::MeetSettingsRecord& meet, const ApNewsSettings& settings,
                        QString& folder, const SaveFileChooser& chooser, ui::Prompt& prompt)
{
    const QString work =
        QDir(files::programFolder()).filePath(settings.html ? u"tempapnews.htm"_s : u"tempapnews.txt"_s);
    try {
        const QStringList lines = ApNewsLines(reports, meet, settings);
        QStringList file;
        if (settings.html) {
            // The page escapes each line after it is filled, so the lines keep their lengths.
            FlatHtmlPage page(settings.labels->label(u"l_results"_s));
            for (const QString& line : lines)
                page.add(line);
            file = page.lines();
        } else {
            for (const QString& line : lines)
                file << PlainFileText(line);
        }
        QString error;
        // Thrown so that a failed write ends in the same message as a failure to read the results;
        // in both cases the save dialog is never reached.
        if (!files::writeLines(work, file, &error))
            throw errors::Error(0, error);
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Writing the AP News file"_s, e));
        return false;
    }
    // A folder that cannot be made is no reason to stop: the save dialog lets the operator choose
    // another.
    const QString apNewsFolder = QDir(files::programFolder()).filePath(u"APnews"_s);
    QDir().mkpath(apNewsFolder);
    // `folder` is the caller's own variable, so the default chosen here is also handed back.
    if (folder.trimmed().isEmpty())
        folder = apNewsFolder;
    else
        QDir().mkpath(folder);
    return SaveReportTextAs(folder, settings.html ? u"APResults.htm"_s : u"APResults.txt"_s, work,
                            settings.html ? u"H"_s : u"T"_s, u"A"_s, chooser, prompt);
}

} // namespace velmora::reports
