#pragma once

#include "common/DecimalSeparator.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

// A report database and a small meet database with the tables the annotations read, the meet
// settings at their defaults and the decimal separator of the test's parameter.
class AnnotationTest : public FolderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool decimalPoint() const { return GetParam(); }
    // "11.20" with a decimal point, "11,20" with a comma.
    QString dec(const QString& text) const;

    common::MeetSettingsRecord& settings() { return m_services->values; }
    common::BasicMeetServices& services() { return *m_services; }

    // Adds a row to a meet table; returns its counter (0 when the table has none).
    qint64 add(const QString& table, const QVariantMap& fields);
    // The rows of a report table, in the order written.
    std::vector<db::Row> reportRows(const QString& table);

    // A one-row age-group array with the event's own ages in columns 1 and 2 (and the gender in 5).
    static common::GridArray ageGroup(int low, int high, const QString& gender = QString());
    static common::GridArray ageGroups(const QList<std::tuple<int, int, QString>>& groups);

    db::Database meet;
    db::Database reports;
    // The printed words; English until a test sets a main language.
    reports::MainLanguageLabels labels;

private:
    std::shared_ptr<common::BasicMeetServices> m_services;
};

} // namespace velmora::test
