/*
 * Runs the one-hour gift bag offer that a chest day opens. Both startGiftBag, for a day just
 * filled, and updateTimeLogic, for seconds read from the model, start the same keyed one-second
 * timer. updateTime counts giftBagSeconds_ down, and endGiftBag closes the offer at zero or on the
 * HideGiftBagBuy notification.
 */
#include <cstdio>

#include "data/player/SigninModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "home/OtherScreens.h"
#include "home/SignInLayer.h"

// The offer's seconds go to the model at once: the sign-in reply posts a new state right after
// the sign-in, and that redraw reads the countdown from the model.
void SignInLayer::startGiftBag(int day) {
    if (engine::ui::Button* button = getDay(day)) {
        // The chest may still be pulsing, and a stopped pulse would leave it enlarged.
        button->stopAllActions();
        button->setScale(1.0f);
    }
    giftBagSeconds_ = kGiftBagSeconds;
    SigninModel::getInstance()->setGiftBagBuyCountdown(giftBagSeconds_);
    giftBagActive_ = true;
    schedule([this](float dt) { updateTime(dt); }, 1.0f, kGiftBagTimerKey);
    updateGiftBagBtnVisible();
    OtherScreens::addTo(this, OtherScreens::kGiftBag, int(getChildrenCount()) + 1, day, kGiftBagTag);
}

void SignInLayer::updateTimeLogic(int seconds) {
    giftBagSeconds_ = seconds;
    giftBagActive_ = seconds > 0;
    if (giftBagActive_) schedule([this](float dt) { updateTime(dt); }, 1.0f, kGiftBagTimerKey);
    updateGiftBagBtnVisible();
}

void SignInLayer::updateGiftBagBtnVisible() {
    if (giftBagButton_) {
        giftBagButton_->setVisible(giftBagActive_);
        giftBagButton_->setTouchEnabled(giftBagActive_);
    }
    if (giftBagLabel_) giftBagLabel_->setVisible(giftBagActive_);
}

void SignInLayer::updateTime(float /*dt*/) {
    --giftBagSeconds_;
    // From 3600 the first tick writes 00:59:59; the tick that reaches 0 ends the offer instead of
    // showing it.
    if (giftBagSeconds_ < 1) {
        endGiftBag();
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "00:%d:%d", giftBagSeconds_ / 60, giftBagSeconds_ % 60);
    if (giftBagLabel_) giftBagLabel_->setString(text);
}

void SignInLayer::onGiftBag(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    int chestDay = -1;
    // Finds the latest chest already filled: shownDay_ 12 gives 10, while 3 finds none and passes
    // -1.
    for (int day = shownDay_; day >= 0 && chestDay < 0; --day) {
        if (isBoxIdx(day)) chestDay = day;
    }
    OtherScreens::addTo(this, OtherScreens::kGiftBag, int(getChildrenCount()) + 1, chestDay, kGiftBagTag);
}

void SignInLayer::updateHideGiftBagBuy(engine::Ref* /*sender*/) { endGiftBag(); }

void SignInLayer::endGiftBag() {
    giftBagSeconds_ = 0;
    // Without this zero the next updateUI would read the old seconds and start the offer again.
    SigninModel::getInstance()->setGiftBagBuyCountdown(0);
    unschedule(kGiftBagTimerKey);
    giftBagActive_ = false;
    updateGiftBagBtnVisible();
    removeChildByTag(kGiftBagTag);
}
