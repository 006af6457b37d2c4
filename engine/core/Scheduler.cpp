/*
 * Drives callbacks from one update(dt) call per frame: per-frame entries run first, then timers
 * add up dt and fire when due. Callbacks may schedule and unschedule while a pass runs, so removal
 * only marks an entry dead, and compact() erases marked entries once the pass is over. Targets are
 * held as plain pointers and are not retained, so their entries must be unscheduled before a
 * target is destroyed.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times arrive as floats; a timer due within this margin fires, so accumulated rounding
// never delays a timer by a whole frame.
constexpr double kDueMargin = 1e-6;
}  // namespace

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->callback = [target, selector](float dt) { (target->*selector)(dt); };
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, kRepeatForever, 0.f, paused);
}

void Scheduler::addTimer(std::shared_ptr<Timer> timer, bool paused) {
    // The pause belongs to the target, not to the timer: passing true also holds the target's
    // other timers and its update, and passing false does not resume a target that is already
    // paused.
    if (paused) pauseTarget(timer->target);
    if (auto existing = findTimer(timer->target, timer->key, timer->selector)) {
        *existing = std::move(*timer);  // keeps its place in the firing order
        return;
    }
    timers_.push_back(std::move(timer));
}

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(const Ref* target, const std::string& key,
                                                       SEL_SCHEDULE selector) const {
    for (const auto& timer : timers_) {
        // Skipping dead timers means that one rescheduled from its own last call becomes a new
        // entry at the end of the list.
        if (timer->dead || timer->target != target) continue;
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == key)) return timer;
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (auto timer = findTimer(target, key, nullptr)) timer->dead = true;
    compact();
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (auto timer = findTimer(target, std::string(), selector)) timer->dead = true;
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return findTimer(target, std::string(), selector) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback update) {
    unscheduleUpdate(target);
    if (paused) pauseTarget(target);
    auto entry = std::make_shared<Update>();
    entry->target = target;
    entry->priority = priority;
    entry->order = nextUpdateOrder_++;
    entry->callback = std::move(update);
    // The new entry has the highest order so far, so it lands behind those of equal priority: with
    // priorities 0, 0, 1 in place, a new 0 goes in at index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
        return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
    });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& entry : updates_)
        if (entry->target == target) entry->dead = true;
    compact();
}

bool Scheduler::hasUpdate(const Ref* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [target](const auto& e) { return !e->dead && e->target == target; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->dead = true;
    for (auto& entry : updates_)
        if (entry->target == target) entry->dead = true;
    // The set is keyed by address, so a mark left behind would make a later object at the same
    // address start out paused.
    pausedTargets_.erase(target);
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->dead = true;
    for (auto& entry : updates_) entry->dead = true;
    pausedTargets_.clear();
    compact();
}

// Pauses do not nest: one resume undoes any number of them.
void Scheduler::pauseTarget(Ref* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(Ref* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(const Ref* target) const { return paused(target); }

bool Scheduler::paused(const Ref* target) const { return pausedTargets_.count(target) != 0; }

void Scheduler::update(float dt) {
    updating_ = true;
    // Iterating over a copy stays valid when a callback adds entries. Dead and paused are tested
    // just before each call, so an earlier callback can still stop a later one in the same pass.
    const auto updates = updates_;
    for (const auto& entry : updates)
        if (!entry->dead && !paused(entry->target)) entry->callback(dt);

    const auto timers = timers_;
    for (const auto& timer : timers)
        if (!timer->dead && !paused(timer->target)) fireTimer(*timer, dt);
    updating_ = false;
    compact();
}

// All bookkeeping happens before the callback runs, so that the callback may unschedule or
// re-schedule its own key.
bool Scheduler::fireTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    // The delay stands in for the interval on the first call only: delay 3 with interval 1 makes
    // calls due at 3, 4 and 5.
    const double due = (timer.timesFired == 0 && timer.delay > 0) ? timer.delay : timer.interval;
    if (timer.elapsed + kDueMargin < due) return false;

    // The remainder carries over to keep the rhythm: with interval 1 and a first dt of 2.5, 1.5 is
    // left, fmod cuts it to 0.5, and the next call is due 0.5 later.
    timer.elapsed -= due;
    // At most one call per frame: intervals skipped by a long frame are dropped.
    if (timer.interval <= 0)
        timer.elapsed = 0;
    else if (timer.elapsed >= timer.interval)
        timer.elapsed = std::fmod(timer.elapsed, timer.interval);
    ++timer.timesFired;
    // A repeat of 0 ends the timer after one call, a repeat of 2 after three.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.dead = true;

    Callback callback = timer.callback;  // the callback may replace the timer it belongs to
    callback(dt);
    return true;
}

void Scheduler::compact() {
    if (updating_) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->dead; }),
                   updates_.end());
}

std::size_t Scheduler::timerCount() const {
    // Dead timers can still be in the list during a pass, so they are not counted.
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
}

}  // namespace engine
