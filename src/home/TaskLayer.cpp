/*
 * Shows the seven daily tasks as a scrolling list, pays out met goals and handles paid reopening.
 * Each row is a clone of one template, paired with a TaskCell that picks its visible panel; the
 * row's tag leads from a tap back to the cell. A timer and the TASKUI notification both end in
 * ShowLastTime, which redraws the cells from the player's data, so the handlers change that data
 * first and redraw afterwards. Reopening spans two steps: the tap stores the day and sends the
 * request, and the success or failure notification settles it and frees the slot.
 */
#include "home/TaskLayer.h"

#include <cstdio>
#include <string>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/ItemModel.h"
#include "data/TaskModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/GoldCharge.h"
#include "home/HomeRequests.h"
#include "home/HomeSheet.h"
#include "home/OtherScreens.h"
#include "home/TaskCell.h"

namespace {

// In a task's rewards an id above 999 stands for an amount of silver.
constexpr int kLastItemId = 999;
const engine::Size kListSize(670, 818);

engine::ui::Widget* find(engine::Node* root, const char* name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// The layout may use either label type for a text; a missing widget fails both casts and is
// skipped.
void setText(engine::ui::Widget* widget, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(widget)) bitmap->setString(text);
    else if (auto* plain = dynamic_cast<engine::ui::Text*>(widget)) plain->setString(text);
}

engine::Vec2 taskButtonPosition() {
    // The bar's layout is loaded only to read where the button sits, and is not added to the
    // screen. Without the button the entrance starts from (0, 0).
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    engine::ui::Widget* button = find(bar, "Button_task");
    return button ? button->getPosition() : engine::Vec2();
}

}  // namespace

TaskLayer::TaskLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(TaskLayer::updateUI), ObserverName::TASKUI, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(TaskLayer::ResetTaskSuc), ObserverName::ResetTaskSuc, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(TaskLayer::ResetTaskFail), ObserverName::ResetTaskFail, nullptr);
}

TaskLayer::~TaskLayer() {
    // These removals mirror the constructor's registrations; one left out would leave the hub
    // holding a destroyed layer.
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::TASKUI);
    hub->removeObserver(this, ObserverName::ResetTaskSuc);
    hub->removeObserver(this, ObserverName::ResetTaskFail);
}

bool TaskLayer::init() {
    if (!BasicLayer::init()) return false;
    loadHomeSheet();
    sendTokenOnly<tagGMPKG_TASK_LIST_REQ>(GMPKG_TASK_LIST_REQ);
    loadTaskLayer();
    if (!rootWidget_) return false;
    // The cells were already drawn once while the rows were built, so they are redrawn after this
    // call to pick up whatever it changes in the player's data.
    UserDataModel::getInstance()->testTaskCom();
    ShowLastTime(0);
    addChild(MaskingLayer::create(), -1);
    return true;
}

void TaskLayer::loadTaskLayer() {
    rootWidget_ = engine::ui::LayoutReader::load("ui/Task_main.json");
    if (!rootWidget_) return;
    addChild(rootWidget_);
    if (engine::ui::Widget* close = find(rootWidget_, "Button_close")) {
        close->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onCloseClick(s, t); });
    }
    engine::ui::Widget* model = find(rootWidget_, "Button_bg");
    auto* list = dynamic_cast<engine::ui::ScrollView*>(find(rootWidget_, "ScrollView"));
    if (model && list) {
        // The template stays in the layout but hidden; only its clones are seen.
        model->setVisible(false);
        // With the anchor on the bottom edge, a row's y is the height of its lower side, which the
        // placing in addRow counts on.
        model->setAnchorPoint({0.5f, 0});
        list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        list->setBounceEnabled(true);
        list->setBounceBoundaryRatios(0.1f, 0.05f);
        list->setContentSize(kListSize);
        // The inner height is exactly seven rows, so the topmost row ends at the container's upper
        // edge.
        list->setInnerContainerSize({kListSize.width, float(kDays) * model->getContentSize().height});
        for (int day = 1; day <= kDays; ++day) addRow(day, model, list);
    }
    schedule([this](float dt) { ShowLastTime(dt); }, 1.0f, kRedrawKey);
    setEnterPosition(taskButtonPosition());
    const engine::Director* director = engine::Director::getInstance();
    enterAction(rootWidget_, (director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize().width,
                                                                            director->getVisibleSize().height)) * 0.5f);
}

