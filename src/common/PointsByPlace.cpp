/*
 * Loads the scoring points into four grids by place and division and looks up single values in
 * them. Loading sizes the grids from the division cache, fills them with zeros and then overwrites
 * the cells for which the query has a row. The lookup picks a grid by kind and sex and checks
 * place and division against its bounds, so it also answers 0 for a table that was not loaded.
 */
#include "common/PointsByPlace.h"

#include "common/Decimal.h"

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

constexpr int Places = 30;

// The stored points as the cells hold them: the value's own short text, an empty text for Null.
QString pointsText(const db::Row& row, const QString& field)
{
    // Null becomes an empty cell, replacing the "0" set at the start; the lookup reads both as no
    // points.
    if (row.isNull(field))
        return QString();
    return Decimal::fromSingle(float(row.toDouble(field))).toText();
}

} // namespace

bool LoadScoringPoints(PointsByPlaceTable& table, db::Database& meet, const MeetServices& services,
                       ui::Prompt& prompt)
{
    const QString failure = u"Unable to set-up scoring points table ! "_s;
    try {
        // The query runs before the grids are resized, so if it throws they still hold what they
        // held before the call.
        const std::vector<db::Row> rows = meet.select(u"SELECT * FROM scoring"_s);
        const MeetSettingsRecord& settings = services.settings();

        int last = 0;
        const int meetType = settings.Meet_meettype;
        if (settings.diffpts_eachdivision && (meetType == 2 || meetType == 3 || meetType == 4)) {
            const GridArray& cache = services.divisionCache();
            // The highest number among divisions with a name sets the column count. Numbers 1, 2
            // and 4 give columns 0 to 4, and column 3 exists although it has no division.
            for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
                if (cache.text(r, 1).trimmed().isEmpty())
                    continue;
                last = std::max(last, cache.text(r, 0).toInt());
            }
        }
        // Done before the test for an empty table, so the grids have their full size even when the
        // load then returns false.
        for (GridArray* a : {&table.individualWomen, &table.relayWomen, &table.individualMen, &table.relayMen}) {
            a->redim(1, Places, 0, last);
            for (int p = 1; p <= Places; ++p)
                for (int d = 0; d <= last; ++d)
                    a->set(p, d, u"0"_s);
        }
        if (rows.empty()) {
            prompt.message(failure);
            return false;
        }
        // Rows in query order, so that of two rows for one cell the later one wins.
        for (const db::Row& row : rows) {
            const int division = row.toInt(u"score_divno"_s);
            const int place = row.toInt(u"score_place"_s);
            // When points do not differ by division only column 0 exists, and rows for other
            // divisions are skipped here.
            if (division < 0 || division > last || place < 1 || place > Places)
                continue;
            const QString sex = row.text(u"score_sex"_s);
            const QString individual = pointsText(row, u"ind_score"_s);
            const QString relay = pointsText(row, u"rel_score"_s);
            if (sex == u"M"_s) {
                table.individualMen.set(place, division, individual);
                table.relayMen.set(place, division, relay);
            }
            // Without separate points by sex, an M row fills the women's grids too and F rows are
            // ignored. With separate points, each sex fills only its own grids.
            if ((sex == u"M"_s && !settings.diffpts_malefemale) || (sex == u"F"_s && settings.diffpts_malefemale)) {
                table.individualWomen.set(place, division, individual);
                table.relayWomen.set(place, division, relay);
            }
        }
        return true;
    } catch (const std::exception&) {
        prompt.message(failure);
        return false;
    }
}

float PointsForPlace(const QString& kind, const QString& sex, int place, int division,
                     const PointsByPlaceTable& table)
{
    if (place < 1 || place > Places)
        return 0.0f;
    const bool relay = kind == u"R"_s;
    const bool women = sex == u"F"_s;
    const GridArray& a = relay ? (women ? table.relayWomen : table.relayMen)
                               : (women ? table.individualWomen : table.individualMen);
    // Tests for an empty grid first, then keeps the cell access below inside the loaded columns
    // and rows.
    if (a.rowCount() == 0 || division < a.firstColumn() || division > a.lastColumn() || place > a.lastRow())
        return 0.0f;
    // The cells were written by toText without a separator argument, so they are parsed here
    // without the formats in use.
    const std::optional<Decimal> value = Decimal::parse(a.text(place, division).trimmed());
    return value ? value->toSingle() : 0.0f;
}

} // namespace velmora::common
