/*
 * Tests the age grading of masters marks: how published event names become event codes, how the
 * factor tables are filled, and how a mark, an age and a sex give a graded mark and a percentage.
 * The grading tests fill a system database with factor tables, either the shipped ones or small
 * hand-worked ones, and add athletes to the meet database. Both databases then go into an
 * AgeGradeTables object that the compute functions read together with the settings. The settings
 * are shared state within a test and are read on each call, so a test sets its switches before it
 * grades.
 */
#include "CombinedEventsFixture.h"
#include "CommonMeetTest.h"

#include "common/AgeGrading.h"
#include "database/session/AgeGradingTables.h"

#include <QSet>

#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// Adds a second database, the system one with the factor tables, to the meet the base fixture
// provides. SetUp leaves it without tables, so a test that grades must first call smallTables() or
// CreateAgeGradingTables.
class AgeGradingTest : public test::CommonMeetTest {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        m_system = db::Database::create(meetPath(u"zorv-sys.mdb"_s));
    }
    // Reverse order of SetUp: the system database is closed before the base fixture tears down.
    void TearDown() override
    {
        m_system.close();
        CommonMeetTest::TearDown();
    }
    // The small hand-worked tables of the fixtures.
    void smallTables() { database::CreateAgeGradingTables(m_system, fixturesDir() + u"/agegrading"_s); }
    // The returned row number is the athlete number that the compute functions take to look up age
    // and sex.
    qint64 athlete(int age, const QString& sex)
    {
        return addRow(u"Athlete"_s, {{u"Last_name"_s, u"Masters"_s}, {u"Ath_age"_s, age}, {u"Ath_Sex"_s, sex}});
    }
    // Grades one mark with the current settings and returns the graded mark and the percentage.
    // Both start at -1, so an expected 0 must have been written by the function and can't be a
    // leftover. The sex passed in matters for an athlete number that has no row.
    std::pair<float, float> grade(float mark, const QString& trkField, const QString& kind, qint64 athNo,
                                  const QString& code, int subEventNo = 0, const QString& sex = u"M"_s)
    {
        common::AgeGradeTables tables(meet(), m_system);
        float graded = -1, percent = -1;
        EXPECT_TRUE(common::ComputeAgeGrade(graded, percent, mark, trkField, kind, sex, athNo, code, subEventNo,
                                            tables, settings()));
        return {graded, percent};
    }
    db::Database m_system;
};

