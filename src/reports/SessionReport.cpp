/*
 * Builds the session report and the warm-up sheet: the items of the chosen sessions become rows of
 * the work table sessions or warmup, which are then printed or laid out as a fixed-width HTML
 * page. SessionReportBuilder::cmdOk_Click drives a run. It writes the parameters row and the work
 * rows in one transaction and commits before the page or the printout is made. Both row writers
 * take their sessions from the same grid and share the heading lines, and the rows of one block
 * carry the same sess_ptr. The options class checks and saves the settings lines and parses the
 * minutes from which the warm-up start is worked out.
 */
#include "reports/SessionReport.h"

#include "common/DatesAndTimes.h"
#include "common/EventTitles.h"
#include "common/RoundCounts.h"
#include "common/SessionEvents.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "reports/FlatHtmlPage.h"
#include "reports/WorkTableRow.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

const QString Blank = u" "_s;

// Gives exactly `width` characters: a short text is padded on the right, a long one loses its end.
// leftIn("abc", 5) is "abc" and two spaces.
QString leftIn(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }
// The mirror image of leftIn: a short text is padded on the left, and a long one loses its
// beginning, so rightIn("12345", 3) is "345".
QString rightIn(const QString& text, int width) { return (QString(width, u' ') + text).right(width); }

} // namespace

// ---------------------------------------------------------------- the options file

QStringList SessionReportOptions::defaults()
{
    // One text per line of the options file, in file order. load() starts from this list and goes
    // back to it for the lines it rejects, so the positions must match the line constants used as
    // indexes.
    return {u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"60"_s, u"0"_s};
}

QString SessionReportOptions::path()
{
    return QDir(files::programFolder()).filePath(fileName());
}

bool SessionReportOptions::load(const QString& file, QString* error)
{
    // The members are reset before the file is touched, so a failed read leaves a usable set of
    // defaults and not the lines of an earlier load.
    m_lines = defaults();
    m_damaged = false;
    QStringList read = defaults();
    if (!files::readLinesOver(file, read, error))
        return false;
    m_lines = read;
    // An option button that does not exist: the file goes, and what follows keeps its default.
    const auto resetFrom = [this](int line) {
        // Lines before the bad one keep what was read. The work is done on m_lines in memory; the
        // file itself is dealt with after the checks.
        const QStringList d = defaults();
        for (int i = line; i < LineCount; ++i)
            if (i != Minutes || line <= Minutes)
                m_lines[i] = d.at(i);
        m_damaged = true;
    };
    bool ok = false;
    // Text that is no number fails the same way as a number out of range. The limits are the
    // values the report code tells apart: 0 to 2 are the cases of numberText, 0 and 1 the two sort
    // keys of the warm-up sheet. SortBy is looked at only when this line has passed.
    const int numbers = m_lines.at(EventNumbers).trimmed().toInt(&ok);
    if (!ok || numbers < 0 || numbers > 2) {
        resetFrom(EventNumbers);
    } else {
        const int sortBy = m_lines.at(SortBy).trimmed().toInt(&ok);
        if (!ok || sortBy < 0 || sortBy > 1)
            resetFrom(SortBy);
    }
    // A damaged file still counts as loaded: it is removed so that the next load does not meet the
    // same bad line, and the repaired lines stay in memory until save() writes them.
    if (m_damaged)
        QFile::remove(file);
    return true;
}

bool SessionReportOptions::save(const QString& file, QString* error) const
{
    return files::writeLines(file, m_lines, error);
}

double SessionReportOptions::minutesValue(const QString& text)
{
    // Reads the number at the start of the text and ignores what follows. A comma or a point may
    // stand once as the decimal separator, whatever the system's locale: "12,5 min" gives 12.5 and
    // "1.2.3" gives 1.2. A text that starts with something else, such as "-5" or a word, leaves
    // nothing to convert and gives 0.
    const QString t = text.trimmed();
    int end = 0;
    bool separator = false;
    while (end < t.size()) {
        const QChar ch = t.at(end);
        if (ch.isDigit() && ch.unicode() < 128) {
            ++end;
        } else if ((ch == u'.' || ch == u',') && !separator) {
            separator = true;
            ++end;
        } else {
            break;
        }
    }
    QString number = t.left(end);
    number.replace(u',', u'.');
    return number.toDouble();
}

QString SessionReportOptions::minutesBox() const
{
    // Zero and unreadable minutes both show as a blank box. Otherwise the stored text is shown as
    // it stands, not the parsed number.
    return minutesValue(m_lines.at(Minutes)) > 0 ? m_lines.at(Minutes).trimmed() : Blank;
}

void SessionReportOptions::setMinutes(const QString& box)
{
    // Stores the parsed value and not the typed text, so the line has a decimal point whatever was
    // typed: "12,5" is kept as "12.5" and an empty box as "0".
    m_lines[Minutes] = QString::number(minutesValue(box), 'g', 15);
}

// ---------------------------------------------------------------- common pieces

