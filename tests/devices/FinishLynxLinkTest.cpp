/*
 * Plays the timing computer at the far end of a serial line: tests send framed requests, compare
 * the bytes that come back, and look at the files in the meet folder and the messages shown to the
 * operator. A message with text is 0x01, a code such as SRQ, 0x02, the text and a closing 0x04.
 * buildMeet() stores the meet rows and the schedule, so the start list tests call it before they
 * ask, while the others add just what they need. Where no reply is due, a test waits for the
 * operator's message or for a set time before it concludes that nothing was sent. The check value
 * functions are also called directly, without a link.
 */
#include "SerialLinkFixture.h"

#include "devices/links/PhotoFinishLink.h"
#include "devices/links/SerialReplies.h"

namespace velmora::test {
namespace {

// Event 12 of two rounds with prelim heat 2 seeded into lanes 10, 9 and 3 (one athlete of them
// gone from the roster), event 12A, the 4 x 100 relay 30, the long jump 7 and the decathlon 20.
class FinishLynxLinkTest : public SerialLinkFixture {
protected:
    // Sets e12 and e12A as well as the rows, so both stay 0 in a test that does not call it.
    void buildMeet()
    {
        team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
        e12 = event(12, {{"Event_rounds", 2}});
        entry(e12, athlete(QStringLiteral("SMITH"), QStringLiteral("JOHN"), {{"Comp_no", 123}, {"Team_no", 5}}),
              {{"Pre_heat", 2}, {"Pre_lane", 10}});
        // No team 9 is added, so this athlete's team has to come out as "Unknown".
        entry(e12, athlete(QStringLiteral("o'brien"), QStringLiteral("al"), {{"Team_no", 9}}),
              {{"Pre_heat", 2}, {"Pre_lane", 9}});
        // 999 is written straight into the entry with no athlete row behind it, which makes the
        // entry an orphan.
        entry(e12, 999, {{"Pre_heat", 2}, {"Pre_lane", 3}});
        // Heat 1 of the same round proves that a list holds its own heat alone, and gives the
        // schedule test two different heats to step between.
        entry(e12, athlete(QStringLiteral("Other"), QStringLiteral("Heat")), {{"Pre_heat", 1}, {"Pre_lane", 1}});
        e12A = event(12, {{"Event_ltr", "A"}, {"Event_dist", 1609.3}, {"Event_stroke", "C"}});
        entry(e12A, athlete(QStringLiteral("Mile"), QStringLiteral("Man"), {{"Comp_no", 7}, {"Team_no", 5}}),
              {{"Fin_heat", 1}, {"Fin_lane", 1}});
        const qint32 relay = event(30, {{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
        add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", 5}, {"Team_ltr", "B"}, {"Relay_no", 17},
                                      {"Fin_heat", 1}, {"Fin_lane", 3}});
        event(7, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0}});
        // Requests name a sub-event in the round field: 3 asks for the one numbered 3 and 0 for
        // the one numbered 10. Number 2 is a field event, so it has no start list here.
        const qint32 dec = event(20, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
        const qint64 sub3 = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 3}, {"Trk_Field", "T"},
                                                               {"Event_stroke", "E"}, {"Event_dist", 110.0}, {"Res_Meas", "M"}});
        const qint64 sub10 = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 10}, {"Trk_Field", "T"},
                                                                {"Event_stroke", "A"}, {"Event_dist", 1500.0}, {"Res_Meas", "M"}});
        add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 2}, {"Trk_Field", "F"},
                                           {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Res_Meas", "M"}});
        const qint64 decathlete = athlete(QStringLiteral("Dec"), QStringLiteral("Ten"), {{"Comp_no", 55}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", sub3}, {"Ath_no", decathlete}, {"Fin_heat", 1}, {"Fin_lane", 4}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", sub10}, {"Ath_no", decathlete}, {"Fin_heat", 1}, {"Fin_lane", 6}});
        // The order of these lines is what "+" and "-" follow: 12 heat 1, 12 heat 2, then 12A heat
        // 1. The line starting with a semicolon is no heat.
        writeProgramFile(QStringLiteral("lynx.sch"), ";Created by Korvex's T&F for Windows\r\n12,1,1\r\n12,1,2\r\n12A,1,1\r\n");
    }
    // For requests that are answered. Tests that expect silence send the frame themselves, as they
    // have no reply to wait for.
    QByteArray srq(const QByteArray& text) { return ask(*photo, lynxFrame("SRQ", text)); }

    qint32 e12 = 0;
    qint32 e12A = 0;
};

