#include "run/AwardLabels.h"

#include "common/EventTitles.h"
#include "common/HeatArray.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/EventStandards.h"
#include "reports/ReportPrinting.h"
#include "platform/ui/Messages.h"
#include "run/RunPreferences.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velmora::run {

using namespace Qt::StringLiterals;
using namespace common::HeatColumn;

namespace {

const QString Blank = u" "_s;

QString zeros(qint64 number, int width)
{
    return common::PadLeft(QString::number(number), width, u"0"_s);
}

QString finishLine(const QString& text)
{
    QString line = text.left(55);
    while (line.endsWith(u' '))
        line.chop(1);
    return line.isEmpty() ? Blank : line;
}

} // namespace

bool AwardsByFastestHeat(const common::MeetSettingsRecord& settings, const QString& roundLetter, bool multiAge,
                         const QString& heatOrder)
{
    return roundLetter == u"F"_s && settings.score_fastestheatonly && !multiAge && settings.Meet_meettype != 3
           && settings.Meet_meettype != 4 && heatOrder != u"C"_s;
}

bool IsFastestAwardHeat(const QString& heatOrder, int heat, int heats)
{
    if (heatOrder == u"A"_s)
        return heat == heats;
    if (heatOrder == u"B"_s)
        return heat == 1;
    return true;
}

bool ReachesAwardStandard(double mark, double standard, bool lowerIsBetter)
{
    const qint64 mine = std::llround(mark * 100.0);
    const qint64 theirs = std::llround(standard * 100.0);
    return lowerIsBetter ? mine <= theirs : mine >= theirs;
}

QString AwardStandardReached(const common::GridArray& standards, double mark, int age, bool lowerIsBetter,
                             bool tenths, QChar separator)
{
    if (age < 0 || age > 109)
        age = 0;
    const double shown = tenths && lowerIsBetter ? double(common::RoundUpToTenth(float(mark))) : mark;
    for (int k = standards.firstRow(); standards.rowCount() > 0 && k <= standards.lastRow(); ++k) {
        if (common::LeadingNumber(standards.text(k, 2).trimmed()) > age
            || common::LeadingNumber(standards.text(k, 3).trimmed()) < age)
            continue;
        if (ReachesAwardStandard(shown, common::LeadingNumber(standards.text(k, 1).trimmed(), separator), lowerIsBetter))
            return standards.text(k, 0).trimmed();
    }
    return Blank;
}

QString MixedAgeGenderCode(const QString& sexLetter, int groupHighAge, const QString& otherwise)
{
    const bool young = groupHighAge < 15;
    if (sexLetter == u"M"_s)
        return young ? u"B"_s : u"M"_s;
    if (sexLetter == u"F"_s || sexLetter == u"W"_s)
        return young ? u"G"_s : u"W"_s;
    return otherwise;
}

const AwardStock& AwardStockOf(int labelType)
{
    static const AwardStock stocks[] = {
        {u"zorvlabelaward3x10"_s, 30, true, false},   {u"zorvlabelaward2x10"_s, 20, false, false},
        {u"zorvlabelawarda4"_s, 16, true, false},     {u"zorvlabelawarddot1x35"_s, 1, false, true},
        {u"zorvlabelawarda4aus"_s, 33, true, false},  {u"zorvlabelawarddot1x"_s, 1, false, true},
    };
    return stocks[labelType >= 0 && labelType <= 5 ? labelType : 0];
}

