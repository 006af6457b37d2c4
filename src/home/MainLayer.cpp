/*
 * Builds the home map in layers and moves it as the player scrolls. The constructor subscribes to
 * notifications and asks for the friends; init then settles the first-launch day, loads the
 * pictures and stacks background, clouds, floor list and top bar. Each entry scrolls the list to
 * the player's floor, and the first one also asks for the tutorial step. Scroll events pass their
 * vertical change to the two clouds, which follow at a fifth of the speed. A one-second timer
 * drives the energy clock.
 */
#include "home/MainLayer.h"

#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/NewbieGuideMgr.h"
#include "data/player/Friends.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "home/HomeSheet.h"

namespace {

constexpr int kBackgroundZOrder = 8192;
constexpr int kCloudZOrder = 8448;
constexpr int kFloorListZOrder = 8704;
constexpr const char* kEnergyClockKey = "ShowIconTimeLimit";

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

void sendFriendsOpen() {
    tagGMPKG_FRIENDS_OPEN_REQ request;
    request.token = UserDataModel::getInstance()->getUserData().token;
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_OPEN_REQ, &request, false);
}

}  // namespace

MainLayer::MainLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(MainLayer::updateUI), ObserverName::MAINUI, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(MainLayer::showIconTip), ObserverName::MAIN_ICON_TIP,
                         nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(MainLayer::layoutFloor), ObserverName::MAINLAYERSTATUS,
                         nullptr);
    // Emptied before the request goes out, so the rows of an earlier map do not stand in for the
    // new answer.
    Friends::getInstance()->setData({});
    sendFriendsOpen();
    showDiscountMark_ = true;
    SoundPlayer::getInstance()->playBackGroundSound(PathConfig::RES_SOUND + "beijingzhuti.mp3", true);
}

// The hub was given this object as the target, so each registration of the constructor needs its
// removal here; a later post would otherwise aim at a freed map.
MainLayer::~MainLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::MAINUI);
    hub->removeObserver(this, ObserverName::MAIN_ICON_TIP);
    hub->removeObserver(this, ObserverName::MAINLAYERSTATUS);
}

bool MainLayer::init() {
    if (!BasicLayer::init()) return false;
    NewbieGuideMgr* guide = NewbieGuideMgr::Instance();
    guide->setCanJumpStep(false);
    UserDataModel* player = UserDataModel::getInstance();
    UserData& data = player->getUserData();
    // Read before the block below fills the day in; afterwards the field could no longer tell a
    // first launch, and askTutorialStep depends on the flag.
    firstLaunch_ = data.fristPlayDay == 0;
    if (firstLaunch_) {
        // The first-play day goes into the row that setPhyStartTime writes, so that one write
        // keeps both and quitting at once does not replay the first launch.
        const long now = ToolFunc::getCurrentTime();
        data.fristPlayDay = uint32_t(now);
        player->setPhyStartTime(unsigned(now));
    }
    // Must come before loadGUILayer: the floors take their lanterns and stars from the frame cache
    // by name.
    loadHomeSheet();
    loadGUILayer();
    showFuncIcon(this);
    if (data.fristPlayDay != 0) player->SynchronizeUserData(COIN_SERVER_SYNC, false);
    return true;
}

// Asked once the map is on the running scene and scrolled: the floor-lock step finds its button
// there, through the scene's child with tag 0.
void MainLayer::askTutorialStep() {
    NewbieGuideMgr* guide = NewbieGuideMgr::Instance();
    if (firstLaunch_) {
        guide->CheckNewbieGuide(2, NEWBIE_START_CONTINUE);
        return;
    }
    const int step = int(UserDataModel::getInstance()->getUserData().step);
    // The tens of the step name the level it belongs to. Step 153 gives 15: with 12 levels passed
    // the guide is asked for 150, the start of that group, and with 15 passed for 153 itself.
    const int floorStep = step / 10;
    if (UserDataModel::getInstance()->getMaxPassedBarrier() < floorStep) {
        guide->CheckNewbieGuide(floorStep * 10, NEWBIE_START_MAIN);
    } else {
        guide->CheckNewbieGuide(step, NEWBIE_START_MAIN);
    }
}

void MainLayer::loadGUILayer() {
    if (engine::ui::Widget* background = engine::ui::LayoutReader::load("ui/main_bground.json")) {
        addChild(background, kBackgroundZOrder);
    }
    layoutCloud();
    // Has to run before layoutFloor, which returns at once while there is no list.
    loadListView();
    layoutFloor(nullptr);
    layoutIcon();
    // Called once by hand, as the schedule fires only after its first second.
    ShowIconTimeLimit(0);
    schedule([this](float dt) { ShowIconTimeLimit(dt); }, 1.0f, kEnergyClockKey);
}

void MainLayer::onEnter() {
    BasicLayer::onEnter();
    setListPersent();
    UserDataModel::getInstance()->getPackage()->unLoadTempItem();
    // onEnter runs again whenever the map comes back, so the flag limits the question to the first
    // entry.
    if (!tutorialAsked_) askTutorialStep();
    tutorialAsked_ = true;
}

