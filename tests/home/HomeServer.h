#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/net/FakeGameServer.h"

// The fake game server with the link connected to it, for screens that ask and wait: the test
// reads what the screen sent and answers, and the link's pump runs the reply's handler.
class HomeServer {
public:
    HomeServer();
    ~HomeServer();
    HomeServer(const HomeServer&) = delete;
    HomeServer& operator=(const HomeServer&) = delete;

    bool connected() const;
    // Pumps the link until the server holds `count` packets; bounded by rounds.
    bool waitForPackets(std::size_t count);
    // Pumps the link until `done` holds; bounded by rounds.
    bool waitUntil(const std::function<bool()>& done);
    // The ids of the packets received, in order.
    std::vector<std::uint16_t> ids() const;
    // The bodies of the packets with that id, in order.
    std::vector<std::vector<std::uint8_t>> bodies(std::uint16_t id) const;
    // Sends the reply and pumps until its handler has posted `key`; bounded by rounds.
    bool answer(std::uint16_t id, const FakeGameServer::Body& body, const std::string& key);
    // Sends a reply that posts nothing, then a task-restart refusal behind it, and pumps until
    // that refusal's key shows the first reply was handled too.
    bool answerSilently(std::uint16_t id, const FakeGameServer::Body& body);

    // The unsigned 32-bit field at that offset of a body.
    static std::uint32_t u32At(const std::vector<std::uint8_t>& body, std::size_t offset);
    // Where the field after a request's login token starts.
    static std::size_t afterToken(const std::vector<std::uint8_t>& body) { return 4 + u32At(body, 0); }

    // The sign-in state reply (3002), and a reply that carries only its result.
    static FakeGameServer::Body signinState(int serverDay, int clientDay, int allow, int supplements, int countdown);
    static FakeGameServer::Body result(std::int32_t code);

private:
    // Counts the posts of one key.
    class Watch : public engine::Ref {
    public:
        explicit Watch(const std::string& key);
        ~Watch() override;
        void seen(engine::Ref*) { ++count; }
        int count = 0;

    private:
        std::string key_;
    };

    FakeGameServer server_;
};