namespace {

struct SessionHeading {
    int day = 0;
    qint64 sessPtr = 0;
    QString number;
    QString title;
    int start = 0;
    QString startText;
};

SessionHeading sessionAt(const common::GridArray& list, int row)
{
    // The grid holds text, so the numbers are parsed here, and a cell that cannot be read becomes
    // 0. Column 4 is the key the sessitem queries use. Column 5 is the start in seconds after
    // midnight, which the warm-up calculation needs, while column 1 is the start as dayLine shows
    // it.
    SessionHeading s;
    s.day = list.text(row, 0).trimmed().toInt();
    s.startText = list.text(row, 1);
    s.number = list.text(row, 2).trimmed();
    s.title = list.text(row, 3).trimmed();
    s.sessPtr = list.text(row, 4).toLongLong();
    s.start = list.text(row, 5).trimmed().toInt();
    return s;
}

// The chosen grid row alone, or every session when the first row ("All") is chosen.
QList<int> chosenRows(const common::GridArray& list, int row)
{
    QList<int> rows;
    // Sessions begin at grid row 2. A row beyond the end of the list gives an empty result, and
    // the writers then add nothing.
    if (row <= 1) {
        for (int r = 2; r <= list.lastRow(); ++r)
            rows << r;
    } else if (row <= list.lastRow()) {
        rows << row;
    }
    return rows;
}

QString sessionLine(const MainLanguageLabels& labels, const SessionHeading& s)
{
    return labels.label(u"l_session"_s) + u": "_s + s.number + u"   "_s + s.title;
}

QString dayLine(const MainLanguageLabels& labels, const SessionHeading& s, const common::MeetServices& services)
{
    // Days count from 1, so day 1 is the meet's first date and day 3 is two days later. With an
    // invalid meet date the weekday and the date stay empty, but the line keeps its day number and
    // start time.
    const QDate date = services.settings().Meet_start.addDays(s.day - 1);
    const QString weekday = date.isValid() ? QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) : QString();
    const QString shortDate = date.isValid() ? ShortDateText(date, services.formats()) : QString();
    return labels.label(u"l_day"_s) + Blank + QString::number(s.day) + u" - "_s + weekday + Blank + shortDate + u" - "_s
           + labels.label(u"l_startsat"_s) + Blank + s.startText;
}

// The heat a row has in a round; 0 when none.
QString heatFieldOf(const QString& round)
{
    if (round == u"F"_s)
        return u"Fin_heat"_s;
    if (round == u"P"_s)
        return u"Pre_heat"_s;
    if (round == u"S"_s)
        return u"Sem_heat"_s;
    if (round == u"Q"_s)
        return u"Qtr_heat"_s;
    // An unknown round has no heat field. BuildWarmupRows takes the empty name as a sign to count
    // the rows without looking at their heat.
    return QString();
}

} // namespace

// ---------------------------------------------------------------- sessions report rows

namespace {

// Writes the rows of the sessions report. write() goes through the sessions, pass() makes one
// block of rows out of a session and a category, and item() adds one event row and feeds the
// block's totals. The object keeps references to its inputs, so these must outlive it.
class SessionRows {
public:
    explicit SessionRows(const SessionRowInputs& in)
        : m_in(in), c(in.choices), m_meet(*in.meet), m_services(*in.services), m_labels(*in.labels),
          m_row(*in.reports, u"sessions"_s)
    {
        // The event table is read once, because item() looks up an event for each session item in
        // each pass. If a pointer occurs twice, the first row read is kept.
        for (db::Row& e : m_meet.select(u"SELECT * FROM event"_s)) {
            const qint64 ptr = e.toLong(u"Event_ptr"_s);
            if (!m_events.contains(ptr))
                m_events.insert(ptr, std::move(e));
        }
    }

    int write()
    {
        const common::GridArray& list = *m_in.sessionList;
        // With separate kinds a session gives up to three blocks, otherwise one. "A" is tested
        // nowhere in item(), so that pass leaves out no kind.
        const QStringList categories = c.separateKinds ? QStringList{u"M"_s, u"F"_s, u"T"_s} : QStringList{u"A"_s};
        for (int r : chosenRows(list, m_in.sessionRow)) {
            const SessionHeading session = sessionAt(list, r);
            // The items are read once per session and shared by the passes. Their sess_order
            // becomes the order of the printed rows through the running sequence number.
            const std::vector<db::Row> items = m_meet.select(
                u"SELECT * FROM sessitem WHERE sess_ptr = ? ORDER BY sess_order"_s, {session.sessPtr});
            for (const QString& category : categories)
                pass(session, items, category);
        }
        return m_rows;
    }

private:
    QString label(const QString& key) const { return m_labels.label(key); }

    void pass(const SessionHeading& session, const std::vector<db::Row>& items, const QString& category)
    {
        // The number goes up for each pass, even one that ends up writing no rows. Group numbers
        // can therefore have gaps, but two blocks never share one, which is what SessionHtmlPage
        // relies on to see where a block starts.
        ++m_group;
        m_name1 = sessionLine(m_labels, session);
        m_name2 = dayLine(m_labels, session, m_services);
        qint64 heatTotal = 0;
        qint64 entryTotal = 0;
        // Athletes are counted once per pass. Someone with events in two categories is counted in
        // both blocks.
        m_athletes.clear();
        for (const db::Row& item : items)
            this->item(session, item, category, heatTotal, entryTotal);
        if (!c.counts)
            return;
        if (!m_athletes.isEmpty()) {
            startRow();
            m_row.set(u"event_round"_s, Blank);
            m_row.set(u"event_numltr"_s, Blank);
            m_row.set(u"event_name"_s, u"  "_s + label(u"l_athleteCount"_s) + u": "_s + QString::number(m_athletes.size()));
            // -99 marks a row that has no heat and entry counts of its own. SessionHtmlPage prints
            // "====" in both columns when it finds this value in entries_cnt.
            m_row.set(u"heat_cnt"_s, -99);
            m_row.set(u"entries_cnt"_s, -99);
            m_row.set(u"swimmer_cnt"_s, u"0"_s);
            m_row.set(u"start_time"_s, Blank);
            addRow();
        }
        // These totals add up what the rows above show, after heats timed in another session were
        // taken out. A block without heats and entries gets no totals row.
        if (heatTotal > 0 || entryTotal > 0) {
            startRow();
            m_row.set(u"event_round"_s, Blank);
            m_row.set(u"event_numltr"_s, Blank);
            m_row.set(u"event_name"_s, u"  "_s + label(u"l_entryheattotals"_s) + u":"_s);
            m_row.set(u"heat_cnt"_s, heatTotal);
            m_row.set(u"entries_cnt"_s, entryTotal);
            m_row.set(u"swimmer_cnt"_s, u"0"_s);
            m_row.set(u"start_time"_s, Blank);
            addRow();
        }
    }

