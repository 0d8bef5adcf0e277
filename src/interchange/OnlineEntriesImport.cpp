/*
 * Checks a download as a whole, then hands its lines to the general entries import with a fixed
 * set of options. The lines are put into the form of a loaded file first, and progress passes
 * through a wrapper that replaces the import's own time with the screen's clock.
 */
#include "interchange/OnlineEntriesImport.h"

#include "database/MeetSession.h"
#include "interchange/CheckTimesOff.h"
#include "interchange/InterchangeLine.h"
#include "platform/ui/Prompt.h"

#include <cmath>

namespace velmora::interchange {

namespace {

// Removes one carriage return, as is left when text with CR LF ends is split at the line feeds.
QString withoutLineEnd(const QString& line)
{
    return line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
}

bool blankLine(const QString& line)
{
    return line.trimmed().isEmpty();
}

} // namespace

QString ElapsedTimeCaption(int seconds)
{
    return QStringLiteral("Elapsed Time : ") + QString::number(seconds) + QStringLiteral(" seconds");
}

ImportOptions OnlineImportOptions(bool divisionMatch)
{
    ImportOptions o;
    o.IncludeNTs = true;
    o.EnforceQualTimes = false;
    o.UpdateTimesOnly = false;
    o.ReplaceCompNo = false;
    o.MatchEventNumbers = false;
    o.MatchDivNumber = divisionMatch;
    o.AllSameDivision = false;
    o.DivNo = 0;
    o.MatchAthNameAndTeam = true;
    o.MatchTeamAbbrandTeamName = true;
    o.OnlineDownload = true;
    return o;
}

// Returns a number from 1, with blank lines counted, so it matches the line in the downloaded
// text; 0 means that no line failed.
int FirstFailingDownloadLine(const QStringList& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = withoutLineEnd(lines.at(i));
        if (blankLine(line))
            continue;
        if (!VerifyInterchangeLineChecksum(line, filetype::OnlineEntries))
            return i + 1;
    }
    return 0;
}

EntriesImportResult ImportOnlineEntries(const QStringList& lines, bool divisionMatch, database::MeetSession& session,
                                        OnlineImportClock& clock, const ImportProgress& progress,
                                        const std::function<void()>& closeOtherScreens)
{
    // Runs before the other screens are closed or the meet is touched, so one bad line rejects the
    // whole download.
    if (const int failing = FirstFailingDownloadLine(lines); failing != 0) {
        session.prompt().message(QStringLiteral("The download fails its integrity check in line ")
                                 + QString::number(failing) + QStringLiteral("; nothing was imported."));
        return {};
    }

    ImportInputs inputs;
    inputs.fileType = filetype::OnlineEntries;
    inputs.options = OnlineImportOptions(divisionMatch);
    inputs.beforeLines = closeOtherScreens;
    inputs.lines.reserve(lines.size());
    for (const QString& line : lines) {
        const QString text = withoutLineEnd(line);
        // As a loaded file: blank lines are passed over, every other one read 122 wide.
        inputs.lines.append(blankLine(text) ? QString() : PadInterchangeLine(text));
    }

    // The screen's label counts whole seconds from its own start, and never back.
    const ImportProgress shown = [&clock, &progress](const ImportCounts& counts, float, bool finished) {
        if (clock.started.isValid()) {
            // Rounded to the nearest second: 2400 ms shows 2, 2600 ms shows 3. With a clock not
            // yet started the last value shown is passed on.
            const int seconds = int(std::lround(double(clock.started.elapsed()) / 1000.0));
            if (seconds > clock.lastShownSeconds)
                clock.lastShownSeconds = seconds;
        }
        if (progress)
            progress(counts, float(clock.lastShownSeconds), finished);
    };

    // A named object, so it lasts until the import below has returned; an unnamed temporary would
    // end before the import began.
    const CheckTimesOff checkTimes(session.MeetSettings());
    return ImportInterchangeEntries(inputs, session, shown);
}

} // namespace velmora::interchange
