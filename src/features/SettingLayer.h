#pragma once

#include <cstdint>

#include "app/BasicLayer.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

// The settings screen: music and sound-effect switches (stored as the two bits of the player's
// `music` value: 1 effects, 2 music), a clock switch that lives only in this run, the account id,
// the avatar with the avatar picker, the nickname in a field and in a small name dialog, and the
// way to the add-friends screen. No server message is sent.
class SettingLayer : public BasicLayer {
public:
    static constexpr uint32_t kEffectsBit = 1;
    static constexpr uint32_t kMusicBit = 2;
    static constexpr float kHintSeconds = 3.0f;

    // The last switch states chosen in this run, the clock switch, and the avatar shown; the
    // avatar picker writes `headId` and the open screen's `myImage`.
    static int music;
    static int effect;
    static int clock;
    static int headId;
    static engine::ui::ImageView* myImage;

    ENGINE_CREATE_FUNC(SettingLayer)
    SettingLayer();
    ~SettingLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "SettingLayer"; }

    // The name field "Label_name".
    virtual engine::ui::TextField* getNickName() const { return nickName_; }
    virtual void setNickName(engine::ui::TextField* field) { nickName_ = field; }

    // The sprite frame of an avatar: "ui/" + its head icon + ".png".
    static std::string avatarFrame(int iconId);

    void onSoundButtonClick(engine::Ref* sender);
    void onMusicButtonClick(engine::Ref* sender);
    void onClockButtonClick(engine::Ref* sender);
    void onAddFriendsButtonClick(engine::Ref* sender);
    void onChangePhotoButtonClick(engine::Ref* sender);
    void onChangeNickNameButtonClick(engine::Ref* sender);
    void onCloseButtonClick(engine::Ref* sender);
    void nickCallback(engine::Ref* sender);
    void LoadNickname();
    void disappear(float dt);

private:
    // Shows one switch's hint with that text for 3 s and hides the other two.
    void showHint(engine::ui::Widget* hint, int textId);
    // Stores the two switches as the player's `music` value.
    void storeSwitches();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::TextField* nickName_ = nullptr;
    engine::ui::ImageView* ownImage_ = nullptr;
    uint8_t musicOn_ = 1;
    uint8_t effectOn_ = 1;
};
