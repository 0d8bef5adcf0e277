// A small meet, the report database and the entries report's inputs, for the run and its page.
#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "common/SessionList.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "reports/EntriesReport.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QStringList>

#include <ostream>

#include <functional>
#include <vector>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(u'|').toStdString() << ']'; }

namespace velmora::test {

// The form as a run sees it: the captions it was given, in order.
class RecordingEntriesForm : public reports::EntriesReportForm {
public:
    void showBusy(const QString& caption) override { calls << QStringLiteral("caption:") + caption; }
    void processEvents() override
    {
        calls << QStringLiteral("events");
        if (onEvents)
            onEvents();
    }
    // "title: what done of total" for each step of gathering the rows, "end" for its end.
    void showGathering(const QString& title, const QString& what, int done, int total) override
    {
        gathering << QStringLiteral("%1: %2 %3 of %4").arg(title, what).arg(done).arg(total);
    }
    void endGathering() override { gathering << QStringLiteral("end"); }
    QStringList calls;
    QStringList gathering;
    std::function<void()> onEvents;
};

class EntriesReportFixture : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    qint64 add(const QString& table, const QVariantMap& values) { return addMeetRow(meet, table, values); }
    qint64 team(const QString& name, const QString& abbr, const QVariantMap& more = {});
    // An athlete "last, first" of the team, 15 unless `more` says otherwise.
    qint64 athlete(const QString& last, const QString& first, qint64 teamNo, const QVariantMap& more = {});
    // The men's 100 m of one round, number 1, unless `more` says otherwise.
    qint64 event(const QVariantMap& more = {});
    qint64 entry(qint64 eventPtr, qint64 athNo, const QVariantMap& more = {});
    qint64 relay(qint64 eventPtr, qint64 teamNo, const QString& letter, const QVariantMap& more = {});
    void leg(qint64 eventPtr, qint64 relayNo, qint64 athNo, int position, const QString& round = QStringLiteral("F"));
    // A session of the day with its items: event and round.
    qint64 session(int day, const QString& name, const QList<std::pair<qint64, QString>>& items,
                   const QString& startTime = QStringLiteral("09:30"));

    reports::EntriesReportInputs inputs();
    // Reads the surcharges back from the meet into the settings, as the program reloads them.
    void reloadSurcharges();
    reports::EntriesReportOutcome run(const QString& pdf = QString());
    // The rows in print order.
    std::vector<db::Row> rows();
    std::vector<db::Row> rowsWritten(); // in the order they were written
    db::Row parameters();
    // The run's options set as the form's clicks set them.
    void check(int box, bool on) { options.setChecked(box, on); }
    void choose(int group, int index) { options.choose(group, index); }
    // The session grid as the form fills it, with `row` chosen.
    void chooseSession(int row);
    QString pdf(const QString& name) const { return QDir(meetDir()).filePath(name + QStringLiteral(".pdf")); }

    db::Database reportDb;
    db::Database meet;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    RecordingEntriesForm form;
    reports::EntriesReportBuilder builder;
    reports::EntriesReportOptions options;
    common::GridArray sessionList;
    common::GridArray divisionList;
    int sessionRow = 1;
    qint64 teamNo = 0;
    QString divisionText;
    bool divisionsEnabled = false;
    std::array<QString, 2> surcharges{QStringLiteral("0.00"), QStringLiteral("0.00")};
    bool maySetUp = true;
    int reloads = 0;
    QString htmlFolder;
    QString savedPage; // where the flat HTML page was saved
};

} // namespace velmora::test
