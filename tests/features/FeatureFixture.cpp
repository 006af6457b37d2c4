/*
 * Builds the surroundings of the feature tests and takes them down again. SetUp resets shared
 * singletons, registers the screens and puts a recording host in place of the current one, and
 * TearDown clears that state and puts the old host back. A test that needs the network calls
 * connect() first, because the functions that read received packets use the server created there.
 * Taps and purchase reports let time pass before they return, so a test can check the result at
 * once.
 */
#include "FeatureFixture.h"

#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "data/ShopModels.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Widget.h"
#include "features/FeatureScreens.h"
#include "features/PackPurchase.h"
#include "net/link/ClientBase.h"
#include "net/payment/PurchaseInfo.h"
#include "net/payment/RechargeMethod.h"
#include "net/records/Records.h"
#include "net/sync/PlayerLink.h"
#include "support/net/LinkPump.h"

// The pointer to the key is kept, not a copy of its text, so the string must outlive this object.
Posts::Posts(const char* key) : key_(key) {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(Posts::count), key, nullptr);
}

Posts::~Posts() { NotificationCenterExtra::getInstance()->removeObserver(this, key_); }

void FeatureFixture::SetUp() {
    // Tests may add shop entries; every test starts from the shipped table.
    ShopDataModel::getInstance()->clear();
    ScreenFixture::SetUp();
    FeatureScreens::install();
    RechargePort::forget();
    PackPurchase::getInstance()->reset();
    // Remembered for TearDown, because the recording host is a member and is destroyed with the
    // fixture.
    previousHost_ = engine::HostBridge::getInstance();
    engine::HostBridge::setInstance(&host);
    RechargePort::send = [](int code, int price) { RechargeMethod::getInstance()->sendRechargeMsg(code, price); };
    PurchaseInfo::getInstance()->connectToHost();
    // The gift bag tests expect this id in the recorded purchase.
    data().id = 40017;
}

void FeatureFixture::TearDown() {
    RechargePort::forget();
    PackPurchase::getInstance()->reset();
    engine::HostBridge::setPurchaseSuccessHandler(nullptr);
    engine::HostBridge::setInstance(previousHost_);
    RechargePort::send = nullptr;
    player().setServerPort({});
    ScreenFixture::TearDown();
    server.reset();
}

void FeatureFixture::tapWidget(const std::string& name) {
    engine::ui::Widget* found = widget(name);
    // A failed ASSERT leaves only this function; the calling test goes on with its next line.
    ASSERT_NE(found, nullptr) << name;
    tapNode(found);
    stepSeconds(0.6);
}

void FeatureFixture::reportPurchaseSuccess() {
    host.reportPurchaseSuccessFromHostThread();
    step();
}

void FeatureFixture::connect() {
    // The server has to exist first, because the link is given its port.
    server = std::make_unique<FakeGameServer>();
    ClientBase::Instance()->init(FakeGameServer::host(), server->port());
    PlayerLink::install();
    player().setLoginStatus(true);
}

std::vector<uint16_t> FeatureFixture::receivedIds(std::size_t count) {
    waitForPackets(count);
    std::vector<uint16_t> ids;
    // Packets beyond count are listed too, so a comparison with an exact list also catches surplus
    // messages.
    for (const FakeGameServer::Packet& packet : server->packets()) ids.push_back(packet.msgId);
    return ids;
}

// A few rounds always, so that a packet sent by mistake has arrived too.
void FeatureFixture::waitForPackets(std::size_t count) {
    LinkPump::rounds(20);
    LinkPump::until([&] { return server->packets().size() >= count; });
}

std::vector<uint32_t> FeatureFixture::syncReasons(std::size_t count) {
    waitForPackets(count);
    std::vector<uint32_t> reasons;
    for (const FakeGameServer::Packet& packet : server->packets()) {
        // A body of fewer than four bytes has no length word to read.
        if (packet.msgId != GMPKG_CLIENT_DATA_SYNC_REQ || packet.body.size() < 4) continue;
        const auto word = [&](std::size_t at) {
            return uint32_t(packet.body[at]) << 24 | uint32_t(packet.body[at + 1]) << 16 |
                   uint32_t(packet.body[at + 2]) << 8 | uint32_t(packet.body[at + 3]);
        };
        // The body starts with a big-endian length, followed by that many bytes and then the
        // reason. A length of 10 puts the reason at byte 14, so the body needs at least 18 bytes;
        // a shorter one adds no entry.
        const std::size_t reasonAt = 4 + word(0);
        if (packet.body.size() >= reasonAt + 4) reasons.push_back(word(reasonAt));
    }
    return reasons;
}

void FeatureFixture::addFixtureEntry() {
    auto entry = std::make_unique<ShopDataElem>();
    entry->ID = 9001;
    entry->TYPE = 3;
    entry->NAME = "Fixture bundle";
    entry->PRICE = 20;
    entry->DISCOUNT_PRICE = 15;
    entry->BUY_COUNT = 1;
    entry->ITEMS = {{501, 3}, {1001, 500}};
    ShopDataModel::getInstance()->setData(std::move(entry));
}
