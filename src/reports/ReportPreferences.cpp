/*
 * Converts the Meet row and the program settings into the option numbers, ticks and texts of a
 * preferences dialog, and stores them again. Reading and writing mirror each other over shared
 * field tables, so a change to a field or code on one side needs the same change on the other. A
 * save passes the refusals first, then writes the meet database, then the settings file, and last
 * loads the meet settings again. Printers are held as row numbers, so storing needs the same
 * printer list that reading used.
 */
#include "reports/ReportPreferences.h"

#include "common/ChangedSettings.h"
#include "common/MeetSettingsRecord.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace velmora::reports {

using namespace Qt::StringLiterals;

// Position alone ties a box to its field: entry i is read into and written from chkReptPref[i], so
// reordering this list would silently move ticks to other fields. Both loops run to this list's
// size, which must therefore equal that of chkReptPref.
const std::array<const char*, 21> ReportPrefFields = {
    "Use_hometown",          "Show_countrycode",       "military_time",       "under120_asseconds",
    "showAlternate_EventNumbers", "Scores_afterevt",   "Lastname_first",      "show_initial",
    "firstname_asinitial",   "under_eventname",        "showathlete_status",  "suppress_Arelay",
    "show_AgeGrade",         "showFieldEvent_Conversions", "suppress_smallx", "showbirthyear_insteadofage",
    "suppress_age",          "suppress_jd",            "show_hometownandteam", "Use_AltTeamAbbr",
    "suppress_UNATeamName"};

namespace {

// The three name-case groups: the pair of fields each writes.
struct CaseFields {
    const char* punct;
    const char* upper;
};
constexpr CaseFields AthleteCase{"Punct_names", "ucase_names"};
constexpr CaseFields TeamCase{"Punct_teams", "ucase_teams"};
constexpr CaseFields HolderCase{"Punct_recholders", "ucase_recholders"};

// Entry i belongs to chkHeadersOnly[i] with the sense reversed: a true field leaves the box
// unticked, and a ticked box stores false.
const char* const HeaderFields[3] = {"report_excludemeetname", "report_excludemeetname2", "report_excludelocation"};

QString field(const char* name) { return QString::fromLatin1(name); }

// Folds two flags into three options, with `punct` winning. True/true and true/false give 0,
// false/true gives 1, false/false gives 2.
int caseOption(const db::Row& row, const CaseFields& fields)
{
    if (row.toBool(field(fields.punct)))
        return 0;
    return row.toBool(field(fields.upper)) ? 1 : 2;
}

QString storedText(const db::Row& row, const char* name)
{
    return row.isNull(field(name)) ? QString() : row.text(field(name));
}

// A second heading line or location left blank is kept as one blank.
QString blankAsSpace(const QString& text) { return common::isBlank(text) ? u" "_s : text; }

bool samePrinter(const database::PrinterNames& printer, const QString& device, const QString& port,
                 const QString& driver)
{
    return printer.device == device && printer.port == port && printer.driver == driver;
}

// Device, port and driver must all match, so a printer whose port differs from the stored one is
// not found. Rows count from 1, which leaves 0 to mean no match; CheckReportPreferences refuses
// that until a row is chosen.
int printerRow(const PrinterList& printers, const QString& device, const QString& port, const QString& driver)
{
    for (int n = 1; n <= printers.size(); ++n) {
        if (samePrinter(printers.at(n - 1), device, port, driver))
            return n;
    }
    return 0;
}

// The AP-news option of a stored choice: its first letter, "S" when empty.
int apNewsOption(const QString& stored)
{
    const QString apNews = stored.isEmpty() ? u"S"_s : stored.left(1);
    return apNews == u"S"_s ? 0 : apNews == u"F"_s ? 1 : 2;
}

// The option number is the index into these letters: open/senior option 2 stores "O", AP-news
// option 1 stores "F". Their order must agree with the comparisons in meetFieldsOf and
// apNewsOption.
const char* const OpenSeniorCodes = "NSO";
const char* const ApNewsCodes = "SFA";

} // namespace

PrinterList PreferencePrinterRows(const PrinterList& installed)
{
    if (installed.isEmpty())
        return {database::PrinterNames{}};
    return installed;
}

