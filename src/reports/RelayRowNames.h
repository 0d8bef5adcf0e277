#pragma once

#include <QString>

namespace velmora::reports {

// A relay as a report row names it: its team, " - '", its letter and "'" (relay A without its
// letter when the meet leaves it out), then `tail` (a Masters relay's sex and age).
QString RelayRowName(const QString& team, const QString& letter, bool suppressA, const QString& tail = QString());

// The relay's name made with each of its team's names, for the templates that print the first of
// them that fits whole: a long team name gives way to a shorter one and the letter always prints.
struct RelayRowNames {
    QString name;      // by the team's name
    QString shortName; // by its short name; empty when the team has none
    QString abbr;      // by its abbreviation; empty when the team has none
};
RelayRowNames MakeRelayRowNames(const QString& teamName, const QString& teamShort, const QString& teamAbbr,
                                const QString& letter, bool suppressA, const QString& tail = QString());

// The relay's name in at most `width` characters, for the texts laid out in fixed columns (a
// scoreboard's name column): the first of the three that fits whole; when none does, its shortest
// team name with the quoted letter alone after it ("HHRC 'B'"), cut before the letter when even
// that does not fit.
QString RelayNameInWidth(const QString& teamName, const QString& teamShort, const QString& teamAbbr,
                         const QString& letter, bool suppressA, int width);

// Writes the three into the row's athrel_name, athrel_short and athrel_abbr, through any writer of
// report rows that sets a text by its field's name.
template <typename Rows>
void SetRelayRowNames(Rows& rows, const RelayRowNames& names)
{
    rows.setText(QStringLiteral("athrel_name"), names.name);
    rows.setText(QStringLiteral("athrel_short"), names.shortName);
    rows.setText(QStringLiteral("athrel_abbr"), names.abbr);
}

} // namespace velmora::reports
