/*
 * Runs the life and main state of the daily sign-in board: it loads the layout, draws it from
 * SigninModel and reacts to taps and notifications. init asks the server for the state and draws
 * what the model already holds; a SIGNIN_UI notification redraws it through updateUI. A tap on
 * sign-in sends a request and fills no day; the SIGNIN notification reaches updateSignin, which
 * has the next day signed and hands it to signLogic to show. The steps share shownDay_, the index
 * of the last filled day or -1 for none, so it must be current before the head frame and the chest
 * pulse are placed.
 */
#include "home/SignInLayer.h"

#include <cstdio>
#include <string>

#include "app/SoundPlayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "data/ChineseTextModel.h"
#include "data/RewardModels.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/HomeRequests.h"
#include "home/HomeSheet.h"
#include "home/SignInAwardLayer.h"
#include "home/SignInMakeUp.h"
#include "home/SignInReward.h"

namespace {

constexpr int kTouchPriority = -1;
constexpr float kPressedScale = 1.1f;

void playSound(const char* name) { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + name); }

void scale(engine::Node* node, float value) {
    if (node) node->setScale(value);
}

// One round lasts 3.5 seconds: 1.5 growing to 1.2, 1.5 shrinking back to 1.0 and a rest of 0.5. It
// never ends by itself, so showBoxAnimation or startGiftBag has to stop it.
engine::Action* pulseForever() {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.5f, 1.2f), engine::ScaleTo::create(1.5f, 1.0f), engine::DelayTime::create(0.5f)}));
}

}  // namespace

// The hub and the make-up both hold this board by raw pointer, so every registration here needs
// its counterpart in the destructor.
SignInLayer::SignInLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(SignInLayer::updateUI), ObserverName::SIGNIN_UI, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(SignInLayer::updateSignin), ObserverName::SIGNIN, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(SignInLayer::updateHideGiftBagBuy), ObserverName::HideGiftBagBuy,
                         nullptr);
    // The make-up confirmation is applied by the process-wide make-up, which outlives the board.
    SignInMakeUp::getInstance()->setBoard(this, [this](int day) { updateBuqian(day); });
}

SignInLayer::~SignInLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::SIGNIN_UI);
    hub->removeObserver(this, ObserverName::SIGNIN);
    hub->removeObserver(this, ObserverName::HideGiftBagBuy);
    SignInMakeUp::getInstance()->releaseBoard(this);
}

bool SignInLayer::init() {
    if (!BasicLayer::init()) return false;
    loadHomeSheet();
    // The answer comes later, so the board is first drawn from the model; without a connection
    // that drawing stands until a SIGNIN_UI notification.
    if (ClientBase::Instance()->isConnected()) sendTokenOnly<tagGMPKG_SIGNIN_INIT_REQ>(GMPKG_SIGNIN_INIT_REQ);
    loadGUILayer();
    // loadGUILayer returns nothing; a null root is how a layout that failed to load shows itself.
    if (!rootWidget_) return false;
    updateUI(nullptr);
    return true;
}

// Gives null for a missing widget as well as for a missing layout, so callers check the result
// before using it.
engine::ui::Widget* SignInLayer::find(const char* name) const {
    return rootWidget_ ? engine::ui::Helper::seekWidgetByName(rootWidget_, name) : nullptr;
}

void SignInLayer::loadGUILayer() {
    rootWidget_ = engine::ui::LayoutReader::load("ui/Signin_1.json");
    if (!rootWidget_) return;
    rootWidget_->setAnchorPoint({0.5f, 0.5f});
    rootWidget_->setPosition(getCenterPos());
    addChild(rootWidget_);
    if (auto* avatar = dynamic_cast<engine::ui::ImageView*>(find("Image_HeadIcon"))) {
        const int avatarId = int(UserDataModel::getInstance()->getUserData().picId);
        avatar->loadTexture("ui/" + HeadIconModel::getInstance()->getDataWithIconId(avatarId) + ".png",
                            engine::ui::TextureResType::PLIST);
    }
    bindButtons();
    setBtnsAndText();
    awardBubble_ = SignInAwardLayer::create();
    if (awardBubble_) {
        // Order 1 puts the bubble above the board's panel, which is added with the default order.
        addChild(awardBubble_, 1);
        awardBubble_->setVisible(false);
    }
}

