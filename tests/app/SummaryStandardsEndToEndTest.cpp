// Reports, Meet Summary, the Detailed Journal with Show Mark Standards as the screen first offers
// it, in a standard meet and in one divided by team: two tags, STD with 11.00 on the Boys 100 m
// and nothing else, AQ with no standard at all. The 100 m mark that meets 11.00 is flagged STD;
// no other mark of the meet is flagged, the field events' metric marks above 1 m included.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

const WalkRegistration summaryStandardsWalks{
    // Reports, Meet Summary: its first choices kept, Alt+O prints the journal from the preview
    // into summary-standards.pdf; Alt+C.
    {u"summarystandards"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onReportScreen(window, u"mnuRptMeetSummary"_s, u"frmRptMeetSummary"_s, u"the meet summary"_s, [&prompt](QWidget* form) {
             auto* journal = child<QRadioButton>(form, u"optReportType0"_s);
             auto* standards = child<QCheckBox>(form, u"chkRost1"_s);
             check(journal && journal->isChecked() && standards && standards->isChecked(),
                   u"the Detailed Journal with Show Mark Standards is offered first"_s);
             printPreviewTo(outPath(u"summary-standards.pdf"_s));
             workingIn() = form;
             // A button's letter presses it as a click does, a moment later.
             strike(Stroke{'o', Qt::Key_unknown, Qt::AltModifier});
             printedFromItsPreview(form, u"the journal"_s);
             check(prompt.texts().isEmpty(), u"the journal said nothing: "_s + prompt.texts().join(u'|'));
             closedWithAltC(form, u"the meet summary"_s);
         });
     }},
};

struct Mark {
    const char* athlete;
    const char* event; // the event's title as the journal heads it
    const char* shown; // the mark and place as the journal prints them
    bool flagged;      // STD beside it
};

// The meet of type `meetType`: the Boys 100 m (STD 11.00, metric), the long jump, the shot put
// and the high jump, all scored finals of Ames (Riverside) and Best (Northfield).
void meetOfStandards(const QString& path, int meetType)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    const auto [riverside, northfield] = riversideAndNorthfield(file, meetType);
    const QVariantMap boys{{"Event_sex", "B"}, {"Event_stat", "A"}};
    QVariantMap dash = boys;
    dash.insert({{"Event_no", 1}});
    const qint64 hundred = addEvent(file, dash);
    const auto field = [&](int no, const char* stroke) {
        QVariantMap fields = boys;
        fields.insert({{"Event_no", no}, {"Event_stroke", stroke}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        return addEvent(file, fields);
    };
    const qint64 longJump = field(2, "M");
    const qint64 shotPut = field(3, "R");
    const qint64 highJump = field(4, "K");
    const auto athlete = [&](const char* last, qint64 team) {
        return addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                               {"Ath_age", 17}, {"Team_no", team}});
    };
    const qint64 ames = athlete("Ames", riverside);
    const qint64 best = athlete("Best", northfield);
    const struct {
        qint64 event, athlete;
        int division;
        double mark;
        int place;
    } results[] = {{hundred, ames, 1, 10.95, 1}, {hundred, best, 2, 11.20, 2}, {longJump, ames, 1, 7.10, 1},
                   {longJump, best, 2, 6.85, 2},  {shotPut, best, 2, 14.20, 1},  {highJump, ames, 1, 1.60, 1}};
    for (const auto& r : results)
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", r.event}, {"Ath_no", r.athlete}, {"Div_no", r.division},
                                      {"Fin_heat", 1}, {"Fin_Time", r.mark}, {"Fin_course", "M"},
                                      {"Fin_place", r.place}});
    const qint64 standard = addMeetRow(file, u"TagNames"_s, {{"tag_name", "STD"}, {"for_timestd", true}});
    addMeetRow(file, u"TagNames"_s, {{"tag_name", "AQ"}, {"for_timestd", true}});
    addMeetRow(file, u"TimeStd"_s, {{"tag_ptr", standard}, {"tag_gender", "M"}, {"event_ptr", hundred}, {"low_age", 0},
                                    {"high_Age", 109}, {"Div_abbr", "  "}, {"tag_time", 11.0}, {"tag_course", "M"}});
    transaction.commit();
}

const Mark marks[] = {
    {"Ames", "#1 Boys 100 Meter Dash", "10.95 (1)", true},   {"Best", "#1 Boys 100 Meter Dash", "11.20 (2)", false},
    {"Ames", "#2 Boys Long Jump", "7.10m (1)", false},       {"Best", "#2 Boys Long Jump", "6.85m (2)", false},
    {"Best", "#3 Boys Shot Put", "14.20m (1)", false},       {"Ames", "#4 Boys High Jump", "1.60m (1)", false},
};

class SummaryStandards : public EndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(SummaryStandards, FlagOnlyTheMarksOfAnEventWithTheStandard)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    meetOfStandards(meet(), GetParam());
    ASSERT_TRUE(run(u"summarystandards"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"summary-standards.pdf"_s));
    for (const char* expected : {"Ames, Pat", "Best, Pat", "Riverside", "Northfield"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // Each mark on its event's line, under its athlete (by team: each athlete's events follow his
    // name), flagged as its event's standards say.
    const QStringList lines = text.split(u'\n');
    for (const Mark& m : marks) {
        SCOPED_TRACE(std::string(m.athlete) + " " + m.event);
        qsizetype athlete = -1;
        for (qsizetype i = 0; i < lines.size() && athlete < 0; ++i)
            if (lines.at(i).simplified().startsWith(QString::fromLatin1(m.athlete) + u", Pat"_s))
                athlete = i;
        ASSERT_GE(athlete, 0) << text.toStdString();
        qsizetype at = -1;
        for (qsizetype i = athlete + 1; i < lines.size() && at < 0; ++i)
            if (lines.at(i).simplified().startsWith(QString::fromLatin1(m.event)))
                at = i;
        ASSERT_GE(at, 0) << text.toStdString();
        const QString line = lines.at(at).simplified();
        EXPECT_TRUE(line.contains(QString::fromLatin1(m.shown))) << line.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(line.contains(u"STD"_s), m.flagged) << line.toStdString();
        EXPECT_FALSE(line.contains(u"AQ"_s)) << line.toStdString();
    }
    // The tag where it belongs and nowhere else.
    EXPECT_EQ(text.count(u"STD"_s), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(u" AQ"_s)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(MeetTypes, SummaryStandards, ::testing::Values(1, 3), [](const auto& info) {
    return std::string(info.param == 1 ? "Standard" : "DivisionsByTeam");
});

} // namespace
} // namespace velmora::test
