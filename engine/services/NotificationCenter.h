#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ServiceInstance.h"

namespace engine {

// The hub through which screens announce changes: observers register a member function of theirs
// for a name, optionally only for one sender. Main thread only; the centre holds no reference on
// the observers, so each observer removes its registrations before it dies.
class NotificationCenter : public ServiceInstance<NotificationCenter> {
public:
    // A second registration with the same target, name and sender is ignored.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender);
    // Removes the first registration of the target for the name.
    void removeObserver(Ref* target, const std::string& name);
    // Removes every registration of the target; returns how many there were.
    int removeAllObservers(Ref* target);

    // Calls, in registration order, every registration that existed when the post began, matches
    // the name and whose sender is null, equals `object`, or `object` is null. The callback gets
    // `object`, or the registration's sender when `object` is null. A registration removed by a
    // callback is not called afterwards.
    void postNotification(const std::string& name, Ref* object = nullptr);

    std::size_t observerCount() const { return observers_.size(); }
    bool hasObserver(Ref* target, const std::string& name) const;

private:
    friend class ServiceInstance<NotificationCenter>;
    NotificationCenter() = default;
    ~NotificationCenter() = default;

    struct Observer {
        Ref* target;
        SEL_CallFuncO selector;
        std::string name;
        Ref* sender;
        bool removed = false;  // seen by posts that still hold it in their snapshot

        bool accepts(const std::string& posted, Ref* object) const {
            return !removed && name == posted && (!sender || !object || sender == object);
        }
    };
    using ObserverList = std::vector<std::shared_ptr<Observer>>;

    // Marks the registration removed for running posts and drops it from the list.
    ObserverList::iterator erase(ObserverList::iterator it);

    ObserverList observers_;
};

}  // namespace engine
