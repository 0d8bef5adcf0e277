#pragma once

#include "CommonTest.h"

#include "platform/db/Database.h"

#include <QVariantMap>

namespace velmora::test {

// A CommonTest with a new, empty meet database made by the program's own creation, open
// exclusively as meet().
class CommonMeetTest : public CommonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& meet() { return m_meet; }
    // Adds a row; returns the value of the table's counter (0 when it has none).
    qint64 addRow(const QString& table, const QVariantMap& values);

private:
    db::Database m_meet;
};

} // namespace velmora::test
