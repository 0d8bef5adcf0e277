#include "database/schema/MeetDatabaseUpgrade.h"

#include "database/schema/MeetSchema.h"
#include "platform/ui/Messages.h"

namespace velmora::database {

namespace {

// What the walk over the tables noticed, for the work done after it.
struct UpgradeNotes {
    bool teamAltAbbrAdded = false;
    bool recordsDivAbbrTwoWide = false;
};

// A resize that cannot be done leaves its messages in a ui::Messages. They are shown once the
// upgrade's transaction is over: while it is open, the other computers of a shared meet cannot save.
using ui::Messages;

// Plain boxes, as the upgrade always showed them.
void note(Messages& messages, const QString& text)
{
    messages.message(text, QString(), ui::Icon::None);
}

bool resizeTextField(db::Database& database, const QString& table, const QString& field, int newLength,
                     Messages& messages)
{
    try {
        const db::TableDef def = database.table(table);
        const db::FieldDef* current = def.field(field);
        if (!current)
            throw db::Error(db::err::ItemNotFound, QStringLiteral("Item not found in this collection."));
        if (current->size == newLength)
            return true;
        database.resizeTextField(table, field, newLength);
        database.setAllowZeroLength(table, field, true);
        return true;
    } catch (const db::Error& error) {
        note(messages, error.description());
        return false;
    }
}

bool isTable(const QString& name, const char* table)
{
    return name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0;
}

// A 16-bit field holding a 32-bit key becomes a Long, keeping its values. Left alone when an
// index uses it, since the field cannot be replaced under an index.
void widenToLong(db::Database& database, const QString& table, const QString& field)
{
    const db::TableDef def = database.table(table);
    const db::FieldDef* current = def.field(field);
    if (!current || current->type != db::FieldType::Integer)
        return;
    for (const db::IndexDef& index : def.indexes)
        if (index.fields.contains(field, Qt::CaseInsensitive))
            return;
    const QString name = current->name;
    QString temporary = QStringLiteral("NEWFIELD");
    while (def.field(temporary))
        temporary += QLatin1Char('_');
    db::FieldDef wide;
    wide.name = temporary;
    wide.type = db::FieldType::Long;
    database.addField(table, wide);
    database.execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, temporary, name));
    database.deleteField(table, name);
    database.renameField(table, temporary, name);
}

void upgradeTable(db::Database& database, const QString& table, const TableUpgrade& upgrade, UpgradeNotes& notes)
{
    const db::TableDef def = database.table(table);
    // Each field on its own: an older table may have any part of a group added together.
    for (const db::FieldDef& field : upgrade.fields) {
        if (FieldExists(def, field.name))
            continue;
        database.addField(table, field);
        if (isTable(table, "Team") && field.name.compare(QLatin1String("Team_altabbr"), Qt::CaseInsensitive) == 0)
            notes.teamAltAbbrAdded = true;
    }
    // An index counts as present by its name, whatever fields it covers.
    for (const db::IndexDef& index : upgrade.indexes)
        if (!def.index(index.name))
            database.createIndex(table, index);

    if (isTable(table, "RecordsbyEvent")) {
        const db::FieldDef* divAbbr = def.field(QStringLiteral("div_abbr"));
        notes.recordsDivAbbrTwoWide = divAbbr && divAbbr->size == 2;
    }
    if (isTable(table, "Windreading"))
        widenToLong(database, table, QStringLiteral("mult_ptr"));
}

void resize(db::Database& database, const TextFieldResize& resize, Messages& messages)
{
    if (!resizeTextField(database, resize.table, resize.field, resize.length, messages))
        note(messages, resize.failureMessage);
}

// The records' division indexes are taken off while the division field is widened and put
// back as at creation.
void resizeRecordsDivAbbr(db::Database& database, const TextFieldResize& divAbbr, Messages& messages)
{
    const MeetTable* records = FindMeetTable(QStringLiteral("RecordsbyEvent"));
    const QStringList indexes{QStringLiteral("divbyevt"), QStringLiteral("divbyevtusingbirth")};
    for (const QString& index : indexes)
        database.dropIndex(divAbbr.table, index);
    resize(database, divAbbr, messages);
    for (const QString& index : indexes)
        database.createIndex(divAbbr.table, *records->def.index(index));
}

bool hasRows(db::Database& database, const QString& table)
{
    return database.selectFirst(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)).has_value();
}

// Rows whose parent row is gone are removed. Rows whose whole parent table was lost (created
// again during this open, or empty) are kept: their parents may yet be restored.
bool parentTableLost(db::Database& database, const MeetSession& session, const QString& table)
{
    return session.wasRecreated(table) || !hasRows(database, table);
}

// Deletes the child rows whose key (an empty key counting as 0) matches no parent row. The
// distinct keys are looked at first: far cheaper than testing every row when nothing is wrong.
void deleteOrphans(db::Database& database, const QString& child, const QString& parent, const QString& key)
{
    const QString anyOrphan = QStringLiteral("SELECT 1 FROM (SELECT DISTINCT %1 AS k FROM %2) keys "
                                             "WHERE NOT EXISTS (SELECT 1 FROM %3 WHERE %3.%1 = COALESCE(keys.k, 0))")
                                  .arg(key, child, parent);
    {
        // Every key of the child's index is looked at, whatever their order: the index of a large
        // table needs no reading first, which the delete below, if any, has all the same.
        const db::ReadOfEveryKey everyKey(database);
        if (!database.selectFirst(anyOrphan))
            return;
    }
    database.execute(QStringLiteral("DELETE FROM %2 WHERE NOT EXISTS (SELECT 1 FROM %3 WHERE %3.%1 = COALESCE(%2.%1, 0))")
                         .arg(key, child, parent));
}

