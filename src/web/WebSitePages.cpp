#include "web/WebSitePages.h"

#include "common/DatesAndTimes.h"
#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportTextFiles.h"
#include "run/LivePages.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <optional>

namespace velmora::web {

using namespace Qt::StringLiterals;

namespace {

QString html(const QString& text) { return reports::HtmlText(text); }

// The name and title go in unescaped, which works because the callers pass the constant
// LatestPages entries, and those hold no HTML special characters.
QString latestPageLink(const LatestPage& page)
{
    return u"<a href=\""_s + page.fileName.toString() + u"\" target=main>"_s + page.title.toString() + u"</a><br>"_s;
}

// Pads but does not cut: 7 at width 3 gives "007", while 1000 at width 3 stays "1000". Sort keys
// built from it compare as text, so they follow numeric order only while the numbers fit the
// width.
QString padded(qint64 number, int width) { return QString::number(number).rightJustified(width, u'0'); }

// A one-letter code: the first character of the field, a blank when it is empty.
QString letterOf(const QString& field) { return field.isEmpty() ? u" "_s : field.left(1); }

// The round word of a round letter; nothing for another letter.
QString roundWord(const QString& round, const PageTexts& texts)
{
    if (round == u"F"_s)
        return texts.labels.label(QStringLiteral("l_finals"));
    if (round == u"P"_s)
        return texts.labels.label(QStringLiteral("l_prelims"));
    if (round == u"S"_s)
        return texts.labels.label(QStringLiteral("l_semis"));
    if (round == u"Q"_s)
        return texts.labels.label(QStringLiteral("l_qtrs"));
    // WriteSessionOrder tests for this empty result to avoid adding a stray blank to its link
    // text.
    return {};
}

QString eventTitle(const EventRow& event, const PageTexts& texts)
{
    return common::FormatEventTitle(letterOf(event.sex), event.distance, event.stroke, event.lowAge, event.highAge,
                                    event.division, event.measure, event.note, event.type, event.indRel,
                                    event.relaySize, true, false, false, texts.services);
}

// Sex, ages, division and Ind_rel come from the combined event, while distance, stroke, measure
// and note are the sub-event's own. The type is passed as a blank and the relay size as a fixed 4,
// since SubEventRow holds neither.
QString subEventTitle(const EventRow& event, const SubEventRow& sub, const PageTexts& texts)
{
    return common::FormatEventTitle(letterOf(event.sex), sub.distance, sub.stroke, event.lowAge, event.highAge,
                                    event.division, sub.measure, sub.note, u" "_s, event.indRel, 4, true, false,
                                    false, texts.services);
}

// The kind is derived from the event's stroke. A caller that also needs the number of sub-events
// passes count; WriteSessionOrder uses it to recognise the last one.
QString multiKindWord(const EventRow& event, const PageTexts& texts, int* count = nullptr)
{
    int subEvents = 0;
    QString word;
    common::GetMultiEventKind(event.stroke, subEvents, word, false, texts.services);
    if (count)
        *count = subEvents;
    return word;
}

QString linkLine(const QString& pageName, const QString& text, const QString& closing)
{
    return u"<a href=\""_s + pageName + u"\" target=main>"_s + html(text) + closing;
}

// The sub-events of an event, in Mult_ptr order.
std::pair<std::vector<SubEventRow>::const_iterator, std::vector<SubEventRow>::const_iterator>
subEventsOf(const MeetTables& tables, qint64 eventPtr)
{
    // Binary search, so the vector must be sorted by eventPtr, as the query in LoadMeetTables
    // leaves it. The probe row sets just its first member, which is enough because the comparison
    // looks at eventPtr alone. An event without sub-events gives two equal iterators.
    return std::equal_range(tables.subEvents.begin(), tables.subEvents.end(), SubEventRow{eventPtr},
                            [](const SubEventRow& a, const SubEventRow& b) { return a.eventPtr < b.eventPtr; });
}

// The result points into tables.events, so it holds only while that vector is unchanged. A session
// item may name an event that is not there, hence the null result.
const EventRow* findEvent(const MeetTables& tables, qint64 eventPtr)
{
    for (const EventRow& event : tables.events)
        if (event.ptr == eventPtr)
            return &event;
    return nullptr;
}

// "Scheduled for June 05, 2008" of the first session item of the round (or sub-event), or one
// blank when the round has none or its session is gone.
QString scheduleLine(const MeetTables& tables, qint64 eventPtr, const QString& round, qint64 multiPtr,
                     const QDate& meetStart)
{
    // Items stand in session running order, so the first match is the earliest session that has
    // this round.
    for (const SessionItemRow& item : tables.items) {
        if (item.eventPtr != eventPtr || item.round != round || item.multiPtr != multiPtr)
            continue;
        for (const SessionRow& session : tables.sessions) {
            if (session.ptr != item.sessionPtr)
                continue;
            // Session days count from 1, the first day of the meet: with a start of June 5, day 3
            // gives June 7.
            const QDate day = meetStart.addDays(session.day - 1);
            return u"Scheduled for "_s + QLocale().monthName(day.month(), QLocale::LongFormat) + u" "_s
                   + padded(day.day(), 2) + u", "_s + padded(day.year(), 4);
        }
        // Stopping here loses nothing with loaded tables: items whose session is missing are
        // sorted last, so no later item could supply a date.
        return u" "_s;
    }
    return u" "_s;
}

// The distance of a publication key: fixed width, so 1609.3 sorts before 3000 with either
// decimal separator of the computer.
QString distanceKey(float distance) { return QString::asprintf("%010.3f", double(distance)); }

} // namespace

QStringList FramePageLines()
{
    // The frame names matter: the index frame loads evtindex.htm, and the links of that page carry
    // target=main so that results open in the right-hand frame.
    return {u"<HTML><HEAD><TITLE>Meet Results</TITLE>"_s, u"</HEAD><FRAMESET"_s,
            u"cols=250,*><FRAME name=index src=\"evtindex.htm\"><FRAME"_s,
            u"marginHeight=1 name=main src=\"main.htm\"></FRAMESET></HTML>"_s};
}

QStringList WelcomePageLines()
{
    return {u"<HTML>"_s,
            u"<HEAD>"_s,
            u"<title>Real Time Results</title>"_s,
            u"</HEAD>"_s,
            u"<BODY bgColor=#FFFFCC>"_s,
            u"<P>"_s,
            u"<PRE>"_s,
            u"  Korvex Real Time Results"_s,
            u" "_s,
            u"  Select an event from the index on the left."_s,
            u"  If a result is not completed yet click another"_s,
            u"  event or use the Back button to return to the"_s,
            u"  index page."_s,
            u"</PRE>"_s,
            u"</BODY>"_s,
            u"</HTML>"_s};
}

QStringList PlaceholderPageLines(const QString& pageTitle, const QString& scheduleLine)
{
    QStringList lines{u"<HTML>"_s,  u"<HEAD>"_s, u"<title>Real Time Results</title>"_s, u"</HEAD>"_s,
                      u"<BODY bgColor=#CCFFFF>"_s, u"<P>"_s, u"<PRE>"_s, u"  Korvex Real Time Results"_s,
                      u" "_s, u"  "_s + html(pageTitle)};
    // scheduleLine returns one blank when there is no date, so the test is on the trimmed text;
    // otherwise the page would show an empty line.
    if (!scheduleLine.trimmed().isEmpty())
        lines << u"  "_s + html(scheduleLine);
    // The notice goes in without escaping because IsPlaceholderPage looks for exactly these
    // characters in the finished page.
    lines << u" "_s << u"  "_s + PlaceholderNotice.toString() << u"</PRE>"_s << u"</BODY>"_s << u"</HTML>"_s;
    return lines;
}

bool IsPlaceholderPage(const QByteArray& page) { return page.contains(PlaceholderNotice.toLatin1()); }

MeetTables LoadMeetTables(db::Database& meet)
{
    MeetTables tables;
    // The event number order is kept in the vector. It decides the order of the placeholder list
    // and the order of index rows whose sort keys are equal.
    for (const db::Row& row : meet.select(u"SELECT * FROM event ORDER BY event_no, event_ltr"_s)) {
        EventRow event;
        event.ptr = row.toLong(u"Event_ptr"_s);
        event.no = row.toInt(u"Event_no"_s);
        // Trimmed because the letter is appended directly to the number in link texts: 5 and "A"
        // give "#5A", and a blank letter field gives "#5".
        event.letter = row.text(u"Event_ltr"_s).trimmed();
        event.sex = row.text(u"Event_sex"_s);
        event.gender = row.text(u"Event_gender"_s);
        event.indRel = row.text(u"Ind_rel"_s);
        event.trkField = row.text(u"Trk_Field"_s);
        event.stroke = row.text(u"Event_stroke"_s);
        event.distance = float(row.toDouble(u"Event_dist"_s));
        event.lowAge = row.toInt(u"Low_age"_s);
        event.highAge = row.toInt(u"High_Age"_s);
        event.division = row.toInt(u"Div_no"_s);
        event.measure = row.text(u"Res_Meas"_s);
        event.note = row.text(u"event_note"_s);
        event.type = row.text(u"Event_Type"_s);
        event.relaySize = row.toInt(u"Relay_size"_s);
        event.rounds = row.toInt(u"Event_rounds"_s);
        tables.events.push_back(event);
    }
    // Sorting by event_ptr first is required by the binary search in subEventsOf, and mult_ptr
    // second sets the order in which sub-events are listed.
    for (const db::Row& row : meet.select(u"SELECT * FROM eventmulti ORDER BY event_ptr, mult_ptr"_s)) {
        SubEventRow sub;
        sub.eventPtr = row.toLong(u"Event_ptr"_s);
        sub.multPtr = row.toLong(u"Mult_ptr"_s);
        sub.number = row.toInt(u"MultiEvent_no"_s);
        sub.distance = float(row.toDouble(u"Event_dist"_s));
        sub.stroke = row.text(u"Event_stroke"_s);
        sub.measure = row.text(u"Res_Meas"_s);
        sub.note = row.text(u"event_note"_s);
        tables.subEvents.push_back(sub);
    }
    // Maps a session's key to its position in tables.sessions, so that items can later be put in
    // the same running order.
    QHash<qint64, int> sessionOrder;
    for (const db::Row& row : meet.select(u"SELECT * FROM session ORDER BY sess_day, sess_starttime, sess_ptr"_s)) {
        SessionRow session;
        session.ptr = row.toLong(u"Sess_ptr"_s);
        session.no = row.toInt(u"Sess_no"_s);
        session.letter = row.text(u"Sess_ltr"_s);
        session.day = row.toInt(u"Sess_day"_s);
        // Taken before the push_back, so the current size is the index this session is about to
        // get.
        sessionOrder.insert(session.ptr, int(tables.sessions.size()));
        tables.sessions.push_back(session);
    }
    std::vector<std::pair<int, SessionItemRow>> items;
    for (const db::Row& row : meet.select(u"SELECT * FROM sessitem ORDER BY sess_ptr, sess_order"_s)) {
        SessionItemRow item;
        item.sessionPtr = row.toLong(u"Sess_ptr"_s);
        item.eventPtr = row.toLong(u"Event_ptr"_s);
        item.multiPtr = row.toLong(u"Multi_ptr"_s);
        item.round = row.text(u"Sess_rnd"_s);
        // An item whose session is unknown gets the position one past the last session. With 4
        // sessions the valid positions are 0 to 3 and such an item gets 4.
        items.emplace_back(sessionOrder.value(item.sessionPtr, int(tables.sessions.size())), item);
    }
    // Items of the sessions in their running order; those of a missing session last.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The stable sort above compares positions alone, so items of one session keep the sess_order
    // sequence of the query. The position has served its purpose and is dropped here.
    for (const auto& item : items)
        tables.items.push_back(item.second);
    return tables;
}

void AddIndexRow(IndexSection& section, const QString& sortKey, int rounds, const QString& linkText,
                 const QString& pageStem, int lowAge, int highAge, const QString& sexLetter, const QString& suffix)
{
    // Trimming turns the blank suffix of an ordinary row into nothing, while a score row's "C" or
    // "R" stays at the end of the page name.
    section.push_back({sortKey, rounds, linkText, pageStem + suffix.trimmed(), lowAge, highAge, sexLetter});
}

// Produces unsorted rows; their order lies wholly in the sort keys, which WriteIndexSection
// compares as text. The keys are therefore made of fixed-width numbers, and any change to one key
// form must be matched in the others.
IndexSections GatherIndexSections(const MeetTables& tables, IndexOrder order, const PageTexts& texts)
{
    IndexSections sections;
    const bool byNumber = order == IndexOrder::EventNumber;
    for (const EventRow& event : tables.events) {
        IndexSection* section = nullptr;
        if (event.gender == u"F"_s)
            section = &sections.women;
        else if (event.gender == u"M"_s)
            section = &sections.men;
        else if (event.gender == u"X"_s)
            section = &sections.mixed;
        // An event of another gender value gets no row in these two orders. The session order and
        // the placeholder list do not look at this field and still include it.
        if (!section)
            continue;
        const QString sex = letterOf(event.sex);
        const QString typeLetter = letterOf(event.type);
        const QString numberText = padded(event.no, 3);
        const QString letterChar = letterOf(event.letter);
        // The round is left empty because one row can stand for several rounds; WriteIndexSection
        // puts the date code and the round letter in front of the stem.
        const QString stem = run::ResultPageStem(QString(), event.no, event.letter, std::nullopt, QString());
        // Sorts by upper age, then by lower age downwards, so the narrower group comes first: ages
        // 15-18 give "018984" and 13-18 give "018986".
        const QString ages = padded(event.highAge, 3) + padded(999 - event.lowAge, 3);
        const bool combined = event.trkField == u"M"_s;

        const QString linkText = (byNumber ? u"#"_s + QString::number(event.no) + event.letter + u" "_s : QString())
                                 + eventTitle(event, texts);
        // In number order the key is number, letter and "00", so event 5A gives "005A00" and
        // stands before its score row "005A01". In publication order "M" before "Z" puts combined
        // events ahead of others with the same ages and Ind_rel. The "00 " or "01 " stands before
        // the distance, so events of one stroke run by distance and their score rows follow.
        const QString key = byNumber ? numberText + letterChar + u"00"_s
                                     : ages + event.indRel + (combined ? u"M"_s : u"Z"_s) + event.stroke + u"00 "_s
                                           + distanceKey(event.distance);
        AddIndexRow(*section, key, event.rounds, linkText, stem, event.lowAge, event.highAge, sex, u" "_s);

        if (typeLetter == u"C"_s || typeLetter == u"R"_s) {
            const QString scoreKey = byNumber ? numberText + letterChar + u"01"_s
                                              : ages + event.indRel + u"Z"_s + event.stroke + u"01 "_s
                                                    + distanceKey(event.distance);
            // The row takes over the event's number of rounds, so the score gets a link per round
            // just as the event does.
            AddIndexRow(*section, scoreKey, event.rounds, linkText + u" "_s + texts.labels.label(QStringLiteral("l_score")), stem,
                        event.lowAge, event.highAge, sex, typeLetter);
        }
        if (!combined)
            continue;
        const QString kind = multiKindWord(event, texts);
        const auto [first, last] = subEventsOf(tables, event.ptr);
        for (auto sub = first; sub != last; ++sub) {
            const QString number = padded(sub->number, 2);
            // In number order sub-event 3 of event 12 without a letter gives "012 03", after the
            // event's own "012 00". In publication order the fixed "IM" matches the event's own
            // key when its Ind_rel is "I", which keeps the sub-events behind their event.
            const QString subKey = byNumber ? numberText + letterChar + number
                                            : ages + u"IM"_s + event.stroke + number + sub->stroke
                                                  + distanceKey(sub->distance);
            const QString subLink =
                kind + u": #"_s + QString::number(sub->number) + u" "_s + subEventTitle(event, *sub, texts);
            // One round gives a single "F" link without a round word. The number is appended to
            // the stem here, while the session order and the placeholder list pass it to
            // ResultPageStem; both ways have to yield the same name.
            AddIndexRow(*section, subKey, 1, subLink, stem + number, event.lowAge, event.highAge, sex, u" "_s);
        }
    }
    return sections;
}

// The rows are taken by value so that sorting leaves the caller's section as it was.
void WriteIndexSection(QStringList& page, IndexSection rows, const QString& openAgeLabelKey, const QString& dateCode,
                       const PageTexts& texts)
{
    if (rows.empty())
        return;
    // Stable, so rows with equal keys stay in the order in which they were gathered.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const IndexSectionRow& a, const IndexSectionRow& b) { return a.sortKey < b.sortKey; });
    static const char* const roundLetters[] = {"P", "Q", "S", "F"};
    const IndexSectionRow* before = nullptr;
    for (const IndexSectionRow& row : rows) {
        // Compares with the previous row only. Publication keys begin with the ages, so a group
        // stays together; in number order the same age group can get its heading again further
        // down.
        if (!before || row.lowAge != before->lowAge || row.highAge != before->highAge) {
            // The range 0 to 109 stands for no age limit and takes the section's own label. Other
            // ranges are worded from the sex letter of the row that opens the group.
            const QString words =
                row.lowAge == 0 && row.highAge == 109
                    ? texts.labels.label(openAgeLabelKey)
                    : common::GetGenderWord(row.sexLetter, texts.services) + u" "_s
                          + common::FormatAgeGroup(row.lowAge, row.highAge, false, texts.services);
            page << u"<hr>"_s << u"<font color=#CC0033>"_s
                 << u"<h2>"_s + html(texts.labels.label(QStringLiteral("l_results")) + u" "_s + words) + u"</h2>"_s << u"</font>"_s
                 << u" "_s << u"<p>"_s;
        }
        // The pointer stays valid because the vector is not changed after the sort.
        before = &row;
        QStringList letters;
        // Maps the number of rounds to the letters of its pages, earliest round first: 3 gives P,
        // S, F. Another value, such as 0, yields no links, though a heading may already have been
        // written for the row.
        switch (row.rounds) {
        case 1: letters = {u"F"_s}; break;
        case 2: letters = {u"P"_s, u"F"_s}; break;
        case 3: letters = {u"P"_s, u"S"_s, u"F"_s}; break;
        case 4:
            for (const char* letter : roundLetters)
                letters << QString::fromLatin1(letter);
            break;
        default: break;
        }
        for (const QString& letter : letters) {
            // With a single round the word is left out, as there is nothing to tell apart.
            const QString text = row.rounds > 1 ? row.linkText + u" "_s + roundWord(letter, texts) : row.linkText;
            page << linkLine(dateCode + letter + row.pageStem + u".htm"_s, text, u" </a><br>"_s);
        }
    }
    page << u"</p>"_s;
}

// Walks the sessions in running order and picks out the items of each, so a session's links follow
// its items. Items without a loaded session are never reached, and neither gender nor sort keys
// play a part here.
void WriteSessionOrder(QStringList& page, const MeetTables& tables, const QString& dateCode, const QDate& meetStart,
                       const PageTexts& texts)
{
    for (const SessionRow& session : tables.sessions) {
        bool headed = false;
        for (const SessionItemRow& item : tables.items) {
            if (item.sessionPtr != session.ptr)
                continue;
            // The heading waits for the first item, so a session without items leaves no trace. It
            // is written before the event lookup, so an item whose event is missing still brings
            // it out.
            if (!headed) {
                headed = true;
                const QDate day = meetStart.addDays(session.day - 1);
                page << u"<hr>"_s << u"<font color=#CC0033>"_s
                     << u"<h2>"_s
                            + html(texts.labels.label(QStringLiteral("l_results")) + u" "_s + texts.labels.label(QStringLiteral("l_session")) + u" "_s
                                   + QString::number(session.no) + session.letter.trimmed())
                     << html(QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat) + u" "_s
                             + common::DateToSystemText(day, texts.services.formats()))
                            + u"</h2>"_s
                     << u"</font>"_s << u" "_s << u"<p>"_s;
            }
            const EventRow* event = findEvent(tables, item.eventPtr);
            if (!event)
                continue;
            const QString typeLetter = letterOf(event->type);
            // Tells whether the item also gets a link to the event's own round page. An item with
            // no sub-event is such a round; for a sub-event item it is decided below.
            bool roundLine = item.multiPtr == 0;
            if (item.multiPtr > 0) {
                const auto [first, last] = subEventsOf(tables, event->ptr);
                const auto sub = std::find_if(first, last, [&](const SubEventRow& s) { return s.multPtr == item.multiPtr; });
                // The item refers to a sub-event that this event does not have, so it gets no
                // link.
                if (sub == last)
                    continue;
                int count = 0;
                const QString kind = multiKindWord(*event, texts, &count);
                page << linkLine(dateCode + run::ResultPageStem(u"F"_s, event->no, event->letter, sub->number, QString())
                                     + u".htm"_s,
                                 kind + u": #"_s + QString::number(sub->number) + u" "_s
                                     + subEventTitle(*event, *sub, texts),
                                 u" </a><br>"_s);
                // The combined event's own page is listed right after its last sub-event. If the
                // kind has 5 sub-events, the item of number 5 yields two links, the sub-event and
                // then the event, while numbers 1 to 4 yield one.
                roundLine = sub->number == count;
            }
            if (!roundLine)
                continue;
            QString text = u"#"_s + QString::number(event->no) + event->letter + u" "_s + eventTitle(*event, texts);
            if (event->rounds > 1) {
                const QString word = roundWord(item.round, texts);
                if (!word.isEmpty())
                    text += u" "_s + word;
            }
            page << linkLine(dateCode + run::ResultPageStem(item.round, event->no, event->letter, std::nullopt, QString())
                                 + u".htm"_s,
                             text, u"</a><br>"_s);
            // The score page has the name of the round page with the type letter handed over as
            // suffix.
            if (typeLetter == u"C"_s || typeLetter == u"R"_s)
                page << linkLine(dateCode + run::ResultPageStem(item.round, event->no, event->letter, std::nullopt, typeLetter)
                                     + u".htm"_s,
                                 text + u" "_s + texts.labels.label(QStringLiteral("l_score")), u"</a><br>"_s);
        }
    }
}

