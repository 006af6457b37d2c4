#pragma once

#include <array>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class Button;
class LoadingBar;
class Widget;
}  // namespace engine::ui

// One row of the invitation screen: an invited friend's progress along a bar with four reward
// chests, the friend's name, stars and avatar, and a tip panel that slides out from the avatar.
class InviteFriend : public engine::Node {
public:
    static constexpr int kChests = 4;
    // Levels the invited friend must have passed for chest 1 to 4.
    static constexpr std::array<int, kChests> kThresholds = {1, 18, 46, 75};
    static constexpr float kEmptyPercent = 10;
    static constexpr float kTipSeconds = 0.2f;

    ENGINE_CREATE_FUNC(InviteFriend)
    const char* typeName() const override { return "InviteFriend"; }

    // Takes the row panel and finds its widgets by name.
    void bindPanel(engine::ui::Widget* panel);
    void initWithDataNow();
    void onPlayerClick();

    engine::ui::Widget* getPanel() const { return panel_; }
    engine::ui::Button* getChest(int chest) const { return chests_[std::size_t(chest - 1)]; }
    engine::ui::LoadingBar* getBar() const { return bar_; }

    int getID() const { return id_; }
    void setID(int id) { id_ = id; }
    int getNum() const { return num_; }
    void setNum(int num) { num_ = num; }
    bool getRewardFlag(int chest) const { return rewardFlags_[std::size_t(chest - 1)]; }
    void setRewardFlag(int chest, bool opened) { rewardFlags_[std::size_t(chest - 1)] = opened; }
    bool getExistFlag() const { return existFlag_; }
    void setExistFlag(bool out) { existFlag_ = out; }
    int getIconId() const { return iconId_; }
    void setIconId(int id) { iconId_ = id; }
    int getPassNum() const { return passNum_; }
    void setPassNum(int levels) { passNum_ = levels; }
    int getStarNum() const { return starNum_; }
    void setStarNum(int stars) { starNum_ = stars; }

    // The bar's percentage for a number of levels passed: 10 below one level, else levels + 25
    // up to a full bar.
    static float percentFor(int passNum);

private:
    int id_ = 0;
    int num_ = 0;
    std::array<bool, kChests> rewardFlags_ = {false, false, false, false};
    bool existFlag_ = false;
    int iconId_ = 0;
    int passNum_ = 0;
    int starNum_ = 0;

    engine::ui::Widget* panel_ = nullptr;
    std::array<engine::ui::Button*, kChests> chests_ = {nullptr, nullptr, nullptr, nullptr};
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Widget* head_ = nullptr;
    engine::ui::Widget* stars_ = nullptr;
    engine::ui::Widget* nameLabel_ = nullptr;
    engine::ui::Widget* tip_ = nullptr;
    engine::ui::Widget* marker_ = nullptr;
};
