#include "support/net/ScriptedGameServer.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {
constexpr std::chrono::milliseconds kPoll(5);

std::vector<std::uint8_t> loginAccepted(const FakeGameServer::Packet&) {
    FakeGameServer::Body body;
    body.i32(0).i32(0).u32(ScriptedGameServer::kRoleId).i32(0).u8(0).text("");
    return FakeGameServer::frame(1002, body.bytes());
}

// Result 0: the server keeps the client's copy and sends none of its own.
std::vector<std::uint8_t> synchronised(const FakeGameServer::Packet&) {
    return FakeGameServer::frame(1622, FakeGameServer::Body().i32(0).bytes());
}

// The player has no friends yet.
std::vector<std::uint8_t> noFriends(const FakeGameServer::Packet&) {
    return FakeGameServer::frame(2602, FakeGameServer::Body().i32(0).i32(0).bytes());
}

std::uint32_t u32At(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// No friend has played the level: the rank echoes the kind and level asked for (after the token).
std::vector<std::uint8_t> emptyRank(const FakeGameServer::Packet& request) {
    const std::vector<std::uint8_t>& asked = request.body;
    if (asked.size() < 4 || asked.size() - 4 < std::size_t(u32At(asked.data())) + 5) return {};
    const std::uint8_t* after = asked.data() + 4 + u32At(asked.data());
    return FakeGameServer::frame(2821, FakeGameServer::Body().i32(0).u32(u32At(after + 1)).u8(after[0]).i32(0).bytes());
}

// The first day's tasks, none restarted.
std::vector<std::uint8_t> firstDayTasks(const FakeGameServer::Packet&) {
    return FakeGameServer::frame(2802, FakeGameServer::Body().i32(0).u8(0).i32(0).bytes());
}
// A new player on the first day of the board: nothing signed yet and today's sign-in open, until
// it is taken; a second sign-in on the same day is refused.
class SignInBoard {
public:
    std::vector<std::uint8_t> state(const FakeGameServer::Packet&) const {
        const std::uint8_t lastSigned = signedToday_ ? kToday : kNone;
        return FakeGameServer::frame(
            3002, FakeGameServer::Body().i32(0).u8(kToday).u8(lastSigned).u8(signedToday_ ? 0 : 1).u8(0).u16(0).bytes());
    }
    std::vector<std::uint8_t> signIn(const FakeGameServer::Packet&) {
        const bool accepted = !signedToday_;
        signedToday_ = true;
        return FakeGameServer::frame(3004, FakeGameServer::Body().i32(accepted ? 0 : 1).bytes());
    }

private:
    static constexpr std::uint8_t kToday = 0;
    static constexpr std::uint8_t kNone = 255;
    bool signedToday_ = false;
};

// A kitchen of level 1 with no pick used and no food in its slots.
std::vector<std::uint8_t> emptyKitchen(const FakeGameServer::Packet&) {
    return FakeGameServer::frame(3104, FakeGameServer::Body().i32(0).u32(1).u32(0).u32(0).i32(0).bytes());
}
}  // namespace

std::map<std::uint16_t, ScriptedGameServer::Reply> ScriptedGameServer::standardReplies() {
    const auto board = std::make_shared<SignInBoard>();
    return {{1001, loginAccepted},
            {1621, synchronised},
            {2601, noFriends},
            {2801, firstDayTasks},
            {2820, emptyRank},
            {3001, [board](const FakeGameServer::Packet& request) { return board->state(request); }},
            {3003, [board](const FakeGameServer::Packet& request) { return board->signIn(request); }},
            {3103, emptyKitchen}};
}

ScriptedGameServer::ScriptedGameServer(std::chrono::milliseconds lifetime)
    : server_(lifetime), replies_(standardReplies()), thread_(&ScriptedGameServer::answer, this) {}

ScriptedGameServer::~ScriptedGameServer() {
    stopping_ = true;
    thread_.join();
}

void ScriptedGameServer::answer() {
    std::size_t answered = 0;
    while (!stopping_) {
        if (!server_.waitForPackets(answered + 1, kPoll)) continue;
        const std::vector<FakeGameServer::Packet> packets = server_.packets();
        for (; answered < packets.size(); ++answered) {
            const auto reply = replies_.find(packets[answered].msgId);
            if (reply == replies_.end()) {
                // The client waits for it, if it expects an answer: the run slows to a crawl.
                std::fprintf(stderr, "scripted game server: no reply for message %u\n", unsigned(packets[answered].msgId));
                continue;
            }
            const std::vector<std::uint8_t> bytes = reply->second(packets[answered]);
            if (!bytes.empty()) server_.send(bytes);
        }
    }
}

int ScriptedGameServer::received(std::uint16_t msgId) const {
    int count = 0;
    for (const FakeGameServer::Packet& packet : server_.packets()) count += packet.msgId == msgId;
    return count;
}
