/*
 * Builds the shop screen from a layout file, fills one page with suit rows and one with item
 * cells, and turns taps on them into purchases. init loads the layout, layoutPageView creates the
 * pages with their lists, and putTouchLayer adds the listener that feeds them. Offer ids travel as
 * node tags: the build methods write them, and suitIdAt and itemIdAt read them back when a gesture
 * starts and ends. A tap then goes through purchaseGate to the buy dialog or a tip. Purchase
 * counts and the coin text are refreshed apart from this, shortly after the build and after a
 * SHOPUI notification.
 */
#include "features/ShopLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "data/ShopModels.h"
#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "features/BuyItemLayer.h"
#include "features/DepositLayer.h"
#include "features/FeatureWidgets.h"
#include "features/ItemofShop.h"
#include "features/PageView2.h"

using namespace FeatureWidgets;

namespace {

constexpr const char* kRefreshKey = "shop_refresh";
const engine::Color3B kSelectedCaption(255, 214, 136);
const engine::Color3B kNormalCaption(110, 70, 47);

ShopDataModel* table() { return ShopDataModel::getInstance(); }

// A bounding box is given in the space of the node's parent, so the world point is converted to
// that space first; this keeps hits right while a list is scrolled or a page turned. A null node
// or one without a parent is never hit.
bool contains(const engine::Node* node, const engine::Vec2& world) {
    return node && node->getParent() && node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

engine::ui::ListView* newList(const engine::Size& size) {
    engine::ui::ListView* list = engine::ui::ListView::create();
    // Lists take no touches of their own; the layer's touch handlers pass drags on to them once
    // the direction of the gesture is known.
    list->setTouchEnabled(false);
    list->setBounceEnabled(true);
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setContentSize(size);
    list->setPosition({0, 0});
    return list;
}

void finishList(engine::ui::ListView* list) {
    list->scrollToBottom(0.1f, true);
    list->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
}

}  // namespace

ShopLayer::ShopLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(ShopLayer::updateUI),
                                                            ObserverName::SHOPUI, nullptr);
}

ShopLayer::~ShopLayer() {
    // Pairs with the retain in buildItemPage: cells_ holds plain pointers, so each offer is given
    // back exactly once here.
    for (ItemofShop* cell : cells_) cell->release();
    cells_.clear();
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::SHOPUI);
}

bool ShopLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    UserDataModel::getInstance()->getShop()->load();
    root_ = engine::ui::LayoutReader::load("ui/shop_layer.json");
    if (!root_) return false;
    addChild(root_);
    suitTab_ = child(root_, "Button_suit");
    itemTab_ = child(root_, "Button_item");
    // onSelectShopBtn tells the two tabs apart by these tags alone.
    if (suitTab_) suitTab_->setTag(kSuitTabTag);
    if (itemTab_) itemTab_->setTag(kItemTabTag);
    bindTouchEnded(suitTab_, this, &ShopLayer::onSelectShopBtn);
    bindTouchEnded(itemTab_, this, &ShopLayer::onSelectShopBtn);
    bindTouchEnded(child(root_, "Button_close"), this, &ShopLayer::onClose);
    bindTouchEnded(child(root_, "Button_add"), this, &ShopLayer::onBuy);
    layoutPageView();
    putTouchLayer();
    return true;
}

void ShopLayer::layoutPageView() {
    engine::ui::Widget* frame = child(root_, "Image_10");
    // Without the frame, pageView_ and both lists stay null; the touch handlers and the id lookups
    // check for that.
    if (!frame) return;
    pageView_ = PageView2::create();
    pageView_->setTouchEnabled(false);
    pageView_->setContentSize(frame->getContentSize());
    pageView_->setPosition({0, 0});
    pageView_->removeAllPages();
    // The page view reports its own page here, so only the tabs have to follow. With keepPage
    // false the callback would ask the pages to scroll again.
    pageView_->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType) {
        testUpdatePageButton(pageView_->getCurPageIndex(), true);
    });
    // The order matters: the suits are inserted at index 0 and the items at index 1, and the tabs
    // rely on these two indexes.
    buildSuitPage();
    buildItemPage();
    scheduleOnce([this](float dt) { updateUIDelay(dt); }, 0.1f, kRefreshKey);
    frame->addChild(pageView_, 1);
    testUpdatePageButton(pageView_->getCurPageIndex(), true);
}

