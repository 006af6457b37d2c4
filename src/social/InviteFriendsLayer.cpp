/*
 * Builds the invitation screen from its layout and keeps ten friend rows in step with
 * notifications from the hub. init builds the rows and then sends the chest list request; updateUI
 * later fills the rows from the player's invited friends. A click on a chest ends either in a tip
 * box listing its contents or in a request through InviteRewards, whose answer returns as a
 * notification and starts the animations. Between request and answer the clicked button is
 * remembered in pendingChest_. Tips live on tipLayer_, press feedback in pressed_, and one touch
 * listener clears both.
 */
#include "social/InviteFriendsLayer.h"

#include <map>
#include <string>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/ItemModel.h"
#include "data/player/InviteFriends.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/InviteFriend.h"
#include "social/InviteRewards.h"
#include "social/SocialUi.h"

namespace {

constexpr float kRowSpacing = 150;
constexpr float kBoxWidth = 300;
constexpr float kBoxLine = 97;
constexpr float kBoxLift = 37;
constexpr float kTipScale = 0.8f;
constexpr float kIconScale = 0.8f;
constexpr int kChestItems = 3;
constexpr const char* kConfirmSound = "tongyongquedinganjian.mp3";

using Observer = void (InviteFriendsLayer::*)(engine::Ref*);
struct Observation {
    const char* key;
    Observer handler;
};
// The constructor and the destructor both walk this table, so a key added here is registered and
// removed together.
const Observation kObservations[] = {
    {ObserverName::INVITEUI, &InviteFriendsLayer::updateUI},
    {ObserverName::InviteOpenChestSuc, &InviteFriendsLayer::openChestSuccess},
    {ObserverName::InviteOpenChestFail, &InviteFriendsLayer::openChestFail},
    {ObserverName::ShowActiCodeUI, &InviteFriendsLayer::showActivationCode},
    {ObserverName::ActiCodeSuc, &InviteFriendsLayer::ActiCodeSuc},
    {ObserverName::ActiCodeFail, &InviteFriendsLayer::ActiCodeFail},
};

int chestValue(int chest, const std::string& key) {
    return InviteFriendRewardDataModel::getInstance()->getDataWithCheckPointNum(chest, key);
}

// Builds a column name of the reward table: itemKey(2, "Num") gives "Item2Num".
std::string itemKey(int n, const char* what) { return "Item" + std::to_string(n) + what; }

// Falls back to an empty node when the sprite is missing, so callers can place, scale and animate
// the result without a null check.
engine::Node* picture(const std::string& name) {
    engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(name);
    return sprite ? static_cast<engine::Node*>(sprite) : engine::Node::create();
}

}  // namespace

InviteFriendsLayer::InviteFriendsLayer() {
    // Built first, so that a confirmation is paid even when it arrives after this screen closed.
    InviteRewards::getInstance();
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    for (const Observation& observation : kObservations) {
        hub->registeObserver(this, static_cast<engine::SEL_CallFuncO>(observation.handler), observation.key, nullptr);
    }
}

InviteFriendsLayer::~InviteFriendsLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    for (const Observation& observation : kObservations) hub->removeObserver(this, observation.key);
}

bool InviteFriendsLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    if (!root_) return false;
    // Sent after the rows exist, so that updateUI has something to fill when the list arrives.
    tagGMPKG_CHESTS_LIST_REQ request;
    request.token = SocialUi::token();
    ClientBase::Instance()->sendMsg(GMPKG_CHESTS_LIST_REQ, &request, false);
    return true;
}

