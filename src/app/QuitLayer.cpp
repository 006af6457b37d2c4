/*
 * Shows the quit question over the running scene, which also receives the answer. Null comes back
 * when no scene runs or the layout cannot be loaded.
 */
#include "app/QuitLayer.h"

#include "app/DialogLayout.h"
#include "engine/core/Director.h"

bool QuitLayer::init() {
    if (!AnswerLayer::init()) return false;
    engine::ui::Widget* root = DialogLayout::addGrowingRoot(this, "ui/quit.json");
    if (!root) return false;
    bindButton(root, "Button_queding", kConfirmTag);
    bindButton(root, "Button_quxiao", kCancelTag);
    // Its own tag, yet the same answer as cancel: only the confirm button gives flag 1.
    bindButton(root, "Button_close", kCloseTag);
    return true;
}

QuitLayer* QuitLayer::show(SEL_DialogButton callback, int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    QuitLayer* dialog = scene ? create() : nullptr;
    if (!dialog) return nullptr;
    dialog->setCallBackFunc(scene, callback);
    // The tag is how the dialog can be found again among the scene's children, as the Back key
    // does.
    scene->addChild(dialog, 0, tag);
    return dialog;
}
