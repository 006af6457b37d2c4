#pragma once

#include "engine/core/Node.h"

// The base of every board piece.
class BasicNode : public engine::Node {
public:
    bool init() override { return engine::Node::init(); }
};
