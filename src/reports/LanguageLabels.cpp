/*
 * Holds the report labels in two families, keywords and phrases, each with a key, a field size and
 * an English text. The two lists drive everything else: they define the fields of the language
 * tables, the rows filled in English or from preset files, and the case-blind index behind label
 * lookups. MainLanguageLabels keeps the texts of the chosen language and falls back on the English
 * ones. CopyMainLanguageLabels carries a language row over to the report database's own table.
 */
#include "reports/LanguageLabels.h"

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/errors/WriteRefusal.h"

#include <QFile>

namespace velmora::reports {

using namespace Qt::StringLiterals;

// The list is built on first use and lives to the end of the program; labelIndex keeps pointers to
// its entries, so it must stay constant. The number is the size of the label's text field, which
// is why l_Age and l_Age10 share one English text with sizes 4 and 10.
const QList<LabelDef>& keywordLabels()
{
    static const QList<LabelDef> labels{
        {u"l_Age"_s, 4, u"Age"_s},
        {u"l_Age10"_s, 10, u"Age"_s},
        {u"l_Alternates"_s, 25, u"Alternates"_s},
        {u"l_Athletes"_s, 20, u"Athletes"_s},
        {u"l_Birthdate"_s, 20, u"Birth Date"_s},
        {u"l_Boys"_s, 15, u"Boys"_s},
        {u"l_Break"_s, 15, u"Break"_s},
        {u"l_Competing"_s, 12, u"Competing"_s},
        {u"l_CompNum"_s, 12, u"Comp#"_s},
        {u"l_CorrectAge"_s, 20, u"Correct Age"_s},
        {u"l_Detailed"_s, 20, u"Detailed"_s},
        {u"l_Division"_s, 16, u"Division"_s},
        {u"l_DOB"_s, 10, u"DOB"_s},
        {u"l_Email"_s, 15, u"E-mail"_s},
        {u"l_Entries"_s, 10, u"Entries"_s},
        {u"l_EntryFee"_s, 15, u"Entry Fee"_s},
        {u"l_Event"_s, 20, u"Event"_s},
        {u"l_EventName"_s, 20, u"Event Name"_s},
        {u"l_Exhibition"_s, 20, u"Exhibition"_s},
        {u"l_Fax"_s, 15, u"Fax"_s},
        {u"l_Female"_s, 12, u"Female"_s},
        {u"l_Finals"_s, 10, u"Finals"_s},
        {u"l_FinalsScore"_s, 14, u"Finals Score"_s},
        {u"l_FinalsTime"_s, 14, u"Finals Time"_s},
        {u"l_FinishTime"_s, 20, u"Finish Time"_s},
        {u"l_Girls"_s, 15, u"Girls"_s},
        {u"l_Heat"_s, 10, u"Heat"_s},
        {u"l_Heats"_s, 10, u"Heats"_s},
        {u"l_Home"_s, 15, u"Home"_s},
        {u"l_ID"_s, 10, u"ID#"_s},
        {u"l_Individual"_s, 15, u"Individual"_s},
        {u"l_Ind_Rel"_s, 10, u"Ind/Rel"_s},
        {u"l_Lane"_s, 5, u"Lane"_s},
        {u"l_List"_s, 15, u"List"_s},
        {u"l_Male"_s, 12, u"Male"_s},
        {u"l_Men"_s, 15, u"Men"_s},
        {u"l_Meter"_s, 15, u"Meter"_s},
        {u"l_Meters"_s, 15, u"Meters"_s},
        {u"l_Minutes"_s, 15, u"Minutes"_s},
        {u"l_Mixed"_s, 15, u"Mixed"_s},
        {u"l_Name"_s, 20, u"Name"_s},
        {u"l_No"_s, 6, u"No"_s},
        {u"l_Non_Award"_s, 16, u"Non-Award"_s},
        {u"l_NotScratched"_s, 15, u"Not Scratched"_s},
        {u"l_Office"_s, 15, u"Office"_s},
        {u"l_OfficialTime"_s, 25, u"Official Time"_s},
        {u"l_Open"_s, 15, u"Open"_s},
        {u"l_Page"_s, 15, u"Page"_s},
        {u"l_Place"_s, 8, u"Place"_s},
        {u"l_Points"_s, 12, u"Points"_s},
        {u"l_Pos"_s, 5, u"Pos"_s},
        {u"l_Preliminaries"_s, 20, u"Preliminaries"_s},
        {u"l_Prelims"_s, 10, u"Prelims"_s},
        {u"l_PrelimScore"_s, 14, u"Prelim Score"_s},
        {u"l_PrelimTime"_s, 14, u"Prelim Time"_s},
        {u"l_Rank"_s, 8, u"Rank"_s},
        {u"l_Relay"_s, 15, u"Relay"_s},
        {u"l_Relays"_s, 15, u"Relays"_s},
        {u"l_Results"_s, 20, u"Results"_s},
        {u"l_Roster"_s, 20, u"Roster"_s},
        {u"l_Round"_s, 20, u"Round"_s},
        {u"l_School"_s, 20, u"School"_s},
        {u"l_Score"_s, 12, u"Score"_s},
        {u"l_Scratched"_s, 12, u"Scratched"_s},
        {u"l_Seed"_s, 10, u"Seed"_s},
        {u"l_SeedTime"_s, 12, u"Seed Time"_s},
        {u"l_SeedMark"_s, 12, u"Seed Mark"_s},
        {u"l_SemiFinals"_s, 15, u"Semi-Finals"_s},
        {u"l_Semis"_s, 10, u"Semis"_s},
        {u"l_SemisScore"_s, 14, u"Semis Score"_s},
        {u"l_SemisTime"_s, 14, u"Semis Time"_s},
        {u"l_Senior"_s, 15, u"Senior"_s},
        {u"l_Session"_s, 15, u"Session"_s},
        {u"l_Sex"_s, 20, u"Sex"_s},
        {u"l_SetUp"_s, 8, u"Set-up"_s},
        {u"l_Sponsor"_s, 10, u"Sponsor"_s},
        {u"l_StartsAt"_s, 15, u"Starts at"_s},
        {u"l_Status"_s, 15, u"Status"_s},
        {u"l_Surcharge"_s, 15, u"Surcharge"_s},
        {u"l_Team"_s, 20, u"Team"_s},
        {u"l_Time"_s, 12, u"Time"_s},
        {u"l_TimedFinals"_s, 20, u"Timed Finals"_s},
        {u"l_Total"_s, 12, u"Total"_s},
        {u"l_TotalAthletes"_s, 20, u"Total Athletes"_s},
        {u"l_TotalFor"_s, 15, u"Total For"_s},
        {u"l_TotalIndividualEntries"_s, 30, u"Total Individual Entries"_s},
        {u"l_TotalRelays"_s, 30, u"Total Relays"_s},
        {u"l_Women"_s, 15, u"Women"_s},
        {u"l_Yard"_s, 15, u"Yard"_s},
        {u"l_Yards"_s, 15, u"Yards"_s},
        {u"l_Year"_s, 5, u"Year"_s},
        {u"l_YearOlds"_s, 20, u"Year Olds"_s},
        {u"l_Yes"_s, 6, u"Yes"_s},
        {u"l_andOver"_s, 15, u"& Over"_s},
        {u"l_andUnder"_s, 15, u"& Under"_s},
        {u"l_Under"_s, 15, u"Under"_s},
        {u"l_FinalsSplits"_s, 20, u"Finals Splits"_s},
        {u"l_PrelimSplits"_s, 20, u"Prelim Splits"_s},
        {u"l_SemisSplits"_s, 20, u"Semis Splits"_s},
        {u"l_Note"_s, 15, u"Note"_s},
        {u"l_A_End"_s, 20, u"A - End"_s},
        {u"l_A_Final"_s, 20, u"A - Final"_s},
        {u"l_B_End"_s, 20, u"B - End"_s},
        {u"l_B_Final"_s, 20, u"B - Final"_s},
        {u"l_C_Final"_s, 20, u"C - Final"_s},
        {u"l_lc"_s, 2, u"LC"_s},
        {u"l_sc"_s, 2, u"SC"_s},
        {u"l_CorrectID"_s, 20, u"Correct ID"_s},
        {u"l_CurrentID"_s, 20, u"Current ID"_s},
        {u"l_QuarterFinals"_s, 20, u"Quarter-Finals"_s},
        {u"l_Qtrs"_s, 10, u"Qtrs"_s},
        {u"l_EntryTime"_s, 12, u"Entry Time"_s},
        {u"l_EntryMark"_s, 12, u"Entry Mark"_s},
        {u"l_QtrTime"_s, 10, u"Qtr Time"_s},
        {u"l_Mark"_s, 10, u"Mark"_s},
        {u"l_Flight"_s, 15, u"Flight"_s},
        {u"l_Section"_s, 10, u"Section"_s},
        {u"l_Attempt"_s, 10, u"Attempt"_s},
        {u"l_Best"_s, 10, u"Best"_s},
        {u"l_O_Make"_s, 10, u"O-Make"_s},
        {u"l_P_Pass"_s, 10, u"P-Pass"_s},
        {u"l_X_Miss"_s, 10, u"X-Miss"_s},
        {u"l_EventOfficial"_s, 25, u"Event Official"_s},
        {u"l_Title"_s, 10, u"Title"_s},
        {u"l_Wind"_s, 10, u"Wind"_s},
        {u"l_Laps"_s, 5, u"Laps"_s},
        {u"l_Finish"_s, 8, u"Finish"_s},
        {u"l_Address"_s, 13, u"Address"_s},
        {u"l_Coach"_s, 10, u"Coach"_s},
        {u"l_Phone"_s, 10, u"Phone"_s},
        {u"l_TeamAbbr"_s, 13, u"Team Abbr"_s},
        {u"l_Gold"_s, 12, u"Gold"_s},
        {u"l_Silver"_s, 12, u"Silver"_s},
        {u"l_Bronze"_s, 12, u"Bronze"_s},
        {u"l_Declared"_s, 15, u"Declared"_s},
        {u"l_Entered"_s, 15, u"Entered"_s},
        {u"l_Competed"_s, 12, u"Competed"_s},
        {u"l_Gender"_s, 12, u"Gender"_s},
        {u"l_Chute"_s, 6, u"Chute"_s},    };
    return labels;
}

// The second family, kept in a table of its own. A key must not appear in both lists: the index is
// filled with phrases last, so the phrase would replace the keyword.
const QList<LabelDef>& phraseLabels()
{
    static const QList<LabelDef> labels{
        {u"l_AddressList"_s, 30, u"Address List"_s},
        {u"l_AgeGradedMark"_s, 25, u"Age-Graded Mark"_s},
        {u"l_AgeGradedPercent"_s, 25, u"Age-Graded Percent"_s},
        {u"l_AgeGrading"_s, 14, u"Age-Grading"_s},
        {u"l_AllEvents"_s, 20, u"All Events"_s},
        {u"l_AlphabeticalRoster"_s, 30, u"Alphabetical Roster"_s},
        {u"l_AvgMile"_s, 10, u"Avg Mile"_s},
        {u"l_Awards"_s, 12, u"Awards"_s},
        {u"l_BiathlonScores"_s, 30, u"Biathlon Scores"_s},
        {u"l_ByAgeGroup"_s, 30, u"By Age Group"_s},
        {u"l_ByEventNumber"_s, 30, u"By Event Number"_s},
        {u"l_CheckinReport"_s, 30, u"Check-in Report"_s},
        {u"l_Combined"_s, 15, u"Combined"_s},
        {u"l_CombinedTeamScores"_s, 30, u"Combined Team Scores"_s},
        {u"l_CompleteResults"_s, 30, u"Complete Results"_s},
        {u"l_ContactsList"_s, 25, u"Contacts List"_s},
        {u"l_Day"_s, 20, u"Day"_s},
        {u"l_DecathlonScores"_s, 30, u"Decathlon Scores"_s},
        {u"l_DeclarationForm"_s, 30, u"Declaration Form"_s},
        {u"l_DualMeetScores"_s, 30, u"Dual Meet Scores"_s},
        {u"l_EntryHeatTotals"_s, 30, u"Entry / Heat Totals"_s},
        {u"l_EntryMax"_s, 20, u"Entry Max"_s},
        {u"l_EventComments"_s, 30, u"Event Comments"_s},
        {u"l_EventFinishTime"_s, 30, u"Event Finish Time"_s},
        {u"l_EventList"_s, 30, u"Event List"_s},
        {u"l_EventsScored"_s, 20, u"Events Scored"_s},
        {u"l_EventStartTime"_s, 30, u"Event Start Time"_s},
        {u"l_ExceptionsReport"_s, 30, u"Exceptions Report"_s},
        {u"l_FemaleTeamScores"_s, 30, u"Female Team Scores"_s},
        {u"l_FieldEventRelay"_s, 30, u"Field Event Relay"_s},
        {u"l_FieldScoreSheet"_s, 30, u"Field Score Sheet"_s},
        {u"l_FinishLineSheet"_s, 30, u"Finish Line Sheet"_s},
        {u"l_HeatSheet"_s, 20, u"Heat Sheet"_s},
        {u"l_HeptathlonScores"_s, 30, u"Heptathlon Scores"_s},
        {u"l_ImprovedOnly"_s, 30, u"Improved Only"_s},
        {u"l_IndividualEntryMax"_s, 30, u"Individual Entry Max"_s},
        {u"l_IndividualMeetSummary"_s, 30, u"Individual Meet Summary"_s},
        {u"l_IndividualRankings"_s, 30, u"Individual Rankings"_s},
        {u"l_IndividualScores"_s, 30, u"Individual Scores"_s},
        {u"l_LapCounterSheet"_s, 30, u"Lap Counter Sheet"_s},
        {u"l_MaleTeamScores"_s, 30, u"Male Team Scores"_s},
        {u"l_MedalCount"_s, 25, u"Medal Count"_s},
        {u"l_MeetEntryForm"_s, 30, u"Meet Entry Form"_s},
        {u"l_MeetProgram"_s, 20, u"Meet Program"_s},
        {u"l_MeetQualifying"_s, 20, u"Meet Qualifying"_s},
        {u"l_MeetSummary"_s, 30, u"Meet Summary"_s},
        {u"l_MeetTheTimeStandard"_s, 30, u"Meet The Time Standard"_s},
        {u"l_MembersPerTeam"_s, 30, u"Members Per Team"_s},
        {u"l_NoEntries"_s, 15, u"No Entries"_s},
        {u"l_NotWithinQualifyingTime"_s, 35, u"Not Within Qualifying Time"_s},
        {u"l_PentathlonScores"_s, 30, u"Pentathlon Scores"_s},
        {u"l_PersonalBest"_s, 25, u"Personal Best"_s},
        {u"l_PerformanceList"_s, 25, u"Performance List"_s},
        {u"l_Rankings"_s, 20, u"Rankings"_s},
        {u"l_RecordBreakersOnly"_s, 30, u"Record Breakers Only"_s},
        {u"l_Records"_s, 20, u"Records"_s},
        {u"l_RelayEntryMax"_s, 25, u"Relay Entry Max"_s},
        {u"l_RelayOnlyAthletes"_s, 30, u"Relay Only Athletes"_s},
        {u"l_RelaysOnly"_s, 20, u"Relays Only"_s},
        {u"l_RunningEventRelay"_s, 30, u"Running Event Relay"_s},
        {u"l_ScratchesOnly"_s, 30, u"Scratches Only"_s},
        {u"l_Seconds"_s, 15, u"Seconds"_s},
        {u"l_SelectTimes"_s, 25, u"Select Times"_s},
        {u"l_SessionReport"_s, 25, u"Session Report"_s},
        {u"l_SlowerThan"_s, 15, u"Slower than"_s},
        {u"l_SlowerThanTimeStandard"_s, 30, u"Slower Than Time Standard"_s},
        {u"l_Statistics"_s, 20, u"Statistics"_s},
        {u"l_AthleteCount"_s, 35, u"Athlete Count"_s},
        {u"l_CompetingLater"_s, 30, u"Competing Later"_s},
        {u"l_TeamPoints"_s, 15, u"Team Points"_s},
        {u"l_TeamRankings"_s, 30, u"Team Rankings"_s},
        {u"l_TeamSize"_s, 20, u"Team Size"_s},
        {u"l_ThroughEvent"_s, 20, u"Through Event"_s},
        {u"l_TotalScores"_s, 20, u"Total Scores"_s},
        {u"l_TimeStandard"_s, 20, u"Time Standard"_s},
        {u"l_TimeStandardsReport"_s, 30, u"Time Standards Report"_s},
        {u"l_TimeStdImprovement"_s, 25, u"Time Std Improvement"_s},
        {u"l_TriathlonScores"_s, 30, u"Triathlon Scores"_s},
        {u"l_WarmupSheet"_s, 30, u"Warm-up Sheet"_s},
        {u"l_WarmupStartsAt"_s, 30, u"Warm-up Starts at"_s},
        {u"l_WithinQualifyingTime"_s, 30, u"Within Qualifying Time"_s},
        {u"l_WorseThan"_s, 15, u"Worse than"_s},    };
    return labels;
}

namespace {

// Both maps are filled together and hold the same keys. The pointers refer to entries of the two
// static lists and own nothing.
struct LabelIndex {
    QHash<QString, const LabelDef*> byKey; // keys in lower case
    QHash<QString, LabelFamily> family;
};

const LabelIndex& labelIndex()
{
    // Built once, on the first lookup, by a lambda that runs when the static is initialised. Later
    // calls only return the reference.
    static const LabelIndex index = [] {
        LabelIndex built;
        for (const LabelDef& label : keywordLabels()) {
            built.byKey.insert(label.key.toLower(), &label);
            built.family.insert(label.key.toLower(), LabelFamily::Keyword);
        }
        for (const LabelDef& label : phraseLabels()) {
            built.byKey.insert(label.key.toLower(), &label);
            built.family.insert(label.key.toLower(), LabelFamily::Phrase);
        }
        return built;
    }();
    return index;
}

// Turns labels into text fields of a table definition. The `problem` text opens the error message,
// so the user sees which of the two tables failed.
bool addFields(db::TableDef& table, const QList<LabelDef>& labels, const QString& problem, ui::Prompt& prompt)
{
    try {
        // Collected apart and appended in one go after the last check, so a name that already
        // exists leaves the table definition without any of the new fields.
        QList<db::FieldDef> fields;
        for (const LabelDef& label : labels) {
            if (table.field(label.key))
                throw db::Error(db::err::FieldExists, u"Field '%1' already exists."_s.arg(label.key));
            db::FieldDef field;
            field.name = label.key;
            field.type = db::FieldType::Text;
            field.size = label.size;
            fields.append(field);
        }
        table.fields.append(fields);
        return true;
    } catch (const db::Error& e) {
        prompt.error(problem + e.description());
        return false;
    }
}

// Adds one row of labels, asking textOf for the text of a label. English texts and preset texts
// share this path and differ only in the function passed in. A db::Error that arrives here is
// shown to the user and becomes false.
bool fillRow(db::Database& database, const QString& table, const QList<LabelDef>& labels,
             const std::function<QString(const LabelDef&)>& textOf, ui::Prompt& prompt)
{
    try {
        database::AddLabelRow(database, table, labels, textOf);
        return true;
    } catch (const db::Error& e) {
        prompt.error(u"Problem: "_s + errors::failureOfCommand(u"Filling the language table"_s, e));
        return false;
    }
}

QString englishOf(const LabelDef& label) { return label.english; }

// The file under resources/language that holds a preset language's texts of one family.
QString presetFile(const QString& language, LabelFamily family)
{
    // Spanish phrases, for example, are in "spanish-phrases.txt". The language is used as given,
    // so it must match the file name.
    return language + (family == LabelFamily::Keyword ? u"-keywords.txt"_s : u"-phrases.txt"_s);
}

// A preset language's texts: "key=text" lines in UTF-8; blank lines and lines starting with "#"
// are skipped. Keys in lower case.
QHash<QString, QString> readPresetTexts(const QString& relativePath)
{
    QFile file(files::resourceFile(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(db::err::FileNotFound, u"Could not read the labels file '%1'."_s.arg(relativePath));
    QHash<QString, QString> texts;
    // Splitting at the line feed and dropping a trailing carriage return reads files with either
    // kind of line ending. Without the chop, the return character would end up in the label text.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only a "#" in the first column starts a comment; with a blank before it the line is read
        // as a label line.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Covers a line without "=" (-1) and one that starts with it (0). Either one gives up the
        // whole file, so no half-read set of texts is returned.
        if (equals <= 0)
            throw db::Error(db::err::SyntaxError, u"The labels file '%1' has a line without a key: %2"_s.arg(relativePath, line));
        // Only the first "=" separates, and just the key is trimmed: "l_Team = a=b" stores " a=b"
        // under "l_team". When a key occurs twice, the later line wins.
        texts.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1));
    }
    return texts;
}

// Reads the whole file before the database is touched, so an unreadable or malformed file adds no
// row.
bool fillPreset(db::Database& database, const QString& table, const QList<LabelDef>& labels, const QString& fileName,
                ui::Prompt& prompt)
{
    const QString relativePath = u"language/"_s + fileName;
    QHash<QString, QString> texts;
    try {
        texts = readPresetTexts(relativePath);
    } catch (const db::Error& e) {
        prompt.error(u"Problem: "_s + errors::failureOfCommand(u"Reading the language file"_s, e));
        return false;
    }
    // Captures by reference, which holds because fillRow runs while `texts` and the path are still
    // alive.
    const auto textOf = [&texts, &relativePath](const LabelDef& label) {
        const auto it = texts.constFind(label.key.toLower());
        // A preset must have a line for each label asked for; a missing one is an error and not
        // replaced by English. A line with nothing after "=" does count, as an empty text.
        if (it == texts.cend())
            throw db::Error(db::err::ItemNotFound,
                            u"The labels file '%1' has no text for %2."_s.arg(relativePath, label.key));
        return it.value();
    };
    return fillRow(database, table, labels, textOf, prompt);
}

// Label lookups use lower-case keys, so stored keys have to be lowered as well. Keys that differ
// only in case fall together, and the one the hash yields last stays.
QHash<QString, QString> lowerKeys(const QHash<QString, QString>& labels)
{
    QHash<QString, QString> lowered;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    return lowered;
}

} // namespace

