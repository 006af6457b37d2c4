#pragma once

struct SignInAwardElem;

// What a signed day of the board pays, apart from its show: a day with gold pays its gold
// (reason 5) and its items, a day without gold pays no items; every day pays its silver.
class SignInReward {
public:
    static constexpr int kLastDay = 30;

    // Pays the day's reward; the day's row, null when it has none (nothing is paid).
    static const SignInAwardElem* pay(int day);
    // Fills the next day of the board in the sign-in model and pays it; the day filled, or -1 on
    // the board's last day, which has no next one.
    static int signNextDay();
};
