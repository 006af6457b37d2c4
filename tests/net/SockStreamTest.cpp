/*
 * Drives CSockReadStream against a local server and checks its status values, its ownership of the
 * descriptor and its behaviour after a reset. Each test opens a stream from a host:port string,
 * reads the outcome from getStatus, and sends through the separate object that getWriteStream
 * returns. Received bytes and errors appear some time later, so the tests poll with a time limit
 * instead of expecting them at once.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "net/proto/CSockReadStream.h"
#include "support/net/FakeGameServer.h"

namespace {

// F_GETFD changes nothing and fails on a closed descriptor, so this only probes.
bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(SockStreamTest, BadAddressesDoNotConnect) {
    // In turn: no port, digits followed by a letter, an empty port, and a port above 65535.
    for (const char* address : {"127.0.0.1", "127.0.0.1:80a", "127.0.0.1:", "127.0.0.1:99999"}) {
        EXPECT_EQ(CSockReadStream::openStream(address)->getStatus(), CSockReadStream::kFailed) << address;
    }
    const std::string refused = "127.0.0.1:" + std::to_string(FakeGameServer::unusedPort());
    auto stream = CSockReadStream::openStream(refused);
    EXPECT_EQ(stream->getStatus(), CSockReadStream::kFailed);
    EXPECT_EQ(stream->getWriteStream(), nullptr);
}

TEST(SockStreamTest, NamesAreLookedUp) {
    FakeGameServer server;
    auto stream = CSockReadStream::openStream("localhost:" + std::to_string(server.port()));
    EXPECT_EQ(stream->getStatus(), CSockReadStream::kReady);
    EXPECT_TRUE(server.waitForConnections(1));
}

// Descriptor 0 is a valid socket; only -1 means none.
TEST(SockStreamTest, DescriptorZeroIsUsedAndOnlyClosedByItsOwner) {
    FakeGameServer server;  // before descriptor 0 is freed, so that the client's socket gets it
    const int savedStdin = dup(0);
    ASSERT_GE(savedStdin, 0);
    close(0);
    {
        // A stream that never connected closes nothing, not even descriptor 0.
        const int devNull = open("/dev/null", O_RDONLY);
        // open returns the lowest free descriptor, which is 0 after the close above.
        ASSERT_EQ(devNull, 0);
        CSockReadStream::openStream("no-port-here");
        EXPECT_TRUE(isOpen(0));
        close(0);
    }
    {
        auto stream = CSockReadStream::openStream("127.0.0.1:" + std::to_string(server.port()));
        ASSERT_EQ(stream->getStatus(), CSockReadStream::kReady);
        ASSERT_TRUE(isOpen(0)) << "the socket took descriptor 0";
        ASSERT_TRUE(server.waitForConnections(1));
        const std::uint8_t bytes[] = {1, 2, 3};
        EXPECT_NE(stream->getWriteStream()->writeBlock(bytes, 3), 0);
        EXPECT_TRUE(server.send({9, 8}));
        std::uint8_t got[2] = {};
        // At most 500 waits of 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && stream->getSize() < 2; ++i) usleep(10000);
        // The result is 1 although two bytes are asked for, so it is not a byte count.
        EXPECT_EQ(stream->readBlock(got, 2), 1);
        EXPECT_EQ(got[0], 9);
    }
    EXPECT_FALSE(isOpen(0)) << "the stream closes its own socket";
    dup2(savedStdin, 0);
    close(savedStdin);
}

TEST(SockStreamTest, AResetClosesTheSocketAndStopsWrites) {
    FakeGameServer server;
    auto stream = CSockReadStream::openStream("127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(server.waitForConnections(1));
    server.closeAbortively();
    for (int i = 0; i < 500 && stream->getStatus() != CSockReadStream::kReadError; ++i) {
        // The size is not used; the call gives the stream a chance to touch the socket and notice
        // the reset.
        stream->getSize();
        usleep(10000);
    }
    ASSERT_EQ(stream->getStatus(), CSockReadStream::kReadError);
    const std::uint8_t byte = 1;
    EXPECT_EQ(stream->getWriteStream()->writeBlock(&byte, 1), 0);
}

}  // namespace
