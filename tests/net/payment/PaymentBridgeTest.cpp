/*
 * Checks both directions of the payment path against a recording bridge that stands in for the
 * host: what a recharge request hands over, and how a purchase success reported from another
 * thread comes back as a RechargeSuc notification. The fixture swaps the process-wide bridge and
 * log sink for its own before each test and detaches them afterwards, so host and logLines hold
 * one test's traffic.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Ref.h"
#include "engine/host/RecordingHostBridge.h"
#include "engine/services/Log.h"
#include "net/payment/PurchaseInfo.h"
#include "net/payment/RechargeMethod.h"
#include "support/engine/AppFixture.h"

namespace {

// Counts RechargeSuc and remembers on which thread each arrived.
class RechargeObserver : public engine::Ref {
public:
    void onRecharge(engine::Ref*) { threads.push_back(std::this_thread::get_id()); }
    std::vector<std::thread::id> threads;
};

class PaymentBridgeTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        previous = engine::HostBridge::getInstance();
        engine::HostBridge::setInstance(&host);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before logLines is destroyed.
        engine::setLogSink(nullptr);
        engine::HostBridge::setPurchaseSuccessHandler(nullptr);
        // host dies with the fixture, so the global pointer must leave it here.
        engine::HostBridge::setInstance(previous);
        AppFixture::TearDown();
    }

    engine::RecordingHostBridge host;
    engine::HostBridge* previous = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(PaymentBridgeTest, APurchaseCarriesCodeRoleIdAndPrice) {
    UserDataModel::getInstance()->getUserData().id = 40017;
    RechargeMethod::getInstance()->sendRechargeMsg(7, 6);
    EXPECT_EQ(host.purchases(), (std::vector<engine::RecordingHostBridge::Purchase>{{7, 40017, 6}}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"get jobj", "jni-java done"}));
}

TEST_F(PaymentBridgeTest, WithoutAnActivityNothingIsStarted) {
    host.setHasActivity(false);
    RechargeMethod::getInstance()->sendRechargeMsg(7, 6);
    EXPECT_TRUE(host.purchases().empty());
    EXPECT_EQ(logLines, (std::vector<std::string>{"no get jobj", "jni-java done"}));
}

TEST_F(PaymentBridgeTest, SuccessesFromTheHostThreadArriveOnTheMainThreadOnTheNextFrame) {
    RechargeObserver observer;
    NotificationCenterExtra::getInstance()->registeObserver(
        &observer, static_cast<engine::SEL_CallFuncO>(&RechargeObserver::onRecharge), ObserverName::RechargeSuc,
        nullptr);
    PurchaseInfo::getInstance()->connectToHost();

    host.reportPurchaseSuccessFromHostThread();
    host.reportPurchaseSuccessFromHostThread();
    // Both reports are in by now, yet nothing has been delivered: the notifications wait for the
    // step below, which runs them on the test's own thread.
    EXPECT_TRUE(observer.threads.empty());
    step();
    EXPECT_EQ(observer.threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));

    // observer lives on this stack frame, so it is deregistered before the test returns; the third
    // report then leaves the count at 2.
    NotificationCenterExtra::getInstance()->removeObserver(&observer, ObserverName::RechargeSuc);
    host.reportPurchaseSuccessFromHostThread();
    step();
    EXPECT_EQ(observer.threads.size(), 2u);
}

}  // namespace
