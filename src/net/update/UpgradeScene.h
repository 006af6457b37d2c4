#pragma once

#include <map>
#include <string>

#include "app/BasicScene.h"

namespace engine {
class HttpClient;
class HttpResponse;
}
class UpgradeLayer;

// Scene 1: asks the update service which resource packs exist, downloads the ones that belong to
// the version to run, one after another, and then goes on to the login scene whatever happened.
class UpgradeScene : public BasicScene {
public:
    struct tagVersionPack {
        std::string exeversion;
        std::string resourcesname;
    };

    static constexpr const char* kCurrentVersionKey = "current-version-codezd";
    static constexpr const char* kDownloadedVersionKey = "downloaded-version-codezd";
    static constexpr const char* kFirstVersion = "1.1.0";
    static constexpr float kDriverInterval = 0.1f;
    static constexpr const char* kWaitForSaveKey = "waitForSave";

    ENGINE_CREATE_FUNC(UpgradeScene)
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "UpgradeScene"; }

    // The digits of a version text read as one decimal number ("1.1.0" -> 110), 0 without digits.
    static unsigned int TransStringToUInt(const std::string& text);

    void HttpPost(const std::string& url);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void PraseJson(const std::string& body);
    // The answer of the "download the new version?" question: 1 confirms, 0 cancels.
    void buttonCallBack(engine::Node* button, int* choice);
    void upgrade(float);

    const std::map<std::string, tagVersionPack>& getPacks() const { return packs_; }
    const std::string& getTargetVersion() const { return targetVersion_; }

private:
    void startDriver();
    void goToLogin();

    std::map<std::string, tagVersionPack> packs_;
    std::string targetVersion_;
    std::string downloadedVersion_;
    UpgradeLayer* layer_ = nullptr;
    bool leaving_ = false;
};
