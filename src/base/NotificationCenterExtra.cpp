/*
 * Forwards posts and observer registrations to the engine's notification centre and adds a queue
 * for delayed posts. A delayed post starts the timer if needed and is stored with a reference to
 * its object; callPost() later delivers the stored posts and gives those references back.
 */
#include "base/NotificationCenterExtra.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/services/NotificationCenter.h"

NotificationCenterExtra::NotificationCenterExtra() : centre_(engine::NotificationCenter::getInstance()) {}

NotificationCenterExtra::~NotificationCenterExtra() {
    // Asks hasInstance() first, so a director that is already gone is not called for during
    // shutdown.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unschedule(
            ENGINE_SCHEDULE_SELECTOR(NotificationCenterExtra::callPost), this);
    }
    releaseAll(queue_);
}

void NotificationCenterExtra::scheduleDrain() {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const auto drain = ENGINE_SCHEDULE_SELECTOR(NotificationCenterExtra::callPost);
    // The check keeps one timer however many posts are queued.
    if (!scheduler->isScheduled(drain, this)) scheduler->schedule(drain, this, 0.01f, false);
}

void NotificationCenterExtra::postNotification(engine::Ref* object, const std::string& key) {
    centre_->postNotification(key, object);
}

void NotificationCenterExtra::postNotificationWithDelay(engine::Ref* object, const std::string& key) {
    scheduleDrain();
    // Each entry holds its own reference, so an object queued twice is retained, delivered and
    // released twice. A null object is queued and delivered as null.
    if (object) object->retain();
    queue_.emplace(key, object);
}

void NotificationCenterExtra::registeObserver(engine::Ref* target, engine::SEL_CallFuncO callback,
                                              const std::string& key, engine::Ref* sender) {
    centre_->addObserver(target, callback, key, sender);
}

void NotificationCenterExtra::removeObserver(engine::Ref* target, const std::string& key) {
    centre_->removeObserver(target, key);
}

void NotificationCenterExtra::removeAll(engine::Ref* target) { centre_->removeAllObservers(target); }

void NotificationCenterExtra::callPost(float) {
    if (queue_.empty()) return;
    std::multimap<std::string, engine::Ref*> due;
    // Emptying queue_ before delivery lets observers post again without changing the map being
    // walked.
    due.swap(queue_);
    for (const auto& [key, object] : due) centre_->postNotification(key, object);
    // Released only after the whole batch, so an object stays alive through the deliveries of
    // every key in it.
    releaseAll(due);
}

void NotificationCenterExtra::releaseAll(std::multimap<std::string, engine::Ref*>& entries) {
    for (auto& entry : entries) {
        if (entry.second) entry.second->release();
    }
    entries.clear();
}
