/*
 * Turns an action's progress from 0 to 1 into a frame index counted across all loops and shows
 * that frame on the sprite. Starting retains the sprite's current frame and texture, updates
 * change the picture, and stopping may restore it before releasing both. The Animation is shared,
 * not copied, so clones play the same one.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Progress arrives as a float fraction; without this margin a frame due exactly on a frame
// boundary could show one frame late.
constexpr double kUnitMargin = 1e-4;
}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new (std::nothrow) Animate();
    if (!animate) return nullptr;
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animation->retain();
    animate->animation_ = animation;
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    forgetOriginalPicture();
    if (animation_) animation_->release();
}

Animate* Animate::clone() const { return create(animation_); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    forgetOriginalPicture();
    sprite_ = dynamic_cast<Sprite*>(target);
    shownIndex_ = -1;
    if (!sprite_) return;
    originalFrame_ = sprite_->getSpriteFrame();
    originalTexture_ = sprite_->getTexture();
    if (originalFrame_) originalFrame_->retain();
    if (originalTexture_) originalTexture_->retain();
}

void Animate::stop() {
    // Restoring comes before the release below, which may drop the last reference to the picture.
    // The texture is used only when the sprite had no frame.
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        if (originalFrame_) {
            sprite_->setSpriteFrame(originalFrame_);
        } else if (originalTexture_) {
            sprite_->setTexture(originalTexture_);
        }
    }
    forgetOriginalPicture();
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const std::vector<SpriteFrame*>& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const long units = static_cast<long>(frames.size()) * animation_->getLoops();
    // With 4 frames and 2 loops, units is 8: t = 0.375 gives index 3, and t = 1 gives 8, clamped
    // to 7, which shows frame 7 % 4 = 3. The empty check above keeps units - 1 from going below 0.
    const long index = std::clamp(static_cast<long>(std::floor(double(t) * units + kUnitMargin)), 0L, units - 1);
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[static_cast<std::size_t>(index) % frames.size()]);
}

void Animate::forgetOriginalPicture() {
    if (originalFrame_) originalFrame_->release();
    if (originalTexture_) originalTexture_->release();
    originalFrame_ = nullptr;
    originalTexture_ = nullptr;
}

}  // namespace engine
