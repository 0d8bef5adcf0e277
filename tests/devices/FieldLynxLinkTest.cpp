/*
 * Plays the field device's side of the serial dialogue: a test sends request frames and compares
 * the bytes that come back. A frame runs from SOH, a three-letter code and STX to EOT; its text
 * may be coded and followed by ETX and a check value. The tests build and unpack such frames with
 * the production coding functions, which are therefore pinned to fixed bytes in a test of their
 * own. Start list and competitor requests need buildMeet first, as it stores the entries and the
 * schedule. Failures show as a prompt message, together with a NOK frame or with silence.
 */
#include "SerialLinkFixture.h"

#include "devices/links/SerialReplies.h"
#include "platform/errors/Error.h"

namespace velmora::test {
namespace {

using devices::FieldLynxCheckValue;
using devices::FieldLynxDecodeText;
using devices::FieldLynxEncodeText;

// The check value covers the frame from SOH up to and including CHK=, so it is taken before it is
// appended, and EOT stays outside the sum. Coded text bytes are 82 or higher, so text can never
// hold a false ETX or EOT.
QByteArray coded(const QByteArray& code, const QByteArray& text)
{
    // ETX and CHK= have to stay separate literals: C is a hex digit, and in a joined literal it
    // would become part of the \x03 escape.
    QByteArray bytes = QByteArray("\x01") + code + "\x02" + FieldLynxEncodeText(text) + "\x03" + "CHK=";
    return bytes + FieldLynxCheckValue(bytes) + "\x04";
}

// FieldLynx asks for flights of the long jump 7 (flight 1: two athletes at positions 2 and 1)
// and the decathlon's long jump (sub-event 2) and discus (sub-event 10).
class FieldLynxLinkTest : public SerialLinkFixture {
protected:
    // The entries are stored with position 2 before position 1, so the start list has to sort
    // them. Smith has a team and Able has none, which covers both the team name and Unknown.
    // Events 8 and 9 have no entries, and the kind Z of event 9 lies outside the known letters.
    void buildMeet()
    {
        team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
        const qint32 jump = event(7, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0}});
        entry(jump, athlete(QStringLiteral("SMITH"), QStringLiteral("JOHN"), {{"Comp_no", 123}, {"Team_no", 5}}),
              {{"Fin_heat", 1}, {"Fin_lane", 2}});
        entry(jump, athlete(QStringLiteral("Able"), QStringLiteral("Al"), {{"Comp_no", 4}}), {{"Fin_heat", 1}, {"Fin_lane", 1}});
        event(8, {{"Trk_Field", "F"}, {"Event_stroke", "P"}, {"Event_dist", 0.0}});
        event(9, {{"Trk_Field", "F"}, {"Event_stroke", "Z"}, {"Event_dist", 0.0}});
        event(12);
        const qint32 dec = event(20, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
        const qint64 lj = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 2}, {"Trk_Field", "F"},
                                                             {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Res_Meas", "M"}});
        const qint64 dt = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 10}, {"Trk_Field", "F"},
                                                             {"Event_stroke", "O"}, {"Event_dist", 0.0}, {"Res_Meas", "M"}});
        const qint64 ten = athlete(QStringLiteral("Dec"), QStringLiteral("Ten"), {{"Comp_no", 55}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", lj}, {"Ath_no", ten}, {"Fin_heat", 1}, {"Fin_lane", 3}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", dt}, {"Ath_no", ten}, {"Fin_heat", 1}, {"Fin_lane", 5}});
        // The order of these lines is what + and - step through. Flight 2 of event 7 is listed
        // although nobody is entered in it; the discus is not listed.
        writeProgramFile(QStringLiteral("fldlynx.sch"), ";Created by Korvex's T&F for Windows\r\n7,1,1\r\n7,1,2\r\n20,2,1\r\n");
    }
    // The decoded start list FieldLynx receives, checked for its frame and check value.
    QByteArray startList(const QByteArray& request)
    {
        const QByteArray reply = ask(*field, coded("SRQ", request));
        // An empty list comes as a bare SRP frame with neither ETX nor check value. It becomes a
        // marker here because the frame checks below would fail on it.
        if (reply == lynxFrame("SRP"))
            return "<empty>";
        EXPECT_TRUE(reply.startsWith("\x01SRP\x02")) << request.constData();
        const qsizetype chk = reply.indexOf("\x03" "CHK=");
        EXPECT_GT(chk, 0);
        // chk is the index of ETX. ETX and CHK= take five bytes, so the sum runs over the first
        // chk + 5 bytes and the eight digits follow directly.
        EXPECT_EQ(reply.mid(chk + 5, 8), FieldLynxCheckValue(reply.left(chk + 5)));
        EXPECT_TRUE(reply.endsWith('\x04'));
        // Decoding leaves SOH, the code and STX as they are, and mid(5) drops them. Cutting at chk
        // keeps the check value out of the text.
        return FieldLynxDecodeText(reply.left(chk)).mid(5);
    }
};

