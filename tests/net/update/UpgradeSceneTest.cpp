/*
 * Runs the start-up update flow against a local HTTP server. The upgrade scene posts a signed
 * version check, reads the file list in the reply, then either goes on to the login scene,
 * downloads packs at once or asks the player first. Tests set the canned replies before start(),
 * push frames with runUntil() until the scene changes, and then compare the requests the server
 * logged, the messages the layer showed and the two version keys in the settings.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "app/Controller.h"
#include "app/PopupLayer.h"
#include "data/ChineseTextModel.h"
#include "data/JsonDataReader.h"
#include "engine/core/Director.h"
#include "engine/net/Md5.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "net/login/LoginScene.h"
#include "net/update/UpdateService.h"
#include "net/update/UpgradeLayer.h"
#include "net/update/UpgradeScene.h"
#include "support/engine/AppFixture.h"
#include "support/engine/FakeHttpServer.h"

namespace {

using test_support::FakeHttpServer;

engine::Director* director() { return engine::Director::getInstance(); }
engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }

// The signing text goes last, so callers pass the request's texts joined in order and unescaped.
std::string sig(const std::string& texts) { return engine::md5Hex(texts + BuildSettings::kSignText5); }

// A file list of (exeversion, resourcesname, version) triples.
std::string fileList(const std::vector<std::vector<std::string>>& packs) {
    // Each pack becomes three neighbouring objects with one key each, so two packs give a list of
    // 6. The texts go in unescaped and must not hold quotes or backslashes.
    std::string list;
    for (const auto& pack : packs) {
        if (!list.empty()) list += ",";
        list += "{\"exeversion\":\"" + pack[0] + "\"},{\"resourcesname\":\"" + pack[1] + "\"},{\"version\":\"" +
                pack[2] + "\"}";
    }
    return "{\"ret\":0,\"msg\":{\"filelist\":[" + list + "]}}";
}

// Makes a one-entry archive with minizip at scratch, returns its bytes and deletes the file, so
// the archive can be served as a reply body. The result is empty when scratch cannot be created.
std::string buildZip(const std::string& scratch, const std::string& name, const std::string& content) {
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return "";
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
    // The central directory is written on close, so the file is complete only after this and must
    // not be read sooner.
    zipClose(zip, nullptr);
    std::string bytes = engine::FileUtils::getInstance()->getDataFromFile(scratch);
    std::remove(scratch.c_str());
    return bytes;
}

// The controller's factories, the service endpoint and the settings are process-wide, so TearDown
// undoes each of them to keep one test's setup out of the next.
class UpgradeSceneTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::UserDefault::destroyInstance();  // the settings of this test's writable folder
        // A fatal failure in SetUp makes gtest skip the test body, so no test waits on a server
        // that never came up.
        ASSERT_TRUE(server.isListening());
        UpdateService::setEndpoint("127.0.0.1", server.port());
        Controller::getInstance()->setSceneFactory(SCENE_UPGRADE, [](int) -> BasicScene* { return UpgradeScene::create(); });
        Controller::getInstance()->setSceneFactory(SCENE_LOGIN, [](int) -> BasicScene* { return LoginScene::create(); });
    }
    void TearDown() override {
        Controller::getInstance()->setSceneFactory(SCENE_UPGRADE, nullptr);
        Controller::getInstance()->setSceneFactory(SCENE_LOGIN, nullptr);
        UpdateService::resetEndpoint();
        AppFixture::TearDown();
        // Dropped again after the base teardown, so the next test cannot read this one's version
        // keys from the cached instance.
        engine::UserDefault::destroyInstance();
    }

    void start() {
        director()->runWithScene(Controller::getInstance()->getSceneWithIndex(SCENE_UPGRADE, 1));
        step();
    }
    UpgradeScene* upgradeScene() { return dynamic_cast<UpgradeScene*>(director()->getRunningScene()); }
    bool atLogin() { return dynamic_cast<LoginScene*>(director()->getRunningScene()) != nullptr; }

    // Frames until `done` holds, pausing between them so the HTTP and download workers progress.
    template <class Done>
    bool runUntil(Done done) {
        // Gives up after 3000 frames, at least 15 seconds of pauses at 5 ms each. done is asked
        // once more at the end, so it must bear repeated calls, and a condition met by the last
        // frame still counts.
        for (int frame = 0; frame < 3000 && !done(); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Every label text the download layer shows on the way to the login scene.
    // The download layer shown last is held while it is read: the frame that shows its last message
    // can also be the frame whose scene change releases it, and that message must still be read.
    std::vector<std::string> runToLoginRecordingMessages() {
        std::vector<std::string> messages;
        UpgradeLayer* layer = nullptr;
        runUntil([&] {
            // A new layer replaces the held one, so at most one reference is outstanding at the
            // end, which the release after the loop gives back.
            if (UpgradeLayer* shown = downloadLayer(); shown && shown != layer) {
                shown->retain();
                if (layer) layer->release();
                layer = shown;
            }
            // Only a change of text is recorded, so frames that repeat a message add nothing,
            // while a message that returns after another is listed again.
            if (layer && !layer->getMessage().empty() &&
                (messages.empty() || messages.back() != layer->getMessage())) {
                messages.push_back(layer->getMessage());
            }
            return atLogin();
        });
        if (layer) layer->release();
        return messages;
    }
    UpgradeLayer* downloadLayer() {
        // Looks among the scene's direct children only; null means that no download layer is shown
        // or that the upgrade scene is gone.
        UpgradeScene* scene = upgradeScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<UpgradeLayer*>(child)) return layer;
        }
        return nullptr;
    }
    PopupLayer* question() {
        UpgradeScene* scene = upgradeScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<PopupLayer*>(child)) return dialog;
        }
        return nullptr;
    }
    void answer(const char* buttonName) {
        PopupLayer* dialog = question();
        // A fatal assertion in a helper returns from the helper alone; the test goes on after it.
        ASSERT_NE(dialog, nullptr);
        step(12);  // let it pop in
        tapNode(engine::ui::Helper::seekWidgetByName(dialog, buttonName));
    }
    std::vector<std::string> pathsAsked() const {
        std::vector<std::string> paths;
        // path leaves out the query; tests that check parameters and signature read target
        // instead.
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }
    std::string text(int id) { return ChineseTextModel::getInstance()->getDataWithCheckPointNum(id); }

    FakeHttpServer server;
};

TEST_F(UpgradeSceneTest, VersionNumbersAreTheDigitsReadAsOneNumber) {
    // Digits are joined and other characters dropped: 1.10.3 gives 1103, a1b2 gives 12, and a text
    // without digits gives 0.
    const struct {
        const char* text;
        unsigned int number;
    } cases[] = {{"1.1.0", 110}, {"1.2", 12}, {"1.10.3", 1103}, {"", 0}, {"v.x", 0}, {"a1b2", 12}};
    for (const auto& c : cases) EXPECT_EQ(UpgradeScene::TransStringToUInt(c.text), c.number) << c.text;
}

TEST_F(UpgradeSceneTest, RequestsAreSignedWithTheBuildsSigningText) {
    // Noon UTC keeps the local day at the 20th in every usual time zone.
    engine::WallClock::setFixed(1797768000);  // 2026-12-20 12:00:00 UTC
    // The date is made of plain struct tm values: 126 years since 1900, month 11 counted from 0,
    // day 20.
    EXPECT_EQ(UpdateService::todayText(), "1261120");
    EXPECT_EQ(UpdateService::validateBody("1261120"),
              "pname=Blocksplash&date=1261120&sig=" + sig("Blocksplash1261120"));
    const std::string root = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    EXPECT_EQ(UpdateService::versionFileUrl("1.2.0"),
              root + "version.php?pname=Blocksplash&v=1.2.0&sig=" + sig("Blocksplash1.2.0"));
    EXPECT_EQ(UpdateService::packUrl("1.2.0", "p.zip"),
              root + "download.php?pname=Blocksplash&v=1.2.0&file=p.zip&sig=" + sig("Blocksplash1.2.0p.zip"));
    // A file name from the reply cannot add parameters of its own; the signature covers it as sent.
    EXPECT_EQ(UpdateService::packUrl("1", "a&v=9#x"),
              root + "download.php?pname=Blocksplash&v=1&file=a%26v%3D9%23x&sig=" + sig("Blocksplash1a&v=9#x"));
}

TEST_F(UpgradeSceneTest, FirstStartStoresTheFirstVersionAndPostsTheSignedCheck) {
    server.setResponse("/validate.php", {200, fileList({})});
    start();
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kCurrentVersionKey), "1.1.0");
    ASSERT_TRUE(runUntil([&] { return atLogin(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/validate.php");
    const std::string date = UpdateService::todayText();
    EXPECT_EQ(requests[0].body, "pname=Blocksplash&date=" + date + "&sig=" + sig("Blocksplash" + date));
}

// Every reply that brings nothing to download leads to the login scene with the stored version kept.
TEST_F(UpgradeSceneTest, NothingToDownloadGoesOnToLogin) {
    // The server error carries a list that would otherwise bring an update, so it is the status
    // 500 that must stop it. A list of 4 does not divide into triples. 1.0.9 reads as 109, below
    // the 115 of the stored 1.1.5.
    const struct {
        const char* name;
        FakeHttpServer::Response reply;
    } cases[] = {
        {"refused by the service", {200, "{\"ret\":1}"}},
        {"not json", {200, "<html>"}},
        {"server error", {500, fileList({{"1.2.0", "p.zip", "1.2.0"}})}},
        {"a list of 4", {200, "{\"ret\":0,\"msg\":{\"filelist\":[{\"exeversion\":\"1.2.0\"},{\"resourcesname\":\"p\"},"
                              "{\"version\":\"1.2.0\"},{\"exeversion\":\"1.3.0\"}]}}"}},
        {"older than installed", {200, fileList({{"1.0.9", "p.zip", "1.0.9"}})}},
        {"no connection", {200, "", FakeHttpServer::Behaviour::Close}},
        // 2 MB that a recursive parser would overflow its stack on.
        {"a million nested arrays",
         {200, "{\"ret\":0,\"msg\":{\"filelist\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setStringForKey(UpgradeScene::kCurrentVersionKey, "1.1.5");
        server.setResponse("/validate.php", c.reply);
        // Replaces the login scene the previous round ended on; otherwise atLogin() would hold at
        // once and prove nothing.
        start();
        EXPECT_TRUE(runUntil([&] { return atLogin(); }));
        EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kCurrentVersionKey), "1.1.5");
    }
    EXPECT_EQ(pathsAsked(), std::vector<std::string>(7, "/validate.php"));
}

TEST_F(UpgradeSceneTest, AnUnreachableServiceGoesOnToLogin) {
    UpdateService::setEndpoint("127.0.0.1", FakeHttpServer::refusedPort());
    start();
    EXPECT_TRUE(runUntil([&] { return atLogin(); }));
}

TEST_F(UpgradeSceneTest, PacksOfTheRunningVersionDownloadInOrderAndBothKeysAreStored) {
    const std::string scratch = writableDir() + "build.zip";
    // The reply is out of order: 1.1.2 comes before 1.1.1, yet a.zip is fetched first. old.zip
    // belongs to 1.0.0 rather than the running 1.1.0 and is never asked for.
    server.setResponse("/validate.php", {200, fileList({{"1.1.0", "b.zip", "1.1.2"},
                                                         {"1.0.0", "old.zip", "1.0.5"},
                                                         {"1.1.0", "a.zip", "1.1.1"}})});
    server.setResponse("/version.php", {200, "1.1.x"});
    server.setResponse("/download.php", {200, buildZip(scratch, "ui/new.txt", "fresh")});
    start();
    const std::vector<std::string> messages = runToLoginRecordingMessages();
    ASSERT_TRUE(atLogin());

    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[1], "/version.php?pname=Blocksplash&v=1.1.1&sig=" + sig("Blocksplash1.1.1"));
    EXPECT_EQ(targets[2], "/download.php?pname=Blocksplash&v=1.1.1&file=a.zip&sig=" + sig("Blocksplash1.1.1a.zip"));
    // The second pack names the same version file text as the first, so the downloader has nothing new.
    EXPECT_EQ(targets[3], "/version.php?pname=Blocksplash&v=1.1.2&sig=" + sig("Blocksplash1.1.2"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getDataFromFile(writableDir() + "download/ui/new.txt"), "fresh");
    // Packs for the running version leave the current version at 1.1.0. The downloaded key stays
    // at 1.1.1, since the pass for 1.1.2 fetched no pack.
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kCurrentVersionKey), "1.1.0");
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kDownloadedVersionKey), "1.1.1");
    ASSERT_FALSE(messages.empty());
    // Text 53 is what the layer shows for downloader error 2, here the outcome of the second pack;
    // the flow still reaches the login scene.
    EXPECT_EQ(messages.back(), text(53));
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Version 1.1.1 is installed."), messages.end());
}

TEST_F(UpgradeSceneTest, ANewerVersionIsDownloadedWithProgressOnceConfirmed) {
    const std::string scratch = writableDir() + "build.zip";
    // The reply offers a pack for the running version and a newer version; the newer one wins, so
    // a.zip is never requested.
    server.setResponse("/validate.php", {200, fileList({{"1.1.0", "a.zip", "1.1.1"}, {"1.2.0", "c.zip", "1.2.0"}})});
    server.setResponse("/version.php", {200, "1.2.0"});
    server.setResponse("/download.php", {200, buildZip(scratch, "ui/new.txt", std::string(200000, 'x'))});
    start();
    ASSERT_TRUE(runUntil([&] { return question() != nullptr; }));
    auto* asked = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(question(), "Label_neirong"));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getString(), "Version 1.2.0 is available. Download it now?");
    answer("Button_queding");
    const std::vector<std::string> messages = runToLoginRecordingMessages();
    ASSERT_TRUE(atLogin());

    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"/validate.php", "/version.php", "/download.php"}));
    EXPECT_EQ(server.requests()[2].target,
              "/download.php?pname=Blocksplash&v=1.2.0&file=c.zip&sig=" + sig("Blocksplash1.2.0c.zip"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Version 1.2.0 is installed.");
    // A pack for a new version moves both keys, unlike packs of the running version, which leave
    // the current one alone.
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kCurrentVersionKey), "1.2.0");
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kDownloadedVersionKey), "1.2.0");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writableDir() + "download/ui/new.txt"));
}

TEST_F(UpgradeSceneTest, CancellingKeepsTheInstalledVersionAndGoesOnToLogin) {
    server.setResponse("/validate.php", {200, fileList({{"1.2.0", "c.zip", "1.2.0"}})});
    start();
    ASSERT_TRUE(runUntil([&] { return question() != nullptr; }));
    answer("Button_quxiao");
    EXPECT_TRUE(runUntil([&] { return atLogin(); }));
    EXPECT_EQ(pathsAsked(), std::vector<std::string>{"/validate.php"});
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kCurrentVersionKey), "1.1.0");
}

TEST_F(UpgradeSceneTest, ADownloadFailureShowsItsTextAndEndsTheUpdate) {
    // Two packs are due, but the connection closes on the first version file. The failure ends the
    // whole update, so version.php is asked once and b.zip's turn never comes.
    server.setResponse("/validate.php", {200, fileList({{"1.1.0", "a.zip", "1.1.1"}, {"1.1.0", "b.zip", "1.1.2"}})});
    server.setResponse("/version.php", {200, "", FakeHttpServer::Behaviour::Close});
    start();
    const std::vector<std::string> messages = runToLoginRecordingMessages();
    ASSERT_TRUE(atLogin());
    EXPECT_EQ(messages, std::vector<std::string>{text(54)});
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"/validate.php", "/version.php"}));
    EXPECT_EQ(settings()->getStringForKey(UpgradeScene::kDownloadedVersionKey), "");
}

TEST_F(UpgradeSceneTest, TheLayerShowsProgressAndEachDownloaderErrorByItsText) {
    // No scene runs in this test, so the text table is loaded here before text() reads from it.
    JsonDataReader::initChineseTextData("data/ChineseText.json", ChineseTextModel::getInstance());
    UpgradeLayer* layer = UpgradeLayer::create();
    ASSERT_NE(layer, nullptr);
    // The layer has no parent to own it, so this reference keeps it alive until the release at the
    // end.
    layer->retain();
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(writableDir() + "download"));
    layer->onProgress(42);
    EXPECT_EQ(layer->getMessage(), "Downloading version : 42%");
    // A negative percentage is ignored: the message stays at 42% and the state stays running.
    layer->onProgress(-1);
    EXPECT_EQ(layer->getMessage(), "Downloading version : 42%");
    EXPECT_EQ(layer->getOverState(), UpgradeLayer::kRunning);
    layer->onSuccess();
    EXPECT_EQ(layer->getOverState(), UpgradeLayer::kDone);

    const struct {
        int code;
        int textId;
    } errors[] = {{0, 55}, {1, 54}, {2, 53}, {3, 56}};
    // The same layer is reused after success, so each error must replace the previous message, and
    // the first one also the done state. The texts do not follow the code order: 0 gives 55 and 1
    // gives 54.
    for (const auto& e : errors) {
        layer->onError(e.code);
        EXPECT_EQ(layer->getMessage(), text(e.textId)) << e.code;
        EXPECT_EQ(layer->getOverState(), UpgradeLayer::kFailed);
    }
    layer->release();
}

}  // namespace
