#pragma once

#include "base/Singleton.h"

struct TaskModelElem;

// Which of the seven-day tasks is today's: counted locally from the first play day, or set by
// the game server's task list; never beyond the level the player has reached.
class TodayTask : public Singleton<TodayTask> {
public:
    // Days since the first play day plus 1, within the first play's month and year; else 0.
    int getLocalTodayTaskNum() const;
    // The cached number (computed when 0), cut to the level reached.
    int getTodayTaskNum();
    void setTodayTaskNum(int number) { todayTaskNum_ = number; }
    // Today's row of the task table, or null.
    const TaskModelElem* getTodayTask();

    // The state of a fresh start (tests).
    void reset() { todayTaskNum_ = 0; }

private:
    friend class Singleton<TodayTask>;
    TodayTask() = default;

    int todayTaskNum_ = 0;
};
