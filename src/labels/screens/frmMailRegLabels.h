/*
 * Declares a Qt label form that keeps its controls as pointers and its progress as plain members.
 * Callers read it through const accessors, while activation, closing and key handling come in
 * through overrides of the base class. Selections leave as one MailLabelChoices value, so the
 * caller needs no access to the widgets.
 */
#pragma once

#include "common/GridArray.h"
#include "labels/MailRegLabels.h"
#include "labels/screens/LabelScreen.h"

#include <array>

namespace velmora::labels {

// Competitor, mailing and registration labels: one kind on one stock per OK. Made once; Close
// only hides it, so its choices last until the main window unloads every screen.
class frmMailRegLabels : public LabelScreen {
    Q_OBJECT
public:
    frmMailRegLabels(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmMailRegLabels() override;

    void Form_Activate() override;
    void cmdOk_Click();
    void cmdClose_Click() override;
    MailLabelChoices choices() const;
    // Starts as Refused, so this value alone cannot tell a refused run from no run yet.
    MailLabelOutcome lastOutcome() const { return m_lastOutcome; }
    // A reference into the screen: it shows later changes and must not outlive the form.
    const common::GridArray& divisionList() const { return DivisionList; }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    // Qt calls this only for objects that had the filter installed; returning true stops the event
    // there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void colourKinds();
    bool ageRangeOk();
    QList<QWidget*> enterMovesOn() const;

    common::GridArray DivisionList;
    bool FirstActivation = false;
    bool DivisionEnabled = false;
    bool m_running = false;
    MailLabelOutcome m_lastOutcome = MailLabelOutcome::Refused;

    QButtonGroup* m_kind = nullptr;
    QButtonGroup* m_stock = nullptr;
    QButtonGroup* m_firstSort = nullptr;
    QButtonGroup* m_secondSort = nullptr;
    QButtonGroup* m_sex = nullptr;
    // The empty braces null all eight pointers; without them they would start indeterminate.
    std::array<QCheckBox*, 8> m_checks{};
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    std::array<QLineEdit*, 2> m_range{};
    QLineEdit* m_copies = nullptr;
    QComboBox* m_team = nullptr;
    QComboBox* m_division = nullptr;
    QLabel* m_divisionLabel = nullptr;
    QGroupBox* m_teamPanel = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace velmora::labels
