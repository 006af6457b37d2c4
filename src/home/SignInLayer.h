#pragma once

#include <array>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

class SignInAwardLayer;
struct SignInAwardElem;
namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace engine
namespace engine::ui {
class Button;
class ImageView;
class Text;
class TextBMFont;
}  // namespace engine::ui

// The daily sign-in board: 31 days on the game server's cycle. Signing in fills the next day
// and pays its reward; a chest day opens the gift bag offer for an hour, with its countdown on
// the board; a day missed can be made up for gold once today is signed. A future day shows its
// reward in a bubble.
class SignInLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kDays = 31;
    static constexpr int kGiftBagTag = 11111;
    static constexpr int kGiftBagSeconds = 3600;
    static constexpr int kBubbleActionTag = 11;
    static constexpr float kBubbleSeconds = 3.0f;
    static constexpr int kDaysLeftText = 14;
    static constexpr int kDaysAheadText = 15;
    static constexpr int kNotLoggedInText = 33;
    static constexpr float kCostScale = 0.5f;
    static constexpr const char* kGiftBagTimerKey = "SignInLayer::updateTime";

    ENGINE_CREATE_FUNC(SignInLayer)
    SignInLayer();
    ~SignInLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "SignInLayer"; }

    static bool isBoxIdx(int day);

    // --- state from the server (SignInLayer.cpp)
    void updateUI(engine::Ref* sender);
    void updateSignin(engine::Ref* sender);
    void onSignin(engine::Ref* sender, TouchEventType type);
    void onClose(engine::Ref* sender, TouchEventType type);
    void showOrhide(bool show);

    // --- the chest days' gift bag offer (SignInLayerGiftBag.cpp)
    void updateTimeLogic(int seconds);
    void updateTime(float dt);
    void updateGiftBagBtnVisible();
    void onGiftBag(engine::Ref* sender, TouchEventType type);
    void updateHideGiftBagBuy(engine::Ref* sender);

    // --- rewards and their preview (SignInLayerRewards.cpp)
    void showAwardItemAni(engine::ui::Button* day);
    void showCoinAni(int kind, int count, const engine::Vec2& from, const engine::Vec2& to);
    void showItemAni(const SignInAwardElem& reward, const engine::Vec2& from);
    void onClick(engine::Ref* sender, TouchEventType type);
    void showAwardLayer(int day);
    void reSetAwardLayer();
    void setAllEnable(bool enabled);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- make-up (SignInLayerMakeUp.cpp)
    void setBuqianBtnVisible();
    void updateBuqianCost();
    void onBuQian(engine::Ref* sender, TouchEventType type);
    // The confirmation of a make-up, applied already; `day` is the day filled, -1 for none.
    void updateBuqian(int day);

    engine::ui::Widget* getRoot() const { return rootWidget_; }
    engine::ui::Button* getDay(int day) const { return day >= 0 && day < kDays ? days_[std::size_t(day)] : nullptr; }
    SignInAwardLayer* getAwardBubble() const { return awardBubble_; }
    int getShownDay() const { return shownDay_; }
    int getGiftBagSeconds() const { return giftBagSeconds_; }
    bool isGiftBagActive() const { return giftBagActive_; }
    bool isAwardShown() const { return awardShown_; }
    bool isMakeUpOut() const { return makeUpOut_; }

private:
    engine::ui::Widget* find(const char* name) const;
    void bindButtons();
    void setBtnsAndText();
    void checkIsSigned();
    void updateBtnAndText();
    void setHeadIconPos();
    engine::Vec2 getHeadBorderPos() const;
    void showBoxAnimation();
    // Shows a day just filled (signed or made up), the day already paid.
    void signLogic(int day);
    void startGiftBag(int day);
    void endGiftBag();
    engine::Vec2 getCenterPos() const;
    static engine::Vec2 getMainLayerBtnPos();
    void press(engine::Node* button, engine::Node* caption, float scale);
    void releasePressed();

    engine::ui::Widget* rootWidget_ = nullptr;
    std::array<engine::ui::Button*, kDays> days_{};
    engine::ui::Widget* headBorder_ = nullptr;
    engine::ui::Widget* signInButton_ = nullptr;
    engine::ui::Widget* signInCaption_ = nullptr;
    engine::ui::Widget* closingButton_ = nullptr;
    engine::ui::Widget* closingCaption_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::ui::Widget* makeUpButton_ = nullptr;
    engine::ui::Widget* makeUpImage_ = nullptr;
    engine::ui::TextBMFont* costLabel_ = nullptr;
    engine::ui::Widget* giftBagButton_ = nullptr;
    engine::ui::TextBMFont* giftBagLabel_ = nullptr;
    SignInAwardLayer* awardBubble_ = nullptr;
    int shownDay_ = -1;
    bool signedToday_ = false;
    int supplementCount_ = 0;
    bool giftBagActive_ = false;
    int giftBagSeconds_ = kGiftBagSeconds;
    bool awardShown_ = false;
    bool signInPressed_ = false;
    bool closingPressed_ = false;
    bool makeUpPressed_ = false;
    // A make-up was asked for and neither confirmed nor overtaken by a new state since.
    bool makeUpOut_ = false;
    // The future day under a touch that hid the bubble: its preview opens when the touch ends
    // there, as the day's own button was off while the bubble showed.
    int touchedDay_ = -1;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
