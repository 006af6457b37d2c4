#pragma once

#include <cstdint>

// The numbers the game server and the client agree on in the social messages: the kind of a
// friend mail, the answer byte of the three confirm requests, and the results the social replies
// tell apart. Kinds 1, 10, 11, 13 and 20 wait for the player as rows of the mail screen; every
// other kind is answered by the mail handler at once. For kinds 3, 12, 14, 15 and 22 the client
// knows only which answer the server expects; what they stand for is the server's business.

// `mailType` of a friend mail (GMDT_MAIL).
enum class FriendMailType : std::uint8_t {
    FriendRequest = 1,     // a player asks to become the player's friend (request row)
    FriendAccepted = 2,    // the other side accepted the player's request: added to the friends at once
    FriendNotice = 3,      // no row; answered with FriendAnswer::NoticeAck
    EnergyAsked = 10,      // a friend asks the player for energy (energy row)
    EnergyGiven = 11,      // a friend gives the player energy (energy row)
    EnergyNotice12 = 12,   // no row; answered with EnergyAnswer::RefuseGift
    EnergyGivenBack = 13,  // a friend gives energy back (energy row)
    EnergyNotice14 = 14,   // no row; answered with EnergyAnswer::Notice14Ack
    EnergyNotice15 = 15,   // no row; answered with EnergyAnswer::Notice15Ack
    HelpAsked = 20,        // a friend asks for help with a floor lock (help row)
    HelpGiven = 21,        // a friend helped with a floor lock: counts when it is the player's current one
    HelpNotice22 = 22,     // no row; answered with HelpAnswer::Notice22Ack, under the player's own id
};

// `answer` of GMPKG_FRIENDS_ADD_CONFIRM_REQ.
enum class FriendAnswer : std::uint8_t {
    Refuse = 0,       // the player refuses the friend request
    Accept = 1,       // the player accepts the friend request
    NoticeAck = 2,    // sent at once for FriendMailType::FriendNotice
    AcceptedAck = 3,  // sent at once for FriendMailType::FriendAccepted
};

// `answer` of GMPKG_VIGOR_GAIN_CONFIRM_REQ, echoed in GMPKG_VIGOR_GAIN_CONFIRM_ACK.
enum class EnergyAnswer : std::uint8_t {
    RefuseAsk = 0,       // the player will not give energy to the friend who asked
    Give = 1,            // the player gives energy to the friend who asked
    RefuseGift = 2,      // the player refuses an energy gift; also sent at once for EnergyNotice12
    TakeGift = 3,        // the player takes an energy gift
    RefuseGiftBack = 4,  // the player refuses energy given back
    TakeGiftBack = 5,    // the player takes energy given back
    Notice15Ack = 6,     // sent at once for FriendMailType::EnergyNotice15
    Notice14Ack = 7,     // sent at once for FriendMailType::EnergyNotice14
};

// `answer` of GMPKG_GATE_UNLOCK_CONFIRM_REQ.
enum class HelpAnswer : std::uint8_t {
    Refuse = 0,       // the player will not help the friend with the floor lock
    Help = 1,         // the player helps the friend with the floor lock
    HelpCounted = 2,  // sent at once for a FriendMailType::HelpGiven that was counted
    Notice22Ack = 3,  // sent at once for FriendMailType::HelpNotice22
};

// `result` of the social replies that the handlers tell apart.
namespace SocialResult {
// Success (a find reply: the player was found).
constexpr std::int32_t kOk = 0;
// Energy replies: today's allowance is used up (a confirm that used the last one still applies).
constexpr std::int32_t kAllowanceUsedUp = 6;
// GMPKG_CHESTS_GIVE_ACK: the invitation code was refused.
constexpr std::int32_t kCodeRefused = 11;
}  // namespace SocialResult