void InviteFriendsLayer::loadGUILayer() {
    // Created before the layout can fail to load; z order 10 keeps the tips above root_.
    tipLayer_ = engine::Layer::create();
    tipLayer_->setContentSize(engine::Director::getInstance()->getVisibleSize());
    addChild(tipLayer_, 10);
    root_ = engine::ui::LayoutReader::load("ui/Invitefriends_main.json");
    if (!root_) return;
    addChild(root_);
    SocialUi::onEnded(root_, "Button_close", [this] {
        SocialUi::playSound("guanbichuangkou.mp3");
        endAction(root_);
    });
    engine::ui::Widget* rule = SocialUi::find(root_, "Button_rule");
    engine::ui::Widget* share = SocialUi::find(root_, "Button_share");
    if (rule) {
        rule->addTouchEventListener([this, rule](engine::Ref*, SocialUi::TouchEventType type) {
            if (type == SocialUi::TouchEventType::BEGAN) pressed(rule, 1.1f);
            if (type == SocialUi::TouchEventType::ENDED) showRulePage();
        });
    }
    // Sharing is the platform's: the button only answers the press.
    if (share) {
        share->addTouchEventListener([this, share](engine::Ref*, SocialUi::TouchEventType type) {
            if (type == SocialUi::TouchEventType::BEGAN) pressed(share, 1.2f);
        });
    }

    auto* scroll = SocialUi::find<engine::ui::ScrollView>(root_, "ScrollView");
    engine::ui::Widget* panel = SocialUi::find(root_, "InviteFriend");
    // Without the scroll view or the row template no rows are built, and row() then returns null
    // for every number.
    if (!scroll || !panel) return;
    scroll->setTag(kScrollTag);
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceEnabled(true);
    scroll->setBounceBoundaryRatios(0.1f, 0.05f);
    scroll->setContentSize({620, 740});
    // The inner height is ten rows of kRowSpacing: 10 * 150 = 1500.
    scroll->setInnerContainerSize({620, 1500});
    // Rows are built from the bottom up. k = 0 uses the template panel itself and gets number 10;
    // k = 9 is a clone at height 1350 with number 1, so the first friend stands at the top.
    for (int k = 0; k < kRows; ++k) {
        engine::ui::Widget* rowPanel = panel;
        if (k > 0) {
            rowPanel = panel->clone();
            rowPanel->setPosition({0, kRowSpacing * float(k)});
            scroll->addChild(rowPanel);
        }
        InviteFriend* row = InviteFriend::create();
        row->setNum(kRows - k);
        row->bindPanel(rowPanel);
        for (int chest = 1; chest <= InviteFriend::kChests; ++chest) {
            engine::ui::Button* button = row->getChest(chest);
            if (!button) continue;
            // The tag carries the row number, which onChestClick reads back to find the friend the
            // chest belongs to.
            button->setTag(row->getNum());
            SocialUi::onEnded(button, [this, button, chest] { onChestClick(button, chest); });
        }
        if (k == 0) {
            SocialUi::setText(SocialUi::find(rowPanel, "Star_Number"), "123");
            SocialUi::show(SocialUi::find(rowPanel, "Panel_Tip"), false);
        } else {
            SocialUi::show(SocialUi::find(rowPanel, "Panel_Tip"), true);
        }
        row->initWithDataNow();
        // Being a child of this layer keeps the row alive; rows_ holds plain pointers.
        addChild(row);
        rows_.push_back(row);
    }
    setEnterPosition(SocialUi::topBarButtonPosition("Button_invite"));
    enterAction(root_, getEnterPosition());
}

void InviteFriendsLayer::onEnter() {
    BasicLayer::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the buttons below still receive them.
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](engine::Touch*, engine::Event*) { tipLayer_->removeAllChildren(); };
    listener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (pressed_) pressed_->setScale(1.0f);
        pressed_ = nullptr;
    };
    // A fixed priority listener is not bound to a node, so onExit has to remove it. Priority -1
    // runs it ahead of the buttons, so an old tip is gone before a chest click can open a new one.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, -1);
}

void InviteFriendsLayer::onExit() {
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    BasicLayer::onExit();
}

// Turns a row number into its place in rows_, which is filled in reverse: 1 gives place 9 and 10
// gives place 0. Numbers 0 and 11 give places 10 and -1, outside the list, and return null.
InviteFriend* InviteFriendsLayer::row(int num) const {
    const int position = kRows - num;
    return position >= 0 && position < int(rows_.size()) ? rows_[std::size_t(position)] : nullptr;
}

void InviteFriendsLayer::updateUI(engine::Ref* /*sender*/) {
    // The map is copied but its elements are pointers, so the friends' data still belongs to the
    // model.
    const std::map<int, InviteFriendElem*> invited = UserDataModel::getInstance()->getInviteFriends()->getInviteFriendList();
    int num = 0;
    for (const auto& [key, elem] : invited) {
        // Rows are numbered by map order, not by key: the lowest key goes to row 1. An eleventh
        // friend finds no row and ends the loop.
        InviteFriend* shown = row(++num);
        if (!shown) break;
        shown->setPassNum(elem->getPassNum());
        shown->setRewardFlag(1, elem->getRewardOneFlag());
        shown->setRewardFlag(2, elem->getRewardTwoFlag());
        shown->setRewardFlag(3, elem->getRewardThreeFlag());
        shown->setRewardFlag(4, elem->getRewardFourFlag());
        shown->setIconId(elem->getIconId());
        shown->setName(elem->getName());
        shown->setStarNum(elem->getStarNum());
        shown->setID(elem->getID());
        // Comes after the setters so that the row is set up from this friend's values.
        shown->initWithDataNow();
    }
    // The label tells how many places are left: with 3 friends invited the number is 10 - 3 = 7.
    SocialUi::setText(SocialUi::find(root_, "Label_53"), ChineseTextModel::getInstance()->getVaData(
                                                             kFreePlacesText, kRows - int(invited.size())));
}

