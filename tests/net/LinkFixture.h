/*
 * Runs the real client link against a fake game server and records what the link hands over. The
 * dispatch hook appends each packet's id and bytes to two vectors while a pump runs, so a test
 * acts, pumps until a condition holds, then checks the vectors. Link and message pool are
 * singletons, so teardown destroys both.
 */
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "app/MaskLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/proto/CGameServerProto.h"
#include "net/records/Records.h"
#include "support/net/FakeGameServer.h"

namespace link_test {

using Bytes = std::vector<std::uint8_t>;
using Body = FakeGameServer::Body;

// Counts the entries of /proc/self/task, one per thread, without the dot entries; 0 means the
// directory could not be opened.
inline int threadCount() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') ++count;
        }
        closedir(dir);
    }
    return count;
}

inline tagGMPKG_FRIENDS_FIND_REQ findRequest(std::uint32_t roleId) {
    tagGMPKG_FRIENDS_FIND_REQ request;
    request.token = "token";
    request.roleId = roleId;
    return request;
}

// Only result 0 is followed by more fields: 4 bytes of result and 1+1+1+1+2 make a 10-byte body,
// while signinReply(7) has just the 4.
inline Bytes signinReply(std::int32_t result) {
    Body body;
    body.i32(result);
    if (result == 0) body.u8(4).u8(255).u8(1).u8(0).u16(300);
    return FakeGameServer::frame(3002, body.bytes());
}

// One link per test, its dispatched packets recorded; the pump is driven by the test.
class LinkTest : public testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_DFL);  // a write that raised SIGPIPE would end the test run
        link = ClientBase::Instance();
        link->proto().setDispatchHook([this](std::uint16_t id, const std::uint8_t* packet, int length) {
            dispatched.push_back(id);
            packets.emplace_back(packet, packet + length);
            ++dispatchedThisPump;
        });
    }
    void TearDown() override {
        // The link goes before the pool, because its network thread uses the pool until it is
        // joined.
        ClientBase::Destroy();
        MsgPool::Destroy();
        MaskLayer::detach();
        if (engine::Director::hasInstance()) engine::Director::getInstance()->reset();
    }

    // A running scene whose first child takes the waiting overlay.
    void runSceneWithMainLayer() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Layer::create());
        engine::Director::getInstance()->runWithScene(scene);
    }
    void pump() {
        // The hook counts up from zero during the update, so maxPerPump ends as the most packets
        // that one pump dispatched.
        dispatchedThisPump = 0;
        link->update(ClientBase::kPumpInterval);
        maxPerPump = std::max(maxPerPump, dispatchedThisPump);
    }
    // Pumps until the condition holds; bounded by a number of rounds, not by a clock.
    bool pumpUntil(const std::function<bool()>& condition) {
        // At most 1000 rounds of 10 ms sleep, about 10 s; the condition is tested after a pump, so
        // at least one runs.
        for (int round = 0; round < 1000; ++round) {
            pump();
            if (condition()) return true;
            usleep(10000);
        }
        return false;
    }
    bool pumpUntilStatus(ConnectStatus status) {
        return pumpUntil([&] { return link->getConnectStatus() == status; });
    }
    void connectToServer() {
        link->init(FakeGameServer::host(), server.port());
        ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
        ASSERT_TRUE(server.waitForConnections(1));
    }

    FakeGameServer server;
    ClientBase* link = nullptr;
    std::vector<std::uint16_t> dispatched;
    std::vector<Bytes> packets;
    int dispatchedThisPump = 0;
    int maxPerPump = 0;
};

}  // namespace link_test
