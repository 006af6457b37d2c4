/*
 * Drives the floor-lock dialog from layout to payment. init loads the widget tree through
 * loadGUILayer, which binds the four buttons and then fills the star figures with loadBar; without
 * the layout init returns false. Widgets are looked up by name, and one that is absent is skipped.
 * Two buttons stack a further layer on the dialog, while the paid unlock spends coins and hands
 * control back to the map, using the lock button given earlier through setParentBtn.
 */
#include "home/UnlockMainLayer.h"

#include <string>

#include "app/MaskingLayer.h"
#include "data/ChineseTextModel.h"
#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "home/MainLayer.h"
#include "home/OtherScreens.h"
#include "home/TollgateNeedRepeatLayer.h"
#include "home/UnlockLayer.h"

namespace {

UserData& data() { return UserDataModel::getInstance()->getUserData(); }

}  // namespace

bool UnlockMainLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    return rootWidget_ != nullptr;
}

engine::ui::Widget* UnlockMainLayer::find(const char* name) const {
    return rootWidget_ ? engine::ui::Helper::seekWidgetByName(rootWidget_, name) : nullptr;
}

void UnlockMainLayer::loadGUILayer() {
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 125)), -1);
    rootWidget_ = engine::ui::LayoutReader::load("ui/friend'semail_10.json");
    if (!rootWidget_) return;
    addChild(rootWidget_, 0, kRootTag);
    using Handler = void (UnlockMainLayer::*)(engine::Ref*, TouchEventType);
    const std::pair<const char*, Handler> buttons[] = {{"Button_Close", &UnlockMainLayer::onClose},
                                                       {"Button_38", &UnlockMainLayer::onGetMoreStar},
                                                       {"Button_43", &UnlockMainLayer::onHelpUnlock},
                                                       {"Button_39", &UnlockMainLayer::onUnlock}};
    for (const auto& [name, handler] : buttons) {
        if (engine::ui::Widget* button = find(name)) {
            // Structured bindings cannot be captured directly in C++17, so the init-capture copies
            // the member pointer; the listener also outlives the local buttons array.
            button->addTouchEventListener([this, handler = handler](engine::Ref* s, TouchEventType t) { (this->*handler)(s, t); });
        }
    }
    for (const char* box : kSlotBoxes) {
        if (engine::ui::Widget* slot = find(box)) slot->setTouchEnabled(false);
    }
    loadBar();
}

// With 30 stars of 40 the label reads 30/40, the bar stands at 75 and the text is given 10 missing
// stars.
void UnlockMainLayer::loadBar() {
    const int need = UnlockModel::getInstance()->getStarNumWithRank(int(data().unlockId));
    const unsigned star = data().star;
    if (auto* count = dynamic_cast<engine::ui::Text*>(find("Label_7"))) {
        count->setString(std::to_string(star) + "/" + std::to_string(need));
    }
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("ProgressBar_5"))) {
        // A need of zero shows a full bar instead of dividing by zero.
        bar->setPercent(need > 0 ? float(star) * 100.f / float(need) : 100.f);
    }
    if (auto* missing = dynamic_cast<engine::ui::Text*>(find("Label_47"))) {
        missing->setString(ChineseTextModel::getInstance()->getVaData(kMissingStarsText, need - int(star)));
    }
}

void UnlockMainLayer::onClose(engine::Ref* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::ENDED) removeFromParent();
}

void UnlockMainLayer::onGetMoreStar(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    if (TollgateNeedRepeatLayer* list = TollgateNeedRepeatLayer::create()) addChild(list, kChildZOrder);
}

void UnlockMainLayer::onHelpUnlock(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    if (UnlockLayer* friends = UnlockLayer::create()) addChild(friends, kChildZOrder);
}

void UnlockMainLayer::onUnlock(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // Gold is unsigned, so this check must come before the subtraction: 6 leaves 0, but 5 would
    // wrap to a huge balance.
    if (data().gold < unsigned(kPrice)) {
        OtherScreens::showLackCoin();
        return;
    }
    UserDataModel::getInstance()->setCoin(data().gold - kPrice, COIN_FLOOR_UNLOCK);
    // Set before the replayed click, so that the flag is already up when the map's handler runs.
    MainLayer::immediateUnlock = true;
    if (auto* map = dynamic_cast<MainLayer*>(getParent())) map->onLockButtonClick(parentButton_, TouchEventType::ENDED);
    // Comes last because getParent is needed above and removal may release this layer.
    removeFromParent();
}
