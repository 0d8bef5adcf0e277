/*
 * Finds the group an athlete or relay team belongs to by walking the rows of a group table and
 * copying cells into the output strings. Meet type and the multi-age flag choose one of three
 * searches, each with its own set of columns. With neither set, no search runs and the defaults
 * stand. The first matching row wins, so where groups overlap the row order decides.
 */
#include "common/CompetitorGroup.h"

#include "common/HeatArray.h"
#include "platform/ui/Prompt.h"

#include <exception>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

qint64 ageOf(const GridArray& groups, int row, int column)
{
    return leadingNumber(groups.value(row, column));
}

QString trimmedCell(const GridArray& groups, int row, int column)
{
    return groups.text(row, column).trimmed();
}

} // namespace

bool gDivgrpAgegrpLowageHighage(QString& divisionGroup, QString& ageGroup, QString& lowAge,
                                QString& highAge, QString& divisionName, bool multiAge,
                                const GridArray& groups, int eventLowAge, int eventHighAge,
                                const QString& kind, const QString& divisionAbbr,
                                const QString& genderKey, int age, const MeetSettingsRecord& settings,
                                ui::Prompt& prompt)
{
    divisionGroup = u"1"_s;
    ageGroup = u"1"_s;
    lowAge = u"0"_s;
    highAge = u"109"_s;
    divisionName = u" "_s;
    const bool divisionMeet = settings.Meet_meettype == 3 || settings.Meet_meettype == 4;
    // An empty table gives 0 here, so the loops below are skipped and the defaults are returned
    // with true.
    const int lastRow = groups.rowCount() > 0 ? groups.lastRow() : 0;
    try {
        if (divisionMeet && multiAge) {
            for (int row = 1; row <= lastRow; ++row) {
                if (trimmedCell(groups, row, 5) == genderKey.trimmed()
                    && trimmedCell(groups, row, 6) == divisionAbbr.trimmed() && ageOf(groups, row, 1) <= age
                    && ageOf(groups, row, 2) >= age) {
                    divisionGroup = groups.text(row, 0);
                    ageGroup = groups.text(row, 0);
                    lowAge = groups.text(row, 1);
                    highAge = groups.text(row, 2);
                    divisionName = groups.text(row, 7);
                    break;
                }
            }
        } else if (divisionMeet) {
            for (int row = 1; row <= lastRow; ++row) {
                // In this layout column 2 holds the division, not an upper age, so the age limits
                // and the name keep their defaults.
                if (trimmedCell(groups, row, 5) == genderKey.trimmed()
                    && trimmedCell(groups, row, 2) == divisionAbbr.trimmed()) {
                    divisionGroup = groups.text(row, 0);
                    break;
                }
            }
        } else if (multiAge) {
            // A masters relay in an open event keeps its own (summed) age.
            const bool keepAge = kind == u"R"_s && settings.Meet_class == 6 && eventLowAge == 0 && eventHighAge == 109;
            // An age outside the event's limits is searched as the upper limit: in a 13 to 14
            // event an athlete of 12 looks for the group holding 14. A kept relay sum of 160 in a
            // 0 to 109 event stays 160 instead of becoming 109.
            if (!keepAge && (age < eventLowAge || age > eventHighAge))
                age = eventHighAge;
            for (int row = 1; row <= lastRow; ++row) {
                if (groups.text(row, 5) == genderKey && ageOf(groups, row, 1) <= age && ageOf(groups, row, 2) >= age) {
                    ageGroup = groups.text(row, 0);
                    lowAge = groups.text(row, 1);
                    highAge = groups.text(row, 2);
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        prompt.message(u"Function gDivgrpAgegrpLowageHighage caused an error: "_s + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace velmora::common
