/*
 * Turns a meet's events, settings and lookup tables into the lines of a semicolon-separated file
 * and writes that file. ExportMeetEventsFile drives the work: it stops early for a meet without
 * events, settles the path, has MeetEventsLines build the text and commits the work file after the
 * last line. MeetEventsLines loads the session items and qualifying standards before its event
 * loop, then finds the rows that belong to an event by searching those lists in memory. In these
 * searches the first match wins, so the order in which the rows were loaded decides between
 * duplicates.
 */
#include "interchange/MeetEventsFile.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/StandardTags.h"
#include "database/MeetSession.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace velmora::interchange {

namespace {

// A text as a field: a ";" would end the field early.
QString field(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char(';'), QLatin1Char(','));
}

// Trims before the quotes go on, so blanks stored around a name do not end up inside them; an
// empty text gives two quotes with nothing between.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + field(text.trimmed()) + QLatin1Char('"');
}

// The result of the call is appended, so it is the missing tail and not the whole number; the
// number must have been written with the same formats.
QString withTwoDecimals(const QString& number, const common::SystemFormats& formats)
{
    return number + common::FormatTwoDecimals(number, formats);
}

// Money (ten-thousandths) as number text with two decimals at least.
QString money(qint64 tenThousandths, const common::SystemFormats& formats)
{
    // An amount of 125000 is 12.5000; normalizing drops the trailing zeros to 12.5, and the
    // completion brings it back to two decimals, 12.50 where the separator is a point.
    return withTwoDecimals(common::numberText(common::Decimal(tenThousandths, 4).normalized(), formats), formats);
}

int wholeAge(const db::Row& event, const char* name)
{
    return int(std::lround(event.toDouble(QLatin1String(name))));
}

// One round of an event as a session schedules it. The event pointer and the round are the search
// key; the rest is text ready to be written.
struct SessionItem {
    qint64 eventPtr = 0;
    QString round;
    QString session; // sess_no and the trimmed sess_ltr
    QString name;
    QString day;
    QString order;
};

// Runs one query for the sessions and one more per session. Items come out grouped in Sess_ptr
// order, which matters when an event's round sits in two sessions: the one with the lower Sess_ptr
// is met first.
std::vector<SessionItem> sessionItems(db::Database& meet)
{
    std::vector<SessionItem> items;
    const std::vector<db::Row> sessions = meet.select(QStringLiteral("SELECT * FROM Session ORDER BY Sess_ptr"));
    for (const db::Row& session : sessions) {
        const std::vector<db::Row> rows =
            meet.select(QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ?"), {session.value(QStringLiteral("Sess_ptr"))});
        for (const db::Row& row : rows) {
            SessionItem item;
            item.eventPtr = row.toLong(QStringLiteral("Event_ptr"));
            item.round = row.text(QStringLiteral("Sess_rnd"));
            item.session = QString::number(session.toInt(QStringLiteral("Sess_no")))
                           + session.text(QStringLiteral("Sess_ltr")).trimmed();
            item.name = session.text(QStringLiteral("Sess_name"));
            item.day = QString::number(session.toInt(QStringLiteral("Sess_day")));
            item.order = QString::number(row.toLong(QStringLiteral("Sess_order")));
            items.push_back(item);
        }
    }
    return items;
}

} // namespace

QString MeetEventsFileName(const QDate& meetStart, const QString& meetDatabasePath)
{
    // The dots are replaced first, so the extension's dot is already a dash when the last four
    // characters go; the cut counts characters and does not look for an extension. A name of four
    // characters or fewer leaves nothing.
    QString name = QFileInfo(meetDatabasePath).fileName();
    name.replace(QLatin1Char('.'), QLatin1Char('-'));
    name.chop(std::min<qsizetype>(4, name.size()));
    return QStringLiteral("zorv") + meetStart.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-MeetEvents-") + name
           + QStringLiteral(".ev1");
}

