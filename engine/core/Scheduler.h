#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Per-frame updates and timers of every target. One frame runs the per-frame updates ordered by
// priority (lower first), then by registration order, and then the timers in registration order.
// A timer fires at most once per frame; time accumulates in double, so 60 frames of 1/60 s fire a
// 1 s timer exactly once. Each half reads its entries when it begins: an update added while
// updates or timers run waits for the next frame, and so does a timer added while timers fire;
// but a timer added during the update pass (or earlier in the frame, from input, a job or an
// action) is in that frame's timer pass, which counts the frame's dt towards it, so a zero-delay
// timer scheduled from an update fires in the same frame. Entries removed during a pass (also by
// their own callback) are not called again.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xfffffffeu;

    // A timer under `key` for `target`: first call after `delay` (or `interval` when delay is 0),
    // then every `interval`; `repeat` more calls after the first (kRepeatForever for ever).
    // Scheduling an existing key replaces that timer where it stands: it keeps its place in the
    // firing order, and a timer pass that has yet to reach it sees it with its new settings.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    // The same for a member function of the target; the selector is its key.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    void unschedule(const std::string& key, Ref* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // The per-frame update of a target; one per target, re-scheduling replaces it.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback update);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(const Ref* target) const;

    // Removes every timer and the per-frame update of the target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // Pausing holds a target's timers (their time does not advance) and its update.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

    std::size_t timerCount() const;

private:
    struct Timer {
        Ref* target = nullptr;
        std::string key;
        SEL_SCHEDULE selector = nullptr;
        Callback callback;
        double interval = 0;
        double delay = 0;
        unsigned int repeat = kRepeatForever;
        unsigned int timesFired = 0;
        double elapsed = 0;
        bool dead = false;
    };
    struct Update {
        Ref* target = nullptr;
        int priority = 0;
        unsigned long order = 0;
        Callback callback;
        bool dead = false;
    };

    void addTimer(std::shared_ptr<Timer> timer, bool paused);
    std::shared_ptr<Timer> findTimer(const Ref* target, const std::string& key, SEL_SCHEDULE selector) const;
    bool fireTimer(Timer& timer, float dt);
    void compact();
    bool paused(const Ref* target) const;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;  // sorted by (priority, order)
    std::unordered_set<const Ref*> pausedTargets_;
    unsigned long nextUpdateOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
