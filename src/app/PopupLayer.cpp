/*
 * Shows a question over the running scene and reports the pressed button back to that scene.
 * show() looks the text up by number and leaves the rest to showMsg(), which returns null when no
 * scene runs or the dialog cannot be built.
 */
#include "app/PopupLayer.h"

#include "app/DialogLayout.h"
#include "data/ChineseTextModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

bool PopupLayer::init() {
    if (!AnswerLayer::init()) return false;
    engine::ui::Widget* root = DialogLayout::addGrowingRoot(this, "ui/down_1.json");
    if (!root) return false;
    // Stays null when the layout has no such text widget; setContentText() then does nothing and
    // the buttons work all the same.
    question_ = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(root, "Label_neirong"));
    bindButton(root, "Button_queding", kConfirmTag);
    bindButton(root, "Button_quxiao", kCancelTag);
    return true;
}

void PopupLayer::setContentText(const std::string& text) {
    if (question_) question_->setString(text);
}

PopupLayer* PopupLayer::show(unsigned int textId, SEL_DialogButton callback) {
    return showMsg(ChineseTextModel::getInstance()->getDataWithCheckPointNum(static_cast<int>(textId)), callback);
}

PopupLayer* PopupLayer::showMsg(const std::string& text, SEL_DialogButton callback) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    PopupLayer* dialog = scene ? create() : nullptr;
    if (!dialog) return nullptr;
    dialog->setContentText(text);
    // The scene that receives the answer is also the dialog's parent, set before the dialog goes
    // on the stage.
    dialog->setCallBackFunc(scene, callback);
    scene->addChild(dialog, 0);
    return dialog;
}
