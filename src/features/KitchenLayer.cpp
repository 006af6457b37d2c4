/*
 * Runs the kitchen screen, where four food slots count down and can be picked, refreshed or sped
 * up. loadLayer builds the slots, then a one-second timer drives updateFoodsUI. A tap on a slot
 * opens a popup whose buttons send a request for selectedNode; the reply arrives as a
 * notification, and EatFood, RefreshFood or UseSubTime applies it and ends in afterReply. updateUI
 * copies the kitchen record into the nodes and takes down the waiting mask that sendMsgUpdataUI
 * put up. The popup, its dark layer and its touch listener come and go together, while
 * selectedButton_ outlives them.
 */
#include "features/KitchenLayer.h"

#include <map>
#include <string>

#include "app/AnimationManager.h"
#include "app/MaskLayer.h"
#include "app/MaskingLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/KitchenModels.h"
#include "data/player/Kitchen.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "features/BuyItemLayer.h"
#include "features/FeatureWidgets.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"

using namespace FeatureWidgets;

namespace {

constexpr const char* kGrowKey = "kitchen_grow";
constexpr int kLevelText = 50;
constexpr int kStoppedText = 27;
constexpr int kTimeText = 28;
constexpr int kDarkZOrder = 10;
// The distance of both the prompt's slide and the eaten food's hop.
constexpr float kHop = 100;
// Indexed by slot number; a slot's panel and button share one position.
const engine::Vec2 kSlotPositions[KitchenLayer::kSlots] = {{186, 428}, {308, 497}, {405, 389}, {540, 452}};
// The picture of a pick's reward in the slot popup, by food kind (energy, silver, gold).
const std::map<int, std::string> kRewardPictures = {
    {FOOD_ENERGY, "button_icon_1.png"}, {FOOD_SILVER, "button_icon_4.png"}, {FOOD_GOLD, "button_icon_3.png"}};

UserDataModel* player() { return UserDataModel::getInstance(); }
Kitchen* kitchen() { return player()->getKitchen(); }
const KitchenModel* levels() { return KitchenModel::getInstance(); }

// The token is filled in here, so callers set only their own fields. The id has to fit the request
// type, as the compiler does not check the pair.
template <class Request>
void sendRequest(unsigned id, Request& request) {
    request.token = player()->getUserData().token;
    ClientBase::Instance()->sendMsg(id, &request, false);
}

}  // namespace

// Server replies reach the layer through these notifications. They stay registered past onExit,
// until the destructor calls removeAll, so a handler can still run on a layer that has left the
// scene.
KitchenLayer::KitchenLayer() {
    NotificationCenterExtra* centre = NotificationCenterExtra::getInstance();
    centre->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(KitchenLayer::updateUI), ObserverName::KitchenUI, nullptr);
    centre->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(KitchenLayer::EatFood), ObserverName::KitchenEatFood, nullptr);
    centre->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(KitchenLayer::RefreshFood), ObserverName::KitchenRefreshFood,
                            nullptr);
    centre->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(KitchenLayer::UseSubTime), ObserverName::KitchenUseSubTime,
                            nullptr);
    centre->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(KitchenLayer::Levelup), ObserverName::KitchenLVUp, nullptr);
}

KitchenLayer::~KitchenLayer() { NotificationCenterExtra::getInstance()->removeAll(this); }

// The slots must exist before the food list is requested, because the reply is written into the
// nodes that loadLayer builds. The feature sheet comes before both, since drawing the slots
// already needs the food pictures.
bool KitchenLayer::init() {
    if (!BasicLayer::init()) return false;
    loadFeatureSheet();
    loadLayer();
    if (!root_) return false;
    tagGMPKG_CHESTS_LIST_REQ chests;
    sendRequest(GMPKG_CHESTS_LIST_REQ, chests);
    sendMsgUpdataUI();
    return true;
}

// Turns the fraction into whole percent and cuts off the rest: 0.25 becomes "25%".
std::string KitchenLayer::gainsText(int level) {
    return std::to_string(int(levels()->getSilverGains(level) * 100)) + "%";
}

