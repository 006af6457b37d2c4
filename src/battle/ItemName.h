#pragma once

// The battle item ids that the board, the display's strip and the effects layer share (the item
// table's ids; 507 is the kitchen's, 508, 510 and 511 are boosters chosen before a level).
enum ItemName : int {
    ITEM_HAMMER = 501,
    ITEM_UNDO = 502,
    ITEM_FREE_SWAP = 503,
    ITEM_RESHUFFLE = 504,
    ITEM_MAGIC_CUBE = 505,
    ITEM_ADD_STEPS = 506,
    ITEM_KITCHEN_TIMER = 507,
    ITEM_THREE_MOVES = 508,
    ITEM_LINE_BOOSTER = 510,
    ITEM_RESHUFFLE_BOOSTER = 511,
};
