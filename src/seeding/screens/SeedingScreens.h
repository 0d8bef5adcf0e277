#pragma once

#include "seeding/SeedingDialogs.h"

#include <functional>

namespace velmora::common {
struct MeetSettingsRecord;
class MeetServices;
}
namespace velmora::ui {
class Forms;
class Prompt;
}

namespace velmora::seeding {

// The seeding run's questions asked through the program's dialogs, each created once. The
// number prompt belongs to the run screen, so whoever wires the seeding menu hands it in.
class SeedingScreens : public SeedingQuestions {
public:
    using TopPlacesPrompt = std::function<bool(int& places)>;
    SeedingScreens(ui::Forms& forms, const common::MeetServices& services, const bool& enterMovesField,
                   ui::Prompt& prompt, TopPlacesPrompt topPlaces = {});
    bool topPlaces(int& places) override;
    void seedingDialog(AdvanceFormulaValues& values) override;
    void advancementFormula(AdvFormulaValues& values) override;
    void previewRound(common::GridArray& list, int row) override;
    bool pickBreakPoints(common::GridArray& pad, int rounds, const QString& trkField) override;
    // Who shows and stores a seeded round's preview; without one the user is told it is not there.
    std::function<void(common::GridArray& list, int row)> preview;
    // Who shows the break-point pad; without one the user is told it is not there.
    std::function<bool(common::GridArray& pad, int rounds, const QString& trkField)> breakPoints;

private:
    ui::Forms& m_forms;
    const common::MeetServices& m_services;
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
    TopPlacesPrompt m_topPlaces;
};

} // namespace velmora::seeding