namespace {

// The dialog's Meet fields as a row of the Meet table holds them, the AP-news choice too.
ReportPreferenceValues meetFieldsOf(const db::Row& row)
{
    // This serves both the dialog's first reading and the row met again while saving, so nulls and
    // odd values are evened out in the same way on both sides of the comparison.
    ReportPreferenceValues v;
    for (std::size_t i = 0; i < ReportPrefFields.size(); ++i)
        v.chkReptPref[i] = row.toBool(field(ReportPrefFields[i]));
    v.optAthCase = caseOption(row, AthleteCase);
    v.optTeamCase = caseOption(row, TeamCase);
    v.optHolderCase = caseOption(row, HolderCase);

    const QString openSenior = storedText(row, "open_senior_none");
    // The match is exact: "S" gives 1, "O" gives 2, and anything else, a null field included,
    // gives 0.
    v.optOpenSenior = openSenior == u"S"_s ? 1 : openSenior == u"O"_s ? 2 : 0;
    v.optApNews = apNewsOption(storedText(row, "apnews_team").trimmed());
    v.optTeamScore = row.toBool(u"useeventsex_teamscore"_s) ? 1 : 0;
    v.optTeamScoreHow = row.toBool(u"thrucurrentevt_teamscore"_s) ? 1 : 0;

    v.txtRptHead[0] = storedText(row, "Meet_name1");
    v.txtRptHead[1] = storedText(row, "Meet_name2");
    v.txtRptHead[2] = storedText(row, "Meet_location");
    // The loop starts at 1 because an empty meet name must stay empty for CheckReportPreferences
    // to refuse it. The other two get the same single blank that blankAsSpace writes.
    for (int i = 1; i < 3; ++i) {
        if (v.txtRptHead[i].isEmpty())
            v.txtRptHead[i] = u" "_s;
    }
    // A number outside the four options shows the first, as an empty field does.
    const qint64 meetDate = row.isNull(u"incl_meetdate"_s) ? 0 : row.toLong(u"incl_meetdate"_s);
    v.optMeetDate = meetDate >= 0 && meetDate <= 3 ? int(meetDate) : 0;
    for (int i = 0; i < 3; ++i)
        v.chkHeadersOnly[i] = !row.toBool(field(HeaderFields[i]));
    return v;
}

} // namespace

ReportPreferenceValues ReadReportPreferences(db::Database& meet, const common::MeetSettingsRecord& meetSettings,
                                             const database::ProgramSettingsRecord& settings,
                                             const PrinterList& printers)
{
    // An empty Meet table is an error for the caller, not a dialog full of defaults.
    const std::optional<db::Row> found = meet.selectFirst(u"SELECT * FROM Meet"_s);
    if (!found)
        throw errors::Error(db::err::NoCurrentRecord, u"No current record."_s);
    ReportPreferenceValues v = meetFieldsOf(*found);
    // The AP-news choice as the meet settings hold it.
    v.optApNews = apNewsOption(meetSettings.apnews_team);
    v.lblMeetDate = meetSettings.MeetDates;
    v.txtCopiesToPrinter = QString::number(settings.PrinterCopies);
    v.optToScreen = settings.PrintDirect ? 1 : 0;

    // The paper as the settings file holds it; a missing or short file shows letter, a value
    // other than the three sizes no size at all.
    v.optPaper = 0;
    if (const std::optional<QString> paper = database::ReadSystemSetting(database::SettingsLine::PaperSize)) {
        const double size = common::LeadingNumber(*paper);
        // The comparison is made before the cast: "2" selects 2, while "1.5" gives -1 instead of
        // being cut down to 1.
        v.optPaper = size == 0 || size == 1 || size == 2 ? int(size) : -1;
    }

    v.cboReportPrinter =
        printerRow(printers, settings.ReportPrinterDevice, settings.ReportPrinterPort, settings.ReportPrinterDriver);
    v.cboLabelPrinter =
        printerRow(printers, settings.LabelPrinterDevice, settings.LabelPrinterPort, settings.LabelPrinterDriver);
    return v;
}

