/*
 * Plays the devices at the far end of serial lines and checks what the program makes of their
 * bytes. For the button timers a test picks a timer kind, sends a transmission through a
 * pseudo-terminal and compares the numbered file in the meet folder and the texts collected in
 * `shown`. Each of those tests runs once with a decimal point and once with a comma. The later
 * tests check the BCD helpers directly, then follow bar codes and scoreboard console requests
 * through the port events, with a recording scoreboard in place of a real one.
 */
#include "SerialLinkFixture.h"

#include "devices/downloads/ButtonTimerDownloads.h"
#include "devices/events/PortEvents.h"

#include <QThread>

namespace velmora::test {
namespace {

using devices::ButtonTimerDownloads;

// A button timer on ttyS2, played by the test, on a computer writing decimals with a point
// (false) or a comma (true): the files carry a point either way.
class ButtonTimerTest : public SerialLinkFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The order matters: the base fixture sets up the session first, the number formats are
    // changed before any download, and the pseudo-terminal must exist before the port is opened on
    // it. Ports count from 1, so port 3 is ttyS2.
    void SetUp() override
    {
        SerialLinkFixture::SetUp();
        common::SystemFormats formats = session.services().formats();
        formats.decimalPoint = !GetParam();
        session.services().setFormats(formats);
        timer = std::make_unique<Pty>(devFolder, QStringLiteral("ttyS2"));
        qint32 baud = 9600;
        ASSERT_TRUE(devices.OpenButtonTimerPort(3, baud, 1024, 1024));
        devices.crossCountry.instructionsChanged = [this] { shown << devices.crossCountry.instructions; };
    }
    void use(const char* code) { settings.ButtonTimerKind = QString::fromLatin1(code); }
    // The timer sends `bytes`; the test waits until the download's completion text is shown.
    void download(const QByteArray& bytes, int completions = 1)
    {
        // The count starts from what is already shown, so a second download in one test is not
        // satisfied by the first one's text. A timeout is not reported here; it shows up in the
        // checks that follow.
        const int before = completed();
        timer->send(bytes);
        Pty::runUntil([&] { return completed() >= before + completions; }, 5000);
    }
    int completed() const
    {
        int n = 0;
        for (const QString& text : shown)
            n += text.contains(QStringLiteral("Download complete.")) ? 1 : 0;
        return n;
    }
    QStringList files(const QString& pattern) const { return QDir(meetDir()).entryList({pattern}, QDir::Files, QDir::Name); }
    // Leaves an empty file behind, which is enough to take a number in the sequence of download
    // files.
    void touch(const QString& name)
    {
        QFile file(QDir(meetDir()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<Pty> timer;
    QStringList shown;
};

TEST_P(ButtonTimerTest, Sprint8TimesComeFirstThenTheNumberedTimes)
{
    use("SPRINT8");
    // The high digit of the first byte tells the records apart. A3 is channel 3 with the time 00
    // 01 05 30, or 65.3 seconds. B2 is channel 10 + 2 = 12 with 00 02 10 00, or 130. C2 brings the
    // number for channel 12: 001234 without its last digit is 123.
    download(QByteArray::fromHex("A300010530" "B200021000" "C2001234") + "\r");
    EXPECT_BYTES(meetFile(QStringLiteral("0001.sp8")), "3,65.3\r\n12,130,123\r\n");
    EXPECT_EQ(shown.last(), QStringLiteral("Sprint 8 Download complete.\rTimes saved in ") + QDir(meetDir()).filePath(QStringLiteral("0001.sp8"))
                                + QStringLiteral("\r1 times downloaded."));
    EXPECT_EQ(beeps, 2);
    // Two times of channel 12 take the one number; a time no number came for is left out.
    download(QByteArray::fromHex("B200010000" "B200020000" "B300030000" "C2000450") + QByteArray(1, 26));
    // Here byte 26 ends the download where a carriage return did before. The count in the text
    // follows the A records: one in the first download, none in this one, although two lines are
    // written.
    EXPECT_BYTES(meetFile(QStringLiteral("0002.sp8")), "12,60,45\r\n12,120,45\r\n");
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r0 times downloaded.")));
}

TEST_P(ButtonTimerTest, TimeMachineLinesWithTheirEventCode)
{
    use("TMACH");
    // The literal is split after \x17 because a hex escape takes in all hex digits that follow,
    // and the 01 would become part of it. Code 23 gives a line of two fields, code 20 one with a
    // number as third field.
    const QByteArray kind23 = "\x17" "01          00:01:05.30\n";
    const QByteArray kind20 = "\x14" "02          01:00:00.5     123\n";
    // The start line is found in small letters and with a carriage return too. The code 20 line
    // without a number gets 0 as its third field. The 4 in the completion text equals the lines
    // between start and end other than the EVENT line.
    download("start of retransmit\r\n" + kind23 + "EVENT: 012\n" + kind20 + "\x14" "03          00:00:01\n" + "other\n"
             + "END OF RETRANSMIT\n");
    EXPECT_BYTES(meetFile(QStringLiteral("012-0001.tm2")), "1,65.3\r\n2,3600.5,123\r\n3,1,0\r\n");
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Time Machine Download complete.\rTimes saved in ")));
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r4 times downloaded.")));
    // No event line: event code 0; an event code that is no plain name gives 0 as well.
    download("START OF RETRANSMIT\n" + kind23 + "END OF RETRANSMIT\n");
    download("START OF RETRANSMIT\n EVENT ../x\n" + kind23 + "END OF RETRANSMIT\n");
    // The running number is shared by the event codes: after 012-0001 come 0-0002 and 0-0003, not
    // a new 0-0001.
    EXPECT_EQ(files(QStringLiteral("*.tm2")),
              (QStringList{QStringLiteral("0-0002.tm2"), QStringLiteral("0-0003.tm2"), QStringLiteral("012-0001.tm2")}));
    download("START OF RETRANSMIT\n EVENT 5\n" + kind23 + "END OF RETRANSMIT\n");
    EXPECT_BYTES(meetFile(QStringLiteral("5-0004.tm2")), "1,65.3\r\n");
}

TEST_P(ButtonTimerTest, ChronomixStartsAtCode25AndEndsAtByte26InTheSameRead)
{
    use("CHRON");
    touch(QStringLiteral("0007.ch7"));
    touch(QStringLiteral("0012.ch7"));
    touch(QStringLiteral("notes.ch7"));
    // The highest number in the folder counts, not the first gap: with 0007 and 0012 there the
    // next file is 0013. The file without a number in its name plays no part.
    download("\x19 start\n\x17" "04          00:00:10.25\n" + QByteArray(1, 26));
    EXPECT_BYTES(meetFile(QStringLiteral("0013.ch7")), "4,10.25\r\n");
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r1 times downloaded.")));
}

TEST_P(ButtonTimerTest, ALineThatNeverEndsIsDroppedAndTheNextDownloadStillComesThrough)
{
    use("TMACH");
    ButtonTimerDownloads* downloads = devices.buttonTimer();
    ASSERT_NE(downloads, nullptr);
    // The noise goes straight into receive(), so the size of the buffer can be checked at once.
    // The line feed at the start of the next transmission ends the noise line; without it the
    // start line would still belong to the noise.
    const QByteArray noise(ButtonTimerDownloads::MaxLineBytes + 100, 'x');
    downloads->receive(noise);
    EXPECT_LE(downloads->DownloadBuffer.size(), ButtonTimerDownloads::MaxLineBytes);
    download("\nSTART OF RETRANSMIT\n\x17" "01          00:01:05.30\nEND OF RETRANSMIT\n");
    EXPECT_BYTES(meetFile(QStringLiteral("0-0001.tm2")), "1,65.3\r\n");
}

TEST_P(ButtonTimerTest, PowerTimeWritesTwoDecimalsAndNeedsItsNLines)
{
    use("POWRT");
    // Lines end at the carriage return. The K line gives the 005-01 of the file name, and the N
    // lines give 00 01 05 50 as 65.50 and 01 00 00 00 as 3600.00.
    download("xK005 01\r\nxN      00010550\rxN      01000000\rxT\r");
    EXPECT_BYTES(meetFile(QStringLiteral("005-01-0001.pw2")), "1,65.50\r\n1,3600.00\r\n");
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Power Time Download complete.")));
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r2 times downloaded.")));
    // A K line followed by the T line: no file, nothing said.
    const qsizetype before = shown.size();
    timer->send("xK005 01\rxT\r");
    // A condition that is never true makes this wait the full time, so that a file or text that
    // should not come has its chance to appear.
    Pty::runUntil([] { return false; }, 200);
    EXPECT_EQ(files(QStringLiteral("*.pw2")).size(), 1);
    EXPECT_EQ(shown.size(), before);
}

TEST_P(ButtonTimerTest, ASecondPowerTimeTLineWritesTheSameTimesAgain)
{
    use("POWRT");
    download("xK005 01\rxN      00010550\rxT\r");
    // The timer sends its T line once more without a new K line: the kept list goes into the
    // next file, and a line feed inside the transmission does not end a line.
    download("x\nT\r");
    EXPECT_EQ(files(QStringLiteral("*.pw2")), (QStringList{QStringLiteral("005-01-0001.pw2"), QStringLiteral("005-01-0002.pw2")}));
    EXPECT_BYTES(meetFile(QStringLiteral("005-01-0002.pw2")), meetFile(QStringLiteral("005-01-0001.pw2")));
    EXPECT_BYTES(meetFile(QStringLiteral("005-01-0002.pw2")), "1,65.50\r\n");
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r1 times downloaded.")));
}

TEST_P(ButtonTimerTest, ProgressIsShownAtCountsEndingInZero)
{
    use("CHRON");
    QByteArray lines = "\x19\n";
    // 25 lines pass two counts ending in zero, 10 and 20. The last five bring no progress text.
    for (int i = 0; i < 25; ++i)
        lines += "\x17" "01          00:00:01.00\n";
    download(lines + QByteArray(1, 26));
    EXPECT_EQ(shown.mid(0, 2), (QStringList{QStringLiteral("Reading : 10"), QStringLiteral("Reading : 20")}));
}

TEST_P(ButtonTimerTest, BytesThatArriveWhileADownloadIsDecodedWaitForTheirTurn)
{
    use("CHRON");
    auto line = [](int n) { return "\x17" + QByteArray::number(n).rightJustified(2, '0') + "          00:00:10.25\n"; };
    QByteArray first = "\x19\n";
    for (int n = 1; n <= 12; ++n)
        first += line(n);
    QByteArray rest;
    for (int n = 13; n <= 15; ++n)
        rest += line(n);
    rest += QByteArray(1, 26);
    // The progress text lets the screens repaint; the rest of the download is on the line by then.
    bool sent = false;
    // This handler replaces the one from SetUp, so it must go on filling `shown` for download() to
    // see the end. `first` holds 12 lines, so two are still undecoded when the text for 10 appears
    // and the rest is sent. The pause lets those bytes arrive in the middle of the decoding; the
    // `sent` flag keeps it to one sending.
    devices.crossCountry.instructionsChanged = [&] {
        shown << devices.crossCountry.instructions;
        if (!sent && devices.crossCountry.instructions == QStringLiteral("Reading : 10")) {
            sent = true;
            timer->send(rest);
            QThread::msleep(200);
        }
    };
    download(first);
    QByteArray expected;
    for (int n = 1; n <= 15; ++n)
        expected += QByteArray::number(n) + ",10.25\r\n";
    EXPECT_TRUE(sent);
    EXPECT_EQ(files(QStringLiteral("*.ch7")), QStringList{QStringLiteral("0001.ch7")});
    EXPECT_BYTES(meetFile(QStringLiteral("0001.ch7")), expected);
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r15 times downloaded.")));
}

TEST_P(ButtonTimerTest, WatchMemoriesAreSplitIntoRaceFiles)
{
    use("NIELK");
    QByteArray memory(8228, char(0x7F));
    // Positions count from 1 here, so put(1, ...) writes the first byte of the memory.
    auto put = [&memory](int position, const QByteArray& bytes) { memory.replace(position - 1, bytes.size(), bytes); };
    put(1, QByteArray::fromHex("FF000013061330FF"));  // month 13 -> 01, hour 13 -> 1
    // Times are hundredths in four binary bytes, high byte first: 0001E240 is 123456, or 1234.56.
    // Below, 64 is 100 and gives 1.00, and 63 is 99 and gives .99 without a leading zero.
    put(9, QByteArray::fromHex("0001E240"));          // 1,1234.56
    put(13, QByteArray::fromHex("FF000006128545FF")); // 0612-0545
    put(21, QByteArray::fromHex("00000064"));         // 1.00
    put(25, QByteArray::fromHex("00000063"));         // .99
    put(29, QByteArray::fromHex("FFFFFFFF"));
    // The value here equals the number of race headers in the memory: two in this one, one in the
    // memory built further down.
    put(8193, QByteArray::fromHex("0002"));
    put(8205, QByteArray::fromHex("0040"));
    devices.crossCountry.RestartWatchDownload = true;
    download(memory + QByteArray::fromHex("FF00"));
    EXPECT_BYTES(meetFile(QStringLiteral("0001-0106-0130.nk2")), "1,1234.56\r\n");
    EXPECT_BYTES(meetFile(QStringLiteral("0002-0612-0545.nk2")), "1,1.00\r\n1,.99\r\n");
    EXPECT_EQ(shown.last(), QStringLiteral("Nielsen-Kellerman Download complete.\rTimes saved in ")
                                + QDir(meetDir()).filePath(QStringLiteral("0002-0612-0545.nk2"))
                                + QStringLiteral("\r3 times downloaded.\r2 race files saved."));
    EXPECT_EQ(devices.buttonTimer()->DownloadBuffer.size(), 2) << "the 8,229th byte begins a new memory";
    EXPECT_FALSE(devices.crossCountry.RestartWatchDownload);

    // The restart flag drops a broken transmission; times before the first header are a race of
    // their own.
    devices.crossCountry.RestartWatchDownload = true;
    // The two bytes kept from the last sending are still in the buffer. Unless the flag drops
    // them, this memory would be read two bytes out of place. The positions in replace() count
    // from 0, so 8192 here is 8193 in put().
    QByteArray early(8228, char(0x7F));
    early.replace(0, 4, QByteArray::fromHex("00000001"));
    early.replace(4, 8, QByteArray::fromHex("FF000101080000FF"));
    early.replace(12, 4, QByteArray::fromHex("00000002"));
    early.replace(16, 4, QByteArray::fromHex("FFFFFFFF"));
    early.replace(8192, 2, QByteArray::fromHex("0001"));
    early.replace(8204, 2, QByteArray::fromHex("0040"));
    download(early);
    EXPECT_BYTES(meetFile(QStringLiteral("0003-.nk2")), "1,.01\r\n");
    EXPECT_BYTES(meetFile(QStringLiteral("0004-0108-0000.nk2")), "1,.02\r\n");
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("\r2 times downloaded.\r2 race files saved.")));
}

TEST_P(ButtonTimerTest, NumbersPast9999AreRefusedAndNoMeetIsReported)
{
    use("CHRON");
    touch(QStringLiteral("9999.ch7"));
    // With 9999 taken there is no four-digit number left, so the user gets a message and no file
    // is written.
    timer->send("\x19\n\x17" "01          00:00:01.00\n" + QByteArray(1, 26));
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("9999")));
    EXPECT_EQ(files(QStringLiteral("*.ch7")), (QStringList{QStringLiteral("9999.ch7")}));

