#pragma once

#include "database/session/AgeGradingTables.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::ui {
class Prompt;
}

namespace velmora::database {

// Opens a database of the program folder (the look-up, report, translation or web database) as
// every open of a meet that may write opens the meet: a journal a write cut short left beside it
// goes into it only when it is the file's own and a copy of the file comes out of it whole, and
// then in silence; one that is not its own, or that would damage it, is kept aside, and so is a
// write-ahead log beside it, and `told` hears which file holds what. Throws db::Error as
// db::Database::open does.
db::Database OpenProgramDatabase(const QString& path, db::OpenMode mode, const db::OpenNotice& told);

// The same for a program-folder database that is next looked at without being opened (which can
// undo no save): what lies beside it is judged by an open as above, closed again at once. A file
// the open finds damaged is left to that look; when the open kept the journal aside for it, `told`
// hears the damage it named with both files.
void SettleProgramDatabaseJournal(const QString& path, const db::OpenNotice& told);

// One printed word of the translation tables: its key (the field name), width and English text.
struct LabelText {
    QString key;
    int size = 0;
    QString english;
};

// The keyword labels the marks and titles helpers read (l_boys "Boys" ...).
QList<LabelText> commonKeywordLabels();

// Adds the one row of a label table: every label of the list, in list order, set to the text
// `textOf` gives it. Throws db::Error (from `textOf` too), and then adds nothing.
void AddLabelRow(db::Database& database, const QString& table, const QList<LabelText>& labels,
                 const std::function<QString(const LabelText&)>& textOf);

// Brings the translation database to the label lists at start-up, creating the file when it is
// missing. `english` (keywords) and `englishphrase` (phrases) are built again in English. The main
// language's tables `mainlang` and `mainlangphrase` keep their translations: each loses the fields
// that no label of either list has and gains the labels it lacks, in English; a missing one is
// created in English. All in one transaction. False after a "Problem: " message, and then nothing
// of it is stored. `addedKeywords` gets the keyword fields that `mainlang` gained. A file the
// engine finds damaged is first rebuilt from what can still be read (or, when nothing can, made
// again), the damaged one kept beside it, and the user is told so.
bool CheckTranslationDatabase(const QList<LabelText>& keywords, const QList<LabelText>& phrases, ui::Prompt& prompt,
                              QStringList* addedKeywords = nullptr);

// What the user is told after a damaged translation database was rebuilt: where it was kept, and
// what lay beside it and went with it.
QString TranslationDatabaseRebuiltText(const QString& damagedCopy, const QStringList& keptBeside = {});

// Where the look-up rows come from: Debian's iso-codes data.
QString isoCodesFolder();

// Builds the look-up database when it is missing: Country (Cntry_code, Cntry_name) from the
// ISO 3166-1 countries, and State, StateCanada and StateAustralia (State_code, State_name)
// from the subdivisions of the United States, Canada and Australia, and the age-grading tables
// (CreateAgeGradingTables, from the factor files in `ageGradingData`), which an existing file gets
// when it lacks them. Built beside the file and put in place when complete. False, with the
// reason, when the data cannot be read or written. Touches no other file and asks nothing: it may
// run in a thread of its own. An existing file is opened as OpenProgramDatabase opens it, `told`
// hearing what it did with a journal beside it.
bool CreateSystemDatabase(const QString& isoFolder = isoCodesFolder(), QString* error = nullptr,
                          const QString& ageGradingData = ageGradingFolder(), const db::OpenNotice& told = {});

} // namespace velmora::database
