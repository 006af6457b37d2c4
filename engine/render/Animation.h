#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Frames shown one after another, each for `delayPerUnit` seconds, `loops` times over.
class Animation : public Ref {
public:
    // Null entries are left out; a loop count below 1 counts as 1.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    ~Animation() override;

    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    unsigned int getLoops() const { return loops_; }
    // Whether the sprite shows its own frame again once the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One pass over the frames; an Animate lasts this times the loop count.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;

    std::vector<SpriteFrame*> frames_;  // retained
    float delayPerUnit_ = 0.f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
