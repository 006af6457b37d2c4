/*
 * Keeps registrations in a list in the order they were added and delivers posts by walking a copy
 * of it. List and copy share the same observer records, so removing a registration during a post
 * also reaches the copy through the record's removed flag.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {

template <class List>
auto findObserver(List& observers, Ref* target, const std::string& name) {
    return std::find_if(observers.begin(), observers.end(),
                        [&](const auto& o) { return o->target == target && o->name == name; });
}

}  // namespace

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                                     Ref* sender) {
    if (!target || !selector) return;
    // The selector takes no part in the comparison: registering another method for the same
    // target, name and sender keeps the first one.
    bool registered = std::any_of(observers_.begin(), observers_.end(), [&](const auto& o) {
        return o->target == target && o->name == name && o->sender == sender;
    });
    if (registered) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, selector, name, sender}));
}

// The sender is not considered, so a target registered for one name with two senders needs two
// calls.
void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto it = findObserver(observers_, target, name);
    if (it != observers_.end()) erase(it);
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto it = observers_.begin(); it != observers_.end();) {
        if ((*it)->target == target) {
            it = erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Callbacks may add or remove observers, which would invalidate iterators into the live list.
    const ObserverList snapshot = observers_;
    for (const auto& observer : snapshot) {
        if (!observer->accepts(name, object)) continue;
        Ref* passed = object ? object : observer->sender;
        (observer->target->*observer->selector)(passed);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return findObserver(observers_, target, name) != observers_.end();
}

// The flag is set while the iterator is still valid; the returned one points to the next
// registration, which lets removeAllObservers continue its loop.
NotificationCenter::ObserverList::iterator NotificationCenter::erase(ObserverList::iterator it) {
    (*it)->removed = true;
    return observers_.erase(it);
}

}  // namespace engine
