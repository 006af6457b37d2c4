/*
 * Gives the social screens null-tolerant helpers for widgets, labels, sounds, avatars and ids.
 * Named lookups go through find, and its null for a missing widget passes on through onEnded, show
 * and loadHead, so a layout without some button just leaves that action unbound. Texts, player
 * data and icon names come from shared singletons.
 */
#include "social/SocialUi.h"

#include "app/LabelText.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "data/ChineseTextModel.h"
#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

namespace SocialUi {

namespace {
constexpr int kLevelText = 4;
}  // namespace

engine::ui::Widget* find(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

void setText(engine::ui::Widget* label, const std::string& text) { LabelText::set(label, text); }

std::string textOf(engine::ui::Widget* label) { return LabelText::of(label); }

void show(engine::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

engine::ui::Widget* onEnded(engine::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return nullptr;
    // The listener owns the moved action, so whatever the action captures must stay valid for as
    // long as the widget can be touched. Touch events other than ENDED do nothing.
    widget->addTouchEventListener([action = std::move(action)](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) action();
    });
    return widget;
}

engine::ui::Widget* onEnded(engine::Node* root, const std::string& name, std::function<void()> action) {
    return onEnded(find(root, name), std::move(action));
}

void playSound(const std::string& file) { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + file); }

std::string headPicture(int iconId) {
    return PathConfig::RES_UI + HeadIconModel::getInstance()->getDataWithIconId(iconId) + ".png";
}

void loadHead(engine::ui::Widget* image, int iconId) {
    if (auto* view = dynamic_cast<engine::ui::ImageView*>(image)) {
        view->loadTexture(headPicture(iconId), engine::ui::TextureResType::PLIST);
    }
}

const std::string& token() { return UserDataModel::getInstance()->getUserData().token; }

std::string levelText(uint32_t levels) { return ChineseTextModel::getInstance()->getVaData(kLevelText, levels); }

bool parseId(const std::string& text, uint32_t* value) {
    if (text.empty()) return false;
    uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + uint64_t(c - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is:
        // 4294967296 fails at its last digit, when 429496729 * 10 + 6 passes the limit. On failure
        // *value keeps its old content.
        if (number > UINT32_MAX) return false;
    }
    *value = uint32_t(number);
    return true;
}

}  // namespace SocialUi

namespace SocialUi {

engine::Vec2 topBarButtonPosition(const std::string& name) {
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    if (!bar) return engine::Vec2();
    engine::ui::Widget* button = find(bar, name);
    // The button's anchor point in world space, taken from a freshly loaded bar that is not
    // attached to any scene. A missing layout or button gives (0, 0).
    return button ? button->convertToWorldSpaceAR(engine::Vec2()) : engine::Vec2();
}

}  // namespace SocialUi