    void startRow()
    {
        // Sets the fields that the rows of a block have in common. sess_seq runs on over the whole
        // report and keeps the order of writing, since the reader sorts by it.
        m_row.set(u"sess_seq"_s, ++m_sequence);
        m_row.set(u"sess_ptr"_s, m_group);
        m_row.set(u"sess_name1"_s, m_name1);
        m_row.set(u"sess_name2"_s, m_name2);
    }

    void addRow()
    {
        m_row.add();
        ++m_rows;
    }

    // Works in three steps: decide whether the item belongs to the pass, work out its entries and
    // heats, then write its row. An item whose event or sub-event cannot be found is left out
    // without a message.
    void item(const SessionHeading& session, const db::Row& item, const QString& category, qint64& heatTotal,
              qint64& entryTotal)
    {
        const qint64 eventPtr = item.toLong(u"Event_ptr"_s);
        const qint64 multiPtr = item.toLong(u"Multi_ptr"_s);
        const auto found = m_events.constFind(eventPtr);
        if (found == m_events.constEnd())
            return;
        const db::Row& event = found.value();
        // An event with a blank kind meets neither the "F" nor the "T" exclusion, so with separate
        // kinds it appears in both of those blocks.
        const QString kind = event.text(u"Trk_Field"_s);
        // The combined events' pass also takes a combined event scheduled whole, which would
        // otherwise be left out of every pass.
        if ((category == u"M"_s && multiPtr == 0 && kind != u"M"_s)
            || (category == u"F"_s && !(kind == u"F"_s || kind.isEmpty()))
            || (category == u"T"_s && !(kind == u"T"_s || kind.isEmpty())))
            return;

        const QString round = item.text(u"Sess_rnd"_s);
        const QString startTime = common::FormatStartTime(item.text(u"Start_time"_s), item.text(u"am_pm"_s), false,
                                                          m_services.settings().military_time);
        qint64 heats = 0;
        qint64 entries = 0;
        QString unseededText = Blank;
        bool splitHere = false;
        bool splitElsewhere = false;
        int split = 0;
        common::GridArray counted;
        std::optional<db::Row> subEvent;
        bool unseeded = false;

        // Without counts, a sub-event of a combined event still goes through here, because title()
        // needs the row loaded into subEvent. A plain event skips the block and its queries.
        if (c.counts || multiPtr > 0) {
            QString indRel = event.text(u"Ind_rel"_s);
            int rounds = event.toInt(u"Event_rounds"_s);
            QString heatOrder = event.text(u"Preheat_order"_s);
            if (multiPtr > 0) {
                subEvent = m_meet.selectFirst(u"SELECT * FROM eventmulti WHERE event_ptr = ? AND mult_ptr = ?"_s,
                                              {eventPtr, multiPtr});
                if (!subEvent)
                    return;
                // A sub-event is treated as an individual event with a single round, whatever the
                // parent event says. Its heat order and status come from its own row.
                indRel = u"I"_s;
                rounds = 1;
                heatOrder = subEvent->text(u"Finheat_order"_s);
                unseeded = subEvent->text(u"Event_stat"_s) == u"U"_s;
            } else {
                unseeded = event.text(u"Event_stat"_s) == u"U"_s;
            }

            // A single-round final can be spread over sessions. An item with timed_finalheats
            // above 0 takes that many heats, and an item without the number takes the rest. The
            // loop finds out whether this session holds the numbered part or the remainder.
            if (round == u"F"_s && rounds == 1) {
                const std::vector<db::Row> parts =
                    multiPtr > 0
                        ? m_meet.select(u"SELECT sess_ptr, timed_finalheats FROM sessitem WHERE multi_ptr = ?"_s, {multiPtr})
                        : m_meet.select(u"SELECT sess_ptr, timed_finalheats FROM sessitem WHERE event_ptr = ?"_s, {eventPtr});
                for (const db::Row& part : parts) {
                    const int n = part.toInt(u"timed_finalheats"_s);
                    if (n <= 0)
                        continue;
                    split = n;
                    if (part.toLong(u"sess_ptr"_s) == session.sessPtr)
                        splitHere = true;
                    else
                        splitElsewhere = true;
                }
            }

            const bool relay = indRel == u"R"_s;
            const std::vector<db::Row> rows =
                m_meet.select(relay ? u"SELECT * FROM relay WHERE event_ptr = ?"_s : u"SELECT * FROM entry WHERE event_ptr = ?"_s,
                              {eventPtr});
            qint32 highest = 0;
            qint32 count = 0;
            if (multiPtr > 0) {
                const std::vector<db::Row> multiRows =
                    m_meet.select(u"SELECT * FROM entrymulti WHERE mult_ptr = ?"_s, {multiPtr});
                common::CountMultiEventEntriesAndHeats(highest, count, qint32(eventPtr), qint32(multiPtr), multiRows, rows,
                                                       counted, unseeded, m_services.formats());
                // The rows of an unseeded sub-event are replaced by one row of zeros. The athlete
                // cell is then 0, so the loop at the end of item() adds nobody to the athlete
                // count.
                if (unseeded) {
                    counted.redim(1, 1, 0, 5);
                    counted.set(1, 0, u"000"_s);
                    for (int col = 1; col <= 5; ++col)
                        counted.set(1, col, u"0"_s);
                }
            } else {
                common::CountRoundEntriesAndHeats(highest, count, qint32(eventPtr), indRel, round, rounds,
                                                  relay ? std::vector<db::Row>() : rows, relay ? rows : std::vector<db::Row>(),
                                                  counted, false, unseeded, m_meet, m_services.formats());
            }
            entries = count;
            heats = highest;

            if (entries > 0 && !unseeded) {
                if (counted.rowCount() > 0) {
                    // The next line takes the highest heat number from the last row, so the rows
                    // have to be in order of column 0 first.
                    m_sorter.Sort(counted, 0);
                    const int h = counted.text(counted.lastRow(), 0).toInt();
                    if (splitHere || splitElsewhere) {
                        // The numbered part takes the heats that come first in the running order.
                        // With 6 heats and a split of 2, order "A" gives that part heats 1 and 2
                        // and leaves 3 to 6 for the other session. In another order the high heats
                        // come first, so it takes 5 and 6 and leaves 1 to 4.
                        const bool lowFirst = heatOrder == u"A"_s;
                        const auto kept = [&](int heat) {
                            if (splitHere)
                                return lowFirst ? heat >= 1 && heat <= split : heat > h - split;
                            return lowFirst ? heat > split : heat >= 1 && heat <= h - split;
                        };
                        common::GridArray keptRows;
                        int n = 0;
                        for (int r = counted.firstRow(); r <= counted.lastRow(); ++r) {
                            if (!kept(counted.text(r, 0).toInt()))
                                continue;
                            ++n;
                            // The grid gets its columns with the first kept row and then grows by
                            // one row at a time. If no row is kept it stays without rows, the
                            // entries become 0 and no athletes are counted.
                            if (n == 1)
                                keptRows.redim(1, 1, 0, counted.lastColumn());
                            else
                                keptRows.redimPreserve(n);
                            for (int col = 0; col <= counted.lastColumn(); ++col)
                                keptRows.set(n, col, counted.value(r, col));
                        }
                        counted = keptRows;
                        entries = n;
                    }
                }
            } else if (entries > 0 && unseeded) {
                // Nothing is seeded yet, so the heats are estimated by rounding up: 25 entries on
                // 8 lanes need (25 + 7) / 8 = 4 heats. With a split of 2 the numbered part gets 2
                // heats and 16 entries, and the other session gets 2 heats and the remaining 9.
                const int lanes = multiPtr > 0 ? subEvent->toInt(u"Num_finlanes"_s) : event.toInt(u"Num_prelanes"_s);
                // Without lanes no heats can be worked out: none are shown.
                qint64 needed = lanes > 0 ? (entries + lanes - 1) / lanes : 0;
                if (splitElsewhere) {
                    needed = std::max<qint64>(0, needed - split);
                    entries = std::max<qint64>(0, entries - qint64(split) * lanes);
                } else if (splitHere) {
                    needed = split;
                    if (entries > qint64(split) * lanes)
                        entries = qint64(split) * lanes;
                }
                heats = needed;
                // A later round without entries shows the heats planned in the event's setup. A
                // preliminary round has no planned number here and stays at 0.
                unseededText = u"u"_s;
            } else if (entries == 0 && rounds > 1) {
                int planned = 0;
                if (round == u"F"_s)
                    planned = event.toInt(u"Heats_infinal"_s);
                else if (round == u"S"_s)
                    planned = event.toInt(u"Heats_insemi"_s);
                else if (round == u"Q"_s)
                    planned = event.toInt(u"Heats_inqtr"_s);
                // The planned number applies to each age group: 2 heats and 3 multiage rows give
                // 6. With no such rows the result is 0.
                if (event.toBool(u"Multi_age"_s)) {
                    const auto groups = m_meet.selectFirst(u"SELECT COUNT(*) AS n FROM multiage WHERE event_ptr = ?"_s,
                                                           {eventPtr});
                    planned *= groups ? groups->toInt(u"n"_s) : 0;
                }
                heats = planned;
                unseededText = u"u"_s;
            }
        }

        startRow();
        QString roundWord;
        if (round == u"F"_s) {
            // The suffix tells the two parts of a split final apart: the numbered part ends in its
            // heat count, such as "-2", and the remainder in "-S".
            roundWord = label(u"l_finals"_s);
            if (splitElsewhere)
                roundWord += u"-S"_s;
            if (splitHere)
                roundWord += u"-"_s + QString::number(split);
        } else if (round == u"P"_s) {
            roundWord = label(u"l_prelims"_s);
        } else if (round == u"S"_s) {
            roundWord = label(u"l_semis"_s);
        } else if (round == u"Q"_s) {
            roundWord = label(u"l_qtrs"_s);
        }
        m_row.set(u"event_round"_s, roundWord.left(14).trimmed());
        m_row.set(u"event_numltr"_s, numberText(event, item));
        m_row.set(u"event_name"_s, (title(event, subEvent) + QString(50, u' ')).left(50));
        if (c.counts) {
            // For seeded events `heats` is still the highest heat of the whole event, so the split
            // is applied here: of 6 heats with a split of 2, one session shows 2 and the other 4.
            // Unseeded estimates were already reduced above and must not be reduced twice.
            qint64 shownHeats = heats;
            if (!unseeded) {
                if (splitElsewhere)
                    shownHeats = heats - split;
                else if (splitHere)
                    shownHeats = split;
            }
            // A split larger than the number of heats would give a negative count, which would
            // also lower the block's total.
            shownHeats = std::max<qint64>(0, shownHeats);
            m_row.set(u"heat_cnt"_s, shownHeats);
            // The "u" marks a heat count as an estimate or a plan, so it is left out where no
            // heats are shown.
            m_row.set(u"unseeded_text"_s, shownHeats > 0 ? unseededText : Blank);
            m_row.set(u"entries_cnt"_s, entries);
            heatTotal += shownHeats;
            entryTotal += entries;
        } else {
            // -1 stands for counts that were not asked for, as distinct from a real 0 and from the
            // -99 of the athlete row.
            m_row.set(u"heat_cnt"_s, -1);
            m_row.set(u"entries_cnt"_s, -1);
            m_row.set(u"unseeded_text"_s, Blank);
        }
        // Athletes of this item join the set further down, after the row is added, so the number
        // stored here covers the earlier items of the block.
        m_row.set(u"swimmer_cnt"_s, QString::number(m_athletes.size()));
        m_row.set(u"start_time"_s, c.startTimes ? startTime : Blank);
        addRow();

        // Column 2 holds the athlete of an individual entry, and columns 2 to 5 the four of a
        // relay. Empty places are 0 and are skipped, and the set drops athletes already seen in
        // the block.
        if (c.counts && entries > 0 && counted.rowCount() > 0) {
            const bool relay = multiPtr == 0 && event.text(u"Ind_rel"_s) == u"R"_s;
            for (int r = counted.firstRow(); r <= counted.lastRow(); ++r) {
                for (int col = 2; col <= (relay ? 5 : 2); ++col) {
                    const qint64 athlete = counted.text(r, col).toLongLong();
                    if (athlete > 0)
                        m_athletes.insert(athlete);
                }
            }
        }
    }