// The mask stays up until the reply's notification reaches updateUI, which detaches it.
void KitchenLayer::sendMsgUpdataUI() {
    MaskLayer::attach(MaskLayer::kWaiting);
    tagGMPKG_FOOD_LIST_REQ request;
    sendRequest(GMPKG_FOOD_LIST_REQ, request);
}

void KitchenLayer::loadLayer() {
    pickNum_ = levels()->getCollectNum(kitchenLv_);
    root_ = engine::ui::LayoutReader::load("ui/kitchen_main.json");
    if (!root_) return;
    if (engine::ui::Widget* place = child(root_, "Image_10")) {
        if (engine::Armature* cat = AnimationManager::getInstance()->getCatAnimation(0)) {
            ToolFunc::replaceNodeWithNewOne(cat, place);
            // The offset is added after the swap, to the position the cat holds by then.
            cat->setPosition(cat->getPosition() + engine::Vec2(10, -43));
            cat->getAnimation()->play("chufang_daiji");
        }
    }
    addChild(root_);
    if (engine::ui::Widget* close = child(root_, "Button_close")) {
        bindTouchEnded(close, this, &KitchenLayer::onCloseClick);
        close->setLocalZOrder(2);
    }
    buildSlots();
    showLevel();
    bindTouchEnded(child(root_, "Button_Rule"), this, &KitchenLayer::onShowRuleClick);
    engine::ui::Widget* upgrade = child(root_, "Button_upgrade");
    bindTouchEnded(upgrade, this, &KitchenLayer::onNextLevelClick);
    if (kitchenLv_ > int(levels()->getAllData().size())) setActive(upgrade, false);
    starTemplate_ = child(root_, "Button_Star");
    rebuildStars();
    // Hidden by opacity and not removed, because rebuildStars goes on cloning it and reading its
    // position, size and parent.
    if (starTemplate_) starTemplate_->setOpacity(0);
    schedule([this](float) { updateFoodsUI(); }, 1.0f, kGrowKey);
}

// Slot 0 uses the layout's panel and button; the other slots clone them beside it.
void KitchenLayer::buildSlots() {
    engine::ui::Widget* panelTemplate = child(root_, "Panel_food");
    auto* buttonTemplate = dynamic_cast<engine::ui::Button*>(child(root_, "Button_food1"));
    if (!panelTemplate || !buttonTemplate) return;
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::ui::Widget* panel = slot == 0 ? panelTemplate : panelTemplate->clone();
        auto* button = slot == 0 ? buttonTemplate : dynamic_cast<engine::ui::Button*>(buttonTemplate->clone());
        if (!panel || !button) continue;
        panel->setPosition(kSlotPositions[slot]);
        button->setPosition(kSlotPositions[slot]);
        // Anchored at the bottom centre, so a selected button that scales to 1.2 grows upwards and
        // sideways while its foot stays put.
        button->setAnchorPoint({0.5f, 0});
        button->setTag(kSlotTag + slot);
        bindTouchEnded(button, this, &KitchenLayer::onShowInfoClick);
        if (slot != 0) {
            panelTemplate->getParent()->addChild(panel);
            buttonTemplate->getParent()->addChild(button);
        }
        FoodNode* node = FoodNode::create();
        // Button and node carry the same tag, kSlotTag plus the slot number. selectedNode pairs
        // them by it, and updateUI and sendSlotRequest subtract kSlotTag to get the slot number
        // back.
        node->setTag(kSlotTag + slot);
        node->setWidgets(button, panel, dynamic_cast<engine::ui::LoadingBar*>(child(panel, "ProgressBar")));
        // Slots 1 to 3 start with their own number as the food kind until a food list replaces it;
        // slot 0 keeps the node's initial kind 0.
        if (slot != 0) node->setType(slot);
        node->initWithDataNow();
        addChild(node);
        // foodNodes_ only points at the nodes; as children they belong to the layer.
        foodNodes_.push_back(node);
    }
}

