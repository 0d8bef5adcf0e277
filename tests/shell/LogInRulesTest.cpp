/*
 * Exercises the log-in decisions without a dialog: a table of nine users goes into a rules object,
 * which works out who is logged on, which row this computer left behind and whether a choice of
 * user, password and open method passes. The password is fed in through the edit call and held in
 * the rules object, so a check depends on the edits made before it. A plain comparison replaces
 * the hash in those tests; the last test runs the real hashing through the session services
 * instead.
 */
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/MeetSessionServices.h"
#include "shell/LogInRules.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

// The table is flat, three entries to a row: name, stored password, log-on marker. Row 4 therefore
// has its marker at index 14. Rows beyond the end of a list get a single blank, but a QString()
// written in the list is kept as an empty string, so both forms of a free row get tested.
UserTable users(const QStringList& markers = {}, const QStringList& passwords = {})
{
    UserTable table;
    const char* names[] = {"Admin", "Run1", "Run2", "Run3", "Clerk1", "Clerk2", "Report1", "Report2", "Report3"};
    for (int row = 0; row < 9; ++row) {
        table[3 * row] = QString::fromLatin1(names[row]);
        table[3 * row + 1] = passwords.value(row, QStringLiteral(" "));
        table[3 * row + 2] = markers.value(row, QStringLiteral(" "));
    }
    return table;
}

// Plain comparison stands in for the hash here; the hash itself is tested below.
bool same(const QString& typed, const QString& stored)
{
    return typed == stored;
}

TEST(LogInRulesTest, NobodyLoggedOnOffersAdminSingleUser)
{
    LogInRules rules(users(), QStringLiteral("DESK1"), QStringLiteral("/meets/a.mdb"));
    EXPECT_EQ(rules.otherUsersLoggedOn(), 0);
    EXPECT_EQ(rules.initialMethod(), OpenMethod::SingleUser);
    EXPECT_EQ(rules.staleRow(), -1);
    EXPECT_TRUE(rules.checkOk(0, OpenMethod::SingleUser, same).accepted);
}

TEST(LogInRulesTest, OtherComputersCountAndThisComputerIsStale)
{
    // The markers sit in rows 1, 4 and 5. Row 4 names DESK1, this computer, so the count of others
    // is 2 and not 3.
    LogInRules rules(users({QString(), QStringLiteral("XDESK2"), QString(), QString(), QStringLiteral("XDESK1"),
                            QStringLiteral("XLAPTOP")}),
                     QStringLiteral("DESK1"), QStringLiteral("/meets/a.mdb"));
    EXPECT_EQ(rules.otherUsersLoggedOn(), 2);
    EXPECT_TRUE(rules.loggedOnElsewhere(1));
    EXPECT_FALSE(rules.loggedOnElsewhere(4)); // this computer's own row is free again
    // The leading X of the marker is dropped and the name is padded to 15 characters: DESK2 and
    // ten blanks.
    EXPECT_EQ(rules.computerName(1), QStringLiteral("DESK2          "));
    EXPECT_EQ(rules.staleRow(), 4);
    // Logging on in row 4 takes the stale row over, so nothing else has to be cleared. Any other
    // choice, here row 0, reports row 4 as the one to clear.
    EXPECT_EQ(rules.badUserFor(4), -1);
    EXPECT_EQ(rules.badUserFor(0), 4);
    EXPECT_EQ(rules.initialMethod(), OpenMethod::MultiUser);

    const LogInRules::Check single = rules.checkOk(0, OpenMethod::SingleUser, same);
    EXPECT_FALSE(single.accepted);
    EXPECT_TRUE(single.selectMultiUser);
    EXPECT_EQ(single.message, QStringLiteral("There is already another user logged on to /meets/a.mdb.\r"
                                             "Single-User mode is not possible at this time."));
    EXPECT_TRUE(rules.checkOk(0, OpenMethod::MultiUser, same).accepted);
}

// A log-on of this computer's name that a running copy of the program holds (a second copy in
// another home folder, or another computer of the same name) is no log-on left behind.
TEST(LogInRulesTest, ALogOnOfThisComputerThatARunningCopyHoldsIsNotStale)
{
    const UserTable marked = users({QStringLiteral("XDESK1"), QString(), QString(), QString(), QStringLiteral("XDESK1")});
    // Both marked rows carry the same computer name, so the callback alone tells them apart: row 0
    // is held by a running copy and counts as another user, while row 4 is left over.
    LogInRules rules(marked, QStringLiteral("DESK1"), QStringLiteral("/meets/a.mdb"), [](int row) { return row == 0; });
    EXPECT_TRUE(rules.loggedOnElsewhere(0));
    EXPECT_EQ(rules.computerName(0), QStringLiteral("DESK1          "));
    EXPECT_EQ(rules.otherUsersLoggedOn(), 1);
    EXPECT_EQ(rules.initialMethod(), OpenMethod::MultiUser);
    EXPECT_FALSE(rules.loggedOnElsewhere(4)) << "the row no running copy holds is free again";
    EXPECT_EQ(rules.staleRow(), 4);
    EXPECT_EQ(rules.badUserFor(1), 4) << "only the row left behind is cleared";
    EXPECT_FALSE(rules.checkOk(0, OpenMethod::SingleUser, same).accepted);
}

