// The records import: G1 and G2 lines as read, the event each record is matched to, what is
// stored per meet type, the exceptions, and a tag exported and imported back.
#include "../setup/SetupTest.h"

#include "common/TextHelpers.h"
#include "interchange/ImportEventTable.h"
#include "interchange/InterchangeLine.h"
#include "platform/errors/Error.h"
#include "records/RecordsExport.h"
#include "records/RecordsGrid.h"
#include "records/RecordsImport.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::records;

namespace {

namespace Col = RecordColumn;

// Decodes the literal as UTF-8. It lets the case tables and the G1 fields stay plain char pointers
// that become QStrings only where they are used.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A G1 line of a records file, field by field, as another copy of the program writes it.
struct G1 {
    // The defaults form one complete, readable line, so a case names only the fields it changes.
    // Designated initializers must follow this declaration order: gender before distance, ages
    // before mark, and so on.
    const char* trackOrField = "T";
    const char* gender = "M";
    const char* distance = "   100";
    const char* kind = "A";
    // Two characters for the low age and two for the high. " 099" is read as 0 to 109 because a
    // high age of 99 stands for the open end, while "1314" stays 13 to 14.
    const char* ages = " 099";
    const char* measure = "M";
    const char* tagName = "Meet Records";
    // Eight characters, columns 41 to 48, the range that the error for an unreadable mark names.
    const char* mark = "   10.50";
    const char* hand = "A";
    const char* course = "M";
    const char* holder = "Ben Barnes";
    // Two characters each, blank-padded on the left: " 51704" is month 5, day 17, year 04, which
    // the century 20 turns into 2004/5/17.
    const char* date = " 51704"; // month, day, year
    const char* division = "  ";
    // Read together with the two-digit year. A blank century falls back to 19, so "85" gives 1985
    // and "12" gives 1912.
    const char* century = "20";
    const char* event = "    "; // number right-aligned in 3, letter
    // Comes back trimmed and in capitals: " jv" is read as JV.
    const char* abbr = "   ";

    // Lays the fields over a blank body at their fixed columns, then finishes and pads the line to
    // the form ReadRecordLine is given. Tests that write real files cut the result back to its
    // first 120 characters.
    QString text() const
    {
        // Starting from blanks matters, since several columns are filled by no field and values
        // shorter than their column range leave the rest blank.
        QString body(interchange::BodyWidth, QLatin1Char(' '));
        // Columns count from 1, as in the file format, so the mark at column 41 starts at index
        // 40. The replacement is as long as what it removes, which keeps the body's length and the
        // later columns in place. A value longer than its range would be overwritten by the next
        // field.
        const auto put = [&body](int column, const char* value) {
            const QString v = s(value);
            body.replace(column - 1, v.size(), v);
        };
        put(1, "G1");
        put(3, trackOrField);
        put(4, gender);
        put(5, distance);
        put(11, kind);
        put(12, "A");
        put(13, ages);
        put(23, measure);
        put(24, " 1");
        put(26, tagName);
        put(41, mark);
        put(49, hand);
        put(50, course);
        put(51, holder);
        put(90, date);
        put(96, division);
        put(98, century);
        put(100, event);
        put(104, abbr);
        // Finishing has to follow the last put. The integrity test below shows that a character
        // changed after this step makes the line fail its check.
        return interchange::PadInterchangeLine(interchange::FinishInterchangeLine(body));
    }
};

// Builds the line that follows a G1 with the team in columns 3 to 26 and the relay names from
// column 27. leftJustified pads but does not cut, so a team of more than 24 characters would push
// the names to the right.
QString g2(const char* team, const char* relayNames)
{
    return interchange::PadInterchangeLine(interchange::FinishInterchangeLine(
        s("G2") + s(team).leftJustified(24) + s(relayNames).leftJustified(50)));
}

QStringList file(const QStringList& body)
{
    return QStringList{s("A108Records From VL")} + body;
}

// Each test runs twice, once with a decimal point and once with a decimal comma as the system's
// separator. The tag and the event table are shared between the helpers: events() fills the table
// from the meet, import() passes it on with the lines, and stored() reads the outcome back.
class RecordsImportTest : public test::SetupTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The parameter sets the separator of the running system, not that of the file. Marks with
        // a point and with a comma are read under both settings.
        services().systemFormats.decimalPoint = GetParam();
        // Only divisions 0, 2 and 5 exist. Cases that need a division unknown to the meet use 8 or
        // 9.
        services().divisions = {{0, s(""), s("All")}, {2, s("JV"), s("Junior Varsity")}, {5, s("V"), s("Varsity")}};
        tagPtr = addRow(s("RecordTags"), {{"tag_name", "Meet Records"}, {"tag_order", 1}, {"tag_flag", "*"}});
    }
    // Rebuilds the event table for the current meet type, so it has to run after the events are
    // added and Meet_meettype is set. ASSERT_TRUE leaves only this helper: on a failed load the
    // test is marked failed, but its caller carries on.
    void events()
    {
        ASSERT_TRUE(interchange::LoadRecordsImportEventTable(meet(), settings().Meet_meettype, table, blocks));
    }
    // Reloads the event table before importing, so events added or settings changed since the last
    // call are taken into account.
    RecordsImportResult import(const QStringList& body, const RecordsImportOptions& options = {})
    {
        events();
        return ImportRecordLines(meet(), services(), file(body), tagPtr, options, table, blocks);
    }
    // The stored records of the tag, one text per record: event, sex, ages, division, mark,
    // hand, course, date, holder, team, relay names and hide.
    QStringList stored()
    {
        QStringList rows;
        // The order makes the expected lists stable. Within one event a blank abbreviation sorts
        // before JV, and JV before V.
        for (const db::Row& r : meet().select(
                 s("SELECT * FROM RecordsbyEvent WHERE tag_ptr = ? ORDER BY event_ptr, tag_gender, low_age, Div_abbr"),
                 {tagPtr})) {
            // The abbreviation is bracketed because a stored blank would otherwise be invisible:
            // it shows as "[ ]". Six significant digits hide single-precision noise, so a stored
            // 10.4f prints as 10.4. A record without a date shows as "//".
            rows << QStringList{r.text(s("event_ptr")), r.text(s("tag_gender")), r.text(s("low_age")),
                                r.text(s("high_Age")), s("[") + r.text(s("Div_abbr")) + s("]"),
                                QString::number(r.toDouble(s("Record_Time")), 'g', 6),
                                r.toBool(s("Record_handtime")) ? s("h") : s("-"), r.text(s("Record_course")),
                                r.text(s("Record_year")) + s("/") + r.text(s("Record_month")) + s("/")
                                    + r.text(s("Record_day")),
                                r.text(s("Record_Holder")).trimmed(), r.text(s("Record_Holderteam")).trimmed(),
                                r.text(s("Relay_Names")).trimmed(), r.toBool(s("hide_me")) ? s("hidden") : s("shown")}
                        .join(s("|"));
        }
        return rows;
    }

    qint64 tagPtr = 0;
    // Filled together by events() and used together: the matcher and the import take the table
    // along with its blocks.
    common::GridArray table;
    interchange::ImportEventBlocks blocks;
};

