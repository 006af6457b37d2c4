/*
 * Runs the popup in which the player gets energy back with gold or with bottles from the bag.
 * loadGUILayer binds the buttons, adds the bottle counters and fills them once; from onEnter on,
 * timing redraws the countdown, price and energy every second. The two refreshes are separate:
 * updataUI handles only the bottles, also on a SupPhyUI notification, while a change in energy
 * shows at the next tick of timing. Both ways of gaining energy change the player data first, then
 * post MAINUI and play the gain animation.
 */
#include "features/SupplementEnergyLayer.h"

#include <cstdio>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "features/BuyItemLayer.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

constexpr const char* kTimerKey = "supplement_energy_timing";
const char* const kBottleButtons[] = {"Button_one", "Button_two", "Button_three"};
const char* const kBottleImages[] = {"Image_one", "Image_two", "Image_three"};

UserDataModel* player() { return UserDataModel::getInstance(); }
uint32_t energy() { return player()->getUserData().physical; }

std::string twoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

SupplementEnergyLayer::SupplementEnergyLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(SupplementEnergyLayer::updataUI), ObserverName::SupPhyUI, nullptr);
}

SupplementEnergyLayer::~SupplementEnergyLayer() {
    // Takes back the registration of the constructor, so the notification centre does not keep a
    // pointer to a destroyed layer.
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::SupPhyUI);
}

std::string SupplementEnergyLayer::timeText(long seconds) {
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, shown as "1:02:05". Hours are
    // not padded and do not roll over into days.
    return std::to_string(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

unsigned SupplementEnergyLayer::refillPrice(uint32_t current) {
    // Each missing point costs 6 * 0.5 = 3 gold: at 18 energy, 12 points are missing and the price
    // is 36. The check for full energy comes first because the unsigned subtraction would wrap to
    // a huge number above 30.
    return current >= kMaxEnergy ? 0 : unsigned(double(kMaxEnergy - current) * 6 * 0.5);
}

bool SupplementEnergyLayer::init() {
    if (!BasicLayer::init()) return false;
    // The sheet has to be loaded before loadGUILayer, which takes the bubble sprites from the
    // loaded sheets.
    loadFeatureSheet();
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    return root_ != nullptr;
}

void SupplementEnergyLayer::loadGUILayer() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 centre((visible.width + origin.x) * 0.5f, (visible.height + origin.y) * 0.5f);
    // Set before enterAction, so that the popup can start from the energy button of the top bar.
    setEnterPosition(topBarButtonPosition("Button_huoli"));
    root_ = engine::ui::LayoutReader::load("ui/Supplement_energy.json");
    if (!root_) return;
    enterAction(root_, centre);
    addChild(root_);

    bindTouchEnded(child(root_, "Button_supplement"), this, &SupplementEnergyLayer::onSupplementButtonClick);
    bindTouchEnded(child(root_, "Button_help"), this, &SupplementEnergyLayer::onHelpButtonClick);
    bindTouchEnded(child(root_, "Button_buy"), this, &SupplementEnergyLayer::onBuyButtonClick);
    bindTouchEnded(child(root_, "Button_close"), this, &SupplementEnergyLayer::onCloseButtonClick);
    bindTouchEnded(child(root_, "Button_continue"), this, &SupplementEnergyLayer::onCloseButtonClick);
    // Anchored at its left edge, the text keeps its start in place while its length changes with
    // the countdown.
    if (engine::ui::Widget* timer = child(root_, "Label_timing")) timer->setAnchorPoint({0, 0.5f});

    for (int n = 0; n < kBottles; ++n) {
        engine::ui::Widget* button = child(root_, kBottleButtons[n]);
        if (button) {
            if (engine::Sprite* bubble = ToolFunc::getSpriteFromLoadedPlist("ui/Commonres/icon/bubble.png")) {
                bubble->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f, 1.1f, 0.9f));
                bubble->setPosition({button->getContentSize().width * 0.5f - 10, button->getContentSize().height * 0.5f});
                button->addChild(bubble, -1);
            }
            // The tag is the item id of the bottle in the bag, 1 to 3. onHpItemClick reads it
            // back, and updataUI counts on the same n + 1.
            button->setTag(n + 1);
            bindTouchEnded(button, this, &SupplementEnergyLayer::onHpItemClick);
        }
        bottleImages_[n] = child(root_, kBottleImages[n]);
        if (bottleImages_[n]) {
            engine::ui::Text* count = engine::ui::Text::create("", "Arial", 20);
            count->setPosition({bottleImages_[n]->getContentSize().width / 2, bottleImages_[n]->getContentSize().height / 2});
            bottleImages_[n]->addChild(count);
            bottleCounts_[n] = count;
        }
    }
    // Comes after the loop because it writes to the images and counters stored there.
    updataUI(nullptr);
}

void SupplementEnergyLayer::onEnter() {
    BasicLayer::onEnter();
    // The timer first fires after a second; this call fills the labels at once.
    timing(0);
    schedule([this](float dt) { timing(dt); }, 1.0f, kTimerKey);
}

