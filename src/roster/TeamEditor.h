#pragma once

#include "common/GridArray.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::roster {

class TeamList;
struct TeamEditFlags;

// The editor's text fields (txtTeamData) by index.
namespace TeamField {
enum : int {
    Abbr = 0, Name = 1, Short = 2, Head = 3, Asst = 4, Addr1 = 5, Addr2 = 6, Province = 7, City = 8, Zip = 9,
    HomePhone = 10, OfficePhone = 11, Fax = 12, Email = 13, Coach3 = 14, Coach10 = 21, StateText = 22,
    AltAbbr = 23, Count = 24
};
}
// The editor's lists (cboTeamData) by index.
namespace TeamChoice {
enum : int { Association = 0, Status = 1, Division = 2, Region = 3, State = 4, Country = 5, Count = 6 };
}

// What the team editor shows: the text of every field and list.
struct TeamForm {
    std::array<QString, TeamField::Count> text;
    std::array<QString, TeamChoice::Count> choice;
};

// The lists a meet offers: divisions when teams have divisions (divisions by team, or teams
// linked to divisions); associations in a USATF meet of divisions by event with birth-date
// ranges.
bool TeamDivisionsEnabled(const common::MeetSettingsRecord& settings);
bool TeamAssociationsEnabled(const common::MeetSettingsRecord& settings);

// The team editor's logic: its tables, the presets of a new team, the team shown, the checks
// and the save. It lives as long as the editor window, so the remembered texts carry from one
// team to the next.
class TeamEditor {
public:
    // The texts the division, region and association lists get for an edited or a new team.
    QString LastDivisionText;
    QString LastRegionText;
    QString LastAssociationText;
    bool ReturningFromCoaches = false;
    bool CoachesNewTeam = false;

    // Division table: abbreviation, number, name of each division with an abbreviation, by
    // name; one row " ", "0", " " when none has one. Region table: FillRegionList's.
    common::GridArray DivisionTable;
    common::GridArray RegionTable;
    void BuildDivisionTable(db::Database& meet); // throws db::Error
    void BuildRegionTable(database::MeetSession& session);

    // The entries of a table: column 0, two blanks, the name column.
    static QStringList ListItems(const common::GridArray& table, int nameColumn);

    // The presets from the list's current team: for an edit and for the first team of an Add;
    // later teams of one Add keep those of the team saved before them.
    void ComputePresets(const TeamList& list, const TeamEditFlags& flags, const common::MeetSettingsRecord& settings,
                        const common::GridArray& associations);
    // The list's current team in the form (editing).
    void ShowTeam(const db::Row& team, TeamForm& form, bool otherCountry) const;
    // A blank form for the next new team; coaches 3 to 10 are left as they are.
    void InitNewTeam(TeamForm& form, bool otherCountry) const;

    // What OK does, given the team being edited (its number and stored abbreviation; unused
    // when adding).
    struct OkInput {
        db::Database& meet;
        const common::MeetSettingsRecord& settings;
        QString baseCountry;
        TeamEditFlags& flags;
        qint64 editedTeamNo = 0;
        QString editedAbbr;
    };
    enum class OkResult { AbbrRequired, NameRequired, DivisionInvalid, RegionInvalid, AbbrTaken, Saved, Failed };
    // The checks in order (the first refusal shows its message), then, in one transaction, the
    // uniqueness of the abbreviation and the write of the row. Empty fields of the form become
    // blanks as they are written. A failure is reported and writes nothing.
    OkResult Ok(TeamForm& form, const OkInput& input, ui::Prompt& prompt);

    // The fields the save writes, in order, from the form (whose empty fields become blanks).
    QList<QPair<QString, QVariant>> SaveTeamRow(TeamForm& form, bool adding, const common::MeetSettingsRecord& settings,
                                                const QString& baseCountry) const;
};

// No other team has the abbreviation typed: letter case and trailing blanks do not count; the
// team being edited is never the other team, and its abbreviation kept as it was passes as it
// is. Throws db::Error.
bool CheckTeamAbbrUnique(db::Database& meet, const QString& typed, bool adding, qint64 editedTeamNo,
                         const QString& editedAbbr);

} // namespace velmora::roster
