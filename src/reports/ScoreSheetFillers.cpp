/*
 * Fills the unused lines of a field score sheet with blank numbered heatsheet rows. The paper
 * setting and the round's annotation lines give the last line to fill, the flight's last stored
 * position gives the line before the first one, and the rows in between copy the round's data and
 * leave the athlete's fields blank.
 */
#include "reports/ScoreSheetFillers.h"

using namespace Qt::StringLiterals;

namespace velmora::reports {

int ScoreSheetLines(int paperSize, const QString& fieldType, int previous)
{
    const bool vertical = fieldType == u"V"_s;
    switch (paperSize) {
    case 0:
        return vertical ? 20 : 18;
    case 1:
        return vertical ? 27 : 24;
    case 2:
        return vertical ? 22 : 20;
    default:
        return previous;
    }
}

void AddScoreSheetFillerLines(db::Database& reports, const QString& kind, int paperSize, const common::HeatArray& heats,
                              int row, const ScoreSheetRound& round, int& sheetLines)
{
    namespace col = common::HeatColumn;
    if (kind != u"F"_s)
        return;
    // Set before the early returns below, so the caller's value is up to date even after a row
    // that adds nothing.
    sheetLines = ScoreSheetLines(paperSize, round.fieldType, sheetLines);
    // Annotations shorten the first sheet alone, two of them costing one line. On letter paper a
    // vertical jump with 5 annotations gets 20 - 5 / 2 = 18 lines, and 18 + 20 = 38 over two
    // sheets.
    const int firstSheetLines = sheetLines - round.annotationLines / 2;
    const int twoSheetLines = firstSheetLines + sheetLines;
    const int position = int(common::leadingNumber(heats.value(row, col::Lane)));

    if (row < heats.lastRow()) {
        // This test needs the rows of a flight to stand next to each other in the array.
        const int next = row + 1;
        const bool sameFlight = common::leadingNumber(heats.value(next, col::Heat))
                == common::leadingNumber(heats.value(row, col::Heat))
            && heats.text(next, col::EventPtr) == heats.text(row, col::EventPtr)
            && heats.text(next, col::Round) == heats.text(row, col::Round);
        if (sameFlight)
            return;
    }

    int lastLine = 0;
    if (position < sheetLines)
        lastLine = firstSheetLines;
    else if (position > sheetLines && position < twoSheetLines)
        lastLine = twoSheetLines;
    else
        return;

    const QString note = round.headingLabel.trimmed().isEmpty() ? heats.text(row, col::RoundLabel) : round.headingLabel;
    for (int line = position + 1; line <= lastLine; ++line) {
        db::NewRow filler = reports.addNew(u"heatsheet"_s);
        filler.set(u"field_type"_s, round.fieldType);
        filler.set(u"heat_seq"_s, round.heatSeq);
        filler.set(u"look_ahead"_s, 1);
        filler.set(u"event_ptr"_s, round.roundSeq);
        filler.set(u"multi_ptr"_s, round.subEventPtr);
        filler.set(u"event_numltr"_s, heats.text(row, col::EventNumber));
        filler.set(u"trk_field"_s, round.trkField);
        filler.set(u"ind_rel"_s, heats.text(row, col::IndRel));
        filler.set(u"event_name"_s, heats.text(row, col::Title));
        filler.set(u"event_dist"_s, round.eventDist);
        filler.set(u"round_ltr"_s, heats.text(row, col::Round));
        filler.set(u"num_rnds"_s, round.roundCount);
        filler.set(u"heat_no"_s, common::leadingNumber(heats.value(row, col::Heat)));
        filler.set(u"num_heats"_s, round.heatCount);
        filler.set(u"lane_no"_s, line);
        filler.set(u"heat_note"_s, note);
        filler.set(u"ath_no"_s, 0);
        filler.set(u"comp_no"_s, u"0"_s);
        for (const QString& field : {u"lane_alpha"_s, u"start_time"_s, u"id_text"_s, u"age_year"_s, u"athrel_name"_s,
                                     u"team_name"_s, u"team_abbr"_s, u"team_short"_s, u"seed_time"_s,
                                     u"seed_course"_s, u"time_std"_s, u"actual_mark"_s, u"entry_note"_s,
                                     u"adv_formula"_s})
            filler.set(field, u" "_s);
        for (int k = 0; k < round.barHeights.size(); ++k)
            filler.set(u"rname_%1"_s.arg(k + 1), round.barHeights[k]);
        filler.update();
    }
}

} // namespace velmora::reports
