#pragma once

#include <string>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The pause dialog of a battle, on the running scene over its own masking layer. It resumes,
// quits to the home map, restarts the level through the level-start popup, and switches music,
// sound effects and a clock that only changes its own look and message. However it goes, unless
// by Restart or Quit, the battle resumes: the Back key takes it away without a button, and the
// display must not stay paused behind it.
class StopGameLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr unsigned kMusicBit = 2;
    static constexpr unsigned kSoundBit = 1;
    static constexpr unsigned kStartEnergy = 5;
    static constexpr int kPopupZOrder = 10;
    static constexpr float kMessageSeconds = 3.f;
    // The texts of the switches: on, off for music, sound effects and the clock.
    static constexpr int kMusicOnText = 8, kMusicOffText = 9;
    static constexpr int kSoundOnText = 10, kSoundOffText = 11;
    static constexpr int kClockOnText = 12, kClockOffText = 13;

    ENGINE_CREATE_FUNC(StopGameLayer)
    bool init() override;
    void loadGUILayer() override;
    void onExit() override;
    const char* typeName() const override { return "StopGameLayer"; }

    void onRestartButtonClick(engine::Ref* sender, TouchEventType type);
    void onQuitButtonClick(engine::Ref* sender, TouchEventType type);
    void onCloseButtonClick(engine::Ref* sender, TouchEventType type);
    void onSoundButtonClick(engine::Ref* sender, TouchEventType type);
    void onMusicButtonClick(engine::Ref* sender, TouchEventType type);
    void onClockButtonClick(engine::Ref* sender, TouchEventType type);
    // Hides the three message labels.
    void disappear(float dt);

    bool isMusicOn() const { return musicOn_; }
    bool isSoundOn() const { return soundOn_; }

private:
    engine::ui::Widget* widget(const std::string& name) const;
    void bind(const std::string& name, void (StopGameLayer::*handler)(engine::Ref*, TouchEventType));
    // Flips the button, shows `label` with the text and hides the others for 3 s.
    void pressSwitch(engine::ui::Button* button, engine::ui::Text* label, int onText, int offText);
    void writeSetting();
    // The level of the battle scene below.
    int battleLevel() const;

    engine::ui::Widget* panel_ = nullptr;
    engine::ui::Button* soundButton_ = nullptr;
    engine::ui::Button* musicButton_ = nullptr;
    engine::ui::Button* clockButton_ = nullptr;
    engine::ui::Text* musicLabel_ = nullptr;
    engine::ui::Text* soundLabel_ = nullptr;
    engine::ui::Text* clockLabel_ = nullptr;
    bool musicOn_ = true;
    bool soundOn_ = true;
    // Restart or Quit took the player elsewhere: leaving must not resume the battle.
    bool leftTheBattle_ = false;
};
