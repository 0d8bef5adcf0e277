#pragma once

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace velmora::test {

// A test with its own meet session; meets are created in the test's meet folder.
class MeetTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    database::MeetSession& session() { return m_session; }
    // Creates a current meet database at meet.mdb (through the program's creation).
    QString createMeet();
    // Creates a current meet database and opens it exclusively as the session's database.
    db::Database& createAndOpenMeet();
    db::Database& meetDb() { return m_session.MeetDatabase(); }

    // The progress captions shown, in order ("" for hiding the panel).
    QStringList progress() const { return m_progress; }

private:
    database::MeetSession m_session{prompt()};
    QStringList m_progress;
};

// An older layout of a table: the expected current layout without some fields (and without
// every index using them), without the named indexes, and with text fields of other lengths.
db::TableDef olderTable(const QString& table, const QStringList& withoutFields,
                        const QStringList& withoutIndexes = {}, const QList<std::pair<QString, int>>& textSizes = {});

// Replaces a table of the database by the given layout, filled with the given rows.
void replaceTable(db::Database& database, const db::TableDef& def, const QList<QVariantMap>& rows = {});

// A table's layout as text, for comparing layouts with readable differences.
QString describe(const db::FieldDef& field);
QString describe(const db::IndexDef& index);
QString describe(const db::TableDef& table);
QStringList describe(const QList<db::TableDef>& tables);

int rowCount(db::Database& database, const QString& table);
QStringList fieldNames(const db::TableDef& table);
QStringList indexNames(const db::TableDef& table);

} // namespace velmora::test