void TaskLayer::addRow(int day, engine::ui::Widget* model, engine::ui::ScrollView* list) {
    const int index = day - 1;
    TaskCell* cell = TaskCell::create();
    engine::ui::Widget* row = model->clone();
    if (!cell || !row) return;
    cell->setDay(day);
    // The tag is the position in taskCells_ that cellOf looks up, so rows have to be added in day
    // order, beginning with day 1.
    row->setTag(index);
    row->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTaskClick(s, t); });
    if (engine::ui::Widget* reopen = find(row, "Button_reset")) {
        // The reopen button carries the same tag as its row, so both tap handlers find the cell in
        // the same way.
        reopen->setTag(index);
        reopen->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onResetTaskClick(s, t); });
    }
    cell->bind(row);
    TaskModel* tasks = TaskModel::getInstance();
    setText(find(row, "BitmapLabel_42"), std::to_string(tasks->getNeedCoin(day)));
    // The goal text goes into all three labels once, because later redraws only switch panels and
    // update the time.
    for (const char* name : {"Label_Pass_Reset", "Label_Passing", "Label_Pass_Com"}) setText(find(row, name), tasks->getDes(day));
    addRewards(day, row);
    char level[32];
    std::snprintf(level, sizeof level, "ui/level%d.png", day);
    if (auto* picture = dynamic_cast<engine::ui::ImageView*>(find(row, "Image_level"))) {
        picture->loadTexture(level, engine::ui::TextureResType::PLIST);
    }
    // Positions grow upwards, so the order is turned round: with rows 200 high, day 1 stands at
    // 1200 and day 7 at 0.
    row->setPositionY(float(kDays - 1 - index) * row->getContentSize().height);
    list->addChild(row);
    // The clone comes from a hidden template and has to be shown explicitly.
    row->setVisible(true);
    cell->initWithDataNow();
    addChild(cell);
    // The layer owns the cell as a child, and taskCells_ only points to it for the redraws and the
    // tap lookup.
    taskCells_.push_back(cell);
}

// Rewards are placed side by side in the in-progress panel, so they appear and vanish with it.
// Without the item template or that panel the row simply has no rewards.
void TaskLayer::addRewards(int day, engine::ui::Widget* row) {
    engine::ui::Widget* model = find(row, "Panel_item");
    engine::ui::Widget* inProgress = find(row, "Panel_ing");
    if (!model || !inProgress) return;
    int k = 0;
    for (const auto& [id, count] : TaskModel::getInstance()->getItems(day)) {
        engine::ui::Widget* reward = model->clone();
        if (engine::Node* bubble = find(reward, "Image_bubble")) {
            bubble->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f, 1.0f, 1.1f));
        }
        // An item without a sprite still gets its bubble and count.
        if (engine::Sprite* icon = ToolFunc::getSpriteFromLoadedPlist(ItemModel::getInstance()->getItemIcon(uint32_t(id)))) {
            icon->setPosition({reward->getContentSize().width / 2, reward->getContentSize().height / 2});
            icon->setScale(0.6f);
            reward->addChild(icon, 1);
        }
        reward->setVisible(true);
        inProgress->addChild(reward);
        // Each reward moves one template width to the right: with the template at x 40 and 90
        // wide, the third one (k = 2) stands at 220.
        reward->setPositionX(model->getPositionX() + float(k) * model->getContentSize().width);
        setText(find(reward, "BitmapLabel_num"), "x" + std::to_string(count));
        ++k;
    }
}

void TaskLayer::ShowLastTime(float /*dt*/) {
    for (TaskCell* cell : taskCells_) cell->initWithDataNow();
}

void TaskLayer::updateUI(engine::Ref* /*sender*/) {
    UserDataModel::getInstance()->testTaskCom();
    ShowLastTime(0);
}

// Turns a tapped widget into its day's cell: tag 2 gives the cell of day 3. A sender that is no
// widget, or a tag outside the list, gives null, which both callers treat as a tap to ignore.
TaskCell* TaskLayer::cellOf(engine::Ref* sender) const {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    const int index = widget ? widget->getTag() : -1;
    return index >= 0 && index < int(taskCells_.size()) ? taskCells_[std::size_t(index)] : nullptr;
}

