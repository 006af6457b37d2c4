#pragma once

#include <vector>

#include "app/BasicLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
class Touch;
}  // namespace engine
namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui
class InviteFriend;

// The invitation screen: up to ten invited friends, each with four reward chests along a bar of
// the levels they passed, a rule page, a share button, and the panel for the player's own
// invitation code while the server says none was used yet.
class InviteFriendsLayer : public BasicLayer {
public:
    static constexpr int kRows = 10;
    static constexpr int kScrollTag = 2000;
    static constexpr int kTipBoxTag = 16384;
    static constexpr int kFreePlacesText = 29;
    static constexpr int kRuleText = 3;
    static constexpr int kCodeRefusedText = 30;
    static constexpr int kMaxCodeLevel = 30;
    static constexpr std::size_t kMaxCodeDigits = 25;
    static constexpr int kDigitTagBase = 8192;

    ENGINE_CREATE_FUNC(InviteFriendsLayer)
    InviteFriendsLayer();
    ~InviteFriendsLayer() override;
    bool init() override;
    void loadGUILayer() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "InviteFriendsLayer"; }

    void updateUI(engine::Ref* sender);
    void openChestSuccess(engine::Ref* sender);
    void openChestFail(engine::Ref* sender);
    void showActivationCode(engine::Ref* sender);
    void ActiCodeSuc(engine::Ref* sender);
    void ActiCodeFail(engine::Ref* sender);

    // Row `num` (1 to 10); null beyond.
    InviteFriend* row(int num) const;
    engine::ui::Widget* getCodePanel() const { return codePanel_; }
    engine::Node* getTipLayer() const { return tipLayer_; }

private:
    void onChestClick(engine::ui::Button* button, int chest);
    void ItemGetCartoon(const engine::Vec2& position, int chest);
    void showTipInBox(const engine::Vec2& position, int chest);
    void showRulePage();
    void pressed(engine::ui::Widget* button, float scale);
    bool onTouchBegan(engine::Touch* touch);

    // The code panel.
    void bindCodePanel();
    void showNumInputLayer();
    void dismissNumInputLayer(bool sound);
    void onNumButtonClick(int digit);
    void onDeleteButtonClick();
    void onYesButtonClick();
    void onCloseCodeButtonClick();
    bool keypadMoving() const;
    engine::Vec2 keypadDown() const;
    engine::ui::Widget* codeText() const;

    engine::ui::Widget* root_ = nullptr;
    engine::Layer* tipLayer_ = nullptr;
    std::vector<InviteFriend*> rows_;  // list position = 10 - Num
    engine::ui::Button* pendingChest_ = nullptr;
    int pendingChestNumber_ = 0;
    engine::ui::Widget* pressed_ = nullptr;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;

    engine::ui::Widget* codePanel_ = nullptr;
    engine::ui::Widget* layerUp_ = nullptr;
    engine::ui::Widget* layerNum_ = nullptr;
    // A code request is out: further presses of "Button_Yes" wait for its answer.
    bool codeOut_ = false;
};
