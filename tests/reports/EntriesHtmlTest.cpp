/*
 * Checks the HTML form of the entry lists and declaration forms, laid out as fixed-width text
 * inside a pre block. The tests write rows into the `parameters` and `entries` tables of the
 * report database, have the page built from them with the fixture's settings, and compare its
 * lines column by column. Most read the page through body(), which takes the lines of the pre
 * block and undoes the escaping, so that widths count as a reader sees them. The last test saves
 * the page to disk and looks at its bytes. Rows appear in the order they were put in, so line
 * numbers in the expectations depend on it.
 */
#include "EntriesReportFixture.h"

#include "platform/files/TextFile.h"
#include "reports/EntriesHtml.h"

#include <QProcess>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// The text centred in the width, the odd blank behind.
QString centred(const QString& text, int width)
{
    // The division drops the half, so an odd blank goes behind: 20 characters in 79 leave 59
    // blanks, 29 before and 30 after.
    const int before = (width - int(text.size())) / 2;
    return QString(before, u' ') + text + QString(width - before - int(text.size()), u' ');
}

class EntriesHtmlTest : public test::EntriesReportFixture {
protected:
    void SetUp() override
    {
        EntriesReportFixture::SetUp();
        settings.labels = &labels;
        // A fixed time and a fixed locale make the stamp and its date format independent of the
        // machine: 14:05 shows as 02:05 PM.
        settings.now = QDateTime(QDate(2026, 5, 15), QTime(14, 5));
        settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void headers()
    {
        // The old row is removed first, so that the page finds just this one. The second header is
        // a blank, and the expected headings show no line for it.
        reportDb.execute(u"DELETE FROM parameters"_s);
        reportDb.execute(u"INSERT INTO parameters (header_1, header_2, header_3) VALUES (?, ?, ?)"_s,
                         {u"County Championships"_s, u" "_s, u"Riverside Stadium"_s});
    }
    // A row of `entries` with the given fields; slot fields name their slot ("eventname_1").
    void put(const QVariantMap& fields) { test::addMeetRow(reportDb, u"entries"_s, fields); }
    // Each inner list is one event slot, its texts in the order of `fields` below. A shorter list
    // leaves the later fields unset, and an empty outer list makes an athlete without entries.
    void athleteRow(const QString& team, const QString& abbr, const QString& name, const QString& sex, const QString& age,
                    const QList<QStringList>& slotTexts)
    {
        QVariantMap row{{"ind_rel", "I"}, {"team_name", team}, {"team_abbr", abbr}, {"athrel_name", name},
                        {"ath_sex", sex}, {"age_year", age}};
        const QStringList fields{u"eventname_"_s, u"rank_"_s, u"entrytime_"_s, u"seedcourse_"_s, u"timestd_"_s,
                                 u"sdate_"_s, u"stime_"_s};
        // Slots are counted from 1 in the column names, so the first list goes to eventname_1,
        // rank_1 and so on.
        for (int k = 0; k < slotTexts.size(); ++k)
            for (int f = 0; f < fields.size() && f < slotTexts.at(k).size(); ++f)
                row.insert(fields.at(f) + QString::number(k + 1), slotTexts.at(k).at(f));
        put(row);
    }
    // A relay uses the first slot alone, and its legs go to rname_1 onwards in the order given.
    void relayRow(const QString& team, const QString& name, const QStringList& slot, const QStringList& legs)
    {
        QVariantMap row{{"ind_rel", "R"}, {"team_name", team}, {"team_abbr", u"X"_s}, {"athrel_name", name}};
        const QStringList fields{u"eventname_1"_s, u"rank_1"_s, u"entrytime_1"_s, u"seedcourse_1"_s, u"timestd_1"_s,
                                 u"sdate_1"_s, u"stime_1"_s};
        for (int f = 0; f < fields.size() && f < slot.size(); ++f)
            row.insert(fields.at(f), slot.at(f));
        for (int leg = 0; leg < legs.size(); ++leg)
            row.insert(u"rname_"_s + QString::number(leg + 1), legs.at(leg));
        put(row);
    }
    // The page's body: the lines between <pre> and </pre>, as a browser shows them.
    QStringList body(const QString& title = u"Team Entries - All Events"_s)
    {
        const QStringList lines = reports::EntriesHtmlPage(reportDb, title, settings).lines();
        const qsizetype pre = lines.indexOf(u"<pre>"_s);
        const qsizetype end = lines.indexOf(u"</pre>"_s);
        QStringList shown;
        for (qsizetype i = pre + 1; i < end; ++i)
            shown << QString(lines.at(i)).replace(u"&amp;"_s, u"&"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
        return shown;
    }
    // Three rows: an athlete and a relay of the Hawks, and an athlete of a team with a name
    // that needs escaping.
    void threeRows()
    {
        // The second event's name is longer than any name column, so both layouts have to cut it.
        athleteRow(u"Hawks"_s, u"HAWK"_s, u"Adams, Tom"_s, u"M"_s, u" 15"_s,
                   {{u"#3 Men 100 Meter Dash"_s, u"2nd"_s, u"11.20"_s, u"M"_s, u"2/4    "_s, u"5/15/2026"_s, u"9:30 AM"_s},
                    {u"#7 Men Long Jump and a name longer than its column"_s, u" "_s, u"6.10m"_s, u" "_s, u" "_s,
                     u"5/15/2026"_s, u"11:00 AM"_s}});
        // Legs 3 and 4 are blank and the fifth is filled. This shows that a pair without names
        // takes no line, while a leg after the gap is still printed.
        relayRow(u"Hawks"_s, u"Hawks - 'A' "_s,
                 {u"#12 Men 4x100 Meter Relay"_s, u" "_s, u"44.50"_s, u" "_s, u"1/3    "_s, u" "_s, u" "_s},
                 {u"Adams, Tom 15"_s, u"Clark, Ian 16"_s, u" "_s, u" "_s, u"Extra Leg Name Longer Than 25"_s});
        athleteRow(u"O'Neil & <Co>"_s, u"ONC"_s, u"Baker, Sam"_s, u"F"_s, u" 14"_s,
                   {{u"#8 Women Long Jump"_s, u" "_s, u"5.10m"_s}});
    }
    reports::EntriesHtmlSettings settings;
};

TEST_F(EntriesHtmlTest, AnEntryListByTeamWithStartTimes)
{
    headers();
    threeRows();
    const QStringList lines = body();
    const QString stamp = u"Korvex's Velmora 5/15/26 02:05 PM"_s;
    // The stamp is set to the right edge of the 79 columns and the titles are centred. A blank
    // line then parts them from the team's own heading.
    const QStringList heading{QString(79 - int(stamp.size()), u' ') + stamp,
                              centred(u"County Championships"_s, 79),
                              centred(u"Riverside Stadium"_s, 79),
                              centred(u"Team Entries - All Events"_s, 79),
                              u" "_s,
                              centred(u"HAWK - Hawks"_s, 79),
                              QString(79, u'-'),
                              u"  1. Adams, Tom - Male  15"_s};
    EXPECT_EQ(lines.mid(0, 8), heading);
    // The event line's columns: name 7-31, rank 32-37, mark 38-48, course 49, standard 51-57,
    // date 59-70, time 72-79.
    const QString event = lines.value(8);
    EXPECT_EQ(event.size(), 79);
    EXPECT_EQ(event.left(6), QString(6, u' '));
    EXPECT_EQ(event.mid(6, 25), u"#3 Men 100 Meter Dash    "_s);
    EXPECT_EQ(event.mid(31, 6), u"   2nd"_s);
    EXPECT_EQ(event.mid(37, 11), u"      11.20"_s);
    EXPECT_EQ(event.mid(48, 1), u"M"_s);
    EXPECT_EQ(event.mid(50, 7), u"2/4    "_s);
    EXPECT_EQ(event.mid(58, 12), u"   5/15/2026"_s);
    EXPECT_EQ(event.mid(71, 8), u" 9:30 AM"_s);
    EXPECT_EQ(lines.value(9).mid(6, 25), u"#7 Men Long Jump and a na"_s); // cut to its column
    EXPECT_EQ(lines.value(9).mid(71), u"11:00 AM"_s);
    // The relays' opener, the relay with its counter, its event and its legs in pairs.
    EXPECT_EQ(lines.value(10), QString(79, u'='));
    EXPECT_EQ(lines.value(11), u"  1. Hawks - 'A' "_s);
    EXPECT_EQ(lines.value(12).mid(6, 25), u"#12 Men 4x100 Meter Relay"_s);
    // A blank date and time keep their blank behind seven columns each.
    EXPECT_EQ(lines.value(12).size(), 75);
    // Legs stand two to a line behind 8 blanks, each padded to 25 places with one blank between.
    EXPECT_EQ(lines.value(13), QString(8, u' ') + u"Adams, Tom 15"_s.leftJustified(25) + u' '
                                   + u"Clark, Ian 16"_s.leftJustified(25));
    // The name is cut to 25 characters. The 26 blanks behind it are the gap and the empty place of
    // its missing partner.
    EXPECT_EQ(lines.value(14), QString(8, u' ') + u"Extra Leg Name Longer Tha"_s + QString(26, u' '));
    // The next team starts its counters afresh; its name is escaped after it was centred.
    EXPECT_EQ(lines.value(15), u" "_s);
    EXPECT_EQ(lines.value(16), centred(u"ONC - O'Neil & <Co>"_s, 79));
    EXPECT_EQ(lines.value(18), u"  1. Baker, Sam - Female  14"_s);
    EXPECT_EQ(lines.value(19).mid(6, 25), u"#8 Women Long Jump       "_s);
    EXPECT_EQ(lines.size(), 20);
    // The raw page is read here because body() undoes the escaping. Centring before escaping
    // matters: &amp; is five characters in the file but shows as one, so padding counted on the
    // escaped text would be too short.
    const QStringList page = reports::EntriesHtmlPage(reportDb, u"Team Entries"_s, settings).lines();
    EXPECT_TRUE(page.contains(centred(u"ONC - O'Neil & <Co>"_s, 79).replace(u"&"_s, u"&amp;"_s).replace(u"<"_s, u"&lt;"_s)
                                  .replace(u">"_s, u"&gt;"_s)));
}

TEST_F(EntriesHtmlTest, AnEntryListByAthleteWithoutStartTimesCountsThroughThePage)
{
    headers();
    threeRows();
    // A third athlete, of the first team again, is put in after the other team, to show that the
    // numbering runs on instead of starting anew.
    athleteRow(u"Hawks"_s, u"HAWK"_s, u"Clark, Ian"_s, u"M"_s, u" 16"_s, {});
    settings.byTeam = false;
    settings.startTimes = false;
    // This setting keeps the program's name in the stamp and leaves out date and time, so 16
    // characters are set to the right edge.
    settings.timeStamp = 2;
    const QStringList lines = body(u"Entries"_s);
    EXPECT_EQ(lines.value(0), QString(79 - 16, u' ') + u"Korvex's Velmora"_s);
    // Four lines come before the list: the stamp, two headers and the title. Without teams the
    // first athlete follows at once, with no blank line or team heading.
    const QStringList rest = lines.mid(4);
    EXPECT_EQ(rest.value(0), u"  1. Adams, Tom - Male  15"_s);
    // Without date and time the line shrinks from 79 to 71 columns, while the name column grows
    // from 25 to 39.
    EXPECT_EQ(rest.value(1).size(), 71);
    EXPECT_EQ(rest.value(1).mid(6, 39), u"#3 Men 100 Meter Dash                  "_s);
    EXPECT_EQ(rest.value(2).mid(6, 39), u"#7 Men Long Jump and a name longer than"_s);
    EXPECT_EQ(rest.value(3), QString(79, u'='));
    EXPECT_EQ(rest.value(4), u"  1. Hawks - 'A' "_s);
    // Athletes and relays have separate counters. The relay in between was number 1 of its own, so
    // the next athlete is number 2.
    EXPECT_EQ(rest.value(8), u"  2. Baker, Sam - Female  14"_s);
    // An athlete without entries: the name line alone.
    EXPECT_EQ(rest.value(10), u"  3. Clark, Ian - Male  16"_s);
    EXPECT_EQ(rest.size(), 11);
}

TEST_F(EntriesHtmlTest, ADeclarationFormLinesUpUnderItsColumnHeading)
{
    // The heading's positions are checked first, since the event lines further down are measured
    // against the same columns.
    const QString h = reports::DeclarationColumnHeading();
    EXPECT_EQ(h.size(), 77);
    EXPECT_EQ(h.mid(0, 3), u"Dec"_s);
    EXPECT_EQ(h.mid(5, 3), u"Scr"_s);
    EXPECT_EQ(h.mid(14, 4), u"Mark"_s);
    EXPECT_EQ(h.mid(23, 5), u"Event"_s);
    EXPECT_EQ(h.mid(45, 4), u"Rank"_s);
    EXPECT_EQ(h.mid(52), u"Corrections / Preferences"_s);
    headers();
    // The first slot carries texts in its date and time fields and the second does not, yet both
    // lines below show D and S in the same places. The boxes are thus part of the line itself.
    athleteRow(u"Hawks"_s, u"HAWK"_s, u"Adams, Tom"_s, u"M"_s, u" 15"_s,
               {{u"100 Meter Dash"_s, u" 2nd"_s, u"11.20"_s, u" "_s, u"2/4    "_s, u"D   S"_s, u"_______"_s},
                {u"Long Jump"_s, u" "_s, u"6.10m"_s}});
    relayRow(u"Relays Only"_s, u"Relays Only - 'A' "_s, {u"A 4x100 Meter Relay"_s, u" 1st"_s, u"44.50"_s, u" "_s, u"1/3    "_s},
             {u"Adams, Tom 15"_s});
    settings.declarationForm = true;
    const QStringList lines = body(u"Team Declaration Form"_s);
    const qsizetype hawks = lines.indexOf(centred(u"HAWK - Hawks"_s, 77));
    // The lookup gives -1 if the team's heading is missing. Stopping here keeps the line positions
    // counted from it from being meaningless.
    ASSERT_GE(hawks, 1);
    EXPECT_EQ(lines.value(hawks + 1), h);
    EXPECT_EQ(lines.value(hawks + 2), QString(77, u'-'));
    EXPECT_EQ(lines.value(hawks + 3), u"            Adams, Tom - Male  15"_s);
    const QString event = lines.value(hawks + 4);
    // The standard is cut to four places here, where the entry list gives it seven. The event name
    // then starts in column 23, counted from 0, and is padded to 21.
    EXPECT_EQ(event, u" D    S      11.20 2/4 "_s + u"100 Meter Dash"_s.leftJustified(21) + u"  2nd"_s);
    // The boxes under Dec and Scr, the mark ending under Mark, the event under Event and the
    // rank ending under Rank.
    EXPECT_EQ(event.mid(1, 1), u"D"_s);
    EXPECT_EQ(event.mid(6, 1), u"S"_s);
    EXPECT_EQ(event.mid(13, 5), u"11.20"_s);
    EXPECT_EQ(event.mid(23, 14), u"100 Meter Dash"_s);
    EXPECT_EQ(event.mid(46, 3), u"2nd"_s);
    // An empty standard takes no columns: the event moves left.
    EXPECT_EQ(lines.value(hawks + 5), u" D    S      6.10m  "_s + u"Long Jump"_s.leftJustified(21) + QString(5, u' '));
    // A team of relays only: the heading, then the relays' opener of three lines.
    const qsizetype relays = lines.indexOf(QString(77, u'='));
    // indexOf finds the first line of equals signs. It must come after the Hawks, who have no
    // relay, so it belongs to the second team.
    ASSERT_GT(relays, hawks);
    EXPECT_EQ(lines.value(relays - 2), h);
    EXPECT_EQ(lines.value(relays + 1), h);
    EXPECT_EQ(lines.value(relays + 2), QString(77, u'-'));
    // A course and a standard follow the mark without a gap of their own: the blank course is lost
    // before 2/4 above, but here an empty course takes no column and 1/3 touches the mark.
    EXPECT_EQ(lines.value(relays + 3), u" D    S      44.501/3 "_s + u"A 4x100 Meter Relay"_s.leftJustified(21) + u"  1st"_s);
    // Legs are indented by 14 places on this form, against 8 in the entry list, with the same two
    // places of 25.
    EXPECT_EQ(lines.value(relays + 4), QString(14, u' ') + u"Adams, Tom 15"_s.leftJustified(25) + QString(26, u' '));
}

TEST_F(EntriesHtmlTest, WithoutAParametersRowThePageStartsWithTheFirstTeam)
{
    // With no row to read, stamp, headers and title are all left out, and the page opens with the
    // blank line that precedes a team.
    reportDb.execute(u"DELETE FROM parameters"_s);
    athleteRow(u"Hawks"_s, u"HAWK"_s, u"Adams, Tom"_s, u"M"_s, u" 15"_s, {});
    const QStringList lines = body();
    EXPECT_EQ(lines.value(0), u" "_s);
    EXPECT_EQ(lines.value(1).trimmed(), u"HAWK - Hawks"_s);
}

TEST_F(EntriesHtmlTest, ThePageIsSavedAsValidWindows1252HtmlWithItsLinesEndedByCrLf)
{
    headers();
    threeRows();
    athleteRow(u"Zürich"_s, u"ZUR"_s, u"Łukasz, Ola"_s, u"F"_s, u" 17"_s, {});
    const QString folder = meetPath(u"web"_s);
    QDir().mkpath(folder);
    QString offeredIn;
    // Stands in for the save dialog: it notes the folder it was offered and answers with the
    // offered name in the test's own folder.
    const reports::SaveFileChooser chooser = [&](const QString&, const QString& start, const QString& name, const QString&) {
        offeredIn = start;
        return QDir(folder).filePath(name);
    };
    QString remembered;
    // No folder is remembered yet, so the html folder under the program's is offered. After
    // saving, the chosen folder is remembered for the next time.
    ASSERT_TRUE(reports::WriteEntriesHtml(reportDb, u"Team Entries"_s, settings, remembered, chooser, prompt()));
    EXPECT_EQ(offeredIn, QDir(programDir()).filePath(u"html"_s));
    EXPECT_EQ(remembered, folder);
    const QString saved = QDir(folder).filePath(u"EntryList.htm"_s);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("Z\xfcrich"));     // Windows-1252
    EXPECT_TRUE(bytes.contains("&#321;ukasz"));   // a letter the code page lacks
    EXPECT_TRUE(bytes.contains("O'Neil &amp; &lt;Co&gt;"));
    // Equal counts mean that every line feed has its carriage return. A bare one anywhere would
    // make the second count larger.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    // Saving also leaves a copy of the page under a fixed name in the program's folder.
    EXPECT_TRUE(QFile::exists(QDir(programDir()).filePath(u"temphtml.htm"_s)));
    // The check needs xmllint on the machine: if it cannot be started, waitForFinished returns
    // false and the test stops there. Its error output must be empty as well, so a mere warning
    // fails the test too.
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, saved});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0);
    EXPECT_EQ(lint.readAllStandardError(), QByteArray());
    // A declaration form is offered under its own name.
    settings.declarationForm = true;
    ASSERT_TRUE(reports::WriteEntriesHtml(reportDb, u"Team Declaration Form"_s, settings, remembered, chooser, prompt()));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(u"DeclarationForm.htm"_s)));
}

} // namespace
