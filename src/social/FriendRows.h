#pragma once

#include <cstdint>
#include <vector>

#include "data/player/FriendsInfo.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

// The friend ranking that the friend list and its delete screen both show: one row per friend
// in list order, the player's own row before the first friend without more stars (last when
// every friend has more), medals on places 1 to 3 and place numbers from 4 on. Every row keeps
// the role id of the friend it shows, so deletions go by the friend, not by the position.
namespace FriendRows {

// The own row ("ui/Friends_self.json") filled from the player's state; null without the layout.
engine::ui::Widget* loadSelfRow();
// Empties the list and fills it from `friends`, rows cloned from `rowTemplate`.
void fill(engine::ui::ListView* list, engine::ui::Widget* rowTemplate, engine::ui::Widget* selfRow,
          const std::vector<FriendsInfo>& friends);
// Medals and place numbers by position.
void rank(engine::ui::ListView* list);
// Whether the row shows a friend (not the player), and which.
bool showsFriend(const engine::ui::Widget* row);
uint32_t roleIdOf(const engine::ui::Widget* row);
// The position of the row that shows the friend, -1 when none does.
int positionOf(const engine::ui::ListView* list, uint32_t roleId);

}  // namespace FriendRows
