/*
 * Builds the popup that shows what a sign-in day pays out. loadUI looks the day up, clears the
 * layer and has loadGUILayer clone fresh pieces from the layout; these form the bottom row, for
 * silver, and also serve as models for addRow. If the day pays gold, setBgSize stretches the
 * background and rows for gold and items are stacked on top. A pointer towards the day's cell is
 * added last. The background's size is shared state: growth starts from it, and the pointer is
 * placed by it.
 */
#include "home/SignInAwardLayer.h"

#include <string>

#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/RewardModels.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

constexpr int kDaysAheadText = 15;
constexpr const char* kGoldIcon = "ui/Commonres/icon/button_icon_3.png";

// Returns a copy that is detached from the loaded layout, so it can be added to this layer. A
// missing root or name gives null, which callers must handle.
engine::ui::Widget* cloneOf(engine::ui::Widget* root, const char* name) {
    engine::ui::Widget* model = root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    return model ? model->clone() : nullptr;
}

}  // namespace

SignInAwardLayer::SignInAwardLayer() : baseSize_(220, 140) {}

// Only the background is essential; the other pieces may be missing and are checked wherever they
// are used.
bool SignInAwardLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return background_ != nullptr;
}

void SignInAwardLayer::loadGUILayer() {
    engine::ui::Widget* layout = engine::ui::LayoutReader::load("ui/Signin_2.json");
    background_ = dynamic_cast<engine::ui::ImageView*>(cloneOf(layout, "Image_1"));
    rowIcon_ = cloneOf(layout, "Image_5");
    rowMark_ = cloneOf(layout, "BitmapLabel_16_1");
    countLabel_ = dynamic_cast<engine::ui::TextBMFont*>(cloneOf(layout, "BitmapLabel_25_1"));
    daysAhead_ = dynamic_cast<engine::ui::Text*>(cloneOf(layout, "Label_27"));
    // loadUI has just removed the former children, so the old pointer and row count no longer
    // apply.
    pointer_ = nullptr;
    rows_ = 0;
    if (!background_) return;
    background_->setContentSize(baseSize_);
    background_->setPosition({baseSize_.width / 2, baseSize_.height / 2});
    setContentSize(baseSize_);
    addChild(background_, 0);
    // Scales the icon to a width of kRowHeight; the test keeps an empty image from causing a
    // division by zero.
    if (rowIcon_ && rowIcon_->getContentSize().width > 0) rowIcon_->setScale(kRowHeight / rowIcon_->getContentSize().width);
    // Anchored at the left edge, so longer numbers grow to the right.
    if (countLabel_) countLabel_->setAnchorPoint({0, 0.5f});
    for (engine::Node* part : {static_cast<engine::Node*>(rowIcon_), static_cast<engine::Node*>(rowMark_),
                               static_cast<engine::Node*>(countLabel_), static_cast<engine::Node*>(daysAhead_)}) {
        if (part) addChild(part, 1);
    }
    backgroundSize_ = background_->getContentSize();
}

