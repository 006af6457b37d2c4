#pragma once

#include "engine/core/Node.h"

class GameMenuLayer;

namespace engine {
class Layer;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

// One button of the display's item strip: the item's picture, its name while chosen, and its
// count (owned plus the extra uses granted for this battle only) on a badge, or a plus sign when
// nothing is left to use. A use books an extra use first, which the per-battle limit does not
// count; then an owned one, which it does.
class BattleItemBtn : public engine::Node {
public:
    static constexpr float kScale = 0.7f;

    static BattleItemBtn* create();
    ~BattleItemBtn() override;
    const char* typeName() const override { return "BattleItemBtn"; }

    // Builds the parts for `itemId` at strip index `index`; `icon` is the shop row's picture.
    void build(GameMenuLayer* owner, int index, int itemId, const std::string& icon);
    // Redraws from the bag: name while selected, badge or plus sign, count, dimmed at the limit.
    void initWithDataNow();
    void playNormalCartoon();
    void usedCartoon();
    void setAllOpa(int opacity);
    bool isLimit() const { return useLimit_ >= 0 && used_ >= useLimit_; }
    // The button's normal picture: the chosen look or the plain one.
    void showChosenPicture(bool chosen);
    // Books one use: an extra one first, else one from the bag.
    void bookUse();

    int getItemId() const { return itemId_; }
    int getCount() const { return count_; }
    int getExtra() const { return extra_; }
    void addExtra(int n) { extra_ += n; }
    int getUsed() const { return used_; }
    int getUseLimit() const { return useLimit_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on) { selected_ = on; }
    engine::ui::Button* getButton() const { return button_; }
    engine::ui::Text* getNameLabel() const { return nameLabel_; }
    engine::ui::Text* getCountLabel() const { return countLabel_; }
    engine::ui::ImageView* getBadge() const { return badge_; }
    engine::Sprite* getPlusSign() const { return plus_; }
    engine::Sprite* getIcon() const { return icon_; }
    // The size of the button's normal picture.
    engine::Size getPictureSize() const { return pictureSize_; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    BattleItemBtn() = default;

    GameMenuLayer* owner_ = nullptr;
    bool selected_ = false;
    int itemId_ = 0;
    int useLimit_ = 0;
    int used_ = 0;
    int count_ = 0;
    int extra_ = 0;
    engine::Size pictureSize_;
    engine::ui::Button* button_ = nullptr;
    engine::Layer* container_ = nullptr;
    engine::ui::ImageView* badge_ = nullptr;
    engine::Sprite* plus_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::ui::Text* nameLabel_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
};
