#include "SerialLinkFixture.h"

#include "devices/links/PhotoFinishLink.h"
#include "devices/links/SerialReplies.h"

#include <QFileInfo>

#include <tuple>

namespace velmora::test {
namespace {

QByteArray hawk(const QByteArray& code, const QByteArray& text = QByteArray())
{
    return QByteArray("\x01\x13") + code + "\x02" + text + "\x04";
}

// Event 12 of two rounds (prelim heat 2 in lanes 10 and 9), event 12A, relay 30 and the
// decathlon 20 with its third and tenth sub-events.
class PhotoSystemsTest : public SerialLinkFixture {
protected:
    void buildMeet()
    {
        team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
        const qint32 e12 = event(12, {{"Event_rounds", 2}});
        entry(e12, athlete(QStringLiteral("SMITH"), QStringLiteral("JOHN"), {{"Comp_no", 123}, {"Team_no", 5}, {"Ath_age", 17}}),
              {{"Pre_heat", 2}, {"Pre_lane", 10}});
        entry(e12, athlete(QStringLiteral("Bartholomew-Smythe"), QStringLiteral("Maximilianus"), {{"Comp_no", 9}, {"Team_no", 9}}),
              {{"Pre_heat", 2}, {"Pre_lane", 9}});
        entry(e12, 999, {{"Pre_heat", 2}, {"Pre_lane", 3}});
        const qint32 e12A = event(12, {{"Event_ltr", "A"}});
        entry(e12A, athlete(QStringLiteral("Letter"), QStringLiteral("A")), {{"Fin_heat", 1}, {"Fin_lane", 1}});
        const qint32 relay = event(30, {{"Ind_rel", "R"}, {"Event_dist", 400.0}});
        add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", 5}, {"Team_ltr", "B"}, {"Relay_no", 17},
                                      {"Fin_heat", 1}, {"Fin_lane", 3}});
        add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", 6}, {"Team_ltr", "A"}, {"Relay_no", 18},
                                      {"Fin_heat", 1}, {"Fin_lane", 4}});
        event(7, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0}});
        const qint32 dec = event(20, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
        const qint64 sub3 = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 3}, {"Trk_Field", "T"},
                                                               {"Event_stroke", "A"}, {"Event_dist", 110.0}, {"Res_Meas", "M"}});
        const qint64 sub10 = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 10}, {"Trk_Field", "T"},
                                                                {"Event_stroke", "A"}, {"Event_dist", 1500.0}, {"Res_Meas", "M"}});
        const qint64 ten = athlete(QStringLiteral("Dec"), QStringLiteral("Ten"), {{"Comp_no", 55}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", sub3}, {"Ath_no", ten}, {"Fin_heat", 1}, {"Fin_lane", 4}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", sub10}, {"Ath_no", ten}, {"Fin_heat", 1}, {"Fin_lane", 6}});
    }
    QByteArray mac(const QByteArray& code, const QByteArray& text = QByteArray())
    {
        return ask(*photo, lynxFrame(code, text));
    }
};

const QByteArray MacRefusal("\x01SLR\x02NOK\x04");

