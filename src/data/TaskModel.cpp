#include "data/TaskModel.h"

TaskModel* TaskModel::getInstance() {
    static TaskModel instance;
    return &instance;
}

bool TaskModel::setData(std::unique_ptr<TaskModelElem> elem) {
    if (!elem) return false;
    const int day = elem->DAY;
    return records_.add(day, std::move(elem));
}

std::map<int, TaskModelElem> TaskModel::getTaskData() const {
    std::map<int, TaskModelElem> copy;
    for (const auto& [day, elem] : records_.all()) copy.emplace(day, *elem);
    return copy;
}