void KitchenLayer::showLevel() {
    setText(child(root_, "BitmapLabel_10"), ChineseTextModel::getInstance()->getVaData(kLevelText, kitchenLv_));
    setText(child(root_, "Label_Other"), "+" + gainsText(kitchenLv_));
}

// One star per pick the level allows; the picks already used are dimmed.
void KitchenLayer::rebuildStars() {
    for (engine::ui::Widget* star : starButtons_) star->removeFromParent();
    starButtons_.clear();
    if (!starTemplate_) return;
    const int stars = levels()->getCollectNum(kitchenLv_);
    for (int i = 0; i < stars; ++i) {
        engine::ui::Widget* star = starTemplate_->clone();
        // The template is transparent once loadLayer is done, so the clone's opacity is set back
        // to full.
        star->setOpacity(255);
        // Stars stand one template width apart: with a width of 40, star 2 lies 80 to the right of
        // the template.
        star->setPosition(starTemplate_->getPosition() + engine::Vec2(float(i) * starTemplate_->getContentSize().width, 0));
        // With 5 stars and 2 picks left, stars 0 and 1 are bright and the rest dimmed; a count of
        // 0 or less dims them all.
        star->setBright(i < pickNum_);
        starTemplate_->getParent()->addChild(star);
        starButtons_.push_back(star);
    }
}

void KitchenLayer::updateUI(engine::Ref*) {
    kitchenLv_ = kitchen()->getLv();
    pickNum_ = kitchen()->getPickNum();
    const std::map<int, FoodElem*> foods = kitchen()->getFoodList();
    // The nodes are overwritten only by a record of exactly four foods. With any other count they
    // keep what they have, while the level and the stars are still brought up to date.
    if (foods.size() == std::size_t(kSlots)) {
        for (FoodNode* node : foodNodes_) {
            const auto found = foods.find(node->getTag() - kSlotTag);
            if (found == foods.end()) continue;
            const FoodElem* food = found->second;
            node->setType(food->getType());
            node->setLv(food->getLv());
            node->setChangeTime(food->getChangeTime());
            node->setTime(food->getMon(), food->getSec());
            node->initWithDataNow();
        }
    }
    showLevel();
    rebuildStars();
    if (nextTip_) updateNextLVUI(nullptr);
    updateFoodsUI();
    MaskLayer::detach();
}

// A slot at 0:00 asks for the list and flashes; the slots after it wait for the next second.
void KitchenLayer::updateFoodsUI() {
    for (FoodNode* node : foodNodes_) {
        if (node->getType() != FOOD_EMPTY) node->twinkle();
        if (!node->counts()) continue;
        if (node->atZero()) {
            sendMsgUpdataUI();
            node->flash();
            // Leaving the loop keeps it to one list request per pass, even when several slots
            // reach 0:00 together.
            return;
        }
        node->countDown();
        // The open popup shows the time of its own slot, so it is rewritten only when that slot
        // has just ticked.
        if (popup_ && selectedNode() == node) showSlotTime(node);
    }
}

// Finds the node by the tag it shares with the tapped button. Closing the popup does not clear
// selectedButton_, so a reply or the full-energy prompt can still find its slot after the popup
// has gone. Null before the first tap.
FoodNode* KitchenLayer::selectedNode() const {
    if (!selectedButton_) return nullptr;
    for (FoodNode* node : foodNodes_) {
        if (node->getTag() == selectedButton_->getTag()) return node;
    }
    return nullptr;
}

void KitchenLayer::showSlotTime(FoodNode* node) {
    // The count holds the changes already done, so adding 1 names the coming one: with 0 done the
    // text gets 1.
    setText(child(popup_, "Label_8"),
            ChineseTextModel::getInstance()->getVaData(kTimeText, node->timeText(), node->getChangeTime() + 1));
}