    prompt().clear();
    session.MeetDatabase().close();
    // Clearing the path as well as closing the database leaves the download no meet folder to
    // write to.
    session.setMeetDatabasePath(QString());
    timer->send("\x19\n" + QByteArray(1, 26));
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("The download was not saved: no meet database is open."));
}

INSTANTIATE_TEST_SUITE_P(PointAndComma, ButtonTimerTest, ::testing::Bool());

TEST(BcdTest, DecodesTimesNumbersAndNibbles)
{
    // The bytes are hours, minutes, seconds and hundredths: 3600 + 120 + 3 + 0.04. A number of
    // three bytes loses its last digit (001234 is 123), two bytes are read whole, and a single
    // byte gives 0.
    EXPECT_FLOAT_EQ(devices::ReadBcdTime(QByteArray::fromHex("01020304")), 3723.04f);
    EXPECT_EQ(devices::ReadBcdNumber(QByteArray::fromHex("001234")), 123);
    EXPECT_EQ(devices::ReadBcdNumber(QByteArray::fromHex("1234")), 1234);
    EXPECT_EQ(devices::ReadBcdNumber(QByteArray::fromHex("12")), 0);
    // Starting from 9 shows that both values are really written: E2 splits into 14 and 2.
    qint16 high = 9, low = 9;
    EXPECT_TRUE(devices::SplitNibbles(0xE2, high, low));
    EXPECT_EQ(high, 14);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(devices::DownloadTimeText(65.3f), QStringLiteral("65.3"));
    EXPECT_EQ(devices::DownloadTimeText(3725.f), QStringLiteral("3725"));
    EXPECT_EQ(devices::DownloadTimeText(0.5f), QStringLiteral("0.5"));
}

