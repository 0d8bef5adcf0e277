#include "run/RoundWebPage.h"

#include "database/MeetSession.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportPrinting.h"
#include "run/LivePages.h"
#include "run/ResultsList.h"
#include "run/RunPreferences.h"
#include "run/RunRound.h"
#include "run/scoring/ScoreEvent.h"
#include "run/scoring/TeamPlaces.h"

#include <QDir>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

// The list's own words, kept to say why a round listed nothing; its one question, whether to list
// entries that have no result, is answered Yes, as the official who scored the round answered it.
class ListingPrompt : public ui::Prompt {
public:
    void message(const QString& text, const QString&, ui::Icon) override { said << text.simplified(); }
    ui::Answer yesNo(const QString&, const QString&, ui::Icon) override { return ui::Answer::Yes; }
    ui::Answer yesNoCancel(const QString&, const QString&, ui::Icon) override { return ui::Answer::Cancel; }
    QString input(const QString&, const QString&, const QString&) override { return QString(); }

    QStringList said;
};

} // namespace

std::vector<EventRoundKey> RoundsWithResults(database::MeetSession& session)
{
    common::GridArray list;
    LoadSessionEventList(session.MeetDatabase(), 0, list, session.services(), false);
    std::vector<EventRoundKey> rounds;
    for (int r = list.firstRow(); list.rowCount() > 0 && r <= list.lastRow(); ++r) {
        const QString word = list.text(r, RunListColumn::StatusWord).trimmed();
        if (word == u"Done"_s || word == u"Scored"_s)
            rounds.push_back(EventRoundKeyOf(list, r));
    }
    return rounds;
}

std::optional<QStringList> RoundResultsPageLines(database::MeetSession& session, reports::ReportPrintContext& printing,
                                                 const EventRoundKey& key, const QString& scoreLetter,
                                                 int refreshSeconds, bool pictureLinks, QString* why)
{
    const auto nothing = [why](const QString& reason) -> std::optional<QStringList> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    common::GridArray list;
    LoadSessionEventList(session.MeetDatabase(), 0, list, session.services(), false);
    const int row = FindEventRoundRow(list, key);
    if (row == 0)
        return nothing(u"the round is not on the run screen's event list"_s);
    OpenRound round;
    ReadEventRound(session, list, row, round, session.prompt());
    if (!round.open)
        return nothing(u"the round cannot be read"_s);

    // A race's team places are Score's, decided here the way Score decides them and kept for the
    // page alone: a race updated from its module but never scored goes up with its team scores.
    QHash<qint64, QChar> teamLetters;
    const bool race = round.multPtr == 0 && (round.eventType == u"C"_s || round.eventType == u"R"_s);
    if (race)
        teamLetters = scoring::ShowRoundTeamPlaces(session.MeetDatabase(), round,
                                                   scoring::ReadEventFacts(session.MeetDatabase(), round.eventPtr),
                                                   session.MeetSettings());

    // The run screen's results preferences as its List reads them.
    RunResultsPreferences preferences;
    preferences.load(QDir(files::programFolder()).filePath(RunResultsPreferences::fileName()));
    const ResultsListOptions options = ResultsListOptionsOf(preferences);

    report::ReportEngine engine;
    ResultsListContext context{session, round, printing, engine};
    ListingPrompt listing;
    context.prompt = &listing;
    if (race)
        context.teamLetters = &teamLetters;
    std::optional<QStringList> page;
    context.sendLastEventPage = [&](const QString&) {
        db::Database& reports = session.ReportDatabase();
        const PlainResults results = ReadPlainResults(reports);
        const LiveRoundFacts facts = LiveFactsOf(round, session.MeetSettings().Meet_start);
        page = EventPageLines(LastEventPageLines(EventPageKind::LastEvent, facts, results, ReadPageHeading(reports),
                                                 refreshSeconds, pictureLinks),
                              results.eventName);
        return true;
    };
    ResultsListRequests requests;
    requests.WebSendRequest = true;
    requests.WebSendCrossCountryRoad = scoreLetter == u"C"_s || scoreLetter == u"R"_s;
    requests.ListFollowsScore = race; // listed as F12 and F10 list a race, after its Score
    cmdList_Click(context, options, requests);
    if (!page)
        return nothing(listing.said.isEmpty() ? u"it lists nothing"_s : listing.said.join(u' '));
    return page;
}

} // namespace velmora::run
