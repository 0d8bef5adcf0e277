/*
 * Moves the scoring preferences between the Meet row and the screen's check boxes and text boxes,
 * and checks them before a save. The field name arrays drive both directions: position i names the
 * column behind box i. Number boxes are text on the screen, and PreferenceNumber is the one place
 * that turns them into numbers, for the checks and the save alike. Saving does not run the checks
 * itself, so the caller has to do so first. A separate check counts the teams for double duals.
 */
#include "setup/ScoringPreferences.h"

#include "common/ChangedSettings.h"
#include "common/ListHelpers.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace velmora::setup {

// The order is a contract with chkScoring: moving a name here without moving its check box would
// read and write the wrong column.
const std::array<const char*, 22> ScoringCheckFields = {
    "diffpts_malefemale",        "diffpts_eachdivision",    "scoreonly_ifexceedqualtime",
    "score_Arelayonly",          "exhibition_getfinalsrank", "foreign_treatasexhibition",
    "foreign_getteampoints",     "addqtrrelaypts_toindscore", "entrylimits_warn",
    "score_fastestheatonly",     "use_declarationmethod",   "noteswith_eachentry",
    "converthand_toFAT",         "showfinishplace_withentry", "record_windreadings",
    "roundresults_uptotenths",   "check_times",             "rounddown_toevencentimeter",
    "rank_agegraded",            "ccnonteam_displace",      "ccdynamic_scoring",
    "FieldRelayUnderSize_CanScore"};
const std::array<const char*, 4> IndRelFields = {"indmaxscorers_perteam", "relmaxscorers_perteam",
                                                 "indtopmany_awards", "reltopmany_awards"};
// The total comes first because CheckScoringPreferences measures the entries at 1 and 2 against
// the one at 0.
const std::array<const char*, 3> MaxEntryFields = {"entrymax_total", "trkmax_perath", "fldmax_perath"};
// CheckScoringPreferences addresses these by position: 0 and 1 are compared with each other, and 4
// to 6 have ranges of their own.
const std::array<const char*, 7> CCRRFields = {"xccminimum_onteam",           "xccmaxscorers_perteam",
                                               "xccnumberdisplacers_perteam", "xccpenalty_points",
                                               "xrrnumber_teamscorers",       "fldrelnumber_teamscorers",
                                               "runrelnumber_teamscorers"};

namespace {

// The Meet row's numbers are 16-bit.
constexpr qint64 LargestNumber = 32767;

// Zero and negative numbers show as an empty box, which PreferenceNumber reads back as 0.
QString boxText(const db::Row& row, const char* field)
{
    const int value = row.toInt(QString::fromLatin1(field));
    return value > 0 ? QString::number(value) : QString();
}

// Both arrays share the size N, so a list of names that does not fit its boxes fails to compile.
template <std::size_t N>
void readBoxes(const db::Row& row, const std::array<const char*, N>& fields, std::array<QString, N>& boxes)
{
    for (std::size_t i = 0; i < N; ++i)
        boxes[i] = boxText(row, fields[i]);
}

} // namespace

ScoringPreferences ScoringPreferencesOf(const db::Row& row)
{
    ScoringPreferences values;
    for (std::size_t i = 0; i < ScoringCheckFields.size(); ++i)
        values.chkScoring[i] = row.toBool(QString::fromLatin1(ScoringCheckFields[i]));
    readBoxes(row, IndRelFields, values.txtIndRel);
    readBoxes(row, MaxEntryFields, values.txtMaxEntry);
    readBoxes(row, CCRRFields, values.txtCCRR);
    values.stdOneYear = row.toBool(QStringLiteral("stdevt_oneyragegrade"));
    values.multiFiveYear = row.toBool(QStringLiteral("multievt_fiveyragegrade"));
    return values;
}

ScoringPreferences ReadScoringPreferences(db::Database& meet)
{
    const std::optional<db::Row> row = meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    // Without a Meet row the screen starts from the default values instead of failing.
    return row ? ScoringPreferencesOf(*row) : ScoringPreferences();
}

// Collects the digits and skips everything else, so "1,200" gives 1200, "-3" gives 3 and an empty
// box gives 0.
qint64 PreferenceNumber(const QString& box)
{
    qint64 value = 0;
    for (const QChar c : box) {
        if (!c.isDigit())
            continue;
        value = value * 10 + c.digitValue();
        // Stopping here keeps a long run of digits from overflowing. "99999" passes the limit at
        // its fifth digit and returns 32768, which the checks recognise as too large.
        if (value > LargestNumber)
            return LargestNumber + 1; // too large, whatever follows
    }
    return value;
}

