#pragma once

// Takes a confirmed price from the player's gold with that reason, never more than the player
// holds: the gold was tested before the request, and may have been spent since.
void chargeGold(int price, int reason);
