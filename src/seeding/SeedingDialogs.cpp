/*
 * Holds the checks and texts behind the seeding and advancement dialogs as plain functions with no
 * window and no shared state. A refusal comes back as text, so an empty message or string means
 * the input stands. The line numbers that PreselectedFormula() returns and CheckFormulaChoice()
 * accepts count from 1 in the list that BuildAdvancementFormulas() makes.
 */
#include "seeding/SeedingDialogs.h"

namespace velmora::seeding {

CountRefusal CheckSeedingCounts(const AdvanceFormulaValues& values, int count, int nextRoundCount)
{
    const QString what = values.ByHeat ? QStringLiteral("The number of heats/flights cannot be ")
                                       : QStringLiteral("The number of athletes per heat/flight cannot be ");
    // Form "C" has no count to type, so its range is not tested.
    if (values.FormType != QLatin1String("C")) {
        if (count < values.MinHeatCnt)
            return {what + QStringLiteral("less than ") + QString::number(values.MinHeatCnt), 0};
        if (count > values.MaxHeatCnt)
            return {what + QStringLiteral("more than ") + QString::number(values.MaxHeatCnt), 0};
    }
    if (values.FormType == QLatin1String("B")) {
        if (nextRoundCount < 1)
            return {QStringLiteral("The number of heats/flights cannot be less than 1"), 1};
        if (nextRoundCount > values.HeatCnt)
            return {QStringLiteral("The number of heats/flights cannot be more than ") + QString::number(values.HeatCnt),
                    1};
    }
    return {};
}

QList<AdvancementFormula> BuildAdvancementFormulas(int nextRoundPlaces, int heats)
{
    QList<AdvancementFormula> formulas;
    const int h = qMax(heats, 1);
    // With 8 places and 2 heats k runs 4, 3, 2, 1, 0 and m is 0, 2, 4, 6, 8, so k times the heats
    // plus m stays 8.
    for (int k = nextRoundPlaces / h; k >= 0 && formulas.size() < 12; --k) {
        const int m = nextRoundPlaces - k * h;
        const int c = int(formulas.size()) + 1;
        formulas.append({k, m,
                         QString::number(c) + QStringLiteral(" - Top ") + QString::number(k) + QStringLiteral(" + next ")
                             + QString::number(m) + QStringLiteral(" best times")});
    }
    return formulas;
}

int PreselectedFormula(const QList<AdvancementFormula>& formulas, int currentTopByPlace)
{
    int line = 1;
    for (int c = 1; c <= formulas.size(); ++c) {
        if (formulas.at(c - 1).topByPlace == currentTopByPlace)
            line = c;
    }
    return line;
}

QString NoHeatsToAdvanceText()
{
    return QStringLiteral("The round has no heats, so no advancement formula can be chosen.");
}

int AdvancementFormulaHeight(int lines)
{
    // Five lines give 4 * 240 + 3165 = 4125.
    return (lines - 1) * 240 + 3165;
}

QString CheckFormulaChoice(int choice, int lines)
{
    if (choice >= 1 && choice <= lines)
        return QString();
    return QStringLiteral("Please select 1 to ") + QString::number(lines) + QStringLiteral(" for the advancement choice.");
}

} // namespace velmora::seeding