void InviteFriendsLayer::onChestClick(engine::ui::Button* button, int chest) {
    InviteFriend* shown = row(button->getTag());
    if (!shown) return;
    // A chest opens when the friend has passed enough levels and the reward was not taken yet.
    // Chests count from 1, the thresholds from 0.
    const bool openable =
        shown->getPassNum() >= InviteFriend::kThresholds[std::size_t(chest - 1)] && !shown->getRewardFlag(chest);
    if (!openable) {
        showTipInBox(button->convertToWorldSpaceAR(engine::Vec2()), chest);
        return;
    }
    // InviteRewards refuses while another chest is waiting for its answer. Returning here keeps
    // pendingChest_ on the button of that earlier request.
    if (!InviteRewards::getInstance()->openChest(uint32_t(shown->getID()), chest)) return;
    pendingChest_ = button;
    pendingChestNumber_ = chest;
}

// The reward itself is paid by InviteRewards, also when this screen is gone by then.
void InviteFriendsLayer::openChestSuccess(engine::Ref* /*sender*/) {
    // The confirmation can belong to a request sent by an earlier instance of this screen; there
    // is no button to animate then.
    if (!pendingChest_) return;
    engine::ui::Button* button = pendingChest_;
    pendingChest_ = nullptr;
    // The row's reward flag is not touched here, so disabling the button is what stops a second
    // click on the opened chest.
    button->setBright(false);
    button->setEnabled(false);
    const int chest = pendingChestNumber_;
    const engine::Vec2 from = button->convertToWorldSpaceAR(engine::Vec2());
    AnimationManager::getInstance()->CoinGetCartoon(from, 1, this, 2);
    ItemGetCartoon(from, chest);
    SocialUi::playSound("dakaibaoxianghuodejiangli.mp3");
}

// The button stays enabled, so the chest can be tried again; InviteRewards clears its own pending
// number from the same notification.
void InviteFriendsLayer::openChestFail(engine::Ref* /*sender*/) { pendingChest_ = nullptr; }

// Throws the chest's item icons from the chest to the bag button and lets the bag blink. This is
// display alone; nothing is added to the player's package here.
void InviteFriendsLayer::ItemGetCartoon(const engine::Vec2& position, int chest) {
    const engine::Vec2 bag = SocialUi::topBarButtonPosition("Button_packet");
    for (int n = 1; n <= kChestItems; ++n) {
        const int id = chestValue(chest, itemKey(n, "ID"));
        if (id == 0) continue;
        engine::Node* icon = picture(ItemModel::getInstance()->getItemIcon(uint32_t(id)));
        icon->setScale(kIconScale);
        icon->setPosition(position);
        addChild(icon, 20);
        // Icons start 0.2 seconds apart by slot, so slot 3 waits 0.4, jumps for 0.4 and is removed
        // at 0.8. An empty slot leaves its gap in the timing.
        icon->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f * float(n - 1)),
                                                  engine::JumpTo::create(0.4f, bag, 20, 1), engine::RemoveSelf::create()}));
    }
    engine::Node* blink = picture("ui/button_beibao_0.png");
    blink->setPosition(bag);
    addChild(blink, 20);
    // The blink begins at 0.3 seconds, just before the first icon lands at 0.4, and ends at 1.1,
    // after the last one.
    blink->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.4f, 1.2f),
                                               engine::ScaleTo::create(0.4f, 1.0f), engine::RemoveSelf::create()}));
}

