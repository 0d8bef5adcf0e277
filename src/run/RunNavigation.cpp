/*
 * Works out what the run screen shows and where its navigation goes: heat buttons, captions,
 * wrapped steps, row status, the cross-country choice and the interface menus. The functions keep
 * no state and return plain values for the caller to apply. HeatButtons and HeatOfButton form a
 * pair: the offset from the first has to be handed to the second with the same heat count, or a
 * button opens another heat than it shows.
 */
#include "run/RunNavigation.h"

#include "common/TextHelpers.h"
#include "database/session/ProgramSettings.h"

namespace velmora::run {

using namespace RunListColumn;

// Buttons run from 1 to 25 and fill from the right, with 0 for a blank one: 3 heats land on
// buttons 23, 24 and 25. Above 25 heats the strip slides once curHeat passes 24, keeping the
// current heat on button 24: heat 30 of 40 gives offset 6 and heats 7 to 31.
HeatButtonStrip HeatButtons(int roundHeatCount, int curHeat)
{
    HeatButtonStrip strip;
    int h = roundHeatCount > 25 ? 25 : roundHeatCount;
    if (roundHeatCount > 25 && curHeat > 24) {
        strip.offset = curHeat - 24;
        h = curHeat + 1;
    }
    for (int k = 25; k >= 1; --k, --h)
        strip.heat[size_t(k)] = h > 0 ? h : 0;
    return strip;
}

// Reverses HeatButtons. With 3 heats button 23 gives 1, while a blank button gives 0 or less. In a
// long round a number past the end wraps to heat 1: on heat 30 of 30 the offset is 6, and button
// 25 works out as 31.
int HeatOfButton(int k, int roundHeatCount, int heatBtnOffset)
{
    if (roundHeatCount <= 25)
        return k - (25 - roundHeatCount);
    const int heat = heatBtnOffset + k;
    return heat > roundHeatCount ? 1 : heat;
}

QString HeatWordKey(const QString& trkField, const QString& roundLetter)
{
    if (trkField == QLatin1String("F"))
        return QStringLiteral("l_flight");
    if (trkField == QLatin1String("T") && roundLetter == QLatin1String("F"))
        return QStringLiteral("l_section");
    return QStringLiteral("l_heat");
}

// Any letter other than P, S and Q, an empty one included, reads as Finals.
QString RoundWord(const QString& roundLetter)
{
    if (roundLetter == QLatin1String("P"))
        return QStringLiteral("Preliminaries");
    if (roundLetter == QLatin1String("S"))
        return QStringLiteral("Semi-Finals");
    if (roundLetter == QLatin1String("Q"))
        return QStringLiteral("Quarter-Finals");
    return QStringLiteral("Finals");
}

QString HeatCaptionText(const QString& heatWord, int curHeat, int roundHeatCount, const QString& roundLetter,
                        const QString& shownNumber, const QString& title)
{
    return heatWord + QStringLiteral("  ") + QString::number(curHeat) + QStringLiteral("  of  ")
           + QString::number(roundHeatCount) + QStringLiteral("  ==  ") + RoundWord(roundLetter) + QStringLiteral("  ==  Event ")
           + shownNumber + QStringLiteral("  ") + common::AmpersandToAnd(title);
}

// Positions count from 1, and 0 means there is nothing to go to. From 5 of 5 the next is 1; a
// current of 0 also leads to 1.
int NextWrapped(int current, int last)
{
    if (last < 1)
        return 0;
    return current + 1 > last ? 1 : current + 1;
}

int PreviousWrapped(int current, int last)
{
    if (last < 1)
        return 0;
    return current - 1 <= 0 ? last : current - 1;
}

// Compares the event's status with the place of this row's round among its n rounds. No value
// comes back when the status does not reach the round or is not recognised, so the caller must
// allow for that.
std::optional<RowStatusWords> RefreshedRowStatus(const QString& s, const QString& letter, int n)
{
    // Place of the round in the sequence P, F for two rounds, P, S, F for three and P, Q, S, F for
    // four. It stays 0 for a letter that does not fit n, and then just U, D and S can give a
    // result.
    int ordinal = 0;
    if (letter == QLatin1String("P") || n == 1)
        ordinal = 1;
    else if ((letter == QLatin1String("F") && n == 2) || (letter == QLatin1String("S") && n == 3)
             || (letter == QLatin1String("Q") && n == 4))
        ordinal = 2;
    else if ((letter == QLatin1String("F") && n == 3) || (letter == QLatin1String("S") && n == 4))
        ordinal = 3;
    else if (letter == QLatin1String("F") && n == 4)
        ordinal = 4;

    const RowStatusWords seeded{QStringLiteral("Seeded"), QStringLiteral("S")};
    const RowStatusWords done{QStringLiteral("Done"), QStringLiteral("D")};
    // One letter of a set: an empty status is none of them.
    auto oneOf = [&s](const char* set) { return s.size() == 1 && QString::fromLatin1(set).contains(s); };
    if (s == QLatin1String("U"))
        return RowStatusWords{QStringLiteral("Un-Seeded"), QStringLiteral("N")};
    if ((s == QLatin1String("1") && ordinal == 1) || (s == QLatin1String("2") && ordinal == 2)
        || (s == QLatin1String("3") && ordinal == 3) || (s == QLatin1String("4") && ordinal == 4))
        return seeded;
    // A round is done once the status is past its seeding. With three rounds and status 2, the P
    // row is Done, the S row was matched as Seeded above, and the F row gets no value.
    if ((oneOf("A2B3C4D") && ordinal == 1) || (oneOf("B3C4D") && ordinal == 2) || (oneOf("C4D") && ordinal == 3))
        return done;
    if (s == QLatin1String("D"))
        return done;
    if (s == QLatin1String("S"))
        return letter == QLatin1String("F") ? RowStatusWords{QStringLiteral("Scored"), QStringLiteral("D")} : done;
    return std::nullopt;
}

// Picks individual track finals that are not sub-events and are either of kind C or at least 1000
// in distance. Kind C needs no readable distance; for other kinds a text that is not a number
// rules the row out.
common::GridArray CrossCountryRounds(const common::GridArray& list)
{
    common::GridArray chosen;
    int n = 0;
    for (int r = list.firstRow(); r <= list.lastRow() && list.rowCount() > 0; ++r) {
        bool ok = false;
        const double distance = list.value(r, Distance).toString().trimmed().toDouble(&ok);
        const bool taken = list.text(r, IndRel) == QLatin1String("I") && list.text(r, TrkField) == QLatin1String("T")
                           && list.text(r, EventPtr).toLongLong() > 0 && list.text(r, SubEventPtr).toLongLong() == 0
                           && list.text(r, Round) == QLatin1String("F")
                           && (list.text(r, KindCode) == QLatin1String("C") || (ok && distance >= 1000));
        if (!taken)
            continue;
        ++n;
        // The first hit sets up row 1 with columns 0 to 3; later hits add a row and keep the
        // earlier ones.
        if (n == 1)
            chosen.redim(1, 1, 0, 3);
        else
            chosen.redimPreserve(n);
        chosen.set(n, 0, list.value(r, ShownNumber));
        chosen.set(n, 1, list.value(r, Round));
        chosen.set(n, 2, list.value(r, Title));
        chosen.set(n, 3, list.value(r, EventPtr));
    }
    return chosen;
}

// The values are matched to the fields of RunLayoutCaptions by position, so their order must
// follow that type.
RunLayoutCaptions LayoutCaptions(RunLayout layout)
{
    switch (layout) {
    case RunLayout::Small:
        return {2000, 375, QStringLiteral("PrevEvt"), QStringLiteral("NextEvt"), QStringLiteral("Times"),
                QStringLiteral("Relays"), QStringLiteral("ScoreEvt"), QStringLiteral("Refresh")};
    case RunLayout::Medium:
        return {3050, 420, QStringLiteral("PrevEvent"), QStringLiteral("NextEvent"), QStringLiteral("Get Times"),
                QStringLiteral("Rel Names"), QStringLiteral("Score Event"), QStringLiteral("DataRefresh")};
    case RunLayout::Large:
        break;
    }
    return {4175, 420, QStringLiteral("Previous Event"), QStringLiteral("Next Event"), QStringLiteral("Get Times"),
            QStringLiteral("Relay Names"), QStringLiteral("Score Event"), QStringLiteral("Database Refresh")};
}

InterfaceMenuStates InterfaceMenus(const database::ProgramSettingsRecord& settings)
{
    InterfaceMenuStates m;
    const QString photo = settings.FinishTimerKind;
    m.photo = photo != QLatin1String("WTCH") ? QStringLiteral("&Photo Finish - ") + database::GetTimerName(settings)
                                             : QStringLiteral("Photo Finish not selected");
    m.photoOpenPort = photo != QLatin1String("LYNXF") && photo != QLatin1String("WTCH");
    m.photoBaudRate = photo == QLatin1String("LYNXS");
    // LYNXF can have start lists without a port, whereas the other kinds need a port number other
    // than 0. LYNXS with port 0 therefore offers the open-port item but no start lists.
    m.photoStartLists = photo != QLatin1String("WTCH") && photo != QLatin1String("SCANO")
                        && (photo == QLatin1String("LYNXF") || settings.FinishTimerPort != 0);
    const QString scoreboard = settings.ScoreboardKind;
    m.scoreboard = scoreboard != QLatin1String("NONE")
                       ? QStringLiteral("&Scoreboard - ") + database::GetScoreboardName(settings)
                       : QStringLiteral("Scoreboard not selected");
    m.scbdOpenPort = m.scbdCustomize = scoreboard != QLatin1String("NONE");
    m.button = settings.ButtonTimerKind != QLatin1String("NONE")
                   ? QStringLiteral("&Button Timer - ") + database::GetButtonTimerName(settings)
                   : QStringLiteral("No Button Timer selected");
    const QString field = settings.FieldTimerKind;
    m.fieldLynx = field != QLatin1String("NONE") ? QStringLiteral("&FieldLynx - ") + database::GetFieldTimerName(settings)
                                                 : QStringLiteral("FieldLynx not selected");
    // FLYNXF has no port to open, so its start lists do not depend on FieldTimerPort as those of
    // other kinds do.
    m.fieldLynxOpenPort = field != QLatin1String("NONE") && field != QLatin1String("FLYNXF");
    if (field == QLatin1String("FLYNXF"))
        m.fieldLynxStartLists = true;
    else if (field != QLatin1String("NONE"))
        m.fieldLynxStartLists = settings.FieldTimerPort != 0;
    return m;
}

} // namespace velmora::run
