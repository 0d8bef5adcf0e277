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
    lineCounter += 1;
    db::NewRow row = reports.addNew(u"resultsplain"_s);
    row.set(u"heat_seq"_s, lineCounter);
    row.set(u"look_ahead"_s, float(lookAhead));
    row.set(u"event_ptr"_s, eventKey);
    row.set(u"event_name"_s, blankIfEmpty(eventName));
    row.set(u"event_change"_s, eventRound);
    row.set(u"ind_rel"_s, blankIfEmpty(indRel));
    row.set(u"event_numltr"_s, blankIfEmpty(eventNumLtr));
    row.set(u"round_ltr"_s, blankIfEmpty(roundLtr));
    row.set(u"item_type"_s, blankIfEmpty(lineKind));
    row.set(u"Div_Header"_s, heading.trimmed().isEmpty() ? u" "_s : heading);
    row.set(u"text_line"_s, blankIfEmpty(lineText.left(132)));
    row.set(u"adv_formula"_s, blankIfEmpty(advancementFormula));
    row.update();
    return true;
}

} // namespace velmora::reports
