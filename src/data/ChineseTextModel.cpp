/*
 * Looks up texts with `find`, so asking for an unknown number adds nothing.
 */
#include "data/ChineseTextModel.h"

std::string ChineseTextModel::getDataWithCheckPointNum(int id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}
