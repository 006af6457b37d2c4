/*
 * Small helpers shared by the feature screens for finding and changing widgets, playing sounds and
 * loading sprite sheets. Lookups return null for a missing widget, and setShown and setActive
 * ignore null, so a layout lacking an optional widget needs no checks at the call.
 */
#include "features/FeatureWidgets.h"

#include "app/LabelText.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace FeatureWidgets {

engine::ui::Widget* child(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

void setText(engine::ui::Widget* widget, const std::string& text) { LabelText::set(widget, text); }

std::string textOf(engine::ui::Widget* widget) { return LabelText::of(widget); }

void setShown(engine::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// Changes the look and the touch handling together, so a greyed button does not react.
void setActive(engine::ui::Widget* widget, bool active) {
    if (!widget) return;
    widget->setBright(active);
    widget->setEnabled(active);
}

void playSound(const char* file) { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + file); }

// Loads the whole bar layout just to read one position, and gives (0, 0) if the button is not
// found.
engine::Vec2 topBarButtonPosition(const std::string& button) {
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    engine::ui::Widget* found = child(bar, button);
    return found ? found->getPosition() : engine::Vec2();
}

void loadFeatureSheet() {
    static constexpr const char* kSheets[] = {"ui/ui_features.plist", "ui/ui_kitchen.plist"};
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        // Screens call this each time they open, so sheets already in the cache are skipped.
        if (!frames->isSpriteFramesWithFileLoaded(sheet)) frames->addSpriteFramesWithFile(sheet);
    }
}

// A node's position is relative to its parent, so the parent does the conversion; without one the
// result is (0, 0).
engine::Vec2 worldPosition(engine::Node* node) {
    if (!node || !node->getParent()) return {};
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace FeatureWidgets
