#include "data/TaskModel.h"

std::map<int, TaskModelElem> TaskModel::getTaskData() const {
    std::map<int, TaskModelElem> copy;
    for (const auto& [day, elem] : getAllData()) copy.emplace(day, *elem);
    return copy;
}
