// SPDX-License-Identifier: MIT
#pragma once
#include "document/CommandTable.h"

class MeasurementView;

// Every command the view runs, with its handler and its user-interface state:
// the one table of the plug-in's commands, built where every feature is known.
const CommandTable& PluginCommands();

// The Send button (32778): the host callback with the image-sent code and the
// view image block, which stays the plug-in's.
void OnSend(MeasurementView& view);
