/*
 * Stores lines of plain results text in the report table `resultsplain` and adjusts them
 * afterwards. A caller adds lines with one running counter, whose value becomes the row's
 * heat_seq. The three update functions find their rows by event_change and heat_seq together, so
 * the caller must remember the round and the counter value it added a line with.
 */
#include "reports/PlainTextLines.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

QString blankIfEmpty(const QString& text) { return text.isEmpty() ? u" "_s : text; }

} // namespace

bool AddPlainTextLine(db::Database& reports, float& lineCounter, int lookAhead, qint64 eventKey,
                      const QString& eventName, qint64 eventRound, const QString& indRel, const QString& eventNumLtr,
                      const QString& roundLtr, const QString& lineKind, const QString& heading,
                      const QString& lineText, const QString& advancementFormula)
{
    // Lists write thousands of lines: one field list, so each line goes through the statement
    // the database made for the first.
    static const QStringList fields{u"heat_seq"_s,     u"look_ahead"_s, u"event_ptr"_s, u"event_name"_s,
                                    u"event_change"_s, u"ind_rel"_s,    u"event_numltr"_s, u"round_ltr"_s,
                                    u"item_type"_s,    u"Div_Header"_s, u"text_line"_s,  u"adv_formula"_s};
    lineCounter += 1;
    // The values must keep the order of `fields`. Note that eventRound goes to event_change, the
    // column that the updates below search.
    reports.insertValues(u"resultsplain"_s, fields,
                         {lineCounter, float(lookAhead), eventKey, blankIfEmpty(eventName), eventRound,
                          blankIfEmpty(indRel), blankIfEmpty(eventNumLtr), blankIfEmpty(roundLtr),
                          blankIfEmpty(lineKind), heading.trimmed().isEmpty() ? u" "_s : heading,
                          blankIfEmpty(lineText.left(132)), blankIfEmpty(advancementFormula)});
    return true;
}

void SetPlainHeadingLevel(db::Database& reports, qint64 eventRound, float from, float to, int level)
{
    reports.execute(u"UPDATE resultsplain SET heading_level = ? WHERE event_change = ? AND heat_seq >= ? AND "_s
                    u"heat_seq <= ?"_s,
                    {level, eventRound, from, to});
}

void SetPlainLookAhead(db::Database& reports, qint64 eventRound, float seq, float lookAhead)
{
    reports.execute(u"UPDATE resultsplain SET look_ahead = ? WHERE event_change = ? AND heat_seq = ?"_s,
                    {lookAhead, eventRound, seq});
}

void MarkPlainBlockTitle(db::Database& reports, qint64 eventRound, float seq)
{
    reports.execute(u"UPDATE resultsplain SET block_title = ? WHERE event_change = ? AND heat_seq = ?"_s,
                    {true, eventRound, seq});
}

} // namespace velmora::reports
