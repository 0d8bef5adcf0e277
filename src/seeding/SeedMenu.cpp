/*
 * Keeps the seeding menu's options in a small text file, works out the window's size, and turns
 * clicks on the round list into changes of its cells. The list array is the shared state: clicks
 * and Select All write its Selected, Seed and Manual cells, and previewChoice later counts the
 * Selected rows to decide what Preview or Adjust takes. A click itself stores nothing in the
 * database. After a ManualSwitched result, autoSeed is the value to hand to storeAutoSeed, which
 * writes it to the event or sub-event.
 */
#include "seeding/SeedMenu.h"

#include "common/EventList.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "seeding/SeedRoundList.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::seeding {

using namespace seedcol;
using namespace Qt::StringLiterals;

QString seedMenuOptionsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("zorvseedmenu.mem"));
}

bool readSeedMenuOptions(const QString& path, SeedMenuOptions& options, QString* error)
{
    // The new file gets whatever options holds on entry, so the caller's values act as the
    // defaults, and a failed write makes the read fail too.
    if (!QFileInfo::exists(path))
        return writeSeedMenuOptions(path, options, error);
    QStringList lines;
    if (!files::readLines(path, &lines, error))
        return false;
    for (int i = 0; i < 3 && i < lines.size(); ++i)
        options[std::size_t(i)] = lines.at(i).trimmed();
    return true;
}

bool writeSeedMenuOptions(const QString& path, const SeedMenuOptions& options, QString* error)
{
    return files::writeLines(path, {options[0], options[1], options[2]}, error);
}

SeedMenuGeometry seedMenuGeometry(int screenWidth, int screenHeight)
{
    SeedMenuGeometry g;
    g.width = screenWidth;
    g.height = screenHeight - 25;
    // A 15360 by 11520 screen gives a width of 15052 and a height of 11289, cut to whole twips,
    // with left 154 and top 115. Smaller screens keep left and top at 0 and lose only 25 of the
    // height.
    if (screenWidth >= 10000) {
        g.narrow = false;
        g.sessionBandHeight = 1960;
        g.width = int(screenWidth * 0.98);
        g.height = int(screenHeight * 0.98);
        g.left = (screenWidth - g.width) / 2;
        g.top = (screenHeight - g.height) / 2;
    } else {
        g.narrow = true;
        g.sessionBandHeight = 1720;
    }
    return g;
}

namespace {

bool markable(const common::GridArray& list, int row)
{
    return !list.boolean(row, Manual) && list.text(row, RoundStatus) != QLatin1String("D");
}

} // namespace

void markRound(common::GridArray& list, int row, bool on)
{
    // The two marks move as a pair here, whereas the last branch of clickSeedRound switches
    // Selected alone.
    list.set(row, Selected, on);
    list.set(row, Seed, on);
}

SeedClick clickSeedRound(common::GridArray& list, int row, int column, bool shiftHeld)
{
    SeedClick result;
    if (list.rowCount() == 0 || common::IsEventListPlaceholder(list) || row < 1 || row > list.lastRow())
        return result;
    const int last = list.lastRow();
    if (shiftHeld) {
        // The range runs from the first Selected row above the click to the last one below it.
        // With rows 3 and 9 selected, a click on 6 marks 3 to 9, passing over rows that are done
        // or seeded by hand. With nothing selected, only the clicked row is marked.
        int first = row;
        for (int r = 1; r <= row; ++r) {
            if (list.boolean(r, Selected)) {
                first = r;
                break;
            }
        }
        // Stays 0 when no row from the click downwards is Selected, which keeps the second marking
        // loop from running.
        int end = 0;
        for (int r = last; r >= row; --r) {
            if (list.boolean(r, Selected)) {
                end = r;
                break;
            }
        }
        for (int r = first; r <= row; ++r)
            if (markable(list, r))
                markRound(list, r, true);
        for (int r = row; end > 0 && r <= end; ++r)
            if (markable(list, r))
                markRound(list, r, true);
        result.kind = SeedClick::Range;
        result.currentColumn = Heats;
        return result;
    }
    if (column != Manual && markable(list, row)) {
        markRound(list, row, !list.boolean(row, Selected));
        result.kind = SeedClick::Toggled;
        return result;
    }
    // What is left is a click in the Manual column, or one on a row that is done or seeded by
    // hand.
    const bool unseeded = list.text(row, EventStatus) == QLatin1String("U");
    if (column == Manual) {
        // Manual can be switched on only while the event's status is "U"; with another status the
        // click leaves it off. Both marks are cleared either way, so the round has to be chosen
        // again.
        list.set(row, Manual, unseeded ? !list.boolean(row, Manual) : false);
        markRound(list, row, false);
        result.kind = SeedClick::ManualSwitched;
        // Read after the switch, since the stored value is the opposite of the new Manual cell.
        result.autoSeed = !list.boolean(row, Manual);
        return result;
    }
    // A round seeded by hand can still be chosen for Preview or Adjust; its Seed mark is left
    // alone.
    if (list.boolean(row, Manual) && unseeded) {
        list.set(row, Selected, !list.boolean(row, Selected));
        result.kind = SeedClick::Toggled;
    }
    return result;
}

