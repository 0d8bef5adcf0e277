/*
 * Builds table layouts as plain values and gives database tests a fixture that fills and reads
 * such tables. A test typically creates a database at dbPath(), passes athleteTable() to
 * createTable, then adds rows with addAthlete and checks them with count. PrintTo sits in the
 * namespace of TableDef because GoogleTest finds it there by argument-dependent lookup.
 * EXPECT_DB_ERROR runs its statement inside a lambda, so it can be used as an expression; when no
 * db::Error is thrown it records a failure and yields an empty string.
 */
#pragma once

#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QFile>

#include <ostream>

namespace velmora::db {

// Readable layouts in test failures.
inline void PrintTo(const TableDef& t, std::ostream* os)
{
    *os << t.name.toStdString() << " {";
    // Flags appear only when set, so the Last_name field of athleteTable() ends in "(20)" with
    // nothing after it.
    for (const FieldDef& f : t.fields)
        *os << " " << f.name.toStdString() << ":" << fieldTypeName(f.type).toStdString() << "(" << f.size << ")"
            << (f.allowZeroLength ? " zl" : "") << (f.autoIncrement ? " counter" : "") << (f.required ? " req" : "");
    // Fields keep their index order, as in "[Name:Last_name,First_name]".
    for (const IndexDef& i : t.indexes)
        *os << " [" << i.name.toStdString() << ":" << i.fields.join(u',').toStdString() << (i.primary ? " primary" : "")
            << (i.unique ? " unique" : "") << "]";
    *os << " }";
}

} // namespace velmora::db

namespace velmora::db::test {

// Expects `statement` to throw a db::Error with `number` and returns its description.
#define EXPECT_DB_ERROR(statement, expectedNumber)                                                            \
    [&]() -> QString {                                                                                \
        try {                                                                                         \
            statement;                                                                                \
        } catch (const ::velmora::db::Error& e) {                                                     \
            EXPECT_EQ(e.number(), expectedNumber) << e.description().toStdString();                           \
            return e.description();                                                                   \
        }                                                                                             \
        ADD_FAILURE() << "no db::Error thrown by " #statement;                                        \
        return QString();                                                                             \
    }()

// Flags other than name, type and size keep the defaults of FieldDef; callers set them on the
// returned copy, as counter() does.
inline FieldDef field(const QString& name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

inline FieldDef counter(const QString& name)
{
    FieldDef f = field(name, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

inline IndexDef index(const QString& name, const QStringList& fields, bool primary = false)
{
    IndexDef i;
    i.name = name;
    i.fields = fields;
    i.primary = primary;
    // Uniqueness follows the primary flag, so a secondary index made here accepts duplicates
    // unless the caller changes the result.
    i.unique = primary;
    return i;
}

// An athlete-like table: a counter, names, a number with a primary index and a name index.
inline TableDef athleteTable()
{
    TableDef t;
    t.name = QStringLiteral("Athlete");
    t.fields = {counter(QStringLiteral("Ath_no")), field(QStringLiteral("Last_name"), FieldType::Text, 20),
                field(QStringLiteral("First_name"), FieldType::Text, 20), field(QStringLiteral("Team_no"), FieldType::Long),
                field(QStringLiteral("Ath_Sex"), FieldType::Text, 1), field(QStringLiteral("Birth_date"), FieldType::Date),
                field(QStringLiteral("Ath_age"), FieldType::Integer), field(QStringLiteral("Eligible"), FieldType::Boolean)};
    // Only PrimaryKey is unique, which lets a test add the same name five times in a row.
    t.indexes = {index(QStringLiteral("PrimaryKey"), {QStringLiteral("Ath_no")}, true),
                 index(QStringLiteral("Name"), {QStringLiteral("Last_name"), QStringLiteral("First_name")}),
                 index(QStringLiteral("Team"), {QStringLiteral("Team_no"), QStringLiteral("Ath_Sex")})};
    return t;
}

class DbTest : public velmora::test::FolderTest {
protected:
    QString dbPath(const QString& name = QStringLiteral("meet.mdb")) const { return meetPath(name); }

    // Adds an athlete and returns its number.
    static qint64 addAthlete(Database& db, const QString& last, const QString& first, qint64 team = 1,
                             const QString& sex = QStringLiteral("M"))
    {
        // Ath_no is not set here; its value is read back through counter() once update() has run.
        // No transaction is opened, so a caller can group several calls in one.
        NewRow row = db.addNew(QStringLiteral("athlete"));
        row.set(QStringLiteral("last_name"), last);
        row.set(QStringLiteral("first_name"), first);
        row.set(QStringLiteral("team_no"), team);
        row.set(QStringLiteral("ath_sex"), sex);
        row.update();
        return row.counter();
    }

    static qint64 count(Database& db, const QString& table)
    {
        // An aggregate without GROUP BY gives one row even for an empty table, so there is a row
        // to read, holding 0. The table name is joined in unquoted and must be a plain identifier.
        return db.selectFirst(QStringLiteral("SELECT count(*) AS n FROM ") + table)->toLong(QStringLiteral("n"));
    }

    static QByteArray bytes(const QString& path)
    {
        // A file that cannot be opened gives the same empty result as an empty file.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace velmora::db::test
