/*
 * Runs the popup from its opening to the battle or back to the map. After creation, setBarrierId
 * must come before postLayout, which reads the level's rules to fill goal, boosters and cost.
 * Choosing a booster takes its silver at once and its tick is the record of that; closing pays it
 * back, while starting turns it into temporary counts. started_ separates these two ends: once it
 * is set, neither start nor close reacts again. The scene change hangs on the end of the energy
 * icon's flight.
 */
#include "home/BarrierSelectorLayer.h"

#include "app/AnimationManager.h"
#include "app/Controller.h"
#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameScene.h"
#include "data/BarrierModel.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/BarrierItem.h"
#include "home/BarrierRankLayer.h"
#include "home/HomeSheet.h"
#include "home/MainLayer.h"

namespace {

// Puts the lock above siblings of a lower order, so it covers the booster's icon.
constexpr int kLockZOrder = 3;
// Higher than the other children this layer adds, so the flying icon passes over the whole popup.
constexpr int kFlightZOrder = 200;

// Accepts a null root, so a layout that failed to load ends in a null widget and not in a search.
engine::ui::Widget* child(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// Layouts mix bitmap and plain labels, and this serves both. A null widget fails both casts, so
// callers can pass a search result without checking it.
void setText(engine::ui::Widget* widget, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(widget)) bitmap->setString(text);
    else if (auto* plain = dynamic_cast<engine::ui::Text*>(widget)) plain->setString(text);
}

void playSound(const char* file) { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + file); }

UserDataModel* player() { return UserDataModel::getInstance(); }

// There are layouts for one to four icons; with none, or with five and more, null tells layoutGoal
// to show no goal.
const char* goalLayout(std::size_t icons) {
    switch (icons) {
        case 1: return "ui/Level_Select_rank_one.json";
        case 2: return "ui/Level_Select_rank_two.json";
        case 3: return "ui/Level_Select_rank_three.json";
        case 4: return "ui/Level_Select_rank_four.json";
        default: return nullptr;
    }
}

// Where the energy button of the top bar lies, in the coordinates of its own parent.
engine::Vec2 topBarEnergyPosition() {
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    engine::ui::Widget* button = child(bar, "Button_huoli");
    if (!button || !button->getParent()) return {};
    return button->getParent()->convertToNodeSpace(button->getPosition());
}

}  // namespace

BarrierSelectorLayer::BarrierSelectorLayer() { playSound("guanqia.mp3"); }

bool BarrierSelectorLayer::init() {
    if (!BasicLayer::init()) return false;
    loadHomeSheet();
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150));
    addChild(dimLayer_, -1);
    // Starts clear and fades to 120, so the 150 given at creation is never the opacity on screen.
    dimLayer_->setOpacity(0);
    dimLayer_->runAction(engine::FadeTo::create(0.1f, 120));
    addChild(MaskingLayer::create(), -1);

    rootWidget_ = engine::ui::LayoutReader::load("ui/Level_Select_0.json");
    rankLayer_ = BarrierRankLayer::create();
    // The ranking's own init fails without its root widget, so past this check getWidget can be
    // used without another one.
    if (!rootWidget_ || !rankLayer_) return false;
    const std::pair<const char*, void (BarrierSelectorLayer::*)(engine::Ref*, TouchEventType)> buttons[] = {
        {"Button_close", &BarrierSelectorLayer::onClose},
        {"Button_bangzhu_0", &BarrierSelectorLayer::onHelp},
        {"Button_kaishi_0", &BarrierSelectorLayer::startBarrier},
    };
    for (const auto& [name, handler] : buttons) {
        if (engine::ui::Widget* button = child(rootWidget_, name)) {
            // The handler is copied into the closure by its own initialiser, because a name from a
            // structured binding cannot be captured directly in C++17. It also has to outlive this
            // loop and the local table.
            button->addTouchEventListener([this, handler = handler](engine::Ref* s, TouchEventType t) { (this->*handler)(s, t); });
        }
    }

    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(size);
    scroll->setBounceEnabled(true);
    scroll->setBounceBoundaryRatios(0.1f, 0.05f);
    // The content is 1580 high, so on a lower window the ranking is reached by scrolling.
    scroll->setInnerContainerSize({size.width, 1580});
    addChild(scroll);
    rootWidget_->setTouchEnabled(true);
    scroll->addChild(rootWidget_, 1);
    scroll->addChild(rankLayer_, 0);

    // The main part starts at 1550 and drops by 800 to rest at 750. The ranking waits 0.3 s for
    // that, then moves from 800 down to 0, below it.
    rootWidget_->setPosition({0, 1550});
    rootWidget_->setOpacity(0);
    rootWidget_->runAction(engine::Spawn::createWithTwoActions(engine::JumpBy::create(0.3f, {0, -800}, -400, 1),
                                                               engine::FadeTo::create(0.3f, 255)));
    engine::ui::Widget* ranking = rankLayer_->getWidget();
    ranking->setPosition({0, 800});
    ranking->setOpacity(0);
    ranking->runAction(engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(0.3f),
        engine::Spawn::createWithTwoActions(engine::FadeIn::create(0.3f), engine::JumpBy::create(0.3f, {0, -800}, -200, 1))));
    return true;
}

