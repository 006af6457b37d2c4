#pragma once

#include "app/BasicLayer.h"
#include "engine/core/Geometry.h"

struct SignInAwardElem;
namespace engine {
class Sprite;
}
namespace engine::ui {
class ImageView;
class Text;
class TextBMFont;
class Widget;
}  // namespace engine::ui

// The bubble that previews a future day's reward: silver in the bottom row, and for a day with
// gold a row of gold and one row per item above it, with a pointer towards the day.
class SignInAwardLayer : public BasicLayer {
public:
    static constexpr int kRowHeight = 50;
    // The side of the bubble the pointer sits on: 0 right, 1 left, 2 bottom.
    enum Side { kRight = 0, kLeft = 1, kBelow = 2 };

    ENGINE_CREATE_FUNC(SignInAwardLayer)
    SignInAwardLayer();
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "SignInAwardLayer"; }

    void loadUI(int day, int side, const engine::Size& daySize, int daysAhead);
    void setBgSize(const SignInAwardElem& reward);
    static engine::Sprite* getSP(const std::string& path);
    bool containsPos(const engine::Vec2& worldPoint) const;

    // The reward rows above the silver row (gold, then the items).
    int getRowCount() const { return rows_; }
    engine::ui::Text* getDaysAheadText() const { return daysAhead_; }
    engine::ui::TextBMFont* getCountLabel() const { return countLabel_; }
    engine::Sprite* getPointer() const { return pointer_; }

private:
    void addRow(int row, const std::string& icon, int count);

    engine::Size baseSize_;
    engine::Size backgroundSize_;
    engine::ui::ImageView* background_ = nullptr;
    engine::ui::Widget* rowIcon_ = nullptr;
    engine::ui::Widget* rowMark_ = nullptr;
    engine::ui::TextBMFont* countLabel_ = nullptr;
    engine::ui::Text* daysAhead_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    int rows_ = 0;
};
