#pragma once

#include "platform/ui/ScriptedPrompt.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

// A fixture giving each test its own program folder and meet folder (both empty temporary
// folders, removed afterwards) and a fresh scripted prompt.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programDir() const;
    QString meetDir() const;
    // A path inside the meet folder.
    QString meetPath(const QString& name) const;
    // The source tree's tests/fixtures folder.
    static QString fixturesDir();

    ui::ScriptedPrompt& prompt() { return *m_prompt; }
    std::shared_ptr<ui::ScriptedPrompt> promptShared() const { return m_prompt; }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::shared_ptr<ui::ScriptedPrompt> m_prompt = std::make_shared<ui::ScriptedPrompt>();
};

} // namespace velmora::test
