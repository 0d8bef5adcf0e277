/*
 * Checks how resetting events clears results, seeding or scores, and which status each event is
 * left with. A table of cases fills entry rows completely, resets one of two equal events and
 * compares field by field, so both too little and too much clearing show up. Further tests use the
 * fixture meet for the dependent tables, relays and combined events. The last ones cover the
 * questions of ResetCommand, its rollback after a failure and the letters that select a kind.
 */
#include "PurgeFixture.h"

#include "purge/EventReset.h"

using namespace velmora;
using namespace velmora::purge;
using ui::Answer;

namespace {

// One prefix per round group. An event of one round uses only Fin_, and with two or more rounds
// Pre_ is the first, which decides the group whose heats and lanes survive a reset of results.
const QStringList Prefixes{"Pre_", "Qtr_", "Sem_", "Fin_"};
// Combined with each prefix to form column names, such as Pre_heat or Fin_jdplace. Not every
// combination has to exist, as filledRow drops those the table lacks.
const QStringList RoundSuffixes{"heat", "lane", "hand", "stat", "Time", "course", "heatplace", "jdheatplace", "place",
                                "jdplace", "exh", "wind", "points", "agegrade", "percent", "note"};

class EventResetTest : public test::PurgeFixture {
protected:
    // Every field of every round group (and the row's points and decisions) holds a value.
    QVariantMap filledRow(const QString& table)
    {
        // Columns outside the regular pattern of prefix and suffix, which a reset has to treat one
        // by one.
        QStringList names{"Ev_score", "JDEv_score", "dq_type", "Fin_group", "Fin_ptsplace", "Fin_award"};
        for (const QString& prefix : Prefixes) {
            for (const QString& suffix : RoundSuffixes)
                names << prefix + suffix;
            // Gives names such as unPre_heat, which are cleared or kept together with the heat and
            // lane of the same round.
            names << "un" + prefix + "heat" << "un" + prefix + "lane";
        }
        const db::TableDef def = meet().table(table);
        QVariantMap row;
        for (const QString& name : names) {
            // A null pointer means the table has no such column. Skipping it lets one list of
            // names serve without an insert that fails.
            const db::FieldDef* field = def.field(name);
            if (!field)
                continue;
            // The values X, true and 7 all count as not cleared, so a field found empty later was
            // emptied by the reset.
            row.insert(field->name, field->type == db::FieldType::Text      ? QVariant("X")
                                    : field->type == db::FieldType::Boolean ? QVariant(true)
                                                                            : QVariant(7));
        }
        return row;
    }
    // Column and table names cannot be bound as SQL parameters, so they are put into the text, and
    // only the event key is bound. The event must have a row in the table, since the result is
    // dereferenced unchecked.
    QVariant value(const QString& table, const QString& field, qint64 eventPtr)
    {
        return meet().selectFirst(QStringLiteral("SELECT %1 AS v FROM %2 WHERE Event_ptr = ?").arg(field, table), {eventPtr})
            ->value("v");
    }
    // Accepts each form an emptied field can take: a null or blank text gives an empty string, a
    // number gives 0 and a boolean gives false.
    bool cleared(const QVariant& v) { return v.toString().trimmed().isEmpty() || v.toString() == "0" || v.toString() == "false"; }
};

TEST_F(EventResetTest, FieldsAndStatusesByKindRoundsAndStatus)
{
    // kept and clearedFields are samples, not the full set of columns. after is the status
    // expected once the reset is done.
    struct Case {
        const char* kind;
        int rounds;
        const char* status;
        QStringList kept;
        QStringList clearedFields;
        const char* after;
    };
    // R clears the results and later rounds' seeding but keeps the first round's heats and lanes,
    // so the status becomes 1, or stays U if it was U. E clears those heats and lanes too and ends
    // at U, though the first round's exh field stays. S clears only the event scores and
    // Fin_ptsplace; from status S it steps back to A, B, C or D for one to four rounds, and other
    // statuses stay. So S with two rounds gives B, while 1 with two rounds remains 1.
    const QList<Case> cases{
        {"R", 1, "A", {"Fin_heat", "Fin_lane", "unFin_heat", "unFin_lane", "Fin_group", "Fin_exh"},
         {"Fin_Time", "Fin_stat", "Fin_place", "Fin_jdplace", "Fin_wind", "Fin_note", "Fin_award", "Fin_ptsplace",
          "Fin_agegrade", "Ev_score", "JDEv_score", "dq_type"}, "1"},
        {"R", 1, "U", {"Fin_heat", "Fin_lane"}, {"Fin_Time", "Fin_place", "Ev_score"}, "U"},
        {"R", 2, "B", {"Pre_heat", "Pre_lane", "unPre_heat", "unPre_lane", "Pre_exh"},
         {"Fin_heat", "Fin_lane", "unFin_heat", "unFin_lane", "Fin_group", "Fin_exh", "Pre_Time", "Pre_place",
          "Pre_heatplace", "Fin_Time", "Fin_stat", "Fin_ptsplace", "Ev_score"}, "1"},
        {"R", 3, "2", {"Pre_heat", "Pre_lane"}, {"Sem_heat", "Sem_lane", "unSem_heat", "Sem_exh", "Pre_Time", "Pre_stat"}, "1"},
        {"R", 4, "S", {"Pre_heat", "Pre_lane", "Pre_exh"},
         {"Qtr_heat", "Qtr_lane", "unQtr_lane", "Sem_heat", "Fin_heat", "Qtr_Time", "Sem_place", "Fin_Time", "Pre_wind",
          "Pre_points", "Fin_ptsplace", "Ev_score"}, "1"},
        {"E", 1, "A", {"Fin_exh"}, {"Fin_heat", "Fin_lane", "unFin_heat", "unFin_lane", "Fin_group", "Fin_Time", "Ev_score"}, "U"},
        {"E", 2, "1", {"Pre_exh"}, {"Pre_heat", "Pre_lane", "unPre_heat", "Fin_heat", "Fin_exh"}, "U"},
        {"E", 4, "D", {"Pre_exh"},
         {"Pre_heat", "unPre_lane", "Qtr_lane", "Sem_heat", "Fin_lane", "Fin_group", "Qtr_Time", "Qtr_exh", "Fin_award"}, "U"},
        {"S", 1, "S", {"Fin_heat", "Fin_Time", "Fin_place", "Fin_award", "Fin_points", "JDEv_score"},
         {"Ev_score", "Fin_ptsplace"}, "A"},
        {"S", 2, "S", {"Pre_Time", "Fin_Time", "Fin_place", "Fin_group", "dq_type"}, {"Ev_score", "Fin_ptsplace"}, "B"},
        {"S", 3, "S", {"Sem_heat"}, {"Ev_score"}, "C"},
        {"S", 4, "S", {"Qtr_Time"}, {"Fin_ptsplace"}, "D"},
        {"S", 4, "D", {"Fin_Time"}, {"Ev_score"}, "D"},
        {"S", 2, "1", {"Fin_heat"}, {"Ev_score"}, "1"},
    };
    // Runs on across the cases because they all add to the same meet: the first case uses events 1
    // and 2, the second 3 and 4.
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2 rounds, %3").arg(c.kind).arg(c.rounds).arg(c.status).toStdString());
        const qint64 event = addEvent(number++, {{"Event_rounds", c.rounds}, {"Event_stat", c.status}});
        // Same rounds, status and athlete as the event being reset, so an update that selects by
        // anything but the event key would touch it too.
        const qint64 other = addEvent(number++, {{"Event_rounds", c.rounds}, {"Event_stat", c.status}});
        const qint64 athlete = add("Athlete", {{"Last_name", "Lane"}, {"First_name", "Ann"}, {"Ath_Sex", "F"}});
        for (qint64 e : {event, other}) {
            QVariantMap row = filledRow("Entry");
            row.insert("Event_ptr", e);
            row.insert("Ath_no", athlete);
            add("Entry", row);
        }
        // The kind is optional, and it can be dereferenced here because the table uses only the
        // three known letters.
        EXPECT_EQ(ResetEvents(meet(), *ResetKindOf(c.kind), {event}), 1);
        for (const QString& field : c.kept)
            EXPECT_FALSE(cleared(value("Entry", field, event))) << "kept " << field.toStdString();
        for (const QString& field : c.clearedFields)
            EXPECT_TRUE(cleared(value("Entry", field, event))) << "cleared " << field.toStdString();
        EXPECT_EQ(status(event), c.after);
        // The event beside it keeps everything.
        EXPECT_EQ(status(other), c.status);
        for (const QString& field : c.kept + c.clearedFields)
            EXPECT_FALSE(cleared(value("Entry", field, other))) << "other " << field.toStdString();
    }
}