std::optional<qint16> CopiesToPrinter(const QString& text)
{
    const double value = common::LeadingNumber(text);
    // The unrounded number is tested, so "0.9" is refused although it would round to 1. The
    // negated form also turns away a NaN, for which every comparison is false.
    if (!(value >= 1))
        return std::nullopt;
    // "2.5" becomes 2 and "3.5" becomes 4. The upper bound is tested after rounding, because
    // 32767.5 goes up to 32768, one more than a qint16 holds, and the conversion must only happen
    // within range.
    const double copies = std::nearbyint(value); // halves to the even neighbour
    if (copies > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(copies);
}

// The order of the tests decides which message appears when several things are wrong. Of the three
// heading texts only the meet name is required.
std::optional<QString> CheckReportPreferences(const ReportPreferenceValues& values)
{
    // More copies than the setting can hold are refused like too few: nothing is stored.
    if (!CopiesToPrinter(values.txtCopiesToPrinter))
        return u"Number of copies to printer must be greater than zero !"_s;
    if (values.cboReportPrinter == 0)
        return u"Please select a report printer."_s;
    if (values.cboLabelPrinter == 0)
        return u"Please select a label printer."_s;
    if (common::isBlank(values.txtRptHead[0]))
        return u"Meet Name is required."_s;
    return std::nullopt;
}

namespace {

// The Meet fields as the dialog writes them.
common::SettingValues meetSettingValues(const ReportPreferenceValues& values)
{
    common::SettingValues settings;
    auto put = [&](const char* name, const QVariant& value) { settings.append({field(name), value}); };
    for (std::size_t i = 0; i < ReportPrefFields.size(); ++i)
        put(ReportPrefFields[i], values.chkReptPref[i]);
    // No option sets both flags: 0 writes true/false, 1 writes false/true, and 2 or an unchosen -1
    // writes false/false, which caseOption reads back as 2.
    for (const auto& [fields, option] :
         {std::pair{AthleteCase, values.optAthCase}, {TeamCase, values.optTeamCase}, {HolderCase, values.optHolderCase}}) {
        put(fields.punct, option == 0);
        put(fields.upper, option == 1);
    }
    // An option outside 0 to 2, such as -1 for none chosen, takes the first letter, so the index
    // stays inside the three-letter string.
    const auto code = [](const char* codes, int option) {
        return QString(QLatin1Char(codes[option >= 0 && option <= 2 ? option : 0]));
    };
    put("open_senior_none", code(OpenSeniorCodes, values.optOpenSenior));
    put("apnews_team", code(ApNewsCodes, values.optApNews));
    put("useeventsex_teamscore", values.optTeamScore == 1);
    put("thrucurrentevt_teamscore", values.optTeamScoreHow == 1);
    put("Meet_name1", values.txtRptHead[0]);
    put("Meet_name2", blankAsSpace(values.txtRptHead[1]));
    put("Meet_location", blankAsSpace(values.txtRptHead[2]));
    put("incl_meetdate", std::clamp(values.optMeetDate, 0, 3));
    for (int i = 0; i < 3; ++i)
        put(HeaderFields[i], !values.chkHeadersOnly[i]);
    return settings;
}

} // namespace

QStringList SaveReportPreferenceFields(db::Database& meet, const ReportPreferenceValues& values,
                                       const ReportPreferenceValues* read)
{
    // The values first read, the new values and the row as it now stands all pass through
    // meetSettingValues, so they are compared in stored form. A second heading that was null and
    // left alone is a single blank on each side and does not count as an edit.
    return common::WriteChangedMeetSettings(meet, read ? meetSettingValues(*read) : common::SettingValues(),
                                            meetSettingValues(values),
                                            [](const db::Row& row) { return meetSettingValues(meetFieldsOf(row)); });
}

void TakePrintingChoices(const ReportPreferenceValues& values, const PrinterList& printers,
                         database::ProgramSettingsRecord& settings)
{
    // A text that yields no valid number leaves the copies setting as it was.
    if (const std::optional<qint16> copies = CopiesToPrinter(values.txtCopiesToPrinter))
        settings.PrinterCopies = *copies;
    settings.PrintDirect = values.optToScreen == 1;
    // Everything except 1 and 2 becomes 0, including the -1 that reading gives for an unknown
    // size.
    settings.PaperSize = values.optPaper == 1 ? 1 : values.optPaper == 2 ? 2 : 0;
    // Row 3 is index 2 of the list. A row outside the list leaves the stored printer names
    // unchanged, and the label printer below follows the same rule.
    if (values.cboReportPrinter >= 1 && values.cboReportPrinter <= printers.size()) {
        const database::PrinterNames& p = printers.at(values.cboReportPrinter - 1);
        settings.ReportPrinterDevice = p.device;
        settings.ReportPrinterPort = p.port;
        settings.ReportPrinterDriver = p.driver;
    }
    if (values.cboLabelPrinter >= 1 && values.cboLabelPrinter <= printers.size()) {
        const database::PrinterNames& p = printers.at(values.cboLabelPrinter - 1);
        settings.LabelPrinterDevice = p.device;
        settings.LabelPrinterPort = p.port;
        settings.LabelPrinterDriver = p.driver;
    }
}

bool StoreReportPreferences(database::MeetSession& session, const ReportPreferenceValues& values,
                            const PrinterList& printers, database::ProgramSettingsRecord& settings,
                            database::SecretStore& secrets, const ReportPreferenceValues* read)
{
    ui::Prompt& prompt = session.prompt();
    if (const std::optional<QString> refusal = CheckReportPreferences(values)) {
        prompt.message(*refusal);
        return false;
    }
    QStringList changedElsewhere;
    // The meet database is written before the program settings are touched, so a failure here can
    // return with neither of them changed.
    try {
        changedElsewhere = SaveReportPreferenceFields(session.MeetDatabase(), values, read);
    } catch (const errors::Error& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Saving the report preferences"_s, e) + u"\nThe report preferences have not been saved."_s);
        return false;
    }
    // The choices go into a copy, and the caller's record is replaced only once the file has been
    // written. A failed file write does not undo the Meet fields, and the function still returns
    // true.
    database::ProgramSettingsRecord changed = settings;
    TakePrintingChoices(values, printers, changed);
    // The file's owner reports a failed write; memory then keeps what the file holds.
    if (database::SaveSystemSettings(secrets, changed, prompt))
        settings = changed;
    // The Meet fields were written straight to the database, so the settings held in memory have
    // to be loaded again to follow them. A failure is reported but does not change the result,
    // since the fields are already stored.
    try {
        database::LoadMeetSettings(false, session);
    } catch (const errors::Error& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Saving the report preferences"_s, e));
    }
    if (!changedElsewhere.isEmpty())
        prompt.message(common::SettingsChangedElsewhereText(u"Report Preferences"_s, int(changedElsewhere.size())));
    return true;
}

} // namespace velmora::reports
