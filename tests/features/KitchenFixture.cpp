/*
 * Opens the kitchen screen and plays the server's side of its conversation. create() must run
 * before anything that touches a slot, since it sets the kitchen the other helpers use, and open()
 * adds the first food list. Each reply is a framed body sent over the fake server's link, after
 * which the link is pumped until the kitchen's notification has been posted.
 */
#include "KitchenFixture.h"

#include "app/ScreenRegistry.h"
#include "base/ObserverName.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "support/net/LinkPump.h"

KitchenLayer* KitchenFixture::create() {
    // A second kitchen in the same test keeps the link and the packets recorded so far.
    if (!server) connect();
    data().token = "kitchen-token";
    kitchen_ = dynamic_cast<KitchenLayer*>(ScreenRegistry::getInstance()->create("KitchenLayer"));
    scene()->addChild(kitchen_, 24576);
    step();
    return kitchen_;
}

KitchenLayer* KitchenFixture::open(uint32_t level, uint32_t usedPicks, const std::vector<Food>& foods) {
    create();
    answerList(level, usedPicks, foods);
    return kitchen_;
}

void KitchenFixture::answer(uint16_t id, const FakeGameServer::Body& body, const std::string& key) {
    // Watching starts before the reply is sent, so the post cannot be missed.
    Posts watch(key.c_str());
    LinkPump::until([&] { return server->connectionCount() > 0; });
    ASSERT_TRUE(server->send(FakeGameServer::frame(id, body.bytes())));
    LinkPump::until([&] { return watch.seen > 0; });
    ASSERT_GT(watch.seen, 0) << key;
}

void KitchenFixture::answerList(uint32_t level, uint32_t usedPicks, const std::vector<Food>& foods) {
    FakeGameServer::Body body;
    // A result code of 0 comes first and the number of foods last, 20 bytes in all. Each food adds
    // 12 bytes, so a list of four takes 68.
    body.i32(0).u32(level).u32(usedPicks).u32(0).i32(int32_t(foods.size()));
    for (const Food& food : foods) body.u16(food.type).u16(food.level).u32(food.changeTime).u32(food.remainSeconds);
    answer(GMPKG_FOOD_LIST_ACK, body, ObserverName::KitchenUI);
}

FakeGameServer::Body KitchenFixture::result(int32_t code) {
    FakeGameServer::Body body;
    body.i32(code);
    return body;
}

std::size_t KitchenFixture::received(uint16_t id) {
    // The count covers the whole connection, so tests compare it with an earlier count or include
    // the requests made on opening.
    LinkPump::rounds(20);
    std::size_t count = 0;
    for (const FakeGameServer::Packet& packet : server->packets()) count += packet.msgId == id ? 1 : 0;
    return count;
}

void KitchenFixture::openPopup(int n) {
    tapNode(slot(n)->getButton());
    stepSeconds(0.2);
}
