/*
 * Reads, recognizes, checks and stores the words of the main language, which is kept in one table
 * for keywords and one for phrases. ReadTranslations makes the rows and LanguageTexts gives the
 * words of a chosen language. CheckTranslations belongs before StoreTranslations, which does not
 * test lengths or characters itself, and RefreshMainLanguage afterwards brings the session and
 * printing up to date. One list of languages serves the choices, the presets and the recognition.
 * Database errors become a message and a failed result, except in ReadTranslations, which lets
 * them through to its caller.
 */
#include "setup/LanguageTables.h"

#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/session/SessionServices.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

namespace velmora::setup {

using namespace Qt::StringLiterals;

namespace {

using FillLabels = bool (*)(db::Database&, const QString&, ui::Prompt&);

// Each language with the procedures that fill its preset tables; English has none, its tables
// are rebuilt at every start.
struct LanguageFills {
    ReportLanguage language;
    // A null pointer here is how ShownLanguage recognizes English, while LanguageTexts tests the
    // pointer of the kind asked for. A preset language therefore needs both.
    FillLabels keywords = nullptr;
    FillLabels phrases = nullptr;
};

const QList<LanguageFills>& languageFills()
{
    // English must stay first: fillsOf falls back on the first entry and ShownLanguage gives it
    // the ties. The choice in small letters is also the name of the preset's keyword table, and
    // with "phrase" added that of its phrase table, as in "spanish" and "spanishphrase".
    static const QList<LanguageFills> fills{
        {{u"English"_s, u"ENGLISH"_s}, nullptr, nullptr},
        {{u"Spanish"_s, u"SPANISH"_s}, &reports::FillSpanishLabels, &reports::FillSpanishTitleLabels},
        {{u"French"_s, u"FRENCH"_s}, &reports::FillFrenchLabels, &reports::FillFrenchTitleLabels},
    };
    return fills;
}

const LanguageFills& fillsOf(const QString& choice)
{
    // Blanks around the choice and its case do not matter, so " spanish " finds SPANISH. An empty
    // or unknown choice gives English. The reference stays valid because the list is static.
    for (const LanguageFills& fills : languageFills())
        if (fills.language.choice.compare(choice.trimmed(), Qt::CaseInsensitive) == 0)
            return fills;
    return languageFills().first();
}

QString mainTable(TranslationKind kind)
{
    return kind == TranslationKind::Keywords ? u"mainlang"_s : u"mainlangphrase"_s;
}

QString englishTable(TranslationKind kind)
{
    return kind == TranslationKind::Keywords ? u"english"_s : u"englishphrase"_s;
}

// The program's own English text of a key: the report labels, then the words of the event titles.
QString programEnglish(const QString& key)
{
    // The report labels win where both sources know the key. A key that neither knows gives an
    // empty text. The title words are fetched once and kept for later calls.
    if (const reports::LabelDef* label = reports::findLabel(key))
        return label->english;
    static const QHash<QString, QString> titles = common::englishKeywordLabels();
    return titles.value(key.toLower());
}

QHash<QString, QString> textsOf(const std::optional<db::Row>& row)
{
    // Keys are put in small letters so that tables which spell a field differently still match;
    // look-ups have to use small letters too. No row gives an empty set, not a failure.
    QHash<QString, QString> texts;
    if (!row)
        return texts;
    for (int i = 0; i < row->count(); ++i)
        texts.insert(row->name(i).toLower(), row->value(i).toString());
    return texts;
}

QHash<QString, QString> labelsOf(const std::optional<db::Row>& row)
{
    // Unlike textsOf, this keeps the field names as the table spells them. A missing row gives no
    // labels.
    QHash<QString, QString> labels;
    if (!row)
        return labels;
    for (int i = 0; i < row->count(); ++i)
        labels.insert(row->name(i), *database::MainLanguageText(row, row->name(i)));
    return labels;
}

// The first character of a text that Windows-1252 cannot hold; empty when it holds them all.
QString unencodable(const QString& text)
{
    // The whole text is tried first, so the search character by character is made only for a text
    // that has already failed.
    bool ok = true;
    files::toWindows1252(text, &ok);
    if (ok)
        return QString();
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two units in a QString. Both are tested and
        // returned together; half a pair would fail by itself and show as rubbish in the message.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        files::toWindows1252(text.mid(i, length), &ok);
        if (!ok)
            return text.mid(i, length);
        // Steps over the second half of a pair; the loop adds the other 1.
        i += length - 1;
    }
    // Reached when the whole text fails but none of its characters does alone. The result must not
    // be empty here, because callers take empty to mean that the text fits.
    return text;
}

} // namespace

const QList<ReportLanguage>& reportLanguages()
{
    // Built from the same list as the fills, so a language added there can be chosen without a
    // second change.
    static const QList<ReportLanguage> languages = [] {
        QList<ReportLanguage> list;
        for (const LanguageFills& fills : languageFills())
            list.append(fills.language);
        return list;
    }();
    return languages;
}

