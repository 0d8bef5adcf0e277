/*
 * Loads a meet's conversion formulas into two arrays, in two passes over one ordered read. The
 * first pass joins the formulas of one event into a display text; the second copies each formula
 * into its own row of parts. The text pass runs to its end first, so a failure in the second
 * leaves the texts complete and the formulas filled up to the failing row.
 */
#include "common/Conversions.h"

#include "common/Decimal.h"
#include "platform/errors/Error.h"

#include <limits>
#include <stdexcept>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

QString factorText(const db::Row& row, const QString& field, const SystemFormats& formats)
{
    if (row.isNull(field))
        throw errors::Error(94, u"Invalid use of Null"_s);
    return Decimal::fromSingle(float(row.toDouble(field))).toText(formats.separatorInUse());
}

QString requiredText(const db::Row& row, const QString& field)
{
    if (row.isNull(field))
        throw errors::Error(94, u"Invalid use of Null"_s);
    return row.text(field);
}

// Row numbers stay within 16 bits: row 32767 can be filled, and asking for one more raises
// Overflow.
int nextRow(int counter)
{
    if (counter == std::numeric_limits<qint16>::max())
        throw errors::Error(errors::err::Overflow, u"Overflow"_s);
    return counter + 1;
}

} // namespace

void LoadConversions(GridArray& texts, GridArray& formulas, db::Database& meet, const SystemFormats& formats,
                     ui::Prompt& prompt)
{
    std::vector<db::Row> rows;
    // The read comes before either array is touched, so when it fails both keep their old
    // contents.
    try {
        rows = meet.tableInIndexOrder(u"Conversions"_s, u"ConvEvtPtrLtr"_s).all();
    } catch (const std::exception& e) {
        prompt.message(u"Problem setting up conversions array."_s + QString::fromUtf8(e.what()));
        return;
    }
    try {
        texts = GridArray(1, 1, 0, 1);
        // This row stands for "no formulas"; otherwise the first record overwrites it, because the
        // counter starts at 0.
        texts.set(1, 0, qint64(0));
        formulas.redim(1, 1, 0, 5);
        formulas.set(1, 0, qint64(0));
        if (rows.empty())
            return;

        int counter = 0;
        qint64 previous = 0;
        for (const db::Row& row : rows) {
            const qint64 eventPtr = row.toLong(u"Event_ptr"_s);
            const QString piece = u"("_s + row.text(u"Conv_ltr"_s) + u")  "_s + row.text(u"Conv_name"_s) + u": "_s
                                  + row.text(u"sign_1"_s) + u" "_s + factorText(row, u"factor_1"_s, formats);
            // Only the record before is compared, so grouping relies on the index keeping an
            // event's records together. The counter test lets a first record with pointer 0 open a
            // row too.
            if (eventPtr != previous || counter == 0) {
                counter = nextRow(counter);
                texts.redimPreserve(counter);
                texts.set(counter, 0, eventPtr);
                texts.set(counter, 1, piece);
            } else {
                texts.set(counter, 1, texts.text(counter, 1) + u"  "_s + piece);
            }
            // A second factor that is null, 0 or negative adds nothing to the text; a sign of +
            // with 0.24 appends " + 0.24".
            if (!row.isNull(u"factor_2"_s) && row.toDouble(u"factor_2"_s) > 0.0)
                texts.set(counter, 1, texts.text(counter, 1) + u" "_s + row.text(u"sign_2"_s) + u" "_s
                                          + factorText(row, u"factor_2"_s, formats));
            previous = eventPtr;
        }

        counter = 0;
        for (const db::Row& row : rows) {
            counter = nextRow(counter);
            formulas.redimPreserve(counter);
            formulas.set(counter, 0, row.toLong(u"Event_ptr"_s));
            formulas.set(counter, 1, row.text(u"Conv_ltr"_s));
            formulas.set(counter, 2, requiredText(row, u"sign_1"_s));
            formulas.set(counter, 3, factorText(row, u"factor_1"_s, formats));
            formulas.set(counter, 4, requiredText(row, u"sign_2"_s));
            formulas.set(counter, 5, factorText(row, u"factor_2"_s, formats));
        }
    } catch (const std::exception& e) {
        prompt.message(u"Problem setting up conversions array."_s + QString::fromUtf8(e.what()));
    }
}

} // namespace velmora::common
