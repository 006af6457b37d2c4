/*
 * Requests a list of images from the engine's texture cache and turns the completions into a
 * percentage for one target. Set the paths and the callback, then call beginLoading(); each
 * completion comes back through loadingCallBack, which counts it, keeps the texture and reports. A
 * round number ties completions to the run that asked for them.
 */
#include "app/ResourceLoader.h"

#include <set>

#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

ResourceLoader::ResourceLoader() { resetInstance(true); }

ResourceLoader::~ResourceLoader() { unloadAllCacheTex(); }

void ResourceLoader::setResourceContent(const std::vector<std::string>& paths, bool append) {
    if (!append) paths_.clear();
    paths_.insert(paths_.end(), paths.begin(), paths.end());
}

void ResourceLoader::setCallBackFunc(engine::Ref* target, ProgressCallback callback) {
    target_ = target;
    callback_ = callback;
}

void ResourceLoader::dropCallBackFunc(engine::Ref* target) {
    if (target_ != target) return;
    target_ = nullptr;
    callback_ = nullptr;
}

void ResourceLoader::resetInstance(bool dropTextures) {
    // Makes completions still under way stale before the counts are cleared; otherwise they would
    // be added to the next run.
    ++round_;
    loaded_ = 0;
    requested_ = 0;
    paths_.clear();
    if (dropTextures) unloadAllCacheTex();
}

void ResourceLoader::unloadAllCacheTex() {
    // Gives back this loader's own references only; the texture cache itself is not touched.
    for (engine::Texture2D* texture : textures_) texture->release();
    textures_.clear();
}

void ResourceLoader::beginLoading() {
    ++round_;
    loaded_ = 0;
    // Every request is counted before the first one is made: an image already in the cache
    // completes inside addImageAsync and must already see the final count.
    std::vector<std::string> requests;
    std::set<std::string> seen;
    for (const std::string& path : paths_) {
        if (seen.insert(path).second && engine::FileUtils::getInstance()->isFileExist(path)) requests.push_back(path);
    }
    requested_ = static_cast<int>(requests.size());
    if (requests.empty()) {
        callCallBackFunc();
        return;
    }
    // The loop runs over a local list, so a callback that changes paths_ during an immediate
    // completion does not disturb it.
    for (const std::string& path : requests) loadingImageAsync(path);
}

void ResourceLoader::loadingImageAsync(const std::string& path) {
    // `round` is a copy taken at request time: an image asked for in round 3 that completes in
    // round 4 is neither counted nor retained here.
    engine::TextureCache::getInstance()->addImageAsync(path, [this, round = round_](engine::Texture2D* texture) {
        if (round == round_) loadingCallBack(texture);
    });
}

void ResourceLoader::loadingCallBack(engine::Texture2D* texture) {
    // If a callback resets the loader during the request loop, the remaining requests carry the
    // new round but meet a requested count of 0 and stop here.
    if (loaded_ >= requested_) return;
    ++loaded_;
    if (texture) {
        texture->retain();
        textures_.push_back(texture);
    }
    callCallBackFunc();
}

// One of four images done reports 25. With nothing to load both counts become 1 and the report is
// 100, which also avoids dividing by zero; without a target the counts stay 0.
void ResourceLoader::callCallBackFunc() {
    if (!target_ || !callback_) return;
    float percent = 0;
    if (loaded_ != 0) {
        if (requested_ == 0) requested_ = 1;
        percent = loaded_ * 100.f / requested_;
    } else if (requested_ == 0) {
        loaded_ = requested_ = 1;
        percent = 100.f;
    }
    (target_->*callback_)(percent);
}