    QString numberText(const db::Row& event, const db::Row& item) const
    {
        // For event 12A with alternate number 5 the three settings give "#12A", "#5" and "(5)
        // #12A". An alternate number of 0 means there is none, and the event's own number is used
        // alone.
        const QString own = u"#"_s + QString::number(event.toInt(u"Event_no"_s)) + event.text(u"Event_ltr"_s).trimmed();
        const int alternate = item.toInt(u"AltEvent_no"_s);
        const QString alt = QString::number(alternate) + item.text(u"AltEvent_ltr"_s).trimmed();
        switch (c.eventNumbers) {
        case 1:
            return alternate != 0 ? u"#"_s + alt : own;
        case 2:
            return alternate != 0 ? u"("_s + alt + u") "_s + own : own;
        default:
            return own;
        }
    }

    QString title(const db::Row& e, const std::optional<db::Row>& subEvent) const
    {
        if (!subEvent) {
            return common::FormatEventTitle(e.text(u"Event_sex"_s), float(e.toDouble(u"Event_dist"_s)),
                                            e.text(u"Event_stroke"_s), e.toInt(u"Low_age"_s), e.toInt(u"High_Age"_s),
                                            e.toInt(u"Div_no"_s), e.text(u"Res_Meas"_s), e.text(u"event_note"_s),
                                            e.text(u"Event_Type"_s), e.text(u"Ind_rel"_s), e.toInt(u"Relay_size"_s),
                                            c.flatHtml, false, false, m_services);
        }
        int count = 0;
        QString kind;
        // A sub-event's title is the name of the combined event, the sub-event's number and its
        // own title. Sex, ages and division come from the parent event; distance, stroke, measure
        // and note come from the sub-event.
        common::GetMultiEventKind(e.text(u"Event_stroke"_s), count, kind, !c.flatHtml, m_services);
        return kind.trimmed() + u": #"_s + QString::number(subEvent->toInt(u"MultiEvent_no"_s)) + Blank
               + common::FormatEventTitle(e.text(u"Event_sex"_s), float(subEvent->toDouble(u"Event_dist"_s)),
                                          subEvent->text(u"Event_stroke"_s), e.toInt(u"Low_age"_s),
                                          e.toInt(u"High_Age"_s), e.toInt(u"Div_no"_s), subEvent->text(u"Res_Meas"_s),
                                          subEvent->text(u"event_note"_s), Blank, u"I"_s, 4, c.flatHtml, false, false,
                                          m_services);
    }

