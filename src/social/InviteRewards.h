#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "engine/core/Ref.h"

// The rewards of the invitation screen that the game server confirms: a reward chest of an
// invited friend and the one-time invitation code. The server marks a chest or a code used when
// it confirms it, so the reward is paid here, once per confirmation, whether or not the screen
// that asked is still open; the screen only shows the animations.
class InviteRewards : public engine::Ref, public Singleton<InviteRewards> {
public:
    static constexpr int kCodeSilver = 6000;
    static constexpr uint32_t kCodeItem = 2;
    static constexpr uint16_t kCodeItemCount = 2;
    static constexpr int kChestReason = 16;

    // One chest request is out at a time (until the server accepts or refuses it); false when
    // one already is.
    bool openChest(uint32_t roleId, int chest);
    bool chestPending() const { return pendingChest_ != 0; }
    void sendCode(uint32_t code);
    // Pays chest 1 to 4 from the invitation reward table: gold (reason 16), silver and items.
    static void payChest(int chest);

private:
    friend class Singleton<InviteRewards>;
    InviteRewards();
    ~InviteRewards() override;

    void onChestOpened(engine::Ref* sender);
    void onChestRefused(engine::Ref* sender);
    void onCodeAccepted(engine::Ref* sender);
    void onCodeRefused(engine::Ref* sender);

    int pendingChest_ = 0;
    // Code requests sent and not answered yet.
    int codesOut_ = 0;
};
