/*
 * Builds interchange lines column by column and runs them through the entries import against a
 * real meet database, so that a test states just the fields it cares about. The record builders
 * with fixed columns share one composer, which also adds the check value. The import fixture
 * copies a new meet, opens it in a session, empties its events and loads the settings; tests then
 * add events, import lines and query the tables through that same session. The export fixture
 * builds on it and reads the written work file back as bytes, lines and record codes.
 */
#pragma once

#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/EntriesImport.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

namespace velmora::test {

// A line of an interchange file: the record code, texts placed at their columns (from 1),
// blanks elsewhere and the check value.
inline QString tclLine(const QString& code, const QList<QPair<int, QString>>& fields)
{
    // Each text replaces as many blanks as it is long, so the columns behind it stay put. Fields
    // are applied in list order: where two overlap, the later one wins.
    QString body = code.leftJustified(interchange::BodyWidth, QLatin1Char(' '));
    for (const auto& [column, text] : fields)
        body.replace(column - 1, text.size(), text);
    // A text that runs over the right edge makes the body longer, so it is cut back to its width
    // before the check value is added.
    return interchange::FinishInterchangeLine(body.left(interchange::BodyWidth));
}

// An E1 line of an individual entry: event letter T/F, gender, distance, kind, ages, mark as
// entered with its course, the event number.
struct E1 {
    // The defaults are already padded to their column widths, as tclLine does no aligning. A test
    // that sets a distance or mark must keep the width: "   100" fills columns 16-21, and a bare
    // "100" would land in 16-18.
    QString trkField = QStringLiteral("T");
    QString gender = QStringLiteral("M");
    QString distance = QStringLiteral("   100");
    QString kind = QStringLiteral("A");
    QString lowAge = QStringLiteral("00");
    QString highAge = QStringLiteral("99");
    QString mark = QStringLiteral("   11.50");
    QString course = QStringLiteral("M");
    QString eventNo = QStringLiteral("  1");
    QString eventLetter = QStringLiteral(" ");
    QString hand = QStringLiteral("A");
    QString converted = QStringLiteral("   11.50");
    QString divisionCode;
    QString text() const
    {
        // The course is placed twice, behind the converted mark (column 43) and behind the mark as
        // entered (column 53), so one member sets both.
        QList<QPair<int, QString>> f{{14, trkField}, {15, gender}, {16, distance}, {22, kind}, {23, lowAge},
                                     {25, highAge},  {35, converted}, {43, course}, {44, hand}, {45, mark},
                                     {53, course},   {65, eventNo}, {84, eventLetter}};
        if (!divisionCode.isEmpty())
            f.append({99, divisionCode});
        return tclLine(QStringLiteral("E1"), f);
    }
};

// A D1 line: sex, number in the file, names, initial, competitor number, birth date, age.
inline QString d1(const QString& sex, int fileNo, const QString& last, const QString& first,
                  const QString& initial = QStringLiteral(" "), const QString& birth = QStringLiteral("        "),
                  const QString& age = QStringLiteral("  "), const QString& compNo = QString())
{
    // Names are padded and cut to 15 and 12 characters, but the competitor number is only padded.
    // One of six characters would reach column 54, where the birth date, placed later, overwrites
    // its last character.
    return tclLine(QStringLiteral("D1"), {{3, sex},
                                          {4, QStringLiteral("%1").arg(fileNo, 5)},
                                          {9, last.leftJustified(15, QLatin1Char(' '), true)},
                                          {24, first.leftJustified(12, QLatin1Char(' '), true)},
                                          {36, initial},
                                          {49, compNo.rightJustified(5, QLatin1Char(' '))},
                                          {54, birth},
                                          {62, age}});
}

// The abbreviation fills columns 3-6. A longer one is not cut here, but the name placed from
// column 7 overwrites the surplus as far as it reaches.
inline QString c1(const QString& abbr, const QString& name)
{
    return tclLine(QStringLiteral("C1"), {{3, abbr.leftJustified(4, QLatin1Char(' '))}, {7, name}});
}

// The type is written with two digits, so type 1 gives "A101Merge Meet Entries". Unlike the other
// builders, this one neither pads the line nor adds a check value.
inline QString a1(int type)
{
    return QStringLiteral("A1%1Merge Meet Entries").arg(type, 2, 10, QLatin1Char('0'));
}

inline QString b1(const QString& name, const QDate& first)
{
    return tclLine(QStringLiteral("B1"), {{3, name}, {93, interchange::FormatInterchangeDate(first)}});
}

// A new meet opened in a session of the test's own, named "Spring Open" from 1 May 2026, with
// helpers for events and for running the import.
class ImportTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(QStringLiteral("meet.mdb"));
        // If the copy fails, the assertion leaves SetUp here; googletest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        session.setMeetDatabasePath(path);
        // Removes the events before the settings and divisions are loaded, so a test counts and
        // matches only events it added itself.
        meet().execute(QStringLiteral("DELETE FROM Event"));
        setMeet({{"Meet_name1", "Spring Open"}, {"Meet_start", QDate(2026, 5, 1)}, {"Calc_date", QDate(2026, 5, 1)}});
        // Comes last, so that nothing left over from opening the meet is taken for a message of
        // the import.
        prompt().clear();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the database is closed before the base class takes down what it
        // set up.
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    db::Database& meet() { return session.MeetDatabase(); }