TEST_F(PhotoSystemsTest, MacFinishStartListsFollowTheRequestAndTheSchedule)
{
    settings.FinishTimerKind = QStringLiteral("MACF");
    buildMeet();
    writeProgramFile(QStringLiteral("mac.sch"), "12A,1,1,0,TITLE\r\n12,1,2,0,TITLE\r\n20,1,1,10,TITLE\r\n");
    const QByteArray heat2 = QByteArray("\x01SLR\x02") + "12,1,2,0,Men 100 Meter Dash\r" + ",0,0,Unknown,,\r"
                             + "9,9,Bartholomew-Smythe,Maximilianus,   ,Unknown\r" + "10,123,Smith,John,   ,Central High\r\x04";
    EXPECT_BYTES(mac("SLM", "12,1,2,0,"), heat2);
    EXPECT_BYTES(mac("SLM", "12,1,2,0, +"), heat2) << "a blank before the direction is no direction";
    EXPECT_BYTES(mac("SLM", "12A,1,1,0,+"), heat2);
    EXPECT_BYTES(mac("SLM", "12a,1,1,0,+"), MacRefusal) << "letter case counts in the schedule";
    EXPECT_BYTES(mac("SLM", "0,0,0,0,-"), mac("SLM", "20,1,1,10,"));
    EXPECT_TRUE(mac("SLM", "20,1,1,3,").startsWith("\x01SLR\x02" "20,1,1,3,"));
    EXPECT_TRUE(mac("SLM", "20,1,1,10,").endsWith("6,55,Dec,Ten,   ,Unknown\r\x04"));
    EXPECT_BYTES(mac("SLM", "30,1,1,0,"), QByteArray("\x01SLR\x02") + "30,1,1,0,Men 400 Meter Relay\r"
                                               + "3,17,Central High,,,CEN B\r" + "4,18,Unknown,,, A\r\x04");
    prompt().clear();
    for (const char* text : {"12,1,1,0,", "7,1,1,0,", "99,1,1,0,", "20,1,1,4,", "12,3,1,0,"}) {
        EXPECT_BYTES(mac("SLM", text), MacRefusal) << text;
    }
    EXPECT_EQ(prompt().texts().size(), 5);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Error in returning start list to MacFinish.\r"));
}

TEST_F(PhotoSystemsTest, MacFinishBrokenRequestsSendNothing)
{
    settings.FinishTimerKind = QStringLiteral("MACF");
    buildMeet();
    for (const char* text : {"12,1,2,0", "12,1,a,0,", "12,1,2,,", "12,1,1,0,+"}) {
        prompt().clear();
        photo->send(lynxFrame("SLM", text));
        EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); })) << text;
        EXPECT_TRUE(photo->receiveAll(30).isEmpty()) << text;
        EXPECT_GT(prompt().lastText().size(), 45) << text;
    }
}

TEST_F(PhotoSystemsTest, MacFinishResultsCompetitorsAndSchedule)
{
    settings.FinishTimerKind = QStringLiteral("MACF");
    buildMeet();
    const struct {
        const char* first;
        const char* file;
    } names[] = {{"12,1,3,0,", "0012103.mac"}, {"12A,2,10,0,", "012A210.mac"}, {"20,1,1,3,", "0020301.mac"},
                 {"20,1,1,10,", "0020001.mac"}};
    for (const auto& n : names) {
        EXPECT_BYTES(mac("REM", QByteArray(n.first) + "\r1,123,Smith\rrest"), "\x01RER\x02OK\x04") << n.first;
        EXPECT_BYTES(meetFile(QString::fromLatin1(n.file)), QByteArray(n.first) + "\r\n1,123,Smith\r\n");
    }
    for (const char* first : {"12345,1,1,0,", "12,1,100,0,", "12,11,1,0,", "20,1,1,11,", "..,1,1,0,"}) {
        prompt().clear();
        EXPECT_BYTES(mac("REM", QByteArray(first) + "\r"), "\x01RER\x02NOK\x04") << first;
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Error in writing result file transmitted by MacFinish.\r")
                                           + devices::InvalidResultNameMessage());
    }
    EXPECT_EQ(beeps, 4);

    athlete(QStringLiteral("Twin"), QStringLiteral("M"), {{"Comp_no", 300}, {"Ath_Sex", "M"}});
    athlete(QStringLiteral("Twin"), QStringLiteral("F"), {{"Comp_no", 300}, {"Ath_Sex", "F"}});
    EXPECT_BYTES(mac("IDM", "M123"), lynxFrame("IDR", "123,M,Smith,John,   ,Central High"));
    EXPECT_BYTES(mac("IDM", "X123"), lynxFrame("IDR", "123,M,Smith,John,   ,Central High"))
        << "the sex letter X does not end the message";
    EXPECT_BYTES(mac("IDM", "X300"), lynxFrame("IDR", "0,,,,,"));
    EXPECT_BYTES(mac("IDM", "F300"), lynxFrame("IDR", "300,F,Twin,F,   ,Unknown"));
    EXPECT_BYTES(mac("IDM", "M0"), lynxFrame("IDR"));

    EXPECT_BYTES(mac("SCM"), QByteArray()) << "no mac.sch: nothing is sent";
    prompt().clear();
    writeProgramFile(QStringLiteral("mac.sch"), ";No running events set-up\r\n");
    EXPECT_BYTES(mac("SCM"), lynxFrame("SCR", "NOK"));
    writeProgramFile(QStringLiteral("mac.sch"), "12,1,1,0,A\r\n\r\n12,1,2,0,B\r\n");
    EXPECT_BYTES(mac("SCM"), lynxFrame("SCR", "12,1,1,0,A\r\n\r\n12,1,2,0,B\r\n"));
    const QByteArray sfr = mac("SFM");
    EXPECT_TRUE(sfr.startsWith("\x01SFR\x02") && sfr.endsWith(",26\x04")) << sfr.constData();
    QFile::remove(QDir(programDir()).filePath(QStringLiteral("mac.sch")));
    EXPECT_BYTES(mac("SFM"), lynxFrame("SFR", "NOK"));
    EXPECT_BYTES(mac("WHM"), lynxFrame("WHR", "Korvex's VELMORA for Windows1.2Lb"));
}