QList<AwardLabel> BuildAwardLabelRows(db::Database& meet, const OpenRound& round, const AwardRoundFacts& facts,
                                      int awardType, int relayNames, bool shortTitles, qint32 runNumber,
                                      const common::GridArray& standards, const common::MeetServices& services,
                                      const reports::MainLanguageLabels& labels, const AwardPlaceRange& range)
{
    const common::MeetSettingsRecord& s = services.settings();
    const common::SystemFormats& formats = services.formats();
    const common::HeatArray& rows = round.rows;
    const common::GridArray& groups = round.groups;
    const bool relay = round.indRel == u"R"_s;
    const bool individual = round.indRel == u"I"_s;
    const bool byHeat = awardType == 1;
    const bool divisionMeet = s.Meet_meettype == 3 || s.Meet_meettype == 4;
    const bool track = round.trkField == u"T"_s;
    const int runners = std::clamp(relayNames, 0, 8);
    int places = relay ? range.relayHigh : range.individualHigh;
    if (places == 0)
        places = relay ? s.reltopmany_awards : s.indtopmany_awards;
    if (places == 0)
        places = s.meet_numlanes;
    const int lowestPlace = relay ? range.relayLow : range.individualLow;

    auto number = [&](const QString& text) { return common::LeadingNumber(text, formats.separatorInUse()); };
    auto cell = [&](int r, int c) { return qint64(number(rows.text(r, c))); };
    auto groupAge = [&](int g, int column) {
        return g >= groups.firstRow() && g <= groups.lastRow() && groups.rowCount() > 0
                   ? int(number(groups.text(g, column)))
                   : 0;
    };
    auto groupText = [&](int g, int column) {
        return g >= groups.firstRow() && g <= groups.lastRow() && groups.rowCount() > 0 ? groups.text(g, column).trimmed()
                                                                                      : QString();
    };

    // The event's own fields for the titles.
    const std::optional<db::Row> event = meet.selectFirst(
        u"SELECT Event_gender, Event_dist, Event_stroke, Res_Meas, event_note, Event_Type, Ind_rel, Relay_size, Low_age, "
        u"High_Age FROM Event WHERE Event_ptr = ?"_s,
        {round.eventPtr});
    auto title = [&](const QString& gender, int low, int high, int division) {
        if (!event)
            return facts.eventTitle;
        return common::FormatEventTitle(gender, float(event->toDouble(u"Event_dist"_s)), event->text(u"Event_stroke"_s),
                                        low, high, division, event->text(u"Res_Meas"_s), event->text(u"event_note"_s),
                                        event->text(u"Event_Type"_s), event->text(u"Ind_rel"_s), event->toInt(u"Relay_size"_s), shortTitles,
                                        shortTitles, false, services);
    };
    const QString eventGender = event ? event->text(u"Event_gender"_s) : round.eventSex;

    // Sexes of the round's competitors, for a mixed multi-age title.
    QHash<qint64, QString> sexes;
    if (round.multiAge && round.eventSex == u"X"_s) {
        const QString sql = relay ? u"SELECT Relay_no AS n, Rel_sex AS sex FROM Relay WHERE Event_ptr = ?"_s
                                  : u"SELECT a.Ath_no AS n, a.Ath_Sex AS sex FROM Athlete a WHERE a.Ath_no IN "
                                    u"(SELECT Ath_no FROM Entry WHERE Event_ptr = ?)"_s;
        for (const db::Row& row : meet.select(sql, {round.eventPtr}))
            sexes.insert(row.toLong(u"n"_s), row.text(u"sex"_s).left(1));
    }

    QDate day = s.Meet_start;
    if (facts.sessionDay > 0)
        day = day.addDays(facts.sessionDay - 1);
    const QString date = reports::ShortDateText(day, formats);
    const QString& r = round.roundLetter;
    const QString roundWord = labels.label(r == u"P"_s   ? u"l_prelims"_s
                                           : r == u"Q"_s ? u"l_qtrs"_s
                                           : r == u"S"_s ? u"l_semis"_s
                                                         : u"l_finals"_s);
    const bool english = s.language_choice.trimmed().toUpper() == u"ENGLISH"_s;
    const bool fastestHeatMode = AwardsByFastestHeat(s, round.roundLetter, round.multiAge, facts.heatOrder);
    const int lastHeat = rows.rowCount() > 0 ? int(cell(rows.lastRow(), Heat)) : 0;

    QList<AwardLabel> made;
    for (int row = rows.firstRow(); rows.rowCount() > 0 && row <= rows.lastRow(); ++row) {
        const int heat = int(cell(row, Heat));
        qint64 place = 0;
        if (byHeat || fastestHeatMode) {
            if (!byHeat && !IsFastestAwardHeat(facts.heatOrder, heat, lastHeat))
                continue;
            place = cell(row, HeatPlaceShown);
            if (cell(row, JudgesHeatPlace) > 0)
                place = cell(row, JudgesHeatPlace);
        } else {
            place = cell(row, PlaceShown);
            if (cell(row, JudgesPlace) > 0)
                place = cell(row, JudgesPlace);
        }
        if (place <= 0 || place < lowestPlace || place > places || (!individual && !relay))
            continue;

        AwardLabel label;
        QString line1 = byHeat ? labels.label(u"l_heat"_s) + u":  "_s + QString::number(heat) + u"  "_s : QString();
        line1 += labels.label(u"l_place"_s) + u":  "_s + (english ? common::FormatOrdinal(int(place)) : QString::number(place));
        const QString mark = rows.text(row, ResultShown).trimmed();
        line1 += u"    "_s + labels.label(u"l_time"_s) + u":  "_s + mark;
        if (number(rows.text(row, Result)) > 0 && standards.rowCount() > 0 && !(relay && s.Meet_class == 6)) {
            const QString reached = AwardStandardReached(standards, number(rows.text(row, Result)),
                                                         int(number(rows.text(row, AgeText))), track,
                                                         s.roundresults_uptotenths, formats.separatorInUse());
            if (reached != Blank)
                line1 += u"  "_s + reached;
        }
        if (r != u"F"_s)
            line1 += u"  "_s + roundWord;

        const int divisionGroup = int(cell(row, DivisionGroup));
        const int ageGroup = int(cell(row, AgeGroup));
        QString line2;
        if (round.multiAge && divisionMeet) {
            line2 = groupText(ageGroup, 7) + u"  #"_s + facts.eventNumber + u"  "_s
                    + title(eventGender, groupAge(ageGroup, 1), groupAge(ageGroup, 2), 0);
        } else if (round.multiAge) {
            QString gender = eventGender;
            if (round.eventSex == u"X"_s) {
                const qint64 who = relay ? cell(row, RelayNo) : cell(row, Competitor);
                gender = MixedAgeGenderCode(sexes.value(who, u"M"_s), groupAge(ageGroup, 2), eventGender);
            }
            line2 = u"#"_s + facts.eventNumber + u"  "_s
                    + title(gender, groupAge(ageGroup, 1), groupAge(ageGroup, 2), divisionGroup);
        } else if (divisionMeet) {
            line2 = groupText(divisionGroup == 0 ? 1 : divisionGroup, 3) + u"  #"_s + facts.eventNumber + u"  "_s
                    + title(eventGender, round.lowAge, round.highAge, 0);
        } else {
            line2 = u"#"_s + facts.eventNumber + u"  "_s + facts.eventTitle;
        }

        label.lines[0] = finishLine(line1);
        label.lines[1] = finishLine(line2);
        label.lines[4] = finishLine(s.Meet_name1);
        const int low = round.multiAge ? groupAge(ageGroup, 1) : round.lowAge;
        const int high = round.multiAge ? groupAge(ageGroup, 2) : round.highAge;
        label.key = zeros(runNumber, 4) + zeros(divisionGroup, 3) + zeros(low, 3) + zeros(high, 3)
                    + (byHeat ? zeros(heat, 3) : QString()) + zeros(place, 4);

        if (individual) {
            label.lines[2] = finishLine(rows.text(row, Name).trimmed() + u"  "_s + rows.text(row, AgeText));
            label.lines[3] = finishLine(rows.text(row, TeamName).trimmed() + u" - "_s + date);
            made.append(label);
            continue;
        }
        label.lines[3] =
            finishLine(rows.text(row, TeamName).trimmed() + u" - "_s + rows.text(row, TeamAbbr).trimmed() + u"   "_s + date);
        std::array<QString, 8> legs;
        legs.fill(Blank);
        if (runners > 0)
            common::GetRelayLegName(legs, meet, runners, rows.text(row, Round).trimmed(), cell(row, RelayNo), false,
                                    false, s);
        for (int k = 0; k < runners; ++k) {
            AwardLabel runner = label;
            const QString name = legs[std::size_t(k)].trimmed();
            runner.lines[2] = name.isEmpty() ? QString(38, u'_') : finishLine(name);
            made.append(runner);
        }
    }
    std::stable_sort(made.begin(), made.end(), [](const AwardLabel& a, const AwardLabel& b) { return a.key < b.key; });
    return made;
}

