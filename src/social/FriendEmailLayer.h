#pragma once

#include "app/BasicLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// The friend mailbox. While a screen opened from it is shown (the add-friends frame, the
// ask-for-energy dialog) its touch listener is off; such a screen switches it on again when it
// closes, whoever opened it.
class FriendEmailLayer : public BasicLayer {
public:
    // Enables or disables the open mailbox's touch listener; nothing without one.
    static void setListenerEnable(bool enabled);

    static inline engine::EventListenerTouchOneByOne* listener = nullptr;
};
