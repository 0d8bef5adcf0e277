/*
 * Decides which round columns a results block shows and builds the text key that places each
 * results line. The two public functions share no state and return their answers through reference
 * parameters. The key starts from a place, and later checks overwrite it, so the last matching
 * condition wins.
 */
#include "reports/ResultsReportForm.h"

#include "common/TextHelpers.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

void SetBooleans(int NumRnds, const QString& RndLtr, bool& ShowSeed, bool ShowSeedTime, bool& ShowFinal,
                 bool& ShowPrelim, bool& ShowSemi, bool& ShowQtr)
{
    // With several rounds, a round shows its own column and the one before it: the semifinal of
    // four shows quarterfinal and semifinal. An unlisted combination leaves the switches
    // untouched.
    if (NumRnds == 1) {
        ShowSeed = ShowSeedTime;
        ShowFinal = true;
    } else if (RndLtr == u"P"_s) {
        ShowSeed = true;
        ShowPrelim = true;
    } else if (NumRnds == 2 && RndLtr == u"F"_s) {
        ShowFinal = true;
        ShowPrelim = true;
    } else if (NumRnds == 3 && RndLtr == u"F"_s) {
        ShowFinal = true;
        ShowSemi = true;
    } else if (NumRnds == 3 && RndLtr == u"S"_s) {
        ShowPrelim = true;
        ShowSemi = true;
    } else if (NumRnds == 4 && RndLtr == u"F"_s) {
        ShowFinal = true;
        ShowSemi = true;
    } else if (NumRnds == 4 && RndLtr == u"S"_s) {
        ShowQtr = true;
        ShowSemi = true;
    } else if (NumRnds == 4 && RndLtr == u"Q"_s) {
        ShowPrelim = true;
        ShowQtr = true;
    }
}

namespace {

// The code of a status that gives no rank; empty for every other status.
QString statusCode(const QString& stat)
{
    if (stat == u"N"_s)
        return u"886"_s;
    if (stat == u"F"_s)
        return u"887"_s;
    if (stat == u"D"_s)
        return u"888"_s;
    if (stat == u"Q"_s)
        return u"889"_s;
    if (stat == u"R"_s)
        return u"997"_s;
    if (stat == u"S"_s)
        return u"998"_s;
    return {};
}

} // namespace

void SetSortPlaces(QString& SortPlace, qint32 Place, const QString& TrkField, const QString& EntryQualStat,
                   const QString& Exh, bool PriorRnd, const QString& Stat, bool Scratched, int HeatNo, qint32 HeatPlace,
                   bool resultsByHeat, bool exhibitionGetsFinalsRank)
{
    const QString code = statusCode(Stat);
    if (resultsByHeat && TrkField != u"M"_s) {
        QString prefix;
        if (PriorRnd) {
            prefix = u"99"_s;
            SortPlace = prefix + common::PadLeft(QString::number(Place), 3, u"0"_s);
        } else {
            prefix = common::PadLeft(QString::number(HeatNo), 2, u"0"_s);
            // Zero padding keeps text order equal to numeric order: heat 2, place 4 gives 02004,
            // and status D in that heat gives 02888.
            SortPlace = prefix + common::PadLeft(QString::number(HeatPlace), 3, u"0"_s);
        }
        if (Exh == u"X"_s || EntryQualStat == u"x"_s)
            SortPlace = prefix + u"777"_s;
        if (!code.isEmpty())
            SortPlace = prefix + code;
        if (Scratched)
            SortPlace = prefix + u"999"_s;
        return;
    }

    // Prior-round places sit 10000 higher, so place 3 becomes 10003.
    SortPlace = QString::number(PriorRnd ? qint64(Place) + 10000 : qint64(Place));
    if ((Exh == u"X"_s && !exhibitionGetsFinalsRank) || EntryQualStat == u"x"_s)
        SortPlace = u"77777"_s;
    // Pads the code to five digits: D gives 08888, R gives 09997.
    if (!code.isEmpty())
        SortPlace = (code.startsWith(u'8') ? u"08"_s : u"09"_s) + code;
    if (Scratched)
        SortPlace = u"09999"_s;
    // A prior-round line without a place moves up after the overrides: 08888 becomes 18888, and a
    // scratch becomes 19999.
    if (PriorRnd && Place == 0)
        SortPlace = QString::number(SortPlace.toLongLong() + 10000);
}

} // namespace velmora::reports
