/*
 * Runs a table of server replies through their handlers and checks which observer keys each result
 * code posts. A small template wraps a record type and its handler into one callable that takes
 * only the result, so unrelated record types fit in the same table. The test calls each row in
 * turn and compares the keys logged by the fixture with the row's list, order included.
 */
#include <functional>

#include "HandlerFixture.h"

namespace {

using Outcomes = HandlerFixture;
using Keys = std::vector<std::string>;

// Replies that only announce their outcome: the keys posted for a result.
struct OutcomeCase {
    const char* name;
    std::function<void(int32_t)> handle;
    int32_t result;
    // Keys in posting order; an empty list means the handler must stay silent for this result.
    Keys keys;
};

// The handler is a template argument, so the lambda captures nothing, and a handler paired with
// another record type does not compile.
template <class Record, void (*Proc)(Record*)>
std::function<void(int32_t)> byResult() {
    return [](int32_t result) {
        // Only the result is set; other fields keep what default construction gives them, so use
        // this for handlers whose posts depend on the result alone.
        Record record;
        record.result = result;
        Proc(&record);
    };
}

TEST_F(Outcomes, RepliesThatOnlyAnnounceTheirOutcome) {
    // Do not assume that nonzero means failure: the code reply posts ActiCodeFail for 11 but
    // nothing for 5, and add friend posts its key even for 9.
    const std::vector<OutcomeCase> cases = {
        {"restart ok", byResult<tagGMPKG_TASK_RESTART_ACK, ProcGMPKG_TASK_RESTART_ACK>(), 0, {ObserverName::ResetTaskSuc}},
        {"restart failed", byResult<tagGMPKG_TASK_RESTART_ACK, ProcGMPKG_TASK_RESTART_ACK>(), 4, {ObserverName::ResetTaskFail}},
        {"make-up", byResult<tagGMPKG_SIGNIN_SUPPLEMENT_ACK, ProcGMPKG_SIGNIN_SUPPLEMENT_ACK>(), 0, {ObserverName::BUQIAN}},
        {"make-up failed", byResult<tagGMPKG_SIGNIN_SUPPLEMENT_ACK, ProcGMPKG_SIGNIN_SUPPLEMENT_ACK>(), 1, {}},
        {"gift bag", byResult<tagGMPKG_SIGNIN_GIFT_BAG_BUY_ACK, ProcGMPKG_SIGNIN_GIFT_BAG_BUY_ACK>(), 0, {ObserverName::GIFTBAGBUY}},
        {"gift bag failed", byResult<tagGMPKG_SIGNIN_GIFT_BAG_BUY_ACK, ProcGMPKG_SIGNIN_GIFT_BAG_BUY_ACK>(), 2, {}},
        {"upgrade", byResult<tagGMPKG_STEAMCAGE_UPGRADE_ACK, ProcGMPKG_STEAMCAGE_UPGRADE_ACK>(), 0,
         {ObserverName::KitchenLVUp, ObserverName::KitchenUI}},
        {"upgrade failed", byResult<tagGMPKG_STEAMCAGE_UPGRADE_ACK, ProcGMPKG_STEAMCAGE_UPGRADE_ACK>(), 1, {}},
        {"remake", byResult<tagGMPKG_FOOD_REMAKE_ACK, ProcGMPKG_FOOD_REMAKE_ACK>(), 0, {ObserverName::KitchenRefreshFood}},
        {"eat", byResult<tagGMPKG_FOOD_EATE_ACK, ProcGMPKG_FOOD_EATE_ACK>(), 0, {ObserverName::KitchenEatFood}},
        {"eat failed", byResult<tagGMPKG_FOOD_EATE_ACK, ProcGMPKG_FOOD_EATE_ACK>(), 1, {}},
        {"speed-up", byResult<tagGMPKG_FOOD_ACC_ACK, ProcGMPKG_FOOD_ACC_ACK>(), 0, {ObserverName::KitchenUseSubTime}},
        {"add friend", byResult<tagGMPKG_FRIENDS_ADD_ACK, ProcGMPKG_FRIENDS_ADD_ACK>(), 9,
         {ObserverName::FIND_RAND_FRIEND_ADD_FRIEND}},
        {"code ok", byResult<tagGMPKG_CHESTS_GIVE_ACK, ProcGMPKG_CHESTS_GIVE_ACK>(), 0, {ObserverName::ActiCodeSuc}},
        {"code rejected", byResult<tagGMPKG_CHESTS_GIVE_ACK, ProcGMPKG_CHESTS_GIVE_ACK>(), 11, {ObserverName::ActiCodeFail}},
        {"code other", byResult<tagGMPKG_CHESTS_GIVE_ACK, ProcGMPKG_CHESTS_GIVE_ACK>(), 5, {}},
        {"chest ok", byResult<tagGMPKG_CHESTS_OPEN_ACK, ProcGMPKG_CHESTS_OPEN_ACK>(), 0, {ObserverName::InviteOpenChestSuc}},
        {"chest failed", byResult<tagGMPKG_CHESTS_OPEN_ACK, ProcGMPKG_CHESTS_OPEN_ACK>(), 3, {ObserverName::InviteOpenChestFail}},
    };
    for (const OutcomeCase& c : cases) {
        // The rows share one log. Without clearing it, the second row would compare ResetTaskSuc
        // plus ResetTaskFail with ResetTaskFail alone.
        log().posts.clear();
        c.handle(c.result);
        EXPECT_EQ(log().keys(), c.keys) << c.name;
    }
}

}  // namespace
