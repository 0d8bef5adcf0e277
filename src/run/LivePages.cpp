/*
 * Builds the HTML pages that show a round's results live, names them, and marks them with the meet
 * that wrote them. Result lines and headings are read from the reports database, laid out as the
 * page of the last completed event, and that finished page is then filtered into the round's own
 * page. The filter recognises lines by their exact text, so both builders must change together.
 * The owner mark is a digest appended on writing and searched for later to tell a meet's own pages
 * from others.
 */
#include "run/LivePages.h"

#include "common/ListHelpers.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "reports/ReportTextFiles.h"
#include "run/RunRound.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

// Centred into the page by LastEventPageLines and found again, after trimming, by EventPageLines.
const QString LastCompletedEvent = u"Last Completed Event"_s;

// The number right-aligned with "0" to width; a longer number stays whole.
QString padded(int number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

// The letters and digits of a text: what of the round may go into a file name.
QString plainPart(const QString& text)
{
    QString out;
    // The limit of 128 is needed because isLetterOrNumber also accepts accented and non-Latin
    // letters.
    for (const QChar c : text)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
    return out;
}

// The comment that marks a page as the owner's.
QString ownerMark(const QString& owner) { return u"<!-- Velmora meet "_s + owner + u" -->"_s; }

} // namespace

QString RealtimeFolder()
{
    const QString folder = QDir(files::programFolder()).filePath(u"realtime"_s);
    // mkpath also succeeds when the folder already exists.
    return QDir().mkpath(folder) ? folder : QString();
}

// Splits the event number into its leading digits and the rest: "12A" gives 12 and "A". Without
// leading digits the number becomes 0. The page owner is not filled in here and stays empty until
// the caller sets it.
LiveRoundFacts LiveFactsOf(const OpenRound& round, const QDate& meetStart)
{
    LiveRoundFacts facts;
    facts.roundLetter = round.roundLetter;
    const QString number = round.eventNumber.trimmed();
    int digits = 0;
    while (digits < number.size() && number.at(digits).isDigit())
        ++digits;
    facts.eventNo = number.left(digits).toInt();
    facts.eventLetter = number.mid(digits).trimmed();
    facts.track = round.trkField == u"T"_s;
    facts.heats = round.heatCount;
    facts.multPtr = round.multPtr;
    facts.multiEventNo = round.multiEventNo;
    facts.roundOrdinal = round.ordinal;
    facts.meetStart = meetStart;
    return facts;
}

PlainResults ReadPlainResults(db::Database& reports)
{
    PlainResults results;
    bool first = true;
    // Line texts are kept untrimmed because their blanks form the columns. The event name is taken
    // from the first row alone.
    for (const db::Row& row :
         reports.select(u"SELECT text_line, event_name FROM resultsplain ORDER BY event_change, heat_seq"_s)) {
        if (first)
            results.eventName = row.text(u"event_name"_s).trimmed();
        first = false;
        results.lines << row.text(u"text_line"_s);
    }
    return results;
}

PageHeading ReadPageHeading(db::Database& reports)
{
    PageHeading heading;
    // Without a row, present stays false and the page gets neither heading lines nor the "Last
    // Completed Event" caption.
    if (const auto row = reports.selectFirst(u"SELECT header_1, header_2, header_3 FROM parameters"_s)) {
        heading.present = true;
        heading.lines = {row->text(u"header_1"_s), row->text(u"header_2"_s), row->text(u"header_3"_s)};
    }
    return heading;
}

QString FormatMeetDateCode(const QDate& meetStart)
{
    // 9 March 2024 gives "240309". An invalid date has year, month and day 0 and gives "000000".
    return padded(meetStart.year(), 4).mid(2, 2) + padded(meetStart.month(), 2) + padded(meetStart.day(), 2);
}

QString ResultPageStem(const QString& roundLetter, int eventNo, const QString& eventLetter,
                       std::optional<int> subEventNo, const QString& scoreLetter)
{
    // Round "F", event 12, letter "A" and sub-event 3 give "F012A03"; event 1234 keeps its four
    // digits.
    QString stem = plainPart(roundLetter).left(1) + padded(eventNo, 3) + plainPart(eventLetter).left(1);
    if (subEventNo)
        stem += padded(*subEventNo, 2);
    // Other letters, a blank among them, add nothing, so callers may pass the type of an ordinary
    // page unchanged.
    if (scoreLetter == u"C"_s || scoreLetter == u"R"_s)
        stem += scoreLetter;
    return stem;
}

QString EventPageName(const LiveRoundFacts& round, const QString& typeLetter, EventPageKind kind)
{
    const bool lastEvent = kind == EventPageKind::LastEvent;
    // The spreadsheet kind leaves out both the sub-event number and the type letter, so the two
    // kinds can name the same sub-event differently.
    const std::optional<int> subEvent =
        lastEvent && round.multPtr > 0 ? std::optional<int>(round.multiEventNo) : std::nullopt;
    return FormatMeetDateCode(round.meetStart)
           + ResultPageStem(round.roundLetter, round.eventNo, round.eventLetter, subEvent,
                            lastEvent ? typeLetter : QString())
           + u".htm"_s;
}

