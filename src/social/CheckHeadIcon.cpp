/*
 * Holds one checkable cell whose checked_ flag is the truth and whose mark widget merely follows
 * it. The owner passes in touch points, and those inside the cell flip the flag.
 */
#include "social/CheckHeadIcon.h"

#include "engine/ui/LayoutReader.h"
#include "social/SocialUi.h"

bool CheckHeadIcon::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return mark_ != nullptr;
}

void CheckHeadIcon::loadGUILayer() {
    engine::ui::Widget* root = engine::ui::LayoutReader::load("ui/friend'semail_11.json");
    if (!root) return;
    addChild(root);
    // The layer takes the size of the frame, because setMarkVisible tests touches against that
    // size.
    if (engine::ui::Widget* frame = SocialUi::find(root, "Image_7")) setContentSize(frame->getContentSize());
    nickname_ = SocialUi::find(root, "Label_9");
    mark_ = SocialUi::find(root, "Image_13");
    // checked_ starts as false, so this hides the mark whatever the layout shows.
    updateMarkVisible();
}

void CheckHeadIcon::setMarkVisible(const engine::Vec2& point) {
    const engine::Vec2 local = convertToNodeSpace(point);
    const engine::Size size = getBoundingBox().size;
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return;
    checked_ = !checked_;
    updateMarkVisible();
}

void CheckHeadIcon::updateMarkVisible() { SocialUi::show(mark_, checked_); }

void CheckHeadIcon::setNickname(const std::string& name) { SocialUi::setText(nickname_, name); }
