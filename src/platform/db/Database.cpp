#include "platform/db/Database.h"

namespace velmora::db {

namespace {
[[noreturn]] void notImplemented() { throw Error(err::Generic, QStringLiteral("not implemented")); }
}

class DatabaseImpl {};
class QueryImpl {};

Row::Row(QStringList names, QVariantList values) : m_names(std::move(names)), m_values(std::move(values)) {}
bool Row::has(const QString& field) const { return indexOf(field) >= 0; }
int Row::indexOf(const QString& field) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
QVariant Row::value(const QString& field) const
{
    int i = indexOf(field);
    if (i < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(field));
    return m_values.at(i);
}
bool Row::isNull(const QString& field) const { return value(field).isNull(); }
int Row::toInt(const QString& field) const { return value(field).toInt(); }
qint64 Row::toLong(const QString& field) const { return value(field).toLongLong(); }
double Row::toDouble(const QString& field) const { return value(field).toDouble(); }
bool Row::toBool(const QString& field) const { return value(field).toBool(); }
QString Row::text(const QString& field) const { return value(field).toString(); }
QDate Row::date(const QString& field) const { return value(field).toDate(); }
QDateTime Row::dateTime(const QString& field) const { return value(field).toDateTime(); }
void Row::set(const QString& field, const QVariant& v)
{
    int i = indexOf(field);
    if (i < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(field));
    m_values[i] = v;
}

Query::Query() = default;
Query::~Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;
Query::Query(std::unique_ptr<QueryImpl> impl) : m_impl(std::move(impl)) {}
bool Query::next() { notImplemented(); }
const Row& Query::row() const { notImplemented(); }
std::vector<Row> Query::all() { notImplemented(); }

NewRow::NewRow(Database* db, TableDef table) : m_db(db), m_table(std::move(table)) {}
void NewRow::set(const QString&, const QVariant&) { notImplemented(); }
QVariant NewRow::value(const QString&) const { notImplemented(); }
qint64 NewRow::counter() const { notImplemented(); }
void NewRow::update() { notImplemented(); }

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::unique_ptr<DatabaseImpl> impl) : m_impl(std::move(impl)) {}
Database Database::create(const QString&) { notImplemented(); }
Database Database::open(const QString&, OpenMode, const QString&) { notImplemented(); }
bool Database::isOpen() const { return false; }
void Database::close() { m_impl.reset(); }
QString Database::path() const { notImplemented(); }
OpenMode Database::mode() const { notImplemented(); }
QStringList Database::tableNames() const { notImplemented(); }
bool Database::hasTable(const QString&) const { notImplemented(); }
TableDef Database::table(const QString&) const { notImplemented(); }
bool Database::hasField(const QString&, const QString&) const { notImplemented(); }
void Database::createTable(const TableDef&) { notImplemented(); }
void Database::dropTable(const QString&) { notImplemented(); }
void Database::addField(const QString&, const FieldDef&) { notImplemented(); }
void Database::deleteField(const QString&, const QString&) { notImplemented(); }
void Database::renameField(const QString&, const QString&, const QString&) { notImplemented(); }
void Database::resizeTextField(const QString&, const QString&, int) { notImplemented(); }
void Database::setAllowZeroLength(const QString&, const QString&, bool) { notImplemented(); }
void Database::createIndex(const QString&, const IndexDef&) { notImplemented(); }
void Database::dropIndex(const QString&, const QString&) { notImplemented(); }
int Database::execute(const QString&, const QVariantList&) { notImplemented(); }
Query Database::query(const QString&, const QVariantList&) { notImplemented(); }
std::vector<Row> Database::select(const QString&, const QVariantList&) { notImplemented(); }
std::optional<Row> Database::selectFirst(const QString&, const QVariantList&) { notImplemented(); }
NewRow Database::addNew(const QString&) { notImplemented(); }
Query Database::tableInIndexOrder(const QString&, const QString&) { notImplemented(); }
std::optional<Row> Database::seek(const QString&, const QString&, const QVariantList&) { notImplemented(); }
std::vector<Row> Database::seekAll(const QString&, const QString&, const QVariantList&) { notImplemented(); }
void Database::beginTransaction() { notImplemented(); }
void Database::commit() { notImplemented(); }
void Database::rollback() { notImplemented(); }
bool Database::inTransaction() const { return false; }
bool Database::hasPassword() const { notImplemented(); }
void Database::setPassword(const QString&, const QString&) { notImplemented(); }
void Database::compact(const QString&, const QString&) { notImplemented(); }
void Database::repair(const QString&, const QString&) { notImplemented(); }
void Database::compactTo(const QString&, const QString&, const QString&) { notImplemented(); }
void* Database::nativeHandle() const { return nullptr; }

Transaction::Transaction(Database& db) : m_db(db) { m_db.beginTransaction(); }
Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}
void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

int compareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

} // namespace velmora::db