void KitchenLayer::onShowInfoClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // One popup at a time: taps on other slots are ignored while one is open, so the selection
    // cannot move away from the slot the popup describes.
    if (popup_ || !button) return;
    selectedButton_ = button;
    FoodNode* node = selectedNode();
    if (!node) return;
    popup_ = engine::ui::LayoutReader::load("ui/kitchen_pick.json");
    if (!popup_) return;
    bindTouchEnded(child(popup_, "Button_time"), this, &KitchenLayer::onSubTimeClick);
    bindTouchEnded(child(popup_, "Button_pick"), this, &KitchenLayer::onPickClick);
    bindTouchEnded(child(popup_, "Button_refresh"), this, &KitchenLayer::onRefreshClick);
    // The button is anchored at its foot, so half its height leads to its middle: a button 80 high
    // at y 497 puts the popup at y 537.
    popup_->setPosition(button->getPosition() + engine::Vec2(0, button->getContentSize().height / 2));

    fillSlotPopup(node);

    putTouchLayer();
    popup_->setScale(0);
    popup_->setOpacity(0);
    root_->addChild(popup_, kDarkZOrder + 1);
    popup_->runAction(engine::ScaleTo::create(0.1f, 1));
    popup_->runAction(engine::FadeIn::create(0.1f));
    button->runAction(engine::ScaleTo::create(0.1f, 1.2f));
    button->setLocalZOrder(kDarkZOrder + 1);
}

// The speed-up price, the reward of a pick, the time or the stop, and the actions the slot allows.
void KitchenLayer::fillSlotPopup(FoodNode* node) {
    // Fixes the price for this popup: 12:40 left counts as 12 whole minutes and costs 2.
    // onSubTimeClick and UseSubTime read the stored number, so the charge matches what was shown
    // even if the countdown has crossed a price step meanwhile.
    node->setSubNeedNum(FoodNode::speedUpPrice(node->getMon()));
    setText(child(popup_, "BitmapLabel_num"), "x" + std::to_string(node->getSubNeedNum()));
    const auto picture = kRewardPictures.find(node->getType());
    engine::ui::Widget* image = child(popup_, "Image");
    engine::ui::Widget* effect = child(popup_, "Label_num");
    // A kind without an entry in kRewardPictures has no reward to show, so both the picture and
    // the number are hidden.
    setShown(image, picture != kRewardPictures.end());
    setShown(effect, picture != kRewardPictures.end());
    if (picture != kRewardPictures.end()) {
        if (auto* view = dynamic_cast<engine::ui::ImageView*>(image)) {
            view->loadTexture("ui/Commonres/icon/" + picture->second, engine::ui::TextureResType::PLIST);
        }
        setText(effect, std::to_string(FoodModel::getInstance()->getEffectNum(node->getType(), node->getLv())));
    }
    // Has to run before the tests below, since it can change both the level and the stop flag they
    // read.
    node->initWithDataNow();

    if (node->getLv() == 0) {
        setShown(child(popup_, "Button_refresh"), false);
        setShown(child(popup_, "Button_pick"), false);
    }
    if (node->getStop()) {
        setShown(child(popup_, "Button_time"), false);
        setText(child(popup_, "Label_8"), ChineseTextModel::getInstance()->getVaData(kStoppedText, pickNum_));
    } else {
        showSlotTime(node);
    }
    // The list reply leaves the count negative when more picks were used than the level allows.
    if (pickNum_ <= 0) setShown(child(popup_, "Button_pick"), false);
}

// Darkens the screen behind the popup and closes the popup on a tap outside its buttons. The
// caller adds the popup one z-order higher, so it is drawn over the dark layer.
void KitchenLayer::putTouchLayer() {
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150));
    // Replaces the alpha of 150 given at creation; the fade then ends at 120.
    dark->setOpacity(0);
    dark->runAction(engine::FadeTo::create(0.3f, 120));
    root_->addChild(dark, kDarkZOrder);
    touchLayer_ = dark;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // Claiming each touch, together with swallowing it, keeps taps from reaching the widgets
    // beneath the dark layer.
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { dismissTouchLayer(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, dark);
}

