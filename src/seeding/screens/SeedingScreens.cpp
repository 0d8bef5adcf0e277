/*
 * Answers the seeding run's questions with the registry's dialogs or with handlers wired in from
 * outside. The dialogs are reused, so values are copied in before each showing and copied back
 * afterwards, also after Cancel; the caller must look at Accepted.
 */
#include "seeding/screens/SeedingScreens.h"

#include "common/MeetServices.h"
#include "common/ProgramTexts.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "seeding/screens/frmAdvanceFormula.h"

namespace velmora::seeding {

// The services, the Enter setting and the prompt are kept as references and passed on to the
// dialogs, so they must outlive both.
SeedingScreens::SeedingScreens(ui::Forms& forms, const common::MeetServices& services, const bool& enterMovesField,
                               ui::Prompt& prompt, TopPlacesPrompt topPlaces)
    : m_forms(forms), m_services(services), m_enterMovesField(enterMovesField), m_prompt(prompt),
      m_topPlaces(std::move(topPlaces))
{
}

bool SeedingScreens::topPlaces(int& places)
{
    // Without a prompt the answer is false and places stays untouched.
    return m_topPlaces && m_topPlaces(places);
}

void SeedingScreens::seedingDialog(AdvanceFormulaValues& values)
{
    auto& dialog = m_forms.get<frmAdvanceFormula>(m_services.settings(), m_enterMovesField, m_prompt);
    dialog.values = values;
    dialog.showDialog();
    values = dialog.values;
}

void SeedingScreens::advancementFormula(AdvFormulaValues& values)
{
    auto& dialog = m_forms.get<frmAdvFormula2>(m_services, m_enterMovesField, m_prompt);
    dialog.values = values;
    dialog.showDialog();
    // The store is the caller's, for this showing only.
    dialog.values.store = {};
    // This also empties the caller's own store, which must be set again before another showing.
    values = dialog.values;
}

void SeedingScreens::previewRound(common::GridArray& list, int row)
{
    if (preview)
        preview(list, row);
    else
        m_prompt.message(common::NotCompletedMessage());
}

bool SeedingScreens::pickBreakPoints(common::GridArray& pad, int rounds, const QString& trkField)
{
    if (breakPoints)
        return breakPoints(pad, rounds, trkField);
    m_prompt.message(common::NotCompletedMessage());
    return false;
}

} // namespace velmora::seeding
