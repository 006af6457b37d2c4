/*
 * Drives the app's launch from the update check through login and loading to the home scene, with
 * local servers in place of the remote ones. The fixture points the update and web services at two
 * fake HTTP servers and the game server at an unused port, so the scenes advance on canned replies
 * and timers. A test launches the app, then calls passUpdateCheck and passLogin in that order,
 * because the second helper expects the login scene the first one leaves running. Two short groups
 * at the end cover the device id lookup and the rebuilding of a destroyed singleton.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/Controller.h"
#include "app/DeviceInfo.h"
#include "base/Singleton.h"
#include "data/player/DBHelper.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/host/RecordingHostBridge.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/login/LoginLayer.h"
#include "net/login/LoginScene.h"
#include "net/login/WebLogin.h"
#include "net/update/UpdateService.h"
#include "net/update/UpgradeScene.h"
#include "scenes/AppDelegate.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "support/engine/AppFixture.h"
#include "support/engine/FakeHttpServer.h"
#include "support/net/FakeGameServer.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

class StartUpTest : public AppFixture {
protected:
    // The canned replies and endpoints must be in place before a test launches the app, since
    // launching leads straight into the update check. The ports are read from the running servers
    // and not fixed in the test.
    void SetUp() override {
        AppFixture::SetUp();
        updateService.setResponse("/validate.php", {200, "{\"ret\":0,\"msg\":{\"filelist\":[]}}"});
        UpdateService::setEndpoint("127.0.0.1", updateService.port());
        // The web service refuses the visitor (a code without a text), so the login screen moves
        // on by its own timer; the game server is never asked.
        webService.setResponse("/", {200, "{\"ret\":7}"});
        WebLogin::setServiceUrl(webService.url("/"));
        LoginLayer::setGameServer(FakeGameServer::host(), FakeGameServer::unusedPort());
    }
    // The endpoints are static settings and outlive this fixture object, while the two servers end
    // with it. Resetting them keeps a later test in the same process from calling a port that
    // nobody serves any more.
    void TearDown() override {
        ClientBase::Destroy();
        MsgPool::Destroy();
        WebLogin::setServiceUrl("");
        UpdateService::resetEndpoint();
        AppFixture::TearDown();
    }
    // The loopback update service has nothing new: frames until scene 1 hands over to the login.
    bool passUpdateCheck() {
        // The reply travels in real time, not in frame time, so the loop sleeps between frames:
        // 3000 rounds of 5 ms allow at least 15 seconds before the helper gives up.
        for (int frame = 0; frame < 3000 && !dynamic_cast<LoginScene*>(director()->getRunningScene()); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The scene is checked again because the loop also ends when its frames run out.
        return dynamic_cast<LoginScene*>(director()->getRunningScene()) != nullptr;
    }

    // Scene 2 offers the visitor button once everything is loaded; a tap logs in, and without the
    // game server's confirmation the loading scene follows on the sixth second.
    bool passLogin() {
        engine::Scene* login = director()->getRunningScene();
        if (!dynamic_cast<LoginScene*>(login)) return false;
        engine::ui::Widget* visitor = engine::ui::Helper::seekWidgetByName(login, "Button_Visitor");
        if (!visitor) return false;
        // The button is in the scene before it can be used, so the loop waits for its visibility
        // and not for its presence. With 2 ms a round the limit is at least 6 seconds.
        for (int frame = 0; frame < 3000 && !visitor->isVisible(); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!visitor->isVisible()) return false;
        tapNode(visitor);
        // This wait is counted in frames and needs no sleep. At 60 frames a second the sixth
        // second is over by frame 360, well inside the limit of 600.
        for (int frame = 0; frame < 600 && !dynamic_cast<LoadingScene*>(director()->getRunningScene()); ++frame) step();
        return dynamic_cast<LoadingScene*>(director()->getRunningScene()) != nullptr;
    }

    AppDelegate app;
    test_support::FakeHttpServer updateService;
    test_support::FakeHttpServer webService;
};

TEST_F(StartUpTest, LaunchSetsWindowDesignFrameRateAndDownloadPathFirst) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    engine::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Blocksplash");
    // The design size is twice the frame size on both axes (720 to 360, 1280 to 640), so EXACT_FIT
    // scales both by one half and distorts nothing.
    EXPECT_EQ(view->getFrameSize().width, 360);
    EXPECT_EQ(view->getFrameSize().height, 640);
    EXPECT_EQ(view->getViewPortRect().size.width, 360);
    EXPECT_EQ(view->getViewPortRect().size.height, 640);
    EXPECT_EQ(view->getDesignResolutionSize().width, 720);
    EXPECT_EQ(view->getDesignResolutionSize().height, 1280);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);

    // The order decides which copy of a file is found: the download directory comes before the
    // packaged resources. DownloadedFileWinsOverPackagedOne depends on it.
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths.front(), writableDir() + "download/");
    EXPECT_EQ(paths.back(), resourceDir() + "/");

    EXPECT_NE(dynamic_cast<UpgradeScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(StartUpTest, LaunchSeedsTheGeneratorWithTheWallClock) {
    app.applicationDidFinishLaunching();
    // The first number after launch must equal the first one after seeding with kFixedTime. That
    // also requires launch to draw nothing once it has seeded, or the two sequences would be a
    // step apart.
    const long drawn = engine::Random48::next();
    engine::Random48::seed(kFixedTime);
    EXPECT_EQ(drawn, engine::Random48::next());
}

TEST_F(StartUpTest, AnExistingViewIsKept) {
    engine::GLView* own = engine::GLView::create("host window");
    // Launch must adopt a view that is already set, yet still apply the 720-wide design resolution
    // to it.
    director()->setOpenGLView(own);
    app.applicationDidFinishLaunching();
    EXPECT_EQ(director()->getOpenGLView(), own);
    EXPECT_EQ(own->getDesignResolutionSize().width, 720);
}

TEST_F(StartUpTest, DownloadedFileWinsOverPackagedOne) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(writableDir() + "download/ui"));
    ASSERT_TRUE(files->writeStringToFile("{\"downloaded\": true}", writableDir() + "download/ui/quit.json"));
    app.applicationDidFinishLaunching();
    EXPECT_EQ(files->fullPathForFilename("ui/quit.json"), writableDir() + "download/ui/quit.json");
}

TEST_F(StartUpTest, ScenesGoUpdateLoginLoadingHomeAndLoadingStaysOneSecond) {
    app.applicationDidFinishLaunching();
    ASSERT_NE(dynamic_cast<UpgradeScene*>(director()->getRunningScene()), nullptr);
    ASSERT_TRUE(passUpdateCheck());
    EXPECT_EQ(updateService.requests().size(), 1u);
    ASSERT_TRUE(passLogin());
    EXPECT_EQ(webService.requests().size(), 1u);

    // Taken right after passLogin returns, which is the first moment the loading scene is seen
    // running, so the frames counted below cover its whole stay.
    const double loadingSince = director()->getVirtualTime();
    int frames = 0;
    while (dynamic_cast<LoadingScene*>(director()->getRunningScene()) && frames < 600) {
        step();
        ++frames;
    }
    auto* home = dynamic_cast<MainScene*>(director()->getRunningScene());
    ASSERT_NE(home, nullptr);
    // Sixty frames of 1/60 second make up the one-second stay. The virtual time is compared with a
    // tolerance because it is a sum of fractions.
    EXPECT_EQ(frames, 60);
    EXPECT_NEAR(director()->getVirtualTime() - loadingSince, LoadingScene::kStaySeconds, 1e-6);
    ASSERT_NE(home->getChildByTag(MainScene::kMainLayerTag), nullptr);
    EXPECT_EQ(home->getChildren().front(), home->getChildByTag(MainScene::kMainLayerTag));
}

// The save's key is derived once per run, on the worker that launch starts, although both the
// login screen and the loading scene load the save.
TEST_F(StartUpTest, TheSaveIsOpenedAndKeyedOnceOnTheWayHome) {
    DBHelper* save = DBHelper::shared();
    // The helper is shared and its counter may already have moved, so the test compares the
    // difference and not the total.
    const int opensBefore = save->getOpenCount();
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(passUpdateCheck());
    EXPECT_TRUE(save->isOpen());
    ASSERT_TRUE(passLogin());
    for (int frame = 0; frame < 600 && !dynamic_cast<MainScene*>(director()->getRunningScene()); ++frame) step();
    ASSERT_NE(dynamic_cast<MainScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(save->getOpenCount() - opensBefore, 1);
}

TEST_F(StartUpTest, BackgroundStopsFramesAndForegroundResumesTimersWhereTheyWere) {
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(passUpdateCheck());
    ASSERT_TRUE(passLogin());
    // The loading scene lasts 60 frames. 30 run before the pause and 29 after it, which makes 59
    // and leaves the scene in place; two more pass the limit. If the 600 steps in the background
    // counted, the scene would be gone at the first check.
    step(30);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    step(600);
    EXPECT_NE(dynamic_cast<LoadingScene*>(director()->getRunningScene()), nullptr);
    app.applicationWillEnterForeground();
    step(29);
    EXPECT_NE(dynamic_cast<LoadingScene*>(director()->getRunningScene()), nullptr);
    step(2);
    EXPECT_NE(dynamic_cast<MainScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(StartUpTest, SceneNumbersOutsideOneToFiveBuildNothing) {
    // 0 and 6 are the nearest values on either side of the valid range; the casts are needed
    // because the parameter is an enum.
    EXPECT_EQ(Controller::getInstance()->getSceneWithIndex(static_cast<SCENEINDEX>(0), 1), nullptr);
    EXPECT_EQ(Controller::getInstance()->getSceneWithIndex(static_cast<SCENEINDEX>(6), 1), nullptr);
}

}  // namespace

namespace {

// The host is asked at the time of the call, so the same DeviceInfo answers differently once a
// bridge is set. The recording host lives on the stack, which is why the earlier bridge must be
// put back before the test returns.
TEST(DeviceInfoTest, AsksTheHostAndIsEmptyWithoutOne) {
    engine::HostBridge* before = engine::HostBridge::getInstance();
    engine::HostBridge::setInstance(nullptr);
    EXPECT_EQ(DeviceInfo::getInstance()->getDeviceId(), "");
    engine::RecordingHostBridge host;
    host.setDeviceId("device-42");
    engine::HostBridge::setInstance(&host);
    EXPECT_EQ(DeviceInfo::getInstance()->getDeviceId(), "device-42");
    EXPECT_EQ(host.calls(), std::vector<std::string>{"getDeviceId"});
    engine::HostBridge::setInstance(before);
}

}  // namespace

namespace {

// The counters are static and so survive the instances they count, which lets the test see a
// destruction after the object is gone.
class Counted : public Singleton<Counted> {
public:
    Counted() { ++built; }
    ~Counted() override { ++destroyed; }
    static inline int built = 0;
    static inline int destroyed = 0;
};

TEST(SingletonTest, BuiltOnFirstUseAndBuiltAgainAfterDestroy) {
    Counted* first = Counted::Instance();
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(Counted::built, 1);
    Counted::Destroy();
    EXPECT_EQ(Counted::destroyed, 1);
    // With no instance left, a second Destroy does nothing, so the count stays at 1. The next
    // Instance call then builds a new object.
    Counted::Destroy();
    EXPECT_EQ(Counted::destroyed, 1);
    Counted::Instance();
    EXPECT_EQ(Counted::built, 2);
}

}  // namespace
