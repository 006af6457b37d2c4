#pragma once

#include "engine/core/Action.h"
#include "engine/render/Animation.h"

namespace engine {

class Sprite;
class Texture2D;

// Plays an animation on a sprite: frame i (counting on over the loops) is shown from i x delay
// on, the last frame at the end. A target that is not a sprite is left alone. When the
// animation asks for it, the sprite's own picture comes back once the action stops.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_; }

private:
    Animate() = default;
    void forgetOriginalPicture();

    Animation* animation_ = nullptr;  // retained
    Sprite* sprite_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;    // retained while running
    Texture2D* originalTexture_ = nullptr;    // retained while running
    long shownIndex_ = -1;
};

}  // namespace engine
