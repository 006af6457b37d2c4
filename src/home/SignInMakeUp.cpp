/*
 * Sends make-up sign-in requests and settles each one when its confirmation arrives. send queues
 * the price and issues the request; onConfirmed takes the oldest price, has SignInReward fill and
 * pay the next day, then charges that price and tells the registered board. Prices leave in the
 * order they were sent, so the queue relies on confirmations coming in that order.
 */
#include "home/SignInMakeUp.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/RewardModels.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "home/GoldCharge.h"
#include "home/HomeRequests.h"
#include "home/SignInReward.h"

SignInMakeUp::SignInMakeUp() {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(SignInMakeUp::onConfirmed),
                                                            ObserverName::BUQIAN, nullptr);
}

SignInMakeUp::~SignInMakeUp() { NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::BUQIAN); }

int SignInMakeUp::price() {
    return BuqianCostModel::getInstance()->getCost(SigninModel::getInstance()->getTodaySigninSupplementCount());
}

bool SignInMakeUp::hasMissedDay() {
    const SigninModel* model = SigninModel::getInstance();
    return model->getAllowSignin() != 1 && model->getClientDay() < model->getServerDay();
}

void SignInMakeUp::send(int price) {
    owed_.push_back(price);
    sendTokenOnly<tagGMPKG_SIGNIN_SUPPLEMENT_REQ>(GMPKG_SIGNIN_SUPPLEMENT_REQ);
}

void SignInMakeUp::onConfirmed(engine::Ref* /*sender*/) {
    if (owed_.empty()) return;
    const int owed = owed_.front();
    // The price leaves the queue even when no day can be filled, so the next confirmation still
    // meets its own price.
    owed_.pop_front();
    int day = -1;
    if (hasMissedDay()) day = SignInReward::signNextDay();
    if (day >= 0) {
        // The day's reward is already paid here, so its gold can help cover the price.
        chargeGold(owed, COIN_MAKE_UP_SIGNIN);
        SigninModel* model = SigninModel::getInstance();
        model->setTodaySigninSupplementCount(model->getTodaySigninSupplementCount() + 1);
        sendTokenOnly<tagGMPKG_SIGNIN_INIT_REQ>(GMPKG_SIGNIN_INIT_REQ);
    }
    if (tellBoard_) tellBoard_(day);
}

void SignInMakeUp::setBoard(const void* board, std::function<void(int day)> onConfirmed) {
    board_ = board;
    tellBoard_ = std::move(onConfirmed);
}

void SignInMakeUp::releaseBoard(const void* board) {
    // The pointer is only compared, so a board closing late cannot unhook the one that replaced
    // it.
    if (board_ != board) return;
    board_ = nullptr;
    tellBoard_ = nullptr;
}
