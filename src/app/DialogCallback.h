#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Node;
}

// The answer of a confirm or quit dialog: the pressed button and a flag, 1 for the confirm
// button and 0 for any other. A member function of the target the dialog reports to.
using SEL_DialogButton = void (engine::Ref::*)(engine::Node* button, int* flag);
#define DIALOG_BUTTON_SELECTOR(f) static_cast<SEL_DialogButton>(&f)
