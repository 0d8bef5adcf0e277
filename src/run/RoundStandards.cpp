#include "run/RoundStandards.h"

#include "common/StandardTags.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "reports/EventStandards.h"
#include "run/RunRound.h"

using namespace Qt::StringLiterals;
using velmora::common::GridArray;

namespace velmora::run {

bool LoadQualifyingMarksArray(db::Database& meet, const OpenRound& round, GridArray& marks,
                              const common::MeetServices& services, ui::Prompt& prompt)
{
    marks = GridArray();
    if (!round.open || round.roundLetter != u"F"_s || !services.settings().scoreonly_ifexceedqualtime)
        return false;
    GridArray tags;
    if (!common::LoadQualifyingTags(meet, tags, prompt) || tags.text(tags.firstRow(), 0).trimmed() == u"0"_s)
        return false;

    // The groups' ages: the age groups of a multi-age event, else the event's own ages (division
    // groups are told apart by the division, not by age).
    GridArray groups;
    int ageGroups = 0;
    if (round.multiAge) {
        for (int g = round.groups.firstRow(); g <= round.groups.lastRow() && round.groups.rowCount() > 0; ++g)
            if (!round.groups.text(g, 1).trimmed().isEmpty() && round.groups.text(g, 4).trimmed() != u"999999"_s)
                ++ageGroups;
    }
    if (ageGroups > 0) {
        groups.redim(1, ageGroups, 0, 2);
        int n = 0;
        for (int g = round.groups.firstRow(); g <= round.groups.lastRow(); ++g) {
            if (round.groups.text(g, 1).trimmed().isEmpty() || round.groups.text(g, 4).trimmed() == u"999999"_s)
                continue;
            ++n;
            groups.set(n, 1, round.groups.text(g, 1).trimmed().toInt());
            groups.set(n, 2, round.groups.text(g, 2).trimmed().toInt());
        }
    } else {
        groups.redim(1, 1, 0, 2);
        groups.set(1, 1, round.lowAge);
        groups.set(1, 2, round.highAge);
    }
    QString divAbbr = u" "_s;
    if (round.divNo > 0)
        if (const auto division = services.findDivision(round.divNo))
            divAbbr = division->abbr;

    // Only the array is built: no report table is written.
    ui::Messages messages;
    int lines = 0;
    GridArray windows;
    reports::WriteEventQualifyingMarks(meet, meet, groups, tags, lines, round.eventPtr, round.multiAge, round.eventSex,
                                       round.kind, divAbbr, 0, windows, true, messages, services, {});
    messages.show(prompt);
    if (windows.rowCount() == 0)
        return false;
    // The no-limit value is the one text that stays with a point.
    for (int r = windows.firstRow(); r <= windows.lastRow(); ++r)
        if (windows.text(r, 3).trimmed() == u"9999,99"_s)
            windows.set(r, 3, u"9999.99"_s);
    marks = windows;
    return true;
}

} // namespace velmora::run
