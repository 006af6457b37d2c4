#pragma once

#include <string>
#include <vector>

#include "app/BasicLayer.h"
#include "engine/core/EventListener.h"
#include "engine/ui/Widget.h"
#include "features/FoodNode.h"

// The kitchen: four food slots counting down to their next change, picked for energy, silver or
// gold within the picks the kitchen level allows, refreshed, or sped up with kitchen timers
// (item 507), and the kitchen's upgrade. The game server owns the kitchen: every action is a
// request, and the screen acts on the notifications of the replies, then asks for the list again.
class KitchenLayer : public BasicLayer {
public:
    static constexpr int kSlots = 4;
    static constexpr int kSlotTag = 200;
    static constexpr unsigned kTimerItem = 507;
    static constexpr int kTimerShopEntry = 1007;
    static constexpr int kSpeedUpMinutes = 10;
    static constexpr unsigned kFullEnergy = 30;
    static constexpr int kGoldFoodReason = 9;
    static constexpr int kUpgradeReason = 8;

    ENGINE_CREATE_FUNC(KitchenLayer)
    KitchenLayer();
    ~KitchenLayer() override;
    bool init() override;
    void onExit() override;
    const char* typeName() const override { return "KitchenLayer"; }

    // The share of extra silver a level's silver food pays, "10%".
    static std::string gainsText(int level);
    // Attaches the waiting mask and asks for the food list.
    static void sendMsgUpdataUI();

    void updateUI(engine::Ref* sender);
    void EatFood(engine::Ref* sender);
    void RefreshFood(engine::Ref* sender);
    void UseSubTime(engine::Ref* sender);
    void Levelup(engine::Ref* sender);
    // One second of every slot's countdown.
    void updateFoodsUI();

    void onCloseClick(engine::Ref* sender);
    void onShowInfoClick(engine::Ref* sender);
    void onPickClick(engine::Ref* sender);
    void onRefreshClick(engine::Ref* sender);
    void onSubTimeClick(engine::Ref* sender);
    void onShowRuleClick(engine::Ref* sender);
    void onYseRuleClick(engine::Ref* sender);
    void onWaitButtonClick(engine::Ref* sender);
    void onNowButtonClick(engine::Ref* sender);
    // The upgrade tip.
    void onNextLevelClick(engine::Ref* sender);
    void onSlivserLvUpClick(engine::Ref* sender);
    void onCoinLvUpClick(engine::Ref* sender);
    void onBuyClick(engine::Ref* sender);
    void onInviteClick(engine::Ref* sender);
    void onDismissNextClick(engine::Ref* sender);
    void updateNextLVUI(engine::Ref* sender);

    // Closes the slot popup unless one of its buttons is being pressed.
    void dismissTouchLayer();

    int getKitchenLv() const { return kitchenLv_; }
    int getPickNum() const { return pickNum_; }
    int getLvUpWay() const { return lvUpWay_; }
    const std::vector<FoodNode*>& getFoodNodes() const { return foodNodes_; }
    const std::vector<engine::ui::Widget*>& getStarButtons() const { return starButtons_; }
    engine::ui::Widget* getPopup() const { return popup_; }

private:
    void loadLayer();
    void buildSlots();
    void showLevel();
    void rebuildStars();
    void fillSlotPopup(FoodNode* node);
    void putTouchLayer();
    void showFullPhyTip();
    void leaveFullPhyTip();
    void ShowRule();
    void DismissRule();
    void ShowNextLevel();
    // The slot of the last popup, or null before any.
    FoodNode* selectedNode() const;
    template <class Request>
    void sendSlotRequest(unsigned id);
    // The common end of every action's reply.
    void afterReply();
    // The popup's time line for a counting slot.
    void showSlotTime(FoodNode* node);

    int kitchenLv_ = 1;
    int pickNum_ = 0;
    int lvUpWay_ = -1;
    std::vector<FoodNode*> foodNodes_;
    std::vector<engine::ui::Widget*> starButtons_;
    engine::ui::Widget* selectedButton_ = nullptr;
    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* starTemplate_ = nullptr;
    engine::ui::Widget* popup_ = nullptr;
    engine::Node* touchLayer_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::ui::Widget* fullPhyTip_ = nullptr;
    engine::ui::Widget* rulePanel_ = nullptr;
    engine::ui::Widget* nextTip_ = nullptr;
};