void SupplementEnergyLayer::updataUI(engine::Ref*) {
    Package* bag = player()->getPackage();
    for (int n = 0; n < kBottles; ++n) {
        const int count = bag->getItemNum(unsigned(n + 1));
        setShown(bottleImages_[n], count >= 1);
        // The counter is a child of the image, so at zero it disappears with it and its old text
        // does not matter.
        if (count >= 1) setText(bottleCounts_[n], std::to_string(count));
    }
}

// A clock set back before the stamp restarts it first, so the time to full never exceeds what
// the missing points take.
void SupplementEnergyLayer::timing(float) {
    if (!root_) return;
    const uint32_t current = energy();
    engine::ui::Widget* timer = child(root_, "Label_timing");
    if (current < kMaxEnergy) {
        setShown(child(root_, "Button_continue"), false);
        setShown(child(root_, "Button_supplement"), true);
        // Must run before phyStartTime is read below, since it may change that stamp.
        player()->restartPhysicalClockIfSetBack();
        // One point comes back per period, counted from the stamp: at 28 of 30 energy, the player
        // is full two periods after phyStartTime.
        const long full = long(player()->getUserData().phyStartTime) +
                          long(kMaxEnergy - current) * UserDataModel::kPhysicalPeriod;
        const long now = ToolFunc::getCurrentTime();
        // The time is up, so the energy is set to full and the labels are left alone; the next
        // tick takes the other branch and swaps the buttons. When full equals now, the countdown
        // still shows "0:00:00".
        if (full < now) {
            player()->setPhysical(kMaxEnergy);
            return;
        }
        setText(timer, ChineseTextModel::getInstance()->getVaData(kFullInText, timeText(full - now), int(kMaxEnergy)));
    } else {
        setShown(child(root_, "Button_supplement"), false);
        setShown(child(root_, "Button_continue"), true);
        setText(timer, ChineseTextModel::getInstance()->getDataWithCheckPointNum(kFullText));
    }
    setText(child(root_, "BitmapLabel_money_need"), std::to_string(refillPrice(current)));
    char shown[32];
    // Numbers below ten are padded with a space, as in " 7/30"; energy above the maximum is shown
    // as it is, as in "35/30".
    std::snprintf(shown, sizeof shown, "%2d/%2d", int(current), int(kMaxEnergy));
    setText(child(root_, "Label_energy_show"), shown);
    engine::log("%s", shown);
}

void SupplementEnergyLayer::onSupplementButtonClick(engine::Ref* sender) {
    playSound("tongyongquedinganjian.mp3");
    // The price is fixed before any energy is added, because it depends on the points missing now.
    const unsigned price = refillPrice(energy());
    // Zero means the energy is already full, which can happen between two ticks while the button
    // is still visible.
    if (price == 0) return;
    if (player()->getUserData().gold < price) {
        BuyItemLayer::showLackCoin();
        return;
    }
    player()->addPhysical(kMaxEnergy);
    // The negative amount is passed as an unsigned value that wraps: for a price of 36 it is
    // 4294967260, which takes 36 away in 32-bit addition. The gold check above makes sure that
    // much is there.
    player()->addCoin(0u - price, COIN_ENERGY_REFILL);
    player()->setUpdateField(UPDATE_GOLD);
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::MAINUI);
    AnimationManager::getInstance()->HpGetCartoon(worldPosition(dynamic_cast<engine::Node*>(sender)), 1, this);
}

void SupplementEnergyLayer::onHpItemClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const unsigned item = unsigned(button->getTag());
    Package* bag = player()->getPackage();
    if (bag->getItemNum(item) == 0) return;
    // Checked before the bottle is taken, so none is used up at full energy.
    if (energy() >= kMaxEnergy) {
        TipLayer::show(kFullText);
        return;
    }
    player()->addPhysical(unsigned(ItemModel::getInstance()->getItemEffect(item)));
    bag->delItem(item, 1);
    player()->setUpdateField(UPDATE_PHYSICAL);
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::MAINUI);
    AnimationManager::getInstance()->HpGetCartoon(worldPosition(button), 1, this);
    // The bag has changed, so the counter is redrawn here; drinking the last bottle hides its
    // image.
    updataUI(nullptr);
}

// The friends' energy screen belongs to the social screens; until it is registered the button
// does nothing.
void SupplementEnergyLayer::onHelpButtonClick(engine::Ref*) {
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    if (!registry->has("BegFreeSpiritLayer")) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The screen is added to the running scene and not to this popup, so it stays when the popup
    // closes.
    if (engine::Node* screen = registry->create("BegFreeSpiritLayer"); screen && scene) scene->addChild(screen);
}

void SupplementEnergyLayer::onBuyButtonClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    BuyItemLayer::setItem(kBottleShopEntry);
}

void SupplementEnergyLayer::onCloseButtonClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    endAction(root_);
}