// Finds the family in any letter case; an unknown key gives nullopt, so callers can tell it from
// either family.
std::optional<LabelFamily> labelFamily(const QString& key)
{
    const auto it = labelIndex().family.constFind(key.toLower());
    if (it == labelIndex().family.cend())
        return std::nullopt;
    return it.value();
}

// Returns a pointer into the static lists: it stays valid while the program runs, must not be
// deleted, and is null for an unknown key.
const LabelDef* findLabel(const QString& key) { return labelIndex().byKey.value(key.toLower(), nullptr); }

// The keyword table gets its fields from the same list that later fills its row, so names and
// sizes agree.
bool AddLabelFields(db::TableDef& table, ui::Prompt& prompt)
{
    return addFields(table, keywordLabels(), u"Problem creating Language Table: "_s, prompt);
}

bool AddTitleLabelFields(db::TableDef& table, ui::Prompt& prompt)
{
    return addFields(table, phraseLabels(), u"Problem creating Language Phrase Table: "_s, prompt);
}

// The English texts come from the label list itself, so this needs no language file and has no
// label without a text.
bool FillEnglishLabels(db::Database& database, const QString& table, ui::Prompt& prompt)
{
    return fillRow(database, table, keywordLabels(), englishOf, prompt);
}

bool FillEnglishTitleLabels(db::Database& database, const QString& table, ui::Prompt& prompt)
{
    return fillRow(database, table, phraseLabels(), englishOf, prompt);
}

