/*
 * Builds both loops from the same four moves; a direction of 1 or -1 flips the sign of each move.
 * As the moves are relative, the node may start anywhere and ends where it began.
 */
#include "app/RectAction.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"

engine::Sequence* RectAction::actionWithDuration(float duration, const _RectConfig& config) {
    return loop(duration, config, 1.f);
}

engine::Sequence* RectAction::actionWithDuration2(float duration, const _RectConfig& config) {
    return loop(duration, config, -1.f);
}

engine::Sequence* RectAction::loop(float duration, const _RectConfig& config, float direction) {
    const float w = config.width;
    const float h = config.height;
    // The height is a divisor below, so it must be above 0; written this way the test also turns
    // away NaN. A width of 0 passes and gives horizontal moves of no length and no time.
    if (!(h > 0) || w < 0) return nullptr;
    // The perimeter is 2h + 2w; a vertical side takes h of it, a horizontal side w.
    const float vertical = duration / (2 * w / h + 2);
    // Time is shared out by length: for 6 s, width 200 and height 100, a vertical side takes 6 /
    // (4 + 2) = 1 s and a horizontal one 2 s, together 6 s.
    const float horizontal = vertical * w / h;
    return engine::Sequence::create({engine::MoveBy::create(vertical, engine::Vec2(0, direction * h)),
                                     engine::MoveBy::create(horizontal, engine::Vec2(direction * w, 0)),
                                     engine::MoveBy::create(vertical, engine::Vec2(0, -direction * h)),
                                     engine::MoveBy::create(horizontal, engine::Vec2(-direction * w, 0))});
}
