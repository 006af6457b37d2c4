/*
 * Resolves image names to full paths, reads the pixel size from the PNG header and keeps one
 * shared texture per full path. Synchronous and asynchronous loads both end in insert, where the
 * cache takes its own reference to the texture. An async completion may outlive the cache that
 * started it, so it carries that cache's id and looks the live one up again instead of holding a
 * pointer.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {
// Completions of loads started by an earlier cache must not touch its successor.
TextureCache* g_live = nullptr;
uint64_t g_lastId = 0;
}  // namespace

TextureCache::TextureCache() : id_(++g_lastId) { g_live = this; }

TextureCache::~TextureCache() {
    g_live = nullptr;
    removeAllTextures();
}

TextureCache* TextureCache::liveInstance(uint64_t id) {
    // A load begun under id 1 that ends while cache 2 is live gets null here, as does one that
    // ends with no cache at all.
    return g_live && g_live->id_ == id ? g_live : nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
    PngSize size;
    if (!readPngSize(FileUtils::getInstance()->getDataFromFile(fullPath), size)) return nullptr;
    return insert(fullPath, size);
}

void TextureCache::addImageAsync(const std::string& path, Completion done) {
    if (!done) done = [](Texture2D*) {};
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (Texture2D* cached = getTextureForKey(fullPath)) {
        done(cached);
        return;
    }
    if (fullPath.empty()) {
        // Posted rather than called, so a name that resolves to nothing does not complete inside
        // this call.
        MainThreadQueue::getInstance().post([done] { done(nullptr); });
        return;
    }
    loader_.load(fullPath, [id = id_, fullPath, done](bool ok, const PngSize& size) {
        TextureCache* cache = liveInstance(id);
        done(cache && ok ? cache->insert(fullPath, size) : nullptr);
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    // A full path hits on the first lookup and skips the path resolving.
    if (found == textures_.end()) found = textures_.find(FileUtils::getInstance()->fullPathForFilename(path));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::forgetDecoded(const void* surface) {
    for (auto& entry : textures_) entry.second->forgetDecoded(surface);
}

// A second load of the same file (an async load overtaken by a synchronous one) keeps the first.
Texture2D* TextureCache::insert(const std::string& fullPath, const PngSize& size) {
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second;
    Texture2D* texture = Texture2D::create(fullPath, size.width, size.height);
    if (!texture) return nullptr;
    // The map holds raw pointers; this reference, given back in removeAllTextures, keeps the
    // texture alive.
    texture->retain();
    textures_.emplace(fullPath, texture);
    return texture;
}

}  // namespace engine