// Nothing at all stands between 0x02 and 0x04. A heat that exists but holds nobody is answered
// differently, with its heading line.
const QByteArray EmptySrp("\x01SRP\x02\x04");

TEST_F(FinishLynxLinkTest, IdentificationRequestIsAnsweredWithTheProgramAndItsVersion)
{
    EXPECT_BYTES(ask(*photo, lynxFrame("HFL")), lynxFrame("HMM", "Korvex's VELMORA for Windows1.2Lb"));
}

TEST_F(FinishLynxLinkTest, StartListOfAHeatComesInLaneOrderWithHeadingAndNames)
{
    buildMeet();
    // Lanes sort as numbers, 3, 9, 10; sorted as text, 10 would come first. The orphan entry keeps
    // its place at the top although its number and lane are both sent as 0. The stored SMITH and
    // o'brien go out as Smith and O'Brien.
    const QByteArray heat2 = QByteArray("\x01SRP\x02") + "12,1,2,Men 100 Meter Dash,,,,,,100\r"
                             + ",0,0,Unknown,,\r"                       // lane 3: athlete no longer on the roster
                             + ",0,9,O'Brien,al,Unknown\r"              // lane 9 before 10; a missing team
                             + ",123,10,Smith,John,Central High\r\x04"; // lane 10
    EXPECT_BYTES(srq("12,1,2"), heat2);
    // The literal is split after \x02 because a hex escape takes in all hex digits that follow, so
    // "\x0212" would not be the byte 2 and then "12". The copy is needed because replace() changes
    // the array it is called on.
    EXPECT_BYTES(srq("012 ,1,2"), QByteArray(heat2).replace("\x02" "12,", "\x02" "012,")) << "012 stays as asked";
    EXPECT_BYTES(srq("12,1,2\x03"), heat2) << "a text ending with ETX";
    // The letter is matched without regard to case and sent back as a capital, unlike 012, which
    // is echoed as it came.
    EXPECT_BYTES(srq("12a,1,1"), QByteArray("\x01SRP\x02") + "12A,1,1,Men 1609.3 Mile Run,,,,,,1609.3\r,7,1,Mile,Man,Central High\r\x04");
    // A relay row has no competitor number; the team name stands in the last name field and "CEN
    // B", abbreviation and letter, closes the row. The 400 m of four runners is titled 4x100.
    EXPECT_BYTES(srq("30,1,1"),
              QByteArray("\x01SRP\x02") + "30,1,1,Men 4x100 Meter Relay,,,,,,400\r,,3,Central High,,CEN B\r\x04");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();

    // The line is comma-separated: a computer writing decimals with a comma still sends a point.
    common::SystemFormats formats = session.services().formats();
    formats.decimalPoint = false;
    session.services().setFormats(formats);
    EXPECT_TRUE(srq("12a,1,1").contains(",,,,,,1609.3\r"));
}

TEST_F(FinishLynxLinkTest, ScheduleDirectionsWrapAndZerosTakeTheEnds)
{
    buildMeet();
    // The expected replies come from plain requests, so this test checks which heat is chosen and
    // leaves the contents of the list to the test above.
    const QByteArray heat1 = srq("12,1,1");
    const QByteArray mile = srq("12A,1,1");
    const struct {
        const char* text;
        QByteArray reply;
    } cases[] = {
        {"12,1,1,+", srq("12,1,2")},
        {"12,1,2,-", heat1},
        {"12A,1,1,+", heat1},  // the last line wraps to the first
        {"12,1,1,-", mile},    // the first wraps to the last
        {"0,0,0,+", heat1},
        {"0,0,0,-", mile},
        {"12,1, 1,+", EmptySrp}, // the heat field is compared as sent
        {"13,1,1,+", EmptySrp},
    };
    for (const auto& c : cases)
        EXPECT_BYTES(srq(c.text), c.reply) << c.text;
}