    // Changes columns of the meet and reloads what the session holds of them. A direct UPDATE
    // would leave the session working with the settings and divisions loaded earlier.
    void setMeet(const QVariantMap& values)
    {
        // Column names cannot be bound as parameters, so the key goes into the SQL text while the
        // value is bound. Without a WHERE clause the update reaches every row of the table.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            meet().execute(QStringLiteral("UPDATE Meet SET ") + it.key() + QStringLiteral(" = ?"), {it.value()});
        database::LoadMeetSettings(false, session);
        database::LoadDivisionCache(session);
    }

    // Adds an event from a full set of defaults, overridden by the given values, and returns the
    // number that other rows store as Event_ptr.
    qint64 addEvent(const QVariantMap& values)
    {
        QVariantMap row{{"Event_no", 1},     {"Ind_rel", "I"},      {"Event_gender", "M"},  {"Event_sex", "M"},
                        {"Event_dist", 100.0}, {"Event_stroke", "A"}, {"Low_age", 0},        {"High_Age", 109},
                        {"Multi_age", false}, {"Event_stat", "U"},   {"Seed_Meas", "M"},     {"Res_Meas", "M"},
                        {"Event_rounds", 1},  {"Div_no", 0},         {"Trk_Field", "T"}};
        // Keys compare case-sensitively in the map: to replace a default, a caller must spell it
        // as above, for example "High_Age". Another spelling would add a second entry for the
        // column.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        return addMeetRow(meet(), QStringLiteral("Event"), row);
    }

    // Puts the A1 and B1 lines in front of the given body and imports the whole. The type goes
    // both into the A1 line and into the inputs, so the two agree.
    interchange::EntriesImportResult import(const QStringList& body, int type = 1,
                                            const interchange::ImportOptions& options = {})
    {
        interchange::ImportInputs in;
        in.lines = QStringList{a1(type), b1(QStringLiteral("Spring Open"), QDate(2026, 5, 1))} + body;
        // Starts at 1 to leave the A1 line at its own length; the lines after it are brought to
        // the padded form, so tests may pass short ones.
        for (int i = 1; i < in.lines.size(); ++i)
            in.lines[i] = interchange::PadInterchangeLine(in.lines[i]);
        in.fileType = type;
        in.options = options;
        return interchange::ImportInterchangeEntries(in, session);
    }

    // The condition is given without the word WHERE, and its placeholders take the values in
    // order. COUNT(*) yields a row even for an empty table, so the result can be dereferenced
    // directly.
    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {})
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + table
                            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return meet().selectFirst(sql, values)->toInt(QStringLiteral("n"));
    }

    // For queries known to match: the row is dereferenced at once, so the query has to return one.
    db::Row first(const QString& sql, const QVariantList& values = {})
    {
        return *meet().selectFirst(sql, values);
    }

    // Built together with the fixture, before SetUp runs; it has no meet until SetUp hands it the
    // opened database.
    database::MeetSession session{prompt()};
};

// An import test that writes an export file into the program folder's work file and reads it
// back: its bytes, its lines (Windows-1252, CR LF), their record codes, and the files it is
// compared with.
class ExportFileTest : public ImportTest {
protected:
    QString workPath() const { return QDir(programDir()).filePath(QStringLiteral("temp.tcl")); }

    QByteArray written() const
    {
        QFile file(workPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList lines() const
    {
        // The CR LF after the last line would otherwise yield an empty entry at the end. Lone line
        // feeds do not split, so they stay visible inside a line.
        return files::fromWindows1252(written()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The record codes of the file, one blank between them.
    QString codes() const
    {
        QStringList c;
        for (const QString& line : lines())
            c << line.left(2);
        return c.join(QLatin1Char(' '));
    }

    // The nth line of a record code.
    QString line(const char* code, int nth = 0) const
    {
        for (const QString& x : lines()) {
            // The counter drops only on lines that match, because && skips it for the others. With
            // nth = 1 the first match compares 1 and lowers it to 0, and the second match is
            // returned.
            if (x.startsWith(QLatin1String(code)) && nth-- == 0)
                return x;
        }
        // Fewer matching lines than asked for give an empty text.
        return QString();
    }

    static QByteArray expected(const char* name)
    {
        QFile file(QDir(fixturesDir()).filePath(QStringLiteral("interchange/export/") + QString::fromUtf8(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace velmora::test
