/*
 * Merges what a settings window changed with what another computer stored while the window was
 * open. Both merges compare three states: the value read at opening, the value typed, and the
 * value held now. WriteChangedMeetSettings does so by field and updates the Meet row itself;
 * ChangedGridRows does so by row and only tells the caller which rows to write.
 * SettingsChangedElsewhereText words the message about clashes.
 */
#include "common/ChangedSettings.h"

#include "platform/db/Database.h"

#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;

namespace velmora::common {

namespace {

// When a field is listed twice, the later value replaces the earlier one.
QHash<QString, QVariant> byField(const SettingValues& values)
{
    QHash<QString, QVariant> fields;
    for (const SettingValue& value : values)
        fields.insert(value.field, value.value);
    return fields;
}

// The value the row holds in `field`, of the kind of `like` but as stored, not as a window shows
// it; `like` itself when that cannot be told.
QVariant storedAs(const db::Row& row, const QString& field, const QVariant& like)
{
    if (!row.has(field))
        return like;
    switch (like.typeId()) {
    case QMetaType::Bool:
        return row.toBool(field);
    case QMetaType::Int:
        return int(row.toLong(field));
    case QMetaType::LongLong:
        return row.toLong(field);
    case QMetaType::QString:
        return row.text(field);
    case QMetaType::QDate:
        return row.date(field);
    // For a type not handled here the value counts as stored in the window's form, so it is not
    // rewritten.
    default:
        return like;
    }
}

} // namespace

QStringList WriteChangedMeetSettings(db::Database& meet, const SettingValues& read, const SettingValues& typed,
                                     const std::function<SettingValues(const db::Row&)>& storedOf)
{
    const QHash<QString, QVariant> before = byField(read);
    // Opened before the row is read, so that the comparison and the update belong to one
    // transaction.
    db::Transaction transaction(meet);
    const std::optional<db::Row> row = meet.selectFirst(u"SELECT * FROM Meet"_s);
    if (!row)
        return {};
    const QHash<QString, QVariant> stored = byField(storedOf(*row));
    QStringList sets;
    QVariantList params;
    QStringList clashed;
    for (const SettingValue& setting : typed) {
        const auto wasRead = before.constFind(setting.field);
        const auto now = stored.constFind(setting.field);
        if (wasRead != before.cend() && *wasRead == setting.value) {
            // Not changed here: the meet keeps what it holds, written as the window writes it
            // when it holds it otherwise (a blank heading as one blank, say).
            if (now != stored.cend() && storedAs(*row, setting.field, *now) != *now) {
                // The value held now is written, not the one typed, which may be older than what
                // another computer stored.
                sets << setting.field + u" = ?"_s;
                params << *now;
            }
            continue;
        }
        // Read 5, typed 9, now 7 is a clash. If the other computer also stored 9 there is none,
        // and a field that was not read at opening is written without this test.
        if (wasRead != before.cend() && now != stored.cend() && *now != *wasRead && *now != setting.value) {
            clashed << setting.field;
            continue;
        }
        sets << setting.field + u" = ?"_s;
        params << setting.value;
    }
    // Field names go into the statement as text and values are bound by position, so sets and
    // params must grow together.
    if (!sets.isEmpty())
        meet.execute(u"UPDATE Meet SET "_s + sets.join(u", "_s), params);
    transaction.commit();
    return clashed;
}

// Rows are compared in stored form, so two spellings that store alike are no change. Two computers
// making the same change don't clash either; the row is then listed for writing.
ChangedRows ChangedGridRows(const GridArray& read, const GridArray& typed, const GridArray& held, const QList<int>& rows,
                            const StoredRow& stored)
{
    ChangedRows changed;
    for (int row : rows) {
        const QVariantList before = stored(read, row);
        const QVariantList mine = stored(typed, row);
        if (mine == before)
            continue;
        const QVariantList now = stored(held, row);
        if (now != before && now != mine) {
            ++changed.clashed;
            continue;
        }
        changed.rows << row;
    }
    return changed;
}

// Meant for a count of at least 1; only 1 gets the singular wording.
QString SettingsChangedElsewhereText(const QString& window, int count)
{
    const QString settings = count == 1 ? u"one of the settings"_s : QString::number(count) + u" of the settings"_s;
    return window + u": another computer changed "_s + settings
           + u" you changed here while this window was open.\r"_s
           + (count == 1 ? u"It keeps the other computer's value"_s : u"They keep the other computer's values"_s)
           + u"; the rest of what you changed is stored. Open "_s + window + u" again to see what the meet holds."_s;
}

} // namespace velmora::common
