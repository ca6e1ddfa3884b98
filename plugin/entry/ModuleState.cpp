// SPDX-License-Identifier: MIT
#include "entry/ModuleState.h"

void ModuleState::BuildImage()
{
    baseDib = std::make_unique<CBaseDib>(currentBlock);
    descriptor = std::make_unique<ImageDescriptor>(baseDib->Describe());
}

void ModuleState::ReleaseImage()
{
    descriptor.reset();
    baseDib.reset();
}

ModuleState& Module()
{
    static ModuleState state;
    return state;
}
