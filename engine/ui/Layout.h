#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A panel: a container with an optional background colour or image. With clipping on, its
// children can only be touched inside its rectangle. A vertical or horizontal layout stacks the
// children from the top or from the left in child order; an absolute one leaves them where they are.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID };

    ENGINE_CREATE_FUNC(Layout)
    bool init() override;
    const char* typeName() const override { return "Layout"; }
    std::string describe() const override;

    void addChild(Node* child) override { Widget::addChild(child); }
    void addChild(Node* child, int localZOrder) override { Widget::addChild(child, localZOrder); }
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void setContentSize(const Size& size) override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return layoutType_; }
    // Places the children again by the layout type.
    void doLayout();

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageName() const { return backgroundImage_.name; }
    void removeBackGroundImage() { backgroundImage_ = Picture(); }

protected:
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    Type layoutType_ = Type::ABSOLUTE;
    bool clipping_ = false;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    Picture backgroundImage_;
};

}  // namespace engine::ui