TEST_F(EventResetTest, AttemptsWindsAndFinishRowsGoWithTheResultsNotWithTheScores)
{
    buildMeet();
    const QStringList results{"SeriesHoriz", "SeriesVertical", "SeriesVertColumns", "Windreading", "CCtime", "CCrank"};
    // The order matters: resetting the results removes the rows whose survival is checked after
    // the scores.
    ResetEvents(meet(), ResetKind::Scores, {dash});
    for (const QString& table : results)
        EXPECT_EQ(count(table), 1) << table.toStdString();
    // The row in CCrank stays, but its score is cleared with the others.
    EXPECT_EQ(meet().selectFirst("SELECT Ev_score FROM CCrank")->toInt("Ev_score"), 0);
    ResetEvents(meet(), ResetKind::Results, {dash});
    for (const QString& table : results)
        EXPECT_EQ(count(table), 0) << table.toStdString();
    // A reset empties fields in the entries and never deletes the entries themselves.
    EXPECT_EQ(count("Entry"), 4);
}

TEST_F(EventResetTest, RelaysKeepTheirLegsAndCombinedEventsResetTheirSubEvents)
{
    buildMeet();
    // The return value counts the events passed in, so the sub-event of the combined event does
    // not add to it.
    EXPECT_EQ(ResetEvents(meet(), ResetKind::ResultsAndSeeding, {relay, combined}), 2);
    for (const db::Row& r : meet().select("SELECT * FROM Relay"))
        EXPECT_TRUE(r.toInt("Fin_heat") == 0 && r.toInt("Fin_lane") == 0 && r.toDouble("Fin_Time") == 0
                    && r.toInt("Fin_place") == 0 && r.toDouble("Ev_score") == 0);
    EXPECT_EQ(count("RelayNames"), 4);
    // The sub-event's results are in Entrymulti and its status is in Eventmulti, so a reset of the
    // combined event has to reach both tables besides Event.
    const db::Row sub = *meet().selectFirst("SELECT * FROM Entrymulti");
    EXPECT_EQ(sub.toInt("Fin_heat"), 0);
    EXPECT_EQ(sub.toDouble("Fin_time"), 0);
    EXPECT_EQ(sub.toInt("Fin_points"), 0);
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Eventmulti")->text("Event_stat"), "U");
    EXPECT_EQ(status(relay), "U");
    EXPECT_EQ(status(combined), "U");
    // The dash was not in the list and keeps its status and its three times.
    EXPECT_EQ(status(dash), "B");
    EXPECT_EQ(meet().selectFirst("SELECT COUNT(*) AS n FROM Entry WHERE Event_ptr = ? AND Fin_Time > 0", {dash})->toInt("n"), 3);
}

