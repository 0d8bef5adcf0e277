#pragma once

#include "database/MeetSession.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace velmora::test {

// The program folder's report database made and held by the session, and `printing` set to
// print from it and the meet at `meetPath`: what a race's lists and score reports print through.
inline void openRaceReports(database::MeetSession& session, const QString& meetPath, reports::ReportPrintContext& printing)
{
    QDir().mkpath(QFileInfo(reports::reportDatabasePath()).path());
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2026, 10, 3), keywordLabels, session.prompt()));
    session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    printing.ReportDatabase = &session.ReportDatabase();
    printing.MeetDatabase = &session.MeetDatabase();
    printing.MeetDatabasePath = meetPath;
}

} // namespace velmora::test
