#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace velmora::common {

// One row of the division cache: number, abbreviation, name.
struct DivisionEntry {
    int number = 0;
    QString abbr;
    QString name;
};

// What this area needs of the open meet session: its settings, the base country, the keyword
// labels of the chosen report language, the event-name table, the division cache and the system's
// formats. The meet session provides the real one; tests build a BasicMeetServices.
class MeetServices {
public:
    virtual ~MeetServices() = default;

    virtual const MeetSettingsRecord& settings() const = 0;
    // A program setting rather than a meet one: "USA", "CAN", "AUS" or "OTH".
    virtual QString baseCountry() const = 0;
    // A keyword label of the report language by its key ("l_boys" gives "Boys" in English).
    virtual QString keywordLabel(const QString& key) const = 0;
    // The shown name of the event kind at index 1 to 35 of
    // "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789"; " " when there is none.
    virtual QString eventNameEntry(int index) const = 0;
    // The first division cache row with this number (number 0 is the all-divisions row).
    virtual std::optional<DivisionEntry> findDivision(int number) const = 0;
    // The whole division cache: rows 1 to n, row 1 the all-divisions row, text cells (number,
    // abbreviation, name, birth dates, ages, year-date flags, maximum entries).
    virtual const GridArray& divisionCache() const = 0;
    // The decimal mark and date form of this computer.
    virtual const SystemFormats& formats() const = 0;
};

// Plain values: English labels, the default English event names of a track meet and an
// all-divisions row; everything can be set.
class BasicMeetServices : public MeetServices {
public:
    BasicMeetServices();

    const MeetSettingsRecord& settings() const override { return values; }
    QString baseCountry() const override { return BaseCountry; }
    QString keywordLabel(const QString& key) const override;
    QString eventNameEntry(int index) const override;
    std::optional<DivisionEntry> findDivision(int number) const override;
    // Built from `divisions` at each call (number, abbreviation and name; the rest as a new
    // meet's cache holds them).
    const GridArray& divisionCache() const override;
    const SystemFormats& formats() const override { return systemFormats; }

    void setEventName(QChar code, const QString& name);

    MeetSettingsRecord values;
    QString BaseCountry;
    QHash<QString, QString> labels;
    std::array<QString, 36> eventNames; // 1 to 35 used
    QList<DivisionEntry> divisions;
    SystemFormats systemFormats;

private:
    mutable GridArray m_divisionCache;
};

// The same meet with settings of its own: a copy of the meet's settings that one computation
// changes for its run (team totals over every event of a gender, say), the meet's left alone.
class MeetServicesWithSettings : public MeetServices {
public:
    explicit MeetServicesWithSettings(const MeetServices& base) : values(base.settings()), m_base(base) {}
    const MeetSettingsRecord& settings() const override { return values; }
    QString baseCountry() const override { return m_base.baseCountry(); }
    QString keywordLabel(const QString& key) const override { return m_base.keywordLabel(key); }
    QString eventNameEntry(int index) const override { return m_base.eventNameEntry(index); }
    std::optional<DivisionEntry> findDivision(int number) const override { return m_base.findDivision(number); }
    const GridArray& divisionCache() const override { return m_base.divisionCache(); }
    const SystemFormats& formats() const override { return m_base.formats(); }

    MeetSettingsRecord values;

private:
    const MeetServices& m_base;
};

// The services as a results export sees them: the same meet, with the export flag on, so that
// marks are written with a decimal point whatever separator the system uses.
class ExportingMeetServices : public MeetServices {
public:
    explicit ExportingMeetServices(const MeetServices& base) : m_base(base), m_formats(base.formats())
    {
        m_formats.exporting = true;
    }
    const MeetSettingsRecord& settings() const override { return m_base.settings(); }
    QString baseCountry() const override { return m_base.baseCountry(); }
    QString keywordLabel(const QString& key) const override { return m_base.keywordLabel(key); }
    QString eventNameEntry(int index) const override { return m_base.eventNameEntry(index); }
    std::optional<DivisionEntry> findDivision(int number) const override { return m_base.findDivision(number); }
    const GridArray& divisionCache() const override { return m_base.divisionCache(); }
    const SystemFormats& formats() const override { return m_formats; }

private:
    const MeetServices& m_base;
    SystemFormats m_formats;
};

// The English keyword labels that titles and round names use.
QHash<QString, QString> englishKeywordLabels();

} // namespace velmora::common
