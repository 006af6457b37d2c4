/*
 * Gives each handler test a headless engine, a reset player, a save file and a log of
 * notifications. The handlers work on process-wide objects, so the fixture resets these before and
 * after each test, and points the shared save at its own helper. Setup opens the save before it
 * attaches the log, and teardown runs in the opposite direction, so that nothing is called or
 * reached after it is freed. Tests then call a handler and look at the models, the log and the
 * link's queue.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HomeMapMarks.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/KitchenModels.h"
#include "data/player/DBHelper.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "data/player/Rank.h"
#include "data/player/RecipeCounters.h"
#include "data/player/SigninModel.h"
#include "data/player/TodayTask.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Ref.h"
#include "net/handlers/ScreenStatics.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/records/Handlers.h"
#include "net/sync/PlayerLink.h"
#include "support/engine/AppFixture.h"

// One post as a test saw it: the key and a value read from the models at that moment.
struct SeenPost {
    std::string key;
    long long seen;
    bool operator==(const SeenPost& other) const { return key == other.key && seen == other.seen; }
};

// Observes every notification key and logs the posts in arrival order.
class PostLog {
public:
    // The callback is not told which key was posted, so each key gets a probe of its own that
    // remembers it. The probes live on the heap because the notification centre is given their
    // addresses, which must not move when the vector grows.
    PostLog() {
        for (const char* key : ObserverName::kAll) {
            auto probe = std::make_unique<Probe>();
            probe->key = key;
            probe->log = this;
            NotificationCenterExtra::getInstance()->registeObserver(
                probe.get(), ENGINE_CALLFUNCO_SELECTOR(Probe::onPost), key, nullptr);
            probes_.push_back(std::move(probe));
        }
    }
    // The probes are unregistered before the vector frees them, or a later post would reach a dead
    // object.
    ~PostLog() {
        for (auto& probe : probes_) NotificationCenterExtra::getInstance()->removeAll(probe.get());
    }
    // Each probe points back at this log, so a copy would leave its probes reporting to the
    // original.
    PostLog(const PostLog&) = delete;
    PostLog& operator=(const PostLog&) = delete;

    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const SeenPost& post : posts) names.push_back(post.key);
        return names;
    }

    // A test replaces this to read a model value at each post; by default it yields 0.
    std::function<long long()> snapshot = [] { return 0LL; };
    std::vector<SeenPost> posts;

private:
    struct Probe : engine::Ref {
        std::string key;
        PostLog* log = nullptr;
        // Runs while the post is being delivered, so the snapshot sees the models as they stand at
        // that moment and not after the handler returns.
        void onPost(engine::Ref*) { log->posts.push_back({key, log->snapshot()}); }
    };
    std::vector<std::unique_ptr<Probe>> probes_;
};

// A headless engine with a fresh player on a fresh save of its own, which the handlers reach as
// the process-wide save.
class HandlerFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Fixes local time to UTC, so that day and hour calculations do not depend on the machine;
        // tzset makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
        resetModels();
        PlayerLink::install();
        ASSERT_TRUE(openSave());
        // Attached after the save is loaded, so posts raised by loading are not in the log.
        log_ = std::make_unique<PostLog>();
    }

    void TearDown() override {
        log_.reset();
        // The shared pointer is cleared before the helper it points to is destroyed.
        DBHelper::setShared(nullptr);
        db_.reset();
        ClientBase::Destroy();
        MsgPool::Destroy();
        resetModels();
        AppFixture::TearDown();
    }

    // These objects outlive a test, so whatever one test leaves in them would leak into the next.
    // A model or static that a new handler test changes has to be reset here as well.
    static void resetModels() {
        UserDataModel::getInstance()->reset();
        RecipeCounters::getInstance()->reset();
        SigninModel::getInstance()->reset();
        TodayTask::getInstance()->reset();
        KitchenModel::getInstance()->clear();
        Friends::getInstance()->setData({});
        Friends::getInstance()->setRandomCandidates({});
        Rank::getInstance()->setFriendRankList({});
        Rank::getInstance()->setAllRankList({});
        AddFriendModel::getInstance()->mailList.clear();
        FreeSpiritModel::getInstance()->mailList.clear();
        HelpUnlockModel::getInstance()->mailList.clear();
        FriendBegedModel::getInstance()->initBegedVec({});
        FreeSpiritModel::canRecive = 0;
        FreeSpiritModel::canSend = 0;
        HomeMapMarks::hasSync = false;
        FindByIdAnswer::isExist = false;
        FindByIdAnswer::findInfo = findUserInfo();
        EnergyAnswerResult::result = 0;
        FriendListReplies::count = 0;
    }

    bool openSave() {
        // Assigning db_ destroys any earlier helper, so the shared pointer must not refer to it by
        // then.
        DBHelper::setShared(nullptr);
        db_ = std::make_unique<DBHelper>(savePath(), "handlers-test");
        DBHelper::setShared(db_.get());
        return db_->loadAllData();
    }
    // Closes the save and loads it into a fresh player, as a new process would.
    bool restart() {
        // Only the user data and the recipe counters are reset; the other models keep their values
        // in memory across a restart. Pointers into the player, such as its package, should be
        // fetched again afterwards.
        DBHelper::setShared(nullptr);
        db_.reset();
        UserDataModel::getInstance()->reset();
        RecipeCounters::getInstance()->reset();
        return openSave();
    }

    std::string savePath() const { return writableDir() + "handlers.db"; }
    static UserDataModel& player() { return *UserDataModel::getInstance(); }
    static UserData& data() { return UserDataModel::getInstance()->getUserData(); }
    // The link has no network thread here, so it keeps every message handed to it.
    static std::size_t sentCount() { return ClientBase::Instance()->pendingPacketCount(); }
    PostLog& log() { return *log_; }

    std::unique_ptr<DBHelper> db_;
    std::unique_ptr<PostLog> log_;
};

inline tagGMDT_FRIENDS friendEntry(uint32_t roleId, const std::string& name, uint8_t icon, uint32_t level,
                                   uint8_t stars, uint32_t score = 0) {
    tagGMDT_FRIENDS entry;
    entry.roleId = roleId;
    entry.name = name;
    entry.iconId = icon;
    entry.level = level;
    entry.stars = stars;
    entry.score = score;
    return entry;
}