void SignInLayer::bindButtons() {
    headBorder_ = find("Image_HeadBorder");
    signInButton_ = find("Button_Signin");
    signInCaption_ = find("BitmapLabel_Signin");
    closingButton_ = find("Button_Close");
    closingCaption_ = find("BitmapLabel_Close");
    closeButton_ = find("Button_X");
    makeUpButton_ = find("Button_buqian");
    makeUpImage_ = find("Image_23");
    costLabel_ = dynamic_cast<engine::ui::TextBMFont*>(find("BitmapLabel_buqian"));
    giftBagButton_ = find("Button_7");
    giftBagLabel_ = dynamic_cast<engine::ui::TextBMFont*>(find("BitmapLabel_8"));
    // Stays empty until updateTime writes the first countdown text, one second after the timer
    // starts.
    if (giftBagLabel_) giftBagLabel_->setString("");
    using Handler = void (SignInLayer::*)(engine::Ref*, TouchEventType);
    const std::pair<engine::ui::Widget*, Handler> buttons[] = {
        {signInButton_, &SignInLayer::onSignin}, {closeButton_, &SignInLayer::onClose},
        {closingButton_, &SignInLayer::onClose}, {giftBagButton_, &SignInLayer::onGiftBag},
        {makeUpButton_, &SignInLayer::onBuQian}};
    for (const auto& [button, handler] : buttons) {
        // The init-capture copies the member pointer: a structured binding cannot be captured by
        // its plain name in C++17, and a reference would dangle once the loop is over.
        if (button) button->addTouchEventListener([this, handler = handler](engine::Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    }
}

void SignInLayer::setBtnsAndText() {
    for (int day = 0; day < kDays; ++day) {
        char name[32];
        std::snprintf(name, sizeof name, "Button_yinbi_%d", day);
        auto* button = dynamic_cast<engine::ui::Button*>(find(name));
        days_[std::size_t(day)] = button;
        if (!button) continue;
        // The tag carries the zero-based day; onClick compares it with shownDay_ and
        // showAwardItemAni looks the reward up by it. A cell missing from the layout stays null in
        // days_.
        button->setTag(day);
        button->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClick(s, t); });
    }
}

// Days count from zero, so 5 is the sixth cell of the board.
bool SignInLayer::isBoxIdx(int day) { return day == 5 || day == 10 || day == 20 || day == 28; }

// Redraws everything from the model, and the order matters. setBuqianBtnVisible stores the client
// day as it comes, and updateBtnAndText then turns 255 into -1 before the head frame and the
// chests read shownDay_. updateBuqianCost can only hide the make-up button, so it must follow the
// step that may show it.
void SignInLayer::updateUI(engine::Ref* /*sender*/) {
    // A new state overtakes a make-up still out: its confirmation, should it come, is still
    // charged by the make-up itself.
    makeUpOut_ = false;
    checkIsSigned();
    setBuqianBtnVisible();
    updateBuqianCost();
    updateBtnAndText();
    setHeadIconPos();
    updateTimeLogic(SigninModel::getInstance()->getGiftBagBuyCountdown());
    showBoxAnimation();
}

// Sign-in and closing buttons swap places: an allow value of 1 means today is still open, any
// other value counts as signed.
void SignInLayer::checkIsSigned() {
    signedToday_ = SigninModel::getInstance()->getAllowSignin() != 1;
    const std::pair<engine::ui::Widget*, bool> shown[] = {{signInButton_, !signedToday_}, {closingButton_, signedToday_}};
    for (const auto& [button, on] : shown) {
        if (!button) continue;
        button->setTouchEnabled(on);
        button->setVisible(on);
    }
}

