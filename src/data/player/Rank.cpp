/*
 * Gives out the one shared Rank object, built on the first call.
 */
#include "data/player/Rank.h"

Rank* Rank::getInstance() {
    static Rank instance;
    return &instance;
}
