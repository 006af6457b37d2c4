#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ArmatureDataManager.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

// Plays the named movements of one armature on its per-frame update. A movement starts (START)
// at the first update after play; a looping one sends LOOP_COMPLETE each time a pass ends, any
// other sends COMPLETE once its duration has passed and stops. The callback may play another
// movement, stop, or remove (and so release) the armature.
class ArmatureAnimation : public Ref {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    // `durationTo` (the cross-fade in frames) changes nothing headless. `loop` -1 keeps the
    // movement's own setting, 0 plays it once, 1 loops it. An unknown movement is ignored.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    // Ignored outside 0 .. getMovementCount() - 1.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause();
    void resume();

    // The last movement played; "" before any.
    const std::string& getCurrentMovementID() const { return movementID_; }
    // False once stopped, completed or paused.
    bool isPlaying() const { return playing_ && !paused_; }
    int getMovementCount() const { return static_cast<int>(movements_.size()); }
    void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }

private:
    friend class Armature;
    ArmatureAnimation(Armature* armature, std::vector<MovementData> movements);

    struct Event {
        MovementEventType type;
        std::string movementID;
    };

    // Called by the armature's per-frame update.
    void advance(float dt);
    void dispatch(const std::vector<Event>& events, unsigned long generation);

    Armature* armature_;  // the owner; not retained
    std::vector<MovementData> movements_;
    MovementEventCallback callback_;
    std::string movementID_;
    float duration_ = 0.f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    double elapsed_ = 0.0;
    // Counts plays and stops, so events of a movement replaced from a callback are dropped.
    unsigned long generation_ = 0;
};

}  // namespace engine
