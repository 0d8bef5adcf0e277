// Every top-level window built so far, opened the way the program opens it over a new meet:
// access keys unique in each menu and window, and, at the screen size the test runs with, every
// window on the screen, every control inside its window and every button wide enough for its
// caption. A picture of each window goes to the build folder for a person to look at; the help's
// pictures of the windows must still look as the windows do.
#include "AccessKeys.h"
#include "HelpPages.h"
#include "KeyboardWalk.h"
#include "support/DesktopPages.h"
#include "../shell/ShellTestSupport.h"

#include "app/ProgramWiring.h"
#include "common/DatesAndTimes.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/ui/screens/BusyWaitWindow.h"
#include "platform/ui/screens/CurrentCellMark.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/MessageBoxPrompt.h"
#include "platform/ui/screens/ProgressWindow.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/WindowKeys.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"
#include "shell/maintenance/screens/frmRestoreChoices.h"
#include "shell/screens/ProgressWindows.h"
#include "shell/screens/UserAdminDialogs.h"
#include "shell/screens/frmLogIn.h"
#include "setup/screens/frmDivAddEdit.h"
#include "setup/screens/frmDivDateEdit.h"
#include "setup/screens/frmMeetDesc.h"
#include "setup/screens/frmMeetDesc2.h"
#include "setup/screens/frmEvtMultiAge.h"
#include "setup/MultiAgeGroups.h"
#include "setup/screens/frmRegAddEdit.h"
#include "setup/screens/frmTimeStdTag.h"
#include "records/RecordsUpdate.h"
#include "records/screens/frmRecordsTag.h"
#include "records/screens/frmRecordsUpdate.h"
#include "setup/screens/frmScorePlaces.h"
#include "setup/screens/frmSessAddEdit.h"
#include "setup/screens/frmSessHeats.h"
#include "setup/screens/frmScoringConvAddEdit.h"
#include "seeding/screens/SeedingScreens.h"
#include "seeding/screens/frmSeedDeclareByTeam.h"
#include "seeding/screens/frmScrPadAddEntries.h"
#include "seeding/screens/frmSeedPreview.h"
#include "seeding/screens/frmScratchPad.h"
#include "seeding/screens/frmSeedSwitchHeats.h"
#include "seeding/ScratchPad.h"
#include "seeding/screens/frmSeedTransfer.h"
#include "interchange/ExportOptions.h"
#include "interchange/screens/frmExportAdvancerSelect.h"
#include "interchange/screens/frmExportAdvancers.h"
#include "interchange/screens/frmExportMergeResults.h"
#include "interchange/screens/frmExportResults.h"
#include "interchange/screens/frmImportQuestions.h"
#include "reports/ScoreAgeCriteria.h"
#include "reports/screens/frmRptResultsMasters.h"
#include "reports/screens/frmRptScoreCriteria.h"
#include "database/schema/WebPagesDatabase.h"
#include "platform/files/Folders.h"
#include "web/WebBrowser.h"
#include "interchange/screens/frmDALogin.h"
#include "roster/TeamList.h"
#include "roster/screens/frmTeamAddEdit.h"
#include "roster/screens/frmTeamCoaches.h"
#include "roster/screens/frmAthAddEdit.h"
#include "roster/screens/frmAthCompNumbering.h"
#include "roster/screens/frmAthContacts.h"
#include "roster/screens/frmAthleteSelect.h"
#include "roster/screens/frmAthFilter.h"
#include "roster/screens/frmAthSearch.h"
#include "roster/screens/frmAthlete.h"
#include "roster/screens/frmRelLtr.h"
#include "roster/screens/frmRelayNames.h"
#include "reports/screens/frmrptResultsAPQuestions.h"
#include "common/HeatArray.h"
#include "run/screens/frmRunFieldHorizSeries.h"
#include "run/screens/frmRunFieldVertSeries.h"
#include "run/screens/frmDblDual.h"
#include "run/screens/frmRunJD.h"
#include "run/screens/frmRunLaneSelect.h"
#include "run/screens/frmRunPrefAward.h"
#include "run/screens/frmRunPrefResults.h"
#include "run/screens/frmRunRaceNum.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/screens/BarCodeReaders.h"
#include "crosscountry/screens/frmCCDownLoad.h"
#include "crosscountry/screens/frmCCRanks.h"
#include "crosscountry/screens/frmCCTime.h"
#include "crosscountry/screens/frmCCmodule.h"
#include "run/screens/frmRunSession.h"
#include "run/RunKeys.h"
#include "shell/screens/HelpWindow.h"
#include "devices/screens/frmPhotoStartLists.h"
#include "devices/screens/frmRunMisMatch.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QHash>
#include <QTextDocument>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QAbstractSpinBox>
#include <QValidator>

#include <cxxabi.h>
#include <functional>
#include <optional>
#include <typeinfo>

namespace velmora::test {
namespace {

// Lets a window that has just shown take its final size and lay out its controls: a maximized
// window gets its size and its resize handling a little later when the machine is busy.
void settle(QWidget& window)
{
    // The window's size and the place of every control it shows, as one comparable text.
    auto arrangement = [&window] {
        QString text = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
        for (const QWidget* child : window.findChildren<QWidget*>()) {
            if (child->isVisible()) {
                const QRect place = child->geometry();
                text += QStringLiteral(";%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
            }
        }
        return text;
    };
    QString before;
    for (int round = 0; round < 30; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString now = arrangement();
        if (round > 1 && now == before)
            return;
        before = now;
        QTest::qWait(10);
    }
}

// A key typed to the control that has the keyboard, as a keyboard sends it.
void strikeOnTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();
}

// Runs `inspect` on every modal window that shows while `open` runs, then closes it as Esc would.
QStringList whileOpen(const std::function<void()>& open, const std::function<void(QWidget&)>& inspect)
{
    QStringList seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer.stop();
        QApplication::setActiveWindow(modal);
        settle(*modal);
        seen << modal->objectName();
        inspect(*modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        timer.start();
    });
    timer.start(20);
    open();
    return seen;
}

constexpr int TitleBarHeight = 32;

bool insideScrolledArea(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// What a meet official would find cut: the window off the screen, a control reaching outside
// its window, a caption wider than its button, a title the window is too narrow to show.
QStringList layoutProblems(QWidget& window)
{
    QStringList problems;
    const QRect screen = window.screen()->availableGeometry();
    // A window manager adds a title bar above the window (menus have none; the main window is
    // maximized to the room the window manager leaves).
    if (window.frameGeometry().height() + TitleBarHeight > screen.height() && !window.isMaximized()
        && !qobject_cast<QMenu*>(&window))
        problems << QStringLiteral("the window is too tall for the screen");
    else if (!screen.contains(window.frameGeometry()))
        problems << QStringLiteral("the window reaches off the screen");
    QFont titleFont = window.font();
    titleFont.setBold(true);
    // Room for the window manager's icon and buttons beside the title.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + 120;
    if (!window.windowTitle().isEmpty() && window.width() < titleWidth && qobject_cast<QMessageBox*>(&window))
        problems << QStringLiteral("the title is cut");
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() != &window || !child->isVisible() || insideScrolledArea(child, &window))
            continue;
        const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (!window.rect().contains(place))
            problems << nameOf(child) + QStringLiteral(" reaches outside the window");
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            const int text = button->fontMetrics().horizontalAdvance(button->text().remove(u'&'));
            if (button->width() < text + margin)
                problems << nameOf(child) + QStringLiteral(" is too narrow for \"") + button->text() + u'"';
        } else if (qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child)) {
            if (child->width() < child->sizeHint().width())
                problems << nameOf(child) + QStringLiteral(" is too narrow for its caption");
        }
    }
    return problems;
}

QString screenSizeName()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Whether two pictures of a window show the same: the same size and every pixel alike, give or
// take the rounding of another machine's drawing of the same text.
bool sameLook(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return false;
    // Premultiplied, so that the colour of a pixel all but transparent counts as little as it shows.
    const QImage a = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto near = [](int x, int y) { return std::abs(x - y) <= 24; };
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (!near(qRed(p[x]), qRed(q[x])) || !near(qGreen(p[x]), qGreen(q[x])) || !near(qBlue(p[x]), qBlue(q[x]))
                || !near(qAlpha(p[x]), qAlpha(q[x])))
                return false;
        }
    }
    return true;
}

// The last picture taken of each window the help shows (a window opened twice, as the meet
// program and as the performance lists, is shown as it was last).
QHash<QString, QImage>& helpWindowPictures()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

void savePicture(QWidget& window, const QString& name)
{
    const QDir folder(QStringLiteral(VELMORA_SCREENSHOT_DIR "/") + screenSizeName());
    folder.mkpath(QStringLiteral("."));
    const QPixmap picture = window.grab();
    const QString taken = folder.filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(picture.save(taken)) << name.toStdString();
    const QString kept = QDir(shell::helpFolder()).filePath(QStringLiteral("pictures/") + name + QStringLiteral(".png"));
    if (screenSizeName() == QLatin1String("1366x768") && QFileInfo::exists(kept))
        helpWindowPictures().insert(name, picture.toImage());
}

// The help pages keep their pictures of the windows, as a laptop screen shows them, with the
// pages: a window changed without its picture is found here, and a picture of no window.
void expectHelpPicturesAsTheWindows()
{
    const QDir pictures(QDir(shell::helpFolder()).filePath(QStringLiteral("pictures")));
    const QDir taken(QStringLiteral(VELMORA_SCREENSHOT_DIR "/") + screenSizeName());
    for (const QString& file : pictures.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QString name = QFileInfo(file).completeBaseName();
        const auto window = helpWindowPictures().constFind(name);
        if (window == helpWindowPictures().constEnd()) {
            ADD_FAILURE() << pictures.filePath(file).toStdString() << " is the picture of no window";
            continue;
        }
        EXPECT_TRUE(sameLook(*window, QImage(pictures.filePath(file))))
            << name.toStdString() << " no longer looks as the help's picture " << pictures.filePath(file).toStdString()
            << " shows it: look at " << taken.filePath(file).toStdString()
            << ", copy it over the help's picture and read the help's words about the window again";
    }
}

// Every menu command as the help names it ("File > Import > Entries"), and the shortcuts.
void collectMenu(const QList<QAction*>& actions, const QString& prefix, QSet<QString>& paths, QSet<QString>& keys)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QString caption = action->text();
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(QStringLiteral("\x01"), QStringLiteral("&"));
        if (caption.endsWith(QStringLiteral("...")))
            caption.chop(3);
        const QString path = prefix.isEmpty() ? caption : prefix + QStringLiteral(" > ") + caption;
        paths.insert(path);
        if (!action->shortcut().isEmpty())
            keys.insert(normalKey(action->shortcut().toString(QKeySequence::PortableText)));
        if (action->menu())
            collectMenu(action->menu()->actions(), path, paths, keys);
    }
}

// The keys a window shows on its own captions ("F5 Next Heat", "Ctrl-F4") and its shortcuts.
void collectKeys(QWidget& window, QSet<QString>& keys, QSet<QChar>& accessKeys)
{
    static const QRegularExpression shown(QStringLiteral("\\b((?:(?:Ctrl|Shift|Alt)[-+])*(?:F1[0-2]|F[1-9]|[A-Z])|(?:Ctrl|Shift|Alt)[-+][A-Z])\\b"));
    QStringList texts{window.windowTitle()};
    for (QWidget* child : window.findChildren<QWidget*>()) {
        texts << child->toolTip();
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(child))
            texts << label->text();
    }
    for (QAction* action : window.findChildren<QAction*>()) {
        texts << action->text();
        if (!action->shortcut().isEmpty())
            keys.insert(normalKey(action->shortcut().toString(QKeySequence::PortableText)));
    }
    for (const QString& text : texts) {
        if (const QChar key = accessKey(text); !key.isNull())
            accessKeys.insert(key);
        for (auto m = shown.globalMatch(text); m.hasNext();) {
            const QString key = m.next().captured(1);
            if (key.size() > 1)
                keys.insert(normalKey(key));
        }
    }
}

// Every key the run screen answers, with each of its conditions met.
QSet<QString> runScreenKeys()
{
    QSet<QString> keys;
    for (const QString& kind : {QStringLiteral("T"), QStringLiteral("F")}) {
        run::RunKeyFacts facts;
        facts.trkField = kind;
        facts.indRel = QStringLiteral("I");
        facts.useCompNumbers = facts.multiUser = facts.advanceFormulaEnabled = facts.judgesDecisionEnabled = true;
        facts.scoreEnabled = facts.windPerHeat = true;
        for (int shift : {0, 2}) {
            for (int code = 65; code <= 123; ++code) {
                if (code > 90 && code < 112)
                    continue;
                if (run::RunKeyFor(code, shift, facts) == run::RunKeyAction::None)
                    continue;
                const QString key = code >= 112 ? QStringLiteral("F") + QString::number(code - 111) : QString(QChar(code));
                keys.insert(normalKey((shift == 2 ? QStringLiteral("Ctrl+") : QString()) + key));
            }
        }
    }
    return keys;
}

class ScreensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The keys every window answers alike, and the mark of where the keyboard is, as the
        // program's start installs them.
        windowKeys = std::make_unique<ui::WindowKeys>();
        currentCells = std::make_unique<ui::CurrentCellMark>();
        session().services().setFormats(common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        app::wireProgram(*context);
        window->showMaximized();
        window->Form_Activate();
        // The new meet's set-up, as the official fills it in.
        whenModal<setup::frmMeetDesc>([this](setup::frmMeetDesc& setup) {
            setup.findChild<QLineEdit*>(QStringLiteral("txtMeetData_0"))->setText(QStringLiteral("County Championships"));
            setup.findChild<QLineEdit*>(QStringLiteral("txtMeetData_2"))->setText(QStringLiteral("Riverside Stadium"));
            const QString day = common::DateToText(QDate(2025, 5, 3), session().services().formats());
            setup.findChild<QLineEdit*>(QStringLiteral("txtMeetDate_0"))->setText(day);
            setup.findChild<QLineEdit*>(QStringLiteral("txtMeetDate_1"))->setText(day);
            setup.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            if (setup.isVisible())
                setup.reject();
        });
        // Then the new meet's start-up, with the proposed age-up date.
        whenModal<setup::frmMeetDesc2>([](setup::frmMeetDesc2& startup) {
            startup.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            if (startup.isVisible())
                startup.reject();
        });
        createMeet(QStringLiteral("County Championships.mdb"));
        ASSERT_TRUE(session().MeetDatabase().isOpen());
    }

    void showSamplePreview(bool withList)
    {
        using namespace common::HeatColumn;
        QString eventPtr = QStringLiteral("1");
        if (withList) {
            db::Database& meet = session().MeetDatabase();
            db::NewRow event = meet.addNew(QStringLiteral("Event"));
            for (const auto& [field, value] :
                 std::initializer_list<std::pair<const char*, QVariant>>{{"Event_no", 12}, {"Ind_rel", "I"},
                                                                        {"Event_sex", "M"}, {"Event_gender", "M"},
                                                                        {"Event_dist", 100}, {"Event_stroke", "A"},
                                                                        {"Trk_Field", "T"}, {"Low_age", 15},
                                                                        {"High_Age", 18}, {"Event_stat", "S"}})
                event.set(QString::fromLatin1(field), value);
            eventPtr = QString::number(event.counter());
            event.update();
            int age = 15;
            for (const char* last : {"Okafor", "Lindqvist", "Moreau", "Tanaka", "Fischer", "Gallagher", "Ibarra"}) {
                db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
                athlete.set(QStringLiteral("Last_name"), QString::fromLatin1(last));
                athlete.set(QStringLiteral("First_name"), QStringLiteral("Sam"));
                athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
                athlete.set(QStringLiteral("Ath_age"), 15 + (age++ % 4));
                athlete.update();
            }
        }
        common::HeatArray heats(1, 16, 0, common::HeatArrayShortLastColumn);
        const QStringList names{"Okafor, Daniel", "Lindqvist, Erik", "", "Moreau, Julien", "Tanaka, Hiro",
                                "Brennan, Liam", "", "Costa, Rafael", "Nowak, Piotr", "", "Silva, Bruno",
                                "Keane, Owen", "Adeyemi, Tunde", "Haas, Lukas", "", "Rossi, Marco"};
        for (int r = 1; r <= 16; ++r) {
            const QString heat = QString::number((r - 1) / 8 + 1);
            const QString lane = QString::number((r - 1) % 8 + 1);
            heats.set(r, EventPtr, eventPtr);
            heats.set(r, EventNumber, "12");
            heats.set(r, IndRel, "I");
            heats.set(r, Title, "Boys 100 Meter Dash");
            heats.set(r, Round, "F");
            heats.set(r, Heat, heat);
            heats.set(r, Lane, lane);
            heats.set(r, RoundLabel, "Finals");
            heats.set(r, SortKey, common::HeatSortKey(heat, lane));
            if (names.at(r - 1).isEmpty())
                continue;
            heats.set(r, Competitor, QString::number(r));
            heats.set(r, Name, names.at(r - 1));
            heats.set(r, AgeText, "17");
            heats.set(r, TeamAbbr, r % 2 ? "NORTH" : "EAST");
            heats.set(r, SeedShown, QStringLiteral("11.%1").arg(10 + r * 3));
        }
        seeding::frmSeedPreview dialog(session(), {});
        dialog.setHeatArray(heats);
        if (withList)
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.findChild<QPushButton*>(QStringLiteral("cmdShowAthletes"))->click();
            });
        dialog.showPreview();
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        currentCells.reset();
        windowKeys.reset();
    }

    std::unique_ptr<ui::WindowKeys> windowKeys;
    std::unique_ptr<ui::CurrentCellMark> currentCells;

    // Edit Team on the first team of the list.
    void editTeam()
    {
        addTeams();
        roster::TeamList list(session().MeetDatabase());
        list.refresh();
        context->teamFlags() = roster::TeamEditFlags();
        auto& editor = context->forms().get<roster::frmTeamAddEdit>(context->teamScreens());
        editor.setWindowTitle(QStringLiteral("Team Edit"));
        editor.showFor(list);
    }

    // Every row the meet holds, table by table, as text.
    QString meetRows()
    {
        QString rows;
        db::Database& meet = session().MeetDatabase();
        for (const QString& table : meet.tableNames()) {
            rows += table + u'\n';
            for (const db::Row& row : meet.select(QStringLiteral("SELECT * FROM ") + table)) {
                for (const QVariant& value : row.values())
                    rows += value.toString() + u'|';
                rows += u'\n';
            }
        }
        return rows;
    }

    // Whether a question was asked since the prompt had shown `shown` texts.
    bool questionSince(qsizetype shown)
    {
        const QList<ui::ScriptedPrompt::Shown>& all = prompt().shown();
        return std::any_of(all.cbegin() + std::min(shown, all.size()), all.cend(), [](const ui::ScriptedPrompt::Shown& s) {
            return s.kind != ui::ScriptedPrompt::Kind::Message;
        });
    }

    // The window closed as Esc closes it, throwing away what was typed: a question whether to keep
    // it is answered No.
    void closeWithoutKeeping(QWidget& shown)
    {
        for (int n = 0; n < 3 && shown.isVisible(); ++n) {
            const qsizetype asked = prompt().shown().size();
            if (auto* dialog = qobject_cast<QDialog*>(&shown))
                dialog->reject();
            else
                shown.close();
            QCoreApplication::processEvents();
            if (!shown.isVisible() || !questionSince(asked))
                return;
            prompt().queueAnswer(ui::Answer::No);
        }
    }

    // Every window the program shows, each opened as the program opens it.
    QList<std::pair<QString, std::function<void()>>> everyWindow()
    {
        auto command = [this](const char* name) {
            return [this, name] { window->runMenuCommand(QString::fromLatin1(name)); };
        };
        auto exportOptions = [this](int fileCode) {
            return [this, fileCode] {
                interchange::frmExportResults dialog(session());
                dialog.FileCode = fileCode;
                dialog.exec();
            };
        };
        return {
            {QStringLiteral("mnuMeetDesc"), command("mnuMeetDesc")},
            {QStringLiteral("mnuEvents"), command("mnuEvents")},
            // Divisions with birth-date ranges: every column and both youth presets show.
            {QStringLiteral("mnuDivisionsSetup"),
             [this] {
                 session().MeetSettings().usedivision_birthdateranges = true;
                 window->runMenuCommand(QStringLiteral("mnuDivisionsSetup"));
                 session().MeetSettings().usedivision_birthdateranges = false;
             }},
            {QStringLiteral("mnuRegionsSetup"), command("mnuRegionsSetup")},
            // Scoring Set-up with separate points for men and women: every points column shows.
            {QStringLiteral("mnuScoring"),
             [this] {
                 session().MeetSettings().diffpts_malefemale = true;
                 window->runMenuCommand(QStringLiteral("mnuScoring"));
                 session().MeetSettings().diffpts_malefemale = false;
             }},
            {QStringLiteral("frmScorePlaces"),
             [this] { context->forms().get<setup::frmScorePlaces>(context->prompt(), nullptr).showPlaces(); }},
            {QStringLiteral("mnuEntryScoringPref"), command("mnuEntryScoringPref")},
            {QStringLiteral("frmScoringConvAddEdit"),
             [this] {
                 auto& dialog = context->forms().get<setup::frmScoringConvAddEdit>(
                     context->prompt(), session().services().formats(), context->settings().EnterKeyMovesField, nullptr);
                 dialog.EvtName = QStringLiteral("12 Boys Shot Put");
                 dialog.ConvLtr = QStringLiteral("A");
                 dialog.ConvName = QStringLiteral("Feet");
                 dialog.Sign1 = QStringLiteral("*");
                 dialog.Factor1 = QStringLiteral("0.3048");
                 dialog.Sign2 = QStringLiteral("+");
                 dialog.Factor2 = QStringLiteral("0.0");
                 dialog.showDialog();
             }},
            {QStringLiteral("frmDivAddEdit"),
             [this] {
                 session().MeetSettings().usedivision_birthdateranges = true;
                 auto& dialog = context->forms().get<setup::frmDivAddEdit>(session().MeetSettings(),
                                                                         context->settings().EnterKeyMovesField,
                                                                         context->prompt());
                 dialog.DivNo = 3;
                 dialog.DivCode = QStringLiteral("MI");
                 dialog.DivName = QStringLiteral("Midget");
                 dialog.LowAge = 11;
                 dialog.HighAge = 12;
                 dialog.LowCalc = QStringLiteral("Y");
                 dialog.HighCalc = QStringLiteral("L");
                 dialog.MaxEntries = 3;
                 dialog.showDialog();
                 session().MeetSettings().usedivision_birthdateranges = false;
             }},
            {QStringLiteral("frmDivDateEdit"),
             [this] {
                 auto& dialog = context->forms().get<setup::frmDivDateEdit>(session().services().formats(), context->prompt());
                 dialog.DivDate = QDate(2012, 5, 4);
                 dialog.DivMaxDate = QDate(2014, 12, 31);
                 dialog.showDialog();
             }},
            {QStringLiteral("frmRegAddEdit"),
             [this] {
                 session().MeetSettings().Meet_class = 6;
                 auto& dialog = context->forms().get<setup::frmRegAddEdit>(session().MeetSettings(),
                                                                         context->settings().EnterKeyMovesField,
                                                                         context->prompt());
                 dialog.RegNo = 1;
                 dialog.RegCode = QStringLiteral("NE");
                 dialog.RegName = QStringLiteral("Northeast");
                 dialog.FemSize = 3;
                 dialog.MaleSize = 4;
                 dialog.CombSize = 5;
                 dialog.showDialog();
                 session().MeetSettings().Meet_class = 1;
             }},
            {QStringLiteral("mnuTeams"),
             [this] {
                 addTeams();
                 window->runMenuCommand(QStringLiteral("mnuTeams"));
             }},
            {QStringLiteral("frmTeamAddEdit"), [this] { editTeam(); }},
            // In a meet divided by team, its Division list taking typing; in a meet of divisions
            // by event with birth-date ranges of the association class, its Association list.
            {QStringLiteral("frmTeamAddEdit_divisions"),
             [this] {
                 common::MeetSettingsRecord& settings = session().MeetSettings();
                 const common::MeetSettingsRecord kept = settings;
                 settings.Meet_meettype = 3;
                 editTeam();
                 settings = kept;
             }},
            {QStringLiteral("frmTeamAddEdit_associations"),
             [this] {
                 common::MeetSettingsRecord& settings = session().MeetSettings();
                 const common::MeetSettingsRecord kept = settings;
                 settings.Meet_class = 3;
                 settings.Meet_meettype = 2;
                 settings.usedivision_birthdateranges = true;
                 editTeam();
                 settings = kept;
             }},
            // The same window as Add Teams opens it, for a new team.
            {QStringLiteral("frmTeamAddEdit_add"),
             [this] {
                 addTeams();
                 roster::TeamList list(session().MeetDatabase());
                 list.refresh();
                 context->teamFlags() = roster::TeamEditFlags();
                 context->teamFlags().AddingTeam = true;
                 context->teamFlags().FirstNewTeam = true;
                 auto& editor = context->forms().get<roster::frmTeamAddEdit>(context->teamScreens());
                 editor.setWindowTitle(QStringLiteral("Add New Team"));
                 editor.showFor(list);
             }},
            {QStringLiteral("frmTeamCoaches"),
             [this] {
                 addTeams();
                 roster::TeamList list(session().MeetDatabase());
                 list.refresh();
                 context->teamFlags() = roster::TeamEditFlags();
                 auto& coaches = context->forms().get<roster::frmTeamCoaches>(context->teamScreens());
                 coaches.CalledFromAddEdit = false;
                 coaches.showFor(&list, nullptr);
             }},
            {QStringLiteral("mnuAthlete"), command("mnuAthlete")},
            {QStringLiteral("frmAthAddEdit"),
             [this] {
                 auto& roster = context->forms().get<roster::frmAthlete>(context->program(), context->rosterFlags());
                 context->rosterFlags().AddingAthlete = true;
                 context->rosterFlags().TeamFromRosterRow = true;
                 // A boy, so that the entries panel lists the sample event.
                 sampleEvent();
                 auto& editor = context->forms().get<roster::frmAthAddEdit>(context->program(), context->rosterFlags(), roster);
                 editor.LastSex = QStringLiteral("M");
                 // Titled as Add Athletes titles it.
                 editor.setWindowTitle(QStringLiteral("Add New Athlete"));
                 editor.exec();
             }},
            // The same, in a meet that takes each athlete's country and home state.
            {QStringLiteral("frmAthAddEdit_citizen"),
             [this] {
                 common::MeetSettingsRecord& settings = session().MeetSettings();
                 const common::MeetSettingsRecord kept = settings;
                 settings.enter_citizenof = true;
                 settings.Use_hometown = true;
                 auto& roster = context->forms().get<roster::frmAthlete>(context->program(), context->rosterFlags());
                 context->rosterFlags().AddingAthlete = true;
                 context->rosterFlags().TeamFromRosterRow = true;
                 auto& editor = context->forms().get<roster::frmAthAddEdit>(context->program(), context->rosterFlags(), roster);
                 editor.LastSex = QStringLiteral("M");
                 editor.setWindowTitle(QStringLiteral("Add New Athlete"));
                 editor.exec();
                 settings = kept;
             }},
            {QStringLiteral("frmAthFilter"),
             [this] {
                 auto& roster = context->forms().get<roster::frmAthlete>(context->program(), context->rosterFlags());
                 context->forms().get<roster::frmAthFilter>(context->program(), context->rosterFlags(), roster).exec();
             }},
            {QStringLiteral("mnuAthParam"), command("mnuAthParam")},
            {QStringLiteral("AthleteShortcuts"), [this] { context->commands().runCommand(QStringLiteral("AthleteShortcuts")); }},
            {QStringLiteral("frmAthCompNumbering"),
             [this] {
                 context->forms()
                     .get<roster::frmAthCompNumbering>(session().MeetDatabase(), session().MeetSettings(), prompt())
                     .showNumbering();
             }},
            {QStringLiteral("frmAthContacts"),
             [this] {
                 roster::frmAthContacts contacts(context->program());
                 contacts.Contacts.addr1 = QStringLiteral("12 Mill Lane");
                 contacts.Contacts.city = QStringLiteral("Riverside");
                 contacts.showContacts();
             }},
            {QStringLiteral("frmAthleteSelect"),
             [this] {
                 roster::frmAthleteSelect select(session().MeetSettings());
                 select.showList();
             }},
            {QStringLiteral("frmAthSearch"),
             [this] {
                 auto& roster = context->forms().get<roster::frmAthlete>(context->program(), context->rosterFlags());
                 roster::frmAthSearch search(roster, session().prompt());
                 search.SearchType = QStringLiteral("A");
                 search.exec();
             }},
            {QStringLiteral("frmEventMultiEdit"),
             [this] {
                 context->setupOpener()(QStringLiteral("frmEventMultiEdit"),
                                        {{QStringLiteral("MultEvtNo"), 1}, {QStringLiteral("EvtPtr"), -1},
                                         {QStringLiteral("MultPtr"), -1},
                                         {QStringLiteral("EvtName"), QStringLiteral("Event 12 - #1 Dec Men: Un-defined")}});
             }},
            {QStringLiteral("frmEventMulti"), [this] { context->commands().runCommand(QStringLiteral("frmEventMulti")); }},
            {QStringLiteral("frmRelLtr"),
             [this] {
                 roster::frmRelLtr dialog(context->prompt());
                 dialog.askLetter(QStringLiteral("B"));
             }},
            {QStringLiteral("frmrptResultsAPQuestions"),
             [] {
                 reports::frmrptResultsAPQuestions dialog;
                 dialog.ask();
             }},
            {QStringLiteral("frmTimeStd"), [this] { context->commands().runCommand(QStringLiteral("frmTimeStd")); }},
            // The records screen over the sample event, with one tag.
            {QStringLiteral("frmRecords"),
             [this] {
                 sampleEvent();
                 context->commands().runCommand(QStringLiteral("frmRecords"));
             }},
            {QStringLiteral("frmRecordsTag"),
             [this] {
                 common::GridArray tags(1, 1, 0, 3);
                 tags.set(1, 0, QStringLiteral("01"));
                 auto& dialog = context->forms().get<records::frmRecordsTag>(context->prompt());
                 dialog.FormCaption = QStringLiteral("Add Record Tag Name");
                 dialog.sTagOrder = QStringLiteral("2");
                 dialog.TagArray = &tags;
                 dialog.showDialog();
             }},
            // The review of a records update: two beaten records, the second unticked.
            {QStringLiteral("frmRecordsUpdate"),
             [this] {
                 common::GridArray review(1, 4, 0, records::ReviewColumn::Last);
                 const char* rows[4][11] = {
                     {"Old", "", "1", "Men 100 Meter Dash", "10.34", "2019", "6", "2", "Ann Lee", " ", "Northside"},
                     {"New", "", "1", "Men 100 Meter Dash", "10.21", "2026", "3", "5", "Pat Ames", " ", "Riverside"},
                     {"Old", "", "14", "Men 4x100 Meter Relay", "41.20", "2018", "5", "30", "Northside", "A Able, B Baker, C Cole, D Dunn", "NS"},
                     {"New", "", "14", "Men 4x100 Meter Relay", "40.98", "2026", "3", "7", "Riverside", "E Ames, F Best, G Carr, H Dale", "RS"},
                 };
                 for (int r = 1; r <= 4; ++r) {
                     for (int c = 0; c < 11; ++c)
                         review.set(r, c, QString::fromLatin1(rows[r - 1][c]));
                     review.set(r, records::ReviewColumn::Incl, r == 2);
                 }
                 records::frmRecordsUpdate dialog(prompt());
                 dialog.RecArray = &review;
                 dialog.GridTitle = QStringLiteral("National Records");
                 dialog.showDialog();
             }},
            {QStringLiteral("frmTimeStdTag"),
             [this] {
                 auto& dialog = context->forms().get<setup::frmTimeStdTag>(context->settings().EnterKeyMovesField,
                                                                         context->prompt());
                 dialog.FormCaption = QStringLiteral("Add Time Std Tag Name");
                 dialog.TagNameStart = QStringLiteral("AAU");
                 dialog.showDialog();
             }},
            // The sessions screen with two sessions, the first holding the sample event.
            {QStringLiteral("frmSessions"),
             [this] {
                 sampleSessions();
                 context->commands().runCommand(QStringLiteral("frmSessions"));
             }},
            {QStringLiteral("frmSessAddEdit"),
             [this] {
                 sampleSessions();
                 auto& editor = context->forms().get<setup::frmSessAddEdit>(session());
                 editor.setWindowTitle(QStringLiteral("Add New Session"));
                 editor.SessAddMode = true;
                 editor.SessEditCancelled = false;
                 editor.showEditor();
             }},
            {QStringLiteral("frmSessAddEdit_edit"),
             [this] {
                 sampleSessions();
                 auto& editor = context->forms().get<setup::frmSessAddEdit>(session());
                 editor.SessAddMode = false;
                 editor.SessEditCancelled = false;
                 const auto first = session().MeetDatabase().selectFirst(QStringLiteral("SELECT Sess_ptr FROM Session"));
                 editor.EditSessKey = first->toLong(QStringLiteral("Sess_ptr"));
                 editor.showEditor();
             }},
            {QStringLiteral("frmSessHeats"),
             [this] {
                 setup::frmSessHeats dialog(context->prompt());
                 dialog.showPrompt();
             }},
            {QStringLiteral("frmSeedDeclareByTeam"),
             [this] {
                 addTeams();
                 context->forms().get<seeding::frmSeedDeclareByTeam>(session()).showScreen();
             }},
            {QStringLiteral("frmScrPadAddEntries"),
             [this] {
                 seeding::frmScrPadAddEntries dialog(session());
                 dialog.EventPtr = sampleEvent();
                 dialog.showDialog();
             }},
            // The seeding run's dialogs, as it asks them for a prelims of three rounds.
            {QStringLiteral("frmAdvanceFormula"),
             [this] {
                 seeding::SeedingScreens screens(context->forms(), session().services(),
                                                 context->settings().EnterKeyMovesField, context->prompt());
                 seeding::AdvanceFormulaValues values;
                 values.FormType = QStringLiteral("B");
                 values.EventName = QStringLiteral("Event 3 Boys 400 Meter Dash Prelims");
                 values.EntriesLabel = QStringLiteral("Number of entries for Prelims : 30");
                 values.LanesLabel = QStringLiteral("Set for 8 athletes per heat");
                 values.HeatCnt = 4;
                 values.MinHeatCnt = 4;
                 values.MaxHeatCnt = 6;
                 values.HeatLabel = QStringLiteral("Number of heats for Prelims (4 to 6) :");
                 values.AdvToHeatCnt = 2;
                 values.AdvToHeatLabel = QStringLiteral("Number of heats for Semi-Finals (1 to 4) :");
                 values.RandomRuleLtr = QStringLiteral("A");
                 values.ShowCloseGaps = true;
                 values.InLanes = true;
                 screens.seedingDialog(values);
             }},
            {QStringLiteral("frmAdvFormula2"),
             [this] {
                 seeding::SeedingScreens screens(context->forms(), session().services(),
                                                 context->settings().EnterKeyMovesField, context->prompt());
                 seeding::AdvFormulaValues values;
                 values.EventName = QStringLiteral("Event 3 Boys 400 Meter Dash Prelims");
                 values.NumHeats = 2;
                 values.NumRnds = 3;
                 values.HeatsInNextRnd = 3;
                 values.LanesInNextRnd = 8;
                 screens.advancementFormula(values);
             }},
            {QStringLiteral("frmSeedTransfer"),
             [this] {
                 seeding::frmSeedTransfer dialog(session(), context->settings().EnterKeyMovesField);
                 dialog.InitialSourceEvtNo = QStringLiteral("12A");
                 dialog.showDialog();
             }},
            // Preview / Adjust of a seeded final of two heats of eight lanes, a few lanes open; then
            // with the eligible athletes listed below the heats.
            {QStringLiteral("frmSeedPreview"), [this] { showSamplePreview(false); }},
            {QStringLiteral("frmSeedPreview_eligible"), [this] { showSamplePreview(true); }},
            // The scratch pad of a final of eight athletes, two marked, and the declaration pad of it.
            {QStringLiteral("frmScratchPad_declaration"), [this] { showSamplePad(QStringLiteral("D")); }},
            {QStringLiteral("frmScratchPad"), [this] { showSamplePad(QStringLiteral("S")); }},
            {QStringLiteral("frmSeedSwitchHeats"),
             [this] {
                 seeding::frmSeedSwitchHeats dialog(context->prompt());
                 dialog.LastHeat = 4;
                 dialog.showDialog();
             }},
            {QStringLiteral("frmRunRaceNum_scratch"),
             [this] {
                 auto& number = context->forms().get<run::frmRunRaceNum>(context->prompt(), nullptr);
                 number.RaceNo = 24;
                 number.FormType = QStringLiteral("S");
                 number.showPrompt();
                 number.FormType = QStringLiteral("B");
             }},
            // File, Import, Entries: the options of a club file.
            {QStringLiteral("frmImportQuestions"),
             [this] {
                 interchange::frmImportQuestions dialog(session());
                 dialog.FileCode = 2;
                 dialog.UsingWinOQ = true;
                 dialog.exec();
             }},
            // The export options dialog as each export shows it.
            {QStringLiteral("frmExportResults_entries"), exportOptions(interchange::exportcode::Entries)},
            {QStringLiteral("frmExportResults_rosters"), exportOptions(interchange::exportcode::Rosters)},
            {QStringLiteral("frmExportResults_clubresults"), exportOptions(interchange::exportcode::ClubResults)},
            {QStringLiteral("frmExportResults_semicolon"), exportOptions(interchange::exportcode::SemicolonResults)},
            {QStringLiteral("frmExportMergeResults"),
             [this] {
                 interchange::frmExportMergeResults dialog(session());
                 dialog.exec();
             }},
            {QStringLiteral("frmExportAdvancers"),
             [this] {
                 interchange::frmExportAdvancers dialog(session());
                 dialog.AdvType = QStringLiteral("T");
                 dialog.exec();
             }},
            // The finalists of a relay, two of them ticked.
            {QStringLiteral("frmExportAdvancerSelect"),
             [] {
                 common::GridArray finalists(1, 6, 0, 7);
                 const char* teams[] = {"Riverside", "Northfield", "Lakeview", "Eastgate", "Hillcrest", "Westbrook"};
                 for (int r = 1; r <= 6; ++r) {
                     finalists.set(r, 0, r <= 2);
                     finalists.set(r, 1, QString::number(r));
                     finalists.set(r, 2, QStringLiteral("A"));
                     finalists.set(r, 3, QString::fromLatin1(teams[r - 1]));
                     finalists.set(r, 4, QStringLiteral("3:2%1.%2").arg(r).arg(10 + 7 * r));
                     finalists.set(r, 6, QString::number(r));
                     finalists.set(r, 7, QString::number(r));
                 }
                 interchange::frmExportAdvancerSelect dialog(finalists);
                 dialog.EventName = QStringLiteral("24 Boys 4x400 Meter Relay");
                 dialog.AdvType = QStringLiteral("T");
                 dialog.IndRel = QStringLiteral("R");
                 dialog.exec();
             }},
            {QStringLiteral("mnuPersonalPref"), command("mnuPersonalPref")},
            {QStringLiteral("mnuColor"), command("mnuColor")},
            {QStringLiteral("mnuImpPict"), command("mnuImpPict")},
            {QStringLiteral("mnuMyComputer"), command("mnuMyComputer")},
            {QStringLiteral("mnuHelpContent"), command("mnuHelpContent")},
            // A picture of the help opened whole from its page.
            {QStringLiteral("frmHelpPicture"),
             [] {
                 shell::frmHelpPicture picture(QDir(shell::helpFolder()).filePath(QStringLiteral("pictures/frmRun.png")),
                                               QStringLiteral("The run screen"));
                 picture.exec();
             }},
            // Web, Web Browser with one favourite shown; its pages go nowhere.
            {QStringLiteral("mnuWebBrowser"),
             [this] {
                 const DesktopPages nowhere;
                 database::CreateWebPagesDatabase();
                 web::FavouritePages(files::programFolder())
                     .add(QStringLiteral("https://results.example.org/spring/"), QStringLiteral("Spring results"));
                 window->runMenuCommand(QStringLiteral("mnuWebBrowser"));
                 web::FavouritePages(files::programFolder()).remove(0);
             }},
            // Run, Web: the live results site's settings.
            {QStringLiteral("frmWebSetup"), [this] { context->commands().runCommand(QStringLiteral("frmWebSetup")); }},
            // Web, DirectAthletics before the log-in, and its log-in window.
            {QStringLiteral("mnuDirectAthletics"), command("mnuDirectAthletics")},
            {QStringLiteral("frmDALogin"),
             [this] {
                 interchange::frmDALogin login(context->prompt(), {}, {});
                 login.exec();
             }},
            {QStringLiteral("mnuHelpAbout"), command("mnuHelpAbout")},
            {QStringLiteral("mnuTechSupport"), command("mnuTechSupport")},
            {QStringLiteral("mnuNetworkAdmin"), command("mnuNetworkAdmin")},
            {QStringLiteral("mnuRptGenericFormsHeatSheet"), command("mnuRptGenericFormsHeatSheet")},
            // The preview every printout goes through, and the print and page set-up windows its
            // Print (Ctrl+P) and Page Setup (reached by Tab, pressed by Enter) open.
            {QStringLiteral("frmPrintPreview"), command("mnuRptGenericFormsVertical")},
            {QStringLiteral("frmPrintPreview_print"),
             [this] {
                 inThePreview([] { strikeOnTheKeyboard(Qt::Key_P, Qt::ControlModifier); });
                 window->runMenuCommand(QStringLiteral("mnuRptGenericFormsVertical"));
             }},
            {QStringLiteral("frmPrintPreview_pagesetup"),
             [this] {
                 inThePreview([] {
                     // The preview as it was found: a Tab on its way may put another window on top.
                     const QPointer<QWidget> preview = QApplication::activeModalWidget();
                     for (int n = 0; n < 40 && preview && keyboardIn(*preview) != QLatin1String("cmdPageSetup"); ++n)
                         strikeOnTheKeyboard(Qt::Key_Tab);
                     strikeOnTheKeyboard(Qt::Key_Return);
                 });
                 window->runMenuCommand(QStringLiteral("mnuRptGenericFormsVertical"));
             }},
            {QStringLiteral("mnuReportPref"), command("mnuReportPref")},
            {QStringLiteral("mnuRptGenericFormsEntry"), command("mnuRptGenericFormsEntry")},
            {QStringLiteral("frmEvtComments"),
             [this] {
                 context->setupOpener()(QStringLiteral("frmEvtComments"),
                                        {{QStringLiteral("EventType"), QStringLiteral("E")},
                                         {QStringLiteral("EventPtr"), sampleEvent()},
                                         {QStringLiteral("EventName"), QStringLiteral("Event 12 - Boys 1600 Meter Run")}});
             }},
            {QStringLiteral("frmEvtAddEdit"),
             [this] {
                 context->editorFlags().AddingEvent = true;
                 context->editorFlags().FirstAddPending = true;
                 context->setupOpener()(QStringLiteral("frmEvtAddEdit"),
                                        {{QStringLiteral("Caption"), QStringLiteral("Add New Event")},
                                         {QStringLiteral("EventPtr"), sampleEvent()}});
             }},
            {QStringLiteral("frmEvtMultiAge"),
             [this] {
                 setup::frmEvtMultiAge groups(context->prompt());
                 groups.LowAge = 0;
                 groups.HighAge = 109;
                 groups.PrelimFinal = true;
                 setup::ApplyMultiAgePreset(groups.MultiArray, setup::MultiAgePreset::StandardA, 0, 109);
                 for (int row = 1; row <= 24; ++row) {
                     groups.MultiArray.set(row, 0, QString::number(row));
                     if (row <= 6)
                         groups.MultiArray.set(row, 3, QStringLiteral("A"));
                 }
                 groups.showMultiAge();
             }},
            {QStringLiteral("frmEventsReNumber"),
             [this] {
                 context->setupOpener()(QStringLiteral("frmEventsReNumber"),
                                        {{QStringLiteral("LowEventNo"), 1}, {QStringLiteral("HighEventNo"), 45}});
             }},
            {QStringLiteral("frmMeetDesc2"), [this] { context->commands().runCommand(QStringLiteral("frmMeetDesc2")); }},
            {QStringLiteral("mnuSeedPref"), command("mnuSeedPref")},
            // Set-up, Language Preferences: the keywords grid, and the event names by meet kind.
            {QStringLiteral("frmLanguage"), command("mnuLanguageKeyWords")},
            {QStringLiteral("frmLanguage_eventnames"), command("mnuLanguageEventNames")},
            {QStringLiteral("frmStdLanes"),
             [this] {
                 context->setupOpener()(QStringLiteral("frmStdLanes"),
                                        {{QStringLiteral("LaneOrAlley"), QStringLiteral("N")},
                                         {QStringLiteral("CustomLanes"), true},
                                         {QStringLiteral("EvtPtr"), sampleEvent()},
                                         {QStringLiteral("EvtNumLtr"), QStringLiteral("12")},
                                         {QStringLiteral("PreLaneSize"), 8},
                                         {QStringLiteral("FinLaneSize"), 9}});
             }},
            {QStringLiteral("frmWaterfall"),
             [this] { context->setupOpener()(QStringLiteral("frmWaterfall"), {{QStringLiteral("CustomType"), QStringLiteral("L")}}); }},
            {QStringLiteral("frmLogInPasswords"), [this] { context->forms().get<shell::frmLogInPasswords>(context->program()).exec(); }},
            {QStringLiteral("frmRestoreChoices"), [this] { context->forms().get<shell::frmRestoreChoices>(context->prompt()).ask(); }},
            {QStringLiteral("frmCLDisplay"),
             [this] {
                 shell::frmCLDisplay& display = context->forms().get<shell::frmCLDisplay>();
                 display.CLFileName = QStringLiteral("/home/official/zorvs/County Championships entries.zip");
                 display.CLPurpose = QStringLiteral("Entries");
                 display.Maker = QStringLiteral("Northfield Athletic Club");
                 display.MeetName = QStringLiteral("County Championships");
                 display.CreateDate = QDate(2025, 5, 3);
                 display.exec();
             }},
            {QStringLiteral("frmMessage"),
             [this] {
                 shell::frmMessage& message = context->forms().get<shell::frmMessage>();
                 message.Mess1 = QStringLiteral("Results have been saved.");
                 message.Mess2 = QStringLiteral("Event 12 Boys 1600 Meter Run Finals");
                 message.DisplayMessage(2, 0.5, 0.3, false);
             }},
            {QStringLiteral("message box"),
             [] {
                 ui::MessageBoxPrompt().message(QStringLiteral("Meet name required !"), shell::ProgramMessageTitle(), ui::Icon::None);
             }},
            {QStringLiteral("error box"),
             [] {
                 ui::MessageBoxPrompt().message(QStringLiteral("Problem closing database: disk I/O error"),
                                                shell::ProgramMessageTitle(), ui::Icon::Error);
             }},
            {QStringLiteral("input box"),
             [] { ui::MessageBoxPrompt().input(QStringLiteral("Enter the new session number :"), shell::ProgramMessageTitle(), QString()); }},
            {QStringLiteral("open dialog"),
             [this] {
                 window->setFileChooser({});
                 window->chooseMeetFile(QStringLiteral("Open / New"), meetDir(), QString(), shell::MeetFileChoice::OpenOrNew);
             }},
            {QStringLiteral("save dialog"),
             [this] {
                 window->setFileChooser({});
                 window->chooseMeetFile(QStringLiteral("Save current database 'County' As"), meetDir(),
                                        QStringLiteral("County"), shell::MeetFileChoice::SaveAs);
             }},
            // The run screen on the 1600 m with two heats seeded.
            {QStringLiteral("mnuRun"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRun"));
             }},
            // The seeding menu over the same meet, all events listed.
            {QStringLiteral("mnuSeeding"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuSeeding"));
             }},
            // The meet-program screen over the same meet, as the meet program and as performance lists.
            {QStringLiteral("mnuRptMeetProgram"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptMeetProgram"));
             }},
            // Performance Lists: the same window in its other mode, kept as a picture of its own.
            {QStringLiteral("frmRptMeetProg_performancelists"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptPsychSheet"));
             }},
            // The entries screen over the same meet.
            {QStringLiteral("mnuRptEntries"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptEntries"));
             }},
            // The meet summary screen over the same meet.
            {QStringLiteral("mnuRptMeetSummary"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptMeetSummary"));
             }},
            {QStringLiteral("mnuRptMedalCount"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptMedalCount"));
             }},
            // The athlete and team report dialogs over the same meet.
            {QStringLiteral("mnuRptAthlete"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptAthlete"));
             }},
            {QStringLiteral("mnuRptTeam"),
             [this] {
                 seedSampleEvent();
                 addTeams();
                 window->runMenuCommand(QStringLiteral("mnuRptTeam"));
             }},
            // The results screen over the same meet.
            {QStringLiteral("mnuRptResults"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptResults"));
             }},
            // The event reports screen over the same meet.
            {QStringLiteral("mnuRptEvent"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptEvent"));
             }},
            // The label screen over the same meet, for award labels and for entry cards.
            {QStringLiteral("mnuLabelAward"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuLabelAward"));
             }},
            {QStringLiteral("frmLabelAward_entry"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuLabelDeck"));
             }},
            // Competitor, mailing and registration labels.
            {QStringLiteral("mnuLabelMailing"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuLabelMailing"));
             }},
            {QStringLiteral("mnuLabelBarCodes"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuLabelBarCodes"));
             }},
            // The sessions report and the warm-up sheet over a meet with a session.
            {QStringLiteral("mnuRptSessions"),
             [this] {
                 addSession();
                 window->runMenuCommand(QStringLiteral("mnuRptSessions"));
             }},
            // The exceptions report screen over a meet with a session.
            {QStringLiteral("mnuRptExceptions"),
             [this] {
                 seedSampleEvent();
                 addSession();
                 window->runMenuCommand(QStringLiteral("mnuRptExceptions"));
             }},
            {QStringLiteral("mnuRptMultiTables"), [this] { window->runMenuCommand(QStringLiteral("mnuRptMultiTables")); }},
            {QStringLiteral("mnuRptAdministrative"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptAdministrative"));
             }},
            // File, Purge: the purge ticks, and the reset and Global Changes event lists.
            {QStringLiteral("mnuPurgeRemoveData"), [this] { window->runMenuCommand(QStringLiteral("mnuPurgeRemoveData")); }},
            {QStringLiteral("mnuPurgeScores"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuPurgeScores"));
             }},
            {QStringLiteral("mnuGlobalChanges"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuGlobalChanges"));
             }},
            // The check-in sheets over a meet with a session.
            {QStringLiteral("mnuRptMeetCheckin"),
             [this] {
                 seedSampleEvent();
                 addSession();
                 window->runMenuCommand(QStringLiteral("mnuRptMeetCheckin"));
             }},
            {QStringLiteral("mnuRptWarmupSheet"),
             [this] {
                 addSession();
                 window->runMenuCommand(QStringLiteral("mnuRptWarmupSheet"));
             }},
            // The score report screen over the same meet, and its Age Criteria dialog with Standard A.
            {QStringLiteral("mnuRptTeamScores"),
             [this] {
                 seedSampleEvent();
                 window->runMenuCommand(QStringLiteral("mnuRptTeamScores"));
             }},
            {QStringLiteral("frmRptScoreCriteria"),
             [this] {
                 reports::frmRptScoreCriteria criteria(context->prompt());
                 common::GridArray ranges = reports::NewAgeCriteriaArray();
                 reports::FillAgePreset(ranges, reports::AgePreset::StandardA);
                 criteria.setMultiArray(ranges);
                 criteria.showDialog();
             }},
            // Results, US Mast News: the format of the masters news report.
            {QStringLiteral("frmRptResultsMasters"),
             [this] { reports::frmRptResultsMasters(context->prompt()).ask(); }},
            {QStringLiteral("frmRunSession"),
             [this] {
                 addSession();
                 auto& sessions = context->forms().get<run::frmRunSession>(session().MeetDatabase(), false, nullptr);
                 sessions.StartSession = 0;
                 sessions.showSessions();
             }},
            {QStringLiteral("frmRunRaceNum_team"),
             [this] {
                 addTeams();
                 auto& number = context->forms().get<run::frmRunRaceNum>(context->prompt(), nullptr);
                 number.FormType = QStringLiteral("A");
                 number.Teams = {{QStringLiteral("LKT - Lakeside Track Club"), 3},
                                 {QStringLiteral("NAC - Northfield Athletic Club"), 1}};
                 number.showPrompt();
                 number.FormType = QStringLiteral("B");
             }},
            {QStringLiteral("frmRunLaneSelect"),
             [this] {
                 auto& lanes = context->forms().get<run::frmRunLaneSelect>(context->prompt(), nullptr);
                 lanes.LowLane = 1;
                 lanes.HighLane = 8;
                 lanes.TitleType = QStringLiteral("C");
                 lanes.TrkField = QStringLiteral("T");
                 lanes.showLaneSelect();
             }},
            {QStringLiteral("frmRunPrefResults"),
             [this] { context->forms().get<run::frmRunPrefResults>(context->prompt(), nullptr).showPreferences(); }},
            {QStringLiteral("frmRunPrefAward"),
             [this] { context->forms().get<run::frmRunPrefAward>(context->prompt(), nullptr).showPreferences(); }},
            {QStringLiteral("frmRunRaceNum"),
             [this] {
                 auto& number = context->forms().get<run::frmRunRaceNum>(context->prompt(), nullptr);
                 number.RaceNo = 9600;
                 number.FormType = QStringLiteral("B");
                 number.showPrompt();
             }},
            // The rank window's Reverse: the range of ranks.
            {QStringLiteral("frmRunRaceNum_ranks"),
             [this] {
                 auto& number = context->forms().get<run::frmRunRaceNum>(context->prompt(), nullptr);
                 number.RaceNo = 1;
                 number.AlternatesNo = 24;
                 number.FormType = QStringLiteral("C");
                 number.showPrompt();
                 number.FormType = QStringLiteral("B");
             }},
            // The cross-country module over two races, and the first race's chute of eight runners.
            {QStringLiteral("frmCCmodule"),
             [this] {
                 const common::GridArray races = addCrossCountryRaces();
                 auto& module = context->forms().get<crosscountry::frmCCmodule>(crossCountryLinks(), nullptr);
                 module.EventArray = races;
                 module.showModule();
             }},
            {QStringLiteral("frmCCRanks"),
             [this] {
                 const common::GridArray races = addCrossCountryRaces();
                 crosscountry::frmCCRanks ranks(crossCountryLinks());
                 ranks.EventPtr = races.text(1, 3).toInt();
                 ranks.EventName = QStringLiteral("#") + races.text(1, 0) + QLatin1Char(' ') + races.text(1, 2);
                 ranks.showRanks();
             }},
            {QStringLiteral("frmCCReadBarCodes"),
             [this] {
                 // Three runners read after the first four of the chute.
                 const common::GridArray races = addCrossCountryRaces();
                 crosscountry::ChuteRanks list(session());
                 list.EventPtr = races.text(1, 3).toInt();
                 list.LoadChuteRanks();
                 for (int r = 5; r <= 8; ++r)
                     list.UpdateCompNo(r, QStringLiteral("0"), list.ChuteRankArray.text(r, 1));
                 crosscountry::frmCCReadBarCodes reader(crossCountryLinks(), list);
                 reader.EvtGender = list.EventGender;
                 reader.LastRank = 4;
                 reader.OldRank = &list.ChuteRankArray;
                 QTimer::singleShot(0, &reader, [&reader] {
                     auto* code = reader.findChild<QLineEdit*>(QStringLiteral("txtBarCode"));
                     for (const char* number : {"46", "44", "42", "77"}) {
                         code->setText(QString::fromLatin1(number));
                         emit code->returnPressed();
                     }
                 });
                 reader.showReader();
             }},
            {QStringLiteral("frmCCDownLoad"),
             [this] {
                 context->settings().ButtonTimerKind = QStringLiteral("TMACH");
                 crosscountry::frmCCDownLoad download(crossCountryLinks());
                 download.showDownload();
                 context->settings().ButtonTimerKind = QStringLiteral("NONE");
             }},
            {QStringLiteral("frmCCTime"),
             [this] {
                 // The first race's eight ranks matched with their eight times.
                 const common::GridArray races = addCrossCountryRaces();
                 const qint64 ptr = races.text(1, 3).toLongLong();
                 db::Database& meet = session().MeetDatabase();
                 meet.execute(QStringLiteral("DELETE FROM CCtime WHERE Event_ptr = ?"), {ptr});
                 for (int rank = 1; rank <= 8; ++rank)
                     meet.insertValues(QStringLiteral("CCtime"), {"Event_ptr", "Ath_no", "Chute_no", "Chute_rank", "Fin_Time"},
                                       {ptr, 0, 1, rank, 955.2 + 7.31 * rank});
                 crosscountry::frmCCTime times(crossCountryLinks());
                 times.EventPtr = int(ptr);
                 times.EventName = QStringLiteral("#") + races.text(1, 0) + QLatin1Char(' ') + races.text(1, 2);
                 times.MatchRanksTimes = true;
                 times.showTimes();
             }},
            {QStringLiteral("frmCCReadFile"),
             [] {
                 crosscountry::frmCCReadFile chooser;
                 chooser.FileArray = common::GridArray(1, 2, 0, 2);
                 const char* const files[][2] = {{"0002.sp8", "10/18/2025 10:42 AM"}, {"0001.sp8", "10/18/2025 10:05 AM"}};
                 for (int r = 1; r <= 2; ++r) {
                     chooser.FileArray.set(r, 0, QString::fromLatin1(files[r - 1][0]));
                     chooser.FileArray.set(r, 1, QString::fromLatin1(files[r - 1][1]));
                 }
                 chooser.showChooser();
             }},
            {QStringLiteral("frmCCReadBarCodesSerial"),
             [this] {
                 crosscountry::ChuteRanks list(session());
                 crosscountry::frmCCReadBarCodesSerial reader(crossCountryLinks(), list);
                 reader.showReader();
             }},
            // Relays: two relay events, the first with relays of three teams.
            {QStringLiteral("mnuRelays"),
             [this] {
                 addRelays();
                 window->runMenuCommand(QStringLiteral("mnuRelays"));
             }},
            // The run screen's Relay Names on the women's relay final: four lanes, the first
            // relay with two legs named and an athlete left to name.
            {QStringLiteral("frmRelayNames"),
             [this] {
                 addRelays();
                 showRelayNames();
             }},
            // Four teams: twelve pairings, the women's Alpha-Bravo and Charlie-Delta stored.
            {QStringLiteral("frmDblDual"),
             [this] {
                 db::Database& meet = session().MeetDatabase();
                 QList<qint64> teams;
                 // Once, however often the window opens.
                 for (const char* name : {"Alpha Track Club", "Bravo Harriers", "Charlie Athletics", "Delta Striders"}) {
                     if (meet.selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_name = 'Alpha Track Club'")))
                         break;
                     db::NewRow team = meet.addNew(QStringLiteral("Team"));
                     team.set(QStringLiteral("Team_name"), QString::fromLatin1(name));
                     team.set(QStringLiteral("Team_abbr"), QString::fromLatin1(name).left(4).toUpper());
                     teams << team.counter();
                     team.update();
                 }
                 if (teams.size() == 4)
                     for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 3}})
                         meet.execute(QStringLiteral("INSERT INTO Dualteams (team_gender, ateam_no, bteam_no) VALUES ('F', ?, ?)"),
                                      {teams[a], teams[b]});
                 auto& dual = context->forms().get<run::frmDblDual>(session(), nullptr);
                 dual.showPairs();
             }},
            {QStringLiteral("frmRunJD"),
             [this] {
                 static common::GridArray decisions;
                 decisions.redim(1, 3, 0, 15);
                 const char* const names[] = {"#12 Ann Ames", "#7 Bea Best", "#31 Cara Cole"};
                 for (int r = 1; r <= 3; ++r) {
                     for (int c = 0; c <= 15; ++c)
                         decisions.set(r, c, QStringLiteral(" "));
                     decisions.set(r, 1, QString::number(r));
                     decisions.set(r, 2, QString::number(r == 2 ? 2 : 1));
                     decisions.set(r, 4, QString::number(r == 3 ? 2 : 1));
                     decisions.set(r, 6, QString::fromLatin1(names[r - 1]));
                     decisions.set(r, 7, QStringLiteral("4:5%1.%2").arg(r + 1).arg(r * 7));
                     decisions.set(r, 8, QString::number(11 - 2 * r));
                 }
                 decisions.set(2, 0, QStringLiteral("1"));
                 auto& jd = context->forms().get<run::frmRunJD>(context->prompt(), session().services().formats(), nullptr);
                 jd.JDarray = &decisions;
                 jd.RndLtr = QStringLiteral("F");
                 jd.showJD();
             }},
            // Long jump attempts of a flight: marks, a foul, a pass and winds.
            {QStringLiteral("frmRunFieldHorizSeries"),
             [this] {
                 db::Database& meet = session().MeetDatabase();
                 const char* const names[] = {"Ames, Ann", "Best, Bea", "Cole, Cara"};
                 const double marks[][3] = {{5.42, 0, 5.61}, {5.10, 5.25, 0}, {4.98, 0, 0}};
                 const char* const statuses[][3] = {{" ", "F", " "}, {" ", " ", "P"}, {" ", "N", "F"}};
                 common::GridArray lanes(1, 3, 0, run::HeatLanesLastColumn);
                 for (int r = 1; r <= 3; ++r) {
                     for (int c = 0; c <= run::HeatLanesLastColumn; ++c)
                         lanes.set(r, c, QStringLiteral(" "));
                     lanes.set(r, run::HeatLaneColumn::Position, QString::number(r));
                     lanes.set(r, run::HeatLaneColumn::CompNo, QString::number(200 + r));
                     lanes.set(r, run::HeatLaneColumn::Name, QString::fromLatin1(names[r - 1]));
                     lanes.set(r, run::HeatLaneColumn::Team, QStringLiteral("RVR"));
                     lanes.set(r, run::HeatLaneColumn::AthNo, QString::number(8000 + r));
                     for (int k = 0; k < 3; ++k) {
                         db::NewRow attempt = meet.addNew(QStringLiteral("SeriesHoriz"));
                         attempt.set(QStringLiteral("Event_ptr"), 902);
                         attempt.set(QStringLiteral("Mult_ptr"), 0);
                         attempt.set(QStringLiteral("Ath_no"), 8000 + r);
                         attempt.set(QStringLiteral("Rnd_ltr"), QStringLiteral("F"));
                         attempt.set(QStringLiteral("Attempt_no"), k + 1);
                         attempt.set(QStringLiteral("Res_dist"), marks[r - 1][k]);
                         attempt.set(QStringLiteral("Res_stat"), QString::fromLatin1(statuses[r - 1][k]));
                         attempt.set(QStringLiteral("Res_wind"), marks[r - 1][k] > 0 ? QStringLiteral("1.4") : QStringLiteral(" "));
                         attempt.update();
                     }
                 }
                 lanes.set(1, run::HeatLaneColumn::ResultShown, QStringLiteral("5.61m"));
                 auto& series = context->forms().get<run::frmRunFieldHorizSeries>(meet, session().services(),
                                                                                  context->prompt(), nullptr);
                 series.EvtPtr = 902;
                 series.Abbr = QStringLiteral("M");
                 series.WindPerAttempt = true;
                 series.EvtName = QStringLiteral("Flight 1  of  1 - Event 14  Women Long Jump");
                 series.HeatLanes = lanes;
                 series.showSeries();
             }},
            // High jump heights of a flight: three heights, codes and a best height.
            {QStringLiteral("frmRunFieldVertSeries"),
             [this] {
                 db::Database& meet = session().MeetDatabase();
                 db::NewRow heights = meet.addNew(QStringLiteral("SeriesVertColumns"));
                 heights.set(QStringLiteral("Event_ptr"), 901);
                 heights.set(QStringLiteral("Mult_ptr"), 0);
                 heights.set(QStringLiteral("flight_no"), 1);
                 heights.set(QStringLiteral("Rnd_ltr"), QStringLiteral("F"));
                 const int cm[] = {150, 155, 160};
                 for (int n = 1; n <= 19; ++n)
                     heights.set(QStringLiteral("h%1_dist").arg(n), n <= 3 ? cm[n - 1] : 0);
                 heights.update();
                 const char* const names[] = {"Ames, Ann", "Best, Bea", "Cole, Cara"};
                 const char* const codes[][3] = {{"O  ", "XO ", "XXX"}, {"P  ", "O  ", "XXO"}, {"XXX", "   ", "   "}};
                 common::GridArray lanes(1, 3, 0, run::HeatLanesLastColumn);
                 for (int r = 1; r <= 3; ++r) {
                     for (int c = 0; c <= run::HeatLanesLastColumn; ++c)
                         lanes.set(r, c, QStringLiteral(" "));
                     lanes.set(r, run::HeatLaneColumn::Position, QString::number(r));
                     lanes.set(r, run::HeatLaneColumn::CompNo, QString::number(100 + r));
                     lanes.set(r, run::HeatLaneColumn::Name, QString::fromLatin1(names[r - 1]));
                     lanes.set(r, run::HeatLaneColumn::Team, QStringLiteral("NAC"));
                     lanes.set(r, run::HeatLaneColumn::AthNo, QString::number(9000 + r));
                     for (int k = 0; k < 3; ++k) {
                         db::NewRow code = meet.addNew(QStringLiteral("SeriesVertical"));
                         code.set(QStringLiteral("Event_ptr"), 901);
                         code.set(QStringLiteral("Mult_ptr"), 0);
                         code.set(QStringLiteral("Ath_no"), 9000 + r);
                         code.set(QStringLiteral("Rnd_ltr"), QStringLiteral("F"));
                         code.set(QStringLiteral("Res_dist"), cm[k]);
                         code.set(QStringLiteral("Res_col"), 0);
                         code.set(QStringLiteral("Res_xx"), QString::fromLatin1(codes[r - 1][k]));
                         code.update();
                     }
                 }
                 lanes.set(2, run::HeatLaneColumn::ResultShown, QStringLiteral("1.60m"));
                 auto& series = context->forms().get<run::frmRunFieldVertSeries>(meet, session().services(),
                                                                                 context->prompt(), nullptr);
                 series.EvtPtr = 901;
                 series.Abbr = QStringLiteral("K");
                 series.RndLtr = QStringLiteral("F");
                 series.EvtName = QStringLiteral("Flight 1  of  1 - Event 12  Girls 13-14 High Jump");
                 series.HeatLanes = lanes;
                 series.showSeries();
             }},
            // Update Start Lists for FinishLynx sharing files: folder, switch and unseeded heats shown.
            {QStringLiteral("frmPhotoStartLists"),
             [this] {
                 addSession();
                 context->settings().FinishTimerKind = QStringLiteral("LYNXF");
                 auto& lists = context->forms().get<devices::frmPhotoStartLists>(session(), context->settings(), [] {},
                                                                                  programDir(), nullptr);
                 lists.InterfaceType = QStringLiteral("P");
                 lists.showStartLists();
             }},
            // Download Alert: a photo-finish file whose lanes do not fit the shown heat.
            {QStringLiteral("frmRunMisMatch"),
             [this] {
                 common::GridArray rows(1, 5, 0, 6);
                 const char* lines[][6] = {{"4", "24", "MARRAPODI, Romain", "France ", "8.31 ", "1 "},
                                           {"3", "5", "BRACKE, Mathias", "Belgique ", "9.51 ", "2 "},
                                           {"6", "263", "michau, marin", "France ", "10.01 ", "3 "},
                                           {"2", "238", "CAIGNAN, Pierre", "France ", "10.85 ", "4 "},
                                           {"9", "171", "Malo, RUHLMANN", "France ", "11.54 ", "5 "}};
                 for (int r = 1; r <= 5; ++r) {
                     rows.set(r, 0, QStringLiteral("00") + QString::fromLatin1(lines[r - 1][0]));
                     for (int c = 1; c <= 6; ++c)
                         rows.set(r, c, QString::fromLatin1(lines[r - 1][c - 1]));
                 }
                 auto& alert = context->forms().get<devices::frmRunMisMatch>(nullptr);
                 alert.setTimerRes(rows);
                 alert.Msg1 = QStringLiteral("Athlete position assignments do not match");
                 alert.Msg2 = QStringLiteral("Contents of Photo Finish data");
                 alert.HeatName = QStringLiteral("Event 7 Heat 1 Round 1");
                 alert.showAlert();
             }},
            // The timing-system choices of the Set-up menu, each with its system selected.
            {QStringLiteral("mnuTimingConsole"),
             [this] {
                 context->settings().FinishTimerKind = QStringLiteral("LYNXS");
                 window->runMenuCommand(QStringLiteral("mnuTimingConsole"));
             }},
            {QStringLiteral("mnuFieldLynxInterface"), command("mnuFieldLynxInterface")},
            {QStringLiteral("mnuButtonInterface"),
             [this] {
                 context->settings().ButtonTimerKind = QStringLiteral("NIELK");
                 window->runMenuCommand(QStringLiteral("mnuButtonInterface"));
             }},
            // The scoreboard: its make, the layout of a generic board and the display request of a
            // Daktronics one.
            {QStringLiteral("mnuScoreboardVendor"),
             [this] {
                 context->settings().ScoreboardKind = QStringLiteral("FAIRM");
                 window->runMenuCommand(QStringLiteral("mnuScoreboardVendor"));
             }},
            {QStringLiteral("frmScbdCustomize"),
             [this] {
                 context->settings().ScoreboardKind = QStringLiteral("GEN");
                 context->commands().runCommand(QStringLiteral("frmScbdCustomize"));
             }},
            {QStringLiteral("frmScbdCtrlF1"),
             [this] {
                 context->settings().ScoreboardKind = QStringLiteral("DAKM");
                 context->commands().runCommand(QStringLiteral("frmScbdCtrlF1"));
             }},
            // Open Serial Port from the run screen's photo-finish menu: every system configured.
            {QStringLiteral("frmTimerOpenPort"),
             [this] {
                 database::ProgramSettingsRecord& settings = context->settings();
                 settings.FinishTimerKind = QStringLiteral("LYNXS");
                 settings.FinishTimerPort = 1;
                 settings.ScoreboardKind = QStringLiteral("DAKM");
                 settings.ButtonTimerKind = QStringLiteral("CHRON");
                 settings.ButtonTimerPort = 3;
                 settings.FieldTimerKind = QStringLiteral("FLYNXS");
                 context->commands().runCommand(QStringLiteral("mnuIntPhotoOpenPort"));
             }},
            // Last: opening another meet closes this one.
            {QStringLiteral("mnuOpenDb"),
             [this] {
                 chosenFile = meetPath(QStringLiteral("County Championships.mdb"));
                 window->setFileChooser([this](const QString&, const QString&, const QString&) { return chosenFile; });
                 window->runMenuCommand(QStringLiteral("mnuOpenDb"));
             }},
        };
    }

    // `keys` typed once the preview of a printout shows, ahead of the window table's look at it.
    void inThePreview(std::function<void()> keys)
    {
        auto* watch = new QTimer(window.get());
        QObject::connect(watch, &QTimer::timeout, watch, [watch, keys] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("frmPrintPreview") || !modal->isVisible())
                return;
            watch->stop();
            watch->deleteLater();
            QApplication::setActiveWindow(modal);
            keys();
        });
        watch->start(0);
    }

    // An event of the meet for the windows that show one: a 1600 m run with two comment lines.
    void sampleSessions()
    {
        const qint64 event = sampleEvent();
        db::Database& meet = session().MeetDatabase();
        if (meet.selectFirst(QStringLiteral("SELECT Sess_ptr FROM Session")))
            return;
        qint64 first = 0;
        for (int n = 1; n <= 2; ++n) {
            db::NewRow row = meet.addNew(QStringLiteral("Session"));
            row.set(QStringLiteral("Sess_no"), n);
            row.set(QStringLiteral("Sess_ltr"), QStringLiteral(" "));
            row.set(QStringLiteral("Sess_name"), n == 1 ? QStringLiteral("Saturday Morning") : QStringLiteral("Saturday Afternoon"));
            row.set(QStringLiteral("Sess_day"), 1);
            row.set(QStringLiteral("Sess_starttime"), n == 1 ? 9 * 3600 : 13 * 3600 + 1800);
            row.set(QStringLiteral("Sess_entrymax"), 3);
            if (n == 1)
                first = row.counter();
            row.update();
        }
        db::NewRow item = meet.addNew(QStringLiteral("Sessitem"));
        item.set(QStringLiteral("Sess_order"), 1);
        item.set(QStringLiteral("Sess_ptr"), first);
        item.set(QStringLiteral("Event_ptr"), event);
        item.set(QStringLiteral("Multi_ptr"), 0);
        item.set(QStringLiteral("Sess_rnd"), QStringLiteral("F"));
        item.set(QStringLiteral("Rept_type"), QStringLiteral("H"));
        item.set(QStringLiteral("Start_time"), QStringLiteral("09:00"));
        item.set(QStringLiteral("am_pm"), QStringLiteral("AM"));
        item.set(QStringLiteral("Timed_finalheats"), 0);
        item.update();
    }
    qint64 sampleEvent()
    {
        db::Database& meet = session().MeetDatabase();
        if (const auto row = meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_no = 12")))
            return row->toLong(QStringLiteral("Event_ptr"));
        db::NewRow row = meet.addNew(QStringLiteral("Event"));
        const QVariantMap values{{QStringLiteral("Event_no"), 12},        {QStringLiteral("Event_ltr"), QStringLiteral(" ")},
                                 {QStringLiteral("Ind_rel"), QStringLiteral("I")}, {QStringLiteral("Event_sex"), QStringLiteral("B")},
                                 {QStringLiteral("Event_gender"), QStringLiteral("M")}, {QStringLiteral("Event_dist"), 1600.0f},
                                 {QStringLiteral("Event_stroke"), QStringLiteral("B")}, {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                                 {QStringLiteral("Low_age"), 0},          {QStringLiteral("High_Age"), 109},
                                 {QStringLiteral("Event_rounds"), 1},     {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                                 {QStringLiteral("Comm_1"), QStringLiteral("Waterfall start, two sections")},
                                 {QStringLiteral("Comm_2"), QStringLiteral("Top 8 score")}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 ptr = row.counter();
        row.update();
        return ptr;
    }

    // A pad of eight athletes of a final as the seeding menu shows it.
    void showSamplePad(const QString& kind)
    {
        using namespace seeding::padcol;
        const bool declaration = kind == QLatin1String("D");
        common::GridArray pad(1, 8, 0, declaration ? LastDeclaration : Last);
        const QStringList names{"Okafor, Daniel", "Lindqvist, Erik", "Moreau, Julien", "Tanaka, Hiro",
                                "Brennan, Liam", "Costa, Rafael", "Nowak, Piotr", "Silva, Bruno"};
        for (int r = 1; r <= 8; ++r) {
            for (int c = 0; c <= pad.lastColumn(); ++c)
                pad.set(r, c, QStringLiteral(" "));
            pad.set(r, EventPtr, "1");
            pad.set(r, EventNumber, "12");
            pad.set(r, IndRel, "I");
            pad.set(r, Title, "Boys 100 Meter Dash");
            pad.set(r, Round, "F");
            pad.set(r, Mark, declaration ? QVariant(r == 3 ? "S" : r % 2 ? "D" : " ") : QVariant(r == 7 || r == 8));
            pad.set(r, Alternate, r == 6);
            pad.set(r, Exhibition, false);
            pad.set(r, Number, QString::number(r));
            pad.set(r, CompNo, QString::number(100 + r * 7));
            pad.set(r, Name, names.at(r - 1));
            pad.set(r, AgeText, "17");
            pad.set(r, TeamAbbr, r % 2 ? "NORTH" : "EAST");
            pad.set(r, SeedShown, QStringLiteral("11.%1").arg(10 + r * 3));
            if (declaration)
                pad.set(r, Note, r == 2 ? "Late declaration by coach" : " ");
        }
        static QString order = QStringLiteral("A");
        seeding::frmScratchPad dialog(session(), order, {});
        dialog.setHeatArray(pad);
        dialog.PadType = kind;
        dialog.HeatNoteTitle = QStringLiteral("Finals");
        dialog.showPad();
    }

    // The sample event seeded into two heats of the teams' athletes, once.
    void seedSampleEvent()
    {
        addTeams();
        const qint64 event = sampleEvent();
        db::Database& meet = session().MeetDatabase();
        if (meet.selectFirst(QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ?"), {event}))
            return;
        meet.execute(QStringLiteral("UPDATE Event SET Event_stat = '1', Num_prelanes = 8, Std_lanes = '1' WHERE Event_ptr = ?"), {event});
        const auto teams = meet.select(QStringLiteral("SELECT Team_no FROM Team ORDER BY Team_abbr"));
        const char* const names[][2] = {{"Okafor", "Grace"}, {"Lindqvist", "Erik"}, {"Whitfield", "Maya"}, {"Moreau", "Luc"},
                                        {"Tanaka", "Ren"},   {"Adeyemi", "Tomi"},   {"Kowalski", "Ana"},  {"Brennan", "Cole"},
                                        {"Silva", "Rafael"}, {"Haddad", "Lina"},    {"Novak", "Petra"}};
        int i = 0;
        for (const auto& [last, first] : names) {
            db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
            athlete.set(QStringLiteral("Last_name"), QString::fromLatin1(last));
            athlete.set(QStringLiteral("First_name"), QString::fromLatin1(first));
            athlete.set(QStringLiteral("Ath_age"), 15 + i % 3);
            athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
            athlete.set(QStringLiteral("Team_no"), teams.at(size_t(i) % teams.size()).value(0));
            const qint64 athNo = athlete.counter();
            athlete.update();
            db::NewRow entry = meet.addNew(QStringLiteral("Entry"));
            entry.set(QStringLiteral("Event_ptr"), event);
            entry.set(QStringLiteral("Ath_no"), athNo);
            entry.set(QStringLiteral("ConvSeed_time"), 262.5 + i * 1.7);
            entry.set(QStringLiteral("Fin_heat"), i < 6 ? 1 : 2);
            entry.set(QStringLiteral("Fin_lane"), i < 6 ? i + 2 : i - 4);
            entry.update();
            ++i;
        }
    }

    // A morning and an afternoon session, once.
    void addSession()
    {
        db::Database& meet = session().MeetDatabase();
        if (meet.selectFirst(QStringLiteral("SELECT * FROM Session")))
            return;
        const std::tuple<int, const char*, int, int> sessions[] = {{1, "Saturday Morning Field and Track", 1, 9 * 3600},
                                                                   {2, "Saturday Afternoon Finals", 1, 14 * 3600}};
        for (const auto& [number, name, day, start] : sessions) {
            db::NewRow row = meet.addNew(QStringLiteral("Session"));
            row.set(QStringLiteral("Sess_no"), number);
            row.set(QStringLiteral("Sess_name"), QString::fromLatin1(name));
            row.set(QStringLiteral("Sess_day"), day);
            row.set(QStringLiteral("Sess_starttime"), start);
            row.update();
        }
    }

    // A few teams as a meet has them, once.
    crosscountry::CrossCountryLinks crossCountryLinks()
    {
        return {session(), context->settings(), context->forms(), context->currentChute(), programDir(),
                &context->devices(), {}, {}};
    }

    // The boys' and girls' 5000 m cross-country races, the boys' first chute with eight runners;
    // the races as the run screen lists them for the module.
    common::GridArray addCrossCountryRaces()
    {
        addTeams();
        db::Database& meet = session().MeetDatabase();
        common::GridArray races(1, 2, 0, 3);
        const char* const names[] = {"Boys 5000 Meter Run CC", "Girls 5000 Meter Run CC"};
        for (int r = 1; r <= 2; ++r) {
            const QString gender = r == 1 ? QStringLiteral("M") : QStringLiteral("F");
            auto existing = meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_no = ?"), {20 + r});
            qint64 ptr = existing ? existing->toLong(QStringLiteral("Event_ptr")) : 0;
            if (!existing) {
                db::NewRow row = meet.addNew(QStringLiteral("Event"));
                const QVariantMap values{{"Event_no", 20 + r}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", gender},
                                         {"Event_gender", gender}, {"Event_dist", 5000}, {"Event_stroke", "C"},
                                         {"Event_Type", "C"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"},
                                         {"Trk_Field", "T"}, {"Res_Meas", "M"}, {"Event_rounds", 1}};
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    row.set(it.key(), it.value());
                ptr = row.counter();
                row.update();
                if (r == 1) {
                    const char* const runners[] = {"Okafor", "Lindqvist", "Moreau", "Tanaka",
                                                   "Fischer", "Gallagher", "Ibarra", "Brennan"};
                    int rank = 0;
                    for (const char* last : runners) {
                        db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
                        athlete.set(QStringLiteral("Last_name"), QString::fromLatin1(last));
                        athlete.set(QStringLiteral("First_name"), QStringLiteral("Sam"));
                        athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
                        athlete.set(QStringLiteral("Ath_age"), 15 + rank % 3);
                        athlete.set(QStringLiteral("Comp_no"), 40 + rank);
                        athlete.set(QStringLiteral("Team_no"), 1 + rank % 3);
                        const qint64 athNo = athlete.counter();
                        athlete.update();
                        meet.insertValues(QStringLiteral("CCrank"),
                                          {"Event_ptr", "Ath_no", "Ath_sex", "Chute_no", "Chute_rank", "Fin_place"},
                                          {ptr, athNo, "M", 1, ++rank, rank});
                    }
                }
            }
            races.set(r, 0, QString::number(20 + r));
            races.set(r, 1, QStringLiteral("F"));
            races.set(r, 2, QString::fromLatin1(names[r - 1]));
            races.set(r, 3, QString::number(ptr));
        }
        return races;
    }

    void addTeams()
    {
        db::Database& meet = session().MeetDatabase();
        if (meet.selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_abbr = 'NAC'")))
            return;
        const char* const teams[][6] = {
            {"NAC", "Northfield Athletic Club", "Northfield AC", "Dana Whitfield", "Springfield", "USA"},
            {"RVR", "Riverside Runners", "Riverside", "Sam Okafor", "Riverside", "USA"},
            {"LKT", "Lakeside Track Club", "Lakeside TC", "Jo Lindqvist", "Toronto", "CAN"},
        };
        for (const auto& t : teams) {
            db::NewRow row = meet.addNew(QStringLiteral("Team"));
            row.set(QStringLiteral("Team_abbr"), QString::fromLatin1(t[0]));
            row.set(QStringLiteral("Team_name"), QString::fromLatin1(t[1]));
            row.set(QStringLiteral("Team_short"), QString::fromLatin1(t[2]));
            row.set(QStringLiteral("Team_head"), QString::fromLatin1(t[3]));
            row.set(QStringLiteral("Team_city"), QString::fromLatin1(t[4]));
            row.set(QStringLiteral("Team_cntry"), QString::fromLatin1(t[5]));
            row.set(QStringLiteral("Team_region"), 1);
            row.update();
        }
    }

    void addRelays()
    {
        addTeams();
        db::Database& meet = session().MeetDatabase();
        if (meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Ind_rel = 'R'")))
            return;
        auto addEvent = [&meet](int number, const QString& gender, float dist) {
            db::NewRow row = meet.addNew(QStringLiteral("Event"));
            const QVariantMap values{{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "R"},
                                     {"Event_sex", gender == QLatin1String("F") ? "W" : "M"}, {"Event_gender", gender},
                                     {"Event_dist", dist}, {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109},
                                     {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"}, {"Res_Meas", "M"},
                                     {"Event_rounds", 1}, {"Num_prelanes", 8}, {"Relay_size", 4}};
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row.set(it.key(), it.value());
            const qint64 ptr = row.counter();
            row.update();
            return ptr;
        };
        const qint64 women = addEvent(21, QStringLiteral("F"), 400);
        addEvent(22, QStringLiteral("M"), 1600);
        const std::tuple<const char*, const char*, double, int, int> relays[] = {
            {"NAC", "A", 47.81, 1, 4}, {"NAC", "B", 50.2, 1, 2}, {"RVR", "A", 48.55, 1, 5}, {"LKT", "A", 0, 0, 0}};
        for (const auto& [abbr, letter, mark, heat, lane] : relays) {
            const qint64 team = meet.selectFirst(QStringLiteral("SELECT Team_no FROM Team WHERE Team_abbr = ?"),
                                                 {QString::fromLatin1(abbr)})->toLong(QStringLiteral("Team_no"));
            db::NewRow row = meet.addNew(QStringLiteral("Relay"));
            row.set(QStringLiteral("Event_ptr"), women);
            row.set(QStringLiteral("Team_no"), team);
            row.set(QStringLiteral("Team_ltr"), QString::fromLatin1(letter));
            row.set(QStringLiteral("Rel_sex"), QStringLiteral("F"));
            row.set(QStringLiteral("ActualSeed_time"), mark);
            row.set(QStringLiteral("ActSeed_course"), QStringLiteral("M"));
            row.set(QStringLiteral("ConvSeed_time"), mark);
            row.set(QStringLiteral("ConvSeed_course"), QStringLiteral("M"));
            row.set(QStringLiteral("Fin_heat"), heat);
            row.set(QStringLiteral("Fin_lane"), lane);
            const qint64 relayNo = row.counter();
            row.update();
            if (QLatin1String(abbr) != QLatin1String("LKT"))
                continue;
            // The relay first in the list gets athletes, two of them on its legs.
            const char* const names[][2] = {{"Okafor", "Ada"}, {"Lindqvist", "Maja"}, {"Brennan", "Siobhan"}};
            for (int i = 0; i < 3; ++i) {
                db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
                athlete.set(QStringLiteral("Last_name"), QString::fromLatin1(names[i][0]));
                athlete.set(QStringLiteral("First_name"), QString::fromLatin1(names[i][1]));
                athlete.set(QStringLiteral("Initial"), QStringLiteral(" "));
                athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("F"));
                athlete.set(QStringLiteral("Team_no"), team);
                athlete.set(QStringLiteral("Ath_age"), 16 + i);
                athlete.set(QStringLiteral("Schl_yr"), QString::number(10 + i));
                athlete.set(QStringLiteral("Comp_no"), 301 + i);
                const qint64 athNo = athlete.counter();
                athlete.update();
                if (i == 2)
                    continue;
                db::NewRow leg = meet.addNew(QStringLiteral("RelayNames"));
                leg.set(QStringLiteral("Event_ptr"), women);
                leg.set(QStringLiteral("Relay_no"), relayNo);
                leg.set(QStringLiteral("Team_no"), team);
                leg.set(QStringLiteral("Team_ltr"), QString::fromLatin1(letter));
                leg.set(QStringLiteral("Ath_no"), athNo);
                leg.set(QStringLiteral("Pos_no"), i + 1);
                leg.set(QStringLiteral("Event_round"), QStringLiteral("F"));
                leg.update();
            }
        }
    }

    // Relay Names as the run screen opens it, on the relays of the women's 4x100 in lanes 2 to 5.
    void showRelayNames()
    {
        namespace H = common::HeatColumn;
        db::Database& meet = session().MeetDatabase();
        const auto event = meet.selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_no = 21"));
        const std::vector<db::Row> relays = meet.select(
            QStringLiteral("SELECT Relay_no, Relay.Team_no, Team_ltr, Team_name FROM Relay JOIN Team ON Team.Team_no = "
                           "Relay.Team_no WHERE Event_ptr = ? ORDER BY Fin_lane"),
            {event->toLong(QStringLiteral("Event_ptr"))});
        roster::RelayNamesInput input;
        input.heatRows.redim(1, int(relays.size()), 0, H::RelayNo);
        for (int r = 1; r <= int(relays.size()); ++r) {
            const db::Row& relay = relays[size_t(r - 1)];
            for (int c = 0; c <= H::RelayNo; ++c)
                input.heatRows.set(r, c, QStringLiteral(" "));
            input.heatRows.set(r, H::Lane, QString::number(r + 1));
            input.heatRows.set(r, H::Name, relay.text(QStringLiteral("Team_name")));
            input.heatRows.set(r, H::TeamAbbr, relay.text(QStringLiteral("Team_ltr")));
            input.heatRows.set(r, H::Competitor, QString::number(relay.toLong(QStringLiteral("Team_no"))));
            input.heatRows.set(r, H::RelayNo, QString::number(relay.toLong(QStringLiteral("Relay_no"))));
        }
        input.heatName = QStringLiteral("Heat  1  of  1  ==  Finals  ==  Event 21  Women 4x100 Meter Relay");
        input.numRnds = 1;
        input.rndLtr = QStringLiteral("F");
        input.curEvtPtr = event->toLong(QStringLiteral("Event_ptr"));
        context->forms()
            .get<roster::frmRelayNames>(meet, session().services(), session().prompt(), nullptr)
            .showRelayNames(input);
    }

    // The windows that show while work goes on, not modally.
    QList<QWidget*> progressWindows()
    {
        auto& counts = context->forms().get<shell::frmCLImpCnt>();
        counts.setImpExpType(QStringLiteral("I"));
        counts.setTeams(QStringLiteral("42"));
        counts.setAthletes(QStringLiteral("1,284"));
        counts.setEntries(QStringLiteral("3,907"));
        counts.setRelays(QStringLiteral("96"));
        counts.setRelNames(QStringLiteral("384"));
        counts.setExceptions(QStringLiteral("3"));
        counts.setElapsedTime(12.5f);
        counts.setShowOk(true);
        auto& counter = context->forms().get<shell::frmCLCounter>();
        counter.setHeading(QStringLiteral("Importing Athletes"));
        counter.setCounter(QStringLiteral("1,284"));
        auto& generic = context->forms().get<shell::frmGenericCounter>();
        generic.setLabel1(QStringLiteral("Events Seeded :"));
        generic.setLabel2(QStringLiteral("Entries Seeded :"));
        generic.setCounter1(QStringLiteral("118"));
        generic.setCounter2(QStringLiteral("3,907"));
        generic.setShowOk(true);
        static QPointer<ui::BusyWaitWindow> wait;
        if (!wait) {
            wait = new ui::BusyWaitWindow;
            context->forms().add(wait);
        }
        wait->step(QStringLiteral("/home/official/zorvs/County Championships.mdb"),
                   {QStringLiteral("Run 1 on FINISH-PC"), QStringLiteral("Clerk 1 on FIELD-PC")}, 2500);
        static QPointer<ui::ProgressWindow> printing;
        if (!printing) {
            printing = new ui::ProgressWindow;
            context->forms().add(printing);
        }
        printing->setHeading(QStringLiteral("Meet Program"));
        printing->step(QStringLiteral("Page 212 of 823"));
        return {&counts, &counter, &generic, wait, printing};
    }
};

TEST_F(ScreensTest, AccessKeysAreUniqueInEveryMenuAndWindow)
{
    QStringList clashes = accessKeyClashes(window.get());
    // The mode command offers the other mode once a meet is open shared.
    session().setMultiUserMode(true);
    window->setMenuState();
    clashes << accessKeyClashes(window.get());
    session().setMultiUserMode(false);
    window->setMenuState();

    QStringList opened;
    for (const auto& [name, open] : everyWindow())
        opened << whileOpen(open, [&clashes](QWidget& shown) { clashes << accessKeyClashes(&shown); });
    for (QWidget* progress : progressWindows())
        clashes << accessKeyClashes(progress);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
    EXPECT_GE(opened.size(), everyWindow().size()) << opened.join(u' ').toStdString();
}

// Every grid and list of every window, once it has the keyboard, shows where the keyboard is: its
// current cell, painted otherwise than without the keyboard. On a grid typed into, a column typed
// from that cell, the one the grid opens on, as an official types without looking (a value, Enter,
// another, Enter) shows each value where it was taken. On the row it opens on, the keys typed on
// each cell that takes no typing go only where the screen hands them on (a cell naming its row:
// those below), stored there and nowhere else; everywhere else they are named whole as not taken,
// nothing of the grid nor of the meet changed, read back. Each cell of that row that takes typing
// holds no more than its column takes, the same however it is opened (typed into, reached by a
// move, opened again, handed keys). The rules are read from the screens opened, so a new grid
// joins by itself and hands no keys on.
TEST_F(ScreensTest, EveryGridShowsWhereTheKeyboardIsAndTakesOrNamesWhatIsTypedThere)
{
    GridTyping typing;
    typing.said = [this] { return prompt().texts(); };
    typing.stored = [this] { return meetRows(); };
    // What each grid's opening column takes, where 7 and 8 are no values of it (a third: the
    // message each is refused with, where the window takes none as it opens).
    typing.columnValues = {
        {QStringLiteral("frmScratchPad TDBGridScrPad"), {QStringLiteral("d"), QStringLiteral("s")}},
        {QStringLiteral("frmRecords TDBGridRecords"), {QStringLiteral("4:10.50"), QStringLiteral("2024")}},
        // An event's number hands its keys to the line's start.
        {QStringLiteral("frmSessions TDBGridSessLines"), {QStringLiteral("0345"), QStringLiteral("0400")}},
        // A row number typed moves the row: the first row's own number keeps it there.
        {QStringLiteral("frmSeedPreview TDBGridSeeding"), {QStringLiteral("1"), QStringLiteral("1")}},
        // The first row's one lane.
        {QStringLiteral("frmStdLanes TDBGridStdLanes"), {QStringLiteral("1"), QStringLiteral("1")}},
        {QStringLiteral("frmCCRanks TDBGridRanks"), {QStringLiteral("40"), QStringLiteral("41")}},
        {QStringLiteral("frmCCTime TDBGridRanks"), {QStringLiteral("41"), QStringLiteral("42")}},
        // The first relay's own letter: its legs stay its own for Relay Names.
        {QStringLiteral("frmRelays TDBGridRelEntries_0"), {QStringLiteral("a"), QStringLiteral("a")}},
        {QStringLiteral("frmRelays TDBGridRelEntries"), {QStringLiteral("47.50"), QStringLiteral("49.10")}},
        {QStringLiteral("frmRelays TDBGridPreFinNames"), {QStringLiteral("301"), QStringLiteral("302")}},
        // No relay of the heat chosen yet: a number typed is refused, said.
        {QStringLiteral("frmRelayNames TDBGridPreFinNames"),
         {QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("Invalid Competitor Number or Athlete not eligible.")}},
        {QStringLiteral("frmRunFieldVertSeries TDBGridHts"), {QStringLiteral("1.70"), QStringLiteral("1.75")}},
        {QStringLiteral("frmRunFieldVertSeries TDBGridSeries"), {QStringLiteral("xo"), QStringLiteral("o")}},
        // A mark, then its wind.
        {QStringLiteral("frmRunFieldHorizSeries TDBGridSeries"), {QStringLiteral("5.50"), QStringLiteral("1.2")}},
    };
    // The cells that name their row, and the cell of the row that takes the keys typed on them:
    // a place its points, an event's number its start, a row's number its declaration or its age
    // range, a finisher's name or team the number, a judged athlete's place, heat and name the
    // judges' place, a jumper's position, number, name and team the first height's codes, an
    // entry's conversion its mark. Every other cell names the keys typed on it.
    typing.handedOn = {
        {QStringLiteral("frmScoreSetup TDBGridScoring Place"), QStringLiteral("Male Indiv")},
        {QStringLiteral("frmSessions TDBGridSessLines Evt #"), QStringLiteral("Start")},
        {QStringLiteral("frmScratchPad TDBGridScrPad Row"), QStringLiteral("DEC")},
        {QStringLiteral("frmEvtMultiAge TDBGridMultiAge "), QStringLiteral("Low Age")},
        {QStringLiteral("frmRptScoreCriteria TDBGridMultiAge "), QStringLiteral("Low Age")},
        {QStringLiteral("frmCCRanks TDBGridRanks Name"), QStringLiteral("Comp#")},
        {QStringLiteral("frmCCRanks TDBGridRanks Team"), QStringLiteral("Comp#")},
        {QStringLiteral("frmCCTime TDBGridRanks Rank"), QStringLiteral("Comp#")},
        {QStringLiteral("frmCCTime TDBGridRanks Name"), QStringLiteral("Comp#")},
        {QStringLiteral("frmCCTime TDBGridRanks Team"), QStringLiteral("Comp#")},
        {QStringLiteral("frmRunJD TDBGridJD Place"), QStringLiteral("JD PL")},
        {QStringLiteral("frmRunJD TDBGridJD Heat#"), QStringLiteral("JD PL")},
        {QStringLiteral("frmRunJD TDBGridJD Heat PL"), QStringLiteral("JD PL")},
        {QStringLiteral("frmRunJD TDBGridJD Athlete Name"), QStringLiteral("JD PL")},
        {QStringLiteral("frmRunFieldVertSeries TDBGridSeries Pos"), QStringLiteral("1.50")},
        {QStringLiteral("frmRunFieldVertSeries TDBGridSeries Comp#"), QStringLiteral("1.50")},
        {QStringLiteral("frmRunFieldVertSeries TDBGridSeries Athlete"), QStringLiteral("1.50")},
        {QStringLiteral("frmRunFieldVertSeries TDBGridSeries Team"), QStringLiteral("1.50")},
        {QStringLiteral("frmAthAddEdit TDBGridSelEntries Conv"), QStringLiteral("Entry Mark")},
    };
    // The records' date, holder, relay names and affiliation, as long as the meet keeps them.
    typing.columnLengths = {
        {QStringLiteral("frmRecords TDBGridRecords Year"), 4},
        {QStringLiteral("frmRecords TDBGridRecords Mon"), 2},
        {QStringLiteral("frmRecords TDBGridRecords Day"), 2},
        {QStringLiteral("frmRecords TDBGridRecords Record Holder"), 39},
        {QStringLiteral("frmRecords TDBGridRecords Relay Names"), 50},
        {QStringLiteral("frmRecords TDBGridRecords Affiliation"), 24},
    };
    QStringList problems;
    int grids = 0;
    for (const auto& [name, open] : everyWindow())
        whileOpen(open, [&](QWidget& shown) {
            grids += int(shown.findChildren<QAbstractItemView*>().size());
            for (const QString& problem : currentCellProblems(shown, typing))
                problems << name + QStringLiteral(": ") + problem;
            closeWithoutKeeping(shown);
        });
    // Each of the window's words met in a window opened.
    const QString checked = typing.checked.join(u'\n') + u'\n';
    for (auto it = typing.handedOn.cbegin(); it != typing.handedOn.cend(); ++it)
        if (!checked.contains(it.key() + QStringLiteral(" handed\n")))
            problems << it.key() + QStringLiteral(": no window opened hands its keys on");
    for (auto it = typing.columnLengths.cbegin(); it != typing.columnLengths.cend(); ++it)
        if (!checked.contains(it.key() + QStringLiteral(" opened\n")))
            problems << it.key() + QStringLiteral(": no window opened shows it taking typing");
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_GT(grids, 50);
    EXPECT_GT(typing.checked.filter(QStringLiteral(" named")).size(), 60);
    EXPECT_GT(typing.checked.filter(QStringLiteral(" opened")).size(), 60);
}

// Every editable list of every window, a box typed into as well as chosen from, holds no blanks
// the official cannot see: where it shows nothing, a click in it (where the official clicks, past
// anything it holds) and a letter typed there make the letter its text, no blank standing before
// it nor filling the box so that the letter is refused; a value it shows has no blank about it.
// The lists are found in the windows as they show, so a new one joins by itself; each one shown
// is typed into where a window shows it taking typing.
TEST_F(ScreensTest, EveryEditableListTakesWhatIsTypedIntoIt)
{
    QStringList problems;
    QSet<QString> shownLists;
    QSet<QString> typedInto;
    for (const auto& [name, open] : everyWindow())
        whileOpen(open, [&](QWidget& shown) {
            // The toolkit's own preview keeps its zoom box as the toolkit has it.
            if (qobject_cast<QPrintPreviewDialog*>(&shown))
                return closeWithoutKeeping(shown);
            for (QComboBox* list : shown.findChildren<QComboBox*>()) {
                if (list->window() != &shown || !list->isEditable() || !list->isVisible())
                    continue;
                const QString key = shown.objectName() + u' ' + list->objectName();
                shownLists.insert(key);
                if (!list->isEnabled())
                    continue;
                typedInto.insert(key);
                QLineEdit* line = list->lineEdit();
                const QString before = list->currentText();
                QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 3, line->height() / 2));
                QCoreApplication::processEvents();
                if (QApplication::focusWidget() != line && QApplication::focusWidget() != list) {
                    problems << name + QStringLiteral(": a click in ") + list->objectName() + QStringLiteral(" gives it no keyboard");
                    continue;
                }
                strikeOnTheKeyboard(Qt::Key_X);
                const QString now = list->currentText();
                // A value it shows stands as shown, no blank about it; where it shows none, x is all.
                const bool taken = before.trimmed().isEmpty() ? now.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0
                                                               : before == before.trimmed();
                if (!taken)
                    problems << name + u' ' + list->objectName() + QStringLiteral(": showing \"") + before
                                    + QStringLiteral("\", a click in it and x typed leave \"") + now + u'"';
                list->setEditText(before);
            }
            closeWithoutKeeping(shown);
        });
    for (const QString& key : shownLists)
        if (!typedInto.contains(key))
            problems << key + QStringLiteral(" is typed into by no row of the window table: add one that shows it taking typing");
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_GE(typedInto.size(), 8) << QStringList(typedInto.cbegin(), typedInto.cend()).join(u' ').toStdString();
}

// The window's own class, also one that declares no meta-object of its own.
QString classNameOf(const QWidget& window)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
    const QString full = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(window.metaObject()->className());
    std::free(name);
    return full.section(QStringLiteral("::"), -1);
}

// Each window worked by the keyboard alone: the keyboard where the window's rule puts it as it
// opens; Tab and Shift+Tab round every control and back, changing no choice; Esc on an open list
// closing only the list; Enter on a focused Cancel or Close pressing it; opened again, one Alt and
// the letter of Close (Cancel) closing it, and Esc where it is Cancel. Every window class of the
// program is opened here, so a new one joins by itself; the access letters of each are written
// out for a person to read.
TEST_F(ScreensTest, EveryWindowIsWorkedFromTheKeyboardAlone)
{
    QStringList problems;
    QStringList letters;
    QSet<QString> opened{classNameOf(*window)};
    // Boxes that refuse to be left empty, filled as the official would before walking on.
    const QHash<QString, std::function<void(QWidget&)>> readyToWalk{
        {QStringLiteral("frmSessAddEdit"),
         [](QWidget& editor) { editor.findChild<QLineEdit*>(QStringLiteral("txtSessData_2"))->setText(QStringLiteral("1")); }},
        {QStringLiteral("frmEvtAddEdit"),
         [](QWidget& editor) {
             for (const char* lanes : {"txtNumPreLanes", "txtNumFinLanes"})
                 editor.findChild<QLineEdit*>(QString::fromLatin1(lanes))->setText(QStringLiteral("8"));
         }},
    };
    // Where the keyboard is as a window opens, where the window's own rule puts it elsewhere than
    // on its first control: Age Criteria's ages are typed from the opening, Team Reports opens on
    // OK, Password Administration on Done, High Jump Heights on its heights.
    const QHash<QString, QString> keyboardAtOpening{
        {QStringLiteral("frmRptScoreCriteria"), QStringLiteral("TDBGridMultiAge")},
        {QStringLiteral("frmRptTeams"), QStringLiteral("cmdOk")},
        {QStringLiteral("frmLogInAdminPassWords"), QStringLiteral("cmdOk")},
        // The heights window opens on the first height not yet typed.
        {QStringLiteral("frmRunFieldVertSeries"), QStringLiteral("TDBGridHts")},
    };
    // The windows that Esc closes as their Cancel does.
    const QSet<QString> escCancels{QStringLiteral("frmSessAddEdit")};
    const auto placeOf = [](const QString& name, const QWidget& shown) {
        return name == shown.objectName() ? name : name + QStringLiteral(" (") + shown.objectName() + u')';
    };
    for (const auto& [name, open] : everyWindow()) {
        bool escapable = false;
        whileOpen(open, [&](QWidget& shown) {
            const QString place = placeOf(name, shown);
            opened.insert(classNameOf(shown));
            escapable = escapable || escCancels.contains(shown.objectName());
            if (const auto at = keyboardAtOpening.constFind(shown.objectName());
                at != keyboardAtOpening.constEnd() && keyboardIn(shown) != *at)
                problems << place + QStringLiteral(": opens with the keyboard in ") + keyboardIn(shown)
                                + QStringLiteral(", not ") + *at;
            if (const auto ready = readyToWalk.constFind(shown.objectName()); ready != readyToWalk.constEnd())
                (*ready)(shown);
            const qsizetype told = prompt().texts().size();
            const QStringList found = keyboardWalkProblems(shown);
            for (const QString& problem : found)
                problems << place + QStringLiteral(": ") + problem;
            // What the window said on the way, which may be why the keyboard stayed.
            if (!found.isEmpty())
                for (const QString& said : prompt().texts().mid(told))
                    problems << place + QStringLiteral(": said \"") + said + u'"';
            letters << place + QStringLiteral(": ") + accessLetters(shown).join(QStringLiteral(", "));
            QString pressed;
            // Pressed, it closes the window or asks first whether to keep what was changed (a walk
            // through cells that count as entered, a declaration's, leaves a pad to ask).
            const qsizetype asked = prompt().shown().size();
            if (shown.isVisible() && !enterPressesCancelOrClose(shown, &pressed) && !questionSince(asked))
                problems << place + QStringLiteral(": Enter on the focused ") + pressed + QStringLiteral(" did not press it");
            closeWithoutKeeping(shown);
        });
        // Opened again: Alt and the letter of Close (Cancel) closes it at once, and so does Esc
        // where it is Cancel.
        whileOpen(open, [&](QWidget& shown) {
            const QChar letter = closingLetter(shown);
            if (!letter.isNull() && !closedBy(shown, Qt::Key(letter.unicode()), Qt::AltModifier))
                problems << placeOf(name, shown) + QStringLiteral(": Alt+") + letter + QStringLiteral(" did not close it");
            // Closed by its button's letter alone: a button still held down would be pressed again
            // a moment later, closing the window once more as it next opens.
            for (const QAbstractButton* button : shown.findChildren<QAbstractButton*>())
                if (!letter.isNull() && !button->isCheckable() && button->isDown())
                    problems << placeOf(name, shown) + QStringLiteral(": Alt+") + letter + QStringLiteral(" closed it with ")
                                    + button->objectName() + QStringLiteral(" still held down, to be pressed again");
        });
        if (escapable)
            whileOpen(open, [&](QWidget& shown) {
                if (escCancels.contains(shown.objectName()) && !closedBy(shown, Qt::Key_Escape))
                    problems << placeOf(name, shown) + QStringLiteral(": Esc did not close it");
            });
    }
    for (QWidget* progress : progressWindows())
        opened.insert(classNameOf(*progress));
    // Import Picture shows only the file chooser, which is in the table.
    opened.insert(QStringLiteral("frmSelPicture"));
    for (const QString& declared : windowClassesOfSource(QStringLiteral(VELMORA_SOURCE_DIR "/src")))
        if (!opened.contains(declared.section(u' ', 0, 0)))
            problems << QStringLiteral("the window ") + declared + QStringLiteral(" is opened by no row of the window table");
    QFile list(QStringLiteral(VELMORA_SCREENSHOT_DIR "/access-letters.txt"));
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOT_DIR));
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        list.write(letters.join(u'\n').toUtf8() + '\n');
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The keys of `keys` typed to the control that has the keyboard, as a keyboard sends them.
void typeToTheKeyboard(const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys)
{
    for (const auto& [key, modifiers] : keys)
        strikeOnTheKeyboard(key, modifiers);
}

// The keyboard in a password box as the official puts it there: a click on it, after a click on
// the option of its row where only the chosen user's box takes a password. Whether it now takes
// letters and digits.
bool typingInto(QLineEdit& box, QWidget& window)
{
    const auto takes = [&box] {
        QTest::mouseClick(&box, Qt::LeftButton);
        if (QApplication::focusWidget() != &box)
            return false;
        const int before = int(box.text().size());
        typeToTheKeyboard({{Qt::Key_A, Qt::NoModifier}, {Qt::Key_1, Qt::NoModifier}});
        const bool taken = box.text().size() == before + 2;
        typeToTheKeyboard({{Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}});
        return taken && QApplication::focusWidget() == &box;
    };
    if (takes())
        return true;
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        if (option->window() != &window || !option->isVisible() || !option->isEnabled() || option->isChecked())
            continue;
        QTest::mouseClick(option, Qt::LeftButton);
        if (takes())
            return true;
    }
    return false;
}

// Every password box of every window: a letter or digit typed with Alt, Ctrl or the logo key held
// (an official reaching for a menu or a command) is no character of the password, as the log-in
// has it. The boxes are found in the windows as they show, so a new one joins by itself.
TEST_F(ScreensTest, EveryPasswordBoxTakesNoKeyTypedWithAltCtrlOrTheLogoKey)
{
    QStringList problems;
    QStringList tried;
    for (const auto& [name, open] : everyWindow()) {
        whileOpen(open, [&](QWidget& shown) {
            // Keys the window binds to a control or command would work those, as they should.
            QSet<QString> bound;
            for (const QString& letter : accessLetters(shown))
                bound.insert(normalKey(letter.section(u' ', 0, 0)));
            for (const QAction* action : shown.findChildren<QAction*>())
                bound.insert(normalKey(action->shortcut().toString(QKeySequence::PortableText)));
            QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> commands;
            const std::pair<Qt::Key, Qt::KeyboardModifiers> held[] = {
                {Qt::Key_W, Qt::AltModifier}, {Qt::Key_X, Qt::AltModifier},     {Qt::Key_Y, Qt::AltModifier},
                {Qt::Key_7, Qt::AltModifier}, {Qt::Key_9, Qt::AltModifier},     {Qt::Key_K, Qt::ControlModifier},
                {Qt::Key_J, Qt::ControlModifier}, {Qt::Key_Q, Qt::MetaModifier}};
            for (const auto& [key, modifiers] : held)
                if (!bound.contains(normalKey(QKeySequence(modifiers | key).toString(QKeySequence::PortableText))))
                    commands << std::pair{key, modifiers};
            for (QLineEdit* box : shown.findChildren<QLineEdit*>()) {
                if (box->window() != &shown || !box->isVisible() || box->echoMode() == QLineEdit::Normal
                    || box->echoMode() == QLineEdit::NoEcho)
                    continue;
                const QString place = name + u' ' + box->objectName();
                if (!typingInto(*box, shown)) {
                    problems << place + QStringLiteral(": takes no letters and digits, whatever is chosen");
                    continue;
                }
                tried << place;
                typeToTheKeyboard(commands);
                if (!shown.isVisible()) {
                    problems << place + QStringLiteral(": a key with Alt, Ctrl or the logo key closed the window");
                    return;
                }
                if (!box->text().isEmpty())
                    problems << place + QStringLiteral(": keys with Alt, Ctrl or the logo key put \"") + box->text()
                                    + QStringLiteral("\" into it");
                box->clear();
            }
        });
    }
    // The log-in's, the administrator's of each user and their confirmations, the live pages' and
    // the online-entry log-in's at least.
    EXPECT_GE(tried.size(), 1 + 2 * 9 + 2) << tried.join(u'\n').toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// A box held to a length or a mask (its own or its list's, not a cell's editor or a number
// box's), shown and open to typing.
bool heldToALength(const QLineEdit& box, const QWidget& window)
{
    constexpr int NoLimit = 32767; // the toolkit's length of a box given none
    if (box.window() != &window || !box.isVisible() || !box.isEnabled() || box.isReadOnly()
        || (box.maxLength() >= NoLimit && box.inputMask().isEmpty()))
        return false;
    for (const QWidget* w = box.parentWidget(); w && w != &window; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return false;
    return true;
}

// Two characters the box with the keyboard takes typed into it emptied, digits where it takes
// them: the first to fill it, the second to type over it. None where it takes fewer than two.
std::optional<std::pair<char, char>> charactersItTakes(QLineEdit& box)
{
    QList<char> taken;
    for (const char c : {'1', '2', 'a', 'b', 'Y', 'N', 'L', 'M', 'E', 'F', 'S', '*', '+'}) {
        box.clear();
        QTest::keyClick(QApplication::focusWidget(), c);
        // A mask's own characters (a time's colon) aside.
        QString holds = box.text();
        if (!box.inputMask().isEmpty())
            holds.removeIf([](QChar h) { return !h.isLetterOrNumber(); });
        if (holds.compare(QString(QChar::fromLatin1(c)), Qt::CaseInsensitive) == 0)
            taken << c;
        if (taken.size() == 2)
            return std::pair{taken[0], taken[1]};
    }
    return std::nullopt;
}

// The box filled to its length with `c`, as an official finds a full one.
void fillFull(QLineEdit& box, char c)
{
    box.setText(QString(box.inputMask().isEmpty() ? box.maxLength() : int(box.inputMask().size()), QChar::fromLatin1(c)));
}

// The field of a form that `box` is the text of: its list, or the box.
QWidget* fieldOfBox(QLineEdit& box)
{
    auto* list = qobject_cast<QComboBox*>(box.parentWidget());
    return list && list->lineEdit() == &box ? static_cast<QWidget*>(list) : &box;
}

// Whether the keyboard is in `field`, whose text `box` is.
bool keyboardIn(const QWidget& field, const QLineEdit& box)
{
    return QApplication::focusWidget() == &field || QApplication::focusWidget() == &box;
}

// The keyboard brought to `field`, its box filled full, by Tab from the control before it in the
// window's tab order, as the toolkit brings it (where that control keeps Tab for itself, the
// Tab's arrival alone).
void tabbedToFull(QWidget& field, QLineEdit& box, char c)
{
    QWidget* before = field.previousInFocusChain();
    while (before && before != &field
           && (before->window() != field.window() || !before->isVisible() || !before->isEnabled()
               || !(before->focusPolicy() & Qt::TabFocus) || before->focusProxy() || field.isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before && before != &field) {
        before->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    fillFull(box, c);
    if (before && before != &field)
        strikeOnTheKeyboard(Qt::Key_Tab);
    if (!keyboardIn(field, box)) {
        fillFull(box, c);
        field.setFocus(Qt::TabFocusReason);
    }
}

// Every box of every window held to a length or a mask, full as an official meets it: reached by
// Tab, the next key typed replaces its text; in a form that checks it as it is left, refused by
// that check, the key typed after the message replaces it as well (the cursor where its entry
// puts it, the text selected). The boxes are found in the windows as they show, so a new one
// joins by itself; those refused are those the window's form checks.
TEST_F(ScreensTest, EveryBoxHeldToALengthIsTypedOverReachedByTabOrRefused)
{
    // Every box of the athlete editor the meet may ask for, asked for.
    common::MeetSettingsRecord& settings = session().MeetSettings();
    for (bool* on : {&settings.enter_middleinitial, &settings.Enter_birthdate, &settings.Enter_ages,
                     &settings.Enter_schoolyr, &settings.enter_regno, &settings.enter_athstat, &settings.enter_citizenof,
                     &settings.use_compnumbers, &settings.Use_hometown})
        *on = true;
    QStringList problems;
    QStringList tabbed;
    QStringList refused;
    // Whether `typed` replaced the full text `full` of `box`, said as `how` when not.
    const auto typedOver = [&problems](const QLineEdit& box, const QString& full, char typed, const QString& how) {
        const QString c(QChar::fromLatin1(typed));
        if (box.text() == full || !box.text().startsWith(c, Qt::CaseInsensitive) || box.text().count(c, Qt::CaseInsensitive) != 1)
            problems << how + QStringLiteral(" full, \"") + full + QStringLiteral("\" and ") + c + QStringLiteral(" typed leave \"")
                            + box.text() + u'"';
    };
    const auto type = [](char c) {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, c);
        QCoreApplication::processEvents();
    };
    for (const auto& [name, open] : everyWindow()) {
        whileOpen(open, [&](QWidget& shown) {
            const QList<ui::TypedForm*> forms = shown.findChildren<ui::TypedForm*>();
            for (QLineEdit* box : shown.findChildren<QLineEdit*>()) {
                if (!heldToALength(*box, shown))
                    continue;
                QWidget& field = *fieldOfBox(*box);
                const QString place = name + u' ' + nameOf(&field);
                // What it held, put back once typed over: a box left refused would keep the
                // keyboard from the next. One the field before it keeps the keyboard from, refusing
                // what that holds, is passed over.
                const QString held = box->text();
                field.setFocus(Qt::OtherFocusReason);
                QCoreApplication::processEvents();
                if (!keyboardIn(field, *box))
                    continue;
                const auto takes = charactersItTakes(*box);
                box->setText(held);
                if (!takes) {
                    problems << place + QStringLiteral(": takes fewer than two of the characters tried");
                    continue;
                }
                const auto [fill, typed] = *takes;
                tabbedToFull(field, *box, fill);
                if (!keyboardIn(field, *box)) {
                    box->setText(held);
                    continue;
                }
                tabbed << place;
                QString full = box->text();
                type(typed);
                typedOver(*box, full, typed, place + QStringLiteral(": reached by Tab"));
                for (ui::TypedForm* form : forms) {
                    if (!form->checks(&field))
                        continue;
                    refused << place;
                    field.setFocus(Qt::MouseFocusReason);
                    fillFull(*box, fill);
                    full = box->text();
                    QCoreApplication::processEvents();
                    form->refused(&field);
                    type(typed);
                    typedOver(*box, full, typed, place + QStringLiteral(": refused"));
                }
                box->setText(held);
            }
        });
    }
    // The athlete editor's birth date, team and competitor number and the session's start at least.
    EXPECT_GE(tabbed.size(), 100) << tabbed.join(u'\n').toStdString();
    EXPECT_GE(refused.size(), 4) << refused.join(u'\n').toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Every list and grid of every window, reached by Tab: Space on each shown cell of its current row
// does what a click there does (ticks the round, opens the row to edit, asks to delete it), and
// nothing where a click does nothing. The lists are found in the windows as they show, so a new
// one joins by itself; those whose rows a click works are written out for a person to read.
TEST_F(ScreensTest, EveryListsRowsAreWorkedBySpaceAsByAClick)
{
    QStringList problems;
    QStringList worked;
    const auto said = [this] { return prompt().texts(); };
    for (const auto& [name, open] : everyWindow()) {
        int lists = 0;
        whileOpen(open, [&lists](QWidget& shown) { lists = int(clickableLists(shown).size()); });
        for (int k = 0; k < lists; ++k) {
            QString list;
            QStringList bySpace;
            QStringList byClick;
            for (const bool space : {true, false}) {
                whileOpen(open, [&, space](QWidget& shown) {
                    const QList<QAbstractItemView*> found = clickableLists(shown);
                    if (k >= found.size())
                        return;
                    // Each from the meet as it was: what the first stored (a round's manual
                    // seeding) is undone for the second.
                    const db::Transaction undone(session().MeetDatabase());
                    list = name + u' ' + (found.at(k)->objectName().isEmpty() ? QString::fromLatin1(found.at(k)->metaObject()->className())
                                                                              : found.at(k)->objectName());
                    (space ? bySpace : byClick) = worksOfEachColumn(shown, *found.at(k), space, said);
                });
            }
            if (bySpace != byClick)
                problems << list + QStringLiteral(":\n  Space: ") + bySpace.join(QStringLiteral("\n         "))
                                + QStringLiteral("\n  click: ") + byClick.join(QStringLiteral("\n         "));
            for (const QString& work : byClick)
                if (!work.endsWith(QStringLiteral(": ")) && !work.endsWith(QStringLiteral("own")))
                    worked << list + u' ' + work;
        }
    }
    QFile out(QStringLiteral(VELMORA_SCREENSHOT_DIR "/lists-a-click-works.txt"));
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOT_DIR));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        out.write(worked.join(u'\n').toUtf8() + '\n');
    // The lists the official reported: a round ticked on the seeding menu, a division and a region
    // opened to edit.
    for (const char* list : {"mnuSeeding TDBGridEvt", "mnuDivisionsSetup TDBGridDivisions", "mnuRegionsSetup TDBGridRegions"})
        EXPECT_TRUE(std::any_of(worked.cbegin(), worked.cend(), [list](const QString& w) { return w.startsWith(QLatin1String(list)); }))
            << list << " is worked by no click:\n" << worked.join(u'\n').toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(ScreensTest, EveryWindowFitsTheScreenAndItsControlsFitTheWindow)
{
    // Run with a screen of a given size (see the build's screenshot tests).
    if (!qgetenv("QT_QPA_PLATFORM").contains("configfile"))
        GTEST_SKIP() << "no screen size given";
    QDir(QStringLiteral(VELMORA_SCREENSHOT_DIR "/") + screenSizeName()).removeRecursively();
    QStringList problems;
    auto look = [&problems](QWidget& shown, const QString& name) {
        for (const QString& problem : layoutProblems(shown))
            problems << name + QStringLiteral(": ") + problem;
        savePicture(shown, name);
    };
    QCoreApplication::processEvents();
    look(*window, QStringLiteral("frmVelmora"));
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (!menu->objectName().startsWith(u"mnu"))
            continue; // the bar's own overflow menu
        menu->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
        QCoreApplication::processEvents();
        look(*menu, QStringLiteral("frmVelmora ") + menu->objectName());
        menu->hide();
    }
    for (const auto& [name, open] : everyWindow()) {
        const QStringList shown = whileOpen(open, [&look, &name](QWidget& modal) {
            // A variant of a window ("frmScratchPad_declaration") keeps a picture of its own.
            const bool variant = name.startsWith(modal.objectName() + u'_');
            look(modal, modal.objectName().startsWith(u"frm") && !variant ? modal.objectName() : name);
        });
        EXPECT_FALSE(shown.isEmpty()) << name.toStdString() << " showed no window";
    }
    for (QWidget* progress : progressWindows()) {
        progress->show();
        QCoreApplication::processEvents();
        look(*progress, progress->objectName());
        progress->hide();
    }
    EXPECT_TRUE(problems.isEmpty()) << screenSizeName().toStdString() << '\n' << problems.join(u'\n').toStdString();
    if (screenSizeName() == QLatin1String("1366x768"))
        expectHelpPicturesAsTheWindows();
}


TEST_F(ScreensTest, HelpPagesNameOnlyTheMenusKeysAndWindowsOfTheProgram)
{
    QSet<QString> menus;
    QSet<QString> keys = runScreenKeys();
    QSet<QChar> accessKeys;
    collectMenu(window->menuBar()->actions(), QString(), menus, keys);
    collectKeys(*window, keys, accessKeys);
    // Some commands are named otherwise while no meet is open (File, Repair Database).
    const QString meetPath = session().MeetDatabasePath();
    session().setMeetDatabasePath(QString());
    window->setMenuState();
    collectMenu(window->menuBar()->actions(), QString(), menus, keys);
    session().setMeetDatabasePath(meetPath);
    window->setMenuState();
    // A high school or college meet names its teams schools: the help names the menus of both.
    const QString teamCaption = session().TeamMenuCaption();
    for (const QString& caption : {QStringLiteral("&Teams"), QStringLiteral("S&chools")}) {
        session().setTeamMenuCaption(caption);
        collectMenu(window->menuBar()->actions(), QString(), menus, keys);
    }
    session().setTeamMenuCaption(teamCaption);
    QSet<QString> titles;
    QSet<QString> pictures{QStringLiteral("frmVelmora")};
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        pictures.insert(QStringLiteral("frmVelmora ") + menu->objectName());
    for (const auto& [name, open] : everyWindow()) {
        whileOpen(open, [&](QWidget& shown) {
            titles.insert(shown.windowTitle().simplified());
            const bool variant = name.startsWith(shown.objectName() + u'_');
            pictures.insert(shown.objectName().startsWith(u"frm") && !variant ? shown.objectName() : name);
            collectKeys(shown, keys, accessKeys);
            // A window's own menu bar (the run screen's, the cross-country module's).
            for (QMenuBar* bar : shown.findChildren<QMenuBar*>())
                collectMenu(bar->actions(), QString(), menus, keys);
        });
    }
    // Keys every window answers the same way (Alt on its own goes to the window's menu bar).
    for (const char* key : {"Alt", "Tab", "Shift+Tab", "Return", "Enter", "Esc", "Del", "Ins", "Up", "Down", "Left", "Right",
                            "PgUp", "PgDown", "Home", "End", "Space", "Backspace", "F1", "Ctrl+C", "Ctrl+V", "Ctrl+X"})
        keys.insert(normalKey(QString::fromLatin1(key)));
    for (QChar letter : accessKeys)
        keys.insert(normalKey(QStringLiteral("Alt+") + letter));

    const QString folder = shell::helpFolder();
    const QStringList pages = reachableHelpPages(folder, QStringLiteral("zorv.html"));
    QStringList wrong;
    for (const QString& page : pages) {
        if (!QFileInfo::exists(QDir(folder).filePath(page)))
            wrong << page + QStringLiteral(": no such page");
    }
    for (const HelpMention& mention : helpMentions(folder, pages)) {
        bool known = false;
        if (mention.kind == QLatin1String("menu"))
            known = menus.contains(mention.text);
        else if (mention.kind == QLatin1String("key"))
            known = !normalKey(mention.text).isEmpty() && keys.contains(normalKey(mention.text));
        else if (mention.kind == QLatin1String("window"))
            known = std::any_of(titles.begin(), titles.end(), [&mention](const QString& title) {
                return title == mention.text
                    || (title.startsWith(mention.text) && !title.at(mention.text.size()).isLetterOrNumber());
            });
        else if (mention.kind == QLatin1String("picture"))
            known = mention.text.startsWith(QStringLiteral("pictures/")) && mention.text.endsWith(QStringLiteral(".png"))
                 && pictures.contains(mention.text.mid(9).chopped(4))
                 && QFileInfo(QDir(folder).filePath(mention.text)).isFile();
        if (!known)
            wrong << mention.page + QStringLiteral(": no ") + mention.kind + QStringLiteral(" \"") + mention.text + u'"';
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();

    // The help window opens every page of the guide, each under its own title, with the pictures
    // it shows.
    shell::frmHelp help(context->prompt());
    const QList<HelpMention> mentions = helpMentions(folder, pages);
    for (const QString& page : pages) {
        help.showPage(page);
        auto* text = help.findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->documentTitle(), helpPageTitle(QDir(folder).filePath(page))) << page.toStdString();
        EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("cannot be found"))) << page.toStdString();
        for (const HelpMention& mention : mentions) {
            if (mention.page != page || mention.kind != QLatin1String("picture"))
                continue;
            // Once shown, the page keeps its pictures as pixmaps.
            const QVariant found = text->document()->resource(QTextDocument::ImageResource, QUrl(mention.text));
            const QImage picture = found.typeId() == QMetaType::QPixmap  ? found.value<QPixmap>().toImage()
                                   : found.typeId() == QMetaType::QImage ? found.value<QImage>()
                                                                         : QImage::fromData(found.toByteArray());
            EXPECT_FALSE(picture.isNull()) << page.toStdString() << " shows no " << mention.text.toStdString();
        }
    }
    EXPECT_GE(pages.size(), 20) << "the guide's contents link a page for each task";
}

} // namespace
} // namespace velmora::test