void MainLayer::onExit() { BasicLayer::onExit(); }

void MainLayer::layoutCloud() {
    cloudLayers_[0] = engine::ui::LayoutReader::load("ui/main_cloud.json");
    cloudLayers_[1] = engine::ui::LayoutReader::load("ui/main_cloud2.json");
    // The second cloud starts one screen above the first; testCloudMove relies on this distance of
    // one height when it moves a cloud round.
    if (cloudLayers_[1]) cloudLayers_[1]->setPosition({0, winSize().height});
    for (engine::ui::Widget* cloud : cloudLayers_) {
        if (cloud) addChild(cloud, kCloudZOrder);
    }
}

void MainLayer::loadListView() {
    const engine::Size size = winSize();
    floorList_ = engine::ui::ListView::create();
    floorList_->setTag(kFloorListTag);
    floorList_->setBounceBoundaryRatios(0.1f, 0.05f);
    floorList_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    floorList_->setBounceEnabled(true);
    floorList_->setContentSize(size);
    floorList_->setPosition({0, 0});
    addChild(floorList_, kFloorListZOrder, kFloorListTag);

    engine::ui::Layout* model = engine::ui::Layout::create();
    model->setTouchEnabled(true);
    model->setContentSize(size);
    if (engine::ui::Widget* floor = engine::ui::LayoutReader::load("ui/main_floor_next.json")) {
        floor->setPosition({0, 0});
        model->addChild(floor);
    }
    floorList_->setItemModel(model);
    floorList_->addEventListener([this](engine::Ref* sender, engine::ui::ScrollView::EventType type) {
        selectedItemEventScrollView(sender, type);
    });
}

// ---- clouds

void MainLayer::selectedItemEventScrollView(engine::Ref* /*sender*/, engine::ui::ScrollView::EventType type) {
    // Any other event clears the last position, and (0, 0) stands for "none yet". The next scroll
    // event then only records where it starts, so the clouds do not leap by the distance between
    // two drags.
    if (type != engine::ui::ScrollView::EventType::SCROLLING) {
        lastInnerPosition_ = engine::Vec2(0, 0);
        return;
    }
    const float height = winSize().height;
    const engine::Vec2 inner = floorList_->getInnerContainerPosition();
    // Positions outside the twelve screens, such as a bounce past either end, neither move the
    // clouds nor become the last position.
    if (!(inner.y > -11 * height && inner.y <= 0)) return;
    if (lastInnerPosition_.x != 0 || lastInnerPosition_.y != 0) testCloudMove(inner.y - lastInnerPosition_.y);
    lastInnerPosition_ = inner;
}

void MainLayer::testCloudMove(float delta) {
    // References into the array, so that the swaps below last beyond this call: entry 0 remains
    // the lower cloud and entry 1 the upper.
    engine::ui::Widget*& a = cloudLayers_[0];
    engine::ui::Widget*& b = cloudLayers_[1];
    if (!a || !b) return;
    const float height = winSize().height;
    float step = 0.2f * delta;
    if (delta >= 0) {
        // With a height of 1000, a at 0 and b at 1000, b has left at the top. It goes to -1000 and
        // becomes a; a change of 100 then moves the pair by 20, to -980 and 20.
        if (b->getPositionY() >= height) {
            b->setPositionY(a->getPositionY() - height);
            std::swap(a, b);
        }
        // The upper cloud stops exactly at the screen's height, where the next upward move sends
        // it round.
        if (height - b->getPositionY() <= step) step = height - b->getPositionY();
    } else {
        if (a->getPositionY() <= -height) {
            a->setPositionY(b->getPositionY() + height);
            std::swap(a, b);
        }
        if (height + b->getPositionY() <= step) step = height + b->getPositionY();
    }
    a->setPositionY(a->getPositionY() + step);
    b->setPositionY(b->getPositionY() + step);
}

// ---- scroll position

float MainLayer::listPercent(int maxPassed) {
    const int floor = maxPassed / kLevelsPerFloor;
    const int rest = maxPassed % kLevelsPerFloor;
    // Whole-number division: floor 0 gives 100, floor 1 gives 91 and floor 12 gives 0.
    const int base = ((12 - floor) * 100) / 12;
    float percent = float(rest < 9 ? base : base - 2);
    // Fine adjustment within the floor. 30 passed levels give floor 2 and rest 6, so 83 less 2.08,
    // about 80.9. Totals of 0 to 2 are left out, as adding to their 100 would pass the bottom of
    // the list.
    if (maxPassed > 11 || rest > 2) {
        if (rest == 0 || rest == 1) percent += 25.f / 12;
        else if (rest >= 5 && rest <= 7) percent -= 25.f / 12;
        else if (rest >= 8 && rest <= 10) percent -= 50.f / 12;
    }
    return percent;
}

void MainLayer::setListPersent() {
    if (!floorList_) return;
    floorList_->jumpToPercentVertical(listPercent(UserDataModel::getInstance()->getMaxPassedBarrier()));
}