// The same text can mean different events, so edition and sex are part of the lookup. "SH" is 110H
// for men and 100H for women, "10M" is ten miles and not ten metres, and "10K" is the road code
// 10000R while the 2006 "10000" stays 10000. An empty code means the event isn't graded; the next
// test skips such rows.
TEST_F(AgeGradingTest, PublishedNamesTakeTheProgramsCodes)
{
    struct Case {
        const char *edition, *sex, *name, *code;
    };
    const Case cases[] = {
        {"2006", "F", "1500 m", "1500"},  {"2006", "M", "Mile", "1MILE"},    {"2006", "M", "2 Mile", "2MILE"},
        {"2006", "M", "10000", "10000"},  {"2010", "M", "5 km", "5000R"},    {"2010", "F", "10 Mile", "10MILER"},
        {"2010", "M", "H. Mar", "HMAR"},  {"2010", "F", "Marathon", "MAR"},  {"2010", "M", "100 km", "100000R"},
        {"2015", "M", "SH", "110H"},      {"2015", "F", "SH", "100H"},       {"2015", "M", "LH", "400H"},
        {"2015", "F", "MILE", "1MILE"},   {"2015", "M", "10K", "10000R"},    {"2015", "M", "HM", "HMAR"},
        {"2015", "M", "5KW", "5000W"},    {"2015", "F", "MILEW", "1MILEW"},  {"2015", "M", "1500W", "1500W"},
        {"2015", "M", "SC", "3000SC"},    {"2015", "M", "60H", "60H"},       {"2015", "F", "4MT", "4MILE"},
        {"2015", "M", "10M", "10MILER"},  {"2015", "M", "WT", "WT"},         {"2015", "M", "100", "100"},
        {"2015", "M", "HMW", ""},         {"2015", "M", "MARW", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(database::ageGradingCode(QString::fromLatin1(c.edition), QString::fromLatin1(c.sex),
                                           QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.code))
            << c.name;
}

TEST_F(AgeGradingTest, ShippedFactorsReadBackAndGradeTheirOwnStandardsToAHundredPercent)
{
    database::CreateAgeGradingTables(m_system);
    // Every factor and standard as published, each code from the first edition that has it.
    struct Source {
        const char* edition;
        const char* file;
        const char* standard;
    };
    // The order decides which edition wins: a sex and code found in an earlier file is skipped in
    // the later ones.
    const Source sources[] = {{"2006", "wma2006_track_distance_factors.csv", "open_standard_s"},
                              {"2010", "wma2010_road_factors.csv", "open_standard_s"},
                              {"2015", "wma2015_all_events_factors.csv", "open_standard"}};
    // Keyed by sex and code together, such as "F1500", the form evt_code has in both tables.
    QHash<QString, double> openClass;
    for (const db::Row& r : m_system.select(u"SELECT * FROM occode06"_s))
        openClass.insert(r.text(u"evt_code"_s), r.toDouble(u"oc_value"_s));
    QHash<QString, double> factorOf; // sex, code and age
    for (const db::Row& r : m_system.select(u"SELECT * FROM agegrade06"_s))
        factorOf.insert(r.text(u"evt_code"_s) + u"/"_s + r.text(u"age"_s), r.toDouble(u"age_factor"_s));
    QSet<QString> before;
    int factors = 0;
    for (const Source& s : sources) {
        // Codes of the current file are kept apart from those of earlier files. An event has a row
        // for each age, so adding its code to "before" at once would skip the rows after the
        // first.
        QSet<QString> here;
        for (const auto& row : test::readCsv(database::ageGradingFolder() + u"/"_s + QString::fromLatin1(s.file))) {
            const QString code = database::ageGradingCode(QString::fromLatin1(s.edition), row[u"sex"_s], row[u"event"_s]);
            const QString key = row[u"sex"_s] + code;
            if (code.isEmpty() || before.contains(key))
                continue;
            here.insert(key);
            // Checked before value(), which would quietly return 0 for a missing key.
            ASSERT_TRUE(openClass.contains(key)) << key.toStdString();
            // Compared as singles, because the tables hold single-precision values widened to
            // double.
            EXPECT_EQ(float(openClass.value(key)), row[QString::fromLatin1(s.standard)].toFloat());
            const QString factorKey = key + u"/"_s + row[u"age"_s];
            if (row[u"factor"_s].toDouble() <= 0.0) { // blank or 0: not defined
                EXPECT_FALSE(factorOf.contains(factorKey)) << factorKey.toStdString();
                continue;
            }
            ASSERT_TRUE(factorOf.contains(factorKey)) << factorKey.toStdString();
            EXPECT_EQ(float(factorOf.value(factorKey)), row[u"factor"_s].toFloat());
            ++factors;
        }
        before.unite(here);
    }
    // The loop only proves that published values reached the tables. Equal counts also prove that
    // the tables hold nothing beyond them.
    EXPECT_EQ(int(factorOf.size()), factors);
    EXPECT_EQ(int(openClass.size()), before.size());
    EXPECT_EQ(m_system.seek(u"occode06"_s, u"Evtcode"_s, {u"F1500"_s})->toDouble(u"oc_value"_s), double(232.57f));

    // A mark equal to the age standard is 100 %.
    QHash<QString, qint64> athletes;
    {
        // One transaction covers all 192 athletes, ages 5 to 100 for both sexes. They are found
        // again by keys such as "M47".
        db::Transaction transaction(meet());
        for (int age = 5; age <= 100; ++age)
            for (const QString& sex : {u"M"_s, u"F"_s})
                athletes.insert(sex + QString::number(age), athlete(age, sex));
        transaction.commit();
    }
    // With one-year grading each age uses its own factor, which the loop over the single factors
    // depends on.
    settings().stdevt_oneyragegrade = true;
    common::AgeGradeTables tables(meet(), m_system);
    const QSet<QString> fieldCodes{u"HJ"_s, u"PV"_s, u"LJ"_s, u"TJ"_s, u"HT"_s, u"SP"_s, u"DT"_s, u"JT"_s, u"WT"_s};
    int graded = 0;
    // Values as the program reads them: a single to seven digits.
    const auto read = [](double v) { return QString::number(float(v), 'g', 7).toDouble(); };
    for (auto it = factorOf.cbegin(); it != factorOf.cend(); ++it) {
        const QString key = it.key().section(u'/', 0, 0);
        const QString sex = key.left(1), code = key.mid(1);
        const int age = it.key().section(u'/', 1).toInt();
        // The age standard is the open standard divided by the factor, rounded half up to
        // hundredths: 50 / 1.2 = 41.666 becomes 41.67.
        double standard = std::floor(read(openClass.value(key)) / read(it.value()) * 100.0 + 0.5) / 100.0;
        const bool field = fieldCodes.contains(code);
        // Walks longer than 10000 m have standards in whole seconds, as road events do: 20000W
        // counts, 5000W and 10000W don't. Mile walks are excluded by name, since their code isn't
        // a plain number. The test for a final R below also takes in MAR and HMAR.
        const bool walk = code.endsWith(u"W"_s) && !code.contains(u"MILE"_s) && code.chopped(1).toInt() > 10000;
        if (!field && (code.endsWith(u"R"_s) || walk))
            standard = std::floor(standard + 0.5);
        float markGraded = 0, percent = 0;
        try {
            common::ComputeAgeGrade(markGraded, percent, float(standard), field ? u"F"_s : u"T"_s, u"A"_s, sex,
                                    athletes.value(sex + QString::number(age)), code, 0, tables, settings());
        } catch (const std::exception& e) {
            // An exception is recorded with its event and age, and the loop goes on to the
            // remaining factors.
            ADD_FAILURE() << key.toStdString() << " age " << age << ": " << e.what();
        }
        EXPECT_EQ(percent, 100.0f) << key.toStdString() << " age " << age << " standard " << standard;
        ++graded;
    }
    EXPECT_EQ(graded, factors);

    // Five-year factors: 47 takes 45's.
    settings().stdevt_oneyragegrade = false;
    const float at45 = *tables.factor(u"M100"_s, 45);
    // If the factors for 45 and 47 were equal, the check below couldn't tell which one was used.
    ASSERT_NE(at45, *tables.factor(u"M100"_s, 47));
    float markGraded = 0, percent = 0;
    common::ComputeAgeGrade(markGraded, percent, 12.0f, u"T"_s, u"A"_s, u"M"_s, athletes.value(u"M47"_s), u"100"_s, 0,
                            tables, settings());
    // A graded time is raised to the next hundredth: adding 0.0099 and cutting turns 11.115 into
    // 11.12 but leaves 9.88 as it is. The 1e-9 keeps a product that lands just under a whole
    // hundredth from losing one.
    const double expected = std::floor((12.0 * double(at45) + 0.0099) * 100.0 + 1e-9) / 100.0;
    EXPECT_FLOAT_EQ(markGraded, float(expected));
}

TEST_F(AgeGradingTest, MarksFactorsAndStandards)
{
    smallTables();
    const qint64 m47 = athlete(47, u"M"_s), m29 = athlete(29, u"M"_s), m103 = athlete(103, u"M"_s),
                 m50 = athlete(50, u"M"_s);
    // Events on their own use one-year factors and sub-events five-year ones, so the sub-event
    // number alone changes the result for the athlete of 47.
    settings().stdevt_oneyragegrade = true;
    settings().multievt_fiveyragegrade = true;
    struct Case {
        const char* name;
        float mark;
        const char* trkField;
        const char* kind;
        qint64 athlete;
        const char* code;
        int subEvent;
        float graded, percent;
    };
    // The mark 12.341 expects the same 11.12 and 89.96 % that 12.35 gives this athlete in the
    // inches test, so it counts as 12.35. The three 1000-second cases differ only in the standard:
    // rounded to whole seconds it gives 185.6 %, with hundredths kept 185.59 %.
    const Case cases[] = {
        {"three decimals", 12.341f, "T", "A", m47, "100", 0, 11.12f, 89.96f},
        {"sub-event with five-year factors", 12.35f, "T", "A", m47, "100", 1, 9.88f, 101.21f},
        {"29 is 29", 12.35f, "T", "A", m29, "100", 1, 11.12f, 89.96f},
        {"103 is 100", 12.35f, "T", "A", m103, "100", 0, 6.18f, 161.94f},
        {"no factor: 1", 12.35f, "T", "A", m50, "100", 0, 12.35f, 80.97f},
        {"no mark", 0.0f, "T", "A", m47, "100", 0, 0.0f, 0.0f},
        {"no open class", 12.35f, "T", "A", m47, "200", 0, 0.0f, 0.0f},
        {"discus", 45.01f, "F", "O", m47, "DT", 0, 54.01f, 108.02f},
        {"road standard in whole seconds", 1000.0f, "T", "B", m47, "10000R", 0, 1000.0f, 185.6f},
        {"short walk keeps hundredths", 1000.0f, "T", "D", m47, "5000W", 0, 1000.0f, 185.59f},
        {"long walk in whole seconds", 1000.0f, "T", "D", m47, "20000W", 0, 1000.0f, 185.6f},
        {"unknown athlete, one-year: age 0 and the sex given", 12.35f, "T", "A", 99999, "100", 0, 8.65f, 138.79f},
        {"unknown athlete, five-year: age 20", 12.35f, "T", "A", 99999, "100", 0, 11.74f, 85.26f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name selects the setting here and the sex below, so renaming one of the
        // unknown-athlete cases changes what it tests.
        settings().stdevt_oneyragegrade = QString::fromLatin1(c.name) != u"unknown athlete, five-year: age 20"_s;
        const QString sex = QString::fromLatin1(c.name).contains(u"one-year: age 0"_s) ? u"F"_s : u"M"_s;
        const auto [graded, percent] = grade(c.mark, QString::fromLatin1(c.trkField), QString::fromLatin1(c.kind),
                                             c.athlete, QString::fromLatin1(c.code), c.subEvent, sex);
        EXPECT_FLOAT_EQ(graded, c.graded);
        EXPECT_FLOAT_EQ(percent, c.percent);
    }
    // The last case left one-year grading off.
    settings().stdevt_oneyragegrade = true;
    settings().rounddown_toevencentimeter = true;
    // 45.01 × 1.2 = 54.012 is cut to 54.01 and then to the even 54.00 for the discus. The long
    // jump keeps 54.01, and 54.02 is already even.
    EXPECT_FLOAT_EQ(grade(45.01f, u"F"_s, u"O"_s, m47, u"DT"_s).first, 54.0f);
    EXPECT_FLOAT_EQ(grade(45.01f, u"F"_s, u"M"_s, m47, u"LJ"_s).first, 54.01f);
    EXPECT_FLOAT_EQ(grade(45.02f, u"F"_s, u"O"_s, m47, u"DT"_s).first, 54.02f);
}

// The graded mark comes back in the unit of the mark, while the percentage is worked out in
// metres.
TEST_F(AgeGradingTest, FieldMarksInInchesAreGradedInMetresAndGivenBackInInches)
{
    smallTables();
    const qint64 m47 = athlete(47, u"M"_s);
    settings().stdevt_oneyragegrade = true;
    settings().rounddown_toevencentimeter = true;
    // Discus and long jump at 47: factor 1.2, age standards 50 / 1.2 = 41.67 m and 8 / 1.2 = 6.67 m.
    struct Case {
        const char* name;
        float mark;
        const char* measure;
        const char* trkField;
        const char* kind;
        const char* code;
        float graded, percent;
    };
    // The percentage uses the metric mark before grading: 45.00 / 41.67 is 107.99 % and 45.01 /
    // 41.67 is 108.02 %, although both discus marks in inches come back as 2126.37.
    const Case cases[] = {
        // 147-08 is 45.00 m, graded 54.00 m, back in inches with the discus's centimetre: 54.01 m.
        {"English discus", 1772.0f, "E", "F", "O", "DT", 2126.37f, 107.99f},
        {"the same discus in metres", 45.0f, "M", "F", "O", "DT", 54.0f, 107.99f},
        // 45.01 m grades to 54.01 m, down to the even 54.00 m before it turns into inches.
        {"an odd centimetre goes down first", 1772.05f, "E", "F", "O", "DT", 2126.37f, 108.02f},
        // 20-00 is 6.09 m, graded 7.30 m, back with the jump's half centimetre: 7.305 m.
        {"English long jump", 240.0f, "E", "F", "M", "LJ", 287.59f, 91.3f},
        {"a time whatever the measure", 12.35f, "E", "T", "A", "100", 11.12f, 89.96f},
        {"no mark", 0.0f, "E", "F", "O", "DT", 0.0f, 0.0f},
    };
    common::AgeGradeTables tables(meet(), m_system);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float graded = -1, percent = -1;
        EXPECT_TRUE(common::ComputeAgeGradeInMeasure(graded, percent, c.mark, QString::fromLatin1(c.measure),
                                                     QString::fromLatin1(c.trkField), QString::fromLatin1(c.kind),
                                                     u"M"_s, m47, QString::fromLatin1(c.code), 0, tables, settings()));
        EXPECT_FLOAT_EQ(graded, c.graded);
        EXPECT_FLOAT_EQ(percent, c.percent);
    }
}

} // namespace
