#pragma once

#include "common/DecimalSeparator.h"
#include "common/MeetServices.h"
#include "support/TestFolders.h"

#include <QString>

#include <memory>

namespace velmora::test {

// A test with its own folders and prompt and fresh meet services (English labels, default
// event names, settings at their initial values, a decimal point) that can be changed through
// services() and are passed to the helpers.
class CommonTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        m_services = std::make_shared<common::BasicMeetServices>();
    }

    common::BasicMeetServices& services() { return *m_services; }
    common::MeetSettingsRecord& settings() { return m_services->values; }
    common::SystemFormats& formats() { return m_services->systemFormats; }

private:
    std::shared_ptr<common::BasicMeetServices> m_services;
};

// Runs each test once with a decimal point and once with a decimal comma. Texts in the
// tables are written with a point; local() turns them into the separator in use.
class SeparatorTest : public CommonTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        formats().decimalPoint = GetParam();
    }
    QString local(QString text)
    {
        if (!formats().decimalPoint)
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
};

inline std::string separatorName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Point" : "Comma";
}

#define VELMORA_WITH_BOTH_SEPARATORS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Separators, Suite, ::testing::Bool(), ::velmora::test::separatorName)

} // namespace velmora::test

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
