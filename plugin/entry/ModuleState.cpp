// SPDX-License-Identifier: MIT
#include "entry/ModuleState.h"

// Built on the first call, so load-time static constructors can already use it.
ModuleState& Module()
{
    static ModuleState state;
    return state;
}
