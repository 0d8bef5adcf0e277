// The results screen's procedures without its widgets: the blocks, titles and team scores built
// as the screen builds them, for the benchmarks that make the results report as the screen does.
#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ResultsEventTitles.h"
#include "reports/ResultsReportForm.h"
#include "reports/ResultsTeamScores.h"

namespace velmora::bench {

// Answers the report builder's form callbacks by forwarding two of them to the free functions in
// reports, and leaves the flat HTML, AP and Masters news procedures without effect. Layout and
// format come from the inherited options and the rounds from the inherited EventList, so the
// caller fills both before the report is created. The services, labels, meet database and prompt
// are kept by reference and must outlive the object.
class ResultsScreenProcedures : public reports::ResultsReportForm {
public:
    ResultsScreenProcedures(const common::MeetServices& services, const reports::MainLanguageLabels& labels,
                            db::Database& meet, ui::Prompt& prompt)
        : m_services(services), m_labels(labels), m_meet(meet), m_prompt(prompt)
    {
    }
    bool provides(Procedure procedure) const override
    {
        // Keep this in step with the overrides below: the two named here do real work, the others
        // write nothing or return default answers.
        return procedure == Procedure::BuildResultsEventTitle || procedure == Procedure::InsertRunningTeamScores;
    }
    void BuildResultsEventTitle(db::Database& meet, common::GridArray& list, int& tickedCount, bool byTeamOrEntry,
                                bool retitleAll, int& blockCount) override
    {
        // The reports:: qualifier is needed, as the bare name would find this method itself.
        reports::BuildResultsEventTitle(meet, EventList, list, tickedCount, byTeamOrEntry, retitleAll, blockCount,
                                        {options.optColumn, options.optFormat, m_labels.label(QStringLiteral("l_event"))},
                                        m_services, m_prompt);
    }
    void InsertRunningTeamScores(db::Database& reports, const reports::TeamScoreCall& call, qint64& rowNo) override
    {
        // A fresh grid for each call, so no scores carry over from an earlier one.
        common::GridArray scores;
        reports::InsertRunningTeamScores(reports, m_meet, scores, call, rowNo, options.optColumn == reports::LayoutDouble,
                                         m_services, m_labels, m_prompt);
    }
    void WriteFlatHtmlResults(db::Database&, bool) override {}
    reports::ApNewsAnswers askApNews() override { return {}; }
    void WriteApNewsResults(db::Database&, bool, bool) override {}
    reports::MastersNewsAnswers askMastersNews() override { return {}; }
    void WriteMastersNewsResults(db::Database&, db::Database&, const reports::MastersNewsAnswers&) override {}

private:
    const common::MeetServices& m_services;
    const reports::MainLanguageLabels& m_labels;
    db::Database& m_meet;
    ui::Prompt& m_prompt;
};

} // namespace velmora::bench