    const SessionRowInputs& m_in;
    const SessionReportChoices& c;
    db::Database& m_meet;
    const common::MeetServices& m_services;
    const MainLanguageLabels& m_labels;
    WorkTableRow m_row;
    common::XArraySort m_sorter;
    QHash<qint64, db::Row> m_events;
    QSet<qint64> m_athletes; // of the pass
    QString m_name1;
    QString m_name2;
    qint64 m_sequence = 0;
    qint64 m_group = 0;
    int m_rows = 0;
};

} // namespace

int WriteSessionRows(const SessionRowInputs& in)
{
    // The result is the number of rows added, totals rows included; 0 means the chosen sessions
    // gave nothing.
    SessionRows rows(in);
    return rows.write();
}

// ---------------------------------------------------------------- warm-up sheet rows

namespace {

// Whether an item of a round counts on the warm-up sheet, by the event's rounds and status.
bool warmupRoundCounts(const QString& round, int rounds, const QString& status)
{
    // The first round, or the one round of an event, counts whatever the status is. Later rounds
    // depend on how far the event has come.
    if (round == u"P"_s || rounds <= 1)
        return true;
    const bool unseeded = status == u"U"_s;
    // The place of the round among the event's rounds: a final is 2nd of two, 3rd of three and 4th
    // of four. Combinations not listed, such as "Q" in an event of three rounds, keep 0 and count
    // unless the event is unseeded.
    int nth = 0;
    if ((round == u"S"_s && rounds == 3) || (rounds == 2 && round != u"P"_s) || (round == u"Q"_s && rounds == 4))
        nth = 2;
    else if ((round == u"F"_s && rounds == 3) || (round == u"S"_s && rounds == 4))
        nth = 3;
    else if (round == u"F"_s && rounds == 4)
        nth = 4;
    if (nth == 0)
        return !unseeded;
    if (unseeded)
        return false;
    // A later round counts when the status is its number, the letter at that place, or "S". For
    // the final of a three-round event these are "3", "C" and "S"; a status of "2" or "B" leaves
    // that final out.
    const QString seeded = QString::number(nth);
    const QString done = QString(QChar(u'A' + nth - 1));
    return status == seeded || status == done || status == u"S"_s;
}

} // namespace

