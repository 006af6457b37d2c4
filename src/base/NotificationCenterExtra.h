#pragma once

#include <map>
#include <string>

#include "base/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class NotificationCenter;
}

// The one notification hub of the game. Immediate posts go straight to the engine's centre;
// delayed posts wait for the next drain (every 0.01 s, so once a frame), which delivers them
// grouped by key in byte order of the keys, first-in first-out within a key. The delay lets board
// pieces post during a board pass and have it handled after the pass. Main thread only.
class NotificationCenterExtra : public engine::Ref, public Singleton<NotificationCenterExtra> {
public:
    // Every matching observer has run when this returns.
    void postNotification(engine::Ref* object, const std::string& key);
    // The object is kept alive until its delivery.
    void postNotificationWithDelay(engine::Ref* object, const std::string& key);

    void registeObserver(engine::Ref* target, engine::SEL_CallFuncO callback, const std::string& key,
                         engine::Ref* sender);
    void removeObserver(engine::Ref* target, const std::string& key);
    void removeAll(engine::Ref* target);

    // The drain. Posts queued while it delivers wait for the next drain, whatever their key.
    void callPost(float dt);

    std::size_t queuedCount() const { return queue_.size(); }

private:
    friend class Singleton<NotificationCenterExtra>;
    NotificationCenterExtra();
    // Stops the drain and lets go of the posts still queued.
    ~NotificationCenterExtra() override;
    // The director's reset (between tests) drops every timer; the next delayed post puts the
    // drain back.
    void scheduleDrain();
    static void releaseAll(std::multimap<std::string, engine::Ref*>& entries);

    engine::NotificationCenter* centre_;
    std::multimap<std::string, engine::Ref*> queue_;  // equal keys keep their queuing order
};
