/*
 * Finds out a label's kind by trying a cast to each of the three text widgets in turn, both for
 * writing and for reading. A null label fails all three casts, so it needs no check of its own.
 */
#include "app/LabelText.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace LabelText {

void set(engine::ui::Widget* label, const std::string& text) {
    if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) plain->setString(text);
    else if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) bitmap->setString(text);
    else if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) atlas->setString(text);
}

// An empty result can mean an empty label as well as a widget without text.
std::string of(engine::ui::Widget* label) {
    if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) return plain->getString();
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) return bitmap->getString();
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) return atlas->getString();
    return "";
}

}  // namespace LabelText
