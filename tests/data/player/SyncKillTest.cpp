#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "data/player/Package.h"
#include "data/player/SyncedContents.h"

namespace {

using SyncKill = PlayerFixture;

constexpr int kKills = 200;
constexpr int kItems = 40;
constexpr int kMaxKillDelayUs = 3000;

// Two replies naming the same items, so the bag after either is exactly that reply's bag; their
// purchases differ in ids and counts.
struct Reply {
    std::vector<SyncedCount> bag;
    std::vector<SyncedCount> purchases;
};

Reply reply(uint32_t count, uint32_t firstShopId, uint32_t shopIds) {
    Reply r;
    for (uint32_t id = 1; id <= kItems; ++id) r.bag.push_back({id, count});
    for (uint32_t id = firstShopId; id < firstShopId + shopIds; ++id) r.purchases.push_back({id, count});
    return r;
}

std::map<long long, long long> table(const RawSave& save, const std::string& name, bool& ok) {
    std::map<long long, long long> rows;
    const long long n = save.integer("SELECT count(*) FROM " + name, &ok);
    for (long long k = 0; ok && k < n; ++k) {
        const std::string row = " FROM " + name + " ORDER BY id LIMIT 1 OFFSET " + std::to_string(k);
        rows[save.integer("SELECT id" + row, &ok)] = save.integer("SELECT count" + row, &ok);
    }
    return rows;
}

std::map<long long, long long> rowsOf(const std::vector<SyncedCount>& entries) {
    std::map<long long, long long> rows;
    for (const SyncedCount& entry : entries) rows[entry.id] = entry.count;
    return rows;
}

// Runs in the child: its own connection, then the two replies in turn, starting with the one the
// save does not hold, until it is killed.
[[noreturn]] void applyForever(const std::string& path, const std::string& key, int ready, const Reply& a,
                               const Reply& b) {
    DBHelper db(path, key);
    DBHelper::setShared(&db);
    if (!db.loadAllData()) _exit(2);
    bool holdsA = UserDataModel::getInstance()->getPackage()->getItemNum(1) == a.bag.front().count;
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(3);
    for (;;) {
        const Reply& next = holdsA ? b : a;
        applySyncedContents(next.bag, next.purchases);
        holdsA = !holdsA;
    }
}

uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// True when the write-ahead log ends in frames of a transaction that never committed. The frames
// of the log's current run carry the salts of its header; of those, the last is a commit frame
// (it names the database's size) unless the transaction was cut short.
bool logEndsInUncommittedFrames(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    if (bytes.size() < kHeader) return false;
    const std::size_t frameSize = kFrameHeader + bigEndian32(bytes, 8);
    const uint32_t salt1 = bigEndian32(bytes, 16);
    const uint32_t salt2 = bigEndian32(bytes, 20);
    bool lastCommitted = true;
    for (std::size_t frame = kHeader; frame + frameSize <= bytes.size(); frame += frameSize) {
        if (bigEndian32(bytes, frame + 8) != salt1 || bigEndian32(bytes, frame + 12) != salt2) break;
        lastCommitted = bigEndian32(bytes, frame + 4) != 0;
    }
    return !lastCommitted;
}

TEST_F(SyncKill, AKillAtAnyMomentLeavesTheOldOrTheNewBagAndPurchases) {
    const Reply a = reply(3, 1, 20);
    const Reply b = reply(7, 11, 25);
    ASSERT_TRUE(applySyncedContents(a.bag, a.purchases));
    DBHelper::setShared(nullptr);
    db_.reset();

    // One connection for every check, keyed once; being writable, it rolls back what a kill left
    // half done before it reads, as the game's next start would.
    const RawSave save(savePath(), kKey, true);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, kMaxKillDelayUs);
    int midTransaction = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const ForkedChild forked =
            ForkedChild::start([&](int ready) { applyForever(savePath(), kKey, ready, a, b); });
        ASSERT_GE(forked.pid, 0);
        const pid_t child = forked.pid;
        pollfd wait{forked.ready, POLLIN, 0};
        const bool childReady = poll(&wait, 1, 10000) == 1;
        close(forked.ready);
        if (childReady) usleep(useconds_t(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(childReady) << "kill " << kill << ": the child did not open the save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child stopped by itself";
        midTransaction += logEndsInUncommittedFrames(savePath() + "-wal") ? 1 : 0;

        EXPECT_EQ(save.text("PRAGMA integrity_check"), "ok") << "kill " << kill;
        bool ok = true;
        const auto bag = table(save, "item", ok);
        const auto shop = table(save, "shop", ok);
        ASSERT_TRUE(ok) << "kill " << kill;
        const bool bagOfA = bag == rowsOf(a.bag);
        EXPECT_TRUE(bagOfA || bag == rowsOf(b.bag)) << "kill " << kill << ": a bag of " << bag.size() << " rows";
        // Bag and purchases come from the same reply.
        EXPECT_EQ(shop, rowsOf(bagOfA ? a.purchases : b.purchases))
            << "kill " << kill << ": purchases of " << shop.size() << " rows";
    }
    EXPECT_GT(midTransaction, 0) << "no kill landed inside a rewrite";
}

}  // namespace
