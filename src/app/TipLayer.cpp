/*
 * Builds a text layer from a layout file, puts it on the running scene and lets an action remove
 * it. show() and showMsg() differ only in where the text comes from and how long it stays; both
 * end in showFor().
 */
#include "app/TipLayer.h"

#include "app/DialogLayout.h"
#include "data/ChineseTextModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

bool TipLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = DialogLayout::addGrowingRoot(this, "ui/Tips_1.json");
    if (!root) return false;
    // A layout without this label, or with another widget type there, gives null; init still
    // succeeds and setTip then does nothing.
    message_ = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(root, "Label_3"));
    return true;
}

void TipLayer::setTip(const std::string& text) {
    if (message_) message_->setString(text);
}

TipLayer* TipLayer::show(unsigned int textId) {
    return showFor(ChineseTextModel::getInstance()->getDataWithCheckPointNum(static_cast<int>(textId)), kTextSeconds);
}

TipLayer* TipLayer::showMsg(const std::string& text) { return showFor(text, kMsgSeconds); }

// The toast times itself, so it goes with its scene and never outlives a pending removal.
TipLayer* TipLayer::showFor(const std::string& text, float seconds) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    TipLayer* toast = scene ? create() : nullptr;
    // Without a running scene, or when the layer cannot be built, callers of show() and showMsg()
    // get null.
    if (!toast) return nullptr;
    toast->setTip(text);
    scene->addChild(toast, kZOrder);
    toast->runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(seconds),
                                                            engine::RemoveSelf::create()));
    return toast;
}
