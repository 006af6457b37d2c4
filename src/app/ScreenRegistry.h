#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/Singleton.h"

namespace engine {
class Node;
}

// The screens of the meta game that another area opens (the top bar opens the shop, the kitchen
// the add-friends screen, the energy refill the friend list). The area that owns a screen
// registers its factory at start-up under the screen's class name; the opener asks for a new one
// by that name. So home, features and social never include one another.
class ScreenRegistry : public Singleton<ScreenRegistry> {
public:
    // A new screen, autoreleased as create() hands it out, or null when it cannot be built.
    using Factory = std::function<engine::Node*()>;

    // Registering a name again replaces its factory.
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const;
    // A new screen of that name; null when none is registered or its factory fails.
    engine::Node* create(const std::string& name) const;
    // Forgets every factory (tests).
    void clear();

private:
    friend class Singleton<ScreenRegistry>;
    ScreenRegistry() = default;

    std::map<std::string, Factory> factories_;
};
