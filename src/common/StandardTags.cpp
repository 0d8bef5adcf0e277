/*
 * Loads the flagged rows of the tagnames table into a five-column array. Both public functions use
 * loadTagNames and differ only in the filter, the name in the placeholder row and the start of the
 * error message.
 */
#include "common/StandardTags.h"

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// Returns false only after a database error, which the user has then been shown; the array may
// hold the rows read up to that point.
bool loadTagNames(db::Database& meet, GridArray& tags, bool qualifyingOnly, const QString& emptyName,
                  const QString& problem, ui::Prompt& prompt)
{
    // Emptied before the query, so that a failure does not leave the tags of an earlier load.
    tags = GridArray();
    try {
        int count = 0;
        db::Query query = meet.query(u"SELECT * FROM tagnames"_s);
        while (query.next()) {
            const db::Row& row = query.row();
            const bool timeStd = row.toBool(u"for_timestd"_s);
            const bool entryQual = row.toBool(u"for_entryqual"_s);
            const bool scoring = row.toBool(u"for_scoring"_s);
            // A tag flagged for scoring alone is kept in the standard list but skipped in the
            // qualifying one.
            if (qualifyingOnly ? !entryQual : !(timeStd || entryQual || scoring))
                continue;
            ++count;
            // The number of matches is not known ahead: the first one sets the columns, each later
            // one adds a row and keeps those already written.
            if (count == 1)
                tags.redim(1, 1, 0, 4);
            else
                tags.redimPreserve(count);
            tags.set(count, 0, row.text(u"tag_ptr"_s));
            tags.set(count, 1, row.text(u"tag_name"_s));
            tags.set(count, 2, timeStd);
            tags.set(count, 3, entryQual);
            tags.set(count, 4, scoring);
        }
        if (count == 0) {
            tags.redim(1, 1, 0, 4);
            tags.set(1, 0, u"0"_s);
            tags.set(1, 1, emptyName);
            tags.set(1, 2, false);
            tags.set(1, 3, false);
            tags.set(1, 4, false);
        }
        return true;
    } catch (const db::Error& e) {
        prompt.error(problem + e.description());
        return false;
    }
}

} // namespace

bool LoadTimeStandardTags(db::Database& meet, GridArray& tags, ui::Prompt& prompt)
{
    return loadTagNames(meet, tags, false, u"0"_s, u"Problem setting Time Std Tag array: "_s, prompt);
}

bool LoadQualifyingTags(db::Database& meet, GridArray& tags, ui::Prompt& prompt)
{
    return loadTagNames(meet, tags, true, u" "_s, u"Problem setting Qualifying Times Tag array: "_s, prompt);
}

} // namespace velmora::common