// The scoreboard output as a test sees it: every call with its arguments.
class RecordingScoreboard : public devices::ScoreboardSender {
public:
    bool SendDaktronicsScoreboard(int source, int kind, const QString& event, int& selector, int first, int second,
                                  int extra) override
    {
        // The whole call becomes one text, so a test compares the arguments and their order in a
        // single check.
        calls << QStringLiteral("DAK %1 %2 %3 %4 %5 %6 %7").arg(source).arg(kind).arg(event).arg(selector).arg(first).arg(second).arg(extra);
        return true;
    }
    bool SendGenericScoreboard(int source, int kind, const QString& event, int& selector, int first, int second,
                               int extra) override
    {
        calls << QStringLiteral("GEN %1 %2 %3 %4 %5 %6 %7").arg(source).arg(kind).arg(event).arg(selector).arg(first).arg(second).arg(extra);
        return true;
    }
    QStringList calls;
};

class PortEventsTest : public SerialLinkFixture {};

TEST_F(PortEventsTest, BarCodesAreCollectedForTheReadingScreen)
{
    Pty reader(devFolder, QStringLiteral("ttyS3"));
    qint32 baud = 9600;
    ASSERT_TRUE(devices.OpenBarCodePort(4, baud, 1024, 1024));
    devices.crossCountry.NewBarCodeReading = true;
    // Leading zeros go, a letter inside a code is skipped (12A3 is 123), and a zero, an empty line
    // and a number too large for 32 bits add nothing. That leaves 12, 12 and 123. The list also
    // has a 0 at index 0, so it is one longer than BarCodeCount.
    reader.send("0012\r12\r0\r\r12A3\n\r99999999999\r77");
    EXPECT_TRUE(Pty::runUntil([this] { return devices.crossCountry.BarCodeCount == 3; }));
    Pty::runUntil([] { return false; }, 100);
    EXPECT_EQ(devices.crossCountry.BarCodesRead, (QList<qint32>{0, 12, 12, 123}));
    EXPECT_EQ(devices.crossCountry.instructions, QStringLiteral("Reading : 3"));
    // A new reading starts the list again; the unfinished 77 goes with the old one.
    devices.crossCountry.NewBarCodeReading = true;
    reader.send("5\r");
    EXPECT_TRUE(Pty::runUntil([this] { return devices.crossCountry.BarCodeCount == 1; }));
    EXPECT_EQ(devices.crossCountry.BarCodesRead, (QList<qint32>{0, 5}));
}

