/*
 * Runs the pause dialog over a battle. Loading reads the stored sound setting, binds the buttons
 * by name and lets the panel grow from the pause button's place. The switches act at once on the
 * sound player and write the setting back, while the other buttons take the dialog or the whole
 * scene away. Every departure ends in onExit, which resumes the battle unless a handler has first
 * set leftTheBattle_.
 */
#include "battle/StopGameLayer.h"

#include "app/Controller.h"
#include "app/HomeMapMarks.h"
#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameScene.h"
#include "battle/NewbieGuideMgr.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

const char* const kDisappearKey = "disappear";

}  // namespace

bool StopGameLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    // A z-order of -1 puts the mask behind the panel; it is added even when the layout failed to
    // load.
    addChild(MaskingLayer::create(), -1);
    return true;
}

// Gives null when the layout is not loaded or has no such widget, so callers test the result.
engine::ui::Widget* StopGameLayer::widget(const std::string& name) const {
    return panel_ ? engine::ui::Helper::seekWidgetByName(panel_, name) : nullptr;
}

// A name the layout lacks is passed over, leaving that button without a handler while the others
// still work.
void StopGameLayer::bind(const std::string& name, void (StopGameLayer::*handler)(engine::Ref*, TouchEventType)) {
    if (engine::ui::Widget* button = widget(name))
        button->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
}

void StopGameLayer::loadGUILayer() {
    // One number holds both switches: 3 is both on, 2 only music, 1 only sound effects, 0 both
    // off.
    const unsigned setting = UserDataModel::getInstance()->getUserData().music;
    musicOn_ = (setting & kMusicBit) != 0;
    soundOn_ = (setting & kSoundBit) != 0;
    panel_ = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "stop_game.json"));
    if (!panel_) return;
    addChild(panel_);
    bind("Button_restart", &StopGameLayer::onRestartButtonClick);
    bind("Button_quit", &StopGameLayer::onQuitButtonClick);
    bind("Button_close", &StopGameLayer::onCloseButtonClick);
    bind("Button_clock", &StopGameLayer::onClockButtonClick);
    bind("Button_music", &StopGameLayer::onMusicButtonClick);
    bind("Button_sound", &StopGameLayer::onSoundButtonClick);
    soundButton_ = dynamic_cast<engine::ui::Button*>(widget("Button_sound"));
    musicButton_ = dynamic_cast<engine::ui::Button*>(widget("Button_music"));
    clockButton_ = dynamic_cast<engine::ui::Button*>(widget("Button_clock"));
    // The brightness is the switch state that the handlers read later, so it has to match the
    // stored setting from the start.
    if (soundButton_) soundButton_->setBright(soundOn_);
    if (musicButton_) musicButton_->setBright(musicOn_);
    musicLabel_ = dynamic_cast<engine::ui::Text*>(widget("Label_Music"));
    soundLabel_ = dynamic_cast<engine::ui::Text*>(widget("Label_Sound"));
    clockLabel_ = dynamic_cast<engine::ui::Text*>(widget("Label_Clock"));
    // Must follow the label lookups, since it hides only the labels already found.
    disappear(0);
    // The dialog grows out of the display's pause button.
    engine::ui::Widget* display = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "gamelayer.json"));
    engine::ui::Widget* pause = display ? engine::ui::Helper::seekWidgetByName(display, "Button_pause") : nullptr;
    // The display layout is loaded just to measure where its pause button lies; it is not added to
    // this layer.
    if (pause) setEnterPosition(ToolFunc::getNodeWorldPos(pause));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    enterAction(panel_, engine::Vec2(window.width / 2, window.height / 2));
}

// The Back key, a restart that could not open its popup and a closing scene all come here
// without a button: the battle below resumes unless the player left it.
void StopGameLayer::onExit() {
    if (!leftTheBattle_) {
        // Set before posting, so that leaving a second time does not resume the battle twice.
        leftTheBattle_ = true;
        HomeMapMarks::hasOpen = false;
        NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GAME_MENU_RESUME);
    }
    BasicLayer::onExit();
}

void StopGameLayer::disappear(float) {
    for (engine::ui::Text* label : {musicLabel_, soundLabel_, clockLabel_})
        if (label) label->setVisible(false);
}

