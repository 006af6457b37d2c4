#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// A listener is registered either with a node (scene-graph priority: the node drawn on top hears
// first; it hears nothing while the node is not running) or with a fixed priority (negative ones
// before every scene-graph listener, positive ones after).
class EventListener : public Ref {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, KEYBOARD, ACCELERATION };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    bool removed_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long order_ = 0;
};

// Touches one at a time: a listener whose onTouchBegan returns true claims the touch and alone
// (with the other claimers) hears its moves and its end. A swallowing claimer hides the touch
// from every listener after it, even when it unregistered itself (or its node left) while
// claiming; then the rest of the touch goes to the claimers before it, if any.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::KEYBOARD) {}
};

class EventListenerAcceleration : public EventListener {
public:
    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);

    std::function<void(Acceleration*, Event*)> onAcceleration;

private:
    EventListenerAcceleration() : EventListener(Kind::ACCELERATION) {}
};

}  // namespace engine
