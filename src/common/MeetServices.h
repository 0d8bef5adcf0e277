#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace velmora::common {

// The meet settings that marks, names, titles and dates read, named after their Meet
// fields. The meet session fills them whenever it loads the Meet row; until then they
// hold their initial values (false, zero, empty).
struct CommonSettings {
    QString MeetKindLetter;          // "T", "S", "L" or "W"
    int Meet_class = 0;              // 1 High School ... 6 Masters/Veterans, 7 Other
    int Meet_meettype = 0;           // 1 standard, 2 by event, 3 by team, 4 by entry
    bool usedivision_birthdateranges = false;
    QString open_senior_none;        // "S", "O" or "N"
    bool under_eventname = false;
    bool under120_asseconds = false;
    bool rounddown_toevencentimeter = false;
    bool check_times = false;
    bool converthand_toFAT = false;
    bool Punct_names = false;
    bool ucase_names = false;
    bool Punct_teams = false;
    bool ucase_teams = false;
    bool Lastname_first = false;
    bool firstname_asinitial = false;
    bool show_initial = false;
    bool showathlete_status = false;
    bool Enter_schoolyr = false;
    bool Enter_ages = false;
    bool showbirthyear_insteadofage = false;
    bool Show_countrycode = false;
    bool military_time = false;
    bool showAlternate_EventNumbers = false;
    QDate Calc_date;
    QDate Meet_start;
    int meet_numlanes = 0;

    // From the program settings file rather than the Meet row: the base country ("USA",
    // "CAN", "AUS" or "OTH"), filled when the program settings are loaded.
    QString BaseCountry;
};

// One row of the division cache: number, abbreviation, name.
struct DivisionEntry {
    int number = 0;
    QString abbr;
    QString name;
};

// What this area needs of the open meet session: its settings, the keyword labels of the
// chosen report language, the event-name table and the division cache. The meet session
// provides the real one; BasicMeetServices stands in before a meet is open and in tests.
class MeetServices {
public:
    virtual ~MeetServices() = default;

    virtual const CommonSettings& settings() const = 0;
    // A keyword label of the report language by its key ("l_boys" gives "Boys" in English).
    virtual QString keywordLabel(const QString& key) const = 0;
    // The shown name of the event kind at index 1 to 35 of
    // "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789"; " " when there is none.
    virtual QString eventNameEntry(int index) const = 0;
    // The first division cache row with this number (number 0 is the all-divisions row).
    virtual std::optional<DivisionEntry> findDivision(int number) const = 0;
};

// The services in use; never null.
MeetServices& meetServices();
// Installs services (the meet session, or a test); returns the previous ones.
std::shared_ptr<MeetServices> installMeetServices(std::shared_ptr<MeetServices> services);

inline const CommonSettings& meetSettings()
{
    return meetServices().settings();
}

// Plain values: English labels, the default English event names of a track meet and an
// all-divisions row; everything can be set.
class BasicMeetServices : public MeetServices {
public:
    BasicMeetServices();

    const CommonSettings& settings() const override { return values; }
    QString keywordLabel(const QString& key) const override;
    QString eventNameEntry(int index) const override;
    std::optional<DivisionEntry> findDivision(int number) const override;

    void setEventName(QChar code, const QString& name);

    CommonSettings values;
    QHash<QString, QString> labels;
    std::array<QString, 36> eventNames; // 1 to 35 used
    QList<DivisionEntry> divisions;
};

// The English keyword labels that titles and round names use.
QHash<QString, QString> englishKeywordLabels();

} // namespace velmora::common
