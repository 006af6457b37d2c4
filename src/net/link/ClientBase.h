#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "base/Singleton.h"
#include "engine/core/Ref.h"
#include "net/link/ConnectStatus.h"
#include "net/link/LinkSettings.h"
#include "net/thread/Thread.h"

class CGameServerProto;
class MsgPool;
class TcpClient;

// The game-server link: encodes the records that screens and models hand it and passes them on, or
// keeps them until the network thread has connected; a pump every 0.2 s on the main thread takes
// the link events and the received packets and lets the codec dispatch them to their handlers.
// Everything here runs on the main thread and never touches the socket: packets go to the network
// thread through the pool, so a peer that stops reading cannot hold up a frame.
class ClientBase : public Singleton<ClientBase> {
    friend class Singleton<ClientBase>;

public:
    static constexpr std::uint16_t kGameServerPort = 8001;
    static constexpr const char* kSchedulerKey = "__client_sheduler__";
    static constexpr float kPumpInterval = 0.2f;

    // Stops and joins the network thread before anything it uses goes away.
    ~ClientBase() override;

    // Once per process: where the game server is, then start().
    int init(const std::string& host = BuildSettings::kWebHost, std::uint16_t port = kGameServerPort);
    void start();
    void startTcpClient();
    void unInit();

    void update(float seconds);  // the pump

    // How the network thread paces itself; takes effect when it starts (tests shorten it).
    void setLinkSettings(const LinkSettings& settings) { linkSettings_ = settings; }

    // Encodes and hands the packet to the network thread, or queues it until connected; a record
    // that does not encode is dropped. The flag has no effect.
    void sendMsg(std::uint16_t msgId, const void* record, bool flag);
    // Hands a prepared packet to the network thread as it stands; 0 (it is written, or lost with
    // the link, later).
    int sendMsg(const std::uint8_t* packet, std::size_t length);

    void connect();
    void close();
    ConnectStatus getConnectStatus() const { return connectStatus_; }
    bool isConnected() const { return connectStatus_ == ConnectStatus::Connected; }

    void pushMsgEvent(NetCommand command);
    void procMsgEvent(std::uint8_t event);

    CGameServerProto& proto() { return *proto_; }
    std::size_t pendingPacketCount() const { return pendingPackets_.size(); }

private:
    // The scheduler's handle on the link's pump.
    class PumpTarget : public engine::Ref {};

    ClientBase();

    void onConned();
    void onDisConn();
    void onConnFail();

    MsgPool& msgPool_;  // obtained first, so that it is destroyed after the link at exit
    ConnectStatus connectStatus_ = ConnectStatus::Disconnected;
    std::string host_;
    std::uint16_t port_ = 0;
    LinkSettings linkSettings_;
    std::unique_ptr<TcpClient> tcpClient_;
    Thread thread_;
    std::unique_ptr<CGameServerProto> proto_;
    std::deque<std::vector<std::uint8_t>> pendingPackets_;
    std::vector<std::uint8_t> encodeBuffer_;
    PumpTarget pumpTarget_;
    bool scheduled_ = false;
};