const ReportLanguage& ShownLanguage(const QList<TranslationRow>& rows, TranslationKind kind)
{
    const reports::LabelFamily family =
        kind == TranslationKind::Keywords ? reports::LabelFamily::Keyword : reports::LabelFamily::Phrase;
    const LanguageFills* shown = &languageFills().first();
    // Starting at -1 lets English win even with no match at all. With no rows every language
    // scores 0: English beats -1, and the others do not beat 0.
    int most = -1;
    for (const LanguageFills& fills : languageFills()) {
        const bool english = !fills.keywords;
        const QHash<QString, QString> preset =
            english ? QHash<QString, QString>() : reports::PresetLabelTexts(fills.language.choice.toLower(), family);
        int same = 0;
        for (const TranslationRow& row : rows) {
            // English is compared with the row's own English text, which may come from the
            // database; the others are compared with the program's preset texts.
            const QString own = english ? row.english : preset.value(row.key.toLower());
            // Empty texts do not count, or untranslated labels would speak for a language that
            // lacks them too. A word that is alike in two languages counts for both.
            same += !row.text.isEmpty() && row.text == own ? 1 : 0;
        }
        if (same > most) {
            most = same;
            shown = &fills;
        }
    }
    return shown->language;
}

QList<TranslationRow> ReadTranslations(db::Database& translation, TranslationKind kind)
{
    // The rows follow the table's fields and not its data, so a main table without a row still
    // gives every label, with empty texts.
    const db::TableDef table = translation.table(mainTable(kind));
    const std::optional<db::Row> row = translation.selectFirst(u"SELECT * FROM "_s + db::quoteName(table.name));
    const QString english = englishTable(kind);
    const QHash<QString, QString> englishTexts =
        translation.hasTable(english) ? textsOf(translation.selectFirst(u"SELECT * FROM "_s + db::quoteName(english)))
                                      : QHash<QString, QString>();
    QList<TranslationRow> rows;
    for (const db::FieldDef& field : table.fields) {
        TranslationRow label;
        label.key = field.name;
        // A field that states no width gets a limit of 255, which CheckTranslations then applies.
        label.size = field.size > 0 ? field.size : 255;
        const auto it = englishTexts.constFind(field.name.toLower());
        // The program's text stands in only for a field the English table lacks. A field that is
        // there but empty stays empty.
        label.english = it != englishTexts.constEnd() ? it.value() : programEnglish(field.name);
        label.text = row && row->has(field.name) ? row->value(field.name).toString() : QString();
        rows.append(label);
    }
    return rows;
}

std::optional<QHash<QString, QString>> LanguageTexts(db::Database& translation, TranslationKind kind,
                                                     const QString& choice, ui::Prompt& prompt)
{
    const LanguageFills& fills = fillsOf(choice);
    const FillLabels fill = kind == TranslationKind::Keywords ? fills.keywords : fills.phrases;
    try {
        if (!fill) {
            const QString english = englishTable(kind);
            // Without an English table the texts are taken from ReadTranslations, which falls back
            // on the program's own words for every field.
            if (!translation.hasTable(english)) {
                QHash<QString, QString> texts;
                for (const TranslationRow& row : ReadTranslations(translation, kind))
                    texts.insert(row.key.toLower(), row.english);
                return texts;
            }
            return textsOf(translation.selectFirst(u"SELECT * FROM "_s + db::quoteName(english)));
        }
        // The preset is made afresh from the program's texts, so it always has every label.
        const QString table = fills.language.choice.toLower() + (kind == TranslationKind::Phrases ? u"phrase"_s : QString());
        // Dropping, creating and filling belong together. Each way out before the commit, whether
        // a refused step or an error, leaves the transaction uncommitted.
        db::Transaction transaction(translation);
        if (translation.hasTable(table))
            translation.dropTable(table);
        db::TableDef def;
        def.name = table;
        const bool added = kind == TranslationKind::Keywords ? reports::AddLabelFields(def, prompt)
                                                             : reports::AddTitleLabelFields(def, prompt);
        if (!added)
            return std::nullopt;
        translation.createTable(def);
        if (!fill(translation, table, prompt))
            return std::nullopt;
        // Read back before the commit, so an error in reading also keeps the new table from being
        // committed.
        const QHash<QString, QString> texts = textsOf(translation.selectFirst(u"SELECT * FROM "_s + db::quoteName(table)));
        transaction.commit();
        return texts;
    } catch (const db::Error& e) {
        prompt.error(u"Problem: "_s + errors::failureOfCommand(u"Loading the language"_s, e));
        // No value means failure. An empty set is a valid result, for instance from an English
        // table without a row.
        return std::nullopt;
    }
}

std::optional<TranslationProblem> CheckTranslations(const QList<TranslationRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const TranslationRow& row = rows.at(i);
        // The length is counted in QString units and may equal the width: with a width of 10, ten
        // units pass and eleven are refused. Only the first problem is returned, and length is
        // tested before characters.
        if (row.text.size() > row.size)
            return TranslationProblem{i, u"The text of %1 is too long: it may hold at most %2 characters."_s.arg(row.key).arg(row.size)};
        const QString bad = unencodable(row.text);
        if (!bad.isEmpty())
            return TranslationProblem{i, u"The text of %1 holds a character the reports cannot print: %2"_s.arg(row.key, bad)};
    }
    return std::nullopt;
}