// Every field of a G1 line as read: genders, kinds, ages, dates and centuries, the mark with
// either separator, hand times, holder, event numbers and division abbreviations.
TEST_P(RecordsImportTest, ReadsTheFieldsOfARecordLine)
{
    // Each case changes one or two fields of the default line and compares one property of the
    // result as text. The year cases show the century rule at its edges: year 03 with century 20
    // is 2003, but year 00 with century 19 comes back as 0, not 1900.
    const struct {
        G1 line;
        // Selects the branch below that turns one part of the record into text. A name without a
        // branch of its own ends in the last one, which shows the division number and
        // abbreviation.
        const char* field;
        const char* expected;
    } cases[] = {
        {G1{.gender = "W"}, "gender", "F"},
        {G1{.gender = "G"}, "gender", "F"},
        {G1{.gender = "F"}, "gender", "F"},
        {G1{.gender = "B"}, "gender", "M"},
        {G1{.gender = "X"}, "gender", "X"},
        {G1{.gender = "Q"}, "gender", "Q"},
        {G1{.gender = "F"}, "title", "W"},
        {G1{.gender = "G"}, "title", "G"},
        {G1{.kind = "F"}, "kind", "E"},
        {G1{.kind = "G"}, "kind", "E"},
        {G1{.kind = "E"}, "kind", "E"},
        {G1{.kind = "M"}, "kind", "M"},
        {G1{.distance = "  1609"}, "distance", "1609"},
        {G1{.ages = "1314"}, "ages", "13-14"},
        {G1{.ages = " 099"}, "ages", "0-109"},
        {G1{.ages = "4099"}, "ages", "40-109"},
        {G1{.date = "    85", .century = "  "}, "date", "1985/0/0"},
        {G1{.date = " 1 203", .century = "20"}, "date", "2003/1/2"},
        {G1{.date = "12 100", .century = "19"}, "date", "0/12/1"},
        {G1{.date = "      ", .century = "  "}, "date", "0/0/0"},
        {G1{.mark = "   10.50"}, "mark", "10.5"},
        {G1{.mark = "   10,12"}, "mark", "10.12"},
        {G1{.mark = "        "}, "mark", "0"},
        {G1{.mark = "       0"}, "mark", "0"},
        {G1{.mark = "   -1.00"}, "mark", "0"},
        {G1{.mark = "  123.4 "}, "mark", "123.4"},
        {G1{.hand = "h"}, "hand", "1"},
        {G1{.hand = "H"}, "hand", "1"},
        {G1{.hand = "A"}, "hand", "0"},
        {G1{.holder = "Ann Abernathy-Featherstonehaugh Montgom"}, "holder", "Ann Abernathy-Featherstonehaugh Montgom"},
        {G1{.holder = "Ann"}, "holder", "Ann                                    "},
        {G1{.event = " 12A"}, "event", "12|12A"},
        {G1{.event = "  7 "}, "event", "7|7"},
        {G1{.event = "    "}, "event", "0|"},
        {G1{.division = " 5", .abbr = " jv"}, "division", "5|JV"},
    };
    for (const auto& c : cases) {
        // The second argument is the line number used in error texts. It has no influence on the
        // values read here.
        const ImportedRecord r = ReadRecordLine(c.line.text(), 2);
        const QString field = s(c.field);
        QString got;
        // "gender" and "title" look at the same letter through two functions. For G, matching uses
        // F while the title keeps G; for F, matching keeps F while the title uses W.
        if (field == s("gender"))
            got = RecordMatchGender(r.gender);
        else if (field == s("title"))
            got = RecordTitleGender(r.gender);
        else if (field == s("kind"))
            got = r.kind;
        else if (field == s("distance"))
            got = QString::number(double(r.distance));
        else if (field == s("ages"))
            got = QString::number(r.lowAge) + s("-") + QString::number(r.highAge);
        else if (field == s("date"))
            got = QString::number(r.year) + s("/") + QString::number(r.month) + s("/") + QString::number(r.day);
        else if (field == s("mark"))
            got = QString::number(double(r.mark), 'g', 6);
        else if (field == s("hand"))
            got = QString::number(int(r.hand));
        else if (field == s("holder"))
            got = r.holder;
        else if (field == s("event"))
            got = QString::number(r.eventNumber) + s("|") + r.eventNumberText;
        else
            got = QString::number(r.divisionNo) + s("|") + r.divisionAbbr;
        // The failure text carries the whole line, because several cases share the same field
        // name.
        EXPECT_EQ(got, s(c.expected)) << c.field << " of " << c.line.text().toStdString();
    }
    // The course letter is taken over as it stands, so the default line suffices.
    EXPECT_EQ(ReadRecordLine(G1{}.text(), 2).course, s("M"));
}