TEST_F(FinishLynxLinkTest, RequestsThatNameNoTrackHeatGetTheEmptyReply)
{
    buildMeet();
    // In turn: no such event, a long jump, round 0 and round 3 of a two-round event, the
    // decathlon's field sub-event 2, and a sub-event 4 that does not exist.
    for (const char* text : {"99,1,1", "7,1,1", "12,0,1", "12,3,1", "20,2,1", "20,4,1"}) {
        // Clearing first lets the comparison below prove exactly one message for this request.
        prompt().clear();
        EXPECT_BYTES(srq(text), EmptySrp) << text;
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Error in returning start list to FinishLynx.\r")}) << text;
    }
    // Rounds: a one-round event's round 1 and a two-round event's round 2 are finals.
    EXPECT_BYTES(srq("12,2,1"), QByteArray("\x01SRP\x02") + "12,2,1,Men 100 Meter Dash,,,,,,100\r\x04") << "an empty heat";
    // The decathlon's sub-events by round: 3 is the 110 m hurdles, 0 the tenth.
    EXPECT_TRUE(srq("20,3,1").startsWith(QByteArray("\x01SRP\x02") + "20,3,1,")) ;
    // Just the athlete's row is fixed here. Lane 4 belongs to sub-event 3 and lane 6 to sub-event
    // 10, so the lane tells which sub-event was picked.
    EXPECT_TRUE(srq("20,3,1").endsWith(",4,Dec,Ten,Unknown\r\x04"));
    EXPECT_TRUE(srq("20,0,1").endsWith(",6,Dec,Ten,Unknown\r\x04"));
}

TEST_F(FinishLynxLinkTest, BrokenRequestsSendNothingAndSayWhy)
{
    buildMeet();
    // Too few fields, no event, a heat that is not a number, and an empty heat. Unlike a
    // well-formed request for an unknown heat, these do not even get the empty reply.
    for (const char* text : {"12,1", ",1,1", "12,1,x", "12,1,"}) {
        prompt().clear();
        photo->send(lynxFrame("SRQ", text));
        // The message is the sole sign that the request has been handled, so the check for silence
        // starts after it.
        EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); })) << text;
        EXPECT_TRUE(photo->receiveAll(50).isEmpty()) << text;
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error in returning start list to FinishLynx.\r")));
        // The fixed opening is 45 characters long with its carriage return, so more than 46 means
        // that at least two characters of reason follow.
        EXPECT_GT(prompt().lastText().size(), 46) << "with the reason: " << text;
    }
    // A request with a direction needs the schedule; without the file the operator is told its
    // name.
    QFile::remove(QDir(programDir()).filePath(QStringLiteral("lynx.sch")));
    prompt().clear();
    photo->send(lynxFrame("SRQ", "12,1,1,+"));
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("lynx.sch")));
}

TEST_F(FinishLynxLinkTest, ResultTransmissionIsStoredAndAcknowledged)
{
    // Text is cut at each carriage return and written back with CR LF. The line feed sent after
    // 10.55 therefore opens the next piece, which gives the extra \n in the file below, and "left
    // over" is dropped because no carriage return ends it.
    const QByteArray text = "12,1,3,Men 100\r1,123,4,Smith,John,,10.55\r\n2,7,5,Mile,Man,,10.61\rleft over";
    EXPECT_BYTES(ask(*photo, lynxFrame("RFL", text)), lynxFrame("ROK"));
    // The name is the event in four places, the round in one and the heat in two: 12, 1, 3 gives
    // 0012 1 03, and 12A gives 012A.
    EXPECT_BYTES(meetFile(QStringLiteral("0012103.lif")),
              "12,1,3,Men 100\r\n1,123,4,Smith,John,,10.55\r\n\n2,7,5,Mile,Man,,10.61\r\n");
    EXPECT_EQ(beeps, 1);
    // Sent again: the file is replaced.
    EXPECT_BYTES(ask(*photo, lynxFrame("RFL", "12,1,3,x\r")), lynxFrame("ROK"));
    EXPECT_BYTES(meetFile(QStringLiteral("0012103.lif")), "12,1,3,x\r\n");
    EXPECT_BYTES(ask(*photo, lynxFrame("RFL", "12A,1,3,x\r")), lynxFrame("ROK"));
    EXPECT_BYTES(meetFile(QStringLiteral("012A103.lif")), "12A,1,3,x\r\n");
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(FinishLynxLinkTest, ResultNamesThatCannotNameAFileAreRefused)
{
    const QString invalid = QStringLiteral("Error in writing result file transmitted by FinishLynx.\r")
                            + devices::InvalidResultNameMessage();
    // The first three overflow their places in the name: five characters of event, two of round,
    // three of heat. The rest hold a slash, a dot or a space, which a result name may not contain.
    for (const char* first : {"12345,1,3,", "12,10,3,", "12,1,100,", "../1,1,1,", "1/,1,1,", "12,.,1,", "1 2,1,1,"}) {
        prompt().clear();
        EXPECT_BYTES(ask(*photo, lynxFrame("RFL", QByteArray(first) + "\r")), lynxFrame("NOK")) << first;
        EXPECT_EQ(prompt().texts(), QStringList{invalid}) << first;
    }
    // Both folders are searched, since a name with a path in it could land outside the meet
    // folder.
    EXPECT_EQ(QDir(meetDir()).entryList({QStringLiteral("*.lif")}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(programDir()).entryList({QStringLiteral("*.lif")}, QDir::Files), QStringList());

    // Three commas at least; a line at all.
    for (const char* text : {"12,1,3\r", "12,1,3,x"}) {
        prompt().clear();
        EXPECT_BYTES(ask(*photo, lynxFrame("RFL", text)), lynxFrame("NOK")) << text;
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error in writing result file transmitted by FinishLynx.\r")));
    }
}

TEST_F(FinishLynxLinkTest, WithNoMeetOpenAResultIsRefusedNotWrittenElsewhere)
{
    // The result file belongs in the meet's folder, so once the path is empty there is no place
    // for it and the sender must hear NOK.
    session.MeetDatabase().close();
    session.setMeetDatabasePath(QString());
    EXPECT_BYTES(ask(*photo, lynxFrame("RFL", "12,1,3,x\r")), lynxFrame("NOK"));
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("No meet database is open")));
}

