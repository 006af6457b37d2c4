/*
 * Creates sprite frames that are autoreleased, so a caller that wants to keep one has to retain
 * it.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect, bool rotated) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    frame->textureName_ = textureName;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->autorelease();
    return frame;
}

}  // namespace engine
