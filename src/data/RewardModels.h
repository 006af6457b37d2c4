#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KeyedRecords.h"

// The reward and progression tables around the levels: sign-in rewards, make-up sign-in prices,
// star rewards, per-level star gifts, floor opening and avatars.

struct SignInAwardElem {  // one day of the sign-in board ("SignInAward.json")
    static constexpr int kItems = 5;
    int ID = 0;
    int GoldNum = 0;
    int SilverNum = 0;
    int ItemID[kItems] = {0, 0, 0, 0, 0};   // "Item1ID" to "Item5ID"
    int ItemNum[kItems] = {0, 0, 0, 0, 0};  // "Item1Num" to "Item5Num"
};

class SignInAwardModel : public KeyedRecords<SignInAwardModel, int, SignInAwardElem, &SignInAwardElem::ID> {
public:
    // Rows with a negative id are not filed.
    bool accepts(const SignInAwardElem& elem) const { return elem.ID >= 0; }

private:
    friend class Singleton<SignInAwardModel>;
    SignInAwardModel() = default;
};

// Gold price of a make-up sign-in by today's make-up count ("BuqianCost.json"); a later row of an
// id replaces an earlier one.
class BuqianCostModel : public Singleton<BuqianCostModel> {
public:
    void setCost(int id, int cost) { costs_[id] = cost; }
    int getCost(int id) const;
    const std::map<int, int>& getAllData() const { return costs_; }
    void clear() { costs_.clear(); }

private:
    friend class Singleton<BuqianCostModel>;
    BuqianCostModel() = default;
    std::map<int, int> costs_;
};

struct notPassGate {
    int gateId = 0;
    int star = 0;
};

// Star rewards of the home map ("StarAward.json").
class StarAwardModel : public Singleton<StarAwardModel> {
public:
    void setData(std::map<int, std::map<std::string, std::string>> gifts, std::map<int, int> ranks);

    // "GiftName", "GiftIcon", "GiftNum" or "GiftID" of the gift due at that star count.
    std::string getDataWithStarNum(int starNum, const std::string& key) const;
    int getStarNumWithRank(int rank) const;
    std::vector<notPassGate> getNotPassList() const { return notPass_; }
    const std::map<int, int>& getAllRanks() const { return ranks_; }

private:
    friend class Singleton<StarAwardModel>;
    StarAwardModel() = default;
    std::map<int, std::map<std::string, std::string>> gifts_;
    std::map<int, int> ranks_;
    std::vector<notPassGate> notPass_;
};

// Star gifts of each level shown by the result screen ("GateStarAward.json").
class GateStarAward : public Singleton<GateStarAward> {
public:
    void setData(std::map<int, std::vector<int>> numbers, std::map<int, std::vector<std::string>> images);
    std::vector<int> getAwardNumByGate(int level) const;
    std::vector<std::string> getAwardImageByGate(int level) const;
    const std::map<int, std::vector<int>>& getAllNumbers() const { return numbers_; }

private:
    friend class Singleton<GateStarAward>;
    GateStarAward() = default;
    std::map<int, std::vector<int>> numbers_;
    std::map<int, std::vector<std::string>> images_;
};

// Stars needed to open a floor ("FloorOpen.json"): rows of ID, FLOORID and STARNUM.
class UnlockModel : public Singleton<UnlockModel> {
public:
    void setData(std::vector<std::vector<int>> rows) { rows_ = std::move(rows); }
    // STARNUM of the last row whose ID is `id`; 0 when none.
    int getStarNumWithRank(int id) const;
    const std::vector<std::vector<int>>& getAllData() const { return rows_; }

private:
    friend class Singleton<UnlockModel>;
    UnlockModel() = default;
    std::vector<std::vector<int>> rows_;
};

// Avatar pictures by avatar id ("HeadIcon.json").
class HeadIconModel : public Singleton<HeadIconModel> {
public:
    void setData(std::map<int, std::string> icons) { icons_ = std::move(icons); }
    std::string getDataWithIconId(int id) const;
    const std::map<int, std::string>& getAllData() const { return icons_; }

private:
    friend class Singleton<HeadIconModel>;
    HeadIconModel() = default;
    std::map<int, std::string> icons_;
};
