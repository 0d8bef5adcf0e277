#include "common/Qualifiers.h"

#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora::common {

AdvancementRule RoundAdvancementRule(const db::Row& event, const QString& roundLetter, int rounds)
{
    AdvancementRule rule;
    const QString& r = roundLetter;
    int stage = 0;
    if (r == u"P"_s)
        stage = 1;
    else if (r == u"Q"_s || (r == u"S"_s && rounds == 3))
        stage = 2;
    else if (r == u"S"_s && rounds == 4)
        stage = 3;
    if (stage == 0)
        return rule;
    if (event.text(u"Adv_How"_s).trimmed().toInt() == 2) {
        rule.topPerHeat = std::max(0, event.toInt(u"Top_no"_s + QString::number(stage)));
        rule.nextBest = std::max(0, event.toInt(u"Next_Best"_s + QString::number(stage)));
    }
    // The final follows a two-round event's preliminaries and every semi-final; other rounds
    // lead to a round run on the preliminaries' lanes.
    const bool toFinal = (r == u"P"_s && rounds == 2) || r == u"S"_s;
    const int lanes = event.toInt(toFinal ? u"Num_finlanes"_s : u"Num_prelanes"_s);
    int heats = event.toInt(u"Heats_infinal"_s);
    if (r == u"Q"_s || (r == u"P"_s && rounds == 3))
        heats = event.toInt(u"Heats_insemi"_s);
    else if (r == u"P"_s && rounds == 4)
        heats = event.toInt(u"Heats_inqtr"_s);
    rule.nextRoundPlaces = std::max(0, lanes) * std::max(0, heats);
    return rule;
}

bool DivisionsGoOnApart(int meetType, bool multiAge)
{
    return meetType == 3 && !multiAge;
}

namespace {

// Marks the lines `which` of one round, or of one group of it, as the rule of the header says.
void markLines(const std::vector<QualifierLine>& lines, const std::vector<size_t>& which, int topPerHeat,
               qint64 nextBest, int nextRoundPlaces, QStringList& marks)
{
    if (topPerHeat <= 0) {
        for (const size_t i : which)
            if (lines[i].place >= 1 && lines[i].place <= nextRoundPlaces)
                marks[qsizetype(i)] = u"q"_s;
        return;
    }
    int byPlace = 0;
    std::vector<qint64> others; // the places of those not through by their heat place
    for (const size_t i : which) {
        if (lines[i].heatPlace >= 1 && lines[i].heatPlace <= topPerHeat) {
            marks[qsizetype(i)] = u"Q"_s;
            ++byPlace;
        } else if (lines[i].place >= 1) {
            others.push_back(lines[i].place);
        }
    }
    qint64 quota = nextBest;
    if (nextRoundPlaces > 0)
        quota = std::min<qint64>(quota, std::max(0, nextRoundPlaces - byPlace));
    if (quota <= 0 || others.empty())
        return;
    std::sort(others.begin(), others.end());
    // The place the last time qualifier holds; a tie on it takes them all.
    const qint64 lastPlace = others[size_t(std::min<qint64>(quota, qint64(others.size())) - 1)];
    for (const size_t i : which)
        if (marks[qsizetype(i)] == u" "_s && lines[i].place >= 1 && lines[i].place <= lastPlace)
            marks[qsizetype(i)] = u"q"_s;
}

} // namespace

QStringList QualifierMarks(const std::vector<QualifierLine>& lines, const AdvancementRule& rule)
{
    QStringList marks(qsizetype(lines.size()), u" "_s);
    if (!rule.byGroup) {
        std::vector<size_t> all(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            all[i] = i;
        markLines(lines, all, rule.topPerHeat, rule.nextBest, rule.nextRoundPlaces, marks);
        return marks;
    }
    // Each group fills the places of its own, whatever the advancement takes by time.
    QHash<QString, std::vector<size_t>> groups;
    for (size_t i = 0; i < lines.size(); ++i)
        groups[lines[i].group].push_back(i);
    const qint64 room = rule.nextRoundPlaces > 0 ? rule.nextRoundPlaces : rule.nextBest;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        markLines(lines, it.value(), rule.topPerHeat, room, rule.nextRoundPlaces, marks);
    return marks;
}

} // namespace velmora::common
