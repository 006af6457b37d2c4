#include "app/ScreenRegistry.h"

#include <utility>

void ScreenRegistry::add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

bool ScreenRegistry::has(const std::string& name) const { return factories_.count(name) != 0; }

engine::Node* ScreenRegistry::create(const std::string& name) const {
    const auto found = factories_.find(name);
    if (found == factories_.end() || !found->second) return nullptr;
    return found->second();
}

void ScreenRegistry::clear() { factories_.clear(); }
