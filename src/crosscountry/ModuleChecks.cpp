/*
 * Turns the module's option file into clean "0" and "-1" values and back, and decides whether a
 * merge, a further store of finishers or a timer download may go ahead. Each check answers with
 * the sentence to show the user, and an empty string means go on. The checks change nothing: the
 * race checks read stored counts, and the download check looks only at the settings handed in. The
 * merge check ends its early tests with the finisher limit, then compares the chutes.
 */
#include "crosscountry/ModuleChecks.h"

#include "crosscountry/RaceFinishers.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

QString ModuleOptionsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(u"ccrrmod.mem"_s);
}

bool LoadModuleOptions(const QString& path, QStringList& options, QString* error)
{
    options = QStringList(ModuleOptionCount, u"0"_s);
    // The read works on a copy of the four "0", so a failed read leaves every option off whatever
    // it did to the copy.
    QStringList lines = options;
    const bool read = files::readLinesOver(path, lines, error);
    if (read)
        for (int i = 0; i < ModuleOptionCount; ++i)
            options[i] = lines.at(i) == u"0"_s ? u"0"_s : u"-1"_s;
    return read;
}

bool SaveModuleOptions(const QString& path, const QStringList& options, QString* error)
{
    return files::writeLines(path, options, error);
}

QString MergeChutesRefusal(db::Database& meet, qint32 eventPtr)
{
    // Times are asked for before ranks, so a race with neither gets the message about times.
    if (!meet.selectFirst(u"SELECT Event_ptr FROM CCtime WHERE Event_ptr = ? AND Ath_no = 0"_s, {eventPtr}))
        return u"No times for any chutes have been entered for this event.\r"
               u"Use the Times selection to enter a list of times for a particular chute."_s;
    if (!meet.selectFirst(u"SELECT Event_ptr FROM CCrank WHERE Event_ptr = ?"_s, {eventPtr}))
        return u"No athletes for any chutes have been ranked for this event.\r"
               u"Use the Ranks selection to enter an order of finish for a particular chute."_s;
    if (const QString refusal = RaceFinishersRefusal(meet, eventPtr); !refusal.isEmpty())
        return refusal;
    // A chute with neither ranks nor times passes as 0 = 0. The first unequal chute ends the loop:
    // 40 ranks and 38 times in chute 2 are told before chute 3 is counted.
    for (int chute = 1; chute <= 10; ++chute) {
        // COUNT(*) without GROUP BY gives a row even when nothing matches, so the result can be
        // read without a test.
        const qint64 times = meet.selectFirst(u"SELECT COUNT(*) AS n FROM CCtime WHERE Event_ptr = ? AND Ath_no = 0 "
                                              u"AND Chute_no = ?"_s,
                                              {eventPtr, chute})
                                 ->toLong(u"n"_s);
        const qint64 ranks = meet.selectFirst(u"SELECT COUNT(*) AS n FROM CCrank WHERE Event_ptr = ? AND Chute_no = ?"_s,
                                              {eventPtr, chute})
                                 ->toLong(u"n"_s);
        if (times != ranks)
            return u"There are "_s + QString::number(ranks) + u" Ranks and "_s + QString::number(times)
                   + u" times for chute "_s + QString::number(chute)
                   + u".\rUse the Match selection to match ranks and times for each chute.\r"
                     u"Or go to the appropriate Ranks or Times to enter the missing data."_s;
    }
    return {};
}

QString RaceFinishersRefusal(db::Database& meet, qint32 eventPtr, qint16 matchedChute)
{
    const RaceChutes race = RaceChutes::read(meet, eventPtr);
    // The match of a chute gives every time past its last rank an unknown runner.
    const qint64 finishers =
        matchedChute == 0 ? race.finishers()
                          : race.finishersWith(matchedChute, std::max(race.ranks(matchedChute), race.times(matchedChute)));
    // The limit itself is allowed: 32767 finishers pass, 32768 are refused.
    return finishers > MaxRaceFinishers ? TooManyFinishersText(finishers) : QString();
}

QString DownloadRefusal(const database::ProgramSettingsRecord& settings)
{
    const QString timer = settings.ButtonTimerKind;
    if (timer == u"NONE"_s)
        return u"Go to Run / Interfaces / Set-up to select a timer."_s;
    // TMACH and CHRON pass with port 0; another timer needs a port. "NONE" has been answered
    // above, or it would get the port message.
    if (timer != u"TMACH"_s && timer != u"CHRON"_s && settings.ButtonTimerPort == 0)
        return u"Go back to Run / Interfaces / Button Timer and select a COM port for the timer."_s;
    return {};
}

} // namespace velmora::crosscountry
