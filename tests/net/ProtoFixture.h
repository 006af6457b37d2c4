/*
 * Gives tests an initialised codec with helpers that turn a record into packet bytes and back, so
 * that a test can check a round trip or decode a body it wrote by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/proto/CGameServerProto.h"
#include "net/proto/SNetHeader.h"
#include "support/net/FakeGameServer.h"

// Records through the client's own codec: encoded into whole packets, decoded from them.
struct ProtoFixture : testing::Test {
    using Bytes = std::vector<std::uint8_t>;

    ProtoFixture() { proto.Init(); }

    template <class Record>
    Bytes encode(std::uint16_t id, const Record& record) {
        Bytes out(4096);
        const int length = proto.Encode(id, &record, out.data(), int(out.size()));
        // A negative length means the record did not encode; the caller gets an empty vector.
        out.resize(length < 0 ? 0 : std::size_t(length));
        return out;
    }
    // A whole packet, as its header's id.
    template <class Record>
    bool decode(const Bytes& packet, Record& record) {
        // The id comes from the packet itself, which must therefore hold a whole header.
        const std::uint16_t id = SNetHeader::read(packet.data()).msgId;
        return proto.Decode(id, packet.data(), int(packet.size()), &record, int(sizeof record)) == 1;
    }
    template <class Record>
    bool decode(std::uint16_t id, const FakeGameServer::Body& body, Record& record) {
        return decode(FakeGameServer::frame(id, body.bytes()), record);
    }

    CGameServerProto proto;
};
