// SPDX-License-Identifier: MIT
#include "document/ObjectSteps.h"

// Builds the list of active steps in their running order, adding the separator only once the
// string already holds a name.
std::string ObjectSteps::Names() const
{
    std::string names;
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!names.empty()) names += ", ";
        names += name;
    };
    add(region.Active(), "region");
    add(fillHoles, "fill-holes");
    add(split, "split");
    add(excludeEdges, "exclude-edges");
    add(!removed.empty(), "remove");
    return names;
}