// Closes the popup with its dark layer and listener, unless one of the three popup buttons is
// being pressed. The pointers are set to null so that onShowInfoClick can open the next popup and
// onExit does not remove the listener twice. It may be called with no popup open; then only the
// button's scale and z-order are reset.
void KitchenLayer::dismissTouchLayer() {
    if (popup_) {
        bool pressed = false;
        for (const char* name : {"Button_time", "Button_pick", "Button_refresh"}) {
            if (engine::ui::Widget* button = child(popup_, name)) pressed = pressed || button->isHighlighted();
        }
        if (!pressed) {
            popup_->removeFromParent();
            popup_ = nullptr;
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
            touchListener_ = nullptr;
            touchLayer_->removeFromParent();
            touchLayer_ = nullptr;
        }
    }
    if (selectedButton_) {
        selectedButton_->runAction(engine::ScaleTo::create(0.1f, 1));
        selectedButton_->setLocalZOrder(0);
    }
}

// Request cannot be deduced from the arguments, so callers name it together with its id. The mask
// goes up only once a slot is found; without a slot nothing is sent, and no reply would come to
// take it down.
template <class Request>
void KitchenLayer::sendSlotRequest(unsigned id) {
    FoodNode* node = selectedNode();
    if (!node) return;
    MaskLayer::attach(MaskLayer::kWaiting);
    Request request;
    request.slot = uint32_t(node->getTag() - kSlotTag);
    sendRequest(id, request);
}

void KitchenLayer::onPickClick(engine::Ref*) {
    FoodNode* node = selectedNode();
    if (!node) return;
    // Energy food at full energy is not picked straight away: the prompt asks first, and its
    // Button_now sends the same request.
    if (node->getType() == FOOD_ENERGY && player()->getUserData().physical >= kFullEnergy) {
        showFullPhyTip();
        return;
    }
    sendSlotRequest<tagGMPKG_FOOD_EATE_REQ>(GMPKG_FOOD_EATE_REQ);
}

void KitchenLayer::onRefreshClick(engine::Ref*) { sendSlotRequest<tagGMPKG_FOOD_REMAKE_REQ>(GMPKG_FOOD_REMAKE_REQ); }

void KitchenLayer::onSubTimeClick(engine::Ref*) {
    FoodNode* node = selectedNode();
    if (!node) return;
    // With too few timer items nothing is sent and the purchase of the item opens instead. The
    // items are not taken here but in UseSubTime, once the reply has come.
    if (player()->getPackage()->getItemNum(kTimerItem) < node->getSubNeedNum()) {
        dismissTouchLayer();
        BuyItemLayer::setItem(kTimerShopEntry);
        return;
    }
    sendSlotRequest<tagGMPKG_FOOD_ACC_REQ>(GMPKG_FOOD_ACC_REQ);
    node->flash();
}

// The prompt drops in from 100 above; it leaves the same way down.
void KitchenLayer::showFullPhyTip() {
    if (fullPhyTip_) return;
    fullPhyTip_ = engine::ui::LayoutReader::load("ui/kitchen_vigortips.json");
    if (!fullPhyTip_) return;
    fullPhyTip_->addChild(MaskingLayer::create(), -1);
    bindTouchEnded(child(fullPhyTip_, "Button_wait"), this, &KitchenLayer::onWaitButtonClick);
    bindTouchEnded(child(fullPhyTip_, "Button_now"), this, &KitchenLayer::onNowButtonClick);
    // Lifted by 100 first, so that the move of -100 ends exactly where the layout placed the
    // prompt.
    fullPhyTip_->setPosition(fullPhyTip_->getPosition() + engine::Vec2(0, kHop));
    fullPhyTip_->setOpacity(0);
    fullPhyTip_->runAction(engine::FadeIn::create(0.2f));
    fullPhyTip_->runAction(engine::MoveBy::create(0.2f, {0, -kHop}));
    addChild(fullPhyTip_);
}

