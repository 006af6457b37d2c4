/*
 * Shows one picture at a time, taken from an image file, a texture or a sprite frame. Each change
 * of picture ends in show, which swaps frame, texture, name and content size together. The sprite
 * owns one reference to each non-null pointer it holds and gives it back on replacement or
 * destruction. A picture that cannot be found is turned away before show runs.
 */
#include "engine/render/Sprite.h"

#include "engine/render/CreateWith.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
const std::string& frameDisplayName(const SpriteFrame* frame) {
    return frame->getName().empty() ? frame->getTextureName() : frame->getName();
}
}  // namespace

Sprite* Sprite::create(const std::string& file) { return createWith(&Sprite::initWithFile, file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith(&Sprite::initWithSpriteFrameName, name);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createWith(&Sprite::initWithSpriteFrame, frame); }

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWith(&Sprite::initWithTexture, texture); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

// Gives the sprite no picture, so frame_ and texture_ may stay null until a setter is called.
bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture || !init()) return false;
    show(nullptr, texture, file, texture->getContentSize());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    // An unknown name arrives as null and is refused by initWithSpriteFrame.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

std::string Sprite::describe() const { return Node::describe() + " picture=\"" + pictureName_ + "\""; }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The image is looked up, not loaded, so this may be null; the sprite still gets its name and
    // size from the frame.
    Texture2D* sheetImage = TextureCache::getInstance()->getTextureForKey(frame->getTextureName());
    show(frame, sheetImage, frameDisplayName(frame), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("sprite frame %s is not loaded", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("image %s is missing or not a PNG", file.c_str());
        return;
    }
    show(nullptr, texture, file, texture->getContentSize());
}

void Sprite::setTexture(Texture2D* texture) {
    // Null is ignored without a log line, unlike a file that cannot be loaded.
    if (!texture) return;
    show(nullptr, texture, texture->getPath(), texture->getContentSize());
}

// Retains before releasing, so showing the picture already shown is harmless.
void Sprite::show(SpriteFrame* frame, Texture2D* texture, const std::string& pictureName, const Size& size) {
    // If the sprite held the last reference to the frame passed in, releasing first would destroy
    // it before it was stored again.
    if (frame) frame->retain();
    if (texture) texture->retain();
    if (frame_) frame_->release();
    if (texture_) texture_->release();
    frame_ = frame;
    texture_ = texture;
    pictureName_ = pictureName;
    // Runs on every change, so a content size set by hand lasts only until the next picture.
    setContentSize(size);
}

}  // namespace engine
