/*
 * Sets up the two databases for the annotation tests and gives them helpers to fill and read them.
 * The report database is created on disk by the report code and then opened, while the meet
 * database starts new and gets just the listed tables. Tear-down closes both before the base
 * fixture finishes.
 */
#include "AnnotationTestSupport.h"

#include "database/schema/MeetDatabaseCreate.h"

using namespace Qt::StringLiterals;

namespace velmora::test {

void AnnotationTest::SetUp()
{
    FolderTest::SetUp();
    QDir(programDir()).mkpath(u"reports"_s);
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    reports = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);

    meet = db::Database::create(meetPath(u"annotations.mdb"_s));
    for (const char* table : {"Event", "Eventmulti", "Multiage", "RecordTags", "RecordsbyEvent", "TagNames", "TimeStd"})
        ASSERT_TRUE(database::CreateMeetTable(meet, QString::fromLatin1(table))) << table;

    m_services = std::make_shared<common::BasicMeetServices>();
    m_services->values.Meet_class = 1;
    m_services->values.Meet_meettype = 1;
    // Formats are pinned to US English so the machine's own locale can't change a result; the
    // separator alone then follows the test parameter.
    m_services->systemFormats = common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    m_services->systemFormats.decimalPoint = decimalPoint();
}

void AnnotationTest::TearDown()
{
    meet.close();
    reports.close();
    FolderTest::TearDown();
}

QString AnnotationTest::dec(const QString& text) const
{
    QString result = text;
    // Replaces every full stop, so pass the number alone: "A. Runner" would become "A, Runner".
    if (!decimalPoint())
        result.replace(u'.', u',');
    return result;
}

qint64 AnnotationTest::add(const QString& table, const QVariantMap& fields)
{
    db::NewRow row = meet.addNew(table);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        row.set(it.key(), it.value());
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

std::vector<db::Row> AnnotationTest::reportRows(const QString& table)
{
    return reports.select(u"SELECT * FROM "_s + table);
}

common::GridArray AnnotationTest::ageGroup(int low, int high, const QString& gender)
{
    return ageGroups({{low, high, gender}});
}

common::GridArray AnnotationTest::ageGroups(const QList<std::tuple<int, int, QString>>& groups)
{
    // Rows count from 1, the list from 0: {8, 9, "F"} as the second group fills row 2 with "2", 8,
    // 9 and "F" in columns 0, 1, 2 and 5.
    common::GridArray array(1, int(groups.size()), 0, 5);
    for (int i = 0; i < groups.size(); ++i) {
        array.set(i + 1, 0, QString::number(i + 1));
        array.set(i + 1, 1, std::get<0>(groups.at(i)));
        array.set(i + 1, 2, std::get<1>(groups.at(i)));
        array.set(i + 1, 5, std::get<2>(groups.at(i)));
    }
    return array;
}

} // namespace velmora::test
