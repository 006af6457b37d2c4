#pragma once

#include "engine/render/Label.h"

namespace engine::ui {

// Takes a retained hold of `next` (may be null) in place of `*held`; text widgets keep the label
// that measures them this way, outside the scene graph.
inline void hold(Label** held, Label* next) {
    if (next) next->retain();
    if (*held) (*held)->release();
    *held = next;
}

}  // namespace engine::ui
