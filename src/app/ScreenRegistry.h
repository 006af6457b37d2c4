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
// by that name. So home, features and social never include one another. A screen that needs one
// number to be built (the level-start popup takes its level) registers a factory with an argument.
class ScreenRegistry : public Singleton<ScreenRegistry> {
public:
    // A new screen, autoreleased as create() hands it out, or null when it cannot be built.
    using Factory = std::function<engine::Node*()>;
    using FactoryWithArgument = std::function<engine::Node*(int)>;

    // Registering a name again replaces its factory, whichever kind it was.
    void add(const std::string& name, Factory factory);
    void addWithArgument(const std::string& name, FactoryWithArgument factory);
    bool has(const std::string& name) const;
    // A new screen of that name; null when none is registered or its factory fails. A factory
    // without an argument ignores `argument`; one with an argument gets 0 from the first form.
    engine::Node* create(const std::string& name) const { return create(name, 0); }
    engine::Node* create(const std::string& name, int argument) const;
    // Forgets every factory (tests).
    void clear();

private:
    friend class Singleton<ScreenRegistry>;
    ScreenRegistry() = default;

    std::map<std::string, FactoryWithArgument> factories_;
};
