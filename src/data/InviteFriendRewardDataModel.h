#pragma once

#include <map>
#include <string>

#include "base/Singleton.h"

// The chests paid for invited friends ("InviteFriend.json"), by chest number 1 to 4.
class InviteFriendRewardDataModel : public Singleton<InviteFriendRewardDataModel> {
public:
    void setData(std::map<int, std::map<std::string, int>> chests) { chests_ = std::move(chests); }
    // The value of "GoldNum", "SilverNum", "Item%dID" or "Item%dNum" (1 to 3); 0 when missing.
    int getDataWithCheckPointNum(int chest, const std::string& key) const;
    const std::map<int, std::map<std::string, int>>& getAllData() const { return chests_; }

private:
    friend class Singleton<InviteFriendRewardDataModel>;
    InviteFriendRewardDataModel() = default;
    std::map<int, std::map<std::string, int>> chests_;
};
