/*
 * Runs the settings screen. The constructor picks up the stored avatar id, and loadGUILayer splits
 * the stored music value into two member flags and sets the buttons' brightness from them and from
 * the static switch states. From then on a button's brightness is its state: a tap flips it and
 * shows a hint, and for music and effects it also informs the sound player and has storeSwitches
 * join the two flags again. The nickname has two ways into the player data: the dialog's confirm
 * button, and the name field when the screen closes.
 */
#include "features/SettingLayer.h"

#include <string>

#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "data/ChineseTextModel.h"
#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "features/FeatureWidgets.h"
#include "features/HeadPhotoLayer.h"

using namespace FeatureWidgets;

// These outlive the screen, so reopening it in the same run finds the last choices; 1 is on and 0
// is off.
int SettingLayer::music = 1;
int SettingLayer::effect = 1;
int SettingLayer::clock = 1;
int SettingLayer::headId = 1;
// Borrowed from a screen's widget tree, not owned here.
engine::ui::ImageView* SettingLayer::myImage = nullptr;

namespace {

constexpr const char* kHintKey = "setting_disappear";
constexpr const char* kHints[] = {"Label_Music", "Label_Sound", "Label_Clock"};
constexpr int kMusicOnText = 8;
constexpr int kMusicOffText = 9;
constexpr int kEffectsOnText = 10;
constexpr int kEffectsOffText = 11;
constexpr int kClockOnText = 12;
constexpr int kClockOffText = 13;

UserDataModel* player() { return UserDataModel::getInstance(); }

}  // namespace

SettingLayer::SettingLayer() {
    playSound("tanchutanhuichuangkou.mp3");
    // A stored id of 0 leaves headId as it was, which is 1 until something else sets it.
    if (const uint32_t stored = player()->getUserData().picId; stored != 0) headId = int(stored);
}

SettingLayer::~SettingLayer() {
    // A newer screen may have put its own image here already; clearing that one would leave the
    // avatar picker without a target.
    if (myImage == ownImage_) myImage = nullptr;
}

std::string SettingLayer::avatarFrame(int iconId) {
    return "ui/" + HeadIconModel::getInstance()->getDataWithIconId(iconId) + ".png";
}

bool SettingLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    addChild(MaskingLayer::create(), -1);
    // Without the layout loadGUILayer leaves root_ null, and that is what makes init fail.
    return root_ != nullptr;
}

void SettingLayer::loadGUILayer() {
    const uint32_t stored = player()->getUserData().music;
    // A stored 2 means music on and effects off, 3 means both on.
    musicOn_ = (stored & kMusicBit) ? 1 : 0;
    effectOn_ = (stored & kEffectsBit) ? 1 : 0;
    root_ = engine::ui::LayoutReader::load("ui/Setting.json");
    if (!root_) return;
    addChild(root_);

    engine::ui::Widget* sound = child(root_, "Button_sound");
    engine::ui::Widget* musicButton = child(root_, "Button_music");
    engine::ui::Widget* clockButton = child(root_, "Button_clock");
    bindTouchEnded(sound, this, &SettingLayer::onSoundButtonClick);
    bindTouchEnded(child(root_, "Button_addfriends"), this, &SettingLayer::onAddFriendsButtonClick);
    bindTouchEnded(clockButton, this, &SettingLayer::onClockButtonClick);
    bindTouchEnded(musicButton, this, &SettingLayer::onMusicButtonClick);
    // The hotline button has no effect; it only takes its touches.
    if (engine::ui::Widget* hotline = child(root_, "Button_Hotline Counseling")) hotline->setTouchEnabled(true);
    bindTouchEnded(child(root_, "Button_change_photo"), this, &SettingLayer::onChangePhotoButtonClick);
    bindTouchEnded(child(root_, "Button_shuru"), this, &SettingLayer::onChangeNickNameButtonClick);
    bindTouchEnded(child(root_, "Button_close"), this, &SettingLayer::onCloseButtonClick);
    if (sound) sound->setBright(effectOn_ != 0);
    if (musicButton) musicButton->setBright(musicOn_ != 0);

    if (auto* field = dynamic_cast<engine::ui::TextField*>(child(child(root_, "Button_shuru"), "Label_name"))) {
        field->setString(player()->getUserData().nick);
        setNickName(field);
    }
    // Kept apart from the static myImage so the destructor can tell whether that still points to
    // this screen's image.
    ownImage_ = dynamic_cast<engine::ui::ImageView*>(child(root_, "Image_myimage"));
    myImage = ownImage_;
    if (myImage) myImage->loadTexture(avatarFrame(headId), engine::ui::TextureResType::PLIST);
    setText(child(root_, "Label_id"), std::to_string(player()->getUserData().id));
    for (const char* hint : kHints) setShown(child(root_, hint), false);

    // A switch turned off earlier in this run stays dark even when the stored bit says on.
    if (effect == 0 && sound) sound->setBright(false);
    if (music == 0 && musicButton) musicButton->setBright(false);
    if (clock == 0 && clockButton) clockButton->setBright(false);

    setEnterPosition(topBarButtonPosition("Button_setting"));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    enterAction(root_, engine::Vec2((origin.x + visible.width) / 2, (origin.y + visible.height) / 2));
}

