#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/services/ServiceInstance.h"

namespace engine {

// The images known to the game, keyed by full path. Sizes come from the PNG header; only a
// drawing surface decodes, and keeps its decoded image with the cached texture. A missing file or one that is not a PNG gives null.
class TextureCache : public ServiceInstance<TextureCache> {
public:
    using Completion = std::function<void(Texture2D*)>;

    Texture2D* addImage(const std::string& path);
    // An image already cached completes at once, inside this call. Otherwise the file is read on
    // a worker thread and `done` runs on the main thread in a later frame, with null when the
    // load failed or the cache was destroyed meanwhile.
    void addImageAsync(const std::string& path, Completion done);
    // `path` as given to addImage (relative names are resolved through the search paths).
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();
    // Drops what a drawing surface decoded of every cached image (the surface is going away).
    void forgetDecoded(const void* surface);
    std::size_t textureCount() const { return textures_.size(); }

private:
    friend class ServiceInstance<TextureCache>;
    TextureCache();
    ~TextureCache();

    static TextureCache* liveInstance(uint64_t id);
    Texture2D* insert(const std::string& fullPath, const PngSize& size);

    uint64_t id_;
    // Looked up for every sprite frame shown, by a full path: hashed, not compared prefix by prefix.
    std::unordered_map<std::string, Texture2D*> textures_;
    ImageLoader loader_;
};

}  // namespace engine
