#include "social/FriendEmailLayer.h"

#include "engine/core/EventListener.h"

void FriendEmailLayer::setListenerEnable(bool enabled) {
    if (listener) listener->setEnabled(enabled);
}
