#pragma once

#include <deque>
#include <functional>

#include "base/Singleton.h"
#include "engine/core/Ref.h"

// The make-up sign-ins sent and not yet confirmed, for the whole process: the server's
// confirmation (BUQIAN) fills the next day, pays it and charges the price shown when the make-up
// was asked for, also when the board that asked has closed meanwhile. A charge never takes gold
// below 0.
class SignInMakeUp : public engine::Ref, public Singleton<SignInMakeUp> {
public:
    static constexpr int kMaxPerDay = 30;

    // The price of the next make-up: the Cost of the row whose ID is today's make-up count.
    static int price();
    // Whether today is signed and a missed day lies before the server's day.
    static bool hasMissedDay();

    // Sends a make-up (3005), to be charged `price` once confirmed.
    void send(int price);
    std::size_t owedCount() const { return owed_.size(); }
    // The open board hears of every confirmation: the day filled, or -1 when none was.
    void setBoard(const void* board, std::function<void(int day)> onConfirmed);
    void releaseBoard(const void* board);

    void onConfirmed(engine::Ref* sender);

private:
    friend class Singleton<SignInMakeUp>;
    SignInMakeUp();
    ~SignInMakeUp() override;

    std::deque<int> owed_;
    const void* board_ = nullptr;
    std::function<void(int)> tellBoard_;
};
