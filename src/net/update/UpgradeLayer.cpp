/*
 * Shows the download of one pack in a label and keeps its outcome in overState_. init() has to run
 * first, since the callbacks and reset() write to the label it creates. createAssetManager() then
 * starts the downloader with this layer as its delegate. Progress changes only the text, while
 * success and failure also set the state.
 */
#include "net/update/UpgradeLayer.h"

#include "data/ChineseTextModel.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "net/update/UpdateService.h"

namespace {

constexpr int kConnectTimeoutSeconds = 3;

// Maps a downloader error to the id of the text to show; an unknown code shares text 54 with a
// network failure.
int errorText(int errorCode) {
    switch (errorCode) {
        case engine::AssetsDownloader::kCreateFile: return 55;
        case engine::AssetsDownloader::kNetwork: return 54;
        case engine::AssetsDownloader::kNoNewVersion: return 53;
        case engine::AssetsDownloader::kUncompress: return 56;
        default: return 54;
    }
}

}  // namespace

bool UpgradeLayer::init() {
    if (!BasicLayer::init()) return false;
    initDownloadDir();
    label_ = engine::Label::createWithSystemFont("", "Arial", 20);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    label_->setPosition(engine::Vec2(win.width / 2, win.height / 2 - 20));
    addChild(label_);
    return true;
}

std::string UpgradeLayer::downloadDir() { return engine::FileUtils::getInstance()->getWritablePath() + "download"; }

// Created 0755: only this app may change the files that override the packaged resources.
bool UpgradeLayer::initDownloadDir() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string dir = downloadDir();
    // An existing folder counts as success, so init() and reset() can both call this.
    return files->isDirectoryExist(dir) || files->createDirectory(dir);
}

void UpgradeLayer::createAssetManager(const std::string& version, const std::string& file) {
    downloader_ = std::make_unique<engine::AssetsDownloader>(UpdateService::packUrl(version, file),
                                                              UpdateService::versionFileUrl(version), downloadDir());
    downloader_->setDelegate(this);
    downloader_->setConnectionTimeout(kConnectTimeoutSeconds);
    // Set before update(), because the progress and success callbacks put version_ into their
    // texts.
    version_ = version;
    downloader_->update();
}

void UpgradeLayer::onProgress(int percent) {
    // A negative percentage leaves the previous text standing.
    if (percent < 0) return;
    label_->setString(ChineseTextModel::getInstance()->getVaData(57, version_, percent));
}

void UpgradeLayer::onSuccess() {
    label_->setString(ChineseTextModel::getInstance()->getVaData(58, version_));
    overState_ = kDone;
}

void UpgradeLayer::onError(int errorCode) {
    label_->setString(ChineseTextModel::getInstance()->getDataWithCheckPointNum(errorText(errorCode)));
    overState_ = kFailed;
}

const std::string& UpgradeLayer::getMessage() const { return label_->getString(); }

void UpgradeLayer::reset() {
    label_->setString("");
    engine::FileUtils::getInstance()->removeDirectory(downloadDir());
    // The remembered version goes together with the files; left behind, it would name a download
    // whose folder has just been removed.
    engine::UserDefault::getInstance()->deleteValueForKey(engine::AssetsDownloader::kVersionKey);
    initDownloadDir();
}
