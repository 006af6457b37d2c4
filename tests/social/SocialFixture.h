#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/player/FriendsInfo.h"
#include "engine/ui/Widget.h"
#include "net/link/ClientBase.h"
#include "net/proto/CGameServerProto.h"
#include "net/records/Records.h"
#include "support/net/FakeGameServer.h"
#include "support/net/ScreenFixture.h"

// The screen fixture with the social models and statics cleared, a fake game server the link
// can connect to, requests read back as records and replies sent as the server sends them.
class SocialFixture : public ScreenFixture {
protected:
    using Packet = FakeGameServer::Packet;

    void SetUp() override;
    void TearDown() override;

    // Connects the link to the fake server (the player's token is "tok").
    void connect();
    // The requests the server received, once `count` have arrived; fails the test when fewer
    // come or more follow.
    std::vector<Packet> requests(std::size_t count);
    std::vector<uint16_t> requestIds(std::size_t count);
    template <class Record>
    static Record decode(const Packet& packet) {
        Record record;
        const std::vector<std::uint8_t> bytes = FakeGameServer::frame(packet.msgId, packet.body);
        EXPECT_EQ(ClientBase::Instance()->proto().Decode(packet.msgId, bytes.data(), int(bytes.size()), &record,
                                                         int(sizeof(record))),
                  1);
        return record;
    }
    // The server sends the record; returns once the link has handed it to its handler.
    template <class Record>
    void reply(uint16_t msgId, const Record& record) {
        std::vector<std::uint8_t> bytes(2048);
        const int length = ClientBase::Instance()->proto().Encode(msgId, &record, bytes.data(), int(bytes.size()));
        ASSERT_GT(length, 0);
        bytes.resize(std::size_t(length));
        deliver(msgId, bytes);
    }

    template <class Screen>
    Screen* open() {
        Screen* screen = Screen::create();
        scene()->addChild(screen);
        step();
        return screen;
    }
    void tapNamed(const std::string& name);
    std::string textOf(const std::string& name) const;
    bool shown(const std::string& name) const;

    static tagGMDT_FRIENDS candidate(uint32_t roleId, const std::string& name, uint32_t level = 3);
    static FriendsInfo friendInfo(uint32_t roleId, const std::string& name, uint32_t stars, uint32_t icon = 0);

    std::unique_ptr<FakeGameServer> server_;

private:
    void deliver(uint16_t msgId, const std::vector<std::uint8_t>& bytes);
    std::vector<uint16_t> dispatched_;
};
