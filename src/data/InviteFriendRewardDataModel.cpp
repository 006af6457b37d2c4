/*
 * Nested map lookups by chest, then by key, using `find` so that misses insert nothing.
 */
#include "data/InviteFriendRewardDataModel.h"

int InviteFriendRewardDataModel::getDataWithCheckPointNum(int chest, const std::string& key) const {
    const auto row = chests_.find(chest);
    if (row == chests_.end()) return 0;
    const auto value = row->second.find(key);
    return value == row->second.end() ? 0 : value->second;
}
