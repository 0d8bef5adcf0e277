#pragma once

#include "common/GridArray.h"

#include "setup/ScoringPreferences.h"
#include "setup/screens/DialogFields.h"

#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::setup {

class GridArrayModel;

// What the preferences screen reaches beyond the set-up area, as the program wires it.
struct ScoringPrefLinks {
    // Opens the double-dual pairing screen.
    std::function<void()> openDoubleDual;
    // The preferences were saved and reloaded: screens holding the old entry rules start afresh.
    std::function<void()> settingsSaved;
    // A conversion formula was added, changed or deleted: the entry screens reload theirs.
    std::function<void()> conversionsChanged;
};

// Entry / Scoring Preferences: the meet's entry limits, scorers, award places, team sizes,
// cross-country rules, age-grading tables and on/off rules, written to the Meet row on OK; the
// double-dual pairings; the entry conversion formulas, stored as soon as each is changed.
class frmScoringPrefTab : public OkCancelFieldDialog {
    Q_OBJECT
public:
    frmScoringPrefTab(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                      ScoringPrefLinks links, QWidget* parent = nullptr);

    // The opening steps and the first activation, then modal until it closes.
    int showPreferences();
    void Form_Load();
    void Form_Activate();

    // The boxes as they stand.
    ScoringPreferences values() const;

    common::GridArray ConversionArray;
    bool ConversionEditMode = false;

public slots:
    void cmdOk_Click() override;
    void cmdCancel_Click();
    void cmdDblDual_Click();
    void cmdConvAdd_Click();
    void cmdConvEdit_Click();
    void cmdConvDelete_Click();
    void cmdConvReport_Click();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildScoringTab();
    QWidget* buildEntryLimitsTab();
    QWidget* buildEntriesResultsTab();
    QWidget* buildDoubleDualTab();
    QWidget* buildAgeGradingTab();
    QWidget* buildCrossCountryTab();
    QWidget* buildFieldRelaysTab();
    QWidget* buildConversionsTab();
    QCheckBox* check(QWidget* parent, int index, const QString& caption);
    QLineEdit* number(QWidget* parent, const QString& name, int maxLength);
    void LoadConversionGrid();
    void ConfigConversionGrid();
    int currentConversionRow() const;
    void setCurrentConversionRow(int row);

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    ScoringPrefLinks m_links;
    bool FirstActivation = true;
    // The preferences as the window read them: OK writes only what the official changed since.
    ScoringPreferences m_read;
    QTabWidget* m_tabs = nullptr;
    QList<QCheckBox*> m_chkScoring;
    QList<QLineEdit*> m_txtIndRel;
    QList<QLineEdit*> m_txtMaxEntry;
    QList<QLineEdit*> m_txtCCRR;
    QRadioButton* m_optOneFiveYear[2] = {};
    QRadioButton* m_optMultiOneFiveYear[2] = {};
    QLabel* m_lblDblDual = nullptr;
    QPushButton* m_cmdDblDual = nullptr;
    GridArrayModel* m_convModel = nullptr;
    QTableView* m_convGrid = nullptr;
};

} // namespace velmora::setup
