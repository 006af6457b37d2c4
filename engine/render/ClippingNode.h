#pragma once

#include "engine/core/Node.h"

namespace engine {

// Shows its children only where the stencil node (or, inverted, only where it is not) has
// pixels with an alpha above the threshold. The stencil is not a child; it enters and leaves the
// stage with the clipping node, so its own actions run meanwhile.
class ClippingNode : public Node {
public:
    ENGINE_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool initWithStencil(Node* stencil);
    const char* typeName() const override { return "ClippingNode"; }
    std::string describe() const override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 1 (the default) clips to the stencil's shape regardless of its alpha.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
};

}  // namespace engine
