#include "net/link/TcpClient.h"

#include "net/link/ConnectStatus.h"
#include "net/link/MsgPool.h"
#include "net/thread/Thread.h"

TcpClient::TcpClient(const std::string& host, std::uint16_t port, MsgPool& pool)
    : host_(host), port_(port), pool_(pool) {}

void TcpClient::run() {
    while (getActive()) {
        runOnce();
        if (!getActive()) break;
        Thread::sleep(kPollMs);
    }
}

void TcpClient::runOnce() {
    procMsgEvent();
    if (connected_) receive();
}

void TcpClient::procMsgEvent() {
    for (const std::uint8_t command : pool_.takeCommands()) {
        switch (NetCommand(command)) {
            case NetCommand::Start:
                connect();
                break;
            case NetCommand::Connect:
                if (!connected_) connect();
                break;
            case NetCommand::Close:
                socket_.shutdown();
                connected_ = 0;
                break;
        }
    }
}

void TcpClient::receive() {
    if (socket_.recv() != 0) {
        connected_ = 0;
        onConn(std::uint8_t(ConnectStatus::Disconnected));
        return;
    }
    Buffer& buffer = socket_.recvBuffer();
    const std::uint32_t len = BreakPacket(buffer);
    if (len == 0) return;
    MsgPool::Packet packet(len);
    buffer.Read(packet.data(), len);
    pool_.pushPacket(std::move(packet));
}

int TcpClient::connect() {
    if (socket_.connect(host_, port_) == 0) {
        socket_.close();
        connected_ = 0;
        onConn(std::uint8_t(ConnectStatus::ConnectFailed));
        return 0;
    }
    connected_ = 1;
    onConn(std::uint8_t(ConnectStatus::Connected));
    return 1;
}

void TcpClient::onConn(std::uint8_t event) { pool_.pushEvent(event); }

int TcpClient::send(const std::uint8_t* packet, std::size_t length) {
    return socket_.send(packet, length);
}

void TcpClient::close() {
    connected_ = 0;
    socket_.close();
}
