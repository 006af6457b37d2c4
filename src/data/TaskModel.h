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
// belongs with the player's state.
class TaskModel : public KeyedRecords<TaskModel, int, TaskModelElem, &TaskModelElem::DAY> {
public:
    std::map<int, TaskModelElem> getTaskData() const;
    int getDay(int day) const { return field(day, &TaskModelElem::DAY, 0); }
    int getNeedPassion(int day) const { return field(day, &TaskModelElem::PASSION, 0); }
    int getNeedCoin(int day) const { return field(day, &TaskModelElem::REOPEN, 0); }
    std::string getDes(int day) const { return field(day, &TaskModelElem::DES, std::string()); }
    std::map<int, int> getItems(int day) const { return field(day, &TaskModelElem::ITEMS, std::map<int, int>()); }

private:
    friend class ModelInstance<TaskModel>;
    TaskModel() = default;
};
