#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/BarrierModel.h"
#include "data/ItemModel.h"
#include "data/TaskModel.h"
#include "data/player/DBHelper.h"
#include "data/player/RecipeCounters.h"
#include "data/player/SigninModel.h"
#include "data/player/TodayTask.h"
#include "data/player/UserDataModel.h"
#include "engine/services/FileUtils.h"
#include "engine/services/WallClock.h"

// Reads the save directly, under a key, outside the game's own access object. A writable one can
// roll back what a killed process left half done, as the game's next start would.
class RawSave {
public:
    RawSave(const std::string& path, const std::string& key, bool writable = false) {
        sqlite3_open_v2(path.c_str(), &db_, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
        if (!key.empty()) sqlite3_key(db_, key.c_str(), int(key.size() + 1));
    }
    ~RawSave() { sqlite3_close(db_); }
    RawSave(const RawSave&) = delete;
    RawSave& operator=(const RawSave&) = delete;

    // The first column of the first row; `ok` is false when the query fails.
    long long integer(const std::string& sql, bool* ok = nullptr) const {
        sqlite3_stmt* stmt = nullptr;
        const bool prepared = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
        const bool row = prepared && sqlite3_step(stmt) == SQLITE_ROW;
        const long long value = row ? sqlite3_column_int64(stmt, 0) : 0;
        sqlite3_finalize(stmt);
        if (ok) *ok = row;
        return value;
    }
    std::string text(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* chars = sqlite3_column_text(stmt, 0);
            if (chars) value = reinterpret_cast<const char*>(chars);
        }
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// A forked child that runs `body` with the writing end of a pipe on which it says it is ready;
// `body` never returns. The parent holds the reading end.
struct ForkedChild {
    pid_t pid = -1;
    int ready = -1;

    static ForkedChild start(const std::function<void(int ready)>& body) {
        ForkedChild child;
        int ends[2];
        if (pipe(ends) != 0) return child;
        child.pid = fork();
        if (child.pid == 0) {
            close(ends[0]);
            body(ends[1]);
            _exit(1);
        }
        close(ends[1]);
        child.ready = ends[0];
        return child;
    }
};

// Records the posts of the player-state keys in the order they arrive, with the record's change
// time as it stood at each post.
class PostRecorder : public engine::Ref {
public:
    struct Post {
        std::string key;
        uint32_t changeTimeSeen;
    };

    void start() {
        auto* hub = NotificationCenterExtra::getInstance();
        hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(PostRecorder::onMain), ObserverName::MAINUI, nullptr);
        hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(PostRecorder::onShop), ObserverName::SHOPUI, nullptr);
        hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(PostRecorder::onBuy), ObserverName::BUYUI, nullptr);
    }
    void stop() { NotificationCenterExtra::getInstance()->removeAll(this); }
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const Post& post : posts) names.push_back(post.key);
        return names;
    }

    std::vector<Post> posts;

private:
    void record(const char* key) {
        posts.push_back({key, UserDataModel::getInstance()->getUserData().lastLocalChangeTime});
    }
    void onMain(engine::Ref*) { record(ObserverName::MAINUI); }
    void onShop(engine::Ref*) { record(ObserverName::SHOPUI); }
    void onBuy(engine::Ref*) { record(ObserverName::BUYUI); }
};

// A fresh player on a fresh save in a temporary writable folder, with a fixed clock in UTC.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1700000000;  // 2023-11-14 22:13:20 UTC
    static constexpr const char* kKey = "PLANKTON_RB";

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        char pattern[] = "/tmp/bs_player_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->setWritablePath(root_);
        engine::WallClock::setFixed(kStart);
        resetPlayer();
        ItemModel::getInstance()->clear();
        BarrierModel::getInstance()->clear();
        TaskModel::getInstance()->clear();
        addItemRecord(4, 3600, 10);
        addItemRecord(501, 0, 50);
        openSave();
        recorder_.start();
        // Stands in for the link: counts what the player state hands to the game server.
        player().setServerPort({[this](const UserDataModel&) { ++sent_; },
                                [this](const UserDataModel&, int, bool) { ++sent_; }});
    }

    void TearDown() override {
        recorder_.stop();
        DBHelper::setShared(nullptr);
        db_.reset();
        player().setServerPort({});
        engine::WallClock::useSystem();
        engine::FileUtils::getInstance()->removeDirectory(root_);
    }

    static void resetPlayer() {
        UserDataModel::getInstance()->reset();
        RecipeCounters::getInstance()->reset();
        SigninModel::getInstance()->reset();
        TodayTask::getInstance()->reset();
    }

    static void addItemRecord(uint32_t id, int32_t effect, uint16_t stack) {
        auto item = std::make_unique<ItemElem>();
        item->ID = id;
        item->Effect = effect;
        item->Limittimes = stack;
        ItemModel::getInstance()->setData(std::move(item));
    }

    static void addLevel(uint32_t id, int64_t one, int64_t two, int64_t three) {
        auto level = std::make_unique<BarrierElem>();
        level->ID = id;
        level->ONESTAR = one;
        level->TWOSTAR = two;
        level->THREESTAR = three;
        BarrierModel::getInstance()->setData(std::move(level));
    }

    // The game's own save in the writable folder, loaded into a fresh player.
    bool openSave() { return openSaveWith(std::make_unique<DBHelper>()); }
    bool openSaveWith(std::unique_ptr<DBHelper> helper) {
        DBHelper::setShared(nullptr);
        db_ = std::move(helper);
        DBHelper::setShared(db_.get());
        return db_->loadAllData();
    }
    // Closes the save and starts again as a new process would.
    bool restart() {
        db_.reset();
        resetPlayer();
        return openSave();
    }

    std::string savePath() const { return root_ + DBHelper::kFileName; }
    RawSave raw() const { return RawSave(savePath(), kKey); }
    std::string fileBytes() const {
        std::ifstream in(savePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static UserDataModel& player() { return *UserDataModel::getInstance(); }
    static UserData& data() { return UserDataModel::getInstance()->getUserData(); }

    // Logins and synchronisations handed to the game server.
    std::size_t sentCount() const { return sent_; }

    std::string root_;
    std::unique_ptr<DBHelper> db_;
    PostRecorder recorder_;
    std::size_t sent_ = 0;
};
