#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// Finding widgets in a loaded tree.
class Helper {
public:
    // Depth first in child order, the root included; names match exactly (spaces and all).
    // Null when no widget matches.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
};

}  // namespace engine::ui