void SettingLayer::showHint(engine::ui::Widget* hint, int textId) {
    for (const char* name : kHints) setShown(child(root_, name), false);
    setText(hint, ChineseTextModel::getInstance()->getDataWithCheckPointNum(textId));
    setShown(hint, true);
    // A tap within 3 s of the last one starts the time again; otherwise the earlier timer could
    // hide the new hint early.
    unschedule(kHintKey);
    scheduleOnce([this](float dt) { disappear(dt); }, kHintSeconds, kHintKey);
}

void SettingLayer::disappear(float) {
    for (const char* name : kHints) setShown(child(root_, name), false);
}

namespace {

// A switch is bright while on; a tap turns it the other way and answers the new state.
bool flip(engine::ui::Widget* button) {
    // The new state comes from the button itself, not from the member flags, so the brightness set
    // in loadGUILayer decides which way the first tap goes.
    const bool on = !button->isBright();
    button->setBright(on);
    return on;
}

}  // namespace

void SettingLayer::storeSwitches() {
    // Both bits are written at once, so both flags must be current: music off and effects on gives
    // 0 | 1 = 1.
    player()->setMusic((musicOn_ ? kMusicBit : 0) | (effectOn_ ? kEffectsBit : 0));
}

void SettingLayer::onSoundButtonClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const bool on = flip(button);
    // The static keeps the choice for later screens of this run, the member feeds storeSwitches
    // below.
    effect = effectOn_ = on ? 1 : 0;
    SoundPlayer::getInstance()->setAllEffectSoundStatus(on);
    showHint(child(root_, "Label_Sound"), on ? kEffectsOnText : kEffectsOffText);
    storeSwitches();
}

void SettingLayer::onMusicButtonClick(engine::Ref* sender) {
    playSound("tongyongquedinganjian.mp3");
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const bool on = flip(button);
    // Set before storeSwitches, which reads the member and would otherwise save the old state.
    music = musicOn_ = on ? 1 : 0;
    SoundPlayer::getInstance()->setAllBackGroundSoundStatus(on);
    showHint(child(root_, "Label_Music"), on ? kMusicOnText : kMusicOffText);
    storeSwitches();
}

// The clock switch is not stored.
void SettingLayer::onClockButtonClick(engine::Ref* sender) {
    playSound("tongyongquedinganjian.mp3");
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const bool on = flip(button);
    clock = on ? 1 : 0;
    showHint(child(root_, "Label_Clock"), on ? kClockOnText : kClockOffText);
}

void SettingLayer::onAddFriendsButtonClick(engine::Ref*) {
    playSound("dakaichuangkou.mp3");
    if (engine::Node* screen = ScreenRegistry::getInstance()->create("AddFriendsLayer")) addChild(screen);
}

void SettingLayer::onChangePhotoButtonClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    if (HeadPhotoLayer* picker = HeadPhotoLayer::create()) addChild(picker);
}

void SettingLayer::onChangeNickNameButtonClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    LoadNickname();
}

void SettingLayer::LoadNickname() {
    engine::ui::Widget* tree = engine::ui::LayoutReader::load("ui/Setting_name.json");
    if (!tree) return;
    engine::Node* dialog = engine::Node::create();
    // Black at alpha 200 of 255 dims the settings behind; the tree is added after it and so draws
    // on top.
    dialog->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200)));
    dialog->addChild(tree);
    tree->setScale(0.2f);
    tree->runAction(engine::ScaleTo::create(0.2f, 1.0f));
    // The name is looked up with its trailing space.
    bindTouchEnded(child(tree, "Button_yes "), this, &SettingLayer::nickCallback);
    if (auto* field = dynamic_cast<engine::ui::TextField*>(child(tree, "TextField_shuru"))) {
        field->setString(player()->getUserData().nick);
    }
    // The dialog must hang directly on this screen, because nickCallback climbs exactly three
    // parents from the button to find it.
    addChild(dialog);
}

// The confirm button sits in the dialog's tree, the tree in the dialog node, the node on a
// settings screen.
void SettingLayer::nickCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* tree = button ? button->getParent() : nullptr;
    engine::Node* dialog = tree ? tree->getParent() : nullptr;
    auto* screen = dynamic_cast<SettingLayer*>(dialog ? dialog->getParent() : nullptr);
    if (!screen) return;
    auto* field = dynamic_cast<engine::ui::TextField*>(child(tree, "TextField_shuru"));
    // An empty name is not stored, and the dialog stays open for another try.
    if (!field || field->getString().empty()) return;
    player()->setNick(field->getString());
    // The field on the screen must follow: onCloseButtonClick stores its text, so an old name left
    // there would overwrite the new one.
    if (engine::ui::TextField* shown = screen->getNickName()) shown->setString(player()->getUserData().nick);
    // Done last, since the button, tree and field used above belong to the dialog.
    dialog->removeFromParent();
}

// An emptied name field keeps the stored nickname: an empty one would be replaced by a default
// name at the next login.
void SettingLayer::onCloseButtonClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    unscheduleAllCallbacks();
    endAction(root_);
    // Text typed straight into the screen's field is stored here, not while typing.
    if (nickName_ && !nickName_->getString().empty()) player()->setNick(nickName_->getString());
}
