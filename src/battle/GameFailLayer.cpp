/*
 * Builds the dialog from its layout and leads the player out of the lost level by one of two
 * buttons. Creating it only plays the sound and adds the mask; the panel, its buttons and the tip
 * appear once showFailTip runs. Retry climbs from this dialog through the display to the battle
 * scene, so the dialog has to hang directly on the display for the level to be found.
 */
#include "battle/GameFailLayer.h"

#include "app/AnimationManager.h"
#include "app/Controller.h"
#include "app/HomeMapMarks.h"
#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameScene.h"
#include "data/BarrierModel.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/render/Armature.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

const char* const kFailSound = "guanqia.mp3";

}  // namespace

GameFailLayer::GameFailLayer() { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kFailSound); }

GameFailLayer* GameFailLayer::create() { return engine::createAndInit<GameFailLayer>(); }

bool GameFailLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    return true;
}

// The level is stored first because loadGUILayer reads it for the label. Call this once per
// dialog, as each call loads and adds a panel.
void GameFailLayer::showFailTip(int tipLevel) {
    tipLevel_ = tipLevel;
    loadGUILayer();
}

void GameFailLayer::loadGUILayer() {
    panel_ = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "battle_result_loser.json"));
    if (!panel_) return;
    addChild(panel_);
    // Ties a named button to a member handler. A name the layout doesn't hold is passed over, and
    // the other button still works.
    auto bind = [this](const char* name, void (GameFailLayer::*handler)(engine::Ref*, TouchEventType)) {
        if (engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(panel_, name))
            button->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
    };
    bind("Button_21", &GameFailLayer::onCloseBtnClick);
    bind("Button_27", &GameFailLayer::onRetryBtnClick);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);
    setEnterPosition(centre);
    enterAction(panel_, centre);
    // The cast gives null both for a missing label and for a widget of another type, and then no
    // tip is set. Level 0 takes the general text 62; another value takes that level's lose tip.
    if (auto* tip = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(panel_, "Label_14")))
        tip->setString(tipLevel_ != 0 ? BarrierModel::getInstance()->getLoseTip(static_cast<uint32_t>(tipLevel_))
                                      : ChineseTextModel::getInstance()->getDataWithCheckPointNum(kNoStarText));
    // The cat is decoration: without its animation file the dialog shows the picture's place.
    engine::ui::Widget* place = engine::ui::Helper::seekWidgetByName(panel_, "Image_22");
    engine::Armature* cat = AnimationManager::getInstance()->getCatCryAnimation(0);
    if (!place || !cat) return;
    cat->getAnimation()->play("zhandoushibai_kusang", -1, 1);
    ToolFunc::replaceNodeWithNewOne(cat, place);
}

// Answers 0 when the dialog has no parent or the node above the display is not a GameScene. It
// needs the parent links, so it must be called before the dialog is removed.
int GameFailLayer::battleLevel() const {
    const engine::Node* display = getParent();
    const auto* scene = display ? dynamic_cast<const GameScene*>(display->getParent()) : nullptr;
    return scene ? scene->getLevel() : 0;
}

void GameFailLayer::onCloseBtnClick(engine::Ref*, TouchEventType type) {
    // The listener passes on touch phases other than the release as well; without this check one
    // tap could run the exit more than once.
    if (type != TouchEventType::ENDED) return;
    HomeMapMarks::hasOpen = false;
    endAction(panel_);
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kFailSound);
    Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
}

// The check looks at the energy count only: unlimited energy lets the popup's start through,
// but this dialog still sends the player to the refill first. Without a popup to open the dialog
// stays, so the lost level keeps a way out.
void GameFailLayer::onRetryBtnClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    engine::AudioEngine::getInstance()->playEffect("sound/button_click.mp3");
    ScreenRegistry* screens = ScreenRegistry::getInstance();
    // With 4 energy the refill opens on top and this dialog stays beneath it; with 5 the start
    // popup is tried.
    if (UserDataModel::getInstance()->getUserData().physical < kStartEnergy) {
        if (engine::Node* refill = screens->create("SupplementEnergyLayer")) addChild(refill, kPopupZOrder);
        return;
    }
    engine::Node* display = getParent();
    engine::Node* scene = display ? display->getParent() : nullptr;
    engine::Node* popup = scene ? screens->create("BarrierSelectorLayer", battleLevel()) : nullptr;
    if (!popup) return;
    // The popup goes on the scene and not on this dialog, because the dialog removes itself next
    // and would take a child with it. The removal stays last, after the parents and the level have
    // been read.
    scene->addChild(popup, kPopupZOrder);
    removeFromParent();
}
