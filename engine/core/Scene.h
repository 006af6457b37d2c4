#pragma once

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace engine {

// The root of what is shown; its content size is the design size.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

// A full-screen container; dialogs and screens derive from it.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    // Keyboard hooks that screens may override; nothing calls them unless a listener is bound.
    virtual void onKeyPressed(KeyCode keyCode, Event* event);
    virtual void onKeyReleased(KeyCode keyCode, Event* event);
};

// A layer filled with one colour; opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    std::string describe() const override;
};

}  // namespace engine
