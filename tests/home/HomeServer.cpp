/*
 * Connects the game's single client link to a fake server and lets a test read the requests and
 * send replies. The link moves only while it is pumped, so each wait pumps it until its condition
 * holds or the rounds run out, and then returns whether it held.
 */
#include "HomeServer.h"

#include <csignal>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "net/link/ClientBase.h"
#include "support/net/LinkPump.h"

HomeServer::Watch::Watch(const std::string& key) : key_(key) {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(Watch::seen), key, nullptr);
}

HomeServer::Watch::~Watch() { NotificationCenterExtra::getInstance()->removeObserver(this, key_); }

HomeServer::HomeServer() {
    // With the default action, a write to a connection the other side has closed ends the process,
    // unless the writer suppresses the signal itself.
    std::signal(SIGPIPE, SIG_DFL);
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server_.port());
    pumpUntilConnected(link);
}

// The link is destroyed here, before the member server_ goes, so it never outlives the server it
// talks to.
HomeServer::~HomeServer() { ClientBase::Destroy(); }

bool HomeServer::connected() const { return ClientBase::Instance()->isConnected(); }

bool HomeServer::waitForPackets(std::size_t count) {
    return pumpUntilPackets(ClientBase::Instance(), server_, count);
}

bool HomeServer::waitUntil(const std::function<bool()>& done) {
    return LinkPump::until(done);
}

std::vector<std::uint16_t> HomeServer::ids() const {
    std::vector<std::uint16_t> ids;
    for (const FakeGameServer::Packet& packet : server_.packets()) ids.push_back(packet.msgId);
    return ids;
}

std::vector<std::vector<std::uint8_t>> HomeServer::bodies(std::uint16_t id) const {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const FakeGameServer::Packet& packet : server_.packets()) {
        if (packet.msgId == id) bodies.push_back(packet.body);
    }
    return bodies;
}

bool HomeServer::answer(std::uint16_t id, const FakeGameServer::Body& body, const std::string& key) {
    // The watch must be registered before the send, or a post made early would be missed.
    Watch watch(key);
    if (!server_.send(FakeGameServer::frame(id, body.bytes()))) return false;
    return LinkPump::until([&] { return watch.count > 0; });
}

bool HomeServer::answerSilently(std::uint16_t id, const FakeGameServer::Body& body) {
    if (!server_.send(FakeGameServer::frame(id, body.bytes()))) return false;
    // Replies are handled in the order sent, so once this second one has posted its key, the
    // silent one before it has been handled.
    return answer(2804, result(1), ObserverName::ResetTaskFail);
}

std::uint32_t HomeServer::u32At(const std::vector<std::uint8_t>& body, std::size_t offset) {
    // A field that does not fit wholly in the body reads as 0.
    if (offset + 4 > body.size()) return 0;
    // The highest byte comes first: 00 00 01 2C gives 256 + 44 = 300.
    return std::uint32_t(body[offset]) << 24 | std::uint32_t(body[offset + 1]) << 16 |
           std::uint32_t(body[offset + 2]) << 8 | std::uint32_t(body[offset + 3]);
}

FakeGameServer::Body HomeServer::signinState(int serverDay, int clientDay, int allow, int supplements, int countdown) {
    FakeGameServer::Body body;
    body.i32(0).u8(std::uint8_t(serverDay)).u8(std::uint8_t(clientDay)).u8(std::uint8_t(allow));
    body.u8(std::uint8_t(supplements)).u16(std::uint16_t(countdown));
    return body;
}

FakeGameServer::Body HomeServer::result(std::int32_t code) {
    FakeGameServer::Body body;
    body.i32(code);
    return body;
}