AwardOutcome cmdAwards_Click(AwardCommandContext& c, const RunAwardPreferences& prefs, PendingAwardLabels& pending,
                             bool& printRemaining, bool rescoring)
{
    if (rescoring || pending.running)
        return AwardOutcome::Skipped;
    database::MeetSession& session = c.session;
    ui::Prompt& prompt = session.prompt();
    ++pending.runNumber;
    if (printRemaining && pending.labels.isEmpty()) {
        prompt.message(u"There are no remaining labels to print."_s);
        printRemaining = false;
        return AwardOutcome::NothingWaiting;
    }
    const AwardStock& stock = AwardStockOf(prefs.LabelType);
    const QString path = reports::reportTemplatePath(stock.templateName);
    if (!QFileInfo::exists(path)) {
        prompt.message(u"Can't find "_s + path);
        return AwardOutcome::TemplateMissing;
    }
    if (!c.printing.ReportDatabase) {
        prompt.message(u"Problem entering report parameters !"_s);
        return AwardOutcome::ParametersFailed;
    }
    db::Database& reportDb = *c.printing.ReportDatabase;

    struct Running {
        PendingAwardLabels& p;
        const std::function<void(bool)>& show;
        ~Running()
        {
            p.running = false;
            if (show)
                show(false);
        }
    } running{pending, c.showCreating};
    pending.running = true;

    try {
        reports::ReportHeaderSettings header;
        header.MeetDatabasePath = session.MeetDatabasePath();
        header.Meet = session.MeetSettings();
        header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
        header.PaperSize = c.printing.PaperSize;
        header.Formats = session.services().formats();
        reports::ParametersRow parameters(reportDb);
        if (!reports::FillReportParameters(parameters, u"N"_s, 10, header, c.printing.Labels)) {
            prompt.message(u"Problem entering report parameters !"_s);
            return AwardOutcome::ParametersFailed;
        }
        if (c.showCreating)
            c.showCreating(true);
        parameters.set(u"rept_title"_s, u"Award Labels"_s);
        parameters.set(u"sep_pages"_s, false);
        parameters.save();
    } catch (const errors::Error&) {
        prompt.message(u"Problem entering report parameters !"_s);
        return AwardOutcome::ParametersFailed;
    }

    const bool remainder = printRemaining;
    printRemaining = false;
    if (!remainder) {
        // A row whose label cannot be made is left out and told, never printed with another's lines.
        common::GridArray tags, standards;
        int lineCount = 0;
        bool found = false;
        ui::Messages messages;
        QString divisionAbbr = Blank;
        if (const auto division = session.services().findDivision(c.round.divNo); division && c.round.divNo > 0)
            divisionAbbr = division->abbr;
        if (common::LoadTimeStandardTags(session.MeetDatabase(), tags, prompt))
            reports::WriteEventTimeStandards(reportDb, session.MeetDatabase(), c.round.groups, tags, standards, lineCount,
                                             0, found, c.round.multiAge, c.round.eventSex, c.round.kind, divisionAbbr,
                                             c.round.eventPtr, true, messages, session.services());
        messages.show(prompt);
        try {
            pending.labels += BuildAwardLabelRows(session.MeetDatabase(), c.round, c.facts, prefs.AwardType,
                                                  prefs.NumRelNames, stock.shortTitles, pending.runNumber, standards,
                                                  session.services(), c.printing.Labels);
        } catch (const std::exception& e) {
            const auto* error = dynamic_cast<const errors::Error*>(&e);
            prompt.message(u"Error: "_s + (error ? error->text() : QString::fromUtf8(e.what())));
            return AwardOutcome::NoLabels;
        }
    }

    qsizetype toPrint = pending.labels.size();
    if (!remainder && prefs.PageFull) {
        toPrint = pending.labels.size() / stock.perPage * stock.perPage;
        const qsizetype kept = pending.labels.size() - toPrint;
        if (toPrint == 0) {
            reportDb.execute(u"DELETE FROM labelaward"_s);
            if (kept > 0 && prefs.WarnPageFull)
                prompt.message(u"Notice: Not enough labels to fill the page."_s + u"\r"_s + QString::number(kept)
                               + u" labels ready to print but need "_s + QString::number(stock.perPage - kept)
                               + u" more to fill the page."_s);
            return kept > 0 ? AwardOutcome::Held : AwardOutcome::NoLabels;
        }
    }
    try {
        db::Transaction transaction(reportDb);
        reportDb.execute(u"DELETE FROM labelaward"_s);
        for (qsizetype i = 0; i < toPrint; ++i) {
            const AwardLabel& label = pending.labels.at(i);
            db::NewRow row = reportDb.addNew(u"labelaward"_s);
            for (int line = 0; line < 5; ++line)
                row.set(u"line_"_s + QString::number(line + 1), label.lines[std::size_t(line)]);
            row.set(u"sort_field"_s, label.key);
            row.update();
        }
        transaction.commit();
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + e.text());
        return AwardOutcome::PrintFailed;
    }
    if (toPrint == 0)
        return AwardOutcome::NoLabels;

    reports::ReportRun run;
    run.templateName = stock.templateName;
    run.windowTitle = u"Award Labels"_s;
    run.sortTable = u"labelaward"_s;
    run.useLabelPrinter = true;
    run.labelControl = true;
    run.destination = prefs.PrintMethod == 1 ? report::Destination::Window : report::Destination::Printer;
    run.pdfFile = c.pdfFile;
    if (!reports::PrintReport(c.control, c.printing, run, prompt))
        return AwardOutcome::PrintFailed;
    // Only labels that went to the printer (or the preview) leave the store.
    pending.labels.remove(0, toPrint);
    return AwardOutcome::Printed;
}

} // namespace velmora::run
