/*
 * Clears the process-wide marks that home-map tests touch, both before the base fixture starts and
 * after it ends, so that one test's unlocks, help lists or tutorial steps do not reach the next.
 * openHome keeps the map it builds in `home_`, and levelButton searches that map's floors, so it
 * gives null until a map is open.
 */
#include "HomeFixture.h"

#include "battle/GameResultLayerStatics.h"
#include "data/player/MailModels.h"
#include "data/player/TodayTask.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "home/MainLayer.h"
#include "home/SignInMakeUp.h"
#include "support/battle/GuideSteps.h"

void HomeFixture::SetUp() {
    resetMarks();
    ScreenFixture::SetUp();
}

void HomeFixture::TearDown() {
    // The callback set by recordSyncs captures this fixture, so the port is emptied before the
    // fixture goes away.
    player().setServerPort({});
    ScreenFixture::TearDown();
    resetMarks();
}

void HomeFixture::resetMarks() {
    GuideSteps::use({});
    MainLayer::immediateUnlock = false;
    MainLayer::hasStarAward = false;
    GameResultLayerStatics::isOpenGate = -1;
    HelpUnlockModel* help = HelpUnlockModel::getInstance();
    help->candidates.clear();
    help->chosenList.clear();
    help->begedList.clear();
    SignInMakeUp::destroyInstance();
    TodayTask::getInstance()->reset();
}

void HomeFixture::recordSyncs() {
    player().setLoginStatus(true);
    player().setServerPort({nullptr, [this](const UserDataModel&, int reason, bool) { syncs_.push_back(reason); }});
}

MainLayer* HomeFixture::openHome() {
    home_ = MainLayer::create();
    scene()->addChild(home_, 0, 0);
    step();
    return home_;
}

engine::ui::Button* HomeFixture::levelButton(int level) const {
    engine::ui::Button* found = nullptr;
    if (!home_ || !home_->getFloorList()) return nullptr;
    walk(home_->getFloorList(), [&](engine::Node* node) {
        auto* button = dynamic_cast<engine::ui::Button*>(node);
        // The walk goes on after a match, so `!found` keeps the first visible button.
        if (!found && button && button->getName().rfind("Button_barrier_1_", 0) == 0 && button->getTag() == level &&
            button->isVisible()) {
            found = button;
        }
    });
    return found;
}
