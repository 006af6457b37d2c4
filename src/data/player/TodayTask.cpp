/*
 * Works out today's task number from the first play day or takes one set from outside, caches it
 * and looks up its table row.
 */
#include "data/player/TodayTask.h"

#include <ctime>

#include "base/ToolFunc.h"
#include "data/TaskModel.h"
#include "data/player/UserDataModel.h"

int TodayTask::getLocalTodayTaskNum() const {
    const std::tm today = *ToolFunc::getLocalTime();
    const std::time_t firstTime = std::time_t(UserDataModel::getInstance()->getUserData().fristPlayDay);
    std::tm first{};
    localtime_r(&firstTime, &first);
    const int days = today.tm_mday - first.tm_mday;
    // First play on the 10th and today the 12th gives 3; from the 30th to the next month's 1st
    // gives 0.
    if (days < 0 || today.tm_mon != first.tm_mon || today.tm_year != first.tm_year) return 0;
    return days + 1;
}

int TodayTask::getTodayTaskNum() {
    if (todayTaskNum_ == 0) todayTaskNum_ = getLocalTodayTaskNum();
    const unsigned reached = UserDataModel::getInstance()->getUserData().checkPoint;
    // The cut is written to the cache: 5 with level 3 reached stays 3 until the number is set
    // again or reset.
    if (todayTaskNum_ > 0 && unsigned(todayTaskNum_) > reached) todayTaskNum_ = int(reached);
    return todayTaskNum_;
}

const TaskModelElem* TodayTask::getTodayTask() { return TaskModel::getInstance()->getData(getTodayTaskNum()); }