TEST_F(FinishLynxLinkTest, CheckValueDecidesWhetherAResultIsTaken)
{
    QByteArray text = "12,1,3,x\rCHK=";
    // The sum runs from the opening 0x01 up to and including the equals sign, so the frame's first
    // bytes count too. Here it is 970, which is 3CA in hex, sent as 000003CA.
    QByteArray framed = QByteArray("\x01RFL\x02") + text;
    quint32 sum = 0;
    for (const char c : framed)
        sum += quint8(c);
    const QByteArray hex = QByteArray::number(sum, 16).toUpper().rightJustified(8, '0');
    EXPECT_BYTES(ask(*photo, framed + hex + "\x04"), lynxFrame("ROK"));
    EXPECT_BYTES(meetFile(QStringLiteral("0012103.lif")), "12,1,3,x\r\n");
    for (const QByteArray& wrong : {hex.toLower(), QByteArray("00000000"), QByteArray()}) {
        // If the sum had no digit from A to F, its lower case form would be the same text and
        // rightly accepted.
        if (wrong == hex)
            continue;
        prompt().clear();
        // The file accepted before must go first, or the check for "<missing>" could not show that
        // the refused result wrote nothing.
        QFile::remove(QDir(meetDir()).filePath(QStringLiteral("0012103.lif")));
        EXPECT_BYTES(ask(*photo, framed + wrong + "\x04"), lynxFrame("NOK")) << wrong.constData();
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Error in result transmission from FinishLynx.")});
        EXPECT_BYTES(meetFile(QStringLiteral("0012103.lif")), "<missing>");
    }
}

TEST(CheckValueTest, SumsTheBytesUpToTheEqualsSign)
{
    // "A" (65) + "CHK=" (67+72+75+61) = 340 = 0x154.
    EXPECT_TRUE(devices::VerifyCheckValue("no check here"));
    // Text without a check value passes, leading zeros may be left out, but "CHK=" with nothing
    // after it fails.
    EXPECT_TRUE(devices::VerifyCheckValue("ACHK=00000154"));
    EXPECT_TRUE(devices::VerifyCheckValue("ACHK=154"));
    EXPECT_FALSE(devices::VerifyCheckValue("ACHK=00000155"));
    EXPECT_FALSE(devices::VerifyCheckValue("ACHK="));
    // 1000 is 3E8, upper case only.
    QByteArray thousand(1000 - (67 + 72 + 75 + 61), '\0');
    thousand.fill('\x01');
    EXPECT_TRUE(devices::VerifyCheckValue(thousand + "CHK=000003E8"));
    EXPECT_FALSE(devices::VerifyCheckValue(thousand + "CHK=000003e8"));
    QString text = QStringLiteral("_1_2__");
    devices::RemoveUnderscores(text);
    EXPECT_EQ(text, QStringLiteral("12"));
}

