#pragma once

#include <cstdint>
#include <vector>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

class ItemofShop;
class PageView2;
namespace engine {
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class ListView;
}  // namespace ui
}  // namespace engine

// The shop: the packs (shop entries of TYPE 0) one per row on page 0, the single items (TYPE 1)
// four to a row on page 1, two tabs, the player's gold with a "+" to the gold recharge, and a
// close button. The pages and lists take no touches themselves: one touch listener decides per
// gesture, by its first move, whether the pages turn or a list scrolls, and whether the gesture
// was a tap on an offer, which opens the buy dialog unless today's limit of the offer is reached.
class ShopLayer : public BasicLayer {
public:
    static constexpr int kSuitTabTag = 65537;
    static constexpr int kItemTabTag = 65538;
    static constexpr int kOfferTagBase = 2000;
    static constexpr int kCellTagBase = 100;
    static constexpr int kColumns = 4;
    static constexpr float kTapTolerance = 5.0f;
    static constexpr int kLimitReachedText = 34;
    enum DragDirection : uint8_t { kUndecided = 0, kVertical = 1, kHorizontal = 2 };

    ENGINE_CREATE_FUNC(ShopLayer)
    ShopLayer();
    ~ShopLayer() override;
    bool init() override;
    void onExit() override;
    const char* typeName() const override { return "ShopLayer"; }

    void updateUI(engine::Ref* sender);
    void updateUIDelay(float dt);
    // The tab look of a page (0 packs, 1 items); unless `keepPage` the pages also turn to it.
    void testUpdatePageButton(int page, bool keepPage);
    void selectBuySuitItem(unsigned id);
    void selectBuyItemItem(unsigned id);

    void onSelectShopBtn(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    void onBuy(engine::Ref* sender);

    PageView2* getPageView() const { return pageView_; }
    engine::ui::ListView* getSuitList() const { return suitList_; }
    engine::ui::ListView* getItemList() const { return itemList_; }
    const std::vector<ItemofShop*>& getCells() const { return cells_; }
    engine::ui::Widget* getRoot() const { return root_; }

private:
    void layoutPageView();
    void buildSuitPage();
    void buildItemPage();
    void putTouchLayer();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The shop id of the offer under a location, -1 for none.
    int suitIdAt(const engine::Vec2& location) const;
    int itemIdAt(const engine::Vec2& location) const;
    void purchaseGate(unsigned id);

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* suitTab_ = nullptr;
    engine::ui::Widget* itemTab_ = nullptr;
    PageView2* pageView_ = nullptr;
    engine::ui::ListView* suitList_ = nullptr;
    engine::ui::ListView* itemList_ = nullptr;
    engine::Layer* touchLayer_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    std::vector<ItemofShop*> cells_;
    uint8_t dragDirection_ = kUndecided;
    bool pageTouched_ = false;
    bool suitListTouched_ = false;
    bool itemListTouched_ = false;
    int32_t suitIdAtTouchStart_ = -1;
    int32_t itemIdAtTouchStart_ = -1;
};