TEST_F(PhotoSystemsTest, MacFinishFramesAlsoEndAtX)
{
    settings.FinishTimerKind = QStringLiteral("MACF");
    photo->send(QByteArray("\x01WHM\x02X\x01WHM\x02\x04"));
    const QByteArray got = photo->receive([](const QByteArray& b) { return b.count('\x04') >= 2; });
    EXPECT_EQ(got.count("WHR"), 2);
}

TEST_F(PhotoSystemsTest, HawkeyeStartListIsFixedWidthRecords)
{
    settings.FinishTimerKind = QStringLiteral("HAWK");
    buildMeet();
    photo->send(hawk("HTHRS", "1_12_2  "));
    const QByteArray got = photo->receive([](const QByteArray& b) { return b.contains("HTSET"); });
    const QByteArray title = QByteArray("Men 100 Meter Dash").leftJustified(50, ' ');
    EXPECT_BYTES(got, hawk("HTSNC", "  3") + hawk("HTPIT", "1_12_2      100M" + title + QByteArray(25, ' '))
                          + hawk("HTSIC", " 3" + QByteArray(60, ' '))
                          + hawk("HTSIC", " 9    9Maximilianus   Bartholomew-Smy" + QByteArray("Unknown").leftJustified(25, ' '))
                          + hawk("HTSIC", "10  123John           Smith          " + QByteArray("Central High").leftJustified(25, ' '))
                          + QByteArray("\x01\x13HTSET\x04"));
    photo->send(hawk("HTHRS", "1_30_1  "));
    const QByteArray relays = photo->receive([](const QByteArray& b) { return b.contains("HTSET"); });
    EXPECT_TRUE(relays.contains(hawk("HTSIC", " 3     CEN B          " + QByteArray(15, ' ')
                                                  + QByteArray("Central High").leftJustified(25, ' '))));
    EXPECT_TRUE(relays.contains(hawk("HTSIC", " 4     UNK            " + QByteArray(15, ' ')
                                                  + QByteArray("Unknown").leftJustified(25, ' '))));
    const QByteArray sub = ask(*photo, hawk("HTHRS", "1_20_1_3"), 4);
    EXPECT_TRUE(sub.contains("HTPIT\x02" "1_20_1_3    110M")) << sub.constData();
    prompt().clear();
    for (const char* key : {"1_99_1  ", "1__7_1  ", "1_12_1  ", "3_12_2  ", "1_20_1_4"})
        EXPECT_BYTES(ask(*photo, hawk("HTHRS", key)), hawk("HTSNC", "  0")) << key;
    EXPECT_EQ(prompt().texts().size(), 5);
}

