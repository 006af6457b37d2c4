#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A progress bar: its picture is shown from one side up to `percent` of its width.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };  // the side the bar grows from

    ENGINE_CREATE_FUNC(LoadingBar)
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::LOCAL,
                              float percent = 0.f);
    const char* typeName() const override { return "LoadingBar"; }
    std::string describe() const override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.name; }
    // A percentage outside 0..100 is ignored and the bar keeps its value.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

protected:
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    Picture picture_;
    float percent_ = 100.f;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