// Must run before postLayout and before a start: it supplies the rules both of them test. For an
// id beyond the table barrierElem_ becomes null, which both handle. The ranking gets the id too,
// since it needs it to find the player's own score.
void BarrierSelectorLayer::setBarrierId(unsigned int id) {
    barrierId_ = id;
    BarrierRankLayer::sendMsg(int(id));
    rankLayer_->setId(int(id));
    barrierElem_ = BarrierModel::getInstance()->getData(id);
}

// Adds to what the label already says, so a second call lengthens the text and does not replace
// it.
void BarrierSelectorLayer::setRecipeDes(const std::string& text) {
    auto* label = dynamic_cast<engine::ui::Text*>(child(rootWidget_, "Label_3"));
    if (!label) return;
    label->setString(label->getString() + text);
    label->setVisible(true);
}

// A level without rules (beyond the table) shows its number only: no goal, no booster, no cost,
// and its start button is off.
void BarrierSelectorLayer::postLayout() {
    setText(child(rootWidget_, "BitmapLabel_id"), ChineseTextModel::getInstance()->getVaData(kLevelText, barrierId_));
    if (!barrierElem_) {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (engine::ui::Widget* panel = slotWidget("Panel_daoju", slot)) panel->setVisible(false);
        }
        // startBarrier tests for missing rules as well, so the level stays closed even if the
        // layout has no such button.
        if (engine::ui::Widget* start = child(rootWidget_, "Button_kaishi_0")) start->setEnabled(false);
        return;
    }
    setText(child(rootWidget_, "Label_xiaochumubiao"), barrierElem_->DESC);
    layoutGoal();
    for (int slot = 0; slot < kSlots; ++slot) layoutSlot(slot);
    setText(child(rootWidget_, "BitmapLabel_huoli"), "-" + std::to_string(barrierElem_->PHYSICAL));
}

// Needs barrierElem_, which postLayout has checked. The layout is chosen by the number of icons
// and its images are named from 1, so icon 0 goes to Image_1. Without a fitting layout or a holder
// nothing is added.
void BarrierSelectorLayer::layoutGoal() {
    const std::vector<std::string>& icons = barrierElem_->AWARDICON;
    const char* layout = goalLayout(icons.size());
    engine::ui::Widget* holder = child(rootWidget_, "Panel_4");
    engine::ui::Widget* goal = layout && holder ? engine::ui::LayoutReader::load(layout) : nullptr;
    if (!goal) return;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(child(goal, "Image_" + std::to_string(i + 1)));
        if (!image) continue;
        std::string picture = icons[i];
        // A single icon gives way to a fixed picture for award types 3 and 2; with two or more
        // icons the listed pictures are used whatever the type.
        if (icons.size() == 1 && barrierElem_->AWARDTYPE == 3) picture = "ui/Commonres/icon/button_icon_2.png";
        if (icons.size() == 1 && barrierElem_->AWARDTYPE == 2) picture = "ui/Commonres/icon/button_jineng1000_0.png";
        image->loadTexture(picture, engine::ui::TextureResType::PLIST);
    }
    // With the anchor in its middle, placing the goal at half the holder's width and height
    // centres it.
    goal->setAnchorPoint({0.5f, 0.5f});
    goal->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    holder->addChild(goal);
}

// Slots count from 0 in code and from 1 in the layout: slot 0 with base "Panel_daoju" finds
// "Panel_daoju1".
engine::ui::Widget* BarrierSelectorLayer::slotWidget(const char* base, int slot) const {
    return child(rootWidget_, base + std::to_string(slot + 1));
}

