#pragma once

#include <QList>
#include <QString>

namespace velmora::database {

// One printed word of the translation tables: its key (the field name), width and English text.
struct LabelText {
    QString key;
    int size = 0;
    QString english;
};

// The keyword labels the marks and titles helpers read (l_boys "Boys" ...).
QList<LabelText> commonKeywordLabels();

// Creates the translation database when it is missing, with its tables mainlang (keyword
// labels) and mainlangphrase (phrases), one row each in English, and adds to an existing one
// the label fields it lacks, filled in English, all in one transaction. Engine errors are thrown
// as db::Error, and then nothing of it is stored.
void CheckTranslationDatabase(const QList<LabelText>& keywords, const QList<LabelText>& phrases = {});

// Where the look-up rows come from: Debian's iso-codes data.
QString isoCodesFolder();

// Builds the look-up database when it is missing: Country (Cntry_code, Cntry_name) from the
// ISO 3166-1 countries, and State, StateCanada and StateAustralia (State_code, State_name)
// from the subdivisions of the United States, Canada and Australia, and the age-grading tables
// (CreateAgeGradingTables), which an existing file gets when it lacks them. Built beside the file and
// put in place when complete. False, with the reason, when the data cannot be read or written.
bool CreateSystemDatabase(const QString& isoFolder = isoCodesFolder(), QString* error = nullptr);

} // namespace velmora::database
