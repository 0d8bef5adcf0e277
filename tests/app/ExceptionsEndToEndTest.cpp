// Reports, Exceptions Report, as users reach it: the entries over the maxima of the ticked
// sessions printed from the preview, then the relay teams with missing legs, and Close.
#include "EndToEndSupport.h"

#include <QRadioButton>

namespace velmora::test {
namespace {

// Presses OK from the screen's own loop (so that the preview it opens is watched too), then
// `after` runs.
void pressOk(QWidget* form, std::function<void()> after)
{
    QTimer::singleShot(0, form, [form, after = std::move(after)] {
        click(form, u"cmdOk"_s);
        after();
    });
}

const WalkRegistration exceptionsWalks{
    {u"exceptions"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptExceptions"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Exceptions Report"_s, u"exceptions caption "_s + form->windowTitle());
             auto* first = child<QRadioButton>(form, u"optReportType0"_s);
             check(first && first->isChecked(), u"Exceed Max Entries is chosen"_s);
             // The four against mark standards and qualifying marks are greyed, as the help says.
             for (int kind : {1, 2, 4, 5}) {
                 auto* greyed = child<QRadioButton>(form, u"optReportType"_s + QString::number(kind));
                 check(greyed && !greyed->isEnabled(), u"report kind "_s + QString::number(kind) + u" is greyed"_s);
             }
             click(form, u"cmdSelectAll"_s);
             type(form, u"txtMaxEntry1"_s, u"1"_s);
             click(form, u"optSort2"_s);
             printPreviewTo(outPath(u"maxentries.pdf"_s));
             pressOk(form, [form, &prompt] {
                 check(prompt.texts().isEmpty(), u"the maxima report said nothing: "_s + prompt.texts().join(u'|'));
                 // The relay teams of the ticked sessions.
                 click(form, u"optReportType6"_s);
                 printPreviewTo(outPath(u"relayages.pdf"_s));
                 pressOk(form, [form, &prompt] {
                     check(prompt.texts().isEmpty(), u"the relay check said nothing: "_s + prompt.texts().join(u'|'));
                     // The other lists, each under the meet's heading: the maxima by athlete, the
                     // ages, the mismatches.
                     click(form, u"optReportType0"_s);
                     click(form, u"optSort1"_s);
                     printPreviewTo(outPath(u"maxbyathlete.pdf"_s));
                     pressOk(form, [form] {
                         click(form, u"optReportType3"_s);
                         printPreviewTo(outPath(u"ages.pdf"_s));
                         pressOk(form, [form] {
                             click(form, u"optReportType7"_s);
                             printPreviewTo(outPath(u"mismatch.pdf"_s));
                             pressOk(form, [form] {
                                 click(form, u"cmdCancel"_s);
                                 check(!form->isVisible(), u"Close hides the exceptions screen"_s);
                             });
                         });
                     });
                 });
             });
         });
         menu(window, u"mnuRptExceptions"_s);
     }},
};

// A meet of two days under a long name; two teams; Ames runs the dash and the mile, in two
// sessions, and is 16 though born in 2001; Hawks' relay, run in the second, has two legs; Best,
// 17, is entered in the dash of those up to 16.
constexpr const char* MeetName = "Valley Schools Track and Field Championships";
void addExceptionsMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET Meet_name1 = ?, Meet_start = ?, Meet_end = ?"_s,
                 {QString::fromLatin1(MeetName), QDate(2027, 6, 10), QDate(2027, 6, 11)});
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}, {"High_Age", 16}});
    const qint64 mile = addEvent(file, {{"Event_no", 5}, {"Event_dist", 1600.0}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const qint64 ames = addEntrant(file, dash, u"Ames"_s, {},
                                   {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Ath_age", 16}, {"Birth_date", QDate(2001, 1, 1)}});
    addMeetRow(file, u"Entry"_s, {{"Event_ptr", mile}, {"Ath_no", ames}});
    const qint64 best = addEntrant(file, dash, u"Best"_s, {}, {{"Ath_Sex", "M"}, {"Team_no", owls}, {"Ath_age", 17}});
    int day = 0;
    for (qint64 e : {dash, mile}) {
        ++day;
        const qint64 session = addMeetRow(file, u"Session"_s, {{"Sess_day", day}, {"Sess_no", day}, {"Sess_name", u"Day %1"_s.arg(day)}});
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", session}, {"Event_ptr", e}, {"Sess_rnd", "F"}});
        if (e == mile)
            addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", session}, {"Event_ptr", relay}, {"Sess_rnd", "F"}});
    }
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}});
    int leg = 0;
    for (qint64 athlete : {ames, best})
        addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athlete},
                                            {"Pos_no", ++leg}, {"Event_round", "F"}});
}

TEST_F(EndToEnd, TheExceptionsReportListsEntriesOverTheMaximaAndIncompleteRelays)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addExceptionsMeet(meet());
    ASSERT_TRUE(run(u"exceptions"_s, dayFirstComma));
    const QString maxima = pdfText(QDir(out()).filePath(u"maxentries.pdf"_s));
    for (const char* expected : {"Exceptions Report", "Individual Entry Max = 1", "Hawks", "Ames, Pat", "#3 Men 16 & Under 100 Meter Dash",
                                 "#5 Men 1600 Meter", "2/1"})
        EXPECT_TRUE(maxima.contains(QString::fromLatin1(expected))) << expected << '\n' << maxima.toStdString();
    EXPECT_FALSE(maxima.contains(u"Best"_s)) << maxima.toStdString();
    const QString relays = pdfText(QDir(out()).filePath(u"relayages.pdf"_s));
    for (const char* expected : {"Exceptions Report", "HAWK 'A'", "#9", "Relay names not complete", "Pat Ames", "Pat Best"})
        EXPECT_TRUE(relays.contains(QString::fromLatin1(expected))) << expected << '\n' << relays.toStdString();
    // Every list heads its pages with the meet's name and both its dates, whole on one line, as
    // the results do.
    const QLocale locale(QString::fromLatin1(dayFirstComma.name).section(u'.', 0, 0));
    const QString heading = QString::fromLatin1(MeetName) + u" - "_s + locale.toString(QDate(2027, 6, 10), QLocale::ShortFormat)
                            + u" to "_s + locale.toString(QDate(2027, 6, 11), QLocale::ShortFormat);
    for (const char* list : {"maxentries", "relayages", "maxbyathlete", "ages", "mismatch"}) {
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(list) + u".pdf"_s));
        EXPECT_TRUE(text.split(u'\n').first().trimmed() == heading && !text.contains(u"\u2026"_s))
            << list << ": " << heading.toStdString() << '\n' << text.toStdString();
    }
}

} // namespace
} // namespace velmora::test
