#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/host/DesktopHostBridge.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHostBridge.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::HostBridge;

void runFrame() { engine::Director::getInstance()->mainLoop(1 / 60.f); }

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance().clear();
    }
    void TearDown() override {
        HostBridge::setPurchaseSuccessHandler(nullptr);
        HostBridge::setInstance(nullptr);
        engine::MainThreadQueue::getInstance().clear();
    }
};

TEST_F(HostBridgeTest, SuccessesFromAHostThreadArriveInTheNextFrameInOrder) {
    engine::RecordingHostBridge host;
    HostBridge::setInstance(&host);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    HostBridge::setPurchaseSuccessHandler([&] {
        const bool onMain = std::this_thread::get_id() == mainThread && engine::Director::getInstance()->isInFrame();
        seen.push_back(onMain ? "success" : "success off the main thread");
    });

    engine::MainThreadQueue::getInstance().post([&seen] { seen.push_back("before"); });
    host.reportPurchaseSuccessFromHostThread();
    host.reportPurchaseSuccessFromHostThread();
    engine::MainThreadQueue::getInstance().post([&seen] { seen.push_back("after"); });
    EXPECT_TRUE(seen.empty());

    runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "success", "success", "after"}));
    runFrame();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(HostBridgeTest, ASuccessWithoutAHandlerChangesNothing) {
    HostBridge::onPurchaseSuc();
    runFrame();
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pending(), 0u);
}

TEST_F(HostBridgeTest, ARecordingHostRecordsCallsInOrder) {
    engine::RecordingHostBridge host;
    host.setDeviceId("phone-1");
    host.setHasActivity(false);
    HostBridge::setInstance(&host);
    HostBridge* bridge = HostBridge::getInstance();
    ASSERT_EQ(bridge, &host);
    EXPECT_EQ(bridge->getDeviceId(), "phone-1");
    EXPECT_FALSE(bridge->hasActivity());
    bridge->startPurchase(7, 1001, 6);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"getDeviceId", "hasActivity", "startPurchase 7 1001 6"}));
    EXPECT_EQ(host.purchases(), (std::vector<engine::RecordingHostBridge::Purchase>{{7, 1001, 6}}));
}

class DesktopHostBridgeTest : public HostBridgeTest {
protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        char pattern[] = "/tmp/enginenet-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        engine::FileUtils::getInstance()->setWritablePath(root_.string() + "/");
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(root_);
        HostBridgeTest::TearDown();
    }

    std::filesystem::path root_;
};

TEST_F(DesktopHostBridgeTest, MakesTheDeviceIdOnceAndKeepsIt) {
    engine::DesktopHostBridge host;
    const std::string id = host.getDeviceId();
    EXPECT_EQ(id.size(), 32u);
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << id;
    EXPECT_EQ(host.getDeviceId(), id);

    engine::UserDefault::destroyInstance();  // as after a restart
    EXPECT_EQ(host.getDeviceId(), id);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("device-id", ""), id);
}

TEST_F(DesktopHostBridgeTest, KeepsAStoredDeviceId) {
    engine::UserDefault::getInstance()->setStringForKey("device-id", "abc123");
    engine::DesktopHostBridge host;
    EXPECT_EQ(host.getDeviceId(), "abc123");
}

TEST_F(DesktopHostBridgeTest, PurchasesAreLoggedAndSucceedInTheNextFrame) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    int successes = 0;
    HostBridge::setPurchaseSuccessHandler([&successes] { ++successes; });
    engine::DesktopHostBridge host;
    EXPECT_TRUE(host.hasActivity());

    host.startPurchase(3, 42, 6);
    EXPECT_EQ(successes, 0);
    runFrame();
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("product 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("role 42"), std::string::npos) << lines[0];
}

}  // namespace