void BarrierSelectorLayer::layoutSlot(int slot) {
    auto* bubble = dynamic_cast<engine::ui::Button*>(slotWidget("bubble_Item", slot));
    auto* iconButton = dynamic_cast<engine::ui::Button*>(slotWidget("Image_Item", slot));
    if (bubble) {
        // The tag is how onBuyItem gets from the touched bubble back to its slot.
        bubble->setTag(slot);
        bubble->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onBuyItem(s, t); });
        bubble->setAnchorPoint({0.5f, 0.5f});
        bubble->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f, 1.1f, 0.9f));
        // The bubbles pop one after another: slot 0 at once, slot 1 after 0.3 s, slot 2 after 0.6
        // s, each taking 0.4 s to swell and settle.
        bubble->runAction(engine::Sequence::create({engine::DelayTime::create(slot * 0.3f),
                                                    engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)}));
    }
    if (iconButton) iconButton->setScale(0.8f);

    const ItemElem* item = ItemModel::getInstance()->getData(uint32_t(barrierElem_->ITEMS[slot]));
    // An id without an item means the level offers nothing here. The panel is hidden and
    // itemSlots_ keeps its null, which the loops over the slots and onBuyItem skip.
    if (!item) {
        if (engine::ui::Widget* panel = slotWidget("Panel_daoju", slot)) panel->setVisible(false);
        return;
    }
    BarrierItem* booster = BarrierItem::create();
    booster->setItemID(int(item->ID));
    // The array holds a plain pointer; being a child of this layer is what keeps the booster there
    // as long as the array may use it.
    addChild(booster);
    itemSlots_[slot] = booster;
    if (iconButton) {
        iconButton->loadTextureNormal(item->Icon, engine::ui::TextureResType::PLIST);
        iconButton->setTag(slot);
    }
    engine::ui::Widget* mark = slotWidget("Image_duihao", slot);
    if (mark) {
        mark->setOpacity(0);
        // A visible tick counts as chosen, so it has to be hidden here or the booster would begin
        // as paid for.
        mark->setVisible(false);
    }
    auto* cost = dynamic_cast<engine::ui::TextBMFont*>(slotWidget("BitmapLabel_kounum", slot));
    booster->bind(mark, cost, slotWidget("Panel_kounum", slot));

    engine::ui::Widget* price = slotWidget("Label_Item", slot);
    // Open is compared with the player's checkPoint, and the text shows one more: with Open 9, a
    // checkPoint of 9 sells the booster, while 8 shows the lock and names level 10.
    if (player()->getUserData().checkPoint >= uint32_t(item->Open)) {
        if (cost) {
            cost->setOpacity(0);
            cost->setString("-" + std::to_string(item->Buy));
        }
        setText(price, std::to_string(item->Buy));
        return;
    }
    const std::string lockPicture = "ui/Commonres/icon/button_suo_0.png";
    engine::ui::Button* lock =
        engine::ui::Button::create(lockPicture, lockPicture, lockPicture, engine::ui::TextureResType::PLIST);
    lock->setScale(0.5f);
    lock->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onLockClick(s, t); });
    if (iconButton && iconButton->getParent()) {
        lock->setPosition(iconButton->getPosition());
        iconButton->getParent()->addChild(lock, kLockZOrder);
    }
    setText(price, ChineseTextModel::getInstance()->getVaData(kOpensAtText, item->Open + 1));
    if (cost) cost->setVisible(false);
    // The disabled bubble is what keeps a locked booster from being bought, as onBuyItem turns
    // disabled senders away.
    if (bubble) bubble->setEnabled(false);
}

// Works as a switch: the first tap pays and ticks, the next unticks and pays back. Both ways ask
// the same price table, so a pair of taps leaves the silver as it was.
void BarrierSelectorLayer::onBuyItem(engine::Ref* sender, TouchEventType type) {
    auto* bubble = dynamic_cast<engine::ui::Widget*>(sender);
    if (!bubble || !bubble->isEnabled() || type != TouchEventType::ENDED) return;
    BarrierItem* booster = getSlot(bubble->getTag());
    if (!booster) return;
    const unsigned price = ItemModel::getInstance()->getItemBuyPrice(uint32_t(booster->getItemID()));
    if (booster->isChosen()) {
        booster->showChoose(false);
        player()->addSilver(price);
        return;
    }
    // Checked before the payment, so the subtraction below cannot go under zero. Silver equal to
    // the price is enough.
    if (price > player()->getUserData().silver) {
        TipLayer::show(kSilverShortText);
        return;
    }
    // Unsigned negation wraps: a price of 300 becomes 4294966996, and adding that to a 32-bit
    // count takes 300 away.
    player()->addSilver(0u - price);
    booster->showChoose(true);
}

// Taps during the 0.28 s shake are ignored, so two shakes do not run over each other.
void BarrierSelectorLayer::onLockClick(engine::Ref* sender, TouchEventType type) {
    auto* lock = dynamic_cast<engine::Node*>(sender);
    if (!lock || type != TouchEventType::ENDED || lock->getNumberOfRunningActions() > 0) return;
    lock->runAction(engine::Sequence::create({engine::RotateTo::create(0.07f, 20), engine::RotateTo::create(0.07f, -40),
                                              engine::RotateTo::create(0.07f, 40), engine::RotateTo::create(0.07f, -20)}));
}

// The item-help dialog belongs to the battle's screens; until it is registered the button only
// plays its sound.
void BarrierSelectorLayer::onHelp(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playSound("dakaichuangkou.mp3");
    if (engine::Node* help = ScreenRegistry::getInstance()->create("ItemUseTipLayer")) addChild(help);
}

