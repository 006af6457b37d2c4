/*
 * Declares a two-state widget built on Widget: touch handling comes from the base class, and the
 * release hook is overridden to add the toggle. Taps and setSelected write the same flag, but only
 * the tap path reaches the listener.
 */
#pragma once

#include <functional>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A box that a tap (a touch ended over it) toggles; the toggle reports SELECTED or UNSELECTED
// after the touch's own ENDED. setSelected changes the state without an event.
class CheckBox : public Widget {
public:
    // Names the state after the toggle, not the one before it.
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    ENGINE_CREATE_FUNC(CheckBox)
    bool init() override;
    const char* typeName() const override { return "CheckBox"; }
    std::string describe() const override;

    // Replaces all five pictures with one shared resource type; use the single loaders when the
    // types differ.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundTextureName() const { return background_.name; }
    const std::string& getFrontCrossTextureName() const { return cross_.name; }

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // There is one listener: a new one replaces the previous, and an empty function turns the
    // events off.
    void addEventListener(ccCheckBoxCallback callback) { callback_ = std::move(callback); }

protected:
    void releaseUpEvent() override;
    // Supplies only an empty box; copySpecialProperties fills in the pictures and the selected
    // state.
    Widget* createCloneInstance() const override { return CheckBox::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    // Each picture carries its own resource type besides its name.
    Picture background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    bool selected_ = false;
    ccCheckBoxCallback callback_;
};

}  // namespace engine::ui