void KitchenLayer::leaveFullPhyTip() {
    if (!fullPhyTip_) return;
    fullPhyTip_->runAction(engine::FadeOut::create(0.2f));
    fullPhyTip_->runAction(engine::Sequence::createWithTwoActions(engine::MoveBy::create(0.2f, {0, -kHop}),
                                                                  engine::RemoveSelf::create()));
    // Cleared at once although the widget lives on for 0.2 seconds: a second call then does
    // nothing, and showFullPhyTip may already open a new prompt.
    fullPhyTip_ = nullptr;
}

void KitchenLayer::onWaitButtonClick(engine::Ref*) { leaveFullPhyTip(); }

// Sends the pick that onPickClick held back, this time without the energy test. The slot is still
// known through selectedButton_.
void KitchenLayer::onNowButtonClick(engine::Ref*) {
    sendSlotRequest<tagGMPKG_FOOD_EATE_REQ>(GMPKG_FOOD_EATE_REQ);
    leaveFullPhyTip();
}

// Pays out the picked food. Kind, level and effect are read before the node is emptied further
// down, as both the reward and its animation depend on them. Without a selected slot only the
// refresh in afterReply happens.
void KitchenLayer::EatFood(engine::Ref*) {
    if (FoodNode* node = selectedNode()) {
        engine::ui::Button* button = node->getButton();
        const int level = node->getLv();
        const int effect = FoodModel::getInstance()->getEffectNum(node->getType(), level);
        const engine::Vec2 from = worldPosition(button);
        AnimationManager* animations = AnimationManager::getInstance();
        if (node->getType() == FOOD_GOLD) {
            animations->CoinGetCartoon(from, 3 * level, this, 1);
            player()->addCoin(unsigned(effect), kGoldFoodReason);
        } else if (node->getType() == FOOD_SILVER) {
            animations->CoinGetCartoon(from, 3 * level, this, 0);
            // The kitchen level's bonus comes on top: an effect of 100 with gains of 0.25 adds 125
            // silver. The cast drops any fraction.
            const float gains = 1.0f + levels()->getSilverGains(kitchenLv_);
            player()->addSilver(unsigned(float(effect) * gains));
        } else if (node->getType() == FOOD_ENERGY) {
            animations->HpGetCartoon(from, level, this);
            player()->addPhysical(unsigned(effect));
        }
        // Two sequences run side by side. The button rises and fades out for 0.2 seconds, then
        // drops back in no time and is redrawn while invisible; after a pause of 0.5 seconds it
        // fades in again.
        button->runAction(engine::Sequence::create({engine::MoveBy::create(0.2f, {0.5f, kHop}),
                                                    engine::MoveBy::create(0, {0, -kHop}),
                                                    engine::CallFunc::create([node] { node->initWithDataNow(); })}));
        button->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0.2f), engine::DelayTime::create(0.5f), engine::FadeIn::create(0.2f)}));
        dismissTouchLayer();
        node->setType(FOOD_EMPTY);
        node->setLv(0);
        node->setStop(false);
        --pickNum_;
        rebuildStars();
    }
    afterReply();
}

// Shakes the button in ever smaller swings for 0.72 seconds, ending upright, and then redraws it.
// Unlike EatFood it pays nothing and leaves the number of picks alone.
void KitchenLayer::RefreshFood(engine::Ref*) {
    if (FoodNode* node = selectedNode()) {
        engine::ui::Button* button = node->getButton();
        button->runAction(engine::Sequence::create(
            {engine::RotateTo::create(0.2f, 20), engine::RotateTo::create(0.2f, -20), engine::RotateTo::create(0.1f, 10),
             engine::RotateTo::create(0.1f, -10), engine::RotateTo::create(0.05f, 5), engine::RotateTo::create(0.05f, -5),
             engine::RotateTo::create(0.02f, 0), engine::CallFunc::create([node] { node->initWithDataNow(); })}));
        dismissTouchLayer();
        node->setType(FOOD_EMPTY);
        node->setLv(0);
        // Without this reset a food at its fifth change would be stopped again by the next
        // initWithDataNow.
        node->setChangeTime(0);
        node->setStop(false);
    }
    afterReply();
}

