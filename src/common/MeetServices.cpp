/*
 * Supplies meet services from plain values held in memory. The constructor loads English labels,
 * default event names and one all-divisions row, and the lookups then read those public members
 * directly, so a change to a member shows in the next call. Lookups differ on a miss: a label
 * throws, an event name gives a blank, and a division gives an empty optional. The division grid
 * is derived from the division list each time it is asked for.
 */
#include "common/MeetServices.h"

#include "common/EventTitles.h"

#include <stdexcept>

namespace velmora::common {

QHash<QString, QString> englishKeywordLabels()
{
    return {
        {QStringLiteral("l_boys"), QStringLiteral("Boys")},
        {QStringLiteral("l_girls"), QStringLiteral("Girls")},
        {QStringLiteral("l_men"), QStringLiteral("Men")},
        {QStringLiteral("l_women"), QStringLiteral("Women")},
        {QStringLiteral("l_mixed"), QStringLiteral("Mixed")},
        {QStringLiteral("l_meter"), QStringLiteral("Meter")},
        {QStringLiteral("l_yard"), QStringLiteral("Yard")},
        {QStringLiteral("l_relay"), QStringLiteral("Relay")},
        {QStringLiteral("l_yearolds"), QStringLiteral("Year Olds")},
        {QStringLiteral("l_senior"), QStringLiteral("Senior")},
        {QStringLiteral("l_open"), QStringLiteral("Open")},
        {QStringLiteral("l_under"), QStringLiteral("Under")},
        {QStringLiteral("l_andunder"), QStringLiteral("& Under")},
        {QStringLiteral("l_preliminaries"), QStringLiteral("Preliminaries")},
        {QStringLiteral("l_quarterfinals"), QStringLiteral("Quarterfinals")},
        {QStringLiteral("l_semifinals"), QStringLiteral("Semifinals")},
        {QStringLiteral("l_finals"), QStringLiteral("Finals")},
        {QStringLiteral("l_non_award"), QStringLiteral("Non-Award")},
    };
}

BasicMeetServices::BasicMeetServices()
    : labels(englishKeywordLabels())
{
    // Must come before the defaults, which it would otherwise wipe. Kinds without a default, such
    // as F, keep this blank.
    eventNames.fill(QStringLiteral(" "));
    const std::pair<char, const char*> defaults[] = {
        {'A', "Dash"},          {'B', "Run"},           {'C', "Mile Run"},
        {'D', "Race Walk"},     {'E', "Hurdles"},       {'H', "Steeplechase"},
        {'K', "High Jump"},     {'L', "Pole Vault"},    {'M', "Long Jump"},
        {'N', "Triple Jump"},   {'O', "Discus Throw"},  {'P', "Hammer Throw"},
        {'Q', "Javelin Throw"}, {'R', "Shot Put"},      {'S', "Weight Throw"},
        {'W', "Relay"},         {'X', "Sprint Medley"}, {'Y', "Distance Medley"},
        {'Z', "Shuttle Hurdle"},
    };
    for (const auto& [code, name] : defaults)
        setEventName(QLatin1Char(code), QString::fromLatin1(name));
    // Number 0 goes in first because grid rows follow list order and row 1 must be the
    // all-divisions row.
    divisions.append(DivisionEntry{0, QString(), QString()});
}

QString BasicMeetServices::keywordLabel(const QString& key) const
{
    auto it = labels.constFind(key);
    // A missing key throws, while a label stored as empty text is returned as it is.
    if (it == labels.constEnd())
        throw std::out_of_range("keyword label not found: " + key.toStdString());
    return it.value();
}

QString BasicMeetServices::eventNameEntry(int index) const
{
    // The array has 36 slots so that kind indexes can be used unshifted; slot 0 is refused here
    // along with anything past 35.
    if (index < 1 || index > 35)
        return QStringLiteral(" ");
    return eventNames[std::size_t(index)];
}

std::optional<DivisionEntry> BasicMeetServices::findDivision(int number) const
{
    for (const DivisionEntry& d : divisions) {
        if (d.number == number)
            return d;
    }
    return std::nullopt;
}

// The returned reference is to one shared grid that the next call refills, so copy any cells that
// must outlast it.
const GridArray& BasicMeetServices::divisionCache() const
{
    m_divisionCache.redim(1, int(divisions.size()), 0, 9);
    int row = 0;
    for (const DivisionEntry& d : divisions) {
        ++row;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString cells[] = {QString::number(d.number), d.abbr, d.name, today, today, QStringLiteral("0"),
                                 QStringLiteral("109"), QStringLiteral("Y"), QStringLiteral("Y"),
                                 QStringLiteral("99")};
        // The bound of 10 must match both the cells array and the columns 0 to 9 dimensioned
        // above.
        for (int c = 0; c < 10; ++c)
            m_divisionCache.set(row, c, cells[c]);
    }
    return m_divisionCache;
}

void BasicMeetServices::setEventName(QChar code, const QString& name)
{
    const int index = eventKindIndex(code);
    // A code that yields no positive index is ignored, leaving the table unchanged.
    if (index > 0)
        eventNames[std::size_t(index)] = name;
}

} // namespace velmora::common
