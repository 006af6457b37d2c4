/*
 * Shows the player's items as stacks in a paged grid and opens a tip for a tapped cell, from which
 * some items can be used. The package's entries are cut into stacks and written to two parallel
 * tables, cellImages_ for what is drawn and grid_ for what each cell holds, both indexed by page,
 * row and column. The page view and its cells must be built before items are placed, since placing
 * draws into them. A tap becomes a cell code that leads back to grid_ and the tip; using an item
 * changes the player's data and fills the grid anew.
 */
#include "features/PackageLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "data/ItemModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

// Cell centres as fractions of the frame's width and height; the first row has the highest y.
constexpr float kColumnX[] = {0.12f, 0.36f, 0.60f, 0.84f};
constexpr float kRowY[] = {0.88f, 0.69f, 0.50f, 0.31f, 0.12f};
constexpr int kPageLabelTag = 20;

UserDataModel* player() { return UserDataModel::getInstance(); }

// The cells an entry fills: full stacks, then the rest. A stack size of 0 (a table from an update
// pack may carry one) counts as 1.
void appendCells(const Item& entry, std::vector<PackageLayer::ItemGridData>& cells) {
    const int stack = std::max<int>(1, entry.item ? entry.item->Limittimes : 1);
    const int count = entry.count;
    // Rounds up, so a partial stack gets its own cell. A count of 25 with stacks of 10 gives (25 +
    // 9) / 10 = 3 cells holding 10, 10 and 25 - 20 = 5. A count of 0 gives no cell.
    const int filled = (count + stack - 1) / stack;
    for (int n = 0; n < filled; ++n) {
        const int here = n + 1 < filled ? stack : count - (filled - 1) * stack;
        cells.emplace_back(entry.id, uint16_t(here), entry.item);
    }
}

}  // namespace

PackageLayer::PackageLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(PackageLayer::updateUI),
                                                            ObserverName::PACKUI, nullptr);
}

// Pairs with the registration in the constructor, so the centre does not call a layer that is
// gone.
PackageLayer::~PackageLayer() { NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::PACKUI); }

bool PackageLayer::init() {
    if (!BasicLayer::init()) return false;
    loadFeatureSheet();
    addChild(MaskingLayer::create(), -1);
    root_ = engine::ui::LayoutReader::load("ui/pack_layer.json");
    if (!root_) return false;
    root_->setTag(kRootTag);
    addChild(root_);
    bindTouchEnded(child(root_, "Button_close"), this, &PackageLayer::onClose);
    layout();
    putItems();
    return true;
}

void PackageLayer::layout() {
    engine::ui::Widget* buttons = child(root_, "Image_1");
    // The widgets are numbered from 1 and the array from 0: page_lbl1 is pageButtons_[0].
    for (int n = 0; n < kPages; ++n) pageButtons_[n] = child(buttons, "page_lbl" + std::to_string(n + 1));
    engine::ui::Widget* frame = child(root_, "Image_2");
    if (!frame) return;
    const engine::Size size = frame->getContentSize();
    pageView_ = engine::ui::PageView::create();
    // Twenty narrower than the frame and moved right by 10, which leaves a margin of 10 on both
    // sides.
    pageView_->setContentSize({size.width - 20, size.height});
    pageView_->setPosition({10, 0});
    pageView_->removeAllPages();
    for (int page = 0; page < kPages; ++page) {
        engine::ui::Layout* sheet = engine::ui::Layout::create();
        sheet->setContentSize(size);
        sheet->setPosition({size.width * 0.5f, size.height * 0.5f});
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                engine::ui::ImageView* cell = engine::ui::ImageView::create("ui/packbg5.png", engine::ui::TextureResType::PLIST);
                cell->setPosition({size.width * kColumnX[column], size.height * kRowY[row]});
                sheet->addChild(cell);
                cellImages_[page][row][column] = cell;
            }
        }
        pageView_->insertPage(sheet, page);
    }
    // Called once by hand for the first page; afterwards the page view's event does it at each
    // turn.
    testUpdatePageIcon();
    pageView_->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType) { testUpdatePageIcon(); });
    pageView_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onPageViewTouch(sender, type); });
    frame->addChild(pageView_);
    putTouchLayer();
}