// Takes the items at the price stored when the popup was filled, then moves the countdown forward.
void KitchenLayer::UseSubTime(engine::Ref*) {
    if (FoodNode* node = selectedNode()) {
        player()->getPackage()->delItem(kTimerItem, uint16_t(node->getSubNeedNum()));
        if (!node->getStop()) {
            // The time is shortened locally only if at least one whole minute remains afterwards;
            // otherwise the food is due to change and the server's list has to say what it has
            // become.
            if (node->getMon() > kSpeedUpMinutes) node->setTime(node->getMon() - kSpeedUpMinutes, node->getSec());
            else sendMsgUpdataUI();
        }
        node->initWithDataNow();
        dismissTouchLayer();
    }
    afterReply();
}

// The server's list replaces what the screen changed itself.
void KitchenLayer::afterReply() {
    updateUI(nullptr);
    MaskLayer::detach();
    sendMsgUpdataUI();
}

void KitchenLayer::onShowRuleClick(engine::Ref*) {
    if (rulePanel_) DismissRule();
    else ShowRule();
}

void KitchenLayer::ShowRule() {
    playSound("guanqia.mp3");
    rulePanel_ = engine::ui::LayoutReader::load("ui/kitchen_rule.json");
    if (!rulePanel_) return;
    root_->addChild(rulePanel_, 2);
    bindTouchEnded(child(rulePanel_, "Button_Yes"), this, &KitchenLayer::onYseRuleClick);
    if (engine::ui::Widget* arrow = child(root_, "Image_rotate")) arrow->runAction(engine::RotateTo::create(0.3f, 180));
    if (engine::ui::Widget* down = child(rulePanel_, "Panel_down")) {
        // Starts 200 above its place, transparent, and the jump of -200 brings it back to where
        // the layout has it.
        down->setPosition(down->getPosition() + engine::Vec2(0, 200));
        down->setOpacity(0);
        down->runAction(engine::JumpBy::create(0.3f, {0, -200}, -100, 1));
        down->runAction(engine::FadeTo::create(0.3f, 255));
    }
    const FoodModel* foods = FoodModel::getInstance();
    for (int level = 1; level <= 5; ++level) {
        setText(child(rulePanel_, "Label_Down" + std::to_string(level)), std::to_string(foods->getEffectNum(FOOD_ENERGY, level)));
        setText(child(rulePanel_, "Label_Up" + std::to_string(level)), std::to_string(foods->getEffectNum(FOOD_SILVER, level)));
    }
}

void KitchenLayer::DismissRule() {
    engine::ui::Widget* down = child(rulePanel_, "Panel_down");
    // Ignores the tap while the panel is still moving, so the slide up always starts from its
    // resting place.
    if (down && down->getNumberOfRunningActions() > 0) return;
    playSound("guanqia.mp3");
    if (engine::ui::Widget* arrow = child(root_, "Image_rotate")) arrow->runAction(engine::RotateTo::create(0.3f, 0));
    engine::ui::Widget* panel = rulePanel_;
    // The member is cleared before the slide ends, so Button_Rule counts the panel as closed; the
    // local copy lets the callback remove the right one.
    rulePanel_ = nullptr;
    // Without Panel_down there is nothing to animate, and the panel goes at once.
    if (!down) {
        panel->removeFromParent();
        return;
    }
    down->runAction(engine::FadeTo::create(0.3f, 0));
    down->runAction(engine::Sequence::createWithTwoActions(
        engine::JumpBy::create(0.3f, {0, 200}, -100, 1), engine::CallFunc::create([panel] { panel->removeFromParent(); })));
}

void KitchenLayer::onYseRuleClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    DismissRule();
}

void KitchenLayer::onCloseClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    removeFromParent();
}

// The dispatcher must not keep a listener that captures this layer. The two lists only point at
// children, so they are emptied and not deleted; a notification arriving later then finds no slot
// to change.
void KitchenLayer::onExit() {
    if (touchListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    starButtons_.clear();
    foodNodes_.clear();
    BasicLayer::onExit();
}
