// SPDX-License-Identifier: MIT
#pragma once

// Registers the plug-in's compiled-in resources (:/dimen/...). Safe to call more than once.
void InitDimenResources();