bool StoreTranslations(db::Database& translation, TranslationKind kind, const QList<TranslationRow>& rows,
                       ui::Prompt& prompt)
{
    // With no rows there would be nothing to put behind SET, so this counts as stored.
    if (rows.isEmpty())
        return true;
    try {
        const db::TableDef table = translation.table(mainTable(kind));
        QStringList fields;
        QStringList sets;
        QVariantList values;
        for (const TranslationRow& row : rows) {
            // Only the table's own fields, whatever the rows were made from.
            const db::FieldDef* field = table.field(row.key);
            if (!field)
                continue;
            // The three lists must grow together: the question marks are filled by position, and
            // the insert pairs the same values with the field names.
            fields.append(field->name);
            sets.append(db::quoteName(field->name) + u" = ?"_s);
            // An empty text is stored as no text: a field that refuses zero-length texts takes it.
            values.append(row.text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(row.text));
        }
        db::Transaction transaction(translation);
        // There is no WHERE because the table holds its labels in a single row. When no row was
        // changed the table is empty, and the same values are inserted as its first row.
        if (translation.execute(u"UPDATE "_s + db::quoteName(table.name) + u" SET "_s + sets.join(u", "_s), values) == 0)
            translation.insertValues(table.name, fields, values);
        transaction.commit();
        return true;
    } catch (const db::Error& e) {
        prompt.error(u"Problem: "_s + errors::failureOfCommand(u"Saving the translations"_s, e));
        return false;
    }
}

bool StoreLanguageChoice(database::MeetSession& session, const QString& choice)
{
    try {
        // The row is written before the settings in memory. If the write fails, the settings keep
        // the old choice and still agree with the database. Without an open meet only the settings
        // change.
        if (session.MeetDatabase().isOpen())
            session.MeetDatabase().execute(u"UPDATE Meet SET language_choice = ?"_s, {choice});
        session.MeetSettings().language_choice = choice;
        return true;
    } catch (const db::Error& e) {
        session.prompt().error(u"Problem: "_s + errors::failureOfCommand(u"Saving the language chosen"_s, e));
        return false;
    }
}

bool RefreshMainLanguage(database::MeetSession& session, reports::ReportPrintContext& printing, TranslationKind kind)
{
    // Stays true when there is nothing to copy, that is for phrases or with no report database
    // open.
    bool copied = true;
    try {
        db::Database& translation = session.TranslationDatabase();
        // Both rows are read whatever the kind, because printing is given both sets together.
        session.MainLanguageLabels() = translation.selectFirst(u"SELECT * FROM mainlang"_s);
        session.MainLanguagePhrases() = translation.selectFirst(u"SELECT * FROM mainlangphrase"_s);
    } catch (const db::Error& e) {
        session.prompt().error(u"Problem: "_s + errors::failureOfCommand(u"Loading the language"_s, e));
        return false;
    }
    if (kind == TranslationKind::Keywords && session.ReportDatabase().isOpen())
        copied = reports::CopyMainLanguageLabels(session.ReportDatabase(), session.MainLanguageLabels(), session.prompt());
    // Printing gets the new words even when the copy failed; the result still reports that
    // failure.
    HandLabelsToPrinting(session, printing);
    return copied;
}

void HandLabelsToPrinting(database::MeetSession& session, reports::ReportPrintContext& printing)
{
    // One call replaces keywords and phrases together, so neither can be handed over alone.
    printing.Labels.set(labelsOf(session.MainLanguageLabels()), labelsOf(session.MainLanguagePhrases()));
}

const QList<std::pair<QString, QString>>& eventNameKinds()
{
    static const QList<std::pair<QString, QString>> kinds{
        {u"T"_s, u"Track & Field"_s},
        {u"S"_s, u"Swim-Bike-Run"_s},
        {u"L"_s, u"Lifeguard"_s},
        {u"W"_s, u"Wheelchair"_s},
    };
    return kinds;
}

std::optional<TranslationProblem> CheckEventNames(const QList<database::EventNameRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const database::EventNameRow& row = rows.at(i);
        // A letter that is not in the list stays as it is, so the message still tells which kind
        // of row is meant.
        QString kind = row.kind;
        for (const auto& [letter, name] : eventNameKinds())
            if (letter == row.kind)
                kind = name;
        // One call with three texts fills all the places at once, so a "%2" inside a built-in name
        // is not taken for a place to fill.
        const QString which = u"%1 (code %2, %3)"_s.arg(row.builtIn, row.code, kind);
        if (row.shown.contains(u';') || row.shown.contains(u'"'))
            return TranslationProblem{i, u"The name shown for %1 may not hold \";\" or a double quote."_s.arg(which)};
        const QString bad = unencodable(row.shown);
        if (!bad.isEmpty())
            return TranslationProblem{i, u"The name shown for %1 holds a character the event-names file cannot keep: %2"_s.arg(which, bad)};
    }
    return std::nullopt;
}

} // namespace velmora::setup