// The buttons share one number label, which moves to the button of the page on show. It is looked
// for under every button, because an earlier turn may have left it under any of them.
void PackageLayer::testUpdatePageIcon() {
    const int shown = pageView_ ? pageView_->getCurPageIndex() : 0;
    engine::ui::TextBMFont* label = nullptr;
    for (int n = 0; n < kPages; ++n) {
        if (!pageButtons_[n]) continue;
        pageButtons_[n]->setBright(n == shown);
        if (!label) label = dynamic_cast<engine::ui::TextBMFont*>(child(pageButtons_[n], "Lbl_page"));
    }
    engine::ui::Widget* button = pageButtons_[shown];
    if (!label || !button) return;
    if (label->getParent() != button) {
        // Taking the label off its parent may drop the last reference to it, so one is held until
        // the new button owns it.
        label->retain();
        label->removeFromParent();
        button->addChild(label);
        label->release();
        label->setString(std::to_string(shown + 1));
        label->setTag(kPageLabelTag);
    }
    label->setPosition({button->getContentSize().width * 0.5f, button->getContentSize().height * 0.55f});
}

void PackageLayer::putItems() {
    std::vector<ItemGridData> cells;
    for (const auto& [id, entry] : player()->getPackage()->getAllItems()) appendCells(*entry, cells);
    // Stacks beyond the room of all pages are not placed.
    const int placed = std::min<int>(int(cells.size()), kPages * kRows * kColumns);
    for (int n = 0; n < placed; ++n) {
        // With five rows of four a page holds 20 cells, so cell 27 goes to page 1, row 7 / 4 = 1,
        // column 27 % 4 = 3. The column needs no page step because a page is made of whole rows.
        const int page = n / (kRows * kColumns);
        const int row = n % (kRows * kColumns) / kColumns;
        putItemImpl(cells[n], page, row, n % kColumns);
    }
    if (!pageView_) return;
    const float middle = pageButtons_[0] && pageButtons_[0]->getParent()
                             ? pageButtons_[0]->getParent()->getContentSize().width * 0.5f
                             : 0.f;
    const int pages = int(pageView_->getPages().size());
    if (placed <= kRows * kColumns) {
        // Removed from the last page down, since taking out a page shifts the index of those after
        // it.
        for (int page = pages - 1; page >= 1; --page) pageView_->removePageAtIndex(page);
        setShown(pageButtons_[2], false);
        setShown(pageButtons_[1], false);
        if (pageButtons_[0]) pageButtons_[0]->setPositionX(middle);
    } else if (placed <= 2 * kRows * kColumns) {
        // Two pages are enough here: the third goes, and the two buttons left stand 40 to either
        // side of the middle.
        if (pages > 2) pageView_->removePageAtIndex(2);
        setShown(pageButtons_[2], false);
        if (pageButtons_[1]) pageButtons_[1]->setPositionX(middle + 40);
        if (pageButtons_[0]) pageButtons_[0]->setPositionX(middle - 40);
    } else {
        for (engine::ui::Widget* button : pageButtons_) setShown(button, true);
    }
}

// An entry without an item record gets no icon, but its count is still drawn and the cell still
// recorded in grid_.
void PackageLayer::putItemImpl(const ItemGridData& cell, int page, int row, int column) {
    engine::ui::ImageView* background = cellImages_[page][row][column];
    const engine::Size size = background->getContentSize();
    if (cell.item) {
        if (engine::Sprite* icon = ToolFunc::getSpriteFromLoadedPlist(cell.item->Icon)) {
            // The tap bounce in touchItemGrid ends at this same scale; change both together.
            icon->setScale(0.8f);
            icon->setTag(kIconTag);
            icon->setPosition({size.width / 2, size.height / 2});
            background->addChild(icon);
        }
    }
    engine::ui::TextBMFont* count = engine::ui::TextBMFont::create(std::to_string(cell.count), "ui/fnt/tongyong_shuzi2.fnt");
    count->setScale(1.2f);
    count->setAnchorPoint({1, 0});
    count->setPosition({size.width + 10, size.height * 0.1f});
    background->addChild(count);
    grid_[page][row][column] = cell;
}

void PackageLayer::clearAndPutItems() {
    for (int page = 0; page < kPages; ++page) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                ItemGridData& cell = grid_[page][row][column];
                // Only filled cells have children to remove. The images of pages that putItems
                // took out belong to empty cells, so they are left alone here.
                if (cell.id != 0 && cell.count != 0) cellImages_[page][row][column]->removeAllChildren();
                cell.clear();
            }
        }
    }
    // Comes after the whole grid is cleared, because putItems writes only the cells it fills and
    // would leave old entries behind the last one.
    putItems();
}