// Returns the first refusal, naming the box group and index it concerns. The comparisons between
// boxes run before the general size limit, so a box that breaks both gets the more specific
// message.
std::optional<PreferenceRefusal> CheckScoringPreferences(const ScoringPreferences& values)
{
    auto number = [](const QString& box) { return PreferenceNumber(box); };
    const auto& maxEntry = values.txtMaxEntry;
    const auto& ccrr = values.txtCCRR;
    // An empty total counts as 0, not as unlimited: 3 here with an empty total is refused, while
    // two empty boxes pass.
    if (number(maxEntry[1]) > number(maxEntry[0]))
        return PreferenceRefusal{QStringLiteral("Running event plus relays maximum cannot exceed total maximum entries !"),
                                 PreferenceBox::MaxEntry, 1};
    if (number(maxEntry[2]) > number(maxEntry[0]))
        return PreferenceRefusal{QStringLiteral("Field Event maximum entries cannot exceed total maximum entries !"),
                                 PreferenceBox::MaxEntry, 2};
    // Equal numbers pass, and so do two empty boxes. The refusal points at the minimum, not at the
    // number of scorers.
    if (number(ccrr[1]) < number(ccrr[0]))
        return PreferenceRefusal{QStringLiteral("Minimum runners per team cannot exceed number of scorers !"),
                                 PreferenceBox::CCRR, 0};
    // An empty box reads as 0 and is refused, so this box and the two relay boxes below must be
    // filled in.
    if (number(ccrr[4]) < 2 || number(ccrr[4]) > 6)
        return PreferenceRefusal{QStringLiteral("Number of runners per RR team must be from 2 to 6 !"), PreferenceBox::CCRR,
                                 4, true};
    if (number(ccrr[5]) < 2 || number(ccrr[5]) > 5)
        return PreferenceRefusal{QStringLiteral("Number of athletes per Field Relay team must be from 2 to 5 !"),
                                 PreferenceBox::CCRR, 5, true};
    if (number(ccrr[6]) < 2 || number(ccrr[6]) > 5)
        return PreferenceRefusal{QStringLiteral("Number of athletes per Running Relay team must be from 2 to 5 !"),
                                 PreferenceBox::CCRR, 6, true};
    // The settings are 16-bit numbers: a larger one is refused rather than stored wrong.
    const QString tooLarge = QStringLiteral("Please enter a number from 0 to 32767.");
    // This pass also catches what the comparisons let through: two oversized entries both read as
    // 32768 and so look equal there.
    for (int i = 0; i < int(values.txtIndRel.size()); ++i) {
        if (number(values.txtIndRel[i]) > LargestNumber)
            return PreferenceRefusal{tooLarge, PreferenceBox::IndRel, i};
    }
    for (int i = 0; i < int(maxEntry.size()); ++i) {
        if (number(maxEntry[i]) > LargestNumber)
            return PreferenceRefusal{tooLarge, PreferenceBox::MaxEntry, i};
    }
    for (int i = 0; i < int(ccrr.size()); ++i) {
        if (number(ccrr[i]) > LargestNumber)
            return PreferenceRefusal{tooLarge, PreferenceBox::CCRR, i};
    }
    return std::nullopt;
}

// Lists every setting as a column name and value, in the same order each time. The values read
// earlier, the edited ones and the current row all pass through here, so they can be compared like
// for like.
common::SettingValues ScoringSettingValues(const ScoringPreferences& values)
{
    common::SettingValues settings;
    auto put = [&](const char* field, const QVariant& value) { settings.append({QString::fromLatin1(field), value}); };
    for (std::size_t i = 0; i < ScoringCheckFields.size(); ++i)
        put(ScoringCheckFields[i], values.chkScoring[i]);
    // The narrowing to int loses nothing, as PreferenceNumber never returns more than 32768. Only
    // values that passed the checks stay within 32767.
    for (std::size_t i = 0; i < IndRelFields.size(); ++i)
        put(IndRelFields[i], int(PreferenceNumber(values.txtIndRel[i])));
    for (std::size_t i = 0; i < MaxEntryFields.size(); ++i)
        put(MaxEntryFields[i], int(PreferenceNumber(values.txtMaxEntry[i])));
    for (std::size_t i = 0; i < CCRRFields.size(); ++i)
        put(CCRRFields[i], int(PreferenceNumber(values.txtCCRR[i])));
    put("stdevt_oneyragegrade", values.stdOneYear);
    put("multievt_fiveyragegrade", values.multiFiveYear);
    return settings;
}

QStringList SaveScoringPreferences(db::Database& meet, const ScoringPreferences& values, const ScoringPreferences* read)
{
    // A null `read` hands over an empty list, meaning there are no earlier values to compare with.
    return common::WriteChangedMeetSettings(meet, read ? ScoringSettingValues(*read) : common::SettingValues(),
                                            ScoringSettingValues(values), [](const db::Row& row) {
                                                // The row takes the same route as the screen's
                                                // values, so a stored negative number becomes 0 here
                                                // too and does not look like a change.
                                                return ScoringSettingValues(ScoringPreferencesOf(row));
                                            });
}

// Counts the teams that are not unattached and accepts 2 to 25 of them; the count decides alone,
// and nothing is written.
DoubleDualCheck CheckDoubleDualTeams(db::Database& meet, const QString& teamWord)
{
    int teams = 0;
    db::Query rows = meet.query(QStringLiteral("SELECT Team_abbr FROM Team"));
    while (rows.next()) {
        // Pads or cuts the abbreviation to three characters before trimming, so "ABCD" is tested
        // as "ABC" and "AB" as "AB".
        QString abbreviation = rows.row().text(QStringLiteral("Team_abbr")).leftJustified(3, QLatin1Char(' '), true);
        abbreviation = abbreviation.toUpper().trimmed();
        if (!common::IsUnattachedAbbr(abbreviation))
            ++teams;
    }
    if (teams < 2)
        return {false, QStringLiteral("Double duals require two or more teams that are not Unattached !\r\r"
                                      "Please add two or more teams using the ")
                           + teamWord + QStringLiteral(" Menu.")};
    // Exactly 25 teams still pass; the 26th brings the refusal.
    if (teams > 25)
        return {false, QStringLiteral("There are too many teams in the database !\r\r"
                                      "Please reduce the number of teams to 25 or less. ")};
    return {true, QString()};
}

} // namespace velmora::setup