// The four preset fillers differ only in label list and file. List and family must match: keyword
// labels looked up in a phrase file would stop at the first missing key.
bool FillSpanishLabels(db::Database& database, const QString& table, ui::Prompt& prompt)
{
    return fillPreset(database, table, keywordLabels(), presetFile(u"spanish"_s, LabelFamily::Keyword), prompt);
}

bool FillFrenchLabels(db::Database& database, const QString& table, ui::Prompt& prompt)
{
    return fillPreset(database, table, keywordLabels(), presetFile(u"french"_s, LabelFamily::Keyword), prompt);
}

bool FillSpanishTitleLabels(db::Database& database, const QString& table, ui::Prompt& prompt)
{
    return fillPreset(database, table, phraseLabels(), presetFile(u"spanish"_s, LabelFamily::Phrase), prompt);
}

bool FillFrenchTitleLabels(db::Database& database, const QString& table, ui::Prompt& prompt)
{
    return fillPreset(database, table, phraseLabels(), presetFile(u"french"_s, LabelFamily::Phrase), prompt);
}

// For callers that can do without a preset: a missing file or a malformed line gives an empty hash
// and no message. One bad line therefore gives up all texts of the file, and the caller cannot
// tell this from a file without labels.
QHash<QString, QString> PresetLabelTexts(const QString& language, LabelFamily family)
{
    try {
        return readPresetTexts(u"language/"_s + presetFile(language, family));
    } catch (const db::Error&) {
        return {};
    }
}

