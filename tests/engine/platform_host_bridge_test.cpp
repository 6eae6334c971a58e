// Without a virtual machine (desktop, tests) every call into the host reports
// failure instead of crashing; the VM path is driven by the Java host check.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/platform/analytics.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/mob_click.h"

TEST(HostBridge, WithoutAVmEveryCallFails) {
    // The machine pointer is static state shared by the whole process, so it is cleared here and
    // not assumed to be null.
    engine::HostBridge::setJavaVM(nullptr);
    EXPECT_EQ(engine::HostBridge::getJavaVM(), nullptr);
    EXPECT_EQ(engine::HostBridge::getEnv(), nullptr);
    // A failed lookup comes back as a result whose ok() is false, so callers have to test it
    // before using what it holds.
    EXPECT_FALSE(engine::HostBridge::getStaticMethodInfo(
                     "org/temko/sns/MMSNSHelper", "showBuyItemActivity", "(Ljava/lang/String;)V")
                     .ok());
    EXPECT_FALSE(engine::HostBridge::callStaticVoidMethod("org/temko/sns/MMSNSHelper",
                                                          "showBuyItemActivity", "coin_372"));
}

TEST(MobClickCpp, ForwardsToTheDirectorsAnalytics) {
    // MobClickCpp has only static calls that end up in the current director's analytics; a fresh
    // director keeps events from other tests out of the exact list below.
    engine::Director::resetInstance();
    engine::MobClickCpp::startWithAppkey("52340d17596007bd7c25c935", "");
    engine::MobClickCpp::event("level_1_pass");
    engine::MobClickCpp::applicationDidEnterBackground();
    engine::MobClickCpp::applicationWillEnterForeground();
    engine::MobClickCpp::end();
    std::vector<std::string> kinds;
    for (const auto& e : engine::Director::getInstance()->analytics().events())
        kinds.push_back(e.kind);
    // Going to the background is recorded as pause and coming back as resume.
    EXPECT_EQ(kinds, (std::vector<std::string>{"start", "event", "pause", "resume", "end"}));
    EXPECT_EQ(engine::Director::getInstance()->analytics().events()[1].detail, "level_1_pass");
    // Leaves no recorded events behind for later tests.
    engine::Director::resetInstance();
}
