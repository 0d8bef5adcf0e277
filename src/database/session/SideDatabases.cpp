#include "database/session/SideDatabases.h"

#include "common/MeetServices.h"
#include "database/session/AgeGradingTables.h"
#include "database/session/MeetConnection.h"
#include "platform/db/Database.h"
#include "platform/db/FileSteps.h"
#include "platform/ui/Prompt.h"
#include "platform/errors/WriteRefusal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>

namespace velmora::database {

using namespace Qt::StringLiterals;

namespace {

db::FieldDef textField(const QString& name, int size)
{
    db::FieldDef f;
    f.name = name;
    f.type = db::FieldType::Text;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

db::FieldDef labelField(const LabelText& label)
{
    return textField(label.key, std::max<int>(label.size, int(label.english.size())));
}

QString englishOf(const LabelText& label) { return label.english; }

void createLabelTable(db::Database& database, const QString& table, const QList<LabelText>& labels)
{
    db::TableDef def;
    def.name = table;
    for (const LabelText& label : labels)
        def.fields << labelField(label);
    database.createTable(def);
    AddLabelRow(database, table, labels, englishOf);
}

// A main-language table brought to the list: labels it lacks are added in English, fields no
// label uses are deleted, the other fields keep their texts. Gives the fields added.
QStringList bringLabelTableUp(db::Database& database, const QString& table, const QList<LabelText>& labels,
                              const QSet<QString>& usedKeys)
{
    const db::TableDef before = database.table(table);
    QList<LabelText> added;
    // Added before any field goes, so the table never runs out of fields.
    for (const LabelText& label : labels) {
        if (!before.field(label.key)) {
            database.addField(table, labelField(label));
            added.append(label);
        }
    }
    for (const db::FieldDef& field : before.fields) {
        if (!usedKeys.contains(field.name.toUpper()))
            database.deleteField(table, field.name);
    }
    if (!database.selectFirst(u"SELECT * FROM "_s + db::quoteName(table))) {
        AddLabelRow(database, table, labels, englishOf);
    } else if (!added.isEmpty()) {
        QStringList names;
        QVariantList texts;
        for (const LabelText& label : added) {
            names.append(label.key);
            texts.append(label.english);
        }
        database.updateValues(table, names, texts, u"1 = 1"_s, {});
    }
    QStringList addedNames;
    for (const LabelText& label : added)
        addedNames.append(label.key);
    return addedNames;
}

// Whether the English twin is already what createLabelTable would make of the labels: one row,
// the labels' fields in their order, each holding its English text.
bool holdsEnglishLabels(db::Database& database, const QString& table, const QList<LabelText>& labels)
{
    if (!database.hasTable(table))
        return false;
    const db::TableDef stored = database.table(table);
    if (stored.fields.size() != labels.size() || !stored.indexes.isEmpty())
        return false;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (stored.fields.at(i) != labelField(labels.at(i)) || labels.at(i).english.isEmpty())
            return false;
    }
    const std::vector<db::Row> rows = database.select(u"SELECT * FROM "_s + db::quoteName(table));
    if (rows.size() != 1)
        return false;
    for (const LabelText& label : labels) {
        if (rows.front().text(label.key) != label.english)
            return false;
    }
    return true;
}

// The main-language table of a family and its English twin, in that order. A twin that holds
// the labels already is kept: built again at every start, it would be written (and waited for on
// the disk) for nothing.
QStringList checkLabelFamily(db::Database& database, const QString& mainTable, const QString& englishTable,
                             const QList<LabelText>& labels, const QSet<QString>& usedKeys)
{
    const bool hadMain = database.hasTable(mainTable);
    const bool englishKept = holdsEnglishLabels(database, englishTable, labels);
    if (!englishKept && database.hasTable(englishTable))
        database.dropTable(englishTable);
    QStringList added;
    if (hadMain)
        added = bringLabelTableUp(database, mainTable, labels, usedKeys);
    else
        createLabelTable(database, mainTable, labels);
    if (!englishKept)
        createLabelTable(database, englishTable, labels);
    return added;
}

QJsonArray readIsoList(const QString& folder, const QString& file, const QString& key, QString* error)
{
    QFile in(QDir(folder).filePath(file));
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Can't read %1: %2").arg(in.fileName(), in.errorString());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (doc.isNull()) {
        if (error)
            *error = QStringLiteral("Can't read %1: %2").arg(in.fileName(), parseError.errorString());
        return {};
    }
    return doc.object().value(key).toArray();
}

void createCodeTable(db::Database& database, const QString& table, const QString& codeField,
                     const QString& nameField, int codeSize, const QList<std::pair<QString, QString>>& rows)
{
    db::TableDef def;
    def.name = table;
    def.fields << textField(codeField, codeSize) << textField(nameField, 64);
    def.indexes << db::IndexDef{codeField, {codeField}, true, true};
    database.createTable(def);
    for (const auto& [code, name] : rows) {
        db::NewRow row = database.addNew(table);
        row.set(codeField, code);
        row.set(nameField, name.left(64));
        row.update();
    }
}

// A translation database the engine finds damaged is rebuilt from every row still readable; one
// in which nothing can be read is set aside whole and made again. Either way the damaged file is
// kept beside it, with what lay beside it, and their names come back. Nothing is done to a sound
// file (empty names).
db::SetAside rebuildDamagedTranslationDatabase(const QString& path, const db::OpenNotice& told)
{
    try {
        if (db::Database::check(path).sound())
            return {};
        const db::Database::RepairReport report = db::Database::repair(path, QString(), {}, {}, {}, told);
        return {report.damagedCopy, report.damagedBeside};
    } catch (const db::Error& e) {
        if (e.number() != db::err::UnrecognizedDatabase)
            throw;
    }
    return db::setAsideDamaged(path);
}

// A start-up that finds the translation database as the last one left it, under the same label
// lists, has nothing to bring up: the last one noted the file (device, inode, size, change times)
// beside it once its check was stored. A file changed in any way since, replaced or written by
// anyone, has other change times, and is checked in full again.
QString checkedNoteFile(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(u"."_s + info.fileName() + u".checked"_s);
}

// What the check depends on besides the file: the label lists and the library's text rules
// (another Qt version may want the file's text indexes rebuilt, which the full check does).
QByteArray labelListsStamp(const QList<LabelText>& keywords, const QList<LabelText>& phrases)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(qVersion()));
    for (const QList<LabelText>* family : {&keywords, &phrases}) {
        hash.addData("\x1e");
        for (const LabelText& label : *family)
            hash.addData((label.key + u'\x1f' + QString::number(label.size) + u'\x1f' + label.english + u'\x1f').toUtf8());
    }
    return hash.result().toHex();
}