QStringList MeetEventsLines(db::Database& meet, const common::MeetSettingsRecord& settings,
                            const common::GridArray& divisions, const common::SystemFormats& formats,
                            const ExportProducer& producer, ui::Prompt& prompt)
{
    const std::vector<db::Row> events = meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_no, Event_ltr"));
    // Without this return a meet with no events would still yield a meet line.
    if (events.empty())
        return {};
    const bool byEvent = settings.Meet_meettype == 2;
    // O stands as long as no event has a low age above 0 or a high age below 109. One event for
    // ages 11 to 12 turns the whole meet to A, and a meet of divisions by event gets D whatever
    // the ages are.
    QString ageMode = QStringLiteral("O");
    for (const db::Row& event : events) {
        if (wholeAge(event, "Low_age") > 0 || wholeAge(event, "High_Age") < 109)
            ageMode = QStringLiteral("A");
    }
    if (byEvent)
        ageMode = QStringLiteral("D");

    // The standards of the first qualifying tag.
    QString tagName;
    std::vector<db::Row> standards;
    common::GridArray tags;
    // Column 0 of the first tag row holds its key and column 1 its name. A failed load, an empty
    // list, or a key that is 0 or not a number leaves the name and the standards empty, and the
    // events are then written without a standard.
    if (common::LoadQualifyingTags(meet, tags, prompt) && tags.rowCount() > 0
        && tags.text(tags.firstRow(), 0).trimmed().toLongLong() != 0) {
        tagName = tags.text(tags.firstRow(), 1).trimmed();
        standards = meet.select(QStringLiteral("SELECT * FROM TimeStd WHERE tag_ptr = ?"),
                                {tags.text(tags.firstRow(), 0).trimmed().toLongLong()});
    }
    const std::vector<SessionItem> items = sessionItems(meet);

    // The fields carry no names, so their order is the format. The export date comes from the
    // producer and not from the clock.
    QStringList meetFields{quoted(settings.Meet_name1),
                           quoted(settings.Meet_location),
                           quoted(settings.Meet_name2),
                           FormatEventsFileDate(settings.Meet_start),
                           FormatEventsFileDate(settings.Meet_end),
                           FormatEventsFileDate(settings.Calc_date),
                           money(settings.team_surcharge, formats),
                           money(settings.swimmer_surcharge, formats),
                           ageMode,
                           settings.usedivision_birthdateranges ? QStringLiteral("Y") : QStringLiteral("N"),
                           field(settings.meet_arena),
                           quoted(producer.organisation),
                           field(producer.version),
                           FormatEventsFileDate(producer.now.date()),
                           QStringLiteral("A")};
    // The check value covers the text up to and including the semicolon after the last field, so
    // it is computed from the joined line before being appended itself.
    const QString meetLine = meetFields.join(QLatin1Char(';')) + QLatin1Char(';');
    QStringList lines{meetLine + MeetEventsLineChecksum(meetLine) + QStringLiteral(";*>")};

    for (const db::Row& event : events) {
        const QString number =
            (QString::number(event.toInt(QStringLiteral("Event_no"))) + event.text(QStringLiteral("Event_ltr"))).trimmed();
        const int rounds = event.toInt(QStringLiteral("Event_rounds"));
        // An event of one round starts with its final. The letter also selects the session item
        // below, so the session written is that of the first round, not of a later one.
        const QString firstRound = rounds > 1 ? QStringLiteral("P") : QStringLiteral("F");
        const int lowAge = wholeAge(event, "Low_age");
        const int highAge = wholeAge(event, "High_Age");
        const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));

        // These values stand when the meet is not divided by event. If it is and no division row
        // matches, the event's own Div_no is still written, next to the other defaults. The age
        // default has the layout built below: two three-digit numbers, then two texts.
        int divNo = 0;
        QString divAbbr;
        QString divName;
        QString divAges = QStringLiteral("000109YY");
        if (byEvent) {
            divNo = event.toInt(QStringLiteral("Div_no"));
            // Starts at row 1 even when the array begins at 0, and tests the row count so that an
            // empty array is not read.
            for (int row = std::max(1, divisions.firstRow()); divisions.rowCount() > 0 && row <= divisions.lastRow(); ++row) {
                if (divisions.text(row, 0).trimmed().toInt() != divNo)
                    continue;
                divAbbr = divisions.text(row, 1);
                divName = divisions.text(row, 2);
                // Prefixing zeros and keeping the last three characters pads to three digits: 8
                // becomes 0008 and then 008, while 109 becomes 000109 and then 109 again.
                if (settings.usedivision_birthdateranges)
                    divAges = (QStringLiteral("000") + divisions.text(row, 5).trimmed()).right(3)
                              + (QStringLiteral("000") + divisions.text(row, 6).trimmed()).right(3) + divisions.text(row, 7)
                              + divisions.text(row, 8);
                break;
            }
        }

        const db::Row* standard = nullptr;
        // The ages must be equal, not merely overlap: a standard for 11 to 12 does not serve an
        // event for 11 to 14. The division abbreviation counts only in a meet divided by event,
        // and is compared trimmed and without regard to case.
        for (const db::Row& s : standards) {
            if (s.text(QStringLiteral("tag_gender")) == event.text(QStringLiteral("Event_gender"))
                && s.toLong(QStringLiteral("event_ptr")) == eventPtr && s.toInt(QStringLiteral("low_age")) == lowAge
                && s.toInt(QStringLiteral("high_Age")) == highAge
                && (!byEvent || s.text(QStringLiteral("Div_abbr")).trimmed().compare(divAbbr.trimmed(), Qt::CaseInsensitive) == 0)) {
                standard = &s;
                break;
            }
        }
        // Without a standard this text stays empty and the course is the event's own Seed_Meas.
        // With one, a time of 58.5 becomes 58.50 followed by + or -, and the course is the
        // standard's.
        QString standardText;
        QString course = event.text(QStringLiteral("Seed_Meas"));
        if (standard) {
            const QString time = common::numberText(standard->value(QStringLiteral("tag_time")).toFloat(), formats);
            standardText = withTwoDecimals(time, formats) + (settings.entryqual_faster ? QStringLiteral("+") : QStringLiteral("-"));
            course = standard->text(QStringLiteral("tag_course"));
        }

        const SessionItem* item = nullptr;
        for (const SessionItem& i : items) {
            if (i.eventPtr == eventPtr && i.round == firstRound) {
                item = &i;
                break;
            }
        }

        // The event number fills the first two fields. An event whose first round is in no session
        // gets session 0 and day 1, with the session name and the order left empty.
        const QStringList fields{number,
                                 number,
                                 field(event.text(QStringLiteral("Trk_Field"))),
                                 firstRound,
                                 QString::number(rounds),
                                 field(event.text(QStringLiteral("Ind_rel"))),
                                 field(event.text(QStringLiteral("Event_sex"))),
                                 QString::number(lowAge),
                                 QString::number(highAge),
                                 common::numberText(event.value(QStringLiteral("Event_dist")).toFloat(), formats),
                                 field(event.text(QStringLiteral("Seed_Meas"))),
                                 field(event.text(QStringLiteral("Event_stroke"))),
                                 field(event.text(QStringLiteral("Event_Type")).trimmed()),
                                 field(event.text(QStringLiteral("Event_note")).trimmed()),
                                 QString::number(divNo),
                                 field(divAbbr),
                                 field(divName),
                                 field(divAges),
                                 money(event.toLong(QStringLiteral("Entry_fee")), formats),
                                 field(tagName),
                                 standardText,
                                 field(course),
                                 item ? field(item->session) : QStringLiteral("0"),
                                 item ? field(item->name) : QString(),
                                 item ? item->order : QString(),
                                 item ? item->day : QStringLiteral("1"),
                                 QString::number(event.toInt(QStringLiteral("Relay_size")))};
        // join() puts semicolons between the fields and none after the last, so the ending
        // supplies that one together with the line mark.
        lines << fields.join(QLatin1Char(';')) + QStringLiteral(";*>");
    }
    return lines;
}

