/*
 * Forwards the questions about today's task to TodayTask, which keeps that state, and hands out
 * the table's rows by day.
 */
#include "data/TaskModel.h"

#include "data/player/TodayTask.h"

// Copies the rows by value, so changing the result leaves the table alone.
std::map<int, TaskModelElem> TaskModel::getTaskData() const {
    std::map<int, TaskModelElem> copy;
    for (const auto& [day, elem] : getAllData()) copy.emplace(day, *elem);
    return copy;
}

int TaskModel::getLocalTodayTaskNum() const { return TodayTask::getInstance()->getLocalTodayTaskNum(); }

int TaskModel::getTodayTaskNum() { return TodayTask::getInstance()->getTodayTaskNum(); }

void TaskModel::setTodayTaskNum(int number) { TodayTask::getInstance()->setTodayTaskNum(number); }

const TaskModelElem* TaskModel::getTodayTask() { return TodayTask::getInstance()->getTodayTask(); }
