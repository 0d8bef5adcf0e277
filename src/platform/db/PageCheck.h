#pragma once

#include <QStringList>

namespace velmora::db {

class Database;

// Reads every page of the named tables and of their indexes through the engine's own b-tree
// code, each page's cells checked to lie inside it, in one read transaction: a damaged page that
// no read has met yet is found now rather than when a search or a list meets it. The rows are not
// read, so this costs about what reaching each page costs. Tables the file does not hold are
// passed over. Throws UnrecognizedDatabase ("The database '...' is damaged (...)") at a damaged
// page.
void checkPages(const Database& database, const QStringList& tables);

} // namespace velmora::db