void checkIntegrity(db::Database& database, const MeetSession& session)
{
    for (const OrphanRule& rule : OrphanRules())
        if (!parentTableLost(database, session, rule.parent))
            deleteOrphans(database, rule.child, rule.parent, rule.key);
    database.execute(QStringLiteral("UPDATE athlete SET ath_age = 0 WHERE ath_age IS NULL"));
}

// True when the upgrade would change nothing: every field and index of the table steps is
// there, no text field waits for its resize and no sub-event field for its widening. Reads only.
bool layoutIsCurrent(db::Database& database)
{
    for (const QString& table : database.tableNames()) {
        const TableUpgrade* upgrade = FindTableUpgrade(table);
        if (!upgrade)
            continue;
        const db::TableDef def = database.table(table);
        for (const db::FieldDef& field : upgrade->fields)
            if (!FieldExists(def, field.name))
                return false;
        for (const db::IndexDef& index : upgrade->indexes)
            if (!def.index(index.name))
                return false;
        if (isTable(table, "RecordsbyEvent")) {
            const db::FieldDef* divAbbr = def.field(QStringLiteral("div_abbr"));
            if (divAbbr && divAbbr->size == 2)
                return false;
        }
        if (isTable(table, "Windreading")) {
            const db::FieldDef* multPtr = def.field(QStringLiteral("mult_ptr"));
            if (multPtr && multPtr->type == db::FieldType::Integer) {
                bool indexed = false;
                for (const db::IndexDef& index : def.indexes)
                    indexed = indexed || index.fields.contains(multPtr->name, Qt::CaseInsensitive);
                if (!indexed)
                    return false;
            }
        }
    }
    for (const TextFieldResize& r : MeetTextFieldResizes()) {
        if (r.when == ResizeWhen::RecordsDivAbbrTwoWide)
            continue; // decided by the records table above
        if (!database.hasTable(r.table))
            return false;
        const db::TableDef def = database.table(r.table);
        const db::FieldDef* field = def.field(r.field);
        if (!field || field->size != r.length)
            return false; // the full run resizes it or says why it cannot
    }
    return true;
}

} // namespace

const QList<OrphanRule>& OrphanRules()
{
    static const QList<OrphanRule> rules{
        {QStringLiteral("entry"), QStringLiteral("athlete"), QStringLiteral("ath_no")},
        {QStringLiteral("entrymulti"), QStringLiteral("athlete"), QStringLiteral("ath_no")},
        {QStringLiteral("relay"), QStringLiteral("team"), QStringLiteral("team_no")},
    };
    return rules;
}

bool FieldExists(const db::TableDef& table, const QString& field)
{
    return table.field(field) != nullptr;
}

bool ResizeTextField(db::Database& database, const QString& table, const QString& field, int newLength,
                     ui::Prompt& prompt)
{
    Messages messages;
    const bool resized = resizeTextField(database, table, field, newLength, messages);
    messages.show(prompt);
    return resized;
}

bool UpgradeMeetDatabase(MeetSession& session)
{
    ProgressScope progress(session, QStringLiteral("Checking Version..."), 3800, 630);
    db::Database& database = session.MeetDatabase();
    Messages messages;
    bool upgraded = false;
    const bool shared = session.MultiUserMode() && session.OpenedShared();
    try {
        // A shared meet that needs nothing is only read: the write lock would make this open
        // wait for every other computer's save, and theirs for it.
        if (shared && layoutIsCurrent(database))
            return true;
        db::Transaction transaction(database);
        UpgradeNotes notes;
        for (const QString& table : database.tableNames())
            if (const TableUpgrade* upgrade = FindTableUpgrade(table))
                upgradeTable(database, table, *upgrade, notes);

        for (const TextFieldResize& r : MeetTextFieldResizes()) {
            switch (r.when) {
            case ResizeWhen::Always:
                resize(database, r, messages);
                break;
            case ResizeWhen::RecordsDivAbbrTwoWide:
                if (notes.recordsDivAbbrTwoWide)
                    resizeRecordsDivAbbr(database, r, messages);
                break;
            case ResizeWhen::AfterTeamDataFix:
                // A new alternate abbreviation starts as a copy of the abbreviation, once.
                if (notes.teamAltAbbrAdded)
                    database.execute(QStringLiteral("UPDATE team SET team_altabbr = team_abbr"));
                resize(database, r, messages);
                break;
            }
        }

        // Shared work in multi-user mode must not delete what other users may be writing.
        if (!shared) {
            progress.setCaption(QStringLiteral("Checking Database Integrity..."));
            checkIntegrity(database, session);
        }
        transaction.commit();
        upgraded = true;
    } catch (const db::Error& error) {
        session.setLastError(error);
    }
    messages.show(session.prompt());
    return upgraded;
}

} // namespace velmora::database