void ShopLayer::buildSuitPage() {
    const engine::Size page = pageView_->getContentSize();
    suitList_ = newList({page.width, page.height - 20});
    suitList_->setLocalZOrder(1);
    engine::ui::Widget* model = child(root_, "SuitCell");
    if (model) {
        for (const auto& [id, entry] : table()->getSuitItems()) {
            engine::ui::Layout* row = engine::ui::Layout::create();
            // The row keeps the shop id in its tag: id 7 becomes 2007, and suitIdAt gets back 2007
            // - 2000 = 7.
            row->setTag(int(id) + kOfferTagBase);
            row->setTouchEnabled(false);
            engine::ui::Widget* cell = model->clone();
            cell->setVisible(true);
            setText(child(cell, "AtlasLabel_up"), std::to_string(entry->DISCOUNT_PRICE));
            setText(child(cell, "AtlasLabel_down"), std::to_string(entry->PRICE));
            if (auto* icon = dynamic_cast<engine::ui::ImageView*>(child(cell, "Image_15"))) {
                icon->loadTexture(entry->ICON, engine::ui::TextureResType::PLIST);
            }
            // The row is 10 higher than its cell, which leaves a gap between neighbouring suits.
            row->setContentSize({model->getContentSize().width, model->getContentSize().height + 10});
            cell->setPosition({0, 0});
            row->addChild(cell);
            suitList_->pushBackCustomItem(row);
        }
    }
    finishList(suitList_);
    pageView_->insertPage(suitList_, 0);
}

void ShopLayer::buildItemPage() {
    const engine::Size page = pageView_->getContentSize();
    itemList_ = newList({page.width - 40, page.height - 20});
    const engine::Size list = itemList_->getContentSize();
    engine::ui::Widget* model = child(root_, "ItemCell");
    const auto& items = table()->getItemItems();
    engine::ui::Layout* row = nullptr;
    int column = 0;
    std::size_t placed = 0;
    for (const auto& [id, entry] : items) {
        if (!model) break;
        // A row is created only when an item needs it, so a count that is a multiple of four
        // leaves no empty row behind.
        if (!row) {
            row = engine::ui::Layout::create();
            row->setTouchEnabled(false);
            row->setContentSize({list.width, list.height * 0.25f});
            row->setPosition({0, 0});
        }
        ItemofShop* offer = ItemofShop::create();
        engine::ui::Widget* cell = model->clone();
        cell->setTouchEnabled(false);
        cell->setVisible(true);
        // Columns are a quarter of the list width apart: in a list 800 wide the cells are placed
        // at x 10, 210, 410 and 610.
        cell->setPosition({list.width * 0.25f * float(column) + 10, list.height * 0.25f - model->getContentSize().height});
        engine::ui::Widget* bubble = child(cell, "Image_bubble");
        if (bubble) {
            bubble->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f, 0.8f, 0.9f));
            // The bubble carries the shop id because the tag of the cell itself is taken by its
            // column; itemIdAt needs both.
            bubble->setTag(int(id) + kOfferTagBase);
        }
        // The offer gets its id and cell before its marks and labels are asked for below.
        offer->setItemID(int(id), cell);
        if (entry->COUNT == 0) setShown(offer->getLimitMark(), false);
        setText(offer->getLabelNow(), std::to_string(entry->DISCOUNT_PRICE));
        // DISCOUNT_PRICE is the price shown in either case. Without a discount the old price and
        // the discount marks are hidden, and the remaining price moves 20 to the left.
        if (entry->DISCOUNT_NUM == 0) {
            setShown(child(cell, "Label_discout"), false);
            setShown(offer->getDiscountMark(), false);
            if (engine::ui::Widget* now = offer->getLabelNow()) now->setPositionX(now->getPositionX() - 20);
            setShown(offer->getLabelBefore(), false);
        } else {
            setText(child(cell, "Label_discout"), std::to_string(entry->DISCOUNT_NUM));
            setText(offer->getLabelBefore(), std::to_string(entry->PRICE));
        }
        engine::ui::Widget* pieces = child(cell, "Label_Buy_Count");
        if (entry->BUY_COUNT == 1) setShown(pieces, false);
        else setText(pieces, "x " + std::to_string(entry->BUY_COUNT));
        if (engine::Sprite* icon = ToolFunc::getSpriteFromLoadedPlist(entry->ICON)) {
            icon->setTag(int(id) + kOfferTagBase);
            icon->setScale(0.7f);
            if (bubble) icon->setPosition(bubble->getPosition());
            cell->addChild(icon);
        }
        cell->setTag(kCellTagBase + column);
        row->addChild(cell);
        // cells_ outlives this method and does not hold references by itself, so the offer is
        // retained until the destructor releases it.
        offer->retain();
        cells_.push_back(offer);
        ++placed;
        // A row is handed to the list when it has four cells or the last item is placed. Six items
        // give a row of four, pushed when column reaches 4, and a row of two, pushed when placed
        // reaches 6. Without the second condition those last two would never be shown.
        if (++column == kColumns || placed == items.size()) {
            itemList_->pushBackCustomItem(row);
            row = nullptr;
            column = 0;
        }
    }
    finishList(itemList_);
    itemList_->setItemsMargin(10);
    pageView_->insertPage(itemList_, 1);
}

