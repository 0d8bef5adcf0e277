#include "app/ProgramWiring.h"

#include "app/AppContext.h"
#include "app/DeviceCommands.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/screens/BusyWaitWindow.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "database/session/MeetSettings.h"
#include "setup/MeetSetup.h"
#include "database/session/SessionServices.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportPrinting.h"
#include "shell/CommandRegistry.h"
#include "shell/Startup.h"

#include "common/screens/ScreenHelpers.h"
#include "common/screens/frmSeedPref.h"
#include "common/screens/frmStdLanes.h"
#include "common/screens/frmWaterfall.h"
#include "setup/screens/frmEvents.h"
#include "setup/screens/frmEventsReNumber.h"
#include "setup/screens/frmEvtAddEdit.h"
#include "setup/screens/frmEvtComments.h"
#include "setup/screens/EventsScreenLink.h"
#include "setup/screens/frmLanguage.h"
#include "setup/screens/frmMeetDesc.h"
#include "setup/screens/frmMeetDesc2.h"
#include "setup/screens/frmDivisionsSetup.h"
#include "setup/screens/frmRegionsSetUp.h"
#include "setup/screens/frmTimeStd.h"
#include "records/screens/frmRecords.h"
#include "setup/screens/frmScoreSetup.h"
#include "setup/screens/frmSessions.h"
#include "setup/screens/frmScoringPrefTab.h"
#include "run/screens/frmDblDual.h"
#include "roster/screens/frmAthAddEdit.h"
#include "setup/screens/frmEventMulti.h"
#include "setup/screens/frmEventMultiEdit.h"
#include "roster/screens/frmTeamAddEdit.h"
#include "roster/screens/frmTeams.h"
#include "run/screens/frmRun.h"
#include "seeding/screens/frmSeedTransfer.h"
#include "seeding/screens/frmSeedMenu.h"
#include "reports/screens/frmRptAth.h"
#include "labels/screens/frmLabelAward.h"
#include "labels/screens/frmLabelBarCodes.h"
#include "labels/screens/frmMailRegLabels.h"
#include "reports/screens/frmRptEntries.h"
#include "reports/screens/frmRptMeetSummary.h"
#include "reports/screens/frmRptMedalCount.h"
#include "reports/screens/frmRptAdmin.h"
#include "reports/screens/frmRptMultiTables.h"
#include "reports/screens/frmRptEvt.h"
#include "reports/screens/frmRptExceptions.h"
#include "reports/screens/frmRptSession.h"
#include "reports/screens/frmRptCheckin.h"
#include "reports/screens/frmRptMeetProg.h"
#include "reports/screens/frmRptResults.h"
#include "reports/screens/frmGenericEntryQuestions.h"
#include "reports/screens/frmReptPrefTab.h"
#include "reports/screens/frmRptScores.h"
#include "reports/screens/frmRptTeams.h"
#include "devices/GetTimes.h"
#include "devices/events/PortEvents.h"
#include "devices/TimerFiles.h"
#include "devices/screens/frmPhotoStartLists.h"
#include "devices/screens/frmRunMisMatch.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "platform/serial/SerialPort.h"
#include "shell/ShellState.h"
#include "shell/UserRights.h"
#include "shell/screens/HelpWindow.h"
#include "common/ProgramTexts.h"
#include "roster/screens/frmAthlete.h"
#include "run/screens/frmRunSession.h"
#include "seeding/screens/SeedingScreens.h"
#include "interchange/screens/ExportCommands.h"
#include "interchange/screens/ImportCommands.h"
#include "interchange/screens/OnlineEntryRuns.h"
#include "interchange/screens/SemicolonCommands.h"
#include "roster/screens/frmMeetAthPref.h"
#include "roster/screens/frmRelays.h"
#include "run/screens/frmRunRaceNum.h"
#include "crosscountry/screens/frmCCmodule.h"
#include "common/Names.h"
#include "run/EventRoundsPlacing.h"
#include "run/RoundWebPage.h"
#include "web/WebBrowser.h"
#include "web/screens/frmInternet.h"
#include "web/screens/frmWebBrowser.h"
#include "purge/screens/frmGlobal.h"
#include "purge/screens/frmPurge1.h"
#include "purge/screens/frmPurgeReset.h"

#include "database/session/RecentDatabases.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace velmora::app {

namespace {

// The printer choices of the program settings, as every printout uses them.
void takePrinterSettings(reports::ReportPrintContext& context, const database::ProgramSettingsRecord& settings)
{
    context.PaperSize = settings.PaperSize;
    context.CopiesToPrinter = std::max<int>(1, settings.PrinterCopies);
    context.PrintToPrinter = settings.PrintDirect;
    context.ReportPrinter = {settings.ReportPrinterDevice, settings.ReportPrinterPort, settings.ReportPrinterDriver};
    context.LabelPrinter = {settings.LabelPrinterDevice, settings.LabelPrinterPort, settings.LabelPrinterDriver};
}

// The report preferences from a report screen's Preferences button: a Set-up screen, so it
// passes the rights check of its menu command.
void openReportPreferences(database::MeetSession& session, AppContext& context)
{
    context.commands().dispatchCommand(session, context.shellState(), QStringLiteral("mnuReportPref"));
}

// A print screen, made once and left as the user last set it, shown over the command's window.
template <class Screen>
Screen& printScreen(database::MeetSession& session, AppContext& context)
{
    return context.forms().getOver<Screen>(context.commandWindow(), session, context.printing());
}

// The same, its Preferences button opening the report preferences.
template <class Screen>
Screen& printScreenWithPreferences(database::MeetSession& session, AppContext& context)
{
    Screen& screen = printScreen<Screen>(session, context);
    screen.setPreferencesOpener([&session, &context] { openReportPreferences(session, context); });
    return screen;
}

// Whether the user may store meet set-up: the rights of the Set-up menu.
bool maySetUp(database::MeetSession& session, AppContext& context)
{
    return shell::checkCommand(QStringLiteral("mnuSetup"), shell::currentRightsState(session, context.shellState()))
           == shell::Refusal::None;
}

} // namespace

