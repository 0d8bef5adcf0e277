#include "reports/ReportDatabase.h"

#include "database/session/SideDatabases.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

const QString parametersTable = u"parameters"_s;
const QString languageTable = u"language"_s;

// Every work table is there with its fields of the types this program writes: a file left by
// a program whose layout differed in a field's type is rebuilt even under the same revision.
bool layoutCurrent(db::Database& database)
{
    for (const ReportTableDef& def : reportWorkTables()) {
        if (!database.hasTable(def.table.name))
            return false;
        const db::TableDef stored = database.table(def.table.name);
        for (const db::FieldDef& field : def.table.fields) {
            const db::FieldDef* found = stored.field(field.name);
            if (!found || found->type != field.type)
                return false;
        }
    }
    return true;
}

// The stored `table` holds the fields of `def`, each as `def` makes it, and no other.
bool sameFields(const db::TableDef& stored, const db::TableDef& def)
{
    if (stored.fields.size() != def.fields.size() || !stored.indexes.isEmpty())
        return false;
    for (qsizetype i = 0; i < def.fields.size(); ++i) {
        const db::FieldDef& s = stored.fields.at(i);
        const db::FieldDef& d = def.fields.at(i);
        if (s.name != d.name || s.type != d.type || s.size != d.size || s.allowZeroLength != d.allowZeroLength
            || s.required != d.required || s.autoIncrement != d.autoIncrement)
            return false;
    }
    return true;
}

// The stored revision date, when the file has a `parameters` table with a rev_date field and
// a row, and its work tables have the current layout. Anything less is treated as outdated so
// that the file is rebuilt.
bool isCurrent(db::Database& database, const QDate& revision)
{
    if (!database.hasTable(parametersTable) || !layoutCurrent(database))
        return false;
    const db::TableDef parameters = database.table(parametersTable);
    const db::FieldDef* revDate = parameters.field(u"rev_date"_s);
    if (!revDate || revDate->type != db::FieldType::Date)
        return false;
    const auto row = database.selectFirst(u"SELECT rev_date FROM parameters"_s);
    return row && row->date(u"rev_date"_s) == revision;
}

// The language table holds its one row in English already, as its fill would write it (a start
// after one whose main language is English, say).
bool holdsEnglishRow(db::Database& database)
{
    const std::vector<db::Row> rows = database.select(u"SELECT * FROM language"_s);
    if (rows.size() != 1)
        return false;
    for (const LabelDef& label : keywordLabels()) {
        if (rows.front().isNull(label.key) || rows.front().text(label.key) != label.english)
            return false;
    }
    return true;
}

void dropAllTables(db::Database& database)
{
    for (const QString& table : database.tableNames())
        database.dropTable(table);
}

void createWorkTables(db::Database& database, const QDate& revision)
{
    for (const ReportTableDef& def : reportWorkTables()) {
        if (def.fieldDefaults) {
            db::TableDef table = def.table;
            SetFieldDefaults(table);
            database.createTable(table);
        } else {
            database.createTable(def.table);
        }
        if (def.table.name == parametersTable) {
            db::NewRow row = database.addNew(parametersTable);
            row.set(u"rev_date"_s, revision);
            row.update();
        }
    }
}

// The report database keeps the names and addresses of the last roster printed: only its
// owner may read it.
void restrictToOwner(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Opens the existing file, or creates it. A file the engine does not recognise holds nothing
// worth keeping (every table is scratch), so it is replaced rather than failing at every start.
// A journal beside it is judged as beside every file of the program folder, and what was done
// with it said.
db::Database openOrCreate(const QString& path, db::OpenMode mode, ui::Prompt& prompt, bool* created)
{
    *created = false;
    if (QFileInfo::exists(path)) {
        try {
            return database::OpenProgramDatabase(path, mode, [&prompt](const QString& text) { prompt.message(text); });
        } catch (const db::Error& e) {
            if (e.number() != db::err::UnrecognizedDatabase)
                throw;
            if (!QFile::remove(path))
                throw;
        }
    }
    *created = true;
    db::Database database = db::Database::create(path);
    restrictToOwner(path);
    return database;
}

} // namespace

QString reportDatabasePath() { return files::reportDatabaseFile(); }

void SetFieldDefaults(db::TableDef& table)
{
    for (db::FieldDef& field : table.fields)
        if (field.type == db::FieldType::Text)
            field.allowZeroLength = true;
}

bool CreateReportDatabase(const QDate& programRevisionDate, QList<KeywordLabelRow>& keywordLabels, ui::Prompt& prompt,
                          db::Database* keepOpen)
{
    const QString path = reportDatabasePath();
    try {
        bool created = false;
        db::Database database = openOrCreate(path, keepOpen ? db::OpenMode::Exclusive : db::OpenMode::Shared, prompt, &created);
        restrictToOwner(path);

        db::TableDef language;
        language.name = languageTable;
        if (!AddLabelFields(language, prompt)) {
            prompt.error(u"Problem: "_s);
            return false;
        }

        db::Transaction transaction(database);
        bool fillEnglish = true;
        if (created || !isCurrent(database, programRevisionDate)) {
            dropAllTables(database);
            createWorkTables(database, programRevisionDate);
            database.createTable(language);
        } else if (database.hasTable(languageTable) && sameFields(database.table(languageTable), language)) {
            // The table is as it would be made again: only its row is new. A row in English
            // already is kept, and the file is not written (nor waited for on the disk).
            if (holdsEnglishRow(database))
                fillEnglish = false;
            else
                database.execute(u"DELETE FROM language"_s);
        } else {
            if (database.hasTable(languageTable))
                database.dropTable(languageTable);
            database.createTable(language);
        }
        if (fillEnglish && !FillEnglishLabels(database, languageTable, prompt)) {
            prompt.error(u"Problem: "_s);
            return false;
        }

        // Read the row back, so the array holds what the table really holds.
        const db::TableDef stored = database.table(languageTable);
        const auto row = database.selectFirst(u"SELECT * FROM language"_s);
        if (!row)
            throw db::Error(db::err::NoCurrentRecord, u"No current record."_s);
        QList<KeywordLabelRow> labels;
        for (const db::FieldDef& field : stored.fields)
            labels.append({field.name, field.size, row->text(field.name), u" "_s});
        transaction.commit();
        keywordLabels = labels;
        if (keepOpen)
            *keepOpen = std::move(database);
        return true;
    } catch (const db::Error& e) {
        prompt.error(u"Problem: "_s + errors::failureOfCommand(u"Preparing the report database"_s, e));
        return false;
    }
}

} // namespace velmora::reports
