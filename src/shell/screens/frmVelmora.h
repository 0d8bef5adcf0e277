#pragma once

#include "shell/ProgramContext.h"
#include "shell/ShellWindow.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

namespace velmora::report {
class ReportEngine;
}

class QAction;
class QLabel;
class QProgressBar;
class QMenu;

namespace velmora::shell {

// The main window: menus into every screen, the title lines over the background picture, the
// wait panel, and the start-up on its first activation.
class MainWindowMaintenance;

class frmVelmora : public QMainWindow, public ShellWindow {
    Q_OBJECT
public:
    explicit frmVelmora(ProgramContext& context, QWidget* parent = nullptr);
    ~frmVelmora() override;

    // Runs the start-up on the first activation; later ones only finish what it left.
    void Form_Activate();

    // Every menu command and shortcut goes through here into the command dispatcher.
    void runMenuCommand(const QString& command);
    QAction* menuAction(const QString& objectName) const;
    // File, Backup as another screen offers it before it removes data: true when the backup
    // was written and the meet is open again.
    bool backupMeet();

    // The meet file dialog; tests put their own in its place.
    using FileChooser = std::function<QString(const QString& title, const QString& folder, const QString& fileName)>;
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    // Ends the program after the exit steps; tests observe it instead.
    void setProgramEnd(std::function<void()> end) { m_endProgram = std::move(end); }

    // The title labels' colour (picture colour index 0 to 7).
    void SetTitleLabelColor(int colorIndex);
    // Loads a picture file as the background.
    void setBackgroundPicture(const QString& file);

    // ShellWindow
    database::MeetSession& session() override { return m_context.session; }
    ShellState& state() override { return m_context.state; }
    SessionServices& services() override { return m_context.services; }
    database::ProgramSettingsRecord& programSettings() { return m_context.settings; }
    ui::Forms& forms() { return m_context.forms; }
    const CommandRegistry& commands() const { return m_context.commands; }
    reports::ReportPrintContext& printing() { return m_context.printing; }
    void setCaption(const QString& caption) override;
    QString caption() const override;
    void setMenuState() override;
    void setTitleLabels() override;
    void showWaitMessage(const QString& text, int widthTwips) override;
    void hideWaitMessage() override;
    // The zip status displays dzMajorStat (the whole zip) and dzMinorStat (its current file):
    // shown on the wait panel while a zip runs; clearing sets percent 0 and no text.
    void showZipStatus(int majorPercent, const QString& majorText, int minorPercent, const QString& minorText);
    void clearZipStatus(bool major, bool minor);
    int widthTwips() const override;
    LogInAnswer runLogIn(const QString& databasePath, const UserTable& users) override;
    QString chooseMeetFile(const QString& title, const QString& folder, const QString& fileName,
                           MeetFileChoice choice) override;
    void showNewMeetScreens() override;
    void closeOtherForms(bool includeOnlineEntry) override;
    void setRecentDatabases(const QStringList& paths) override;
    void processEvents() override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenus();
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    QMenu* addSubmenu(QMenu* parent, const char* name, const QString& caption);
    void defineHandlers();
    bool commandAvailable(const QString& command) const;
    void exitProgram();
    void askExit(const QString& question);
    void showHelpPage(const QString& page);
    void placeTitleLabels();
    void printGenericSheet(const QString& kind);
    // The Teams menu and the team reports item: "S&chools" or "&Teams" (none yet: as made).
    void showTeamCaption(const QString& caption);
    // The caption as the menu bar shows it: with a letter no other control of the window has.
    QString menuBarCaption(const QString& caption) const;

    ProgramContext& m_context;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, QAction*> m_actions;
    QList<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
    QLabel* m_background = nullptr;
    QLabel* m_titleLabels[6] = {};
    QLabel* m_waitPanel = nullptr;
    QProgressBar* m_zipMajor = nullptr;
    QProgressBar* m_zipMinor = nullptr;
    QPixmap* m_picture = nullptr;
    FileChooser m_fileChooser;
    std::function<void()> m_endProgram;
    std::unique_ptr<MainWindowMaintenance> m_maintenance;
    std::unique_ptr<report::ReportEngine> m_rptCrystalMain;
    bool m_inStartup = false;
    bool m_exitDone = false;
};

} // namespace velmora::shell