void SignInLayer::updateBtnAndText() {
    const SigninModel* model = SigninModel::getInstance();
    if (auto* daysLeft = dynamic_cast<engine::ui::Text*>(find("Label_TimeLine"))) {
        // With server day 10 the text gets 31 - 10 = 21.
        daysLeft->setString(ChineseTextModel::getInstance()->getVaData(kDaysLeftText, kDays - model->getServerDay()));
    }
    // 255 is the model's mark for no day signed; as -1 it makes the loop below run zero times and
    // the first future day come out as 0.
    shownDay_ = model->getClientDay() == 255 ? -1 : model->getClientDay();
    for (int day = 0; day <= shownDay_ && day < kDays; ++day) {
        if (engine::ui::Button* button = days_[std::size_t(day)]) {
            button->setTouchEnabled(false);
            button->setBright(false);
        }
    }
    // Needs the shownDay_ set above, since the next chest is searched from there.
    showBoxAnimation();
}

void SignInLayer::setHeadIconPos() {
    if (!headBorder_) return;
    headBorder_->setVisible(shownDay_ >= 0);
    if (shownDay_ >= 0) headBorder_->setPosition(getHeadBorderPos());
}

// Sets the frame on top of the cell by adding both half heights: a cell at y 100 and 80 high with
// a frame 20 high gives 100 + 40 + 10 = 150.
engine::Vec2 SignInLayer::getHeadBorderPos() const {
    const engine::ui::Button* day = getDay(shownDay_);
    if (!day || !headBorder_) return {};
    return {day->getPositionX(),
            day->getPositionY() + day->getContentSize().height / 2 + headBorder_->getContentSize().height / 2};
}

// Only the first chest day ahead pulses.
void SignInLayer::showBoxAnimation() {
    // The search starts after the last filled day: with shownDay_ 5 it finds 10, and from 28 on it
    // finds nothing and no chest pulses.
    int pulsing = -1;
    for (int day = shownDay_ + 1; day < kDays && pulsing < 0; ++day) {
        if (isBoxIdx(day)) pulsing = day;
    }
    for (int day = 0; day < kDays; ++day) {
        engine::ui::Button* button = days_[std::size_t(day)];
        if (!button || !isBoxIdx(day)) continue;
        const bool running = button->getNumberOfRunningActions() > 0;
        // A pulse under way is left alone, so repeated calls, two of them in one updateUI, do not
        // make it jump back to its start.
        if (day == pulsing && running) continue;
        button->stopAllActions();
        // An action stopped halfway leaves its scale behind, up to 1.2, so the cell is put back to
        // full size by hand.
        button->setScale(1.0f);
        if (day == pulsing) button->runAction(pulseForever());
    }
}

// Sends the request and leaves the days untouched; they change in updateSignin once the SIGNIN
// notification arrives.
void SignInLayer::onSignin(engine::Ref* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        press(signInButton_, signInCaption_, kPressedScale);
        signInPressed_ = true;
        return;
    }
    if (type != TouchEventType::ENDED) return;
    if (!UserDataModel::getInstance()->IsLoginSuc()) {
        // This return skips the reset of the scale below; releasePressed, called when the board's
        // own listener sees the touch end, takes care of that.
        TipLayer::show(kNotLoggedInText);
        return;
    }
    playSound("tongyongquedinganjian.mp3");
    sendTokenOnly<tagGMPKG_SIGNIN_REQ>(GMPKG_SIGNIN_REQ);
    press(signInButton_, signInCaption_, 1.0f);
    signInPressed_ = false;
}

// Applies a confirmed sign-in. The day is signed first and then shown, and finally the state is
// requested again so that the server's view replaces the local one.
void SignInLayer::updateSignin(engine::Ref* /*sender*/) {
    signLogic(SignInReward::signNextDay());
    signedToday_ = true;
    // Must come before the two calls below, as both read signedToday_ afresh from the model and
    // would otherwise offer sign-in again.
    SigninModel::getInstance()->setAllowSignin(0);
    setBuqianBtnVisible();
    checkIsSigned();
    sendTokenOnly<tagGMPKG_SIGNIN_INIT_REQ>(GMPKG_SIGNIN_INIT_REQ);
}

