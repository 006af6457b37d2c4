#pragma once

#include "base/NotificationCenterExtra.h"

// Replies are announced at once, with no sender: the screens that observe the key redraw from
// the models.
inline void postReply(const char* key) { NotificationCenterExtra::getInstance()->postNotification(nullptr, key); }
