/*
 * Edits the id shown on the tab beneath and hands the result back to it. The keypad keeps no text
 * of its own: each key reads the tab's label, changes the text and writes it back. It reaches the
 * label and the tab through its parent, so it has to be added directly to an AddFriendsByIdLayer.
 * It slides in when loaded, and leaves at once through the confirm key or after sliding out
 * through a touch above it.
 */
#include "social/AddFriendsByIdInputLayer.h"

#include <string>

#include "app/MaskingLayer.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/ui/LayoutReader.h"
#include "social/AddFriendsByIdLayer.h"
#include "social/SocialUi.h"

void AddFriendsByIdInputLayer::onEnter() {
    BasicLayer::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener_->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void AddFriendsByIdInputLayer::onExit() {
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    BasicLayer::onExit();
}

bool AddFriendsByIdInputLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    if (!layout_) return false;
    addChild(MaskingLayer::create(), -1);
    return true;
}

void AddFriendsByIdInputLayer::loadGUILayer() {
    layout_ = engine::ui::LayoutReader::load("ui/addFriends_all.json");
    if (!layout_) return;
    addChild(layout_);
    for (int digit = 0; digit <= 9; ++digit) {
        engine::ui::Widget* key = SocialUi::onEnded(layout_, "Button_" + std::to_string(digit), [this, digit] {
            onButtonClick(digit);
        });
        // The key for 7 gets tag 8199.
        if (key) key->setTag(kDigitTagBase + digit);
    }
    SocialUi::onEnded(layout_, "Button_delete", [this] { onButtonDeleteClick(); });
    SocialUi::onEnded(layout_, "Button_yes", [this] { onButtonYesClick(); });
    // Keeps the layout's own position as the target, moves the layout 480 down and slides it back
    // up.
    const engine::Vec2 place = layout_->getPosition();
    layout_->setPosition(place - engine::Vec2(0, kKeypadHeight));
    layout_->runAction(engine::MoveTo::create(kSlideSeconds, place));
}

// Looked up afresh on each use; without a parent the search starts from null.
engine::ui::Widget* AddFriendsByIdInputLayer::input() const {
    engine::Node* tab = getParent();
    engine::Node* tabLayout = tab ? tab->getChildByTag(AddFriendsByIdLayer::kLayoutTag) : nullptr;
    return SocialUi::find(tabLayout, "Label_input");
}

void AddFriendsByIdInputLayer::onButtonClick(int digit) {
    engine::ui::Widget* field = input();
    const std::string typed = SocialUi::textOf(field);
    // Ten digits fit the largest 32-bit id, 4294967295, but also 9999999999, which is turned down
    // on confirming.
    if (typed.size() < kMaxDigits) SocialUi::setText(field, typed + std::to_string(digit));
}

void AddFriendsByIdInputLayer::onButtonDeleteClick() {
    engine::ui::Widget* field = input();
    std::string typed = SocialUi::textOf(field);
    if (typed.empty()) return;
    typed.pop_back();
    SocialUi::setText(field, typed);
}

// An id beyond the 32 bits of the id field is no player's: it is not looked up (a clamped
// value could be somebody else's id).
void AddFriendsByIdInputLayer::onButtonYesClick() {
    uint32_t roleId = 0;
    auto* tab = dynamic_cast<AddFriendsByIdLayer*>(getParent());
    if (tab && SocialUi::parseId(SocialUi::textOf(input()), &roleId)) tab->findIdReq(roleId);
    // Comes after the lookup, since the tab and its label are reached through the parent; the
    // keypad closes even when the id was turned down.
    removeFromParent();
}

bool AddFriendsByIdInputLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const engine::Rect above(0, kKeypadHeight, 720, 1280);
    // closing_ keeps a second touch during the 0.1 s slide from starting another slide and
    // removal.
    if (!closing_ && above.containsPoint(point)) {
        closing_ = true;
        layout_->runAction(engine::Sequence::createWithTwoActions(
            engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, -kKeypadHeight)),
            engine::CallFunc::create([this] { removeFromParent(); })));
    }
    return true;
}
