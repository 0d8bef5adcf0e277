// Reports, Finish Line Sheets as a meet's officials print them: first with the screen's defaults
// (seed marks, "Signature Line" ticked, "Relay Names (0-8)" 4), then without seed marks or the
// signature line and with two relay names typed into the box. Every page ends with the
// official's signature line when it is asked for; a relay heat lists each team with its letter
// under Relay and a numbered line for every leg asked for, the named legs on theirs; a heat of
// athletes lists names and teams; a heat longer than a page heads its continued page.
#include "EndToEndSupport.h"

#include "support/PdfText.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

// On the Finish Line Sheets screen: every round ticked, printed from the preview into `pdf`.
void printSheets(QWidget* form, ui::ScriptedPrompt& prompt, const QString& pdf, std::function<void()> after)
{
    click(form, u"cmdSelectAll"_s);
    printPreviewTo(outPath(pdf));
    QTimer::singleShot(0, form, [form, &prompt, pdf, after = std::move(after)] {
        prompt.clear();
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().isEmpty(), pdf + u" said: "_s + prompt.texts().join(u'|'));
        after();
    });
}

const WalkRegistration finishLineSheetWalks{
    {u"finishsheets-options"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             auto* signature = child<QAbstractButton>(form, u"chkPref17"_s);
             auto* seeds = child<QAbstractButton>(form, u"chkPref4"_s);
             check(signature && signature->isVisible() && signature->isChecked(), u"Signature Line is offered, ticked"_s);
             check(text(form, u"txtNumRelNames"_s) == u"4"_s, u"four relay names are asked for"_s);
             printSheets(form, prompt, u"finish-defaults.pdf"_s, [form, &prompt, signature, seeds] {
                 // The official's own choices: no seed marks, no signature line, two relay names.
                 if (seeds && seeds->isChecked())
                     seeds->click();
                 if (signature && signature->isChecked())
                     signature->click();
                 if (auto* names = child<QLineEdit>(form, u"txtNumRelNames"_s)) {
                     // Back in the screen once the preview has gone, the official clicks into the box.
                     form->activateWindow();
                     QElapsedTimer waited;
                     waited.start();
                     while (QApplication::focusWidget() != names && waited.elapsed() < 5000) {
                         if (QApplication::activeWindow() == form)
                             names->setFocus(Qt::MouseFocusReason);
                         QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                     }
                     QWidget* focus = QApplication::focusWidget();
                     check(focus == names, u"the Relay Names box has the keyboard"_s);
                     if (focus) {
                         QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(focus, u"2"_s);
                     }
                     check(names->text() == u"2"_s, u"two relay names typed: "_s + names->text());
                 }
                 printSheets(form, prompt, u"finish-chosen.pdf"_s, [form] { click(form, u"cmdClose"_s); });
             });
         });
         menu(window, u"mnuRptFinishLineSheets"_s);
     }},
};

// The pages of a PDF, each as pdftotext lays it out.
QStringList sheetPages(const QString& pdf)
{
    return pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
}

// The Hawks' 4x100 m relays A (four legs named) and B (two), the Owls' C with none; the men's
// 100 m of three athletes; the men's 200 m of forty, longer than a page.
void finishLineMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 relay = addEvent(file, {{"Event_no", 1}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0},
                                         {"Relay_size", 4}});
    const struct {
        qint64 team;
        const char* letter;
        int lane;
        int legsNamed;
    } relays[] = {{hawks, "A", 3, 4}, {hawks, "B", 4, 2}, {owls, "C", 5, 0}};
    for (const auto& r : relays) {
        const qint64 number = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", r.team}, {"Team_ltr", r.letter},
                                                            {"Fin_heat", 1}, {"Fin_lane", r.lane}, {"ConvSeed_time", 40.0 + r.lane}});
        for (int leg = 1; leg <= r.legsNamed; ++leg) {
            const qint64 runner = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Leg%1%2"_s.arg(QLatin1String(r.letter)).arg(leg)},
                                                                   {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", r.team}});
            addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Team_no", r.team}, {"Team_ltr", r.letter},
                                               {"Ath_no", runner}, {"Pos_no", leg}, {"Event_round", "F"}, {"Relay_no", number}});
        }
    }
    const qint64 dash = addEvent(file, {{"Event_no", 2}});
    for (int lane = 1; lane <= 3; ++lane)
        addEntrant(file, dash, u"Dasher%1"_s.arg(lane), {{"Fin_heat", 1}, {"Fin_lane", lane}, {"ConvSeed_time", 11.0 + lane}},
                   {{"Ath_Sex", "M"}, {"Team_no", owls}});
    const qint64 longHeat = addEvent(file, {{"Event_no", 3}, {"Event_dist", 200.0}, {"Num_prelanes", 40}});
    for (int lane = 1; lane <= 40; ++lane)
        addEntrant(file, longHeat, u"Runner%1"_s.arg(lane, 2, 10, QLatin1Char('0')),
                   {{"Fin_heat", 1}, {"Fin_lane", lane}, {"ConvSeed_time", 22.0 + lane / 10.0}},
                   {{"Ath_Sex", "M"}, {"Team_no", hawks}});
}

