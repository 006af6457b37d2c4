#pragma once

#include "engine/core/Scene.h"

// A screen another area registers; here it only shows that it was asked for.
class StandInScreen : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StandInScreen)
    const char* typeName() const override { return "StandInScreen"; }
};
