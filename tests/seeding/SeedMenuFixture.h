/*
 * Gives each seeding test its own copy of an empty meet, opened shared through a MeetSession, and
 * takes it down afterwards. Tests fill it with addEvent and addRow, which return the new row's
 * counter for use as a key in later rows and queries. The session and the test read and write
 * through the same connection, which meet() hands out.
 */
#pragma once

#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace velmora::test {

// A new meet, shared-open, with helpers that add the rows the seeding menu lists.
class SeedMenuFixture : public FolderTest {
protected:
    // The order matters: the base class prepares the folder that the path points into, the file
    // must exist before it is opened, and the settings are read from the open database. The prompt
    // is cleared last so that a test sees only its own messages.
    void SetUp() override
    {
        FolderTest::SetUp();
        path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        prompt().clear();
    }
    // Runs in the reverse order of SetUp: the database is closed before the base class deals with
    // the folder the file lies in.
    void TearDown() override
    {
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    db::Database& meet() { return session.MeetDatabase(); }

    // Adds one row, leaving columns that are not named in `values` unset, and returns the row's
    // counter.
    qint64 addRow(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = meet().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // The counter is read while the new row is still being edited, before update() finishes
        // with it.
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }

    // A men's 100 m of `rounds` rounds and status `status` with `entries` live entries.
    qint64 addEvent(int number, int rounds, const QString& status, int entries = 0, const QVariantMap& more = {})
    {
        // These are defaults for a plain individual running event that is seeded automatically. No
        // heats or lanes are set, not even for a seeded status; a test that needs them writes them
        // itself.
        QVariantMap values{{"Event_no", number},     {"Ind_rel", "I"},        {"Event_sex", "M"},
                           {"Event_gender", "M"},    {"Event_dist", 100},     {"Event_stroke", "A"},
                           {"Trk_Field", "T"},       {"Event_rounds", rounds}, {"Num_prelanes", 6},
                           {"Num_finlanes", 8},      {"Preheat_order", "A"},  {"Finheat_order", "B"},
                           {"Event_stat", status},   {"Serp_Type", "1"},      {"High_Age", 109},
                           {"Heats_infinal", 1},     {"Auto_seed", true}};
        // insert replaces the value of a key already present, so `more` wins over the defaults:
        // {"Ind_rel", "R"} turns the event into a relay.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        const qint64 event = addRow("Event", values);
        // Every entry gets a new athlete, so no athlete made here is shared between events. The
        // names restart at Runner1 for each event.
        for (int i = 1; i <= entries; ++i) {
            const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("Runner%1").arg(i)},
                                                      {"First_name", "Pat"},
                                                      {"Ath_Sex", "M"}});
            // The seed times rise with the number: Runner1 has 10.01, Runner2 has 10.02, so the
            // lower number is the faster.
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athlete}, {"ConvSeed_time", 10.0 + i / 100.0}});
        }
        return event;
    }

    QString path;
    // The session shares the prompt with the tests, which is how its questions are answered and
    // its messages read.
    database::MeetSession session{prompt()};
};

} // namespace velmora::test
