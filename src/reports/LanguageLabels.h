#pragma once

#include "database/session/SideDatabases.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::reports {

// One printed word of the reports: its key (the field name of the label tables), the field's
// width and its English text. The translation tables are built from the same lists.
using LabelDef = database::LabelText;

enum class LabelFamily {
    Keyword, // short words and captions; the fields of the report database's `language` table
    Phrase,  // longer phrases and report titles; only in the translation database
};

// The two label families, in the order their fields are created.
const QList<LabelDef>& keywordLabels();
const QList<LabelDef>& phraseLabels();

// The family a key belongs to, the key matched without regard to case.
std::optional<LabelFamily> labelFamily(const QString& key);
// The definition of a key of either family, matched without regard to case.
const LabelDef* findLabel(const QString& key);

// Add the fields of one family, in creation order, to a table definition that is not yet in its
// database. False (after a message) when that fails.
bool AddLabelFields(db::TableDef& table, ui::Prompt& prompt);
bool AddTitleLabelFields(db::TableDef& table, ui::Prompt& prompt);

// Add one row to a label table holding every label of the family in English.
bool FillEnglishLabels(db::Database& database, const QString& table, ui::Prompt& prompt);
bool FillEnglishTitleLabels(db::Database& database, const QString& table, ui::Prompt& prompt);

// The preset languages: one row holding every label of the family, the keys set in the order of
// the English fills, the texts read from the language's file under resources/language. False after
// a "Problem: " message when the file cannot be read, lacks a key or a text does not fit its field;
// then no row is added.
bool FillSpanishLabels(db::Database& database, const QString& table, ui::Prompt& prompt);
bool FillFrenchLabels(db::Database& database, const QString& table, ui::Prompt& prompt);
bool FillSpanishTitleLabels(db::Database& database, const QString& table, ui::Prompt& prompt);
bool FillFrenchTitleLabels(db::Database& database, const QString& table, ui::Prompt& prompt);

// The texts of a preset language's family (`language` "spanish" or "french") by key in small
// letters, as its fill procedure writes them; none when its file cannot be read.
QHash<QString, QString> PresetLabelTexts(const QString& language, LabelFamily family);

// The keyword labels as the report database's `language` table was last built: field name as
// created, width, the English text read back, and a mark (" ", or "X" once the translation
// tables have had the field added in this run).
struct KeywordLabelRow {
    QString name;
    int size = 0;
    QString text;
    QString mark;
};

// The labels of the main language, by key. The translation tables hand them over once they are
// open; until then every label reads in English. Procedures that compose printed words ask here:
// each key is read from the family that defines it, so no label has two sources.
class MainLanguageLabels {
public:
    void set(const QHash<QString, QString>& keywords, const QHash<QString, QString>& phrases);
    // The main-language text of a key of either family; an unknown key gives an empty text.
    QString label(const QString& key) const;
    // True while every label of both families reads its English text: the words printouts join
    // themselves ("of" in "Page 2 of 5") are English and are printed only then.
    bool readsEnglish() const;
    // What joins two numbers where English says "Page 2 of 5" or "Heat 1 of 3": " of " while the
    // labels read in English, "/" otherwise, the tables holding no word for it. Printouts and
    // pages alike join with it.
    QString ofJoiner() const;
    // The meet's word for its teams ("School" or "Team") in the main language: l_School or l_Team.
    QString teamWord(const QString& meetTeamWord) const;

private:
    QHash<QString, QString> m_keywords; // keys in lower case
    QHash<QString, QString> m_phrases;
};

// Copies the main language's keyword labels (the translation database's `mainlang` row) into the
// report database's `language` row, field by field, so the templates print the user's words.
// False after a "Problem: " message; fields copied before the failure keep their new texts.
bool CopyMainLanguageLabels(db::Database& reportDatabase, const std::optional<db::Row>& mainLanguageRow,
                            ui::Prompt& prompt);

} // namespace velmora::reports