TEST_F(PhotoSystemsTest, HawkeyeRaceBecomesItsResultFile)
{
    settings.FinishTimerKind = QStringLiteral("HAWK");
    const QByteArray race = hawk("HTSNR", "1__5_2  ") + hawk("HTRCC", "  2  123 4       10.55")
                            + hawk("HTRCC", "  1   77 5       10.40") + hawk("HTRCV", "  999 6       10.90")
                            + hawk("HTRCC", "  3   88 7       10.70") + hawk("HTRCS", "  999 6")
                            + hawk("HTRWM", "+ 1.2 M/S");
    photo->send(race + hawk("HTRFC"));
    EXPECT_TRUE(Pty::runUntil([this] { return beeps == 1; }));
    EXPECT_BYTES(meetFile(QStringLiteral("0005102.hwk")), "5,1,2,,+1.2,M/S\r\n1,77,5,,,,10.40\r\n2,123,4,,,,10.55\r\n"
                                                           "3,88,7,,,,10.70\r\n0,ZZZZZ,6,,,,10.90\r\n");
    // Closed with RFJ the withdrawn row goes; a row that sorts after "ZZZZZ" stays.
    photo->send(race + hawk("HTRCC", "  4  abc 8       11.00") + hawk("HTRFJ"));
    EXPECT_TRUE(Pty::runUntil([this] { return beeps == 2; }));
    EXPECT_BYTES(meetFile(QStringLiteral("0005102.hwk")), "5,1,2,,+1.2,M/S\r\n1,77,5,,,,10.40\r\n2,123,4,,,,10.55\r\n"
                                                           "3,88,7,,,,10.70\r\n4,abc,8,,,,11.00\r\n");
    const auto& state = devices.photoFinishLink()->hawkeyeRace();
    EXPECT_EQ(state.rowCount, 0);
    EXPECT_EQ(state.event, QStringLiteral("0"));
    EXPECT_EQ(state.wind, QString(9, QLatin1Char(' ')));

    // Sub-event 10 of event 21 with no wind reading; a wind of N/A.
    photo->send(hawk("HTSNR", "1_21_110") + hawk("HTRCV", "    1 1      4:10.2") + hawk("HTRFC"));
    EXPECT_TRUE(Pty::runUntil([this] { return beeps == 3; }));
    EXPECT_BYTES(meetFile(QStringLiteral("0021001.hwk")), "21,0,1,,    ,   \r\n0,1,1,,,,4:10.2\r\n");
    photo->send(hawk("HTSNR", "1_21_1_3") + hawk("HTRWM", "      N/A") + hawk("HTRCV", "    1 1      4:10.2")
                + hawk("HTRFC"));
    EXPECT_TRUE(Pty::runUntil([this] { return beeps == 4; }));
    EXPECT_BYTES(meetFile(QStringLiteral("0021301.hwk")).left(19), "21,3,1,,N/A ,N/A\r\n0");

    // An invalid name tells how far it got; the race is reset all the same.
    photo->send(hawk("HTSNR", "1_21_111") + hawk("HTRCV", "    1 1      4:10.2") + hawk("HTRFC"));
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Error in writing result file transmitted by Hawkeye.\rMsg: ")
                                       + devices::InvalidResultNameMessage()
                                       + QStringLiteral("\rMsg1: No results received; ResCnt = 0 after RFJ deletes\r"
                                                        "Msg2: \rMsg3: \r1 results were in File."));
    EXPECT_EQ(state.rowCount, 0);
}

