#pragma once

#include "common/SeedPreferences.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
class TypedForm;
} // namespace velmora::ui

namespace velmora::common {

struct MeetSettingsRecord;

// What the seeding preferences need of the program beyond the meet database.
struct SeedPrefLinks {
    // The Enter-as-Tab program setting.
    std::function<bool()> enterAsTab;
    // Reads the saved Meet row back into the meet settings.
    std::function<void()> reloadMeetSettings;
    // Opens the lane orders ("frmStdLanes") or the waterfall ("frmWaterfall") with these inputs,
    // through the program's rights.
    std::function<void(const QString& screen, const QVariantMap& properties)> openScreen;
};

// The meet's seeding rules: randomization rules, close gaps, finals and exhibition rules,
// Random Select, NCAA rule 10-5a and the even/odd lanes of two-team dual meets. OK writes the
// Meet row; it leads to the lane, alley and waterfall orders. It exists once and is only hidden.
class frmSeedPref : public QDialog {
    Q_OBJECT
public:
    frmSeedPref(db::Database& meet, ui::Prompt& prompt, const MeetSettingsRecord& settings, SeedPrefLinks links,
                QWidget* parent = nullptr);

    int showPreferences();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdStdLanes_Click();
    void cmdStdAlley_Click();
    void cmdWaterfall_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Activate();
    void EnterKeyAction();
    // Escape and Alt+C cancel, Ctrl+Enter saves, wherever the focus is.
    bool handleDialogKey(QKeyEvent* event);
    void openAndReload(const QString& screen, const QVariantMap& properties);
    SeedPreferenceValues valuesOnScreen() const;
    static void chooseTeam(QComboBox* list, qint32 teamNo);

    db::Database& m_meet;
    // The preferences as the screen read them: OK writes only what the official changed since.
    SeedPreferenceValues m_read;
    ui::Prompt& m_prompt;
    const MeetSettingsRecord& m_settings;
    SeedPrefLinks m_links;
    QList<QLineEdit*> m_rules;   // txtRule 0-2
    ui::TypedForm* m_typing = nullptr;
    QCheckBox* m_closeGaps = nullptr;
    QList<QCheckBox*> m_seed;    // chkSeed 0-6
    QComboBox* m_team1 = nullptr; // even lanes
    QComboBox* m_team2 = nullptr; // odd lanes
    QLabel* m_even = nullptr;
    QLabel* m_odd = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora::common
