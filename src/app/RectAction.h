#pragma once

namespace engine {
class Sequence;
}

struct _RectConfig {
    float width = 0.f;
    float height = 0.f;
};

// Once around a rectangle by four relative moves at the same speed on every side.
class RectAction {
public:
    // Up, right, down, left. Null for a rectangle without height or with a negative width.
    static engine::Sequence* actionWithDuration(float duration, const _RectConfig& config);
    // The reverse loop: down, left, up, right.
    static engine::Sequence* actionWithDuration2(float duration, const _RectConfig& config);

private:
    static engine::Sequence* loop(float duration, const _RectConfig& config, float direction);
};