// A race named with a path, not a number, is refused with the invalid-name message: nothing is
// written, under its name or under another heat's.
TEST_F(PhotoSystemsTest, AHawkeyeRaceNamedWithAPathIsRefused)
{
    settings.FinishTimerKind = QStringLiteral("HAWK");
    photo->send(hawk("HTSNR", "1../../ ") + hawk("HTRCV", "    1 1      4:10.2") + hawk("HTRFC"));
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error in writing result file transmitted by Hawkeye.\rMsg: ")
                                               + devices::InvalidResultNameMessage()))
        << prompt().lastText().toStdString();
    EXPECT_EQ(QDir(meetDir()).entryList({QStringLiteral("*.hwk")}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("hwk")), QStringList());
    // The plain names of the format still go through: a blank heat is heat 0, a sub-event 10 round 0.
    for (const auto& [event, round, heat, sub, name] :
         {std::tuple{"5", "1", "2", "", "0005102.hwk"}, std::tuple{"21", "1", "1", "10", "0021001.hwk"},
          std::tuple{"5", "1", "", "", "0005100.hwk"}, std::tuple{"..", "1", "1", "", ""},
          std::tuple{"5", "1", "1", "/", ""}, std::tuple{"5", "1", "1/", "", ""}})
        EXPECT_EQ(devices::HawkeyeResultFileName(QString::fromLatin1(event), QString::fromLatin1(round),
                                                 QString::fromLatin1(heat), QString::fromLatin1(sub)),
                  QString::fromLatin1(name))
            << event << "/" << heat << "/" << sub;
}

TEST_F(PhotoSystemsTest, HawkeyeRowsBeforeAnyRaceAndEmptyRacesWriteNothing)
{
    settings.FinishTimerKind = QStringLiteral("HAWK");
    photo->send(hawk("HTRCV", "    1 1      4:10.2") + hawk("HTRFC"));
    photo->send(hawk("HTSNR", "1__5_2  ") + hawk("HTRCV", "  999 6       10.90") + hawk("HTRCS", "  999 6")
                + hawk("HTRFJ"));
    Pty::runUntil([] { return false; }, 200);
    EXPECT_EQ(QDir(meetDir()).entryList({QStringLiteral("*.hwk")}, QDir::Files), QStringList());
    EXPECT_EQ(beeps, 1) << "a race whose rows were all withdrawn is done: nothing to store";
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(PhotoSystemsTest, HawkeyeCompetitorsAndSchedule)
{
    settings.FinishTimerKind = QStringLiteral("HAWK");
    buildMeet();
    EXPECT_BYTES(ask(*photo, hawk("HTHRC", "  123M")),
                 hawk("HTSIC", "    123John           Smith          " + QByteArray("Central High").leftJustified(25, ' ')));
    EXPECT_BYTES(ask(*photo, hawk("HTHRC", "    9?")),
                 hawk("HTSIC", "      9Maximilianus   Bartholomew-SmyUnknown" + QByteArray(18, ' ')));
    EXPECT_BYTES(ask(*photo, hawk("HTHRC", "  777M")), hawk("HTSIC", "    777" + QByteArray(55, ' ')));
    photo->send(hawk("HTHRC", "    0M"));
    EXPECT_TRUE(photo->receiveAll(100).isEmpty());

    writeProgramFile(QStringLiteral("hawk.sch"), hawk("HTPNR", "     1") + "\r\nabc\r\n" + hawk("HTPET") + "\r\n");
    EXPECT_BYTES(ask(*photo, hawk("HTHRP"), 2), hawk("HTPNR", "     1") + QByteArray("\x01\x13HTPET\x02\x04"));
    QFile::remove(QDir(programDir()).filePath(QStringLiteral("hawk.sch")));
    photo->send(hawk("HTHRP"));
    EXPECT_TRUE(Pty::runUntil([this] { return !prompt().texts().isEmpty(); }));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error in returning the event schedule requested by Hawkeye.\r")));
}

} // namespace
} // namespace velmora::test