QStringList EventIndexPageLines(const MeetTables& tables, const IndexHead& head, IndexOrder order,
                                const PageTexts& texts)
{
    const common::SystemFormats& formats = texts.services.formats();
    const QString start = common::DateToSystemText(head.meetStart, formats);
    // A meet of one day shows its date once instead of a range with two equal ends.
    const QString dates = head.meetStart == head.meetEnd
                              ? start
                              : start + u" - "_s + common::DateToSystemText(head.meetEnd, formats);
    // The font tags close where they open, so that the page is well formed.
    QStringList page{u"<HTML><HEAD><TITLE>Index Page</TITLE>"_s,
                     u"</HEAD>"_s,
                     u"<BODY bgColor=#FFFFCC>"_s,
                     u"<H2 align=center><FONT color=#CC0033>"_s + html(head.meetName) + u" </FONT></H2>"_s,
                     u"<font color=#CC0033>"_s,
                     u"<p align=center>"_s + html(dates) + u"<br>"_s,
                     u"</font><font color=#0000FF>"_s,
                     u" "_s,
                     u"<p align=center>Created by Velmora "_s + html(head.programVersion),
                     u"<hr>"_s,
                     u"<p align=center>"_s + latestPageLink(LatestPages[0]),
                     latestPageLink(LatestPages[1]),
                     u"</p>"_s};
    // Page names start with this code, made from the first day of the meet. MissingPlaceholderRows
    // must be given the same code, or its names would match none of these.
    const QString dateCode = run::FormatMeetDateCode(head.meetStart);
    // A meet without sessions has no session headings to list its events under: they go in
    // number order, so that spectators still find every event.
    if (order == IndexOrder::Session && !tables.sessions.empty()) {
        WriteSessionOrder(page, tables, dateCode, head.meetStart, texts);
    } else {
        // Session order arrives here only when there are no sessions; GatherIndexSections has no
        // keys for it, so it is replaced by event number.
        const IndexSections sections =
            GatherIndexSections(tables, order == IndexOrder::Session ? IndexOrder::EventNumber : order, texts);
        WriteIndexSection(page, sections.women, u"l_women"_s, dateCode, texts);
        WriteIndexSection(page, sections.men, u"l_men"_s, dateCode, texts);
        WriteIndexSection(page, sections.mixed, u"l_mixed"_s, dateCode, texts);
    }
    page << u"</font>"_s << u"</body>"_s << u"</html>"_s;
    return page;
}

