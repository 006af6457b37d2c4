/*
 * Builds a reference-counted frame list that holds one reference per stored entry, so a frame
 * listed twice is retained twice and released twice.
 */
#include "engine/render/Animation.h"

#include <algorithm>

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    auto* animation = new (std::nothrow) Animation();
    if (!animation) return nullptr;
    for (SpriteFrame* frame : frames) {
        if (!frame) continue;
        frame->retain();
        animation->frames_.push_back(frame);
    }
    animation->delayPerUnit_ = std::max(0.f, delayPerUnit);
    // Animate multiplies by this count, so 0 would give it no duration and an empty index range.
    animation->loops_ = std::max(1u, loops);
    animation->autorelease();
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

}  // namespace engine