// Takes a point in world coordinates and returns the code of the cell under it on the current
// page, or -1 when it hits none.
int PackageLayer::testTouchItemGrid(const engine::Vec2& point) const {
    const int page = pageView_ ? pageView_->getCurPageIndex() : 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            engine::ui::ImageView* background = cellImages_[page][row][column];
            if (!background->getParent()) continue;
            // A bounding box is given in the parent's space, so the point is converted to that
            // space first.
            if (background->getBoundingBox().containsPoint(background->getParent()->convertToNodeSpace(point))) {
                return cellCode(row, column);
            }
        }
    }
    return -1;
}

// A tap counts when the touch begins and ends on the same cell. The page and cell are noted at the
// start and compared at the end; a touch that began outside the cells is ignored.
void PackageLayer::onPageViewTouch(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        tipSuppressed_ = false;
        touchPage_ = pageView_->getCurPageIndex();
        touchedCell_ = testTouchItemGrid(pageView_->getTouchBeganPosition());
        return;
    }
    if (type != TouchEventType::ENDED || touchedCell_ < 0) return;
    // A gesture that turned the page is no tap on a cell of the page it ends on.
    if (pageView_->getCurPageIndex() != touchPage_) tipSuppressed_ = true;
    const int ended = testTouchItemGrid(pageView_->getTouchEndPosition());
    if (ended != touchedCell_) return;
    selectedCell_ = ended;
    touchItemGrid(ended);
    // Cleared so that an end without a new beginning does nothing.
    touchedCell_ = -1;
}

void PackageLayer::touchItemGrid(int code) {
    const int page = pageView_ ? pageView_->getCurPageIndex() : 0;
    // The code holds the row times 256 plus the column: 515 is row 2, column 3. The -1 for no cell
    // must not get here, and onPageViewTouch filters it out.
    const int row = code / 256;
    const int column = code % 256;
    const ItemGridData& cell = grid_[page][row][column];
    if (cell.id == 0 || cell.count == 0) return;
    engine::ui::ImageView* background = cellImages_[page][row][column];
    if (engine::Node* icon = background->getChildByTag(kIconTag)) {
        icon->runAction(engine::Sequence::createWithTwoActions(engine::ScaleTo::create(0.08f, 0.9f),
                                                               engine::ScaleTo::create(0.08f, 0.8f)));
    }
    // The old tip closes even when no new one follows. After a page turn the icon still bounces,
    // but the tip is left out.
    removeTip();
    if (tipSuppressed_ || !cell.item) return;
    engine::Node* tip = createItemTip(*cell.item);
    if (!tip) return;
    const engine::Size cellSize = background->getContentSize();
    // The cell sits deep inside the page view, so its position goes through world coordinates into
    // this layer's space, where the tip is placed.
    const engine::Vec2 at = convertToNodeSpace(background->getParent()->convertToWorldSpace(background->getPosition()));
    engine::ui::Widget* arrows = child(tip, "arrows");
    engine::ui::Widget* right = child(tip, "Image_13");
    engine::ui::Widget* left = child(tip, "Image_8");
    // The outer columns open the tip inwards, to the right of the first and to the left of the
    // last, and the middle ones open it above the cell. Each case hides the arrow pieces meant for
    // the others.
    if (column == 0) {
        tip->setAnchorPoint({0, 0.5f});
        tip->setPosition({at.x + cellSize.width * 0.5f, at.y});
        setShown(arrows, false);
        setShown(right, false);
    } else if (column == kColumns - 1) {
        tip->setAnchorPoint({1, 0.5f});
        tip->setPosition({at.x - cellSize.width * 0.5f, at.y});
        setShown(arrows, false);
        setShown(left, false);
    } else {
        tip->setAnchorPoint({0.5f, 0});
        tip->setPosition({at.x, at.y + cellSize.height * 0.5f});
        setShown(right, false);
        setShown(left, false);
    }
    touchLayer_->addChild(tip);
}