// The user file keeps 15 characters of a computer's name: a longer name is still this computer's.
TEST(LogInRulesTest, ALongComputerNameIsKnownByTheFifteenCharactersTheFileKeeps)
{
    // The name has 20 characters, and the file's 15 would be TIMING-TENT-LAP. A comparison of the
    // full name with the shortened one would take this computer for another.
    const QString name = QStringLiteral("TIMING-TENT-LAPTOP-2");
    LogInRules rules(users({QString(), QStringLiteral("X") + name}), name, QStringLiteral("/meets/a.mdb"));
    EXPECT_FALSE(rules.loggedOnElsewhere(1));
    EXPECT_EQ(rules.staleRow(), 1);
    EXPECT_EQ(rules.otherUsersLoggedOn(), 0);
}

TEST(LogInRulesTest, OkChecksInOrder)
{
    LogInRules rules(users({}, {QStringLiteral(" "), QStringLiteral("RUN1PW")}), QStringLiteral("DESK1"),
                     QStringLiteral("/m.mdb"));
    LogInRules::Check none = rules.checkOk(-1, OpenMethod::MultiUser, same);
    EXPECT_EQ(none.message, QStringLiteral("Please select a User Name by clicking a radio button next to an available User Name."));

    // Nothing has been typed yet, so the empty buffer is compared with RUN1PW and fails.
    LogInRules::Check wrong = rules.checkOk(1, OpenMethod::MultiUser, same);
    EXPECT_EQ(wrong.message, QStringLiteral("Invalid password, please re-enter."));
    EXPECT_TRUE(wrong.clearPassword);

    // The arguments are the edited row, the chosen row and the box's text. The box keeps the case
    // as typed while the buffer holds capitals, which is why run1pw matches the stored RUN1PW.
    EXPECT_EQ(rules.editPassword(1, 1, QStringLiteral("run1pw")), QStringLiteral("run1pw"));
    EXPECT_EQ(rules.buffer(), QStringLiteral("RUN1PW"));
    LogInRules::Check single = rules.checkOk(1, OpenMethod::SingleUser, same);
    EXPECT_EQ(single.message, QStringLiteral("Only Admin can open in Single-User mode."));
    EXPECT_TRUE(single.selectMultiUser);
    EXPECT_TRUE(rules.checkOk(1, OpenMethod::MultiUser, same).accepted);
    // Declining needs nothing at all.
    EXPECT_TRUE(rules.checkOk(-1, OpenMethod::DoNotOpen, same).accepted);
}

TEST(LogInRulesTest, PasswordKeysLettersAndDigitsOnlyInTheChosenRow)
{
    LogInRules rules(users(), QStringLiteral("DESK1"), QStringLiteral("/m.mdb"));
    // What a box holds after an edit (typed, pasted or from an input method), and the password.
    struct Case {
        int row;
        const char* edited;
        const char* kept;
        const char* buffer;
    };
    // The cases share one rules object and must run in this order. The edit in row 2 expects the
    // buffer to hold XYZ still, left by the case before it, and the last case then empties it.
    const Case cases[] = {
        {1, "a", "a", "A"},
        {1, "a7", "a7", "A7"},
        {1, "a7 -", "a7", "A7"},           // blanks and punctuation are no part of a password
        {1, "x-Y z\u00e9\u0661", "xYz", "XYZ"}, // nor letters and digits beyond a-z and 0-9
        {2, "b", "", "XYZ"},               // not the chosen user's box
        {1, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.editPassword(c.row, 1, QString::fromUtf8(c.edited)), QString::fromUtf8(c.kept)) << c.edited;
        EXPECT_EQ(rules.buffer(), QString::fromUtf8(c.buffer)) << c.edited;
    }
}

TEST(LogInRulesTest, StoredPasswordsAreSaltedHashes)
{
    // The services are built on the session, settings and secret store, so these are declared
    // first and destroyed last.
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    database::ProgramSettingsRecord settings;
    database::MemorySecretStore secrets;
    MeetSessionServices services(session, settings, secrets);
    const QString first = services.HashPassword(QStringLiteral("SECRET1"));
    const QString second = services.HashPassword(QStringLiteral("SECRET1"));
    EXPECT_FALSE(first.contains(QStringLiteral("SECRET1")));
    // Equal passwords give different hashes, so a stored value can be checked through
    // PasswordMatches but not by comparing two hashes.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.trimmed(), first);
    EXPECT_TRUE(services.PasswordMatches(QStringLiteral("SECRET1"), first));
    EXPECT_FALSE(services.PasswordMatches(QStringLiteral("SECRET2"), first));
    EXPECT_FALSE(services.PasswordMatches(QString(), first));
    // No password is stored as no hash. A blank entry in the user table then matches an empty
    // password and refuses a typed one.
    EXPECT_TRUE(services.HashPassword(QString()).isEmpty());
    EXPECT_TRUE(services.PasswordMatches(QString(), QStringLiteral(" ")));
    EXPECT_FALSE(services.PasswordMatches(QStringLiteral("X"), QStringLiteral(" ")));
}

} // namespace
} // namespace velmora::shell
