#include "scenes/AppDelegate.h"

#include "app/BasicScene.h"
#include "app/Controller.h"
#include "app/RechargePort.h"
#include "app/ResourceDecryption.h"
#include "base/ToolFunc.h"
#include "data/player/DBHelper.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/net/PackUnzipper.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"
#include "features/FeatureScreens.h"
#include "home/HomeScreens.h"
#include "net/payment/RechargeMethod.h"
#include "net/sync/PlayerLink.h"
#include "net/update/UpgradeLayer.h"
#include "scenes/SceneFactories.h"
#include "social/SocialScreens.h"

AppDelegate::AppDelegate() { ResourceDecryption::install(); }

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Random48::seed(ToolFunc::getCurrentTime());

    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("Blocksplash");
        view->setFrameSize(kFrameWidth, kFrameHeight);
        director->setOpenGLView(view);
    }
    engine::GLView* view = director->getOpenGLView();
    view->setViewPortInPoints(0, 0, kFrameWidth, kFrameHeight);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0 / 60);
    // The areas below reach the scenes and the game server through what start-up installs.
    SceneFactories::install();
    PlayerLink::install();
    HomeScreens::install();
    FeatureScreens::install();
    SocialScreens::install();
    RechargePort::send = [](int code, int price) { RechargeMethod::getInstance()->sendRechargeMsg(code, price); };

    // Files that a resource pack downloaded override the packaged ones; what a move into place
    // cut short by a killed process changed is put back first.
    const std::string downloads = UpgradeLayer::downloadDir() + "/";
    engine::PackUnzipper::restoreInterrupted(downloads);
    engine::FileUtils::getInstance()->addSearchPath(downloads, true);
    // Deriving the save's key takes tens of milliseconds: it runs while the update check does.
    DBHelper::shared()->startOpening();

    director->runWithScene(Controller::getInstance()->getSceneWithIndex(SCENE_UPGRADE, 1));
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