void TaskLayer::onTaskClick(engine::Ref* sender, TouchEventType type) {
    TaskCell* cell = type == TouchEventType::ENDED ? cellOf(sender) : nullptr;
    if (!cell) return;
    const int day = cell->getDay();
    UserDataModel* player = UserDataModel::getInstance();
    // Only a task that is met and not yet collected pays. The state changes to collected below, so
    // a second tap on the same row fails this test and merely redraws it.
    if (player->IsTaskCom(day) == TaskCell::kComplete) {
        engine::ui::Widget* panel = cell->getInProgress();
        // The reward animations start half a panel's size in from the panel's world position, or
        // from (0, 0) when the row has no such panel.
        const engine::Vec2 from = panel ? ToolFunc::getNodeWorldPos(panel) + engine::Vec2(panel->getContentSize().width / 2,
                                                                                        panel->getContentSize().height / 2)
                                        : engine::Vec2();
        AnimationManager* animations = AnimationManager::getInstance();
        int k = 0;
        for (const auto& [id, count] : TaskModel::getInstance()->getItems(day)) {
            if (id > kLastItemId) {
                player->addSilver(unsigned(count));
                animations->CoinGetCartoon(from, 8, this, 0);
            } else {
                player->getPackage()->addItem(uint32_t(id), uint16_t(count));
                animations->itemGetCartoon(from, id, this, k);
            }
            // k counts silver entries too, so an item's animation index is its place in the whole
            // reward list.
            ++k;
        }
        // Collected and closed are stored together: a reopened day left as reopened would keep
        // showing its in-progress panel, because TaskCell tests that state first.
        player->setTaskData(day, TaskCell::kCollected, TaskCell::kClosed, 0, true);
    }
    cell->initWithDataNow();
}

void TaskLayer::onResetTaskClick(engine::Ref* sender, TouchEventType type) {
    // Only one reopening may be under way. The confirmation handler reads no day from its sender,
    // so pendingResetDay_ is the sole record of which day was asked for, and a second tap must not
    // overwrite it.
    if (type != TouchEventType::ENDED || pendingResetDay_ != kNoneReopening) return;
    TaskCell* cell = cellOf(sender);
    if (!cell) return;
    pendingResetDay_ = cell->getDay();
    // Gold equal to the price is enough: at a price of 50, a player with 50 sends the request and
    // one with 49 gets the lack-of-coin screen. In that case the pending day is released again, or
    // later taps would be ignored.
    if (unsigned(TaskModel::getInstance()->getNeedCoin(pendingResetDay_)) > UserDataModel::getInstance()->getUserData().gold) {
        OtherScreens::showLackCoin();
        pendingResetDay_ = kNoneReopening;
        return;
    }
    sendResetTask(pendingResetDay_);
}

void TaskLayer::sendResetTask(int day) {
    tagGMPKG_TASK_RESTART_REQ request;
    request.token = UserDataModel::getInstance()->getUserData().token;
    request.day = uint8_t(day);
    ClientBase::Instance()->sendMsg(GMPKG_TASK_RESTART_REQ, &request, false);
}

// A confirmation with no reopening asked for changes nothing.
void TaskLayer::ResetTaskSuc(engine::Ref* /*sender*/) {
    if (pendingResetDay_ == kNoneReopening) return;
    UserDataModel* player = UserDataModel::getInstance();
    // The current time is stored as the start, and TaskCell counts the 86400 seconds from it.
    player->setTaskData(pendingResetDay_, TaskCell::kOpen, TaskCell::kReopened, int(ToolFunc::getCurrentTime()), true);
    // Gold is taken only here, after the confirmation, so a refused request costs nothing.
    chargeGold(TaskModel::getInstance()->getNeedCoin(pendingResetDay_), COIN_TASK_RESET);
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::MAINUI);
    // Cleared only after the state change and the charge, which both still need the day.
    pendingResetDay_ = kNoneReopening;
    player->testTaskCom();
    ShowLastTime(0);
}

// Nothing was changed or charged when the request went out, so freeing the slot is enough to let
// the player try again.
void TaskLayer::ResetTaskFail(engine::Ref* /*sender*/) { pendingResetDay_ = kNoneReopening; }

void TaskLayer::onCloseClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "guanbichuangkou.mp3");
    endAction(rootWidget_);
}
