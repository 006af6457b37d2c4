#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}

// Loads a list of images into the texture cache in the background and reports the progress as a
// percentage. Each distinct existing image is requested once; an image that fails to load counts
// as done, so the report reaches 100 exactly once, after the last completion (at once when
// nothing is to load). Loaded images stay referenced until resetInstance(true).
class ResourceLoader : public engine::Ref, public Singleton<ResourceLoader> {
public:
    using ProgressCallback = void (engine::Ref::*)(float percent);

    void setResourceContent(const std::vector<std::string>& paths, bool append);
    void setCallBackFunc(engine::Ref* target, ProgressCallback callback);
    // A target that goes away while images are still loading calls this: later completions are
    // counted but reported to no one.
    void dropCallBackFunc(engine::Ref* target);
    void beginLoading();
    // Counts to 0, the path list emptied; with `dropTextures` the loaded images are let go.
    void resetInstance(bool dropTextures);
    void unloadAllCacheTex();

    int getLoadedCount() const { return loaded_; }
    int getRequestedCount() const { return requested_; }
    const std::vector<engine::Texture2D*>& getLoadedTextures() const { return textures_; }

private:
    friend class Singleton<ResourceLoader>;
    ResourceLoader();
    ~ResourceLoader() override;

    void loadingImageAsync(const std::string& path);
    void loadingCallBack(engine::Texture2D* texture);
    void callCallBackFunc();

    std::vector<std::string> paths_;
    std::vector<engine::Texture2D*> textures_;  // each holds one reference
    engine::Ref* target_ = nullptr;
    ProgressCallback callback_ = nullptr;
    int loaded_ = 0;
    int requested_ = 0;
    // Completions of an earlier beginLoading or reset are not counted.
    uint64_t round_ = 0;
};
