/*
 * Routes the Back key for scenes. A release first closes an open dialog tagged kBackKeyDialogTag,
 * else goes to the running scene's onBackKey, which by default shows the quit dialog; a nonzero
 * answer there ends the Director.
 */
#include "app/BasicScene.h"

#include "app/DialogCallback.h"
#include "app/QuitLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"

bool BasicScene::init() { return engine::Scene::init(); }

void BasicScene::onEnter() {
    engine::Scene::onEnter();
    // A scene can be entered more than once, and a second listener would handle one release twice.
    if (keyListenerInstalled_) return;
    keyListenerInstalled_ = true;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyPressed(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BasicScene::onKeyPressed(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::KEY_BACK) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    if (engine::Node* dialog = running->getChildByTag(kBackKeyDialogTag)) {
        dialog->removeFromParent();
        return;
    }
    // The running scene is asked, not this one, so its own override decides.
    if (auto* scene = dynamic_cast<BasicScene*>(running)) {
        scene->onBackKey();
        return;
    }
    // The qualified call skips overrides and gives a scene of another type the default quit
    // dialog.
    BasicScene::onBackKey();
}

void BasicScene::onBackKey() { QuitLayer::show(DIALOG_BUTTON_SELECTOR(BasicScene::buttonCallBack), kBackKeyDialogTag); }

void BasicScene::buttonCallBack(engine::Node*, int* flag) {
    if (flag && *flag != 0) engine::Director::getInstance()->end();
}
