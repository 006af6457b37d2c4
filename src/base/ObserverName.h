#pragma once

#include <cstddef>

// The fixed notification keys. Every post and every observer uses one of these constants, never a
// literal. Each key's text is its own name, except SIGNIN_UI, whose text is "SIGNINUI".
// OBSERVER_NAMES(KEY, KEY_TEXT): KEY(name) for a key named as its text, KEY_TEXT(name, text) else.
#define OBSERVER_NAMES(KEY, KEY_TEXT)                                           \
    /* battle */                                                                \
    KEY(ONDAOJUMODE_BEGIN_INGAME) KEY(ONDAOJU_CANCEL_USED_INGAME)               \
    KEY(ONDAOJU_USED_INGAME) KEY(ONGAMEOVER) KEY(ONHENGSHUEFFECTBUY)            \
    KEY(BLOCKSPLASHED) KEY(DUYEDISMISSED) KEY(ONLIHE_DISMISS_INGAME)            \
    KEY(ONCUBEDROPTOBOTTOM) KEY(ONBOUNSFIREACHIVEVE)                            \
    KEY(ONBUFF_JIWO_DIVIDETO_OTHER) KEY(ONBUFF_DUYE_DIVIDE_2)                   \
    KEY(ONBUFF_DUYE_ADDED) KEY(ONBUFF_MAOQIU_DIVIDE) KEY(ONBUFF_MAOQIU_JUMP)    \
    KEY(GAME_MENU_RESUME)                                                       \
    /* player state, home and shop */                                          \
    KEY(MAINUI) KEY(SHOPUI) KEY(BUYUI) KEY(PACKUI) KEY(SupPhyUI)                \
    KEY(RechargeSuc) KEY(MAIN_ICON_TIP) KEY(MAINLAYERSTATUS) KEY(SIGNIN)        \
    KEY_TEXT(SIGNIN_UI, "SIGNINUI") KEY(BUQIAN) KEY(HideGiftBagBuy)             \
    KEY(GIFTBAGBUY) KEY(TASKUI) KEY(ResetTaskSuc) KEY(ResetTaskFail)            \
    KEY(KitchenUI) KEY(KitchenEatFood) KEY(KitchenRefreshFood)                  \
    KEY(KitchenUseSubTime) KEY(KitchenLVUp) KEY(GateRank) KEY(GateRankAll)      \
    KEY(LoginSuc) KEY(PasswordErr)                                              \
    /* social */                                                                \
    KEY(INVITEUI) KEY(ShowActiCodeUI) KEY(ActiCodeSuc) KEY(ActiCodeFail)        \
    KEY(InviteOpenChestSuc) KEY(InviteOpenChestFail) KEY(FINDUI)                \
    KEY(FIND_RAND_FRIEND) KEY(FIND_RAND_FRIEND_ADD_FRIEND)                      \
    KEY(SpiritAgreeANDGet) KEY(BegSpiritSend) KEY(EMAILFRIENDLIST)              \
    KEY(FRIENDUI) KEY(FRIENDMAIL)                                               \
    /* defined with the others, posted and observed by nothing */              \
    KEY(LOGINSUCCESS) KEY(UnlockAgree) KEY(UnlockIgnore) KEY(SpiritBack)        \
    KEY(SpiritIgnore) KEY(TomorrowSend) KEY(TomorrowReceive) KEY(ShowBegSpirit) \
    KEY(AlreadyBegedNumPlusOne) KEY(FIND_RAND_FRIEND_EXCHANGE)                  \
    KEY(ONWANDOU_DISMISS_INGAME)

namespace ObserverName {

#define OBSERVER_NAME_KEY(name) inline constexpr const char* name = #name;
#define OBSERVER_NAME_KEY_TEXT(name, text) inline constexpr const char* name = text;
OBSERVER_NAMES(OBSERVER_NAME_KEY, OBSERVER_NAME_KEY_TEXT)
#undef OBSERVER_NAME_KEY
#undef OBSERVER_NAME_KEY_TEXT

// Every key, in list order.
#define OBSERVER_NAME_ENTRY(name) name,
#define OBSERVER_NAME_ENTRY_TEXT(name, text) name,
inline constexpr const char* kAll[] = {OBSERVER_NAMES(OBSERVER_NAME_ENTRY, OBSERVER_NAME_ENTRY_TEXT)};
#undef OBSERVER_NAME_ENTRY
#undef OBSERVER_NAME_ENTRY_TEXT
inline constexpr std::size_t kCount = sizeof(kAll) / sizeof(kAll[0]);

}  // namespace ObserverName