void AddEventRoundRows(PlaceholderPageList& list, const EventRow& event, const MeetTables& tables,
                       const QDate& meetStart, const PageTexts& texts)
{
    const QString title = eventTitle(event, texts);
    const QString kindLetter = letterOf(event.type);
    // Adds one round's row to the end of the list. A null wordKey leaves the title without a round
    // word, as for the final of a single-round event.
    const auto add = [&](const QString& round, const char* wordKey) {
        PlaceholderRow row;
        row.PageTitle = wordKey ? title + u" "_s + texts.labels.label(QString::fromLatin1(wordKey)) : title;
        row.PageStem = run::ResultPageStem(round, event.no, event.letter, std::nullopt, QString());
        // The sub-event 0 restricts the search to items of the event itself, so a combined event's
        // sub-event items do not supply its date.
        row.ScheduleLine = scheduleLine(tables, event.ptr, round, 0, meetStart);
        row.round = {event.ptr, 0, round};
        row.eventNumber = u"#"_s + QString::number(event.no) + event.letter;
        list.push_back(row);
    };
    add(u"F"_s, event.rounds > 1 ? "l_finals" : nullptr);
    if (kindLetter == u"C"_s || kindLetter == u"R"_s) {
        // Must directly follow the final's row, because it starts as a copy of the last entry and
        // so shares its schedule line, round key and event number. Being a copy, it leaves the
        // final's row untouched.
        PlaceholderRow score = list.back();
        score.PageTitle = title + u" "_s + texts.labels.label(QStringLiteral("l_score"));
        score.PageStem += kindLetter;
        score.scoreLetter = kindLetter;
        list.push_back(score);
    }
    // The conditions add up by number of rounds: 2 gives final and preliminaries, 3 adds
    // semi-finals, 4 adds quarter-finals. The letters agree with those WriteIndexSection uses for
    // its links.
    if (event.rounds > 1)
        add(u"P"_s, "l_prelims");
    if (event.rounds == 3 || event.rounds == 4)
        add(u"S"_s, "l_semis");
    if (event.rounds == 4)
        add(u"Q"_s, "l_qtrs");
}