TEST_F(FinishLynxLinkTest, CompetitorRequestsAnswerByNumberAndSex)
{
    team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
    athlete(QStringLiteral("SMITH"), QStringLiteral("JOHN"), {{"Comp_no", 123}, {"Team_no", 5}});
    athlete(QStringLiteral("Jones"), QStringLiteral("Ann"), {{"Comp_no", 200}, {"Ath_Sex", "F"}});
    athlete(QStringLiteral("Jones"), QStringLiteral("Bob"), {{"Comp_no", 200}, {"Ath_Sex", "M"}, {"Team_no", 8}});
    athlete(QStringLiteral("Twin"), QStringLiteral("One"), {{"Comp_no", 300}});
    athlete(QStringLiteral("Twin"), QStringLiteral("Two"), {{"Comp_no", 300}});
    // The first letter is the sex asked for, and X takes either. Number 200 belongs to a woman and
    // a man, so X200 is ambiguous but M200 is Bob; both holders of 300 match M. Number 0 and
    // unknown numbers get an empty answer.
    const struct {
        const char* text;
        const char* reply;
    } cases[] = {
        {"X123", "123,Smith,John,Central High"}, {"M123", "123,Smith,John,Central High"}, {"F123", ""},
        {"X200", "AMB"},  {"M200", "200,Jones,Bob,Unknown"}, {"M300", "AMB"}, {"X0", ""}, {"X999", ""},
    };
    for (const auto& c : cases)
        EXPECT_BYTES(ask(*photo, lynxFrame("IRQ", c.text)), lynxFrame("IRP", c.reply)) << c.text;
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(FinishLynxLinkTest, EveryWholeMessageOfOneReadIsAnsweredAndPartsWaitForTheRest)
{
    photo->send(lynxFrame("HFL") + lynxFrame("IRQ", "X0") + "\x01HF");
    const QByteArray both = photo->receive([](const QByteArray& got) { return got.count('\x04') >= 2; });
    EXPECT_BYTES(both, lynxFrame("HMM", "Korvex's VELMORA for Windows1.2Lb") + lynxFrame("IRP"));
    // The length is given because a plain C string would end at the zero byte and lose the 0x04
    // after it.
    EXPECT_BYTES(ask(*photo, QByteArray("L\x00\x04", 3)), lynxFrame("HMM", "Korvex's VELMORA for Windows1.2Lb"))
        << "the rest of the split message, a zero byte dropped";
    // The schedule request and unknown codes get no answer and no message.
    photo->send(lynxFrame("ORQ") + lynxFrame("ZZZ"));
    EXPECT_TRUE(photo->receiveAll(200).isEmpty());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(FinishLynxLinkTest, OtherPhotoFinishSystemsDropTheBytes)
{
    // The setting is changed while the link is up, so it has to be looked at when bytes arrive and
    // not just when the link is opened.
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    photo->send(lynxFrame("HFL"));
    EXPECT_TRUE(photo->receiveAll(200).isEmpty());
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    EXPECT_BYTES(ask(*photo, lynxFrame("HFL")), lynxFrame("HMM", "Korvex's VELMORA for Windows1.2Lb"))
        << "nothing of the dropped bytes was kept";
}

TEST_F(FinishLynxLinkTest, AMessageBoxDuringAReplyDoesNotLetTheNextMessageIn)
{
    // While the operator reads the message about the first request, the next bytes wait.
    QList<int> buffered;
    // Runs while the message is on display, in the middle of the first reply. The condition never
    // comes true, so events are processed for the full 100 ms; a buffer still empty after that
    // shows that the new bytes were not taken in. They are answered once the first reply is out.
    prompt().onMessage = [this, &buffered](const QString&) {
        photo->send(lynxFrame("HFL"));
        Pty::runUntil([] { return false; }, 100);
        buffered << int(devices.photoFinishLink()->buffer().size());
    };
    photo->send(lynxFrame("SRQ", "99,1,1"));
    const QByteArray got = photo->receive([](const QByteArray& b) { return b.count('\x04') >= 2; });
    EXPECT_BYTES(got, EmptySrp + lynxFrame("HMM", "Korvex's VELMORA for Windows1.2Lb"));
    EXPECT_EQ(buffered, QList<int>{0});
}

} // namespace
} // namespace velmora::test
