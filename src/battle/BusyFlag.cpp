/*
 * Raises the flag at once and leaves lowering it to a one-shot timer on the owner.
 */
#include "battle/BusyFlag.h"

#include "engine/core/Node.h"

namespace {
const char* const kBusyEndKey = "actionModeFalse";
}

void BusyFlag::setFor(float seconds) {
    on_ = true;
    owner_->scheduleOnce([this](float) { end(); }, seconds, kBusyEndKey);
}

void BusyFlag::cancel() {
    on_ = false;
    owner_->unschedule(kBusyEndKey);
}
