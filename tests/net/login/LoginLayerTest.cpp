/*
 * Drives the login layer inside a running scene, with a fake web service, a fake game server and a
 * recording host in place of the real ones. Tests finish the picture loading, tap buttons or type,
 * step frames, and then read widgets, toasts, posted forms and the number of leave requests. A tap
 * posts the login form, the token in the answer leads to a login packet for the game server, and
 * the layer leaves on a confirmation or when its timer runs out. The user data, link and message
 * pool are shared singletons, so each test sets them up and tears them down.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/SoundPlayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHostBridge.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/login/LoginLayer.h"
#include "net/login/WebLogin.h"
#include "net/sync/PlayerLink.h"
#include "support/engine/AppFixture.h"
#include "support/engine/FakeHttpServer.h"
#include "support/net/FakeGameServer.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

class LoginLayerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A write to a connection closed by the other end then fails with an error instead of
        // ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        engine::HostBridge::setInstance(&host);
        host.setDeviceId("dev-42");
        UserDataModel::getInstance()->reset();
        PlayerLink::install();
        // The default answer is a successful one; tests that need the service to stay silent
        // replace it.
        web.setResponse("/", {200, R"({"ret":0,"msg":{"token":"tok-7"}})"});
        WebLogin::setServiceUrl(web.url("/"));
        LoginLayer::setGameServer(FakeGameServer::host(), gameServer.port());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        layer = LoginLayer::create();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the layer
        // without checking it.
        ASSERT_NE(layer, nullptr);
        // Leaving is only counted and no other scene is started, so a test can go on reading the
        // layer and stepping time afterwards.
        layer->setOnLeave([this] { ++leaves; });
        scene->addChild(layer);
    }
    void TearDown() override {
        // The link goes first, while the fake servers still exist: they are members and are
        // destroyed only after TearDown.
        ClientBase::Destroy();
        MsgPool::Destroy();
        WebLogin::setServiceUrl("");
        UserDataModel::getInstance()->reset();
        // The bridge pointer refers to a member of this fixture and must not outlive it.
        engine::HostBridge::setInstance(nullptr);
        AppFixture::TearDown();
    }

    engine::ui::Widget* widget(const char* name) const {
        // An open dialog is searched before the layer's root, so a name found in both means the
        // dialog's widget. The result is null when neither has it.
        engine::ui::Widget* found = layer->getDialog() ? engine::ui::Helper::seekWidgetByName(layer->getDialog(), name) : nullptr;
        return found ? found : engine::ui::Helper::seekWidgetByName(layer->getRoot(), name);
    }
    bool visible(const char* name) const { return widget(name) && widget(name)->isVisible(); }

    static std::string toastText() {
        const auto& children = director()->getRunningScene()->getChildren();
        // Walks the children from the newest back and stops at the first toast. No toast and a
        // toast without its label both give an empty string.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!dynamic_cast<TipLayer*>(*it)) continue;
            auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(*it, "Label_3"));
            return text ? text->getString() : std::string();
        }
        return {};
    }
    static std::string text(int id) { return ChineseTextModel::getInstance()->getDataWithCheckPointNum(id); }

    // Steps frames until the web service has `count` requests; bounded.
    std::vector<test_support::FakeHttpServer::Request> waitForPosts(std::size_t count) {
        // Sleeps and polls for at most 400 x 5 ms = 2 s and runs no frame itself. It returns
        // whatever has arrived, so callers check the size.
        for (int round = 0; round < 400 && web.requests().size() < count; ++round) usleep(5000);
        return web.requests();
    }

    // Frames until the preloader has loaded every picture and the visitor button shows; bounded.
    bool finishLoading() {
        // Loading moves on with the frames, so each round steps one; the sleeps alone add up to at
        // most 6 s.
        for (int frame = 0; frame < 3000 && !visible("Button_Visitor"); ++frame) {
            step();
            usleep(2000);
        }
        return visible("Button_Visitor");
    }

    void openDialog() {
        // The layer keeps this button hidden even when loading is done, so it is shown by hand
        // before the tap.
        widget("Button_Switch")->setVisible(true);
        tapNode(widget("Button_Switch"));
        ASSERT_NE(layer->getDialog(), nullptr);
    }
    void type(const char* fieldName, const std::string& typed) {
        auto* field = dynamic_cast<engine::ui::TextField*>(widget(fieldName));
        ASSERT_NE(field, nullptr);
        // The text goes in through the attached field, as keyboard input does, so the layer's
        // check of typed characters runs.
        field->attachWithIME();
        ASSERT_EQ(engine::ui::TextField::getAttached(), field);
        engine::ui::TextField::getAttached()->insertText(typed);
    }
    // The name must belong to an existing text field, since the cast is used without a check.
    std::string fieldText(const char* fieldName) const {
        return dynamic_cast<engine::ui::TextField*>(widget(fieldName))->getString();
    }

    engine::RecordingHostBridge host;
    test_support::FakeHttpServer web;
    FakeGameServer gameServer;
    engine::Scene* scene = nullptr;
    LoginLayer* layer = nullptr;
    int leaves = 0;  // times the layer asked to leave its scene
};

TEST_F(LoginLayerTest, FullyLoadedTheScreenOffersOnlyTheVisitorButton) {
    for (const char* name : {"Button_Visitor", "Button_Weibo", "Button_QQ", "Button_Switch", "Button_Switch_0"})
        EXPECT_FALSE(visible(name)) << name;
    EXPECT_TRUE(visible("Loading"));
    // Progress is reported by hand here instead of waiting for the preloader: 40 keeps the loading
    // bar, 100 swaps it for the visitor button.
    layer->onResourceLoaded(40);
    EXPECT_TRUE(visible("Loading_bg"));
    layer->onResourceLoaded(100);
    EXPECT_FALSE(visible("Loading_bg"));
    EXPECT_TRUE(visible("Button_Visitor"));
    for (const char* name : {"Button_Weibo", "Button_QQ", "Button_Switch", "Button_Switch_0"})
        EXPECT_FALSE(visible(name)) << name;
}

// The login screen reads the save and turns the stored sound setting into the two switches:
// bit 1 the music, bit 0 the effects.
TEST_F(LoginLayerTest, TheStoredSoundSettingSetsTheMusicAndEffectSwitches) {
    struct Case {
        unsigned stored;
        bool music, effects;
    };
    SoundPlayer* sound = SoundPlayer::getInstance();
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.stored);
        UserDataModel::getInstance()->setMusic(c.stored);
        UserDataModel::getInstance()->reset();  // only the save holds the setting now
        // Both switches start opposite to the expected state, so a match can only come from
        // creating the layer.
        sound->setAllBackGroundSoundStatus(!c.music);
        sound->setAllEffectSoundStatus(!c.effects);
        LoginLayer* built = LoginLayer::create();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(UserDataModel::getInstance()->getUserData().music, c.stored);
        EXPECT_EQ(sound->getAllBackGroundSoundStatus(), c.music);
        EXPECT_EQ(sound->getAllEffectSoundStatus(), c.effects);
        step();
    }
}

TEST_F(LoginLayerTest, AVisitorTapLogsInWithTheDeviceIdAndTheTokenReachesTheGameServer) {
    ASSERT_TRUE(finishLoading());
    tapNode(widget("Button_Visitor"));
    const auto posts = waitForPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    // Without a stored account the device id serves as account, password and phone model, and the
    // flag is 0.
    EXPECT_EQ(posts[0].body, WebLogin::buildForm("dev-42", "dev-42", "dev-42", 0));
    EXPECT_FALSE(visible("Button_Visitor"));
    ASSERT_NE(layer->getStatusText(), nullptr);
    EXPECT_EQ(layer->getStatusText()->getString(), "Login[0]");

    // Steps and short waits alternate, because the web answer needs frames to be handled before
    // the login packet can go out.
    for (int frame = 0; frame < 50 && !gameServer.waitForPackets(1, std::chrono::milliseconds(10)); ++frame) step();
    ASSERT_EQ(gameServer.packets().size(), 1u);
    EXPECT_EQ(gameServer.packets()[0].msgId, 1001);
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().token, "tok-7");
}

TEST_F(LoginLayerTest, AStoredAccountLogsInWithItsPasswordAndFlagOne) {
    // With a stored account the flag becomes 1 and the device id remains only as the phone model.
    UserDataModel::getInstance()->getUserData().userID = "alice";
    UserDataModel::getInstance()->getUserData().passwd = "secret1";
    ASSERT_TRUE(finishLoading());
    tapNode(widget("Button_Visitor"));
    const auto posts = waitForPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, WebLogin::buildForm("alice", "secret1", "dev-42", 1));
}

TEST_F(LoginLayerTest, WithoutAnAnswerTheSixthTickStartsTheLoadingScene) {
    // A stalled service gives neither token nor error, which leaves the timer as the only way out.
    web.setResponse("/", {200, "", test_support::FakeHttpServer::Behaviour::Stall});
    ASSERT_TRUE(finishLoading());
    tapNode(widget("Button_Visitor"));
    // One tick a second: 5.5 s gives five ticks and "Login[5]". The next 0.6 s reaches 6.1 s and
    // with it the sixth tick, which leaves.
    stepSeconds(5.5);
    ASSERT_EQ(leaves, 0);
    EXPECT_EQ(layer->getStatusText()->getString(), "Login[5]");
    stepSeconds(0.6);
    EXPECT_EQ(leaves, 1);
    stepSeconds(2);
    EXPECT_EQ(leaves, 1) << "the timer stops when it leaves";
}

TEST_F(LoginLayerTest, TheGameServersConfirmationLeavesAtOnce) {
    web.setResponse("/", {200, "", test_support::FakeHttpServer::Behaviour::Stall});
    ASSERT_TRUE(finishLoading());
    tapNode(widget("Button_Visitor"));
    stepSeconds(2.1);
    EXPECT_EQ(layer->getStatusText()->getString(), "Login[2]");
    EXPECT_EQ(leaves, 0);
    // Posts the key directly in place of a server reply. Only two ticks have passed and the web
    // service is stalled, so the leave can come from nothing else.
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::LoginSuc);
    step();
    EXPECT_EQ(leaves, 1);
}

TEST_F(LoginLayerTest, TheAccountDialogChecksItsFieldsBeforeSending) {
    struct Case {
        const char* account;
        const char* password;
        int toast;  // 0: sent
    };
    // Passwords of 6 to 12 characters pass: 5 and 13 characters give text 88, while 6 and 12 are
    // sent. An empty account or password has a text of its own.
    const Case cases[] = {
        {"", "secret1", 81}, {"alice", "", 82}, {"alice", "12345", 88}, {"alice", "1234567890123", 88},
        {"alice", "123456", 0}, {"bob", "123456789012", 0},
    };
    openDialog();
    std::size_t sent = 0;
    for (const Case& c : cases) {
        dynamic_cast<engine::ui::TextField*>(widget("TextField_zhanghao"))->setString(c.account);
        dynamic_cast<engine::ui::TextField*>(widget("TextField_mima"))->setString(c.password);
        tapNode(widget("Button_yes"));
        if (c.toast) {
            // toastText() is also empty when no toast exists, so an empty expected text would
            // match without one.
            ASSERT_FALSE(text(c.toast).empty());
            EXPECT_EQ(toastText(), text(c.toast)) << c.password;
            continue;
        }
        // Refused rows do not raise this count, so a request sent by one of them would upset the
        // size check of a later row.
        ++sent;
        const auto posts = waitForPosts(sent);
        ASSERT_EQ(posts.size(), sent);
        EXPECT_EQ(posts.back().body, WebLogin::buildForm(c.account, c.password, "dev-42", 1));
        EXPECT_EQ(UserDataModel::getInstance()->getUserData().userID, c.account);
        EXPECT_NE(layer->getDialog(), nullptr);
    }
}

TEST_F(LoginLayerTest, TypingASpaceControlOrNonAsciiCharacterEmptiesTheField) {
    openDialog();
    for (const char* field : {"TextField_zhanghao", "TextField_mima"}) {
        // A space, a tab, a two-byte UTF-8 letter and the delete character 0x7f, one for each kind
        // of refused input.
        for (const std::string& bad : {std::string(" "), std::string("\t"), std::string("\xc3\xa9"), std::string("\x7f")}) {
            // Valid text comes first to show that a bad character clears the whole field and is
            // not merely dropped. The cleared field is also what lets the next round read exactly
            // "abc".
            type(field, "abc");
            EXPECT_EQ(fieldText(field), "abc");
            type(field, bad);
            EXPECT_EQ(fieldText(field), "") << field;
            ASSERT_FALSE(text(80).empty());
            EXPECT_EQ(toastText(), text(80));
        }
    }
    tapNode(widget("Button_no"));
    EXPECT_EQ(layer->getDialog(), nullptr);
}

}  // namespace
