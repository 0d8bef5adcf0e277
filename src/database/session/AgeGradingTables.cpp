#include "database/session/AgeGradingTables.h"

#include "platform/db/TableLayout.h"
#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>

namespace velmora::database {

using namespace Qt::StringLiterals;

namespace {

struct FactorFile {
    QString edition;
    QString file;
    QString standardColumn;
};

// The editions in the order they are taken: a code the first has is not read from the others.
const FactorFile Files[] = {
    {u"2006"_s, u"wma2006_track_distance_factors.csv"_s, u"open_standard_s"_s},
    {u"2010"_s, u"wma2010_road_factors.csv"_s, u"open_standard_s"_s},
    {u"2015"_s, u"wma2015_all_events_factors.csv"_s, u"open_standard"_s},
};

// The cells of a line of a comma-separated file; quotes group a cell's commas and are dropped.
// The cells are views of the line, or of `unquoted` when the line has quotes.
QVarLengthArray<QByteArrayView, 16> splitLine(QByteArrayView line, QList<QByteArray>& unquoted)
{
    QVarLengthArray<QByteArrayView, 16> cells;
    if (!line.contains('"')) {
        qsizetype start = 0;
        for (qsizetype comma = line.indexOf(','); comma >= 0; start = comma + 1, comma = line.indexOf(',', start))
            cells.append(line.sliced(start, comma - start));
        cells.append(line.sliced(start));
        return cells;
    }
    unquoted.clear();
    QByteArray field;
    bool quoted = false;
    for (const char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted) {
            unquoted << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    unquoted << field;
    for (const QByteArray& cell : std::as_const(unquoted))
        cells.append(cell);
    return cells;
}

QByteArrayView trimmed(QByteArrayView text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.isEmpty() && space(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && space(text.back()))
        text.chop(1);
    return text;
}

// A cell's number as QString::toDouble()/toInt() read it from the files (surrounding blanks
// ignored, anything else that is not the number gives 0), without making a QString of it.
template <typename Number>
Number numberOf(QByteArrayView cell)
{
    cell = trimmed(cell);
    if (cell.startsWith('+'))
        cell = cell.sliced(1);
    Number value{};
    const char* end = cell.data() + cell.size();
    const auto [stop, error] = std::from_chars(cell.data(), end, value);
    return error == std::errc() && stop == end ? value : Number{};
}

// "12 km" 12000, "4 Mile" 4; 0 when the name has no leading number.
int leadingNumber(const QString& name)
{
    int i = 0;
    while (i < name.size() && name.at(i).isDigit())
        ++i;
    return name.left(i).toInt();
}

} // namespace

QString ageGradingFolder()
{
    return QDir(files::resourcesFolder()).filePath(u"agegrading"_s);
}

QString ageGradingCode(const QString& edition, const QString& sex, const QString& name)
{
    if (edition == u"2006"_s) {
        if (name == u"1500 m"_s)
            return u"1500"_s;
        if (name == u"Mile"_s)
            return u"1MILE"_s;
        if (name.endsWith(u" Mile"_s))
            return QString::number(leadingNumber(name)) + u"MILE"_s;
        return leadingNumber(name) > 0 && QString::number(leadingNumber(name)) == name ? name : QString();
    }
    if (edition == u"2010"_s) {
        if (name == u"H. Mar"_s)
            return u"HMAR"_s;
        if (name == u"Marathon"_s)
            return u"MAR"_s;
        if (name.endsWith(u" km"_s))
            return QString::number(leadingNumber(name) * 1000) + u"R"_s;
        if (name.endsWith(u" Mile"_s))
            return QString::number(leadingNumber(name)) + u"MILER"_s;
        return QString();
    }
    // The 2015 codes.
    static const QHash<QString, QString> fixed{
        {u"LH"_s, u"400H"_s},     {u"SC"_s, u"3000SC"_s},  {u"MILEW"_s, u"1MILEW"_s}, {u"MILE"_s, u"1MILE"_s},
        {u"2MT"_s, u"2MILE"_s},   {u"3MT"_s, u"3MILE"_s},  {u"4MT"_s, u"4MILE"_s},    {u"5MT"_s, u"5MILE"_s},
        {u"HM"_s, u"HMAR"_s},     {u"MAR"_s, u"MAR"_s},    {u"HJ"_s, u"HJ"_s},        {u"PV"_s, u"PV"_s},
        {u"LJ"_s, u"LJ"_s},       {u"TJ"_s, u"TJ"_s},      {u"HT"_s, u"HT"_s},        {u"SP"_s, u"SP"_s},
        {u"DT"_s, u"DT"_s},       {u"JT"_s, u"JT"_s},      {u"WT"_s, u"WT"_s},        {u"1500W"_s, u"1500W"_s},
    };
    if (name == u"SH"_s)
        return sex == u"F"_s ? u"100H"_s : u"110H"_s;
    if (fixed.contains(name))
        return fixed.value(name);
    const int n = leadingNumber(name);
    const QString rest = name.mid(QString::number(n).size());
    if (n <= 0)
        return QString(); // HMW and MARW: walks of no whole number of metres
    if (rest.isEmpty())
        return name;                              // track runs: 100, 1500
    if (rest == u"H"_s)
        return name;                              // 50H, 55H, 60H
    if (rest == u"KW"_s)
        return QString::number(n * 1000) + u"W"_s; // 5KW
    if (rest == u"K"_s)
        return QString::number(n * 1000) + u"R"_s; // road 10K
    if (rest == u"M"_s)
        return QString::number(n) + u"MILER"_s;   // road 10M
    return QString();
}

void CreateAgeGradingTables(db::Database& database, const QString& folder)
{
    db::Transaction transaction(database);
    database.createTable(db::parseTableLayout(u"agegrade06 | evt_code T12, age I, age_factor S | EvtAge(evt_code, age) primary"));
    database.createTable(db::parseTableLayout(u"occode06 | evt_code T12, oc_value S | Evtcode(evt_code) primary"));
    // Some fourteen thousand rows on a first start: written through one prepared statement per
    // table, their rules checked here rather than by the engine on every field.
    const db::LayerCheckedWrites checkedWrites(database);
    const QStringList factorFields{u"evt_code"_s, u"age"_s, u"age_factor"_s};
    const QStringList standardFields{u"evt_code"_s, u"oc_value"_s};

    QSet<QString> taken;    // sex and code of the editions read before
    for (const FactorFile& f : Files) {
        QFile file(QDir(folder).filePath(f.file));
        if (!file.open(QIODevice::ReadOnly))
            throw db::Error(db::err::FileNotFound, u"Can't read %1."_s.arg(file.fileName()));
        const QByteArray text = file.readAll();
        const QByteArrayView all(text);
        qsizetype at = 0;
        const auto nextLine = [&all, &at] {
            qsizetype end = all.indexOf('\n', at);
            if (end < 0)
                end = all.size();
            const QByteArrayView line = trimmed(all.sliced(at, end - at));
            at = end + 1;
            return line;
        };
        QList<QByteArray> unquoted;
        const QVarLengthArray<QByteArrayView, 16> header = splitLine(nextLine(), unquoted);
        const auto column = [&](const QString& name) {
            const QByteArray wanted = name.toUtf8();
            const qsizetype found = std::find(header.cbegin(), header.cend(), QByteArrayView(wanted)) - header.cbegin();
            if (found == header.size())
                throw db::Error(db::err::FileNotFound, u"%1 has no column %2."_s.arg(file.fileName(), name));
            return found;
        };
        const qsizetype sexColumn = column(u"sex"_s), eventColumn = column(u"event"_s),
                        standardColumn = column(f.standardColumn), ageColumn = column(u"age"_s),
                        factorColumn = column(u"factor"_s);
        // The ages of one event follow each other: its key is worked out once.
        QHash<QByteArray, QString> keys; // sex, NUL, event name -> sex and code (empty: not held)
        QSet<QString> thisFile;
        QByteArray event; // one buffer for every line's look-up
        QVariantList standardRow{QString(), 0.0};
        QVariantList factorRow{QString(), 0, 0.0};
        while (at < all.size()) {
            const QVarLengthArray<QByteArrayView, 16> cells = splitLine(nextLine(), unquoted);
            if (cells.size() <= factorColumn)
                continue;
            event.resize(0);
            event.append(cells.at(sexColumn)).append('\0').append(cells.at(eventColumn));
            auto known = keys.constFind(event);
            if (known == keys.cend()) {
                const QString sex = QString::fromUtf8(cells.at(sexColumn));
                const QString code = ageGradingCode(f.edition, sex, QString::fromUtf8(cells.at(eventColumn)));
                known = keys.insert(event, code.isEmpty() ? QString() : sex + code);
            }
            const QString& key = *known;
            if (key.isEmpty() || taken.contains(key))
                continue;
            if (!thisFile.contains(key)) {
                thisFile.insert(key);
                standardRow[0] = key;
                standardRow[1] = numberOf<double>(cells.at(standardColumn));
                database.insertValues(u"occode06"_s, standardFields, standardRow);
            }
            // An age the tables leave blank, or mark 0, has no factor.
            const double factor = numberOf<double>(cells.at(factorColumn));
            if (factor <= 0.0)
                continue;
            factorRow[0] = key;
            factorRow[1] = numberOf<int>(cells.at(ageColumn));
            factorRow[2] = factor;
            database.insertValues(u"agegrade06"_s, factorFields, factorRow);
        }
        taken.unite(thisFile);
    }
    transaction.commit();
}

} // namespace velmora::database