void wireProgram(AppContext& context)
{
    database::MeetSession& session = context.session();

    // A meet waiting for another computer's lock says so and can be given up, never freezes.
    session.hooks().meetBusy = [&forms = context.forms()](const database::MeetBusy& busy) {
        return forms.get<ui::BusyWaitWindow>().step(busy.path, busy.holders, busy.waitedMs);
    };

    // The reports print the words of the main language as the translation tables hold them.
    // The side databases open once the program settings are read, so the printer choices are
    // taken along.
    reports::ReportPrintContext& printing = context.printing();
    const database::ProgramSettingsRecord& settings = context.settings();
    session.hooks().sideDatabasesOpened.append([&printing, &settings](database::MeetSession& session) {
        setup::HandLabelsToPrinting(session, printing);
        takePrinterSettings(printing, settings);
    });
    // The program holds the report database open exclusively for the whole run: printing reads
    // through that connection instead of opening the file a second time.
    printing.ReportDatabase = &session.ReportDatabase();
    context.startupHooks().reportKeywordLabels = &printing.KeywordLabels;
    context.startupHooks().copyMainLanguageLabels = [&session] {
        return reports::CopyMainLanguageLabels(session.ReportDatabase(), session.MainLanguageLabels(), session.prompt());
    };
    // The device ports follow the program folder's device settings (velmora.ini, [serial]).
    context.startupHooks().openDevicePorts = [&context](bool& photo, bool& field, bool& scoreboard) {
        context.devices().setPortDevices(
            serial::ReadPortDevices(QDir(files::programFolder()).filePath(files::DatabasePasswordsFileName)));
        context.devices().OpenConfiguredPorts(photo, field, scoreboard);
    };
    // The photo-finish and FieldLynx links answer on their ports for the whole run.
    context.devices().AttachLinks(session, files::programFolder(), shell::ReleaseLabel(), shell::ProgramMessageTitle(),
                                  [] { QApplication::beep(); });

    context.commands().registerCommand(QStringLiteral("frmEvents"), [&session, &context] {
        context.forms().get<setup::frmEvents>(session, context.editorFlags(), context.setupOpener()).showEvents();
    });
    context.commands().registerCommand(QStringLiteral("frmMeetDesc"),
                           [&session, &context] { context.forms().get<setup::frmMeetDesc>(session, context.meetSetup()).showMeetSetup(); });
    // A new meet's second step, right after its meet set-up; made for its one showing.
    context.commands().registerCommand(QStringLiteral("frmMeetDesc2"), [&session, &context] {
        setup::frmMeetDesc2 startup(session, context.meetSetup());
        startup.showStartup();
    });
    // Set-up, Language Preferences: keywords, phrases and event names, made afresh at each opening.
    for (const auto& [command, kind] : {std::pair{"mnuLanguageKeyWords", "K"}, std::pair{"mnuLanguagePhrases", "P"},
                                        std::pair{"mnuLanguageEventNames", "E"}}) {
        context.commands().registerCommand(QString::fromLatin1(command), [&session, &context, kind] {
            setup::frmLanguage screen(session, context.printing(), context.commandWindow());
            screen.LangType = QString::fromLatin1(kind);
            screen.showLanguage();
        });
    }
    context.commands().registerCommand(QStringLiteral("mnuDivisionsSetup"), [&session, &context] {
        context.forms()
            .get<setup::frmDivisionsSetup>(session, context.forms(), context.settings().EnterKeyMovesField)
            .showDivisions();
    });
    context.commands().registerCommand(QStringLiteral("mnuRegionsSetup"), [&session, &context] {
        context.forms()
            .get<setup::frmRegionsSetUp>(session, context.forms(), context.settings().EnterKeyMovesField)
            .showRegions();
    });
    // The athlete roster: the Athletes command shows every athlete; other screens open it as it
    // was left. The Events command has it read its list again at its next showing.
    context.commands().registerCommand(QStringLiteral("mnuAthlete"), [&context] {
        roster::RosterFlags& flags = context.rosterFlags();
        flags.AthFilterApply = true;
        flags.AthFilterWhere.reset();
        context.forms().get<roster::frmAthlete>(context.program(), flags).showRoster();
    });
    context.rosterFlags().Teams = &context.teamFlags();
    context.rosterFlags().ChooseSession = [&session, &context](qint32 start, qint32& chosen, QString& number) {
        run::frmRunSession dialog(session.MeetDatabase(), session.MeetSettings().military_time, context.commandWindow());
        dialog.StartSession = start;
        dialog.showSessions();
        chosen = dialog.CurrSession;
        number = dialog.CurSessNo;
        return dialog.Changed;
    };
    context.commands().registerCommand(QStringLiteral("frmAthlete"), [&context] {
        context.forms().get<roster::frmAthlete>(context.program(), context.rosterFlags()).showRoster();
    });
    // The relays screen, from the main window and from the athlete roster: made afresh at each
    // opening. Its Add Relay picks the team in the run screens' team prompt.
    auto showRelays = [&context, &session] {
        roster::frmRelays screen(context.program(), context.commandWindow());
        screen.pickTeam = [&context, &session, &screen]() -> std::optional<qint64> {
            auto& prompt = context.forms().get<run::frmRunRaceNum>(session.prompt(), nullptr);
            prompt.FormType = QStringLiteral("A");
            prompt.Teams.clear();
            for (const db::Row& team : session.MeetDatabase().tableInIndexOrder(QStringLiteral("Team"), QStringLiteral("teamabbr")).all()) {
                prompt.Teams.append({team.text(QStringLiteral("Team_abbr")) + QStringLiteral(" - ")
                                         + common::CaseName(team.text(QStringLiteral("Team_name")), true, false),
                                     qint32(team.toLong(QStringLiteral("Team_no")))});
            }
            prompt.showPrompt();
            Q_UNUSED(screen);
            if (!prompt.Accepted)
                return std::nullopt;
            return qint64(prompt.NewTeamNo);
        };
        screen.showRelays();
    };
    context.commands().registerCommand(QStringLiteral("mnuRelays"), showRelays);
    context.commands().registerCommand(QStringLiteral("frmRelays"), showRelays);
    context.commands().registerCommand(QStringLiteral("mnuAthParam"), [&context] {
        roster::frmMeetAthPref preferences(context.program(), context.commandWindow());
        preferences.exec();
    });
    context.commands().registerCommand(QStringLiteral("AthleteShortcuts"), [&context, &session] {
        shell::ShowHelpPage(context.forms(), session.prompt(), QStringLiteral("zorvathlete-shortcuts.html"));
    });
    context.commands().registerCommand(QStringLiteral("RosterRequery"),
                                       [&context] { context.rosterFlags().AthFilterApply = true; });
    // The events screen's Multi Sub-Events: made afresh at each opening.
    context.commands().registerCommand(QStringLiteral("frmEventMulti"), [&session, &context] {
        setup::frmEventMulti screen(session, context.setupOpener());
        screen.exec();
    });
    // The events screen's Time/Mark Standards: made afresh at each opening.
    context.commands().registerCommand(QStringLiteral("frmTimeStd"), [&session, &context] {
        setup::frmTimeStd screen(session, context.forms(), context.settings().EnterKeyMovesField, context.printing());
        screen.exec();
    });
    // The events screen's Records: made afresh at each opening.
    context.commands().registerCommand(QStringLiteral("frmRecords"), [&session, &context] {
        records::frmRecords screen(session, context.forms(), context.printing(), context.commandWindow());
        screen.CopyHost = [&context] { return interchange::ProgramExportCopyHost(context.program()); };
        screen.Producer = [] { return interchange::ProgramExportProducer(); };
        screen.ChooseImportFile = [&context] { return interchange::SelectImportFile(QStringLiteral("Records"), context.program()); };
        screen.exec();
    });
    // Scoring Set-up: made afresh at each opening.
    context.commands().registerCommand(QStringLiteral("mnuScoring"), [&session, &context] {
        setup::frmScoreSetup screen(session, context.forms(), context.commandWindow());
        screen.showScoring();
    });
    // The events and sub-events screens' Sessions: made afresh at each opening.
    context.commands().registerCommand(QStringLiteral("frmSessions"), [&session, &context] {
        setup::frmSessions screen(session, context.forms(), context.setupOpener(), context.commandWindow());
        screen.exec();
    });
    // Entry / Scoring Preferences: made afresh at each opening.
    context.commands().registerCommand(QStringLiteral("mnuEntryScoringPref"), [&session, &context] {
        setup::ScoringPrefLinks links;
        links.openDoubleDual = [&session, &context] {
            context.forms().getOver<run::frmDblDual>(context.commandWindow(), session).showPairs();
        };
        // New entry limits and rules: the athlete screens read them when they are next made.
        links.settingsSaved = [&forms = context.forms()] {
            forms.unload<roster::frmAthAddEdit>();
            forms.unload<roster::frmAthlete>();
        };
        links.conversionsChanged = [&context] { context.rosterFlags().ConvChanged = true; };
        setup::frmScoringPrefTab screen(session, context.forms(), context.settings().EnterKeyMovesField, links,
                                        context.commandWindow());
        screen.showPreferences();
    });
    // A saved meet set-up reads the meet settings back into this session.
    context.meetSetup().reloadMeetSettings = [&session] {
        const ui::Hourglass hourglass;
        database::LoadMeetSettings(false, session);
    };
    // The lane, alley and waterfall orders open from the seeding preferences and from the
    // events screen, through the rights table either way. Inputs left out take their defaults.
    auto openLaneScreen = [&session, &context](const QString& screen, const QVariantMap& properties) {
        context.commands().dispatchCommand(session, context.shellState(), screen, [&] {
            if (screen == QLatin1String("frmStdLanes")) {
                auto& lanes = context.forms().get<common::frmStdLanes>(session.MeetDatabase(), session.prompt());
                lanes.LaneOrAlley = properties.value(QStringLiteral("LaneOrAlley"), QStringLiteral("L")).toString();
                lanes.CustomLanes = properties.value(QStringLiteral("CustomLanes")).toBool();
                lanes.EvtNumLtr = properties.value(QStringLiteral("EvtNumLtr")).toString();
                lanes.EvtPtr = properties.value(QStringLiteral("EvtPtr")).toLongLong();
                lanes.PreLaneSize = properties.value(QStringLiteral("PreLaneSize")).toInt();
                lanes.FinLaneSize = properties.value(QStringLiteral("FinLaneSize")).toInt();
                lanes.showLanes();
            } else {
                auto& positions = context.forms().get<common::frmWaterfall>(session.MeetDatabase(), session.prompt());
                positions.CustomType = properties.value(QStringLiteral("CustomType"), QStringLiteral("L")).toString();
                positions.EventPtr = properties.value(QStringLiteral("EventPtr")).toLongLong();
                positions.showPositions();
            }
        });
    };
    context.commands().registerCommand(QStringLiteral("mnuSeedPref"), [&session, &context, openLaneScreen] {
        common::SeedPrefLinks links;
        links.enterAsTab = [&context] { return context.settings().EnterKeyMovesField; };
        links.reloadMeetSettings = [&session] {
            const ui::Hourglass hourglass;
            database::LoadMeetSettings(false, session);
        };
        links.openScreen = openLaneScreen;
        context.forms()
            .get<common::frmSeedPref>(session.MeetDatabase(), session.prompt(), session.MeetSettings(), links)
            .showPreferences();
    });
    // The set-up screens' buttons reach other screens and menu commands through the dispatcher.
    // Reports, Sessions and Warm-up Report: one form, by its report kind. Each showing starts
    // afresh from its options file; the kind, the last session chosen and the folder of the last
    // flat page are kept for the next one.
    auto sessionReportState = std::make_shared<reports::SessionReportFormState>();
    auto showSessionReport = [&session, &context, sessionReportState](const QString& kind) {
        sessionReportState->ReportType = kind;
        reports::frmRptSession form(session, context.printing(), *sessionReportState, context.commandWindow());
        form.showForm();
    };
    context.commands().registerCommand(QStringLiteral("mnuRptSessions"), [showSessionReport] { showSessionReport(QStringLiteral("S")); });
    context.commands().registerCommand(QStringLiteral("mnuRptWarmupSheet"),
                                       [showSessionReport] { showSessionReport(QStringLiteral("W")); });
    context.setupOpener() = [&session, &context, openLaneScreen, showSessionReport](const QString& screen,
                                                                 const QVariantMap& properties) -> std::optional<QVariantMap> {
        if (screen == QLatin1String("frmStdLanes") || screen == QLatin1String("frmWaterfall")) {
            openLaneScreen(screen, properties);
            return QVariantMap();
        }
        if (screen == QLatin1String("frmEvtComments")) {
            setup::frmEvtComments& comments = context.forms().get<setup::frmEvtComments>(session);
            comments.EventType = properties.value(QStringLiteral("EventType"), QStringLiteral("E")).toString();
            comments.EventPtr = properties.value(QStringLiteral("EventPtr")).toLongLong();
            comments.MultPtr = properties.value(QStringLiteral("MultPtr")).toLongLong();
            comments.EventName = properties.value(QStringLiteral("EventName")).toString();
            comments.showComments();
            return QVariantMap();
        }
        if (screen == QLatin1String("frmEvtAddEdit")) {
            setup::frmEvtAddEdit& editor = context.forms().get<setup::frmEvtAddEdit>(
                session, context.editorFlags(), context.settings().EnterKeyMovesField);
            editor.Caption = properties.value(QStringLiteral("Caption")).toString();
            editor.EventPtr = properties.value(QStringLiteral("EventPtr")).toLongLong();
            // New groups place the event's rounds again as the run screen places them; the run
            // screen's open round, read for the old groups, is read again at its next showing.
            editor.editor().PlaceRoundsAgain = [&session](qint64 eventPtr, QStringList& held, QStringList& scored,
                                                          ui::Messages& messages) {
                session.Reload().RunRoundStale = true;
                return run::PlaceEventRoundsAgain(session, eventPtr, held, scored, messages);
            };
            editor.showEditor();
            const qint64 last = editor.LastEvtPtr();
            // Cancel and the OK of an edit close the editor for good: the next opening starts afresh.
            context.forms().unload<setup::frmEvtAddEdit>();
            QVariantMap answers;
            if (last > 0)
                answers.insert(QStringLiteral("LastEvtPtr"), last);
            return answers;
        }
        if (screen == QLatin1String("frmEventMultiEdit")) {
            setup::frmEventMultiEdit& edit =
                context.forms().get<setup::frmEventMultiEdit>(session, context.settings().EnterKeyMovesField);
            edit.MultEvtNo = properties.value(QStringLiteral("MultEvtNo")).toInt();
            edit.EvtPtr = properties.value(QStringLiteral("EvtPtr")).toLongLong();
            edit.MultPtr = properties.value(QStringLiteral("MultPtr")).toLongLong();
            edit.EvtName = properties.value(QStringLiteral("EvtName")).toString();
            edit.showDialog();
            return QVariantMap{{QStringLiteral("Accepted"), edit.Accepted}};
        }
        if (screen == QLatin1String("frmEventsReNumber")) {
            // Made for each opening: every opening starts afresh.
            setup::frmEventsReNumber renumber(session);
            renumber.LowEventNo = properties.value(QStringLiteral("LowEventNo"), 1).toInt();
            renumber.HighEventNo = properties.value(QStringLiteral("HighEventNo"), 999).toInt();
            renumber.showRenumber();
            return QVariantMap{{QStringLiteral("Accept"), renumber.Accept},
                               {QStringLiteral("IncreaseEvents"), renumber.IncreaseEvents},
                               {QStringLiteral("OffsetAmount"), renumber.OffsetAmount},
                               {QStringLiteral("StartEventNo"), renumber.StartEventNo},
                               {QStringLiteral("EndEventNo"), renumber.EndEventNo}};
        }
        if (screen == QLatin1String("ShowHelpFile")) {
            context.commands().runCommand(screen);
            return QVariantMap();
        }
        // The sessions screen's Reports: the form of the kind it asks for, through the rights
        // check of that kind's menu command.
        if (screen == QLatin1String("frmRptSession")) {
            const QString kind = properties.value(QStringLiteral("ReportType"), QStringLiteral("S")).toString();
            const QString command = kind == QLatin1String("W") ? QStringLiteral("mnuRptWarmupSheet") : QStringLiteral("mnuRptSessions");
            context.commands().dispatchCommand(session, context.shellState(), command, [&] { showSessionReport(kind); });
            return QVariantMap();
        }
        const QString command = screen == QLatin1String("frmRptEvt") ? QStringLiteral("mnuRptEvent") : screen;
        if (!context.commands().hasCommand(command))
            return std::nullopt;
        context.commands().dispatchCommand(session, context.shellState(), command);
        return QVariantMap();
    };

    // The team list opens afresh each time, ordered by name. Its buttons reach the team reports,
    // the scoreboard dialog and the help through the dispatcher.
    context.teamScreens().open = [&session, &context](const QString& screen) {
        if (screen == QLatin1String("ShowHelpFile"))
            return context.commands().runCommand(screen);
        const QString command = screen == QLatin1String("frmRptTeams") ? QStringLiteral("mnuRptTeam") : screen;
        if (!context.commands().hasCommand(command))
            return false;
        context.commands().dispatchCommand(session, context.shellState(), command);
        return true;
    };
    auto showTeams = [&context] {
        roster::frmTeams teams(context.teamScreens(), context.commandWindow());
        teams.exec();
    };
    context.commands().registerCommand(QStringLiteral("mnuTeams"), showTeams);
    context.commands().registerCommand(QStringLiteral("frmTeams"), showTeams);
    // Saved meet settings: the event editor starts from them next time.
    context.meetSetup().meetSaved = [previous = context.meetSetup().meetSaved, &forms = context.forms()] {
        if (previous)
            previous();
        forms.unload<setup::frmEvtAddEdit>();
    };
    // A new base country: the team editor loads that country's states next time.
    context.meetSetup().baseCountryChanged = [previous = context.meetSetup().baseCountryChanged, &forms = context.forms()] {
        if (previous)
            previous();
        forms.unload<roster::frmTeamAddEdit>();
    };

    // The run screen: made once, hidden when closed. Whatever it opens of other areas goes through
    // the dispatcher under the main menu's command, so the rights table decides there too.
    context.commands().registerCommand(QStringLiteral("mnuRun"), [&session, &context] {
        run::RunScreenLinks links{session, context.settings(), context.forms(), {}, {}};
        links.open = [&session, &context](const QString& command) {
            const QString screen = command == QLatin1String("mnuEvents") ? QStringLiteral("frmEvents") : command;
            bool ran = false;
            context.commands().dispatchCommand(session, context.shellState(), command, [&] {
                ran = true;
                if (!context.commands().runCommand(screen))
                    session.prompt().message(common::NotCompletedMessage());
            });
            return ran;
        };
        links.printing = &context.printing();
        links.ftp = &context.ftp();
        links.photoFinishPortOpen = [&context] { return context.devices().MSCommTimer.PortOpen(); };
        links.openPhotoFinishPort = [&context] { return context.devices().ReopenPhotoFinishPort(); };
        links.guard = [&session, &context](const QString& command, const std::function<void()>& run) {
            return context.commands().dispatchCommand(session, context.shellState(), command, run);
        };
        links.advancementFormula = [&session, &context](run::AdvancementChoice& choice) {
            seeding::SeedingScreens screens(context.forms(), session.services(), context.settings().EnterKeyMovesField,
                                            session.prompt());
            seeding::AdvFormulaValues values;
            values.EventName = choice.eventName;
            values.NumHeats = choice.heats;
            values.RndLtr = choice.roundLetter;
            values.NumRnds = choice.rounds;
            values.HeatsInNextRnd = choice.nextHeats;
            values.LanesInNextRnd = choice.nextLanes;
            values.CurNumAdvByPlace = choice.currentTop;
            values.store = choice.store;
            screens.advancementFormula(values);
            choice.accepted = values.Accepted;
            choice.topByPlace = values.TopManyByPlace;
            choice.nextBest = values.NumByTime;
        };
        links.combineEvents = [&session, &context](run::CombineChoice& choice) {
            auto& dialog = context.forms().getOver<seeding::frmSeedTransfer>(context.commandWindow(), session, context.settings().EnterKeyMovesField);
            dialog.FormType = QStringLiteral("C");
            dialog.InitialSourceEvtNo = choice.initialEventNo;
            dialog.showDialog();
            choice.accepted = dialog.answers.accept;
            choice.copyType = dialog.answers.copyType;
            choice.sourceEvtPtr = dialog.answers.sourceEvtPtr;
            choice.targetEvtPtr = dialog.answers.targetEvtPtr;
        };
        links.getTimes = [&session, &context](run::OpenRound& round, run::PlacingState& state, int heat,
                                              const QString& listedNumber, bool displayOnly) {
            devices::GetTimesRequest request{round, state, heat, listedNumber, displayOnly, {}};
            request.showAlert = [&context](const devices::DownloadAlert& shown) {
                auto& alert = context.forms().get<devices::frmRunMisMatch>(nullptr);
                alert.setTimerRes(*shown.rows);
                alert.IndRel = shown.indRel;
                alert.Msg1 = shown.message1;
                alert.Msg2 = shown.message2;
                alert.HeatName = shown.heatName;
                alert.DisplayOnly = shown.displayOnly;
                return alert.showAlert();
            };
            return devices::GetTimes(session, context.settings(), request);
        };
        links.scoreboard = [&context](int kind, const QString& eventNumber, int round, int heat, int subEvent) {
            if (devices::ScoreboardSender* sender = context.devices().scoreboard())
                devices::SendScoreboardRequest(*sender, context.settings().ScoreboardKind, 2, kind, eventNumber, round,
                                               heat, subEvent, 0);
        };
        // The cross-country module: made once; its athlete screen goes through the dispatcher as
        // the run screen's own Athlete does.
        links.crossCountry = [&session, &context](const common::GridArray& races) {
            crosscountry::CrossCountryLinks module{session, context.settings(), context.forms(), context.currentChute(),
                                                   files::programFolder(), &context.devices(), {}, {}};
            module.printing = &context.printing();
            module.showAthletes = [&session, &context] {
                context.commands().dispatchCommand(session, context.shellState(), QStringLiteral("mnuAthlete"), [&] {
                    if (!context.commands().runCommand(QStringLiteral("mnuAthlete")))
                        session.prompt().message(common::NotCompletedMessage());
                });
            };
            module.showHelp = [&context] { context.commands().runCommand(QStringLiteral("ShowHelpFile")); };
            auto& window = context.forms().get<crosscountry::frmCCmodule>(module, nullptr);
            window.EventArray = races;
            window.showModule();
            return window.WasChanged;
        };
        links.showHelpPage = [&context, &session](const QString& page) {
            shell::ShowHelpPage(context.forms(), session.prompt(), page);
        };
        context.forms().getOver<run::frmRun>(context.commandWindow(), links).showRun();
    });

    // The timing systems' files: the start-list dialog of each system, and all files at once
    // (the run screen's and the seeding menu's Ctrl+U).
    const auto showStartLists = [&session, &context](const QString& interfaceType) {
        auto& dialog = context.forms().get<devices::frmPhotoStartLists>(
            session, context.settings(),
            [&session, &context] { database::SaveSystemSettings(context.secrets(), context.settings(), session.prompt()); },
            files::programFolder(), context.commandWindow());
        dialog.InterfaceType = interfaceType;
        dialog.showStartLists();
        context.forms().unload<devices::frmPhotoStartLists>();
    };
    context.commands().registerCommand(QStringLiteral("mnuIntPhotoStartLists"),
                                       [showStartLists] { showStartLists(QStringLiteral("P")); });
    context.commands().registerCommand(QStringLiteral("mnuIntFldLynxStartLists"),
                                       [showStartLists] { showStartLists(QStringLiteral("F")); });
    wireDeviceCommands(context);
    context.commands().registerCommand(QStringLiteral("WriteAllTimerFiles"), [&session, &context] {
        devices::TimerFiles files(session.MeetDatabase(), session.services(), context.settings(), files::programFolder());
        devices::WriteAllTimerFiles(files, context.settings(), session.prompt(), true);
    });

    // The seeding menu: made once (hidden when the last meet opens at start-up) and only hidden
    // by its Close. What it opens of other areas goes through the dispatcher.
    auto seedMenu = [&session, &context]() -> seeding::frmSeedMenu& {
        seeding::SeedMenuLinks links{session, context.forms(), context.settings().EnterKeyMovesField,
                                     files::programFolder(), {}, {}};
        links.writeAllTimerFiles = [&session, &context](bool showMessages) {
            devices::TimerFiles files(session.MeetDatabase(), session.services(), context.settings(), files::programFolder());
            devices::WriteAllTimerFiles(files, context.settings(), session.prompt(), showMessages);
        };
        links.padSortOrder = &context.padSortOrder();
        links.printing = &context.printing();
        links.askRank = [&session, &context](const QString& kind, int proposed, int& keep, int& alternates) {
            auto& prompt = context.forms().get<run::frmRunRaceNum>(session.prompt(), nullptr);
            prompt.FormType = kind;
            prompt.RaceNo = proposed;
            prompt.showPrompt();
            if (!prompt.Accepted)
                return false;
            keep = prompt.NewRaceNo;
            alternates = prompt.NewAlternatesNo;
            return true;
        };
        links.open = [&session, &context](const QString& command) {
            if (command == QLatin1String("ShowHelpFile"))
                return context.commands().runCommand(command);
            const QString screen = command == QLatin1String("mnuEvents") ? QStringLiteral("frmEvents") : command;
            if (!context.commands().hasCommand(screen))
                return false;
            context.commands().dispatchCommand(session, context.shellState(), command,
                                               [&] { context.commands().runCommand(screen); });
            return true;
        };
        return context.forms().getOver<seeding::frmSeedMenu>(context.commandWindow(), std::move(links));
    };
    context.commands().registerCommand(QStringLiteral("mnuSeeding"), [seedMenu] { seedMenu().showMenu(); });
    context.commands().registerCommand(QStringLiteral("preloadMeetScreens"), [seedMenu] { seedMenu(); });

    // Reports: the meet program, performance lists, field score sheets, finish-line and
    // lap-counter sheets, all from the one meet-program screen.
    for (const auto& [command, kind] : {std::pair{"mnuRptMeetProgram", "M"}, {"mnuRptPsychSheet", "P"},
                                        {"mnuRptFieldScoreSheets", "F"}, {"mnuRptFinishLineSheets", "L"},
                                        {"mnuRptLapTimer", "T"}}) {
        context.commands().registerCommand(QString::fromLatin1(command), [&session, &context, kind] {
            auto& screen = context.forms().getOver<reports::frmRptMeetProg>(context.commandWindow(), session, context.printing());
            screen.setMeetProg(QString::fromLatin1(kind));
            screen.setPreferencesOpener([&session, &context] { openReportPreferences(session, context); });
            screen.showForm();
        });
    }
    // Set-up, Report Preferences (also every report form's Preferences): made for each showing;
    // after OK the printouts take the new printer choices at once.
    context.commands().registerCommand(QStringLiteral("mnuReportPref"), [&session, &context] {
        auto& dialog = context.forms().getOver<reports::frmReptPrefTab>(context.commandWindow(), session, context.settings(), context.secrets(),
                                                                    reports::installedPrinters);
        const int result = dialog.showPreferences();
        context.forms().unload<reports::frmReptPrefTab>();
        if (result == QDialog::Accepted)
            takePrinterSettings(context.printing(), context.settings());
    });
    // Reports, Generic Forms, Entry Form: made once, left as the user last set it.
    context.commands().registerCommand(QStringLiteral("mnuRptGenericFormsEntry"), [&session, &context] {
        auto& dialog = context.forms().getOver<reports::frmGenericEntryQuestions>(context.commandWindow(), session, context.printing());
        dialog.setEnterAsTab([&context] { return context.settings().EnterKeyMovesField; });
        dialog.showForm();
    });
    // Labels: award labels ("A") and entry cards or tag labels ("E") on the one label screen.
    const auto showLabels = [&session, &context](const QString& kind) {
        auto& screen = printScreenWithPreferences<labels::frmLabelAward>(session, context);
        screen.LabelType = kind;
        screen.showForm();
    };
    context.commands().registerCommand(QStringLiteral("mnuLabelAward"), [showLabels] { showLabels(QStringLiteral("A")); });
    context.commands().registerCommand(QStringLiteral("mnuLabelDeck"), [showLabels] { showLabels(QStringLiteral("E")); });
    // Labels, Competitor / Mailing / Registration Labels: made once, left as the user last set it.
    context.commands().registerCommand(QStringLiteral("mnuLabelMailing"), [&session, &context] {
        printScreenWithPreferences<labels::frmMailRegLabels>(session, context).showForm();
    });
    // Labels, Bar Code Competitor Labels: made once, left as the user last set it.
    context.commands().registerCommand(QStringLiteral("mnuLabelBarCodes"), [&session, &context] {
        printScreenWithPreferences<labels::frmLabelBarCodes>(session, context).showForm();
    });
    // Reports, Entry Lists. Changed surcharges are meet set-up: they are stored only for users
    // the rights table lets into Set-up.
    context.commands().registerCommand(QStringLiteral("mnuRptEntries"), [&session, &context] {
        auto& screen = printScreenWithPreferences<reports::frmRptEntries>(session, context);
        screen.setSetUpRight([&session, &context] { return maySetUp(session, context); });
        screen.setEnterAsTab([&context] { return context.settings().EnterKeyMovesField; });
        screen.showForm();
    });
    // Reports, Exceptions Report: made once, left as the user last set it.
    context.commands().registerCommand(QStringLiteral("mnuRptExceptions"), [&session, &context] {
        auto& screen = printScreen<reports::frmRptExceptions>(session, context);
        screen.setEnterAsTab([&context] { return context.settings().EnterKeyMovesField; });
        screen.showForm();
    });
    // Reports, Meet Summary: the journals and the Summary Totals page.
    context.commands().registerCommand(QStringLiteral("mnuRptMeetSummary"), [&session, &context] {
        printScreenWithPreferences<reports::frmRptMeetSummary>(session, context).showForm();
    });
    // Reports, Medal Count.
    context.commands().registerCommand(QStringLiteral("mnuRptMedalCount"), [&session, &context] {
        printScreen<reports::frmRptMedalCount>(session, context).showForm();
    });
    // Reports, Combined Event Tables: made once, so its sex and start value last; no meet needed.
    context.commands().registerCommand(QStringLiteral("mnuRptMultiTables"), [&session, &context] {
        auto& screen = printScreen<reports::frmRptMultiTables>(session, context);
        screen.setEnterAsTab([&context] { return context.settings().EnterKeyMovesField; });
        screen.showForm();
    });
    // Reports, Administrative: the entries and declarations statistics; made afresh for each showing.
    context.commands().registerCommand(QStringLiteral("mnuRptAdministrative"), [&session, &context] {
        reports::frmRptAdmin screen(session, context.printing(), context.commandWindow());
        screen.setEnterAsTab([&context] { return context.settings().EnterKeyMovesField; });
        screen.showForm();
    });
    // Reports, Athlete Rosters (also the run screen's and the athlete screen's, which runs
    // frmRptAth inside this command's rights check).
    const auto showAthleteReports = [&session, &context] {
        printScreenWithPreferences<reports::frmRptAth>(session, context).showForm();
    };
    context.commands().registerCommand(QStringLiteral("mnuRptAthlete"), showAthleteReports);
    context.commands().registerCommand(QStringLiteral("frmRptAth"), showAthleteReports);
    // Reports, Teams (also the run screen's and the team screen's Print). Changed surcharges are
    // stored only for users the rights table lets into Set-up.
    context.commands().registerCommand(QStringLiteral("mnuRptTeam"), [&session, &context] {
        auto& screen = printScreenWithPreferences<reports::frmRptTeams>(session, context);
        screen.setSetUpRight([&session, &context] { return maySetUp(session, context); });
        screen.setEnterAsTab([&context] { return context.settings().EnterKeyMovesField; });
        screen.showForm();
    });
    // Reports, Results (also the run screen's Results report). Its Preferences button opens a
    // Set-up screen: it passes the rights check of that menu command.
    context.commands().registerCommand(QStringLiteral("mnuRptResults"), [&session, &context] {
        printScreenWithPreferences<reports::frmRptResults>(session, context).showForm();
    });

    // Reports, Meet Check-in: made once, so its switches last while the program runs.
    context.commands().registerCommand(QStringLiteral("mnuRptMeetCheckin"), [&session, &context] {
        printScreenWithPreferences<reports::frmRptCheckin>(session, context).showForm();
    });

    // Reports, Events (also the run screen's Events report and the Print of the events and
    // sub-events screens).
    context.commands().registerCommand(QStringLiteral("mnuRptEvent"), [&session, &context] {
        printScreenWithPreferences<reports::frmRptEvt>(session, context).showForm();
    });

    // Reports, Scores (also the run screen's Scores report): team, individual and dual meet scores.
    context.commands().registerCommand(QStringLiteral("mnuRptTeamScores"), [&session, &context] {
        printScreen<reports::frmRptScores>(session, context).showForm();
    });

    // File, Import: the interchange imports.
    const auto importCommand = [&context](interchange::ImportCommand command) {
        return [&context, command] { interchange::RunImportCommand(command, context.program()); };
    };
    context.commands().registerCommand(QStringLiteral("mnuImpEntries"), importCommand(interchange::ImportCommand::Entries));
    context.commands().registerCommand(QStringLiteral("mnuImpRosters"), importCommand(interchange::ImportCommand::Rosters));
    context.commands().registerCommand(QStringLiteral("mnuImpMergeEntries"),
                                       importCommand(interchange::ImportCommand::MergeEntries));
    context.commands().registerCommand(QStringLiteral("mnuImpResults"),
                                       importCommand(interchange::ImportCommand::MergeResults));
    context.commands().registerCommand(QStringLiteral("mnuImpSemiColon"),
                                       [&context] { interchange::RunSemicolonImport(context.program()); });
    context.commands().registerCommand(QStringLiteral("mnuImpRecords"),
                                       [&context] { interchange::ImportRecordsCommand(context.program()); });

    // File, Export: the entries export, its rosters form, the meet-events file and the semicolon
    // results. The club results export stays greyed out until it writes its file.
    interchange::RegisterFileExportCommands(context.program());

    // File, Purge: Remove Data Selectively offers File, Backup first; the three resets. Each
    // screen is made afresh for its showing.
    context.commands().registerCommand(QStringLiteral("mnuPurgeRemoveData"), [&session, &context] {
        purge::PurgeHooks hooks;
        hooks.backup = context.backupMeet();
        hooks.closeOtherScreens = [&forms = context.forms()] { common::CloseOtherForms(forms, false); };
        purge::frmPurge1 screen(session, hooks, context.commandWindow());
        screen.showPurge();
    });
    const auto showReset = [&session, &context](const QString& kind) {
        purge::frmPurgeReset screen(session, context.commandWindow());
        screen.ResetType = kind;
        screen.showReset();
    };
    context.commands().registerCommand(QStringLiteral("mnuPurgeResetResultsOnly"), [showReset] { showReset(QStringLiteral("R")); });
    context.commands().registerCommand(QStringLiteral("mnuPurgeResetResultsSeeding"),
                                       [showReset] { showReset(QStringLiteral("E")); });
    context.commands().registerCommand(QStringLiteral("mnuPurgeScores"), [showReset] { showReset(QStringLiteral("S")); });
    // Set-up, Options, Global Changes.
    context.commands().registerCommand(QStringLiteral("mnuGlobalChanges"), [&session, &context] {
        purge::frmGlobal screen(session, context.commandWindow());
        screen.showGlobal();
    });

    // Web, DirectAthletics: the online-entry service screen, shown modally to every user; its
    // commands check their own rights.
    interchange::RegisterOnlineEntryCommand(context.program(), interchange::ProgramOnlineEntryRuns(context.program()));

    // Web, Web Browser: the main window refuses it on a shared meet and afterwards runs Install
    // Update on a package the browser was told to install.
    context.commands().registerCommand(QStringLiteral("mnuWebBrowser"), [&context] {
        // A web engine that cannot start is said here, before it could end the program.
        if (const QString why = web::PrepareWebEngine(); !why.isEmpty()) {
            context.prompt().message(why);
            return;
        }
        web::frmWebBrowser browser(
            context.prompt(), database::ReadMakerWebPages(),
            [] { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); },
            context.shellState().DownloadedUpdatePath, context.commandWindow());
        browser.exec();
    });

    // Run, Web: the live results site's settings and its Open Web Site and Upload Event Index.
    context.commands().registerCommand(QStringLiteral("frmWebSetup"), [&session, &context] {
        web::WebPublisher::Meet meet{&session.MeetDatabase(), &session.services(), &context.printing().Labels,
                                     {session.MeetSettings().Meet_name1 + QStringLiteral(" "),
                                      session.MeetSettings().Meet_start, session.MeetSettings().Meet_end,
                                      files::programVersion()},
                                     run::LivePageOwner(session)};
        // Rounds with results go up with them, listed as F12 lists them.
        meet.roundsWithResults = [&session] { return run::RoundsWithResults(session); };
        meet.resultsPage = [&session, &context](const run::EventRoundKey& round, const QString& scoreLetter,
                                                int refreshSeconds, bool pictureLinks, QString* why) {
            return run::RoundResultsPageLines(session, context.printing(), round, scoreLetter, refreshSeconds,
                                              pictureLinks, why);
        };
        web::frmInternet screen(context.ftp(), context.settings(), context.secrets(), session.prompt(), meet,
                                context.commandWindow());
        screen.exec();
    });

    // The default printer's names go into a new program settings file.
    context.services().setDefaultPrinterSource([] { return reports::printerNames(QPrinterInfo::defaultPrinter()); });
}

} // namespace velmora::app
