/*
 * Builds a small meet of two teams and five athletes and compares the lines EmailListLines returns
 * for it with the expected quoted text. The fixture's SetUp adds a division and the teams first,
 * then the athletes, who store the team keys. The test narrows the list through its options and
 * changes meet settings on the way. Those settings persist, so later checks depend on the setMeet
 * calls before them.
 */
#include "interchange/EmailExport.h"

#include "ImportFixture.h"

using namespace velmora;
using namespace velmora::interchange;

namespace {

class EmailExportTest : public test::ImportTest {
protected:
    void SetUp() override
    {
        test::ImportTest::SetUp();
        meet().execute(QStringLiteral("INSERT INTO Divisions (Div_no, Div_abbr, Div_name, beg_date, end_date) "
                                      "VALUES (3, 'JR', 'Juniors', '2008-01-01', '2009-12-31')"));
        // Hawks have region 1 and division 3; Owls have region 2, division 0 and no address, so
        // the filters below can tell them apart.
        hawks = team("Hawks \"A\"", "HAWK", "coach@hawks.org", 1, 3);
        owls = team("Owls", "OWL", "", 2, 0);
        // The unfiltered list is expected to hold only Ames and Best: Cole has no address, Dunn's
        // sex is X and Eve's team 999 does not exist.
        athlete("Ames", "Pat", "F", hawks, "pat@x.org", QDate(2008, 5, 1), {{"Pref_name", "Patty"}, {"Home_evetele", "555"}});
        athlete("Best", "Lee", "M", owls, "lee@x.org", QDate(2001, 5, 1));
        athlete("Cole", "Di", "M", hawks, "", QDate(2008, 5, 1));
        athlete("Dunn", "Al", "X", hawks, "al@x.org", QDate(2008, 5, 1));
        athlete("Eve", "Jo", "F", 999, "jo@x.org", QDate(2008, 5, 1));
    }
    qint64 team(const char* name, const char* abbr, const char* email, int region, int div)
    {
        return test::addMeetRow(meet(), QStringLiteral("Team"),
                                {{"Team_name", name}, {"Team_abbr", abbr},
                                 {"Team_email", *email ? QVariant(email) : QVariant()}, {"Team_region", region},
                                 {"Team_div", div}, {"Team_daytele", "123"}});
    }
    void athlete(const char* last, const char* first, const char* sex, qint64 teamNo, const char* email, QDate birth,
                 QVariantMap more = {})
    {
        // Inserting a map replaces equal keys already in more, so more can add columns but not
        // override these.
        more.insert({{"Last_name", last}, {"First_name", first}, {"Ath_Sex", sex}, {"Team_no", teamNo},
                     {"Home_email", QString::fromLatin1(email).isEmpty() ? QVariant() : QVariant(email)},
                     {"Birth_date", birth}});
        test::addMeetRow(meet(), QStringLiteral("Athlete"), more);
    }
    // Joined into one string, so a single comparison checks the number, order and text of the
    // lines.
    std::string lines(const EmailListOptions& o) { return EmailListLines(session, o).join(QLatin1Char('|')).toStdString(); }

    qint64 hawks = 0, owls = 0;
};

} // namespace

TEST_F(EmailExportTest, AthletesAndTeamsByTheirChoices)
{
    const std::string header = "\"Name\",\"Last Name\",\"First Name\",\"E-mail Address\",\"Home Phone\",\"\"";
    EXPECT_EQ(lines({}), header + "|\"Ames, Patty\",\"Ames\",\"Pat\",\"pat@x.org\",\"555\",\"\"|"
                                  "\"Best, Lee\",\"Best\",\"Lee\",\"lee@x.org\",\"\",\"\"");
    EmailListOptions o;
    o.sex = QStringLiteral("M");
    EXPECT_EQ(lines(o), header + "|\"Best, Lee\",\"Best\",\"Lee\",\"lee@x.org\",\"\",\"\"");
    o = {};
    o.teamNo = hawks;
    o.regionNo = 2; // no part for athletes
    EXPECT_EQ(lines(o), header + "|\"Ames, Patty\",\"Ames\",\"Pat\",\"pat@x.org\",\"555\",\"\"");
    // A division: by birth dates when the meet says so, by the teams' division when teams are
    // linked to divisions, else no condition.
    o = {};
    o.divNo = 3;
    // Header, Ames and Best: with neither setting turned on yet, division 3 drops nobody.
    EXPECT_EQ(EmailListLines(session, o).size(), 3);
    setMeet({{"usedivision_birthdateranges", true}});
    // Division 3 runs from 2008 to 2009, which keeps Ames (born 2008) and drops Best (born 2001).
    EXPECT_EQ(EmailListLines(session, o).size(), 2);
    setMeet({{"usedivision_birthdateranges", false}, {"linkteams_todivisions", true}});
    EXPECT_EQ(lines(o), header + "|\"Ames, Patty\",\"Ames\",\"Pat\",\"pat@x.org\",\"555\",\"\"");

    // The display name follows the meet's name order.
    setMeet({{"linkteams_todivisions", false}, {"Lastname_first", false}});
    EXPECT_TRUE(EmailListLines(session, {}).at(1).startsWith(QStringLiteral("\"Patty Ames\",")));

    // Teams: only those with an address; the name twice, its quotation marks doubled.
    o = {};
    o.exportStyle = 3;
    const std::string teams = "\"Team Name\",\"Team Name\",\"Team Abbr\",\"E-mail Address\",\"Office Phone\",\"\"";
    EXPECT_EQ(lines(o), teams + "|\"Hawks \"\"A\"\"\",\"Hawks \"\"A\"\"\",\"HAWK\",\"coach@hawks.org\",\"123\",\"\"");
    o.regionNo = 2;
    // Region 2 has only Owls, who have no address, so the header stands alone.
    EXPECT_EQ(lines(o), teams);
    o.regionNo = 0;
    o.divNo = 3;
    EXPECT_EQ(EmailListLines(session, o).size(), 2);
}
