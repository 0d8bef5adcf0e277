/*
 * Moves ten coach names between the dialog's boxes, the team editor's boxes and the Team row, with
 * the mode deciding where each name is read and stored. Filling and saving need the same mode,
 * because the first two names belong to the editor in one mode and to the row in another. While a
 * team is being added, nothing leaves the editor's array.
 */
#include "roster/TeamCoaches.h"

#include "platform/db/Database.h"

namespace velmora::roster {

QString CoachField(int box)
{
    if (box == 1)
        return QStringLiteral("Team_head");
    if (box == 2)
        return QStringLiteral("Team_asst");
    return QStringLiteral("Team_c%1").arg(box);
}

CoachesMode CoachesModeOf(bool addingTeam, bool calledFromAddEdit)
{
    // Adding wins over the caller flag, as only this mode saves without touching a Team row.
    if (addingTeam)
        return CoachesMode::FromEditorAdding;
    return calledFromAddEdit ? CoachesMode::FromEditorEditing : CoachesMode::FromList;
}

CoachesView FillCoaches(CoachesMode mode, const db::Row* team, const CoachNames& editor, bool& newTeam)
{
    CoachesView view;
    if (mode == CoachesMode::FromEditorAdding) {
        view.title = QStringLiteral("Coaches");
        view.boxes[0] = editor[0];
        view.boxes[1] = editor[1];
        for (int i = 2; i < 10; ++i)
            view.boxes[size_t(i)] = newTeam ? QStringLiteral(" ") : editor[size_t(i)];
        // Lowered after the first fill, so a later activation shows the names SaveCoaches put into
        // the editor instead of blanks.
        newTeam = false;
        return view;
    }
    view.title = QStringLiteral("Coaches - ") + (team ? team->text(QStringLiteral("Team_name")).trimmed() : QString());
    for (int i = 0; i < 10; ++i) {
        if (i < 2 && mode == CoachesMode::FromEditorEditing)
            view.boxes[size_t(i)] = editor[size_t(i)];
        else
            view.boxes[size_t(i)] = team ? team->text(CoachField(i + 1)) : QString();
    }
    return view;
}

void SaveCoaches(CoachesMode mode, CoachNames& boxes, CoachNames& editor, db::Database& meet, qint64 teamNo)
{
    if (mode == CoachesMode::FromEditorAdding) {
        editor = boxes;
        return;
    }
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < 10; ++i) {
        // Skipped names get neither a SET part nor a value, keeping both lists in step; this mode
        // writes eight fields, Team_c3 to Team_c10.
        if (i < 2 && mode == CoachesMode::FromEditorEditing)
            continue;
        if (boxes[size_t(i)].isEmpty())
            boxes[size_t(i)] = QStringLiteral(" ");
        sets << CoachField(i + 1) + QStringLiteral(" = ?");
        values << boxes[size_t(i)];
    }
    values << teamNo;
    if (meet.execute(QStringLiteral("UPDATE Team SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Team_no = ?"),
                     values)
        != 1)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
    // Reached only once the row was written: a throw above leaves the editor's two names as they
    // were.
    if (mode == CoachesMode::FromEditorEditing) {
        editor[0] = boxes[0];
        editor[1] = boxes[1];
    }
}

} // namespace velmora::roster
