/*
 * Works out who goes on from one round of an event to the next. RoundAdvancementRule turns the
 * event's row into a rule: how many places of a heat qualify, how many places the next round has
 * and, through RoundGoesOn, how the field is split. NextRoundQualifiers applies that rule to the
 * round's lines and answers with one mark per line in the same order, and QualifierMarks hands on
 * the marks alone. Nothing is kept between calls.
 */
#include "common/Qualifiers.h"

#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora::common {

GoOn RoundGoesOn(int meetType, bool multiAge)
{
    // Type 4 is settled first, because it gives multi-age events an answer of their own; the next
    // test would send them to GroupsApart.
    if (meetType == 4)
        return multiAge ? GoOn::Everyone : GoOn::WithinPlaces;
    if (multiAge || meetType == 3)
        return GoOn::GroupsApart;
    return GoOn::Together;
}

AdvancementRule RoundAdvancementRule(const db::Row& event, const QString& roundLetter, int rounds, int meetType)
{
    AdvancementRule rule;
    rule.goOn = RoundGoesOn(meetType, event.toBool(u"Multi_age"_s));
    const QString& r = roundLetter;
    // The stage is the number that ends the column names: a semi-final reads Top_no2 in a
    // three-round event but Top_no3 in a four-round one. It stays 0 for a final, which leaves with
    // goOn set and no places.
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
    // Two heats on eight lanes give 16 places; a negative lane or heat count is taken as 0, so the
    // product cannot turn negative.
    rule.nextRoundPlaces = std::max(0, lanes) * std::max(0, heats);
    return rule;
}

namespace {

bool placed(const QualifierLine& line)
{
    return line.place >= 1 && !line.statusKeepsOut;
}

// Takes the lines `which` of one list (the round, or one of its groups) as the seeding ranks
// them: the heat-place qualifiers first, by heat place and then place, then the others by place;
// the first `places` of them go on, and every heat-place qualifier as well where `qualifiersGo`.
void takeInOrder(const std::vector<QualifierLine>& lines, const std::vector<size_t>& which, int topPerHeat,
                 int places, bool qualifiersGo, NextRoundTaking& taking)
{
    const auto byHeatPlace = [&](size_t i) {
        return topPerHeat > 0 && lines[i].heatPlace >= 1 && lines[i].heatPlace <= topPerHeat;
    };
    std::vector<size_t> order;
    for (const size_t i : which)
        if (placed(lines[i]))
            order.push_back(i);
    // Lines not taken by heat place get 999 as their first key and so sort behind those that are.
    // With topPerHeat 2, a heat winner placed 5th (1, 5) ranks ahead of a heat third placed 3rd
    // (999, 3).
    const auto key = [&](size_t i) { return std::pair(byHeatPlace(i) ? lines[i].heatPlace : 999, lines[i].place); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t rank = 1; rank <= order.size(); ++rank) {
        const size_t i = order[rank - 1];
        if (rank <= size_t(std::max(0, places)) || (qualifiersGo && byHeatPlace(i)))
            taking.marks[qsizetype(i)] = byHeatPlace(i) ? u"Q"_s : u"q"_s;
    }
    // The last place taken by place, shared with the first left out: the judges decide.
    if (places < 1 || size_t(places) >= order.size())
        return;
    const size_t last = order[size_t(places) - 1];
    // A tie matters only between two lines ranked by place. If either side of the cut is a
    // heat-place qualifier, or the places differ, the cut stands.
    if (byHeatPlace(last) || byHeatPlace(order[size_t(places)]) || lines[order[size_t(places)]].place != lines[last].place)
        return;
    taking.tiedOnLastPlace = true;
    for (size_t rank = size_t(places) + 1; rank <= order.size(); ++rank)
        if (!byHeatPlace(order[rank - 1]) && lines[order[rank - 1]].place == lines[last].place)
            taking.marks[qsizetype(order[rank - 1])] = u"q"_s;
}

} // namespace

NextRoundTaking NextRoundQualifiers(const std::vector<QualifierLine>& lines, const AdvancementRule& rule)
{
    NextRoundTaking taking;
    taking.marks = QStringList(qsizetype(lines.size()), u" "_s);
    const auto mark = [&](size_t i) {
        const bool byHeatPlace = rule.topPerHeat > 0 && lines[i].heatPlace >= 1 && lines[i].heatPlace <= rule.topPerHeat;
        taking.marks[qsizetype(i)] = byHeatPlace ? u"Q"_s : u"q"_s;
    };
    switch (rule.goOn) {
    case GoOn::Everyone:
        for (size_t i = 0; i < lines.size(); ++i)
            if (placed(lines[i]))
                mark(i);
        break;
    case GoOn::WithinPlaces:
        for (size_t i = 0; i < lines.size(); ++i)
            if (placed(lines[i]) && lines[i].place <= rule.nextRoundPlaces)
                mark(i);
        break;
    case GoOn::Together: {
        std::vector<size_t> all(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            all[i] = i;
        takeInOrder(lines, all, rule.topPerHeat, rule.nextRoundPlaces, true, taking);
        break;
    }
    case GoOn::GroupsApart: {
        // A line belongs to exactly one group, so the hash's arbitrary order cannot change a mark;
        // one tied group is enough to set tiedOnLastPlace.
        QHash<QString, std::vector<size_t>> groups;
        for (size_t i = 0; i < lines.size(); ++i)
            groups[lines[i].group].push_back(i);
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            takeInOrder(lines, it.value(), rule.topPerHeat, rule.nextRoundPlaces, false, taking);
        break;
    }
    }
    return taking;
}

QStringList QualifierMarks(const std::vector<QualifierLine>& lines, const AdvancementRule& rule)
{
    return NextRoundQualifiers(lines, rule).marks;
}

} // namespace velmora::common
