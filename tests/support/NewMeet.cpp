/*
 * Supplies meets for tests by copying a template database made on first use, and fills them row by
 * row through the database layer. Rows refer to each other by the counters addMeetRow() returns,
 * so fillMeet() adds the event and a team before the athletes, and each athlete before the entry
 * that names it.
 */
#include "support/NewMeet.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {

namespace {
// The first call creates the template and later ones return the same path. A failure is kept as
// well: the path stays empty and every later copyNewMeet() returns false without another try. The
// folder is declared first because the lambda needs it, and it is removed when the program ends.
QString templateMeet()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath(QStringLiteral("template.mdb"));
        static ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        session.setMeetDatabasePath(p);
        return database::CreateMeetDatabase(session) == 1 ? p : QString();
    }();
    return path;
}
} // namespace

bool copyNewMeet(const QString& path)
{
    const QString source = templateMeet();
    // QFile::copy() does not overwrite, so a file already at the path makes this false.
    if (source.isEmpty() || !QFile::copy(source, path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

qint64 addMeetRow(db::Database& meet, const QString& table, const QVariantMap& values)
{
    db::NewRow row = meet.addNew(table);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    // The counter is taken from the row while it is still being added, before update() ends it.
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

void fillMeet(db::Database& meet, int teams, int perTeam)
{
    db::Transaction transaction(meet);
    const qint64 event = addMeetRow(
        meet, QStringLiteral("Event"),
        {{QStringLiteral("Event_no"), 1}, {QStringLiteral("Ind_rel"), QStringLiteral("I")},
         {QStringLiteral("Event_gender"), QStringLiteral("M")}, {QStringLiteral("Event_sex"), QStringLiteral("M")},
         {QStringLiteral("Event_stroke"), QStringLiteral("A")}, {QStringLiteral("Event_dist"), 100.0},
         {QStringLiteral("Low_age"), 0}, {QStringLiteral("High_Age"), 109}, {QStringLiteral("Trk_Field"), QStringLiteral("T")},
         {QStringLiteral("Seed_Meas"), QStringLiteral("M")}, {QStringLiteral("Res_Meas"), QStringLiteral("M")},
         {QStringLiteral("Event_rounds"), 1}, {QStringLiteral("Event_stat"), QStringLiteral("1")}});
    // Counts on across the teams, so places and times never tie: with teams of three, the first
    // athlete of team 2 has place 4, seed time 10.04 and result 10.54.
    int place = 0;
    for (int t = 1; t <= teams; ++t) {
        const qint64 team = addMeetRow(meet, QStringLiteral("Team"),
                                       {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
                                        {QStringLiteral("Team_name"), QStringLiteral("Track Club %1").arg(t)}});
        for (int a = 1; a <= perTeam; ++a) {
            // The x keeps names apart: athlete 11 of team 1 is Runner1x11, athlete 1 of team 11 is
            // Runner11x1.
            const qint64 athlete = addMeetRow(meet, QStringLiteral("Athlete"),
                                              {{QStringLiteral("Last_name"), QStringLiteral("Runner%1x%2").arg(t).arg(a)},
                                               {QStringLiteral("First_name"), QStringLiteral("Pat")},
                                               {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                                               {QStringLiteral("Team_no"), team}});
            ++place;
            addMeetRow(meet, QStringLiteral("Entry"),
                       {{QStringLiteral("Event_ptr"), event}, {QStringLiteral("Ath_no"), athlete},
                        {QStringLiteral("ConvSeed_time"), 10.0 + place / 100.0},
                        {QStringLiteral("Fin_Time"), 10.5 + place / 100.0}, {QStringLiteral("Fin_place"), place}});
        }
    }
    transaction.commit();
}

} // namespace velmora::test
