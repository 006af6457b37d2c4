/*
 * Builds the common part of a star-reward dialog from a layout and a star target. A derived dialog
 * calls initWith, which stores the target, loads the layout, wires the buttons to the derived
 * class's handlers, starts the entrance and fills in the gift. The later steps depend on the
 * earlier ones, since find searches rootWidget_ and gift looks up target_.
 */
#include "home/StarAwardDialog.h"

#include "app/MaskingLayer.h"
#include "data/ChineseTextModel.h"
#include "data/RewardModels.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/HomeSheet.h"

namespace {

// The pop-in point: where the star-reward button lies in the top bar's layout.
engine::Vec2 starAwardButtonPosition() {
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    engine::ui::Widget* button = bar ? engine::ui::Helper::seekWidgetByName(bar, "Button_xingxingjiangli") : nullptr;
    // Without the bar or its button the dialog enters from (0, 0).
    return button ? button->getPosition() : engine::Vec2();
}

}  // namespace

bool StarAwardDialog::initWith(const char* layout, int target) {
    if (!BasicLayer::init()) return false;
    loadHomeSheet();
    target_ = target;
    rootWidget_ = engine::ui::LayoutReader::load(layout);
    // target_ is already set at this point, but no child has been added and no texts have been
    // filled.
    if (!rootWidget_) return false;
    addChild(rootWidget_);
    getButton_ = find("Button_get");
    if (getButton_) {
        // The handler is pure virtual here, so the tap reaches the concrete dialog's version.
        getButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onGetButtonClick(s, t); });
    }
    if (engine::ui::Widget* close = find("Button_close")) {
        close->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onCloseButtonClick(s, t); });
    }
    setEnterPosition(starAwardButtonPosition());
    const engine::Director* director = engine::Director::getInstance();
    enterAction(rootWidget_, {(director->getVisibleSize().width + director->getVisibleOrigin().x) * 0.5f,
                              (director->getVisibleSize().height + director->getVisibleOrigin().y) * 0.5f});
    addChild(MaskingLayer::create(), -1);
    // This virtual call comes last, so an override finds the root, getButton_ and target_ ready.
    loadAwardData();
    return true;
}

engine::ui::Widget* StarAwardDialog::find(const std::string& name) const {
    return rootWidget_ ? engine::ui::Helper::seekWidgetByName(rootWidget_, name) : nullptr;
}

std::string StarAwardDialog::gift(const char* key) const {
    return StarAwardModel::getInstance()->getDataWithStarNum(target_, key);
}

void StarAwardDialog::loadAwardData() {
    // A failed cast also covers a missing widget, so a layout may leave out a label and the others
    // are still filled.
    if (auto* scale = dynamic_cast<engine::ui::Text*>(find("Label_star_scale"))) {
        scale->setString(ChineseTextModel::getInstance()->getVaData(kTargetText, target_));
    }
    if (auto* name = dynamic_cast<engine::ui::Text*>(find("Label_gift_name"))) name->setString(gift("GiftName"));
    if (auto* icon = dynamic_cast<engine::ui::ImageView*>(find("Image_gift_icon"))) {
        icon->loadTexture("ui/Commonres/icon/" + gift("GiftIcon"), engine::ui::TextureResType::PLIST);
    }
    if (auto* count = dynamic_cast<engine::ui::TextBMFont*>(find("BitmapLabel_num"))) count->setString("x" + gift("GiftNum"));
}
