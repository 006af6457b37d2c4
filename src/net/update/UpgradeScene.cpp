/*
 * Checks for resource packs when the screen is entered and ends at the login scene. onEnter()
 * posts the check, and the reply fills packs_ and targetVersion_. Comparing the target with the
 * stored version decides between asking the player, going to login and starting the driver at
 * once. The driver calls upgrade() on a timer, which works through packs_ in key order with at
 * most one UpgradeLayer at a time. A failure or an empty packs_ leads to goToLogin(), which puts
 * itself off while the save is still opening.
 */
#include "net/update/UpgradeScene.h"

#include <rapidjson/document.h>

#include "app/Controller.h"
#include "app/PopupLayer.h"
#include "app/TipLayer.h"
#include "base/PathConfig.h"
#include "data/ChineseTextModel.h"
#include "data/JsonDataReader.h"
#include "data/player/DBHelper.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/services/BoundedJson.h"
#include "engine/services/UserDefault.h"
#include "net/payment/PurchaseInfo.h"
#include "net/update/UpdateService.h"
#include "net/update/UpgradeLayer.h"

namespace {

constexpr int kRefusedText = 51;
constexpr int kNewVersionQuestion = 59;

engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }

// One member of a one-member object in the file list, when it is there and a text.
bool textMember(const rapidjson::Value& element, const char* name, std::string& out) {
    if (!element.IsObject()) return false;
    const auto found = element.FindMember(name);
    if (found == element.MemberEnd() || !found->value.IsString()) return false;
    out.assign(found->value.GetString(), found->value.GetStringLength());
    return true;
}

}  // namespace

unsigned int UpgradeScene::TransStringToUInt(const std::string& text) {
    unsigned int value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') value = value * 10 + static_cast<unsigned int>(c - '0');
    }
    return value;
}

bool UpgradeScene::init() {
    if (!BasicScene::init()) return false;
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(PathConfig::RES_UI + "register_gamebg1.jpg");
    if (background) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        addChild(background);
    }
    // Loaded before the check is sent, since the question and the download label take their texts
    // from this model.
    JsonDataReader::initChineseTextData(PathConfig::RES_DATA + "ChineseText.json", ChineseTextModel::getInstance());
    // A text without digits counts as 0, below the 110 of kFirstVersion, so the first version is
    // stored; a later version stays as it is.
    if (TransStringToUInt(settings()->getStringForKey(kCurrentVersionKey)) < TransStringToUInt(kFirstVersion)) {
        settings()->setStringForKey(kCurrentVersionKey, kFirstVersion);
    }
    // Every start passes here first, so the host's purchase callback is connected before any
    // purchase can be started.
    PurchaseInfo::getInstance()->connectToHost();
    return true;
}

void UpgradeScene::onEnter() {
    BasicScene::onEnter();
    HttpPost(UpdateService::validateUrl());
}

void UpgradeScene::HttpPost(const std::string& url) {
    engine::HttpRequest request;
    request.setUrl(url);
    request.setRequestType(engine::HttpRequest::Type::POST);
    const std::string body = UpdateService::validateBody(UpdateService::todayText());
    request.setRequestData(body.data(), body.size());
    request.setTag("POST Upgrade");
    request.setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(std::move(request));
}

void UpgradeScene::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        goToLogin();
        return;
    }
    const std::vector<char>& data = response->getResponseData();
    PraseJson(std::string(data.begin(), data.end()));
    // packs_ is still empty after a refused or malformed reply, so this one test covers those
    // cases too.
    if (packs_.empty()) {
        goToLogin();
        return;
    }
    const unsigned int current = TransStringToUInt(settings()->getStringForKey(kCurrentVersionKey));
    const unsigned int target = TransStringToUInt(targetVersion_);
    // With "1.1.0" stored (110), a target of "1.2.0" (120) asks the player, "1.0.0" (100) goes to
    // login, and "1.1.0" starts the driver without a question.
    if (current < target) {
        PopupLayer::showMsg(ChineseTextModel::getInstance()->getVaData(kNewVersionQuestion, targetVersion_),
                            DIALOG_BUTTON_SELECTOR(UpgradeScene::buttonCallBack));
    } else if (current > target) {
        goToLogin();
    } else {
        startDriver();
    }
}

