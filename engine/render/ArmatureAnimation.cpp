#include "engine/render/ArmatureAnimation.h"

#include <cmath>

#include "engine/core/Action.h"
#include "engine/render/Armature.h"
#include "engine/services/Log.h"

namespace engine {

ArmatureAnimation::ArmatureAnimation(Armature* armature, std::vector<MovementData> movements)
    : armature_(armature), movements_(std::move(movements)) {}

void ArmatureAnimation::play(const std::string& movement, int /*durationTo*/, int loop) {
    for (const MovementData& data : movements_) {
        if (data.name != movement) continue;
        ++generation_;
        movementID_ = data.name;
        duration_ = data.duration;
        loop_ = loop < 0 ? data.loop : loop > 0;
        playing_ = true;
        paused_ = false;
        started_ = false;
        elapsed_ = 0.0;
        return;
    }
    log("armature movement %s is unknown", movement.c_str());
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0 || index >= getMovementCount()) return;
    play(movements_[static_cast<std::size_t>(index)].name, durationTo, loop);
}

void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    paused_ = false;
}

void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() { paused_ = false; }

// State changes first, callbacks last: a callback may replace the movement or end the armature.
void ArmatureAnimation::advance(float dt) {
    if (!playing_ || paused_) return;
    std::vector<Event> events;
    if (!started_) {
        started_ = true;
        events.push_back({MovementEventType::START, movementID_});
    }
    elapsed_ += dt;
    if (elapsed_ + ActionInterval::kTimeMargin >= duration_) {
        if (loop_) {
            // At most one loop event a frame, whatever the frame's length.
            elapsed_ = duration_ > 0 ? std::fmod(elapsed_, double(duration_)) : 0.0;
            events.push_back({MovementEventType::LOOP_COMPLETE, movementID_});
        } else {
            playing_ = false;
            events.push_back({MovementEventType::COMPLETE, movementID_});
        }
    }
    dispatch(events, generation_);
}

void ArmatureAnimation::dispatch(const std::vector<Event>& events, unsigned long generation) {
    if (!callback_) return;
    // Held across the callbacks, which may remove the armature and drop the last reference.
    Armature* armature = armature_;
    armature->retain();
    retain();
    for (const Event& event : events) {
        if (generation != generation_) break;
        MovementEventCallback callback = callback_;  // survives being replaced from inside itself
        if (callback) callback(armature, event.type, event.movementID);
    }
    release();
    armature->release();
}

}  // namespace engine
