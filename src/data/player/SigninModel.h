#pragma once

#include "base/Singleton.h"

// The daily sign-in state sent by the game server. The two days also live in the player row.
class SigninModel : public Singleton<SigninModel> {
public:
    int getServerDay() const { return serverDay_; }
    void setServerDay(int day) { serverDay_ = day; }
    int getClientDay() const { return clientDay_; }  // -1 when none
    void setClientDay(int day) { clientDay_ = day; }
    int getAllowSignin() const { return allowSignin_; }
    void setAllowSignin(int allow) { allowSignin_ = allow; }
    int getTodaySigninSupplementCount() const { return todaySigninSupplementCount_; }
    void setTodaySigninSupplementCount(int count) { todaySigninSupplementCount_ = count; }
    int getGiftBagBuyCountdown() const { return giftBagBuyCountdown_; }
    void setGiftBagBuyCountdown(int seconds) { giftBagBuyCountdown_ = seconds; }

    // The state of a fresh start (tests).
    void reset() { *this = SigninModel(); }

private:
    friend class Singleton<SigninModel>;
    SigninModel() = default;

    int serverDay_ = 0;
    int clientDay_ = 0;
    int allowSignin_ = 0;
    int todaySigninSupplementCount_ = 0;
    int giftBagBuyCountdown_ = 0;
};