TEST_F(EventResetTest, TheCommandAsksAndAFailureChangesNothing)
{
    buildMeet();
    // The empty list is refused before any question, which is why no answer is queued. The command
    // returns -1 for a refusal, a no and a failure alike, so the text tells them apart.
    EXPECT_EQ(ResetCommand(meet(), ResetKind::Results, {}, prompt()), -1);
    EXPECT_EQ(prompt().lastText(), "No events are ticked !");

    prompt().queueAnswer(Answer::No);
    EXPECT_EQ(ResetCommand(meet(), ResetKind::Results, {dash, relay}, prompt()), -1);
    EXPECT_EQ(prompt().lastText(),
              "Remove the results of the 2 ticked events ?\r\rThe first round keeps its heats and lanes.\r\rThis cannot be undone.");
    EXPECT_EQ(status(dash), "B");

    // The relay's status is written after the dash has been cleared.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF Event_stat ON Event WHEN NEW.Event_ptr = "
                   + QString::number(relay) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger lets the dash through and aborts at the relay, so the command fails with part of
    // its work done.
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(ResetCommand(meet(), ResetKind::ResultsAndSeeding, {dash, relay}, prompt()), -1);
    EXPECT_TRUE(prompt().lastText().startsWith("Error resetting the events: ")) << prompt().lastText().toStdString();
    // Status, wind reading and heats of the dash are all back, so both events are reset in one
    // transaction or not at all.
    EXPECT_EQ(status(dash), "B");
    EXPECT_EQ(count("Windreading"), 1);
    EXPECT_EQ(meet().selectFirst("SELECT COUNT(*) AS n FROM Entry WHERE Event_ptr = ? AND Fin_heat > 0", {dash})->toInt("n"), 3);

    // While the trigger exists, the relay's change from S to A below would be aborted as well.
    meet().execute("DROP TRIGGER refuse");
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(ResetCommand(meet(), ResetKind::Scores, {relay}, prompt()), 1);
    EXPECT_EQ(prompt().lastText(), "Events reset: 1");
    EXPECT_EQ(status(relay), "A");
}

// Needs no meet, hence no fixture. Letters are case-sensitive, and an unknown one gives an empty
// optional rather than a default kind.
TEST(EventResetKinds, LettersOfTheMenu)
{
    EXPECT_EQ(ResetKindOf("R"), ResetKind::Results);
    EXPECT_EQ(ResetKindOf("E"), ResetKind::ResultsAndSeeding);
    EXPECT_EQ(ResetKindOf("S"), ResetKind::Scores);
    EXPECT_FALSE(ResetKindOf("X"));
    EXPECT_FALSE(ResetKindOf("r"));
}

} // namespace
