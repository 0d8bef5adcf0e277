/*
 * Turns the combined-events CSV files into values the scoring tests can pass on. readCsv() yields
 * one hash per data line, subEventKind() translates the event column into the flag, code and
 * distance the scoring calls take, and performanceValue() turns the performance column into a
 * number. The functions share no state and report no errors, so callers have to check what they
 * get.
 */
#pragma once

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::test {

// Rows of a small CSV file with a header line, fields by column name; quoted fields may hold commas.
inline QList<QHash<QString, QString>> readCsv(const QString& path)
{
    QFile file(path);
    QList<QHash<QString, QString>> rows;
    // An unreadable file gives the same empty list as one with only a header, so a caller should
    // assert the row count before looping.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const auto split = [](const QString& line) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (const QChar ch : line) {
            // Quotes only switch the comma rule on and off and are not kept: "100m,LJ" in quotes
            // becomes the single field 100m,LJ.
            if (ch == u'"')
                quoted = !quoted;
            else if (ch == u',' && !quoted) {
                fields << field;
                field.clear();
            } else
                field += ch;
        }
        fields << field;
        return fields;
    };
    // Trimming takes off the line break, which would otherwise become part of the last column's
    // name and make its lookups fail.
    const QStringList header = split(QString::fromUtf8(file.readLine()).trimmed());
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = split(line);
        QHash<QString, QString> row;
        // A short line leaves its last columns out of the hash, where a lookup reads as an empty
        // string; surplus fields are dropped.
        for (int i = 0; i < header.size() && i < fields.size(); ++i)
            row.insert(header.at(i), fields.at(i));
        rows << row;
    }
    return rows;
}

// A combined-events sub-event as the published files name it ("100m", "60mH", "HJ", "SP"...).
struct SubEventKind {
    QString trkField; // "T" or "F"
    QString kind;     // event kind code
    int distance = 0;
};

inline SubEventKind subEventKind(const QString& name)
{
    static const QHash<QString, QString> field{{QStringLiteral("HJ"), QStringLiteral("K")},
                                               {QStringLiteral("PV"), QStringLiteral("L")},
                                               {QStringLiteral("LJ"), QStringLiteral("M")},
                                               {QStringLiteral("TJ"), QStringLiteral("N")},
                                               {QStringLiteral("DT"), QStringLiteral("O")},
                                               {QStringLiteral("HT"), QStringLiteral("P")},
                                               {QStringLiteral("JT"), QStringLiteral("Q")},
                                               {QStringLiteral("SP"), QStringLiteral("R")}};
    if (field.contains(name))
        return {QStringLiteral("F"), field.value(name), 0};
    const bool hurdles = name.endsWith(QLatin1String("mH"));
    // "mH" has to go before "m": 60mH becomes 60, while removing m first would leave 60H, which
    // toInt() reads as 0.
    const int distance = QString(name).remove(QLatin1String("mH")).remove(QLatin1Char('m')).toInt();
    return {QStringLiteral("T"), hurdles ? QStringLiteral("E") : QStringLiteral("A"), distance};
}

// "4:36.11" is 276.11 seconds; "10.55" stays.
inline double performanceValue(const QString& text)
{
    // Only the first colon is split off as minutes, so a time with hours does not fit. Field marks
    // have no colon and pass straight through.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return text.toDouble();
    return text.left(colon).toInt() * 60 + text.mid(colon + 1).toDouble();
}

} // namespace velmora::test