// The board's last day has no next one: a sign-in there changes no day and pays nothing.
void SignInLayer::signLogic(int day) {
    engine::ui::Button* button = getDay(day);
    if (!button) return;
    // Set before the chest pulse and the frame position below, which are both worked out from it.
    shownDay_ = day;
    button->setTouchEnabled(false);
    button->setBright(false);
    // Made-up days pass through here too, so filling a missed chest day also opens the offer.
    if (isBoxIdx(day)) startGiftBag(day);
    showAwardItemAni(button);
    showBoxAnimation();
    if (headBorder_) {
        headBorder_->setVisible(true);
        headBorder_->setPosition(getHeadBorderPos());
    }
}

// Serves two buttons: the large closing one is scaled with its caption while pressed, the other
// simply closes on release.
void SignInLayer::onClose(engine::Ref* sender, TouchEventType type) {
    if (sender == closingButton_) {
        if (type == TouchEventType::BEGAN) {
            press(closingButton_, closingCaption_, kPressedScale);
            closingPressed_ = true;
            return;
        }
        if (type != TouchEventType::ENDED) return;
        playSound("tongyongquedinganjian.mp3");
        press(closingButton_, closingCaption_, 1.0f);
        closingPressed_ = false;
        showOrhide(false);
        return;
    }
    if (type != TouchEventType::ENDED) return;
    playSound("guanbichuangkou.mp3");
    showOrhide(false);
}

void SignInLayer::onEnter() {
    BasicLayer::onEnter();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // Touches are watched, not taken, so the buttons beneath still receive them.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_, kTouchPriority);
    showOrhide(true);
}

void SignInLayer::onExit() {
    if (touchListener_) {
        // The listener's callbacks capture this board and it was registered by priority, not on a
        // node, so it is removed before the board leaves.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    BasicLayer::onExit();
}

void SignInLayer::showOrhide(bool show) {
    // The model keeps the remaining seconds while the board is away; the next board reads them
    // back in updateUI.
    SigninModel::getInstance()->setGiftBagBuyCountdown(giftBagSeconds_);
    if (!rootWidget_) return;
    if (show) {
        // The opening animation is given the place of the main screen's sign-in button as its
        // start.
        setEnterPosition(getMainLayerBtnPos());
        enterAction(rootWidget_, getCenterPos());
    } else {
        endAction(rootWidget_);
    }
}

engine::Vec2 SignInLayer::getCenterPos() const {
    const engine::Director* director = engine::Director::getInstance();
    return director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
}

// Loads the main bar's layout just to read where its button lies; if the layout or the button is
// missing, (1, 1) stands in.
engine::Vec2 SignInLayer::getMainLayerBtnPos() {
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    engine::ui::Widget* button = bar ? engine::ui::Helper::seekWidgetByName(bar, "Button_signin") : nullptr;
    return button ? button->getPosition() : engine::Vec2(1, 1);
}

void SignInLayer::press(engine::Node* button, engine::Node* caption, float value) {
    scale(button, value);
    scale(caption, value);
}

// Puts back whatever is still enlarged when a touch ends, including one whose button handler
// returned early or got no end. The cost label rests at kCostScale, not 1, so it is reset
// separately.
void SignInLayer::releasePressed() {
    if (signInPressed_) press(signInButton_, signInCaption_, 1.0f);
    if (closingPressed_) press(closingButton_, closingCaption_, 1.0f);
    if (makeUpPressed_) {
        press(makeUpButton_, makeUpImage_, 1.0f);
        scale(costLabel_, kCostScale);
    }
    signInPressed_ = closingPressed_ = makeUpPressed_ = false;
}