void BarrierSelectorLayer::startBarrier(engine::Ref* sender, TouchEventType type) {
    // started_ makes the start happen once, so a second tap cannot take the energy or hand out the
    // boosters again.
    if (type != TouchEventType::ENDED || started_ || !barrierElem_) return;
    const UserData& data = player()->getUserData();
    const bool unlimited = data.isNoLimitPhy;
    // Leaves before started_ is set, so the player can try again after a refill. Past this point a
    // limited player has at least 5, and the subtraction below cannot wrap.
    if (data.physical < kStartCost && !unlimited) {
        // The energy refill popup belongs to the features; until it is registered nothing starts.
        if (engine::Node* refill = ScreenRegistry::getInstance()->create("SupplementEnergyLayer")) addChild(refill, 10);
        return;
    }
    started_ = true;
    if (!unlimited) player()->setPhysical(data.physical - kStartCost);
    if (auto* start = dynamic_cast<engine::ui::Widget*>(sender)) start->setEnabled(false);
    flyEnergyIcon(unlimited);
    playSound("tongyongquedinganjian.mp3");
    beginWithChoose();
}

// The energy icon flies from the top bar into the popup; the battle follows when it has landed,
// with or without its picture.
void BarrierSelectorLayer::flyEnergyIcon(bool unlimited) {
    const std::string picture = std::string("ui/Commonres/icon/") +
                                (unlimited ? "button_icon_wuxianjingli.png" : "button_icon_1.png");
    engine::Node* flyer = ToolFunc::getSpriteFromLoadedPlist(picture);
    // An empty node stands in for a missing picture, because the actions that lead into the battle
    // run on this node.
    if (!flyer) flyer = engine::Node::create();
    flyer->setPosition(topBarEnergyPosition());
    addChild(flyer, kFlightZOrder);
    // Without the target widget the icon stays where it is, yet the move still takes its 0.3 s and
    // the battle begins on time.
    engine::Vec2 target = flyer->getPosition();
    if (engine::ui::Widget* energy = child(rootWidget_, "Image_Jingli"); energy && energy->getParent()) {
        target = energy->getParent()->convertToWorldSpace(energy->getPosition());
    }
    // The sound comes on landing at 0.3 s and the scene change at 0.6 s.
    flyer->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, target),
        engine::CallFunc::create([this] { playSubPhySound(); }),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { replaceScene(); }),
    }));
}

// The silver was taken when each booster was ticked, so only the counts are handed over here.
// Booster 511 adds one of 504 besides one of itself; the others add just themselves.
void BarrierSelectorLayer::beginWithChoose() {
    Package* bag = player()->getPackage();
    for (BarrierItem* booster : itemSlots_) {
        if (!booster || !booster->isChosen()) continue;
        if (booster->getItemID() == kReshuffleBooster) bag->addTempCount(kReshuffleItem, 1);
        bag->addTempCount(uint32_t(booster->getItemID()), 1);
    }
}

// The counterpart of beginWithChoose for a popup closed without a start. Unticking each booster
// along with its refund means a second call finds nothing left to pay back.
void BarrierSelectorLayer::cancelAllChoose() {
    for (BarrierItem* booster : itemSlots_) {
        if (!booster || !booster->isChosen()) continue;
        booster->showChoose(false);
        player()->addSilver(ItemModel::getInstance()->getItemBuyPrice(uint32_t(booster->getItemID())));
    }
}

void BarrierSelectorLayer::playSubPhySound() { playSound("shiyongjineng.mp3"); }

void BarrierSelectorLayer::replaceScene() { Controller::getInstance()->replaceScene(SCENE_GAME, int(barrierId_)); }

void BarrierSelectorLayer::onClose(engine::Ref* /*sender*/, TouchEventType type) {
    // Once the start has happened the boosters belong to the battle, so closing then must not
    // refund them.
    if (type != TouchEventType::ENDED || started_) return;
    dimLayer_->runAction(engine::FadeTo::create(0.1f, 0));
    cancelAllChoose();
    playSound("guanqia.mp3");
    // The main part waits 0.3 s, rises by the 800 it once dropped, and then removes the whole
    // popup at 0.6 s. The ranking's fade of 0.4 s is over by then.
    rootWidget_->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.3f),
        engine::JumpBy::create(0.3f, {0, 800}, -400, 1),
        engine::CallFunc::create([this] { removeFromParent(); }),
    }));
    rankLayer_->getWidget()->runAction(engine::Spawn::createWithTwoActions(
        engine::FadeOut::create(0.4f), engine::JumpBy::create(0.3f, {0, 400}, -200, 1)));
    MainLayer::hasOpen = false;
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GAME_MENU_RESUME);
    // When the popup was opened over a battle there is no map beneath it, so closing has to switch
    // to the main scene.
    if (dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene())) {
        Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
    }
}
