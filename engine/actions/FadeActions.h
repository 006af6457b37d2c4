#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Changes the target's opacity (0 to 255) to the given value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

// Fades to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// Changes the target's colour to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B start_;
    Color3B end_;
};

// Hides and shows the target `times` times over the duration: each blink is hidden for its first
// half and shown for its second. With no blinks the target stays hidden for the whole duration.
// At the end the target gets back the visibility it had at the start; stopped early, it keeps
// whatever it has, so a caller that hides it and stops the blink leaves it hidden.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int times_ = 0;
    bool originalVisible_ = true;
};

}  // namespace engine