bool ExportMeetEventsFile(database::MeetSession& session, const ExportProducer& producer, const QString& folder,
                          QString& path)
{
    ui::Prompt& prompt = session.prompt();
    db::Database& meet = session.MeetDatabase();
    try {
        // Tested before the path is set, which is what leaves the caller's path alone when there
        // is nothing to export.
        if (!meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event"))) {
            prompt.message(QStringLiteral("No events to export !"));
            return false;
        }
        const common::MeetSettingsRecord& settings = session.MeetSettings();
        // From here on the path holds the new name even if the writing then fails, so a caller has
        // to go by the return value.
        path = QDir(folder).filePath(MeetEventsFileName(settings.Meet_start, session.MeetDatabasePath()));
        ExportWorkFile work(path);
        // The whole list is built before the first line is added, so a database error in
        // MeetEventsLines comes before any line has been added.
        for (const QString& line : MeetEventsLines(meet, settings, session.DivisionCache(), session.services().formats(),
                                                   producer, prompt))
            work.add(line);
        // Has to stay the last step: an error thrown earlier skips it and ends in the handler
        // below.
        work.commit();
        return true;
    } catch (const errors::Error& e) {
        // An errors::Error ends here as a message and a false result; an exception of an unrelated
        // type passes on to the caller.
        prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Writing the meet events file"), e));
        return false;
    }
}

} // namespace velmora::interchange