void UpgradeScene::PraseJson(const std::string& body) {
    rapidjson::Document document;
    if (!engine::parseBoundedJson(body.data(), body.size(), document) || !document.IsObject()) return;
    const auto ret = document.FindMember("ret");
    // A reply without "ret" is read on; one that has it must carry the integer 0.
    if (ret != document.MemberEnd() && !(ret->value.IsInt() && ret->value.GetInt() == 0)) {
        TipLayer::show(kRefusedText);
        return;
    }
    const auto msg = document.FindMember("msg");
    if (msg == document.MemberEnd() || !msg->value.IsObject()) return;
    const auto list = msg->value.FindMember("filelist");
    if (list == msg->value.MemberEnd() || !list->value.IsArray()) return;
    const rapidjson::SizeType size = list->value.Size();
    // The list is flat, with three one-member objects for each pack: exeversion, resourcesname,
    // version. Six entries make two packs; a length of 0 or 4 is refused whole.
    if (size < 3 || size % 3 != 0) return;

    for (rapidjson::SizeType i = 0; i < size; i += 3) {
        tagVersionPack pack;
        std::string version;
        if (!textMember(list->value[i], "exeversion", pack.exeversion) ||
            !textMember(list->value[i + 1], "resourcesname", pack.resourcesname) ||
            !textMember(list->value[i + 2], "version", version)) {
            // Groups read before the bad one stay in packs_.
            break;
        }
        if (TransStringToUInt(pack.exeversion) > TransStringToUInt(targetVersion_)) targetVersion_ = pack.exeversion;
        // emplace() keeps the earlier pack when a version is listed twice.
        packs_.emplace(version, pack);
    }
}

void UpgradeScene::buttonCallBack(engine::Node*, int* choice) {
    if (choice && *choice == 1) {
        // On confirmation only the pack whose own version equals the target is kept; without one
        // there is nothing to fetch.
        const auto pack = packs_.find(targetVersion_);
        if (pack == packs_.end()) {
            goToLogin();
            return;
        }
        // Copied first, because clear() invalidates the iterator.
        const auto kept = *pack;
        packs_.clear();
        packs_.insert(kept);
    } else {
        // Any other answer moves the target back to the stored version, so the driver fetches only
        // packs for that version that are newer than the last download.
        targetVersion_ = settings()->getStringForKey(kCurrentVersionKey);
        downloadedVersion_ = settings()->getStringForKey(kDownloadedVersionKey);
        if (downloadedVersion_.empty()) downloadedVersion_ = targetVersion_;
    }
    startDriver();
}

void UpgradeScene::upgrade(float) {
    if (layer_) {
        const int state = layer_->getOverState();
        if (state == UpgradeLayer::kRunning) return;
        if (state == UpgradeLayer::kFailed) {
            goToLogin();
            return;
        }
        downloadedVersion_ = layer_->getVersion();
        UpgradeLayer* done = layer_;
        layer_ = nullptr;
        done->removeFromParent();
        // Stored only once the download is done, so a failed one leaves the old values for the
        // next start.
        settings()->setStringForKey(kCurrentVersionKey, targetVersion_);
        settings()->setStringForKey(kDownloadedVersionKey, downloadedVersion_);
    }
    if (packs_.empty()) {
        goToLogin();
        return;
    }
    // A pack is fetched only when it belongs to the target version and is newer than the last
    // download; it stays listed until a later tick finds it no longer newer, then it goes.
    const auto first = packs_.begin();
    // Once "1.1.2" has been downloaded, 112 < 112 fails and the same tick erases that pack; the
    // next one is looked at a tick later.
    if (TransStringToUInt(downloadedVersion_) < TransStringToUInt(first->first) &&
        first->second.exeversion == targetVersion_) {
        layer_ = UpgradeLayer::create();
        if (!layer_) {
            goToLogin();
            return;
        }
        addChild(layer_);
        layer_->createAssetManager(first->first, first->second.resourcesname);
        return;
    }
    packs_.erase(first);
}

void UpgradeScene::startDriver() { schedule(ENGINE_SCHEDULE_SELECTOR(UpgradeScene::upgrade), kDriverInterval); }

void UpgradeScene::goToLogin() {
    // Stopped first, so that no tick starts another download during the wait for the save.
    unschedule(ENGINE_SCHEDULE_SELECTOR(UpgradeScene::upgrade));
    if (leaving_) return;
    // The login screen loads the save as it is built. The save's opening (the key derivation)
    // began with the game on a worker thread; this screen goes on drawing until it is done, so
    // that no frame waits for it.
    if (DBHelper::shared()->isOpening()) {
        scheduleOnce([this](float) { goToLogin(); }, 0, kWaitForSaveKey);
        return;
    }
    // Later calls return early on this flag, so the scene is replaced only once.
    leaving_ = true;
    Controller::getInstance()->replaceScene(SCENE_LOGIN, 1);
}
