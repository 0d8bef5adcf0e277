#include "platform/db/TableLayout.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace velmora::db {

namespace {

Error malformed(QStringView line, const QString& why)
{
    return Error(err::SyntaxError, QStringLiteral("Table layout '%1': %2.").arg(line.toString(), why));
}

// Splits at commas outside brackets and parentheses.
QStringList splitItems(QStringView text)
{
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar(u',');
        if (c == u'[' || c == u'(')
            ++depth;
        else if (c == u']' || c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            const QString item = text.mid(start, i - start).trimmed().toString();
            if (!item.isEmpty())
                items.append(item);
            start = i + 1;
        }
    }
    return items;
}

FieldDef parseField(QStringView line, const QString& name, QStringView type)
{
    // A type letter, a size (Text only) and flags: read by hand, as every field of every layout
    // is read at each start.
    static const QHash<QChar, FieldType> types{
        {u'B', FieldType::Boolean},  {u'Y', FieldType::Byte},   {u'I', FieldType::Integer}, {u'L', FieldType::Long},
        {u'C', FieldType::Currency}, {u'S', FieldType::Single}, {u'F', FieldType::Double},  {u'D', FieldType::Date},
        {u'M', FieldType::Memo},     {u'T', FieldType::Text},
    };
    const auto letter = type.isEmpty() ? types.cend() : types.constFind(type.front());
    qsizetype at = 1;
    while (at < type.size() && type.at(at) >= u'0' && type.at(at) <= u'9')
        ++at;
    const QStringView size = type.mid(1, at - 1);
    const QStringView flags = type.mid(at);
    const bool flagsOnly =
        std::all_of(flags.begin(), flags.end(), [](QChar c) { return c == u'+' || c == u'!' || c == u'*'; });
    if (letter == types.cend() || !flagsOnly || (!size.isEmpty() && *letter != FieldType::Text))
        throw malformed(line, QStringLiteral("'%1' is not a type").arg(type.toString()));
    FieldDef f;
    f.name = name;
    f.type = *letter;
    f.size = size.toInt();
    f.autoIncrement = flags.contains(u'+');
    f.required = flags.contains(u'!');
    f.allowZeroLength = flags.contains(u'*');
    return f;
}

void appendFields(QStringView line, const QString& item, QList<FieldDef>& fields)
{
    static const QRegularExpression slotGroup(QStringLiteral(R"(^\[(.*)\]x(\d+)$)"));
    static const QRegularExpression run(QStringLiteral(R"(^(\w+?)1\.\.(\d+)$)"));
    if (const auto m = item.startsWith(u'[') ? slotGroup.match(item) : QRegularExpressionMatch(); m.hasMatch()) {
        const QStringList slot = splitItems(m.captured(1));
        for (int n = 1; n <= m.captured(2).toInt(); ++n)
            for (const QString& f : slot) {
                const QStringList parts = f.split(u' ', Qt::SkipEmptyParts);
                if (parts.size() != 2)
                    throw malformed(line, QStringLiteral("'%1' is not a field").arg(f));
                fields.append(parseField(line, parts.at(0) + QString::number(n), parts.at(1)));
            }
        return;
    }
    const QStringList parts = item.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        throw malformed(line, QStringLiteral("'%1' is not a field").arg(item));
    if (const auto m = parts.at(0).contains(u"1..") ? run.match(parts.at(0)) : QRegularExpressionMatch(); m.hasMatch()) {
        for (int n = 1; n <= m.captured(2).toInt(); ++n)
            fields.append(parseField(line, m.captured(1) + QString::number(n), parts.at(1)));
        return;
    }
    fields.append(parseField(line, parts.at(0), parts.at(1)));
}

IndexDef parseIndex(QStringView line, const QString& item)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\w+)\(([^)]*)\)(?:\s+(primary|unique))?$)"));
    const auto m = form.match(item);
    if (!m.hasMatch())
        throw malformed(line, QStringLiteral("'%1' is not an index").arg(item));
    IndexDef i;
    i.name = m.captured(1);
    for (const QString& f : m.captured(2).split(u','))
        if (!f.trimmed().isEmpty())
            i.fields.append(f.trimmed());
    i.primary = m.captured(3) == u"primary";
    i.unique = i.primary || m.captured(3) == u"unique";
    return i;
}

} // namespace

TableDef parseTableLayout(QStringView line)
{
    const QList<QStringView> parts = line.split(u'|');
    if (parts.size() != 3)
        throw malformed(line, QStringLiteral("a table, its fields and its indexes are parted by two '|'"));
    TableDef t;
    t.name = parts.at(0).trimmed().toString();
    const bool zeroLength = t.name.endsWith(u'*');
    if (zeroLength)
        t.name.chop(1);
    for (const QString& item : splitItems(parts.at(1)))
        appendFields(line, item, t.fields);
    if (zeroLength)
        for (FieldDef& f : t.fields)
            if (f.type == FieldType::Text || f.type == FieldType::Memo)
                f.allowZeroLength = true;
    for (const QString& item : splitItems(parts.at(2)))
        t.indexes.append(parseIndex(line, item));
    return t;
}

QList<TableDef> parseTableLayouts(QStringView text)
{
    QList<TableDef> tables;
    for (QStringView line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            tables.append(parseTableLayout(line));
    return tables;
}

} // namespace velmora::db