void InviteFriendsLayer::showTipInBox(const engine::Vec2& position, int chest) {
    tipLayer_->removeAllChildren();
    struct Line {
        std::string icon;
        int count;
    };
    std::vector<Line> lines;
    for (int n = 1; n <= kChestItems; ++n) {
        const int id = chestValue(chest, itemKey(n, "ID"));
        // An ID of 0 marks an empty slot, which gets no line.
        if (id != 0) lines.push_back({ItemModel::getInstance()->getItemIcon(uint32_t(id)), chestValue(chest, itemKey(n, "Num"))});
    }
    // Counted before the gold and silver lines are added, because the height below weighs items
    // and money differently.
    const std::size_t items = lines.size();
    const int gold = chestValue(chest, "GoldNum");
    if (gold != 0) lines.push_back({"ui/Commonres/icon/button_icon_3.png", gold});
    // Silver gets a line even when its amount is 0, so the list is never empty.
    lines.push_back({"ui/Commonres/icon/button_icon_4.png", chestValue(chest, "SilverNum")});
    // Two items with gold give 97 * (4 + 2) = 582; without gold it is 97 * (2 + 2) = 388.
    const float height = kBoxLine * float((gold != 0 ? 4 : 2) + items);

    engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrameName("ui/Commonres/CommonDlg/dlg2.png");
    // Without the frame picture a plain node takes its place, so the lines and the touch test
    // still have a box to work with.
    engine::Node* frame = box ? static_cast<engine::Node*>(box) : engine::Node::create();
    frame->setContentSize({kBoxWidth, height});
    // The anchor is the middle of the bottom edge, so the box grows upwards from a point kBoxLift
    // above the chest. onTouchBegan relies on this anchor.
    frame->setAnchorPoint({0.5f, 0});
    frame->setPosition(position + engine::Vec2(0, kBoxLift));
    // One step more than there are lines leaves equal margins above and below. Four lines in 582
    // give a step of 116.4 and heights 465.6, 349.2, 232.8 and 116.4.
    const float step = height / float(lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = height - step * float(i + 1);
        engine::Node* icon = picture(lines[i].icon);
        icon->setScale(kIconScale);
        icon->setPosition({kBoxWidth / 3, y});
        frame->addChild(icon);
        if (engine::Label* count = engine::Label::createWithBMFont("ui/fnt/tongyong_shuzi.fnt", "x" + std::to_string(lines[i].count))) {
            count->setAnchorPoint({0, 0.5f});
            count->setPosition({kBoxWidth / 2, y});
            frame->addChild(count);
        }
    }
    engine::Node* pointer = picture("cube7.png");
    // The last chest has its pointer turned and set on the box's right edge; the others have it in
    // the middle of the bottom edge.
    if (chest == InviteFriend::kChests) {
        pointer->setPosition({kBoxWidth, 48});
        pointer->setRotation(-90);
    } else {
        pointer->setPosition({kBoxWidth / 2, 0});
    }
    frame->addChild(pointer);
    tipLayer_->addChild(frame, 0, kTipBoxTag);
    tipLayer_->setScale(kTipScale);
}

void InviteFriendsLayer::showRulePage() {
    SocialUi::playSound(kConfirmSound);
    engine::ui::Widget* page = engine::ui::LayoutReader::load("ui/Invitefriends_rule.json");
    if (!page) return;
    SocialUi::setText(SocialUi::find(page, "RuleLabel"), ChineseTextModel::getInstance()->getDataWithCheckPointNum(kRuleText));
    if (engine::ui::Widget* yes = SocialUi::find(page, "Button_Yes")) {
        yes->addTouchEventListener([this, yes, page](engine::Ref*, SocialUi::TouchEventType type) {
            if (type == SocialUi::TouchEventType::BEGAN) pressed(yes, 1.1f);
            if (type != SocialUi::TouchEventType::ENDED) return;
            SocialUi::playSound(kConfirmSound);
            // Kept as the last step, since the page holds the button whose listener is running.
            page->removeFromParent();
        });
    }
    addChild(page, 10);
}

// Only enlarges the button and remembers it; the screen's touch listener sets the scale back to 1
// when the finger lifts.
void InviteFriendsLayer::pressed(engine::ui::Widget* button, float scale) {
    button->runAction(engine::ScaleTo::create(0.1f, scale));
    pressed_ = button;
}

bool InviteFriendsLayer::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = touch->getLocation();
    if (engine::Node* box = tipLayer_->getChildByTag(kTipBoxTag)) {
        const engine::Vec2 at = box->getPosition();
        const engine::Size size = box->getContentSize();
        // The factors follow kTipScale and have to change with it: a box 300 wide counts as 240,
        // which is 120 to each side of its bottom centre.
        const engine::Rect inside(at.x - 0.4f * size.width, at.y, 0.8f * size.width, 0.8f * size.height);
        if (!inside.containsPoint(point)) tipLayer_->removeAllChildren();
    }
    // While the keypad is sliding a touch does not dismiss it, so one movement is not started on
    // top of another.
    if (layerNum_ && !keypadMoving()) {
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        engine::ui::Widget* background = SocialUi::find(layerNum_, "bg");
        // A touch closes the keypad when it lies more than 50 above the background's top edge; a
        // background 400 high puts the limit at 450 over the visible origin.
        const float top = origin.y + (background ? background->getContentSize().height : 0) + 50;
        if (point.y > top) dismissNumInputLayer(false);
    }
    // Claiming the touch is what makes the moved and ended callbacks arrive.
    return true;
}
