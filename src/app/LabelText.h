#pragma once

#include <string>

namespace engine::ui {
class Widget;
}

// The text of a layout's label, whichever kind it is: a plain text, a bitmap-font label or a char
// map. Any other widget (or none) has no text and ignores one.
namespace LabelText {

void set(engine::ui::Widget* label, const std::string& text);
std::string of(engine::ui::Widget* label);

}  // namespace LabelText