// For each session, collects the distinct athletes of the counting rounds by team, then writes one
// row per team in the chosen order. Returns false when no session had any athletes.
bool BuildWarmupRows(const SessionRowInputs& in)
{
    db::Database& meet = *in.meet;
    const MainLanguageLabels& labels = *in.labels;
    const common::GridArray& list = *in.sessionList;
    const common::XArraySort sorter;
    WorkTableRow out(*in.reports, u"warmup"_s);

    // Events, teams and athletes are read once into lookups, since the loops below need them for
    // each item and entry. The first row wins where a number occurs twice.
    QHash<qint64, db::Row> events;
    for (db::Row& e : meet.select(u"SELECT Event_ptr, Ind_rel, Event_rounds, Event_stat FROM event"_s)) {
        const qint64 ptr = e.toLong(u"Event_ptr"_s);
        if (!events.contains(ptr))
            events.insert(ptr, std::move(e));
    }
    struct TeamNames {
        QString abbr;
        QString name;
    };
    QHash<qint64, TeamNames> teams;
    for (const db::Row& t : meet.select(u"SELECT Team_no, Team_abbr, Team_name FROM team"_s)) {
        const qint64 number = t.toLong(u"Team_no"_s);
        if (!teams.contains(number))
            teams.insert(number, {t.text(u"Team_abbr"_s), t.text(u"Team_name"_s)});
    }
    struct AthleteTeam {
        qint64 team = 0;
        QString sex;
    };
    QHash<qint64, AthleteTeam> athletes;
    for (const db::Row& a : meet.select(u"SELECT Ath_no, Team_no, Ath_Sex FROM athlete"_s)) {
        const qint64 number = a.toLong(u"Ath_no"_s);
        if (!athletes.contains(number))
            athletes.insert(number, {a.toLong(u"Team_no"_s), a.text(u"Ath_Sex"_s)});
    }

    const double minutes = SessionReportOptions::minutesValue(in.choices.minutes);
    bool written = false;
    qint64 sequence = 0;
    for (int r : chosenRows(list, in.sessionRow)) {
        const SessionHeading s = sessionAt(list, r);
        // Both times are in seconds: a start of 28800 (08:00) with 60 minutes gives 25200 (07:00).
        // A start of 1800 (00:30) gives -1800, which the loop below turns into 84600 (23:30).
        qint64 warmupStart = s.start - qint64(std::rint(60.0 * minutes));
        // A warm-up that starts the evening before shows that evening's clock time.
        while (warmupStart < 0)
            warmupStart += 86400;
        const QString line1 = labels.label(u"l_WarmupStartsAt"_s) + Blank
                              + common::FormatTimeOfDay(int(warmupStart), in.services->settings().military_time);
        const QString line2 = sessionLine(labels, s);
        const QString line3 = dayLine(labels, s, *in.services);

        int distinct = 0;
        int women = 0;
        int men = 0;
        // New for each session, so an athlete who competes in two sessions is counted in both, but
        // once in each however many events there are.
        QSet<qint64> counted;
        common::GridArray teamRows;
        // The first entry that brings in an athlete decides the team and the sex counted; later
        // ones return at once. Numbers below 1 are empty relay places.
        const auto countAthlete = [&](qint64 athlete, qint64 team, const QString& sex) {
            if (athlete < 1 || counted.contains(athlete))
                return;
            counted.insert(athlete);
            ++distinct;
            int row = -1;
            for (int t = 1; t <= teamRows.rowCount(); ++t) {
                if (teamRows.value(t, 0).toLongLong() == team) {
                    row = t;
                    break;
                }
            }
            if (row < 0) {
                // Columns 0 to 3 are the team number, women, men and total. Columns 4 to 6, the
                // abbreviation, name and sort key, are filled in when the session's counting is
                // finished. The first row has to set up the grid before it can grow.
                if (teamRows.rowCount() == 0)
                    teamRows.redim(1, 1, 0, 6);
                else
                    teamRows.redimPreserve(teamRows.lastRow() + 1);
                row = teamRows.lastRow();
                teamRows.set(row, 0, team);
                for (int col = 1; col <= 3; ++col)
                    teamRows.set(row, col, 0);
            }
            const auto bump = [&](int col) { teamRows.set(row, col, teamRows.value(row, col).toInt() + 1); };
            // Any other sex still adds to the session's number of athletes and gives the team a
            // row, but it raises none of the team's counts. The total can then be larger than
            // women and men together.
            if (sex == u"F"_s) {
                ++women;
                bump(1);
                bump(3);
            } else if (sex == u"M"_s) {
                ++men;
                bump(2);
                bump(3);
            }
        };

        for (const db::Row& item :
             meet.select(u"SELECT Event_ptr, Sess_rnd FROM sessitem WHERE sess_ptr = ? ORDER BY sess_order"_s, {s.sessPtr})) {
            const qint64 eventPtr = item.toLong(u"Event_ptr"_s);
            const QString round = item.text(u"Sess_rnd"_s);
            const auto found = events.constFind(eventPtr);
            if (found == events.constEnd())
                continue;
            const QString status = found->text(u"Event_stat"_s);
            if (!warmupRoundCounts(round, found->toInt(u"Event_rounds"_s), status))
                continue;
            const bool unseeded = status == u"U"_s;
            const bool relay = found->text(u"Ind_rel"_s) == u"R"_s;
            const QString heatField = heatFieldOf(round);
            const std::vector<db::Row> rows =
                meet.select(relay ? u"SELECT * FROM relay WHERE event_ptr = ?"_s : u"SELECT * FROM entry WHERE event_ptr = ?"_s,
                            {eventPtr});
            for (const db::Row& row : rows) {
                // Before seeding there are no heats to go by, so the entries count except those
                // marked "*" or Scr_stat. Once seeded, the row needs a heat in this very round.
                if (unseeded) {
                    if (row.text(u"Spec_stat"_s) == u"*"_s || row.toBool(u"Scr_stat"_s))
                        continue;
                } else if (!heatField.isEmpty() && row.toInt(heatField) < 1) {
                    continue;
                }
                // Holds the athletes of one entry: an individual uses the first place, a relay up
                // to four. The zeros left in unused places are skipped by countAthlete.
                std::array<qint64, 4> legSlots{};
                qint64 team = 0;
                QString sex;
                if (relay) {
                    team = row.toLong(u"Team_no"_s);
                    sex = row.text(u"Rel_sex"_s);
                    // Relay athletes are counted under the relay's sex and not their own, so those
                    // of a mixed relay go to the men unless an earlier entry has already counted
                    // them.
                    if (sex == u"X"_s)
                        sex = u"M"_s;
                    for (const db::Row& leg : meet.select(
                             u"SELECT Pos_no, Ath_no FROM relaynames WHERE relay_no = ? AND event_round = ?"_s,
                             {row.toLong(u"Relay_no"_s), round})) {
                        const int position = leg.toInt(u"Pos_no"_s);
                        // Names at other positions are not counted. The check also keeps the index
                        // inside the four places.
                        if (position >= 1 && position <= 4)
                            legSlots[size_t(position - 1)] = leg.toLong(u"Ath_no"_s);
                    }
                } else {
                    const auto athlete = athletes.constFind(row.toLong(u"Ath_no"_s));
                    if (athlete == athletes.constEnd())
                        continue;
                    team = athlete->team;
                    sex = athlete->sex;
                    legSlots[0] = row.toLong(u"Ath_no"_s);
                }
                for (qint64 athlete : legSlots)
                    countAthlete(athlete, team, sex);
            }
        }
        // A session without athletes gets no rows and does not count as written.
        if (teamRows.rowCount() == 0)
            continue;
        written = true;
        for (int t = 1; t <= teamRows.lastRow(); ++t) {
            const auto team = teams.constFind(teamRows.value(t, 0).toLongLong());
            const QString abbr = team != teams.constEnd() ? team->abbr : u"UNA"_s;
            teamRows.set(t, 4, abbr);
            teamRows.set(t, 5, team != teams.constEnd() ? team->name : u"Unknown"_s);
            const QString abbrKey = (abbr + u"     "_s).left(5);
            // The key sorts as text in ascending order, so the total is turned round to put large
            // teams first: 42 athletes give "09958" and 7 give "09993". Teams with equal totals
            // follow in order of abbreviation, padded or cut to five characters. The other setting
            // sorts by the abbreviation alone.
            teamRows.set(t, 6, in.choices.sortBy == 0
                                   ? common::PadLeft(QString::number(10000 - teamRows.value(t, 3).toInt()), 5, u"0"_s) + abbrKey
                                   : abbrKey);
        }
        sorter.Sort(teamRows, 6);
        const QString totals = labels.label(u"l_totalathletes"_s) + u": "_s + QString::number(distinct) + u"  -  "_s
                               + labels.label(u"l_women"_s) + u": "_s + QString::number(women) + u"  -  "_s
                               + labels.label(u"l_men"_s) + u": "_s + QString::number(men);
        for (int t = 1; t <= teamRows.lastRow(); ++t) {
            out.set(u"sess_seq"_s, ++sequence);
            // The grid row serves as the group number here. It is different for each session and
            // at least 2, so the page can tell the blocks apart.
            out.set(u"sess_ptr"_s, r);
            out.set(u"sess_name1"_s, line1);
            out.set(u"sess_name2"_s, line2);
            out.set(u"sess_name3"_s, line3);
            out.set(u"sess_name4"_s, totals);
            out.set(u"team_abbr"_s, teamRows.text(t, 4));
            out.set(u"team_name"_s, teamRows.text(t, 5));
            out.set(u"female_cnt"_s, QString::number(teamRows.value(t, 1).toInt()));
            out.set(u"male_cnt"_s, QString::number(teamRows.value(t, 2).toInt()));
            out.set(u"total_cnt"_s, QString::number(teamRows.value(t, 3).toInt()));
            out.add();
        }
    }
    return written;
}

