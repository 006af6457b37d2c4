#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace engine {

class Node;

// Delivers touches, keys and accelerometer readings to listeners. Order: fixed priorities below
// zero (ascending), then scene-graph listeners from the node drawn on top downwards, then fixed
// priorities above zero; equal places keep registration order. Hosts and tests queue input, which
// the director dispatches at the start of the next frame.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::size_t listenerCount() const;

    // Input from hosts and tests, in design space; dispatched by the next frame.
    void queueTouch(EventTouch::Phase phase, int id, const Vec2& location);
    void queueKey(KeyCode code, bool pressed);
    void queueAcceleration(const Acceleration& acceleration);
    void dispatchQueuedEvents();
    std::size_t queuedEventCount() const { return queue_.size(); }

    // Immediate delivery.
    void dispatchTouch(EventTouch::Phase phase, int id, const Vec2& location);
    void dispatchKey(KeyCode code, bool pressed);
    void dispatchAcceleration(const Acceleration& acceleration);

private:
    struct Queued {
        Event::Type type;
        EventTouch::Phase phase;
        int id;
        Vec2 location;
        KeyCode code;
        bool pressed;
        Acceleration acceleration;
    };

    // The delivery order of one kind of listener, kept until the scene graph, the running scene
    // or the set of listeners changes.
    struct CachedOrder {
        bool valid = false;
        unsigned long graphRevision = 0;
        unsigned long listenerRevision = 0;
        const Node* scene = nullptr;
        std::vector<EventListener*> listeners;
    };

    void addListener(EventListener* listener);
    bool eligible(const EventListener* listener) const;
    // Registered listeners of one kind in delivery order, each retained until the caller releases.
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind) const;
    std::vector<EventListener*> deliveryOrder(EventListener::Kind kind) const;
    static void releaseAll(const std::vector<EventListener*>& listeners);
    void touchBegan(int id, const Vec2& location);
    void touchFollowUp(EventTouch::Phase phase, int id, const Vec2& location);
    void dropTouch(int id);

    std::vector<EventListener*> listeners_;
    std::map<int, Touch*> touches_;
    std::map<int, std::vector<EventListenerTouchOneByOne*>> claimers_;
    std::vector<Queued> queue_;
    unsigned long nextOrder_ = 0;
    unsigned long listenerRevision_ = 0;
    mutable std::map<EventListener::Kind, CachedOrder> cachedOrders_;
    bool enabled_ = true;
};

}  // namespace engine
