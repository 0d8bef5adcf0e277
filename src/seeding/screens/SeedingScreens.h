#pragma once

#include "seeding/SeedingDialogs.h"

namespace velmora::common {
struct MeetSettingsRecord;
class MeetServices;
}
namespace velmora::ui {
class Forms;
class Prompt;
}

namespace velmora::seeding {

// The seeding run's questions asked through the program's dialogs, each created once.
class SeedingScreens : public SeedingQuestions {
public:
    SeedingScreens(ui::Forms& forms, const common::MeetServices& services, const bool& enterMovesField,
                   ui::Prompt& prompt);
    bool topPlaces(int& places) override;
    void seedingDialog(AdvanceFormulaValues& values) override;
    void advancementFormula(AdvFormulaValues& values) override;

private:
    ui::Forms& m_forms;
    const common::MeetServices& m_services;
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
};

} // namespace velmora::seeding
