#include "platform/db/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/TextOrder.h"

using namespace Qt::StringLiterals;

namespace velmora::db::detail {

bool isInternalName(const QString& name)
{
    return name.startsWith(QLatin1String(InternalPrefix), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

const QList<const char*>& catalogTablesSql()
{
    static const QList<const char*> statements{
        "CREATE TABLE IF NOT EXISTS \"__vl_meta\" (key TEXT PRIMARY KEY NOT NULL, value TEXT)",
        "CREATE TABLE IF NOT EXISTS \"__vl_tables\" (name TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, "
        "seq INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS \"__vl_counters\" (tbl TEXT NOT NULL COLLATE NOCASE, "
        "fld TEXT NOT NULL COLLATE NOCASE, next INTEGER NOT NULL, PRIMARY KEY (tbl, fld))",
    };
    return statements;
}

QString quoteText(const QString& text)
{
    QString s = text;
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

void checkName(const QString& name, const char* what)
{
    static const QString forbidden = QStringLiteral(".!`[]\"");
    bool ok = !name.trimmed().isEmpty() && name.size() <= 64 && !name.startsWith(u' ') && !isInternalName(name);
    for (QChar c : name)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            ok = false;
    if (!ok)
        throw Error(err::InvalidName, QStringLiteral("'%1' isn't a valid %2 name.").arg(name, QLatin1String(what)));
}

FieldDef normalizedField(const FieldDef& field)
{
    FieldDef f = field;
    checkName(f.name, "field");
    if (f.type == FieldType::Text) {
        if (f.size <= 0)
            f.size = 255;
    } else {
        f.size = 0;
    }
    if (f.type != FieldType::Text && f.type != FieldType::Memo)
        f.allowZeroLength = false;
    if (f.autoIncrement && f.type != FieldType::Long)
        throw Error(err::InvalidOperation,
                    QStringLiteral("The field '%1' cannot be a counter: only a Long field can.").arg(f.name));
    return f;
}

TableDef normalizedTable(const TableDef& def)
{
    TableDef t;
    checkName(def.name, "table");
    t.name = def.name;
    if (def.fields.isEmpty())
        throw Error(err::InvalidOperation, QStringLiteral("The table '%1' has no fields.").arg(def.name));
    for (const FieldDef& f : def.fields) {
        if (t.field(f.name))
            throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in '%2'.").arg(f.name, def.name));
        t.fields.append(normalizedField(f));
    }
    bool hasPrimary = false;
    for (const IndexDef& i : def.indexes) {
        checkName(i.name, "index");
        if (t.index(i.name))
            throw Error(err::IndexExists, QStringLiteral("Index '%1' already exists on '%2'.").arg(i.name, def.name));
        if (i.fields.isEmpty())
            throw Error(err::InvalidOperation, QStringLiteral("The index '%1' has no fields.").arg(i.name));
        IndexDef idx = i;
        for (QString& name : idx.fields) {
            const FieldDef* f = t.field(name);
            if (!f)
                throw Error(err::ItemNotFound,
                            QStringLiteral("The index '%1' names the field '%2', which '%3' does not have.")
                                .arg(i.name, name, def.name));
            name = f->name;
        }
        if (idx.primary) {
            if (hasPrimary)
                throw Error(err::PrimaryKeyExists, QStringLiteral("Primary key already exists on '%1'.").arg(def.name));
            hasPrimary = true;
            idx.unique = true;
        }
        t.indexes.append(idx);
    }
    return t;
}

namespace {

// " CONSTRAINT "__vl_<kind> <table>.<field>" CHECK (<condition>)". Built by appending: a table's
// CREATE text is made of some ten of these a field, and `arg()` would also read a field name's
// own "%1" as a place to fill.
void appendCheck(QString& s, QLatin1StringView kind, const QString& table, const FieldDef& f,
                 std::initializer_list<QStringView> condition)
{
    QString name = QLatin1String("__vl_");
    name += kind;
    name += u' ';
    name += table;
    name += u'.';
    name += f.name;
    s += QLatin1String(" CONSTRAINT ");
    s += quoteName(name);
    s += QLatin1String(" CHECK (");
    for (QStringView part : condition)
        s += part;
    s += u')';
}

} // namespace

QString columnSql(const QString& table, const FieldDef& f, bool inPrimaryIndex)
{
    // The layer converts and checks every value a new row is given; these rules are what still
    // keeps SQL statements and other programs from storing what a field cannot hold. Each is a
    // comparison or two: an IN (...) list would build a look-up table for every row stored.
    const QString col = quoteName(f.name);
    QString s;
    s.reserve(8 * col.size() + 6 * table.size() + 400);
    s += col;
    s += u' ';
    s += declaredType(f);
    if (f.type == FieldType::Boolean) {
        // Null written to a Boolean is stored as False, by any statement.
        s += QLatin1String(" NOT NULL ON CONFLICT REPLACE DEFAULT 0");
    } else if (f.required && !f.autoIncrement) {
        s += QLatin1String(" NOT NULL");
    }
    if (f.type == FieldType::Text || f.type == FieldType::Memo) {
        s += QLatin1String(" COLLATE ");
        s += QLatin1String(TextOrderName);
    }
    if (inPrimaryIndex && !f.autoIncrement && f.type != FieldType::Boolean)
        appendCheck(s, "pknull"_L1, table, f, {col, u" IS NOT NULL"});
    // A whole number (or Null): text, blobs and fractions differ from their own integer cast.
    const auto isInteger = [&] { appendCheck(s, "type"_L1, table, f, {col, u" = CAST(", col, u" AS INTEGER)"}); };
    const auto range = [&](qint64 low, qint64 high) {
        appendCheck(s, "range"_L1, table, f,
                    {col, u" BETWEEN ", QString::number(low), u" AND ", QString::number(high)});
    };
    switch (f.type) {
    case FieldType::Boolean:
        appendCheck(s, "type"_L1, table, f, {col, u" = 0 OR ", col, u" = 1"});
        break;
    case FieldType::Byte:
        isInteger();
        range(0, 255);
        break;
    case FieldType::Integer:
        isInteger();
        range(-32768, 32767);
        break;
    case FieldType::Long:
        isInteger();
        range(-2147483648LL, 2147483647LL);
        break;
    case FieldType::Currency:
        isInteger();
        break;
    case FieldType::Single:
    case FieldType::Double:
        // Numbers sort before every text and blob: this holds for numbers (and Null) only.
        appendCheck(s, "type"_L1, table, f, {col, u" < ''"});
        break;
    case FieldType::Date:
        // Texts sort after every number and before every blob.
        appendCheck(s, "type"_L1, table, f, {col, u" >= '' AND ", col, u" < x''"});
        break;
    case FieldType::Text:
        appendCheck(s, "len"_L1, table, f, {u"length(", col, u") <= ", QString::number(f.size)});
        if (!f.allowZeroLength)
            appendCheck(s, "zl"_L1, table, f, {col, u" <> '' COLLATE BINARY"});
        break;
    case FieldType::Memo:
        if (!f.allowZeroLength)
            appendCheck(s, "zl"_L1, table, f, {col, u" <> '' COLLATE BINARY"});
        break;
    }
    return s;
}

QString createTableSql(const TableDef& def, const QString& sqlName)
{
    QStringList primaryFields;
    for (const IndexDef& idx : def.indexes)
        if (idx.primary)
            primaryFields = idx.fields;
    QStringList columns;
    for (const FieldDef& f : def.fields)
        columns.append(columnSql(def.name, f, primaryFields.contains(f.name, Qt::CaseInsensitive)));
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(quoteName(sqlName), columns.join(QLatin1String(",\n    ")));
}

QString sqliteIndexName(const QString& table, const IndexDef& index)
{
    return table + (index.primary ? u'!' : u'.') + index.name;
}

QString createIndexSql(const QString& table, const IndexDef& index)
{
    QStringList cols;
    for (const QString& f : index.fields)
        cols.append(quoteName(f));
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
             quoteName(sqliteIndexName(table, index)), quoteName(table), cols.join(QLatin1String(", ")));
}

namespace {

// A name in double quotes at `at` of `text`, as quoteName() writes it; `at` moves past it.
std::optional<QString> quotedName(QStringView text, qsizetype& at)
{
    if (at >= text.size() || text.at(at) != u'"')
        return std::nullopt;
    // Most names hold no quote of their own.
    if (const qsizetype end = text.indexOf(u'"', at + 1); end > at && (end + 1 >= text.size() || text.at(end + 1) != u'"')) {
        const QString name = text.sliced(at + 1, end - at - 1).toString();
        at = end + 1;
        return name;
    }
    QString name;
    for (++at; at < text.size(); ++at) {
        if (text.at(at) == u'"') {
            if (at + 1 >= text.size() || text.at(at + 1) != u'"') {
                ++at;
                return name;
            }
            ++at;
        }
        name += text.at(at);
    }
    return std::nullopt;
}

} // namespace

// The columns of an index made as this layer makes it (CREATE [UNIQUE] INDEX "<index>" ON
// "<table>" ("<column>", ...)); nothing where its text is anything else (a key of an expression,
// of a text order or a direction of its own, a condition), which the engine is then asked for.
std::optional<QStringList> plainIndexColumns(QStringView sql, const QString& table, const QString& index)
{
    qsizetype at = 0;
    const auto word = [&](QStringView w) {
        if (sql.mid(at, w.size()) != w)
            return false;
        at += w.size();
        return true;
    };
    if (!word(u"CREATE ") || !(word(u"UNIQUE INDEX ") || word(u"INDEX ")) || quotedName(sql, at) != index
        || !word(u" ON ") || quotedName(sql, at) != table || !word(u" ("))
        return std::nullopt;
    QStringList columns;
    do {
        std::optional<QString> column = quotedName(sql, at);
        if (!column)
            return std::nullopt;
        columns.append(*column);
    } while (word(u", "));
    if (!word(u")") || at != sql.size())
        return std::nullopt;
    return columns;
}

// The columns of a table made as this layer makes it (CREATE TABLE "<table>" ( then each column
// a name in double quotes, its type of words, the last perhaps with a length in parentheses, and
// then its rules, as createTableSql() and ADD COLUMN of columnSql() write them), each with its
// declared type as the engine gives it; nothing where the text is anything else (a column of no
// quoted name or of no type, a computed column, a constraint of the table, a comment, anything
// after the columns), which the engine is then asked for.
std::optional<QList<std::pair<QString, QString>>> plainTableColumns(QStringView sql, const QString& table)
{
    qsizetype at = 0;
    const auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    const auto isSpace = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; };
    const auto skipSpaces = [&] {
        while (at < sql.size() && isSpace(sql.at(at)))
            ++at;
    };
    const auto wordAt = [&](qsizetype from) {
        qsizetype end = from;
        while (end < sql.size() && isLetter(sql.at(end)))
            ++end;
        return sql.sliced(from, end - from);
    };
    // Words that begin a column's rules rather than go on with its type, and those of a column
    // the engine computes (which it does not list among the table's columns).
    const auto isOneOf = [](QStringView w, std::initializer_list<QLatin1StringView> names) {
        for (QLatin1StringView n : names)
            if (w.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    static const auto ruleWords = {"NOT"_L1, "NULL"_L1, "COLLATE"_L1, "CONSTRAINT"_L1, "DEFAULT"_L1, "CHECK"_L1,
                                   "PRIMARY"_L1, "UNIQUE"_L1, "REFERENCES"_L1, "GENERATED"_L1, "AS"_L1};
    static const auto computedWords = {"GENERATED"_L1, "AS"_L1};

    if (!sql.startsWith(u"CREATE TABLE "))
        return std::nullopt;
    at = 13;
    if (quotedName(sql, at) != table)
        return std::nullopt;
    skipSpaces();
    if (at >= sql.size() || sql.at(at) != u'(')
        return std::nullopt;
    ++at;
    QList<std::pair<QString, QString>> columns;
    for (;;) {
        skipSpaces();
        std::optional<QString> name = quotedName(sql, at);
        if (!name || at >= sql.size() || sql.at(at) != u' ')
            return std::nullopt;
        ++at;
        // Its type: words, the last of them perhaps with its length.
        const qsizetype typeStart = at;
        qsizetype typeEnd = at;
        for (;;) {
            const QStringView word = wordAt(at);
            if (word.isEmpty() || isOneOf(word, ruleWords))
                break;
            at += word.size();
            typeEnd = at;
            if (at < sql.size() && sql.at(at) == u'(') {
                qsizetype close = at + 1;
                while (close < sql.size() && sql.at(close).isDigit())
                    ++close;
                if (close == at + 1 || close >= sql.size() || sql.at(close) != u')')
                    return std::nullopt;
                at = typeEnd = close + 1;
                break;
            }
            if (at + 1 >= sql.size() || sql.at(at) != u' ' || !isLetter(sql.at(at + 1)))
                break;
            const qsizetype next = at + 1;
            if (isOneOf(wordAt(next), ruleWords))
                break;
            at = next;
        }
        if (typeEnd == typeStart)
            return std::nullopt;
        at = typeEnd;
        // Its rules, up to the comma or the parenthesis that ends it.
        int depth = 0;
        for (;;) {
            if (at >= sql.size())
                return std::nullopt;
            const QChar c = sql.at(at);
            if (c == u'\'' || c == u'"') {
                // A text or a name; a doubled quote is one of it.
                for (++at;; ++at) {
                    if (at >= sql.size())
                        return std::nullopt;
                    if (sql.at(at) == c) {
                        if (at + 1 < sql.size() && sql.at(at + 1) == c) {
                            ++at;
                            continue;
                        }
                        break;
                    }
                }
                ++at;
                continue;
            }
            if (c == u'[' || c == u'`' || (c == u'-' && sql.sliced(at).startsWith(u"--"))
                || (c == u'/' && sql.sliced(at).startsWith(u"/*")))
                return std::nullopt;
            if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == u',' && depth == 0) {
                break;
            } else if (depth == 0 && isLetter(c) && !isLetter(sql.at(at - 1))) {
                const QStringView word = wordAt(at);
                if (isOneOf(word, computedWords))
                    return std::nullopt;
                at += word.size();
                continue;
            }
            ++at;
        }
        columns.append({*name, sql.sliced(typeStart, typeEnd - typeStart).toString()});
        if (sql.at(at) == u')') {
            ++at;
            skipSpaces();
            if (at != sql.size())
                return std::nullopt;
            return columns;
        }
        ++at;
    }
}

QString programIndexName(const QString& table, const QString& sqliteName, bool* primary)
{
    *primary = false;
    if (sqliteName.size() > table.size() && sqliteName.startsWith(table, Qt::CaseInsensitive)) {
        const QChar sep = sqliteName.at(table.size());
        if (sep == u'.' || sep == u'!') {
            *primary = sep == u'!';
            return sqliteName.mid(table.size() + 1);
        }
    }
    return sqliteName;
}

} // namespace velmora::db::detail
