/*
 * Changes a node's opacity, colour or visibility over time. startWithTarget reads the node's
 * present value, and update sets a new one worked out from the progress t, so nothing adds up from
 * frame to frame. clone passes on the settings alone, and a copy reads its own start value when it
 * is run.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

using actionlerp::lerp;

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAndInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // From 255 to 0, t = 0.5 gives 127.5, which is rounded to 128.
    if (target_) target_->setOpacity(lerp(start_, end_, t));
}

// Starts from the opacity the node has, not from 0, so a node that is already opaque shows no
// change.
FadeIn* FadeIn::create(float duration) { return createAndInit<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) { return createAndInit<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, const Color3B& color) { return createAndInit<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) target_->setColor({lerp(start_.r, end_.r, t), lerp(start_.g, end_.g, t), lerp(start_.b, end_.b, t)});
}

Blink* Blink::create(float duration, int times) { return createAndInit<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    times_ = times < 0 ? 0 : times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // Needed because the phase at t = 1 is 0 for any whole number of blinks, which would leave the
    // target hidden.
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With two blinks, t = 0.25 gives phase 0.5 (hidden), t = 0.3 gives 0.6 (shown) and t = 0.5
    // gives 0 (hidden again).
    const float phase = std::fmod(t * static_cast<float>(times_), 1.f);
    target_->setVisible(phase > 0.5f);
}

}  // namespace engine
