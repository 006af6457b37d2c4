#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/KeyedRecords.h"

// One task of the seven-day tasks ("Task.json").
struct TaskModelElem {
    int DAY = 0;      // 1 to 7
    int PASSION = 0;  // the level to reach (day 6: to win with three stars)
    int unused = 0;   // a third integer that the file does not carry
    int REOPEN = 0;   // gold to reopen the task
    std::string DES;
    std::map<int, int> ITEMS;  // item id -> count; ids above 999 stand for silver
};

// The task table. Today's task number depends on the player's first play day and progress and
// is kept with the player's state; the table answers for it too.
class TaskModel : public KeyedRecords<TaskModel, int, TaskModelElem, &TaskModelElem::DAY> {
public:
    // Days since the first play day plus 1 within its month and year, else 0.
    int getLocalTodayTaskNum() const;
    // The server's number or the local count, never beyond the level reached.
    int getTodayTaskNum();
    void setTodayTaskNum(int number);
    // Today's row, or null.
    const TaskModelElem* getTodayTask();

    std::map<int, TaskModelElem> getTaskData() const;
    int getDay(int day) const { return field(day, &TaskModelElem::DAY, 0); }
    int getNeedPassion(int day) const { return field(day, &TaskModelElem::PASSION, 0); }
    int getNeedCoin(int day) const { return field(day, &TaskModelElem::REOPEN, 0); }
    std::string getDes(int day) const { return field(day, &TaskModelElem::DES, std::string()); }
    std::map<int, int> getItems(int day) const { return field(day, &TaskModelElem::ITEMS, std::map<int, int>()); }

private:
    friend class Singleton<TaskModel>;
    TaskModel() = default;
};
