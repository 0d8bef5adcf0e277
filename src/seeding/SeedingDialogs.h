#pragma once

#include "common/GridArray.h"

#include <QList>
#include <QString>

#include <functional>

namespace velmora::seeding {

// The seeding dialog's (frmAdvanceFormula) inputs and answers. The dialog exists once, so
// values the caller does not set again keep those of the last showing.
struct AdvanceFormulaValues {
    QString FormType = QStringLiteral("A"); // "A" one count, "B" two counts, "C" no count
    QString EventName;
    QString LanesLabel;
    int HeatCnt = 0;
    int MinHeatCnt = 0;
    int MaxHeatCnt = 0;
    int AdvToHeatCnt = 0;
    QString RandomRuleLtr;
    bool ShowCloseGaps = false;
    bool InLanes = false;
    bool ByHeat = true;
    QString EntriesLabel;
    QString HeatLabel;
    int NewHeatCnt = 0;
    int NewAdvToHeatCnt = 0;
    QString AdvToHeatLabel;
    QString NewRandomRuleLtr;
    bool NewCloseGaps = false;
    bool Accepted = false;
};

// The refusal of the dialog's OK: the message and the box (0 or 1) that gets the focus back;
// an empty message when the counts are accepted.
struct CountRefusal {
    QString message;
    int box = -1;
};
CountRefusal CheckSeedingCounts(const AdvanceFormulaValues& values, int count, int nextRoundCount);

// The advancement formula dialog's (frmAdvFormula2) inputs and answers.
struct AdvFormulaValues {
    QString EventName;
    int CurNumAdvByPlace = 0;
    int NumHeats = 1;
    int NumRnds = 1;
    QString RndLtr = QStringLiteral("P");
    int HeatsInNextRnd = 0;
    int LanesInNextRnd = 0;
    bool Accepted = false;
    int TopManyByPlace = 0;
    int NumByTime = 0;
    // When given: stores the formula chosen by OK while the dialog is open; false when the write
    // was refused (and said), the dialog then staying open with the choice typed.
    std::function<bool(int topByPlace, int byTime)> store;
};

// One split of the next round's places: the top k of each heat and the next m best times.
struct AdvancementFormula {
    int topByPlace = 0;
    int byTime = 0;
    QString line; // "1 - Top 4 + next 0 best times"
};
// At most twelve splits that fill the next round exactly, from the most places per heat down.
// A round of no heats is taken as one heat.
QList<AdvancementFormula> BuildAdvancementFormulas(int nextRoundPlaces, int heats);
// The line to preselect: the one whose top k is the current one, else line 1.
int PreselectedFormula(const QList<AdvancementFormula>& formulas, int currentTopByPlace);
// The advancement formula dialog's refusal of a round of no heats.
QString NoHeatsToAdvanceText();
// Window height in twips for c lines.
int AdvancementFormulaHeight(int lines);
// "Please select 1 to 5 for the advancement choice." when the line is not listed; empty otherwise.
QString CheckFormulaChoice(int choice, int lines);

// The dialogs the seeding run asks through. The program shows the windows; tests answer.
class SeedingQuestions {
public:
    virtual ~SeedingQuestions() = default;
    // The one-number prompt of kind "P": the number of top places to seed by place.
    // False when cancelled.
    virtual bool topPlaces(int& places) = 0;
    // Shows the seeding dialog with the values set; it fills in the answers and Accepted.
    virtual void seedingDialog(AdvanceFormulaValues& values) = 0;
    virtual void advancementFormula(AdvFormulaValues& values) = 0;
    // The menu's preview option: a round just seeded (row of the list) is shown for adjusting,
    // and what the user keeps is stored. Nothing by default.
    virtual void previewRound(common::GridArray& list, int row)
    {
        Q_UNUSED(list);
        Q_UNUSED(row);
    }
    // The break-point pad over the round's rows (column 6 the break mark): true when the user
    // kept ticks. Without a pad the round goes on without break points.
    virtual bool pickBreakPoints(common::GridArray& pad, int rounds, const QString& trkField)
    {
        Q_UNUSED(pad);
        Q_UNUSED(rounds);
        Q_UNUSED(trkField);
        return false;
    }
};

} // namespace velmora::seeding