// ---------------------------------------------------------------- the flat HTML page

FlatHtmlPage SessionHtmlPage(db::Database& reports, const SessionReportChoices& c, const MainLanguageLabels& labels)
{
    // The widths are the sums of the columns below. The warm-up sheet has 7 + 30 + 3 * 12 = 73,
    // and the sessions report with counts and the narrowest number column has 11 + 6 + 33 + 1 + 9
    // + 10 + 9 = 79.
    const int width = c.warmup ? 73 : 79;
    const QString title = labels.label(c.warmup ? u"l_WarmupSheet"_s : u"l_sessionreport"_s);
    FlatHtmlPage page(title);
    page.addHeadings(reports, QString(), {title}, width);
    const std::vector<db::Row> rows =
        reports.select(c.warmup ? u"SELECT * FROM warmup ORDER BY sess_seq"_s : u"SELECT * FROM sessions ORDER BY sess_seq"_s);
    // An empty table ends in an error and not in a page with nothing but headings. An empty
    // warm-up sheet is caught earlier, in cmdOk_Click; a sessions report without rows gets this
    // far.
    if (rows.empty())
        throw db::Error(db::err::NoCurrentRecord, u"No current record."_s);
    // Setting 2 shows both numbers, as in "(5) #12A", and needs the widest column. One character
    // of the width is the space that follows the number in each line.
    const int numberWidth = c.eventNumbers == 2 ? 14 : c.eventNumbers == 1 ? 7 : 6;
    QString heading;
    if (c.warmup) {
        heading = QString(7, u' ') + leftIn(labels.label(u"l_team"_s), 30) + rightIn(labels.label(u"l_women"_s), 12)
                  + rightIn(labels.label(u"l_men"_s), 12) + rightIn(labels.label(u"l_total"_s), 12);
    } else {
        // Without start times the column is left blank and not removed, so the columns after it
        // keep their places. The lines below do the same and have to be changed together with this
        // heading.
        heading = (c.startTimes ? rightIn(labels.label(u"l_startsat"_s), 11) : QString(11, u' ')) + QString(numberWidth, u' ')
                  + leftIn(labels.label(u"l_event"_s), 33) + Blank + leftIn(labels.label(u"l_round"_s), 9);
        if (c.counts)
            heading += rightIn(labels.label(u"l_entries"_s), 10) + rightIn(labels.label(u"l_heats"_s), 9);
    }
    // Group numbers start above 0, so the first row also opens a block with its headings.
    qint64 previous = 0;
    for (const db::Row& row : rows) {
        const qint64 group = row.toLong(u"sess_ptr"_s);
        if (group != previous) {
            previous = group;
            page.add(Blank);
            page.addCentred(row.text(u"sess_name1"_s), width);
            page.addCentred(row.text(u"sess_name2"_s), width);
            if (c.warmup) {
                for (const QString& field : {u"sess_name3"_s, u"sess_name4"_s})
                    if (!row.text(field).trimmed().isEmpty())
                        page.addCentred(row.text(field), width);
            }
            page.add(Blank);
            page.add(heading);
            page.add(QString(heading.size(), u'='));
        }
        QString line;
        if (c.warmup) {
            line = leftIn(row.text(u"team_abbr"_s), 7) + leftIn(row.text(u"team_name"_s), 30);
            // Ten characters and two spaces make up the 12 of the column headings.
            for (const QString& field : {u"female_cnt"_s, u"male_cnt"_s, u"total_cnt"_s})
                line += rightIn(row.text(field), 10) + u"  "_s;
        } else {
            line = (c.startTimes ? rightIn(row.text(u"start_time"_s), 11) : QString(11, u' '))
                   + rightIn(row.text(u"event_numltr"_s), numberWidth - 1) + Blank + leftIn(row.text(u"event_name"_s), 33)
                   + Blank + leftIn(row.text(u"event_round"_s), 9) + Blank;
            if (c.counts) {
                // The athlete count row has no figures for these columns. The text is 18
                // characters long, the same as the two 9-character numbers it replaces.
                if (row.toLong(u"entries_cnt"_s) == -99)
                    line += u"     ====     ===="_s;
                else
                    line += rightIn(row.text(u"entries_cnt"_s), 9) + rightIn(row.text(u"heat_cnt"_s), 9)
                            + row.text(u"unseeded_text"_s);
            }
        }
        page.add(line);
    }
    return page;
}

