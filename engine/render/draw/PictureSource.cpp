/*
 * Finds the image file and rectangle behind a picture name, which may be a sheet frame or a file
 * of its own. Both ways go through the texture cache, so a first lookup may read the file.
 */
#include "engine/render/draw/PictureSource.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
bool fromFrame(const std::string& name, PictureSource* out) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    // A frame whose sheet cannot be loaded counts as not found, which lets find try the name as a
    // file.
    Texture2D* texture = TextureCache::getInstance()->addImage(frame->getTextureName());
    if (!texture) return false;
    *out = PictureSource{texture->getPath(), frame->getRect(), frame->isRotated()};
    return true;
}

bool fromFile(const std::string& name, PictureSource* out) {
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return false;
    *out = PictureSource{texture->getPath(), Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height),
                         false};
    return true;
}
}  // namespace

// The flag sets the order; the other kind is still tried. On failure out is left untouched.
bool PictureSource::find(const std::string& name, bool preferFrame, PictureSource* out) {
    if (name.empty()) return false;
    return preferFrame ? (fromFrame(name, out) || fromFile(name, out)) : (fromFile(name, out) || fromFrame(name, out));
}

}  // namespace engine
