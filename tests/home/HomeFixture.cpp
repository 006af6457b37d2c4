#include "HomeFixture.h"

#include <cstdlib>
#include <ctime>
#include <functional>

#include "app/ScreenRegistry.h"
#include "battle/GameResultLayerStatics.h"
#include "data/BarrierModel.h"
#include "data/DataModelOperater.h"
#include "data/ItemModel.h"
#include "data/LevelGridModels.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "data/player/Package.h"
#include "data/player/Rank.h"
#include "data/player/RecipeCounters.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/MainLayer.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "support/battle/GuideSteps.h"

namespace {

class TestScene : public BasicScene {
public:
    ENGINE_CREATE_FUNC(TestScene)
};

void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) walk(child, visit);
}

}  // namespace

void HomeFixture::SetUp() {
    AppFixture::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    resetModels();
    db_ = std::make_unique<DBHelper>(writableDir() + "home.db", "home-test");
    DBHelper::setShared(db_.get());
    // Tests may replace rows; every test starts from the shipped tables.
    ItemModel::getInstance()->clear();
    BarrierModel::getInstance()->clear();
    DataModelOperater::getInstance()->initAllDataModel();
    scene_ = TestScene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    step();
}

void HomeFixture::TearDown() {
    engine::Director::getInstance()->reset();
    ClientBase::Destroy();
    MsgPool::Destroy();
    DBHelper::setShared(nullptr);
    db_.reset();
    resetModels();
    AppFixture::TearDown();
}

void HomeFixture::resetModels() {
    UserDataModel::getInstance()->reset();
    RecipeCounters::getInstance()->reset();
    SigninModel::getInstance()->reset();
    Friends::getInstance()->setData({});
    Rank::getInstance()->setFriendRankList({});
    Rank::getInstance()->setAllRankList({});
    AddFriendModel::getInstance()->mailList.clear();
    AddFriendModel::getInstance()->answeredList.clear();
    FreeSpiritModel::getInstance()->mailList.clear();
    FreeSpiritModel::getInstance()->answeredList.clear();
    HelpUnlockModel::getInstance()->mailList.clear();
    HelpUnlockModel::getInstance()->answeredList.clear();
    ScreenRegistry::getInstance()->clear();
    GuideSteps::use({});
    MainLayer::hasOpen = false;
    MainLayer::isCatJump = false;
    MainLayer::hasStarAward = false;
    MainLayer::immediateUnlock = false;
    MainLayer::hasSync = false;
    GameResultLayerStatics::isOpenGate = -1;
}

UserDataModel& HomeFixture::player() { return *UserDataModel::getInstance(); }
UserData& HomeFixture::data() { return UserDataModel::getInstance()->getUserData(); }

void HomeFixture::pass(int level, int stars) {
    const int score = int(BarrierModel::getInstance()->getStarScore(uint32_t(level), stars));
    player().setBarrierData(level, score, stars, false);
}

void HomeFixture::passAll(int count, int stars) {
    for (int level = 1; level <= count; ++level) pass(level, stars);
}

void HomeFixture::setLevelCount(int count) {
    std::map<int, std::string> levels;
    for (int level = 1; level <= count; ++level) levels[level] = "0";
    CheckPointDataModel::getInstance()->setData(levels);
}

int HomeFixture::lastShippedLevel() {
    const auto& levels = CheckPointDataModel::getInstance()->getAllData();
    return levels.empty() ? 0 : levels.rbegin()->first;
}

MainLayer* HomeFixture::openHome() {
    home_ = MainLayer::create();
    scene_->addChild(home_, 0, 0);
    step();
    return home_;
}

engine::ui::Button* HomeFixture::levelButton(int level) const {
    engine::ui::Button* found = nullptr;
    if (!home_ || !home_->getFloorList()) return nullptr;
    walk(home_->getFloorList(), [&](engine::Node* node) {
        auto* button = dynamic_cast<engine::ui::Button*>(node);
        if (!found && button && button->getName().rfind("Button_barrier_1_", 0) == 0 && button->getTag() == level &&
            button->isVisible()) {
            found = button;
        }
    });
    return found;
}

engine::ui::Widget* HomeFixture::widget(const std::string& name) const {
    return engine::ui::Helper::seekWidgetByName(scene_, name);
}

std::vector<engine::Node*> HomeFixture::nodesOfType(const std::string& type) const {
    std::vector<engine::Node*> nodes;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        if (type == node->typeName()) nodes.push_back(node);
    });
    return nodes;
}

std::string HomeFixture::toastText() const {
    std::string text;
    for (engine::Node* toast : nodesOfType("TipLayer")) {
        walk(toast, [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::ui::Text*>(node)) text = label->getString();
        });
    }
    return text;
}

std::size_t HomeFixture::sentCount() { return ClientBase::Instance()->pendingPacketCount(); }
