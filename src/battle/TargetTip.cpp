/*
 * Creates the panel record through the engine's shared create-and-init helper.
 */
#include "battle/TargetTip.h"

TargetTip* TargetTip::create() { return engine::createAndInit<TargetTip>(); }
