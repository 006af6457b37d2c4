/*
 * Maps names to animations, holding one reference per entry; lookups hand out the pointer without
 * retaining it for the caller.
 */
#include "engine/render/AnimationCache.h"

#include "engine/render/Animation.h"

namespace engine {

AnimationCache::~AnimationCache() {
    for (auto& entry : animations_) entry.second->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the removal: when the same animation is added again under its name, the
    // cache may hold its last reference.
    animation->retain();
    removeAnimation(name);
    animations_.emplace(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto found = animations_.find(name);
    if (found == animations_.end()) return;
    found->second->release();
    animations_.erase(found);
}

}  // namespace engine
