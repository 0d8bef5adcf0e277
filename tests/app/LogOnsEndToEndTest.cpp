// Two log-ons to one shared meet, each copy of the program in a home of its own on this computer:
// the second copy's Log-In window is up before the first logs on as the administrator (or after
// the first was killed). The same user is refused, naming the computer, and the second copy
// opens nothing; another user logs on beside the first; after a kill -9 the administrator's
// log-on the killed copy left is taken over.
#include "EndToEndSupport.h"

#include "database/session/NetworkUsers.h"

#include <QSysInfo>

#include <csignal>

namespace velmora::test {
namespace {

// Where the second copy says what came of its log-on.
QString secondLogOnFile() { return outPath(u"second-logon.txt"_s); }

const WalkRegistration logOnWalks{
    // The first copy, logged on at its start (as Admin, Multi User), holds the meet until the
    // test lets go.
    {u"holdlogon"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         check(window.session().MultiUserMode() && window.session().LoggedInUserRow() == 0,
               u"the first copy is logged on as Admin, Multi User"_s);
         std::cout << "holding" << std::endl;
         waitForTheTest(u"released"_s);
     }},
    // The second copy, in a home of its own with no meet to open at its start (the start's log-in
    // is not awaited): File, Open of the first home's meet; its
    // Log-In window up ("loginup") until the test says go, then the user E2E_LOGON_USER, Multi
    // User and OK. Refused, Do Not Open Database.
    {u"secondlogon"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expected().clear();
         chooseFile(firstHomesMeet());
         expect(u"frmLogIn"_s, [](QWidget* login) {
             workingIn() = login;
             std::cout << "loginup" << std::endl;
             waitForTheTest(u"go"_s);
             workingIn() = nullptr;
             click(login, u"OptUserName_"_s + env("E2E_LOGON_USER"));
             click(login, u"optOpenDatabaseMethod_1"_s);
             click(login, u"cmdOk"_s);
             if (login->isVisible()) {
                 click(login, u"optOpenDatabaseMethod_2"_s);
                 click(login, u"cmdOk"_s);
             }
         });
         menu(window, u"mnuOpenDb"_s);
         database::MeetSession& session = window.session();
         QStringList markers;
         if (!session.MeetDatabasePath().isEmpty()) {
             const QStringList users = fileLines(database::userFilePath(session.MeetDatabasePath()));
             for (int row : {0, 1})
                 markers << users.value(3 * row + 2).trimmed();
         }
         const QString outcome = (session.MeetDatabasePath().isEmpty() ? u"no meet"_s
                                                                       : session.LoggedInUserName() + u" logged on, users "_s
                                                                             + markers.join(u'|'))
                                 + u" told "_s + prompt.texts().join(u'|').replace(u'\r', u'/');
         check(files::writeLines(secondLogOnFile(), {outcome}), u"the outcome is written"_s);
     }},
};

struct SecondLogOn {
    const char* name;
    int user;             // the second copy's choice: 0 Admin, 1 Run 1
    bool firstKilled;     // the first copy killed (kill -9) before the second's Log-In window is up
    const char* outcome;  // %1: this computer's name, %2: the 15 characters of it the user file keeps
};
void PrintTo(const SecondLogOn& c, std::ostream* os) { *os << c.name; }

const SecondLogOn secondLogOns[] = {
    {"SameUser", 0, false,
     "no meet told Admin is already logged on at %2 and cannot be chosen./Please select another User Name."},
    {"AnotherUser", 1, false, "Run 1 logged on, users X%1|X%1 told "},
    {"AfterAKill", 0, true, "Admin logged on, users X%1| told "},
};

class LogOns : public EndToEnd, public ::testing::WithParamInterface<SecondLogOn> {};

INSTANTIATE_TEST_SUITE_P(SecondCopy, LogOns, ::testing::ValuesIn(secondLogOns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LogOns, TheSecondLogOnClaimsItsUserAsTheUserFileStandsThen)
{
    const SecondLogOn& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const QString otherHome = QDir(home.path()).filePath(u"other-user"_s);
    environment.insert(u"E2E_LOGON_USER"_s, QString::number(c.user));
    QProcess first;
    QProcess second;
    const auto startSecond = [&] {
        start(second, u"secondlogon"_s, monthFirst, otherHome);
        return awaitSaid(second, "loginup");
    };
    if (!c.firstKilled) {
        ASSERT_TRUE(startSecond());
    }
    openMethod = u"1"_s;
    start(first, u"holdlogon"_s, monthFirst);
    ASSERT_TRUE(awaitSaid(first, "holding"));
    if (c.firstKilled) {
        ::kill(pid_t(first.processId()), SIGKILL);
        ASSERT_TRUE(first.waitForFinished(30000));
        ASSERT_TRUE(startSecond());
    }
    tell(u"go"_s);
    EXPECT_TRUE(finish(second, u"secondlogon"_s, monthFirst));
    const QStringList outcome = fileLines(QDir(out()).filePath(u"second-logon.txt"_s));
    const QString computer = QSysInfo::machineHostName();
    EXPECT_EQ(outcome.value(0).toStdString(),
              QString::fromLatin1(c.outcome)
                  .replace(u"%1"_s, computer)
                  .replace(u"%2"_s, computer.left(15).trimmed())
                  .toStdString());
    if (!c.firstKilled) {
        tell(u"released"_s);
        EXPECT_TRUE(finish(first, u"holdlogon"_s, monthFirst));
    }
}

} // namespace
} // namespace velmora::test