void AddSubEventRows(PlaceholderPageList& list, const EventRow& event, const MeetTables& tables,
                     const QDate& meetStart, const PageTexts& texts)
{
    if (event.trkField != u"M"_s)
        return;
    const auto [first, last] = subEventsOf(tables, event.ptr);
    if (first == last)
        return;
    const QString kind = multiKindWord(event, texts);
    for (auto sub = first; sub != last; ++sub) {
        PlaceholderRow row;
        row.PageTitle = kind + u": #"_s + QString::number(sub->number) + u" "_s + subEventTitle(event, *sub, texts);
        row.PageStem = run::ResultPageStem(u"F"_s, event.no, event.letter, sub->number, QString());
        // Sub-events have a single round, "F", so their items are found by that letter together
        // with Mult_ptr.
        row.ScheduleLine = scheduleLine(tables, event.ptr, u"F"_s, sub->multPtr, meetStart);
        row.round = {event.ptr, sub->multPtr, u"F"_s};
        row.eventNumber = u"#"_s + QString::number(event.no) + event.letter;
        list.push_back(row);
    }
}

// Each event's own pages come before its sub-events. The indexes from MissingPlaceholderRows point
// into this sequence, so the list must not be reordered or changed while they are in use.
PlaceholderPageList BuildPlaceholderPageList(const MeetTables& tables, const QDate& meetStart,
                                             const PageTexts& texts)
{
    PlaceholderPageList list;
    for (const EventRow& event : tables.events) {
        AddEventRoundRows(list, event, tables, meetStart, texts);
        AddSubEventRows(list, event, tables, meetStart, texts);
    }
    return list;
}

