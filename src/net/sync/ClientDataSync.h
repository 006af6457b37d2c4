#pragma once

#include "net/records/Records.h"

class UserDataModel;

// The content of the client-data synchronisation (message 1621): the whole client state as the
// game server keeps its copy.
namespace ClientDataSync {

// Bag entries carry these pseudo-items after the real ones; recipe counters travel as ids 5 to 24.
inline constexpr uint32_t kGoldItem = 1000;
inline constexpr uint32_t kSilverItem = 1001;
inline constexpr uint32_t kPhysicalItem = 1002;
inline constexpr uint32_t kFirstRecipeSlot = 5;

// `fromLogin` sends change time 0, which asks the server for its copy.
tagGMPKG_CLIENT_DATA_SYNC_REQ build(const UserDataModel& model, int reason, bool fromLogin);

}  // namespace ClientDataSync