void markForSelectAll(common::GridArray& list, int row)
{
    // Rows with Manual set are not markable, so at most one of the two steps acts, and a done
    // automatic row keeps the marks it has.
    if (markable(list, row))
        markRound(list, row, true);
    if (list.boolean(row, Manual))
        markRound(list, row, false);
}

void selectAllRounds(common::GridArray& list)
{
    common::TickAllRounds(list, [&list](int row) { markForSelectAll(list, row); });
}

void storeAutoSeed(db::Database& meet, const common::GridArray& list, int row, bool autoSeed)
{
    const qint64 eventPtr = list.text(row, EventPtr).toLongLong();
    const qint64 multPtr = list.text(row, MultPtr).toLongLong();
    // A blank or non-numeric sub-event cell also converts to 0 and so addresses the event itself.
    if (multPtr == 0)
        meet.execute(QStringLiteral("UPDATE Event SET Auto_seed = ? WHERE Event_ptr = ?"), {autoSeed, eventPtr});
    else
        meet.execute(QStringLiteral("UPDATE Eventmulti SET Auto_seed = ? WHERE Event_ptr = ? AND Mult_ptr = ?"),
                     {autoSeed, eventPtr, multPtr});
}

PreviewChoice previewChoice(const common::GridArray& list)
{
    PreviewChoice choice;
    int count = 0;
    for (int r = list.firstRow(); r <= list.lastRow(); ++r) {
        if (list.boolean(r, Selected)) {
            ++count;
            choice.row = r;
        }
    }
    // The code is tested for being empty before the digit test, because every string contains the
    // empty one and a row without a code would pass for a header.
    if (count == 0)
        choice.kind = PreviewChoice::NoneChosen;
    else if (count > 1)
        choice.kind = PreviewChoice::SeveralChosen;
    else if (const QString code = list.text(choice.row, KindCode); !code.isEmpty() && QStringLiteral("123456789").contains(code))
        choice.kind = PreviewChoice::MultiHeader;
    else
        choice.kind = PreviewChoice::Row;
    return choice;
}

QString unchoosableRoundMessage(const common::GridArray& list, int row)
{
    if (list.rowCount() == 0 || row < list.firstRow() || row > list.lastRow() || list.text(row, EventPtr) == u"0"_s
        || list.text(row, RoundStatus) != u"D"_s)
        return QString();
    // A letter other than P, Q or S reads as the final.
    const QString letter = list.text(row, Round).trimmed();
    const QString round = letter == u"P"_s ? u"Prelims"_s
                          : letter == u"Q"_s ? u"Quarters"_s
                          : letter == u"S"_s ? u"Semis"_s
                                             : u"Final"_s;
    const QString state = list.text(row, Status).trimmed() == u"Scored"_s ? u"scored"_s : u"done"_s;
    return u"Event "_s + list.text(row, EventNumber).trimmed() + u' ' + round + u" ("_s + list.text(row, Title).trimmed()
           + u") is "_s + state + u": its results are in, so it cannot be seeded, previewed or adjusted here."_s
           + QChar(13) + u"Change its heats with Adjust on the Run screen."_s;
}

QString multiHeaderMessage(const QString& title)
{
    return title + QStringLiteral(" cannot be Previewed because it is the multi-event header event.") + QChar(13)
           + QStringLiteral("You must select the multi-event sub-events from a session.") + QChar(13)
           + QStringLiteral("Use the multi-event header event only to perform scratches using the Scratch Pad.");
}

} // namespace velmora::seeding
