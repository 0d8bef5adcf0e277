#include "common/StoredElsewhere.h"

#include "platform/ui/ScriptedPrompt.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmora::common {
namespace {

TEST(StoredElsewhereTest, OneRefusalIsToldInTwoLinesAndSeveralALineEach)
{
    const StoredElsewhere lane2{"Lane 2 (Best, Pat)", "result", "11.02", "12.02"};
    const StoredElsewhere lane3{"Lane 3 (Cole, Pat)", "result", "", "12.03"};
    const StoredElsewhere wind{"The wind of heat 1", "reading", "1.2", ""};
    const struct {
        QList<StoredElsewhere> refused;
        QString list;
        QString told;
    } cases[] = {
        {{lane2}, "heat",
         "Lane 2 (Best, Pat): another computer stored 11.02 here meanwhile.\rYour 12.02 was not stored; the heat now shows "
         "what the meet holds."},
        {{lane3}, "heat",
         "Lane 3 (Cole, Pat): another computer cleared this result meanwhile.\rYour 12.03 was not stored; the heat now "
         "shows what the meet holds."},
        {{wind}, "heat",
         "The wind of heat 1: another computer stored 1.2 here meanwhile.\rYour empty entry was not stored; the heat now "
         "shows what the meet holds."},
        {{lane2, lane3, wind}, "series",
         "Another computer stored these meanwhile; what you typed there was not stored:\r"
         "Lane 2 (Best, Pat): 11.02 (yours: 12.02)\r"
         "Lane 3 (Cole, Pat): cleared (yours: 12.03)\r"
         "The wind of heat 1: 1.2 (yours: empty)\r"
         "The series now shows what the meet holds."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredElsewhereText(c.refused, c.list).toStdString(), c.told.toStdString());
}

// A prompt whose keys typed on wait until the test lets them go.
class WaitingKeys : public ui::ScriptedPrompt {
public:
    bool waiting = false;
    std::vector<std::function<void()>> onceGone;
    bool keysTypedOn() const override { return waiting; }
    void onceKeysTypedOnHaveGone(QObject*, std::function<void()> then) override
    {
        if (waiting)
            onceGone.push_back(std::move(then));
        else
            then();
    }
    void letGo()
    {
        waiting = false;
        for (auto& then : std::exchange(onceGone, {}))
            then();
    }
};

// What the screen showed as the keys typed on past a message were typed stands until they have
// gone; what is refused meanwhile is told then, once; with no key typed on nothing stands.
TEST(StoredElsewhereTest, WhatTheScreenShowedStandsUntilTheKeysTypedOnHaveGone)
{
    WaitingKeys prompt;
    QObject screen;
    TypedBeforeReload<QString> typed;
    QList<QList<StoredElsewhere>> told;
    const auto tell = [&told](const QList<StoredElsewhere>& refused) { told << refused; };

    typed.afterAnswer(prompt, &screen, QStringLiteral("lanes empty"), tell);
    EXPECT_EQ(typed.shown(), nullptr) << "no key typed on";
    EXPECT_EQ(typed.gathered(), nullptr);

    prompt.waiting = true;
    typed.afterAnswer(prompt, &screen, QStringLiteral("lanes empty"), tell);
    ASSERT_NE(typed.shown(), nullptr);
    EXPECT_EQ(*typed.shown(), QStringLiteral("lanes empty"));
    // A later answer among the keys typed on leaves what the first ones were typed against.
    typed.afterAnswer(prompt, &screen, QStringLiteral("lane 2 another's"), tell);
    EXPECT_EQ(*typed.shown(), QStringLiteral("lanes empty"));
    ASSERT_NE(typed.gathered(), nullptr);
    *typed.gathered() << StoredElsewhere{"Lane 2", "result", "11.02", "12.02"}
                      << StoredElsewhere{"Lane 3", "result", "11.03", "12.03"};
    EXPECT_TRUE(told.isEmpty());

    prompt.letGo();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().size(), 2);
    EXPECT_EQ(typed.shown(), nullptr);
    EXPECT_EQ(typed.gathered(), nullptr);
}

} // namespace
} // namespace velmora::common