// The file as the file system describes it, or nothing.
QByteArray fileIdentity(const QString& path, struct stat* st = nullptr)
{
    struct stat own{};
    struct stat& s = st ? *st : own;
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    return QByteArray::number(quint64(s.st_dev)) + ' ' + QByteArray::number(quint64(s.st_ino)) + ' '
        + QByteArray::number(qint64(s.st_size)) + ' ' + QByteArray::number(qint64(s.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qint64(s.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(s.st_ctim.tv_sec)) + '.'
        + QByteArray::number(qint64(s.st_ctim.tv_nsec));
}

bool nsBefore(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether the note says the file is as a check under `stamp` left it. The note counts only when
// it was written after the file's last change time had passed: a change within the same tick of
// the file system's clock would keep that change time.
bool checkedAsItIs(const QString& path, const QByteArray& stamp)
{
    const QString notePath = checkedNoteFile(path);
    QFile note(notePath);
    if (!note.open(QIODevice::ReadOnly))
        return false;
    const QByteArray said = note.readAll();
    note.close();
    struct stat file{};
    struct stat written{};
    const QByteArray identity = fileIdentity(path, &file);
    if (identity.isEmpty() || ::stat(QFile::encodeName(notePath).constData(), &written) != 0)
        return false;
    return said == stamp + ' ' + identity && nsBefore(file.st_ctim, written.st_mtim);
}

// Written beside and renamed, but not waited for on the disk: a note lost or cut short by a crash
// only sends the next start through the full check.
void noteChecked(const QString& path, const QByteArray& stamp)
{
    const QString notePath = checkedNoteFile(path);
    const QString writing = notePath + u".new"_s;
    const QByteArray identity = fileIdentity(path);
    QFile note(writing);
    const bool written = !identity.isEmpty() && note.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && note.write(stamp + ' ' + identity) >= 0 && note.flush();
    note.close();
    if (!written
        || std::rename(QFile::encodeName(writing).constData(), QFile::encodeName(notePath).constData()) != 0) {
        QFile::remove(writing);
        QFile::remove(notePath); // no note: the next start checks in full
    }
}

} // namespace

db::Database OpenProgramDatabase(const QString& path, db::OpenMode mode, const db::OpenNotice& told)
{
    return db::Database::open(path, mode, QString(), {}, {}, db::copyProblem, {}, told);
}

void SettleProgramDatabaseJournal(const QString& path, const db::OpenNotice& told)
{
    const QString journal = path + u"-journal"_s;
    const bool journalBeside = QFileInfo::exists(journal);
    if (!journalBeside && !QFileInfo::exists(path + u"-wal"_s))
        return;
    try {
        OpenProgramDatabase(path, db::OpenMode::Shared, told).close();
    } catch (const db::Error& error) {
        // Its text names the damage and the journal kept aside; the look that follows names the
        // damage again in its own words.
        if (error.number() == db::err::UnrecognizedDatabase && journalBeside && !QFileInfo::exists(journal) && told)
            told(error.description());
    }
}

QList<LabelText> commonKeywordLabels()
{
    QList<LabelText> labels;
    const QHash<QString, QString> english = common::englishKeywordLabels();
    for (auto it = english.constBegin(); it != english.constEnd(); ++it)
        labels.append(LabelText{it.key(), 20, it.value()});
    std::sort(labels.begin(), labels.end(), [](const LabelText& a, const LabelText& b) { return a.key < b.key; });
    return labels;
}

void AddLabelRow(db::Database& database, const QString& table, const QList<LabelText>& labels,
                 const std::function<QString(const LabelText&)>& textOf)
{
    db::NewRow row = database.addNew(table);
    for (const LabelText& label : labels)
        row.set(label.key, textOf(label));
    row.update();
}

bool CheckTranslationDatabase(const QList<LabelText>& keywords, const QList<LabelText>& phrases, ui::Prompt& prompt,
                              QStringList* addedKeywords)
{
    try {
        const QString path = translationDatabaseFile();
        const db::OpenNotice told = [&prompt](const QString& text) { prompt.message(text); };
        SettleProgramDatabaseJournal(path, told);
        const db::SetAside damaged = QFileInfo::exists(path) ? rebuildDamagedTranslationDatabase(path, told)
                                                             : db::SetAside();
        const QByteArray stamp = labelListsStamp(keywords, phrases);
        if (damaged.file.isEmpty() && checkedAsItIs(path, stamp)) {
            if (addedKeywords)
                addedKeywords->clear();
            return true;
        }
        db::Database database = QFileInfo::exists(path) ? OpenProgramDatabase(path, db::OpenMode::Exclusive, told)
                                                        : db::Database::create(path);
        // A field is deleted only when no label of either family has it.
        QSet<QString> usedKeys;
        for (const QList<LabelText>* family : {&keywords, &phrases}) {
            for (const LabelText& label : *family)
                usedKeys.insert(label.key.toUpper());
        }
        // One commit: each commit waits for the disk, and a failure leaves the file as it was.
        db::Transaction transaction(database);
        const QStringList added =
            checkLabelFamily(database, u"mainlang"_s, u"english"_s, keywords, usedKeys);
        checkLabelFamily(database, u"mainlangphrase"_s, u"englishphrase"_s, phrases, usedKeys);
        transaction.commit();
        database.close();
        noteChecked(path, stamp);
        if (addedKeywords)
            *addedKeywords = added;
        if (!damaged.file.isEmpty())
            prompt.message(TranslationDatabaseRebuiltText(damaged.file, damaged.beside));
        return true;
    } catch (const db::Error& e) {
        prompt.error(u"Problem: "_s + errors::failureOfCommand(u"Preparing the translation database"_s, e));
        return false;
    }
}

QString TranslationDatabaseRebuiltText(const QString& damagedCopy, const QStringList& keptBeside)
{
    QString text = u"The language translation tables were damaged and have been rebuilt."_s + u"\r\r"_s
        + u"The English tables and the ready-made translations are the program's own. The main language "
          u"keeps every translation that could still be read; the others are back in English."_s
        + u"\r\r"_s + u"The damaged file is kept as "_s + QDir::toNativeSeparators(damagedCopy) + u"."_s;
    if (!keptBeside.isEmpty())
        text += u" "_s + db::besideDamagedText(keptBeside);
    return text;
}

QString isoCodesFolder()
{
    return QStringLiteral("/usr/share/iso-codes/json");
}

bool CreateSystemDatabase(const QString& isoFolder, QString* error, const QString& ageGradingData,
                          const db::OpenNotice& told)
{
    const QString path = systemDatabaseFile();
    if (QFileInfo::exists(path)) {
        // A look-up database of an earlier version gets the age-grading tables it lacks.
        try {
            db::Database database = OpenProgramDatabase(path, db::OpenMode::Exclusive, told);
            if (database.hasTable(QStringLiteral("agegrade06")) && database.hasTable(QStringLiteral("occode06")))
                return true;
            {
                db::Transaction transaction(database);
                for (const QString& table : {QStringLiteral("agegrade06"), QStringLiteral("occode06")})
                    if (database.hasTable(table))
                        database.dropTable(table);
                CreateAgeGradingTables(database, ageGradingData);
                transaction.commit();
            }
            return true;
        } catch (const db::Error& e) {
            if (error)
                *error = e.description();
            return false;
        }
    }

    const QJsonArray countries = readIsoList(isoFolder, QStringLiteral("iso_3166-1.json"), QStringLiteral("3166-1"), error);
    const QJsonArray subdivisions =
        readIsoList(isoFolder, QStringLiteral("iso_3166-2.json"), QStringLiteral("3166-2"), error);
    if (countries.isEmpty() || subdivisions.isEmpty())
        return false;

    QList<std::pair<QString, QString>> countryRows;
    for (const QJsonValue& v : countries) {
        const QJsonObject o = v.toObject();
        countryRows.append({o.value(QStringLiteral("alpha_3")).toString(), o.value(QStringLiteral("name")).toString()});
    }
    std::sort(countryRows.begin(), countryRows.end());
    // State codes without their country prefix: "US-CA" is CA, "AU-NSW" is NSW. The countries
    // whose states are listed are picked out in one pass over the subdivisions.
    QHash<QString, QList<std::pair<QString, QString>>> states{
        {QStringLiteral("US"), {}}, {QStringLiteral("CA"), {}}, {QStringLiteral("AU"), {}}};
    for (const QJsonValue& v : subdivisions) {
        const QJsonObject o = v.toObject();
        const QString code = o.value(QStringLiteral("code")).toString();
        const qsizetype dash = code.indexOf(QLatin1Char('-'));
        const auto country = dash < 0 ? states.end() : states.find(code.left(dash));
        if (country != states.end())
            country->append({code.mid(dash + 1), o.value(QStringLiteral("name")).toString()});
    }
    for (auto& rows : states)
        std::sort(rows.begin(), rows.end());
    const auto statesOf = [&states](const QString& country) { return states.value(country); };

    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);
    try {
        db::Database database = db::Database::create(building);
        db::Transaction transaction(database);
        createCodeTable(database, QStringLiteral("Country"), QStringLiteral("Cntry_code"), QStringLiteral("Cntry_name"), 3,
                        countryRows);
        createCodeTable(database, QStringLiteral("State"), QStringLiteral("State_code"), QStringLiteral("State_name"), 3,
                        statesOf(QStringLiteral("US")));
        createCodeTable(database, QStringLiteral("StateCanada"), QStringLiteral("State_code"),
                        QStringLiteral("State_name"), 3, statesOf(QStringLiteral("CA")));
        createCodeTable(database, QStringLiteral("StateAustralia"), QStringLiteral("State_code"),
                        QStringLiteral("State_name"), 3, statesOf(QStringLiteral("AU")));
        CreateAgeGradingTables(database, ageGradingData);
        transaction.commit();
        database.close();
    } catch (const db::Error& e) {
        QFile::remove(building);
        if (error)
            *error = e.description();
        return false;
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (error)
            *error = QStringLiteral("Can't put %1 in place.").arg(path);
        return false;
    }
    return true;
}

} // namespace velmora::database