// ---------------------------------------------------------------- the run

SessionReportOutcome SessionReportBuilder::cmdOk_Click(const SessionReportInputs& in)
{
    // Pending window events are processed while a run is on, so a second press of the button can
    // arrive in the middle of it. It is turned away here before any table is touched.
    if (m_running)
        return SessionReportOutcome::Ignored;
    const RunInProgress inProgress(m_running);

    ui::Prompt& prompt = *in.prompt;
    const SessionReportChoices& c = in.rows.choices;
    const MainLanguageLabels& labels = *in.rows.labels;
    // The caption is set before the events run, so that the window can show it while the work goes
    // on. Both callbacks are optional. An empty caption ends the busy state, and each way out
    // below this point has to set it.
    const auto busy = [&in](const QString& caption) {
        if (in.showBusy)
            in.showBusy(caption);
        if (in.processEvents)
            in.processEvents();
    };
    const QString templateName = c.warmup ? u"zorvwarmup"_s : u"zorvsession"_s;
    const QString title = labels.label(c.warmup ? u"l_WarmupSheet"_s : u"l_sessionreport"_s);
    busy(u"Creating Report...Please wait..."_s);
    try {
        // Checked before the transaction starts, so a missing template leaves the tables as they
        // were. The HTML page goes through this check as well.
        if (!ReportTemplateFound(templateName, prompt)) {
            busy(QString());
            return SessionReportOutcome::TemplateMissing;
        }
        db::Database& reports = *in.rows.reports;
        // The parameters row, the clearing of the old rows and the new rows belong to one
        // transaction, so a failure part of the way is not committed as a half-filled table.
        db::Transaction transaction(reports);
        {
            ParametersRow parameters(reports);
            if (!FillReportParameters(parameters, u"D"_s, 10, in.header, labels)) {
                prompt.message(u"Problem entering report parameters !"_s);
                busy(QString());
                // Leaves before commit(), so nothing of this run has been committed.
                return SessionReportOutcome::ParametersFailed;
            }
            parameters.set(u"rept_title"_s, title.left(90));
            parameters.set(u"incl_datetime"_s, u"N"_s);
            parameters.set(u"sep_pages"_s, c.separatePages);
            parameters.set(u"incl_starttime"_s, c.startTimes);
            parameters.save();
        }
        reports.execute(c.warmup ? u"DELETE FROM warmup"_s : u"DELETE FROM sessions"_s);
        bool written = true;
        {
            // This guard covers just the two row writers and ends with the braces, before the
            // commit.
            db::LayerCheckedWrites checked(reports);
            if (c.warmup)
                written = BuildWarmupRows(in.rows);
            else
                WriteSessionRows(in.rows);
        }
        // The commit comes before the check for an empty result, so a warm-up run without athletes
        // still leaves the new parameters row and an emptied warmup table behind.
        transaction.commit();
        if (!written) {
            prompt.message(u"No entries or no events found in the session selected."_s);
            busy(QString());
            return SessionReportOutcome::NoWarmupRows;
        }
        if (c.flatHtml) {
            const FlatHtmlPage page = SessionHtmlPage(reports, c, labels);
            QString folder;
            // When the caller passes a folder string, save() works on that very string; otherwise
            // it gets a local one that is dropped at the end of the run.
            QString& target = in.htmlFolder ? *in.htmlFolder : folder;
            const bool saved = page.save(target, c.warmup ? u"Warmup.htm"_s : u"Session.htm"_s, in.htmlChooser, prompt);
            busy(QString());
            return saved ? SessionReportOutcome::HtmlSaved : SessionReportOutcome::HtmlNotSaved;
        }
        const bool printed = PrintRunRows(in, {.templateName = templateName,
                                               .windowTitle = u"Session Report"_s}, prompt);
        busy(QString());
        return printed ? SessionReportOutcome::Printed : SessionReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        // Exceptions from the checks, the writing, the page and the printing end up here, so the
        // user gets a message and the busy caption is cleared in these cases too.
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Sessions"_s, e));
        busy(QString());
        return SessionReportOutcome::Failed;
    }
}

} // namespace velmora::reports
