/*
 * Arranges children in a column from the top or a row from the left, or leaves them where they are
 * in absolute mode. Adding or removing a child, resizing the panel and changing the type each
 * recompute all positions from scratch, in child order.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

bool Layout::init() {
    if (!Widget::init()) return false;
    // Places the panel by its bottom-left corner.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

std::string Layout::describe() const {
    std::string extra;
    if (!backgroundImage_.empty()) extra += "image=\"" + backgroundImage_.name + "\"";
    // The space is added only when an image entry precedes it.
    if (clipping_) extra += extra.empty() ? "clip" : " clip";
    return describeWith(extra);
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    Widget::addChild(child, localZOrder, tag);
    doLayout();
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    Widget::addChild(child, localZOrder, name);
    doLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    doLayout();
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    doLayout();
}

void Layout::setLayoutType(Type type) {
    layoutType_ = type;
    doLayout();
}

void Layout::doLayout() {
    if (layoutType_ == Type::ABSOLUTE) return;
    const Size& box = getContentSize();
    // A column starts at the top edge because y grows upwards.
    float cursor = layoutType_ == Type::VERTICAL ? box.height : 0.f;
    for (Node* child : getChildren()) {
        const Size& size = child->getContentSize();
        const Vec2& anchor = child->getAnchorPoint();
        // Positions refer to the child's anchor point, so its offset is added. In a column 100
        // high, children 30 and 20 high with anchor y 0.5 land at y 85 and 60.
        const float top = box.height - size.height * (1 - anchor.y);
        if (layoutType_ == Type::VERTICAL) {
            child->setPosition(size.width * anchor.x, cursor - size.height * (1 - anchor.y));
            cursor -= size.height;
        } else {
            child->setPosition(cursor + size.width * anchor.x, top);
            cursor += size.width;
        }
    }
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    // A panel keeps its own size whatever the picture measures.
    backgroundImage_ = Picture{name, type};
}

void Layout::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* layout = static_cast<const Layout*>(model);
    // Assigned directly, so copying the type does not itself arrange children.
    layoutType_ = layout->layoutType_;
    clipping_ = layout->clipping_;
    colorType_ = layout->colorType_;
    backgroundColor_ = layout->backgroundColor_;
    backgroundOpacity_ = layout->backgroundOpacity_;
    backgroundImage_ = layout->backgroundImage_;
}

}  // namespace engine::ui