void SignInAwardLayer::loadUI(int day, int side, const engine::Size& daySize, int daysAhead) {
    const SignInAwardElem* reward = SignInAwardModel::getInstance()->getData(day);
    // Leaving before anything is removed keeps the previous content on screen for a day without
    // data.
    if (!reward) return;
    // This order matters: clearing after loadGUILayer would throw away the pieces it has just
    // added.
    removeAllChildren();
    loadGUILayer();
    if (!background_) return;
    if (daysAhead_) daysAhead_->setString(ChineseTextModel::getInstance()->getVaData(kDaysAheadText, daysAhead));
    // Without gold the popup keeps its base size and shows only the silver count; items are not
    // listed.
    if (reward->GoldNum < 1) {
        if (daysAhead_ && rowIcon_) daysAhead_->setPositionY(rowIcon_->getPositionY() + 40);
        if (countLabel_) countLabel_->setString(std::to_string(reward->SilverNum));
    } else {
        setBgSize(*reward);
        addRow(1, kGoldIcon, reward->GoldNum);
        // Row 0 holds silver and row 1 gold, so items begin at 2. Walking the slots backwards puts
        // the first slot on top, and row only advances for a filled slot, which leaves no gaps.
        int row = 2;
        for (int n = SignInAwardElem::kItems - 1; n >= 0; --n) {
            if (reward->ItemID[n] >= 1) {
                addRow(row++, ItemModel::getInstance()->getItemIcon(uint32_t(reward->ItemID[n])), reward->ItemNum[n]);
            }
        }
    }
    pointer_ = ToolFunc::getSpriteFromLoadedPlist("ui/cube7.png");
    if (!pointer_) return;
    const engine::Size pointer = pointer_->getContentSize();
    // Beside the popup the pointer's height follows the day cell; in the default case it sits at
    // the middle of the bottom edge. On the right it overlaps the background by 10.
    switch (side) {
        case kRight:
            pointer_->setRotation(-90);
            pointer_->setPosition({backgroundSize_.width + pointer.width / 2 - 10, daySize.height / 2 + 30});
            break;
        case kLeft:
            pointer_->setAnchorPoint({1, 0.5f});
            pointer_->setRotation(90);
            pointer_->setPosition({0, daySize.height / 2 + 30});
            break;
        default: pointer_->setPosition({backgroundSize_.width / 2, 10 - pointer.height / 2}); break;
    }
    addChild(pointer_, 1);
}

// Adds one row for gold and one per filled item slot, so gold with two items grows the height by 3
// * kRowHeight. The height is added to the stored one, so a second call without loadGUILayer in
// between would add it again.
void SignInAwardLayer::setBgSize(const SignInAwardElem& reward) {
    int rows = 1;
    for (int n = 0; n < SignInAwardElem::kItems; ++n) rows += reward.ItemID[n] > 0;
    backgroundSize_.height += float(kRowHeight * rows);
    setContentSize(backgroundSize_);
    background_->setContentSize(backgroundSize_);
    background_->setPosition({backgroundSize_.width / 2, backgroundSize_.height / 2});
    if (daysAhead_) daysAhead_->setPositionY(backgroundSize_.height - 40);
    if (countLabel_) countLabel_->setString(std::to_string(reward.SilverNum));
}

// Row positions are offsets from the bottom row, kRowHeight apart. A missing icon leaves out only
// the sprite; the mark and the number are still drawn and the row is counted.
void SignInAwardLayer::addRow(int row, const std::string& icon, int count) {
    const float y = float(kRowHeight * row);
    if (engine::Sprite* sprite = getSP(icon)) {
        sprite->setPosition({rowIcon_ ? rowIcon_->getPositionX() : 0, (rowIcon_ ? rowIcon_->getPositionY() : 0) + y});
        addChild(sprite, 1);
    }
    if (engine::ui::Widget* mark = rowMark_ ? rowMark_->clone() : nullptr) {
        mark->setPositionY(mark->getPositionY() + y);
        addChild(mark, 1);
    }
    if (auto* number = countLabel_ ? dynamic_cast<engine::ui::TextBMFont*>(countLabel_->clone()) : nullptr) {
        number->setString(std::to_string(count));
        number->setPositionY(number->getPositionY() + y);
        addChild(number, 1);
    }
    ++rows_;
}

// Scales by height, so wide and narrow icons alike fit into one row.
engine::Sprite* SignInAwardLayer::getSP(const std::string& path) {
    engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(path);
    if (!sprite) return nullptr;
    if (sprite->getContentSize().height > 0) sprite->setScale(kRowHeight / sprite->getContentSize().height);
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

// Tests the content size with its edges included; parts of the pointer beyond it do not count.
bool SignInAwardLayer::containsPos(const engine::Vec2& worldPoint) const {
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    const engine::Size size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
