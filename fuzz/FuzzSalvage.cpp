// Pages of a damaged file handed to repair: the salvage reads them without SQLite, so whatever
// the bytes say, it reads only inside the file and hands on rows no wider than their table.
#include "platform/db/Salvage.h"

#include "FuzzCheck.h"

#include <cstdint>

using velmora::db::detail::PageSalvage;

using velmora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PageSalvage salvage(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!salvage.readable())
        return 0;
    // Each table as wide as its number in the schema, of every kind in turn, and one table the
    // schema does not name, as a lost table of the program's layout would be.
    using Holds = PageSalvage::Holds;
    const Holds kinds[] = {Holds::Anything, Holds::Integer, Holds::Flag, Holds::Number, Holds::Text};
    QHash<QString, PageSalvage::Columns> tables;
    QStringList names;
    for (const PageSalvage::Object& o : salvage.objects()) {
        if (o.type != QLatin1String("table") || tables.contains(o.name.toLower()))
            continue;
        PageSalvage::Columns columns;
        for (qsizetype i = 0; i <= names.size() % 8; ++i)
            columns.push_back(kinds[(names.size() + i) % 5]);
        tables.insert(o.name.toLower(), columns);
        names.append(o.name);
    }
    tables.insert(QStringLiteral("lost"), PageSalvage::Columns(3, Holds::Anything));
    names.append(QStringLiteral("lost"));
    salvage.setTables(tables);

    salvage.markedRows(2, [](const std::vector<PageSalvage::Value>& v) { return v.size() == 2; },
                       [](qint64, const std::vector<PageSalvage::Value>& v) {
                           check(v.size() == 2, "a marked row has the width it was asked for");
                       });
    for (const QString& name : names) {
        const std::size_t width = tables.value(name.toLower()).size();
        salvage.rows(name, [&](qint64, const std::vector<PageSalvage::Value>& v) {
            check(v.size() <= width, "a row is no wider than its table");
        });
    }
    return 0;
}
