#pragma once

#include <map>
#include <string>

#include "engine/services/ServiceInstance.h"

namespace engine {

class Animation;

// Animations kept by name for reuse; each is retained while it is in the cache.
class AnimationCache : public ServiceInstance<AnimationCache> {
public:
    // Replaces any animation of that name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    friend class ServiceInstance<AnimationCache>;
    AnimationCache() = default;
    ~AnimationCache();

    std::map<std::string, Animation*> animations_;
};

}  // namespace engine
