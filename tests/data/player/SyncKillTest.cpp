#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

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
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            applyForever(savePath(), kKey, ready[1], a, b);
        }
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        const bool childReady = poll(&wait, 1, 10000) == 1;
        close(ready[0]);
        if (childReady) usleep(useconds_t(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(childReady) << "kill " << kill << ": the child did not open the save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child stopped by itself";
        // A journal left behind means the kill cut a transaction short.
        midTransaction += exists(savePath() + "-journal") ? 1 : 0;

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