TEST_F(PortEventsTest, ConsoleRequestsAndPagingTicksReachTheScoreboard)
{
    RecordingScoreboard board;
    devices.portEvents()->setScoreboard(&board);
    Pty console(devFolder, QStringLiteral("ttyS4"));
    qint32 baud = 9600;
    ASSERT_TRUE(devices.OpenScoreboardPort(5, baud));
    settings.ScoreboardKind = QStringLiteral("DAKM");
    // After the first character come the round (1 character), event (3), heat (2), sub-event (2)
    // and kind (1). The first message is round 2, event "12 ", heat 3, sub-event 45, kind 1. A
    // character after the kind is the extra digit, 9 in the second one.
    console.send("x212 3 451\x04" "x2123456789\x04" "x21234567\x04");
    EXPECT_TRUE(Pty::runUntil([&] { return board.calls.size() >= 2; }));
    Pty::runUntil([] { return false; }, 100);
    EXPECT_EQ(board.calls, (QStringList{QStringLiteral("DAK 1 1 12  2 3 45 0"), QStringLiteral("DAK 1 8 123 2 45 67 9")}))
        << "ten characters: extra digit 0; nine: ignored";
    board.calls.clear();
    settings.ScoreboardKind = QStringLiteral("GEN");
    // The generic board's request needs REQ after its first character. One character is skipped,
    // then come round 3, event 005, 12, 03 and kind 4. The 7 after that is not passed on. A blank
    // kind counts as 0, and the RQQ message is dropped.
    console.send("xREQ 3005120347\x04" "xREQx3  5 1 2 \x04" "xRQQ 312345678\x04");
    EXPECT_TRUE(Pty::runUntil([&] { return board.calls.size() >= 2; }));
    Pty::runUntil([] { return false; }, 100);
    EXPECT_EQ(board.calls, (QStringList{QStringLiteral("GEN 1 4 005 3 12 3 0"), QStringLiteral("GEN 1 0   5 3 1 2 0")}));
    board.calls.clear();
    // A tick asks for source 3, where a console request gives 1, and goes to the sender that
    // matches the board kind set at that moment.
    devices.portEvents()->TimScbdScreenDelay_Timer();
    settings.ScoreboardKind = QStringLiteral("DAKS");
    devices.portEvents()->TimScbdScreenDelay_Timer();
    EXPECT_EQ(board.calls, (QStringList{QStringLiteral("GEN 3 1 1 1 1 0 0"), QStringLiteral("DAK 3 1 1 1 1 0 0")}));
}

} // namespace
} // namespace velmora::test
