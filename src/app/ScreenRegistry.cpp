/*
 * Keeps screen factories in one map by name and builds screens on request. Factories without an
 * argument are wrapped to accept and drop one, so create() has a single way to call them.
 */
#include "app/ScreenRegistry.h"

#include <utility>

void ScreenRegistry::add(const std::string& name, Factory factory) {
    if (!factory) {
        // Stored unwrapped, because a wrapper around an empty function would pass the null test in
        // create() and throw when called. has() still answers true for such a name.
        factories_[name] = nullptr;
        return;
    }
    factories_[name] = [factory = std::move(factory)](int) { return factory(); };
}

void ScreenRegistry::addWithArgument(const std::string& name, FactoryWithArgument factory) {
    factories_[name] = std::move(factory);
}

bool ScreenRegistry::has(const std::string& name) const { return factories_.count(name) != 0; }

engine::Node* ScreenRegistry::create(const std::string& name, int argument) const {
    const auto found = factories_.find(name);
    if (found == factories_.end() || !found->second) return nullptr;
    return found->second(argument);
}

void ScreenRegistry::clear() { factories_.clear(); }
