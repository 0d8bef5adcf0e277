#pragma once

#include "seeding/SeedingDialogs.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace velmora::common {
struct MeetSettingsRecord;
class MeetServices;
}
namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::seeding {

// "Seeding": the number of heats (or athletes per heat) of a round, the next round's heats, the
// random lane rule and the close-gaps box. The caller sets the inputs of `values`, calls
// showDialog() and reads the answers there; they stay readable after the window closes.
class frmAdvanceFormula : public QDialog {
    Q_OBJECT
public:
    frmAdvanceFormula(const common::MeetSettingsRecord& settings, const bool& enterMovesField, ui::Prompt& prompt,
                      QWidget* parent = nullptr);

    AdvanceFormulaValues values;

    int showDialog();
    // Lays the window out for the values as set (done by showDialog).
    void prepare();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    const common::MeetSettingsRecord& m_settings;
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
    QLabel* m_top = nullptr;
    QList<QLabel*> m_lines;   // lbladvance 0 to 3
    QList<QLineEdit*> m_boxes; // txtData 0 to 2
    QGroupBox* m_randomization = nullptr;
    QCheckBox* m_closeGaps = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

// "Advancement Formula": every split of the next round into the top k of each heat and the next
// m best times; the caller reads TopManyByPlace and NumByTime of `values` after showDialog().
class frmAdvFormula2 : public QDialog {
    Q_OBJECT
public:
    frmAdvFormula2(const common::MeetServices& services, const bool& enterMovesField, ui::Prompt& prompt,
                   QWidget* parent = nullptr);

    AdvFormulaValues values;

    int showDialog();
    void prepare();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    const common::MeetServices& m_services;
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
    QList<AdvancementFormula> m_formulas;
    QLabel* m_top = nullptr;
    QLabel* m_currentHeats = nullptr;
    QLabel* m_advance = nullptr;
    QList<QLabel*> m_formulaLines; // lblFormulas 1 to 12
    QLineEdit* m_selection = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::seeding
