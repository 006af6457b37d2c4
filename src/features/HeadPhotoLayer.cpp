/*
 * Lets the player pick an avatar from a set of buttons. loadGUILayer numbers the buttons through
 * their tags and gives the visible ones their icons. A tap reads the number back from the tag,
 * turns it into an icon id and writes that to the shared SettingLayer::headId, the settings
 * picture and the player's data.
 */
#include "features/HeadPhotoLayer.h"

#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "features/FeatureWidgets.h"
#include "features/SettingLayer.h"

using namespace FeatureWidgets;

namespace {

std::string buttonName(int number) { return "Button_head_photo" + std::to_string(number); }

}  // namespace

HeadPhotoLayer::HeadPhotoLayer() : currentFrame_(SettingLayer::avatarFrame(SettingLayer::headId)) {}

bool HeadPhotoLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return root_ != nullptr;
}

// Button 10 carries tag 8192 and stays hidden; the others carry 8192 + their number.
void HeadPhotoLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/Setting_2.json");
    if (!root_) return;
    addChild(root_);
    for (int number = 1; number <= kButtons; ++number) {
        engine::ui::Widget* button = child(root_, buttonName(number));
        if (!button) continue;
        button->setTag(number == kButtons ? kTagBase : kTagBase + number);
        bindTouchEnded(button, this, &HeadPhotoLayer::onHeadPhotoButtonClick);
        // With avatar 4 in use, button 1 shows icon 4, button 4 shows icon 1 and button 5 shows
        // icon 5.
        if (number == 1) showIcon(button, SettingLayer::headId);
        else if (number == kButtons) button->setVisible(false);
        else showIcon(button, number == SettingLayer::headId ? 1 : number);
    }
}

// The shipped table has fewer icons than buttons: a button without a picture would choose an
// avatar that no screen can show.
void HeadPhotoLayer::showIcon(engine::ui::Widget* button, int iconId) {
    auto* picture = dynamic_cast<engine::ui::Button*>(button);
    const bool known = !HeadIconModel::getInstance()->getDataWithIconId(iconId).empty();
    button->setVisible(known);
    if (picture && known) picture->loadTextureNormal(SettingLayer::avatarFrame(iconId), engine::ui::TextureResType::PLIST);
}

void HeadPhotoLayer::onHeadPhotoButtonClick(engine::Ref* sender) {
    playSound("tongyongquedinganjian.mp3");
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int number = button->getTag() == kTagBase ? kButtons : button->getTag() - kTagBase;
    // The button numbered like the current avatar stands for icon 1: with avatar 4, tag 8196 gives
    // number 4 and so icon 1. This has to read headId before it is overwritten below.
    const int chosen = number == SettingLayer::headId ? 1 : number;
    currentFrame_ = SettingLayer::avatarFrame(chosen);
    SettingLayer::headId = chosen;
    // A null myImage skips only the settings picture; the choice is still stored.
    if (SettingLayer::myImage) SettingLayer::myImage->loadTexture(currentFrame_, engine::ui::TextureResType::PLIST);
    UserDataModel::getInstance()->setPicId(unsigned(chosen));
    // Comes last, since leaving the parent can free the layer.
    removeFromParent();
}
