/*
 * Delivers queued touches, keys and accelerometer readings to listeners: those with negative
 * priorities first, then those of nodes from the topmost down, then those with positive
 * priorities. Input waits in queue_ until dispatchQueuedEvents. A new touch, a key or a reading
 * then goes through a retained copy of the ordered listeners, with eligible() asked before each
 * call, so callbacks may add, remove or pause listeners. The listeners that claim a touch when it
 * begins are kept in claimers_, and its later phases go to them alone.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener can be registered once at a time; to move it to another node it has to be removed
    // first.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // Added before its node is on the stage, the listener waits, paused, for
    // resumeEventListenersForTarget.
    listener->paused_ = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused: it is the value that listeners bound to a node carry, and the sign
    // decides whether a fixed listener comes before or after those.
    if (!listener || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    addListener(listener);
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->removed_ = false;
    // A running number that settles ties: of two listeners with equal priority or on the same
    // node, the one registered first is called first.
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    // Makes every cached order stale, so the next event of any kind sorts again.
    ++listenerRevision_;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The pointer is only compared until it is found, so removing a listener that is not
    // registered does nothing.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    ++listenerRevision_;
    // These fields are reset before the release because a dispatch in progress may still hold the
    // listener in its copy; eligible() then turns it down.
    listener->registered_ = false;
    listener->removed_ = true;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Gathered first, since removeEventListener erases from listeners_ and would upset a loop over
    // it.
    std::vector<EventListener*> matching;
    for (EventListener* l : listeners_)
        if (l->node_ == node) matching.push_back(l);
    for (EventListener* l : matching) removeEventListener(l);
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
    // A claim holds its own reference besides that of the registration, so removing the listeners
    // above does not settle it.
    for (auto& [id, claimers] : claimers_) releaseAll(std::vector<EventListener*>(claimers.begin(), claimers.end()));
    claimers_.clear();
    for (auto& [id, touch] : touches_) touch->release();
    touches_.clear();
    queue_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    // The revision stays as it is: a paused listener keeps its place in the cached order and is
    // passed over at delivery.
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = false;
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::eligible(const EventListener* l) const {
    // Asked at the moment of the call, not when the order is built, so a listener that an earlier
    // callback removed, disabled or paused is left out of the same event.
    if (!enabled_ || !l->registered_ || l->removed_ || !l->enabled_ || l->paused_) return false;
    return !l->node_ || l->node_->isRunning();
}

// The listeners come back retained, and the caller must hand the list to releaseAll when done, or
// they leak.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    const Node* scene = Director::getInstance()->getRunningScene();
    CachedOrder& cached = cachedOrders_[kind];
    // The order is built again only if the node graph, the set of listeners or the running scene
    // has changed since. Two keys arriving with none of these changed share one sort.
    if (!cached.valid || cached.graphRevision != Node::getGraphRevision() ||
        cached.listenerRevision != listenerRevision_ || cached.scene != scene) {
        cached.listeners = deliveryOrder(kind);
        cached.graphRevision = Node::getGraphRevision();
        cached.listenerRevision = listenerRevision_;
        cached.scene = scene;
        cached.valid = true;
    }
    for (EventListener* l : cached.listeners) l->retain();
    // Returned by value, so a callback that leads to a rebuild of the cache does not change the
    // list being walked.
    return cached.listeners;
}

std::vector<EventListener*> EventDispatcher::deliveryOrder(EventListener::Kind kind) const {
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : listeners_) {
        if (l->kind_ != kind) continue;
        if (l->node_)
            graph.push_back(l);
        else
            (l->fixedPriority_ < 0 ? below : above).push_back(l);
    }
    // Smaller numbers come first: listeners at 5, -1, 1 and -2 are called as -2, -1, then those
    // bound to nodes, then 1 and 5.
    const auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_ ||
               (a->fixedPriority_ == b->fixedPriority_ && a->order_ < b->order_);
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    if (!graph.empty()) {
        // Only the listeners' nodes need their place in the drawing order, not the whole scene's.
        std::unordered_map<const Node*, std::size_t> drawIndex;  // 0: off the stage
        // Listeners sharing a node share one map entry. Numbering starts at 1 below, so 0 is left
        // for nodes the visit does not meet.
        for (const EventListener* l : graph) drawIndex.emplace(l->node_, 0);
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            std::size_t next = 0;
            scene->visitInDrawOrder([&](Node* n) {
                ++next;
                if (auto it = drawIndex.find(n); it != drawIndex.end()) it->second = next;
            });
        }
        // Off-stage nodes come last.
        const auto indexOf = [&](const EventListener* l) { return drawIndex.find(l->node_)->second; };
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const std::size_t ia = indexOf(a), ib = indexOf(b);
            // A node drawn later lies on top and hears first: with a background at 1, a panel at 4
            // and a button at 7, the order is button, panel, background.
            return ia > ib || (ia == ib && a->order_ < b->order_);
        });
    }

    std::vector<EventListener*> ordered;
    ordered.reserve(below.size() + graph.size() + above.size());
    ordered.insert(ordered.end(), below.begin(), below.end());
    ordered.insert(ordered.end(), graph.begin(), graph.end());
    ordered.insert(ordered.end(), above.begin(), above.end());
    return ordered;
}

void EventDispatcher::releaseAll(const std::vector<EventListener*>& listeners) {
    // Gives back the references taken by orderedListeners, or those held by claims.
    for (EventListener* l : listeners) l->release();
}

// --- queued input

void EventDispatcher::queueTouch(EventTouch::Phase phase, int id, const Vec2& location) {
    queue_.push_back(Queued{Event::Type::TOUCH, phase, id, location, KeyCode::KEY_NONE, false, {}});
}

void EventDispatcher::queueKey(KeyCode code, bool pressed) {
    // The touch fields are mere fillers here: dispatchQueuedEvents reads only the fields that
    // belong to the event's type.
    queue_.push_back(Queued{Event::Type::KEYBOARD, EventTouch::Phase::BEGAN, 0, {}, code, pressed, {}});
}

void EventDispatcher::queueAcceleration(const Acceleration& acceleration) {
    queue_.push_back(
        Queued{Event::Type::ACCELERATION, EventTouch::Phase::BEGAN, 0, {}, KeyCode::KEY_NONE, false, acceleration});
}

void EventDispatcher::dispatchQueuedEvents() {
    std::vector<Queued> events;
    // Takes the whole queue at once, so events queued by a callback wait for the next call instead
    // of growing the list under the loop.
    events.swap(queue_);
    for (const Queued& e : events) {
        switch (e.type) {
            case Event::Type::TOUCH: dispatchTouch(e.phase, e.id, e.location); break;
            case Event::Type::KEYBOARD: dispatchKey(e.code, e.pressed); break;
            case Event::Type::ACCELERATION: dispatchAcceleration(e.acceleration); break;
        }
    }
}

// --- touches

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, int id, const Vec2& location) {
    if (phase == EventTouch::Phase::BEGAN)
        touchBegan(id, location);
    else
        touchFollowUp(phase, id, location);
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    dropTouch(id);  // a finger that went down again without lifting starts over
    Touch* touch = new Touch(id, location);
    // Not retained here: touches_ takes over the reference the touch was created with, and
    // dropTouch gives it back.
    touches_[id] = touch;
    EventTouch event(EventTouch::Phase::BEGAN);
    const auto ordered = orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE);
    for (EventListener* l : ordered) {
        if (!eligible(l)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(listener->node_);
        // A listener without an onTouchBegan handler cannot claim, so it hears nothing of the
        // touch's later phases either.
        const bool claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
        if (claimed) {
            // A claimer that unregistered itself while claiming (an overlay closing on the touch
            // that closes it) hears no more of the touch, but its claim still hides the touch from
            // the listeners below: the screen under a closing overlay must not get a click.
            if (listener->registered_) {
                // The claim outlives this dispatch, so it needs a reference of its own; dropTouch
                // releases it.
                listener->retain();
                claimers_[id].push_back(listener);
            }
            // Several listeners can claim one touch as long as they do not swallow it. If A claims
            // without swallowing and B below it claims and swallows, both get the later phases and
            // C further down never hears of the touch.
            if (listener->isSwallowTouches()) break;
        }
        // Looked at after the claim is stored, so a listener that both claims and stops the event
        // still gets the moves and the end.
        if (event.isStopped()) break;
    }
    releaseAll(ordered);
}

void EventDispatcher::touchFollowUp(EventTouch::Phase phase, int id, const Vec2& location) {
    auto touchIt = touches_.find(id);
    // A move or an end for a finger with no recorded start is ignored.
    if (touchIt == touches_.end()) return;
    Touch* touch = touchIt->second;
    // A handler may drop the touch, for instance through removeAllEventListeners, while this loop
    // still uses it.
    touch->retain();
    touch->moveTo(location);
    EventTouch event(phase);
    // A copy, with each listener retained below, because handlers may change claimers_ or remove
    // listeners. If nobody claimed the touch, this leaves an empty list in the map, which
    // dropTouch erases.
    const auto claimers = claimers_[id];
    for (EventListenerTouchOneByOne* listener : claimers) listener->retain();
    for (EventListenerTouchOneByOne* listener : claimers) {
        // A claimer that is paused misses this phase but keeps its claim, so it hears later moves
        // once it is resumed.
        if (!eligible(listener)) continue;
        event.setCurrentTarget(listener->node_);
        const auto& handler = phase == EventTouch::Phase::MOVED   ? listener->onTouchMoved
                              : phase == EventTouch::Phase::ENDED ? listener->onTouchEnded
                                                                  : listener->onTouchCancelled;
        if (handler) handler(touch, &event);
        // Stopping keeps this phase from the remaining claimers; the next phase starts with a new
        // event and reaches them again.
        if (event.isStopped()) break;
    }
    for (EventListenerTouchOneByOne* listener : claimers) listener->release();
    // An end or a cancel finishes the touch and frees its id, even if a handler stopped the event.
    if (phase != EventTouch::Phase::MOVED) dropTouch(id);
    touch->release();
}

void EventDispatcher::dropTouch(int id) {
    auto claimIt = claimers_.find(id);
    if (claimIt != claimers_.end()) {
        std::vector<EventListenerTouchOneByOne*> claimers;
        // Claims and touch are taken out of their maps before anything is released, so a
        // destructor that calls back into the dispatcher does not find them half gone.
        claimers.swap(claimIt->second);
        claimers_.erase(claimIt);
        for (EventListenerTouchOneByOne* listener : claimers) listener->release();
    }
    auto touchIt = touches_.find(id);
    if (touchIt != touches_.end()) {
        Touch* touch = touchIt->second;
        touches_.erase(touchIt);
        touch->release();
    }
}

// --- keys and accelerometer

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    // Keys have no claims: a release is sent through the listeners afresh, so it can reach one
    // that did not get the press.
    const auto ordered = orderedListeners(EventListener::Kind::KEYBOARD);
    for (EventListener* l : ordered) {
        if (!eligible(l)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        event.setCurrentTarget(listener->node_);
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(code, &event);
        // Handling a key does not keep it from the others; a listener that wants it for itself has
        // to call stopPropagation.
        if (event.isStopped()) break;
    }
    releaseAll(ordered);
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    EventAcceleration event(acceleration);
    // The handlers of this event all get a pointer to this one copy. A change made through it
    // would show up for later listeners but not in the event's own reading.
    Acceleration reading = acceleration;
    const auto ordered = orderedListeners(EventListener::Kind::ACCELERATION);
    for (EventListener* l : ordered) {
        if (!eligible(l)) continue;
        auto* listener = static_cast<EventListenerAcceleration*>(l);
        event.setCurrentTarget(listener->node_);
        if (listener->onAcceleration) listener->onAcceleration(&reading, &event);
        if (event.isStopped()) break;
    }
    releaseAll(ordered);
}

}  // namespace engine
