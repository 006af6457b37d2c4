#pragma once

#include "app/BasicLayer.h"
#include "net/handlers/ScreenStatics.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine
namespace engine::ui {
class Widget;
}

// The digit keypad over the find-by-id tab: digits go into the tab's "Label_input" (at most
// ten), confirming looks the typed id up, and a touch above the keypad closes it. It claims
// every touch while it is open, so the tab beneath does not react.
class AddFriendsByIdInputLayer : public BasicLayer {
public:
    static constexpr int kDigitTagBase = 8192;
    static constexpr std::size_t kMaxDigits = 10;
    static constexpr float kKeypadHeight = 480;
    static constexpr float kSlideSeconds = 0.1f;

    // The last lookup's answer, as the find reply handler leaves it.
    static inline bool& isExist = FindByIdAnswer::isExist;
    static inline findUserInfo& findInfo = FindByIdAnswer::findInfo;

    ENGINE_CREATE_FUNC(AddFriendsByIdInputLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "AddFriendsByIdInputLayer"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

private:
    void onButtonClick(int digit);
    void onButtonDeleteClick();
    void onButtonYesClick();
    engine::ui::Widget* input() const;

    engine::ui::Widget* layout_ = nullptr;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
    bool closing_ = false;
};
