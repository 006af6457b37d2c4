#pragma once

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

// The one dialog in which gold buys a shop entry in a chosen quantity, within the entry's daily
// limit and at its discount price while the limit allows. Its second form, the prompt for
// missing gold, leads to the gold recharge screen. Everything it changes is local; the gold
// change synchronises itself. The dialog stays on the running scene until the scene goes, and
// refills itself on every gold change (BUYUI) while it shows.
class BuyItemLayer : public BasicLayer {
public:
    static constexpr int kZOrder = 0xFFFFE;
    static constexpr int kIconTag = 100;
    // Shop ITEMS above this id are amounts of silver.
    static constexpr int kLastItemId = 999;
    static constexpr int kLimitText = 19;
    static constexpr int kPlayText = 23;
    static constexpr int kBoughtText = 31;
    static constexpr int kLimitReachedText = 34;
    static constexpr int kSilverCoins = 10;
    static constexpr int kNoLimitCount = 10;
    // An entry that shows the player's gold and its help text instead of the discount.
    static constexpr int kGoldShownType = 2;

    ENGINE_CREATE_FUNC(BuyItemLayer)
    BuyItemLayer();
    ~BuyItemLayer() override;
    bool init() override { return BasicLayer::init(); }
    const char* typeName() const override { return "BuyItemLayer"; }

    // The dialog for one shop entry, on the running scene.
    static BuyItemLayer* setItem(int shopId);
    // The prompt for missing gold alone, on the running scene.
    static BuyItemLayer* showLackCoin();

    void updateUI(engine::Ref* sender);

    void onCloseButtonClick(engine::Ref* sender);
    void onBuyButtonClick(engine::Ref* sender);
    void onAddClick(engine::Ref* sender);
    void onSubClick(engine::Ref* sender);
    void onHelpTipClick(engine::Ref* sender);
    void onCloseBuyTipButtonClick(engine::Ref* sender);
    void onBuyCoinButtonClick(engine::Ref* sender);
    void onPlayButtonClick(engine::Ref* sender);

    int getShopId() const { return shopId_; }
    int getBuyCount() const { return buyCount_; }
    int getMaxCount() const { return maxCount_; }
    engine::ui::Widget* getRoot() const { return root_; }
    engine::ui::Widget* getRechargePanel() const { return rechargePanel_; }
    engine::ui::Widget* getHelpPanel() const { return helpPanel_; }

private:
    void loadBuyItemLayer();
    void setItem_need_money(int total);
    void showBuyTip();
    // The panel rises and fades out, then goes.
    void leaveBuyTip();
    void removeBuyTip();
    void showHowToUse();
    void empty();
    void buyContents();

    int shopId_ = 0;
    int unitPrice_ = 50;
    int maxCount_ = 5;
    int buyCount_ = 1;
    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* totalLabel_ = nullptr;
    engine::ui::Widget* countLabel_ = nullptr;
    engine::ui::Widget* addButton_ = nullptr;
    engine::ui::Widget* subButton_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::ui::Widget* rechargePanel_ = nullptr;
    engine::ui::Widget* helpPanel_ = nullptr;
};
