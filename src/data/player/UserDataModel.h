#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Singleton.h"
#include "data/player/GameServerPort.h"
#include "data/player/UserData.h"

class InviteFriends;
class Kitchen;
class Package;
class Shop;

// The setters that only store one field and save the player row: SETTER(name, type, field).
#define USER_DATA_SETTERS(SETTER)                                    \
    SETTER(setCheckPoint, unsigned, checkPoint)                      \
    SETTER(setStar, unsigned, star)                                  \
    SETTER(setPicId, unsigned, picId)                                \
    SETTER(setUnlockId, unsigned, unlockId)                          \
    SETTER(setUnlockAgreeNum, unsigned, unlockAgreeNum)              \
    SETTER(setStep, unsigned, step)                                  \
    SETTER(setStarRank, unsigned, starRank)                          \
    SETTER(setPasswd, const std::string&, passwd)                    \
    SETTER(setAccountID, const std::string&, userID)                 \
    SETTER(setMusic, unsigned, music)                                \
    SETTER(setDiscountDay, unsigned, shopDiscountDay)                \
    SETTER(setNoLimitTime, unsigned, noLimitTime)                    \
    SETTER(setPhyStartTime, unsigned, phyStartTime)

// The player's state on the device: the saved record, level results, task states, the counters
// the home screen must redraw, the game-server login flag, and the bag, today's purchases, the
// invitations and the kitchen. Screens read the record and change it only through these
// operations; each one that changes a saved field rewrites the player row at once. Posts go out
// at once, so observers see the new value. Main thread only.
class UserDataModel : public Singleton<UserDataModel> {
public:
    static constexpr uint32_t kMaxPhysical = 30;
    static constexpr int kPhysicalPeriod = 600;  // seconds per energy point
    static constexpr int kLevelCost = 5;         // energy taken by a level start
    static constexpr uint32_t kNoLimitItem = 4;  // the unlimited-energy item

    ~UserDataModel();

    // Back to the state of a fresh start: defaults, empty holders, not logged in (tests).
    void reset();

    // The record is the model's; the database load and the server replies fill it in place.
    UserData& getUserData() { return data_; }
    const UserData& getUserData() const { return data_; }
    Package* getPackage() const { return package_.get(); }
    Shop* getShop() const { return shop_.get(); }
    InviteFriends* getInviteFriends() const { return inviteFriends_.get(); }
    Kitchen* getKitchen() const { return kitchen_.get(); }

    std::vector<uint8_t> getUpdateField() const { return updateFields_; }
    void setUpdateField(uint8_t code) { updateFields_.push_back(code); }
    void clearUpdateField() { updateFields_.clear(); }

    void setLoginStatus(bool loggedIn) { loginSuc_ = loggedIn; }
    bool IsLoginSuc() const { return loginSuc_; }
    // Keeps the web login's token and sends the game-server login; an empty nickname is
    // replaced by "PlayerNmae" first.
    void Login(const std::string& token);
    // The way to the game server, installed by the link at start-up; reset() keeps it.
    void setServerPort(GameServerPort port) { serverPort_ = std::move(port); }

#define USER_DATA_SETTER_DECLARATION(name, type, field) void name(type value);
    USER_DATA_SETTERS(USER_DATA_SETTER_DECLARATION)
#undef USER_DATA_SETTER_DECLARATION
    void setIsNoLimitPhy(bool running) { data_.isNoLimitPhy = running; }
    // The login record carries the nickname in 32 bytes with its terminator: a longer one is cut
    // to the whole UTF-8 characters that fit in 31 bytes, so the login is never dropped.
    static constexpr std::size_t kMaxNickBytes = 31;
    void setNick(const std::string& nick);

    // Gold: a spend passes the negative amount, which wraps down. Queues code 1, posts MAINUI,
    // SHOPUI and BUYUI, saves, then synchronises with the game server when logged in.
    void setCoin(unsigned value, int reason);
    void addCoin(unsigned delta, int reason);
    // Silver: as gold, with code 2 and MAINUI only, and no synchronisation.
    void setSilver(unsigned value);
    void addSilver(unsigned delta);

    // Energy is capped at 30. Raising it restarts the energy clock, and so does a fall from full
    // energy, whose clock would otherwise still count from the last rise.
    void setPhysical(unsigned value);
    int addPhysical(unsigned delta);
    bool isPhysicalFull(unsigned extra) const { return uint64_t(extra) + data_.physical > kMaxPhysical; }
    // Uses one unlimited-energy item from the bag, if there is one, and starts its period.
    void UseNoLimitPhy();
    // The home screen's unlimited-energy check: the flag stays set while the period of item 4
    // lasts; afterwards it is cleared together with the period's start.
    void refreshNoLimitPhy();
    // One regeneration step: one point per 600 s counted from the energy clock.
    void regeneratePhysical();
    // A clock set back before the energy stamp would count hours towards the next point: below
    // full energy the stamp restarts at now instead, so that nothing is gained or lost.
    void restartPhysicalClockIfSetBack();
    // Seconds until the next point: clock + 600 - now.
    long getPhysicalSecondsLeft() const;

    // The result is stored as given (callers keep the best); with `save` its row and the player
    // row are written.
    void setBarrierData(int id, int score, int star, bool save);
    int getBarrierScore(int id) const;
    // Recomputed from the saved score by the level's thresholds; 0 without a result.
    int getBarrierStar(int id) const;
    int getMaxPassedBarrier() const;
    const std::map<int, BarrierData>& getAllBarrierData() const { return barriers_; }

    // With `save` only the day's row is written.
    void setTaskData(int day, int com, int done, int startTime, bool save);
    TaskData getTaskData(int day) const;  // {day, 0, 0, 1} without an entry
    const std::map<int, TaskData>& getAllTaskData() const { return tasks_; }
    int IsTaskCom(int day) const;
    int IsTaskDone(int day) const;
    // Completes today's task, and any reopened one, whose condition holds.
    void testTaskCom();

    // Below 10000 the digits; from 10000 on, text 87 with the amount in ten-thousands.
    std::string getCoinText() const { return counterText(data_.gold); }
    std::string getSilverText() const { return counterText(data_.silver); }

    // Sends the whole client state to the game server (message 1621) while logged in.
    void SynchronizeUserData(int reason, bool fromLogin);

private:
    friend class Singleton<UserDataModel>;
    UserDataModel();
    void save();
    void goldChanged(int reason);
    void silverChanged();
    void physicalChanged();
    bool taskConditionHolds(int day, int passion) const;
    static std::string counterText(uint32_t amount);

    UserData data_;
    std::unique_ptr<Shop> shop_;
    std::unique_ptr<Package> package_;
    std::unique_ptr<InviteFriends> inviteFriends_;
    std::unique_ptr<Kitchen> kitchen_;
    std::vector<uint8_t> updateFields_;
    bool loginSuc_ = false;
    GameServerPort serverPort_;
    std::map<int, BarrierData> barriers_;
    std::map<int, TaskData> tasks_;
};
