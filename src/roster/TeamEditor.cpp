/*
 * Moves a team between its Team row and the editor's form, and saves it under the meet's rules.
 * The division and region tables come first, because presets and checks both look codes up in
 * them. ComputePresets then turns the current team's stored numbers into remembered list texts,
 * which ShowTeam or InitNewTeam copies into the form, so it has to run before either. Ok goes the
 * other way: it checks the form, has SaveTeamRow turn it into field values, writes those in one
 * transaction and sets the shared TeamEditFlags, which steer the next ComputePresets.
 */
#include "roster/TeamEditor.h"

#include "common/MeetSettingsRecord.h"
#include "database/session/DivisionCache.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/TeamFlags.h"
#include "roster/RowValues.h"
#include "roster/TeamList.h"

#include <cmath>

namespace velmora::roster {

namespace {

const QString Blank = QStringLiteral(" ");

// The whole number a text begins with (after leading blanks, with an optional sign); 0 when
// it begins with none.
qint64 leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    // The bound stops the loop once ten significant digits are read, so the value stays at or
    // below 9999999999 and cannot overflow a qint64; later digits are ignored. "12  North" gives
    // 12.
    for (; i < text.size() && text.at(i).isDigit() && value < 1000000000; ++i)
        value = value * 10 + text.at(i).digitValue();
    return negative ? -value : value;
}

// "abbreviation  name" of the first row whose number is `number`; one blank when none is.
QString entryFor(const common::GridArray& table, qint64 number)
{
    // The rowCount test keeps an empty table from being read whatever bounds it reports. The
    // number cell goes through leadingNumber, so a cell without digits counts as 0.
    for (int row = table.firstRow(); row <= table.lastRow() && table.rowCount() > 0; ++row) {
        if (leadingNumber(table.text(row, 1)) == number)
            return table.text(row, 0) + QStringLiteral("  ") + table.text(row, 2);
    }
    return Blank;
}

// The number of the first row whose abbreviation, trimmed, is the key, whatever its letters'
// case; nothing when none is.
std::optional<qint64> numberFor(const common::GridArray& table, const QString& key)
{
    for (int row = table.firstRow(); row <= table.lastRow() && table.rowCount() > 0; ++row) {
        // Only the table's side is trimmed here, so callers pass a key already cut by leadingCode.
        // The number cell is read as a double and rounded; text that is no number gives 0.
        if (table.text(row, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return qint64(std::llround(table.text(row, 1).trimmed().toDouble()));
    }
    return std::nullopt;
}

// The code a list's text begins with, at most `width` characters: a code typed after blanks the
// box held unseen is the code typed, as one chosen from the list is.
QString leadingCode(const QString& text, int width)
{
    // The first trim lets the width count from the code itself, the second drops the separator
    // blanks caught inside it: " AB  North" at width 3 becomes "AB " and then "AB".
    return text.trimmed().left(width).trimmed();
}

// An empty field is written, and shown, as blanks.
QString& filled(QString& text, int blanks = 1)
{
    // Changes the caller's text in place and returns it, so form and row get the same value. Text
    // made of blanks is not empty and keeps its length.
    if (text.isEmpty())
        text = QString(blanks, u' ');
    return text;
}

} // namespace

bool TeamDivisionsEnabled(const common::MeetSettingsRecord& settings)
{
    // ComputePresets, Ok and SaveTeamRow all ask this, so without divisions the preset stays blank
    // and a division text in the form is neither checked nor written.
    return settings.Meet_meettype == 3 || settings.linkteams_todivisions;
}

bool TeamAssociationsEnabled(const common::MeetSettingsRecord& settings)
{
    return settings.Meet_class == 3 && settings.Meet_meettype == 2 && settings.usedivision_birthdateranges;
}

void TeamEditor::BuildDivisionTable(db::Database& meet)
{
    // Filled as a local and assigned at the end, so a query that throws leaves the previous
    // DivisionTable in place. Row 1 starts as the blank entry and is overwritten by the first
    // division that has an abbreviation.
    common::GridArray table(1, 1, 0, 2);
    table.set(1, 0, Blank);
    table.set(1, 1, QStringLiteral("0"));
    table.set(1, 2, Blank);
    int count = 0;
    db::Query query = meet.query(QStringLiteral("SELECT * FROM Divisions ORDER BY upper(Div_name)"));
    while (query.next()) {
        const db::Row& r = query.row();
        if (r.text(QStringLiteral("Div_abbr")).trimmed().isEmpty())
            continue;
        // Counted after the skip, so the rows stay without gaps. The first division reuses row 1;
        // from the second on the table grows by one row each time.
        ++count;
        if (count > table.lastRow())
            table.redimPreserve(count);
        table.set(count, 0, r.text(QStringLiteral("Div_abbr")));
        table.set(count, 1, r.value(QStringLiteral("Div_no")).toString());
        table.set(count, 2, r.text(QStringLiteral("Div_name")));
    }
    DivisionTable = table;
}

void TeamEditor::BuildRegionTable(database::MeetSession& session)
{
    // entryFor and numberFor read this table like the division table: abbreviation in column 0,
    // number in column 1, name in column 2.
    database::FillRegionList(RegionTable, session);
}

QStringList TeamEditor::ListItems(const common::GridArray& table, int nameColumn)
{
    QStringList items;
    // Joins the columns as entryFor does, so with name column 2 a preset text equals the list
    // entry of its row. The association table has its name in column 1.
    for (int row = table.firstRow(); row <= table.lastRow() && table.rowCount() > 0; ++row)
        items << table.text(row, 0) + QStringLiteral("  ") + table.text(row, nameColumn);
    return items;
}

void TeamEditor::ComputePresets(const TeamList& list, const TeamEditFlags& flags,
                                const common::MeetSettingsRecord& settings, const common::GridArray& associations)
{
    const db::Row* team = list.current();
    if (!team) {
        LastAssociationText = LastDivisionText = LastRegionText = Blank;
        return;
    }
    // Ok clears FirstNewTeam after the first save of an Add; from then on the remembered texts are
    // left alone here instead of being taken from the list's current team.
    if (flags.AddingTeam && !flags.FirstNewTeam)
        return;
    // Cleared first, so a list the meet does not offer, or a code without an entry, leaves one
    // blank and not the text of an earlier team.
    LastAssociationText = LastDivisionText = LastRegionText = Blank;
    if (TeamAssociationsEnabled(settings) && !team->isNull(QStringLiteral("Team_lsc"))) {
        // The association code is a position counted from 0 while the table's rows count from 1:
        // "00" is row 1, "05" is row 6. The range is tested on the 64-bit value before it is
        // narrowed to int.
        const qint64 row = leadingNumber(team->text(QStringLiteral("Team_lsc")) + Blank) + 1;
        // A code beyond the table (an imported team may carry one) has no entry to show.
        if (associations.rowCount() > 0 && row >= associations.firstRow() && row <= associations.lastRow())
            LastAssociationText = associations.text(int(row), 0) + QStringLiteral("  ") + associations.text(int(row), 1);
    }
    if (TeamDivisionsEnabled(settings)) {
        // A null number shows as two blanks, an unknown one as the single blank of entryFor;
        // leadingCode reduces both to an empty code.
        LastDivisionText = team->isNull(QStringLiteral("Team_div"))
                               ? QStringLiteral("  ")
                               : entryFor(DivisionTable, team->toLong(QStringLiteral("Team_div")));
    }
    LastRegionText = team->isNull(QStringLiteral("Team_region"))
                         ? QStringLiteral("  ")
                         : entryFor(RegionTable, team->toLong(QStringLiteral("Team_region")));
}

void TeamEditor::ShowTeam(const db::Row& team, TeamForm& form, bool otherCountry) const
{
    using namespace TeamField;
    // Pairs each form index with its field, because the form's order is not the table's. The
    // coaches from the third on are absent, so their texts in the form stay as they were.
    const std::pair<int, const char*> fields[] = {
        {Name, "Team_name"},        {Abbr, "Team_abbr"},       {AltAbbr, "Team_altabbr"}, {Short, "Team_short"},
        {Head, "Team_head"},        {Asst, "Team_asst"},       {Addr1, "Team_addr1"},     {Addr2, "Team_addr2"},
        {Province, "Team_prov"},    {City, "Team_city"},       {Zip, "Team_zip"},         {OfficePhone, "Team_daytele"},
        {HomePhone, "Team_evetele"}, {Fax, "Team_faxtele"},    {Email, "Team_email"}};
    for (const auto& [index, field] : fields)
        form.text[size_t(index)] = team.text(QString::fromLatin1(field));
    form.text[Abbr] = form.text[Abbr].toUpper();
    form.text[AltAbbr] = form.text[AltAbbr].toUpper();
    form.choice[TeamChoice::Status] =
        team.text(QStringLiteral("Team_stat")) == QLatin1String("x") ? QStringLiteral("Exhibition") : QStringLiteral("Normal");
    // These three are not read from the row passed in: they are what ComputePresets last worked
    // out, so it must have run for this same team.
    form.choice[TeamChoice::Division] = LastDivisionText;
    form.choice[TeamChoice::Region] = LastRegionText;
    form.choice[TeamChoice::Association] = LastAssociationText;
    // The state has two homes in the form, a text field or a list, and just one is filled.
    // SaveTeamRow chooses by baseCountry "OTH", so otherCountry must agree with it or the state is
    // saved from the other one.
    if (otherCountry)
        form.text[StateText] = team.text(QStringLiteral("Team_state"));
    else
        form.choice[TeamChoice::State] = team.text(QStringLiteral("Team_state"));
    form.choice[TeamChoice::Country] = team.text(QStringLiteral("Team_cntry"));
}

void TeamEditor::InitNewTeam(TeamForm& form, bool otherCountry) const
{
    using namespace TeamField;
    for (int index : {Abbr, AltAbbr, Name, Short, Head, Asst})
        form.text[size_t(index)].clear();
    form.choice[TeamChoice::Status] = QStringLiteral("Normal");
    if (otherCountry)
        form.text[StateText].clear();
    else
        form.choice[TeamChoice::State].clear();
    form.choice[TeamChoice::Country].clear();
    // The presets survive the clearing, so a run of new teams need not have its lists chosen
    // again.
    form.choice[TeamChoice::Division] = LastDivisionText;
    form.choice[TeamChoice::Region] = LastRegionText;
    form.choice[TeamChoice::Association] = LastAssociationText;
    for (int index : {Addr1, Addr2, Province, City, Zip, OfficePhone, HomePhone, Fax, Email})
        form.text[size_t(index)].clear();
}

QList<QPair<QString, QVariant>> TeamEditor::SaveTeamRow(TeamForm& form, bool adding,
                                                        const common::MeetSettingsRecord& settings,
                                                        const QString& baseCountry) const
{
    using namespace TeamField;
    QList<QPair<QString, QVariant>> row;
    auto put = [&row](const char* field, const QString& value) { row.append({QString::fromLatin1(field), value}); };
    put("Team_abbr", filled(form.text[Abbr]));
    // Runs after the abbreviation was filled, so the copy holds at least one blank. The short name
    // below depends on the name in the same way and takes its first 16 characters.
    if (form.text[AltAbbr].trimmed().isEmpty())
        form.text[AltAbbr] = form.text[Abbr];
    put("Team_altabbr", form.text[AltAbbr]);
    put("Team_name", filled(form.text[Name]));
    if (form.text[Short].trimmed().isEmpty())
        form.text[Short] = form.text[Name].left(16);
    put("Team_short", form.text[Short]);
    put("Team_head", filled(form.text[Head]));
    put("Team_asst", filled(form.text[Asst]));
    if (adding) {
        // The index gives the field's number: Coach3 (14) becomes Team_c3 and Coach10 (21) becomes
        // Team_c10. For an edited team these fields are left out of the row.
        for (int i = Coach3; i <= Coach10; ++i)
            row.append({QStringLiteral("Team_c%1").arg(i - Coach3 + 3), filled(form.text[size_t(i)])});
    }
    const QString status =
        form.choice[TeamChoice::Status] == QLatin1String("Exhibition") ? QStringLiteral("x") : Blank;
    if (TeamDivisionsEnabled(settings)) {
        // The list holds text but the row stores the number. Without a matching row the field is
        // left out altogether, not written as null.
        if (const std::optional<qint64> division = numberFor(DivisionTable, leadingCode(form.choice[TeamChoice::Division], 3)))
            row.append({QStringLiteral("Team_div"), *division});
    }
    if (const std::optional<qint64> region = numberFor(RegionTable, leadingCode(form.choice[TeamChoice::Region], 2)))
        row.append({QStringLiteral("Team_region"), *region});
    // Keeps the two-character code at the front of the entry: "05  North" gives "05". A blank list
    // gives "00", which ComputePresets reads back as the table's first row.
    if (TeamAssociationsEnabled(settings))
        put("Team_lsc", (form.choice[TeamChoice::Association].trimmed() + QStringLiteral("00")).left(2));
    put("Team_stat", status);
    // The codes of the state and country lists as typed, without blanks the box held unseen.
    if (baseCountry != QLatin1String("OTH")) {
        form.choice[TeamChoice::State] = form.choice[TeamChoice::State].trimmed();
        put("Team_state", filled(form.choice[TeamChoice::State], 2));
    } else {
        // Padded and cut to exactly two characters: "A" becomes "A " and "ABC" becomes "AB".
        put("Team_state", (form.text[StateText] + QStringLiteral("  ")).left(2));
    }
    form.choice[TeamChoice::Country] = form.choice[TeamChoice::Country].trimmed();
    put("Team_cntry", filled(form.choice[TeamChoice::Country], 3));
    const std::pair<int, const char*> contact[] = {{Addr1, "Team_addr1"},       {Addr2, "Team_addr2"},
                                                   {Province, "Team_prov"},     {City, "Team_city"},
                                                   {Zip, "Team_zip"},           {OfficePhone, "Team_daytele"},
                                                   {HomePhone, "Team_evetele"}, {Fax, "Team_faxtele"},
                                                   {Email, "Team_email"}};
    for (const auto& [index, field] : contact)
        put(field, filled(form.text[size_t(index)]));
    return row;
}

bool CheckTeamAbbrUnique(db::Database& meet, const QString& typed, bool adding, qint64 editedTeamNo,
                         const QString& editedAbbr)
{
    // The abbreviation as the field holds it, five characters at most.
    const QString search = (typed + QStringLiteral("     ")).left(5);
    // An abbreviation kept as it was passes without a query. A change of letter case alone goes on
    // to the query, where the team's own number is excluded.
    if (!adding && search.trimmed() == editedAbbr.trimmed())
        return true;
    QString sql = QStringLiteral("SELECT Team_no FROM Team WHERE upper(rtrim(Team_abbr)) = upper(?)");
    QString key = search;
    // Takes off the padding, since the SQL side is right-trimmed too. Leading blanks stay and make
    // a different abbreviation.
    while (key.endsWith(u' '))
        key.chop(1);
    QVariantList values{key};
    if (!adding) {
        sql += QStringLiteral(" AND Team_no <> ?");
        values << editedTeamNo;
    }
    return !meet.selectFirst(sql, values).has_value();
}

TeamEditor::OkResult TeamEditor::Ok(TeamForm& form, const OkInput& input, ui::Prompt& prompt)
{
    if (form.text[TeamField::Abbr].trimmed().isEmpty()) {
        prompt.message(QStringLiteral("Team abbreviation required !"));
        return OkResult::AbbrRequired;
    }
    if (form.text[TeamField::Name].trimmed().isEmpty()) {
        prompt.message(QStringLiteral("Team name required !"));
        return OkResult::NameRequired;
    }
    // A division or region typed that is none of the meet's is said, never dropped unseen; a
    // blank list writes none and keeps what the team had.
    const QString division = leadingCode(form.choice[TeamChoice::Division], 3);
    if (TeamDivisionsEnabled(input.settings) && !division.isEmpty() && !numberFor(DivisionTable, division)) {
        prompt.message(QStringLiteral("Invalid Division !"));
        return OkResult::DivisionInvalid;
    }
    const QString region = leadingCode(form.choice[TeamChoice::Region], 2);
    if (!region.isEmpty() && !numberFor(RegionTable, region)) {
        prompt.message(QStringLiteral("Invalid Region !"));
        return OkResult::RegionInvalid;
    }
    const bool adding = input.flags.AddingTeam;
    // Stays the edited team's number unless a row is added, when the new row's number replaces it.
    qint64 saved = input.editedTeamNo;
    try {
        db::Transaction transaction(input.meet);
        // Checked inside the write, so no other computer slips the same abbreviation in between.
        if (!CheckTeamAbbrUnique(input.meet, form.text[TeamField::Abbr], adding, input.editedTeamNo, input.editedAbbr)) {
            prompt.message(QStringLiteral("Team Abbreviation already assigned !"));
            return OkResult::AbbrTaken;
        }
        // This already changes the form, filling its empty fields, so the blanks remain there even
        // when the write below fails.
        const QList<QPair<QString, QVariant>> values = SaveTeamRow(form, adding, input.settings, input.baseCountry);
        // An update must hit exactly one row. If the team is gone, the error thrown here skips the
        // commit and ends as Failed in the catch below.
        if (adding)
            saved = AddRowOfValues(input.meet, QStringLiteral("Team"), values);
        else if (UpdateRowOfValues(input.meet, QStringLiteral("Team"), QStringLiteral("Team_no"), input.editedTeamNo, values)
                 != 1)
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
        transaction.commit();
    } catch (const db::Error& e) {
        prompt.error(QStringLiteral("Error saving the team: ") + e.description());
        return OkResult::Failed;
    }
    // Reached only after the commit, so a refused or failed save leaves the flags and remembered
    // texts untouched and the next attempt still counts as the first of its Add.
    if (adding)
        input.flags.FirstNewTeam = false;
    input.flags.TeamListChanged = true;
    input.flags.LastSavedTeamNo = saved;
    LastDivisionText = form.choice[TeamChoice::Division];
    LastAssociationText = form.choice[TeamChoice::Association];
    return OkResult::Saved;
}

} // namespace velmora::roster
