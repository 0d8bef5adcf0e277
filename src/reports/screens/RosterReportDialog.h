#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/OkCloseReportScreen.h"
#include "reports/screens/ReportScreenParts.h"

#include <QComboBox>
#include <QDialog>
#include <QSet>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::reports {

// What the athlete and team report dialogs share: the menu with Close and Preferences, the
// bottom band with OK, Close and the caption of a run in progress, Close hiding the dialog,
// Ctrl+Enter running OK, Enter moving on from the controls that ask for it, and the check run
// each time the user moves to OK.
class RosterReportDialog : public OkCloseReportScreen, public ReportBusyForm {
    Q_OBJECT
public:
    explicit RosterReportDialog(QWidget* parent = nullptr);

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }

    void cmdCancel_Click() override;

    // ReportBusyForm
    void showBusy(const QString& caption) override;
    void processEvents() override;

protected:
    // The menu bar, with `preferencesName` for the Preferences item, and the bottom band; the
    // caller puts its panels into `body()` between them.
    void buildFrame(const QString& preferencesName);
    QVBoxLayout* body() const { return m_body; }
    // Enter on this control moves to the next one, whatever the Enter-as-Tab preference.
    void enterMovesOn(QWidget* control);
    // Enter on this control runs `action` instead.
    void enterRuns(QWidget* control, std::function<void()> action);
    // The check of OK getting the focus from the user.
    virtual void cmdOk_GotFocus() {}
    // OK takes the focus, with its check.
    void focusOk();
    bool running() const override = 0;
    void showPreferences();
    virtual void Form_Activate() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The divisions afresh when the meet has them (their box emptied otherwise), and the regions.
    void fillDivisionsAndRegions(database::MeetSession& session);
    // The team, division and region chosen, into a run's inputs.
    template <typename Inputs>
    void readTeamDivisionRegion(Inputs& in) const
    {
        if (m_team->currentIndex() >= 0 && m_team->model())
            in.teamNo = m_team->model()->index(m_team->currentIndex(), 2).data().toLongLong();
        in.divisionsEnabled = m_divisionsEnabled;
        in.divisionText = m_division->currentText();
        in.divisionList = &m_divisionList;
        in.regionText = m_region->currentText();
        in.regionList = &m_regionList;
    }

    DialogBottomBar m_bar;
    // The team, division and region the reports are filtered by.
    common::GridArray m_divisionList;
    common::GridArray m_regionList;
    bool m_divisionsEnabled = false;
    QComboBox* m_team = nullptr;
    QLabel* m_divisionLabel = nullptr;
    QComboBox* m_division = nullptr;
    QComboBox* m_region = nullptr;

private:
    std::function<void()> m_openPreferences;
    QVBoxLayout* m_body = nullptr;
    QSet<QObject*> m_movesOn;
    QHash<QObject*, std::function<void()>> m_runs;
    bool m_okHasFocus = false;
};

// The check of a surcharge box the focus leaves: the box shows the amount with two decimals; a
// refused amount is told (the screen's form typing has it corrected). True when it is accepted.
bool CheckSurchargeBox(QLineEdit& box, const common::SystemFormats& formats, ui::Prompt& prompt);

// The two surcharge boxes of the entries and team reports: per athlete (0) and per team (1).
struct SurchargeBoxes {
    std::array<QLineEdit*, 2> boxes{};

    // Shows the meet's amounts with two decimals.
    void showMeetAmounts(const common::MeetSettingsRecord& settings, const common::SystemFormats& formats);
    // Each box checked as it is left (CheckSurchargeBox), through the screen's form typing.
    void checkAsLeft(ui::TypedForm& typing, database::MeetSession& session);
    // Which box a control is; -1 for neither.
    int indexOf(const QObject* control) const;
    std::array<QString, 2> texts() const;
};

} // namespace velmora::reports
