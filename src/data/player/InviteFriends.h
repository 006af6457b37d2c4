#pragma once

#include <map>
#include <string>

#include "data/player/OwningMap.h"

// One invited friend with the four reward chests paid for them.
class InviteFriendElem {
public:
    virtual ~InviteFriendElem() = default;

    virtual bool getRewardOneFlag() const { return rewardFlags_[0]; }
    virtual void setRewardOneFlag(bool opened) { rewardFlags_[0] = opened; }
    virtual bool getRewardTwoFlag() const { return rewardFlags_[1]; }
    virtual void setRewardTwoFlag(bool opened) { rewardFlags_[1] = opened; }
    virtual bool getRewardThreeFlag() const { return rewardFlags_[2]; }
    virtual void setRewardThreeFlag(bool opened) { rewardFlags_[2] = opened; }
    virtual bool getRewardFourFlag() const { return rewardFlags_[3]; }
    virtual void setRewardFourFlag(bool opened) { rewardFlags_[3] = opened; }
    virtual int getIconId() const { return iconId_; }
    virtual void setIconId(int id) { iconId_ = id; }
    virtual int getPassNum() const { return passNum_; }
    virtual void setPassNum(int levels) { passNum_ = levels; }
    virtual int getStarNum() const { return starNum_; }
    virtual void setStarNum(int stars) { starNum_ = stars; }
    virtual std::string getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual int getID() const { return id_; }
    virtual void setID(int id) { id_ = id; }

private:
    bool rewardFlags_[4] = {false, false, false, false};
    int iconId_ = 1;
    int passNum_ = 0;
    int starNum_ = 0;
    std::string name_ = "null";
    int id_ = 0;
};

// The invited friends of the last invitation list, by row number; the holder owns the entries.
class InviteFriends {
public:
    // Frees the current entries and takes ownership of the given ones.
    void setData(const std::map<int, InviteFriendElem*>& entries) { entries_.replace(entries); }
    void unLoad() { entries_.clear(); }
    // The entries are shared with the holder.
    std::map<int, InviteFriendElem*> getInviteFriendList() const { return entries_.all(); }
    InviteFriendElem* getInviteFriend(int key) const { return entries_.find(key); }
    int load() { return 1; }

private:
    OwningMap<InviteFriendElem> entries_;
};