// Replaces both families completely. Labels missing from the new texts go back to English and do
// not keep their former text.
void MainLanguageLabels::set(const QHash<QString, QString>& keywords, const QHash<QString, QString>& phrases)
{
    m_keywords = lowerKeys(keywords);
    m_phrases = lowerKeys(phrases);
}

bool CopyMainLanguageLabels(db::Database& reportDatabase, const std::optional<db::Row>& mainLanguageRow,
                            ui::Prompt& prompt)
{
    try {
        // Thrown to the handler below, so a missing row is reported to the user like a failed
        // update.
        if (!mainLanguageRow)
            throw db::Error(db::err::NoCurrentRecord, u"No current record."_s);
        // Field names come from the language table's own layout, never from outside. One
        // statement: a label that cannot be stored leaves the row as it was, not half copied.
        const db::TableDef language = reportDatabase.table(u"language"_s);
        QStringList sets;
        QVariantList values;
        for (const db::FieldDef& field : language.fields) {
            // Takes only fields that both sides have. Others, such as a label the main row lacks,
            // keep their present value in the report table.
            if (mainLanguageRow->has(field.name)) {
                // Name and value are appended as a pair, since the values are bound to the
                // question marks by position.
                sets.append(db::quoteName(field.name) + u" = ?"_s);
                // A label cleared in the main language prints as nothing; the language table
                // holds that as Null, its fields refusing an empty text.
                const QVariant value = mainLanguageRow->value(field.name);
                values.append(value.toString().isEmpty() ? QVariant() : value);
            }
        }
        db::Transaction transaction(reportDatabase);
        // Without a shared field the statement would end after SET and be invalid, so it is left
        // out; the call still counts as a success. The update has no condition and therefore
        // writes to every row of the table.
        if (!sets.isEmpty())
            reportDatabase.execute(u"UPDATE language SET "_s + sets.join(u", "_s), values);
        transaction.commit();
        return true;
    } catch (const db::Error& e) {
        prompt.message(u"Problem: "_s + errors::failureOfCommand(u"Updating the report language table"_s, e));
        return false;
    }
}