QStringList LastEventPageLines(EventPageKind kind, const LiveRoundFacts& round, const PlainResults& results,
                               const PageHeading& heading, int refreshSeconds, bool pictureLinks)
{
    const bool lastEvent = kind == EventPageKind::LastEvent;
    int width = 0;
    // Finds the widest line without its trailing blanks. Lines starting with ten "=" are skipped,
    // so a long rule cannot widen the page; it is cut to this width further down.
    for (const QString& text : results.lines) {
        if (text.left(10) == QString(10, u'='))
            continue;
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        width = std::max(width, int(end));
    }

    // EventPageLines looks for the start of the refresh line and for the whole title line, so
    // their wording here must match its tests.
    QStringList lines{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"_s, u"<HTML>"_s, u"<head>"_s,
                      u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"_s,
                      u"<META HTTP-EQUIV=\"Refresh\" CONTENT=\""_s + QString::number(refreshSeconds)
                          + u";URL=lastevt.htm\">"_s,
                      u"<title>Last Completed Event</title>"_s};
    if (lastEvent)
        lines << u"<SCRIPT LANGUAGE=\"JavaScript\" type=\"text/javascript\">"_s << u"function myprint() {"_s
              << u"window.parent.main.focus();"_s << u"window.print();"_s << u"}"_s << u"</script>"_s;
    lines << u"</head>"_s << u"<BODY bgColor=#FFFFCC>"_s << u"<CENTER>"_s;
    if (lastEvent && round.track && pictureLinks) {
        lines << u"<P><font face=\"Arial\" size=\"2\" color=\"Blue\"><b>Photofinish Images |"_s;
        // Heat 2 of event 12 in round 1 links to "pics/012-1-02.jpg".
        for (int heat = 1; heat <= round.heats; ++heat)
            lines << u"<a href=\"pics/"_s + padded(round.eventNo, 3) + u"-"_s + QString::number(round.roundOrdinal)
                         + u"-"_s + padded(heat, 2) + u".jpg\" target=main>H"_s + QString::number(heat)
                         + u"</a>|"_s;
        lines << u"</b></font>"_s;
    }
    if (lastEvent)
        lines << u"<P>"_s << u"<input type=button value=\"Print Result\" onClick=\"myprint()\">"_s;
    lines << u"<P>"_s << u"<PRE><B>"_s;
    if (heading.present) {
        // Centring happens before escaping because an escaped character takes several letters in
        // the source but one on the page, which would shift the text.
        for (const QString& header : heading.lines) {
            QString text = header.trimmed();
            if (!text.isEmpty())
                lines << reports::HtmlText(common::CenterText(text, width));
        }
        QString last = LastCompletedEvent;
        lines << reports::HtmlText(common::CenterText(last, width)) << u" "_s;
    }
    if (!results.lines.isEmpty()) {
        QString title = results.eventName.trimmed();
        lines << reports::HtmlText(lastEvent ? title : common::CenterText(title, width));
    }
    // With a width of 60, a line of 52 characters gets 8 blanks and a rule of 80 is cut to 60.
    for (const QString& text : results.lines)
        lines << reports::HtmlText((text + QString(width, u' ')).left(width));
    lines << u"</B></PRE>"_s << u"</CENTER>"_s << u"</BODY>"_s << u"</HTML>"_s;
    return lines;
}

QStringList EventPageLines(const QStringList& lastEventLines, const QString& eventName)
{
    QStringList lines;
    for (const QString& line : lastEventLines) {
        // The caption was centred, hence the trim before comparing. The blank line that followed
        // it stays in the page.
        if (line.startsWith(u"<META HTTP-EQUIV=\"Refresh\""_s) || line.trimmed() == LastCompletedEvent)
            continue;
        if (line == u"<title>Last Completed Event</title>"_s) {
            lines << u"<title>"_s + reports::HtmlText(eventName.trimmed()) + u"</title>"_s;
            continue;
        }
        lines << line;
    }
    return lines;
}

bool WriteLivePage(const QString& path, const QStringList& lines, QString* error)
{
    return files::writeLines(path, lines, error);
}

// Line breaks keep the three parts apart, so text moving from one to the next changes the digest.
// The ISO date does not depend on the computer's locale.
QString LivePageOwner(const QString& meetStamp, const QString& meetName, const QDate& meetStart)
{
    if (meetStamp.isEmpty())
        return QString();
    const QString identity = meetStamp + u"\n"_s + meetName.trimmed() + u"\n"_s + meetStart.toString(Qt::ISODate);
    // The digest is 64 hexadecimal digits, which are plain ASCII and cannot close the HTML comment
    // around them.
    return QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString LivePageOwner(database::MeetSession& session)
{
    if (!session.MeetDatabase().isOpen())
        return QString();
    QString stamp;
    try {
        stamp = session.MeetDatabase().identityStamp();
    } catch (const db::Error&) {
        // A stamp that cannot be read or stored leaves the pages unmarked: nobody's, never
        // another meet's.
    }
    const common::MeetSettingsRecord& meet = session.MeetSettings();
    return LivePageOwner(stamp, meet.Meet_name1, meet.Meet_start);
}

bool WriteOwnLivePage(const QString& path, const QStringList& lines, const QString& owner, QString* error)
{
    // The mark becomes the last line, after the closing HTML tag.
    return WriteLivePage(path, owner.isEmpty() ? lines : lines + QStringList{ownerMark(owner)}, error);
}

bool IsOwnLivePage(const QByteArray& page, const QString& owner)
{
    // The owner is tested first because a mark built from an empty owner would still be text that
    // a page could contain.
    return !owner.isEmpty() && page.contains(ownerMark(owner).toLatin1());
}

bool IsOwnLivePageFile(const QString& path, const QString& owner)
{
    // A file that is missing or cannot be opened counts as not the meet's own.
    QFile file(path);
    return !owner.isEmpty() && file.open(QIODevice::ReadOnly) && IsOwnLivePage(file.readAll(), owner);
}

} // namespace velmora::run
