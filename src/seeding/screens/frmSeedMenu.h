#pragma once

#include <optional>

#include "common/GridArray.h"
#include "seeding/SeedMenu.h"
#include "seeding/SeedPreview.h"
#include "seeding/SeedRoundList.h"

#include <QDialog>
#include <QRandomGenerator>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velmora::common {
class TickGrid;
class TickGridModel;
} // namespace velmora::common

namespace velmora::database {
class MeetSession;
}
namespace velmora::ui {
class Forms;
class TypedForm;
}
namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::seeding {

class frmScratchPad;

// What the seeding menu reaches outside its own area.
struct SeedMenuLinks {
    database::MeetSession& session;
    ui::Forms& forms;
    const bool& enterMovesField;
    QString programFolder;
    // Runs another command through the dispatcher; false when nothing is built for it.
    std::function<bool(const QString& command)> open;
    // Rewrites the timing systems' schedule and start-list files.
    std::function<void(bool showMessages)> writeAllTimerFiles;
    // The program's pad sort order, kept by every pad's sort buttons; the menu keeps its own
    // when none is given.
    QString* padSortOrder = nullptr;
    // What the preview's draft sheet prints through.
    reports::ReportPrintContext* printing = nullptr;
    // The number prompt of the pads' Scratch Back (kinds "S" and "T").
    std::function<bool(const QString& kind, int proposed, int& keep, int& alternates)> askRank;
};

// "Seeding the Meet": chooses the event rounds of a session, or of the whole meet, and
// seeds them. Made once (hidden) and only hidden by Close, so its options, filters and
// rows survive from one opening to the next.
class frmSeedMenu : public QDialog {
    Q_OBJECT
public:
    explicit frmSeedMenu(SeedMenuLinks links, QWidget* parent = nullptr);
    ~frmSeedMenu() override;

    // Shows the menu modally until Close hides it.
    void showMenu();

    void BuildSeedRoundList();
    void ConfigSeedEventGrid();
    void ConfigSeedSessionGrid();
    void cmdStartSeed_Click();
    void cmdClose_Click();
    void cmdConsolidate_Click();
    void cmdTransfer_Click();
    void cmdDecPad_Click();
    void cmdScratchPad_Click();
    void cmdScratchBack_Click();
    // The one scratch pad of the menu's commands.
    frmScratchPad& scratchPad();
    // What a command opens the scratch pad with: the event's rounds and kind, the pad's kind ("S"
    // scratch pad, "D" declarations, "T" copy, "P" break points), its heat note heading, the round
    // letter (kept from the last opening when not given) and a window title of the command's own.
    struct ScratchPadOpening {
        int rounds = 1;
        QString trkField;
        QString padType;
        QString heading;
        std::optional<QString> roundLetter;
        QString title;
        // What the pad's Accept stores while it is open; none: the pad is only read once it closes.
        std::function<bool(frmScratchPad& pad)> store = {};
    };
    // Shows the scratch pad on the pad; the dialog, for its answers.
    frmScratchPad& showScratchPad(common::GridArray& pad, const ScratchPadOpening& opening);
    // Previews one round of the list and stores what the user kept.
    void PreviewEventRound(int row, bool fromPreviewButton);

    common::GridArray SeedRoundArray;
    common::GridArray SeedSessionArray;
    common::GridArray MultiAgeGroupArray;
    SeedMenuOptions Options{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    bool FirstActivation = true;
    bool ReopenAfterClose = false;
    int SavedSessionRow = 2;
    int SavedEventRow = 1;
    bool SkipNextActivation = false;
    bool TimerFilesStale = false;
    bool NarrowLayout = false;
    bool ShowDone = true;
    bool ShowSeeded = true;
    bool ShowUnSeeded = true;
    int CurrentSessionRow = 0;

    // The grids' current rows (1 to n; 0 when none).
    int sessionRow() const;
    int eventRow() const;
    void setSessionRow(int row);
    void setEventRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void activate();
    void buildUi();
    // The window's size and place on the screen, as wide as its layout wants, its title bar counted.
    void placeOnScreen();
    void eventGridClicked(const QModelIndex& index, bool shift);
    void sessionRowChanged();
    // An age box left: its text trimmed (empty: 0); false, having said why, when out of 0 to 109.
    bool ageBoxLeft(QLineEdit* box, const QString& message);
    void toggleShow(bool& flag, QPushButton* button, const QString& word);
    void cmdPreview_Click();
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void notCompleted();
    SeedPreviewResult showSeedPreview(common::HeatArray& heats, const SeedPreviewInput& input,
                                      const StoreSeedPreview& store);
    void openReport(const QString& command);
    void mnuEvents_Click();
    void writeTimerFiles(bool showMessages);
    void redrawEvents(int column);
    void setProgress(const QString& first, const QString& second);

    SeedMenuLinks m_links;
    SeedRoundList m_builder;
    common::TickGridModel* m_sessionModel = nullptr;
    common::TickGridModel* m_eventModel = nullptr;
    QTableView* m_sessionGrid = nullptr;
    common::TickGrid* m_eventGrid = nullptr;
    QFrame* m_panels[5] = {};
    QLabel* m_progress1 = nullptr;
    QLabel* m_progress2 = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QButtonGroup* m_sex = nullptr;
    QCheckBox* m_prompt = nullptr;
    QCheckBox* m_preview = nullptr;
    QCheckBox* m_askQuestions = nullptr;
    QPushButton* m_showDone = nullptr;
    QPushButton* m_showSeeded = nullptr;
    QPushButton* m_showUnSeeded = nullptr;
    QPushButton* m_refresh = nullptr;
    QRandomGenerator m_random;
    QString m_padSortOrder = QStringLiteral("A");
};

} // namespace velmora::seeding