// The check value is the byte sum as eight hex digits: 97 + 98 + 99 = 294, which is 126 in hex.
// Coding adds 82, so K goes from 75 to 157. The highest byte that fits is 173, which gives 255;
// 174 would need 256 and throws instead of wrapping. Decoding subtracts 82 and adds 128 where the
// result would be negative: 16 - 82 + 128 = 62, the > sign.
TEST(FieldLynxCodingTest, CodesRaiseBytesBy82AndTheCheckValueSumsThem)
{
    EXPECT_EQ(FieldLynxCheckValue("abc"), QByteArray("00000126"));
    EXPECT_EQ(FieldLynxCheckValue(""), QByteArray("00000000"));
    EXPECT_EQ(FieldLynxEncodeText("a\rK"), QByteArray("\xB3\x5F\x9D")) << "K is 0x9D, no Windows-1252 character";
    EXPECT_THROW(FieldLynxEncodeText("\xAE"), errors::Error) << "174 has no coded form";
    EXPECT_EQ(FieldLynxEncodeText("\xAD"), QByteArray("\xFF"));
    // Decoding starts at the sixth byte and stops at ETX; bytes below 82 come from above 127.
    EXPECT_EQ(FieldLynxDecodeText(QByteArray("\x01SRQ\x02\x89\x7E\x81\x10\x03" "CHK=1")),
              QByteArray("\x01SRQ\x02" "7,/>\x03" "CHK=1"));
    // There is no ETX here, so decoding runs to the end of the bytes.
    EXPECT_EQ(FieldLynxDecodeText("\x01SRP\x02" + FieldLynxEncodeText("Hello,\r world")),
              QByteArray("\x01SRP\x02Hello,\r world"));
}

TEST_F(FieldLynxLinkTest, HelloIsAnsweredWithTheCodedIdentification)
{
    // The bytes ahead of SOH belong to no frame and must not keep the request from being answered.
    const QByteArray reply = ask(*field, QByteArray("noise") + lynxFrame("HFL"));
    EXPECT_BYTES(reply, coded("HMM", "Korvex's VELMORA 1.2Lb"));
    // Only the text between STX and ETX is coded; the check value passes through decoding
    // unchanged, so it is copied from the reply.
    EXPECT_BYTES(FieldLynxDecodeText(reply), QByteArray("\x01HMM\x02Korvex's VELMORA 1.2Lb\x03" "CHK=")
                                                 + reply.mid(reply.indexOf("CHK=") + 4));
}

TEST_F(FieldLynxLinkTest, StartListOfAFlightInPositionOrderWithTheEventCode)
{
    buildMeet();
    EXPECT_BYTES(startList("7,1,1"), "7,1,1,Men Long Jump,LJ1\r,4,1,Able,Al,Unknown\r,123,2,Smith,John,Central High\r");
    EXPECT_BYTES(startList("20,0,1"), "20,0,1,Men Discus Throw,DT1\r,55,5,Dec,Ten,Unknown\r") << "round 0: sub-event 10";
    EXPECT_BYTES(startList("20,2,1"), "20,2,1,Men Long Jump,LJ1\r,55,3,Dec,Ten,Unknown\r");
    // Directions follow fldlynx.sch; an empty flight asked for with a direction gets its heading.
    EXPECT_BYTES(startList("7,1,1,+"), "7,1,2,Men Long Jump,LJ1\r");
    // Going back from the first schedule line leads round to the last one. A flight the schedule
    // does not hold, 0,0,0, also starts from the last line when going back.
    EXPECT_BYTES(startList("7,1,1,-"), startList("20,2,1"));
    EXPECT_BYTES(startList("0,0,0,-"), startList("20,2,1"));
    EXPECT_BYTES(startList("7,1,2"), "<empty>") << "an empty flight without direction";
    // None of these gives a list: event 12 was added without field settings, event 99 does not
    // exist, and the decathlon has no sub-event 3.
    for (const char* text : {"12,1,1", "99,1,1", "20,3,1", "7,2,1", "8,1,9,+"})
        EXPECT_BYTES(startList(text), "<empty>") << text;
    // The x is neither + nor -, so the request stays at flight 8,1,1, yet a fourth field is enough
    // to get the heading of a flight without entries.
    EXPECT_TRUE(startList("8,1,1,x").startsWith("8,1,1,Men Hammer Throw,HT1\r"));
    EXPECT_TRUE(startList("9,1,1,x").endsWith(",HT1\r")) << "a kind outside K to S";
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
}

