/*
 * Holds a stencil node next to its children and passes enter, exit and cleanup on to it by hand,
 * as the stencil is not a child. The node owns one reference to the stencil, taken in setStencil
 * and given back on a swap or in the destructor.
 */
#include "engine/render/ClippingNode.h"

#include <cstdio>

#include "engine/render/CreateWith.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return createWith(&ClippingNode::initWithStencil, stencil); }

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

std::string ClippingNode::describe() const {
    char extra[96];
    std::snprintf(extra, sizeof extra, " stencil=%s inverted=%d alphaThreshold=%.2f",
                  stencil_ ? stencil_->typeName() : "none", inverted_ ? 1 : 0, alphaThreshold_);
    return Node::describe() + extra;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that is already running from being entered twice.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

// A stencil swapped while on stage leaves and enters with the change.
void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, so a new one that only the old one kept alive
    // survives the swap.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

}  // namespace engine
