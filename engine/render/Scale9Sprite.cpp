/*
 * Sets up a stretchable picture node from an image file or a cached sprite frame. Both routes only
 * look up the picture's size and pass it to initWithPicture; the texture or frame itself is not
 * stored, so the node keeps just a name and sizes.
 */
#include "engine/render/Scale9Sprite.h"

#include <cstdio>

#include "engine/render/CreateWith.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWith(&Scale9Sprite::initWithFile, file);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith(&Scale9Sprite::initWithSpriteFrameName, name);
}

bool Scale9Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithPicture(file, texture->getContentSize());
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // The frame has to be in the cache already; an unknown name makes the init fail.
    return frame && initWithPicture(name, frame->getOriginalSize());
}

bool Scale9Sprite::initWithPicture(const std::string& name, const Size& size) {
    if (!init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    pictureName_ = name;
    // Stored separately because setPreferredSize overwrites the content size.
    originalSize_ = size;
    setContentSize(size);
    return true;
}

std::string Scale9Sprite::describe() const {
    char insets[96];
    std::snprintf(insets, sizeof insets, " insets=(%.1f,%.1f,%.1f,%.1f)", capInsets_.origin.x, capInsets_.origin.y,
                  capInsets_.size.width, capInsets_.size.height);
    return Node::describe() + " picture=\"" + pictureName_ + "\"" + insets;
}

}  // namespace engine
