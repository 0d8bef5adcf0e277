#pragma once

#include "common/SystemFormats.h"
#include "platform/ui/Prompt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace velmora::db {
class Database;
}

namespace velmora::database {
class SecretStore;
struct ProgramSettingsRecord;
}

namespace velmora::setup {

// What the meet set-up screen shows and edits: the Meet row's description and the base
// country program setting. Option groups hold the number of the chosen option, from 1.
struct MeetSetupValues {
    QString name1;         // txtMeetData 0, Meet_name1
    QString name2;         // txtMeetData 1, Meet_name2
    QString location;      // txtMeetData 2, Meet_location
    QString startText;     // txtMeetDate 0, Meet_start
    QString endText;       // txtMeetDate 1, Meet_end
    int meetClass = 1;     // optClass 1-7
    int meetKind = 1;      // optMeetKind 1-4
    int meetType = 1;      // optMeetType 1-4
    int meetStyle = 1;     // optMeetStyle 1-3
    bool indoor = false;   // optIndOutdoor 1 (0 is Outdoor)
    bool divBirthdateRanges = false;   // chkDivBirthdateRanges
    bool linkTeamsToDivisions = false; // chkLinkTeamsToDivisions
    QString baseCountry = QStringLiteral("USA"); // cboBaseCountry
};

// The base-country choices: code and name, in list order.
QList<std::pair<QString, QString>> BaseCountryList();

// Where a refused check puts the focus.
enum class MeetSetupField { None, Name, StartDate, EndDate, MeetType1 };

// What the set-up needs of the program beyond the meet database. The first three default to
// the program settings; the reload of the meet settings is handed in with the program's meet
// session; the rest belong to screens of other areas, which install them when they exist.
struct MeetSetupServices {
    // The base country held in memory.
    std::function<QString()> currentBaseCountry;
    // Makes the code the base country and writes the program settings file; false after its
    // own message.
    std::function<bool(const QString&)> saveBaseCountry;
    // The Enter-as-Tab program setting.
    std::function<bool()> enterAsTab;
    // Reloads the meet settings from the saved Meet row (the wait panel reads "One Moment...").
    std::function<void()> reloadMeetSettings;
    // The base country changed: the address screens rebuild their state lists.
    std::function<void()> baseCountryChanged;
    // The Meet row was saved: the event editor starts afresh next time.
    std::function<void()> meetSaved;
    // The screen became active: the run screen reloads its scoring tags next time.
    std::function<void()> activated;
};
// The program settings' three (the FTP password of a settings write goes to `secrets`); the
// others empty.
MeetSetupServices defaultMeetSetupServices(database::ProgramSettingsRecord& settings, database::SecretStore& secrets,
                                           ui::Prompt& prompt);

// The meet set-up: reads the Meet row, applies the screen's rules and checks, and saves.
// Messages and the question go through the prompt; the date boxes are read and shown in the
// system's date form.
class MeetSetup {
public:
    MeetSetup(db::Database& meet, const common::SystemFormats& formats, const MeetSetupServices& services,
              ui::Prompt& prompt);

    // Reads the Meet row and the base country; the date boxes start empty for a new meet.
    MeetSetupValues activate(bool newDatabase);
    // Any event of more than one round (taken at activation).
    bool severalRounds() const { return m_severalRounds; }

    // --- rules while editing ---
    static void tickDivBirthdateRanges(MeetSetupValues& values, bool ticked);
    static void tickLinkTeamsToDivisions(MeetSetupValues& values, bool ticked);
    // A click on a meet style; false (style back to 1, message shown) when refused.
    bool chooseMeetStyle(MeetSetupValues& values, int option) const;
    // A meet type option receives the focus; false (type back to 1, message shown) when refused.
    static bool meetTypeFocus(MeetSetupValues& values, int option, ui::Prompt& prompt);
    // The start date box was left: an empty end date takes the start date.
    static void startDateLeft(MeetSetupValues& values);

    // --- OK ---
    // The checks in order; the first refusal shows its message and names the field to focus.
    static bool ValidateMeetSetup(const MeetSetupValues& values, MeetSetupField& focus,
                                  const common::SystemFormats& formats, ui::Prompt& prompt);
    enum class OkResult { Refused, Declined, Saved, Failed };
    // Checks, the kind notice, the By Team question, the save of the Meet row and the base
    // country, and the reload of the meet settings. values.meetKind becomes 1.
    OkResult ok(MeetSetupValues& values, MeetSetupField& focus);

    // Writes the values changed since the activation into the Meet row (every one without an
    // activation), over the row as the write reads it, with the columns that follow from the
    // choices it then holds. The fields another computer changed too keep its values and are
    // returned. Throws db::Error.
    QStringList SaveMeetRow(const MeetSetupValues& values);

private:
    db::Database& m_meet;
    common::SystemFormats m_formats;
    bool m_severalRounds = false;
    // The Meet row as the activation read it, in the screen's terms.
    std::optional<MeetSetupValues> m_read;
    const MeetSetupServices& m_services;
    ui::Prompt& m_prompt;
};

} // namespace velmora::setup
