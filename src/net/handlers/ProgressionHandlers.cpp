// Handlers of the task, ranking, sign-in and kitchen replies. The server owns these states: a
// reply is copied into the models and announced; the observing screen applies any reward itself.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "base/ObserverName.h"
#include "data/KitchenModels.h"
#include "data/TaskModel.h"
#include "data/player/DBHelper.h"
#include "data/player/Kitchen.h"
#include "data/player/Rank.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "net/handlers/HandlerPost.h"
#include "net/records/Handlers.h"

// Replies that carry only a result and announce a success: (record, key).
#define BS_SUCCESS_ONLY_REPLIES(REPLY)                              \
    REPLY(GMPKG_SIGNIN_SUPPLEMENT_ACK, ObserverName::BUQIAN)        \
    REPLY(GMPKG_SIGNIN_GIFT_BAG_BUY_ACK, ObserverName::GIFTBAGBUY)  \
    REPLY(GMPKG_FOOD_REMAKE_ACK, ObserverName::KitchenRefreshFood)  \
    REPLY(GMPKG_FOOD_EATE_ACK, ObserverName::KitchenEatFood)        \
    REPLY(GMPKG_FOOD_ACC_ACK, ObserverName::KitchenUseSubTime)

#define BS_SUCCESS_ONLY_REPLY(Record, key) \
    void Proc##Record(tag##Record* record) { \
        if (record->result == 0) postReply(key); \
    }
BS_SUCCESS_ONLY_REPLIES(BS_SUCCESS_ONLY_REPLY)
#undef BS_SUCCESS_ONLY_REPLY
#undef BS_SUCCESS_ONLY_REPLIES

void ProcGMPKG_TASK_LIST_ACK(tagGMPKG_TASK_LIST_ACK* record) {
    if (record->result != 0) return;
    TaskModel::getInstance()->setTodayTaskNum(record->todayTask + 1);
    UserDataModel* player = UserDataModel::getInstance();
    for (const tagGMDT_RESTART_TASK& task : record->tasks) {
        const int com = player->IsTaskCom(task.day);
        // A collected reward stays collected unless the server reports the task reopened.
        if (task.restarted != 0) {
            player->setTaskData(task.day, com, 1, int(task.startTime), true);
        } else if (com != 2) {
            player->setTaskData(task.day, com, 2, int(task.startTime), true);
        }
    }
    postReply(ObserverName::TASKUI);
}

void ProcGMPKG_TASK_RESTART_ACK(tagGMPKG_TASK_RESTART_ACK* record) {
    postReply(record->result == 0 ? ObserverName::ResetTaskSuc : ObserverName::ResetTaskFail);
}

void ProcGMPKG_FRIEND_RANK_ACK(tagGMPKG_FRIEND_RANK_ACK* record) {
    if (record->result != 0 || record->rankKind > 1) return;
    std::vector<rank_> list;
    for (const tagGMDT_FRIENDS& entry : record->entries) {
        list.push_back({entry.level, entry.iconId, entry.score, entry.name});
    }
    if (record->rankKind == 0) {
        Rank::getInstance()->setFriendRankList(std::move(list));
        postReply(ObserverName::GateRank);
    } else {
        Rank::getInstance()->setAllRankList(std::move(list));
        postReply(ObserverName::GateRankAll);
    }
}

void ProcGMPKG_SIGNIN_INIT_ACK(tagGMPKG_SIGNIN_INIT_ACK* record) {
    if (record->result != 0) return;
    static constexpr int kNoClientDay = 255;
    const tagGMDT_SIGNIN_DATA& signin = record->signin;
    SigninModel* model = SigninModel::getInstance();
    model->setAllowSignin(signin.allowSignin);
    model->setClientDay(signin.clientDay == kNoClientDay ? -1 : int(signin.clientDay));
    model->setGiftBagBuyCountdown(signin.giftBagCountdown);
    model->setServerDay(signin.serverDay);
    model->setTodaySigninSupplementCount(signin.supplementCount);
    DBHelper::shared()->saveSignData();
    postReply(ObserverName::SIGNIN_UI);
    if (signin.allowSignin == 1) postReply(ObserverName::MAIN_ICON_TIP);
}

void ProcGMPKG_SIGNIN_ACK(tagGMPKG_SIGNIN_ACK* record) {
    if (record->result != 0) return;
    // The board pays the day while signing in still counts as allowed; the home badge redraws
    // after the flag is cleared.
    postReply(ObserverName::SIGNIN);
    postReply(ObserverName::SIGNIN_UI);
    SigninModel::getInstance()->setAllowSignin(0);
    postReply(ObserverName::MAIN_ICON_TIP);
}

void ProcGMPKG_STEAMCAGE_UPGRADE_ACK(tagGMPKG_STEAMCAGE_UPGRADE_ACK* record) {
    if (record->result != 0) return;
    postReply(ObserverName::KitchenLVUp);
    postReply(ObserverName::KitchenUI);
}

namespace {
// The server's count is unsigned 32-bit: the difference is taken in 64 bits and held inside the
// int the kitchen keeps (a count above the level's picks still leaves a negative number).
int remainingPicks(int collectNum, std::uint32_t usedPicks) {
    const std::int64_t remaining = std::int64_t(collectNum) - std::int64_t(usedPicks);
    return int(std::max<std::int64_t>(remaining, std::numeric_limits<int>::min()));
}
}  // namespace

void ProcGMPKG_FOOD_LIST_ACK(tagGMPKG_FOOD_LIST_ACK* record) {
    if (record->result != 0) return;
    Kitchen* kitchen = UserDataModel::getInstance()->getKitchen();
    const int level = int(record->kitchenLevel);
    kitchen->setLv(level);
    kitchen->setPickNum(remainingPicks(KitchenModel::getInstance()->getCollectNum(level), record->usedPicks));
    kitchen->unLoad();
    std::map<int, FoodElem*> slots;
    int slot = 0;
    for (const tagFOOD& food : record->foods) {
        auto* elem = new FoodElem();
        elem->setLv(food.level);
        elem->setType(food.foodType);
        elem->setChangeTime(int(food.changeTime));
        elem->setMon(int(food.remainSeconds / 60));
        elem->setSec(int(food.remainSeconds % 60));
        slots[slot++] = elem;
    }
    kitchen->setData(slots);
    postReply(ObserverName::KitchenUI);
    postReply(ObserverName::MAIN_ICON_TIP);
}
