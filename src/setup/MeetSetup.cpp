/*
 * Carries the Meet row to the set-up screen and back. activate turns the row into the values to
 * show and keeps a second set in m_read, with which SaveMeetRow later compares, so it has to run
 * before ok. In between, the small methods correct the values in place when one choice rules out
 * another. ok validates, settles the choices that need a message or a question, saves the row in
 * one transaction and then calls the optional services in a fixed order. The base country is not
 * part of the row and travels through the settings and services.
 */
#include "setup/MeetSetup.h"

#include "common/ChangedSettings.h"
#include "common/DatesAndTimes.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/SetupState.h"

namespace velmora::setup {

namespace {

// The Meet_class value on which the refusal of meet types 3 and 4 and the age and birthdate
// columns depend.
constexpr int MastersClass = 6;

int optionOrFirst(int value, int last)
{
    // With four options, 4 stays 4, while 0 and 5 both become 1.
    return value >= 1 && value <= last ? value : 1;
}

QString blankAsSpace(const QString& text)
{
    // Only a text that is wholly blank is replaced; another keeps the blanks around it.
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

// A stored date as the date boxes show it and OK reads it back: in the system's date order,
// not always month first, or a day-first system would swap day and month on every save.
QString dateBoxText(const QDate& date, const common::SystemFormats& formats)
{
    return common::DateToSystemText(date, formats);
}

} // namespace

QList<std::pair<QString, QString>> BaseCountryList()
{
    // The first of each pair is the code that is stored, the second the name to show. "USA", which
    // activate uses when no country is stored, must remain one of the codes.
    return {{QStringLiteral("AUS"), QStringLiteral("Australia")},
            {QStringLiteral("CAN"), QStringLiteral("Canada")},
            {QStringLiteral("USA"), QStringLiteral("United States")},
            {QStringLiteral("OTH"), QStringLiteral("Other")}};
}

MeetSetupServices defaultMeetSetupServices(database::ProgramSettingsRecord& settings, database::SecretStore& secrets,
                                           ui::Prompt& prompt)
{
    // The functions hold references to the settings, the secrets and the prompt, so all three must
    // outlive the returned services. Services not set here stay empty, and the code that uses them
    // tests for that.
    MeetSetupServices services;
    services.currentBaseCountry = [&settings] { return settings.BaseCountry; };
    services.saveBaseCountry = [&settings, &secrets, &prompt](const QString& code) {
        // The record must have the new code before the save, which is given the whole record.
        settings.BaseCountry = code;
        return database::SaveSystemSettings(secrets, settings, prompt);
    };
    services.enterAsTab = [&settings] { return settings.EnterKeyMovesField; };
    return services;
}

MeetSetup::MeetSetup(db::Database& meet, const common::SystemFormats& formats, const MeetSetupServices& services,
                     ui::Prompt& prompt)
    : m_meet(meet), m_formats(formats), m_services(services), m_prompt(prompt)
{
}

namespace {

// The Meet row's fields as the screen shows them; the date boxes empty when `withDates` is false.
MeetSetupValues valuesOf(const db::Row& meet, bool withDates, const common::SystemFormats& formats)
{
    // Used for the screen, for the comparison copy and for the row as it stands at saving time. As
    // all three pass through the same corrections, a stored option of 0 reads as 1 in each of them
    // and does not look like a change.
    MeetSetupValues values;
    values.name1 = meet.text(QStringLiteral("Meet_name1"));
    values.name2 = meet.text(QStringLiteral("Meet_name2"));
    values.location = meet.text(QStringLiteral("Meet_location"));
    values.divBirthdateRanges = meet.toBool(QStringLiteral("usedivision_birthdateranges"));
    values.linkTeamsToDivisions = meet.toBool(QStringLiteral("linkteams_todivisions"));
    if (withDates) {
        values.startText = dateBoxText(meet.date(QStringLiteral("Meet_start")), formats);
        values.endText = dateBoxText(meet.date(QStringLiteral("Meet_end")), formats);
    }
    // A stored value with no option in its group shows the first option.
    values.meetClass = optionOrFirst(meet.toInt(QStringLiteral("Meet_class")), 7);
    values.meetStyle = optionOrFirst(meet.toInt(QStringLiteral("meet_meetstyle")), 3);
    values.meetType = optionOrFirst(meet.toInt(QStringLiteral("Meet_meettype")), 4);
    values.meetKind = optionOrFirst(meet.toInt(QStringLiteral("Meet_kind")), 4);
    // Only "I" means indoor. An empty or other value shows as outdoor, which settingValues writes
    // as "O".
    values.indoor = meet.text(QStringLiteral("meet_arena")) == QLatin1String("I");
    return values;
}

// The fields OK writes, as it writes them.
common::SettingValues settingValues(const MeetSetupValues& values, const common::SystemFormats& formats)
{
    // The base country is missing here because ok saves it through a service. The date texts are
    // read in the same system format that valuesOf writes, so an untouched date comes back as the
    // same day.
    return {{QStringLiteral("Meet_name1"), values.name1},
            {QStringLiteral("Meet_name2"), blankAsSpace(values.name2)},
            {QStringLiteral("Meet_location"), blankAsSpace(values.location)},
            {QStringLiteral("Meet_start"), common::readDateText(values.startText, formats)},
            {QStringLiteral("Meet_end"), common::readDateText(values.endText, formats)},
            {QStringLiteral("usedivision_birthdateranges"), values.divBirthdateRanges},
            {QStringLiteral("linkteams_todivisions"), values.linkTeamsToDivisions},
            {QStringLiteral("Meet_class"), values.meetClass},
            {QStringLiteral("Meet_kind"), values.meetKind},
            {QStringLiteral("Meet_meettype"), values.meetType},
            {QStringLiteral("meet_meetstyle"), values.meetStyle},
            {QStringLiteral("meet_arena"), values.indoor ? QStringLiteral("I") : QStringLiteral("O")}};
}

} // namespace

MeetSetupValues MeetSetup::activate(bool newDatabase)
{
    // Looked up once per activation and kept for chooseMeetStyle. Events that get more rounds
    // later are not noticed before the next activation.
    m_severalRounds =
        m_meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_rounds > 1")).has_value();
    if (m_services.activated)
        m_services.activated();

    MeetSetupValues values;
    // Cleared first so that a database without a Meet row does not keep the values of an earlier
    // activation. SaveMeetRow then compares with an empty set.
    m_read.reset();
    const std::optional<db::Row> meet = m_meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    if (meet) {
        values = valuesOf(*meet, !newDatabase, m_formats);
        // What OK compares with is what the row holds, the dates a new meet's boxes leave empty too.
        m_read = valuesOf(*meet, true, m_formats);
    }
    // The base country as the settings file holds it.
    values.baseCountry =
        database::ReadSystemSetting(database::SettingsLine::BaseCountry).value_or(QStringLiteral("USA"));
    return values;
}

void MeetSetup::tickDivBirthdateRanges(MeetSetupValues& values, bool ticked)
{
    // The two division options exclude each other. Ticking one clears the other, but clearing one
    // leaves the other alone, so both may be off.
    values.divBirthdateRanges = ticked;
    if (ticked)
        values.linkTeamsToDivisions = false;
}

void MeetSetup::tickLinkTeamsToDivisions(MeetSetupValues& values, bool ticked)
{
    // The counterpart of tickDivBirthdateRanges, with the same rule the other way round.
    values.linkTeamsToDivisions = ticked;
    if (ticked)
        values.divBirthdateRanges = false;
}

bool MeetSetup::chooseMeetStyle(MeetSetupValues& values, int option) const
{
    // The option is taken first and then replaced if it is refused. Styles 2 and 3 need events
    // with one round, so with several rounds the value goes to style 1, not back to the style
    // chosen before. The false result tells the caller that the value is no longer the option
    // clicked.
    values.meetStyle = option;
    if ((option == 2 || option == 3) && m_severalRounds) {
        values.meetStyle = 1;
        m_prompt.message(QStringLiteral("Events are already set-up as Prelim/Finals !\r"
                               "The meet style you chose must have all events as Timed Finals."));
        return false;
    }
    return true;
}

bool MeetSetup::meetTypeFocus(MeetSetupValues& values, int option, ui::Prompt& prompt)
{
    // Masters meets allow only types 1 and 2. A refused choice puts the type on 1, whatever it was
    // before.
    if ((option == 3 || option == 4) && values.meetClass == MastersClass) {
        prompt.message(QStringLiteral("Standard or Division by Event are the only choices for Masters Class of meet !"));
        values.meetType = 1;
        return false;
    }
    return true;
}

void MeetSetup::startDateLeft(MeetSetupValues& values)
{
    // An untouched date box is either empty or still shows its mask, which begins with an
    // underscore. An end date of "__/__/____" is therefore filled from the start date, while one
    // already begun, such as "06/__/____", is left alone.
    const QString end = values.endText.trimmed();
    if (end.isEmpty() || end.startsWith(QLatin1Char('_')))
        values.endText = values.startText;
}

bool MeetSetup::ValidateMeetSetup(const MeetSetupValues& values, MeetSetupField& focus,
                                  const common::SystemFormats& formats, ui::Prompt& prompt)
{
    // Cleared at the start so that a field from an earlier refusal does not remain. The return
    // value decides whether the values pass, since the last two refusals also leave the focus at
    // None.
    focus = MeetSetupField::None;
    auto refuse = [&](const QString& text, MeetSetupField field) {
        // An empty text means no message from here: the date check gets the prompt itself, and
        // only the field to return to is still needed.
        if (!text.isEmpty())
            prompt.message(text);
        focus = field;
        return false;
    };
    if (values.name1.trimmed().isEmpty())
        return refuse(QStringLiteral("Meet name required !"), MeetSetupField::Name);
    if (!common::ValidateDateEntry(values.startText, false, false, formats, prompt, QStringLiteral("Start Date")))
        return refuse(QString(), MeetSetupField::StartDate);
    if (!common::ValidateDateEntry(values.endText, false, false, formats, prompt, QStringLiteral("End Date")))
        return refuse(QString(), MeetSetupField::EndDate);
    // The dates are read only after both texts have passed the date check, so the comparisons
    // below work on real dates.
    const QDate start = common::readDateText(values.startText, formats);
    const QDate end = common::readDateText(values.endText, formats);
    // Equal dates pass, so a meet may last one day.
    if (end < start)
        return refuse(QStringLiteral("Meet start date is later than end date !"), MeetSetupField::StartDate);
    // The years 1960 and 2049 are themselves allowed.
    if (start.year() < 1960)
        return refuse(QStringLiteral("Meet start date is too old !"), MeetSetupField::StartDate);
    if (end.year() < 1960)
        return refuse(QStringLiteral("Meet end date is too old !"), MeetSetupField::EndDate);
    if (start.year() > 2049)
        return refuse(QStringLiteral("Meet start date is too far in the future !"), MeetSetupField::StartDate);
    if (end.year() > 2049)
        return refuse(QStringLiteral("Meet end date is too far in the future !"), MeetSetupField::EndDate);
    // Birthdate ranges go with types 2 and 4, linked teams with type 2 only. This is tested here
    // as well because the type can be changed after the box was ticked.
    if (values.divBirthdateRanges && values.meetType != 2 && values.meetType != 4)
        return refuse(QStringLiteral("Birthdate ranges are only used with meet Types of Divison by Event or "
                                     "Division by Entry."),
                      MeetSetupField::None);
    if (values.linkTeamsToDivisions && values.meetType != 2)
        return refuse(QStringLiteral("Link Teams to Divisions is only used with the Meet Type of Divison by Event."),
                      MeetSetupField::None);
    return true;
}

MeetSetup::OkResult MeetSetup::ok(MeetSetupValues& values, MeetSetupField& focus)
{
    if (!ValidateMeetSetup(values, focus, m_formats, m_prompt))
        return OkResult::Refused;

    // Kinds 2 to 4 lead to a message and are then saved as kind 1; the save itself goes on. The
    // array begins at kind 2, so kind 3 reads entry 1, "Lifeguard Module. ". The range in the
    // condition and the number of entries must stay in step.
    if (values.meetKind >= 2 && values.meetKind <= 4) {
        static const char* const modules[] = {"Swim-Bike-Run Module. ", "Lifeguard Module. ", "Wheelchair Module. "};
        m_prompt.message(QString::fromLatin1(modules[values.meetKind - 2]) + NotCompletedMessage());
        values.meetKind = 1;
    }

    if (values.meetType == 3) {
        const QString question =
            QStringLiteral("You have made a special Meet Type selection of Divisions by Team.\r\r"
                           "It is important that you understand what this setting does because it is rarely used.\r"
                           "This means you must assign each team to a division such as AAA and AA schools. Then within "
                           "each event, teams will be grouped by division with their own set of first, second, etc. "
                           "places. In addition, Records and Time Standards cannot be listed when using Divisions by "
                           "Teams.\r\r"
                           "Proceed with Divisions by Teams ?");
        // Every answer but Yes stops here with nothing written. A meet kind corrected just above
        // stays corrected in the caller's values.
        if (m_prompt.yesNo(question) != ui::Answer::Yes)
            return OkResult::Declined;
    }

    QStringList changedElsewhere;
    try {
        changedElsewhere = SaveMeetRow(values);
    } catch (const db::Error& e) {
        // Failed here means that the save did not reach its end, and none of the services below
        // has run.
        m_prompt.error(QStringLiteral("Problem saving the meet set-up: ") + e.description());
        return OkResult::Failed;
    }
    // The save is already committed at this point; the message only informs and does not change
    // the result.
    if (!changedElsewhere.isEmpty())
        m_prompt.message(common::SettingsChangedElsewhereText(QStringLiteral("Meet Set-up"), int(changedElsewhere.size())));
    // Gives the screen the same single space that settingValues stored, so that the values shown
    // and the row agree.
    values.name2 = blankAsSpace(values.name2);
    values.location = blankAsSpace(values.location);

    // Read back as the program uses it; a disk that refuses that leaves the screen open, said once,
    // for OK to take it again.
    try {
        const MeetSetupServices& services = m_services;
        // The old country has to be fetched before saveBaseCountry, which in the default services
        // overwrites the very setting that is read here. Without this service the old code is
        // empty, so a filled-in country counts as changed.
        const QString current = services.currentBaseCountry ? services.currentBaseCountry() : QString();
        if (values.baseCountry != current && services.baseCountryChanged)
            services.baseCountryChanged();
        // Called even when the country is unchanged, so the settings are saved with every
        // successful OK.
        if (services.saveBaseCountry)
            services.saveBaseCountry(values.baseCountry);
        if (services.meetSaved)
            services.meetSaved();
        // The settings are loaded again last, when the row and the base country have been dealt
        // with.
        if (services.reloadMeetSettings)
            services.reloadMeetSettings();
    } catch (const errors::Error& e) {
        // The Meet row is already committed when this is reached; only the steps after it may be
        // incomplete. Another OK goes through the whole save again.
        m_prompt.error(QStringLiteral("Problem saving the meet set-up: ") + e.text());
        return OkResult::Failed;
    }
    return OkResult::Saved;
}

QStringList MeetSetup::SaveMeetRow(const MeetSetupValues& values)
{
    // The changed fields and the columns that follow from them are committed together, so an error
    // in a later statement does not leave the first ones committed alone.
    db::Transaction transaction(m_meet);
    const common::SystemFormats& formats = m_formats;
    // Three states go in: the values read at activation, those to save and, through the function
    // passed last, the row as the database holds it at that moment. The names returned are the
    // fields changed elsewhere in the meantime.
    const QStringList changedElsewhere = common::WriteChangedMeetSettings(
        m_meet, m_read ? settingValues(*m_read, formats) : common::SettingValues(), settingValues(values, formats),
        [&formats](const db::Row& row) { return settingValues(valuesOf(row, true, formats), formats); });
    // Columns that follow from the choices the meet holds now; none of them is ever turned back.
    m_meet.execute(QStringLiteral("UPDATE Meet SET Enter_birthdate = ? WHERE usedivision_birthdateranges = ? OR "
                                  "Meet_class = ?"),
                   {true, true, MastersClass});
    // These statements test the stored columns and not the values passed in, so they must run
    // after the write above. For class 6 both Enter_birthdate and Enter_ages are turned on;
    // birthdate ranges alone turn on only Enter_birthdate.
    m_meet.execute(QStringLiteral("UPDATE Meet SET Enter_ages = ? WHERE Meet_class = ?"), {true, MastersClass});
    // An indoor meet switches wind readings off. Going back to outdoor does not switch them on
    // again, because no statement here sets them to true.
    m_meet.execute(QStringLiteral("UPDATE Meet SET record_windreadings = ? WHERE meet_arena = ?"),
                   {false, QStringLiteral("I")});
    transaction.commit();
    return changedElsewhere;
}

} // namespace velmora::setup
