#include "net/link/ClientBase.h"

#include "app/MaskLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "net/link/MsgPool.h"
#include "net/link/TcpClient.h"
#include "net/proto/CGameServerProto.h"
#include "net/proto/SNetHeader.h"

// MsgPool::Instance() runs before ClientBase's own exit handler is registered, so at process exit
// the link (and its thread) goes first and the pool after it.
ClientBase::ClientBase()
    : msgPool_(*MsgPool::Instance()),
      proto_(std::make_unique<CGameServerProto>()),
      encodeBuffer_(SNetHeader::kMaxPacketLength) {
    proto_->Init();
}

ClientBase::~ClientBase() {
    unInit();
    if (tcpClient_) {
        tcpClient_->setActive(false);
        thread_.join();
    }
    tcpClient_.reset();
    proto_.reset();
    pendingPackets_.clear();
}

int ClientBase::init(const std::string& host, std::uint16_t port) {
    host_ = host;
    port_ = port;
    start();
    return 1;
}

void ClientBase::start() {
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float seconds) { update(seconds); }, &pumpTarget_, kPumpInterval, false,
        kSchedulerKey);
    scheduled_ = true;
    startTcpClient();
}

void ClientBase::startTcpClient() {
    if (tcpClient_) return;  // one network thread per process
    tcpClient_ = std::make_unique<TcpClient>(host_, port_, msgPool_, linkSettings_);
    thread_.start(*tcpClient_);
    pushMsgEvent(NetCommand::Start);
}

void ClientBase::unInit() {
    if (!scheduled_) return;
    scheduled_ = false;
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unschedule(kSchedulerKey, &pumpTarget_);
    }
}

void ClientBase::update(float /*seconds*/) {
    // Events first, so the handlers of this pump see the status they set.
    for (const std::uint8_t event : msgPool_.takeEvents()) procMsgEvent(event);
    for (const MsgPool::Packet& packet : msgPool_.takePackets()) {
        if (packet.size() < std::size_t(SNetHeader::kSize)) continue;
        const SNetHeader header = SNetHeader::read(packet.data());
        proto_->Decode(header.msgId, packet.data(), SNetHeader::kSize + header.bodyLength);
    }
}

void ClientBase::sendMsg(std::uint16_t msgId, const void* record, bool /*flag*/) {
    const int length =
        proto_->Encode(msgId, record, encodeBuffer_.data(), int(encodeBuffer_.size()));
    if (length < 0) return;
    const std::uint8_t* packet = encodeBuffer_.data();
    switch (connectStatus_) {
        case ConnectStatus::Disconnected:
        case ConnectStatus::ConnectFailed:
            pendingPackets_.emplace_back(packet, packet + length);
            pushMsgEvent(NetCommand::Connect);
            break;
        case ConnectStatus::Connecting:
            pendingPackets_.emplace_back(packet, packet + length);
            break;
        case ConnectStatus::Connected:
            sendMsg(packet, std::size_t(length));
            break;
        case ConnectStatus::Closing:
            break;
    }
}

int ClientBase::sendMsg(const std::uint8_t* packet, std::size_t length) {
    msgPool_.pushSend(MsgPool::Packet(packet, packet + length));
    return 0;
}

void ClientBase::connect() {
    if (connectStatus_ != ConnectStatus::Connected) pushMsgEvent(NetCommand::Connect);
}

void ClientBase::close() {
    if (connectStatus_ == ConnectStatus::Connected) pushMsgEvent(NetCommand::Close);
}

void ClientBase::pushMsgEvent(NetCommand command) {
    connectStatus_ = command == NetCommand::Close ? ConnectStatus::Closing : ConnectStatus::Connecting;
    msgPool_.pushCommand(std::uint8_t(command));
}

void ClientBase::procMsgEvent(std::uint8_t event) {
    switch (ConnectStatus(event)) {
        case ConnectStatus::Connected:
            onConned();
            break;
        case ConnectStatus::Disconnected:
            onDisConn();
            break;
        case ConnectStatus::ConnectFailed:
            onConnFail();
            break;
        default:
            break;
    }
}

void ClientBase::onConned() {
    connectStatus_ = ConnectStatus::Connected;
    while (!pendingPackets_.empty()) {
        const std::vector<std::uint8_t>& packet = pendingPackets_.front();
        sendMsg(packet.data(), packet.size());
        pendingPackets_.pop_front();
    }
}

void ClientBase::onDisConn() {
    connectStatus_ = ConnectStatus::Disconnected;
    pendingPackets_.clear();
    // What the waiting screen sent is lost with the link; let the player use it again. A link that
    // comes up keeps the overlay: the awaited reply is still to come.
    MaskLayer::detach();
}

void ClientBase::onConnFail() {
    connectStatus_ = ConnectStatus::ConnectFailed;
    pendingPackets_.clear();
    // No reply will come for what the waiting screen sent; let the player use it again.
    MaskLayer::detach();
}
