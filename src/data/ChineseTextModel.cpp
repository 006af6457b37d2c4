#include "data/ChineseTextModel.h"

ChineseTextModel* ChineseTextModel::getInstance() {
    static ChineseTextModel instance;
    return &instance;
}

std::string ChineseTextModel::getDataWithCheckPointNum(int id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}