// The key decides the family and so which of the two hashes is asked; a text filed under the wrong
// family is never found.
QString MainLanguageLabels::label(const QString& key) const
{
    const QString lowered = key.toLower();
    const LabelDef* label = findLabel(lowered);
    // An unknown key gives an empty text and no error, so a mistyped key shows up as a missing
    // caption.
    if (!label)
        return QString();
    const auto family = labelIndex().family.value(lowered);
    const QHash<QString, QString>& texts = family == LabelFamily::Keyword ? m_keywords : m_phrases;
    // English stands in only for a key that is absent. A text stored as empty is returned as
    // empty, so a label can be blanked on purpose.
    return texts.value(lowered, label->english);
}

// Only the exact word "School" selects the school label; any other word, an empty one included,
// gives the team label. The result is in the main language, not the word passed in.
QString MainLanguageLabels::teamWord(const QString& meetTeamWord) const
{
    return label(meetTeamWord == u"School"_s ? u"l_School"_s : u"l_Team"_s);
}

// Compares what label() returns, so texts that are missing count as English and a new object
// without texts reads as English. A single changed label is enough for false, even an English one
// such as "Club" for "Team". Every call walks the lists until the first difference.
bool MainLanguageLabels::readsEnglish() const
{
    for (const QList<LabelDef>* family : {&keywordLabels(), &phraseLabels()})
        for (const LabelDef& def : *family)
            if (label(def.key) != def.english)
                return false;
    return true;
}

// Joins two numbers: 2 and 5 become "2 of 5" when all labels are English and "2/5" otherwise,
// which needs no translated word.
QString MainLanguageLabels::ofJoiner() const
{
    return readsEnglish() ? u" of "_s : u"/"_s;
}

} // namespace velmora::reports
