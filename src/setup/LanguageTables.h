#pragma once

#include "database/session/EventNames.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::database {
class MeetSession;
}
namespace velmora::reports {
struct ReportPrintContext;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The two label families of the translation database, each with its main-language table.
enum class TranslationKind {
    Keywords, // mainlang: short words and captions, also copied into the report database
    Phrases,  // mainlangphrase: longer phrases and report titles
};

// A report language the user may choose: its name in the language list and as the meet's
// language_choice stores it ("ENGLISH").
struct ReportLanguage {
    QString caption;
    QString choice;
};
const QList<ReportLanguage>& reportLanguages();

// One label of the translation grid: its key (the field name), the field's width, its English
// text and its text in the main language.
struct TranslationRow {
    QString key;
    int size = 0;
    QString english;
    QString text;
};

// The labels of the main-language table of the kind, in field order. The English texts come
// from `english` or `englishphrase`, or the program's own where that table lacks the field.
QList<TranslationRow> ReadTranslations(db::Database& translation, TranslationKind kind);

// The report language whose words the rows' texts are, whatever the open meet's language_choice
// says (the main language serves every meet): the one with the most texts equal to its own, the
// first of the list on a tie.
const ReportLanguage& ShownLanguage(const QList<TranslationRow>& rows, TranslationKind kind);

// The texts of a report language by key (in small letters): English from `english` or
// `englishphrase` as they stand; a preset language from its table of the kind, dropped and made
// again first. Nothing after a message when that fails.
std::optional<QHash<QString, QString>> LanguageTexts(db::Database& translation, TranslationKind kind,
                                                     const QString& choice, ui::Prompt& prompt);

// The first text its field cannot hold (too long, or a character Windows-1252 lacks), as a
// message naming its key, with the row's index; nothing when every text fits.
struct TranslationProblem {
    int row = -1;
    QString message;
};
std::optional<TranslationProblem> CheckTranslations(const QList<TranslationRow>& rows);

// Stores the texts in the main-language table of the kind, in one transaction (an empty text
// as no text). False after a "Problem: " message, and then nothing is stored.
bool StoreTranslations(db::Database& translation, TranslationKind kind, const QList<TranslationRow>& rows,
                       ui::Prompt& prompt);

// The chosen report language: in the meet settings and, with a meet open, in its Meet row,
// which every load of the settings reads again. False after a "Problem: " message.
bool StoreLanguageChoice(database::MeetSession& session, const QString& choice);

// Reads the session's main-language rows again and hands them to printing, so the next report
// and event title use the stored words; with the keywords, copies them into the report
// database's language table first. False when the copy failed (after its message).
bool RefreshMainLanguage(database::MeetSession& session, reports::ReportPrintContext& printing, TranslationKind kind);
// Hands the session's main-language rows to printing as they are.
void HandLabelsToPrinting(database::MeetSession& session, reports::ReportPrintContext& printing);

// The meet kinds of the event-names file, in file order: letter and name.
const QList<std::pair<QString, QString>>& eventNameKinds();

// The first shown name the event-names file cannot keep (";" or a double quote would split its
// row; a character Windows-1252 lacks), as a message naming its code and built-in name.
std::optional<TranslationProblem> CheckEventNames(const QList<database::EventNameRow>& rows);

} // namespace velmora::setup
