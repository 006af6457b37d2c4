#pragma once

#include <string>

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// The common dialogs (toast, confirm, quit) do not pop in over a mask: their layout's root grows
// from 0.2 to full size over 0.2 s.
namespace DialogLayout {

inline constexpr float kGrowFrom = 0.2f;
inline constexpr float kGrowSeconds = 0.2f;

// Loads the layout, adds its root to the dialog and starts the growth; null when the layout
// cannot be loaded.
engine::ui::Widget* addGrowingRoot(engine::Node* dialog, const std::string& layoutFile);

}  // namespace DialogLayout
