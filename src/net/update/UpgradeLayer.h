#pragma once

#include <memory>
#include <string>

#include "app/BasicLayer.h"
#include "engine/net/AssetsDownloader.h"

namespace engine {
class Label;
}

// Downloads one resource pack into the "download" folder of the writable directory and shows how
// far it got. The scene polls getOverState() to learn the outcome.
class UpgradeLayer : public BasicLayer, public engine::AssetsDownloaderDelegate {
public:
    enum OverState { kRunning = 0, kDone = 1, kFailed = 2 };

    ENGINE_CREATE_FUNC(UpgradeLayer)
    bool init() override;
    const char* typeName() const override { return "UpgradeLayer"; }

    // The storage folder: the writable directory followed by "download".
    static std::string downloadDir();
    bool initDownloadDir();
    void createAssetManager(const std::string& version, const std::string& file);

    void onError(int errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;

    int getOverState() const { return overState_; }
    const std::string& getVersion() const { return version_; }
    const std::string& getMessage() const;

    // Empties the label, the storage folder and the downloader's memory of the last version.
    void reset();

private:
    engine::Label* label_ = nullptr;
    std::unique_ptr<engine::AssetsDownloader> downloader_;
    std::string version_;
    int overState_ = kRunning;
};