// Also records the item's ID, which onUseItem reads. The caller must add the tip to touchLayer_,
// because getTip looks for it there by tag.
engine::Node* PackageLayer::createItemTip(const ItemElem& item) {
    engine::ui::Widget* tip = engine::ui::LayoutReader::load("ui/pack_tip.json");
    if (!tip) return nullptr;
    setText(child(tip, "title"), item.Name);
    setText(child(tip, "describe"), item.Des);
    tip->setTag(kTipTag);
    engine::ui::Widget* use = child(tip, "Button_use");
    bindTouchEnded(use, this, &PackageLayer::onUseItem);
    // onUseItem tests the same bound, so the two have to change together.
    setShown(use, item.ID < kFirstBattleItem);
    tipItemId_ = int(item.ID);
    return tip;
}

engine::Node* PackageLayer::getTip() const { return touchLayer_ ? touchLayer_->getChildByTag(kTipTag) : nullptr; }

void PackageLayer::removeTip() {
    if (engine::Node* tip = getTip()) tip->removeFromParent();
    // Without a tip there is no item to use, and onUseItem stops at a negative ID.
    tipItemId_ = -1;
}

void PackageLayer::putTouchLayer() {
    touchLayer_ = engine::Layer::create();
    addChild(touchLayer_);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touchListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener_->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    // A fixed priority below 0 runs before the listeners of the scene graph, so a touch outside
    // the tip closes it first. This listener does not swallow, so the same touch still reaches the
    // cells and buttons. It is not tied to a node and has to be removed by hand, which onExit
    // does.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_, -1);
}

bool PackageLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (engine::Node* tip = getTip()) {
        // A touch inside the tip keeps it open, or its use button would vanish before the press
        // ended.
        if (!tip->getBoundingBox().containsPoint(touchLayer_->convertToNodeSpace(touch->getLocation()))) removeTip();
    }
    return true;
}

void PackageLayer::onEnter() {
    BasicLayer::onEnter();
    layerListener_ = engine::EventListenerTouchOneByOne::create();
    // Touches that no widget above takes stop at this layer and do not reach the screen
    // underneath.
    layerListener_->setSwallowTouches(true);
    layerListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    layerListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    layerListener_->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(layerListener_, this);
    startEnterAction();
}

void PackageLayer::onExit() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerTouchOneByOne** listener : {&touchListener_, &layerListener_}) {
        // The pointer is cleared with the removal, so a second exit does not remove the same
        // listener again.
        if (*listener) dispatcher->removeEventListener(*listener);
        *listener = nullptr;
    }
    BasicLayer::onExit();
}

void PackageLayer::startEnterAction() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size = root_->getContentSize();
    // For a window of 960 by 640 and a root of 800 by 600 this is (880, 20), the right and bottom
    // edges of the root when it is centred.
    enterAction(root_, {(window.width + size.width) * 0.5f, (window.height - size.height) * 0.5f});
}

void PackageLayer::updateUI(engine::Ref*) {
    Package* bag = player()->getPackage();
    bag->getUpdateField();
    bag->clearUpdateField();
}

void PackageLayer::onClose(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    endAction(root_);
}

void PackageLayer::onUseItem(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    if (tipItemId_ < 0) return;
    // Copied now, because removeTip resets tipItemId_.
    const uint32_t id = uint32_t(tipItemId_);
    if (id >= kFirstBattleItem) return;
    Package* bag = player()->getPackage();
    if (id == UserDataModel::kNoLimitItem) {
        player()->UseNoLimitPhy();
    } else {
        // At full energy the use is refused before anything changes, so the item is kept.
        if (player()->getUserData().physical >= UserDataModel::kMaxPhysical) {
            removeTip();
            TipLayer::show(kFullText);
            return;
        }
        player()->addPhysical(unsigned(ItemModel::getInstance()->getItemEffect(id)));
        // The mark is set before the notification goes out, so that its observers find it.
        player()->setUpdateField(UPDATE_PHYSICAL);
        NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::MAINUI);
        const int page = pageView_ ? pageView_->getCurPageIndex() : 0;
        // The effect starts at the cell while its page is still in place; the refill below may
        // remove that page.
        if (selectedCell_ >= 0) {
            AnimationManager::getInstance()->HpGetCartoon(
                worldPosition(cellImages_[page][selectedCell_ / 256][selectedCell_ % 256]), 1, this);
        }
        bag->delItem(id, 1);
    }
    // Runs after the item is taken from the bag, since the cells are built from the counts it
    // holds then.
    clearAndPutItems();
    removeTip();
}