// The old brightness picks the text: a bright button goes dark and shows offText. All labels are
// hidden first, so one message at most is visible.
void StopGameLayer::pressSwitch(engine::ui::Button* button, engine::ui::Text* label, int onText, int offText) {
    const bool wasOn = button ? button->isBright() : false;
    if (button) button->setBright(!wasOn);
    disappear(0);
    if (label) {
        label->setString(ChineseTextModel::getInstance()->getDataWithCheckPointNum(wasOn ? offText : onText));
        label->setVisible(true);
    }
    // Restarts the wait, so that a new message gets its full time: presses at 0 s and 2 s hide the
    // label at 5 s, not at 3 s.
    unschedule(kDisappearKey);
    scheduleOnce([this](float dt) { disappear(dt); }, kMessageSeconds, kDisappearKey);
}

void StopGameLayer::writeSetting() {
    // Both bits are written together, so musicOn_ and soundOn_ must both be current before the
    // call.
    UserDataModel::getInstance()->setMusic((musicOn_ ? kMusicBit : 0u) + (soundOn_ ? kSoundBit : 0u));
}

void StopGameLayer::onSoundButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::BEGAN) return;
    // Read before pressSwitch flips the button; afterwards the brightness would give the opposite
    // answer.
    const bool turnOn = soundButton_ && !soundButton_->isBright();
    SoundPlayer::getInstance()->setAllEffectSoundStatus(turnOn);
    pressSwitch(soundButton_, soundLabel_, kSoundOnText, kSoundOffText);
    soundOn_ = turnOn;
    writeSetting();
}

void StopGameLayer::onMusicButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::BEGAN) return;
    const bool turnOn = musicButton_ && !musicButton_->isBright();
    SoundPlayer::getInstance()->setAllBackGroundSoundStatus(turnOn);
    pressSwitch(musicButton_, musicLabel_, kMusicOnText, kMusicOffText);
    // The member has to change before writeSetting, which builds the stored number from it.
    musicOn_ = turnOn;
    writeSetting();
}

void StopGameLayer::onClockButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::BEGAN) return;
    // Neither the sound player nor the stored setting is touched, so the clock's state is gone
    // with the dialog.
    pressSwitch(clockButton_, clockLabel_, kClockOnText, kClockOffText);
}

int StopGameLayer::battleLevel() const {
    // Works only while the dialog is a direct child of the battle scene; with another parent or
    // none the level is 0.
    const auto* scene = dynamic_cast<const GameScene*>(getParent());
    return scene ? scene->getLevel() : 0;
}

// The popup's start takes the energy and its close resumes the battle; without a popup to open
// the dialog stays, so the battle is not left paused with nothing on screen.
void StopGameLayer::onRestartButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    ScreenRegistry* screens = ScreenRegistry::getInstance();
    // With 4 energy the refill popup opens on top of this dialog and the battle stays paused; with
    // 5 the restart goes on. Nothing is deducted here.
    if (UserDataModel::getInstance()->getUserData().physical < kStartEnergy) {
        if (engine::Node* refill = screens->create("SupplementEnergyLayer")) addChild(refill, kPopupZOrder);
        return;
    }
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "tongyongquedinganjian.mp3");
    engine::Node* scene = getParent();
    engine::Node* popup = scene ? screens->create("BarrierSelectorLayer", battleLevel()) : nullptr;
    if (!popup) return;
    // The popup hangs on the scene, not on this dialog, because the dialog is about to be removed
    // and would take its children along.
    scene->addChild(popup, kPopupZOrder);
    NewbieGuideMgr::Instance()->setCanJumpStep(false);
    // Must come before the removal: onExit runs during it and would otherwise resume the battle
    // under the popup.
    leftTheBattle_ = true;
    removeFromParent();
}

void StopGameLayer::onQuitButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "tongyongquedinganjian.mp3");
    HomeMapMarks::hasOpen = false;
    // Set before the scene is replaced, so that onExit does not resume a battle that is being
    // closed. The home map mark is cleared here because onExit then skips it.
    leftTheBattle_ = true;
    Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
}

void StopGameLayer::onCloseButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "guanbichuangkou.mp3");
    endAction(panel_);
    removeFromParent();  // leaving resumes the battle (onExit)
}