// Covers a letter O among the digits, a second point, an exponent and both separators in one mark.
// The exponent matters because a general number parser would accept 1e3. A blank or negative mark
// is no error: the cases above read those as 0.
TEST_P(RecordsImportTest, AMarkThatIsNoPlainDecimalNamesItsLineAndColumns)
{
    // Each mark fills its eight columns, so the bad character lies inside the range the message
    // names.
    for (const char* mark : {"  1O.50 ", "10.5.1  ", " 1e3    ", "10.50,1 "}) {
        try {
            // The 7 is arbitrary, but it has to come back in the message, which shows that the
            // caller's line number is used.
            ReadRecordLine(G1{.mark = mark}.text(), 7);
            ADD_FAILURE() << mark << " was read";
        } catch (const errors::Error& e) {
            EXPECT_TRUE(e.text().contains(s("line 7"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(s("columns 41-48"))) << e.text().toStdString();
        }
    }
}

// The cascade that finds a record's event: by number when asked, by division in a
// divisions-by-event meet (with ages unless its divisions are birth-date ranges), then by sex,
// distance, kind and ages; each failed search gives its reason.
TEST_P(RecordsImportTest, FindsTheEventOfARecordByTheCascade)
{
    // The reason tells which search gave up. The two number reasons keep apart an event number
    // that does not exist and one whose event differs in sex, distance or kind.
    const QString none = s("Event sex/dist/evt-type/age match not found");
    const QString divNone = s("Event div/sex/dist/evt-type/age match not found");
    const QString numberNone = s("Matching event number not found");
    const QString numberDiffers = s("Event number matches; sex,dist,event type does not");
    // Each case is one line matched against the same six events, with its own meet type and
    // options. With event numbers asked for, "  2 " on a boys' line finds event 2, a women's
    // event, and stops there with a reason, although event 1 would fit by attributes.
    const struct Case {
        const char* what;
        int meetType;
        bool birthRanges;
        // The division options decide two things: which division is searched for, and whether a
        // failed division search ends the matching. Division 9 with no options falls back to
        // attributes and finds event 1; with matchDivNumber or allSameDivision a failed division
        // search stops.
        RecordsImportOptions options;
        G1 line;
        int event; // the matched event's number, 0 for none
        // Empty when an event was found, so a successful case also checks that no reason is left
        // behind.
        QString reason;
    } cases[] = {
        {"boys' dash by attributes", 1, false, {}, G1{}, 1, {}},
        {"women's letter W is F", 1, false, {}, G1{.gender = "W"}, 2, {}},
        {"girls' age group", 1, false, {}, G1{.gender = "G", .distance = "   200", .ages = "1314"}, 3, {}},
        {"another age group finds nothing", 1, false, {}, G1{.gender = "G", .distance = "   200", .ages = "1516"}, 0, none},
        {"kind F matches hurdles", 1, false, {}, G1{.gender = "W", .kind = "F"}, 4, {}},
        {"unknown gender letter", 1, false, {}, G1{.gender = "Q"}, 0, none},
        {"mixed relay under X", 1, false, {}, G1{.gender = "X", .distance = "   400", .kind = "W", .ages = "1112"}, 5, {}},
        {"mixed relay not under M", 1, false, {}, G1{.gender = "B", .distance = "   400", .kind = "W", .ages = "1112"}, 0, none},
        {"number with letter", 1, false, {.matchEventNumbers = true}, G1{.gender = "G", .distance = "   200", .ages = "1516", .event = "  3A"}, 3, {}},
        {"number without its letter", 1, false, {.matchEventNumbers = true}, G1{.event = "  3 "}, 0, numberNone},
        {"number of another sex, though attributes match", 1, false, {.matchEventNumbers = true}, G1{.event = "  2 "}, 0, numberDiffers},
        {"blank number: attributes", 1, false, {.matchEventNumbers = true}, G1{.event = "    "}, 1, {}},
        {"numbers ignored unless asked", 1, false, {}, G1{.event = "  2 "}, 1, {}},
        {"division with ages", 2, false, {}, G1{.ages = "1516", .division = " 5"}, 7, {}},
        {"division falls back to attributes", 2, false, {}, G1{.division = " 9"}, 1, {}},
        {"division stop with match on division", 2, false, {.matchDivNumber = true}, G1{.division = " 9"}, 0, divNone},
        {"all the same division", 2, false, {.allSameDivision = true, .divNo = 5}, G1{.ages = "1516", .division = " 2"}, 7, {}},
        {"all the same division: none there", 2, false, {.allSameDivision = true, .divNo = 5}, G1{.gender = "W"}, 0, divNone},
        {"own file: division by abbreviation", 2, false, {.matchDivNumber = true, .ownFile = true}, G1{.ages = "1516", .division = " 9", .abbr = "  V"}, 7, {}},
        {"club file: division by abbreviation", 2, false, {.clubFile = true}, G1{.ages = "1516", .division = " 2", .abbr = " v "}, 7, {}},
        {"birth-date ranges: division without ages", 2, true, {}, G1{.ages = "1314", .division = " 5"}, 7, {}},
        {"birth-date ranges: stop", 2, true, {.matchDivNumber = true}, G1{.ages = "1314", .division = " 9"}, 0, divNone},
    };
    // Event 1 open boys' 100 m dash, 2 women's, 3A girls' 13-14 200 m, 4 women's hurdles, 5 a
    // mixed 11-12 relay run for several age groups, 7 the boys' 15-16 dash of division 5.
    addEvent({{"Event_no", 1}});
    // The sex for the title and the gender for matching are stored separately: W here and G on
    // event 3 both go with gender F.
    addEvent({{"Event_no", 2}, {"Event_sex", "W"}, {"Event_gender", "F"}});
    // The letter is part of the number when matching by number. "  3A" finds this event even for a
    // line of ages 15-16, while "  3 " without the letter finds nothing.
    addEvent({{"Event_no", 3}, {"Event_ltr", "A"}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Event_dist", 200.0f},
              {"Low_age", 13}, {"High_Age", 14}});
    addEvent({{"Event_no", 4}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stroke", "E"}});
    addEvent({{"Event_no", 5}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Multi_age", true}, {"Event_sex", "X"},
              {"Event_gender", "X"}, {"Event_dist", 400.0f}, {"Event_stroke", "W"}, {"Low_age", 11}, {"High_Age", 12}});
    // Differs from event 1 in division and ages, so a case that ends here shows that the division
    // search was used. With birth-date ranges even a 13-14 line of division 5 lands here, because
    // the ages are left out of that search.
    addEvent({{"Event_no", 7}, {"Div_no", 5}, {"Low_age", 15}, {"High_Age", 16}});
    for (const Case& c : cases) {
        // The settings change before events() is called, since the table is loaded for the meet
        // type in force.
        settings().Meet_meettype = c.meetType;
        settings().usedivision_birthdateranges = c.birthRanges;
        events();
        const ImportedRecord r = ReadRecordLine(c.line.text(), 2);
        // Gives the division to search for. With allSameDivision and divNo 5, a line that says 2
        // is searched under 5. In an own or club file the abbreviation decides: "  V" gives 5
        // although the line's number is 9. The lookup is passed in as a function, here reading the
        // division cache.
        const int division = RecordDivisionNumber(r, c.options, settings(), [this](const QString& abbr) {
            return common::DivisionNoByAbbr(services().divisionCache(), abbr);
        });
        const RecordEventRows rows(table, blocks);
        const RecordEventMatch match = FindRecordEvent(rows, r, division, c.options, settings());
        // Rows count from 1, so row 0 means no match. Only the digits of the row's number are
        // compared, which makes event 3A count as 3.
        const int number = match.row > 0 ? int(common::LeadingNumber(rows.row(match.row).number)) : 0;
        EXPECT_EQ(number, c.event) << c.what;
        EXPECT_EQ(match.reason, c.reason) << c.what;
    }
}

// What is stored: the selected tag, the match gender, ages with 99 read as 109, every field
// of the line and of its G2; a stored record of the same slot replaced (and shown again), a
// record of another slot added, records the file does not hold left alone; the later of two
// lines of one slot kept; a G2 after an unmatched line passed over.
TEST_P(RecordsImportTest, StoresReplacesAndAddsRecordsOfTheTag)
{
    // Meet type 1 matches by attributes and ages, so the default line's slot is the dash, M, 0 to
    // 109.
    settings().Meet_meettype = 1;
    const qint64 dash = addEvent({{"Event_no", 1}});
    const qint64 relay = addEvent({{"Event_no", 2}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_sex", "G"},
                                   {"Event_gender", "F"}, {"Event_dist", 400.0f}, {"Event_stroke", "W"},
                                   {"Low_age", 11}, {"High_Age", 12}});
    const qint64 jump = addEvent({{"Event_no", 3}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}});
    // Occupies the very slot of the first two imported lines. It is hidden, so the result shows
    // that an import also makes a replaced record visible again.
    addRow(s("RecordsbyEvent"), {{"tag_ptr", tagPtr}, {"tag_gender", "M"}, {"event_ptr", dash}, {"low_age", 0},
                                 {"high_Age", 109}, {"Div_abbr", " "}, {"Record_Time", 11.0f}, {"hide_me", true},
                                 {"Record_Holder", "Old"}, {"Record_Holderteam", "Old AC"}, {"Relay_Names", " "}});
    // No line in the file belongs to the jump, so this record has to come out unchanged.
    addRow(s("RecordsbyEvent"), {{"tag_ptr", tagPtr}, {"tag_gender", "M"}, {"event_ptr", jump}, {"low_age", 0},
                                 {"high_Age", 109}, {"Div_abbr", " "}, {"Record_Time", 7.0f}, {"hide_me", false},
                                 {"Record_Holder", "Kept"}, {"Record_Holderteam", " "}, {"Relay_Names", " "}});
    // A G2 belongs to the G1 before it. Velmora TC therefore goes to Later, the second of two
    // lines for the dash, and Unmatched AC must not end up on the relay, the last record that did
    // find an event. The relay's year 12 with a blank century becomes 1912.
    const RecordsImportResult result = import({
        G1{.mark = "   10.80", .holder = "First"}.text(),
        G1{.mark = "   10,40", .hand = "h", .holder = "Later"}.text(),
        g2("Velmora TC", ""),
        G1{.gender = "G", .distance = "   400", .kind = "W", .ages = "1112", .mark = "   52.04", .course = "Y",
           .holder = "Riverside", .date = "11 312", .century = "  "}
            .text(),
        g2("Riverside AC", "A Able, B Baker, C Cole, D Dunn"),
        G1{.distance = "  1500"}.text(),
        g2("Unmatched AC", "Nobody"),
    });
    // Counts lines taken over, not rows: First, Later and the relay. The table also ends with
    // three rows, but those are the dash, the relay and the untouched jump.
    EXPECT_EQ(result.stored, 3);
    // The texts of row 1 are read further down, so the test must stop here if that row does not
    // exist.
    ASSERT_EQ(result.exceptions.rowCount(), 1);
    // Exception marks are shown with the system's separator, not with the one used in the file.
    const QString point = GetParam() ? s(".") : s(",");
    const QString d = QString::number(dash), r = QString::number(relay), j = QString::number(jump);
    // The dash shows Later's mark, hand flag and team with nothing left of Old or First. The high
    // age of 99 in the line is stored as 109.
    EXPECT_EQ(stored(), (QStringList{
                            d + s("|M|0|109|[ ]|10.4|h|M|2004/5/17|Later|Velmora TC||shown"),
                            r + s("|F|11|12|[ ]|52.04|-|Y|1912/11/3|Riverside|Riverside AC|A Able, B Baker, C Cole, D Dunn|shown"),
                            j + s("|M|0|109|[ ]|7|-||//|Kept|||shown"),
                        }));
    EXPECT_EQ(result.exceptions.text(1, 0), s("10") + point + s("50"));
    EXPECT_EQ(result.exceptions.text(1, 1), s("Men 1500 Meter Dash"));
    EXPECT_EQ(result.exceptions.text(1, 2), s("Event sex/dist/evt-type/age match not found"));
    EXPECT_EQ(count(s("RecordsbyEvent")), 3) << "the unmatched line's G2 is passed over";
}

// A divisions-by-event meet keys by division: the abbreviation of the line's division number is
// stored even when the event was found without it, and replaces only the record of its own
// division; with birth-date ranges the ages are no key, so they are written over.
TEST_P(RecordsImportTest, DivisionsByEventStoreUnderTheDivisionAbbreviation)
{
    settings().Meet_meettype = 2;
    // The event belongs to division 2, while the first two lines say 5 and 8. Their division
    // search fails, and both are then matched by attributes to this event.
    const qint64 dash = addEvent({{"Event_no", 1}, {"Div_no", 2}});
    const QString d = QString::number(dash);
    // Writes an earlier record for the one event, varying just the parts of the key under test and
    // the mark.
    const auto store = [&](int low, const char* abbr, float mark) {
        addRow(s("RecordsbyEvent"), {{"tag_ptr", tagPtr}, {"tag_gender", "M"}, {"event_ptr", dash}, {"low_age", low},
                                     {"high_Age", 109}, {"Div_abbr", abbr}, {"Record_Time", mark}, {"hide_me", false},
                                     {"Record_Holder", "Old"}, {"Record_Holderteam", " "}, {"Relay_Names", " "}});
    };
    store(0, "JV", 11.0f);
    store(0, "V", 11.5f);
    import({G1{.mark = "   10.90", .division = " 5"}.text(), G1{.mark = "   10.70", .division = " 8"}.text()});
    // Division 5 is V, so 10.9 replaces the 11.5 stored under V. Division 8 has no entry in the
    // division list, so 10.7 is stored under a blank abbreviation as a new row. The JV record
    // stays at 11.
    EXPECT_EQ(stored(), (QStringList{
                            d + s("|M|0|109|[ ]|10.7|-|M|2004/5/17|Ben Barnes|||shown"),
                            d + s("|M|0|109|[JV]|11|-||//|Old|||shown"),
                            d + s("|M|0|109|[V]|10.9|-|M|2004/5/17|Ben Barnes|||shown"),
                        }));

    // Clears the three rows so that the birth-date part has a single record to replace.
    meet().execute(s("DELETE FROM RecordsbyEvent"));
    settings().usedivision_birthdateranges = true;
    // The low age of 5 differs on purpose from the 0 in the line.
    store(5, "JV", 11.0f);
    import({G1{.mark = "   10.60", .division = " 2"}.text()});
    // One row with low age 0 shows that the record was replaced and its age overwritten. Had the
    // ages been part of the key, the row with low age 5 would have stayed beside a new one.
    EXPECT_EQ(stored(), QStringList{d + s("|M|0|109|[JV]|10.6|-|M|2004/5/17|Ben Barnes|||shown")});
}

// A line that cannot be read stops the import after lines already handled: nothing is stored.
TEST_P(RecordsImportTest, ALineThatCannotBeReadStoresNothing)
{
    settings().Meet_meettype = 1;
    addEvent({{"Event_no", 1}});
    try {
        import({G1{}.text(), G1{.gender = "W", .mark = "  10:50 "}.text()});
        ADD_FAILURE() << "the import went on";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().contains(s("line 3, record G1, columns 41-48"))) << e.text().toStdString();
    }
    // The good line came first and matched an event, so a count of 0 shows that it was not written
    // before the bad one was met.
    EXPECT_EQ(count(s("RecordsbyEvent")), 0);
}

// A tag exported and imported into a meet without its records shows the same records, in each
// meet type.
TEST_P(RecordsImportTest, AnExportedTagImportsBackToTheSameRecords)
{
    // Covers the three ways a record is keyed: by ages, by division with ages, and by division
    // with birth-date ranges.
    for (const auto& [meetType, birthRanges] : {std::pair{1, false}, std::pair{2, false}, std::pair{2, true}}) {
        // The turns share one meet, so events and records of the previous turn have to go before
        // new ones are added.
        meet().execute(s("DELETE FROM RecordsbyEvent"));
        meet().execute(s("DELETE FROM Event"));
        settings().Meet_meettype = meetType;
        settings().usedivision_birthdateranges = birthRanges;
        // Division and abbreviation must agree, 5 with V, because the own-file import below finds
        // the division through the abbreviation.
        const int division = meetType == 2 ? 5 : 0;
        const char* abbr = meetType == 2 ? "V" : " ";
        const qint64 dash = addEvent({{"Event_no", 1}, {"Div_no", division}});
        const qint64 hurdles = addEvent({{"Event_no", 4}, {"Event_ltr", "B"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                                         {"Event_stroke", "E"}, {"Low_age", 13}, {"High_Age", 14}, {"Div_no", division}});
        const qint64 relay = addEvent({{"Event_no", 9}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_sex", "G"},
                                       {"Event_gender", "F"}, {"Event_dist", 400.0f}, {"Event_stroke", "W"},
                                       {"Low_age", 11}, {"High_Age", 12}, {"Div_no", division}});
        const qint64 jump = addEvent({{"Event_no", 12}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f},
                                      {"Res_Meas", "E"}, {"Low_age", 40}, {"Div_no", division}});
        // Adds a record with blank texts and course M unless the caller gives something else.
        const auto record = [&](qint64 event, const char* gender, int low, int high, const QVariantMap& values) {
            QVariantMap row{{"tag_ptr", tagPtr}, {"tag_gender", gender}, {"event_ptr", event}, {"low_age", low},
                            {"high_Age", high},  {"Div_abbr", abbr},     {"hide_me", false}, {"Record_Holder", " "},
                            {"Record_Holderteam", " "}, {"Relay_Names", " "}, {"Record_course", "M"}};
            // Inserting one map into another replaces values under equal keys, so the caller's
            // values win over the defaults above. That is how the jump gets course E.
            row.insert(values);
            addRow(s("RecordsbyEvent"), row);
        };
        record(dash, "M", 0, 109, {{"Record_Time", 10.12f}, {"Record_handtime", true}, {"Record_year", 1998},
                                   {"Record_month", 6}, {"Record_day", 21}, {"Record_Holder", "Carl Lewis-Smith"},
                                   {"Record_Holderteam", "Velmora TC"}});
        record(hurdles, "F", 13, 14, {{"Record_Time", 14.05f}, {"Record_year", 2024}, {"Record_month", 4}, {"Record_day", 2},
                                      {"Record_Holder", "Ann Able"}});
        // Has a year but no month or day, so a partly known date has to survive the round trip as
        // well.
        record(relay, "F", 11, 12, {{"Record_Time", 52.04f}, {"Record_Holder", "Riverside"}, {"Record_Holderteam", "Riverside AC"},
                                    {"Relay_Names", "A Able, B Baker, C Cole, D Dunn"}, {"Record_year", 2012}});
        record(jump, "M", 40, 109, {{"Record_Time", 276.5f}, {"Record_course", "E"}, {"Record_Holder", "Old Timer"}});

        common::GridArray tags, before, after;
        // Loads the grid rows in the order the steps depend on: the tag list first, then the rows
        // built from it, then the records filled into those rows.
        const auto readScreen = [&](common::GridArray& rows) {
            LoadTagList(meet(), tags);
            BuildEventRecordRows(meet(), rows, tags, false, 0, services(), prompt());
            FillEventRecordRows(meet(), rows, services());
        };
        readScreen(before);
        // The program version and the time are fixed values, so the exported header does not
        // depend on when the test runs.
        const QStringList exported = BuildRecordsExportLines(
            {before, tags, 1, services().divisionCache(), settings()},
            {s("Velmora TC"), s("1.0"), QDateTime(QDate(2026, 5, 9), QTime(14, 30))});
        // The header goes in as it is and the other lines are padded, which is the form
        // LoadRecordsFile gives to lines read from disk.
        QStringList read{exported.first()};
        for (int i = 1; i < exported.size(); ++i)
            read << interchange::PadInterchangeLine(exported.at(i));
        // The export already holds the records as text. Emptying the table now means that whatever
        // the second reading shows came from the import.
        meet().execute(s("DELETE FROM RecordsbyEvent"));
        // The events were created anew in this turn and the meet type may have changed, so the
        // table of the previous turn no longer fits.
        events();
        RecordsImportOptions options;
        options.ownFile = true;
        const RecordsImportResult result = ImportRecordLines(meet(), services(), read, tagPtr, options, table, blocks);
        EXPECT_EQ(result.stored, 4) << meetType << birthRanges;
        EXPECT_EQ(result.exceptions.rowCount(), 0);
        readScreen(after);
        // Stops before cells are compared by index when the two grids differ in size.
        ASSERT_EQ(after.rowCount(), before.rowCount());
        for (int row = 1; row <= before.lastRow(); ++row) {
            // Compares the shown columns from the mark to the course. Trimming leaves padding out
            // of the comparison, since an empty text may be held with a different number of
            // blanks.
            for (int column = Col::Mark; column <= Col::Course; ++column) {
                EXPECT_EQ(after.text(row, column).trimmed(), before.text(row, column).trimmed())
                    << "meet type " << meetType << (birthRanges ? " by birth dates" : "") << ", row " << row
                    << ", column " << column;
            }
        }
    }
}

// The file as the loader reads it: the parts of a set from part 01 on up to the first gap, names
// in any case, other names alone; the header trimmed and every other line 122 characters.
TEST_P(RecordsImportTest, LoadsAFileOrTheWholeSetOfItsParts)
{
    const QString folder = meetPath(s("files"));
    // Creates the folder on each call because the loop below removes it between cases. The lines
    // are joined with CR LF and the last one is ended the same way.
    const auto write = [&folder](const char* name, const QStringList& lines) {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(s(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(s("\r\n")).toLatin1() + "\r\n");
    };
    // The surrounding blanks are there to show that the loaded header is trimmed.
    const QString header = s("  A108Records From VL  ");
    // One header and one record, cut to the 120 characters a line has on disk. The holder serves
    // as a mark that tells which file a line came from.
    const auto part = [&](const char* holder) { return QStringList{header, G1{.holder = holder}.text().left(120)}; };
    // Choosing part 03 still loads from part 01. With 01, 02 and 04 present, reading ends after
    // 02, and a set without part 01 cannot be loaded. TCL7-01.tcl does not count as part of a set,
    // so it is read alone although TCL7-02.tcl lies beside it.
    const struct {
        QStringList present;
        const char* chosen;
        const char* holders; // the holders read, in order; "error" when the load fails
    } cases[] = {
        {{s("TCL07-01.tcl"), s("TCL07-02.tcl"), s("TCL07-03.tcl"), s("TCL07-04.tcl")}, "TCL07-03.tcl", "1,2,3,4"},
        {{s("TCL07-01.tcl"), s("TCL07-02.tcl"), s("TCL07-04.tcl")}, "TCL07-02.tcl", "1,2"},
        {{s("tcl07-01.tcl"), s("tcl07-02.tcl")}, "tcl07-01.tcl", "1,2"},
        {{s("TCL07-02.tcl"), s("TCL07-03.tcl")}, "TCL07-02.tcl", "error"},
        {{s("records.tcl")}, "records.tcl", "1"},
        {{s("TCL7-01.tcl"), s("TCL7-02.tcl")}, "TCL7-01.tcl", "1"},
    };
    for (const auto& c : cases) {
        // A file left from an earlier case could fill a gap or lengthen a set.
        QDir(folder).removeRecursively();
        // Numbers the files by their place in the list, not by part number: in the case with the
        // gap, TCL07-04.tcl carries holder 3.
        int n = 0;
        for (const QString& name : c.present)
            write(name.toLatin1().constData(), part(QByteArray::number(++n).constData()));
        QStringList lines;
        QStringList panel;
        prompt().clear();
        const bool loaded = LoadRecordsFile(QDir(folder).filePath(s(c.chosen)), lines, interchange::ImportRecords, s(".TCL"),
                                            prompt(), [&panel](const QString& text) { panel << text; });
        if (s(c.holders) == s("error")) {
            EXPECT_FALSE(loaded) << c.chosen;
            EXPECT_TRUE(prompt().lastText().startsWith(s("Error reading file; "))) << prompt().lastText().toStdString();
            // A set that fails to load reports no progress at all.
            EXPECT_TRUE(panel.isEmpty());
            continue;
        }
        ASSERT_TRUE(loaded) << c.chosen << prompt().texts().join('|').toStdString();
        EXPECT_EQ(lines.first(), s("A108Records From VL"));
        QStringList holders;
        // Starts after the first header. Lines that do not begin with G1, such as the header of a
        // later part, are checked for width but give no holder.
        for (int i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines.at(i).size(), interchange::ReadWidth);
            if (lines.at(i).startsWith(s("G1")))
                holders << ReadRecordLine(lines.at(i), i + 1).holder.trimmed();
        }
        EXPECT_EQ(holders.join(','), s(c.holders)) << c.chosen;
        EXPECT_EQ(panel, QStringList{s("Loading File: 0")});
    }

    // A line of 130 characters loses its last 8; progress comes every 100 lines.
    QStringList big{header, G1{}.text().left(120) + s("0123456789")};
    // One header, one overlong line and 248 ordinary ones make 250.
    while (big.size() < 250)
        big << G1{}.text().left(120);
    write("big.tcl", big);
    QStringList lines;
    QStringList panel;
    ASSERT_TRUE(LoadRecordsFile(QDir(folder).filePath(s("big.tcl")), lines, interchange::ImportRecords, s(".TCL"), prompt(),
                                [&panel](const QString& text) { panel << text; }));
    EXPECT_EQ(lines.size(), 250);
    // 120 characters plus ten digits make 130. Cut to 122, the line keeps the first two digits,
    // 01.
    EXPECT_EQ(lines.at(1), G1{}.text().left(120) + s("01"));
    // Progress is told at 0, 100 and 200; the remaining 50 lines bring no further text.
    EXPECT_EQ(panel, (QStringList{s("Loading File: 0"), s("Loading File: 100"), s("Loading File: 200")}));

    // Not a records file: its type told, the panel left alone.
    write("entries.tcl", {s("A102Entries"), G1{}.text()});
    // The big file left three texts in the panel, which would hide whether this refused file adds
    // one.
    panel.clear();
    prompt().clear();
    EXPECT_FALSE(LoadRecordsFile(QDir(folder).filePath(s("entries.tcl")), lines, interchange::ImportRecords, s(".TCL"),
                                 prompt(), [&panel](const QString& text) { panel << text; }));
    EXPECT_TRUE(prompt().lastText().startsWith(s("Not a Records file !"))) << prompt().lastText().toStdString();
    EXPECT_TRUE(panel.isEmpty());
}

// The check names the failing line counted from the header across the parts; a header passes
// whatever its check columns hold.
TEST_P(RecordsImportTest, TheCheckNamesTheFailingLineAcrossTheParts)
{
    const QString good = G1{}.text();
    QString bad = good;
    // Index 60 is column 61, a blank just after the ten letters of Ben Barnes. The line still has
    // its shape as a record, so the difference shows only in the check.
    bad[60] = QLatin1Char('Z');
    // The 19 characters of text and 99 blanks put the question marks in columns 119 and 120, where
    // they do not fit the header's text.
    QStringList lines{s("A108Records From VL") + QString(99, QLatin1Char(' ')) + s("??")};
    while (lines.size() < 50)
        lines << good;
    lines << lines.first() << bad; // part 02: its header, then the failing line
    QStringList panel;
    prompt().clear();
    EXPECT_FALSE(CheckRecordsFileIntegrity(lines, s("TCL"), prompt(), [&panel](const QString& text) { panel << text; }));
    EXPECT_EQ(prompt().lastText(), s("File fails integrity check in line 52"));
    EXPECT_EQ(panel, QStringList{s("Checking Integrity of File: 0")});

    // Without the damaged line, both headers with their question marks remain and the check
    // passes.
    lines.removeLast();
    prompt().clear();
    EXPECT_TRUE(CheckRecordsFileIntegrity(lines, s("TCL"), prompt(), [](const QString&) {}));
    EXPECT_TRUE(prompt().texts().isEmpty());
    // With the TXT type the same damaged line passes: the check is tied to TCL files.
    EXPECT_TRUE(CheckRecordsFileIntegrity({s("A108"), bad}, s("TXT"), prompt(), [](const QString&) {}));
}

// Bool() supplies false and true; the name function turns them into Comma and Point, so a failing
// run tells its separator.
INSTANTIATE_TEST_SUITE_P(PointAndComma, RecordsImportTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Point" : "Comma"; });

} // namespace