QStringList SplitListingReply(const QString& reply)
{
    QStringList names;
    if (reply.size() < 14)
        return names;
    QString buffer;
    for (const QChar c : reply) {
        if (c == u'\r') {
            // With "a.htm", CR LF, "b.htm", CR LF, "c.htm" the result is the first two names; the
            // third has no CR and stays in the buffer. A blank line adds nothing, as the buffer is
            // then empty.
            if (buffer.size() >= 2) {
                names << buffer;
                buffer.clear();
            }
        } else if (c != u'\n') {
            buffer += c;
        }
    }
    return names;
}

std::vector<int> MissingPlaceholderRows(const PlaceholderPageList& list, const QStringList& listedNames,
                                        const QString& dateCode)
{
    // Both sides are put in upper case, so "F005.HTM" and "f005.htm" count as the same page. Names
    // repeated in the listing collapse in the set.
    QSet<QString> listed;
    for (const QString& name : listedNames)
        listed.insert(name.toUpper());
    std::vector<int> missing;
    // Names are compared whole, so a listed name with a path or extra blanks does not match. An
    // empty listing makes every row count as missing.
    for (int i = 0; i < int(list.size()); ++i)
        if (!listed.contains((dateCode + list[size_t(i)].PageStem + u".htm"_s).toUpper()))
            missing.push_back(i);
    return missing;
}

} // namespace velmora::web
