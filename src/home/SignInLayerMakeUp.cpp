/*
 * Lets a missed day be made up for gold. onBuQian checks login and gold and sends the request
 * through SignInMakeUp, whose callback brings the filled day to updateBuqian.
 */
#include <string>

#include "app/SoundPlayer.h"
#include "app/TipLayer.h"
#include "base/PathConfig.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "home/OtherScreens.h"
#include "home/SignInLayer.h"
#include "home/SignInMakeUp.h"

void SignInLayer::setBuqianBtnVisible() {
    signedToday_ = SigninModel::getInstance()->getAllowSignin() != 1;
    shownDay_ = SigninModel::getInstance()->getClientDay();
    // Needs today signed and a gap to the server: client day 7 against server day 9 shows the
    // button, 9 against 9 hides it.
    if (makeUpButton_) makeUpButton_->setVisible(signedToday_ && shownDay_ < SigninModel::getInstance()->getServerDay());
}

void SignInLayer::updateBuqianCost() {
    supplementCount_ = SigninModel::getInstance()->getTodaySigninSupplementCount();
    if (costLabel_) costLabel_->setString(std::to_string(SignInMakeUp::price()));
    if (supplementCount_ >= SignInMakeUp::kMaxPerDay && makeUpButton_) makeUpButton_->setVisible(false);
}

// One make-up is out at a time: a second tap sends nothing until the confirmation, a new state
// from the server or the board's closing.
void SignInLayer::onBuQian(engine::Ref* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        press(makeUpButton_, makeUpImage_, 1.1f);
        if (costLabel_) costLabel_->setScale(0.6f);
        makeUpPressed_ = true;
        return;
    }
    if (type != TouchEventType::ENDED) return;
    if (!UserDataModel::getInstance()->IsLoginSuc()) {
        TipLayer::show(kNotLoggedInText);
    } else if (!makeUpOut_) {
        SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "tongyongquedinganjian.mp3");
        const int price = SignInMakeUp::price();
        // Gold equal to the price is enough. When it falls short makeUpOut_ stays false, so the
        // next tap is checked anew.
        if (unsigned(price) > UserDataModel::getInstance()->getUserData().gold) {
            OtherScreens::showLackCoin();
        } else {
            // Set before sending, so that a confirmation arriving during the call could not have
            // its reset overwritten.
            makeUpOut_ = true;
            SignInMakeUp::getInstance()->send(price);
        }
    }
    press(makeUpButton_, makeUpImage_, 1.0f);
    if (costLabel_) costLabel_->setScale(kCostScale);
    makeUpPressed_ = false;
}

// A day of -1 changes no cell in signLogic, but the flag is still cleared and the button can be
// used again.
void SignInLayer::updateBuqian(int day) {
    makeUpOut_ = false;
    signLogic(day);
    setBuqianBtnVisible();
    updateBuqianCost();
}