TEST_F(EndToEnd, FinishLineSheetsPrintTheSignatureLineAndTheRelayLegsTheirOptionsAskFor)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    finishLineMeet(meet());
    ASSERT_TRUE(run(u"finishsheets-options"_s, monthFirst));
    const struct {
        const char* pdf;
        bool seeds;
        bool signature;
        int legs;
    } printouts[] = {{"finish-defaults", true, true, 4}, {"finish-chosen", false, false, 2}};
    for (const auto& p : printouts) {
        SCOPED_TRACE(p.pdf);
        const QString pdf = QDir(out()).filePath(QString::fromLatin1(p.pdf) + u".pdf"_s);
        const QStringList pages = sheetPages(pdf);
        // The relay's page, the dash's, and the long heat's first page and its continued one.
        ASSERT_EQ(pages.size(), 4) << pdfText(pdf).toStdString();
        const QString& relay = pages.at(0);
        const QString& dash = pages.at(1);
        EXPECT_TRUE(relay.contains(QRegularExpression(u"Event 1 +Men 4x100 Meter Relay"_s))) << relay.toStdString();
        EXPECT_TRUE(relay.contains(QRegularExpression(u"Lane +Comp# +Team +Relay +"_s + (p.seeds ? u"Seed +"_s : QString())
                                                      + u"Place +Time"_s)))
            << relay.toStdString();
        const struct {
            int lane;
            const char* team;
            const char* letter;
            int named;
        } teams[] = {{3, "Hawks", "A", 4}, {4, "Hawks", "B", 2}, {5, "Owls", "C", 0}};
        for (const auto& t : teams) {
            const QString line = u"\n *%1 +%2 +%3"_s.arg(t.lane).arg(QLatin1String(t.team), QLatin1String(t.letter))
                                 + (p.seeds ? u" +4%1\\.00"_s.arg(t.lane) : QString()) + u" *\n"_s;
            const QRegularExpressionMatch row = QRegularExpression(line).match(relay);
            ASSERT_TRUE(row.hasMatch()) << t.letter << '\n' << relay.toStdString();
            // The team's legs follow it, before the next team: a numbered line for each leg asked
            // for, the named ones with their runner.
            const QString after = relay.mid(row.capturedEnd());
            const QString legs = after.left(after.indexOf(QRegularExpression(u"\n *\\d +(Hawks|Owls)\\b"_s)));
            for (int leg = 1; leg <= 8; ++leg) {
                EXPECT_EQ(legs.contains(QRegularExpression(u"\\b%1\\)"_s.arg(leg))), leg <= p.legs)
                    << t.letter << " leg " << leg << '\n' << legs.toStdString();
                const QString runner = u"%1\\) +Leg%2%3, Pat\\b"_s.arg(leg).arg(QLatin1String(t.letter)).arg(leg);
                EXPECT_EQ(legs.contains(QRegularExpression(runner)), leg <= p.legs && leg <= t.named)
                    << t.letter << " leg " << leg << '\n' << legs.toStdString();
            }
        }
        // The dash: names and teams, no relay letters and no legs.
        EXPECT_TRUE(dash.contains(QRegularExpression(u"Lane +Comp# +Name +Team"_s))) << dash.toStdString();
        EXPECT_FALSE(dash.contains(QRegularExpression(u"\\bRelay\\b"_s))) << dash.toStdString();
        EXPECT_FALSE(dash.contains(u"1)"_s)) << dash.toStdString();
        for (int lane = 1; lane <= 3; ++lane)
            EXPECT_TRUE(dash.contains(QRegularExpression(u"\n *%1 +Dasher%1, Pat +Owls"_s.arg(lane)
                                                         + (p.seeds ? u" +1%1\\.00"_s.arg(lane + 1) : QString()))))
                << lane << '\n' << dash.toStdString();
        // The long heat heads its continued page as its first.
        for (int page = 2; page <= 3; ++page) {
            for (const char* heading : {"Event 3", "Heat 1 of 1", "Lane", "Name", "Place", "Time"})
                EXPECT_TRUE(pages.at(page).contains(QString::fromLatin1(heading))) << "page " << page + 1 << " lacks " << heading;
        }
        // Every page is signed at its foot, under its last lane, when asked for, and never otherwise.
        for (int page = 0; page < pages.size(); ++page) {
            const QString& sheet = pages.at(page);
            EXPECT_EQ(sheet.count(QRegularExpression(u"Event Official +Time"_s)), p.signature ? 1 : 0)
                << "page " << page + 1 << '\n' << sheet.toStdString();
            if (p.signature) {
                EXPECT_GT(sheet.indexOf(u"Event Official"_s), sheet.lastIndexOf(QRegularExpression(u"\n *\\d+ +\\S"_s)))
                    << "page " << page + 1 << '\n' << sheet.toStdString();
            }
        }
    }
    // The sheets stay in the build folder, to be looked at.
    for (const auto& p : printouts) {
        const QString kept = QDir::current().filePath(QString::fromLatin1(p.pdf) + u".pdf"_s);
        QFile::remove(kept);
        QFile::copy(QDir(out()).filePath(QString::fromLatin1(p.pdf) + u".pdf"_s), kept);
    }
}

} // namespace
} // namespace velmora::test
