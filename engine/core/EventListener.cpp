/*
 * Builds listeners with a non-throwing allocation, so create() returns null on failure and callers
 * must check for it. Each listener comes back autoreleased, so a caller that wants to keep one
 * must hold its own reference.
 */
#include "engine/core/EventListener.h"

#include <new>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> callback) {
    auto* listener = new (std::nothrow) EventListenerAcceleration();
    if (!listener) return nullptr;
    listener->onAcceleration = std::move(callback);
    listener->autorelease();
    return listener;
}

}  // namespace engine