// The é is byte 233, and 233 + 82 = 315 does not fit in a byte. The message names 233, and the
// device gets no partial list.
TEST_F(FieldLynxLinkTest, ANameTheCodingCannotCarryIsReportedAndNothingIsSent)
{
    buildMeet();
    meet().execute(QStringLiteral("UPDATE Athlete SET First_name = ? WHERE Last_name = 'Able'"), {QStringLiteral("Zoé")});
    field->send(coded("SRQ", "7,1,1"));
    // Waiting for the message first makes the silence checked next meaningful: by then the request
    // has been handled.
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_TRUE(field->receiveAll(50).isEmpty());
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error in returning start list to FieldLynx.\r")));
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("233")));
}

// The file name is built from the first three fields: four digits for the event, one for the round
// and two for the flight, so 5,1,2 becomes 0005102. Each CR of the text is stored as CR LF.
TEST_F(FieldLynxLinkTest, ResultFilesAreStoredWhenTheirCheckValueHolds)
{
    EXPECT_BYTES(ask(*field, coded("RFF", "5,1,2,Long Jump\r1,4,1,Able,Al,,7.01\r")), lynxFrame("ROK"));
    EXPECT_BYTES(meetFile(QStringLiteral("0005102.lff")), "5,1,2,Long Jump\r\n1,4,1,Able,Al,,7.01\r\n");
    // Without a check value it is taken as it is.
    EXPECT_BYTES(ask(*field, QByteArray("\x01RFF\x02") + FieldLynxEncodeText("6,1,1,x\r") + "\x04"), lynxFrame("ROK"));
    EXPECT_BYTES(meetFile(QStringLiteral("0006101.lff")), "6,1,1,x\r\n");

    // A check value written in lower case: its letters count as 0.
    QByteArray text = "7,1,1,x\r";
    QByteArray lower = coded("RFF", text);
    qsizetype at = lower.indexOf("CHK=") + 4;
    // A check value made of digits alone reads the same in lower case and would still hold. The
    // text grows by one letter at a time until the sum contains a hex letter.
    while (lower.mid(at, 8) == lower.mid(at, 8).toLower()) {
        text += 'y';
        lower = coded("RFF", text);
        at = lower.indexOf("CHK=") + 4;
    }
    lower.replace(at, 8, lower.mid(at, 8).toLower());
    EXPECT_BYTES(ask(*field, lower), lynxFrame("NOK"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Error in result transmission from FieldLynx.")});
    EXPECT_BYTES(meetFile(QStringLiteral("0007101.lff")), "<missing>");

    prompt().clear();
    // Round 10 does not fit the single digit the file name has for it, so the write is refused
    // even though the check value holds.
    EXPECT_BYTES(ask(*field, coded("RFF", "7,10,1,x\r")), lynxFrame("NOK"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Error in writing result file transmitted by FieldLynx.\r")
                                            + devices::InvalidResultNameMessage()});
}

// The answer is a plain frame, although the request was coded, and it must leave on the port that
// asked; the photo port stays silent.
TEST_F(FieldLynxLinkTest, CompetitorRequestsAreAnsweredPlainOnTheFieldLynxPort)
{
    buildMeet();
    EXPECT_BYTES(ask(*field, coded("IRQ", "X123")), lynxFrame("IRP", "123,Smith,John,Central High"));
    EXPECT_TRUE(photo->receiveAll(50).isEmpty());
}

TEST_F(FieldLynxLinkTest, MessagesOfOneReadAreAllHandledAndNoiseAndALoneEotDoNothing)
{
    buildMeet();
    // Two stray EOTs and some noise come first, then three requests in one write. The last asks
    // for an empty flight, so its answer is the bare SRP frame.
    field->send(QByteArray("\x04") + "xx\x04" + lynxFrame("HFL") + coded("IRQ", "X4") + coded("SRQ", "7,1,2"));
    // Coded text cannot contain EOT, so three EOTs mean three complete replies.
    const QByteArray got = field->receive([](const QByteArray& b) { return b.count('\x04') >= 3; });
    EXPECT_BYTES(got, coded("HMM", "Korvex's VELMORA 1.2Lb") + lynxFrame("IRP", "4,Able,Al,Unknown") + lynxFrame("SRP"));
    // A message in pieces is answered once its EOT arrives.
    field->send(QByteArray("\x01HF"));
    EXPECT_TRUE(field->receiveAll(100).isEmpty());
    EXPECT_BYTES(ask(*field, "L\x02\x04"), coded("HMM", "Korvex's VELMORA 1.2Lb"));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// The same greeting is answered under the fixture's own field system. With another kind in the
// settings nothing may come back, not even a NOK.
TEST_F(FieldLynxLinkTest, OtherFieldSystemsDropEveryByte)
{
    for (const char* code : {"FLYNXF", "NONE"}) {
        settings.FieldTimerKind = QString::fromLatin1(code);
        field->send(lynxFrame("HFL"));
        EXPECT_TRUE(field->receiveAll(150).isEmpty()) << code;
    }
}

} // namespace
} // namespace velmora::test