// The refresh runs 0.1 seconds later, under the same key as the first one scheduled in
// layoutPageView.
void ShopLayer::updateUI(engine::Ref*) { scheduleOnce([this](float dt) { updateUIDelay(dt); }, 0.1f, kRefreshKey); }

void ShopLayer::updateUIDelay(float) {
    const auto purchases = UserDataModel::getInstance()->getShop()->getBuyItems();
    for (ItemofShop* cell : cells_) {
        // An id of 0 stands for a cell without an offer, so there is nothing to look up.
        if (cell->getItemID() == 0) continue;
        // An item missing from the purchases has not been bought, and its count is set to 0 so
        // that an older number does not stay on the cell.
        const auto found = purchases.find(cell->getItemID());
        cell->setTodayBuyNum(found == purchases.end() ? 0 : found->second);
    }
    setText(child(root_, "Label_19"), UserDataModel::getInstance()->getCoinText());
}

void ShopLayer::testUpdatePageButton(int page, bool keepPage) {
    const std::pair<engine::ui::Widget*, const char*> tabs[] = {{suitTab_, "Label_TaoZhuang"}, {itemTab_, "Label_DaoJu"}};
    for (int n = 0; n < 2; ++n) {
        auto [tab, caption] = tabs[n];
        if (tab) tab->setHighlighted(n == page);
        if (engine::ui::Widget* text = child(root_, caption)) text->setColor(n == page ? kSelectedCaption : kNormalCaption);
    }
    // Only a tab press gets here with keepPage false; a page turned by a drag is already where it
    // should be.
    if (!keepPage && pageView_) pageView_->scrollToPage(page);
}

void ShopLayer::onSelectShopBtn(engine::Ref* sender) {
    auto* tab = dynamic_cast<engine::ui::Widget*>(sender);
    if (!tab) return;
    playSound("tongyongquedinganjian.mp3");
    testUpdatePageButton(tab->getTag() == kSuitTabTag ? 0 : 1, false);
}

void ShopLayer::putTouchLayer() {
    touchLayer_ = engine::Layer::create();
    // The layer is empty: it is there to give the listener its place in the scene graph.
    addChild(touchLayer_);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                                  touchLayer_);
}

void ShopLayer::onExit() {
    // The pointer is cleared along with the removal, so a second onExit does not remove the
    // listener again.
    if (touchListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    BasicLayer::onExit();
}

bool ShopLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The direction is not known yet, so the pages and both lists see the start of the touch; the
    // later handlers pick the one that goes on.
    pageTouched_ = pageView_ && pageView_->onTouchBegan(touch, event);
    suitListTouched_ = suitList_ && suitList_->onTouchBegan(touch, event);
    itemListTouched_ = itemList_ && itemList_->onTouchBegan(touch, event);
    // If a direction is already set when this touch begins, whatever cannot move that way is left
    // out from the start.
    if (dragDirection_ == kHorizontal) suitListTouched_ = itemListTouched_ = false;
    if (dragDirection_ == kVertical) pageTouched_ = false;
    suitIdAtTouchStart_ = suitIdAt(touch->getLocation());
    itemIdAtTouchStart_ = itemIdAt(touch->getLocation());
    // Claims the touch wherever it lands; a listener that returns false here gets neither the
    // moves nor the end.
    return true;
}

void ShopLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The first move decides for the whole gesture. A delta of (3, -5) is vertical, and (4, 4) is
    // horizontal because a tie does not count as vertical.
    if (dragDirection_ == kUndecided) {
        const engine::Vec2 delta = touch->getDelta();
        dragDirection_ = std::fabs(delta.y) > std::fabs(delta.x) ? kVertical : kHorizontal;
    }
    if (pageTouched_ && dragDirection_ == kHorizontal) pageView_->onTouchMoved(touch, event);
    if (suitListTouched_ && dragDirection_ == kVertical) suitList_->onTouchMoved(touch, event);
    if (itemListTouched_ && dragDirection_ == kVertical) itemList_->onTouchMoved(touch, event);
}

void ShopLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (pageTouched_) pageView_->onTouchEnded(touch, event);
    if (suitListTouched_ && dragDirection_ == kVertical) suitList_->onTouchEnded(touch, event);
    if (itemListTouched_ && dragDirection_ == kVertical) itemList_->onTouchEnded(touch, event);
    dragDirection_ = kUndecided;
    const engine::Vec2 start = touch->getStartLocation();
    const engine::Vec2 end = touch->getLocation();
    // Both axes must stay within 5 between start and end: (100, 200) to (104, 197) is a tap, (100,
    // 200) to (106, 200) is not. The drag direction plays no part, so a small wobble still counts
    // as a tap.
    const bool tap = std::max(std::fabs(end.x - start.x), std::fabs(end.y - start.y)) <= kTapTolerance;
    // The finger must lift over the offer it came down on. The id goes back to -1 afterwards, so
    // the next gesture cannot reuse it.
    if (suitIdAtTouchStart_ >= 0 && tap && suitIdAt(end) == suitIdAtTouchStart_) selectBuySuitItem(unsigned(suitIdAtTouchStart_));
    suitIdAtTouchStart_ = -1;
    if (itemIdAtTouchStart_ >= 0 && tap && itemIdAt(end) == itemIdAtTouchStart_) selectBuyItemItem(unsigned(itemIdAtTouchStart_));
    itemIdAtTouchStart_ = -1;
}

int ShopLayer::suitIdAt(const engine::Vec2& location) const {
    if (!suitList_) return -1;
    for (engine::ui::Widget* row : suitList_->getItems()) {
        if (contains(row, location)) return row->getTag() - kOfferTagBase;
    }
    return -1;
}

int ShopLayer::itemIdAt(const engine::Vec2& location) const {
    if (!itemList_) return -1;
    for (engine::ui::Widget* row : itemList_->getItems()) {
        if (!contains(row, location)) continue;
        for (int column = 0; column < kColumns; ++column) {
            // The last row may have fewer than four cells; a missing column gives null, which
            // contains rejects.
            engine::Node* cell = row->getChildByTag(kCellTagBase + column);
            if (!contains(cell, location)) continue;
            engine::ui::Widget* bubble = child(cell, "Image_bubble");
            // The id is kept on the bubble, so a cell without one cannot be matched to an offer.
            if (!bubble) continue;
            engine::log("page 2 = %d", bubble->getTag() - kOfferTagBase);
            return bubble->getTag() - kOfferTagBase;
        }
    }
    return -1;
}

void ShopLayer::selectBuySuitItem(unsigned id) { purchaseGate(id); }

void ShopLayer::selectBuyItemItem(unsigned id) { purchaseGate(id); }

void ShopLayer::purchaseGate(unsigned id) {
    playSound("tongyongquedinganjian.mp3");
    // False means the offer cannot be bought any more today: the player sees the limit text and
    // the buy dialog stays closed.
    if (!UserDataModel::getInstance()->getShop()->IsDiscountToday(int32_t(id))) TipLayer::show(kLimitReachedText);
    else BuyItemLayer::setItem(int(id));
}

void ShopLayer::onBuy(engine::Ref*) {
    DepositLayer* recharge = DepositLayer::create();
    playSound("tongyongquedinganjian.mp3");
    if (recharge) addChild(recharge);
}

void ShopLayer::onClose(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    // This has to stay the last statement, as leaving the parent can destroy the layer.
    removeFromParentAndCleanup(true);
}
